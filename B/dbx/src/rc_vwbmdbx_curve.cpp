// The bending-shape view as a curve: its polyline, or its 3D bar when it
// has one; the first leg, the 3D bar's frame and rotation and the
// polyline's angle.
#include "KRV_CRcBMView.h"

#include "KRV_CBarMark.h"
#include "rc_vwbmdbx.h"

#include "krv_basecheck.h"
#include "krvnumeric.h"
#include "krvpolyline.h"

#include "db/dbpoly3d.h"
#include "ge/geintrvl.h"
#include "ge/geplane.h"

#include <cmath>
#include <memory>

using krv::base::guardCritical;

namespace {

// Answers the host's curve queries from m_3DBar when isA3DBar() holds and from AcDbPolyline
// otherwise. Nearly all of these overrides run inside guardCritical() with a static flag of their
// own. Distances along the 3D bar are measured from the lower bound of its parameter interval. The
// second half finds the first leg, builds a coordinate frame from the 3D bar's legs, uses it to
// bring the bar to the world axes, and sets the polyline's angle from its first leg.
constexpr double kEps = 2.220446049250313e-10;
constexpr double kMinDist = 1e-5;

double startParamOf(const AcGePolyline3d& bar)
{
  AcGeInterval range;
  bar.getInterval(range);
  return range.lowerBound();
}

double endParamOf(const AcGePolyline3d& bar)
{
  AcGeInterval range;
  bar.getInterval(range);
  return range.upperBound();
}

// The 3D bar as a simple open host polyline, for the derivative queries.
std::unique_ptr<AcDb3dPolyline> asHostPolyline(const KRV_CRcBMView& view)
{
  // A new polyline is built for each query and freed with the returned pointer, so nothing has to
  // follow changes of the 3D bar.
  AcGePoint3dArray pts;
  view.get3DBarPts(pts);
  return std::make_unique<AcDb3dPolyline>(AcDb::k3dSimplePoly, pts, Adesk::kFalse);
}

}  // namespace

Adesk::Boolean KRV_CRcBMView::isPlanar() const
{
  try {
    if (!isA3DBar()) return Adesk::kTrue;
    AcGePlane plane;
    return m_3DBar.isPlanar(plane) ? Adesk::kTrue : Adesk::kFalse;
  } catch (...) {
    // The flag is shared by all views. After an exception the view counts as planar.
    static bool s_reported = false;
    krv::base::reportCriticalError(s_reported);
    return Adesk::kTrue;
  }
}

Acad::ErrorStatus KRV_CRcBMView::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
  static bool s_reported = false;
  return guardCritical(s_reported, [&] {
    if (!isA3DBar()) return AcDbPolyline::getPlane(plane, planarity);
    // On eNotPlanar, planarity is left as the caller passed it.
    if (!m_3DBar.isPlanar(plane)) return Acad::eNotPlanar;
    planarity = AcDb::kPlanar;
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CRcBMView::getStartParam(double& param) const
{
  static bool s_reported = false;
  return guardCritical(s_reported, [&] {
    param = isA3DBar() ? startParamOf(m_3DBar) : 0.0;
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CRcBMView::getEndParam(double& param) const
{
  static bool s_reported = false;
  return guardCritical(s_reported, [&] {
    if (!isA3DBar()) return AcDbPolyline::getEndParam(param);
    param = endParamOf(m_3DBar);
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CRcBMView::getStartPoint(AcGePoint3d& point) const
{
  static bool s_reported = false;
  return guardCritical(s_reported, [&] {
    if (!isA3DBar()) return AcDbPolyline::getStartPoint(point);
    point = m_3DBar.evalPoint(startParamOf(m_3DBar));
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CRcBMView::getEndPoint(AcGePoint3d& point) const
{
  static bool s_reported = false;
  return guardCritical(s_reported, [&] {
    if (!isA3DBar()) return AcDbPolyline::getEndPoint(point);
    point = m_3DBar.evalPoint(endParamOf(m_3DBar));
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CRcBMView::getPointAtParam(double param, AcGePoint3d& point) const
{
  static bool s_reported = false;
  return guardCritical(s_reported, [&] {
    if (!isA3DBar()) return AcDbPolyline::getPointAtParam(param, point);
    point = m_3DBar.evalPoint(param);
    return Acad::eOk;
  });
}

// A point off the 3D bar has parameter 0.
Acad::ErrorStatus KRV_CRcBMView::getParamAtPoint(const AcGePoint3d& point, double& param) const
{
  static bool s_reported = false;
  return guardCritical(s_reported, [&] {
    if (!isA3DBar()) return AcDbPolyline::getParamAtPoint(point, param);
    double found = 0.0;
    // The status is eOk either way, so it does not tell a caller whether the point was on the bar.
    param = m_3DBar.isOn(point, found) ? found : 0.0;
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CRcBMView::getDistAtParam(double param, double& dist) const
{
  static bool s_reported = false;
  return guardCritical(s_reported, [&] {
    Acad::ErrorStatus es = Acad::eOk;
    if (isA3DBar())
      dist = m_3DBar.length(startParamOf(m_3DBar), param);
    else
      es = AcDbPolyline::getDistAtParam(param, dist);
    // The result never falls below 1e-5, so the start of the bar gives 1e-5 and not 0. The 3D
    // branch of getDistAtPoint() has no such floor.
    if (dist < kMinDist) dist = kMinDist;
    return es;
  });
}

Acad::ErrorStatus KRV_CRcBMView::getParamAtDist(double dist, double& param) const
{
  static bool s_reported = false;
  return guardCritical(s_reported, [&] {
    if (!isA3DBar()) return AcDbPolyline::getParamAtDist(dist, param);
    param = m_3DBar.paramAtLength(startParamOf(m_3DBar), dist);
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CRcBMView::getDistAtPoint(const AcGePoint3d& point, double& dist) const
{
  static bool s_reported = false;
  return guardCritical(s_reported, [&] {
    if (!isA3DBar()) return AcDbPolyline::getDistAtPoint(point, dist);
    double param = 0.0;
    // The parameter is set back to 0 for a point off the bar, as in getParamAtPoint(), whatever
    // isOn() left in it.
    if (!m_3DBar.isOn(point, param)) param = 0.0;
    dist = m_3DBar.length(startParamOf(m_3DBar), param);
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CRcBMView::getPointAtDist(double dist, AcGePoint3d& point) const
{
  static bool s_reported = false;
  return guardCritical(s_reported, [&] {
    if (!isA3DBar()) return AcDbPolyline::getPointAtDist(dist, point);
    // The distance is first turned into a parameter, the same way as in getParamAtDist().
    point = m_3DBar.evalPoint(m_3DBar.paramAtLength(startParamOf(m_3DBar), dist));
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CRcBMView::getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& deriv) const
{
  static bool s_reported = false;
  return guardCritical(s_reported, [&] {
    if (!isA3DBar()) return AcDbPolyline::getFirstDeriv(point, deriv);
    double param = 0.0;
    // A point off the bar gets parameter 0 here, and so the derivative at that parameter.
    KRV_BM_CHECK(getParamAtPoint(point, param));
    AcGeVector3dArray derivs;
    m_3DBar.evalPoint(param, 1, derivs);
    // The first entry holds the first derivative; if none came back, deriv keeps the caller's
    // value.
    if (derivs.length() > 0) deriv = derivs[0];
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CRcBMView::getFirstDeriv(double param, AcGeVector3d& deriv) const
{
  static bool s_reported = false;
  return guardCritical(s_reported, [&] {
    if (!isA3DBar()) return AcDbPolyline::getFirstDeriv(param, deriv);
    return asHostPolyline(*this)->getFirstDeriv(param, deriv);
  });
}

Acad::ErrorStatus KRV_CRcBMView::getSecondDeriv(const AcGePoint3d& point, AcGeVector3d& deriv) const
{
  static bool s_reported = false;
  return guardCritical(s_reported, [&] {
    if (!isA3DBar()) return AcDbPolyline::getSecondDeriv(point, deriv);
    return asHostPolyline(*this)->getSecondDeriv(point, deriv);
  });
}

Acad::ErrorStatus KRV_CRcBMView::getSecondDeriv(double param, AcGeVector3d& deriv) const
{
  static bool s_reported = false;
  return guardCritical(s_reported, [&] {
    if (!isA3DBar()) return AcDbPolyline::getSecondDeriv(param, deriv);
    return asHostPolyline(*this)->getSecondDeriv(param, deriv);
  });
}

Acad::ErrorStatus KRV_CRcBMView::extend(double newParam)
{
  static bool s_reported = false;
  return guardCritical(s_reported, [&] {
    assertWriteEnabled();
    // While getExInFwReestablish() holds, the request is ignored and still reported as done. The
    // view must be open for write even then.
    if (getExInFwReestablish()) return Acad::eOk;
    return AcDbPolyline::extend(newParam);
  });
}

Acad::ErrorStatus KRV_CRcBMView::extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint)
{
  static bool s_reported = false;
  return guardCritical(s_reported, [&] {
    assertWriteEnabled();
    // Ignored with eOk under the same condition as the overload above.
    if (getExInFwReestablish()) return Acad::eOk;
    return AcDbPolyline::extend(extendStart, toPoint);
  });
}

// ---- first leg, 3D bar, polyline angle

AcGeVector3d KRV_CRcBMView::get1stVec() const
{
  unsigned int s = 0;
  if (getExInFwReestablish()) {
    // Without a barmark the first leg is taken from vertex 0.
    if (const KRV_CBarMark* barMark = getBarMark()) {
      const int shape = barMark->getShape();
      if (shape == 1 || shape == 14 || shape == 36)  // B2, B4, 51
        s = 2;
      else if (shape == 29)  // 25
        s = 1;
    }
  }
  AcGePoint3d p0;
  KRV_BM_CHECK(getPointAt(s, p0));
  AcGePoint3d last = p0;
  for (unsigned int i = s + 1;; ++i) {
    AcGePoint3d next;
    if (getPointAt(i, next) != Acad::eOk) break;
    last = next;
    if (!next.isEqualTo(p0)) break;
  }
  return last - p0;
}

void KRV_CRcBMView::get3DBarPts(AcGePoint3dArray& pts) const
{
  // The points are appended, so the caller should pass an empty array.
  for (int i = 0; i < m_3DBar.numControlPoints(); ++i) pts.append(m_3DBar.controlPointAt(i));
}

// Builds a right-handed frame at the first leg with a length: x runs along it, and the next leg in
// another direction fixes the plane. False means no such leg was found, as for a straight bar; the
// axes then come from the view's normal and x need not follow the bar. A given pts must hold at
// least as many points as m_3DBar has control points.
bool KRV_CRcBMView::get3DBarCoord(AcGePoint3d& origin, AcGeVector3d& x, AcGeVector3d& y, AcGeVector3d& z,
                                  const AcGePoint3dArray* pts) const
{
  AcGePoint3dArray own;
  if (!pts) {
    get3DBarPts(own);
    pts = &own;
  }
  const int n = m_3DBar.numControlPoints();
  int i = 0;
  for (; i + 1 < n; ++i) {
    origin = (*pts)[i];
    x = (*pts)[i + 1] - (*pts)[i];
    if (x.length() > kEps) break;
  }
  x.normalize();
  bool found = false;
  AcGeVector3d z0;
  for (int k = i + 1; k + 1 < n; ++k) {
    const AcGeVector3d w = (*pts)[k + 1] - (*pts)[k];
    // Legs that run on straight or fold back are both parallel to x and would give a cross product
    // of zero, so they are passed over.
    if (w.length() > kEps && !w.isParallelTo(x)) {
      z0 = x.crossProduct(w.normal());
      found = true;
      break;
    }
  }
  if (!found) {
    z0 = normal().normal();
    x = krv_GetArbitraryXAxis(z0);
  }
  // For a first leg along +X and a second along +Y, z0 is +Z, y becomes -Y and z becomes -Z.
  y = x.crossProduct(z0).normal();
  z = x.crossProduct(y).normal();
  return found;
}

void KRV_CRcBMView::get3DBarViewMatrices(AcGeMatrix3d& toWorld, AcGeMatrix3d& rotX, AcGeMatrix3d& rotY,
                                         double angleX, double angleY) const
{
  AcGePoint3d origin;
  AcGeVector3d x, y, z;
  get3DBarCoord(origin, x, y, z);
  // Maps the bar's frame onto the world axes with its origin at the world origin. The two
  // rotations are about world axes, so they are meant to follow this matrix.
  toWorld = AcGeMatrix3d::alignCoordSys(origin, x, y, z, AcGePoint3d::kOrigin, AcGeVector3d::kXAxis,
                                        AcGeVector3d::kYAxis, AcGeVector3d::kZAxis);
  // A negligible angle gives the exact identity, which rotate3DBarToZero() then skips.
  rotX = std::fabs(angleX) <= kEps ? AcGeMatrix3d::kIdentity
                                   : AcGeMatrix3d::rotation(angleX, AcGeVector3d::kXAxis, AcGePoint3d::kOrigin);
  rotY = std::fabs(angleY) <= kEps ? AcGeMatrix3d::kIdentity
                                   : AcGeMatrix3d::rotation(angleY, AcGeVector3d::kYAxis, AcGePoint3d::kOrigin);
}

// Computes the three matrices and, if apply is set, moves the 3D bar by them. A given matrices
// must have room for three; without it a static array is used, which each such call overwrites.
// The angles stay 0 unless the view is kOrig_BM and has a barmark.
void KRV_CRcBMView::rotate3DBarToZero(int apply, AcGeMatrix3d* matrices)
{
  static AcGeMatrix3d s_matrices[3];
  AcGeMatrix3d* m = matrices ? matrices : s_matrices;
  double angleX = 0.0, angleY = 0.0;
  if (m_ViewType == kOrig_BM) {
    if (const KRV_CBarMark* barMark = getBarMark()) {
      angleX = barMark->get3DBarRotationX();
      angleY = barMark->get3DBarRotationY();
    }
  }
  get3DBarViewMatrices(m[0], m[1], m[2], angleX, angleY);
  if (!apply) return;
  // The order matters: the bar goes to the world axes first, then turns about X and then about Y.
  // All three matrices were computed before the bar moved.
  for (int i = 0; i < 3; ++i)
    if (!m[i].isEqualTo(AcGeMatrix3d::kIdentity)) transformBy3DBar(m[i]);
}

Acad::ErrorStatus KRV_CRcBMView::transformBy3DBar(const AcGeMatrix3d& xform)
{
  // Just the 3D bar moves; the vertices of the polyline stay where they are.
  m_3DBar.transformBy(xform);
  return Acad::eOk;
}

void KRV_CRcBMView::setAnglePoly(AcGeVector3d* firstLeg)
{
  assertWriteEnabled();
  const AcGeVector3d v = get1stVec();
  const AcGeVector3d n = normal();
  const AcGeVector3d xAxis = krv_GetArbitraryXAxis(n);
  // The angle runs from the arbitrary X axis to the first leg about the normal: with the axis
  // along +X, normal +Z and a leg along +Y, krv_wmod() receives about 1.5708. A leg without length
  // has no direction and counts as 0.
  const double angle = v.isZeroLength() ? 0.0 : krv_wmod(xAxis.angleTo(v, n));
  // The upper limit is one full turn plus kEps. Beyond the limits nothing is set, and firstLeg
  // keeps the caller's value.
  if (angle < -kEps || angle > 6.283185307401631) return;
  initGeoVO(nullptr, nullptr, nullptr, &angle);
  if (firstLeg) *firstLeg = v;
}
