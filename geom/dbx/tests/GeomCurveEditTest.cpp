// Geometry curve queries and edits: answers without a curve, reversal of
// each kind (the arc about the opposite normal, the polyline vertex by
// vertex, splines by fit data or by resampling), transformed copies,
// intersections of line-type curves, splits and offsets.
#include "AssertionRecorder.h"
#include "GeomCurveTestUtil.h"

#include "db/dbarc.h"
#include "db/dbcircle.h"
#include "db/dbellipse.h"
#include "db/dbline.h"
#include "db/dbpline.h"
#include "db/dbspline.h"
#include "ge/gemat3d.h"

#include <cmath>

using krv::geom::KRV_GeomCurve;
using namespace geomtest;

namespace {

const double kPi = std::acos(-1.0);
const double kR = std::sqrt(0.5);

class GeomCurveEditTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { registerClasses(); }
  AssertionRecorder recorder;
};

boost::shared_ptr<AcDbCurve> line(const AcGePoint3d& a, const AcGePoint3d& b)
{
  return boost::shared_ptr<AcDbCurve>(new AcDbLine(a, b));
}

// A spline whose host refuses to reverse it: the curve is rebuilt by points.
class RefusingSpline : public AcDbSpline {
public:
  using AcDbSpline::AcDbSpline;
  Acad::ErrorStatus reverseCurve() override { return Acad::eNotApplicable; }
};

// A straight cubic spline without fit data along x from 0 to length.
boost::shared_ptr<AcDbCurve> refusingSpline(double length)
{
  AcGePoint3dArray ctrl;
  AcGeDoubleArray knots, weights;
  for (int i = 0; i < 4; ++i)
    ctrl.append(AcGePoint3d(length * i / 3.0, 0, 0));
  for (double k : {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0})
    knots.append(k);
  return boost::shared_ptr<AcDbCurve>(new RefusingSpline(3, false, false, false, ctrl, knots, weights));
}

// A circle whose transformed copy is an ellipse, as a host gives it for a
// non-uniform scaling.
class SqueezableCircle : public AcDbCircle {
public:
  using AcDbCircle::AcDbCircle;

protected:
  Acad::ErrorStatus subGetTransformedCopy(const AcGeMatrix3d&, AcDbEntity*& ent) const override
  {
    ent = new AcDbEllipse(center(), normal(), AcGeVector3d(radius(), 0, 0), 0.5);
    return Acad::eOk;
  }
};

}  // namespace

TEST_F(GeomCurveEditTest, WithoutACurve)
{
  KRV_GeomCurve empty;
  double param = 0.0;
  AcGePoint3d pt;
  AcGeVector3d v;
  AcDbVoidPtrArray pieces;
  EXPECT_FALSE(empty.isClosed());
  EXPECT_EQ(empty.getStartParam(param), Acad::eNullEntityPointer);
  EXPECT_EQ(empty.getPointAtDist(1.0, pt), Acad::eNullEntityPointer);
  EXPECT_EQ(empty.getFirstDeriv(0.0, v), Acad::eNullEntityPointer);
  EXPECT_EQ(empty.getSplitCurves(AcGeDoubleArray(), pieces), Acad::eNullEntityPointer);
  EXPECT_EQ(empty.transformBy(AcGeMatrix3d::translation(AcGeVector3d(1, 0, 0))), Acad::eNotImplementedYet);
  EXPECT_DOUBLE_EQ(empty.length(), 0.0);
  AssertionRecorder::raised().clear();
  empty.setStartPoint(AcGePoint3d(1, 1, 1));
  ASSERT_EQ(AssertionRecorder::raised().size(), 1u);
  EXPECT_NE(AssertionRecorder::raised()[0].messages.back().find(L"unhandled curve type"), std::wstring::npos);
}

TEST_F(GeomCurveEditTest, QueriesAlongTheCurve)
{
  KRV_GeomCurve c(line(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
  EXPECT_DOUBLE_EQ(c.length(), 10.0);
  const struct {
    double t;
    double x;
  } rows[] = {{0.0, 0.0}, {0.5, 5.0}, {1.0, 10.0}, {-1.0, 0.0}, {2.0, 10.0}};
  for (const auto& row : rows)
    expectPoint(c.getPointAtNormalizedDist(row.t), AcGePoint3d(row.x, 0, 0));
  AcGeVector3d d;
  ASSERT_EQ(c.getFirstDeriv(3.0, d), Acad::eOk);
  EXPECT_TRUE(d.isEqualTo(AcGeVector3d(1, 0, 0)));
  EXPECT_TRUE(c.startTangent().isEqualTo(AcGeVector3d(1, 0, 0)));

  // A spline queried past its end: reported, the host still answers.
  KRV_GeomCurve s(refusingSpline(10.0));
  AcGePoint3d pt;
  AssertionRecorder::raised().clear();
  s.getPointAtDist(11.0, pt);
  ASSERT_EQ(AssertionRecorder::raised().size(), 1u);
  EXPECT_EQ(AssertionRecorder::raised()[0].expression, L"(ds-GL_EPS) <= dist && dist <= (de+GL_EPS)");
}

TEST_F(GeomCurveEditTest, InvertReversesEveryKind)
{
  // The line, twice.
  KRV_GeomCurve l(line(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 4, 0)));
  l.invert();
  expectPoint(l.startPoint(), AcGePoint3d(3, 4, 0));
  l.invert();
  expectPoint(l.startPoint(), AcGePoint3d(0, 0, 0));

  // The quarter arc about the opposite normal.
  KRV_GeomCurve a(boost::shared_ptr<AcDbCurve>(new AcDbArc(AcGePoint3d::kOrigin, 1.0, 0.0, kPi / 2)));
  a.invert();
  const AcDbArc* arc = AcDbArc::cast(a.getCurve());
  EXPECT_TRUE(arc->normal().isEqualTo(AcGeVector3d(0, 0, -1)));
  expectPoint(a.startPoint(), AcGePoint3d(0, 1, 0));
  expectPoint(a.endPoint(), AcGePoint3d(1, 0, 0));
  expectPoint(a.getPointAtNormalizedDist(0.5), AcGePoint3d(kR, kR, 0));

  // The circle stays.
  KRV_GeomCurve c(boost::shared_ptr<AcDbCurve>(new AcDbCircle(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, 1.0)));
  c.invert();
  c.setStartPoint(AcGePoint3d(5, 5, 0));
  expectPoint(c.startPoint(), AcGePoint3d(1, 0, 0));

  // The polyline: vertices backwards, bulges negated, widths exchanged.
  auto pl = boost::shared_ptr<AcDbPolyline>(new AcDbPolyline);
  pl->addVertexAt(0, AcGePoint2d(0, 0), 0.5, 1.0, 2.0);
  pl->addVertexAt(1, AcGePoint2d(4, 0), 0.0, 3.0, 4.0);
  pl->addVertexAt(2, AcGePoint2d(4, 3), 0.0);
  const double lengthBefore = KRV_GeomCurve(pl).length();
  const AcGePoint3d midBefore = KRV_GeomCurve(pl).getPointAtNormalizedDist(0.5);
  KRV_GeomCurve p(pl);
  p.invert();
  expectPoint(p.startPoint(), AcGePoint3d(4, 3, 0));
  expectPoint(p.endPoint(), AcGePoint3d(0, 0, 0));
  EXPECT_NEAR(p.length(), lengthBefore, 1e-9);
  expectPoint(p.getPointAtNormalizedDist(0.5), midBefore, 1e-6);
  double bulge = 0.0, sw = 0.0, ew = 0.0;
  pl->getBulgeAt(1, bulge);
  pl->getWidthsAt(1, sw, ew);
  EXPECT_DOUBLE_EQ(bulge, -0.5);
  EXPECT_DOUBLE_EQ(sw, 2.0);
  EXPECT_DOUBLE_EQ(ew, 1.0);
  pl->getWidthsAt(0, sw, ew);
  EXPECT_DOUBLE_EQ(sw, 4.0);
  EXPECT_DOUBLE_EQ(ew, 3.0);
}

TEST_F(GeomCurveEditTest, SplineReversal)
{
  // By fit data: the fit points backwards, the tangents exchanged and negated.
  AcGePoint3dArray fit;
  fit.append(AcGePoint3d(0, 0, 0));
  fit.append(AcGePoint3d(2, 1, 0));
  fit.append(AcGePoint3d(4, 0, 0));
  KRV_GeomCurve s(boost::shared_ptr<AcDbCurve>(new AcDbSpline(fit, AcGeVector3d(0, 1, 0), AcGeVector3d(1, 0, 0))));
  s.invert();
  const AcDbSpline* spline = AcDbSpline::cast(s.getCurve());
  AcGePoint3d p;
  spline->getFitPointAt(0, p);
  expectPoint(p, AcGePoint3d(4, 0, 0));
  AcGeVector3d st, et;
  spline->getFitTangents(st, et);
  EXPECT_TRUE(st.normal().isEqualTo(AcGeVector3d(-1, 0, 0)));
  EXPECT_TRUE(et.normal().isEqualTo(AcGeVector3d(0, -1, 0)));

  // Refused by the host: rebuilt through 2 points per unit, 1 to 1000 intervals.
  const struct {
    double length;
    int points;
  } rows[] = {{0.3, 2}, {10.0, 21}, {2000.0, 1001}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.length);
    KRV_GeomCurve r(refusingSpline(row.length));
    r.invert();
    const AcDbSpline* rebuilt = AcDbSpline::cast(r.getCurve());
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->numFitPoints(), row.points);
    expectPoint(r.startPoint(), AcGePoint3d(row.length, 0, 0), 1e-6);
    expectPoint(r.endPoint(), AcGePoint3d(0, 0, 0), 1e-6);
  }
}

TEST_F(GeomCurveEditTest, TransformsKeepAnArcsDirection)
{
  KRV_GeomCurve a(boost::shared_ptr<AcDbCurve>(new AcDbArc(AcGePoint3d::kOrigin, 1.0, 0.0, kPi / 2)));
  ASSERT_EQ(a.transformBy(AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis))),
            Acad::eOk);
  expectPoint(a.startPoint(), AcGePoint3d(-1, 0, 0));
  expectPoint(a.endPoint(), AcGePoint3d(0, 1, 0));

  // A transformed copy holds the transformed curve; the object stays.
  KRV_GeomCurve l(line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  AcDbEntity* copy = nullptr;
  ASSERT_EQ(l.getTransformedCopy(AcGeMatrix3d::translation(AcGeVector3d(0, 2, 0)), copy), Acad::eOk);
  std::unique_ptr<AcDbEntity> owned(copy);
  ASSERT_NE(KRV_GeomCurve::cast(copy), nullptr);
  expectPoint(KRV_GeomCurve::cast(copy)->startPoint(), AcGePoint3d(0, 2, 0));
  expectPoint(l.startPoint(), AcGePoint3d(0, 0, 0));

  // A copy the object cannot hold (an ellipse from a squeezed circle) is refused.
  KRV_GeomCurve c(boost::shared_ptr<AcDbCurve>(new SqueezableCircle(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, 1.0)));
  AcGeMatrix3d squeeze;
  squeeze.entry[1][1] = 0.5;
  copy = nullptr;
  EXPECT_NE(c.getTransformedCopy(squeeze, copy), Acad::eOk);
  EXPECT_EQ(copy, nullptr);
}

TEST_F(GeomCurveEditTest, IntersectSplitOffsetExplode)
{
  KRV_GeomCurve l(line(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
  AcDbLine across(AcGePoint3d(20, -1, 0), AcGePoint3d(20, 1, 0));
  AcGePoint3dArray points;
  l.intersectWith(&across, AcDb::kExtendBoth, points);
  EXPECT_TRUE(points.isEmpty());
  AcDbLine inside(AcGePoint3d(4, -1, 0), AcGePoint3d(4, 1, 0));
  l.intersectWith(&inside, AcDb::kOnBothOperands, points);
  ASSERT_EQ(points.length(), 1);
  expectPoint(points[0], AcGePoint3d(4, 0, 0));

  AcGeDoubleArray params;
  params.append(4.0);
  AcDbVoidPtrArray pieces;
  ASSERT_EQ(l.getSplitCurves(params, pieces), Acad::eOk);
  ASSERT_EQ(pieces.length(), 2);
  for (void* p : pieces) {
    std::unique_ptr<AcDbEntity> piece(static_cast<AcDbEntity*>(p));
    EXPECT_NE(KRV_GeomCurve::cast(piece.get()), nullptr);
  }

  AcDbVoidPtrArray offsets;
  ASSERT_EQ(l.getOffsetCurvesGivenDirection(AcGeVector3d(0, 1, 0), 1.0, offsets), Acad::eOk);
  ASSERT_EQ(offsets.length(), 1);
  std::unique_ptr<AcDbCurve> offset(static_cast<AcDbCurve*>(offsets[0]));
  AcGePoint3d s;
  offset->getStartPoint(s);
  EXPECT_NEAR(s.y, 1.0, 1e-9);

  AcDbVoidPtrArray exploded;
  ASSERT_EQ(l.explode(exploded), Acad::eOk);
  ASSERT_EQ(exploded.length(), 1);
  std::unique_ptr<AcDbEntity> piece(static_cast<AcDbEntity*>(exploded[0]));
  EXPECT_NE(AcDbLine::cast(piece.get()), nullptr);
  EXPECT_NE(piece.get(), l.getCurve());
}
