// KRV_SegmentedCurve: grips of the segments, moving them with the joints
// kept together, grip status, and the hand-over of the record to an object
// that takes over this one's identity.
#include "geomSegmentedCurve.h"

#include "DwgBufferFiler.h"
#include "geomConvert.h"
#include "krv_checkstatus.h"

#include "SmartAssert.h"
#include "db/dbhostapp.h"
#include "db/dbproxy.h"

#include <boost/bind/bind.hpp>

#include <map>
#include <vector>

using namespace boost::placeholders;

namespace krv {
namespace geom {

namespace {
// The source its reports name.
constexpr const char* kSource = "geom/dbx/src/geomSegmentedCurve";
}  // namespace

KRV_CDocData<std::map<void*, size_t>> KRV_SegmentedCurve::ms_segGrips{std::map<void*, size_t>()};

Acad::ErrorStatus KRV_SegmentedCurve::subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize,
                                                       const int gripSize, const AcGeVector3d& curViewDir,
                                                       const int bitflags) const
{
  assertReadEnabled();
  GripManager::ScopedCreator scope(objectId(), grips);
  if (m_showGrips && canBeModified()) {
    std::map<void*, size_t>& segGrips = ms_segGrips.get();
    for (size_t i = 0; i < m_segs.size(); ++i) {
      const Segment& seg = m_segs[i];
      if (!seg)
        continue;
      const std::uint64_t before = scope.getRecentGripsMarker();
      AcDbGripDataPtrArray segmentGrips;
      seg->getGripPoints(segmentGrips, curViewUnitSize, gripSize, curViewDir, bitflags);
      const std::uint64_t after = scope.getRecentGripsMarker();
      const AcArray<AcDbGripData*> recent = GripManager::ScopedCreator::m_recentGrips;
      const bool spline = seg->getCurveType() == CT_SPLINE;
      if (spline) {
        for (std::uint64_t k = before; k < after && k < static_cast<std::uint64_t>(recent.length()); ++k) {
          AcDbGripData* grip = recent[static_cast<int>(k)];
          KRV_ASSERT_AT(grip->appData(), kSource, __LINE__);
          if (!grip->appData())
            continue;
          // Asserts on application data that is not a record of the manager.
          GripManager::GripInfo* info = GripManager::getGripInfo(grip);
          if (!info)
            continue;
          info->moveFn = boost::bind(&KRV_SegmentedCurve::forward_spline_onMoveFitPoint, i, info->moveFn, _1, _2, _3,
                                     _4);
        }
      }
      for (int k = 0; k < segmentGrips.length(); ++k) {
        grips.append(segmentGrips[k]);
        if (!spline)
          segGrips[segmentGrips[k]->appData()] = i;
      }
    }
  }
  onGetGripPoints(scope);
  return Acad::eOk;
}

Acad::ErrorStatus KRV_SegmentedCurve::subMoveGripPointsAt(const AcDbVoidPtrArray& appData,
                                                          const AcGeVector3d& offset, const int bitflags)
{
  if (offset.isZeroLength(AcGeContext::gTol) || appData.isEmpty())
    return Acad::eOk;
  assertWriteEnabled();
  const bool wasClosed = isClosed();
  AcGeVector3d v = offset;
  onPreMoveGrips(v);
  if (v.isZeroLength(AcGeContext::gTol))
    return Acad::eOk;

  AcDbVoidPtrArray mine, others;
  GripManager& manager = GripManager::instance();
  manager.filterMyAppData(database(), appData, mine, others);
  manager.onMove(this, mine, v);

  if (m_showGrips) {
    const std::map<void*, size_t>& segGrips = ms_segGrips.get();
    std::map<size_t, AcDbVoidPtrArray> bySegment;
    for (int k = 0; k < others.length(); ++k) {
      const auto it = segGrips.find(others[k]);
      if (it != segGrips.end() && it->second < m_segs.size())
        bySegment[it->second].append(others[k]);
    }
    std::set<Segment> moved;
    for (const auto& [index, data] : bySegment) {
      const Segment& seg = m_segs[index];
      if (!seg)
        continue;
      moved.insert(seg);
      seg->moveGripPointsAt(data, v, bitflags);
    }
    onMovedGrips(moved, wasClosed);
  }
  onGeometryChanged();
  return Acad::eOk;
}

void KRV_SegmentedCurve::onMovedGrips(const std::set<Segment>& moved, bool wasClosed)
{
  KRV_ASSERT_AT(m_showGrips, kSource, __LINE__);
  if (m_segs.size() <= 1) {
    onGeometryChanged();
    recordGraphicsModified(true);
    return;
  }
  const size_t pairs = wasClosed ? m_segs.size() : m_segs.size() - 1;
  for (size_t i = 0; i < pairs; ++i) {
    KRV_GeomCurve* thisSeg = m_segs[i].get();
    KRV_GeomCurve* nextSeg = m_segs[(i + 1) % m_segs.size()].get();
    KRV_ASSERT_AT(thisSeg != 0 && nextSeg != 0 && thisSeg != nextSeg, kSource, __LINE__);
    if (!thisSeg || !nextSeg || thisSeg == nextSeg)
      continue;
    if (thisSeg->endPoint().isEqualTo(nextSeg->startPoint(), gTol()))
      continue;
    if (moved.count(m_segs[i]))
      nextSeg->setStartPoint(thisSeg->endPoint());
    else
      thisSeg->setEndPoint(nextSeg->startPoint());
  }
  if (!wasClosed)
    return;
  for (auto it = m_segs.begin(); it != m_segs.end();) {
    KRV_ASSERT_AT(*it, kSource, __LINE__);
    if (!*it || (*it)->length() < GL_EPS)
      it = m_segs.erase(it);
    else
      ++it;
  }
  onGeometryChanged();
  recordGraphicsModified(true);
}

void KRV_SegmentedCurve::forward_spline_onMoveFitPoint(size_t i, MoveFn moveHandler, AcDbEntity* entity,
                                                       const AcDbObjectId& id, void* appData,
                                                       const AcGeVector3d& offset)
{
  if (offset.isZeroLength(AcGeContext::gTol))
    return;
  KRV_SegmentedCurve* elem = KRV_SegmentedCurve::cast(entity);
  KRV_ASSERT_AT(elem, kSource, __LINE__);
  if (!elem)
    return;
  elem->assertWriteEnabled();
  KRV_GeomCurve* seg = i < elem->m_segs.size() ? elem->m_segs[i].get() : nullptr;
  KRV_ASSERT_AT(seg, kSource, __LINE__);
  if (!seg)
    return;
  KRV_ASSERT_AT(seg->getCurveType() == CT_SPLINE, kSource, __LINE__);
  KRV_ASSERT_AT(moveHandler, kSource, __LINE__);
  if (moveHandler)
    moveHandler(seg, id, appData, offset);
}

void KRV_SegmentedCurve::onMoveOldGripPointOfCurve(size_t i, int gripIndex, AcDbEntity* entity,
                                                   const AcDbObjectId&, void*, const AcGeVector3d& offset)
{
  if (offset.isZeroLength(AcGeContext::gTol))
    return;
  KRV_SegmentedCurve* elem = KRV_SegmentedCurve::cast(entity);
  KRV_ASSERT_AT(elem, kSource, __LINE__);
  if (!elem)
    return;
  elem->assertWriteEnabled();
  if (i >= elem->m_segs.size() || !elem->m_segs[i])
    return;
  AcDbIntArray indices;
  indices.append(gripIndex);
  elem->m_segs[i]->moveGripPointsAt(indices, offset);
}

void KRV_SegmentedCurve::subGripStatus(const AcDb::GripStat status)
{
  for (const Segment& seg : m_segs)
    if (seg)
      seg->gripStatus(status);
  GripManager::instance().onGripStatus(objectId(), status);
  AcDbCurve::subGripStatus(status);
}

Acad::ErrorStatus KRV_SegmentedCurve::subHandOverTo(AcDbObject* newObject)
{
  Acad::ErrorStatus es = AcDbCurve::subHandOverTo(newObject);
  if (es != Acad::eOk)
    return es;
  KRV_SegmentedCurve* other = KRV_SegmentedCurve::cast(newObject);
  if (!other) {
    if (newObject && newObject->isKindOf(AcDbProxyEntity::desc()))
      return Acad::eOk;
    KRV_ASSERT_AT(other, kSource, __LINE__);
    return Acad::eNullEntityPointer;  // 20: not a curve of this kind
  }
  // The replacement keeps its own geometry.
  std::deque<Segment> kept;
  for (const Segment& seg : other->m_segs)
    kept.push_back(createSegment(seg ? copyCurve(seg->getCurve()) : boost::shared_ptr<AcDbCurve>()));

  DwgBufferFiler filer;
  es = dwgOut(&filer);
  if (!krv::arx::checkErrorStatusEqual(es, Acad::eOk, "es", kSource, __LINE__))
    return es;
  es = other->dwgIn(&filer);
  if (!krv::arx::checkErrorStatusEqual(es, Acad::eOk, "es", kSource, __LINE__))
    return es;
  other->m_segs = kept;
  return Acad::eOk;
}

}  // namespace geom
}  // namespace krv
