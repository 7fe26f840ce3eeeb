// The bending-shape builders of the shapes with bends drawn as arcs.
#include "krvb_shapes.h"

#include "creatshpdbx_frame.h"

#include "db/dbpline.h"
#include "db/dbucs.h"
#include "ge/gearc2d.h"
#include "ge/geintrvl.h"

#include <cmath>

using krv::reinf::shapes::has;
using krv::reinf::shapes::ShapeFrame;

namespace {

const double kPi = std::acos(-1.0);
// A quarter circle.
const double kQuarterBulge = std::tan(kPi / 8.0);

AcGeVector3d toVector3d(const AcGeVector2d& v) { return AcGeVector3d(v.x, v.y, 0.0); }

}  // namespace

// For dims {10, 6, 2} at scale 1 the vertices are (0,0), (8,0), (10,2) and (10,6): dims[0] and
// dims[1] reach to the sharp corner, and dims[2] is the radius taken off both legs. The bulge sits
// on the second vertex because a vertex's bulge shapes the segment that leaves it.
void createShape12A(AcDbPolyline& polyline, const AcGePoint3d& origin, const AcGeVector3d& xDir,
                    const AcGeVector3d& yDir, const AcGeMatrix3d& xform, double scale,
                    const std::vector<double>& dims, const std::vector<double>&, bool)
{
  // A list that is too short leaves the polyline as it came, and the caller gets no sign of it.
  if (!has(dims, 3)) return;
  const ShapeFrame f(polyline, origin, xDir, yDir, xform, scale);
  f.add(f.origin());
  f.add(f.at(dims[0] - dims[2], 0.0), kQuarterBulge);
  f.add(f.at(dims[0], dims[2]));
  f.add(f.at(dims[0], dims[1]));
}

// For dims {10, 4, 8} at scale 1 the vertices are (0,0), (0,-8), (4,-8) and (4,-2). Both legs are
// drawn shorter by the radius 2, since the half circle adds that depth below them and brings the
// overall depths back to 10 and 8.
void createShape13(AcDbPolyline& polyline, const AcGePoint3d& origin, const AcGeVector3d& xDir,
                   const AcGeVector3d& yDir, const AcGeMatrix3d& xform, double scale, const std::vector<double>& dims,
                   const std::vector<double>&, bool)
{
  if (!has(dims, 3)) return;
  const ShapeFrame f(polyline, origin, xDir, yDir, xform, scale);
  const AcGePoint3d p1 = f.at(0.0, -(dims[0] - dims[1] / 2.0));
  const AcGePoint3d p2 = p1 + xDir * dims[1] / scale;
  f.add(f.origin());
  // Bulge 1 is a counterclockwise half circle, so on the way along xDir it hangs below the chord,
  // away from the legs, provided yDir lies a quarter turn counterclockwise from xDir.
  f.add(p1, 1.0);
  f.add(p2);
  f.add(p2 + yDir * (dims[2] - dims[1] / 2.0) / scale);
}

// For dims {20, 4, 12} a is 18, b is 10 and h is 4. The half circles of radius 2 reach out to 20
// on the right and back to 8 on the left, so the doubled part is 12 long, which is dims[2].
// calcDimArray33 gets the same three values back from the first four corners.
void createShape33(AcDbPolyline& polyline, const AcGePoint3d& origin, const AcGeVector3d& xDir,
                   const AcGeVector3d& yDir, const AcGeMatrix3d& xform, double scale, const std::vector<double>& dims,
                   const std::vector<double>&, bool)
{
  if (!has(dims, 3)) return;
  const double a = dims[0] - dims[1] / 2.0;
  const double b = dims[0] + dims[1] / 2.0 - dims[2];
  const double h = dims[1];
  // Computed from the origin outwards, each new vertex put in front, so
  // that a bulge belongs to the segment towards the point computed before.
  const ShapeFrame f(polyline, origin, xDir, yDir, xform, scale);
  f.prepend(f.origin());
  f.prepend(f.at(a, 0.0));
  f.prepend(f.at(a, h), -1.0);
  f.prepend(f.at(b, h));
  f.prepend(f.at(b, 0.0), -1.0);
  // The right-hand bend is passed a second time on the same points, which closes the loop before
  // the bar runs back to the start side.
  f.prepend(f.at(a, 0.0));
  f.prepend(f.at(a, h), -1.0);
  f.prepend(f.at(0.0, h));
}

// dims[0] is the length along the arc and dims[1] its radius, which must not be zero because the
// arc's angle t is their quotient. An arc length of 15.708 with radius 5 gives t = pi, a chord of
// 10 and a bulge of -1.
void createShape67(AcDbPolyline& polyline, const AcGePoint3d& origin, const AcGeVector3d& xDir,
                   const AcGeVector3d& yDir, const AcGeMatrix3d& xform, double scale, const std::vector<double>& dims,
                   const std::vector<double>&, bool)
{
  if (!has(dims, 2)) return;
  const double t = dims[0] / dims[1];
  // The chord of the arc; written with the half angle so that a half
  // circle keeps its chord of two radii.
  const double chord = 2.0 * std::sin(t / 2.0) * dims[1];
  const ShapeFrame f(polyline, origin, xDir, yDir, xform, scale);
  // A bulge is the tangent of a quarter of the arc's angle; the minus sign makes the arc run
  // clockwise.
  f.add(f.origin(), -std::tan(t / 4.0));
  f.add(f.at(chord, 0.0));
}

// All corners are built from xDir and the polyline's normal, so the normal has to be set before
// the call. With angle 0, xDir along X and the normal along Z, the side h points along Y and k
// along X; a larger angle tilts h backwards by half of it.
void createShapeD3(AcDbPolyline& polyline, const AcGePoint3d& origin, const AcGeVector3d& xDir,
                   const AcGeVector3d&, const AcGeMatrix3d& xform, double scale, const std::vector<double>& dims,
                   const std::vector<double>& angles, KRV_CNBEnums::ShapeForm shapeForm)
{
  if (!has(dims, 3) || !has(angles, 1)) return;
  const AcGeVector3d n = polyline.normal();
  // Made a unit vector so that the lengths don't depend on the length of xDir, unlike the points
  // from ShapeFrame::at.
  const AcGeVector3d e = xDir.normal();
  const AcGeVector3d leg = e * dims[0] / scale;
  AcGeVector3d h = e * dims[1] / scale;
  h.rotateBy(angles[0] / 2.0 + kPi / 2.0, n);
  AcGeVector3d k = h.normal() * dims[2] / scale;
  k.rotateBy(-kPi / 2.0, n);
  // Form 16 ("D3a") bends the middle side on a half circle.
  const double middleBulge = static_cast<int>(shapeForm) == 16 ? -1.0 : 0.0;

  const AcGePoint3d v1 = origin;
  const AcGePoint3d v2 = v1 + h;
  const AcGePoint3d v3 = v2 + k;
  const AcGePoint3d v4 = v3 - h;
  // The frame serves just to append here, so xDir fills the place of the second direction. Its
  // transform is the identity because xform is applied to the whole polyline at the end; giving it
  // here too would apply it twice.
  const ShapeFrame f(polyline, origin, xDir, xDir, AcGeMatrix3d::kIdentity, scale);
  f.add(origin + leg);
  f.add(v1);
  f.add(v2, middleBulge);
  f.add(v3);
  f.add(v4);
  f.add(v4 + leg);
  polyline.transformBy(xform);
}

// Two clockwise half circles make a full circle of diameter dims[0] about the origin; the third
// vertex repeats the first to end the second arc where the circle began.
void createShapeE1(AcDbPolyline& polyline, const AcGePoint3d& origin, const AcGeVector3d& xDir,
                   const AcGeVector3d& yDir, const AcGeMatrix3d& xform, double scale, const std::vector<double>& dims,
                   const std::vector<double>&, bool)
{
  if (!has(dims, 1)) return;
  // The second direction is taken as one of the user coordinate system;
  // without a working drawing it stays as given.
  double y[3] = {yDir.x, yDir.y, yDir.z};
  AcGeVector3d yWorld(yDir);
  // The last argument marks y as a direction, so the coordinate system's origin is not added to
  // it.
  if (acdbUcs2Wcs(y, y, true)) yWorld.set(y[0], y[1], y[2]);
  const AcGeVector3d half = yWorld * (dims[0] / 2.0) / scale;
  const ShapeFrame f(polyline, origin, xDir, yWorld, xform, scale);
  f.add(origin - half, -1.0);
  f.add(origin + half, -1.0);
  f.add(origin - half);
}

// The shape is laid out along the world X and Y axes, whatever directions the caller passes. For
// dims {5, 3, 4} and an angle of pi at scale 1 the vertices are (0,0), (0,3), (10,3) and (10,-1),
// with bulge -1 on the second.
void createShapeE2(AcDbPolyline& polyline, const AcGePoint3d& origin, const AcGeVector3d&, const AcGeVector3d&,
                   const AcGeMatrix3d& xform, double scale, const std::vector<double>& dims,
                   const std::vector<double>& angles, bool)
{
  if (!has(dims, 3) || !has(angles, 1)) return;
  const double r0 = angles[0];
  // The clockwise arc about (0, 0) whose angles run from -r0/2 to r0/2,
  // measured from (0, 1).
  const AcGeCircArc2d arc(AcGePoint2d(0.0, 0.0), dims[0], -r0 / 2.0, r0 / 2.0, AcGeVector2d(0.0, 1.0), Adesk::kTrue);
  AcGeInterval range(1.e-12);
  arc.getInterval(range);
  AcGeVector2dArray startDerivs;
  AcGeVector2dArray endDerivs;
  // The first derivatives at both ends are the arc's tangents; the straight legs follow them so
  // that they join the arc without a kink.
  const AcGePoint2d arcStart = arc.evalPoint(range.lowerBound(), 1, startDerivs);
  const AcGePoint2d arcEnd = arc.evalPoint(range.upperBound(), 1, endDerivs);
  const AcGeVector3d t0 = toVector3d(startDerivs[0].normal());
  const AcGeVector3d t1 = toVector3d(endDerivs[0].normal());
  const AcGeVector3d chord = toVector3d(arcEnd - arcStart);

  const ShapeFrame f(polyline, origin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, xform, scale);
  const AcGePoint3d v1 = origin + t0 * dims[1] / scale;
  const AcGePoint3d v2 = v1 + chord / scale;
  f.add(origin);
  f.add(v1, -std::tan(r0 / 4.0));
  f.add(v2);
  f.add(v2 + t1 * dims[2] / scale);
}

// A full clockwise circle of radius dims[0] followed by an arc that runs on over its beginning for
// the length dims[1]. With radius 10 and overlap 5, t is 0.5 and the last vertex lies near (-8.78,
// 4.79), on the circle.
void createShapeE3(AcDbPolyline& polyline, const AcGePoint3d& origin, const AcGeVector3d& xDir,
                   const AcGeVector3d& yDir, const AcGeMatrix3d& xform, double scale, const std::vector<double>& dims,
                   const std::vector<double>&, bool)
{
  if (!has(dims, 2)) return;
  const double r = dims[0];
  // The overlap as an angle: its share of the circumference of a full turn.
  const double t = (dims[1] / (2.0 * kPi * r)) * 2.0 * kPi;
  const ShapeFrame f(polyline, origin, xDir, yDir, xform, scale);
  f.add(f.at(-r, 0.0), -1.0);
  f.add(f.at(r, 0.0), -1.0);
  f.add(f.at(-r, 0.0), -std::tan(t / 4.0));
  f.add(f.at(-r * std::cos(t), r * std::sin(t)));
}
