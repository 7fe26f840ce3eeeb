#pragma once
// Free geometry functions of the geometry module: tangents at the ends of a
// curve, host arcs from geometric arcs, offset arcs.
#include "geomCurve.h"
#include "geomExport.h"

#include "db/dbarc.h"
#include "db/dbregion.h"
#include "dbextents.h"
#include "ge/gearc3d.h"
#include "ge/gebbox3d.h"
#include "ge/geintrvl.h"
#include "ge/geplane.h"

#include "SmartAssert.h"
#include "win/cstring.h"

#include <boost/shared_ptr.hpp>

#include <deque>
#include <list>
#include <map>

// The host colour index of a colour of the maker's 16-colour graphics
// library; 0, after an assertion, outside 0..15.
KRVGEOM_EXPORT int krv_MapColorVormAcad(int vorm_color);
// The line type of the working drawing of that name (case-insensitive,
// erased records too).
KRVGEOM_EXPORT Acad::ErrorStatus krvg_getLinetypeIdFromString(const CString& name, AcDbObjectId& id);
// The same, falling back on the standard and the resource-language name of
// a German standard name, and last on "CONTINUOUS".
KRVGEOM_EXPORT Acad::ErrorStatus krvg_getAnyLinetypeIdFromString(const CString& name, AcDbObjectId& id);

namespace krv {

// The material of that name of the drawing; null when there is none.
KRVGEOM_EXPORT AcDbObjectId getMaterialId(const ACHAR* name, AcDbDatabase* db);

// Sets the host arc's centre, normal, radius and angles (measured from the
// arc's own reference direction for that normal) from the geometric arc.
KRVGEOM_EXPORT void to_arc(const AcGeCircArc3d& geArc, AcDbArc& arc);

namespace geom {

// Unit tangents at the start and at the end of the curve; where the
// derivative fails at the end parameter it is taken a step inside.
KRVGEOM_EXPORT AcGeVector3d getStartTangent(const AcDbCurve& crv);
KRVGEOM_EXPORT AcGeVector3d getEndTangent(const AcDbCurve& crv);
// The unit tangent at the fraction S of the curve's length.
KRVGEOM_EXPORT AcGeVector3d getTangentAtS(const AcDbCurve& crv, double S);
// The point at the fraction S (taken into 0..1) of the curve's length; the
// origin when the curve gives no point there.
KRVGEOM_EXPORT AcGePoint3d getPointAtS(const AcDbCurve& crv, double S);
// The parameter range, with tolerance 0.001.
KRVGEOM_EXPORT AcGeInterval getInterval(const AcDbCurve& crv);
KRVGEOM_EXPORT AcGeInterval getInterval(const AcGeCurve3d& crv);
// Within the curve's parameter range, or, where the host finds no
// parameter, closer than 0.001 to the curve.
KRVGEOM_EXPORT bool isPointOnCurve(const AcDbCurve& curve, const AcGePoint3d& pt);
// Whether the curves meet within the first curve's range.
KRVGEOM_EXPORT bool intersect(const AcDbCurve& crv1, const AcDbCurve& crv2);
// The points where the curves meet: end points on the other curve (not
// with flag bit 0), then crossings away from the end points.
KRVGEOM_EXPORT bool intersect(const AcDbCurve& crv1, const AcDbCurve& crv2, AcArray<AcGePoint3d>& points,
                              int flags);
// The height of the value plane over the geometry plane at the point.
KRVGEOM_EXPORT double getValueOnGeomAndValuePlanes(const AcGePlane& geomPlane, const AcGePlane& valuePlane,
                                                   const AcGePoint3d& pt);
// Boxes that overlap or touch; containment within GL_EPS.
KRVGEOM_EXPORT bool extendsIntersect(const AcDbExtents& a, const AcDbExtents& b);
KRVGEOM_EXPORT bool orthoBoundsIntersect(const AcGeBoundBlock3d& a, const AcGeBoundBlock3d& b);
KRVGEOM_EXPORT bool extentsContains(const AcDbExtents& outer, const AcDbExtents& inner);
KRVGEOM_EXPORT bool extentsContains(const AcDbExtents& extents, const AcGePoint3d& pt);
// a equals b within e, absolutely or relative to a (e/100 of |a|).
KRVGEOM_EXPORT bool tolerantEqual(double a, double b, double e);
KRVGEOM_EXPORT bool tolerantAtLeast(double a, double b, double e);

// A new arc (owned by the caller) with the arc's normal, centre and angles
// and the radius grown by offset; eInvalidInput for a zero plane normal.
KRVGEOM_EXPORT Acad::ErrorStatus getOffsetArcGivenPlaneNormal(const AcDbArc& arc, const AcGeVector3d& normal,
                                                              double offset, AcDbArc*& result);

class KRV_SegmentedCurve;

using CurveList = std::deque<boost::shared_ptr<AcDbCurve>>;

// Appends to curves independent copies of the entity's simple curves:
// segments give their wrapped curves, polylines their exploded pieces, 3D
// polylines lines (simple) or one spline (fitted), ellipses a spline through
// an approximation, other curves a copy, other entities their exploded
// curves. Always true.
KRVGEOM_EXPORT bool extractCurves(const AcDbEntity* entity, CurveList& curves);
// The same for drawing entities opened for read in the working drawing;
// false at the first id that cannot be opened, is a proxy or is no curve
// (its exploded curves still appended); what was appended stays.
KRVGEOM_EXPORT bool extractCurves(const AcArray<AcDbObjectId>& ids, CurveList& curves);
KRVGEOM_EXPORT bool extractCurves(const AcArray<AcDbObjectId>& ids, std::map<AcDbObjectId, CurveList>& curves);
// Replaces the curve by the chain of the entity's simple curves.
KRVGEOM_EXPORT void fromEntity(const AcDbEntity& entity, KRV_SegmentedCurve& curve);
// A circle, a regular polygon of five or more equal sides (its
// circumcircle) or a circle split into arcs; out values only when true.
KRVGEOM_EXPORT bool getCircle(const AcDbRegion& region, double& radius, AcGePoint3d* centre, AcGeVector3d* normal);
KRVGEOM_EXPORT bool getCircle(const KRV_SegmentedCurve& curve, double& radius, AcGePoint3d* centre,
                              AcGeVector3d* normal);
// A closed outline of four sides meeting at right angles: the larger
// lengths of opposite sides and the directions of the first two sides.
KRVGEOM_EXPORT bool getRectangle(const AcDbRegion& region, AcGeVector2d& size, AcGeVector3d& xDir,
                                 AcGeVector3d& yDir);

// Orders the segments of [first, last) into one chain: starting from the
// first, each pass attaches one pending segment whose end touches (within
// tol's equal-point value) the chain's free start or end, snapping that end
// and inverting the segment where needed. The segments change in place.
// False for an empty range or when a pass attaches nothing (chain then
// holds what was chained); a chain that closes ends the work.
template <class Iterator>
bool sortCurvesIntoChain(Iterator first, Iterator last, std::deque<boost::shared_ptr<KRV_GeomCurve>>& chain,
                         const AcGeTol& tol)
{
  std::list<boost::shared_ptr<KRV_GeomCurve>> pending(first, last);
  if (pending.empty())
    return false;
  chain.clear();
  chain.push_back(pending.front());
  pending.pop_front();
  const double eps = tol.equalPoint();
  while (!pending.empty()) {
    bool attached = false;
    for (auto it = pending.begin(); it != pending.end(); ++it) {
      const boost::shared_ptr<KRV_GeomCurve>& crv = *it;
      KRV_ASSERT(crv);
      if (!crv)
        continue;
      const AcGePoint3d chainStart = chain.front()->startPoint();
      const AcGePoint3d chainEnd = chain.back()->endPoint();
      attached = true;
      if (crv->startPoint().distanceTo(chainStart) < eps) {
        crv->setStartPoint(chainStart);
        crv->invert();
        chain.push_front(crv);
      } else if (crv->endPoint().distanceTo(chainStart) < eps) {
        crv->setEndPoint(chainStart);
        chain.push_front(crv);
      } else if (crv->startPoint().distanceTo(chainEnd) < eps) {
        crv->setStartPoint(chainEnd);
        chain.push_back(crv);
      } else if (crv->endPoint().distanceTo(chainEnd) < eps) {
        crv->setEndPoint(chainEnd);
        crv->invert();
        chain.push_back(crv);
      } else {
        attached = false;
      }
      if (attached) {
        pending.erase(it);
        break;
      }
    }
    if (chain.front()->startPoint().isEqualTo(chain.back()->endPoint(), tol)) {
      chain.back()->setEndPoint(chain.front()->startPoint());
      return true;
    }
    if (!attached)
      return false;
  }
  return true;
}

}  // namespace geom
}  // namespace krv
