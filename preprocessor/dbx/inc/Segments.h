#pragma once
// The two kinds of segment of the line-and-arc segmented curve, the arc
// middle point and the length helper they use, and the module's hook that
// converts a project-database length into drawing units.
//
// Most queries of a segment are answered by a host curve built on the stack
// from the segment's data (an AcDbLine, or an AcDbArc filled from the
// geometric arc); extension and reversal are the segments' own.
//
// A segment's record: header version and segment version (Int32 1 each),
// the class id (String), the points (line: start, end; arc: centre, start,
// end), the kind's end marker (Int32). An arc keeps only centre and end
// points, so it comes back as the shorter arc between them.
#include "SegmentedCurve.h"

#include "ge/gearc3d.h"

class AcDbCurve;

// Converts a project-database length into drawing units; null until a
// module outside this one sets it. While it is set, extending a segment
// keeps at least the converted 0.1.
KRV_EXPORT extern double (*g_scaleZtbToDwg)(double);

namespace krv {
namespace geom {

// The middle point of the shorter arc about centre from start to end, at the
// radius of start. Start and end at different radii, or on one line through
// the centre, are reported; the point is answered all the same.
KRV_EXPORT AcGePoint3d arcMidPoint(const AcGePoint3d& center, const AcGePoint3d& start, const AcGePoint3d& end);

}  // namespace geom

namespace seg {

// The length of the curve between its start and end parameter.
KRV_EXPORT double curveLength(const AcDbCurve& curve);

class KRV_EXPORT LineSegment : public SegmentedCurve::ISegment {
public:
  static constexpr Adesk::Int32 kMagic = 0x34736784;

  explicit LineSegment(const AcGePoint3d& start = AcGePoint3d::kOrigin,
                       const AcGePoint3d& end = AcGePoint3d::kOrigin);

  static ISegment* make();
  static const std::wstring& getClassId();

  void setStartPoint(const AcGePoint3d& point) { start_ = point; }
  void setEndPoint(const AcGePoint3d& point) { end_ = point; }

  std::wstring isA() const override;
  double length() const override;
  void worldDraw(AcGiWorldDraw& wd) const override;
  Acad::ErrorStatus explode(AcDbVoidPtrArray& entities) const override;
  Acad::ErrorStatus extend(int extendStart, const AcGePoint3d& toPoint) override;
  void transformBy(const AcGeMatrix3d& matrix) override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
  AcGePoint3d startPoint() const override { return start_; }
  AcGePoint3d endPoint() const override { return end_; }
  Acad::ErrorStatus intersectWith(const AcDbEntity* other, AcDb::Intersect type, const AcGePlane& plane,
                                  AcGePoint3dArray& points, Adesk::GsMarker thisMarker,
                                  Adesk::GsMarker otherMarker) const override;
  Acad::ErrorStatus intersectWith(const AcDbEntity* other, AcDb::Intersect type, AcGePoint3dArray& points,
                                  Adesk::GsMarker thisMarker, Adesk::GsMarker otherMarker) const override;
  Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker, const AcGePoint3d& pick,
                                   const AcGePoint3d& last, const AcGeMatrix3d& view, AcGePoint3dArray& snapPoints,
                                   AcDbIntArray& geomIds) const override;
  // False for a point off the line, also where the host leaves the distance
  // at 0; the start point itself is at 0.
  std::pair<bool, double> getDistForPoint(const AcGePoint3d& point) const override;
  std::pair<bool, AcGePoint3d> getPointForDist(double dist) const override;
  std::pair<bool, AcGeVector3d> getFirstDerivForDist(double dist) const override;
  // "LineSegment(Point3d(x, y, z),Point3d(x, y, z))"
  std::wostream& dump(std::wostream& out) const override;
  void invert() override;

protected:
  Acad::ErrorStatus onDwgIn(AcDbDwgFiler& filer) override;
  Acad::ErrorStatus onDwgOut(AcDbDwgFiler& filer) const override;

private:
  AcGePoint3d start_;
  AcGePoint3d end_;
};

class KRV_EXPORT ArcSegment : public SegmentedCurve::ISegment {
public:
  static constexpr Adesk::Int32 kMagic = 0x34390573;

  // The platform's default arc.
  ArcSegment();
  // Through start, a point on the arc and end.
  ArcSegment(const AcGePoint3d& start, const AcGePoint3d& through, const AcGePoint3d& end);

  static ISegment* make();
  static const std::wstring& getClassId();

  AcGePoint3d center() const { return arc_.center(); }
  double radius() const { return arc_.radius(); }
  AcGeVector3d normal() const { return arc_.normal(); }
  const AcGeCircArc3d& arc() const { return arc_; }
  // The shorter arc about centre from start to end; true.
  bool fromCenterAndTwoPoints(const AcGePoint3d& center, const AcGePoint3d& start, const AcGePoint3d& end);

  std::wstring isA() const override;
  double length() const override;
  void worldDraw(AcGiWorldDraw& wd) const override;
  Acad::ErrorStatus explode(AcDbVoidPtrArray& entities) const override;
  // Stays on its circle; refused (eInvalidInput, unchanged) when it would
  // reach half a circle or turn its sense.
  Acad::ErrorStatus extend(int extendStart, const AcGePoint3d& toPoint) override;
  void transformBy(const AcGeMatrix3d& matrix) override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
  AcGePoint3d startPoint() const override { return arc_.startPoint(); }
  AcGePoint3d endPoint() const override { return arc_.endPoint(); }
  Acad::ErrorStatus intersectWith(const AcDbEntity* other, AcDb::Intersect type, const AcGePlane& plane,
                                  AcGePoint3dArray& points, Adesk::GsMarker thisMarker,
                                  Adesk::GsMarker otherMarker) const override;
  Acad::ErrorStatus intersectWith(const AcDbEntity* other, AcDb::Intersect type, AcGePoint3dArray& points,
                                  Adesk::GsMarker thisMarker, Adesk::GsMarker otherMarker) const override;
  Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker, const AcGePoint3d& pick,
                                   const AcGePoint3d& last, const AcGeMatrix3d& view, AcGePoint3dArray& snapPoints,
                                   AcDbIntArray& geomIds) const override;
  std::pair<bool, double> getDistForPoint(const AcGePoint3d& point) const override;
  std::pair<bool, AcGePoint3d> getPointForDist(double dist) const override;
  std::pair<bool, AcGeVector3d> getFirstDerivForDist(double dist) const override;
  // "ArcSegment(center=Point3d(..),r=..,from=Point3d(..),to=Point3d(..))"
  std::wostream& dump(std::wostream& out) const override;
  void invert() override;

protected:
  Acad::ErrorStatus onDwgIn(AcDbDwgFiler& filer) override;
  Acad::ErrorStatus onDwgOut(AcDbDwgFiler& filer) const override;

private:
  // Keeps the centre and ends for the record and, below half a circle,
  // makes the arc again from them, so that it is the arc the record gives
  // back: the arc through given points need not give them back bit for bit.
  void settle();

  struct Filed {
    AcGePoint3d center, start, end;
  };
  AcGeCircArc3d arc_;
  // The points the record holds, from which arc_ was made.
  Filed filed_;
};

}  // namespace seg
}  // namespace krv
