/*
 * Keeps an ellipse or elliptical arc as a center, unit normal, major axis vector, radius ratio and
 * two parameters, and answers curve queries from them. Points come from P(t) = center + major cos
 * t + minor sin t, where t is the ellipse parameter and not the angle seen from the center. The
 * stored end may lie turns away from the start, so code needing the real sweep reads it through
 * endParamValue(), which depends on mStart. Methods that move the start therefore fix the end
 * first. Length, nearest point and inverse queries are numerical, while splitting, projection and
 * transforms rewrite the same few fields.
 */
#include "db/dbellipse.h"

#include "dbextents.h"
#include "dxfhelp.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "ge/gemat3d.h"
#include "ge/geplane.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "db/dbspline.h"
#include "ge/geintrvl.h"
#include "ge/genurb3d.h"
#include "splinehelp.h"
#include "stdenthelp.h"

#include "gi/stepcount.h"

#include <algorithm>
#include <cmath>
#include <memory>

ACRX_DEFINE_PLATFORM_MEMBERS(AcDbEllipse)

namespace {

constexpr double kTwoPi = 2.0 * M_PI;
// An absolute tolerance in radians. Parameters closer than this count as equal, which decides
// whether an end coincides with its start and whether a split parameter falls on an existing cut.
constexpr double kParamSlack = 1e-12;

bool finite(const AcGeVector3d& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool finite(const AcGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// The value of `raw` moved by whole turns next to `near`.
double sameTurn(double raw, double near)
{
  return raw + kTwoPi * std::round((near - raw) / kTwoPi);
}

// Parameters at most this many turns apart are stepped by whole turns;
// those farther apart (a parameter of 1e308) go by their remainders first,
// so that no step is lost in the rounding of a huge value.
constexpr double kSteppedTurns = 4.0;

// `end` moved by whole turns into (start, start + 2 pi]: a turn of the
// ellipse at most.
double endAfter(double start, double end)
{
  double e = end;
  if (!(std::fabs(e - start) <= kSteppedTurns * kTwoPi))
    e = start + (std::fmod(end, kTwoPi) - std::fmod(start, kTwoPi));
  // Within a few turns now: as many steps at most. A start too large to
  // take a turn's step keeps what the steps could do.
  for (int i = 0; i <= kSteppedTurns && e <= start + kParamSlack; ++i)
    e += kTwoPi;
  for (int i = 0; i <= kSteppedTurns && e > start + kTwoPi + kParamSlack; ++i)
    e -= kTwoPi;
  // Snaps a nearly full sweep to exactly one turn, so rounding left by the steps does not leave a
  // closed ellipse slightly open.
  if (std::fabs(e - start - kTwoPi) <= 1e-12)
    e = start + kTwoPi;
  return e;
}

// `t` moved by whole turns in `way` (1 up, -1 down) as far as it takes to
// reach `limit` (a t already there stays): the turns worked out at once,
// one step more for the rounding of their product.
double turnedPast(double t, double limit, double way)
{
  const double turns = std::max(0.0, std::ceil(way * (limit - t) / kTwoPi));
  double moved = t + way * turns * kTwoPi;
  if (way * (limit - moved) > 0.0)
    moved += way * kTwoPi;
  return moved;
}

// Eight-point Gauss-Legendre quadrature of f over [a, b]. The nodes lie symmetrically about the
// midpoint, so four positions and weights serve all eight samples. The weights are for [-1, 1],
// hence the final scaling by the half width h, which also gives a negative result when b is below
// a.
template <class F>
double gauss8(const F& f, double a, double b)
{
  static constexpr double x[4] = {0.1834346424956498, 0.5255324099163290, 0.7966664774136267, 0.9602898564975363};
  static constexpr double w[4] = {0.3626837833783620, 0.3137066458778873, 0.2223810344533745, 0.1012285362903763};
  const double c = 0.5 * (a + b), h = 0.5 * (b - a);
  double s = 0.0;
  for (int k = 0; k < 4; ++k)
    s += w[k] * (f(c - h * x[k]) + f(c + h * x[k]));
  return s * h;
}

}  // namespace

AcDbEllipse::AcDbEllipse() = default;

// A constructor has no status to return: when set() refuses the input it has written nothing, and
// the object keeps its default fields.
AcDbEllipse::AcDbEllipse(const AcGePoint3d& center, const AcGeVector3d& unitNormal, const AcGeVector3d& majorAxis,
                         double radiusRatio, double startAngle, double endAngle)
{
  set(center, unitNormal, majorAxis, radiusRatio, startAngle, endAngle);
}

AcDbEllipse::~AcDbEllipse() = default;

AcGePoint3d AcDbEllipse::center() const
{
  assertReadEnabled();
  return mCenter;
}

Acad::ErrorStatus AcDbEllipse::setCenter(const AcGePoint3d& center)
{
  if (!finite(center))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mCenter = center;
  return Acad::eOk;
}

AcGeVector3d AcDbEllipse::normal() const
{
  assertReadEnabled();
  return mNormal;
}

AcGeVector3d AcDbEllipse::majorAxis() const
{
  assertReadEnabled();
  return mMajor;
}

// Derived on demand from the normal and the major axis, so it is perpendicular to both and needs
// no update of its own. Its direction follows the normal: flipping mNormal reverses the way the
// curve runs.
AcGeVector3d AcDbEllipse::minorAxis() const
{
  assertReadEnabled();
  return mNormal.crossProduct(mMajor) * mRatio;
}

double AcDbEllipse::majorRadius() const
{
  assertReadEnabled();
  return mMajor.length();
}

double AcDbEllipse::minorRadius() const
{
  assertReadEnabled();
  return mMajor.length() * mRatio;
}

double AcDbEllipse::radiusRatio() const
{
  assertReadEnabled();
  return mRatio;
}

Acad::ErrorStatus AcDbEllipse::setRadiusRatio(double ratio)
{
  // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
  if (!(ratio > 0.0 && ratio <= 1.0))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mRatio = ratio;
  return Acad::eOk;
}

double AcDbEllipse::paramAtAngle(double angle) const
{
  assertReadEnabled();
  return sameTurn(std::atan2(std::sin(angle), mRatio * std::cos(angle)), angle);
}

// The inverse of paramAtAngle: with ratio 0.5, a parameter of 63.4 degrees goes back to 45
// degrees.
double AcDbEllipse::angleAtParam(double param) const
{
  assertReadEnabled();
  return sameTurn(std::atan2(mRatio * std::sin(param), std::cos(param)), param);
}

double AcDbEllipse::startAngle() const
{
  return angleAtParam(mStart);
}

double AcDbEllipse::endAngle() const
{
  return angleAtParam(endParamValue());
}

Acad::ErrorStatus AcDbEllipse::setStartAngle(double angle)
{
  return setStartParam(paramAtAngle(angle));
}

Acad::ErrorStatus AcDbEllipse::setEndAngle(double angle)
{
  return setEndParam(paramAtAngle(angle));
}

Acad::ErrorStatus AcDbEllipse::setStartParam(double param)
{
  if (!std::isfinite(param))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  // The effective end must be read before mStart changes, because it is worked out relative to
  // mStart. With start 0 and end 0 it is 2 pi; moving the start to 1 then leaves an arc from 1 to
  // 2 pi instead of a full ellipse.
  const double end = endParamValue();
  mStart = param;
  mEnd = end;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::setEndParam(double param)
{
  if (!std::isfinite(param))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  // Stored as given; endParamValue() brings it into the turn after mStart when it is read.
  mEnd = param;
  return Acad::eOk;
}

double AcDbEllipse::endParamValue() const
{
  return endAfter(mStart, mEnd);
}

Acad::ErrorStatus AcDbEllipse::get(AcGePoint3d& center, AcGeVector3d& unitNormal, AcGeVector3d& majorAxis,
                                   double& radiusRatio, double& startAngle, double& endAngle) const
{
  assertReadEnabled();
  center = mCenter;
  unitNormal = mNormal;
  majorAxis = mMajor;
  radiusRatio = mRatio;
  // The output arguments hide the methods of the same name, hence the explicit this. The values
  // returned are angles about the center, matching what set() takes, not the stored parameters.
  startAngle = this->startAngle();
  endAngle = this->endAngle();
  return Acad::eOk;
}

// Checks everything before writing, so a refused call leaves the ellipse as it was. The normal may
// have any nonzero length and is normalized here; the major axis keeps its length, which is the
// major radius.
Acad::ErrorStatus AcDbEllipse::set(const AcGePoint3d& center, const AcGeVector3d& unitNormal,
                                   const AcGeVector3d& majorAxis, double radiusRatio, double startAngle,
                                   double endAngle)
{
  if (!finite(center) || !finite(unitNormal) || !finite(majorAxis) || unitNormal.isZeroLength() ||
      majorAxis.isZeroLength() || !(radiusRatio > 0.0 && radiusRatio <= 1.0) || !std::isfinite(startAngle) ||
      !std::isfinite(endAngle))
    return Acad::eInvalidInput;
  const AcGeVector3d n = unitNormal.normal();
  // The dot product grows with the major axis, so the tolerance is scaled by its length and the
  // test is on the angle between the two, whatever the size of the ellipse.
  if (std::fabs(n.dotProduct(majorAxis)) > 1e-10 * majorAxis.length())
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mCenter = center;
  mNormal = n;
  mMajor = majorAxis;
  mRatio = radiusRatio;
  mStart = sameTurn(std::atan2(std::sin(startAngle), radiusRatio * std::cos(startAngle)), startAngle);
  mEnd = sameTurn(std::atan2(std::sin(endAngle), radiusRatio * std::cos(endAngle)), endAngle);
  // Angles one turn apart are stored as parameters exactly one turn apart, free of the rounding in
  // the two separate atan2 conversions.
  if (std::fabs((endAngle - startAngle) - kTwoPi) <= 1e-12)
    mEnd = mStart + kTwoPi;
  return Acad::eOk;
}

// set() refuses a zero major axis, and queries such as getPointAtParam answer it with
// eDegenerateGeometry.
Adesk::Boolean AcDbEllipse::isNull() const
{
  assertReadEnabled();
  return mMajor.isZeroLength() ? Adesk::kTrue : Adesk::kFalse;
}

// Takes any parameter, also outside the arc, and makes no checks; callers handle the range and the
// zero major axis.
AcGePoint3d AcDbEllipse::pointAt(double t) const
{
  return mCenter + mMajor * std::cos(t) + mNormal.crossProduct(mMajor) * (mRatio * std::sin(t));
}

AcGeVector3d AcDbEllipse::derivAt(double t, int order) const
{
  const AcGeVector3d minor = mNormal.crossProduct(mMajor) * mRatio;
  // Derivatives of sine and cosine repeat every four orders. Order 0 or 4 reaches the default case
  // and gives the offset from the center, not a point.
  switch (order % 4) {
  case 1: return -mMajor * std::sin(t) + minor * std::cos(t);
  case 2: return -mMajor * std::cos(t) - minor * std::sin(t);
  case 3: return mMajor * std::sin(t) - minor * std::cos(t);
  default: return mMajor * std::cos(t) + minor * std::sin(t);
  }
}

Adesk::Boolean AcDbEllipse::isClosed() const
{
  assertReadEnabled();
  return !mMajor.isZeroLength() && endParamValue() - mStart >= kTwoPi - 1e-12 ? Adesk::kTrue : Adesk::kFalse;
}

Adesk::Boolean AcDbEllipse::isPeriodic() const
{
  return isClosed();
}

Acad::ErrorStatus AcDbEllipse::getStartParam(double& param) const
{
  assertReadEnabled();
  if (mMajor.isZeroLength())
    return Acad::eDegenerateGeometry;
  param = mStart;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getEndParam(double& param) const
{
  assertReadEnabled();
  if (mMajor.isZeroLength())
    return Acad::eDegenerateGeometry;
  param = endParamValue();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getStartPoint(AcGePoint3d& point) const
{
  assertReadEnabled();
  if (mMajor.isZeroLength())
    return Acad::eDegenerateGeometry;
  point = pointAt(mStart);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getEndPoint(AcGePoint3d& point) const
{
  assertReadEnabled();
  if (mMajor.isZeroLength())
    return Acad::eDegenerateGeometry;
  point = pointAt(endParamValue());
  return Acad::eOk;
}

// The parameter is not brought in by whole turns: on an arc from 0 to pi, 2 pi + 1 is refused
// although 1 is accepted. The distance and derivative queries call this for their own range check.
Acad::ErrorStatus AcDbEllipse::getPointAtParam(double param, AcGePoint3d& point) const
{
  assertReadEnabled();
  if (mMajor.isZeroLength())
    return Acad::eDegenerateGeometry;
  if (!std::isfinite(param) || param < mStart - kParamSlack || param > endParamValue() + kParamSlack)
    return Acad::eInvalidInput;
  point = pointAt(param);
  return Acad::eOk;
}

// Finds the parameter within the arc whose point is nearest, after both the curve and the target
// go through flatten: the identity for plain distance, or a projection for distance seen along a
// direction. Sampling picks the right valley, since an ellipse can have several local minima, and
// Newton then refines inside it. Requires a nonzero major axis.
double AcDbEllipse::closestParam(const AcGePoint3d& point, const AcGeMatrix3d& flatten) const
{
  const double end = endParamValue();
  const AcGePoint3d target = AcGePoint3d(point).transformBy(flatten);
  const auto at = [&](double t) { return AcGePoint3d(pointAt(t)).transformBy(flatten); };
  const auto deriv = [&](double t, int order) { return AcGeVector3d(derivAt(t, order)).transformBy(flatten); };
  const auto dist2 = [&](double t) { return (at(t) - target).lengthSqrd(); };
  constexpr int kSamples = 256;
  double best = mStart, bestD = dist2(mStart);
  for (int i = 1; i <= kSamples; ++i) {
    // The last sample uses end itself, so rounding in the division cannot miss it or step beyond
    // it.
    const double t = i == kSamples ? end : mStart + (end - mStart) * i / kSamples;
    const double d = dist2(t);
    // The strict comparison keeps the earlier parameter on a tie, as between the coinciding ends
    // of a closed ellipse.
    if (d < bestD) {
      bestD = d;
      best = t;
    }
  }
  // Newton on (P(t) - p) . P'(t) = 0 within the neighbouring samples.
  const double step = (end - mStart) / kSamples;
  // The search stays between the neighbouring samples and inside the arc, so a nearest point at an
  // arc's end is held there even where the derivative does not vanish.
  const double lo = std::max(mStart, best - step), hi = std::min(end, best + step);
  double t = best;
  for (int it = 0; it < 30; ++it) {
    const AcGeVector3d r = at(t) - target;
    const AcGeVector3d d1 = deriv(t, 1), d2 = deriv(t, 2);
    const double f = r.dotProduct(d1), fp = d1.dotProduct(d1) + r.dotProduct(d2);
    // fp is half the second derivative of the squared distance. Where it is not positive, a Newton
    // step could head for a maximum, so the search stops.
    if (!(fp > 0.0))
      break;
    const double next = std::clamp(t - f / fp, lo, hi);
    if (next == t)
      break;
    t = next;
  }
  // Falls back to the best sample if the refinement ended farther away.
  return dist2(t) <= bestD ? t : best;
}

Acad::ErrorStatus AcDbEllipse::paramOnCurve(const AcGePoint3d& point, double& param) const
{
  if (mMajor.isZeroLength())
    return Acad::eDegenerateGeometry;
  const double t = closestParam(point, AcGeMatrix3d::kIdentity);
  // The tolerance grows with the ellipse and the coordinates, as their rounding does. For a major
  // radius of 100 and the point (100, 0, 0) it is 1e-8 * 201, about 2e-6.
  const double tol = 1e-8 * (1.0 + mMajor.length() + std::fabs(point.x) + std::fabs(point.y) + std::fabs(point.z));
  if (pointAt(t).distanceTo(point) > tol)
    return Acad::eInvalidInput;
  param = t;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getParamAtPoint(const AcGePoint3d& point, double& param) const
{
  assertReadEnabled();
  return paramOnCurve(point, param);
}

// Arc length of an ellipse has no elementary formula, so the speed |P'(t)| is integrated piece by
// piece from mStart. The first call only validates param; its point is not used.
Acad::ErrorStatus AcDbEllipse::getDistAtParam(double param, double& dist) const
{
  assertReadEnabled();
  AcGePoint3d unused;
  const Acad::ErrorStatus es = getPointAtParam(param, unused);
  if (es != Acad::eOk)
    return es;
  const auto speed = [this](double t) { return derivAt(t, 1).length(); };
  // The count comes from 64 times the swept parameter against a whole turn. At least one piece is
  // kept, so param equal to mStart integrates an empty interval and gives 0.
  const int pieces =
      std::max(1, static_cast<int>(plat::gi::stepCount(64.0 * (param - mStart), kTwoPi, plat::gi::StepRounding::Up)));
  double sum = 0.0;
  for (int i = 0; i < pieces; ++i)
    sum += gauss8(speed, mStart + (param - mStart) * i / pieces, mStart + (param - mStart) * (i + 1) / pieces);
  dist = sum;
  return Acad::eOk;
}

// Inverts getDistAtParam by Newton steps guarded by bisection. Length grows with t, so the sign of
// the error tells which side of the bracket lo..hi to tighten, and a step leaving the bracket is
// replaced by its midpoint. The first guess is proportional, which is already right for a circle.
Acad::ErrorStatus AcDbEllipse::getParamAtDist(double dist, double& param) const
{
  assertReadEnabled();
  if (mMajor.isZeroLength())
    return Acad::eDegenerateGeometry;
  const double end = endParamValue();
  double total = 0.0;
  getDistAtParam(end, total);
  if (!(dist >= 0.0) || dist > total * (1.0 + 1e-12))
    return Acad::eInvalidInput;
  double lo = mStart, hi = end;
  double t = mStart + (end - mStart) * (dist / total);
  for (int it = 0; it < 100; ++it) {
    double d = 0.0;
    getDistAtParam(t, d);
    const double f = d - dist;
    if (std::fabs(f) <= 1e-12 * (1.0 + total))
      break;
    (f < 0.0 ? lo : hi) = t;
    // The speed at t is the derivative of the length, so f / s is the Newton step.
    const double s = derivAt(t, 1).length();
    double next = s > 0.0 ? t - f / s : 0.5 * (lo + hi);
    if (!(next > lo && next < hi))
      next = 0.5 * (lo + hi);
    t = next;
  }
  param = t;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getDistAtPoint(const AcGePoint3d& point, double& dist) const
{
  double t = 0.0;
  const Acad::ErrorStatus es = getParamAtPoint(point, t);
  return es == Acad::eOk ? getDistAtParam(t, dist) : es;
}

Acad::ErrorStatus AcDbEllipse::getPointAtDist(double dist, AcGePoint3d& point) const
{
  double t = 0.0;
  const Acad::ErrorStatus es = getParamAtDist(dist, t);
  return es == Acad::eOk ? getPointAtParam(t, point) : es;
}

Acad::ErrorStatus AcDbEllipse::getFirstDeriv(double param, AcGeVector3d& deriv) const
{
  AcGePoint3d unused;
  const Acad::ErrorStatus es = getPointAtParam(param, unused);
  if (es == Acad::eOk)
    deriv = derivAt(param, 1);
  return es;
}

Acad::ErrorStatus AcDbEllipse::getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& deriv) const
{
  double t = 0.0;
  const Acad::ErrorStatus es = getParamAtPoint(point, t);
  return es == Acad::eOk ? getFirstDeriv(t, deriv) : es;
}

Acad::ErrorStatus AcDbEllipse::getSecondDeriv(double param, AcGeVector3d& deriv) const
{
  AcGePoint3d unused;
  const Acad::ErrorStatus es = getPointAtParam(param, unused);
  if (es == Acad::eOk)
    deriv = derivAt(param, 2);
  return es;
}

Acad::ErrorStatus AcDbEllipse::getSecondDeriv(const AcGePoint3d& point, AcGeVector3d& deriv) const
{
  double t = 0.0;
  const Acad::ErrorStatus es = getParamAtPoint(point, t);
  return es == Acad::eOk ? getSecondDeriv(t, deriv) : es;
}

// The last argument is ignored: the answer lies on the arc between its start and end, never on an
// extension.
Acad::ErrorStatus AcDbEllipse::getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                                 Adesk::Boolean) const
{
  assertReadEnabled();
  if (mMajor.isZeroLength())
    return Acad::eDegenerateGeometry;
  pointOnCurve = pointAt(closestParam(givenPoint, AcGeMatrix3d::kIdentity));
  return Acad::eOk;
}

// The offset of an ellipse is in general not an ellipse, so the result is a spline, built from the
// exact spline form at 65 evenly spaced parameters with both ends included. The new curve is
// appended for the caller to take over.
Acad::ErrorStatus AcDbEllipse::getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const
{
  assertReadEnabled();
  if (mMajor.isZeroLength())
    return Acad::eDegenerateGeometry;
  if (!std::isfinite(offsetDist))
    return Acad::eInvalidInput;
  AcDbSpline* exact = nullptr;
  const Acad::ErrorStatus es = getSpline(exact);
  if (es != Acad::eOk)
    return es;
  // getSpline hands over a raw pointer; owning it here frees the intermediate spline on every
  // return below.
  const std::unique_ptr<AcDbSpline> owned(exact);
  const AcGeNurbCurve3d c = owned->geCurve();
  AcGeInterval iv;
  c.getInterval(iv);
  std::vector<double> params;
  for (int i = 0; i <= 64; ++i)
    params.push_back(i == 64 ? iv.upperBound() : iv.lowerBound() + iv.length() * i / 64.0);
  AcDbSpline* offset = plat::db::spline::offsetSpline(c, params, mNormal, offsetDist);
  if (offset == nullptr)
    return Acad::eDegenerateGeometry;
  offset->setPropertiesFrom(this);
  offsetCurves.append(offset);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                                 AcGePoint3d& pointOnCurve, Adesk::Boolean) const
{
  assertReadEnabled();
  if (mMajor.isZeroLength())
    return Acad::eDegenerateGeometry;
  if (direction.isZeroLength())
    return Acad::eInvalidInput;
  // Distances as seen along the direction: on the plane across it.
  const AcGeVector3d d = direction.normal();
  // The matrix I - d d^T removes the component along d; for d = (0, 0, 1) it keeps x and y and
  // drops z. Only the comparison is flattened: the point returned lies on the ellipse in space.
  AcGeMatrix3d flatten;
  for (unsigned i = 0; i < 3; ++i)
    for (unsigned j = 0; j < 3; ++j)
      flatten(i, j) = (i == j ? 1.0 : 0.0) - d[i] * d[j];
  pointOnCurve = pointAt(closestParam(givenPoint, flatten));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::getOrthoProjectedCurve(const AcGePlane& plane, AcDbCurve*& projectedCurve) const
{
  return getProjectedCurve(plane, plane.normal(), projectedCurve);
}

Acad::ErrorStatus AcDbEllipse::getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& projectionDirection,
                                                 AcDbCurve*& projectedCurve) const
{
  assertReadEnabled();
  projectedCurve = nullptr;
  if (mMajor.isZeroLength())
    return Acad::eDegenerateGeometry;
  const AcGeVector3d n = plane.normal();
  const double across = n.dotProduct(projectionDirection);
  // A direction parallel to the plane never meets it and would divide by zero. Scaling by the
  // direction's length makes this a test of angle, and a zero direction fails it as well.
  if (!(std::fabs(across) > 1e-12 * projectionDirection.length()))
    return Acad::eInvalidInput;
  // p -> p - dir ((p - o) . n) / (dir . n), an affine map onto the plane.
  const AcGePoint3d o = plane.pointOnPlane();
  // With n = (0, 0, 1), direction (1, 0, 1) and the plane through the origin, (x, y, z) goes to (x
  // - z, y, 0). The length of the direction cancels out through the division by across.
  AcGeMatrix3d project;
  for (unsigned i = 0; i < 3; ++i) {
    for (unsigned j = 0; j < 3; ++j)
      project(i, j) = (i == j ? 1.0 : 0.0) - projectionDirection[i] * n[j] / across;
    project(i, 3) = projectionDirection[i] * (o - AcGePoint3d::kOrigin).dotProduct(n) / across;
  }
  auto* copy = new AcDbEllipse();
  copy->mCenter = mCenter;
  copy->mNormal = mNormal;
  copy->mMajor = mMajor;
  copy->mRatio = mRatio;
  copy->mStart = mStart;
  copy->mEnd = mEnd;
  const Acad::ErrorStatus es = copy->transformBy(project);
  // An ellipse seen edge-on has no elliptical image; when the transform is refused the copy is
  // freed and projectedCurve stays null.
  if (es != Acad::eOk) {
    delete copy;
    return es;
  }
  copy->setPropertiesFrom(this);
  projectedCurve = copy;
  return Acad::eOk;
}

// Validates every parameter before creating a piece, so a refused call appends nothing. The order
// of params does not matter: on an arc from 0 to pi, {2, 1, 1, 0} gives cuts 0, 1, 2, pi and three
// pieces. An empty list gives one copy of the whole curve.
Acad::ErrorStatus AcDbEllipse::getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const
{
  assertReadEnabled();
  if (mMajor.isZeroLength())
    return Acad::eDegenerateGeometry;
  const double end = endParamValue();
  std::vector<double> cuts{mStart};
  std::vector<double> sorted(params.begin(), params.end());
  std::sort(sorted.begin(), sorted.end());
  for (double t : sorted) {
    if (!std::isfinite(t) || t < mStart - kParamSlack || t > end + kParamSlack)
      return Acad::eInvalidInput;
    // Duplicates and cuts at either end must be dropped: a piece with equal start and end would be
    // read by endAfter as a full ellipse.
    if (t > cuts.back() + kParamSlack && t < end - kParamSlack)
      cuts.push_back(t);
  }
  cuts.push_back(end);
  for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
    auto* piece = new AcDbEllipse();
    piece->mCenter = mCenter;
    piece->mNormal = mNormal;
    piece->mMajor = mMajor;
    piece->mRatio = mRatio;
    piece->mStart = cuts[i];
    piece->mEnd = cuts[i + 1];
    piece->setPropertiesFrom(this);
    curveSegments.append(piece);
  }
  return Acad::eOk;
}

// Points are turned into parameters first; one that is off the curve ends the call before any
// piece is made.
Acad::ErrorStatus AcDbEllipse::getSplitCurves(const AcGePoint3dArray& points, AcDbVoidPtrArray& curveSegments) const
{
  AcGeDoubleArray params;
  for (const auto& p : points) {
    double t = 0.0;
    const Acad::ErrorStatus es = getParamAtPoint(p, t);
    if (es != Acad::eOk)
      return es;
    params.append(t);
  }
  return getSplitCurves(params, curveSegments);
}

Acad::ErrorStatus AcDbEllipse::extend(double newParam)
{
  if (mMajor.isZeroLength())
    return Acad::eDegenerateGeometry;
  const double end = endParamValue();
  // A parameter already on the arc is refused, so this can lengthen the curve but not trim it.
  if (!std::isfinite(newParam) || (newParam >= mStart && newParam <= end))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  if (newParam < mStart) {
    // Limits the sweep to one turn: for an arc from 0 to pi, a new start of -5 becomes -pi. The
    // end is then stored at its effective value, because the old mEnd could be read differently
    // against the new start.
    mStart = std::max(newParam, end - kTwoPi);
    mEnd = end;
  } else {
    mEnd = std::min(newParam, mStart + kTwoPi);
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint)
{
  if (mMajor.isZeroLength())
    return Acad::eDegenerateGeometry;
  // The point's parameter on the whole ellipse.
  const AcGeVector3d minor = mNormal.crossProduct(mMajor) * mRatio;
  const AcGeVector3d r = toPoint - mCenter;
  // Dividing by the squared axis lengths gives cos t and sin t directly. With major (2, 0, 0) and
  // minor (0, 1, 0), an offset of (0, 1, 0) gives atan2(1, 0) = pi/2. Any point yields some t, so
  // the distance check that follows rejects those off the ellipse.
  const double t = std::atan2(r.dotProduct(minor) / minor.lengthSqrd(), r.dotProduct(mMajor) / mMajor.lengthSqrd());
  if (pointAt(t).distanceTo(toPoint) > 1e-8 * (1.0 + mMajor.length()))
    return Acad::eInvalidInput;
  const double end = endParamValue();
  assertWriteEnabled();
  if (extendStart) {
    mStart = turnedPast(t, mStart, -1.0);
    mEnd = end;
  } else {
    mEnd = turnedPast(t, end, 1.0);
  }
  if (endParamValue() - mStart > kTwoPi)
    mEnd = mStart + kTwoPi;
  return Acad::eOk;
}

// The area between the arc and its chord. The factor rr is the product of both radii, so a sweep
// of pi gives half the ellipse, pi rr / 2, and a full turn gives pi rr.
Acad::ErrorStatus AcDbEllipse::getArea(double& area) const
{
  assertReadEnabled();
  if (mMajor.isZeroLength())
    return Acad::eDegenerateGeometry;
  const double rr = mMajor.lengthSqrd() * mRatio;
  const double sweep = endParamValue() - mStart;
  area = 0.5 * rr * (sweep - std::sin(sweep));
  return Acad::eOk;
}

// Negating the normal reverses the minor axis, so the point formerly at t is now at -t. The range
// is negated and its ends swapped: 0 to pi/2 becomes -pi/2 to 0, over the same points in the
// opposite direction.
Acad::ErrorStatus AcDbEllipse::reverseCurve()
{
  if (mMajor.isZeroLength())
    return Acad::eDegenerateGeometry;
  assertWriteEnabled();
  const double end = endParamValue();
  mNormal = -mNormal;
  const double newStart = -end, newEnd = -mStart;
  mStart = newStart;
  mEnd = newEnd;
  return Acad::eOk;
}

Adesk::Boolean AcDbEllipse::isPlanar() const
{
  return Adesk::kTrue;
}

Acad::ErrorStatus AcDbEllipse::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
  assertReadEnabled();
  plane = AcGePlane(mCenter, mNormal);
  planarity = AcDb::kPlanar;
  return Acad::eOk;
}

Adesk::Boolean AcDbEllipse::subWorldDraw(AcGiWorldDraw* worldDraw)
{
  assertReadEnabled();
  if (worldDraw == nullptr || mMajor.isZeroLength())
    return Adesk::kTrue;
  const double tilt = plat::db::stdent::angleInPlane(mNormal, mMajor);
  // A start many turns out is drawn from the same place within the first
  // turn: a huge one cannot carry the sweep.
  double start = mStart, end = endParamValue();
  if (!(std::fabs(mStart) <= kSteppedTurns * kTwoPi)) {
    start = std::fmod(mStart, kTwoPi);
    // Taking remainders of both ends keeps the arc: 100 pi to 101 pi is drawn as 0 to pi, up to
    // rounding. endAfter puts the end back after the start if its remainder came out lower.
    end = endAfter(start, start + (std::fmod(mEnd, kTwoPi) - start));
  }
  worldDraw->geometry().ellipticalArc(mCenter, mNormal, mMajor.length(), mMajor.length() * mRatio, start, end,
                                      tilt);
  return Adesk::kTrue;
}

// A box of the two end points plus those axis extremes that lie on the arc. The result replaces
// whatever extents held before.
Acad::ErrorStatus AcDbEllipse::subGetGeomExtents(AcDbExtents& extents) const
{
  assertReadEnabled();
  if (mMajor.isZeroLength())
    return Acad::eInvalidExtents;
  const double end = endParamValue();
  const AcGeVector3d minor = mNormal.crossProduct(mMajor) * mRatio;
  AcDbExtents result;
  result.addPoint(pointAt(mStart));
  result.addPoint(pointAt(end));
  for (unsigned c = 0; c < 3; ++c) {
    // Coordinate c is extreme where its derivative vanishes.
    const double t0 = std::atan2(minor[c], mMajor[c]);
    for (double base : {t0, t0 + M_PI}) {
      // Moves the candidate to its first occurrence at or after mStart; if that lies beyond the
      // end, the arc misses this extreme. For a start of 4 and base 0 it tests 2 pi.
      const double t = base + kTwoPi * std::ceil((mStart - base) / kTwoPi);
      if (t <= end)
        result.addPoint(pointAt(t));
    }
  }
  extents = result;
  return Acad::eOk;
}

// Maps both axes and finds the principal axes of the image, so uneven scaling and shear also yield
// a true ellipse. Scaling a unit circle by 2 in y gives t0 = pi/2, major (0, 2, 0) and ratio 0.5.
// Parameters shift by the same pi/2, so each end stays the image of the old end.
Acad::ErrorStatus AcDbEllipse::subTransformBy(const AcGeMatrix3d& xform)
{
  if (mMajor.isZeroLength())
    return Acad::eDegenerateGeometry;
  const AcGeVector3d minor = mNormal.crossProduct(mMajor) * mRatio;
  const AcGeVector3d a = AcGeVector3d(mMajor).transformBy(xform);
  const AcGeVector3d b = AcGeVector3d(minor).transformBy(xform);
  const AcGeVector3d n = a.crossProduct(b);
  // Parallel or zero images mean the ellipse has collapsed to a line or a point, which these
  // fields cannot describe.
  if (!(n.length() > 0.0))
    return Acad::eInvalidInput;
  // The image is c' + a cos t + b sin t; its principal axes lie where
  // |a cos t + b sin t| is extreme: tan 2t0 = 2 a.b / (a.a - b.b).
  const double t0 = 0.5 * std::atan2(2.0 * a.dotProduct(b), a.dotProduct(a) - b.dotProduct(b));
  AcGeVector3d major = a * std::cos(t0) + b * std::sin(t0);
  AcGeVector3d second = -a * std::sin(t0) + b * std::cos(t0);
  double shift = t0;
  // Keeps the ratio at or below 1 if rounding leaves the second axis longer. Swapping the axes and
  // negating one preserves their cross product, and the quarter turn added to shift matches the
  // new major axis.
  if (second.length() > major.length()) {
    std::swap(major, second);
    second = -second;
    shift += M_PI / 2.0;
  }
  assertWriteEnabled();
  mCenter.transformBy(xform);
  // Taken from the transformed axes and not from the old normal, so a mirroring matrix flips it
  // and the curve still runs from the image of its start to that of its end.
  mNormal = major.crossProduct(second).normal();
  mMajor = major;
  mRatio = std::min(1.0, second.length() / major.length());
  // The end must be computed before mStart is shifted, since endParamValue() measures it from
  // mStart.
  mEnd = endParamValue() - shift;
  mStart -= shift;
  return Acad::eOk;
}
