// Position labels of a realisation: the label set of a plot scale, bars
// entering and leaving positions and labels with contiguous numbers, the
// audit of labels on one point, the search of a slot for a piece, and the
// arrangement inside the carpet and beside it.
#include "BarTestSupport.h"

#include "db/dbaudit.h"
#include "gi/girecorder.h"

#include <cmath>
#include <list>
#include <set>

namespace {

class LabelsTest : public BarTest {
protected:
  void SetUp() override
  {
    BarTest::SetUp();
    bridge = std::make_unique<bartest::BarBridge>();
  }
  // Bars of 10 mm on slots 0, 1, 2 with lengths 2, 3, 2 (positions 1, 2, 1).
  void threeBars()
  {
    const double lengths[] = {2, 3, 2};
    for (std::uint32_t slot = 0; slot < 3; ++slot) {
      const unsigned long d = bar(piece(0.5, 0.5 + lengths[slot], 10, nullptr, 0.15 * slot), slot);
      realisation().reinsertBar(d);
    }
  }
  // A carpet of its own for each case of a table.
  void freshCarpet()
  {
    carpet.reset(carpettest::makeCarpet());
    carpet->setDiameterTables({{8, true}, {10, true}, {12, true}}, {{8, true}, {10, true}, {12, true}, {14, true}, {16, true}});
    realisation().grid(0.15);
  }
  // The label that holds the whole bar.
  const KRV_COMBRIX_PositionLabel* labelOf(unsigned long descriptor)
  {
    for (const auto& entry : realisation().labelSets().front().second)
      if (entry.second.bars().count({descriptor, 0})) return &entry.second;
    return nullptr;
  }
  std::unique_ptr<bartest::BarBridge> bridge;
};

TEST_F(LabelsTest, AScaleFindsItsSetOrMakesOneOnTheLadder)
{
  threeBars();
  ASSERT_EQ(realisation().labelSets().size(), 1u);
  EXPECT_EQ(realisation().labelSets().front().first, 0.02);
  double found = 0;
  realisation().getLabelsForScale(0.025, found);
  EXPECT_EQ(found, 0.02);
  realisation().getLabelsForScale(0.03, found);
  EXPECT_NEAR(found, 0.02 * std::sqrt(2.0), 1e-15);
  ASSERT_EQ(realisation().labelSets().size(), 2u);
  EXPECT_EQ(realisation().labelSets().back().second.size(), 2u);
  double again = 0;
  realisation().getLabelsForScale(0.03, again);
  EXPECT_EQ(again, found);
  realisation().getLabelsForScale(0.015, found);
  EXPECT_NEAR(found, 0.02 / std::sqrt(2.0), 1e-15);
  EXPECT_EQ(realisation().labelSets().front().first, found);
  EXPECT_EQ(realisation().labelSets().size(), 3u);
  // Beyond 1e10 the first set answers and the scale is not told.
  again = -1;
  EXPECT_EQ(&realisation().getLabelsForScale(1e11, again), &realisation().labelSets().front().second);
  EXPECT_EQ(again, -1);
}

// A production plan drawn at a scale without a label set of its own shows
// labels arranged for that scale, the positions keeping their numbers, and
// the carpet files what it filed however often it is drawn; moving one of
// those labels is an edit, and the set is filed from then on.
TEST_F(LabelsTest, APlanDrawnAtANewScaleFilesNothingUntilItsLabelsAreMoved)
{
  // Lengths 3, 2, 3: position 1 is the longer one, which numbering shortest
  // first would change.
  const double lengths[] = {3, 2, 3};
  for (std::uint32_t slot = 0; slot < 3; ++slot)
    realisation().reinsertBar(bar(piece(0.5, 0.5 + lengths[slot], 10, nullptr, 0.15 * slot), slot));
  const std::vector<std::string> before = carpettest::records(*carpet);
  KRV_COMBRIX_PaperSpaceDefinition::Def production;
  production.m_productionPlan = 1;
  plat::gi::RecorderOptions options;
  options.database = db;
  for (int pass = 0; pass < 2; ++pass) {
    plat::gi::Recorder recorder(options, {plat::gi::ViewportSpec()});
    EXPECT_FALSE(realisation().worldDraw(&recorder.viewportDraw(0), false, 0.0, production, 0.01));
    EXPECT_EQ(carpettest::records(*carpet), before) << pass;
  }
  ASSERT_EQ(realisation().labelSets().size(), 2u);
  const auto& drawn = realisation().labelSets().front();
  EXPECT_NEAR(drawn.first, 0.01, 1e-15);
  EXPECT_FALSE(realisation().isFiled(drawn));
  ASSERT_EQ(drawn.second.count(1), 1u);
  EXPECT_EQ(drawn.second.find(1)->second.bars(), (std::set<std::pair<unsigned long, unsigned long>>{{0, 0}, {2, 0}}));
  EXPECT_EQ(realisation().getPositionManagement()->positions().at(1).length(), 3.0);

  AcArray<int> first;
  first.append(0);
  int count = 0;
  realisation().moveStretchPointsAt(first, AcGeVector3d(0.5, 0, 0), AcGeMatrix3d(), 0.01, false, count);
  EXPECT_TRUE(realisation().isFiled(drawn));
  EXPECT_GT(carpettest::records(*carpet).size(), before.size());

  // Arranging labels for good numbers the positions anew, shortest first;
  // a set only drawn, with the old numbers, goes and is made anew when next
  // drawn.
  plat::gi::Recorder recorder(options, {plat::gi::ViewportSpec()});
  realisation().worldDraw(&recorder.viewportDraw(0), false, 0.0, production, 0.005);
  ASSERT_EQ(realisation().labelSets().size(), 3u);
  realisation().arrangePositionLabels(0.02);
  EXPECT_EQ(realisation().getPositionManagement()->positions().at(1).length(), 2.0);
  ASSERT_EQ(realisation().labelSets().size(), 2u);
  for (const auto& set : realisation().labelSets()) EXPECT_TRUE(realisation().isFiled(set)) << set.first;
}

TEST_F(LabelsTest, BarsEnterTheLabelOfTheirPositionBeyondTheirOuterEnd)
{
  threeBars();
  const auto& labels = realisation().labelSets().front().second;
  ASSERT_EQ(labels.size(), 2u);
  const KRV_COMBRIX_PositionLabel& first = labels.find(1)->second;
  EXPECT_EQ(first.bars(), (std::set<std::pair<unsigned long, unsigned long>>{{0, 0}, {2, 0}}));
  // The start lies farther from the central axis across the carpet
  // (x = 2); of bar 1 both ends lie equally far, and its start counts.
  EXPECT_NEAR(first.insertPoint().x, 0.5 - 0.75, 1e-12);
  EXPECT_NEAR(labels.find(2)->second.insertPoint().x, 0.5 - 0.75, 1e-12);
}

TEST_F(LabelsTest, ASegmentedBarEntersOnePositionAndLabelPerSegmentBeyondEachSegmentsOuterEnd)
{
  carpet->getBasicReinforcement().maxSegmentedBarLen(6);
  carpet->getBasicReinforcement().minSegmentedBarLen(1);
  carpet->getBasicReinforcement().segmentedOverlap(0.5);
  auto* segmented = static_cast<KRV_COMBRIX_SegmentedSteelbar*>(piece(0.0, 12.0, 10, nullptr, 0.15, true));
  segmented->setStrategy(1);
  const unsigned long d = bar(segmented, 1);
  ASSERT_EQ(realisation().bar(d).segments(), 3u);
  realisation().reinsertBar(d);
  // The bar's end (x = 12) lies farther from the central axis (x = 2) than
  // its start: each segment's label stands 0.75 beyond the segment's end.
  const std::vector<AcGePoint2d> ends = segmented->pointsForSegments(false);
  ASSERT_EQ(ends.size(), 6u);
  const auto& positions = realisation().getPositionManagement()->positions();
  const auto& labels = realisation().labelSets().front().second;
  for (unsigned long k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const AcGePoint2d start = ends[2 * k], end = ends[2 * k + 1];
    int number = 0;
    for (const auto& [n, position] : positions)
      if (position.m_bars.count({d, k + 1})) number = n;
    ASSERT_GT(number, 0);
    EXPECT_NEAR(positions.at(number).length(), start.distanceTo(end), 0.005);
    EXPECT_EQ(positions.at(number).diameter(), 10.0);
    const KRV_COMBRIX_PositionLabel* label = nullptr;
    for (const auto& entry : labels)
      if (entry.second.contains(d, k + 1)) label = &entry.second;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->position(), number);
    EXPECT_TRUE(label->insertPoint().isEqualTo(end + (end - start).normal() * 0.75));
  }
}

TEST_F(LabelsTest, ASlotIsSoughtWithinATenthAcrossPastGapsAndSlotsOutsideUnlessGapsAreIgnored)
{
  realisation().grid(0.03);
  // Twenty slots, the last one taken; every fifth empty one kept free.
  bar(piece(0.5, 1.5, 10, nullptr, 0.03 * 19), 19);
  properties().setDistanceBetweenGapsForSonicPileDriver(0.15);
  realisation().calculateGaps();
  ASSERT_EQ(realisation().gaps(), (std::set<std::uint32_t>{0, 5, 10, 15}));
  const bartest::Holder candidate(piece(0.5, 3.5, 10, nullptr));
  const struct {
    int start;
    bool ignoreGaps;
    int slot;
  } cases[] = {
      {7, false, 7},    // free slots cost alike: the start stays
      {5, false, 4},    // a gap: of its two neighbours the lower
      {5, true, 5},     // ... unless gaps are ignored
      {-1, false, 1},   // outside the carpet, and slot 0 a gap
      {-1, true, -1},   // outside costs nothing once gaps are ignored
  };
  for (const auto& c : cases)
    EXPECT_EQ(realisation().searchPositionOfBar(candidate, c.start, c.ignoreGaps), c.slot)
        << c.start << (c.ignoreGaps ? " ignoring gaps" : "");
  // With a grid of 0.1 or more the start is the only candidate.
  realisation().grid(0.15);
  EXPECT_EQ(realisation().searchPositionOfBar(candidate, 5, false), 5);
}

TEST_F(LabelsTest, JoiningTheBarOfASlotCostsTheWeightItAddsAndIsRuledOutWhenNoDiameterCarriesBoth)
{
  // Additional bars of 6, 8 or 10 mm: 6 and 8 together make exactly 10,
  // two of 8 need more than any. A bar of 8 mm lies on slot 8 over x from
  // 0.5 to 1.5 (0.64 kg); slot 9 and above lie outside the carpet.
  carpet->setDiameterTables({{8, true}}, {{6, true}, {8, true}, {10, true}});
  realisation().grid(0.03);
  bar(piece(0.5, 1.5, 8, nullptr, 0.03 * 8), 8);
  ASSERT_EQ(realisation().bar(0).diameter(), 8.0);
  ASSERT_EQ(carpet->anchorageLength(0.006), 0.4);
  ASSERT_EQ(carpet->anchorageLength(0.008), 0.4);
  // A free slot costs the piece with half its anchorage at either end.
  const struct {
    double diameter, from, to;
    int start, slot;
  } cases[] = {
      // Joined, the bar turns 10 mm: 0.36 more against 0.36 * 1.4 alone.
      {6, 0.5, 1.5, 7, 8},
      {6, 0.5, 1.5, 8, 8},
      // Lengthened to 1.5 m as well: 0.86 more against 0.504.
      {6, 1.0, 2.0, 8, 7},
      {6, 1.0, 2.0, 9, 7},
      // No diameter for 8 and 8: ruled out, though 0.36 more (at the largest
      // diameter) is less than 0.64 * 1.4 alone.
      {8, 0.5, 1.5, 8, 7},
  };
  for (const auto& c : cases) {
    KRV_COMBRIX_Steelbar* p = piece(c.from, c.to, c.diameter, nullptr);
    p->descriptor(5);
    const bartest::Holder candidate(p);
    EXPECT_EQ(realisation().searchPositionOfBar(candidate, c.start, false), c.slot)
        << c.diameter << " mm from " << c.from << " to " << c.to << ", start " << c.start;
    // The search leaves the piece and the bar as they were.
    EXPECT_EQ(candidate->descriptor(), 5u);
    EXPECT_EQ(realisation().bar(0).diameter(), 8.0);
  }
}

TEST_F(LabelsTest, RemovingAPositionKeepsTheNumbersContiguous)
{
  threeBars();
  bar(piece(0.5, 1.5, 12, nullptr, 0.45), 3);
  realisation().reinsertBar(3);
  ASSERT_EQ(realisation().getPositionManagement()->positions().size(), 3u);
  // Position 2 (bar 1) goes: position 3 (bar 3) takes number 2 and, as the
  // last bar, descriptor 1. The weight follows.
  realisation().setCarpetWeight(realisation().calculateWeight());
  const double before = realisation().carpetWeight();
  realisation().deleteBar(101);
  EXPECT_NEAR(realisation().carpetWeight(), before - 1.0 * 3, 1e-12);
  const auto& positions = realisation().getPositionManagement()->positions();
  ASSERT_EQ(positions.size(), 2u);
  EXPECT_EQ(positions.begin()->first, 1);
  EXPECT_EQ(positions.rbegin()->first, 2);
  EXPECT_EQ(realisation().getPositionManagement()->findPositionOfBar(1), 2);
  const auto& labels = realisation().labelSets().front().second;
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_TRUE(labels.find(2)->second.contains(1, 0));
  EXPECT_EQ(labels.count(3), 0u);
  // Removing the highest position leaves the others.
  realisation().deleteBar(101);
  EXPECT_EQ(realisation().labelSets().front().second.size(), 1u);
  EXPECT_EQ(realisation().getPositionManagement()->positions().size(), 1u);
}

TEST_F(LabelsTest, LabelsOnOnePointAreShiftedApartByTheAudit)
{
  KRV_COMBRIX_CarpetRealisation::LabelMap labels;
  for (int i = 1; i <= 3; ++i) labels.emplace(i, KRV_COMBRIX_PositionLabel(AcGePoint2d(1, 1), i));
  auto copy = labels;
  AcDbAuditInfo check;
  realisation().auditLabelSet(copy, &check);
  EXPECT_EQ(check.numErrors(), 3);
  EXPECT_EQ(copy.find(3)->second.insertPoint(), AcGePoint2d(1, 1));
  AcDbAuditInfo fix;
  fix.setFixErrors(true);
  realisation().auditLabelSet(labels, &fix);
  EXPECT_EQ(fix.numErrors(), 3);
  EXPECT_EQ(fix.numFixes(), 3);
  EXPECT_NEAR(labels.find(2)->second.insertPoint().x, 1.1, 1e-12);
  EXPECT_NEAR(labels.find(3)->second.insertPoint().x, 1.2, 1e-12);
}

// Far out a step does not move a label: a repair that would leave it where
// it is is none to make, at any audit.
TEST_F(LabelsTest, LabelsOnOnePointFarOutAreLeftWhereTheyAre)
{
  KRV_COMBRIX_CarpetRealisation::LabelMap labels;
  for (int i = 1; i <= 2; ++i) labels.emplace(i, KRV_COMBRIX_PositionLabel(AcGePoint2d(1e17, 1), i));
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    plat::messageSink().clear();
    AcDbAuditInfo fix;
    fix.setFixErrors(true);
    realisation().auditLabelSet(labels, &fix);
    EXPECT_EQ(fix.numErrors(), 0);
    EXPECT_EQ(fix.numFixes(), 0);
    EXPECT_EQ(labels.find(2)->second.insertPoint(), AcGePoint2d(1e17, 1));
    EXPECT_TRUE(plat::messageSink().messages().empty());
  }
}

TEST_F(LabelsTest, InsideTheCarpetLabelsStandOnTheirBarsAndSplitByBlocks)
{
  threeBars();
  // A fourth bar of position 1 far along the carpet, side by side with no
  // other bar of its position.
  bar(piece(3.0, 5.0, 10, nullptr, 0.6), 4);
  realisation().reinsertBar(3);
  properties().setShowLabels(true, true);
  realisation().arrangePositionLabels(0.02);
  const auto& labels = realisation().labelSets().front().second;
  // Position numbers follow the lengths: 2 m is 1, 3 m is 2.
  EXPECT_EQ(labels.count(1), 2u);
  auto range = labels.equal_range(1);
  const KRV_COMBRIX_PositionLabel& near = range.first->second;
  const KRV_COMBRIX_PositionLabel& far = std::next(range.first)->second;
  EXPECT_NEAR(near.insertPoint().x, 1.5, 1e-12);
  EXPECT_NEAR(near.insertPoint().y, 0.15, 1e-12);
  EXPECT_NEAR(far.insertPoint().x, 4.0, 1e-12);
  EXPECT_NEAR(far.insertPoint().y, 0.6, 1e-12);
}

TEST_F(LabelsTest, ALabelWithoutBarsKeepsItsPlace)
{
  threeBars();
  KRV_COMBRIX_PositionLabel& emptied = realisation().getLabelsForScale(0.02).find(2)->second;
  emptied.removeSteelbar(1, 0);
  emptied.insertPoint(AcGePoint2d(1.25, 0.7));
  for (bool inside : {true, false}) {
    properties().setShowLabels(true, inside);
    realisation().arrangePositionLabels(0.02);
    const auto& labels = realisation().labelSets().front().second;
    ASSERT_EQ(labels.count(2), 1u);
    EXPECT_EQ(labels.find(2)->second.insertPoint(), AcGePoint2d(1.25, 0.7)) << inside;
  }
}

TEST_F(LabelsTest, BesideTheCarpetLabelsStandInARowOutsideIt)
{
  threeBars();
  properties().setShowLabels(true, false);
  realisation().arrangePositionLabels(0.02);
  const double L = carpet->getDefinition().carpetLength();
  ASSERT_GT(L, 0.3);
  for (const auto& entry : realisation().labelSets().front().second) {
    const AcGePoint2d p = entry.second.insertPoint();
    EXPECT_TRUE(p.y < 0 || p.y > L) << entry.first << " at " << p.y;
  }
}

// Beside the carpet, case by case. The carpet runs along x from 0 to 4 and
// is 6 long across; its roll arrow stands at 2 and its belts at 0.525, 2.075
// and 3.625 (strips of 2u each side), so its middle is 2. At the scale 0.02
// u is 0.025 and a label is w = 0.3 wide with a radius r = 0.15; a first
// row stands 0.5 beyond the carpet, and the rows further out start at the
// level 0.5 + h + 2u, h the label's extent across.
TEST_F(LabelsTest, BesideTheCarpetCaseByCase)
{
  const double u = 0.025, scale = 0.02;
  // The height h of a label along the roll direction: of one bar's label,
  // and of one without bars (the groups below).
  freshCarpet();
  realisation().reinsertBar(bar(piece(0.5, 3.5, 10, nullptr, 0.15), 1));
  KRV_COMBRIX_PositionLabel empty(AcGePoint2d(), 1);
  empty.setCarpet(carpet.get());
  double r = 0;
  const AcGePoint2d measures = labelOf(0)->extents(true, r, scale);
  ASSERT_NEAR(measures.x, 0.3, 1e-12);
  ASSERT_NEAR(r, 0.15, 1e-12);
  const double level = 0.5 + measures.y + 2 * u;
  const double h = empty.extents(true, r, scale).y;
  ASSERT_EQ(carpet->getDefinition().positionOfInterconnects(), (std::vector<double>{0.525, 2.075, 3.625}));

  struct Bar {
    double from, to, across;
  };
  // Groups of labels stacked outward from the level 1.0 below side A, each
  // label given by where it stands along x before.
  struct Group {
    double lower, upper;
    std::vector<double> labels;
  };
  const struct Case {
    const char* what;
    std::vector<Bar> bars;       // arranged beside the carpet, or
    std::vector<Group> groups;   // distributed in rows
    std::vector<AcGePoint2d> at;  // where the labels of the bars, or of the groups in turn, stand
  } cases[] = {
      {"a positive weight goes to side B", {{0.5, 3.5, 5.1}}, {}, {{3.5 - 0.15 - u / 2, 6 + 0.5 + r}}},
      {"a weight of 0 goes to side A", {{0.5, 3.5, 3.0}}, {}, {{3.5 - 0.15 - u / 2, -0.5 - r}}},
      // Left of the middle from the left end, right of it from the right end.
      {"pushed right past a belt", {{0.3375, 1.5, 0.15}}, {}, {{0.6, -0.5 - r}}},
      {"pushed left past a belt", {{2.5, 3.8125, 0.15}}, {}, {{3.55, -0.5 - r}}},
      {"a candidate shorter than w + u stands at its middle, on a belt", {{0.4, 0.7, 0.15}}, {}, {{0.55, -0.5 - r}}},
      // The two short bars stand in the first row; the two longer ones
      // find only room shorter than w + 4u beside them and go into the gap
      // between, one step of 2u + r further out and w + 4u further right.
      {"level 2 in a gap, stacked by the left pass",
       {{1.0, 1.3, 0.0}, {2.5, 2.82, 0.15}, {0.85, 1.45, 0.3}, {2.3, 2.95, 0.45}},
       {},
       {{1.15, -0.5 - r}, {2.66, -0.5 - r}, {1.3125 + 0.15, -level - r}, {1.7125 + 0.15, -level - 2 * u - 2 * r}}},
      // The middle group finds no room in its own span and is retried in
      // the first group's, at that group's level.
      {"a group retried in an earlier span",
       {},
       {{0, 0.4, {0.0}}, {0.6, 0.7, {0.75, 0.85}}, {1.5, 2.0, {2.0}}},
       {{0.15, -1 - r},
        {0.15, -(1 + h + 2 * u) - r},
        {0.55, -(1 + h + 2 * u) - 2 * u - 2 * r},
        {1.3, -1 - r}}},
      // The third group from the front fits only when retried in the first
      // span, after the second: at the higher level of the two, the
      // second's, which stacked two labels.
      {"a group retried past two spans keeps the higher level",
       {},
       {{0, 0.9, {0.1}}, {1.1, 1.2, {1.5, 1.6}}, {1.52, 1.56, {1.3, 1.35}}, {1.7, 1.8, {1.75}}, {2.5, 3.0, {2.8}}},
       {{0.15, -1 - r},
        {1.15, -1 - r},
        {1.16, -(1 + h + 2 * u) - r},
        {0.15, -(1 + 2 * h + 4 * u) - r},
        {0.55, -(1 + 2 * h + 4 * u) - 2 * u - 2 * r},
        {1.83, -1 - r},
        {2.35, -1 - r}}},
  };
  properties().setShowLabels(true, false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshCarpet();
    std::vector<const KRV_COMBRIX_PositionLabel*> placed;
    std::list<KRV_COMBRIX_PositionLabel> own;
    if (!c.bars.empty()) {
      std::vector<unsigned long> descriptors;
      for (const Bar& b : c.bars) {
        const auto slot = static_cast<std::uint32_t>(std::lround(b.across / 0.15));
        descriptors.push_back(bar(piece(b.from, b.to, 10, nullptr, b.across), slot));
        realisation().reinsertBar(descriptors.back());
      }
      realisation().arrangePositionLabels(scale);
      for (unsigned long d : descriptors) placed.push_back(labelOf(d));
    } else {
      std::vector<KRV_COMBRIX_CarpetRealisation::Level2Group> groups;
      for (const Group& g : c.groups) {
        groups.push_back({AcGeInterval(g.lower, g.upper), {}});
        for (double t : g.labels) {
          own.emplace_back(AcGePoint2d(t, -1.5), static_cast<int>(own.size()) + 1);
          own.back().setCarpet(carpet.get());
          groups.back().labels.push_back(&own.back());
          placed.push_back(&own.back());
        }
      }
      realisation().distributeGroups(groups, 1.0, AcGeVector2d(0, -1), scale);
    }
    ASSERT_EQ(placed.size(), c.at.size());
    for (std::size_t i = 0; i < placed.size(); ++i) {
      ASSERT_NE(placed[i], nullptr) << i;
      EXPECT_LT(placed[i]->insertPoint().distanceTo(c.at[i]), 1e-9)
          << "label " << i << " at " << placed[i]->insertPoint().x << ", " << placed[i]->insertPoint().y;
    }
  }
}

}  // namespace
