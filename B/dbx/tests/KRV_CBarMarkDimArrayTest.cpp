// The barmark's dimension values: the dimension array its shape chooses,
// and the arrays that take the barmark's own leg lengths.
#include "KRV_CRcBMStVarViewTestSupport.h"

#include "krvb_shapedims.h"

#include <cmath>
#include <functional>
#include <vector>

namespace {

using S = KRV_CNBEnums;

class BarMarkDimArrayTest : public StVarViewTest {
protected:
  // The barmark of that shape whose original view runs through pts (z: the
  // bulge of the segment that starts there) with that correction; it is
  // open for read while `open` lives.
  const KRV_CBarMark* barMark(std::unique_ptr<Open>& open, S::ShapeForm shape, const std::vector<AcGePoint3d>& pts,
                              double nm)
  {
    const AcDbObjectId id = addTable(shape, pts, {}, {{1, 0}}, nm);
    open = std::make_unique<Open>(db, id);
    return open->table ? open->table->getBarMark() : nullptr;
  }

  static std::vector<double> values(const AcArray<double>& array)
  {
    return std::vector<double>(array.begin(), array.end());
  }
};

void expectNear(const std::vector<double>& actual, const std::vector<double>& expected, double tol)
{
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], tol) << i;
}

// Four straight legs of 100, 200, 300 and 150.
const std::vector<AcGePoint3d> kLegs{{0, 0, 0}, {100, 0, 0}, {100, 200, 0}, {400, 200, 0}, {400, 50, 0}};
// A cranked bar: 1000 along, then 300 on and 200 down, then 500 along,
// then 300 on and 200 up, then 400 along.
const std::vector<AcGePoint3d> kCranked{{0, 0, 0},       {1000, 0, 0}, {1300, -200, 0},
                                        {1800, -200, 0}, {2100, 0, 0}, {2500, 0, 0}};
// Legs of 300 and 300 joined by a half circle of radius 100.
const std::vector<AcGePoint3d> kHalfCircle{{0, 0, 0}, {300, 0, 1.0}, {300, 200, 0}, {0, 200, 0}};

}  // namespace

TEST_F(BarMarkDimArrayTest, EachSecondShapeCodeTakesTheArrayOfItsFamily)
{
  using View = std::function<int(AcArray<double>&, const KRV_CRcBMView&)>;
  const auto polylineArray = [](int (*fn)(AcArray<double>&, const AcDbPolyline&, double)) {
    return View([fn](AcArray<double>& v, const KRV_CRcBMView& view) { return fn(v, view, view.getNmCorrect()); });
  };
  const View legsAndBend([](AcArray<double>& v, const KRV_CRcBMView& view) { return calcDimArray12a(v, &view); });
  struct Case {
    S::ShapeForm shape;
    std::vector<AcGePoint3d> pts;
    View family;
    std::size_t count;
  };
  const std::vector<Case> cases{
      {S::k51, kLegs, polylineArray(calcDimArrayB2), 2},
      {S::k15, kCranked, polylineArray(calcDimArrayC1), 3},
      {S::k26, kCranked, polylineArray(calcDimArrayC2), 4},
      {S::k46, kCranked, polylineArray(calcDimArrayC3), 5},
      {S::kD3a, kLegs, polylineArray(calcDimArrayD3), 3},
      {S::k13, kHalfCircle, legsAndBend, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    std::unique_ptr<Open> open;
    const KRV_CBarMark* bm = barMark(open, c.shape, c.pts, 2.0);
    ASSERT_NE(bm, nullptr);
    ASSERT_NE(bm->getBMOrig(), nullptr);
    AcArray<double> dims, family;
    EXPECT_EQ(bm->calcDimArray(dims), static_cast<int>(c.count));
    EXPECT_EQ(c.family(family, *bm->getBMOrig()), static_cast<int>(c.count));
    expectNear(values(dims), values(family), 1e-12);
  }
}

TEST_F(BarMarkDimArrayTest, LegArraysTakeTheBarmarksLegsAndReachIntoTheBend)
{
  // D3: the first three legs, each divided by the correction.
  std::unique_ptr<Open> open;
  const KRV_CBarMark* bm = barMark(open, S::kD3, kLegs, 2.0);
  ASSERT_NE(bm, nullptr);
  AcArray<double> dims;
  for (int i = 0; i < 5; ++i) dims.append(-1.0);
  ASSERT_EQ(calcDimArrayD3(dims, *bm->getBMOrig(), 4.0), 3);
  expectNear(values(dims), {bm->getLegLength(0, 1, nullptr) / 4.0, bm->getLegLength(1, 1, nullptr) / 4.0,
                            bm->getLegLength(2, 1, nullptr) / 4.0},
             1e-12);
  EXPECT_GT(dims[1], dims[0]);

  // A half-circle bend: the straight legs reach to where the leg axes
  // meet, one radius further; the bend keeps its arc length.
  std::unique_ptr<Open> bent;
  bm = barMark(bent, S::k13, kHalfCircle, 1.0);
  ASSERT_NE(bm, nullptr);
  ASSERT_EQ(calcDimArray12a(dims, bm->getBMOrig()), 3);
  expectNear(values(dims), {400.0, 100.0 * M_PI, 400.0}, 1e-6);
}
