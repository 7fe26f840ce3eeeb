/*
 * Elliptical arcs in space are kept as a centre, two perpendicular unit axes that span the plane
 * of the curve, their radii and an angle range. Construction runs through set and then setAngles,
 * which keep the axes normalised and the sweep between zero and one turn. Evaluation is a cosine
 * and sine blend of the two scaled axes, and a transform has to find new axes, since the images of
 * the old ones need not stay perpendicular.
 */
#include "ge/geell3d.h"

#include "ellipmath.h"
#include "ge/gearc3d.h"
#include "ge/gemat3d.h"
#include "ge/geplane.h"

#include <cmath>

namespace {
constexpr double kTwoPi = 6.283185307179586;

bool finite(const AcGeVector3d& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

// The minor axis is normal x reference vector, so the angles of the circle keep their meaning:
// they grow from the reference vector counterclockwise about the circle's normal.
AcGeEllipArc3d::AcGeEllipArc3d(const AcGeCircArc3d& arc)
{
  set(arc.center(), arc.refVec(), arc.normal().crossProduct(arc.refVec()), arc.radius(), arc.radius(), arc.startAng(),
      arc.endAng());
}

AcGeEllipArc3d::AcGeEllipArc3d(const AcGePoint3d& cent, const AcGeVector3d& majorAxis, const AcGeVector3d& minorAxis,
                               double majorRadius, double minorRadius)
{
  set(cent, majorAxis, minorAxis, majorRadius, minorRadius);
}

AcGeEllipArc3d::AcGeEllipArc3d(const AcGePoint3d& cent, const AcGeVector3d& majorAxis, const AcGeVector3d& minorAxis,
                               double majorRadius, double minorRadius, double startAngle, double endAngle)
{
  set(cent, majorAxis, minorAxis, majorRadius, minorRadius, startAngle, endAngle);
}

bool AcGeEllipArc3d::isKindOf(AcGe::EntityId entType) const
{
  return entType == AcGe::kEllipArc3d || entType == AcGe::kConic3d || AcGeCurve3d::isKindOf(entType);
}

AcGeEllipArc3d& AcGeEllipArc3d::set(const AcGePoint3d& cent, const AcGeVector3d& majorAxis,
                                    const AcGeVector3d& minorAxis, double majorRadius, double minorRadius,
                                    double startAngle, double endAngle)
{
  const double lm = majorAxis.length(), ln = minorAxis.length();
  if (!(lm > 0.0) || !(ln > 0.0) || !finite(majorAxis) || !finite(minorAxis) || !(majorRadius >= 0.0)
      || !(minorRadius >= 0.0) || !std::isfinite(majorRadius) || !std::isfinite(minorRadius)
      || !finite(cent - AcGePoint3d::kOrigin) || !std::isfinite(startAngle) || !std::isfinite(endAngle))
    return *this;
  const AcGeVector3d m = majorAxis / lm, n = minorAxis / ln;
  // The test runs on the unit vectors, where the dot product is the cosine of the angle between
  // them. On the raw input it would depend on the lengths of the axes.
  if (!(std::fabs(m.dotProduct(n)) <= AcGeContext::gTol.equalVector()))
    return *this;
  mCenter = cent;
  mMajor = m;
  mMinor = n;
  mMajorRadius = majorRadius;
  mMinorRadius = minorRadius;
  mStartAng = 0.0;
  mEndAng = kTwoPi;
  return setAngles(startAngle, endAngle);
}

AcGeEllipArc3d& AcGeEllipArc3d::setAngles(double startAngle, double endAngle)
{
  if (!std::isfinite(startAngle) || !std::isfinite(endAngle))
    return *this;
  // Equal angles skip this step and stay an arc of zero sweep; they are not widened to a full
  // ellipse.
  if (endAngle < startAngle)
    endAngle += kTwoPi * std::ceil((startAngle - endAngle) / kTwoPi);
  if (endAngle - startAngle > kTwoPi)
    endAngle = startAngle + kTwoPi;
  mStartAng = startAngle;
  mEndAng = endAngle;
  return *this;
}

bool AcGeEllipArc3d::isCircular(const AcGeTol& tol) const
{
  return std::fabs(mMajorRadius - mMinorRadius) <= tol.equalPoint();
}

AcGeEllipArc3d& AcGeEllipArc3d::transformBy(const AcGeMatrix3d& xfm)
{
  AcGeVector3d u = mMajor * mMajorRadius, v = mMinor * mMinorRadius;
  u.transformBy(xfm);
  v.transformBy(xfm);
  // This must pass before any field is written. A flattened image, where u and v are parallel or
  // one is zero, has no two axes that could be normalised below.
  if (!(u.crossProduct(v).length() > 0.0) || !finite(u) || !finite(v))
    return *this;
  // u and v are rewritten in place as the new semi-axes, so from here their lengths are the radii.
  const double t0 = plat::ge::toPrincipalAxes(u, v);
  mCenter.transformBy(xfm);
  mMajorRadius = u.length();
  mMinorRadius = v.length();
  mMajor = u / mMajorRadius;
  mMinor = v / mMinorRadius;
  mStartAng -= t0;
  mEndAng -= t0;
  return *this;
}

bool AcGeEllipArc3d::isEqualTo(const AcGeEntity3d& ent, const AcGeTol& tol) const
{
  if (ent.type() != AcGe::kEllipArc3d)
    return false;
  const auto& o = static_cast<const AcGeEllipArc3d&>(ent);
  // The stored fields are compared, so the same curve with angles a full turn apart counts as
  // different.
  return mCenter.isEqualTo(o.mCenter, tol) && mMajor.isEqualTo(o.mMajor, tol) && mMinor.isEqualTo(o.mMinor, tol)
         && std::fabs(mMajorRadius - o.mMajorRadius) <= tol.equalPoint()
         && std::fabs(mMinorRadius - o.mMinorRadius) <= tol.equalPoint()
         && std::fabs(mStartAng - o.mStartAng) <= tol.equalPoint() && std::fabs(mEndAng - o.mEndAng) <= tol.equalPoint();
}

void AcGeEllipArc3d::getInterval(AcGeInterval& intrvl) const
{
  intrvl.set(mStartAng, mEndAng);
}

AcGeEllipArc3d& AcGeEllipArc3d::reverseParam()
{
  // Turning the minor axis round cancels the sign change of the sine, so the point once at t is
  // now at -t. Negating and swapping the angles keeps start below end: 1 to 2 becomes -2 to -1.
  mMinor = -mMinor;
  const double s = mStartAng;
  mStartAng = -mEndAng;
  mEndAng = -s;
  return *this;
}

AcGePoint3d AcGeEllipArc3d::evalPoint(double param) const
{
  return mCenter + mMajor * (mMajorRadius * std::cos(param)) + mMinor * (mMinorRadius * std::sin(param));
}

AcGePoint3d AcGeEllipArc3d::evalPoint(double param, int numDeriv, AcGeVector3dArray& derivArray) const
{
  derivArray.setLogicalLength(0);
  const double c = std::cos(param), s = std::sin(param);
  const double cm[4] = {-s, -c, s, c}, sm[4] = {c, -s, -c, s};
  for (int k = 0; k < numDeriv; ++k)
    derivArray.append(mMajor * (mMajorRadius * cm[k % 4]) + mMinor * (mMinorRadius * sm[k % 4]));
  return evalPoint(param);
}

bool AcGeEllipArc3d::isPlanar(AcGePlane& plane, const AcGeTol&) const
{
  // An ellipse lies in one plane by construction, so the tolerance plays no part.
  plane.set(mCenter, normal());
  return true;
}
