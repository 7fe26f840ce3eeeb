/*
 * Exercises AcDbEllipse as a curve, as a drawn entity and as a stored record, with expected values
 * worked out by hand from one small ellipse. Most tests start from sample, whose point at
 * parameter t is (1 + 2 cos t, 2 + sin t, 0), and vary its parameter range or transform it.
 * Results that come back as raw pointers, such as split pieces, projections and offsets, belong to
 * the test and are deleted there. Invalid input is checked through the returned status, beside the
 * valid cases it borders on.
 */
#include "StdEntTestUtil.h"

#include "db/dbellipse.h"
#include "dbextents.h"
#include "ge/gemat3d.h"
#include "ge/geplane.h"

#include <cmath>

using namespace stdent_test;

namespace {

// x radius 2, y radius 1, about (1, 2, 0).
AcDbEllipse* sample(double start = 0.0, double end = 2.0 * kPi)
{
  // The caller owns the result. The ratio 0.5 times the major radius 2 gives the minor radius 1,
  // and the default range is a full turn.
  return new AcDbEllipse(AcGePoint3d(1, 2, 0), AcGeVector3d::kZAxis, AcGeVector3d(2, 0, 0), 0.5, start, end);
}

}  // namespace

TEST(DbEllipseTest, GeometryAndCurveProtocol)
{
  std::unique_ptr<AcDbEllipse> e(sample());
  EXPECT_TRUE(e->isClosed());
  double area = 0;
  ASSERT_EQ(e->getArea(area), Acad::eOk);
  EXPECT_NEAR(area, 2 * kPi, 1e-14);
  AcGePoint3d p;
  ASSERT_EQ(e->getPointAtParam(kPi / 2, p), Acad::eOk);
  expectPoint(p, AcGePoint3d(1, 3, 0), 1e-15);
  // Angle and parameter differ off the axes: a 45 degree ray needs 2 cos t = sin t, so tan t = 2.
  EXPECT_NEAR(e->paramAtAngle(kPi / 4), std::atan(2.0), 1e-15);
  EXPECT_NEAR(e->angleAtParam(std::atan(2.0)), kPi / 4, 1e-15);

  double t = 0;
  e->getPointAtParam(1.0, p);
  ASSERT_EQ(e->getParamAtPoint(p, t), Acad::eOk);
  EXPECT_NEAR(t, 1.0, 1e-12);
  // The centre is not on the curve, so it has no parameter.
  EXPECT_EQ(e->getParamAtPoint(AcGePoint3d(1, 2, 0), t), Acad::eInvalidInput);
  double len = 0;
  ASSERT_EQ(e->getDistAtParam(2 * kPi, len), Acad::eOk);
  EXPECT_NEAR(len, 9.688448220547676, 1e-12);  // 4 a E(e), e^2 = 3/4
  double d = 0;
  e->getDistAtParam(2.0, d);
  ASSERT_EQ(e->getParamAtDist(d, t), Acad::eOk);
  EXPECT_NEAR(t, 2.0, 1e-12);
  EXPECT_EQ(e->getParamAtDist(len + 1, t), Acad::eInvalidInput);

  AcGeVector3d v;
  // The derivatives are (-2 sin t, cos t) and (-2 cos t, -sin t), which at 0 give (0, 1) and (-2,
  // 0).
  e->getFirstDeriv(0.0, v);
  expectVector(v, AcGeVector3d(0, 1, 0), 1e-15);
  e->getSecondDeriv(0.0, v);
  expectVector(v, AcGeVector3d(-2, 0, 0), 1e-15);
  ASSERT_EQ(e->getClosestPointTo(AcGePoint3d(1, 5, 0), p), Acad::eOk);
  expectPoint(p, AcGePoint3d(1, 3, 0), 1e-12);

  AcDbExtents ext;
  ASSERT_EQ(e->getGeomExtents(ext), Acad::eOk);
  expectPoint(ext.minPoint(), AcGePoint3d(-1, 1, 0), 1e-15);
  expectPoint(ext.maxPoint(), AcGePoint3d(3, 3, 0), 1e-15);

  // A quarter: its area reaches to the chord.
  std::unique_ptr<AcDbEllipse> q(sample(0.0, kPi / 2));
  EXPECT_FALSE(q->isClosed());
  q->getArea(area);
  // The sector is a quarter of 2 pi, and the triangle between the centre and the two ends, of area
  // 2 * 1 / 2 = 1, is taken off.
  EXPECT_NEAR(area, kPi / 2 - 1, 1e-14);
  ASSERT_EQ(q->getGeomExtents(ext), Acad::eOk);
  expectPoint(ext.minPoint(), AcGePoint3d(1, 2, 0), 1e-15);
  expectPoint(ext.maxPoint(), AcGePoint3d(3, 3, 0), 1e-15);
  EXPECT_EQ(q->getPointAtParam(kPi, p), Acad::eInvalidInput);

  AcGeDoubleArray cuts;
  // The cuts are given in falling order on purpose of the check: the pieces must still follow the
  // curve, so pieces[1] runs from pi/2 to pi.
  cuts.append(kPi);
  cuts.append(kPi / 2);
  AcDbVoidPtrArray pieces;
  ASSERT_EQ(e->getSplitCurves(cuts, pieces), Acad::eOk);
  ASSERT_EQ(pieces.length(), 3);
  double s0, s1;
  static_cast<AcDbEllipse*>(pieces[1])->getStartParam(s0);
  static_cast<AcDbEllipse*>(pieces[1])->getEndParam(s1);
  EXPECT_DOUBLE_EQ(s0, kPi / 2);
  EXPECT_DOUBLE_EQ(s1, kPi);
  // The array holds untyped pointers and does not delete what they point to, so the cast is needed
  // for the destructor to run.
  for (void* piece : pieces)
    delete static_cast<AcDbEllipse*>(piece);

  ASSERT_EQ(q->reverseCurve(), Acad::eOk);
  q->getStartPoint(p);
  expectPoint(p, AcGePoint3d(1, 3, 0), 1e-15);
  q->getEndPoint(p);
  expectPoint(p, AcGePoint3d(3, 2, 0), 1e-15);
  // Parameters run counterclockwise about the normal, so running the same arc backwards turns the
  // normal over.
  expectVector(q->normal(), AcGeVector3d(0, 0, -1), 0.0);
}

TEST(DbEllipseTest, TransformByFindsTheNewAxes)
{
  std::unique_ptr<AcDbEllipse> e(sample(0.0, kPi / 2));
  AcGeMatrix3d squeeze;
  // The matrix starts as the identity, so just x shrinks: the x radius goes from 2 to 0.5 while
  // the y radius stays 1. The major axis therefore moves to y with ratio 0.5, and the start (3, 2)
  // lands on (0.75, 2).
  squeeze(0, 0) = 0.25;
  ASSERT_EQ(e->transformBy(squeeze), Acad::eOk);
  EXPECT_NEAR(e->majorRadius(), 1.0, 1e-15);
  EXPECT_NEAR(e->radiusRatio(), 0.5, 1e-15);
  // The axis may point up or down, as both describe the same ellipse, so its sign is left open.
  EXPECT_NEAR(std::fabs(e->majorAxis().y), 1.0, 1e-15);
  AcGePoint3d p;
  e->getStartPoint(p);
  expectPoint(p, AcGePoint3d(0.75, 2, 0), 1e-15);
  e->getEndPoint(p);
  expectPoint(p, AcGePoint3d(0.25, 3, 0), 1e-15);
  // A projection onto a line is no ellipse.
  AcGeMatrix3d flat;
  flat(1, 1) = 0.0;
  EXPECT_EQ(e->transformBy(flat), Acad::eInvalidInput);
}

TEST(DbEllipseTest, DrawsAnEllipticalArc)
{
  std::unique_ptr<AcDbEllipse> e(sample(0.0, kPi));
  const auto list = drawn(e.get());
  ASSERT_EQ(list.size(), 1u);
  const auto& arc = as<plat::gi::Arc>(list[0]);
  expectPoint(arc.center, AcGePoint3d(1, 2, 0));
  expectVector(arc.major, AcGeVector3d(2, 0, 0));
  expectVector(arc.minor, AcGeVector3d(0, 1, 0));
  EXPECT_NEAR(arc.start, 0.0, 1e-15);
  EXPECT_NEAR(arc.sweep, kPi, 1e-15);

  AcDbEllipse empty;
  EXPECT_TRUE(empty.isNull());
  EXPECT_TRUE(drawn(&empty).empty());
  double t;
  EXPECT_EQ(empty.getStartParam(t), Acad::eDegenerateGeometry);
  // The major axis has a z part and so is not perpendicular to the normal. In the next call a
  // ratio of 1.5 would make the minor axis the longer one.
  EXPECT_EQ(empty.set(AcGePoint3d(), AcGeVector3d::kZAxis, AcGeVector3d(1, 0, 1), 0.5), Acad::eInvalidInput);
  EXPECT_EQ(empty.set(AcGePoint3d(), AcGeVector3d::kZAxis, AcGeVector3d(1, 0, 0), 1.5), Acad::eInvalidInput);
}

TEST(DbEllipseTest, DwgAndDxfRoundTrips)
{
  std::unique_ptr<AcDbEllipse> e(sample(0.5, 4.0));
  // A turn about a slanted axis leaves no plain zeros and ones in the normal and the major axis,
  // so a mixed-up component shows in the comparison.
  e->transformBy(AcGeMatrix3d::rotation(0.3, AcGeVector3d(1, 1, 0)));
  const auto check = [&](const AcDbEllipse& c) {
    expectPoint(c.center(), e->center(), 0.0);
    expectVector(c.normal(), e->normal(), 1e-15);
    expectVector(c.majorAxis(), e->majorAxis(), 0.0);
    EXPECT_DOUBLE_EQ(c.radiusRatio(), e->radiusRatio());
    double a, b, x, y;
    c.getStartParam(a);
    e->getStartParam(x);
    c.getEndParam(b);
    e->getEndParam(y);
    EXPECT_DOUBLE_EQ(a, x);
    EXPECT_DOUBLE_EQ(b, y);
  };
  check(*dwgCopy(*e));
  check(*dxfCopy(*e));
  const auto items = dxfItems(*e);
  EXPECT_EQ(groupsOf(items, 100).back().value.string, L"AcDbEllipse");
  EXPECT_DOUBLE_EQ(groupsOf(items, 40).at(0).value.coords[0], 0.5);

  // The record holds the base class fields and then a version number one too high, with nothing
  // after it. The reader has to give up on the version alone, and rewind is needed so that it
  // starts at the first field.
  plat::MemoryDwgFiler newer(AcDb::kCopyFiler);
  e->AcDbCurve::dwgOutFields(&newer);
  newer.writeInt16(AcDbEllipse::kCurrentVersion + 1);
  newer.rewind();
  AcDbEllipse reader;
  EXPECT_EQ(reader.dwgInFields(&newer), Acad::eMakeMeProxy);

  // Group 40 carries the radius ratio, and 2.0 is above the limit of 1.
  auto bad = dxfItems(*e);
  for (auto& item : bad)
    if (item.code == 40)
      item.value.coords[0] = 2.0;
  Acad::ErrorStatus es = Acad::eOk;
  dxfRead<AcDbEllipse>(bad, es);
  EXPECT_EQ(es, Acad::eInvalidDxfCode);
}

TEST(DbEllipseTest, ClosestAlongADirectionAndProjections)
{
  std::unique_ptr<AcDbEllipse> e(sample());
  AcGePoint3d p;
  ASSERT_EQ(e->getClosestPointTo(AcGePoint3d(1, 5, 7), AcGeVector3d(0, 0, 1), p), Acad::eOk);
  expectPoint(p, AcGePoint3d(1, 3, 0), 1e-12);
  // Seen along the y axis only the x coordinate counts.
  ASSERT_EQ(e->getClosestPointTo(AcGePoint3d(3, 9, 0), AcGeVector3d(0, 1, 0), p), Acad::eOk);
  // At parameter 0 the x coordinate is at its maximum and hardly changes with t, while y changes
  // at full rate, so y is found less sharply and the tolerance is wider.
  expectPoint(p, AcGePoint3d(3, 2, 0), 1e-9);

  AcDbCurve* projected = nullptr;
  ASSERT_EQ(e->getOrthoProjectedCurve(AcGePlane(AcGePoint3d(0, 0, 5), AcGeVector3d::kZAxis), projected), Acad::eOk);
  auto* flat = AcDbEllipse::cast(projected);
  ASSERT_NE(flat, nullptr);
  expectPoint(flat->center(), AcGePoint3d(1, 2, 5), 1e-15);
  EXPECT_NEAR(flat->majorRadius(), 2.0, 1e-15);
  EXPECT_NEAR(flat->radiusRatio(), 0.5, 1e-15);
  delete projected;
  // Along the z axis onto a plane tilted by 45 degrees about x: y stays,
  // z = y - 2 there.
  ASSERT_EQ(e->getProjectedCurve(AcGePlane(AcGePoint3d(0, 2, 0), AcGeVector3d(0, -1, 1)), AcGeVector3d::kZAxis,
                                 projected),
            Acad::eOk);
  projected->getStartPoint(p);
  expectPoint(p, AcGePoint3d(3, 2, 0), 1e-12);
  double area = 0;
  projected->getArea(area);
  // The plane is tilted by 45 degrees, so the area 2 pi grows by 1 / cos 45 = sqrt(2).
  EXPECT_NEAR(area, 2 * kPi * std::sqrt(2.0), 1e-12);
  delete projected;
  // Seen along x the ellipse is edge on and collapses to a segment. The pointer still holds the
  // old address after the delete, so the null check shows that the failed call resets it.
  EXPECT_EQ(e->getOrthoProjectedCurve(AcGePlane(AcGePoint3d(), AcGeVector3d::kXAxis), projected), Acad::eInvalidInput);
  EXPECT_EQ(projected, nullptr);
}

TEST(DbEllipseTest, OffsetOutwards)
{
  // A circle as an ellipse of ratio 1: its offset is the bigger circle.
  AcDbEllipse circle(AcGePoint3d(1, 1, 0), AcGeVector3d::kZAxis, AcGeVector3d(2, 0, 0), 1.0);
  AcDbVoidPtrArray offsets;
  ASSERT_EQ(circle.getOffsetCurves(0.5, offsets), Acad::eOk);
  ASSERT_EQ(offsets.length(), 1);
  std::unique_ptr<AcDbCurve> c(static_cast<AcDbCurve*>(offsets[0]));
  double a = 0, b = 0;
  c->getStartParam(a);
  c->getEndParam(b);
  // Samples over the curve's own range, so the test does not depend on which curve class the
  // offset returns. The radius must be 2 + 0.5.
  for (int i = 0; i <= 50; ++i) {
    AcGePoint3d p;
    c->getPointAtParam(a + (b - a) * i / 50, p);
    EXPECT_NEAR(p.distanceTo(AcGePoint3d(1, 1, 0)), 2.5, 1e-5);
  }
  EXPECT_TRUE(c->isClosed());
}

TEST(DbEllipseTest, ExtendAlongTheEllipse)
{
  std::unique_ptr<AcDbEllipse> e(sample(0.5, 1.5));
  // A parameter past the end moves the end and one before the start moves the start, so the range
  // grows to 0.25 to 2.5 and 1.0 then falls inside it.
  ASSERT_EQ(e->extend(2.5), Acad::eOk);
  double t = 0;
  e->getEndParam(t);
  EXPECT_DOUBLE_EQ(t, 2.5);
  ASSERT_EQ(e->extend(0.25), Acad::eOk);
  e->getStartParam(t);
  EXPECT_DOUBLE_EQ(t, 0.25);
  EXPECT_EQ(e->extend(1.0), Acad::eInvalidInput);  // inside the arc
  // To the point at parameter pi (the far end of the major axis).
  ASSERT_EQ(e->extend(Adesk::kFalse, AcGePoint3d(-1, 2, 0)), Acad::eOk);
  AcGePoint3d p;
  e->getEndPoint(p);
  expectPoint(p, AcGePoint3d(-1, 2, 0), 1e-12);
  EXPECT_EQ(e->extend(Adesk::kTrue, AcGePoint3d(0, 0, 0)), Acad::eInvalidInput);  // off the ellipse
  // This point is also at 3 pi/2, but moving the start goes backwards from 0.25 and so reaches
  // -pi/2.
  ASSERT_EQ(e->extend(Adesk::kTrue, AcGePoint3d(1, 1, 0)), Acad::eOk);            // parameter -pi/2
  e->getStartParam(t);
  EXPECT_NEAR(t, -kPi / 2, 1e-12);
  // Never more than the whole ellipse.
  ASSERT_EQ(e->extend(20.0), Acad::eOk);
  EXPECT_TRUE(e->isClosed());
}

TEST(DbEllipseTest, ParametersManyTurnsOutAreTheirPlaceOnTheEllipse)
{
  // An end of 1e308 is its remainder of whole turns past the start.
  std::unique_ptr<AcDbEllipse> e(sample());
  ASSERT_EQ(e->setEndParam(1e308), Acad::eOk);
  double t = 0;
  e->getEndParam(t);
  EXPECT_DOUBLE_EQ(t, std::fmod(1e308, 2.0 * kPi));
  AcDbExtents ext;
  EXPECT_EQ(e->getGeomExtents(ext), Acad::eOk);

  // Points named by the place of a start far below: the extension ends
  // within a turn of it.
  std::unique_ptr<AcDbEllipse> far(sample(0.0, 1.0));
  ASSERT_EQ(far->setStartParam(-1e308), Acad::eOk);
  ASSERT_EQ(far->extend(Adesk::kTrue, AcGePoint3d(1, 1, 0)), Acad::eOk);
  far->getStartParam(t);
  // Neighbouring doubles of this size are much further apart than a turn, so the check asks for
  // the magnitude and not for an exact parameter.
  EXPECT_LE(t, -1e307);
  std::unique_ptr<AcDbEllipse> high(sample(0.0, 1.0));
  ASSERT_EQ(high->setStartParam(1e308), Acad::eOk);
  ASSERT_EQ(high->setEndParam(1e308), Acad::eOk);
  EXPECT_EQ(high->extend(Adesk::kFalse, AcGePoint3d(-1, 2, 0)), Acad::eOk);

  // Drawn, each gives one arc of at most a turn.
  for (AcDbEllipse* each : {e.get(), far.get(), high.get()}) {
    const auto list = drawn(each);
    ASSERT_EQ(list.size(), 1u);
    const auto& arc = as<plat::gi::Arc>(list[0]);
    EXPECT_GT(std::fabs(arc.sweep), 0.0);
    EXPECT_LE(std::fabs(arc.sweep), 2.0 * kPi);
    EXPECT_LE(std::fabs(arc.start), 2.0 * kPi);
  }
}
