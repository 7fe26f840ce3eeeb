/*
 * Checks planes, bounded planes, and the mirror and plane-system matrices against results worked
 * out by hand. The tests build a plane in several ways, then query it for distances, parameters,
 * projections and intersections, often asking the same question from both sides, plane and point
 * or plane and line. Output arguments are looked at after failed calls too where the old value has
 * to survive. The last test swaps the global orthogonal-vector rule, on which the axes of a plane
 * given by its normal depend, and has to put it back before it ends.
 */
#include "ge/ge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace {
constexpr double kPi = 3.141592653589793;

void expectNear(const AcGePoint3d& a, const AcGePoint3d& b, double tol = 1e-14)
{
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}
}  // namespace

TEST(GePlane, ConstructionsAgreeOnNormalAndDistance)
{
  // Four ways to the plane z = 2. The normal of length 5 is brought to length 1. The axes give
  // (2,0,0) x (1,1,0) = (0,0,2), and the three points give +Z because the axes run from the second
  // point to the first and the third.
  const AcGePlane byNormal(AcGePoint3d(0, 0, 2), AcGeVector3d(0, 0, 5));
  const AcGePlane byAxes(AcGePoint3d(1, 1, 2), AcGeVector3d(2, 0, 0), AcGeVector3d(1, 1, 0));
  const AcGePlane byPoints(AcGePoint3d(3, 1, 2), AcGePoint3d(1, 1, 2), AcGePoint3d(1, 5, 2));
  // Dividing by the normal's length 2 gives -z + 2, so a point at z = 5 is at -3. The sign of the
  // coefficients decides which side counts as positive.
  const AcGePlane byCoefficients(0, 0, -2, 4);  // -2 z + 4 = 0
  // Being coplanar does not depend on the normal's sense: byCoefficients faces the other way and
  // still matches.
  for (const AcGePlane* p : {&byNormal, &byAxes, &byPoints}) {
    EXPECT_EQ(p->normal(), AcGeVector3d(0, 0, 1));
    EXPECT_EQ(p->signedDistanceTo(AcGePoint3d(7, -3, 5)), 3.0);
    EXPECT_TRUE(p->isCoplanarTo(byCoefficients));
  }
  EXPECT_EQ(byCoefficients.normal(), AcGeVector3d(0, 0, -1));
  EXPECT_EQ(byCoefficients.signedDistanceTo(AcGePoint3d(7, -3, 5)), -3.0);
  EXPECT_EQ(byCoefficients.pointOnPlane(), AcGePoint3d(0, 0, 2));
  double a, b, c, d;
  byNormal.getCoefficients(a, b, c, d);
  EXPECT_EQ(c, 1.0);
  EXPECT_EQ(d, -2.0);
  // Axes of a plane given by its normal: the arbitrary-axis rule.
  AcGePoint3d o;
  AcGeVector3d u, v;
  // For this normal u is Y x N = (-1, 0, 0), and v = N x u = (0, 1, 0).
  AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d(0, 0, -1)).getCoordSystem(o, u, v);
  EXPECT_EQ(u, AcGeVector3d(-1, 0, 0));
  EXPECT_EQ(v, AcGeVector3d(0, 1, 0));
  // The order of the letters fixes the normal: Z x X = Y and Y x Z = X.
  EXPECT_EQ(AcGePlane::kZXPlane.normal(), AcGeVector3d(0, 1, 0));
  EXPECT_EQ(AcGePlane::kYZPlane.normal(), AcGeVector3d(1, 0, 0));
  EXPECT_TRUE(AcGePlane().isEqualTo(AcGePlane::kXYPlane));
  EXPECT_FALSE(byAxes.isEqualTo(byPoints));  // same plane, other parameterisation
  EXPECT_TRUE(byNormal.isKindOf(AcGe::kPlanarEnt));
  EXPECT_TRUE(byNormal.isKindOf(AcGe::kSurface));
  EXPECT_FALSE(byNormal.isKindOf(AcGe::kCurve3d));
  // A zero normal gives a plane that holds nothing.
  EXPECT_FALSE(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kIdentity).isOn(AcGePoint3d::kOrigin));
}

TEST(GePlane, ParametersProjectionsAndConversions)
{
  // Oblique axes.
  const AcGePlane pl(AcGePoint3d(1, 2, 3), AcGeVector3d(2, 0, 0), AcGeVector3d(1, 1, 1));
  // (1,2,3) + 0.5 (2,0,0) + 2 (1,1,1) = (4,4,5).
  const AcGePoint3d p = pl.evalPoint(AcGePoint2d(0.5, 2));
  expectNear(p, AcGePoint3d(4, 4, 5));
  // The offset along the normal must drop out. As the axes are neither perpendicular nor of unit
  // length, plain dot products with them would not give back (0.5, 2).
  const AcGePoint2d uv = pl.paramOf(p + pl.normal() * 7.0);
  EXPECT_NEAR(uv.x, 0.5, 1e-15);
  EXPECT_NEAR(uv.y, 2.0, 1e-15);
  const AcGePoint2d c2 = p.convert2d(pl);
  EXPECT_NEAR(c2.x, 0.5, 1e-15);
  expectNear(AcGePoint3d(pl, c2), p);
  // A vector ignores the plane's origin: (3,1,1) is once the first axis plus once the second.
  const AcGeVector2d v2 = AcGeVector3d(3, 1, 1).convert2d(pl);
  EXPECT_NEAR(v2.x, 1.0, 1e-15);
  EXPECT_NEAR(v2.y, 1.0, 1e-15);
  const AcGeVector3d back(pl, v2);
  EXPECT_NEAR(back.x, 3.0, 1e-15);

  const AcGePlane xy(AcGePoint3d(0, 0, 1), AcGeVector3d::kZAxis);
  EXPECT_EQ(xy.closestPointTo(AcGePoint3d(3, 4, 9)), AcGePoint3d(3, 4, 1));
  EXPECT_EQ(AcGePoint3d(3, 4, 9).orthoProject(xy), AcGePoint3d(3, 4, 1));
  // Unlike signedDistanceTo, this has no sign: z = -2 lies 3 below the plane z = 1.
  EXPECT_EQ(xy.distanceTo(AcGePoint3d(3, 4, -2)), 3.0);
  AcGePoint3d proj;
  // The ray falls 2 to reach z = 1 and moves 2 along x on the way.
  ASSERT_TRUE(xy.project(AcGePoint3d(0, 0, 3), AcGeVector3d(1, 0, -1), proj));
  EXPECT_EQ(proj, AcGePoint3d(2, 0, 1));
  EXPECT_EQ(AcGePoint3d(0, 0, 3).project(xy, AcGeVector3d(1, 0, -1)), AcGePoint3d(2, 0, 1));
  // A direction parallel to the plane never meets it. The plane's method reports false, while the
  // point's method has no flag and gives the point back unchanged.
  EXPECT_FALSE(xy.project(AcGePoint3d(0, 0, 3), AcGeVector3d(1, 1, 0), proj));
  EXPECT_EQ(AcGePoint3d(0, 0, 3).project(xy, AcGeVector3d(1, 1, 0)), AcGePoint3d(0, 0, 3));
  EXPECT_TRUE(xy.isOn(AcGePoint3d(5, 5, 1)));
  EXPECT_FALSE(xy.isOn(AcGePoint3d(5, 5, 1.001)));
}

TEST(GePlane, IntersectionsWithLinesRaysSegmentsAndPlanes)
{
  const AcGePlane pl(AcGePoint3d(0, 0, 2), AcGeVector3d::kZAxis);
  // Held by the common base class, so lines, rays and segments go through one loop.
  struct Case {
    std::shared_ptr<AcGeLinearEnt3d> line;
    bool hits;
    AcGePoint3d at;
  };
  // The first line needs two steps of its direction to rise from 0 to 2, giving (3,1,2); the last
  // ray falls three steps to (0,3,2). A line within the plane counts as no hit since it has no
  // single point in common, and a segment that ends exactly on the plane does hit.
  const Case cases[] = {
    {std::make_shared<AcGeLine3d>(AcGePoint3d(1, 1, 0), AcGeVector3d(1, 0, 1)), true, AcGePoint3d(3, 1, 2)},
    {std::make_shared<AcGeLine3d>(AcGePoint3d(1, 1, 0), AcGeVector3d(1, 0, 0)), false, {}},  // parallel
    {std::make_shared<AcGeLine3d>(AcGePoint3d(1, 1, 2), AcGeVector3d(1, 1, 0)), false, {}},  // in the plane
    {std::make_shared<AcGeLineSeg3d>(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 4)), true, AcGePoint3d(0, 0, 2)},
    {std::make_shared<AcGeLineSeg3d>(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 1)), false, {}},  // stops short
    {std::make_shared<AcGeLineSeg3d>(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 2)), true, AcGePoint3d(0, 0, 2)},
    {std::make_shared<AcGeRay3d>(AcGePoint3d(0, 0, 5), AcGeVector3d(0, 0, 1)), false, {}},  // points away
    {std::make_shared<AcGeRay3d>(AcGePoint3d(0, 0, 5), AcGeVector3d(0, 1, -1)), true, AcGePoint3d(0, 3, 2)},
  };
  for (const auto& c : cases) {
    // A marker value: after a miss it must still be there, so a failed call does not write to its
    // output.
    AcGePoint3d at(-9, -9, -9);
    EXPECT_EQ(pl.intersectWith(*c.line, at), c.hits) << static_cast<int>(c.line->type());
    if (c.hits)
      expectNear(at, c.at);
    else
      EXPECT_EQ(at, AcGePoint3d(-9, -9, -9));
    AcGePoint3d at2;
    EXPECT_EQ(c.line->intersectWith(pl, at2), c.hits);
  }

  AcGeLine3d common;
  // x = 3 and z = 2 leave only y free, so the common line runs along Y.
  ASSERT_TRUE(pl.intersectWith(AcGePlane(AcGePoint3d(3, 0, 0), AcGeVector3d(1, 0, 0)), common));
  EXPECT_TRUE(common.direction().isParallelTo(AcGeVector3d::kYAxis));
  EXPECT_TRUE(common.isOn(AcGePoint3d(3, 17, 2)));
  // The second plane is y + z = 0; at z = 2 that gives y = -2.
  ASSERT_TRUE(pl.intersectWith(AcGePlane(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 1, 1)), common));
  EXPECT_TRUE(common.isOn(AcGePoint3d(5, -2, 2)));
  // Opposite normals are still parallel, so there is no common line.
  EXPECT_FALSE(pl.intersectWith(AcGePlane(AcGePoint3d(0, 0, 7), AcGeVector3d(0, 0, -1)), common));
  EXPECT_TRUE(pl.isParallelTo(AcGePlane::kXYPlane));
  EXPECT_TRUE(pl.isPerpendicularTo(AcGePlane::kYZPlane));
  // For a line the test is on its direction against the normal: parallel to the plane means at
  // right angles to the normal, and perpendicular to the plane means along it, in either sense and
  // at any length.
  EXPECT_TRUE(pl.isParallelTo(AcGeLine3d(AcGePoint3d::kOrigin, AcGeVector3d(1, 1, 0))));
  EXPECT_TRUE(pl.isPerpendicularTo(AcGeLine3d(AcGePoint3d::kOrigin, AcGeVector3d(0, 0, -3))));
}

TEST(GePlane, MirroringAtPlaneLineAndPointAndPlaneSystems)
{
  struct Case {
    AcGeMatrix3d m;
    AcGePoint3d from;
    AcGePoint3d to;
  };
  // The second plane is x + y = 1. The point (2,1) has x + y = 3, an excess of 2, so x and y each
  // lose 2 and it lands on (0,-1). At a point p becomes 2c - p: (2,2,2) - (1,2,3) = (1,0,-1).
  const Case cases[] = {
    {AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d(0, 0, 1), AcGeVector3d::kZAxis)), AcGePoint3d(1, 2, 3),
     AcGePoint3d(1, 2, -1)},
    {AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d(1, 0, 0), AcGeVector3d(1, 1, 0))), AcGePoint3d(2, 1, 5),
     AcGePoint3d(0, -1, 5)},
    // At a line: a half turn about it.
    {AcGeMatrix3d::mirroring(AcGeLine3d(AcGePoint3d(0, 1, 0), AcGePoint3d(1, 1, 0))), AcGePoint3d(5, 2, 1),
     AcGePoint3d(5, 0, -1)},
    {AcGeMatrix3d::mirroring(AcGeLine3d(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 1, 0))), AcGePoint3d(1, 0, 0),
     AcGePoint3d(0, 1, 0)},
    {AcGeMatrix3d::mirroring(AcGePoint3d(1, 1, 1)), AcGePoint3d(1, 2, 3), AcGePoint3d(1, 0, -1)},
  };
  for (const auto& c : cases) {
    expectNear(c.m * c.from, c.to);
    // A mirroring is its own inverse.
    expectNear(c.m * (c.m * c.from), c.from);
  }
  // A plane flips one direction and so reverses handedness; a line flips two, which makes it a
  // rotation with determinant 1.
  EXPECT_NEAR(cases[0].m.det(), -1.0, 1e-15);
  EXPECT_NEAR(cases[2].m.det(), 1.0, 1e-15);
  AcGePoint3d m(1, 2, 3);
  m.mirror(AcGePlane(AcGePoint3d(0, 0, 1), AcGeVector3d::kZAxis));
  EXPECT_EQ(m, AcGePoint3d(1, 2, -1));

  AcGePoint2d q(3, 1);
  // Mirroring at the line y = x swaps the coordinates.
  q.mirror(AcGeLine2d(AcGePoint2d(0, 0), AcGePoint2d(1, 1)));
  EXPECT_NEAR(q.x, 1.0, 1e-15);
  EXPECT_NEAR(q.y, 3.0, 1e-15);
  const AcGePoint2d r = AcGeMatrix2d::mirroring(AcGeLine2d(AcGePoint2d(0, 2), AcGeVector2d(1, 0))) * AcGePoint2d(4, 5);
  EXPECT_EQ(r, AcGePoint2d(4, -1));

  // Plane systems of a plane round trip; the world point of plane (u, v) = (2, 3).
  const AcGePlane pl(AcGePoint3d(1, 2, 3), AcGeVector3d(0.6, 0, 0.8));
  // In the plane's system x and y are the plane's parameters and z is the signed distance along
  // its normal.
  const AcGeMatrix3d p2w = AcGeMatrix3d::planeToWorld(pl);
  const AcGeMatrix3d w2p = AcGeMatrix3d::worldToPlane(pl);
  expectNear(p2w * AcGePoint3d(2, 3, 0), pl.evalPoint(AcGePoint2d(2, 3)));
  expectNear(w2p * pl.evalPoint(AcGePoint2d(2, 3)), AcGePoint3d(2, 3, 0));
  const AcGePoint3d off = w2p * (pl.pointOnPlane() + pl.normal() * 4.0);
  EXPECT_NEAR(off.z, 4.0, 1e-15);
  const AcGeMatrix3d both = p2w * w2p;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      EXPECT_NEAR(both(i, j), i == j ? 1.0 : 0.0, 1e-15);
  // A plane given by its normal has the same system as the normal's one, moved.
  const AcGeMatrix3d byNormal = AcGeMatrix3d::planeToWorld(AcGeVector3d(0.6, 0, 0.8));
  EXPECT_TRUE(p2w.isEqualTo(AcGeMatrix3d::translation(AcGeVector3d(1, 2, 3)) * byNormal));

  AcGePlane moved(pl);
  // A half turn about Z negates x and y of both the normal and the origin.
  moved.transformBy(AcGeMatrix3d::rotation(kPi, AcGeVector3d::kZAxis));
  EXPECT_TRUE(moved.normal().isEqualTo(AcGeVector3d(-0.6, 0, 0.8)));
  expectNear(moved.pointOnPlane(), AcGePoint3d(-1, -2, 3));
}

TEST(GeBoundedPlane, BoundsLimitPointsAndIntersections)
{
  // The axes' lengths are the bounds: parameters 0 to 1 cover the square from 0 to 2. Edges belong
  // to it.
  const AcGeBoundedPlane sq(AcGePoint3d(0, 0, 0), AcGeVector3d(2, 0, 0), AcGeVector3d(0, 2, 0));
  EXPECT_TRUE(sq.isOn(AcGePoint3d(1, 2, 0)));
  EXPECT_FALSE(sq.isOn(AcGePoint3d(1, 2.1, 0)));
  EXPECT_EQ(sq.closestPointTo(AcGePoint3d(1, 1, 5)), AcGePoint3d(1, 1, 0));
  // Outside the square each parameter is held at its nearest bound, so x = 3 becomes 2; past two
  // edges the corner is the answer.
  EXPECT_EQ(sq.closestPointTo(AcGePoint3d(3, 1, 5)), AcGePoint3d(2, 1, 0));
  EXPECT_EQ(sq.closestPointTo(AcGePoint3d(-1, -4, 5)), AcGePoint3d(0, 0, 0));
  // The nearest point is (2,1,0): 3 across and 4 up give 5.
  EXPECT_EQ(sq.distanceTo(AcGePoint3d(5, 1, 4)), 5.0);
  AcGePoint3d at;
  EXPECT_TRUE(sq.intersectWith(AcGeLine3d(AcGePoint3d(1, 1, 1), AcGeVector3d::kZAxis), at));
  // At x = 3 the unbounded plane would be hit, but the point falls outside the square. Projection
  // follows the same bound.
  EXPECT_FALSE(sq.intersectWith(AcGeLine3d(AcGePoint3d(3, 1, 1), AcGeVector3d::kZAxis), at));
  EXPECT_FALSE(sq.project(AcGePoint3d(3, 1, 1), AcGeVector3d::kZAxis, at));
  EXPECT_EQ(sq.type(), AcGe::kBoundedPlane);
  EXPECT_TRUE(sq.isKindOf(AcGe::kPlanarEnt));
  EXPECT_FALSE(sq.isKindOf(AcGe::kPlane));
  std::unique_ptr<AcGeEntity3d> copy(sq.copy());
  EXPECT_TRUE(copy->isEqualTo(sq));
}

namespace {

// Compares bytes because == takes -0.0 and 0.0 as equal and would hide a changed sign of zero.
bool sameBits(const AcGeVector3d& a, const AcGeVector3d& b)
{
  const double u[3] = {a.x, a.y, a.z}, v[3] = {b.x, b.y, b.z};
  return std::memcmp(u, v, sizeof u) == 0;
}

// The axes of a plane by normal as their steps make them.
void axesBySteps(const AcGeVector3d& normal, AcGeVector3d& u, AcGeVector3d& v)
{
  // The order of the steps matters: each one rounds, so another sequence could differ in the last
  // bit and fail sameBits.
  const AcGeVector3d n = normal / normal.length();
  u = n.perpVector();
  u /= u.length();
  v = n.crossProduct(u);
  v /= v.length();
}

// Turns Z into (-1,0,0), the opposite of what the usual rule gives. A normal along Y would yield a
// zero vector, so only Z is used while this rule is in place.
void turnedRule(const AcGeVector3d& vec, AcGeVector3d& res)
{
  res = AcGeVector3d(-vec.z, 0.0, vec.x);
}

}  // namespace

// The world plane's axes are kept once made, bit for bit as their steps
// make them, and made anew when the orthogonal-vector rule changes.
TEST(GePlane, WorldPlaneAxesFollowTheOrthogonalRule)
{
  const auto check = [](const AcGeVector3d& normal) {
    AcGePoint3d o;
    AcGeVector3d u, v, eu, ev;
    AcGePlane(AcGePoint3d(1, 2, 3), normal).getCoordSystem(o, u, v);
    axesBySteps(normal, eu, ev);
    EXPECT_TRUE(sameBits(u, eu)) << u.x << " " << u.y << " " << u.z;
    EXPECT_TRUE(sameBits(v, ev)) << v.x << " " << v.y << " " << v.z;
    EXPECT_EQ(o, AcGePoint3d(1, 2, 3));
  };
  // Z comes first and last, to see its axes both before and after other normals have been asked
  // for. The second normal equals Z under == but has other bits, and the third has to be
  // normalised before use.
  for (const AcGeVector3d& n : {AcGeVector3d::kZAxis, AcGeVector3d(-0.0, 0.0, 1.0), AcGeVector3d(0, 0, 1e-100),
                                AcGeVector3d(0.6, 0, 0.8), AcGeVector3d::kZAxis})
    check(n);
  // The rule is global to the process, so it is saved here and restored below; otherwise later
  // tests would get turned axes.
  const auto rule = AcGeContext::gOrthoVector;
  AcGeContext::gOrthoVector = turnedRule;
  check(AcGeVector3d::kZAxis);
  AcGePoint3d o;
  AcGeVector3d u, v;
  AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis).getCoordSystem(o, u, v);
  // A fixed value is needed besides check(), whose two sides could both follow a wrong rule and
  // still agree.
  EXPECT_EQ(u, AcGeVector3d(-1, 0, 0));
  AcGeContext::gOrthoVector = rule;
  // Going back counts as a change too: axes kept under the turned rule must not survive.
  check(AcGeVector3d::kZAxis);
  AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis).getCoordSystem(o, u, v);
  EXPECT_EQ(u, AcGeVector3d(1, 0, 0));
}
