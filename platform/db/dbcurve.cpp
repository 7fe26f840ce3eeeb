#include "db/dbcurve.h"

#include "dbcurvehelp.h"
#include "entityhelp.h"

#include <algorithm>
#include <vector>

ACRX_NO_CONS_DEFINE_PLATFORM_MEMBERS(AcDbCurve)

// The base answers eNotImplementedYet for what only the curve's own
// geometry can tell; the forms that follow from other queries (a distance
// at a point from the parameter there, a split at points from the split at
// parameters ...) are answered here through the curve's own overrides.

AcDbCurve::AcDbCurve() = default;
AcDbCurve::~AcDbCurve() = default;

Adesk::Boolean AcDbCurve::isClosed() const { return false; }
Adesk::Boolean AcDbCurve::isPeriodic() const { return false; }

Acad::ErrorStatus AcDbCurve::getStartParam(double&) const { return Acad::eNotImplementedYet; }
Acad::ErrorStatus AcDbCurve::getEndParam(double&) const { return Acad::eNotImplementedYet; }

Acad::ErrorStatus AcDbCurve::getStartPoint(AcGePoint3d& point) const
{
  double param = 0.0;
  Acad::ErrorStatus es = getStartParam(param);
  return es != Acad::eOk ? es : getPointAtParam(param, point);
}

Acad::ErrorStatus AcDbCurve::getEndPoint(AcGePoint3d& point) const
{
  double param = 0.0;
  Acad::ErrorStatus es = getEndParam(param);
  return es != Acad::eOk ? es : getPointAtParam(param, point);
}

Acad::ErrorStatus AcDbCurve::getPointAtParam(double, AcGePoint3d&) const { return Acad::eNotImplementedYet; }
Acad::ErrorStatus AcDbCurve::getParamAtPoint(const AcGePoint3d&, double&) const { return Acad::eNotImplementedYet; }
Acad::ErrorStatus AcDbCurve::getDistAtParam(double, double&) const { return Acad::eNotImplementedYet; }
Acad::ErrorStatus AcDbCurve::getParamAtDist(double, double&) const { return Acad::eNotImplementedYet; }

Acad::ErrorStatus AcDbCurve::getDistAtPoint(const AcGePoint3d& point, double& dist) const
{
  double param = 0.0;
  Acad::ErrorStatus es = getParamAtPoint(point, param);
  return es != Acad::eOk ? es : getDistAtParam(param, dist);
}

Acad::ErrorStatus AcDbCurve::getPointAtDist(double dist, AcGePoint3d& point) const
{
  double param = 0.0;
  Acad::ErrorStatus es = getParamAtDist(dist, param);
  return es != Acad::eOk ? es : getPointAtParam(param, point);
}

Acad::ErrorStatus AcDbCurve::getFirstDeriv(double, AcGeVector3d&) const { return Acad::eNotImplementedYet; }

Acad::ErrorStatus AcDbCurve::getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& deriv) const
{
  double param = 0.0;
  Acad::ErrorStatus es = getParamAtPoint(point, param);
  return es != Acad::eOk ? es : getFirstDeriv(param, deriv);
}

Acad::ErrorStatus AcDbCurve::getSecondDeriv(double, AcGeVector3d&) const { return Acad::eNotImplementedYet; }

Acad::ErrorStatus AcDbCurve::getSecondDeriv(const AcGePoint3d& point, AcGeVector3d& deriv) const
{
  double param = 0.0;
  Acad::ErrorStatus es = getParamAtPoint(point, param);
  return es != Acad::eOk ? es : getSecondDeriv(param, deriv);
}

Acad::ErrorStatus AcDbCurve::getClosestPointTo(const AcGePoint3d&, AcGePoint3d&, Adesk::Boolean) const
{
  return Acad::eNotImplementedYet;
}

// Looking along a direction: the curve point nearest to the line of sight
// through the given point, searched over the bounded parameter range.
Acad::ErrorStatus AcDbCurve::getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                               AcGePoint3d& pointOnCurve, Adesk::Boolean) const
{
  if (!plat::db::ent::finite(direction) || direction.isZeroLength())
    return Acad::eInvalidInput;
  double lo = 0.0;
  double hi = 0.0;
  Acad::ErrorStatus es = getStartParam(lo);
  if (es == Acad::eOk)
    es = getEndParam(hi);
  if (es != Acad::eOk)
    return es;
  const double t = plat::db::curve::closestParamAlong(this, lo, hi, givenPoint, direction);
  return getPointAtParam(t, pointOnCurve);
}

Acad::ErrorStatus AcDbCurve::getOrthoProjectedCurve(const AcGePlane& plane, AcDbCurve*& projectedCurve) const
{
  return getProjectedCurve(plane, plane.normal(), projectedCurve);
}

Acad::ErrorStatus AcDbCurve::getProjectedCurve(const AcGePlane&, const AcGeVector3d&, AcDbCurve*& projectedCurve) const
{
  projectedCurve = nullptr;
  return Acad::eNotImplementedYet;
}

Acad::ErrorStatus AcDbCurve::getOffsetCurves(double, AcDbVoidPtrArray&) const { return Acad::eNotImplementedYet; }

// A planar curve offsets in its own plane: the given normal only decides
// the side (an opposite normal turns it round).
Acad::ErrorStatus AcDbCurve::getOffsetCurvesGivenPlaneNormal(const AcGeVector3d& normal, double offsetDist,
                                                             AcDbVoidPtrArray& offsetCurves) const
{
  if (!plat::db::ent::finite(normal) || normal.isZeroLength())
    return Acad::eInvalidInput;
  AcGePlane plane;
  AcDb::Planarity planarity = AcDb::kNonPlanar;
  Acad::ErrorStatus es = getPlane(plane, planarity);
  if (es != Acad::eOk)
    return es;
  if (planarity != AcDb::kPlanar)
    return getOffsetCurves(offsetDist, offsetCurves);
  if (!plane.normal().isParallelTo(normal))
    return Acad::eNotApplicable;
  AcGeMatrix3d ecs;
  getEcs(ecs);
  AcGePoint3d o;
  AcGeVector3d x, y, z;
  ecs.getCoordSystem(o, x, y, z);
  const bool same = z.dotProduct(normal) >= 0.0;
  return getOffsetCurves(same ? offsetDist : -offsetDist, offsetCurves);
}

Acad::ErrorStatus AcDbCurve::getSplitCurves(const AcGeDoubleArray&, AcDbVoidPtrArray&) const
{
  return Acad::eNotImplementedYet;
}

// Points become the parameters there, in the curve's order.
Acad::ErrorStatus AcDbCurve::getSplitCurves(const AcGePoint3dArray& points, AcDbVoidPtrArray& curveSegments) const
{
  std::vector<double> params;
  for (int i = 0; i < points.length(); ++i) {
    double param = 0.0;
    Acad::ErrorStatus es = getParamAtPoint(points[i], param);
    if (es != Acad::eOk)
      return es;
    params.push_back(param);
  }
  std::sort(params.begin(), params.end());
  AcGeDoubleArray sorted;
  for (double p : params)
    sorted.append(p);
  return getSplitCurves(sorted, curveSegments);
}

Acad::ErrorStatus AcDbCurve::extend(double) { return Acad::eNotImplementedYet; }
Acad::ErrorStatus AcDbCurve::extend(Adesk::Boolean, const AcGePoint3d&) { return Acad::eNotImplementedYet; }
Acad::ErrorStatus AcDbCurve::getArea(double&) const { return Acad::eNotImplementedYet; }
Acad::ErrorStatus AcDbCurve::reverseCurve() { return Acad::eNotImplementedYet; }
