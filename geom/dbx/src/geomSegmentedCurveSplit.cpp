// KRV_SegmentedCurve: splitting at parameters or points, the part between
// two distances, extension at either end, offsets and projections.
#include "geomSegmentedCurve.h"

#include "krv_basecheck.h"
#include "krv_checkstatus.h"

#include "SmartAssert.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace krv {
namespace geom {

namespace {
// The source its reports name.
constexpr const char* kSource = "geom/dbx/src/geomSegmentedCurve";
}  // namespace

namespace {

void statusCheck(Acad::ErrorStatus es, int line)
{
  krv::base::statusCheck(es, kSource, line);
}

void checkRange(double param, double L, const char* expression, int line)
{
  if (!(param >= -GL_EPS && param <= L + GL_EPS))
    KRV_REPORT_AT(expression, kSource, line)
        .printValue(L, std::string("L"))
        .printValue(param, std::string("param"))
        .msg("out of range");
}

void deleteAll(AcDbVoidPtrArray& objects)
{
  for (void* p : objects)
    delete static_cast<AcDbEntity*>(p);
  objects.setLogicalLength(0);
}

// The part of a segment between two of its parameters, appended to pieces.
void segmentPart(const KRV_GeomCurve* seg, double from, double to, std::vector<KRV_SegmentedCurve::Segment>& pieces)
{
  KRV_ASSERT_AT(seg, kSource, __LINE__);
  if (!seg)
    return;
  double ps = 0.0, pe = 0.0;
  arx::checkErrorStatusEqual(seg->getStartParam(ps), Acad::eOk, "seg->getStartParam(ps)", kSource, __LINE__);
  arx::checkErrorStatusEqual(seg->getEndParam(pe), Acad::eOk, "seg->getEndParam(pe)", kSource, __LINE__);
  const double localP0 = std::clamp(from, ps, pe), localP1 = std::clamp(to, ps, pe);
  AcGePoint3d p0, p1;
  arx::checkErrorStatusEqual(seg->getPointAtParam(localP0, p0), Acad::eOk, "seg->getPointAtParam(localP0,localPts)",
                             kSource, __LINE__);
  arx::checkErrorStatusEqual(seg->getPointAtParam(localP1, p1), Acad::eOk, "seg->getPointAtParam(localP1,localPte)",
                             kSource, __LINE__);
  AcGeDoubleArray params;
  params.append(localP0);
  params.append(localP1);
  AcDbVoidPtrArray split;
  seg->getSplitCurves(params, split);
  for (void* p : split) {
    KRV_GeomCurve* piece = KRV_GeomCurve::cast(static_cast<AcRxObject*>(p));
    if (piece) {
      const AcGePoint3d s = piece->startPoint(), e = piece->endPoint();
      if ((s.isEqualTo(p0, gTol()) && e.isEqualTo(p1, gTol())) || (s.isEqualTo(p1, gTol()) && e.isEqualTo(p0, gTol()))) {
        pieces.emplace_back(piece);
        continue;
      }
    }
    delete static_cast<AcDbEntity*>(p);
  }
}

}  // namespace

void KRV_SegmentedCurve::_extractSplitCurve(double fromParam, double toParam, AcDbVoidPtrArray& curves) const
{
  if (std::fabs(toParam - fromParam) < GL_EPS)
    return;
  const double L = length();
  checkRange(fromParam, L, "(thisParam >= -GL_EPS) && (thisParam <= L+GL_EPS)", __LINE__);
  checkRange(toParam, L, "(nextParam >= -GL_EPS) && (nextParam <= L+GL_EPS)", __LINE__);
  const std::pair<size_t, double> from = _getSegmentIdxAndLocalParamForDist(fromParam);
  const std::pair<size_t, double> to = _getSegmentIdxAndLocalParamForDist(toParam);
  const size_t thisSegIdx = from.first, nextSegIdx = to.first;
  KRV_ASSERT_AT(thisSegIdx < m_segs.size(), kSource, __LINE__);
  KRV_ASSERT_AT(nextSegIdx < m_segs.size(), kSource, __LINE__);
  // Beyond the end there is nothing to take.
  if (thisSegIdx >= m_segs.size())
    return;
  std::vector<Segment> pieces;
  if (thisSegIdx == nextSegIdx) {
    segmentPart(m_segs[thisSegIdx].get(), from.second, to.second, pieces);
  } else {
    double pe = 0.0;
    m_segs[thisSegIdx]->getEndParam(pe);
    if (std::fabs(pe - from.second) > GL_EPS)
      segmentPart(m_segs[thisSegIdx].get(), from.second, pe, pieces);
    for (size_t k = thisSegIdx + 1; k < nextSegIdx && k < m_segs.size(); ++k) {
      double ps = 0.0;
      m_segs[k]->getStartParam(ps);
      m_segs[k]->getEndParam(pe);
      segmentPart(m_segs[k].get(), ps, pe, pieces);
    }
    if (nextSegIdx < m_segs.size()) {
      double ps = 0.0;
      m_segs[nextSegIdx]->getStartParam(ps);
      if (to.second - ps > GL_EPS)
        segmentPart(m_segs[nextSegIdx].get(), ps, to.second, pieces);
    }
  }
  if (pieces.empty())
    return;
  std::unique_ptr<KRV_SegmentedCurve> crv(KRV_SegmentedCurve::cast(isA()->create()));
  KRV_ASSERT_AT(crv.get(), kSource, __LINE__);
  if (!crv)
    return;
  crv->copyFrom(this);
  crv->markAsCloned(database());
  crv->clear();
  for (const Segment& piece : pieces)
    crv->appendSegment(piece, AF_SNAP_ENDPOINT | AF_NOTIFY_CHANGE);
  curves.append(crv.release());
}

Acad::ErrorStatus KRV_SegmentedCurve::getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curves) const
{
  assertReadEnabled();
  if (!canBeSplit() || m_segs.empty() || params.isEmpty())
    return Acad::eInvalidInput;
  const double sp = 0.0, ep = length(), L = ep;
  if (params[0] > sp + GL_EPS)
    _extractSplitCurve(sp, params[0], curves);
  for (int k = 0; k + 1 < params.length(); ++k) {
    const double thisParam = params[k], nextParam = params[k + 1];
    checkRange(thisParam, L, "(thisParam >= -GL_EPS) && (thisParam <= L+GL_EPS)", __LINE__);
    checkRange(nextParam, L, "(nextParam >= -GL_EPS) && (nextParam <= L+GL_EPS)", __LINE__);
    if (std::fabs(thisParam) > GL_EPS && std::fabs(sp - nextParam) < GL_EPS)
      break;  // the list came back to the start; the tail still follows
    _extractSplitCurve(thisParam, nextParam, curves);
  }
  const double z = params.last();
  if (z < ep - GL_EPS && std::fabs(sp - z) > GL_EPS)
    _extractSplitCurve(z, ep, curves);
  return Acad::eOk;
}

Acad::ErrorStatus KRV_SegmentedCurve::getSplitCurves(const AcGePoint3dArray& points, AcDbVoidPtrArray& curves) const
{
  assertReadEnabled();
  if (m_segs.empty() || !canBeSplit())
    return Acad::eInvalidInput;
  AcGeDoubleArray params;
  for (const AcGePoint3d& pt : points) {
    double p = 0.0;
    if (const Acad::ErrorStatus es = getParamAtPoint(pt, p); es != Acad::eOk)
      return es;
    params.append(p);
  }
  return getSplitCurves(params, curves);
}

Acad::ErrorStatus KRV_SegmentedCurve::createCurve(double fromS, double toS, KRV_SegmentedCurve*& curve) const
{
  assertReadEnabled();
  curve = nullptr;
  AcGePoint3d from, to;
  double ps = 0.0, pe = 0.0;
  arx::checkErrorStatusEqual(getPointAtDist(fromS, from), Acad::eOk, "this->getPointAtDist( fromS, from )", kSource,
                             __LINE__);
  arx::checkErrorStatusEqual(getPointAtDist(toS, to), Acad::eOk, "this->getPointAtDist( toS, to )", kSource,
                             __LINE__);
  arx::checkErrorStatusEqual(getParamAtDist(fromS, ps), Acad::eOk, "this->getParamAtDist(fromS,ps)", kSource,
                             __LINE__);
  arx::checkErrorStatusEqual(getParamAtDist(toS, pe), Acad::eOk, "this->getParamAtDist(toS,pe)", kSource, __LINE__);
  AcGeDoubleArray params;
  params.append(ps);
  params.append(pe);
  AcDbVoidPtrArray segs;
  arx::checkErrorStatusEqual(getSplitCurves(params, segs), Acad::eOk, "this->getSplitCurves( params, segs )",
                             kSource, __LINE__);
  if (segs.isEmpty())
    return Acad::eInvalidInput;
  if (segs.length() > 3)
    smartassert::createSmartAssert("segs.length() <= 3")
        .setFileContext(kSource, __LINE__)
        .msg("split curves should not return more than a max of 3 segmented (!) curves");
  std::unique_ptr<KRV_SegmentedCurve> result;
  bool done = false;
  for (void* p : segs) {
    std::unique_ptr<AcDbEntity> owned(static_cast<AcDbEntity*>(p));
    KRV_SegmentedCurve* piece = KRV_SegmentedCurve::cast(owned.get());
    if (!piece || done)
      continue;
    if (!result) {
      if (!piece->empty() && piece->startPoint().isEqualTo(from, gTol())) {
        owned.release();
        result.reset(piece);
      }
    } else {
      for (const Segment& seg : piece->m_segs) {
        KRV_ASSERT_AT(seg, kSource, __LINE__);
        if (!seg)
          continue;
        const bool ok = result->appendSegment(seg->makeClone(), AF_SNAP_ENDPOINT);
        KRV_ASSERT_AT(ok, kSource, __LINE__);
      }
    }
    if (result && !result->empty() && result->endPoint().isEqualTo(to, gTol()))
      done = true;
  }
  if (!result || result->empty())
    return Acad::eInvalidInput;
  curve = result.release();
  return Acad::eOk;
}

Acad::ErrorStatus KRV_SegmentedCurve::extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint)
{
  assertWriteEnabled();
  if (m_segs.empty())
    return Acad::eInvalidInput;
  return (extendStart ? m_segs.front() : m_segs.back())->extend(extendStart, toPoint);
}

Acad::ErrorStatus KRV_SegmentedCurve::extend(double newParam)
{
  assertWriteEnabled();
  if (m_segs.empty())
    return Acad::eInvalidInput;
  const double ep = length();
  if (0.0 <= newParam && newParam <= ep)
    return Acad::eOk;
  double q = 0.0;
  if (newParam < 0.0) {
    statusCheck(m_segs.front()->getParamAtDist(newParam, q), __LINE__);
    return m_segs.front()->extend(q);
  }
  const double s = ep - m_segs.back()->length();
  statusCheck(m_segs.back()->getParamAtDist(newParam - s, q), __LINE__);
  return m_segs.back()->extend(q);
}

template <class PieceFn>
Acad::ErrorStatus KRV_SegmentedCurve::buildFromSegmentPieces(PieceFn piecesOf, KRV_SegmentedCurve*& result) const
{
  if (m_segs.empty())
    return Acad::eNullEntityPointer;
  auto r = std::make_unique<KRV_SegmentedCurve>();
  for (const Segment& seg : m_segs) {
    AcDbVoidPtrArray pieces;
    if (const Acad::ErrorStatus es = piecesOf(*seg, pieces); es != Acad::eOk) {
      statusCheck(es, __LINE__);
      deleteAll(pieces);
      return es;
    }
    if (pieces.isEmpty())
      return Acad::eDegenerateGeometry;
    for (int i = 0; i < pieces.length(); ++i) {
      AcDbCurve* piece = AcDbCurve::cast(static_cast<AcRxObject*>(pieces[i]));
      if (!piece) {
        KRV_ASSERT_AT(false, kSource, __LINE__);
        delete static_cast<AcDbEntity*>(pieces[i]);
        continue;
      }
      const bool appended =
          r->appendSegment(createSegment(boost::shared_ptr<AcDbCurve>(piece)), AF_SNAP_ENDPOINT | AF_NOTIFY_CHANGE);
      if (!appended) {
        KRV_ASSERT_AT(appended, kSource, __LINE__);
        for (int k = i + 1; k < pieces.length(); ++k)
          delete static_cast<AcDbEntity*>(pieces[k]);
        return Acad::eDegenerateGeometry;
      }
    }
  }
  result = r.release();
  return Acad::eOk;
}

Acad::ErrorStatus KRV_SegmentedCurve::getOffsetCurvesGivenPlaneNormal(const AcGeVector3d& normal, double offsetDist,
                                                                      AcDbVoidPtrArray& offsetCurves) const
{
  assertReadEnabled();
  if (m_segs.empty())
    return Acad::eNullEntityPointer;
  offsetCurves.setLogicalLength(0);
  KRV_SegmentedCurve* r = nullptr;
  const Acad::ErrorStatus es = buildFromSegmentPieces(
      [&](const KRV_GeomCurve& seg, AcDbVoidPtrArray& pieces) {
        return seg.getOffsetCurvesGivenPlaneNormal(normal, offsetDist, pieces);
      },
      r);
  if (es == Acad::eOk)
    offsetCurves.append(r);
  return es;
}

Acad::ErrorStatus KRV_SegmentedCurve::getOffsetCurvesGivenDirection(const AcGeVector3d& direction, double offsetDist,
                                                                    AcDbVoidPtrArray& offsetCurves) const
{
  assertReadEnabled();
  if (m_segs.empty())
    return Acad::eNullEntityPointer;
  offsetCurves.setLogicalLength(0);
  KRV_SegmentedCurve* r = nullptr;
  const Acad::ErrorStatus es = buildFromSegmentPieces(
      [&](const KRV_GeomCurve& seg, AcDbVoidPtrArray& pieces) {
        return seg.getOffsetCurvesGivenDirection(direction, offsetDist, pieces);
      },
      r);
  if (es == Acad::eOk)
    offsetCurves.append(r);
  return es;
}

namespace {

Acad::ErrorStatus onePiece(Acad::ErrorStatus es, AcDbCurve* piece, AcDbVoidPtrArray& pieces)
{
  if (es == Acad::eOk && piece)
    pieces.append(piece);
  return es;
}

}  // namespace

Acad::ErrorStatus KRV_SegmentedCurve::getOrthoProjectedCurve(const AcGePlane& plane, AcDbCurve*& projCrv) const
{
  assertReadEnabled();
  KRV_SegmentedCurve* r = nullptr;
  const Acad::ErrorStatus es = buildFromSegmentPieces(
      [&](const KRV_GeomCurve& seg, AcDbVoidPtrArray& pieces) {
        AcDbCurve* piece = nullptr;
        const Acad::ErrorStatus es = seg.getOrthoProjectedCurve(plane, piece);
        return onePiece(es, piece, pieces);
      },
      r);
  if (es == Acad::eOk)
    projCrv = r;
  return es;
}

Acad::ErrorStatus KRV_SegmentedCurve::getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& projDir,
                                                        AcDbCurve*& projCrv) const
{
  assertReadEnabled();
  KRV_SegmentedCurve* r = nullptr;
  const Acad::ErrorStatus es = buildFromSegmentPieces(
      [&](const KRV_GeomCurve& seg, AcDbVoidPtrArray& pieces) {
        AcDbCurve* piece = nullptr;
        const Acad::ErrorStatus es = seg.getProjectedCurve(plane, projDir, piece);
        return onePiece(es, piece, pieces);
      },
      r);
  if (es == Acad::eOk)
    projCrv = r;
  return es;
}

}  // namespace geom
}  // namespace krv
