// The axis as a curve: parameters and distances, offsets as the host line
// gives them, splits carrying the source's settings, and extension.
#include "AxisTestSupport.h"

#include <memory>

namespace {

// Compares each coordinate separately, so a failure names the axis that is off.
void expectNear(const AcGePoint3d& a, const AcGePoint3d& b, double tol = 1e-9)
{
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// Takes the curves of the array and deletes them at the end of the test.
std::vector<std::unique_ptr<KRV_CAxis>> axesOf(const AcDbVoidPtrArray& curves)
{
  std::vector<std::unique_ptr<KRV_CAxis>> axes;
  // The caller of a curve method owns the curves it receives, and the unique_ptrs free them even
  // when an ASSERT leaves the test early. The cast is unchecked, so the array may hold nothing but
  // KRV_CAxis objects.
  for (int i = 0; i < curves.length(); ++i) axes.emplace_back(static_cast<KRV_CAxis*>(curves[i]));
  return axes;
}

}  // namespace

TEST_F(AxisTest, ParametersRunFromZeroToOneAndDistancesAreBounded)
{
  KRV_CAxis axis(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
  double start = -1, end = -1;
  EXPECT_EQ(axis.getStartParam(start), Acad::eOk);
  EXPECT_EQ(axis.getEndParam(end), Acad::eOk);
  EXPECT_EQ(start, 0.0);
  EXPECT_EQ(end, 1.0);

  // The negative start value makes the check fail if the call leaves dist alone; 0 at the start
  // point is not returned either, the lower bound is 0.00001.
  double dist = -5.0;
  axis.getDistAtParam(0.0, dist);
  EXPECT_GE(dist, 0.00001);
  dist = -5.0;
  axis.getDistAtParam(-3.0, dist);
  EXPECT_GE(dist, 0.00001);

  AcGePoint3d untouched(7, 7, 7);
  EXPECT_EQ(axis.getPointAtDist(2.0, untouched), Acad::eNotImplementedYet);
  EXPECT_EQ(untouched, AcGePoint3d(7, 7, 7));

  AcGePoint3d onCurve;
  // Even with extend set the result stays on the axis: the foot of (15, 3, 0) would be at x = 15,
  // but the end at x = 10 is expected.
  EXPECT_EQ(axis.getClosestPointTo(AcGePoint3d(15, 3, 0), onCurve, Adesk::kTrue), Acad::eOk);
  EXPECT_EQ(onCurve, AcGePoint3d(10, 0, 0));
  EXPECT_EQ(axis.getClosestPointTo(AcGePoint3d(4, 3, 5), AcGeVector3d(0, 0, 1), onCurve), Acad::eOk);
  expectNear(onCurve, AcGePoint3d(4, 0, 0), 1e-7);

  // Plane and planarity begin with wrong values, so the checks below pass only if getPlane fills
  // in both.
  AcGePlane plane(AcGePoint3d(9, 9, 9), AcGeVector3d::kXAxis);
  AcDb::Planarity planarity = AcDb::kNonPlanar;
  EXPECT_EQ(axis.getPlane(plane, planarity), Acad::eOk);
  EXPECT_EQ(planarity, AcDb::kPlanar);
  EXPECT_TRUE(plane.isOn(AcGePoint3d(0, 0, 0)));
  EXPECT_TRUE(plane.normal().isEqualTo(AcGeVector3d::kZAxis));

  // On an arc the parameter is the angle from the arbitrary X axis.
  KRV_CAxis arc(AcGePoint3d(0, 0, 0), 2.0, 0.5, 2.0, AcGeVector3d::kZAxis);
  AcGePoint3d atZero;
  // The arc runs from 0.5 to 2.0, so parameter 0 lies before its start. The point is still given
  // on the circle of radius 2, at (2, 0, 0).
  EXPECT_EQ(arc.getPointAtParam(0.0, atZero), Acad::eOk);
  expectNear(atZero, AcGePoint3d(2, 0, 0));
}

TEST_F(AxisTest, OffsetsOfAStraightAxisAreTheHostLinesOffsetsTheOtherWay)
{
  KRV_CAxis axis(AcGePoint3d(1, 1, 0), AcGePoint3d(11, 1, 0));
  axis.setPosNumber(L"C");
  axis.setDTHmm(3.5);
  axis.setColorIndex(2);
  AcDbVoidPtrArray curves;
  ASSERT_EQ(axis.getOffsetCurves(2.0, curves), Acad::eOk);
  const auto offsets = axesOf(curves);
  ASSERT_EQ(offsets.size(), 1u);

  AcDbLine line(AcGePoint3d(1, 1, 0), AcGePoint3d(11, 1, 0));
  AcDbVoidPtrArray lines;
  // The sign is reversed on purpose: 2.0 on the axis must match -2.0 on the line. Comparing with
  // the host's own result avoids fixing in the test which side that is.
  ASSERT_EQ(line.getOffsetCurves(-2.0, lines), Acad::eOk);
  ASSERT_EQ(lines.length(), 1);
  std::unique_ptr<AcDbLine> expected(static_cast<AcDbLine*>(lines[0]));
  expectNear(offsets[0]->startPoint(), expected->startPoint());
  expectNear(offsets[0]->endPoint(), expected->endPoint());
  EXPECT_EQ(offsets[0]->posNumber(), CString(L"C"));
  EXPECT_EQ(offsets[0]->dTHmm(), 3.5);
  EXPECT_EQ(offsets[0]->colorIndex(), 2);
  // An offset axis stands alone and belongs to no grid.
  EXPECT_EQ(offsets[0]->getAxisRaster(), nullptr);

  KRV_CAxis arc(AcGePoint3d(0, 0, 0), 2.0, 0.5, 2.0, AcGeVector3d::kZAxis);
  AcDbVoidPtrArray none;
  EXPECT_EQ(arc.getOffsetCurves(1.0, none), Acad::eNotApplicable);
  EXPECT_EQ(none.length(), 0);
}

TEST_F(AxisTest, ASplitGivesTwoAxesWithTheSourcesSettings)
{
  KRV_CAxis axis(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
  axis.setPosNumber(L"D");
  axis.setCaptionEnd(1);
  axis.setSymbolType(0);
  AcGeDoubleArray params;
  // On a straight axis the parameter is a fraction of the length, so 0.3 of 10 cuts at x = 3.
  params.append(0.3);
  AcDbVoidPtrArray curves;
  ASSERT_EQ(axis.getSplitCurves(params, curves), Acad::eOk);
  const auto pieces = axesOf(curves);
  ASSERT_EQ(pieces.size(), 2u);
  expectNear(pieces[0]->startPoint(), AcGePoint3d(0, 0, 0));
  expectNear(pieces[0]->endPoint(), AcGePoint3d(3, 0, 0));
  expectNear(pieces[1]->startPoint(), AcGePoint3d(3, 0, 0));
  expectNear(pieces[1]->endPoint(), AcGePoint3d(10, 0, 0));
  for (const auto& piece : pieces) {
    EXPECT_EQ(piece->posNumber(), CString(L"D"));
    EXPECT_EQ(piece->captionEnd(), 1);
    EXPECT_EQ(piece->symbolType(), 0);
  }

  // A parameter at an end gives one piece only: nothing for it.
  AcGeDoubleArray atEnd;
  atEnd.append(1.0);
  AcDbVoidPtrArray none;
  EXPECT_EQ(axis.getSplitCurves(atEnd, none), Acad::eOk);
  EXPECT_EQ(none.length(), 0);

  // An arc splits into arcs at the angle, with its normal.
  KRV_CAxis arc(AcGePoint3d(0, 0, 0), 2.0, 0.5, 2.0, AcGeVector3d::kZAxis);
  AcGeDoubleArray angle;
  // Here 1.0 is an angle within 0.5 to 2.0 and gives two pieces, whereas on the straight axis
  // above the same number is the end and gives none.
  angle.append(1.0);
  AcDbVoidPtrArray arcs;
  ASSERT_EQ(arc.getSplitCurves(angle, arcs), Acad::eOk);
  const auto arcPieces = axesOf(arcs);
  ASSERT_EQ(arcPieces.size(), 2u);
  EXPECT_EQ(arcPieces[0]->axisType(), KRV_CAxis::kArc);
  EXPECT_NEAR(arcPieces[0]->startAng(), 0.5, 1e-12);
  EXPECT_NEAR(arcPieces[0]->endAng(), 1.0, 1e-12);
  EXPECT_NEAR(arcPieces[1]->endAng(), 2.0, 1e-12);
}

TEST_F(AxisTest, ExtendingMovesOneEndAlongTheAxisLine)
{
  KRV_CAxis axis(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
  // kTrue moves the start, and it may pass the end: the axis now runs from x = 15 back to x = 10.
  EXPECT_EQ(axis.extend(Adesk::kTrue, AcGePoint3d(15, 0, 0)), Acad::eOk);
  EXPECT_EQ(axis.startPoint(), AcGePoint3d(15, 0, 0));
  EXPECT_EQ(axis.endPoint(), AcGePoint3d(10, 0, 0));

  // The point lies 0.1 off the axis line, so it is refused and the end stays where it was.
  EXPECT_EQ(axis.extend(Adesk::kFalse, AcGePoint3d(5, 0.1, 0)), Acad::eInvalidInput);
  EXPECT_EQ(axis.endPoint(), AcGePoint3d(10, 0, 0));
  EXPECT_EQ(axis.extend(2.0), Acad::eInvalidInput);

  KRV_CAxis arc(AcGePoint3d(0, 0, 0), 2.0, 0.5, 2.0, AcGeVector3d::kZAxis);
  // The point is on the arc's circle, at angle 0, so the refusal is for the arc and not for the
  // point.
  EXPECT_EQ(arc.extend(Adesk::kTrue, AcGePoint3d(2, 0, 0)), Acad::eInvalidInput);
}
