/*
 * Answers the curve queries of a polyline stored as 2D vertices in its own plane, where segment i
 * runs from vertex i to the next and may be an arc given by a bulge. A curve parameter is the
 * segment index plus a local fraction, so 2.5 is halfway along segment 2. Point and derivative
 * queries turn the parameter into that pair, evaluate the segment in the plane and map the result
 * to world space. Splitting, projecting and reversing build new vertex lists from the same
 * segments, while extending moves an end vertex. Queries report failure through the status and
 * leave scalar and point outputs unset.
 */
#include "db/dbpline.h"
#include "db/dbspline.h"

#include "dbcurvehelp.h"
#include "entityhelp.h"
#include "dbplineseg.h"
#include "ge/gemat3d.h"
#include "ge/geplane.h"
#include "objectstate.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

// The curve protocol of the lightweight polyline.

namespace curve = plat::db::curve;
using plat::db::pline::Seg;

namespace {

// Measured in parameter units, not drawing length: on a segment 1000 long it stands for 1e-7 of
// length.
constexpr double kParamTol = 1e-10;

// Index i must be below the segment count and the vertices must not be empty, because of the
// modulo. The wrap supplies the closing segment: with four vertices, segment 3 runs from v[3] back
// to v[0]. The bulge comes from the segment's start vertex.
template <typename Vertices>
Seg segOf(const Vertices& v, unsigned int i)
{
  return Seg{v[i].point, v[(i + 1) % v.size()].point, v[i].bulge};
}

}  // namespace

Adesk::Boolean AcDbPolyline::isClosed() const
{
  assertReadEnabled();
  return mClosed;
}

// False for closed polylines too, although point and derivative queries accept parameters slightly
// past the seam.
Adesk::Boolean AcDbPolyline::isPeriodic() const
{
  return Adesk::kFalse;
}

Acad::ErrorStatus AcDbPolyline::getStartParam(double& param) const
{
  assertReadEnabled();
  if (mVertices.empty())
    return Acad::eDegenerateGeometry;
  param = 0.0;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getEndParam(double& param) const
{
  assertReadEnabled();
  if (mVertices.empty())
    return Acad::eDegenerateGeometry;
  // One unit of parameter per segment, whatever its length; a polyline without segments starts and
  // ends at 0.
  param = numSegs();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getStartPoint(AcGePoint3d& point) const
{
  assertReadEnabled();
  if (mVertices.empty())
    return Acad::eDegenerateGeometry;
  point = toWorld(mVertices.front().point);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getEndPoint(AcGePoint3d& point) const
{
  assertReadEnabled();
  if (mVertices.empty())
    return Acad::eDegenerateGeometry;
  // A closed polyline ends where it began, not at its last stored vertex.
  point = toWorld(mClosed ? mVertices.front().point : mVertices.back().point);
  return Acad::eOk;
}

namespace {

// On a closed polyline a parameter a little before the start or after the
// end is taken round the seam (derivatives and points only).
double roundSeam(double param, unsigned int segs, bool closed)
{
  // Values that need no wrapping pass through unchanged, including NaN and infinities, which
  // locate then rejects.
  if (!closed || segs == 0 || !std::isfinite(param) || (param >= 0.0 && param <= segs))
    return param;
  // At most one turn is undone. With 4 segments, -0.5 becomes 3.5 and 4.5 becomes 0.5, while 9
  // stays 9 and is refused by locate.
  if (param < -static_cast<double>(segs) || param > 2.0 * segs)
    return param;
  return param < 0.0 ? param + segs : param - segs;
}

// Segment and local parameter of a parameter of the polyline.
Acad::ErrorStatus locate(double param, unsigned int segs, unsigned int& i, double& u)
{
  // The finite test must come first in effect: NaN would pass both comparisons and reach the
  // integer cast below.
  if (!std::isfinite(param) || param < -kParamTol || param > segs + kParamTol)
    return Acad::eInvalidInput;
  // A lone vertex has only parameter 0; i and u are set but there is no segment to evaluate, so
  // callers check the count themselves.
  if (segs == 0) {
    i = 0;
    u = 0.0;
    return Acad::eOk;
  }
  param = std::min(std::max(param, 0.0), static_cast<double>(segs));
  // The end parameter belongs to the last segment, not to one past it. With 3 segments, 3.0 gives
  // i = 2, u = 1, whereas the interior vertex 2.0 gives i = 2, u = 0, so a derivative at a corner
  // is that of the segment leaving it.
  i = std::min(static_cast<unsigned int>(std::floor(param)), segs - 1);
  u = param - i;
  return Acad::eOk;
}

}  // namespace

Acad::ErrorStatus AcDbPolyline::getPointAtParam(double param, AcGePoint3d& point) const
{
  assertReadEnabled();
  if (mVertices.empty())
    return Acad::eDegenerateGeometry;
  unsigned int i = 0;
  double u = 0.0;
  Acad::ErrorStatus es = locate(roundSeam(param, numSegs(), mClosed), numSegs(), i, u);
  if (es != Acad::eOk)
    return es;
  point = numSegs() == 0 ? toWorld(mVertices[0].point) : toWorld(segOf(mVertices, i).point(u));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getParamAtPoint(const AcGePoint3d& point, double& param) const
{
  assertReadEnabled();
  if (mVertices.empty())
    return Acad::eDegenerateGeometry;
  const double tol = AcGeContext::gTol.equalPoint();
  // In the polyline's own coordinate system z is the height along the normal, so one comparison
  // with the elevation tells whether the point is in the plane.
  const AcGePoint3d e = curve::wcsToEcs(mNormal) * point;
  if (std::fabs(e.z - mElevation) > tol)
    return Acad::eInvalidInput;
  const AcGePoint2d q(e.x, e.y);
  if (numSegs() == 0) {
    if (q.distanceTo(mVertices[0].point) > tol)
      return Acad::eInvalidInput;
    param = 0.0;
    return Acad::eOk;
  }
  // The first matching segment wins, so where the polyline touches or crosses itself the lowest
  // parameter is returned.
  for (unsigned int i = 0; i < numSegs(); ++i) {
    double u = 0.0;
    if (segOf(mVertices, i).isOn(q, tol, u)) {
      param = i + u;
      return Acad::eOk;
    }
  }
  return Acad::eInvalidInput;
}

Acad::ErrorStatus AcDbPolyline::getDistAtParam(double param, double& dist) const
{
  assertReadEnabled();
  if (mVertices.empty())
    return Acad::eDegenerateGeometry;
  unsigned int i = 0;
  double u = 0.0;
  // No wrapping round the seam here: a distance is measured from the start, so a parameter outside
  // the range is an error even on a closed polyline.
  Acad::ErrorStatus es = locate(param, numSegs(), i, u);
  if (es != Acad::eOk)
    return es;
  double d = 0.0;
  for (unsigned int k = 0; k < i; ++k)
    d += segOf(mVertices, k).length();
  // Local parameter is taken as proportional to length within a segment. With lengths 3 and 4,
  // parameter 1.5 gives 3 + 0.5 * 4 = 5.
  if (numSegs() > 0)
    d += u * segOf(mVertices, i).length();
  dist = d;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getParamAtDist(double dist, double& param) const
{
  assertReadEnabled();
  if (mVertices.empty())
    return Acad::eDegenerateGeometry;
  if (!std::isfinite(dist) || dist < 0.0)
    return Acad::eInvalidInput;
  const double tol = AcGeContext::gTol.equalPoint();
  // Inverse of getDistAtParam. With lengths 3 and 4, distance 5 passes segment 0, then gives 1 +
  // (5 - 3) / 4 = 1.5.
  double walked = 0.0;
  for (unsigned int i = 0; i < numSegs(); ++i) {
    const double len = segOf(mVertices, i).length();
    if (dist <= walked + len) {
      // A zero-length segment would divide zero by zero; its start parameter is returned instead.
      param = len > 0.0 ? i + (dist - walked) / len : i;
      return Acad::eOk;
    }
    walked += len;
  }
  // Rounding in the summed lengths may put the full length slightly beyond the end, so an
  // overshoot within the point tolerance still yields the end parameter.
  if (dist > walked + tol)
    return Acad::eInvalidInput;
  param = numSegs();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getFirstDeriv(double param, AcGeVector3d& deriv) const
{
  assertReadEnabled();
  // Also covers the empty polyline. A lone vertex has a point but no direction, hence an error
  // here where getPointAtParam succeeds.
  if (numSegs() == 0)
    return Acad::eDegenerateGeometry;
  unsigned int i = 0;
  double u = 0.0;
  Acad::ErrorStatus es = locate(roundSeam(param, numSegs(), mClosed), numSegs(), i, u);
  if (es == Acad::eOk)
    deriv = toWorld(segOf(mVertices, i).firstDeriv(u));
  return es;
}

Acad::ErrorStatus AcDbPolyline::getSecondDeriv(double param, AcGeVector3d& deriv) const
{
  assertReadEnabled();
  if (numSegs() == 0)
    return Acad::eDegenerateGeometry;
  unsigned int i = 0;
  double u = 0.0;
  Acad::ErrorStatus es = locate(roundSeam(param, numSegs(), mClosed), numSegs(), i, u);
  if (es == Acad::eOk)
    deriv = toWorld(segOf(mVertices, i).secondDeriv(u));
  return es;
}

// The nearest point in the plane; with extend an open polyline goes on
// before its first and after its last segment.
Acad::ErrorStatus AcDbPolyline::getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                                  Adesk::Boolean extend) const
{
  assertReadEnabled();
  if (mVertices.empty())
    return Acad::eDegenerateGeometry;
  const AcGePoint2d q = toPlane(givenPoint);
  const unsigned int segs = numSegs();
  if (segs == 0) {
    pointOnCurve = toWorld(mVertices[0].point);
    return Acad::eOk;
  }
  // A negative value marks that no candidate has been found yet, since distances cannot be
  // negative. On equal distances the earlier segment is kept.
  double best = -1.0;
  AcGePoint2d bestPoint;
  for (unsigned int i = 0; i < segs; ++i) {
    const Seg seg = segOf(mVertices, i);
    // Only the outer ends of an open polyline may run on. With a single segment both flags are
    // true and u is left unclamped on either side.
    const bool first = i == 0 && extend && !mClosed;
    const bool last = i == segs - 1 && extend && !mClosed;
    double u = seg.closestU(q, first || last);
    // The first segment may run below 0 but still stops at 1, and the last may run above 1 but
    // still starts at 0; otherwise an extension would cut past the neighbouring vertex.
    if (!last)
      u = std::min(u, 1.0);
    if (!first)
      u = std::max(u, 0.0);
    const AcGePoint2d p = seg.point(u);
    const double d = p.distanceTo(q);
    if (best < 0.0 || d < best) {
      best = d;
      bestPoint = p;
    }
  }
  pointOnCurve = toWorld(bestPoint);
  return Acad::eOk;
}

// Onto a parallel plane the polyline moves along the direction; onto any
// other plane straight segments stay a polyline in that plane, while arcs
// become elliptical: then the answer is the polyline's exact spline
// projected (its knots still at the vertex parameters).
Acad::ErrorStatus AcDbPolyline::getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& projectionDirection,
                                                  AcDbCurve*& projectedCurve) const
{
  assertReadEnabled();
  // Cleared up front so that the early error returns leave a null pointer rather than the caller's
  // old value.
  projectedCurve = nullptr;
  // A direction lying in the target plane would never reach it, so there is no projection to
  // compute.
  if (!plat::db::ent::finite(projectionDirection) || projectionDirection.isZeroLength() ||
      projectionDirection.isPerpendicularTo(plane.normal()))
    return Acad::eInvalidInput;
  if (!plane.normal().isParallelTo(mNormal)) {
    if (hasBulges()) {
      AcDbSpline* exact = nullptr;
      Acad::ErrorStatus es = getSpline(exact);
      if (es != Acad::eOk)
        return es;
      // The spline is only an intermediate; ownership here frees it whether or not its projection
      // succeeds.
      std::unique_ptr<AcDbSpline> owned(exact);
      es = exact->getProjectedCurve(plane, projectionDirection, projectedCurve);
      if (es == Acad::eOk)
        projectedCurve->setPropertiesFrom(this);
      return es;
    }
    // Projects first, then moves into the target plane's coordinate system, so x and y become the
    // new vertex and z the elevation.
    const AcGeMatrix3d toPlane = curve::wcsToEcs(plane.normal()) * curve::projection(plane, projectionDirection);
    std::vector<Vertex> vertices = mVertices.whole();
    double elevation = 0.0;
    for (Vertex& v : vertices) {
      const AcGePoint3d e = toPlane * toWorld(v.point);
      v.point.set(e.x, e.y);
      // All projected points lie in one plane and share this z, so keeping the last one is enough.
      elevation = e.z;
    }
    AcDbPolyline* flat = newLike(vertices, mClosed);
    // newLike copied this polyline's normal and elevation; they must be replaced, because the
    // vertices are now expressed in the target plane.
    flat->mNormal = plane.normal();
    flat->mElevation = elevation;
    projectedCurve = flat;
    return Acad::eOk;
  }
  // Between parallel planes each point moves by the same vector, so one sample point gives the
  // shift, and bulges stay valid. With normal z, elevation 2, target z = 0 and direction (1, 0,
  // 1), the point (0, 0, 2) lands on (-2, 0, 0) and the shift is (-2, 0, -2).
  const AcGePoint3d base = toWorld(AcGePoint2d(0.0, 0.0));
  const AcGeVector3d shift = base.project(plane, projectionDirection) - base;
  auto* copy = static_cast<AcDbPolyline*>(clone());
  copy->transformBy(AcGeMatrix3d::translation(shift));
  projectedCurve = copy;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getArea(double& area) const
{
  assertReadEnabled();
  if (mVertices.empty())
    return Acad::eDegenerateGeometry;
  const std::size_t n = mVertices.size();
  double twice = 0.0;
  double arcs = 0.0;
  // The shoelace sum includes the edge from last vertex to first even when open, so an open
  // polyline is measured as if closed by a straight line. Points (0,0), (4,0), (4,3) give twice =
  // 12 and area 6.
  for (std::size_t i = 0; i < n; ++i) {
    const AcGePoint2d& a = mVertices[i].point;
    const AcGePoint2d& b = mVertices[(i + 1) % n].point;
    twice += a.x * b.y - b.x * a.y;
    // The closing edge of an open polyline has no segment, so the bulge stored on its last vertex
    // must not contribute.
    if (i < numSegs())
      arcs += segOf(mVertices, static_cast<unsigned int>(i)).arcArea();
  }
  // The arc terms are added before the absolute value is taken, so they enlarge or reduce the
  // polygon's signed area.
  area = std::fabs(0.5 * twice + arcs);
  return Acad::eOk;
}

// Vertex order turned round; a closed polyline keeps its first vertex.
Acad::ErrorStatus AcDbPolyline::reverseCurve()
{
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  assertWriteEnabled();
  const std::size_t n = mVertices.size();
  if (n < 2)
    return Acad::eOk;
  // Filled separately because old vertices are still read after their positions have been
  // rewritten in the new order.
  std::vector<Vertex> reversed(n);
  for (std::size_t j = 0; j < n; ++j) {
    // With 4 vertices the closed order is 0, 3, 2, 1 and the open order 3, 2, 1, 0.
    const std::size_t from = mClosed ? (n - j) % n : n - 1 - j;
    reversed[j] = mVertices.at(from);
    // Bulge and widths describe the segment leaving a vertex, so the copied values belong to the
    // wrong segment now. They stay zero on the last vertex of an open polyline.
    reversed[j].bulge = 0.0;
    reversed[j].startWidth = reversed[j].endWidth = 0.0;
    // New segment j is old segment k run backwards.
    const bool hasSeg = mClosed || j + 1 < n;
    if (hasSeg) {
      // Closed with 4 vertices, new segment 0 joins old vertices 0 and 3, which is old segment 3;
      // open, it joins 3 and 2, which is old segment 2.
      const std::size_t k = mClosed ? n - 1 - j : n - 2 - j;
      // Run backwards, an arc turns the other way and a taper begins at its former end.
      reversed[j].bulge = -mVertices[k].bulge;
      reversed[j].startWidth = mVertices.extra(k).endWidth;
      reversed[j].endWidth = mVertices.extra(k).startWidth;
    }
  }
  mVertices.assign(reversed);
  return Acad::eOk;
}

// Splitting.

std::vector<AcDbPolyline::Vertex> AcDbPolyline::piece(double from, double to) const
{
  // Builds the vertices of the stretch between two parameters. It needs at least one segment, and
  // "to" may exceed the segment count on a closed polyline: with 4 segments, 3 to 5.5 walks
  // segment 3, segment 0 and half of segment 1.
  std::vector<Vertex> out;
  const unsigned int segs = numSegs();
  double t = from;
  while (t < to - kParamTol) {
    // The tolerance lifts a value just short of a vertex onto it, which avoids a sliver segment;
    // u0 is then clamped to 0.
    const double base = std::floor(t + kParamTol);
    const double next = std::min(base + 1.0, to);
    const unsigned int k = static_cast<unsigned int>(static_cast<long long>(base) % segs);
    const double u0 = std::max(t - base, 0.0);
    const double u1 = next - base;
    const Seg seg = segOf(mVertices, k);
    const Vertex v = mVertices.at(k);
    Vertex w;
    w.point = seg.point(u0);
    // Widths vary linearly along the segment, but a bulge does not scale with the fraction, so the
    // partial arc needs its own calculation.
    w.bulge = seg.isArc() ? plat::db::pline::partBulge(v.bulge, u0, u1) : 0.0;
    w.startWidth = v.startWidth + (v.endWidth - v.startWidth) * u0;
    w.endWidth = v.startWidth + (v.endWidth - v.startWidth) * u1;
    // The id goes along only with a vertex taken over from the original; a point created by a cut
    // gets 0.
    w.id = u0 == 0.0 ? v.id : 0;
    out.push_back(w);
    t = next;
  }
  // Stepping back by the tolerance makes a whole number the end of the preceding segment: "to" = 3
  // gives segment 2 at 1.0, since an open polyline with 3 segments has no segment 3.
  const double base = std::min(std::floor(to - kParamTol), static_cast<double>(2 * segs));
  const unsigned int k = static_cast<unsigned int>(static_cast<long long>(std::max(base, 0.0)) % segs);
  Vertex last;
  last.point = segOf(mVertices, k).point(to - std::max(base, 0.0));
  out.push_back(last);
  return out;
}

// Returns a newly allocated polyline carrying this one's plane and general properties; whoever
// receives the pointer becomes responsible for it.
AcDbPolyline* AcDbPolyline::newLike(const std::vector<Vertex>& vertices, bool closed) const
{
  auto* result = new AcDbPolyline();
  result->setPropertiesFrom(this);
  result->mVertices.assign(vertices);
  result->mNormal = mNormal;
  result->mElevation = mElevation;
  plat::db::keepThickness(result, plat::db::thicknessOf(this));
  result->mPlinegen = mPlinegen;
  result->mClosed = closed;
  return result;
}

// An open polyline gives the pieces between its start, the parameters and
// its end; a closed one the pieces between the parameters in turn, the
// last running over the start to the first parameter.
Acad::ErrorStatus AcDbPolyline::getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const
{
  assertReadEnabled();
  const unsigned int segs = numSegs();
  if (segs == 0)
    return Acad::eDegenerateGeometry;
  std::vector<double> cuts;
  for (int i = 0; i < params.length(); ++i) {
    if (!std::isfinite(params[i]) || params[i] < -kParamTol || params[i] > segs + kParamTol)
      return Acad::eInvalidInput;
    cuts.push_back(std::min(std::max(params[i], 0.0), static_cast<double>(segs)));
  }
  // Sorting has to precede the merge, which compares neighbours and expects b - a not to be
  // negative.
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end(), [](double a, double b) { return b - a < kParamTol; }), cuts.end());
  if (mClosed) {
    // On a closed polyline the end parameter is the same point as 0. With 4 segments, cuts 2 and 4
    // become 0 and 2, giving the pieces 0 to 2 and 2 to 4.
    if (!cuts.empty() && cuts.back() > segs - kParamTol) {
      cuts.pop_back();
      if (cuts.empty() || cuts.front() > kParamTol)
        cuts.insert(cuts.begin(), 0.0);
    }
    // Without a cut a closed polyline has nowhere to open. A single cut is enough and yields one
    // open piece covering the whole loop.
    if (cuts.empty())
      return Acad::eInvalidInput;
    for (std::size_t i = 0; i < cuts.size(); ++i) {
      const double from = cuts[i];
      const double to = i + 1 < cuts.size() ? cuts[i + 1] : cuts.front() + segs;
      curveSegments.append(newLike(piece(from, to), false));
    }
    return Acad::eOk;
  }
  // Cuts at either end are dropped, as they would produce empty pieces; if none remain, the result
  // is one copy of the whole polyline.
  std::vector<double> bounds{0.0};
  for (double c : cuts)
    if (c > kParamTol && c < segs - kParamTol)
      bounds.push_back(c);
  bounds.push_back(segs);
  for (std::size_t i = 0; i + 1 < bounds.size(); ++i)
    curveSegments.append(newLike(piece(bounds[i], bounds[i + 1]), false));
  return Acad::eOk;
}

// Extending.

Acad::ErrorStatus AcDbPolyline::extend(double newParam)
{
  assertReadEnabled();
  const unsigned int segs = numSegs();
  if (mClosed)
    return Acad::eNotApplicable;
  if (segs == 0)
    return Acad::eDegenerateGeometry;
  // Only parameters outside the present range are accepted, so this can lengthen the polyline but
  // not trim it.
  if (!std::isfinite(newParam) || (newParam >= 0.0 && newParam <= segs))
    return Acad::eInvalidInput;
  const bool atStart = newParam < 0.0;
  const unsigned int k = atStart ? 0 : segs - 1;
  const Seg seg = segOf(mVertices, k);
  if (seg.a.isEqualTo(seg.b))
    return Acad::eDegenerateGeometry;
  // Local parameter on the end segment: with 3 segments, 3.5 gives k = 2 and u = 1.5, while -0.5
  // gives k = 0 and u = -0.5.
  const double u = atStart ? newParam : newParam - k;
  // The lengthened arc must stay under a full turn, as a bulge cannot describe a complete circle.
  // A half circle may go to u = 1.5 (270 degrees) but not to u = 2.
  if (seg.isArc() && std::fabs(seg.sweep() * (atStart ? 1.0 - u : u)) >= curve::kTwoPi)
    return Acad::eInvalidInput;
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  assertWriteEnabled();
  const AcGePoint2d p = seg.point(u);
  if (atStart) {
    // The bulge must change together with the end point: the same bulge over a longer chord would
    // give a different circle.
    if (seg.isArc())
      mVertices[0].bulge = plat::db::pline::partBulge(seg.bulge, u, 1.0);
    mVertices[0].point = p;
  } else {
    if (seg.isArc())
      mVertices[k].bulge = plat::db::pline::partBulge(seg.bulge, 0.0, u);
    mVertices[k + 1].point = p;
  }
  return Acad::eOk;
}

// The point must lie on the extension of the first (or last) segment: its
// line, or its circle.
Acad::ErrorStatus AcDbPolyline::extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint)
{
  assertReadEnabled();
  const unsigned int segs = numSegs();
  if (mClosed)
    return Acad::eNotApplicable;
  if (segs == 0)
    return Acad::eDegenerateGeometry;
  const double tol = AcGeContext::gTol.equalPoint();
  const AcGePoint3d e = curve::wcsToEcs(mNormal) * toPoint;
  if (std::fabs(e.z - mElevation) > tol)
    return Acad::eInvalidInput;
  const AcGePoint2d q(e.x, e.y);
  const unsigned int k = extendStart ? 0 : segs - 1;
  const Seg seg = segOf(mVertices, k);
  double u = 0.0;
  if (seg.isArc()) {
    if (std::fabs(q.distanceTo(seg.center()) - seg.radius()) > tol)
      return Acad::eInvalidInput;
    // The angle from the start in the arc's sense, taken beyond the end
    // (extending the end) or before the start.
    const AcGeVector2d sv = seg.a - seg.center();
    const AcGeVector2d qv = q - seg.center();
    double along = std::atan2(qv.y, qv.x) - std::atan2(sv.y, sv.x);
    if (seg.sweep() < 0.0)
      along = -along;
    along = std::fmod(along, curve::kTwoPi);
    if (along < 0.0)
      along += curve::kTwoPi;
    const double s = std::fabs(seg.sweep());
    // The angle lies in [0, 2 pi), so going before the start means subtracting a turn. On a 90
    // degree arc, a point at 270 degrees gives u = -1 for the start and u = 3 for the end. A point
    // already on the arc is refused by extend(param), as in range for the end or as a full turn
    // for the start.
    u = extendStart ? (along - curve::kTwoPi) / s : along / s;
  } else {
    const AcGeVector2d d = seg.b - seg.a;
    // Projects the point onto the segment's line; the distance check that follows rejects points
    // beside that line.
    u = (q - seg.a).dotProduct(d) / d.dotProduct(d);
    if (seg.point(u).distanceTo(q) > tol)
      return Acad::eInvalidInput;
  }
  const double param = k + u;
  return extend(param);
}
