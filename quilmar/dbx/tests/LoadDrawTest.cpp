// The drawing of the loads from their owner elements: the rows of arrows of
// line loads by stretch and spacing, arrow lengths between unequal values,
// doubled heads of moments, projected loads over the whole element, the
// colour, and every case that draws nothing.
#include "LoadTestSupport.h"


#include "gi/stepcount.h"

#include <cmath>
#include <limits>

namespace {

// A boundary load of the base counting the figures it is asked for.
struct CountingBoundaryLoad : TestLoad {
  CountingBoundaryLoad() : TestLoad(kBoundary) {}
  void drawBoundaryLoad(AcGiWorldDraw* draw) override { figures += draw ? 1 : 100; }
  static inline int figures = 0;
};

class LoadDraw : public LoadDbTest {
protected:
  void SetUp() override
  {
    LoadDbTest::SetUp();
    settings().setSize(3, 1.0);
  }

  // A load of the type on a truss from the origin along x of length 10.
  AcDbObjectId lineLoad(int type, double startParam, double loadLength, double start = 10.0, double end = 10.0)
  {
    if (m_truss.isNull()) m_truss = addLinear(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    auto* load = new TestLoad(KRV_CQuilmarLoad::kTruss, startParam, loadLength);
    load->setLoadType(type);
    load->setStartValue(start);
    load->setEndValue(end);
    return addLoad(load, m_truss);
  }

  // The bases of the arrow shafts (every world line but the last, which
  // runs over the tails).
  static std::vector<AcGePoint3d> bases(const plat::gi::DisplayList& list)
  {
    std::vector<AcGePoint3d> found;
    const auto all = lines(list);
    for (std::size_t i = 0; i + 1 < all.size(); ++i) found.push_back(all[i].points[1]);
    return found;
  }

  AcDbObjectId m_truss;
};

TEST_F(LoadDraw, ArrowsAlongTheStretchBySpacing)
{
  struct Row {
    const char* what;
    double spacing, startParam, loadLength;
    std::vector<double> xs;
  } rows[] = {
      {"5 by 1", 1.0, 0.2, 0.5, {2, 3, 4, 5, 6, 7}},
      {"0.5: one at each end", 1.0, 0.2, 0.05, {2, 2.5}},
      {"0: two at one point", 1.0, 0.3, 0.0, {3, 3}},
      {"spacing 0 counts as 1", 0.0, 0.0, 0.3, {0, 1, 2, 3}},
      {"spacing 2", 2.0, 0.0, 0.5, {0, 2.5, 5}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    settings().setSize(3, row.spacing);
    const auto list = drawn(lineLoad(11, row.startParam, row.loadLength));
    const auto found = bases(list);
    ASSERT_EQ(found.size(), row.xs.size());
    for (std::size_t i = 0; i < found.size(); ++i) EXPECT_NEAR(found[i].x, row.xs[i], 1e-9) << i;
    EXPECT_EQ(heads(list).size(), row.xs.size());
  }
}

// A real at the end of the doubles gives a row of as many arrows as a load's
// row takes at most (10,000), not a count out of the integers' range.
TEST_F(LoadDraw, ExtremeRealsDrawABoundedRowOfArrows)
{
  constexpr double kMax = std::numeric_limits<double>::max();
  struct Row {
    const char* what;
    double startParam, loadLength, value;
    std::size_t arrows;
  } rows[] = {
      {"a load length of DBL_MAX", 0.0, kMax, 10.0, 10000 + 1},
      {"a start of DBL_MAX", kMax, 0.5, 10.0, 2},
      {"a value of DBL_MAX", 0.0, 0.5, kMax, 6},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const auto list = drawn(lineLoad(11, row.startParam, row.loadLength, row.value, row.value));
    EXPECT_EQ(heads(list).size(), row.arrows);
    EXPECT_EQ(lines(list).size(), row.arrows + 1);
  }
}

TEST_F(LoadDraw, ArrowLengthsRunLinearlyBetweenUnequalValues)
{
  const auto equal = lines(drawn(lineLoad(13, 0.0, 0.4, 10.0, 10.0)));
  ASSERT_EQ(equal.size(), 6u);
  const double length = equal[0].points[0].distanceTo(equal[0].points[1]);
  EXPECT_GT(length, 0.0);
  for (std::size_t i = 0; i < 5; ++i) EXPECT_NEAR(equal[i].points[0].distanceTo(equal[i].points[1]), length, 1e-9);

  const auto rising = lines(drawn(lineLoad(13, 0.0, 0.4, 10.0, 40.0)));
  ASSERT_EQ(rising.size(), 6u);
  std::vector<double> lengths;
  for (std::size_t i = 0; i < 5; ++i) lengths.push_back(rising[i].points[0].distanceTo(rising[i].points[1]));
  EXPECT_NEAR(lengths[0], length, 1e-9);
  EXPECT_GT(lengths[4], lengths[0]);
  for (std::size_t i = 1; i + 1 < lengths.size(); ++i)
    EXPECT_NEAR(lengths[i + 1] - lengths[i], lengths[1] - lengths[0], 1e-9) << i;
  // The line over the tails joins the first and the last tail.
  EXPECT_TRUE(rising.back().points[0].isEqualTo(rising[0].points[0]));
  EXPECT_TRUE(rising.back().points[1].isEqualTo(rising[4].points[0]));
}

TEST_F(LoadDraw, MomentTypesGetDoubledHeads)
{
  const auto force = drawn(lineLoad(11, 0.0, 0.2));
  const auto moment = drawn(lineLoad(21, 0.0, 0.2));
  EXPECT_EQ(lines(force).size(), lines(moment).size());
  EXPECT_EQ(heads(force).size(), 3u);
  EXPECT_EQ(heads(moment).size(), 6u);
}

TEST_F(LoadDraw, ProjectedTypesSpanTheWholeElement)
{
  m_truss = addLinear(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 4, 0));
  const auto list = drawn(lineLoad(17, 0.5, 0.25));
  const auto all = lines(list);
  // The projected element, five shafts, the line over the tails.
  ASSERT_EQ(all.size(), 7u);
  EXPECT_TRUE(all[0].points[0].isEqualTo(AcGePoint3d(0, 0, 0)));
  EXPECT_TRUE(all[0].points[1].isEqualTo(AcGePoint3d(0, 4, 0)));
  EXPECT_TRUE(all[1].points[1].isEqualTo(AcGePoint3d(0, 0, 0)));
  EXPECT_TRUE(all[5].points[1].isEqualTo(AcGePoint3d(0, 4, 0)));
  EXPECT_GT(std::fabs(all[1].points[0].x), 0.0) << "the arrows along global X";
}

TEST_F(LoadDraw, ColourOfTheLoadAndTheHostLineType)
{
  const auto list = drawn(lineLoad(11, 0.0, 0.1));
  ASSERT_FALSE(list.empty());
  for (const auto& entry : list) {
    EXPECT_EQ(entry.traits.color.red(), 0);
    EXPECT_EQ(entry.traits.color.green(), 255);
    EXPECT_EQ(entry.traits.color.blue(), 0);
  }
}

TEST_F(LoadDraw, CasesThatDrawNothing)
{
  const AcDbObjectId hidden = lineLoad(11, 0.0, 0.5);
  {
    Opened<KRV_CQuilmarLoad> load(hidden, AcDb::kForWrite);
    load->setVisible(false);
  }
  EXPECT_TRUE(drawn(hidden).empty());

  const AcDbObjectId dragged = lineLoad(11, 0.0, 0.5);
  const auto whileDragging = drawn(dragged, true);
  EXPECT_TRUE(lines(whileDragging).empty());

  // A line load on an element that is no line element.
  const AcDbObjectId onNode = addLoad(new TestLoad(KRV_CQuilmarLoad::kTruss), addNode(AcGePoint3d(1, 1, 1)));
  EXPECT_TRUE(drawn(onNode).empty());

  const AcDbObjectId ownerless = add(new KRV_CQuilmarNodeLoad());
  EXPECT_TRUE(drawn(ownerless).empty());

  const AcDbObjectId orphan = lineLoad(11, 0.0, 0.5);
  {
    Opened<AcDbEntity> truss(m_truss, AcDb::kForWrite);
    truss->erase();
  }
  EXPECT_TRUE(drawn(orphan).empty());

  auto* plain = new TestLoad();
  plain->setDatabaseDefaults(db);
  const AcDbObjectId noSystem = append(plain);
  EXPECT_TRUE(drawn(noSystem).empty());
  EXPECT_GT(raised(L"system"), 0);
}

TEST_F(LoadDraw, FiguresAndTextsComeFromTheExtension)
{
  CountingBoundaryLoad::figures = 0;
  const AcDbObjectId boundaryLoad = addLoad(new CountingBoundaryLoad(), add(new KRV_CQuilmarBoundary()));
  drawn(boundaryLoad);
  EXPECT_EQ(CountingBoundaryLoad::figures, 1) << "once, with the world draw";
  settings().setSwitch(30, 0);
  drawn(boundaryLoad);
  EXPECT_EQ(CountingBoundaryLoad::figures, 1);

  const AcDbObjectId load = lineLoad(11, 0.0, 0.1, 3.0, 4.0);
  RecordingLoadExtension extension;
  drawn(load);
  EXPECT_EQ(extension.calls, (std::vector<std::wstring>{L"viewport text 3", L"viewport text 4"}));
  ASSERT_EQ(extension.textPoints.size(), 2u);
  EXPECT_TRUE(extension.textPoints[1].isEqualTo(AcGePoint3d(1, 0, 0)));
}

}  // namespace
