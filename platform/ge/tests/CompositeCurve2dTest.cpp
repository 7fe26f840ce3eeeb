// 2D composite curves and curve-curve intersections on two fixtures: the
// square (0,0)-(10,0)-(10,10)-(0,10) as four segments (parameter 0 .. 4),
// and a "D": the segment (0,0)-(10,0) followed by the half circle about
// (10,5) of radius 5 from (10,0) through (15,5) to (10,10) (parameter
// 0 .. 1 + pi, the arc's angles running from -pi/2 to pi/2).
#include "ge/ge.h"
#include "ge/gearc2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

constexpr double kPi = 3.141592653589793;

AcGeCompositeCurve2d polygon(std::initializer_list<AcGePoint2d> pts)
{
  AcGeVoidPointerArray list;
  AcGeIntArray own;
  const std::vector<AcGePoint2d> v(pts);
  for (std::size_t i = 0; i < v.size(); ++i) {
    list.append(new AcGeLineSeg2d(v[i], v[(i + 1) % v.size()]));
    own.append(1);
  }
  return AcGeCompositeCurve2d(list, own);
}

AcGeCompositeCurve2d square(double dx = 0, double dy = 0)
{
  return polygon({AcGePoint2d(dx, dy), AcGePoint2d(dx + 10, dy), AcGePoint2d(dx + 10, dy + 10),
                  AcGePoint2d(dx, dy + 10)});
}

AcGeCompositeCurve2d dShape()
{
  AcGeVoidPointerArray list;
  AcGeIntArray own;
  list.append(new AcGeLineSeg2d(AcGePoint2d(0, 0), AcGePoint2d(10, 0)));
  list.append(new AcGeCircArc2d(AcGePoint2d(10, 5), 5.0, -kPi / 2, kPi / 2));
  own.append(1);
  own.append(1);
  return AcGeCompositeCurve2d(list, own);
}

void expectPoint(const AcGePoint2d& p, double x, double y, double eps = 1e-9)
{
  EXPECT_NEAR(p.x, x, eps);
  EXPECT_NEAR(p.y, y, eps);
}

}  // namespace

TEST(CompositeCurve2d, ParametersRunThroughTheSubCurves)
{
  const AcGeCompositeCurve2d d = dShape();
  EXPECT_EQ(d.numCurves(), 2);
  AcGeInterval iv;
  d.getInterval(iv);
  EXPECT_EQ(iv.lowerBound(), 0.0);
  EXPECT_DOUBLE_EQ(iv.upperBound(), 1 + kPi);

  struct Case { double g; int seg; double local; double x, y; };
  const Case cases[] = {
      {0.0, 0, 0.0, 0, 0},  {0.5, 0, 0.5, 5, 0},          {1.0, 1, -kPi / 2, 10, 0},
      {1 + kPi / 2, 1, 0.0, 15, 5}, {1 + kPi, 1, kPi / 2, 10, 10}, {-2.0, 0, 0.0, 0, 0},
      {9.0, 1, kPi / 2, 10, 10},
  };
  for (const Case& c : cases) {
    int seg = -5;
    EXPECT_NEAR(d.globalToLocalParam(c.g, seg), c.local, 1e-12) << c.g;
    EXPECT_EQ(seg, c.seg) << c.g;
    expectPoint(d.evalPoint(c.g), c.x, c.y);
  }
  EXPECT_NEAR(d.localToGlobalParam(0.0, 1), 1 + kPi / 2, 1e-12);
  EXPECT_EQ(d.localToGlobalParam(0.0, 2), 0.0);

  // Lengths, parameters at lengths, closest points with derivatives.
  EXPECT_NEAR(d.length(0.0, 1 + kPi), 10 + 5 * kPi, 1e-9);
  EXPECT_NEAR(d.length(0.5, 1 + kPi / 2), 5 + 2.5 * kPi, 1e-9);
  EXPECT_NEAR(d.paramAtLength(0.0, 10 + 2.5 * kPi), 1 + kPi / 2, 1e-9);
  EXPECT_NEAR(d.paramAtLength(1 + kPi, 5 * kPi + 5, false), 0.5, 1e-9);
  EXPECT_NEAR(d.paramAtLength(0.2, 1000.0), 1 + kPi, 1e-12);
  EXPECT_NEAR(d.paramOf(AcGePoint2d(20, 5)), 1 + kPi / 2, 1e-9);
  expectPoint(d.closestPointTo(AcGePoint2d(4, -3)), 4, 0);
  double t = 0;
  EXPECT_TRUE(d.isOn(AcGePoint2d(13, 9), t));
  EXPECT_NEAR(t, 1 + kPi / 2 + std::atan2(4.0, 3.0), 1e-9);
  EXPECT_FALSE(d.isOn(AcGePoint2d(13, 8)));
  AcGePointOnCurve2d pc;
  d.getClosestPointTo(AcGePoint2d(20, 5), pc);
  EXPECT_EQ(pc.curve(), &d);
  expectPoint(pc.point(), 15, 5);
  const AcGeVector2d tangent = pc.deriv(1);
  EXPECT_NEAR(tangent.x, 0.0, 1e-9);
  EXPECT_NEAR(tangent.y, 5.0, 1e-9);
}

TEST(CompositeCurve2d, OwnershipCopiesAndEdits)
{
  // Without flags the composite copies: the caller's curve stays its own.
  AcGeLineSeg2d seg(AcGePoint2d(0, 0), AcGePoint2d(1, 0));
  AcGeVoidPointerArray list;
  list.append(&seg);
  AcGeCompositeCurve2d c(list);
  seg.set(AcGePoint2d(5, 5), AcGePoint2d(6, 5));
  expectPoint(c.evalPoint(1.0), 1, 0);
  AcGeVoidPointerArray got;
  c.getCurveList(got);
  ASSERT_EQ(got.length(), 1);
  EXPECT_NE(got[0], static_cast<void*>(&seg));

  // Copies and assignment are deep.
  AcGeCompositeCurve2d a = square();
  AcGeCompositeCurve2d b = dShape();
  b = a;
  a.transformBy(AcGeMatrix2d::translation(AcGeVector2d(100, 0)));
  expectPoint(a.evalPoint(0.0), 100, 0);
  expectPoint(b.evalPoint(0.0), 0, 0);
  EXPECT_TRUE(b.isEqualTo(square()));
  EXPECT_FALSE(a.isEqualTo(square()));
  std::unique_ptr<AcGeEntity2d> copy(square().copy());
  EXPECT_TRUE(copy->isEqualTo(square()));

  AcGeCompositeCurve2d r = dShape();
  r.reverseParam();
  expectPoint(r.evalPoint(0.0), 10, 10);
  expectPoint(r.evalPoint(kPi / 2), 15, 5);
  expectPoint(r.evalPoint(kPi + 1), 0, 0);

  // Unusable lists (a null entry, an unbounded curve) leave the composite
  // empty; curves handed over are deleted (checked by the leak checker).
  AcGeVoidPointerArray bad;
  AcGeIntArray own;
  bad.append(new AcGeLineSeg2d());
  bad.append(new AcGeLine2d());
  own.append(1);
  own.append(1);
  AcGeCompositeCurve2d empty(bad, own);
  EXPECT_EQ(empty.numCurves(), 0);
  expectPoint(empty.evalPoint(0.5), 0, 0);
  EXPECT_EQ(empty.length(0.0, 1.0), 0.0);
  EXPECT_EQ(empty.paramAtLength(0.0, 1.0), 0.0);
  AcGeVoidPointerArray withNull;
  withNull.append(nullptr);
  EXPECT_EQ(AcGeCompositeCurve2d(withNull).numCurves(), 0);
}

TEST(CurveCurveInt2d, PointsAndParametersOfCrossings)
{
  const AcGeCompositeCurve2d sq = square();
  const AcGeCompositeCurve2d sq2 = square(5, 5);
  const AcGeCompositeCurve2d d = dShape();
  const AcGeLineSeg2d across(AcGePoint2d(-5, 5), AcGePoint2d(20, 5));
  const AcGeRay2d fromInside(AcGePoint2d(5, 5), AcGeVector2d(1, 0));
  const AcGeLineSeg2d diagonal(AcGePoint2d(-5, -5), AcGePoint2d(15, 15));
  const AcGeLineSeg2d vertical(AcGePoint2d(12, -10), AcGePoint2d(12, 20));
  const AcGeLineSeg2d parallel(AcGePoint2d(0, 1), AcGePoint2d(10, 1));
  const double r21 = std::sqrt(21.0), a4 = std::acos(0.4);

  struct Pt { double x, y, t1, t2; };
  struct Case { const AcGeCurve2d* c1; const AcGeCurve2d* c2; std::vector<Pt> pts; };
  const Case cases[] = {
      {&across, &sq, {{0, 5, 0.2, 3.5}, {10, 5, 0.6, 1.5}}},
      {&sq, &across, {{10, 5, 1.5, 0.6}, {0, 5, 3.5, 0.2}}},
      {&fromInside, &sq, {{10, 5, 5, 1.5}}},
      {&diagonal, &sq, {{0, 0, 0.25, 0}, {10, 10, 0.75, 2}}},
      {&vertical, &d, {{12, 5 - r21, (15 - r21) / 30, 1 + kPi / 2 - a4}, {12, 5 + r21, (15 + r21) / 30, 1 + kPi / 2 + a4}}},
      {&sq, &sq2, {{10, 5, 1.5, 0.5}, {5, 10, 2.5, 3.5}}},
      {&parallel, &across, {}},
      // The D's segment runs along the square's bottom edge (an overlap).
      {&d, &sq, {{0, 0, 0, 4}, {10, 0, 1, 1}, {10, 10, 1 + kPi, 2}}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n++);
    const AcGeCurveCurveInt2d cci(*c.c1, *c.c2);
    ASSERT_EQ(cci.numIntPoints(), static_cast<int>(c.pts.size()));
    for (int i = 0; i < cci.numIntPoints(); ++i) {
      const Pt& e = c.pts[static_cast<std::size_t>(i)];
      expectPoint(cci.intPoint(i), e.x, e.y);
      double t1 = 0, t2 = 0;
      cci.getIntParams(i, t1, t2);
      EXPECT_NEAR(t1, e.t1, 1e-9);
      EXPECT_NEAR(t2, e.t2, 1e-9);
      AcGePointOnCurve2d on;
      cci.getPointOnCurve2(i, on);
      expectPoint(on.point(), e.x, e.y);
    }
  }
}

TEST(CurveCurveInt2d, OverlapsAreReported)
{
  const AcGeCompositeCurve2d sq = square();
  // A segment inside the bottom edge: one overlap, no points.
  const AcGeLineSeg2d inside(AcGePoint2d(2, 0), AcGePoint2d(5, 0));
  AcGeCurveCurveInt2d cci(inside, sq);
  EXPECT_EQ(cci.numIntPoints(), 0);
  ASSERT_EQ(cci.overlapCount(), 1);
  AcGeInterval r1, r2;
  cci.getOverlapRanges(0, r1, r2);
  EXPECT_NEAR(r1.lowerBound(), 0.0, 1e-12);
  EXPECT_NEAR(r1.upperBound(), 1.0, 1e-12);
  EXPECT_NEAR(r2.lowerBound(), 0.2, 1e-12);
  EXPECT_NEAR(r2.upperBound(), 0.5, 1e-12);

  // A ray along the bottom edge: the overlap, and the points where the
  // neighbouring edges meet its ends.
  const AcGeRay2d along(AcGePoint2d(-5, 0), AcGeVector2d(1, 0));
  cci.set(along, sq);
  ASSERT_EQ(cci.overlapCount(), 1);
  cci.getOverlapRanges(0, r1, r2);
  EXPECT_NEAR(r1.lowerBound(), 5.0, 1e-12);
  EXPECT_NEAR(r1.upperBound(), 15.0, 1e-12);
  EXPECT_NEAR(r2.lowerBound(), 0.0, 1e-12);
  EXPECT_NEAR(r2.upperBound(), 1.0, 1e-12);
  ASSERT_EQ(cci.numIntPoints(), 2);
  expectPoint(cci.intPoint(0), 0, 0);
  expectPoint(cci.intPoint(1), 10, 0);

  // Colinear edges of two composites continue one overlap.
  const AcGeCompositeCurve2d path = polygon({AcGePoint2d(-4, 0), AcGePoint2d(3, 0), AcGePoint2d(7, 0), AcGePoint2d(7, -3)});
  cci.set(path, sq);
  ASSERT_EQ(cci.overlapCount(), 1);
  cci.getOverlapRanges(0, r1, r2);
  EXPECT_NEAR(r1.lowerBound(), 4.0 / 7.0, 1e-12);
  EXPECT_NEAR(r1.upperBound(), 2.0, 1e-12);
  EXPECT_NEAR(r2.lowerBound(), 0.0, 1e-12);
  EXPECT_NEAR(r2.upperBound(), 0.7, 1e-12);

  // Two unbounded colinear lines overlap everywhere.
  cci.set(AcGeLine2d(AcGePoint2d(0, 1), AcGeVector2d(2, 0)), AcGeLine2d(AcGePoint2d(5, 1), AcGeVector2d(-1, 0)));
  ASSERT_EQ(cci.overlapCount(), 1);
  cci.getOverlapRanges(0, r1, r2);
  EXPECT_TRUE(r1.isUnBounded());
  EXPECT_TRUE(r2.isUnBounded());

  // Arcs on one circle: a common stretch, or a common end only.
  const AcGeCircArc2d upper(AcGePoint2d(0, 0), 1.0, 0.0, kPi);
  const AcGeCircArc2d left(AcGePoint2d(0, 0), 1.0, kPi / 2, 3 * kPi / 2);
  cci.set(upper, left);
  EXPECT_EQ(cci.numIntPoints(), 0);
  ASSERT_EQ(cci.overlapCount(), 1);
  cci.getOverlapRanges(0, r1, r2);
  EXPECT_NEAR(r1.lowerBound(), kPi / 2, 1e-12);
  EXPECT_NEAR(r1.upperBound(), kPi, 1e-12);
  EXPECT_NEAR(r2.lowerBound(), kPi / 2, 1e-12);
  EXPECT_NEAR(r2.upperBound(), kPi, 1e-12);

  const AcGeCircArc2d clockwiseBelow(AcGePoint2d(0, 0), 1.0, 0.0, kPi / 2, AcGeVector2d::kXAxis, Adesk::kTrue);
  cci.set(upper, clockwiseBelow);
  EXPECT_EQ(cci.overlapCount(), 0);
  ASSERT_EQ(cci.numIntPoints(), 1);
  expectPoint(cci.intPoint(0), 1, 0);
  double t1 = -1, t2 = -1;
  cci.getIntParams(0, t1, t2);
  EXPECT_NEAR(t1, 0.0, 1e-12);
  EXPECT_NEAR(t2, 0.0, 1e-12);

  // A clockwise arc over part of the upper half: ranges in each arc's own parameter.
  const AcGeCircArc2d cw(AcGePoint2d(0, 0), 1.0, 0.0, kPi / 2, AcGeVector2d(-1, 0), Adesk::kTrue);  // from pi down to pi/2
  cci.set(upper, cw);
  ASSERT_EQ(cci.overlapCount(), 1);
  cci.getOverlapRanges(0, r1, r2);
  EXPECT_NEAR(r1.lowerBound(), kPi / 2, 1e-12);
  EXPECT_NEAR(r1.upperBound(), kPi, 1e-12);
  EXPECT_NEAR(r2.lowerBound(), 0.0, 1e-12);
  EXPECT_NEAR(r2.upperBound(), kPi / 2, 1e-12);

  // Out-of-range questions answer neutral values.
  cci.getOverlapRanges(5, r1, r2);
  EXPECT_EQ(r1.length(), 0.0);
  expectPoint(cci.intPoint(-1), 0, 0);
}

TEST(CurveCurveInt2d, OtherCurvesAreIntersectedNumerically)
{
  // The ellipse x^2/4 + y^2 = 1 and the line y = 1/2 meet at (+-sqrt3, 1/2),
  // at the ellipse's angles pi/6 and 5pi/6.
  const AcGeEllipArc2d ellipse(AcGePoint2d(0, 0), AcGeVector2d(1, 0), AcGeVector2d(0, 1), 2.0, 1.0);
  const AcGeLine2d line(AcGePoint2d(0, 0.5), AcGeVector2d(2, 0));
  AcGeCurveCurveInt2d cci(line, ellipse);
  ASSERT_EQ(cci.numIntPoints(), 2);
  const double r3 = std::sqrt(3.0);
  expectPoint(cci.intPoint(0), -r3, 0.5, 1e-10);
  expectPoint(cci.intPoint(1), r3, 0.5, 1e-10);
  double t1 = 0, t2 = 0;
  cci.getIntParams(0, t1, t2);
  EXPECT_NEAR(t1, -r3 / 2, 1e-10);
  EXPECT_NEAR(t2, 5 * kPi / 6, 1e-10);

  // A rational quarter circle and a closed triangle: its diagonal crosses
  // the arc, its closing edge along the X axis meets the arc's start.
  const double k[] = {0, 0, 0, 1, 1, 1};
  AcGePoint2dArray cp;
  cp.append(AcGePoint2d(1, 0));
  cp.append(AcGePoint2d(1, 1));
  cp.append(AcGePoint2d(0, 1));
  AcGeDoubleArray w;
  w.append(1);
  w.append(std::sqrt(0.5));
  w.append(1);
  const AcGeNurbCurve2d arc(2, AcGeKnotVector(6, k), cp, w);
  const AcGeCompositeCurve2d path = polygon({AcGePoint2d(0, 0), AcGePoint2d(2, 2), AcGePoint2d(2, 0)});
  cci.set(path, arc);
  ASSERT_EQ(cci.numIntPoints(), 2);
  expectPoint(cci.intPoint(0), std::sqrt(0.5), std::sqrt(0.5), 1e-10);
  cci.getIntParams(0, t1, t2);
  EXPECT_NEAR(t1, 0.5 / std::sqrt(2.0), 1e-10);
  EXPECT_NEAR(t2, 0.5, 1e-9);
  expectPoint(cci.intPoint(1), 1, 0, 1e-10);
  cci.getIntParams(1, t1, t2);
  EXPECT_NEAR(t1, 2.5, 1e-10);
  EXPECT_NEAR(t2, 0.0, 1e-9);
  EXPECT_EQ(cci.overlapCount(), 0);

  // Apart: nothing.
  cci.set(AcGeLineSeg2d(AcGePoint2d(5, 5), AcGePoint2d(6, 7)), ellipse);
  EXPECT_EQ(cci.numIntPoints(), 0);
}
