/*
 * Makes planar regions from curves and measures, draws, transforms and explodes them.
 * createFromCurves finds the shared plane, joins the curves into closed loops and gives each loop
 * its own region. A region keeps its outline as flat pieces, two end points and a bulge where 0
 * means straight, plus a normal and an elevation; planeToWorld lifts those into world space. A
 * region without an outline is null: measuring it returns an error and drawing it shows nothing.
 */
#include "db/dbregion.h"

#include "boundarychain.h"
#include "db/dbarc.h"
#include "db/dbcurve.h"
#include "db/dbline.h"
#include "dbextents.h"
#include "ge/gemat2d.h"
#include "ge/gemat3d.h"
#include "ge/geplane.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "hatchloop.h"
#include "regionoutline.h"
#include "stdenthelp.h"

#include <cmath>

ACRX_DEFINE_PLATFORM_MEMBERS(AcDbRegion)

namespace chain = plat::db::chain;

namespace {

// 5.625 degrees, 64 steps to a full circle. Only drawing uses it, so areas and extents do not
// depend on it.
constexpr double kArcStep = M_PI / 32.0;

// The shift along z is applied first and the turn to the normal second, so elevation 5 puts the
// plane 5 units along its normal from the world origin.
AcGeMatrix3d planeToWorld(const AcGeVector3d& normal, double elevation)
{
  AcGeMatrix3d m;
  m.setToPlaneToWorld(normal);
  return m * AcGeMatrix3d::translation(AcGeVector3d(0.0, 0.0, elevation));
}

// The plane the curves share: a planar curve's, or the one through their
// end points; false when the points lie on one line.
bool commonPlane(const std::vector<const AcDbCurve*>& curves, AcGePoint3d& origin, AcGeVector3d& normal)
{
  // The first planar curve settles the plane at once. A straight line lies in many planes and only
  // adds its start, middle and end points.
  std::vector<AcGePoint3d> pts;
  for (const AcDbCurve* c : curves) {
    AcGePlane plane;
    AcDb::Planarity planarity = AcDb::kNonPlanar;
    if (c->getPlane(plane, planarity) == Acad::eOk && planarity == AcDb::kPlanar) {
      origin = plane.pointOnPlane();
      normal = plane.normal().normal();
      return true;
    }
    double t0 = 0.0, t1 = 0.0;
    AcGePoint3d p;
    if (c->getStartParam(t0) == Acad::eOk && c->getEndParam(t1) == Acad::eOk)
      for (double t : {t0, 0.5 * (t0 + t1), t1})
        if (c->getPointAtParam(t, p) == Acad::eOk)
          pts.push_back(p);
  }
  for (std::size_t i = 1; i < pts.size(); ++i)
    for (std::size_t j = i + 1; j < pts.size(); ++j) {
      // Comparing the cross product with the two lengths tests the sine of the angle, whatever the
      // drawing's scale. Lines from (0,0,0) to (2,0,0) and on to (2,2,0) first pass with (1,0,0)
      // and (2,1,0), giving normal (0,0,1).
      const AcGeVector3d n = (pts[i] - pts[0]).crossProduct(pts[j] - pts[0]);
      if (n.length() > 1e-10 * (pts[i] - pts[0]).length() * (pts[j] - pts[0]).length() && n.length() > 0.0) {
        origin = pts[0];
        normal = n.normal();
        return true;
      }
    }
  return false;
}

// Whether the curve lies in the plane: its ends and some points between.
bool inPlane(const AcDbCurve* c, const AcGePoint3d& origin, const AcGeVector3d& normal)
{
  double t0 = 0.0, t1 = 0.0;
  if (c->getStartParam(t0) != Acad::eOk || c->getEndParam(t1) != Acad::eOk)
    return false;
  for (int i = 0; i <= 8; ++i) {
    AcGePoint3d p;
    if (c->getPointAtParam(t0 + (t1 - t0) * i / 8.0, p) != Acad::eOk)
      return false;
    // The tolerance grows with the coordinates, as their rounding does: 1e-8 at the origin, about
    // 1e-5 where their sizes sum to 1000.
    const double scale = 1.0 + std::fabs(p.x) + std::fabs(p.y) + std::fabs(p.z);
    if (std::fabs((p - origin).dotProduct(normal)) > 1e-8 * scale)
      return false;
  }
  return true;
}

}  // namespace

AcDbRegion::AcDbRegion() = default;
AcDbRegion::~AcDbRegion() = default;

// Appends one new region for each closed loop found, and the caller takes them over. Nothing is
// appended on an error, since the regions are made after the last check. Loops are not subtracted
// from one another.
Acad::ErrorStatus AcDbRegion::createFromCurves(const AcDbVoidPtrArray& curveSegments, AcDbVoidPtrArray& regions)
{
  std::vector<const AcDbCurve*> curves;
  for (void* p : curveSegments) {
    const AcDbCurve* c = AcDbCurve::cast(static_cast<AcRxObject*>(p));
    if (c == nullptr)
      return Acad::eInvalidInput;
    curves.push_back(c);
  }
  if (curves.empty())
    return Acad::eInvalidInput;
  AcGePoint3d origin;
  AcGeVector3d normal;
  if (!commonPlane(curves, origin, normal))
    return Acad::eNotPlanar;
  for (const AcDbCurve* c : curves)
    if (!inPlane(c, origin, normal))
      return Acad::eNotPlanar;
  std::vector<chain::Chain> parts;
  for (const AcDbCurve* c : curves) {
    chain::Chain pieces;
    bool isPolyline = false;
    const Acad::ErrorStatus es = plat::db::hatch::curvePieces(c, normal, pieces, isPolyline);
    if (es != Acad::eOk)
      return es;
    parts.push_back(std::move(pieces));
  }
  std::size_t used = 0;
  const std::vector<chain::Chain> loops = chain::closeLoops(parts, 1e-8, used);
  if (loops.empty())
    return Acad::eInvalidInput;
  AcGeMatrix3d toPlane;
  toPlane.setToWorldToPlane(normal);
  const double elevation = AcGePoint3d(origin).transformBy(toPlane).z;
  for (const auto& loop : loops) {
    auto* region = new AcDbRegion();
    region->mOutline = std::make_unique<Outline>();
    region->mOutline->normal = normal;
    region->mOutline->elevation = elevation;
    // Keeps the pieces counter-clockwise about the normal: a unit square run clockwise has signed
    // area -1 and is reversed.
    region->mOutline->pieces = chain::signedArea(loop) < 0.0 ? chain::reversed(loop) : loop;
    region->setPropertiesFrom(curves.front());
    regions.append(region);
  }
  return Acad::eOk;
}

Adesk::Boolean AcDbRegion::isNull() const
{
  assertReadEnabled();
  return mOutline == nullptr ? Adesk::kTrue : Adesk::kFalse;
}

Acad::ErrorStatus AcDbRegion::getNormal(AcGeVector3d& normal) const
{
  assertReadEnabled();
  if (!mOutline)
    return Acad::eDegenerateGeometry;
  normal = mOutline->normal;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbRegion::getArea(double& area) const
{
  assertReadEnabled();
  if (!mOutline)
    return Acad::eDegenerateGeometry;
  area = std::fabs(chain::signedArea(mOutline->pieces));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbRegion::getPerimeter(double& perimeter) const
{
  assertReadEnabled();
  if (!mOutline)
    return Acad::eDegenerateGeometry;
  perimeter = chain::perimeter(mOutline->pieces);
  return Acad::eOk;
}

// Measures the region in the given system. The axes need not be unit length but must be at right
// angles and lie parallel to the region's plane. An origin off the plane is accepted, as only
// offsets along the two axes count.
Acad::ErrorStatus AcDbRegion::getAreaProp(const AcGePoint3d& origin, const AcGeVector3d& xAxis,
                                          const AcGeVector3d& yAxis, double& perimeter, double& area,
                                          AcGePoint2d& centroid, double momInertia[2], double& prodInertia,
                                          double prinMoments[2], AcGeVector2d prinAxes[2], double radiiGyration[2],
                                          AcGePoint2d& extentsLow, AcGePoint2d& extentsHigh) const
{
  assertReadEnabled();
  if (!mOutline)
    return Acad::eDegenerateGeometry;
  const AcGeVector3d n = mOutline->normal;
  if (xAxis.isZeroLength() || yAxis.isZeroLength() || std::fabs(xAxis.normal().dotProduct(yAxis.normal())) > 1e-10 ||
      std::fabs(xAxis.normal().dotProduct(n)) > 1e-10 || std::fabs(yAxis.normal().dotProduct(n)) > 1e-10)
    return Acad::eInvalidInput;
  const AcGeVector3d ux = xAxis.normal(), uy = yAxis.normal();
  // With normal (0,0,1), x axis (1,0,0) and y axis (0,-1,0) the cross product points against the
  // normal and sense is -1. The outline is then seen mirrored: arcs bend the other way, so bulges
  // change sign, and the run turns clockwise, so it is reversed below.
  const double sense = ux.crossProduct(uy).dotProduct(n) > 0.0 ? 1.0 : -1.0;
  // The outline in the given system.
  const AcGeMatrix3d toWorld = planeToWorld(n, mOutline->elevation);
  chain::Chain local;
  for (const auto& p : mOutline->pieces) {
    const AcGePoint3d a = AcGePoint3d(p.a.x, p.a.y, 0.0).transformBy(toWorld);
    const AcGePoint3d b = AcGePoint3d(p.b.x, p.b.y, 0.0).transformBy(toWorld);
    local.push_back({AcGePoint2d((a - origin).dotProduct(ux), (a - origin).dotProduct(uy)),
                     AcGePoint2d((b - origin).dotProduct(ux), (b - origin).dotProduct(uy)), sense * p.bulge});
  }
  if (sense < 0.0)
    local = chain::reversed(local);
  double a = 0.0, xx = 0.0, yy = 0.0, xy = 0.0;
  AcGePoint2d c;
  chain::moments(local, a, c, xx, yy, xy);
  perimeter = chain::perimeter(local);
  area = a;
  centroid = c;
  momInertia[0] = yy;  // about the x axis
  momInertia[1] = xx;  // about the y axis
  prodInertia = xy;
  // Principal moments about the centroid: the axis turned by theta has
  // I(theta) = Ix cos^2 + Iy sin^2 - 2 Pxy sin cos.
  const double ix = yy - a * c.y * c.y, iy = xx - a * c.x * c.x, pxy = xy - a * c.x * c.y;
  // atan2 picks the angle of the largest moment, so prinMoments[0] is the larger one unless both
  // are equal. A 2 by 1 rectangle with a corner at the origin has area 2 and centroid (1, 0.5); ix
  // is 2/3 - 1/2 = 1/6, iy is 8/3 - 2 = 2/3 and pxy is 0, so the first axis runs along y with
  // moment 2/3.
  const double theta = 0.5 * std::atan2(-2.0 * pxy, ix - iy);
  const auto about = [&](double t) {
    const double s = std::sin(t), co = std::cos(t);
    return ix * co * co + iy * s * s - 2.0 * pxy * s * co;
  };
  prinMoments[0] = about(theta);
  prinMoments[1] = about(theta + M_PI / 2.0);
  prinAxes[0] = AcGeVector2d(std::cos(theta), std::sin(theta));
  prinAxes[1] = AcGeVector2d(-std::sin(theta), std::cos(theta));
  // Taken about the given axes, not the centroid.
  radiiGyration[0] = a > 0.0 ? std::sqrt(momInertia[0] / a) : 0.0;
  radiiGyration[1] = a > 0.0 ? std::sqrt(momInertia[1] / a) : 0.0;
  chain::bounds(local, extentsLow, extentsHigh);
  return Acad::eOk;
}

// Gives the start of each piece and its bulge. The closing point is not repeated, as the last
// piece ends at the first vertex. The sign of a bulge is meant about the region's normal.
Acad::ErrorStatus AcDbRegion::getOutline(AcGePoint3dArray& vertices, AcGeDoubleArray& bulges) const
{
  assertReadEnabled();
  if (!mOutline)
    return Acad::eDegenerateGeometry;
  const AcGeMatrix3d toWorld = planeToWorld(mOutline->normal, mOutline->elevation);
  vertices.setLogicalLength(0);
  bulges.setLogicalLength(0);
  for (const auto& p : mOutline->pieces) {
    vertices.append(AcGePoint3d(p.a.x, p.a.y, 0.0).transformBy(toWorld));
    bulges.append(p.bulge);
  }
  return Acad::eOk;
}

// True for a null region too, although getPlane then returns an error.
Adesk::Boolean AcDbRegion::isPlanar() const
{
  return Adesk::kTrue;
}

Acad::ErrorStatus AcDbRegion::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
  assertReadEnabled();
  if (!mOutline)
    return Acad::eDegenerateGeometry;
  plane = AcGePlane(AcGePoint3d(AcGePoint3d::kOrigin).transformBy(planeToWorld(mOutline->normal, mOutline->elevation)),
                    mOutline->normal);
  planarity = AcDb::kPlanar;
  return Acad::eOk;
}

Adesk::Boolean AcDbRegion::subWorldDraw(AcGiWorldDraw* worldDraw)
{
  assertReadEnabled();
  if (worldDraw == nullptr || !mOutline)
    return Adesk::kTrue;
  std::vector<AcGePoint2d> outline;
  chain::outline(mOutline->pieces, kArcStep, outline);
  if (outline.empty())
    return Adesk::kTrue;
  std::vector<AcGePoint3d> pts;
  for (const auto& p : outline)
    pts.emplace_back(p.x, p.y, 0.0);
  pts.push_back(pts.front());
  AcGiWorldGeometry& geometry = worldDraw->geometry();
  // The points stay flat and the pushed transform places them; it must be popped again so that
  // later drawing is not moved.
  geometry.pushModelTransform(planeToWorld(mOutline->normal, mOutline->elevation));
  geometry.polyline(static_cast<Adesk::UInt32>(pts.size()), pts.data());
  geometry.popModelTransform();
  return Adesk::kTrue;
}

Acad::ErrorStatus AcDbRegion::subGetGeomExtents(AcDbExtents& extents) const
{
  assertReadEnabled();
  if (!mOutline)
    return Acad::eInvalidExtents;
  AcGePoint2d lo, hi;
  chain::bounds(mOutline->pieces, lo, hi);
  const AcGeMatrix3d toWorld = planeToWorld(mOutline->normal, mOutline->elevation);
  AcDbExtents result;
  // All four corners are needed, since in a tilted plane two opposite ones may not bound the rest.
  // The result can be larger than the outline itself.
  for (const auto& corner : {lo, AcGePoint2d(hi.x, lo.y), hi, AcGePoint2d(lo.x, hi.y)})
    result.addPoint(AcGePoint3d(corner.x, corner.y, 0.0).transformBy(toWorld));
  extents = result;
  return Acad::eOk;
}

// The refusals come before assertWriteEnabled, so a rejected transform leaves the region
// untouched.
Acad::ErrorStatus AcDbRegion::subTransformBy(const AcGeMatrix3d& xform)
{
  if (!mOutline)
    return Acad::eDegenerateGeometry;
  const AcGeMatrix3d from = planeToWorld(mOutline->normal, 0.0);
  const AcGeVector3d x2 = AcGeVector3d(AcGeVector3d::kXAxis).transformBy(xform * from);
  const AcGeVector3d y2 = AcGeVector3d(AcGeVector3d::kYAxis).transformBy(xform * from);
  // The new normal comes from the moved plane axes, so a mirror flips the normal instead of the
  // outline. Mirroring x with normal (0,0,1) sends the axes to (-1,0,0) and (0,1,0) and gives
  // (0,0,-1); the pieces stay counter-clockwise and keep their bulges. The length is 0 when the
  // transform flattens the plane.
  const AcGeVector3d n2 = x2.crossProduct(y2);
  if (!(n2.length() > 0.0))
    return Acad::eInvalidInput;
  const AcGeVector3d newNormal = n2.normal();
  AcGeMatrix3d toNew;
  toNew.setToWorldToPlane(newNormal);
  const AcGeMatrix3d q = toNew * xform * from;
  const double e = mOutline->elevation;
  AcGeMatrix2d m2;
  m2(0, 0) = q(0, 0);
  m2(0, 1) = q(0, 1);
  m2(1, 0) = q(1, 0);
  m2(1, 1) = q(1, 1);
  // The matrix named from leaves the elevation out, so its share is added here and in the new
  // elevation below: doubling a region at elevation 5 on normal (0,0,1) makes q(2, 2) 2 and the
  // elevation 10.
  m2(0, 2) = q(0, 3) + q(0, 2) * e;
  m2(1, 2) = q(1, 3) + q(1, 2) * e;
  const double sx = std::hypot(m2(0, 0), m2(1, 0)), sy = std::hypot(m2(0, 1), m2(1, 1));
  const double dot = m2(0, 0) * m2(0, 1) + m2(1, 0) * m2(1, 1);
  // Columns of equal length at right angles keep circles round. Scaling by 2 in x and 1 in y fails
  // this, so it is refused with arcs but accepted for straight pieces.
  const bool similar = std::fabs(sx - sy) <= 1e-10 * std::max(sx, sy) && std::fabs(dot) <= 1e-10 * sx * sy;
  bool arcs = false;
  for (const auto& p : mOutline->pieces)
    arcs = arcs || p.bulge != 0.0;
  if (arcs && !similar)
    return Acad::eInvalidInput;  // an arc would become elliptical
  assertWriteEnabled();
  for (auto& p : mOutline->pieces) {
    p.a.transformBy(m2);
    p.b.transformBy(m2);
  }
  mOutline->normal = newNormal;
  mOutline->elevation = q(2, 3) + q(2, 2) * e;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbRegion::subExplode(AcDbVoidPtrArray& entitySet) const
{
  assertReadEnabled();
  if (!mOutline)
    return Acad::eDegenerateGeometry;
  const AcGeMatrix3d toWorld = planeToWorld(mOutline->normal, mOutline->elevation);
  const auto world = [&toWorld](const AcGePoint2d& p) { return AcGePoint3d(p.x, p.y, 0.0).transformBy(toWorld); };
  for (const auto& piece : mOutline->pieces) {
    AcDbEntity* made = nullptr;
    if (piece.bulge == 0.0) {
      made = new AcDbLine(world(piece.a), world(piece.b));
    } else {
      AcGePoint2d centre;
      double radius = 0.0, start = 0.0, sweep = 0.0;
      chain::arcOf(piece, centre, radius, start, sweep);
      // Arcs run counter-clockwise about the normal: a clockwise piece is
      // the arc from its end back to its start.
      const double from = sweep > 0.0 ? start : start + sweep;
      // A piece with start pi/2 and sweep -pi/2 becomes the arc from 0 to pi/2.
      made = new AcDbArc(world(centre), mOutline->normal, radius, from, from + std::fabs(sweep));
    }
    made->setPropertiesFrom(this);
    entitySet.append(made);
  }
  return Acad::eOk;
}
