// The straight segment: its queries through a host line from start to end,
// its extension along its own line and its record.
#include "Segments.h"
#include "segment_filing.h"

#include "db/dbline.h"
#include "dbextents.h"
#include "gi/gigeometry.h"
#include "gi/gidraw.h"

#include <cmath>

namespace krv {
namespace seg {

LineSegment::LineSegment(const AcGePoint3d& start, const AcGePoint3d& end) : start_(start), end_(end) {}

SegmentedCurve::ISegment* LineSegment::make()
{
  return new LineSegment();
}

const std::wstring& LineSegment::getClassId()
{
  static const std::wstring id = L"line";
  return id;
}

std::wstring LineSegment::isA() const
{
  return getClassId();
}

double LineSegment::length() const
{
  return start_.distanceTo(end_);
}

void LineSegment::worldDraw(AcGiWorldDraw& wd) const
{
  const AcGePoint3d points[2] = {start_, end_};
  wd.geometry().worldLine(points);
}

Acad::ErrorStatus LineSegment::explode(AcDbVoidPtrArray& entities) const
{
  entities.append(new AcDbLine(start_, end_));
  return Acad::eOk;
}

Acad::ErrorStatus LineSegment::extend(int extendStart, const AcGePoint3d& toPoint)
{
  const AcDbLine line(start_, end_);
  AcGePoint3d c;
  if (const Acad::ErrorStatus es = line.getClosestPointTo(toPoint, c, true)) return es;
  if (g_scaleZtbToDwg) {
    const double newLength = extendStart ? c.distanceTo(end_) : start_.distanceTo(c);
    if (g_scaleZtbToDwg(0.1) > newLength) return Acad::eInvalidInput;
  }
  (extendStart ? start_ : end_) = c;
  return Acad::eOk;
}

void LineSegment::transformBy(const AcGeMatrix3d& matrix)
{
  start_.transformBy(matrix);
  end_.transformBy(matrix);
}

Acad::ErrorStatus LineSegment::getGeomExtents(AcDbExtents& extents) const
{
  return AcDbLine(start_, end_).getGeomExtents(extents);
}

Acad::ErrorStatus LineSegment::intersectWith(const AcDbEntity* other, AcDb::Intersect type, const AcGePlane& plane,
                                             AcGePoint3dArray& points, Adesk::GsMarker thisMarker,
                                             Adesk::GsMarker otherMarker) const
{
  return AcDbLine(start_, end_).intersectWith(other, type, plane, points, thisMarker, otherMarker);
}

Acad::ErrorStatus LineSegment::intersectWith(const AcDbEntity* other, AcDb::Intersect type, AcGePoint3dArray& points,
                                             Adesk::GsMarker thisMarker, Adesk::GsMarker otherMarker) const
{
  return AcDbLine(start_, end_).intersectWith(other, type, points, thisMarker, otherMarker);
}

Acad::ErrorStatus LineSegment::getOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker, const AcGePoint3d& pick,
                                              const AcGePoint3d& last, const AcGeMatrix3d& view,
                                              AcGePoint3dArray& snapPoints, AcDbIntArray& geomIds) const
{
  return AcDbLine(start_, end_).getOsnapPoints(mode, marker, pick, last, view, snapPoints, geomIds);
}

std::pair<bool, double> LineSegment::getDistForPoint(const AcGePoint3d& point) const
{
  double distance = 0.0;
  if (AcDbLine(start_, end_).getDistAtPoint(point, distance) == Acad::eOk) return {true, distance};
  // The host may refuse its own start point within the end tolerance.
  if (point.distanceTo(start_) < SegmentedCurve::kEndTolerance) return {true, 0.0};
  return {false, 0.0};
}

std::pair<bool, AcGePoint3d> LineSegment::getPointForDist(double dist) const
{
  AcGePoint3d point;
  const bool found = AcDbLine(start_, end_).getPointAtDist(dist, point) == Acad::eOk;
  return {found, point};
}

std::pair<bool, AcGeVector3d> LineSegment::getFirstDerivForDist(double dist) const
{
  const AcDbLine line(start_, end_);
  double param = 0.0;
  if (line.getParamAtDist(dist, param) != Acad::eOk) return {false, AcGeVector3d::kIdentity};
  AcGeVector3d deriv;
  const bool found = line.getFirstDeriv(param, deriv) == Acad::eOk;
  return {found, deriv};
}

std::wostream& LineSegment::dump(std::wostream& out) const
{
  out << L"LineSegment(";
  detail::dumpPoint(out, start_) << L",";
  return detail::dumpPoint(out, end_) << L")";
}

void LineSegment::invert()
{
  std::swap(start_, end_);
}

Acad::ErrorStatus LineSegment::onDwgOut(AcDbDwgFiler& filer) const
{
  detail::writeHeader(filer, isA());
  KRV_SEG_FILE(filer.writePoint3d(start_));
  KRV_SEG_FILE(filer.writePoint3d(end_));
  detail::writeTrailer(filer, kMagic);
  return Acad::eOk;
}

Acad::ErrorStatus LineSegment::onDwgIn(AcDbDwgFiler& filer)
{
  Adesk::Int32 version = 0;
  if (const Acad::ErrorStatus es = detail::readHeader(filer, isA(), version)) return es;
  if (version > 0) {
    KRV_SEG_FILE(filer.readPoint3d(&start_));
    KRV_SEG_FILE(filer.readPoint3d(&end_));
  }
  return detail::readTrailer<LineSegment>(filer);
}

}  // namespace seg
}  // namespace krv
