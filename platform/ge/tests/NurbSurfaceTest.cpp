// NURBS surfaces as data carriers: definition data, evaluation,
// transformation and refusal of data that do not fit.
#include "ge/ge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// The cosine of 45 degrees: the weight that makes a quadratic quarter circle exactly round, and
// also x and y at the middle of that arc.
const double kS = std::sqrt(0.5);

AcGeKnotVector knots(std::initializer_list<double> k)
{
  AcGeDoubleArray a;
  for (double v : k)
    a.append(v);
  return AcGeKnotVector(a);
}

// A quarter of the cylinder of radius 1 about Z, 2 high: u runs round (a
// rational quadratic quarter circle), v up (degree 1).
AcGeNurbSurface quarterCylinder()
{
  const AcGePoint3d ring[] = {AcGePoint3d(1, 0, 0), AcGePoint3d(1, 1, 0), AcGePoint3d(0, 1, 0)};
  const double w[] = {1, kS, 1};
  AcGePoint3dArray cp;
  AcGeDoubleArray weights;
  // The v index runs fastest: control point (i, j) sits at i * 2 + j, in points and weights alike.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 2; ++j) {
      cp.append(ring[i] + AcGeVector3d(0, 0, 2.0 * j));
      weights.append(w[i]);
    }
  return AcGeNurbSurface(2, 1, AcGe::kOpen | AcGe::kRational, AcGe::kOpen, 3, 2, cp, weights,
                         knots({0, 0, 0, 1, 1, 1}), knots({0, 0, 1, 1}));
}

void expectPoint(const AcGePoint3d& p, double x, double y, double z, double eps = 1e-12)
{
  EXPECT_NEAR(p.x, x, eps);
  EXPECT_NEAR(p.y, y, eps);
  EXPECT_NEAR(p.z, z, eps);
}

}  // namespace

TEST(NurbSurface, DefinitionAndEvaluation)
{
  const AcGeNurbSurface s = quarterCylinder();
  ASSERT_TRUE(s.isValid());
  EXPECT_EQ(s.type(), AcGe::kNurbSurface);
  EXPECT_TRUE(s.isKindOf(AcGe::kSurface));
  EXPECT_TRUE(s.isRational());
  EXPECT_EQ(s.controlPointAt(1, 1), AcGePoint3d(1, 1, 2));
  EXPECT_DOUBLE_EQ(s.weightAt(1, 0), kS);
  // With three control points in u, index 3 is one past the end, and the origin comes back.
  EXPECT_EQ(s.controlPointAt(3, 0), AcGePoint3d::kOrigin);

  struct Case { double u, v, x, y, z; };
  // At u = 0.5 the basis is 1/4, 1/2, 1/4, so x = (0.25 + 0.5 kS) / (0.5 + 0.5 kS) = kS. The last
  // case lies outside both knot ranges and is held at u = 0, v = 1.
  const Case cases[] = {{0, 0, 1, 0, 0}, {0.5, 0.5, kS, kS, 1}, {1, 1, 0, 1, 2}, {0.5, 0.25, kS, kS, 0.5}, {-1, 3, 1, 0, 2}};
  for (const Case& c : cases)
    expectPoint(s.evalPoint(AcGePoint2d(c.u, c.v)), c.x, c.y, c.z);

  int du = 0, dv = 0, pu = 0, pv = 0, nu = 0, nv = 0;
  AcGePoint3dArray cp;
  AcGeDoubleArray w;
  AcGeKnotVector ku, kv;
  s.getDefinition(du, dv, pu, pv, nu, nv, cp, w, ku, kv);
  EXPECT_EQ(du, 2);
  EXPECT_EQ(dv, 1);
  EXPECT_EQ(pu, AcGe::kOpen | AcGe::kRational);
  EXPECT_EQ(pv, AcGe::kOpen);
  EXPECT_EQ(nu, 3);
  EXPECT_EQ(nv, 2);
  EXPECT_EQ(cp.length(), 6);
  EXPECT_EQ(w.length(), 6);
  EXPECT_TRUE(ku == knots({0, 0, 0, 1, 1, 1}));
  EXPECT_TRUE(kv == knots({0, 0, 1, 1}));

  // A bilinear patch: (u, v, u v).
  AcGePoint3dArray bp;
  // Again v runs fastest. Only the last corner is raised, so z is that corner's basis value: 0.5 *
  // 0.25 = 0.125.
  bp.append(AcGePoint3d(0, 0, 0));
  bp.append(AcGePoint3d(0, 1, 0));
  bp.append(AcGePoint3d(1, 0, 0));
  bp.append(AcGePoint3d(1, 1, 1));
  const AcGeNurbSurface patch(1, 1, AcGe::kOpen, AcGe::kOpen, 2, 2, bp, AcGeDoubleArray(), knots({0, 0, 1, 1}),
                              knots({0, 0, 1, 1}));
  ASSERT_TRUE(patch.isValid());
  EXPECT_FALSE(patch.isRational());
  expectPoint(patch.evalPoint(AcGePoint2d(0.5, 0.25)), 0.5, 0.25, 0.125);
}

TEST(NurbSurface, CopyAndTransform)
{
  AcGeNurbSurface s = quarterCylinder();
  std::unique_ptr<AcGeEntity3d> copy(s.copy());
  EXPECT_TRUE(copy->isEqualTo(s));
  // The right-hand matrix acts first: z = 1 is scaled to 2, then moved to 7. The other order would
  // give 12.
  s.transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, 5)) * AcGeMatrix3d::scaling(2.0));
  expectPoint(s.evalPoint(AcGePoint2d(0.5, 0.5)), 2 * kS, 2 * kS, 7);
  EXPECT_FALSE(copy->isEqualTo(s));
  AcGeNurbSurface assigned;
  assigned = s;
  EXPECT_TRUE(assigned.isEqualTo(s));
}

TEST(NurbSurface, DataThatDoNotFitMakeAnInvalidSurface)
{
  constexpr int kMax = std::numeric_limits<int>::max();
  const AcGeNurbSurface good = quarterCylinder();
  int du, dv, pu, pv, nu, nv;
  AcGePoint3dArray cp;
  AcGeDoubleArray w;
  AcGeKnotVector ku, kv;
  good.getDefinition(du, dv, pu, pv, nu, nv, cp, w, ku, kv);
  AcGePoint3dArray fewer = cp;
  fewer.removeLast();
  AcGeDoubleArray negative = w;
  negative[2] = -1.0;
  // The good data hold 3 * 2 points, 3 + 2 + 1 = 6 knots in u and 2 + 1 + 1 = 4 in v, so swapped
  // knot vectors miss their lengths. The counts -3 and -2 still multiply to 6, so the product
  // alone cannot reject them. Adding 1 to a degree or count of kMax overflows an int.
  const AcGeNurbSurface bad[] = {
      AcGeNurbSurface(),
      AcGeNurbSurface(du, dv, pu, pv, nu, nv, fewer, w, ku, kv),
      AcGeNurbSurface(du, dv, pu, pv, nu, nv, cp, negative, ku, kv),
      AcGeNurbSurface(du, dv, pu, pv, nu, nv, cp, w, kv, ku),
      AcGeNurbSurface(du, dv, pu, pv, nu + 1, nv, cp, w, ku, kv),
      AcGeNurbSurface(du, dv, pu, pv, -3, -2, cp, w, ku, kv),
      // Sizes as large as their integers, as a damaged file may hold them.
      AcGeNurbSurface(kMax, dv, pu, pv, nu, nv, cp, w, ku, kv),
      AcGeNurbSurface(du, dv, pu, pv, kMax, nv, cp, w, ku, kv),
      AcGeNurbSurface(du, kMax, pu, pv, nu, kMax, cp, w, ku, kv),
  };
  // Queries on an invalid surface still give fixed answers, the origin for points and 1 for
  // weights, even at indices whose place in an array could overflow an int.
  for (const AcGeNurbSurface& s : bad) {
    EXPECT_FALSE(s.isValid());
    expectPoint(s.evalPoint(AcGePoint2d(0.5, 0.5)), 0, 0, 0);
    expectPoint(s.controlPointAt(2, kMax - 1), 0, 0, 0);
    EXPECT_EQ(s.weightAt(kMax - 1, 1), 1.0);
  }
}
