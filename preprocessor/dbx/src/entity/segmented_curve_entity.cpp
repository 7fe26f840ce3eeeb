// The segmented-curve entity: its geometry operations, drawing, grips and
// clones. Its record is in segmented_curve_entity_filing.cpp.
#include "SegmentedCurveEntity.h"

#include "Segments.h"

#include "SmartAssert.h"
#include "krv_basecheck.h"

#include "db/dbidmap.h"
#include "dbextents.h"

namespace krv {

ACRX_DXF_DEFINE_MEMBERS(SegmentedCurveEntity, AcDbEntity, 21, 126, 0, KRV_SEGMENTED_CURVE_ENTITY, KRV_OE_LOADER_201)

SegmentedCurveEntity::SegmentedCurveEntity() : plane_(AcGePlane::kXYPlane), reservedChunk_(&reserved_) {}

SegmentedCurveEntity::~SegmentedCurveEntity() = default;

SegmentedCurveEntity& SegmentedCurveEntity::operator=(const SegmentedCurveEntity& other)
{
  if (this == &other) return *this;
  curve_ = other.curve_;
  plane_ = other.plane_;
  usePlane_ = other.usePlane_;
  return *this;
}

bool SegmentedCurveEntity::fromSegments(const std::deque<krv::segmentizer::CurveSegment>& pieces)
{
  assertWriteEnabled();
  const bool ret = seg::fromSegments(pieces, curve_);
  KRV_ASSERT(ret);
  recordGraphicsModified();
  return ret;
}

void SegmentedCurveEntity::invert()
{
  assertWriteEnabled();
  curve_.invert();
}

Acad::ErrorStatus SegmentedCurveEntity::extend(int extendStart, const AcGePoint3d& toPoint)
{
  return curve_.extend(extendStart != 0, toPoint);
}

void SegmentedCurveEntity::copyPropertiesFrom(const SegmentedCurveEntity& other)
{
  assertWriteEnabled();
  if (&other != this) curve_ = other.curve_;
}

Acad::ErrorStatus SegmentedCurveEntity::onPostDeepClone(const SegmentedCurveEntity&)
{
  return Acad::eOk;
}

Acad::ErrorStatus SegmentedCurveEntity::onPostWblockClone(const SegmentedCurveEntity&)
{
  return Acad::eOk;
}

const AcDbEntity* SegmentedCurveEntity::entity() const
{
  return this;
}

std::pair<bool, AcGePoint3d> SegmentedCurveEntity::getPointForDist(double dist) const
{
  return curve_.getPointForDist(dist);
}

std::pair<bool, double> SegmentedCurveEntity::getDistForPoint(const AcGePoint3d& point) const
{
  return curve_.getDistForPoint(point);
}

std::pair<bool, AcGeVector3d> SegmentedCurveEntity::getFirstDerivForDist(double dist) const
{
  return curve_.getFirstDerivForDist(dist);
}

AcGeVector3d SegmentedCurveEntity::normal() const
{
  assertReadEnabled();
  return AcGeVector3d::kZAxis;
}

void SegmentedCurveEntity::setPlane(const AcGePlane& plane)
{
  assertWriteEnabled();
  plane_ = plane;
}

void SegmentedCurveEntity::usePlane(bool flag)
{
  assertWriteEnabled();
  usePlane_ = flag;
  if (!flag) plane_ = AcGePlane::kXYPlane;
}

Adesk::Boolean SegmentedCurveEntity::subWorldDraw(AcGiWorldDraw* wd)
{
  static bool reported = false;
  try {
    KRV_ASSERT(wd);
    curve_.worldDraw(wd);
  } catch (...) {
    krv::base::reportCriticalError(reported);
  }
  return true;
}

Acad::ErrorStatus SegmentedCurveEntity::subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker,
                                                          const AcGePoint3d& pick, const AcGePoint3d& last,
                                                          const AcGeMatrix3d& view, AcGePoint3dArray& snapPoints,
                                                          AcDbIntArray& geomIds) const
{
  return curve_.getOsnapPoints(mode, marker, pick, last, view, snapPoints, geomIds);
}

Acad::ErrorStatus SegmentedCurveEntity::subIntersectWith(const AcDbEntity* other, AcDb::Intersect type,
                                                         AcGePoint3dArray& points, Adesk::GsMarker thisMarker,
                                                         Adesk::GsMarker otherMarker) const
{
  return curve_.intersectWith(other, type, points, thisMarker, otherMarker);
}

Acad::ErrorStatus SegmentedCurveEntity::subIntersectWith(const AcDbEntity* other, AcDb::Intersect type,
                                                         const AcGePlane& plane, AcGePoint3dArray& points,
                                                         Adesk::GsMarker thisMarker, Adesk::GsMarker otherMarker) const
{
  return curve_.intersectWith(other, type, plane, points, thisMarker, otherMarker);
}

Acad::ErrorStatus SegmentedCurveEntity::subTransformBy(const AcGeMatrix3d& matrix)
{
  assertWriteEnabled();
  AcDbEntity::subTransformBy(matrix);
  curve_.transformBy(matrix);
  recordGraphicsModified();
  return Acad::eOk;
}

Acad::ErrorStatus SegmentedCurveEntity::subExplode(AcDbVoidPtrArray& entities) const
{
  for (const seg::SegmentedCurve::SegmentPtr& seg : curve_.segments()) {
    KRV_ASSERT(seg);
    if (!seg) continue;
    if (const Acad::ErrorStatus es = seg->explode(entities)) return es;
  }
  return Acad::eOk;
}

Acad::ErrorStatus SegmentedCurveEntity::subGetGeomExtents(AcDbExtents& extents) const
{
  assertReadEnabled();
  for (const seg::SegmentedCurve::SegmentPtr& seg : curve_.segments()) {
    if (!seg) continue;
    AcDbExtents own;
    const Acad::ErrorStatus es = seg->getGeomExtents(own);
    krv::base::statusCheck(es, __FILE__, __LINE__);
    if (es == Acad::eOk) extents.addExt(own);
  }
  return Acad::eOk;
}

Acad::ErrorStatus SegmentedCurveEntity::subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray&,
                                                         AcDbIntArray&) const
{
  const seg::SegmentedCurve::ISegment* first = curve_.first();
  const seg::SegmentedCurve::ISegment* last = curve_.last();
  if (!first || !last) return Acad::eOk;
  points.append(first->startPoint());
  points.append(last->endPoint());
  return Acad::eOk;
}

Acad::ErrorStatus SegmentedCurveEntity::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  assertWriteEnabled();
  if (curve_.empty()) return Acad::eOk;
  bool startGrip = false;
  for (int i = 0; i < indices.length(); ++i)
    if (indices[i] == 0) startGrip = true;

  seg::SegmentedCurve::ISegment* seg = startGrip ? curve_.first() : curve_.last();
  KRV_ASSERT(seg);
  if (!seg) return Acad::eOk;

  if (curve_.size() == 1) {
    if (auto* line = dynamic_cast<seg::LineSegment*>(seg)) {
      if (startGrip)
        line->setStartPoint(line->startPoint() + offset);
      else
        line->setEndPoint(line->endPoint() + offset);
      return Acad::eOk;
    }
  }
  // Lines stay on their line and arcs on their circle; a refused extension
  // leaves the segment as it was.
  const AcGePoint3d target = (startGrip ? seg->startPoint() : seg->endPoint()) + offset;
  seg->extend(startGrip ? 1 : 0, target);
  return Acad::eOk;
}

Acad::ErrorStatus SegmentedCurveEntity::subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                                     Adesk::Boolean isPrimary) const
{
  AcDbIdPair pair(objectId(), AcDbObjectId::kNull, false, isPrimary == 1, true);
  if (idMap.compute(pair) && !pair.value().isNull()) return Acad::eOk;

  const Acad::ErrorStatus es = AcDbObject::subDeepClone(owner, clone, idMap, isPrimary);
  krv::base::statusCheck(es, __FILE__, __LINE__);
  if (auto* copy = SegmentedCurveEntity::cast(clone)) {
    copy->copyPropertiesFrom(*this);
    copy->onPostDeepClone(*this);
  }
  return es;
}

Acad::ErrorStatus SegmentedCurveEntity::subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                                       Adesk::Boolean isPrimary) const
{
  const Acad::ErrorStatus es = AcDbObject::subWblockClone(owner, clone, idMap, isPrimary);
  krv::base::statusCheck(es, __FILE__, __LINE__);
  if (auto* copy = SegmentedCurveEntity::cast(clone)) {
    copy->copyPropertiesFrom(*this);
    copy->onPostWblockClone(*this);
  }
  return Acad::eOk;
}

}  // namespace krv
