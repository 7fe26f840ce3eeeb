// The bending-shape builders of the shapes with straight legs only.
#include "krvb_shapes.h"

#include "creatshpdbx_frame.h"

#include "krv_basecheck.h"
#include "krvpolyline.h"

#include "db/dbpline.h"

#include <cmath>

using krv::reinf::shapes::has;
using krv::reinf::shapes::kSrcCreatShp;
using krv::reinf::shapes::ShapeFrame;

namespace krv {
namespace reinf {
namespace shapes {

// Works on a copy because transformBy changes the point in place. The vertex goes to the end, and
// its bulge shapes the segment that leaves it. The method is const although the polyline grows,
// because the frame refers to a polyline owned by the caller.
Acad::ErrorStatus ShapeFrame::add(const AcGePoint3d& point, double bulge) const
{
  AcGePoint3d p(point);
  p.transformBy(m_xform);
  return krvAddVertexAt(m_poly, m_poly.numVerts(), p, bulge, -1.0, -1.0);
}

// Index 0 pushes the existing vertices back, so several points have to be prepended in reverse:
// first B, then A, to get A, B and the rest.
Acad::ErrorStatus ShapeFrame::prepend(const AcGePoint3d& point, double bulge) const
{
  AcGePoint3d p(point);
  p.transformBy(m_xform);
  return krvAddVertexAt(m_poly, 0, p, bulge, -1.0, -1.0);
}


}  // namespace shapes
}  // namespace reinf
}  // namespace krv

// Sets the pattern of the builders here: with too few dimensions the polyline is left as it was
// and no error is given. Vertices are appended, so any already present stay in front. Dimensions
// {500} give (0, 0) and (500, 0) in the frame's own coordinates.
void createShapeA1(AcDbPolyline& polyline, const AcGePoint3d& origin, const AcGeVector3d& xDir,
                   const AcGeVector3d& yDir, const AcGeMatrix3d& xform, double scale, const std::vector<double>& dims,
                   const std::vector<double>&, bool)
{
  if (!has(dims, 1)) return;
  const ShapeFrame f(polyline, origin, xDir, yDir, xform, scale);
  f.add(f.origin());
  f.add(f.at(dims[0], 0.0));
}

// Has the same geometry as A1. Angles and flag are passed along, but A1 does not use them.
void createShapeD1(AcDbPolyline& polyline, const AcGePoint3d& origin, const AcGeVector3d& xDir,
                   const AcGeVector3d& yDir, const AcGeMatrix3d& xform, double scale, const std::vector<double>& dims,
                   const std::vector<double>& angles, bool flag)
{
  createShapeA1(polyline, origin, xDir, yDir, xform, scale, dims, angles, flag);
}

// Begins at the free end of the upright leg, so the legs follow the order of the dimensions: {200,
// 500} gives (0, 200), (0, 0), (500, 0).
void createShapeA2(AcDbPolyline& polyline, const AcGePoint3d& origin, const AcGeVector3d& xDir,
                   const AcGeVector3d& yDir, const AcGeMatrix3d& xform, double scale, const std::vector<double>& dims,
                   const std::vector<double>&, bool)
{
  if (!has(dims, 2)) return;
  const ShapeFrame f(polyline, origin, xDir, yDir, xform, scale);
  f.add(f.at(0.0, dims[0]));
  f.add(f.origin());
  f.add(f.at(dims[1], 0.0));
}

// The two uprights have separate heights: {200, 500, 300} gives (0, 200), (0, 0), (500, 0), (500,
// 300).
void createShapeA3(AcDbPolyline& polyline, const AcGePoint3d& origin, const AcGeVector3d& xDir,
                   const AcGeVector3d& yDir, const AcGeMatrix3d& xform, double scale, const std::vector<double>& dims,
                   const std::vector<double>&, bool)
{
  if (!has(dims, 3)) return;
  const ShapeFrame f(polyline, origin, xDir, yDir, xform, scale);
  f.add(f.at(0.0, dims[0]));
  f.add(f.origin());
  f.add(f.at(dims[1], 0.0));
  f.add(f.at(dims[1], dims[2]));
}

// Both end legs point inwards, which is why the last one is subtracted: {50, 200, 500, 300, 60}
// runs (50, 200), (0, 200), (0, 0), (500, 0), (500, 300), (440, 300).
void createShapeA4(AcDbPolyline& polyline, const AcGePoint3d& origin, const AcGeVector3d& xDir,
                   const AcGeVector3d& yDir, const AcGeMatrix3d& xform, double scale, const std::vector<double>& dims,
                   const std::vector<double>&, bool)
{
  if (!has(dims, 5)) return;
  const ShapeFrame f(polyline, origin, xDir, yDir, xform, scale);
  f.add(f.at(dims[0], dims[1]));
  f.add(f.at(0.0, dims[1]));
  f.add(f.origin());
  f.add(f.at(dims[2], 0.0));
  f.add(f.at(dims[2], dims[3]));
  f.add(f.at(dims[2] - dims[4], dims[3]));
}

// Takes the dimensions in the order of A4 but turns both end legs outwards: with the same numbers
// it starts at (-50, 200) and ends at (560, 300).
void createShape44(AcDbPolyline& polyline, const AcGePoint3d& origin, const AcGeVector3d& xDir,
                   const AcGeVector3d& yDir, const AcGeMatrix3d& xform, double scale, const std::vector<double>& dims,
                   const std::vector<double>&, bool)
{
  if (!has(dims, 5)) return;
  const ShapeFrame f(polyline, origin, xDir, yDir, xform, scale);
  f.add(f.at(-dims[0], dims[1]));
  f.add(f.at(0.0, dims[1]));
  f.add(f.origin());
  f.add(f.at(dims[2], 0.0));
  f.add(f.at(dims[2], dims[3]));
  f.add(f.at(dims[2] + dims[4], dims[3]));
}

// Equals A4 without its last leg, so four dimensions are enough. Its parameter list has no angles,
// unlike that of A4.
void createShape31(AcDbPolyline& polyline, const AcGePoint3d& origin, const AcGeVector3d& xDir,
                   const AcGeVector3d& yDir, const AcGeMatrix3d& xform, double scale, const std::vector<double>& dims,
                   bool)
{
  if (!has(dims, 4)) return;
  const ShapeFrame f(polyline, origin, xDir, yDir, xform, scale);
  f.add(f.at(dims[0], dims[1]));
  f.add(f.at(0.0, dims[1]));
  f.add(f.origin());
  f.add(f.at(dims[2], 0.0));
  f.add(f.at(dims[2], dims[3]));
}

// With the flag set, the rectangle has five vertices and closes by repeating the first one, not by
// a closed property. Without it there are six: for 400 by 300 they are (399.9, 299.9), (400, 300),
// (0, 300), (0, 0), (400, 0), (400, 300), so the ends meet at the far corner.
void createShapeB1(AcDbPolyline& polyline, const AcGePoint3d& origin, const AcGeVector3d& xDir,
                   const AcGeVector3d& yDir, const AcGeMatrix3d& xform, double scale, const std::vector<double>& dims,
                   const std::vector<double>&, bool flag)
{
  if (!has(dims, 2)) return;
  const ShapeFrame f(polyline, origin, xDir, yDir, xform, scale);
  const double w = dims[0];
  const double h = dims[1];
  if (flag) {
    krv::base::statusCheck(f.add(f.origin()), kSrcCreatShp, __LINE__);
    krv::base::statusCheck(f.add(f.at(w, 0.0)), kSrcCreatShp, __LINE__);
    krv::base::statusCheck(f.add(f.at(w, h)), kSrcCreatShp, __LINE__);
    krv::base::statusCheck(f.add(f.at(0.0, h)), kSrcCreatShp, __LINE__);
    krv::base::statusCheck(f.add(f.origin()), kSrcCreatShp, __LINE__);
    return;
  }
  // The link starts just inside its far corner, so that its first segment
  // is a short diagonal into that corner.
  krv::base::statusCheck(f.add(f.at(w - 0.1, h - 0.1)), kSrcCreatShp, __LINE__);
  krv::base::statusCheck(f.add(f.at(w, h)), kSrcCreatShp, __LINE__);
  krv::base::statusCheck(f.add(f.at(0.0, h)), kSrcCreatShp, __LINE__);
  krv::base::statusCheck(f.add(f.origin()), kSrcCreatShp, __LINE__);
  krv::base::statusCheck(f.add(f.at(w, 0.0)), kSrcCreatShp, __LINE__);
  krv::base::statusCheck(f.add(f.at(w, h)), kSrcCreatShp, __LINE__);
}

// The first dimension serves both the turned end leg and the base, the second both uprights. B4
// draws the same shape when its third dimension equals its first.
void createShapeB2(AcDbPolyline& polyline, const AcGePoint3d& origin, const AcGeVector3d& xDir,
                   const AcGeVector3d& yDir, const AcGeVector3d& rotAxis, const AcGeMatrix3d& xform, double scale,
                   const std::vector<double>& dims, const std::vector<double>& angles, bool)
{
  if (!has(dims, 2) || !has(angles, 1)) return;
  const ShapeFrame f(polyline, origin, xDir, yDir, xform, scale);
  // This leg is a vector added to a point and does not pass through at(), so the division by scale
  // has to be done here.
  AcGeVector3d first = xDir * dims[0] / scale;
  // The angle is in radians, and its sense depends on rotAxis: reversing the axis turns the leg
  // the other way. At scale 1, a leg of 400 turned by pi/6 from xDir towards yDir adds (346.4,
  // 200); over an upright of 300 the bar then starts at (346.4, 500).
  first.rotateBy(angles[0], rotAxis);
  f.add(f.at(0.0, dims[1]) + first);
  f.add(f.at(0.0, dims[1]));
  f.add(f.origin());
  f.add(f.at(dims[0], 0.0));
  f.add(f.at(dims[0], dims[1]));
}

// Sloping legs are given by their extents, not their lengths, and share the height dims[1]: {100,
// 200, 400, 150} gives (-100, 200), (0, 0), (400, 0), (550, 200), where the first leg is about
// 223.6 long.
void createShapeB3(AcDbPolyline& polyline, const AcGePoint3d& origin, const AcGeVector3d& xDir,
                   const AcGeVector3d& yDir, const AcGeMatrix3d& xform, double scale, const std::vector<double>& dims,
                   const std::vector<double>&, bool)
{
  if (!has(dims, 4)) return;
  const ShapeFrame f(polyline, origin, xDir, yDir, xform, scale);
  f.add(f.at(-dims[0], dims[1]));
  f.add(f.origin());
  f.add(f.at(dims[2], 0.0));
  f.add(f.at(dims[2] + dims[3], dims[1]));
}

// Builds the turned end leg as B2 does, but the base has a dimension of its own, so changing
// dims[0] leaves the width alone.
void createShapeB4(AcDbPolyline& polyline, const AcGePoint3d& origin, const AcGeVector3d& xDir,
                   const AcGeVector3d& yDir, const AcGeVector3d& rotAxis, const AcGeMatrix3d& xform, double scale,
                   const std::vector<double>& dims, const std::vector<double>& angles)
{
  if (!has(dims, 3) || !has(angles, 1)) return;
  const ShapeFrame f(polyline, origin, xDir, yDir, xform, scale);
  AcGeVector3d first = xDir * dims[0] / scale;
  first.rotateBy(angles[0], rotAxis);
  f.add(f.at(0.0, dims[1]) + first);
  f.add(f.at(0.0, dims[1]));
  f.add(f.origin());
  f.add(f.at(dims[2], 0.0));
  f.add(f.at(dims[2], dims[1]));
}

namespace {

// The cranked bars share their first three vertices.
void addCrankC1(const ShapeFrame& f, const std::vector<double>& d)
{
  // Reads three dimensions without checking, so callers must test for them first. The crank goes
  // down, hence the minus: {300, 100, 50} gives (0, 0), (300, 0), (400, -50).
  f.add(f.origin());
  f.add(f.at(d[0], 0.0));
  f.add(f.at(d[0] + d[1], -d[2]));
}

}  // namespace

void createShapeC1(AcDbPolyline& polyline, const AcGePoint3d& origin, const AcGeVector3d& xDir,
                   const AcGeVector3d& yDir, const AcGeMatrix3d& xform, double scale, const std::vector<double>& dims,
                   const std::vector<double>&, bool)
{
  if (!has(dims, 3)) return;
  const ShapeFrame f(polyline, origin, xDir, yDir, xform, scale);
  addCrankC1(f, dims);
}

void createShapeC2(AcDbPolyline& polyline, const AcGePoint3d& origin, const AcGeVector3d& xDir,
                   const AcGeVector3d& yDir, const AcGeMatrix3d& xform, double scale, const std::vector<double>& dims,
                   const std::vector<double>&, bool)
{
  if (!has(dims, 4)) return;
  const ShapeFrame f(polyline, origin, xDir, yDir, xform, scale);
  addCrankC1(f, dims);
  // Continues level at the depth of the crank: a fourth dimension of 200 added to the example
  // numbers of addCrankC1 ends the bar at (600, -50).
  f.add(f.at(dims[0] + dims[1] + dims[3], -dims[2]));
}

void createShapeC3(AcDbPolyline& polyline, const AcGePoint3d& origin, const AcGeVector3d& xDir,
                   const AcGeVector3d& yDir, const AcGeMatrix3d& xform, double scale, const std::vector<double>& dims,
                   const std::vector<double>&, bool)
{
  if (!has(dims, 5)) return;
  const ShapeFrame f(polyline, origin, xDir, yDir, xform, scale);
  addCrankC1(f, dims);
  f.add(f.at(dims[0] + dims[1] + dims[3], -dims[2]));
  // dims[1] counts twice because the bar climbs back over the same run and depth as it went down.
  // With {300, 100, 50, 200, 300} this vertex is (700, 0) and the last one (1000, 0).
  f.add(f.at(dims[0] + 2.0 * dims[1] + dims[3], 0.0));
  f.add(f.at(dims[0] + 2.0 * dims[1] + dims[3] + dims[4], 0.0));
}

// Legs A and C are given by their sloping lengths and by how far their free ends stand off leg B.
// The run along leg B follows from Pythagoras: a leg of 500 with an offset of 300 runs 400. A
// negative offset puts the end on the other side.
void createShape25(AcDbPolyline& polyline, const AcGePoint3d& origin, const AcGeVector3d& xDir,
                   const AcGeVector3d& yDir, const AcGeMatrix3d& xform, double scale, const std::vector<double>& dims,
                   const std::vector<double>&, bool)
{
  if (!has(dims, 5)) return;
  const double legLengthA = dims[0];
  const double legLengthC = dims[2];
  const double distanceD = dims[3];
  const double distanceE = dims[4];
  // Written as a negated comparison so that an offset equal to its leg, or one that is not a
  // number, is caught as well.
  if (!(std::fabs(distanceD) < legLengthA))
    krv::base::raiseAssert("fabs(distanceD) < legLengthA", kSrcCreatShp, 456);
  if (!(std::fabs(distanceE) < legLengthC))
    krv::base::raiseAssert("fabs(distanceE) < legLengthC", kSrcCreatShp, 457);
  // An offset longer than its leg stands the leg square to leg B, so that
  // no vertex loses its coordinates.
  const double runA = std::sqrt(std::fmax(0.0, legLengthA * legLengthA - distanceD * distanceD));
  // Without the lower bound, a leg of 500 with an offset of 600 would take the root of -110000;
  // bounded, the run is 0 and the leg stands 600 high.
  const double runC = std::sqrt(std::fmax(0.0, legLengthC * legLengthC - distanceE * distanceE));
  const ShapeFrame f(polyline, origin, xDir, yDir, xform, scale);
  f.add(f.at(-runA, distanceD));
  f.add(f.origin());
  f.add(f.at(dims[1], 0.0));
  f.add(f.at(dims[1] + runC, distanceE));
}

// Each vertex is built from the one before, so a changed leg moves everything after it. At scale
// 1, {400, 200, 100} gives about (0, 0), (96.6, 25.9), (96.6, 225.9), (483.0, 122.4), (483.0,
// -77.6), (579.6, -51.8).
void createShapeD2(AcDbPolyline& polyline, const AcGePoint3d& origin, const AcGeVector3d& xDir,
                   const AcGeVector3d& yDir, const AcGeMatrix3d& xform, double scale, const std::vector<double>& dims,
                   const std::vector<double>&, bool)
{
  if (!has(dims, 3)) return;
  const double pi = std::acos(-1.0);
  // pi/12 is 15 degrees: u climbs by that angle and w falls by it. Both have length 1, and the
  // dimensions are true leg lengths, only while xDir and yDir are unit vectors square to each
  // other.
  const AcGeVector3d u = xDir * std::cos(pi / 12.0) + yDir * std::sin(pi / 12.0);
  const AcGeVector3d w = xDir * std::cos(pi / 12.0) - yDir * std::sin(pi / 12.0);
  const ShapeFrame f(polyline, origin, xDir, yDir, xform, scale);
  const AcGePoint3d v0 = f.origin();
  const AcGePoint3d v1 = v0 + u * dims[2] / scale;
  const AcGePoint3d v2 = v1 + yDir * dims[1] / scale;
  const AcGePoint3d v3 = v2 + w * dims[0] / scale;
  const AcGePoint3d v4 = v3 - yDir * dims[1] / scale;
  const AcGePoint3d v5 = v4 + u * dims[2] / scale;
  // The order of the list is the order along the bar; add applies the frame's transformation to
  // each point, so the points above must not be transformed beforehand.
  for (const AcGePoint3d& v : {v0, v1, v2, v3, v4, v5}) f.add(v);
}
