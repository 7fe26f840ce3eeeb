// Cutting the continuous beam's reference curve into line elements: the
// segmentator interface, the equal distribution and the rebuild of the
// beam's segments and vertices.
#include "KRV_CQuilmarContinuousBeam.h"

#include "KRV_VUVTransactionManager.h"
#include "geomSegmentedCurve.h"
#include "SmartAssert.h"
#include "krv_basecheck.h"
#include "krv_checkstatus.h"
#include "krvostream.h"
#include "system.h"
#include "usesystem.h"

#include "filer/dwgfiler.h"
#include "ge/getol.h"

#include <cmath>
#include <vector>

namespace {

constexpr const char* kSrc = "quilmar/dbx/src/beam/segmentation";
constexpr double kEps = 2.220446049250313e-10;

using Beam = KRV_CQuilmarContinuousBeam;

// The fixed distances that lie on the curve, in ascending order, and the
// parameters of the set in set order.
struct FixedDistances {
  std::vector<double> distances;
  std::vector<const krv::ParameterOnCurve*> parameters;

  // Marks the vertex at distance u when a fixed distance lies closer than
  // minLen.
  void mark(Beam::Vertex& vertex, double u, double minLen) const
  {
    for (std::size_t j = 0; j < distances.size(); ++j) {
      if (std::fabs(distances[j] - u) >= minLen) continue;
      vertex.fixedSubdivisionIndex = j;
      if (j >= parameters.size()) {
        krv::base::raiseAssert("it != fixedSubdivs.end()", kSrc, __LINE__);
        return;
      }
      vertex.flags |= (parameters[j]->flags & krv::ParameterOnCurve::PF_AUTO_SPLIT) ? Beam::Vertex::VF_AUTO_SPLIT
                                                                                   : Beam::Vertex::VF_MANUAL_SUBDIVISION;
      return;
    }
  }
};

}  // namespace

Beam::ISegmentator::~ISegmentator() = default;

Acad::ErrorStatus Beam::ISegmentator::dwgOutFields(AcDbDwgFiler* filer) const
{
  if (!filer) krv::base::raiseAssert("filer", kSrc, __LINE__);
  return Acad::eOk;
}

Acad::ErrorStatus Beam::ISegmentator::dwgInFields(AcDbDwgFiler* filer)
{
  if (!filer) krv::base::raiseAssert("filer", kSrc, __LINE__);
  return Acad::eOk;
}

boost::shared_ptr<Beam::EqualDistributionSegmentator> Beam::EqualDistributionSegmentator::create(std::size_t n)
{
  return boost::shared_ptr<EqualDistributionSegmentator>(new EqualDistributionSegmentator(n));
}

boost::shared_ptr<Beam::EqualDistributionSegmentator> Beam::EqualDistributionSegmentator::create(
    AcDbDwgFiler* filer, Acad::ErrorStatus* status)
{
  if (status) *status = Acad::eOk;
  if (!filer) {
    krv::base::raiseAssert("filer", kSrc, __LINE__);
    if (status) *status = Acad::eNullObjectPointer;
    return {};
  }
  boost::shared_ptr<EqualDistributionSegmentator> segmentator(new EqualDistributionSegmentator());
  const Acad::ErrorStatus es = segmentator->dwgInFields(filer);
  if (!krv::arx::checkErrorStatusEqual(es, Acad::eOk, "errorStatus", kSrc, __LINE__)) {
    if (status) *status = es;
    return {};
  }
  return segmentator;
}

boost::shared_ptr<Beam::ISegmentator> Beam::EqualDistributionSegmentator::makeClone() const
{
  return create(m_numSegments);
}

Acad::ErrorStatus Beam::EqualDistributionSegmentator::dwgOutFields(AcDbDwgFiler* filer) const
{
  Acad::ErrorStatus es = ISegmentator::dwgOutFields(filer);
  if (es != Acad::eOk || !filer) return es;
  es = filer->writeUInt32(static_cast<Adesk::UInt32>(m_numSegments));
  krv::arx::checkErrorStatusEqual(es, Acad::eOk, "errorStatus", kSrc, __LINE__);
  return es;
}

Acad::ErrorStatus Beam::EqualDistributionSegmentator::dwgInFields(AcDbDwgFiler* filer)
{
  Acad::ErrorStatus es = ISegmentator::dwgInFields(filer);
  if (es != Acad::eOk || !filer) return es;
  Adesk::UInt32 n = 0;
  es = filer->readUInt32(&n);
  if (!krv::arx::checkErrorStatusEqual(es, Acad::eOk, "errorStatus", kSrc, __LINE__)) return es;
  m_numSegments = n;
  return Acad::eOk;
}

bool Beam::EqualDistributionSegmentator::create(const krv::geom::KRV_SegmentedCurve& curve,
                                                 const FixedSubdivisions& fixedSubdivs, const krv::System& system,
                                                 ElementType type, Segments& segments, Vertices& vertices)
{
  vertices.clear();
  segments.clear();
  if (m_numSegments == 0) {
    krv::smartassert::createSmartAssert("m_numSegments >= 1")
        .setFileContext(kSrc, __LINE__)
        .printValue(m_numSegments, "m_numSegments");
    m_numSegments = 1;
  }
  const double minLen = 0.1 * system.scaleZtb2Wcs();

  double startParam = 0.0, endParam = 0.0, startDist = 0.0, endDist = 0.0;
  if (curve.getStartParam(startParam) != Acad::eOk || curve.getEndParam(endParam) != Acad::eOk ||
      curve.getDistAtParam(startParam, startDist) != Acad::eOk ||
      curve.getDistAtParam(endParam, endDist) != Acad::eOk) {
    startDist = endDist = 0.0;
  }
  const double length = std::fabs(endDist - startDist);

  FixedDistances fixed;
  std::set<double> fixedSet;
  for (const krv::ParameterOnCurve& poc : fixedSubdivs) {
    fixed.parameters.push_back(&poc);
    double dist = poc.s;
    if (poc.mode == krv::ParameterOnCurve::M_ABSOLUTE) {
      if (poc.s < startDist || poc.s > endDist)
        krv::base::raiseAssert("poc.s >= startDist && poc.s <= endDist", kSrc, __LINE__);
    } else {
      if (poc.s < 0. || poc.s > 1.) krv::base::raiseAssert("poc.s >= 0. && poc.s <= 1.", kSrc, __LINE__);
      dist = length * poc.s;
      if (dist < startDist || dist > endDist)
        krv::base::raiseAssert("dist >= startDist && dist <= endDist", kSrc, __LINE__);
    }
    if (dist >= startDist && dist <= endDist) fixedSet.insert(dist);
  }
  fixed.distances.assign(fixedSet.begin(), fixedSet.end());

  std::set<double> all(fixedSet);
  all.insert(startDist);
  const double step = length / static_cast<double>(m_numSegments);
  for (std::size_t i = 0; i < m_numSegments; ++i) {
    double x = startDist + static_cast<double>(i) * step;
    if (std::fabs(endDist - x) < kEps || x > endDist) x = endDist;
    all.insert(x);
  }
  std::vector<double> list(all.begin(), all.end());
  if (list.empty()) return false;
  if (list.back() < endDist - kEps) list.push_back(endDist);
  if (list.size() < 2) return true;

  double u = list.front();
  AcGePoint3d p1;
  for (std::size_t k = 1; k < list.size(); ++k) {
    const double b = list[k];
    const bool last = k + 1 == list.size();
    if (b - u < kEps) continue;
    AcGePoint3d p2;
    if (curve.getPointAtDist(u, p1) != Acad::eOk || curve.getPointAtDist(b, p2) != Acad::eOk) return false;
    if (p1.distanceTo(p2) < minLen) {
      krvBeep << L"LL=" << length << L"\n" << kKrvOut;
      // A short final piece joins the last segment, so that the chain still
      // reaches the end of the curve.
      if (last && !segments.empty()) {
        segments.back()->setEndPoint(p2);
        Vertex end(p2);
        fixed.mark(end, b, minLen);
        vertices.push_back(end);
      }
      continue;
    }
    Segment beam = createElem(type);
    if (!beam) {
      krv::base::raiseAssert("beam != 0", kSrc, __LINE__);
      return false;
    }
    beam->setStartPoint(p1);
    beam->setEndPoint(p2);
    segments.push_back(beam);
    Vertex start(p1);
    fixed.mark(start, u, minLen);
    vertices.push_back(start);
    if (last) {
      Vertex end(p2);
      fixed.mark(end, b, minLen);
      vertices.push_back(end);
    }
    u = b;
  }
  return true;
}

void KRV_CQuilmarContinuousBeam::restoreFixedVertices(const Vertices& oldVertices)
{
  const AcGePoint3d firstBefore = m_nodes.empty() ? AcGePoint3d::kOrigin : m_nodes.front().point;
  std::size_t autoSplits = 0;
  for (std::size_t i = 0; i < oldVertices.size(); ++i) {
    const Vertex& old = oldVertices[i];
    if (old.flags & Vertex::VF_AUTO_SPLIT) ++autoSplits;
    if (!(old.flags & Vertex::VF_FIXED)) continue;
    const std::size_t j = i - autoSplits;
    if (j >= m_nodes.size()) {
      krv::smartassert::createSmartAssert("j < m_nodes.size()")
          .setFileContext(kSrc, __LINE__)
          .printValue(j, "j")
          .printValue(m_nodes.size(), "m_nodes.size()");
      continue;
    }
    if (m_nodes[j].flags & Vertex::VF_AUTO_SPLIT) continue;
    m_nodes[j].point = old.point;
    m_nodes[j].flags |= Vertex::VF_FIXED;
    if (j >= m_beams.size()) {
      krv::base::raiseAssert("j < m_beams.size()", kSrc, __LINE__);
      return;
    }
    m_beams[j]->setStartPoint(old.point);
    if (j > 0) {
      m_beams[j - 1]->setEndPoint(old.point);
    } else if (m_beams.size() > 1 && m_beams.back()->endPoint().isEqualTo(firstBefore)) {
      // A closed chain: its last vertex is the first one's point.
      m_beams.back()->setEndPoint(old.point);
      if (m_nodes.back().point.isEqualTo(firstBefore)) m_nodes.back().point = old.point;
    }
  }
}

void KRV_CQuilmarContinuousBeam::updateGeometryFromSegmentator()
{
  if (KRV_VUVTransactionManager::getUndoRedoActive()) {
    krv::base::raiseAssert("!KRV_VUVTransactionManager::getUndoRedoActive()", kSrc, __LINE__);
    return;
  }
  assertWriteEnabled();
  krv::UseSystem system(this);
  if (!system || !system->editable()) return;
  if (!m_segmentator) {
    krv::base::raiseAssert("m_segmentator != 0", kSrc, __LINE__);
    return;
  }
  if (!m_refGeometry) {
    krv::base::raiseAssert("m_refGeometry != 0", kSrc, __LINE__);
    return;
  }

  Segments segments;
  Vertices vertices;
  // A failed cut keeps the segments and vertices the beam had.
  if (!m_segmentator->create(*m_refGeometry, m_fixedSubdivisions, *system, m_elementType, segments, vertices))
    return;
  const Vertices oldVertices = m_nodes;
  m_beams.swap(segments);
  m_nodes.swap(vertices);

  if (!objectId().isNull()) {
    for (const Vertex& v : oldVertices) removeSelfFromNode(v.id);
    for (const Vertex& v : m_nodes) addSelfToNode(v.id);
  }
  if (!m_beams.empty()) {
    krv::KRV_CSaveLayer layerName(layer());
    for (const Segment& beam : m_beams) beam->setLayer(layerName.c_str(), true, false);
  }
  restoreFixedVertices(oldVertices);
  recordGraphicsModified(true);
  if (!objectId().isNull()) addMovedElement(objectId());
}
