// The circular segment: its queries through a host arc filled from the
// geometric arc, its extension along its own circle and its record, which
// keeps centre, start and end only.
#include "Segments.h"
#include "segment_filing.h"

#include "geomUtils.h"

#include "db/dbarc.h"
#include "dbextents.h"
#include "gi/gigeometry.h"
#include "gi/gidraw.h"

#include <cmath>

namespace krv {
namespace seg {

namespace {

// Through start, the middle point of the shorter arc about centre, and end.
void setShorterArc(AcGeCircArc3d& arc, const AcGePoint3d& center, const AcGePoint3d& start, const AcGePoint3d& end)
{
  arc.set(start, krv::geom::arcMidPoint(center, start, end), end);
}

}  // namespace

ArcSegment::ArcSegment(const AcGePoint3d& start, const AcGePoint3d& through, const AcGePoint3d& end)
    : arc_(start, through, end)
{
  settle();
}

ArcSegment::ArcSegment()
{
  settle();
}

void ArcSegment::settle()
{
  filed_ = Filed{arc_.center(), arc_.startPoint(), arc_.endPoint()};
  // Half a circle or more the record cannot give back anyway.
  if (arc_.endAng() - arc_.startAng() < M_PI) setShorterArc(arc_, filed_.center, filed_.start, filed_.end);
}

SegmentedCurve::ISegment* ArcSegment::make()
{
  return new ArcSegment();
}

const std::wstring& ArcSegment::getClassId()
{
  static const std::wstring id = L"arc";
  return id;
}

bool ArcSegment::fromCenterAndTwoPoints(const AcGePoint3d& center, const AcGePoint3d& start, const AcGePoint3d& end)
{
  setShorterArc(arc_, center, start, end);
  settle();
  return true;
}

std::wstring ArcSegment::isA() const
{
  return getClassId();
}

double ArcSegment::length() const
{
  return arc_.length(arc_.paramOf(arc_.startPoint()), arc_.paramOf(arc_.endPoint()));
}

void ArcSegment::worldDraw(AcGiWorldDraw& wd) const
{
  const AcGePoint3d start = arc_.startPoint();
  const AcGePoint3d end = arc_.endPoint();
  wd.geometry().circularArc(start, krv::geom::arcMidPoint(arc_.center(), start, end), end, kAcGiArcSimple);
}

Acad::ErrorStatus ArcSegment::explode(AcDbVoidPtrArray& entities) const
{
  auto* host = new AcDbArc();
  krv::to_arc(arc_, *host);
  entities.append(host);
  return Acad::eOk;
}

Acad::ErrorStatus ArcSegment::extend(int extendStart, const AcGePoint3d& toPoint)
{
  AcDbArc host;
  krv::to_arc(arc_, host);
  AcGePoint3d c;
  if (const Acad::ErrorStatus es = host.getClosestPointTo(toPoint, c, true)) return es;

  if (host.extend(extendStart != 0, c) != Acad::eOk) {
    // Not beyond an end: the target must lie on the arc, which is shortened.
    double param = 0.0;
    if (const Acad::ErrorStatus es = host.getParamAtPoint(toPoint, param)) return es;
  }

  AcGeCircArc3d changed = arc_;
  const AcGePoint3d start = extendStart ? c : arc_.startPoint();
  const AcGePoint3d end = extendStart ? arc_.endPoint() : c;
  setShorterArc(changed, arc_.center(), start, end);
  if (g_scaleZtbToDwg) {
    // The arc as it would be, shortened as well as extended.
    krv::to_arc(changed, host);
    if (g_scaleZtbToDwg(0.1) > curveLength(host)) return Acad::eInvalidInput;
  }
  // Half a circle or more, or a turned sense, cannot be kept by the record.
  if (!changed.normal().isCodirectionalTo(arc_.normal())) return Acad::eInvalidInput;
  arc_ = changed;
  settle();
  return Acad::eOk;
}

void ArcSegment::transformBy(const AcGeMatrix3d& matrix)
{
  arc_.transformBy(matrix);
  settle();
}

Acad::ErrorStatus ArcSegment::getGeomExtents(AcDbExtents& extents) const
{
  AcDbArc host;
  krv::to_arc(arc_, host);
  return host.getGeomExtents(extents);
}

Acad::ErrorStatus ArcSegment::intersectWith(const AcDbEntity* other, AcDb::Intersect type, const AcGePlane& plane,
                                            AcGePoint3dArray& points, Adesk::GsMarker thisMarker,
                                            Adesk::GsMarker otherMarker) const
{
  AcDbArc host;
  krv::to_arc(arc_, host);
  return host.intersectWith(other, type, plane, points, thisMarker, otherMarker);
}

Acad::ErrorStatus ArcSegment::intersectWith(const AcDbEntity* other, AcDb::Intersect type, AcGePoint3dArray& points,
                                            Adesk::GsMarker thisMarker, Adesk::GsMarker otherMarker) const
{
  AcDbArc host;
  krv::to_arc(arc_, host);
  return host.intersectWith(other, type, points, thisMarker, otherMarker);
}

Acad::ErrorStatus ArcSegment::getOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker, const AcGePoint3d& pick,
                                             const AcGePoint3d& last, const AcGeMatrix3d& view,
                                             AcGePoint3dArray& snapPoints, AcDbIntArray& geomIds) const
{
  AcDbArc host;
  krv::to_arc(arc_, host);
  return host.getOsnapPoints(mode, marker, pick, last, view, snapPoints, geomIds);
}

std::pair<bool, double> ArcSegment::getDistForPoint(const AcGePoint3d& point) const
{
  AcDbArc host;
  krv::to_arc(arc_, host);
  double distance = 0.0;
  const bool found = host.getDistAtPoint(point, distance) == Acad::eOk;
  return {found, distance};
}

std::pair<bool, AcGePoint3d> ArcSegment::getPointForDist(double dist) const
{
  AcDbArc host;
  krv::to_arc(arc_, host);
  AcGePoint3d point;
  const bool found = host.getPointAtDist(dist, point) == Acad::eOk;
  return {found, point};
}

std::pair<bool, AcGeVector3d> ArcSegment::getFirstDerivForDist(double dist) const
{
  const std::pair<bool, AcGePoint3d> at = getPointForDist(dist);
  if (!at.first) return {false, AcGeVector3d::kIdentity};
  AcDbArc host;
  krv::to_arc(arc_, host);
  AcGeVector3d deriv;
  const bool found = host.getFirstDeriv(at.second, deriv) == Acad::eOk;
  return {found, deriv};
}

std::wostream& ArcSegment::dump(std::wostream& out) const
{
  out << L"ArcSegment(center=";
  detail::dumpPoint(out, arc_.center()) << L",r=" << arc_.radius() << L",from=";
  detail::dumpPoint(out, arc_.startPoint()) << L",to=";
  return detail::dumpPoint(out, arc_.endPoint()) << L")";
}

void ArcSegment::invert()
{
  const AcGePoint3d oldStart = arc_.startPoint();
  const AcGePoint3d oldEnd = arc_.endPoint();
  setShorterArc(arc_, arc_.center(), oldEnd, oldStart);
  settle();
}

Acad::ErrorStatus ArcSegment::onDwgOut(AcDbDwgFiler& filer) const
{
  detail::writeHeader(filer, isA());
  KRV_SEG_FILE(filer.writePoint3d(filed_.center));
  KRV_SEG_FILE(filer.writePoint3d(filed_.start));
  KRV_SEG_FILE(filer.writePoint3d(filed_.end));
  detail::writeTrailer(filer, kMagic);
  return Acad::eOk;
}

Acad::ErrorStatus ArcSegment::onDwgIn(AcDbDwgFiler& filer)
{
  Adesk::Int32 version = 0;
  if (const Acad::ErrorStatus es = detail::readHeader(filer, isA(), version)) return es;
  if (version > 0) {
    AcGePoint3d center, start, end;
    KRV_SEG_FILE(filer.readPoint3d(&center));
    KRV_SEG_FILE(filer.readPoint3d(&start));
    KRV_SEG_FILE(filer.readPoint3d(&end));
    setShorterArc(arc_, center, start, end);
    filed_ = Filed{center, start, end};
  }
  return detail::readTrailer<ArcSegment>(filer);
}

}  // namespace seg
}  // namespace krv
