/*
 * Exercises lines, rays and segments in the plane and in space, largely through pointers to their
 * common linear base, so that one table can mix the kinds. The tests cover intersection, closest
 * points, parameters, overlap, relations between directions, and copying, moving and reversing.
 * Two conventions run through them: a segment's parameter goes from 0 to 1 and may be extended
 * past its ends, and a query that finds nothing leaves its output argument as it was. Objects
 * returned by overlap and copy are owned by the caller and go straight into a unique_ptr.
 */
#include "ge/ge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// Compares coordinates one by one, so a failure names the axis that is off.
void expectNear(const AcGePoint3d& a, const AcGePoint3d& b, double tol = 1e-14)
{
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

using Lin2 = std::shared_ptr<AcGeLinearEnt2d>;
using Lin3 = std::shared_ptr<AcGeLinearEnt3d>;

// Returns a base pointer so that the tables can hold lines, rays and segments in one column and
// call their virtual methods without slicing.
Lin2 line2(double x, double y, double dx, double dy)
{
  return std::make_shared<AcGeLine2d>(AcGePoint2d(x, y), AcGeVector2d(dx, dy));
}
Lin2 seg2(double x1, double y1, double x2, double y2)
{
  return std::make_shared<AcGeLineSeg2d>(AcGePoint2d(x1, y1), AcGePoint2d(x2, y2));
}
// A ray starts at (x, y), its parameter 0, and extends along (dx, dy).
Lin2 ray2(double x, double y, double dx, double dy)
{
  return std::make_shared<AcGeRay2d>(AcGePoint2d(x, y), AcGeVector2d(dx, dy));
}

}  // namespace

TEST(GeLinearEnt2d, IntersectWithGivesOnePointOrNone)
{
  // The point in at is meaningful just when hits is true; rows without a hit leave it default.
  struct Case {
    const char* what;
    Lin2 a;
    Lin2 b;
    bool hits;
    AcGePoint2d at;
  };
  const Case cases[] = {
    {"crossing lines", line2(0, 0, 1, 1), line2(0, 2, 1, -1), true, AcGePoint2d(1, 1)},
    {"parallel lines", line2(0, 0, 1, 1), line2(0, 1, 2, 2), false, {}},
    {"colinear lines", line2(0, 0, 1, 1), line2(3, 3, -1, -1), false, {}},
    {"segments crossing", seg2(0, 0, 4, 4), seg2(0, 4, 4, 0), true, AcGePoint2d(2, 2)},
    {"segment ends short", seg2(0, 0, 1, 1), seg2(0, 4, 4, 0), false, {}},
    {"segments touching at an end", seg2(0, 0, 2, 2), seg2(2, 2, 5, 0), true, AcGePoint2d(2, 2)},
    {"ray pointing away", ray2(3, 0, 1, 0), seg2(2, -1, 2, 1), false, {}},
    {"ray towards", ray2(3, 0, -1, 0), seg2(2, -1, 2, 1), true, AcGePoint2d(2, 0)},
    {"line and segment", line2(0, 5, 1, 0), seg2(3, 0, 3, 10), true, AcGePoint2d(3, 5)},
  };
  for (const auto& c : cases) {
    // (-9,-9) is not a result in any row, so it shows whether a miss wrote to the output.
    AcGePoint2d at(-9, -9);
    EXPECT_EQ(c.a->intersectWith(*c.b, at), c.hits) << c.what;
    // Intersection has to be symmetric. This call overwrites the point from the first one, so the
    // position checked below is that of the swapped order.
    EXPECT_EQ(c.b->intersectWith(*c.a, at), c.hits) << c.what;
    if (c.hits) {
      EXPECT_NEAR(at.x, c.at.x, 1e-15) << c.what;
      EXPECT_NEAR(at.y, c.at.y, 1e-15) << c.what;
    } else {
      EXPECT_EQ(at, AcGePoint2d(-9, -9)) << c.what;
    }
  }
  // The segment end within the point tolerance still counts.
  AcGeTol tol;
  // The first segment stops at x = 1.995, 0.005 short of the vertical one at x = 2; that is a miss
  // by default and a hit with 0.01.
  tol.setEqualPoint(0.01);
  AcGePoint2d at;
  EXPECT_FALSE(AcGeLineSeg2d(AcGePoint2d(0, 0), AcGePoint2d(1.995, 0)).intersectWith(*seg2(2, -1, 2, 1), at));
  EXPECT_TRUE(AcGeLineSeg2d(AcGePoint2d(0, 0), AcGePoint2d(1.995, 0)).intersectWith(*seg2(2, -1, 2, 1), at, tol));
}

TEST(GeLinearEnt3d, IntersectWithHandlesParallelSkewAndCrossing)
{
  struct Case {
    const char* what;
    Lin3 a;
    Lin3 b;
    bool hits;
    AcGePoint3d at;
  };
  // The skew pair passes 0.5 apart in z, so there is no common point although the directions
  // differ. The two last rows set the limit for rays: a base at (1,1,1) lies on the other line and
  // counts as a hit, while a base at (1.5,1.5,1.5) has already passed the crossing.
  const Case cases[] = {
    {"crossing", std::make_shared<AcGeLine3d>(AcGePoint3d(0, 0, 1), AcGeVector3d(1, 0, 0)),
     std::make_shared<AcGeLine3d>(AcGePoint3d(2, -3, 1), AcGeVector3d(0, 1, 0)), true, AcGePoint3d(2, 0, 1)},
    {"skew", std::make_shared<AcGeLine3d>(AcGePoint3d(0, 0, 1), AcGeVector3d(1, 0, 0)),
     std::make_shared<AcGeLine3d>(AcGePoint3d(2, -3, 1.5), AcGeVector3d(0, 1, 0)), false, {}},
    {"parallel", std::make_shared<AcGeLine3d>(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 2, 3)),
     std::make_shared<AcGeLine3d>(AcGePoint3d(1, 0, 0), AcGeVector3d(-2, -4, -6)), false, {}},
    {"colinear", std::make_shared<AcGeLine3d>(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 2, 3)),
     std::make_shared<AcGeLineSeg3d>(AcGePoint3d(1, 2, 3), AcGePoint3d(2, 4, 6)), false, {}},
    {"segments in space", std::make_shared<AcGeLineSeg3d>(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 2, 2)),
     std::make_shared<AcGeLineSeg3d>(AcGePoint3d(2, 0, 0), AcGePoint3d(0, 2, 2)), true, AcGePoint3d(1, 1, 1)},
    {"segment too short", std::make_shared<AcGeLineSeg3d>(AcGePoint3d(0, 0, 0), AcGePoint3d(0.9, 0.9, 0.9)),
     std::make_shared<AcGeLineSeg3d>(AcGePoint3d(2, 0, 0), AcGePoint3d(0, 2, 2)), false, {}},
    {"ray behind", std::make_shared<AcGeRay3d>(AcGePoint3d(1, 1, 1), AcGeVector3d(1, 1, 1)),
     std::make_shared<AcGeLine3d>(AcGePoint3d(2, 0, 0), AcGeVector3d(-1, 1, 1)), true, AcGePoint3d(1, 1, 1)},
    {"ray misses", std::make_shared<AcGeRay3d>(AcGePoint3d(1.5, 1.5, 1.5), AcGeVector3d(1, 1, 1)),
     std::make_shared<AcGeLine3d>(AcGePoint3d(2, 0, 0), AcGeVector3d(-1, 1, 1)), false, {}},
  };
  for (const auto& c : cases) {
    AcGePoint3d at(-9, -9, -9);
    EXPECT_EQ(c.a->intersectWith(*c.b, at), c.hits) << c.what;
    if (c.hits)
      expectNear(at, c.at);
    else
      EXPECT_EQ(at, AcGePoint3d(-9, -9, -9)) << c.what;
  }
}

TEST(GeLineSeg, ClosestPointsInsideClampedAndOnTheExtension)
{
  const AcGeLineSeg2d seg(AcGePoint2d(1, 1), AcGePoint2d(5, 1));
  // clamped is the nearest point on the segment itself and extended the one on its infinite line.
  // param belongs to extended: for (7,-2) it is (7 - 1)/4 = 1.5, although the clamped point is the
  // end at parameter 1.
  struct Case {
    AcGePoint2d from;
    AcGePoint2d clamped;
    AcGePoint2d extended;
    double param;
  };
  const Case cases[] = {
    {AcGePoint2d(3, 4), AcGePoint2d(3, 1), AcGePoint2d(3, 1), 0.5},
    {AcGePoint2d(7, -2), AcGePoint2d(5, 1), AcGePoint2d(7, 1), 1.5},
    {AcGePoint2d(-1, 1), AcGePoint2d(1, 1), AcGePoint2d(-1, 1), -0.5},
    {AcGePoint2d(5, 1), AcGePoint2d(5, 1), AcGePoint2d(5, 1), 1.0},
  };
  AcGeLine2d carrier;
  // The carrier line keeps the segment's parameterisation, 0 at its start and 1 at its end, which
  // is why one param column serves both objects.
  seg.getLine(carrier);
  for (const auto& c : cases) {
    EXPECT_EQ(seg.closestPointTo(c.from), c.clamped);
    EXPECT_EQ(carrier.closestPointTo(c.from), c.extended);
    EXPECT_EQ(seg.paramOf(c.from), c.param);
    EXPECT_EQ(carrier.paramOf(c.from), c.param);
  }
  // Beyond the end the distance is measured to (5,1): 3 across and 4 up give 5. The next point
  // lies below the segment's interior, so its distance is the plain height 3.
  EXPECT_EQ(seg.distanceTo(AcGePoint2d(8, 5)), 5.0);
  EXPECT_EQ(seg.distanceTo(AcGePoint2d(2, -2)), 3.0);

  const AcGeLineSeg3d seg3(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 10));
  EXPECT_EQ(seg3.closestPointTo(AcGePoint3d(1, 2, 4)), AcGePoint3d(0, 0, 4));
  EXPECT_EQ(seg3.closestPointTo(AcGePoint3d(1, 2, 14)), AcGePoint3d(0, 0, 10));
  AcGeLine3d carrier3;
  seg3.getLine(carrier3);
  EXPECT_EQ(carrier3.closestPointTo(AcGePoint3d(1, 2, 14)), AcGePoint3d(0, 0, 14));
  const AcGeRay3d ray(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 2));
  // A ray is clamped at its base but not in its direction, so z = -4 falls back to 0 while z = 40
  // is kept.
  EXPECT_EQ(ray.closestPointTo(AcGePoint3d(1, 2, -4)), AcGePoint3d(0, 0, 0));
  EXPECT_EQ(ray.closestPointTo(AcGePoint3d(1, 2, 40)), AcGePoint3d(0, 0, 40));
}

TEST(GeLineSeg, ParameterRunsFromZeroAtStartToOneAtEnd)
{
  // Most of these decimals have no exact binary form, so computing the end as start plus
  // difference could miss it by a rounding error.
  const AcGePoint3d s(0.1, 0.7, -3.3), e(0.3, 1.9, 2.2);
  const AcGeLineSeg3d seg(s, e);
  AcGeInterval iv;
  seg.getInterval(iv);
  EXPECT_EQ(iv.lowerBound(), 0.0);
  EXPECT_EQ(iv.upperBound(), 1.0);
  // Both ends come out exactly.
  const AcGePoint3d p0 = seg.evalPoint(0.0), p1 = seg.evalPoint(1.0);
  // Comparing the coordinates with == keeps out any tolerance that the point's own comparison may
  // apply.
  EXPECT_TRUE(p0.x == s.x && p0.y == s.y && p0.z == s.z);
  EXPECT_TRUE(p1.x == e.x && p1.y == e.y && p1.z == e.z);
  const AcGePoint3d m = seg.midPoint();
  EXPECT_DOUBLE_EQ(m.y, 1.3);
  double param = -1.0;
  EXPECT_TRUE(seg.isOn(seg.evalPoint(0.25), param));
  EXPECT_NEAR(param, 0.25, 1e-15);
  // Reset to a marker value, to show that a failed isOn does not store the parameter 1.25 it would
  // have on the extension.
  param = -1.0;
  EXPECT_FALSE(seg.isOn(seg.evalPoint(1.25), param));  // on the extension only
  EXPECT_EQ(param, -1.0);
  EXPECT_EQ(seg.length(), s.distanceTo(e));
  EXPECT_EQ(seg.length(0.25, 0.75), 0.5 * s.distanceTo(e));
  // Going back a quarter of the length from the middle gives 0.5 - 0.25 = 0.25.
  EXPECT_NEAR(seg.paramAtLength(0.5, 0.25 * seg.length(), false), 0.25, 1e-15);

  AcGeVector3dArray d;
  seg.evalPoint(0.3, 2, d);
  ASSERT_EQ(d.length(), 2);
  // The parameter covers the segment in one unit, so the first derivative is the full vector from
  // start to end, not a unit vector; the second is zero.
  EXPECT_EQ(d[0], e - s);
  EXPECT_TRUE(d[1].isZeroLength());

  AcGeLineSeg3d rev(seg);
  rev.reverseParam();
  EXPECT_EQ(rev.startPoint(), e);
  EXPECT_EQ(rev.endPoint(), s);
  // Equality heeds the direction: the same two ends in the other order are a different segment,
  // and a second reversal restores the first.
  EXPECT_FALSE(rev.isEqualTo(seg));
  EXPECT_TRUE(rev.reverseParam().isEqualTo(seg));

  AcGePoint3dArray pts;
  seg.getSamplePoints(5, pts);
  ASSERT_EQ(pts.length(), 5);
  EXPECT_EQ(pts[4], e);
  // Samples include both ends, so five of them lie 0.25 apart and index 2 is the middle.
  EXPECT_EQ(pts[2], seg.evalPoint(0.5));
  AcGePoint3d start, end;
  seg.getInterval(iv, start, end);
  EXPECT_EQ(start, s);
  EXPECT_TRUE(seg.hasStartPoint(start));
  EXPECT_TRUE(seg.hasEndPoint(end));
  EXPECT_EQ(end, e);
  EXPECT_FALSE(seg.isClosed());
  AcGePlane pl;
  EXPECT_TRUE(seg.isPlanar(pl));
  EXPECT_TRUE(pl.isOn(s) && pl.isOn(e));

  AcGePoint3d mn, mx;
  seg.orthoBoundBlock().getMinMaxPoints(mn, mx);
  EXPECT_EQ(mn, AcGePoint3d(0.1, 0.7, -3.3));
  EXPECT_EQ(mx, AcGePoint3d(0.3, 1.9, 2.2));
  EXPECT_TRUE(seg.boundBlock().contains(seg.evalPoint(0.6)));
  // This point is a corner of the axis-aligned box checked above, so the general bounding block
  // has to follow the slanted segment more closely than that box.
  EXPECT_FALSE(seg.boundBlock().contains(AcGePoint3d(0.3, 0.7, -3.3)));
}

TEST(GeLinearEnt, OverlapOfColinearEntities)
{
  struct Case {
    const char* what;
    Lin2 a;
    Lin2 b;
    AcGe::EntityId kind;  // kEntity2d: no overlap
    AcGePoint2d p0;
    AcGePoint2d p1;  // segment: end point; ray: a point beyond its base
  };
  // Results are listed in the direction of the first operand: [0,4] against a segment drawn from 6
  // to 2 gives 2 to 4. Segments that share just an end point have no overlap, since a single point
  // is not a linear entity.
  const Case cases[] = {
    {"segments, partly", seg2(0, 0, 4, 0), seg2(6, 0, 2, 0), AcGe::kLineSeg2d, {2, 0}, {4, 0}},
    {"segment inside", seg2(0, 0, 4, 0), seg2(1, 0, 3, 0), AcGe::kLineSeg2d, {1, 0}, {3, 0}},
    {"touching ends", seg2(0, 0, 4, 0), seg2(4, 0, 6, 0), AcGe::kEntity2d, {}, {}},
    {"apart", seg2(0, 0, 4, 0), seg2(5, 0, 6, 0), AcGe::kEntity2d, {}, {}},
    {"not colinear", seg2(0, 0, 4, 0), seg2(0, 1, 4, 1), AcGe::kEntity2d, {}, {}},
    {"ray and segment", ray2(2, 0, 1, 0), seg2(0, 0, 4, 0), AcGe::kLineSeg2d, {2, 0}, {4, 0}},
    {"opposite rays", ray2(0, 0, 1, 0), ray2(3, 0, -1, 0), AcGe::kLineSeg2d, {0, 0}, {3, 0}},
    {"rays one way", ray2(0, 0, 1, 0), ray2(3, 0, 2, 0), AcGe::kRay2d, {3, 0}, {4, 0}},
    {"line and reversed ray", line2(0, 0, 1, 0), ray2(3, 0, -1, 0), AcGe::kRay2d, {3, 0}, {2, 0}},
    {"lines", line2(0, 0, 1, 0), line2(7, 0, -3, 0), AcGe::kLine2d, {0, 0}, {1, 0}},
  };
  for (const auto& c : cases) {
    // Starts as null so that the unique_ptr below has something valid to hold when no overlap is
    // found.
    AcGeLinearEnt2d* common = nullptr;
    const bool found = c.a->overlap(*c.b, common);
    // Ownership is taken before the first assertion, because a failing ASSERT returns from the
    // test at once and would otherwise leak the object.
    std::unique_ptr<AcGeLinearEnt2d> owner(common);
    ASSERT_EQ(found, c.kind != AcGe::kEntity2d) << c.what;
    if (!found)
      continue;
    EXPECT_EQ(common->type(), c.kind) << c.what;
    EXPECT_TRUE(common->isOn(c.p0)) << c.what;
    EXPECT_TRUE(common->isOn(c.p1)) << c.what;
    if (c.kind == AcGe::kLineSeg2d) {
      const auto* s = static_cast<const AcGeLineSeg2d*>(common);
      EXPECT_EQ(s->startPoint(), c.p0) << c.what;
      EXPECT_EQ(s->endPoint(), c.p1) << c.what;
    }
    if (c.kind == AcGe::kRay2d) {
      // A ray needs its base checked separately: isOn would also accept p0 further along a ray
      // that started too early.
      EXPECT_EQ(common->pointOnLine(), c.p0) << c.what;
    }
  }

  AcGeLinearEnt3d* common = nullptr;
  // The line runs the other way and contains the whole segment, so the result is the segment in
  // its own direction, ending at (2,2,2).
  ASSERT_TRUE(AcGeLineSeg3d(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 2, 2))
                  .overlap(AcGeLine3d(AcGePoint3d(1, 1, 1), AcGeVector3d(-1, -1, -1)), common));
  std::unique_ptr<AcGeLinearEnt3d> owner(common);
  EXPECT_EQ(common->type(), AcGe::kLineSeg3d);
  EXPECT_EQ(static_cast<AcGeLineSeg3d*>(common)->endPoint(), AcGePoint3d(2, 2, 2));
}

TEST(GeLinearEnt, RelationsPerpendicularsAndBisectors)
{
  const AcGeLine2d a(AcGePoint2d(0, 0), AcGePoint2d(2, 1));
  // The direction from (5,5) to (1,3) is (-4,-2), that is -2 times (2,1): opposite directions
  // still count as parallel.
  EXPECT_TRUE(a.isParallelTo(AcGeLineSeg2d(AcGePoint2d(5, 5), AcGePoint2d(1, 3))));
  EXPECT_TRUE(a.isColinearTo(AcGeRay2d(AcGePoint2d(4, 2), AcGeVector2d(-2, -1))));
  // Raising the base by 0.1 keeps the ray parallel but moves it about 0.09 off the line, which is
  // enough to lose colinearity.
  EXPECT_FALSE(a.isColinearTo(AcGeRay2d(AcGePoint2d(4, 2.1), AcGeVector2d(-2, -1))));
  EXPECT_TRUE(a.isPerpendicularTo(AcGeLine2d(AcGePoint2d(3, 3), AcGeVector2d(-1, 2))));
  AcGeLine2d perp;
  a.getPerpLine(AcGePoint2d(1, 3), perp);
  EXPECT_EQ(perp.pointOnLine(), AcGePoint2d(1, 3));
  EXPECT_TRUE(perp.isPerpendicularTo(a));
  AcGePoint2d foot;
  ASSERT_TRUE(perp.intersectWith(a, foot));
  // Both routes lead to the same foot: projecting (1,3) onto the direction (2,1) gives (2 + 3)/5 =
  // 1, hence the point (2,1).
  EXPECT_EQ(a.closestPointTo(AcGePoint2d(1, 3)), foot);

  AcGeLine2d bis;
  AcGeLineSeg2d(AcGePoint2d(0, 0), AcGePoint2d(4, 2)).getBisector(bis);
  EXPECT_EQ(bis.pointOnLine(), AcGePoint2d(2, 1));
  EXPECT_TRUE(bis.direction().isPerpendicularTo(AcGeVector2d(4, 2)));
  // In space the points equally far from both ends form a plane, not a line. It is compared with a
  // plane through another point at z = 2, so coplanarity matters and not the choice of origin.
  AcGePlane bis3;
  AcGeLineSeg3d(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 4)).getBisector(bis3);
  EXPECT_TRUE(bis3.isCoplanarTo(AcGePlane(AcGePoint3d(1, 1, 2), AcGeVector3d::kZAxis)));

  const AcGeLine3d l3(AcGePoint3d(1, 0, 0), AcGeVector3d(0, 3, 0));
  // The two lines do not meet, one passing through x = 1 and the other through the origin;
  // perpendicularity is a matter of directions alone.
  EXPECT_TRUE(l3.isPerpendicularTo(AcGeLine3d(AcGePoint3d::kOrigin, AcGeVector3d(0, 0, 1))));
  // The line runs along y, which lies in the xy plane and is the normal of the zx plane.
  EXPECT_TRUE(l3.isParallelTo(AcGePlane::kXYPlane));
  EXPECT_TRUE(l3.isPerpendicularTo(AcGePlane::kZXPlane));
  EXPECT_EQ(l3.direction(), AcGeVector3d(0, 1, 0));
  // direction() is normalised, but parameters count in the vector given at construction, (0,3,0),
  // so y = 6 is at 2.0.
  EXPECT_EQ(l3.paramOf(AcGePoint3d(7, 6, 7)), 2.0);
}

TEST(GeLinearEnt, KindsCopiesTransformsAndReversal)
{
  const AcGeRay2d ray(AcGePoint2d(1, 1), AcGePoint2d(3, 1));
  EXPECT_EQ(ray.type(), AcGe::kRay2d);
  EXPECT_TRUE(ray.isKindOf(AcGe::kLinearEnt2d));
  EXPECT_TRUE(ray.isKindOf(AcGe::kCurve2d));
  EXPECT_TRUE(ray.isKindOf(AcGe::kEntity2d));
  EXPECT_FALSE(ray.isKindOf(AcGe::kLineSeg2d));
  EXPECT_FALSE(ray.isKindOf(AcGe::kEntity3d));
  std::unique_ptr<AcGeEntity2d> copy(ray.copy());
  EXPECT_TRUE(copy->isEqualTo(ray));
  // The base and direction agree, but a ray and a line are different kinds and therefore unequal.
  EXPECT_FALSE(copy->isEqualTo(AcGeLine2d(AcGePoint2d(1, 1), AcGePoint2d(3, 1))));

  // A reversed ray is the same half line, parameters (-inf, 0].
  AcGeRay2d rev(ray);
  rev.reverseParam();
  AcGeInterval iv;
  rev.getInterval(iv);
  EXPECT_TRUE(iv.isBoundedAbove());
  EXPECT_FALSE(iv.isBoundedBelow());
  EXPECT_TRUE(rev.isOn(AcGePoint2d(10, 1)));
  EXPECT_FALSE(rev.isOn(AcGePoint2d(0, 1)));
  EXPECT_EQ(rev.evalPoint(-2.0), ray.evalPoint(2.0));
  EXPECT_FALSE(rev.isEqualTo(ray));
  AcGePoint2d start;
  // The base now sits at the upper bound 0, so the reversed ray has an end point and no start
  // point.
  EXPECT_FALSE(rev.hasStartPoint(start));
  EXPECT_TRUE(rev.hasEndPoint(start));

  AcGeLineSeg2d seg(AcGePoint2d(1, 0), AcGePoint2d(2, 0));
  // Scaling about the segment's own start leaves (1,0) in place and moves the end from 1 to 1 + 2
  // * 1 = 3.
  seg.transformBy(AcGeMatrix2d::scaling(2.0, AcGePoint2d(1, 0)));
  EXPECT_EQ(seg.endPoint(), AcGePoint2d(3, 0));
  EXPECT_EQ(seg.length(), 2.0);
  AcGeLine3d l(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 0, 0));
  l.transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, 5)));
  EXPECT_EQ(l.evalPoint(3.0), AcGePoint3d(3, 0, 5));
  AcGeLine3d lrev(l);
  lrev.reverseParam();
  // Reversing a line negates its parameter, so -3 reaches the point that 3 reached before.
  EXPECT_EQ(lrev.evalPoint(-3.0), AcGePoint3d(3, 0, 5));
  EXPECT_TRUE(lrev.isColinearTo(l));
  AcGePoint3dArray none;
  // An unbounded line has no finite range to spread samples over, so the array stays empty.
  l.getSamplePoints(4, none);
  EXPECT_EQ(none.length(), 0);
}
