// Curve approximation and the geometry-library curves of drawing curves.
#include "AssertionRecorder.h"
#include "GeomCurveTestUtil.h"
#include "approximate_curve.h"
#include "geomConvert.h"

#include "db/dbarc.h"
#include "db/dbellipse.h"
#include "db/dbline.h"
#include "db/dbray.h"

#include <cmath>

using krv::geom::KRV_GeomCurve;
using namespace geomtest;

namespace {

// The library's classes are registered once for the whole suite, while each test gets its own
// recorder. The recorded assertions are read through the static raised().
class ApproximationTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { registerClasses(); }
  AssertionRecorder recorder;
};

}  // namespace

TEST_F(ApproximationTest, EqualDivisions)
{
  const krv::ApproximateCurve approx(0.01);
  const AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(8, 0, 0));
  const AcArray<AcGePoint3d> four = approx.createNumSegments(line, 4);
  // Four divisions need five points; on a line of length 8 they lie 2 apart.
  ASSERT_EQ(four.length(), 5);
  for (int i = 0; i < 5; ++i)
    expectPoint(four[i], AcGePoint3d(2.0 * i, 0, 0));
  EXPECT_EQ(approx.createNumSegments(line, 1).length(), 2);
  // Proves that the calls so far raised nothing, so the single assertion counted below belongs to
  // the request for zero divisions.
  EXPECT_TRUE(AssertionRecorder::raised().empty());
  EXPECT_TRUE(approx.createNumSegments(line, 0).isEmpty());
  ASSERT_EQ(AssertionRecorder::raised().size(), 1u);
  EXPECT_EQ(AssertionRecorder::raised()[0].expression, L"numSegments >= 1");

  // A negative tolerance is reported but stored as given. The count of 2 includes the assertion
  // from the zero divisions above.
  const krv::ApproximateCurve negative(-1.0);
  EXPECT_DOUBLE_EQ(negative.m_eps, -1.0);
  EXPECT_EQ(AssertionRecorder::raised().size(), 2u);
}

// Checks both halves of the promise on an arc of radius 5: the vertices lie on the curve, and the
// chords stay within eps of it.
TEST_F(ApproximationTest, PolylineWithinTheTolerance)
{
  const double eps = 0.01;
  const krv::ApproximateCurve approx(eps);
  // An arc wrapped in a geometry curve goes through the curve it wraps.
  const KRV_GeomCurve arc(boost::shared_ptr<AcDbCurve>(new AcDbArc(AcGePoint3d::kOrigin, 5.0, 0.0, 3.0)));
  const AcArray<AcGePoint3d> points = approx.create(arc);
  ASSERT_GT(points.length(), 2);
  expectPoint(points.first(), AcGePoint3d(5, 0, 0), 1e-9);
  for (int i = 0; i + 1 < points.length(); ++i) {
    // The middle of a chord is where it is furthest from the arc. With radius 5 and eps 0.01 the
    // gap 5 * (1 - cos(a / 2)) allows a chord to span about 0.127 radians. The extra 1e-9 covers
    // rounding.
    const AcGePoint3d mid = points[i] + (points[i + 1] - points[i]) / 2.0;
    EXPECT_NEAR(mid.distanceTo(AcGePoint3d::kOrigin), 5.0, eps + 1e-9);
    EXPECT_NEAR(points[i].distanceTo(AcGePoint3d::kOrigin), 5.0, 1e-9);
  }

  // A curve without a geometry-library form gives nothing.
  AssertionRecorder::raised().clear();
  const AcDbRay ray;
  EXPECT_TRUE(approx.create(ray).isEmpty());
  // back() on an empty list is undefined, so this has to stop the test first.
  ASSERT_FALSE(AssertionRecorder::raised().empty());
  EXPECT_EQ(AssertionRecorder::raised().back().expression, L"geCurve.get()");
}

TEST_F(ApproximationTest, SurfaceNormalOfAPolygon)
{
  const std::deque<AcGePoint3d> ccw{AcGePoint3d(0, 0, 1), AcGePoint3d(4, 0, 1), AcGePoint3d(4, 3, 1),
                                    AcGePoint3d(0, 3, 1)};
  // Corners running counterclockwise as seen from +z give +z. The same corners in reverse order
  // must give the opposite normal, so the sign tells the direction of travel.
  EXPECT_TRUE(krv::geom::calculateSurfaceNormal(ccw).isEqualTo(AcGeVector3d(0, 0, 1)));
  const std::deque<AcGePoint3d> cw(ccw.rbegin(), ccw.rend());
  EXPECT_TRUE(krv::geom::calculateSurfaceNormal(cw).isEqualTo(AcGeVector3d(0, 0, -1)));
  // Two points span no plane: the result is the zero vector, together with an assertion.
  EXPECT_TRUE(krv::geom::calculateSurfaceNormal({AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)}).isZeroLength());
  EXPECT_EQ(AssertionRecorder::raised().back().expression, L"numPoints > 2");
}

TEST_F(ApproximationTest, SegmentedCurvesJoinTheirPieces)
{
  const krv::ApproximateCurve approx(0.01);
  krv::geom::KRV_SegmentedCurve square;
  ASSERT_TRUE(square.makeRectangleUCS(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 3, 0)));
  const AcArray<AcGePoint3d> closed = approx.create(square);
  // Four points for four sides: the closing corner is not repeated at the end. Index 2 is the
  // corner opposite the start.
  ASSERT_EQ(closed.length(), 4);
  expectPoint(closed[2], AcGePoint3d(4, 3, 0));

  // The lines end at x = 1 and start again at x = 1.5, and AF_FORCE_ATTACH is passed for the
  // second one.
  krv::geom::KRV_SegmentedCurve gap;
  gap.appendSegment(krv::geom::KRV_SegmentedCurve::createSegment(
                        boost::shared_ptr<AcDbCurve>(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)))),
                    0);
  gap.appendSegment(krv::geom::KRV_SegmentedCurve::createSegment(
                        boost::shared_ptr<AcDbCurve>(new AcDbLine(AcGePoint3d(1.5, 0, 0), AcGePoint3d(2, 0, 0)))),
                    krv::geom::KRV_SegmentedCurve::AF_FORCE_ATTACH);
  // Both ends of both lines are kept, which makes four points. Had the pieces been joined at a
  // shared point there would be three.
  EXPECT_EQ(approx.create(gap).length(), 4);
  EXPECT_TRUE(approx.create(krv::geom::KRV_SegmentedCurve()).isEmpty());
}
