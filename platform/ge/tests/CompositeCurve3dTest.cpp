// 3D composite curves on one fixture: the segment (0,0,0)-(10,0,0) followed
// by the quarter circle about (10,0,5) in the xz plane from (10,0,0) to
// (15,0,5) (parameter 0 .. 1 + pi/2).
#include "ge/ge.h"
#include "ge/gearc3d.h"
#include "ge/geline3d.h"
#include "ge/gelnsg3d.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Joins a line segment and an arc into one curve and checks that a single running parameter
// addresses both: 0 to 1 covers the segment, and the next pi/2 is the arc's angle. One test reads
// the fixture unchanged; the other reverses, moves and empties it, with a copy taken beforehand to
// show that the two objects do not affect each other.
constexpr double kPi = 3.141592653589793;

AcGeCompositeCurve3d lineAndArc()
{
  AcGeVoidPointerArray list;
  AcGeIntArray own;
  list.append(new AcGeLineSeg3d(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
  // Normal +y, reference -z: angle 0 at (10,0,0), pi/2 at (15,0,5).
  list.append(new AcGeCircArc3d(AcGePoint3d(10, 0, 5), AcGeVector3d(0, -1, 0), AcGeVector3d(0, 0, -1), 5.0, 0.0,
                                kPi / 2));
  // One flag for each curve, in the order of list; both curves come from new and no pointer to
  // them is kept here.
  own.append(1);
  own.append(1);
  return AcGeCompositeCurve3d(list, own);
}

void expectPoint(const AcGePoint3d& got, const AcGePoint3d& want)
{
  EXPECT_LT(got.distanceTo(want), 1e-9) << got.x << "," << got.y << "," << got.z;
}

}  // namespace

TEST(CompositeCurve3dTest, ParametersRunThroughTheSubCurves)
{
  const AcGeCompositeCurve3d c = lineAndArc();
  AcGeInterval iv;
  c.getInterval(iv);
  EXPECT_DOUBLE_EQ(iv.upperBound(), 1.0 + kPi / 2);
  EXPECT_EQ(c.numCurves(), 2);
  expectPoint(c.evalPoint(0.5), AcGePoint3d(5, 0, 0));
  expectPoint(c.evalPoint(1.0), AcGePoint3d(10, 0, 0));
  expectPoint(c.evalPoint(1.0 + kPi / 2), AcGePoint3d(15, 0, 5));
  int seg = -1;
  // Taking off the segment's range of 1 leaves pi/4 as the arc's own parameter, in the piece with
  // index 1.
  EXPECT_DOUBLE_EQ(c.globalToLocalParam(1.0 + kPi / 4, seg), kPi / 4);
  EXPECT_EQ(seg, 1);
  EXPECT_NEAR(c.length(0.0, 1.0 + kPi / 2), 10.0 + 2.5 * kPi, 1e-6);
  // The first 10 units use up the segment; 1.25 pi is half of the arc's 5 * pi/2, so the angle
  // reached is pi/4.
  EXPECT_NEAR(c.paramAtLength(0.0, 10.0 + 1.25 * kPi), 1.0 + kPi / 4, 1e-6);
  // The foot of (3,1,0) on the segment is (3,0,0), 3/10 of the way along.
  EXPECT_NEAR(c.paramOf(AcGePoint3d(3, 1, 0)), 0.3, 1e-9);
}

TEST(CompositeCurve3dTest, ReverseTransformCopyAndEquality)
{
  AcGeCompositeCurve3d c = lineAndArc();
  AcGeCompositeCurve3d copy(c);
  EXPECT_TRUE(copy.isEqualTo(c));

  c.reverseParam();
  AcGePoint3d start, end;
  ASSERT_TRUE(c.hasStartPoint(start));
  ASSERT_TRUE(c.hasEndPoint(end));
  expectPoint(start, AcGePoint3d(15, 0, 5));
  expectPoint(end, AcGePoint3d(0, 0, 0));
  EXPECT_FALSE(copy.isEqualTo(c));

  copy.transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, 1)));
  expectPoint(copy.evalPoint(1.0 + kPi / 2), AcGePoint3d(15, 0, 6));

  // Unbounded pieces leave the composite empty.
  AcGeVoidPointerArray bad;
  AcGeLine3d unbounded(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 0, 0));
  bad.append(&unbounded);
  c.setCurveList(bad);
  EXPECT_EQ(c.numCurves(), 0);
}
