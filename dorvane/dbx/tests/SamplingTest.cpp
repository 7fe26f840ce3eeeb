// Stations along an element curve, kept within the margins at both ends,
// with their frames and the reports of failing queries; the length of a host
// curve and its failing queries.
#include "AssertionRecorder.h"
#include "CurveTestSupport.h"
#include "beBeam.h"

#include "db/dbline.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using curvetest::twoLines;
using krv::be::evaluateAlongElement;
using krv::be::getCurveLength;

const AcGeVector3d kUp(0, 0, 1);

// The distance along (0,0,0)-(10,0,0)-(10,5,0) of a point on it.
double distOnTwoLines(const AcGePoint3d& p)
{
  return p.x < 10.0 - 1e-9 ? p.x : 10.0 + p.y;
}

// Answers eOk for every query but the one numbered `failing` (0: start
// parameter, 1: end parameter, 2 and 3: the two distances).
class FailingCurve : public AcDbCurve {
public:
  explicit FailingCurve(int failing) : m_failing(failing) {}
  Acad::ErrorStatus getStartParam(double& param) const override
  {
    param = 0.0;
    return answer(0);
  }
  Acad::ErrorStatus getEndParam(double& param) const override
  {
    param = 2.0;
    return answer(1);
  }
  Acad::ErrorStatus getDistAtParam(double param, double& dist) const override
  {
    dist = 3.0 * param;
    return answer(param == 0.0 ? 2 : 3);
  }

private:
  Acad::ErrorStatus answer(int query) const { return query == m_failing ? Acad::eInvalidInput : Acad::eOk; }
  int m_failing;
};

}  // namespace

TEST(SamplingTest, StationsStayWithinTheMargins)
{
  krv::geom::KRV_SegmentedCurve c;  // length 15
  twoLines(c);
  struct Case {
    size_t count;
    double step;
    double margin;
    std::vector<double> dists;
  };
  const Case cases[] = {
      {0, 2.0, 1.0, {1.0}},
      {0, 2.0, 0.0, {0.0}},
      {5, 4.0, 1.0, {1.0, 4.0, 8.0, 12.0, 14.0, 14.0}},
      // The margins overlap: below the margin the start rule wins.
      {3, 5.0, 8.0, {8.0, 8.0, 7.0, 7.0}},
  };
  AssertionRecorder recorder;
  for (const Case& k : cases) {
    const auto stations = evaluateAlongElement(c, kUp, k.count, k.step, k.margin);
    ASSERT_EQ(stations.size(), k.dists.size()) << k.count << " " << k.margin;
    for (size_t i = 0; i < stations.size(); ++i)
      EXPECT_NEAR(distOnTwoLines(stations[i].point), k.dists[i], 1e-9) << k.count << " " << k.margin << " " << i;
  }
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

TEST(SamplingTest, EachStationCarriesAUnitFrameAroundTheTangent)
{
  krv::geom::KRV_SegmentedCurve c;
  twoLines(c);
  // An up vector of length 2: the frame is still unit.
  const auto stations = evaluateAlongElement(c, AcGeVector3d(0, 0, 2), 3, 4.0, 0.0);
  ASSERT_EQ(stations.size(), 4u);
  const auto& first = stations[1];
  EXPECT_TRUE(first.point.isEqualTo(AcGePoint3d(4, 0, 0)));
  EXPECT_TRUE(first.localX.isEqualTo(AcGeVector3d(1, 0, 0)));
  EXPECT_TRUE(first.localY.isEqualTo(AcGeVector3d(0, 1, 0)));
  EXPECT_TRUE(first.localZ.isEqualTo(AcGeVector3d(0, 0, 1)));
  const auto& second = stations[3];
  EXPECT_TRUE(second.point.isEqualTo(AcGePoint3d(10, 2, 0)));
  EXPECT_TRUE(second.localX.isEqualTo(AcGeVector3d(0, 1, 0)));
  EXPECT_TRUE(second.localY.isEqualTo(AcGeVector3d(-1, 0, 0)));
  EXPECT_TRUE(second.localZ.isEqualTo(AcGeVector3d(0, 0, 1)));
}

TEST(SamplingTest, AFailingQueryIsReportedAndTheStationKept)
{
  AssertionRecorder recorder;
  krv::geom::KRV_SegmentedCurve empty;
  const auto stations = evaluateAlongElement(empty, kUp, 1, 1.0, 0.0);
  EXPECT_EQ(stations.size(), 2u);
  size_t pointReports = 0;
  for (const RecordedAssertion& raised : AssertionRecorder::raised()) {
    EXPECT_EQ(raised.expression, L"es == es2");
    EXPECT_EQ(raised.values.at(L"file"), L"dorvane/dbx/beBeam");
    if (raised.values.at(L"expression") == L"elem.getPointAtDist(dist,atPt.point)")
      ++pointReports;
  }
  EXPECT_EQ(pointReports, 2u);
}

TEST(SamplingTest, CurveLength)
{
  EXPECT_DOUBLE_EQ(getCurveLength(AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 4, 0))), 5.0);
  EXPECT_DOUBLE_EQ(getCurveLength(FailingCurve(-1)), 6.0);
  for (int failing = 0; failing < 4; ++failing) EXPECT_EQ(getCurveLength(FailingCurve(failing)), 0.0) << failing;
}
