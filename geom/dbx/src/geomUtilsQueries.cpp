// Curve queries: tangents at a relative position, parameter intervals, the
// point-on-curve test, intersection tests, values over a value plane, and
// overlap and containment of boxes.
#include "geomTol.h"
#include "geomUtils.h"

#include "krv_checkstatus.h"

#include "SmartAssert.h"
#include "ge/gegbl.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace krv {
namespace geom {

namespace {

void check(Acad::ErrorStatus es, const char* expression, int line)
{
  arx::checkErrorStatusEqual(es, Acad::eOk, expression, __FILE__, line);
}

bool finite(const AcGePoint3d& p)
{
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

std::string text(const AcGePoint3d& p)
{
  return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z) + ")";
}

double paramOn(const AcDbCurve& crv, const AcGePoint3d& p)
{
  double param = 0.0;
  if (crv.getParamAtPoint(p, param) != Acad::eOk)
    return 0.0;
  return param;
}

struct Ends {
  AcGePoint3d start, end;
};

Ends endsOf(const AcDbCurve& crv)
{
  Ends e;
  double param = 0.0;
  check(crv.getStartParam(param), "crv.getStartParam(param)", __LINE__);
  check(crv.getPointAtParam(param, e.start), "crv.getPointAtParam(param,pt)", __LINE__);
  check(crv.getEndParam(param), "crv.getEndParam(param)", __LINE__);
  check(crv.getPointAtParam(param, e.end), "crv.getPointAtParam(param,pt)", __LINE__);
  return e;
}

// Both at least the other's bound on every axis.
bool boxesIntersect(const AcGePoint3d& amin, const AcGePoint3d& amax, const AcGePoint3d& bmin,
                    const AcGePoint3d& bmax)
{
  for (int i = 0; i < 3; ++i)
    if (!(bmin[i] <= amax[i] && amin[i] <= bmax[i]))
      return false;
  return true;
}

}  // namespace

bool tolerantEqual(double a, double b, double e)
{
  const double d = std::fabs(a - b);
  return d <= e || (a != 0.0 && b != 0.0 && e != 0.0 && d <= std::fabs(a) * e * 0.01);
}

bool tolerantAtLeast(double a, double b, double e)
{
  return a > b || tolerantEqual(a, b, e);
}

AcGeVector3d getTangentAtS(const AcDbCurve& crv, double S)
{
  double s = 0.0, e = 0.0, ds = 0.0, de = 0.0;
  if (crv.getStartParam(s) == Acad::eOk && crv.getEndParam(e) == Acad::eOk && crv.getDistAtParam(s, ds) == Acad::eOk)
    crv.getDistAtParam(e, de);
  double param = 0.0;
  if (crv.getParamAtDist(ds + S * (de - ds), param) != Acad::eOk) {
    param = 0.0;
    check(Acad::eInvalidInput, "crv.getParamAtDist(ds+S*(de-ds),param)", __LINE__);
  }
  AcGeVector3d deriv;
  if (crv.getFirstDeriv(param, deriv) != Acad::eOk && crv.getFirstDeriv(param - GL_EPS, deriv) != Acad::eOk)
    check(crv.getFirstDeriv(param + GL_EPS, deriv), "crv.getFirstDeriv(param+GL_EPS,deriv)", __LINE__);
  return deriv.normal(AcGeContext::gTol);
}

AcGePoint3d getPointAtS(const AcDbCurve& crv, double S)
{
  S = std::clamp(S, 0.0, 1.0);
  double s = 0.0, e = 0.0, ds = 0.0, de = 0.0;
  if (crv.getStartParam(s) == Acad::eOk && crv.getEndParam(e) == Acad::eOk && crv.getDistAtParam(s, ds) == Acad::eOk)
    crv.getDistAtParam(e, de);
  AcGePoint3d point;
  if (crv.getPointAtDist(ds + S * (de - ds), point) != Acad::eOk)
    return AcGePoint3d();
  return point;
}

AcGeInterval getInterval(const AcDbCurve& crv)
{
  double s = 0.0, e = 0.0;
  crv.getStartParam(s);
  crv.getEndParam(e);
  return AcGeInterval(s, e, 0.001);
}

AcGeInterval getInterval(const AcGeCurve3d& crv)
{
  AcGeInterval interval(1e-12);
  crv.getInterval(interval);
  interval.setTolerance(0.001);
  return interval;
}

bool isPointOnCurve(const AcDbCurve& curve, const AcGePoint3d& pt)
{
  double param = 0.0;
  if (curve.getParamAtPoint(pt, param) != Acad::eOk) {
    AcGePoint3d closestPt;
    check(curve.getClosestPointTo(pt, closestPt), "curve.getClosestPointTo(pt,closestPt)", __LINE__);
    return closestPt.distanceTo(pt) < gTol().equalPoint();
  }
  double s = 0.0, e = 0.0;
  curve.getStartParam(s);
  curve.getEndParam(e);
  return s <= param && param <= e;
}

bool intersect(const AcDbCurve& crv1, const AcDbCurve& crv2)
{
  double s = 0.0, e = 0.0;
  crv1.getStartParam(s);
  crv1.getEndParam(e);
  AcGePoint3dArray points;
  crv1.intersectWith(&crv2, AcDb::kOnBothOperands, points);
  for (const AcGePoint3d& p : points) {
    const double param = paramOn(crv1, p);
    if (s <= param && param <= e)
      return true;
  }
  return false;
}

bool intersect(const AcDbCurve& crv1, const AcDbCurve& crv2, AcArray<AcGePoint3d>& points, int flags)
{
  points.setLogicalLength(0);
  const Ends a = endsOf(crv1), b = endsOf(crv2);
  if ((flags & 1) == 0) {
    if (isPointOnCurve(crv1, b.start))
      points.append(b.start);
    if (isPointOnCurve(crv1, b.end))
      points.append(b.end);
    if (isPointOnCurve(crv2, a.start))
      points.append(a.start);
    if (isPointOnCurve(crv2, a.end))
      points.append(a.end);
  }
  AcGePoint3dArray found;
  crv1.intersectWith(&crv2, AcDb::kOnBothOperands, found);
  if (found.isEmpty())
    crv2.intersectWith(&crv1, AcDb::kOnBothOperands, found);
  if (!found.isEmpty()) {
    double thisStartParam = 0, thisEndParam = 0, otherStartParam = 0, otherEndParam = 0;
    check(crv1.getStartParam(thisStartParam), "thisCurve.getStartParam(thisStartParam)", __LINE__);
    check(crv1.getEndParam(thisEndParam), "thisCurve.getEndParam(thisEndParam)", __LINE__);
    check(crv2.getStartParam(otherStartParam), "otherCurve.getStartParam(otherStartParam)", __LINE__);
    check(crv2.getEndParam(otherEndParam), "otherCurve.getEndParam(otherEndParam)", __LINE__);
    for (const AcGePoint3d& p : found) {
      if (p.isEqualTo(a.start, gTol()) || p.isEqualTo(a.end, gTol()) || p.isEqualTo(b.start, gTol()) ||
          p.isEqualTo(b.end, gTol()))
        continue;
      const double t1 = paramOn(crv1, p), t2 = paramOn(crv2, p);
      if (thisStartParam - GL_EPS <= t1 && t1 <= thisEndParam + GL_EPS && otherStartParam - GL_EPS <= t2 &&
          t2 <= otherEndParam + GL_EPS)
        points.append(p);
    }
  }
  return !points.isEmpty();
}

double getValueOnGeomAndValuePlanes(const AcGePlane& geomPlane, const AcGePlane& valuePlane, const AcGePoint3d& pt)
{
  const AcGePoint3d ptOnValueSurf = pt.project(valuePlane, geomPlane.normal());
  if (!finite(ptOnValueSurf))
    smartassert::createSmartAssert("isValid(ptOnValueSurf)")
        .setFileContext(__FILE__, __LINE__)
        .printValue(text(pt), std::string("pt"))
        .printValue(text(ptOnValueSurf), std::string("ptOnValueSurf"));
  const double retValue = geomPlane.signedDistanceTo(ptOnValueSurf);
  if (!std::isfinite(retValue))
    smartassert::createSmartAssert("!isNaN(retValue) && !isInfinite(retValue)")
        .setFileContext(__FILE__, __LINE__)
        .printValue(text(pt), std::string("pt"))
        .printValue(text(ptOnValueSurf), std::string("ptOnValueSurf"))
        .printValue(retValue, std::string("retValue"));
  return retValue;
}

bool extendsIntersect(const AcDbExtents& a, const AcDbExtents& b)
{
  return boxesIntersect(a.minPoint(), a.maxPoint(), b.minPoint(), b.maxPoint());
}

bool orthoBoundsIntersect(const AcGeBoundBlock3d& a, const AcGeBoundBlock3d& b)
{
  AcGePoint3d amin, amax, bmin, bmax;
  a.getMinMaxPoints(amin, amax);
  b.getMinMaxPoints(bmin, bmax);
  return boxesIntersect(amin, amax, bmin, bmax);
}

// hi is at least the value v, tolerantly, with v as the reference of the
// relative tolerance.
bool atLeastValue(double hi, double v, double e)
{
  return hi > v || tolerantEqual(v, hi, e);
}

bool extentsContains(const AcDbExtents& outer, const AcDbExtents& inner)
{
  for (int i = 0; i < 3; ++i)
    if (!tolerantAtLeast(inner.minPoint()[i], outer.minPoint()[i], GL_EPS) ||
        !atLeastValue(outer.maxPoint()[i], inner.maxPoint()[i], GL_EPS))
      return false;
  return true;
}

bool extentsContains(const AcDbExtents& extents, const AcGePoint3d& pt)
{
  for (int i = 0; i < 3; ++i)
    if (!tolerantAtLeast(pt[i], extents.minPoint()[i], GL_EPS) ||
        !atLeastValue(extents.maxPoint()[i], pt[i], GL_EPS))
      return false;
  return true;
}

}  // namespace geom
}  // namespace krv
