#include "db/dbarc.h"
#include "db/dbcircle.h"
#include "db/dbcurve.h"
#include "db/dbline.h"
#include "db/dbpline.h"
#include "db/dbpoly2d.h"
#include "db/dbpoly3d.h"
#include "db/dbray.h"
#include "dbcurvehelp.h"
#include "dbplineseg.h"
#include "entityhelp.h"
#include "ge/geplane.h"

#include <boost/container/small_vector.hpp>

#include <cmath>
#include <limits>
#include <memory>

// Intersections of the standard curves, piece by piece: each curve is a
// run of straight pieces and circular arcs.

namespace curve = plat::db::curve;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

struct Piece {
  bool arc = false;
  // Straight: p + t d for t in [t0, t1] (infinite bounds for lines and rays).
  AcGePoint3d p;
  AcGeVector3d d;
  double t0 = 0.0;
  double t1 = 1.0;
  // Arc: centre, unit normal, radius, plane axes; counter-clockwise from a0
  // by sweep (2pi and more: the whole circle).
  AcGePoint3d c;
  AcGeVector3d n;
  double r = 0.0;
  AcGeVector3d x;
  AcGeVector3d y;
  double a0 = 0.0;
  double sweep = curve::kTwoPi;
};

Piece straight(const AcGePoint3d& a, const AcGePoint3d& b)
{
  Piece s;
  s.p = a;
  s.d = b - a;
  return s;
}

Piece circular(const AcGePoint3d& c, const AcGeVector3d& n, double r, double a0, double sweep)
{
  Piece s;
  s.arc = true;
  s.c = c;
  s.n = n.normal();
  s.r = r;
  s.x = curve::ecsXAxis(s.n);
  s.y = s.n.crossProduct(s.x);
  s.a0 = a0;
  s.sweep = sweep;
  return s;
}

// The pieces of a curve, and the points found: a curve of a drawing has
// few, kept without asking the heap for room.
using Pieces = boost::container::small_vector<Piece, 16>;
using Points = boost::container::small_vector<AcGePoint3d, 8>;

void extendPiece(Piece& s, bool atStart, bool atEnd)
{
  if (s.arc) {
    s.sweep = curve::kTwoPi * 2.0;
    return;
  }
  if (atStart)
    s.t0 = -kInf;
  if (atEnd)
    s.t1 = kInf;
}

// The pieces of a lightweight polyline, straight from its segments: those
// of the lines and arcs its explode makes, with their values as those
// entities keep them, without making them.
void polylinePieces(const AcDbPolyline* pl, Pieces& out)
{
  const unsigned int n = pl->numVerts();
  if (n < 2)
    return;
  const unsigned int segs = pl->isClosed() ? n : n - 1;
  out.reserve(out.size() + segs);
  const AcGeVector3d normal = pl->normal();
  const double elevation = pl->elevation();
  plat::db::pline::Seg seg;
  pl->getPointAt(0, seg.b);
  for (unsigned int i = 0; i < segs; ++i) {
    seg.a = seg.b;
    pl->getPointAt((i + 1) % n, seg.b);
    pl->getBulgeAt(i, seg.bulge);
    if (seg.a.isEqualTo(seg.b))
      continue;
    if (!seg.isArc()) {
      out.push_back(straight(plat::db::pline::toWorld(normal, elevation, seg.a),
                             plat::db::pline::toWorld(normal, elevation, seg.b)));
      continue;
    }
    double a0 = 0.0, a1 = 0.0;
    plat::db::pline::explodedArcAngles(seg, a0, a1);
    const double r = seg.radius();
    a0 = curve::normalizeAngle(a0);
    a1 = curve::normalizeAngle(a1);
    out.push_back(circular(plat::db::pline::toWorld(normal, elevation, seg.center()), plat::db::ent::normalOrZ(normal),
                           std::isfinite(r) && r > 0.0 ? r : 0.0, a0, curve::arcSweep(a0, a1)));
  }
}

// The pieces of a standard curve; false for other entities.
bool piecesOf(const AcDbEntity* entity, bool extend, Pieces& out)
{
  // Lightweight polylines, the most asked, first; the kinds exclude each other.
  const bool polyline = AcDbPolyline::cast(entity) != nullptr;
  if (!polyline) {
    if (const auto* line = AcDbLine::cast(entity)) {
      out.push_back(straight(line->startPoint(), line->endPoint()));
      if (extend)
        extendPiece(out.back(), true, true);
      return true;
    }
    if (const auto* ray = AcDbRay::cast(entity)) {
      Piece s = straight(ray->basePoint(), ray->basePoint() + ray->unitDir());
      s.t1 = kInf;
      if (extend)
        s.t0 = -kInf;
      out.push_back(s);
      return true;
    }
    if (const auto* arc = AcDbArc::cast(entity)) {
      out.push_back(circular(arc->center(), arc->normal(), arc->radius(), arc->startAngle(), arc->totalAngle()));
      if (extend)
        extendPiece(out.back(), true, true);
      return true;
    }
    if (const auto* circle = AcDbCircle::cast(entity)) {
      out.push_back(circular(circle->center(), circle->normal(), circle->radius(), 0.0, curve::kTwoPi * 2.0));
      return true;
    }
  }
  if (!polyline && AcDb2dPolyline::cast(entity) == nullptr && AcDb3dPolyline::cast(entity) == nullptr)
    return false;
  // A polyline: its exploded lines and arcs, the end ones extended when asked.
  AcDbVoidPtrArray parts;
  const AcDbCurve* self = static_cast<const AcDbCurve*>(entity);
  const std::size_t first = out.size();
  if (polyline) {
    // As the polyline's own explode, not a derived class's, gives them.
    polylinePieces(static_cast<const AcDbPolyline*>(entity), out);
  } else if (const auto* p2 = AcDb2dPolyline::cast(entity)) {
    p2->AcDb2dPolyline::subExplode(parts);
  } else {
    AcDb3dPolyline::cast(entity)->AcDb3dPolyline::subExplode(parts);
  }
  for (int i = 0; i < parts.length(); ++i) {
    std::unique_ptr<AcDbEntity> part(static_cast<AcDbEntity*>(parts[i]));
    piecesOf(part.get(), false, out);
  }
  if (extend && !self->isClosed() && out.size() > first) {
    // Extension goes on from the polyline's ends only.
    Piece& head = out[first];
    if (head.arc)
      extendPiece(head, true, true);
    else
      head.t0 = -kInf;
    Piece& tail = out.back();
    if (tail.arc)
      extendPiece(tail, true, true);
    else
      tail.t1 = kInf;
  }
  return true;
}

bool withinParam(const Piece& s, double t, double tol)
{
  const double slack = tol / std::max(s.d.length(), 1e-300);
  return t >= s.t0 - slack && t <= s.t1 + slack;
}

bool withinArc(const Piece& s, const AcGePoint3d& pt, double tol)
{
  if (s.sweep >= curve::kTwoPi)
    return true;
  const AcGeVector3d v = pt - s.c;
  const double angle = std::atan2(v.dotProduct(s.y), v.dotProduct(s.x));
  const double along = curve::angleFrom(s.a0, angle) - s.a0;
  const double slack = tol / std::max(s.r, 1e-300);
  return along <= s.sweep + slack || along >= curve::kTwoPi - slack;
}

void add(AcGePoint3dArray& points, const AcGePoint3d& pt)
{
  for (int i = 0; i < points.length(); ++i)
    if (points[i].isEqualTo(pt))
      return;
  points.append(pt);
}

// The points two pieces' lines or circles have in common: two at most,
// kept where they are worked out.
class Hits {
public:
  void push_back(const AcGePoint3d& pt) { mPoints[mCount++] = pt; }
  const AcGePoint3d* begin() const { return mPoints; }
  const AcGePoint3d* end() const { return mPoints + mCount; }

private:
  AcGePoint3d mPoints[2];
  int mCount = 0;
};

void lineLine(const Piece& a, const Piece& b, double tol, Hits& hits)
{
  const AcGeVector3d w = a.p - b.p;
  const double aa = a.d.dotProduct(a.d);
  const double ab = a.d.dotProduct(b.d);
  const double bb = b.d.dotProduct(b.d);
  const double aw = a.d.dotProduct(w);
  const double bw = b.d.dotProduct(w);
  const double denom = aa * bb - ab * ab;
  if (aa <= 0.0 || bb <= 0.0 || denom <= 1e-14 * aa * bb)
    return;  // parallel: overlaps give no single points
  const double s = (ab * bw - bb * aw) / denom;
  const double t = (aa * bw - ab * aw) / denom;
  const AcGePoint3d pa = a.p + a.d * s;
  const AcGePoint3d pb = b.p + b.d * t;
  if (pa.distanceTo(pb) <= tol && withinParam(a, s, tol) && withinParam(b, t, tol))
    hits.push_back(pa);
}

// The common points of a straight piece's line and an arc's circle.
void lineCircle(const Piece& l, const Piece& c, double tol, Hits& hits)
{
  const double dn = l.d.dotProduct(c.n);
  if (std::fabs(dn) > 1e-12 * l.d.length()) {
    const double t = (c.c - l.p).dotProduct(c.n) / dn;
    const AcGePoint3d pt = l.p + l.d * t;
    if (std::fabs(pt.distanceTo(c.c) - c.r) <= tol)
      hits.push_back(pt);
    return;
  }
  if (std::fabs((l.p - c.c).dotProduct(c.n)) > tol)
    return;
  const AcGeVector3d w = l.p - c.c;
  const double qa = l.d.dotProduct(l.d);
  const double qb = 2.0 * w.dotProduct(l.d);
  const double qc = w.dotProduct(w) - c.r * c.r;
  const double disc = qb * qb - 4.0 * qa * qc;
  if (qa <= 0.0)
    return;
  // Touching within the tolerance counts once.
  const double closest = -qb / (2.0 * qa);
  const AcGePoint3d foot = l.p + l.d * closest;
  if (disc < 0.0) {
    if (std::fabs(foot.distanceTo(c.c) - c.r) <= tol)
      hits.push_back(foot);
    return;
  }
  const double root = std::sqrt(disc);
  hits.push_back(l.p + l.d * ((-qb - root) / (2.0 * qa)));
  hits.push_back(l.p + l.d * ((-qb + root) / (2.0 * qa)));
}

void circleCircle(const Piece& a, const Piece& b, double tol, Hits& hits)
{
  if (a.n.isParallelTo(b.n)) {
    if (std::fabs((b.c - a.c).dotProduct(a.n)) > tol)
      return;
    const AcGeVector3d d = b.c - a.c;
    const double dist = d.length();
    if (dist <= tol)
      return;  // concentric: no single points
    if (dist > a.r + b.r + tol || dist < std::fabs(a.r - b.r) - tol)
      return;
    const double along = (a.r * a.r - b.r * b.r + dist * dist) / (2.0 * dist);
    const double h = std::sqrt(std::max(a.r * a.r - along * along, 0.0));
    const AcGeVector3d u = d / dist;
    const AcGeVector3d v = a.n.crossProduct(u);
    const AcGePoint3d m = a.c + u * along;
    hits.push_back(m + v * h);
    if (h > tol)
      hits.push_back(m - v * h);
    return;
  }
  // The line where the planes meet, met by the first circle; the points
  // on the second circle too.
  const AcGeVector3d u = a.n.crossProduct(b.n);
  const double da = a.n.dotProduct(a.c - AcGePoint3d::kOrigin);
  const double db = b.n.dotProduct(b.c - AcGePoint3d::kOrigin);
  const AcGeVector3d base = (b.n.crossProduct(u) * da + u.crossProduct(a.n) * db) / u.lengthSqrd();
  Piece line;
  line.p = AcGePoint3d::kOrigin + base;
  line.d = u;
  line.t0 = -kInf;
  line.t1 = kInf;
  Hits onA;
  lineCircle(line, a, tol, onA);
  for (const AcGePoint3d& pt : onA)
    if (std::fabs(pt.distanceTo(b.c) - b.r) <= tol)
      hits.push_back(pt);
}

void intersectPieces(const Piece& a, const Piece& b, double tol, Points& out)
{
  Hits hits;
  if (!a.arc && !b.arc)
    lineLine(a, b, tol, hits);
  else if (!a.arc)
    lineCircle(a, b, tol, hits);
  else if (!b.arc)
    lineCircle(b, a, tol, hits);
  else
    circleCircle(a, b, tol, hits);
  for (const AcGePoint3d& pt : hits) {
    auto inside = [&](const Piece& s) {
      if (s.arc)
        return withinArc(s, pt, tol);
      const double l2 = s.d.lengthSqrd();
      return l2 > 0.0 && withinParam(s, (pt - s.p).dotProduct(s.d) / l2, tol);
    };
    if (inside(a) && inside(b))
      out.push_back(pt);
  }
}

// The standard curves themselves; a class derived from one may answer
// intersections its own way and is asked itself.
bool isStandard(const AcDbEntity* entity)
{
  const AcRxClass* cls = entity->isA();
  return cls == AcDbLine::desc() || cls == AcDbRay::desc() || cls == AcDbArc::desc() || cls == AcDbCircle::desc() ||
         cls == AcDbPolyline::desc() || cls == AcDb2dPolyline::desc() || cls == AcDb3dPolyline::desc();
}

// Guards the hand-over to the other entity against a hand back.
thread_local int gHandedOver = 0;

AcDb::Intersect swapped(AcDb::Intersect type)
{
  switch (type) {
  case AcDb::kExtendThis: return AcDb::kExtendArg;
  case AcDb::kExtendArg: return AcDb::kExtendThis;
  default: return type;
  }
}

// Projection of a piece along the plane's normal; false for an arc whose
// projection is no circle. A straight piece along the normal projects to a
// point, which meets nothing here.
bool project(const Piece& s, const AcGePlane& plane, Piece& out)
{
  const AcGeVector3d n = plane.normal();
  out = s;
  if (!s.arc) {
    out.p = s.p.orthoProject(plane);
    out.d = s.d - n * s.d.dotProduct(n);
    return true;
  }
  if (!s.n.isParallelTo(n))
    return false;
  out.c = s.c.orthoProject(plane);
  return true;
}

}  // namespace

Acad::ErrorStatus AcDbCurve::subIntersectWith(const AcDbEntity* other, AcDb::Intersect intType,
                                              AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                              Adesk::GsMarker otherGsMarker) const
{
  if (other == nullptr)
    return Acad::eNullEntityPointer;
  const bool extendThis = intType == AcDb::kExtendThis || intType == AcDb::kExtendBoth;
  const bool extendOther = intType == AcDb::kExtendArg || intType == AcDb::kExtendBoth;
  Pieces mine;
  if (!piecesOf(this, extendThis, mine))
    return AcDbEntity::subIntersectWith(other, intType, points, thisGsMarker, otherGsMarker);
  Pieces theirs;
  if (!isStandard(other) || !piecesOf(other, extendOther, theirs)) {
    if (gHandedOver > 0)
      return Acad::eOk;
    ++gHandedOver;
    const Acad::ErrorStatus es = other->intersectWith(this, swapped(intType), points, otherGsMarker, thisGsMarker);
    --gHandedOver;
    return es;
  }
  const double tol = AcGeContext::gTol.equalPoint();
  Points found;
  for (const Piece& a : mine)
    for (const Piece& b : theirs)
      intersectPieces(a, b, tol, found);
  for (const AcGePoint3d& pt : found)
    add(points, pt);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::subIntersectWith(const AcDbEntity* other, AcDb::Intersect intType,
                                              const AcGePlane& projPlane, AcGePoint3dArray& points,
                                              Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const
{
  if (other == nullptr)
    return Acad::eNullEntityPointer;
  const bool extendThis = intType == AcDb::kExtendThis || intType == AcDb::kExtendBoth;
  const bool extendOther = intType == AcDb::kExtendArg || intType == AcDb::kExtendBoth;
  Pieces mine;
  Pieces theirs;
  if (!piecesOf(this, extendThis, mine) || !piecesOf(other, extendOther, theirs))
    return AcDbEntity::subIntersectWith(other, intType, projPlane, points, thisGsMarker, otherGsMarker);
  const double tol = AcGeContext::gTol.equalPoint();
  const AcGeVector3d n = projPlane.normal();
  Pieces flatTheirs;
  for (const Piece& b : theirs) {
    Piece flat;
    if (!project(b, projPlane, flat))
      return Acad::eNotImplementedYet;
    if (flat.arc || !flat.d.isZeroLength())
      flatTheirs.push_back(flat);
  }
  for (const Piece& a : mine) {
    Piece flat;
    if (!project(a, projPlane, flat))
      return Acad::eNotImplementedYet;
    if (!flat.arc && flat.d.isZeroLength())
      continue;
    for (const Piece& b : flatTheirs) {
      Points found;
      intersectPieces(flat, b, tol, found);
      for (const AcGePoint3d& pt : found) {
        // Back onto this curve: along the line's own parameter, or by the
        // arc's distance from the plane.
        if (a.arc) {
          add(points, pt + n * (a.c - flat.c).dotProduct(n));
        } else {
          const double t = (pt - flat.p).dotProduct(flat.d) / flat.d.lengthSqrd();
          add(points, a.p + a.d * t);
        }
      }
    }
  }
  return Acad::eOk;
}
