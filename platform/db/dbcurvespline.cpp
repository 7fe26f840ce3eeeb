// Exact spline forms of the standard curves: lines as degree-1 splines,
// circles, arcs and ellipses as rational quadratic pieces of at most a
// quarter turn, polylines piece by piece (straight polylines of degree 1,
// polylines with bulges of degree 2 with their arcs rational). Knots lie at
// the curves' own parameters where pieces meet (a line at 0 and its length,
// arcs and ellipses at their angles, polylines at their vertices).
#include "db/dbarc.h"
#include "db/dbcircle.h"
#include "db/dbcurve.h"
#include "db/dbellipse.h"
#include "db/dbline.h"
#include "db/dbpline.h"
#include "db/dbpoly2d.h"
#include "db/dbpoly3d.h"
#include "db/dbspline.h"
#include "ge/gearc3d.h"
#include "splinehelp.h"
#include "stdenthelp.h"

#include "gi/stepcount.h"

#include <cmath>

namespace {

using Nurbs = AcDbSpline::Nurbs;

// Appends the quadratic pieces of centre + cos t a + sin t b for t from t0
// to t1 (knots at t0, t1 and between), after the piece's first point when
// the spline already holds points.
void appendConic(Nurbs& n, const AcGePoint3d& centre, const AcGeVector3d& a, const AcGeVector3d& b, double t0,
                 double t1)
{
  // The sweep may have either sign here: pieces are counted on its absolute value and step keeps
  // the sign.
  const double sweep = t1 - t0;
  // One piece for each quarter turn begun: a full circle gives 2pi / (pi/2) = 4, a sweep of 3pi/4
  // gives 1.5, so 2. The 1e-12 keeps rounding just above a whole number from adding a piece, and
  // max keeps a tiny sweep from ending with none.
  const int pieces = std::max(1, static_cast<int>(plat::gi::stepCount(std::ceil(std::fabs(sweep) / (M_PI / 2.0) - 1e-12))));
  const double step = sweep / pieces;
  // The weight that makes a quadratic piece follow the conic exactly is the cosine of half its
  // angle, about 0.7071 for a quarter turn.
  const double w = std::cos(step / 2.0);
  const auto at = [&](double t) { return centre + a * std::cos(t) + b * std::sin(t); };
  // A spline that already holds points must end at at(t0): its last point then serves as this
  // piece's first, and its knots already stand at the joint.
  if (n.points.empty()) {
    n.points.push_back(at(t0));
    n.weights.push_back(1.0);
    n.knots.assign(3, t0);
  }
  for (int i = 0; i < pieces; ++i) {
    // The last piece ends at t1 itself, not at a sum of steps, so the end knot carries no
    // rounding.
    const double s = t0 + step * i, e = i + 1 == pieces ? t1 : t0 + step * (i + 1);
    const double m = 0.5 * (s + e);
    // The middle control point lies where the tangents at both ends meet, which is the curve's
    // middle pushed out from the centre by 1/w. On a unit circle's first quarter that is (0.7071,
    // 0.7071) / 0.7071 = (1, 1). The point is stored undivided by any weight, which goes into its
    // own list.
    n.points.push_back(centre + (a * std::cos(m) + b * std::sin(m)) / w);
    n.weights.push_back(w);
    n.points.push_back(at(e));
    n.weights.push_back(1.0);
    // A double knot at degree 2 makes the curve pass through the joint. A full circle has 1 + 4 *
    // 2 = 9 points and, with the closing knot, 3 + 8 + 1 = 12 knots, the points plus degree plus
    // one.
    n.knots.push_back(e);
    n.knots.push_back(e);
  }
}

// Closes the knots of a quadratic spline: the last knot three-fold.
void closeQuadratic(Nurbs& n)
{
  // The pieces leave their last knot double, so this runs once, after the last of them; earlier it
  // would break the curve at a joint. The knots must not be empty.
  n.knots.push_back(n.knots.back());
}

// Angles must rise from t0 to t1, and the negated test turns away NaN as well. On failure n stays
// as it was; on success it is started afresh, so callers set closed only afterwards.
Acad::ErrorStatus conic(const AcGePoint3d& centre, const AcGeVector3d& a, const AcGeVector3d& b, double t0,
                        double t1, Nurbs& n)
{
  if (a.isZeroLength() || b.isZeroLength() || !(t1 > t0))
    return Acad::eDegenerateGeometry;
  n = Nurbs();
  n.degree = 2;
  appendConic(n, centre, a, b, t0, t1);
  closeQuadratic(n);
  return Acad::eOk;
}

Acad::ErrorStatus fromLine(const AcDbLine& line, Nurbs& n)
{
  const AcGePoint3d s = line.startPoint(), e = line.endPoint();
  const double length = s.distanceTo(e);
  // Written as a negation so that a NaN length is refused along with zero.
  if (!(length > 0.0))
    return Acad::eDegenerateGeometry;
  n = Nurbs();
  n.degree = 1;
  n.points = {s, e};
  // Running the knots to the length makes the parameter the distance from the start. Weights stay
  // empty, as in each degree-1 form here.
  n.knots = {0.0, 0.0, length, length};
  return Acad::eOk;
}

Acad::ErrorStatus fromCircle(const AcDbCircle& circle, Nurbs& n)
{
  AcGeVector3d x, y;
  plat::db::stdent::planeAxes(circle.normal(), x, y);
  const double r = circle.radius();
  Acad::ErrorStatus es = conic(circle.center(), x * r, y * r, 0.0, 2.0 * M_PI, n);
  n.closed = true;
  return es;
}

Acad::ErrorStatus fromArc(const AcDbArc& arc, Nurbs& n)
{
  AcGeVector3d x, y;
  plat::db::stdent::planeAxes(arc.normal(), x, y);
  const double r = arc.radius();
  double t0 = 0.0, t1 = 0.0;
  // The arc's parameters serve directly as angles from the x axis of planeAxes, so the spline
  // keeps the arc's own parameters.
  arc.getStartParam(t0);
  arc.getEndParam(t1);
  return conic(arc.center(), x * r, y * r, t0, t1, n);
}

Acad::ErrorStatus fromEllipse(const AcDbEllipse& ellipse, Nurbs& n)
{
  double t0 = 0.0, t1 = 0.0;
  Acad::ErrorStatus es = ellipse.getStartParam(t0);
  if (es == Acad::eOk)
    es = ellipse.getEndParam(t1);
  if (es != Acad::eOk)
    return es;
  // The two axes go in with their own lengths, which is all that sets an ellipse apart from a
  // circle in appendConic.
  es = conic(ellipse.center(), ellipse.majorAxis(), ellipse.minorAxis(), t0, t1, n);
  n.closed = ellipse.isClosed() != 0;
  return es;
}

Acad::ErrorStatus fromPolyline(const AcDbPolyline& pline, Nurbs& n)
{
  const unsigned int verts = pline.numVerts();
  // A closed polyline has one more segment, from the last vertex back to the first. The count is
  // unsigned, so zero vertices are caught before 1 is taken off.
  const unsigned int segments = pline.isClosed() ? verts : (verts > 0 ? verts - 1 : 0);
  bool arcs = false;
  bool any = false;
  // A first pass over the segments settles the degree, since one arc puts the whole spline at
  // degree 2. Without a single line or arc there is nothing to convert.
  for (unsigned int i = 0; i < segments; ++i) {
    const AcDbPolyline::SegType type = pline.segType(i);
    arcs = arcs || type == AcDbPolyline::kArc;
    any = any || type == AcDbPolyline::kArc || type == AcDbPolyline::kLine;
  }
  if (!any)
    return Acad::eDegenerateGeometry;
  n = Nurbs();
  n.closed = pline.isClosed() != 0;
  if (!arcs) {
    // Degree 1 through the vertices; coincident neighbours are dropped.
    n.degree = 1;
    // One vertex more than segments is visited, and the remainder brings a closed polyline back to
    // vertex 0. A dropped vertex leaves its knot out too: with vertices 1 and 2 of four
    // coinciding, an open polyline gets three points and the knots 0, 0, 1, 3, 3.
    for (unsigned int i = 0; i <= segments; ++i) {
      AcGePoint3d p;
      pline.getPointAt(i % verts, p);
      if (!n.points.empty() && p.isEqualTo(n.points.back()))
        continue;
      if (n.knots.empty())
        n.knots.push_back(static_cast<double>(i));
      n.points.push_back(p);
      n.knots.push_back(static_cast<double>(i));
    }
    n.knots.push_back(n.knots.back());
    return Acad::eOk;
  }
  n.degree = 2;
  // Segments that are neither line nor arc add no points and no knots, so the next segment's span
  // starts at the last knot laid.
  for (unsigned int i = 0; i < segments; ++i) {
    const AcDbPolyline::SegType type = pline.segType(i);
    const double k0 = i, k1 = i + 1.0;
    if (type == AcDbPolyline::kArc) {
      AcGeCircArc3d arc;
      pline.getArcSegAt(i, arc);
      // Reference vector and its quarter turn about the normal, both a radius long, make
      // appendConic's angle the arc's own.
      const AcGeVector3d a = arc.refVec() * arc.radius();
      const AcGeVector3d b = arc.normal().crossProduct(arc.refVec()) * arc.radius();
      // The arc's pieces with knots on [k0, k1]: its angles mapped linearly.
      Nurbs piece;
      piece.degree = 2;
      appendConic(piece, arc.center(), a, b, arc.startAng(), arc.endAng());
      // For a half circle from 0 to pi on segment 2 the scale is 1/pi, which puts the knot at pi/2
      // on 2.5.
      const double scale = (k1 - k0) / (arc.endAng() - arc.startAng());
      if (n.points.empty()) {
        n.points.push_back(piece.points.front());
        n.weights.push_back(1.0);
        n.knots.assign(3, k0);
      }
      // The piece's first point and its three starting knots are left out: they repeat the end of
      // what n already holds.
      for (std::size_t j = 1; j < piece.points.size(); ++j) {
        n.points.push_back(piece.points[j]);
        n.weights.push_back(piece.weights[j]);
      }
      for (std::size_t j = 3; j < piece.knots.size(); ++j)
        n.knots.push_back(k0 + (piece.knots[j] - arc.startAng()) * scale);
      // The end knots are set outright, so the vertex lies at its whole number whatever the
      // scaling rounded to.
      n.knots.back() = k1;
      n.knots[n.knots.size() - 2] = k1;
    } else if (type == AcDbPolyline::kLine) {
      AcGePoint3d a, b;
      pline.getPointAt(i, a);
      pline.getPointAt((i + 1) % verts, b);
      if (n.points.empty()) {
        n.points.push_back(a);
        n.weights.push_back(1.0);
        n.knots.assign(3, k0);
      }
      // A straight segment raised to degree 2: the middle control point at the midpoint, weight 1,
      // keeps it straight and evenly paced.
      n.points.push_back(a + (b - a) * 0.5);
      n.weights.push_back(1.0);
      n.points.push_back(b);
      n.weights.push_back(1.0);
      n.knots.push_back(k1);
      n.knots.push_back(k1);
    }
  }
  closeQuadratic(n);
  return Acad::eOk;
}

// A polyline known through its curve protocol: vertex i at parameter i,
// each segment straight or (mayBulge) a circular arc about the normal whose
// middle lies at the segment's middle parameter.
Acad::ErrorStatus fromVertexCurve(const AcDbCurve& curve, const AcGeVector3d& normal, bool mayBulge, Nurbs& n)
{
  double start = 0.0, end = 0.0;
  Acad::ErrorStatus es = curve.getStartParam(start);
  if (es == Acad::eOk)
    es = curve.getEndParam(end);
  if (es != Acad::eOk)
    return es;
  // Parameters come as doubles, so their span is rounded to the nearest count rather than cut off.
  const int segments = static_cast<int>(std::lround(end - start));
  if (segments < 1)
    return Acad::eDegenerateGeometry;
  std::vector<AcGePoint3d> pts;
  std::vector<double> bulges;
  std::vector<double> params;
  for (int i = 0; i <= segments; ++i) {
    AcGePoint3d p;
    if ((es = curve.getPointAtParam(start + i, p)) != Acad::eOk)
      return es;
    if (!pts.empty() && p.isEqualTo(pts.back()))
      continue;
    double bulge = 0.0;
    if (mayBulge && !pts.empty()) {
      AcGePoint3d mid;
      if ((es = curve.getPointAtParam(start + i - 0.5, mid)) != Acad::eOk)
        return es;
      const AcGeVector3d chord = p - pts.back();
      // Chord cross normal points to the right of travel: along +x with normal +z it is -y. A
      // positive sagitta is thus a counter-clockwise arc, and a half circle over a chord of 2 has
      // sagitta 1 and bulge 2 * 1 / 2 = 1.
      const AcGeVector3d right = chord.crossProduct(normal.normal());
      const double sagitta = (mid - (pts.back() + chord * 0.5)).dotProduct(right.normal());
      if (std::fabs(sagitta) > 1e-12 * chord.length())
        bulge = 2.0 * sagitta / chord.length();
    }
    // bulges[i] belongs to the segment from pts[i] to pts[i + 1], so the first point adds none.
    if (!pts.empty())
      bulges.push_back(bulge);
    pts.push_back(p);
    params.push_back(start + i);
  }
  if (pts.size() < 2)
    return Acad::eDegenerateGeometry;
  n = Nurbs();
  n.closed = curve.isClosed() != 0;
  bool arcs = false;
  for (double b : bulges)
    arcs = arcs || b != 0.0;
  if (!arcs) {
    n.degree = 1;
    n.points = pts;
    n.knots.push_back(params.front());
    n.knots.insert(n.knots.end(), params.begin(), params.end());
    n.knots.push_back(params.back());
    return Acad::eOk;
  }
  n.degree = 2;
  n.points.push_back(pts.front());
  n.weights.push_back(1.0);
  n.knots.assign(3, params.front());
  // An arc is rebuilt from three points, the middle one set off the chord by half the bulge times
  // the chord, which undoes the bulge's formula above.
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
    const double k0 = params[i], k1 = params[i + 1];
    if (bulges[i] == 0.0) {
      n.points.push_back(pts[i] + (pts[i + 1] - pts[i]) * 0.5);
      n.weights.push_back(1.0);
      n.points.push_back(pts[i + 1]);
      n.weights.push_back(1.0);
      n.knots.push_back(k1);
      n.knots.push_back(k1);
      continue;
    }
    // The arc of the bulge, in pieces of at most a quarter turn.
    const AcGeCircArc3d arc(pts[i], pts[i] + (pts[i + 1] - pts[i]) * 0.5 +
                                       normal.normal().crossProduct(pts[i + 1] - pts[i]) * (-0.5 * bulges[i]),
                            pts[i + 1]);
    Nurbs piece;
    piece.degree = 2;
    appendConic(piece, arc.center(), arc.refVec() * arc.radius(),
                arc.normal().crossProduct(arc.refVec()) * arc.radius(), arc.startAng(), arc.endAng());
    const double scale = (k1 - k0) / (arc.endAng() - arc.startAng());
    for (std::size_t j = 1; j < piece.points.size(); ++j) {
      n.points.push_back(piece.points[j]);
      n.weights.push_back(piece.weights[j]);
    }
    for (std::size_t j = 3; j < piece.knots.size(); ++j)
      n.knots.push_back(k0 + (piece.knots[j] - arc.startAng()) * scale);
    n.knots.back() = k1;
    n.knots[n.knots.size() - 2] = k1;
  }
  closeQuadratic(n);
  return Acad::eOk;
}

}  // namespace

// Tries the kinds in turn and leaves spline null on each failure. A kind outside the chain gives
// eNotApplicable. The Z axis passed for a 3D polyline has no effect, as its segments are taken as
// straight.
Acad::ErrorStatus AcDbCurve::getSpline(AcDbSpline*& spline) const
{
  assertReadEnabled();
  spline = nullptr;
  Nurbs n;
  Acad::ErrorStatus es = Acad::eNotApplicable;
  if (const auto* line = AcDbLine::cast(this))
    es = fromLine(*line, n);
  else if (const auto* circle = AcDbCircle::cast(this))
    es = fromCircle(*circle, n);
  else if (const auto* arc = AcDbArc::cast(this))
    es = fromArc(*arc, n);
  else if (const auto* ellipse = AcDbEllipse::cast(this))
    es = fromEllipse(*ellipse, n);
  else if (const auto* pline = AcDbPolyline::cast(this))
    es = fromPolyline(*pline, n);
  else if (const auto* pline2d = AcDb2dPolyline::cast(this))
    es = fromVertexCurve(*pline2d, pline2d->normal(), true, n);
  else if (AcDb3dPolyline::cast(this) != nullptr)
    es = fromVertexCurve(*this, AcGeVector3d::kZAxis, false, n);
  if (es != Acad::eOk)
    return es;
  spline = plat::db::spline::fromNurbs(n);
  if (spline == nullptr)
    return Acad::eDegenerateGeometry;
  spline->setPropertiesFrom(this);
  return Acad::eOk;
}
