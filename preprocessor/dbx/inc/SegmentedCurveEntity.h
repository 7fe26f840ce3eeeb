#pragma once
// krv::SegmentedCurveEntity: the drawing entity that carries a line-and-arc
// segmented curve and an optional working plane. It files the curve in DWG
// (DXF carries only the host's entity part), draws it, offers its two ends
// as grips that stretch the end segments, and passes distance queries,
// intersections, snap points, extension and reversal on to the curve. The
// tendon geometry derives from it and fills in the after-clone hooks.
//
// Record: version (Int32 1), the host entity part, the curve record, the
// use-plane flag (Bool), the plane's origin, u and v axis (Point3d,
// Vector3d, Vector3d), the reserved byte (binary chunk), the end marker
// (Int32 kMagic).
#include "SegmentedCurve.h"

#include "KRV_CEntity.h"
#include "krvrxuti_dbx.h"

#include "db/dbentity.h"
#include "ge/geplane.h"

#include <deque>

namespace krv {

class KRV_EXPORT SegmentedCurveEntity : public KRV_CEntity<AcDbEntity> {
public:
  ACRX_DECLARE_MEMBERS(SegmentedCurveEntity);

  static constexpr Adesk::Int32 kVersion = 1;
  static constexpr Adesk::UInt32 kMagic = 0xa6f84cde;

  SegmentedCurveEntity();
  ~SegmentedCurveEntity() override;
  SegmentedCurveEntity(const SegmentedCurveEntity&) = delete;
  // The curve (deep), the plane and the flag.
  SegmentedCurveEntity& operator=(const SegmentedCurveEntity& other);

  // Replaces the curve by the pieces; false (reported) when one is of
  // another kind, the pieces before it kept.
  virtual bool fromSegments(const std::deque<krv::segmentizer::CurveSegment>& pieces);
  virtual void invert();
  virtual Acad::ErrorStatus extend(int extendStart, const AcGePoint3d& toPoint);

  std::pair<bool, AcGePoint3d> getPointForDist(double dist) const;
  std::pair<bool, double> getDistForPoint(const AcGePoint3d& point) const;
  std::pair<bool, AcGeVector3d> getFirstDerivForDist(double dist) const;
  // Always the Z axis.
  AcGeVector3d normal() const;

  const seg::SegmentedCurve& curve() const { return curve_; }
  const AcGePlane& plane() const { return plane_; }
  bool isPlaneUsed() const { return usePlane_; }
  // The flag stays as it is.
  void setPlane(const AcGePlane& plane);
  // false also puts the plane back to the XY plane.
  void usePlane(bool flag);

  Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                 Adesk::Boolean isPrimary = true) const override;
  Acad::ErrorStatus subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                   Adesk::Boolean isPrimary = true) const override;
  using AcDbEntity::subGetOsnapPoints;
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker, const AcGePoint3d& pick,
                                      const AcGePoint3d& last, const AcGeMatrix3d& view,
                                      AcGePoint3dArray& snapPoints, AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& matrix) override;
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entities) const override;
  using AcDbEntity::subGetGripPoints;
  using AcDbEntity::subMoveGripPointsAt;
  // The start of the first and the end of the last segment.
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  // Grip 0 (when it is among the indices) moves the curve's start, else
  // the end moves; the end segment is extended to the moved point.
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect type, AcGePoint3dArray& points,
                                     Adesk::GsMarker thisMarker, Adesk::GsMarker otherMarker) const override;
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect type, const AcGePlane& plane,
                                     AcGePoint3dArray& points, Adesk::GsMarker thisMarker,
                                     Adesk::GsMarker otherMarker) const override;

protected:
  // The curve becomes a deep copy of other's; plane and flag stay.
  virtual void copyPropertiesFrom(const SegmentedCurveEntity& other);
  // Run on the clone after a deep or wblock clone; nothing here.
  virtual Acad::ErrorStatus onPostDeepClone(const SegmentedCurveEntity& source);
  virtual Acad::ErrorStatus onPostWblockClone(const SegmentedCurveEntity& source);
  virtual const AcDbEntity* entity() const;

  // Derived classes build their geometry on the curve.
  seg::SegmentedCurve curve_;

private:
  AcGePlane plane_;
  bool usePlane_ = false;
  unsigned char reserved_ = 0;
  KRV_CBinaryChunk<unsigned char> reservedChunk_;
};

}  // namespace krv
