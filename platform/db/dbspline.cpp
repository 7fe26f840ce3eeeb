/*
 * Holds a spline as NURBS data in mNurbs, with the fit data it was interpolated from in mFit when
 * there is any, and answers curve queries on it. The two must agree: setFitData replaces both
 * together, while changing a control point or a weight drops the fit data. Evaluation goes through
 * a temporary curve made by geCurve. Queries by point or by distance first find a parameter and
 * then use the versions that take one. Splitting and reversing go through the flat form of toMath
 * and return through fromMath. A spline without control points is null and has nothing to
 * evaluate.
 */
#include "db/dbspline.h"

#include "../ge/genurbsmath.h"
#include "dbextents.h"
#include "ge/geknotv.h"
#include "ge/gemat3d.h"
#include "ge/genurb3d.h"
#include "ge/geplane.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "splinehelp.h"

#include <algorithm>
#include <cmath>

ACRX_DEFINE_PLATFORM_MEMBERS(AcDbSpline)

namespace nurbs = plat::ge::nurbs;

namespace {

bool finite(const AcGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// Points closer than this (relative to the curve's size) count as on it.
double onCurveTolerance(const AcGePoint3d& p)
{
  // The tolerance grows with the coordinates of the tested point, as rounding does: 1e-8 at the
  // origin and about 1e-6 at (100,0,0). The added 1 keeps it above zero.
  return 1e-8 * (1.0 + std::fabs(p.x) + std::fabs(p.y) + std::fabs(p.z));
}

}  // namespace

namespace plat::db::spline {

nurbs::Spline toMath(const AcDbSpline::Nurbs& n)
{
  nurbs::Spline s;
  s.degree = n.degree;
  s.dim = 3;
  s.knots = n.knots;
  // The coordinates are laid out flat, so control point i sits at 3i, 3i + 1 and 3i + 2; fromMath
  // reads them back with the same stride.
  for (const auto& p : n.points) {
    s.ctrl.push_back(p.x);
    s.ctrl.push_back(p.y);
    s.ctrl.push_back(p.z);
  }
  s.weights = n.weights;
  return s;
}

AcDbSpline::Nurbs fromMath(const nurbs::Spline& s, const AcDbSpline::Nurbs& like)
{
  // The closed and periodic flags are not set here, not even from like, so they keep the defaults
  // of Nurbs. A caller that needs them, as reverseCurve does, has to set them again.
  AcDbSpline::Nurbs n;
  n.degree = s.degree;
  n.knots = s.knots;
  for (int i = 0; i < s.numCtrl(); ++i)
    n.points.emplace_back(s.ctrl[static_cast<std::size_t>(3 * i)], s.ctrl[static_cast<std::size_t>(3 * i + 1)],
                          s.ctrl[static_cast<std::size_t>(3 * i + 2)]);
  n.weights = s.weights;
  n.pointTol = like.pointTol;
  n.knotTol = like.knotTol;
  return n;
}

bool valid(const AcDbSpline::Nurbs& n)
{
  // The empty test comes first, so a null spline is never handed to the math check.
  return !n.points.empty() && toMath(n).isValid();
}

AcDbSpline* fromNurbs(const AcDbSpline::Nurbs& n)
{
  AcGePoint3dArray pts;
  AcGeDoubleArray knots, weights;
  for (const auto& p : n.points)
    pts.append(p);
  for (double k : n.knots)
    knots.append(k);
  for (double w : n.weights)
    weights.append(w);
  auto* s = new AcDbSpline();
  // Goes through setNurbsData, so computed data meets the same checks as data from a caller. The
  // new entity belongs to whoever called; nullptr means that the data was refused.
  if (s->setNurbsData(n.degree, !n.weights.empty(), n.closed, n.periodic, pts, knots, weights, n.pointTol,
                      n.knotTol) != Acad::eOk) {
    delete s;
    return nullptr;
  }
  return s;
}

}  // namespace plat::db::spline

using plat::db::spline::toMath;

AcDbSpline::AcDbSpline() = default;

// The zero vectors stand for tangents that are not given.
AcDbSpline::AcDbSpline(const AcGePoint3dArray& fitPoints, int order, double fitTolerance)
    : AcDbSpline(fitPoints, AcGeVector3d(), AcGeVector3d(), order, fitTolerance)
{
}

AcDbSpline::AcDbSpline(const AcGePoint3dArray& fitPoints, const AcGeVector3d& startTangent,
                       const AcGeVector3d& endTangent, int order, double fitTolerance)
{
  // The order is the degree plus one, so order 4 gives degree 3. The status is dropped: after
  // refused input the spline stays null, which isNull reports. The same goes for the constructor
  // from NURBS data.
  setFitData(fitPoints, order - 1, fitTolerance, startTangent, endTangent);
}

AcDbSpline::AcDbSpline(int degree, Adesk::Boolean rational, Adesk::Boolean closed, Adesk::Boolean periodic,
                       const AcGePoint3dArray& controlPoints, const AcGeDoubleArray& knots,
                       const AcGeDoubleArray& weights, double controlPtTol, double knotTol)
{
  setNurbsData(degree, rational, closed, periodic, controlPoints, knots, weights, controlPtTol, knotTol);
}

AcDbSpline::~AcDbSpline() = default;

Adesk::Boolean AcDbSpline::isNull() const
{
  assertReadEnabled();
  return mNurbs.points.empty();
}

Adesk::Boolean AcDbSpline::isRational() const
{
  assertReadEnabled();
  // No separate flag is kept: having weights is what makes the spline rational. The list is
  // therefore either empty or as long as the control points.
  return !mNurbs.weights.empty();
}

int AcDbSpline::degree() const
{
  assertReadEnabled();
  return mNurbs.degree;
}

int AcDbSpline::numControlPoints() const
{
  assertReadEnabled();
  return static_cast<int>(mNurbs.points.size());
}

Acad::ErrorStatus AcDbSpline::getControlPointAt(int index, AcGePoint3d& point) const
{
  assertReadEnabled();
  if (index < 0 || index >= static_cast<int>(mNurbs.points.size()))
    return Acad::eInvalidIndex;
  point = mNurbs.points[static_cast<std::size_t>(index)];
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::setControlPointAt(int index, const AcGePoint3d& point)
{
  if (index < 0 || index >= static_cast<int>(mNurbs.points.size()))
    return Acad::eInvalidIndex;
  if (!finite(point))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mNurbs.points[static_cast<std::size_t>(index)] = point;
  // The curve need no longer pass through the fit points after this, so they are dropped.
  mFit = Fit();
  return Acad::eOk;
}

double AcDbSpline::weightAt(int index) const
{
  assertReadEnabled();
  // The range is that of the weights, so a spline without weights answers 1.0 for every index. An
  // index out of range gets 1.0 too and no error.
  if (index < 0 || index >= static_cast<int>(mNurbs.weights.size()))
    return 1.0;
  return mNurbs.weights[static_cast<std::size_t>(index)];
}

Acad::ErrorStatus AcDbSpline::setWeightAt(int index, double weight)
{
  if (index < 0 || index >= static_cast<int>(mNurbs.points.size()))
    return Acad::eInvalidIndex;
  // Written as a negation so that NaN, which fails every comparison, is refused as well.
  if (!(weight > 0.0) || !std::isfinite(weight))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  // The first weight makes the spline rational. Equal weights of 1.0 leave the shape as it is
  // until the one weight is set: with 4 points, setting index 2 to 0.5 gives 1, 1, 0.5, 1.
  if (mNurbs.weights.empty())
    mNurbs.weights.assign(mNurbs.points.size(), 1.0);
  mNurbs.weights[static_cast<std::size_t>(index)] = weight;
  mFit = Fit();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getNurbsData(int& degree, Adesk::Boolean& rational, Adesk::Boolean& closed,
                                           Adesk::Boolean& periodic, AcGePoint3dArray& controlPoints,
                                           AcGeDoubleArray& knots, AcGeDoubleArray& weights, double& controlPtTol,
                                           double& knotTol) const
{
  assertReadEnabled();
  degree = mNurbs.degree;
  rational = !mNurbs.weights.empty();
  closed = mNurbs.closed;
  periodic = mNurbs.periodic;
  // The loops below append, so arrays that the caller uses again would otherwise keep their old
  // entries.
  controlPoints.setLogicalLength(0);
  knots.setLogicalLength(0);
  weights.setLogicalLength(0);
  for (const auto& p : mNurbs.points)
    controlPoints.append(p);
  for (double k : mNurbs.knots)
    knots.append(k);
  for (double w : mNurbs.weights)
    weights.append(w);
  controlPtTol = mNurbs.pointTol;
  knotTol = mNurbs.knotTol;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::setNurbsData(int degree, Adesk::Boolean rational, Adesk::Boolean closed,
                                           Adesk::Boolean periodic, const AcGePoint3dArray& controlPoints,
                                           const AcGeDoubleArray& knots, const AcGeDoubleArray& weights,
                                           double controlPtTol, double knotTol)
{
  Nurbs n;
  n.degree = degree;
  n.closed = closed != 0;
  n.periodic = periodic != 0;
  for (const auto& p : controlPoints) {
    if (!finite(p))
      return Acad::eInvalidInput;
    n.points.push_back(p);
  }
  for (double k : knots)
    n.knots.push_back(k);
  // Weights passed without the rational flag are ignored; the list stays empty and the spline
  // counts as non-rational.
  if (rational) {
    if (weights.length() != controlPoints.length())
      return Acad::eInvalidInput;
    for (double w : weights)
      n.weights.push_back(w);
  }
  n.pointTol = controlPtTol;
  n.knotTol = knotTol;
  // The data is judged as a whole once it is complete. mNurbs has not been touched yet, so a
  // refusal leaves the old curve standing.
  if (!plat::db::spline::valid(n))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mNurbs = std::move(n);
  mFit = Fit();
  return Acad::eOk;
}

Adesk::Boolean AcDbSpline::hasFitData() const
{
  assertReadEnabled();
  return mFit.present;
}

int AcDbSpline::numFitPoints() const
{
  assertReadEnabled();
  return static_cast<int>(mFit.points.size());
}

Acad::ErrorStatus AcDbSpline::getFitPointAt(int index, AcGePoint3d& point) const
{
  assertReadEnabled();
  if (!mFit.present)
    return Acad::eNotApplicable;
  if (index < 0 || index >= static_cast<int>(mFit.points.size()))
    return Acad::eInvalidIndex;
  point = mFit.points[static_cast<std::size_t>(index)];
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::setFitPointAt(int index, const AcGePoint3d& point)
{
  if (!mFit.present)
    return Acad::eNotApplicable;
  if (index < 0 || index >= static_cast<int>(mFit.points.size()))
    return Acad::eInvalidIndex;
  if (!finite(point))
    return Acad::eInvalidInput;
  // The change is made on a copy, so if no curve can be interpolated through the new points, the
  // stored fit data and curve stay as they were.
  Fit fit = mFit;
  fit.points[static_cast<std::size_t>(index)] = point;
  AcGePoint3dArray pts;
  for (const auto& p : fit.points)
    pts.append(p);
  return setFitData(pts, fit.degree, fit.tolerance, fit.tangentsExist ? fit.startTangent : AcGeVector3d(),
                    fit.tangentsExist ? fit.endTangent : AcGeVector3d());
}

double AcDbSpline::fitTolerance() const
{
  assertReadEnabled();
  return mFit.tolerance;
}

Acad::ErrorStatus AcDbSpline::setFitTol(double tol)
{
  if (!mFit.present)
    return Acad::eNotApplicable;
  if (!(tol >= 0.0) || !std::isfinite(tol))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mFit.tolerance = tol;  // the curve passes through the points: within any tolerance
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getFitTangents(AcGeVector3d& startTangent, AcGeVector3d& endTangent) const
{
  assertReadEnabled();
  if (!mFit.present)
    return Acad::eNotApplicable;
  startTangent = mFit.tangentsExist ? mFit.startTangent : AcGeVector3d();
  endTangent = mFit.tangentsExist ? mFit.endTangent : AcGeVector3d();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::setFitTangents(const AcGeVector3d& startTangent, const AcGeVector3d& endTangent)
{
  if (!mFit.present)
    return Acad::eNotApplicable;
  AcGePoint3dArray pts;
  for (const auto& p : mFit.points)
    pts.append(p);
  // The points stay and the curve is computed anew. Passing two zero vectors takes the tangents
  // away.
  return setFitData(pts, mFit.degree, mFit.tolerance, startTangent, endTangent);
}

Acad::ErrorStatus AcDbSpline::getFitData(AcGePoint3dArray& fitPoints, int& degree, double& fitTolerance,
                                         Adesk::Boolean& tangentsExist, AcGeVector3d& startTangent,
                                         AcGeVector3d& endTangent) const
{
  assertReadEnabled();
  if (!mFit.present)
    return Acad::eNotApplicable;
  fitPoints.setLogicalLength(0);
  for (const auto& p : mFit.points)
    fitPoints.append(p);
  degree = mFit.degree;
  fitTolerance = mFit.tolerance;
  tangentsExist = mFit.tangentsExist;
  startTangent = mFit.tangentsExist ? mFit.startTangent : AcGeVector3d();
  endTangent = mFit.tangentsExist ? mFit.endTangent : AcGeVector3d();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::setFitData(const AcGePoint3dArray& fitPoints, int degree, double fitTolerance,
                                         const AcGeVector3d& startTangent, const AcGeVector3d& endTangent)
{
  // A curve needs at least two points to pass through. The negated tolerance test refuses NaN
  // along with negative values.
  if (degree < 1 || degree > 25 || fitPoints.length() < 2 || !(fitTolerance >= 0.0) || !std::isfinite(fitTolerance))
    return Acad::eInvalidInput;
  Fit fit;
  fit.present = true;
  fit.degree = degree;
  fit.tolerance = fitTolerance;
  for (const auto& p : fitPoints) {
    if (!finite(p))
      return Acad::eInvalidInput;
    fit.points.push_back(p);
  }
  // One non-zero vector is enough; the other one is then passed on to interpolate as zero.
  fit.tangentsExist = !startTangent.isZeroLength() || !endTangent.isZeroLength();
  fit.startTangent = startTangent;
  fit.endTangent = endTangent;
  Nurbs nurbs;
  // Interpolation runs before write access is asked for, so a failure changes nothing. Both
  // members are then replaced together, which keeps the fit points and the curve in step.
  if (!plat::db::spline::interpolate(fit, nurbs))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mFit = std::move(fit);
  mNurbs = std::move(nurbs);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::purgeFitData()
{
  assertWriteEnabled();
  // The curve itself stays as it is. Afterwards hasFitData is false and the calls that depend on
  // fit data return eNotApplicable.
  mFit = Fit();
  return Acad::eOk;
}

AcGeNurbCurve3d AcDbSpline::geCurve() const
{
  assertReadEnabled();
  return plat::db::spline::geCurve(mNurbs);
}

// Curve protocol.

Adesk::Boolean AcDbSpline::isClosed() const
{
  assertReadEnabled();
  if (mNurbs.points.empty())
    return Adesk::kFalse;
  // Compares the two ends of the curve and does not look at mNurbs.closed, so a spline whose ends
  // merely meet counts as closed whatever the flag says.
  const AcGeNurbCurve3d c = geCurve();
  AcGeInterval iv;
  c.getInterval(iv);
  return c.evalPoint(iv.lowerBound()).isEqualTo(c.evalPoint(iv.upperBound())) ? Adesk::kTrue : Adesk::kFalse;
}

Adesk::Boolean AcDbSpline::isPeriodic() const
{
  assertReadEnabled();
  return mNurbs.periodic ? Adesk::kTrue : Adesk::kFalse;
}

Acad::ErrorStatus AcDbSpline::getStartParam(double& param) const
{
  assertReadEnabled();
  if (mNurbs.points.empty())
    return Acad::eDegenerateGeometry;
  // The curve covers the knots from index degree to the index equal to the number of control
  // points, not the whole list. For degree 3, 5 points and the knots 0 0 0 0 0.5 1 1 1 1 that is
  // knots[3] = 0 up to knots[5] = 1.
  param = mNurbs.knots[static_cast<std::size_t>(mNurbs.degree)];
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getEndParam(double& param) const
{
  assertReadEnabled();
  if (mNurbs.points.empty())
    return Acad::eDegenerateGeometry;
  param = mNurbs.knots[mNurbs.points.size()];
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::checkParam(double param) const
{
  if (mNurbs.points.empty())
    return Acad::eDegenerateGeometry;
  double lo = 0.0, hi = 0.0;
  getStartParam(lo);
  getEndParam(hi);
  // Lets a parameter miss an end by rounding: for the range 0 to 1 the slack is 2e-10. The
  // parameter is only checked, not moved back into the range.
  const double slack = 1e-10 * (1.0 + std::fabs(hi - lo));
  if (!std::isfinite(param) || param < lo - slack || param > hi + slack)
    return Acad::eInvalidInput;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getStartPoint(AcGePoint3d& point) const
{
  double t = 0.0;
  const Acad::ErrorStatus es = getStartParam(t);
  return es == Acad::eOk ? getPointAtParam(t, point) : es;
}

Acad::ErrorStatus AcDbSpline::getEndPoint(AcGePoint3d& point) const
{
  double t = 0.0;
  const Acad::ErrorStatus es = getEndParam(t);
  return es == Acad::eOk ? getPointAtParam(t, point) : es;
}

Acad::ErrorStatus AcDbSpline::getPointAtParam(double param, AcGePoint3d& point) const
{
  assertReadEnabled();
  const Acad::ErrorStatus es = checkParam(param);
  if (es != Acad::eOk)
    return es;
  point = geCurve().evalPoint(param);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getParamAtPoint(const AcGePoint3d& point, double& param) const
{
  assertReadEnabled();
  if (mNurbs.points.empty())
    return Acad::eDegenerateGeometry;
  const AcGeNurbCurve3d c = geCurve();
  // paramOf reports no failure for a point off the curve, so the curve is evaluated at t and the
  // distance compared. param is written only after that test has passed.
  const double t = c.paramOf(point);
  if (c.evalPoint(t).distanceTo(point) > onCurveTolerance(point))
    return Acad::eInvalidInput;
  param = t;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getDistAtParam(double param, double& dist) const
{
  assertReadEnabled();
  const Acad::ErrorStatus es = checkParam(param);
  if (es != Acad::eOk)
    return es;
  double start = 0.0;
  getStartParam(start);
  // Distances are arc lengths from the start parameter, the same origin that getParamAtDist uses,
  // so the two calls undo each other.
  dist = geCurve().length(start, param);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getParamAtDist(double dist, double& param) const
{
  assertReadEnabled();
  if (mNurbs.points.empty())
    return Acad::eDegenerateGeometry;
  double start = 0.0, end = 0.0;
  getStartParam(start);
  getEndParam(end);
  const AcGeNurbCurve3d c = geCurve();
  const double total = c.length(start, end);
  // A distance may exceed the length by rounding and is then cut back to it: with a length of 10,
  // 10.000000000005 is taken as 10, while 10.1 is refused. The negation refuses NaN along with
  // negative values.
  if (!(dist >= 0.0) || dist > total * (1.0 + 1e-12) + 1e-12)
    return Acad::eInvalidInput;
  param = c.paramAtLength(start, std::min(dist, total));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getDistAtPoint(const AcGePoint3d& point, double& dist) const
{
  double t = 0.0;
  const Acad::ErrorStatus es = getParamAtPoint(point, t);
  return es == Acad::eOk ? getDistAtParam(t, dist) : es;
}

Acad::ErrorStatus AcDbSpline::getPointAtDist(double dist, AcGePoint3d& point) const
{
  double t = 0.0;
  const Acad::ErrorStatus es = getParamAtDist(dist, t);
  return es == Acad::eOk ? getPointAtParam(t, point) : es;
}

Acad::ErrorStatus AcDbSpline::getFirstDeriv(double param, AcGeVector3d& deriv) const
{
  assertReadEnabled();
  const Acad::ErrorStatus es = checkParam(param);
  if (es != Acad::eOk)
    return es;
  AcGeVector3dArray d;
  geCurve().evalPoint(param, 1, d);
  // The array starts with the first derivative, not with the point. getSecondDeriv asks for two
  // and takes d[1].
  deriv = d[0];
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& deriv) const
{
  double t = 0.0;
  const Acad::ErrorStatus es = getParamAtPoint(point, t);
  return es == Acad::eOk ? getFirstDeriv(t, deriv) : es;
}

Acad::ErrorStatus AcDbSpline::getSecondDeriv(double param, AcGeVector3d& deriv) const
{
  assertReadEnabled();
  const Acad::ErrorStatus es = checkParam(param);
  if (es != Acad::eOk)
    return es;
  AcGeVector3dArray d;
  geCurve().evalPoint(param, 2, d);
  deriv = d[1];
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getSecondDeriv(const AcGePoint3d& point, AcGeVector3d& deriv) const
{
  double t = 0.0;
  const Acad::ErrorStatus es = getParamAtPoint(point, t);
  return es == Acad::eOk ? getSecondDeriv(t, deriv) : es;
}

Acad::ErrorStatus AcDbSpline::getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                                Adesk::Boolean) const
{
  assertReadEnabled();
  if (mNurbs.points.empty())
    return Acad::eDegenerateGeometry;
  pointOnCurve = geCurve().closestPointTo(givenPoint);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                                AcGePoint3d& pointOnCurve, Adesk::Boolean) const
{
  assertReadEnabled();
  if (mNurbs.points.empty())
    return Acad::eDegenerateGeometry;
  if (direction.isZeroLength())
    return Acad::eInvalidInput;
  // Closest as seen along the direction: on the curve flattened onto the
  // plane across it, then back on the curve at that parameter.
  const AcGeVector3d d = direction.normal();
  AcGeMatrix3d flatten;
  // Subtracting the products of d removes the part along d: for d = (0,0,1) the matrix turns (x,
  // y, z) into (x, y, 0). Flattening moves the control points and not the parameters, so a
  // parameter found on the flat curve names the matching point of the real one.
  for (unsigned i = 0; i < 3; ++i)
    for (unsigned j = 0; j < 3; ++j)
      flatten(i, j) = (i == j ? 1.0 : 0.0) - d[i] * d[j];
  AcGeNurbCurve3d flat = geCurve();
  flat.transformBy(flatten);
  const double t = flat.paramOf(AcGePoint3d(givenPoint).transformBy(flatten));
  pointOnCurve = geCurve().evalPoint(t);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getOrthoProjectedCurve(const AcGePlane& plane, AcDbCurve*& projectedCurve) const
{
  return getProjectedCurve(plane, plane.normal(), projectedCurve);
}

Acad::ErrorStatus AcDbSpline::getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& projectionDirection,
                                                AcDbCurve*& projectedCurve) const
{
  assertReadEnabled();
  projectedCurve = nullptr;
  if (mNurbs.points.empty())
    return Acad::eDegenerateGeometry;
  const AcGeVector3d n = plane.normal();
  const double across = n.dotProduct(projectionDirection);
  // Refuses a direction parallel to the plane, along which no point would reach it, and a zero
  // direction, for which both sides are 0. Scaling by the length means that the direction need not
  // be a unit vector.
  if (!(std::fabs(across) > 1e-12 * projectionDirection.length()))
    return Acad::eInvalidInput;
  Nurbs projected = mNurbs;
  const AcGePoint3d o = plane.pointOnPlane();
  // A parallel projection is an affine map, so projecting the control points projects the curve.
  // For the plane z = 0, direction (1,0,1) and point (5,0,2) the factor is 2 / 1 = 2, and the
  // point lands on (3,0,0).
  for (auto& p : projected.points)
    p -= projectionDirection * ((p - o).dotProduct(n) / across);
  // The result is a new entity that passes to the caller.
  projectedCurve = plat::db::spline::fromNurbs(projected);
  return projectedCurve != nullptr ? Acad::eOk : Acad::eDegenerateGeometry;
}

Acad::ErrorStatus AcDbSpline::getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const
{
  assertReadEnabled();
  if (mNurbs.points.empty())
    return Acad::eDegenerateGeometry;
  if (!std::isfinite(offsetDist))
    return Acad::eInvalidInput;
  const AcGeNurbCurve3d c = geCurve();
  AcGePlane plane;
  if (!c.isPlanar(plane))
    return Acad::eNotPlanar;
  AcGeVector3d n = plane.normal().normal();
  // A straight spline lies in many planes: take the one nearest to the xy
  // plane.
  const AcGePoint3d& p0 = mNurbs.points.front();
  // The control point farthest from the first gives the direction to test the others against. It
  // stays zero when all points coincide, and the spline then does not count as straight.
  AcGeVector3d along;
  for (const auto& p : mNurbs.points)
    if ((p - p0).length() > along.length())
      along = p - p0;
  bool straight = along.length() > 0.0;
  for (const auto& p : mNurbs.points)
    straight = straight && (p - p0).crossProduct(along.normal()).length() <= 1e-10 * along.length();
  if (straight) {
    const AcGeVector3d d = along.normal();
    // What is left of the z axis across the line: a line in the xy plane gets (0,0,1). For a line
    // along z nothing is left, and the x axis takes over.
    n = AcGeVector3d::kZAxis - d * d.z;
    if (n.length() <= 1e-10)
      n = AcGeVector3d::kXAxis - d * d.x;
    n.normalize();
  }
  // Settles the sign by making the first non-zero of z, y and x positive. Without this, the side
  // on which a given offsetDist falls would depend on which of two opposite normals the plane came
  // with.
  if (n.z < 0.0 || (n.z == 0.0 && (n.y < 0.0 || (n.y == 0.0 && n.x < 0.0))))
    n = -n;
  std::vector<double> params;
  // Runs over the spans that belong to the curve, the same range as from getStartParam to
  // getEndParam. Repeated knots make empty spans, which are skipped.
  for (std::size_t k = static_cast<std::size_t>(mNurbs.degree); k < mNurbs.points.size(); ++k) {
    const double a = mNurbs.knots[k], b = mNurbs.knots[k + 1];
    if (!(b > a))
      continue;
    // Each span is cut into 16 steps. The first also adds its start; later ones do not, since that
    // is the end of the span before. Two spans give 17 + 16 = 33 parameters. The last step takes b
    // itself, so rounding cannot shift it off the knot.
    for (int i = params.empty() ? 0 : 1; i <= 16; ++i)
      params.push_back(i == 16 ? b : a + (b - a) * i / 16.0);
  }
  AcDbSpline* offset = plat::db::spline::offsetSpline(c, params, n, offsetDist);
  if (offset == nullptr)
    return Acad::eDegenerateGeometry;
  offset->setPropertiesFrom(this);
  offsetCurves.append(offset);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getSpline(AcDbSpline*& spline) const
{
  assertReadEnabled();
  spline = nullptr;
  if (mNurbs.points.empty())
    return Acad::eDegenerateGeometry;
  auto* copy = new AcDbSpline();
  // The members are copied directly, because setNurbsData would leave the copy without its fit
  // data.
  copy->mNurbs = mNurbs;
  copy->mFit = mFit;
  spline = copy;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const
{
  assertReadEnabled();
  if (mNurbs.points.empty())
    return Acad::eDegenerateGeometry;
  double start = 0.0, end = 0.0;
  getStartParam(start);
  getEndParam(end);
  const double slack = 1e-10 * (end - start);
  std::vector<double> cuts{start};
  std::vector<double> sorted(params.begin(), params.end());
  std::sort(sorted.begin(), sorted.end());
  for (double t : sorted) {
    if (!std::isfinite(t) || t < start - slack || t > end + slack)
      return Acad::eInvalidInput;
    // Drops cuts at the ends and repeated cuts, which would make pieces without length. With the
    // range 0 to 1, the parameters 0.5, 0, 0.5 leave the cuts 0, 0.5, 1 and so two pieces.
    if (t > cuts.back() + slack && t < end - slack)
      cuts.push_back(t);
  }
  cuts.push_back(end);
  for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
    // Made anew for each piece, because trim changes it in place.
    nurbs::Spline piece = toMath(mNurbs);
    // Without an inner cut the list holds just start and end, and the one piece is the whole
    // curve.
    if (cuts.size() > 2)
      nurbs::trim(piece, cuts[i], cuts[i + 1]);
    Nurbs n = plat::db::spline::fromMath(piece, mNurbs);
    AcDbSpline* segment = plat::db::spline::fromNurbs(n);
    if (segment == nullptr) {
      for (void* made : curveSegments)
        delete static_cast<AcDbSpline*>(made);
      curveSegments.setLogicalLength(0);
      return Acad::eDegenerateGeometry;
    }
    curveSegments.append(segment);
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::getSplitCurves(const AcGePoint3dArray& points, AcDbVoidPtrArray& curveSegments) const
{
  AcGeDoubleArray params;
  // Each point is turned into a parameter before any cutting, so one point off the curve fails the
  // call with curveSegments untouched.
  for (const auto& p : points) {
    double t = 0.0;
    const Acad::ErrorStatus es = getParamAtPoint(p, t);
    if (es != Acad::eOk)
      return es;
    params.append(t);
  }
  return getSplitCurves(params, curveSegments);
}

Acad::ErrorStatus AcDbSpline::getArea(double& area) const
{
  assertReadEnabled();
  if (mNurbs.points.empty())
    return Acad::eDegenerateGeometry;
  AcGePlane plane;
  if (!geCurve().isPlanar(plane))
    return Acad::eNotPlanar;
  area = plat::db::spline::enclosedArea(geCurve(), plane);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::reverseCurve()
{
  if (mNurbs.points.empty())
    return Acad::eDegenerateGeometry;
  assertWriteEnabled();
  nurbs::Spline s = toMath(mNurbs);
  nurbs::reverse(s);
  Nurbs n = plat::db::spline::fromMath(s, mNurbs);
  // fromMath leaves these two out, and running the curve backwards does not change them.
  n.closed = mNurbs.closed;
  n.periodic = mNurbs.periodic;
  mNurbs = std::move(n);
  if (mFit.present) {
    std::reverse(mFit.points.begin(), mFit.points.end());
    // Each tangent changes both its end and its sign: start (1,0,0) and end (0,1,0) become start
    // (0,-1,0) and end (-1,0,0). The old start is saved because it is overwritten before it is
    // needed.
    const AcGeVector3d start = mFit.startTangent;
    mFit.startTangent = -mFit.endTangent;
    mFit.endTangent = -start;
  }
  return Acad::eOk;
}

Adesk::Boolean AcDbSpline::isPlanar() const
{
  assertReadEnabled();
  AcGePlane plane;
  return !mNurbs.points.empty() && geCurve().isPlanar(plane) ? Adesk::kTrue : Adesk::kFalse;
}

Acad::ErrorStatus AcDbSpline::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
  assertReadEnabled();
  if (mNurbs.points.empty())
    return Acad::eDegenerateGeometry;
  planarity = geCurve().isPlanar(plane) ? AcDb::kPlanar : AcDb::kNonPlanar;
  return Acad::eOk;
}

Adesk::Boolean AcDbSpline::subWorldDraw(AcGiWorldDraw* worldDraw)
{
  assertReadEnabled();
  if (worldDraw == nullptr || mNurbs.points.empty())
    return Adesk::kTrue;
  const std::vector<AcGePoint3d> pts = plat::db::spline::drawPoints(mNurbs);
  worldDraw->geometry().polyline(static_cast<Adesk::UInt32>(pts.size()), pts.data());
  return Adesk::kTrue;
}

Acad::ErrorStatus AcDbSpline::subGetGeomExtents(AcDbExtents& extents) const
{
  assertReadEnabled();
  if (mNurbs.points.empty())
    return Acad::eInvalidExtents;
  AcDbExtents result;
  // Takes the points that subWorldDraw draws and not the control points, which may lie well
  // outside the curve and would make the box too large.
  for (const auto& p : plat::db::spline::drawPoints(mNurbs))
    result.addPoint(p);
  extents = result;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::subTransformBy(const AcGeMatrix3d& xform)
{
  assertWriteEnabled();
  // An affine map of the control points maps the curve in the same way, so knots and weights need
  // no change.
  for (auto& p : mNurbs.points)
    p.transformBy(xform);
  for (auto& p : mFit.points)
    p.transformBy(xform);
  // Tangents are kept as directions, so a given one is brought back to unit length after the
  // transform. A zero vector means that no tangent was given and must stay zero; one that the
  // matrix flattens to zero has no direction left to normalize.
  const auto turn = [&xform](AcGeVector3d& v) {
    if (v.isZeroLength())
      return;
    v.transformBy(xform);
    if (!v.isZeroLength())
      v.normalize();
  };
  turn(mFit.startTangent);
  turn(mFit.endTangent);
  return Acad::eOk;
}
