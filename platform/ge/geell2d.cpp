/*
 * Elliptical arcs in the plane are held as a centre, two perpendicular unit axes, a radius along
 * each axis and a start and end angle. The constructors go through set, which checks its input and
 * leaves the angles to setAngles. evalPoint computes points from these fields, while transformBy
 * and reverseParam rewrite axes and angles together so that both still describe one curve. The
 * setters return the object unchanged when given unusable input.
 */
#include "ge/geell2d.h"

#include "ge/gearc2d.h"
#include "ge/gemat2d.h"
#include "ellipmath.h"

#include <cmath>

namespace {
constexpr double kTwoPi = 6.283185307179586;
}  // namespace

AcGeEllipArc2d::AcGeEllipArc2d(const AcGeCircArc2d& arc)
{
  // A clockwise arc gets the opposite perpendicular as its minor axis, so growing angles sweep the
  // other way round and the start and end angles can be taken over as they are.
  const AcGeVector2d ref = arc.refVec();
  const AcGeVector2d perp = arc.isClockWise() ? -ref.perpVector() : ref.perpVector();
  set(arc.center(), ref, perp, arc.radius(), arc.radius(), arc.startAng(), arc.endAng());
}

AcGeEllipArc2d::AcGeEllipArc2d(const AcGePoint2d& cent, const AcGeVector2d& majorAxis, const AcGeVector2d& minorAxis,
                               double majorRadius, double minorRadius)
{
  set(cent, majorAxis, minorAxis, majorRadius, minorRadius);
}

AcGeEllipArc2d::AcGeEllipArc2d(const AcGePoint2d& cent, const AcGeVector2d& majorAxis, const AcGeVector2d& minorAxis,
                               double majorRadius, double minorRadius, double startAngle, double endAngle)
{
  set(cent, majorAxis, minorAxis, majorRadius, minorRadius, startAngle, endAngle);
}

bool AcGeEllipArc2d::isKindOf(AcGe::EntityId entType) const
{
  return entType == AcGe::kEllipArc2d || entType == AcGe::kConic2d || AcGeCurve2d::isKindOf(entType);
}

AcGeEllipArc2d& AcGeEllipArc2d::set(const AcGePoint2d& cent, const AcGeVector2d& majorAxis,
                                    const AcGeVector2d& minorAxis, double majorRadius, double minorRadius,
                                    double startAngle, double endAngle)
{
  const double lm = majorAxis.length(), ln = minorAxis.length();
  // Negated comparisons make a NaN length or radius fail as well. A zero radius is accepted, a
  // zero axis is not.
  if (!(lm > 0.0) || !(ln > 0.0) || !std::isfinite(lm) || !std::isfinite(ln) || !(majorRadius >= 0.0)
      || !(minorRadius >= 0.0) || !std::isfinite(majorRadius) || !std::isfinite(minorRadius)
      || !std::isfinite(cent.x) || !std::isfinite(cent.y) || !std::isfinite(startAngle) || !std::isfinite(endAngle))
    return *this;
  const AcGeVector2d m = majorAxis / lm, n = minorAxis / ln;
  if (!(std::fabs(m.dotProduct(n)) <= AcGeContext::gTol.equalVector()))
    return *this;
  // The checks come before the first assignment, so a refused call leaves the old arc whole.
  mCenter = cent;
  mMajor = m;
  mMinor = n;
  mMajorRadius = majorRadius;
  mMinorRadius = minorRadius;
  mStartAng = 0.0;
  mEndAng = kTwoPi;
  return setAngles(startAngle, endAngle);
}

AcGeEllipArc2d& AcGeEllipArc2d::setCenter(const AcGePoint2d& cent)
{
  if (std::isfinite(cent.x) && std::isfinite(cent.y))
    mCenter = cent;
  return *this;
}

AcGeEllipArc2d& AcGeEllipArc2d::setAngles(double startAngle, double endAngle)
{
  if (!std::isfinite(startAngle) || !std::isfinite(endAngle))
    return *this;
  // Whole turns are added until the end is no longer before the start. For 3 to 1 the gap is 2,
  // ceil(2 / 2pi) is 1, and the end becomes about 7.283.
  if (endAngle < startAngle)
    endAngle += kTwoPi * std::ceil((startAngle - endAngle) / kTwoPi);
  // The sweep is capped at one turn, so 0 to 10 is stored as 0 to 2pi.
  if (endAngle - startAngle > kTwoPi)
    endAngle = startAngle + kTwoPi;
  mStartAng = startAngle;
  mEndAng = endAngle;
  return *this;
}

bool AcGeEllipArc2d::isCircular(const AcGeTol& tol) const
{
  return std::fabs(mMajorRadius - mMinorRadius) <= tol.equalPoint();
}

AcGeEllipArc2d& AcGeEllipArc2d::transformBy(const AcGeMatrix2d& xfm)
{
  // The images of the two semi-axes are conjugate semi-diameters u, v of
  // the new ellipse; its axes lie at the parameter t0 where
  // |u cos t + v sin t| is largest.
  AcGeVector2d u = mMajor * mMajorRadius, v = mMinor * mMinorRadius;
  u.transformBy(xfm);
  v.transformBy(xfm);
  if (!(std::fabs(u.crossProduct(v)) > 0.0))
    return *this;
  const double t0 = plat::ge::toPrincipalAxes(u, v);
  const AcGeVector2d a = u, b = v;
  AcGePoint2d c = mCenter;
  c.transformBy(xfm);
  mCenter = c;
  mMajorRadius = a.length();
  mMinorRadius = b.length();
  mMajor = a / mMajorRadius;
  mMinor = b / mMinorRadius;
  // The point at the old parameter t0 now has parameter 0, so both angles move back and the sweep
  // is kept: 0 to 1 with t0 = 0.5 becomes -0.5 to 0.5.
  mStartAng -= t0;
  mEndAng -= t0;
  return *this;
}

bool AcGeEllipArc2d::isEqualTo(const AcGeEntity2d& ent, const AcGeTol& tol) const
{
  if (ent.type() != AcGe::kEllipArc2d)
    return false;
  const auto& o = static_cast<const AcGeEllipArc2d&>(ent);
  return mCenter.isEqualTo(o.mCenter, tol) && mMajor.isEqualTo(o.mMajor, tol) && mMinor.isEqualTo(o.mMinor, tol)
         && std::fabs(mMajorRadius - o.mMajorRadius) <= tol.equalPoint()
         && std::fabs(mMinorRadius - o.mMinorRadius) <= tol.equalPoint()
         && std::fabs(mStartAng - o.mStartAng) <= tol.equalPoint() && std::fabs(mEndAng - o.mEndAng) <= tol.equalPoint();
}

void AcGeEllipArc2d::getInterval(AcGeInterval& intrvl) const
{
  intrvl.set(mStartAng, mEndAng);
}

AcGeEllipArc2d& AcGeEllipArc2d::reverseParam()
{
  // t -> -t: the minor axis turns round and the angles change sign.
  mMinor = -mMinor;
  const double s = mStartAng;
  mStartAng = -mEndAng;
  mEndAng = -s;
  return *this;
}

AcGePoint2d AcGeEllipArc2d::evalPoint(double param) const
{
  // The parameter is not the polar angle unless the radii are equal. With radii 2 and 1, pi/4
  // gives about (1.414, 0.707) along the axes, which lies at about 26.6 degrees.
  return mCenter + mMajor * (mMajorRadius * std::cos(param)) + mMinor * (mMinorRadius * std::sin(param));
}

AcGePoint2d AcGeEllipArc2d::evalPoint(double param, int numDeriv, AcGeVector2dArray& derivArray) const
{
  derivArray.setLogicalLength(0);
  const double c = std::cos(param), s = std::sin(param);
  // The derivatives cycle: (-sin, cos), (-cos, -sin), (sin, -cos), (cos, sin).
  const double cm[4] = {-s, -c, s, c}, sm[4] = {c, -s, -c, s};
  // Entry k holds derivative k + 1, and k % 4 makes the fifth derivative equal the first.
  for (int k = 0; k < numDeriv; ++k)
    derivArray.append(mMajor * (mMajorRadius * cm[k % 4]) + mMinor * (mMinorRadius * sm[k % 4]));
  return evalPoint(param);
}
