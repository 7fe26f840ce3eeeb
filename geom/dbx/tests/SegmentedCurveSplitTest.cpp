// Curves derived from a segmented curve: split pieces, the part between two
// distances, extension, offsets and projections.
#include "AssertionRecorder.h"
#include "GeomCurveTestUtil.h"

#include "db/dbarc.h"
#include "db/dbline.h"
#include "dbextents.h"
#include "ge/gemat3d.h"
#include "ge/geplane.h"

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using krv::geom::KRV_GeomCurve;
using krv::geom::KRV_SegmentedCurve;
using namespace geomtest;

namespace {

const double kPi = std::acos(-1.0);

KRV_SegmentedCurve::Segment seg(AcDbCurve* curve)
{
  return KRV_SegmentedCurve::createSegment(boost::shared_ptr<AcDbCurve>(curve));
}

KRV_SegmentedCurve::Segment line(const AcGePoint3d& a, const AcGePoint3d& b) { return seg(new AcDbLine(a, b)); }

// Two lines of 10 at a right angle: (0,0,0)-(10,0,0)-(10,10,0).
void twoLines(KRV_SegmentedCurve& c)
{
  c.appendSegment(line(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)), 0);
  c.appendSegment(line(AcGePoint3d(10, 0, 0), AcGePoint3d(10, 10, 0)), 0);
}

// The pieces as owned curves; their segment counts and ends.
struct Pieces {
  std::vector<std::unique_ptr<KRV_SegmentedCurve>> curves;
  explicit Pieces(const AcDbVoidPtrArray& array)
  {
    for (void* p : array)
      curves.emplace_back(KRV_SegmentedCurve::cast(static_cast<AcRxObject*>(p)));
  }
  std::vector<size_t> counts() const
  {
    std::vector<size_t> out;
    for (const auto& c : curves)
      out.push_back(c->getSegmentCount());
    return out;
  }
};

class SegmentedCurveSplitTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { registerClasses(); }
  AssertionRecorder recorder;
};

}  // namespace

TEST_F(SegmentedCurveSplitTest, SplitAtParameters)
{
  KRV_SegmentedCurve c;
  twoLines(c);
  const struct {
    std::vector<double> params;
    std::vector<size_t> counts;
    std::vector<double> ends;  // end distance of each piece
  } rows[] = {
      {{5, 15}, {1, 2, 1}, {5, 15, 20}},
      {{0}, {}, {}},
      {{20}, {2}, {20}},
      {{5, 0}, {1}, {5}},
      {{5, 0, 8}, {1, 2}, {5, 20}},  // back at the start: the pairs stop, the tail from 8 does not
      {{5, 5}, {1, 2}, {5, 20}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.params));
    AcGeDoubleArray params;
    for (double p : row.params)
      params.append(p);
    AcDbVoidPtrArray out;
    ASSERT_EQ(c.getSplitCurves(params, out), Acad::eOk);
    const Pieces pieces(out);
    EXPECT_EQ(pieces.counts(), row.counts);
    for (size_t i = 0; i < pieces.curves.size() && i < row.ends.size(); ++i) {
      AcGePoint3d expected;
      c.getPointAtDist(row.ends[i], expected);
      expectPoint(pieces.curves[i]->endPoint(), expected, 1e-6);
    }
  }
  EXPECT_EQ(c.getSegmentCount(), 2u);
}

TEST_F(SegmentedCurveSplitTest, PartBetweenTwoDistancesAndExtension)
{
  KRV_SegmentedCurve c;
  twoLines(c);
  KRV_SegmentedCurve* part = nullptr;
  ASSERT_EQ(c.createCurve(5, 15, part), Acad::eOk);
  std::unique_ptr<KRV_SegmentedCurve> owned(part);
  EXPECT_EQ(part->getSegmentCount(), 2u);
  expectPoint(part->startPoint(), AcGePoint3d(5, 0, 0), 1e-6);
  expectPoint(part->endPoint(), AcGePoint3d(10, 5, 0), 1e-6);
  ASSERT_EQ(c.createCurve(0, 20, part), Acad::eOk);
  owned.reset(part);
  EXPECT_EQ(part->getSegmentCount(), 2u);

  EXPECT_EQ(c.extend(12.0), Acad::eOk);
  EXPECT_DOUBLE_EQ(c.length(), 20.0);
  EXPECT_EQ(c.extend(true, AcGePoint3d(-2, 0, 0)), Acad::eOk);
  expectPoint(c.startPoint(), AcGePoint3d(-2, 0, 0));
}

TEST_F(SegmentedCurveSplitTest, ExtendPastEitherEndGoesToThatEndSegment)
{
  KRV_SegmentedCurve c;
  twoLines(c);
  // A line gives no parameter beyond its ends: a distance past either end
  // comes back as that segment's refusal and nothing changes.
  EXPECT_EQ(c.extend(25.0), Acad::eInvalidInput);
  EXPECT_EQ(c.extend(-3.0), Acad::eInvalidInput);
  EXPECT_DOUBLE_EQ(c.length(), 20.0);
  // To a point, the last segment alone grows.
  EXPECT_EQ(c.extend(false, AcGePoint3d(10, 15, 0)), Acad::eOk);
  EXPECT_NEAR(c.length(), 25.0, 1e-9);
  expectPoint(c.endPoint(), AcGePoint3d(10, 15, 0), 1e-6);
  expectPoint(c.startPoint(), AcGePoint3d(0, 0, 0), 1e-6);
  EXPECT_EQ(c.getSegmentCount(), 2u);
}

namespace {

// What the segments of a curve were asked while it was extended.
struct Call {
  char segment;  // 'a' the first, 'b' the last
  const char* what;
  double value;
  bool operator==(const Call& o) const
  {
    return segment == o.segment && std::string(what) == o.what && value == o.value;
  }
};

// A line that logs the distances it is asked for and the parameters it is
// extended to. Its parameter at a distance is 2 x distance + 1, beyond its
// ends too, so that a passed-on parameter shows apart from the distance;
// every extension answers `answer`.
class LoggingLine : public AcDbLine {
public:
  LoggingLine(char segment, const AcGePoint3d& a, const AcGePoint3d& b, std::vector<Call>& log)
      : AcDbLine(a, b), m_segment(segment), m_log(log)
  {
  }
  Acad::ErrorStatus getParamAtDist(double dist, double& param) const override
  {
    m_log.push_back({m_segment, "distance", dist});
    param = 2 * dist + 1;
    return Acad::eOk;
  }
  Acad::ErrorStatus extend(double param) override
  {
    m_log.push_back({m_segment, "extend", param});
    return answer;
  }
  Acad::ErrorStatus answer = Acad::eNotApplicable;

private:
  char m_segment;
  std::vector<Call>& m_log;
};

void PrintTo(const Call& c, std::ostream* os) { *os << c.segment << ' ' << c.what << ' ' << c.value; }

}  // namespace

TEST_F(SegmentedCurveSplitTest, ExtendToAParameterAsksTheEndSegmentAndPassesItsParameterOn)
{
  std::vector<Call> log;
  KRV_SegmentedCurve c;
  c.appendSegment(seg(new LoggingLine('a', AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), log)), 0);
  c.appendSegment(seg(new LoggingLine('b', AcGePoint3d(10, 0, 0), AcGePoint3d(10, 10, 0), log)), 0);
  const struct {
    double param;
    std::vector<Call> calls;
    Acad::ErrorStatus status;
  } rows[] = {
      // Past the end: the last segment, which starts at 10, at 25 - 10.
      {25, {{'b', "distance", 15}, {'b', "extend", 31}}, Acad::eNotApplicable},
      // Before the start: the first segment at the distance itself.
      {-3, {{'a', "distance", -3}, {'a', "extend", -5}}, Acad::eNotApplicable},
      {12, {}, Acad::eOk},
      {0, {}, Acad::eOk},
      {20, {}, Acad::eOk},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.param);
    log.clear();
    EXPECT_EQ(c.extend(row.param), row.status);
    EXPECT_EQ(log, row.calls);
  }
}

namespace {
class UnsplittableCurve : public KRV_SegmentedCurve {
private:
  bool canBeSplit() const override { return false; }
};
}  // namespace

TEST_F(SegmentedCurveSplitTest, NothingToSplitOrNotSplittableIsRefused)
{
  AcGeDoubleArray params;
  params.append(5.0);
  AcGePoint3dArray points;
  points.append(AcGePoint3d(5, 0, 0));
  AcDbVoidPtrArray out;

  KRV_SegmentedCurve empty;
  EXPECT_EQ(empty.getSplitCurves(params, out), Acad::eInvalidInput);
  EXPECT_EQ(empty.getSplitCurves(points, out), Acad::eInvalidInput);
  EXPECT_EQ(empty.extend(3.0), Acad::eInvalidInput);
  EXPECT_EQ(empty.extend(true, AcGePoint3d(-1, 0, 0)), Acad::eInvalidInput);

  UnsplittableCurve fixed;
  twoLines(fixed);
  EXPECT_EQ(fixed.getSplitCurves(params, out), Acad::eInvalidInput);
  EXPECT_EQ(fixed.getSplitCurves(points, out), Acad::eInvalidInput);

  KRV_SegmentedCurve c;
  twoLines(c);
  EXPECT_EQ(c.getSplitCurves(AcGeDoubleArray(), out), Acad::eInvalidInput);
  EXPECT_EQ(out.length(), 0);
}

TEST_F(SegmentedCurveSplitTest, OffsetsJoinOnlyWhereTheSegmentsDo)
{
  // Line, tangent arc, line.
  KRV_SegmentedCurve smooth;
  smooth.appendSegment(line(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)), 0);
  smooth.appendSegment(seg(new AcDbArc(AcGePoint3d(10, 5, 0), 5.0, -kPi / 2, 0.0)), 0);
  smooth.appendSegment(line(AcGePoint3d(15, 5, 0), AcGePoint3d(15, 15, 0)), 0);
  AcDbVoidPtrArray out;
  ASSERT_EQ(smooth.getOffsetCurvesGivenPlaneNormal(AcGeVector3d::kZAxis, 1.0, out), Acad::eOk);
  ASSERT_EQ(out.length(), 1);
  const Pieces offset(out);
  EXPECT_EQ(offset.curves[0]->getSegmentCount(), 3u);

  KRV_SegmentedCurve corner;
  twoLines(corner);
  AcDbVoidPtrArray none;
  EXPECT_EQ(corner.getOffsetCurvesGivenPlaneNormal(AcGeVector3d::kZAxis, 1.0, none), Acad::eDegenerateGeometry);
  EXPECT_TRUE(none.isEmpty());

  // Projection keeps the chain.
  KRV_SegmentedCurve up;
  up.appendSegment(line(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 0, 4)), 0);
  up.appendSegment(line(AcGePoint3d(3, 0, 4), AcGePoint3d(3, 3, 8)), 0);
  AcDbCurve* projected = nullptr;
  ASSERT_EQ(up.getOrthoProjectedCurve(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis), projected), Acad::eOk);
  std::unique_ptr<AcDbCurve> ownedProjection(projected);
  const KRV_SegmentedCurve* p = KRV_SegmentedCurve::cast(projected);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->getSegmentCount(), 2u);
  expectPoint(p->endPoint(), AcGePoint3d(3, 3, 0));
}

TEST_F(SegmentedCurveSplitTest, TransformExtentsAndIntersections)
{
  KRV_SegmentedCurve c;
  twoLines(c);
  AcDbEntity* copy = nullptr;
  ASSERT_EQ(c.getTransformedCopy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, 2)), copy), Acad::eOk);
  std::unique_ptr<AcDbEntity> owned(copy);
  const KRV_SegmentedCurve* moved = KRV_SegmentedCurve::cast(copy);
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->getSegmentCount(), 2u);
  expectPoint(moved->endPoint(), AcGePoint3d(10, 10, 2));
  expectPoint(c.endPoint(), AcGePoint3d(10, 10, 0));

  ASSERT_EQ(c.transformBy(AcGeMatrix3d::translation(AcGeVector3d(1, 0, 0))), Acad::eOk);
  expectPoint(c.startPoint(), AcGePoint3d(1, 0, 0));
  AcDbExtents ext;
  ASSERT_EQ(c.getGeomExtents(ext), Acad::eOk);
  expectPoint(ext.minPoint(), AcGePoint3d(1, 0, 0));
  expectPoint(ext.maxPoint(), AcGePoint3d(11, 10, 0));

  // The joint is found once, though both segments meet the other line there.
  AcDbLine across(AcGePoint3d(11, -5, 0), AcGePoint3d(11, 5, 0));
  AcGePoint3dArray points;
  ASSERT_EQ(c.intersectWith(&across, AcDb::kOnBothOperands, points), Acad::eOk);
  ASSERT_EQ(points.length(), 1);
  expectPoint(points[0], AcGePoint3d(11, 0, 0));
}
