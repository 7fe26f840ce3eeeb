#pragma once
// krv::seg::SegmentedCurve: a light chain of straight and circular segments
// in curve order, with queries by distance along the chain, snap points,
// intersections, extension of its ends, reversal, drawing and a DWG record
// of its own. It is a value, not a drawing object: the segmented-curve
// entity carries it. Segments do not have to join: nothing snaps, reverses
// or reorders them, and the distance queries add the segments' lengths as
// if they joined. The segment kinds and their registry are in Segments.h
// and SegmentRegistry.h.
#include "krvexport.h"

#include "acadstrc.h"
#include "db/dbarrays.h"
#include "db/dbdefs.h"
#include "ge/gearrays.h"
#include "ge/gemat3d.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"
#include "segmentizer.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

class AcDbDwgFiler;
class AcDbEntity;
class AcDbExtents;
class AcGePlane;
class AcGiWorldDraw;

namespace krv {
namespace seg {

class KRV_EXPORT SegmentedCurve {
public:
  // One piece of the chain. Segments are copied and assigned member-wise;
  // a curve copies them through their DWG record (see the copy constructor).
  class KRV_EXPORT ISegment {
  public:
    virtual ~ISegment();
    // The class id the registry creates the kind by ("line", "arc").
    virtual std::wstring isA() const = 0;
    virtual double length() const = 0;
    virtual void worldDraw(AcGiWorldDraw& wd) const = 0;
    // Adds a new host curve entity of the same geometry; the caller owns it.
    virtual Acad::ErrorStatus explode(AcDbVoidPtrArray& entities) const = 0;
    // Moves the start (extendStart non-zero) or the end to the point of the
    // segment's line or circle closest to toPoint; the segment is unchanged
    // unless the answer is eOk.
    virtual Acad::ErrorStatus extend(int extendStart, const AcGePoint3d& toPoint) = 0;
    virtual void transformBy(const AcGeMatrix3d& matrix) = 0;
    // Adds the segment's box to the extents.
    virtual Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const = 0;
    // Adds nothing by default.
    virtual Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray& osnapModes,
                                               AcDbIntArray& geomIds) const;
    virtual AcGePoint3d startPoint() const = 0;
    virtual AcGePoint3d endPoint() const = 0;
    virtual Acad::ErrorStatus intersectWith(const AcDbEntity* other, AcDb::Intersect type, const AcGePlane& plane,
                                            AcGePoint3dArray& points, Adesk::GsMarker thisMarker,
                                            Adesk::GsMarker otherMarker) const = 0;
    virtual Acad::ErrorStatus intersectWith(const AcDbEntity* other, AcDb::Intersect type, AcGePoint3dArray& points,
                                            Adesk::GsMarker thisMarker, Adesk::GsMarker otherMarker) const = 0;
    virtual Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker, const AcGePoint3d& pick,
                                             const AcGePoint3d& last, const AcGeMatrix3d& view,
                                             AcGePoint3dArray& snapPoints, AcDbIntArray& geomIds) const = 0;
    // (found, distance from the segment's start).
    virtual std::pair<bool, double> getDistForPoint(const AcGePoint3d& point) const = 0;
    virtual std::pair<bool, AcGePoint3d> getPointForDist(double dist) const = 0;
    virtual std::pair<bool, AcGeVector3d> getFirstDerivForDist(double dist) const = 0;
    virtual std::wostream& dump(std::wostream& out) const = 0;
    // The same points run the other way.
    virtual void invert() = 0;

    // The segment's record; a status other than eOk is also reported.
    Acad::ErrorStatus dwgIn(AcDbDwgFiler& filer);
    Acad::ErrorStatus dwgOut(AcDbDwgFiler& filer) const;

  protected:
    // null by default.
    virtual const AcDbEntity* entity() const;
    virtual Acad::ErrorStatus onDwgIn(AcDbDwgFiler& filer) = 0;
    virtual Acad::ErrorStatus onDwgOut(AcDbDwgFiler& filer) const = 0;
  };

  using SegmentPtr = std::shared_ptr<ISegment>;
  using Segments = std::deque<SegmentPtr>;

  SegmentedCurve();
  // Each segment is copied through a write and a read of its record.
  SegmentedCurve(const SegmentedCurve& other);
  SegmentedCurve& operator=(const SegmentedCurve& other);
  virtual ~SegmentedCurve();

  // Takes ownership; null is reported and not appended.
  void append(ISegment* seg);
  void remove(std::uint64_t pos);
  void clear();
  std::size_t size() const { return segments_.size(); }
  bool empty() const { return segments_.empty(); }
  // null (reported) for a position not below the size.
  ISegment* at(std::uint64_t pos);
  const ISegment* at(std::uint64_t pos) const;
  // null on an empty curve.
  ISegment* first();
  const ISegment* first() const;
  ISegment* last();
  const ISegment* last() const;

  double length() const;
  std::pair<bool, AcGePoint3d> getPointForDist(double dist) const;
  std::pair<bool, double> getDistForPoint(const AcGePoint3d& point) const;
  std::pair<bool, AcGeVector3d> getFirstDerivForDist(double dist) const;

  Acad::ErrorStatus intersectWith(const AcDbEntity* other, AcDb::Intersect type, AcGePoint3dArray& points,
                                  Adesk::GsMarker thisMarker, Adesk::GsMarker otherMarker) const;
  Acad::ErrorStatus intersectWith(const AcDbEntity* other, AcDb::Intersect type, const AcGePlane& plane,
                                  AcGePoint3dArray& points, Adesk::GsMarker thisMarker,
                                  Adesk::GsMarker otherMarker) const;
  virtual Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker, const AcGePoint3d& pick,
                                           const AcGePoint3d& last, const AcGeMatrix3d& view,
                                           AcGePoint3dArray& snapPoints, AcDbIntArray& geomIds) const;
  // The first segment at its start or the last at its end; eInvalidInput
  // on an empty curve.
  virtual Acad::ErrorStatus extend(bool extendStart, const AcGePoint3d& toPoint);
  // Runs from the old end to the old start.
  void invert();
  void transformBy(const AcGeMatrix3d& matrix);
  // Always the Z axis.
  AcGeVector3d normal() const;
  void worldDraw(AcGiWorldDraw* wd) const;

  const Segments& segments() const { return segments_; }

  // Below these the distance queries take a distance for the curve's start
  // or end; the derivative there is asked a nudge inside.
  static constexpr double kEndTolerance = 2.220446049250313e-10;
  static constexpr double kEndNudge = kEndTolerance / 2.0;

private:
  static void _cloneSegments(const Segments& source, Segments& destination);

  Segments segments_;
};

// The curve's record: the number of segments, then each segment's class id
// and record.
KRV_EXPORT Acad::ErrorStatus dwgOutSegmentedCurve(AcDbDwgFiler& filer, const SegmentedCurve& curve);
// Replaces the curve by the record read; eMakeMeProxy for a record it cannot
// read, a segment's own status for a damaged segment record.
KRV_EXPORT Acad::ErrorStatus dwgInSegmentedCurve(AcDbDwgFiler& filer, SegmentedCurve& curve);
// Replaces the curve by lines and shorter arcs made from the pieces; false
// at the first piece of another kind, the pieces before it kept.
KRV_EXPORT bool fromSegments(const std::deque<krv::segmentizer::CurveSegment>& pieces, SegmentedCurve& curve);

}  // namespace seg
}  // namespace krv
