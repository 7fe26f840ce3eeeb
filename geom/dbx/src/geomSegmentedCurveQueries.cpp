// KRV_SegmentedCurve: the curve protocol over the chain (the parameter is
// the arc length from the start), closedness, the frame and normal of the
// segments, area, centre and the rectangle builder.
#include "geomSegmentedCurve.h"

#include "geomConvert.h"
#include "krv_basecheck.h"
#include "krv_checkstatus.h"

#include "SmartAssert.h"
#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbline.h"
#include "db/dbregion.h"
#include "ge/geline3d.h"
#include "ge/gemat3d.h"
#include "ge/geplane.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace krv {
namespace geom {

namespace {
// The source its reports name.
constexpr const char* kSource = "geom/dbx/src/geomSegmentedCurve";
}  // namespace

namespace {

constexpr Acad::ErrorStatus kNoSegments = Acad::eNullEntityPointer;

void statusCheck(Acad::ErrorStatus es, int line)
{
  krv::base::statusCheck(es, kSource, line);
}

// Equal lengths: within the module tolerance, or relatively close to a.
bool tolerantEqual(double a, double b)
{
  const double tol = gTol().equalPoint();
  if (std::fabs(a - b) <= tol)
    return true;
  return a != 0.0 && b != 0.0 && tol != 0.0 && std::fabs(a - b) <= std::fabs(a) * tol * 0.01;
}

bool samePoint(const AcGePoint3d& a, const AcGePoint3d& b)
{
  return a.isEqualTo(b, gTol());
}

// The distances at a curve's start and end parameters; a failing query
// leaves the values not yet obtained at 0.
void distRange(const AcDbCurve& crv, double& ds, double& de)
{
  double ps = 0.0, pe = 0.0;
  ds = de = 0.0;
  if (crv.getStartParam(ps) == Acad::eOk && crv.getEndParam(pe) == Acad::eOk &&
      crv.getDistAtParam(ps, ds) == Acad::eOk)
    crv.getDistAtParam(pe, de);
}

void appendDistinct(std::deque<AcGePoint3d>& points, const AcGePoint3d& p)
{
  if (points.empty() || !samePoint(points.back(), p))
    points.push_back(p);
}

AcGePoint3d pointAtFraction(const AcDbCurve& crv, double f)
{
  double ds = 0.0, de = 0.0;
  distRange(crv, ds, de);
  AcGePoint3d pt;
  crv.getPointAtDist(ds + (de - ds) * f, pt);
  return pt;
}

boost::optional<AcGeMatrix3d> frameFromPoints(const std::deque<AcGePoint3d>& points)
{
  if (points.size() <= 2)
    return boost::none;
  AcGeVector3d totalN = calculateSurfaceNormal(points);
  if (totalN.isZeroLength()) {
    smartassert::createSmartAssert("0").setFileContext(kSource, __LINE__).msg("Failed to calculate normal.");
    return boost::none;
  }
  totalN.normalize();
  AcGeVector3d x = (points[1] - points[0]).normal();
  KRV_ASSERT_AT(!x.isParallelTo(totalN), kSource, __LINE__);
  const AcGeVector3d y = totalN.crossProduct(x).normal();
  x = y.crossProduct(totalN).normal();
  KRV_ASSERT_AT(x.isPerpendicularTo(totalN), kSource, __LINE__);
  KRV_ASSERT_AT(y.isPerpendicularTo(totalN), kSource, __LINE__);
  KRV_ASSERT_AT(y.isPerpendicularTo(x), kSource, __LINE__);
  AcGeMatrix3d frame;
  frame.setCoordSystem(AcGePoint3d::kOrigin, x, y, totalN);
  return frame;
}

}  // namespace

double KRV_SegmentedCurve::length() const
{
  assertReadEnabled();
  double sum = 0.0;
  for (const Segment& seg : m_segs)
    sum += seg->length();
  return sum;
}

size_t KRV_SegmentedCurve::getSegmentForParam(double p) const
{
  assertReadEnabled();
  if (m_segs.empty())
    return InvalidSegment;
  double e = 0.0;
  for (size_t i = 0; i < m_segs.size(); ++i) {
    e += m_segs[i]->length();
    if (p < e)
      return i;
  }
  const size_t last = m_segs.size() - 1;
  if (std::fabs(e - p) <= gTol().equalPoint())
    return last;
  if (e == 0.0)
    return InvalidSegment;
  return tolerantEqual(e, p) ? last : InvalidSegment;
}

boost::optional<size_t> KRV_SegmentedCurve::getSegmentIndexAtParam(double p) const
{
  assertReadEnabled();
  double e = 0.0;
  for (size_t i = 0; i < m_segs.size(); ++i) {
    e += m_segs[i]->length();
    if (p < e)
      return i;
  }
  return boost::none;
}

std::pair<KRV_SegmentedCurve::Segment, double> KRV_SegmentedCurve::_getSegmentAndStartDistForParam(double p) const
{
  double s = 0.0;
  for (const Segment& seg : m_segs) {
    const double e = s + seg->length();
    if (p < e || std::fabs(e - p) <= gTol().equalPoint() || tolerantEqual(e, p))
      return {seg, s};
    s = e;
  }
  return {Segment(), 0.0};
}

std::pair<size_t, double> KRV_SegmentedCurve::_getSegmentIdxAndLocalParamForDist(double d) const
{
  double s = 0.0;
  for (size_t i = 0; i < m_segs.size(); ++i) {
    const double e = s + m_segs[i]->length();
    if (d - GL_EPS <= e) {
      double q = 0.0, pe = 0.0;
      statusCheck(m_segs[i]->getParamAtDist(d - s, q), __LINE__);
      statusCheck(m_segs[i]->getEndParam(pe), __LINE__);
      if (std::fabs(pe - q) < GL_EPS && i + 1 < m_segs.size()) {
        double ps = 0.0;
        statusCheck(m_segs[i + 1]->getStartParam(ps), __LINE__);
        return {i + 1, ps};
      }
      return {i, q};
    }
    s = e;
  }
  return {m_segs.size(), 0.0};
}

Adesk::Boolean KRV_SegmentedCurve::isClosed() const
{
  assertReadEnabled();
  if (m_segs.empty())
    return false;
  if (m_segs.size() == 1)
    return m_segs.front()->isClosed();
  for (size_t i = 0; i < m_segs.size(); ++i) {
    if (m_segs[i]->length() < GL_EPS)
      continue;
    const KRV_GeomCurve& next = *m_segs[(i + 1) % m_segs.size()];
    if (m_segs[i]->endPoint().distanceTo(next.startPoint()) > gTol().equalPoint())
      return false;
  }
  return samePoint(m_segs.front()->startPoint(), m_segs.back()->endPoint());
}

Adesk::Boolean KRV_SegmentedCurve::isPeriodic() const { return false; }

Acad::ErrorStatus KRV_SegmentedCurve::getStartParam(double& param) const
{
  assertReadEnabled();
  param = 0.0;
  return Acad::eOk;
}

Acad::ErrorStatus KRV_SegmentedCurve::getEndParam(double& param) const
{
  assertReadEnabled();
  if (m_segs.empty())
    return kNoSegments;
  param = length();
  return Acad::eOk;
}

Acad::ErrorStatus KRV_SegmentedCurve::getStartPoint(AcGePoint3d& point) const
{
  assertReadEnabled();
  return m_segs.empty() ? kNoSegments : m_segs.front()->getStartPoint(point);
}

Acad::ErrorStatus KRV_SegmentedCurve::getEndPoint(AcGePoint3d& point) const
{
  assertReadEnabled();
  return m_segs.empty() ? kNoSegments : m_segs.back()->getEndPoint(point);
}

Acad::ErrorStatus KRV_SegmentedCurve::getDistAtParam(double param, double& dist) const
{
  assertReadEnabled();
  dist = param;
  return Acad::eOk;
}

Acad::ErrorStatus KRV_SegmentedCurve::getParamAtDist(double dist, double& param) const
{
  assertReadEnabled();
  param = dist;
  return Acad::eOk;
}

Acad::ErrorStatus KRV_SegmentedCurve::getPointAtParam(double p, AcGePoint3d& pt) const
{
  assertReadEnabled();
  if (m_segs.empty())
    return kNoSegments;
  double s = 0.0;
  for (const Segment& seg : m_segs) {
    const double segLength = seg->length();
    const double f = s + segLength;
    const double localDist = p - s;
    if (p >= s && (p <= f || tolerantEqual(p, f))) {
      arx::checkErrorStatusEqual(seg->getPointAtDist(std::clamp(localDist, 0.0, segLength), pt), Acad::eOk, "es",
                                 kSource, __LINE__);
      return Acad::eOk;
    }
    if (p < f) {
      arx::checkErrorStatusEqual(seg->getPointAtDist(localDist, pt), Acad::eOk,
                                 "seg->getPointAtDist( localDist, pt )", kSource, __LINE__);
      return Acad::eOk;
    }
    s = f;
  }
  return Acad::eInvalidInput;
}

Acad::ErrorStatus KRV_SegmentedCurve::getPointAtDist(double dist, AcGePoint3d& point) const
{
  return getPointAtParam(dist, point);
}

Acad::ErrorStatus KRV_SegmentedCurve::getParamAtPoint(const AcGePoint3d& pt, double& p) const
{
  assertReadEnabled();
  if (m_segs.empty())
    return kNoSegments;
  const double tol = gTol().equalPoint();
  double s = 0.0;
  for (const Segment& seg : m_segs) {
    double q = 0.0;
    if (seg->getParamAtPoint(pt, q) == Acad::eOk) {
      double ps = 0.0, pe = 0.0;
      seg->getStartParam(ps);
      seg->getEndParam(pe);
      if (ps - GL_EPS < q && q < pe + GL_EPS) {
        double d = 0.0;
        statusCheck(seg->getDistAtParam(q, d), __LINE__);
        p = s + d;
        return Acad::eOk;
      }
    }
    const double segLength = seg->length();
    if (seg->startPoint().distanceTo(pt) < tol) {
      p = s;
      return Acad::eOk;
    }
    if (seg->endPoint().distanceTo(pt) < tol) {
      p = s + segLength;
      return Acad::eOk;
    }
    s += segLength;
  }
  return Acad::eInvalidInput;
}

Acad::ErrorStatus KRV_SegmentedCurve::getDistAtPoint(const AcGePoint3d& point, double& dist) const
{
  return getParamAtPoint(point, dist);
}

namespace {

template <class Deriv>
Acad::ErrorStatus derivAt(const std::pair<KRV_SegmentedCurve::Segment, double>& at, double p, AcGeVector3d& v,
                          Deriv deriv)
{
  if (!at.first)
    return Acad::eInvalidInput;
  double q = 0.0;
  krv::base::statusCheck(at.first->getParamAtDist(p - at.second, q), kSource, __LINE__);
  krv::base::statusCheck(deriv(*at.first, q, v), kSource, __LINE__);
  return Acad::eOk;
}

}  // namespace

Acad::ErrorStatus KRV_SegmentedCurve::getFirstDeriv(double p, AcGeVector3d& v) const
{
  assertReadEnabled();
  if (m_segs.empty())
    return kNoSegments;
  return derivAt(_getSegmentAndStartDistForParam(p), p, v,
                 [](const KRV_GeomCurve& seg, double q, AcGeVector3d& out) { return seg.getFirstDeriv(q, out); });
}

Acad::ErrorStatus KRV_SegmentedCurve::getSecondDeriv(double p, AcGeVector3d& v) const
{
  assertReadEnabled();
  if (m_segs.empty())
    return kNoSegments;
  return derivAt(_getSegmentAndStartDistForParam(p), p, v,
                 [](const KRV_GeomCurve& seg, double q, AcGeVector3d& out) { return seg.getSecondDeriv(q, out); });
}

Acad::ErrorStatus KRV_SegmentedCurve::getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& deriv) const
{
  assertReadEnabled();
  if (m_segs.empty())
    return kNoSegments;
  double p = 0.0;
  if (const Acad::ErrorStatus es = getParamAtPoint(point, p); es != Acad::eOk)
    return es;
  return getFirstDeriv(p, deriv);
}

Acad::ErrorStatus KRV_SegmentedCurve::getSecondDeriv(const AcGePoint3d& point, AcGeVector3d& deriv) const
{
  assertReadEnabled();
  if (m_segs.empty())
    return kNoSegments;
  double p = 0.0;
  if (const Acad::ErrorStatus es = getParamAtPoint(point, p); es != Acad::eOk)
    return es;
  return getSecondDeriv(p, deriv);
}

namespace {

template <class Ask>
Acad::ErrorStatus closestOverSegments(const std::deque<KRV_SegmentedCurve::Segment>& segs,
                                      const AcGePoint3d& given, AcGePoint3d& closest, Ask ask)
{
  if (segs.empty())
    return Acad::eNullEntityPointer;
  bool found = false;
  double best = 0.0;
  for (const KRV_SegmentedCurve::Segment& seg : segs) {
    AcGePoint3d candidate;
    if (ask(*seg, candidate) != Acad::eOk)
      continue;
    const double d = candidate.distanceTo(given);
    if (!found || d < best) {
      found = true;
      best = d;
      closest = candidate;
    }
  }
  return found ? Acad::eOk : Acad::eInvalidInput;
}

}  // namespace

Acad::ErrorStatus KRV_SegmentedCurve::getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                                        Adesk::Boolean extend) const
{
  assertReadEnabled();
  return closestOverSegments(m_segs, givenPoint, pointOnCurve, [&](const KRV_GeomCurve& seg, AcGePoint3d& out) {
    return seg.getClosestPointTo(givenPoint, out, extend);
  });
}

Acad::ErrorStatus KRV_SegmentedCurve::getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                                        AcGePoint3d& pointOnCurve, Adesk::Boolean extend) const
{
  assertReadEnabled();
  return closestOverSegments(m_segs, givenPoint, pointOnCurve, [&](const KRV_GeomCurve& seg, AcGePoint3d& out) {
    return seg.getClosestPointTo(givenPoint, direction, out, extend);
  });
}

AcGePoint3d KRV_SegmentedCurve::getPointAtNormalizedDist(double t) const
{
  assertReadEnabled();
  double ds = 0.0, de = 0.0;
  distRange(*this, ds, de);
  t = std::clamp(t, 0.0, 1.0);
  AcGePoint3d pt;
  if (getPointAtDist(ds + (de - ds) * t, pt) != Acad::eOk)
    return AcGePoint3d::kOrigin;
  return pt;
}

double KRV_SegmentedCurve::getNormalizedDistAtPoint(const AcGePoint3d& pt) const
{
  assertReadEnabled();
  double d = 0.0;
  if (getDistAtPoint(pt, d) != Acad::eOk)
    d = 0.0;
  double ds = 0.0, de = 0.0;
  distRange(*this, ds, de);
  return std::fabs(de - ds) <= GL_EPS ? 0.0 : d / (de - ds);
}

AcGeVector3d KRV_SegmentedCurve::getFirstDerivAtNormalizedDist(double t) const
{
  assertReadEnabled();
  AcGeVector3d v;
  if (getFirstDeriv(getPointAtNormalizedDist(t), v) != Acad::eOk)
    return AcGeVector3d::kIdentity;
  return v;
}

boost::optional<AcGeMatrix3d> KRV_SegmentedCurve::getCoordinateSystemFromSegments() const
{
  assertReadEnabled();
  if (m_segs.empty())
    return boost::none;
  std::deque<AcGePoint3d> points;
  for (const Segment& seg : m_segs) {
    appendDistinct(points, seg->startPoint());
    if (seg->getCurveType() == CT_ARC) {
      appendDistinct(points, pointAtFraction(*seg, 0.5));
    } else if (seg->getCurveType() == CT_CIRCLE) {
      appendDistinct(points, pointAtFraction(*seg, 0.33));
      appendDistinct(points, pointAtFraction(*seg, 0.66));
    }
  }
  for (size_t i = 0; points.size() < 3 && i < m_segs.size(); ++i) {
    for (double f = 0.5; f >= 0.05; f /= 2.0) {
      const AcGePoint3d p = pointAtFraction(*m_segs[i], f);
      if (points.empty() || !samePoint(points.back(), p)) {
        points.push_back(p);
        break;
      }
    }
  }
  if (boost::optional<AcGeMatrix3d> frame = frameFromPoints(points))
    return frame;

  // Three points spanning the plane: two ends of a segment and a sample of
  // the curve off their line.
  AcGePoint3d p1, p2;
  bool haveLine = false;
  for (const Segment& seg : m_segs) {
    if (seg->length() <= GL_EPS)
      continue;
    p1 = seg->startPoint();
    p2 = seg->endPoint();
    if (p1.isEqualTo(p2))
      p2 = seg->getPointAtNormalizedDist(0.5);
    if (!p1.isEqualTo(p2)) {
      haveLine = true;
      break;
    }
  }
  if (!haveLine) {
    KRV_ASSERT_AT(0, kSource, __LINE__);
    return boost::none;
  }
  for (int n : {10, 50, 100}) {
    for (int k = 0; k < n; ++k) {
      const AcGePoint3d q = getPointAtNormalizedDist(static_cast<double>(k) / n);
      if (!(q - p2).isParallelTo(p2 - p1)) {
        std::deque<AcGePoint3d> plane;
        appendDistinct(plane, p1);
        appendDistinct(plane, p2);
        appendDistinct(plane, q);
        return frameFromPoints(plane);
      }
    }
  }
  return boost::none;
}

boost::optional<AcGeVector3d> KRV_SegmentedCurve::getNormalFromSegments() const
{
  const boost::optional<AcGeMatrix3d> frame = getCoordinateSystemFromSegments();
  if (!frame)
    return boost::none;
  return AcGeVector3d(AcGeVector3d::kZAxis).transformBy(*frame);
}

Adesk::Boolean KRV_SegmentedCurve::isPlanar() const
{
  return getCoordinateSystemFromSegments().has_value();
}

Acad::ErrorStatus KRV_SegmentedCurve::getPlane(AcGePlane& plane, AcDb::Planarity& type) const
{
  const boost::optional<AcGeMatrix3d> frame = getCoordinateSystemFromSegments();
  if (!frame) {
    type = AcDb::kNonPlanar;
    return Acad::eNotApplicable;
  }
  AcGePoint3d origin;
  AcGeVector3d x, y, z;
  frame->getCoordSystem(origin, x, y, z);
  plane.set(origin, x, y);
  type = AcDb::kPlanar;
  return Acad::eOk;
}

bool KRV_SegmentedCurve::isDefinedClockwise(const AcGeVector3d& v) const
{
  const boost::optional<AcGeVector3d> n = getNormalFromSegments();
  return n && n->dotProduct(v) > -GL_EPS;
}

bool KRV_SegmentedCurve::isDefinedCounterClockwise(const AcGeVector3d& v) const { return !isDefinedClockwise(v); }

Acad::ErrorStatus KRV_SegmentedCurve::getArea(double& area) const
{
  assertReadEnabled();
  const std::unique_ptr<AcDbRegion> region(createRegion(*this));
  if (!region)
    return kNoSegments;
  return region->getArea(area);
}

std::pair<bool, AcGePoint3d> KRV_SegmentedCurve::_getCenter() const
{
  assertReadEnabled();
  if (m_segs.empty())
    return {false, AcGePoint3d::kOrigin};
  AcGeVector3d sum;
  for (const Segment& seg : m_segs)
    sum += seg->startPoint().asVector() + seg->endPoint().asVector();
  return {true, AcGePoint3d::kOrigin + sum / (2.0 * static_cast<double>(m_segs.size()))};
}

bool KRV_SegmentedCurve::makeRectangleUCS(const AcGePoint3d& p1, const AcGePoint3d& p2)
{
  assertWriteEnabled();
  if (p1.isEqualTo(p2))
    return false;
  AcDbDatabase* db = database() ? database() : acdbHostApplicationServices()->workingDatabase();
  const AcGeVector3d ux = db ? db->ucsxdir() : AcGeVector3d::kXAxis;
  const AcGeVector3d uy = db ? db->ucsydir() : AcGeVector3d::kYAxis;
  AcGePoint3d c1, c2;
  // Corners off the UCS plane through p1 make no rectangle.
  if (!AcGeLine3d(p1, ux).intersectWith(AcGeLine3d(p2, uy), c1) ||
      !AcGeLine3d(p1, uy).intersectWith(AcGeLine3d(p2, ux), c2))
    return false;
  clear();
  const AcGePoint3d corners[] = {p1, c1, p2, c2};
  for (int i = 0; i < 4; ++i)
    appendSegment(createSegment(boost::shared_ptr<AcDbCurve>(new AcDbLine(corners[i], corners[(i + 1) % 4]))),
                  AF_ALLOW_CLOSED);
  return true;
}

}  // namespace geom
}  // namespace krv
