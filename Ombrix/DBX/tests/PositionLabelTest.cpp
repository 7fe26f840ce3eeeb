// Position labels: the spacing of their bars, blocks and the movable
// range, the queries across the carpet, the outline, grips and the inline
// record in both formats.
#include "CarpetTestSupport.h"

#include "KRV_COMBRIX_PositionManagement.h"

#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "filer/gedwgio.h"

#include <memory>

namespace {

using Label = KRV_COMBRIX_PositionLabel;

// The tests put bars into a carpet and check what a position label works out from them. bar() adds
// a bar to the carpet's realisation and returns its descriptor; labelOver() ties a label to the
// carpet and enters such descriptors. The label keeps only pairs of descriptor and sub-descriptor
// and finds the bars through the carpet, so the carpet has to outlive it. Each test gets a fresh
// carpet, but within a test the bars pile up in it, and a label sees just those entered into it.
class PositionLabelTest : public CarpetTest {
protected:
  void SetUp() override
  {
    CarpetTest::SetUp();
    carpet.reset(carpettest::makeCarpet(10.0, 6.0));
  }

  // Bars along the definition line from x0 to x1 at y, 10 mm; their
  // descriptors.
  unsigned long bar(double x0, double x1, double y)
  {
    KRV_COMBRIX_SteelbarRealisation b;
    b.setPoints(AcGePoint2d(x0, y), AcGePoint2d(x1, y));
    b.setDiameter(10);
    return carpet->getRealisation().addBar(b, static_cast<std::uint32_t>(carpet->getRealisation().bars().size()));
  }

  // Bars created inside the braces go into the carpet in the order written, because a braced list
  // is evaluated from left to right. Sub-descriptor 0 is used for all of them.
  Label labelOver(std::initializer_list<unsigned long> descriptors)
  {
    Label label(AcGePoint2d(1, 1), 4);
    label.setCarpet(carpet.get());
    for (unsigned long d : descriptors) label.addSteelbar(d, 0);
    return label;
  }

  std::unique_ptr<KRV_COMBRIX_Carpet> carpet;
};

TEST_F(PositionLabelTest, SpacingIsTheFirstGapWhenAllGapsAgree)
{
  // The gaps need not agree exactly: 0.15 and 0.1505 pass, 0.15 and 0.152 do not. A result of -1
  // stands for no common spacing.
  struct Case {
    std::vector<double> offsets;
    double spacing;
  } cases[] = {
      {{0.0, 0.15, 0.3005}, 0.15},
      {{0.0, 0.15, 0.302}, -1.0},
      {{0.3, 0.15, 0.0}, 0.15},   // bars behind the first count negative
      {{0.0, 0.0, 0.15}, -1.0},   // two bars in one place
      {{0.0, 0.15}, -1.0},        // fewer than three
  };
  for (const Case& c : cases) {
    std::vector<unsigned long> ds;
    for (double y : c.offsets) ds.push_back(bar(0, 4, y));
    Label label(AcGePoint2d(), 1);
    label.setCarpet(carpet.get());
    for (unsigned long d : ds) label.addSteelbar(d, 0);
    EXPECT_NEAR(label.getDistance(), c.spacing, 1e-9) << c.offsets.back();
  }
  // Removing an entry that is not there still recomputes; an exchange does
  // not.
  Label label = labelOver({bar(0, 4, 0), bar(0, 4, 0.2), bar(0, 4, 0.4)});
  const unsigned long extra = bar(0, 4, 0.9);
  // Entry 99 does not exist, yet the bar at 0.9 is entered. The spacing stays at the old 0.2 until
  // the removal below recomputes it over gaps of 0.2, 0.2 and 0.5, which gives -1.
  label.exchangeDescriptor(99, 0, extra, 0);
  EXPECT_NEAR(label.getDistance(), 0.2, 1e-9);
  label.removeSteelbar(1234, 0);
  EXPECT_DOUBLE_EQ(label.getDistance(), -1.0);
}

TEST_F(PositionLabelTest, EntriesOfSegmentsAreFoundAndRemovedFirstBySubDescriptor)
{
  Label label(AcGePoint2d(), 1);
  label.setCarpet(carpet.get());
  const unsigned long a = bar(0, 4, 0);
  // 2 is entered before 1, so the removal below shows that the lowest sub-descriptor goes first,
  // not the earliest entry.
  label.addSteelbar(a, 2);
  label.addSteelbar(a, 1);
  EXPECT_TRUE(label.containsAny(a));
  EXPECT_FALSE(label.containsAny(a + 1));
  EXPECT_TRUE(label.containedSubDesc(a + 1).empty());
  EXPECT_EQ(label.containedSubDesc(a), (std::set<unsigned long>{1, 2}));
  label.removeSteelbarFirst(a);
  EXPECT_TRUE(label.contains(a, 2));
  EXPECT_FALSE(label.contains(a, 1));
}

TEST_F(PositionLabelTest, BlocksGroupBarsWhoseExtentsOverlap)
{
  // The first two bars share x = 1 to 5 and form one block; the third starts at 7, beyond both,
  // and stands alone.
  Label label = labelOver({bar(0, 5, 0.1), bar(1, 6, 0.2), bar(7, 9, 0.3)});
  std::list<Label::Block> blocks;
  std::list<AcGeInterval> common, spans;
  label.findBlocks(blocks, common, spans);
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks.front().size(), 2u);
  EXPECT_EQ(blocks.back().size(), 1u);
  EXPECT_DOUBLE_EQ(common.front().lowerBound(), 1.0);
  EXPECT_DOUBLE_EQ(common.front().upperBound(), 5.0);
  EXPECT_DOUBLE_EQ(common.back().lowerBound(), 7.0);
  EXPECT_DOUBLE_EQ(common.back().upperBound(), 9.0);
  double lower = 0, upper = 0, middle = 0;
  ASSERT_TRUE(label.getMoveableArea(lower, upper, middle));
  EXPECT_DOUBLE_EQ(lower, 1.0);
  EXPECT_DOUBLE_EQ(upper, 5.0);
  // The middle is taken across the bars: halfway between y = 0.1 and y = 0.2.
  EXPECT_DOUBLE_EQ(middle, 0.15);
  // Without bars there is no range, and nothing is taken from an empty list.
  Label empty(AcGePoint2d(), 1);
  empty.setCarpet(carpet.get());
  // The value -7 shows that a failed call leaves the caller's lower bound untouched.
  lower = upper = -7;
  EXPECT_FALSE(empty.getMoveableArea(lower, upper));
  EXPECT_FALSE(empty.getMoveableArea(lower, upper, middle));
  EXPECT_EQ(lower, -7);
}

TEST_F(PositionLabelTest, PositionAcrossTheCarpetAndTheMiddle)
{
  // The carpet is 6 long along y: its middle line is y = 3.
  EXPECT_FALSE(labelOver({bar(0, 4, 1), bar(0, 4, 2)}).extendingOverCenter());
  // A bar exactly on y = 3 counts with the upper side: together with y = 1 the label spans the
  // middle, together with y = 4 it does not.
  EXPECT_TRUE(labelOver({bar(0, 4, 1), bar(0, 4, 3)}).extendingOverCenter());
  EXPECT_FALSE(labelOver({bar(0, 4, 3), bar(0, 4, 4)}).extendingOverCenter());
  EXPECT_TRUE(labelOver({bar(0, 4, 3), bar(0, 4, 4), bar(0, 4, 1)}).extendingOverCenter());
  // The weight is the mean signed distance from the middle line: (-2 + 1) / 2 = -0.5.
  EXPECT_DOUBLE_EQ(labelOver({bar(0, 4, 1), bar(0, 4, 4)}).getWeight(), -0.5);
  Label empty = labelOver({});
  EXPECT_DOUBLE_EQ(empty.getWeight(), 0.0);
  double minimum = 0, maximum = 0;
  empty.distancesFrom(AcGeLine2d(AcGePoint2d(0, 0), AcGeVector2d(0, 1)), minimum, maximum);
  // Without bars the minimum ends up above the maximum, so the two must not be read as a range.
  EXPECT_DOUBLE_EQ(minimum, 6.0);
  EXPECT_DOUBLE_EQ(maximum, -1.0);
  // Each bar counts with its nearest end, at x = 2 and x = 3; the far ends at x = 4 do not raise
  // the maximum.
  labelOver({bar(2, 4, 1), bar(3, 4, 2)}).distancesFrom(AcGeLine2d(AcGePoint2d(0, 0), AcGeVector2d(0, 1)), minimum,
                                                          maximum);
  EXPECT_DOUBLE_EQ(minimum, 2.0);
  EXPECT_DOUBLE_EQ(maximum, 3.0);
}

TEST_F(PositionLabelTest, OutlineClipsOnlySegmentsThatCrossIt)
{
  Label label = labelOver({bar(0, 4, 1)});
  double half = 0;
  const AcGePoint2d box = label.extents(false, half, 0.02);
  const double w = label.textSize().x, h = label.textSize().y;
  ASSERT_GT(h, 0);
  if (label.circularLabel()) {
    EXPECT_DOUBLE_EQ(half, 1.2 * h);
  } else {
    // The long form adds 1.2 text heights at either end of the text: a width of 3 and a height of
    // 1 give a half length of 2.7.
    EXPECT_DOUBLE_EQ(half, 0.5 * (w + 2.4 * h));
  }
  EXPECT_GT(box.x, 2 * half);
  const AcGePoint2d rotated = label.extents(true, half, 0.02);
  // Turning the label swaps the sides of its box.
  EXPECT_DOUBLE_EQ(rotated.x, box.y);
  // From far away onto the outline; from inside or past it nothing.
  const AcGePoint2d centre = label.insertPoint();
  AcGePoint2d p = centre + AcGeVector2d(0, 10);
  // The first point is moved in place onto the outline when the call succeeds and keeps its value
  // when it fails.
  ASSERT_TRUE(label.clipLine(p, centre));
  EXPECT_NEAR(p.y - centre.y, label.radiusLabel(), 1e-9);
  p = centre + AcGeVector2d(0, 0.1 * h);
  EXPECT_FALSE(label.clipLine(p, centre));
  EXPECT_TRUE(p.isEqualTo(centre + AcGeVector2d(0, 0.1 * h)));
  p = centre + AcGeVector2d(-10, 10);
  EXPECT_FALSE(label.clipLine(p, centre + AcGeVector2d(10, 10)));
}

TEST_F(PositionLabelTest, TextRunsAwayFromTheBars)
{
  // Bars across x = 0..4 at y = 1 and 1.15; the roll direction is +y.
  const unsigned long a = bar(0, 4, 1), b = bar(0, 4, 1.15), c = bar(3, 6, 2);
  // The line through the label along the roll direction decides. If it meets all the bars, the
  // text runs along the roll, away from them. If it misses one, as x = 2 misses c at 3 to 6, the
  // text runs across the roll, to the side away from that bar.
  struct Case {
    AcGePoint2d at;
    std::vector<unsigned long> bars;
    AcGeVector2d direction;
    bool alongRoll;
  } cases[] = {
      {AcGePoint2d(2, -1), {a, b}, AcGeVector2d(0, -1), true},  // bars ahead: back
      {AcGePoint2d(2, 3), {a, b}, AcGeVector2d(0, 1), true},    // bars behind: on
      {AcGePoint2d(2, -1), {a, c}, AcGeVector2d(-1, 0), false}, // c lies right of the line
      {AcGePoint2d(7, -1), {c}, AcGeVector2d(1, 0), false},     // c lies left of it
      {AcGePoint2d(2, -1), {}, AcGeVector2d(0, 1), true},
  };
  for (const Case& k : cases) {
    Label label(k.at, 1);
    label.setCarpet(carpet.get());
    for (unsigned long d : k.bars) label.addSteelbar(d, 0);
    // Starting from the opposite of the expected value makes the check fail if the method leaves
    // the flag unset.
    bool along = !k.alongRoll;
    EXPECT_TRUE(label.textDirection(AcGeVector2d(0, 1), along).isEqualTo(k.direction)) << k.at.x << " " << k.at.y;
    EXPECT_EQ(along, k.alongRoll);
  }
}

TEST_F(PositionLabelTest, IntersectionsAndLinearLayingSeeTheBarsWhereTheyAreDrawn)
{
  carpet->getDefinition().visualBarOffset(0.1);
  Label label = labelOver({bar(0, 4, 1), bar(0, 4, 1.2), bar(0, 4, 1.4)});
  label.insertPoint(AcGePoint2d(2, -1));
  const AcGeVector2d r(0, 1);
  const std::list<double> distances = label.getIntersectionPoints(AcGeLine2d(), r);
  ASSERT_EQ(distances.size(), 3u);
  // The bar at y = 1 is drawn at 1.1, which is 2.1 from the label at y = -1.
  EXPECT_NEAR(distances.front(), 2.1, 1e-9);
  EXPECT_NEAR(distances.back(), 2.5, 1e-9);
  EXPECT_FALSE(label.isLinearLaying(r));
  // Through the anchor, which lies between the bars: negative behind it.
  label.insertPoint(AcGePoint2d(2, -1), AcGePoint2d(5, 1.2));
  const std::list<double> fromAnchor = label.getIntersectionPoints(AcGeLine2d(), r);
  // Measured from the anchor at y = 1.2, the drawn bars at 1.1 and 1.5 give -0.1 and 0.3. The bars
  // end at x = 4 but are met at x = 5 all the same, so they are taken as endless lines here.
  EXPECT_NEAR(fromAnchor.front(), -0.1, 1e-9);
  EXPECT_NEAR(fromAnchor.back(), 0.3, 1e-9);
  // x = 5 passes beside the bars: a linear laying, unless no spacing.
  EXPECT_TRUE(label.isLinearLaying(r));
  // Two bars are left, too few for a spacing.
  label.removeSteelbar(*label.bars().begin());
  EXPECT_FALSE(label.isLinearLaying(r));
}

TEST_F(PositionLabelTest, GripMovesTheSymbolAndDropsTheAnchor)
{
  Label label = labelOver({bar(0, 4, 1)});
  label.insertPoint(AcGePoint2d(2, 2), AcGePoint2d(2, 1));
  AcArray<AcGePoint3d> points;
  AcArray<int> modes, ids;
  int counter = 5;
  label.getGripPoints(points, modes, ids, AcGeMatrix3d::kIdentity, 1, counter);
  EXPECT_EQ(counter, 5);  // without a bridge no point is offered
  {
    carpettest::Bridge bridge;
    label.getGripPoints(points, modes, ids, AcGeMatrix3d::kIdentity, 1, counter);
    EXPECT_EQ(counter, 6);
    EXPECT_EQ(points.length(), 1);
  }
  // The counter numbers the grips across labels and goes up whether or not this one is selected.
  // Only index 7 matches, so the label moves once: 1 scaled by 2 takes x from 2 to 4.
  for (int selected : {3, 7}) {
    AcArray<int> indices;
    indices.append(selected);
    int at = 7;
    label.moveGripPointsAt(indices, AcGeVector3d(1, 0, 0), AcGeMatrix3d::scaling(2.0), 1, true, at);
    EXPECT_EQ(at, 8);
  }
  EXPECT_TRUE(label.insertPoint().isEqualTo(AcGePoint2d(4, 2)));
  EXPECT_FALSE(label.isAnchored());
  // The anchor point keeps its place; only the anchored state is dropped.
  EXPECT_TRUE(label.anchorPoint().isEqualTo(AcGePoint2d(2, 1)));
}

TEST_F(PositionLabelTest, RecordKeepsTextDataOnlyOutsideFiles)
{
  Label label = labelOver({bar(0, 4, 1), bar(0, 4, 1.2), bar(0, 4, 1.4)});
  label.insertPoint(AcGePoint2d(2, 2), AcGePoint2d(2, 1));
  label.setTextDirection(AcGeVector2d(0, 1));
  double half = 0;
  // The result is not used. The call gives the label a text size, so that the undo record has one
  // to bring back.
  label.extents(false, half, 0.02);
  for (AcDb::FilerType type : {AcDb::kFileFiler, AcDb::kUndoFiler}) {
    plat::MemoryDwgFiler filer(type);
    label.dwgOutFields(&filer);
    filer.rewind();
    Label back;
    back.dwgInFields(&filer, 50);
    EXPECT_EQ(back.bars(), label.bars());
    EXPECT_TRUE(back.isAnchored());
    EXPECT_NEAR(back.getDistance(), 0.2, 1e-9);
    EXPECT_EQ(back.textDirection().isEqualTo(AcGeVector2d(0, 1)), type != AcDb::kFileFiler);
    EXPECT_EQ(back.textSize().isEqualTo(AcGePoint2d()), type == AcDb::kFileFiler);
  }
  plat::MemoryDxfFiler filer;
  label.dxfOutFields(&filer);
  filer.rewindFiler();
  Label back;
  back.dxfInFields(&filer, 50);
  EXPECT_EQ(back.bars(), label.bars());
  EXPECT_EQ(back.position(), 4);
  // Unlike the binary file record, this format keeps the text direction; the text size is dropped
  // in both.
  EXPECT_TRUE(back.textDirection().isEqualTo(AcGeVector2d(0, 1)));
  EXPECT_TRUE(back.textSize().isEqualTo(AcGePoint2d()));
  // Records of version 31 and older carry one number per entry.
  plat::MemoryDwgFiler old(AcDb::kFileFiler);
  AcGeDwgIO::outFields(&old, AcGePoint2d(1, 1));
  AcGeDwgIO::outFields(&old, AcGePoint2d(0, 0));
  old.writeBool(false);
  old.writeInt32(3);
  // The count comes first, then that many descriptors; each is read back with sub-descriptor 0.
  old.writeUInt32(2);
  old.writeUInt32(5);
  old.writeUInt32(6);
  old.writeDouble(-1.0);
  old.rewind();
  Label oldLabel;
  oldLabel.dwgInFields(&old, 31);
  EXPECT_EQ(oldLabel.bars(), (std::set<Label::BarEntry>{{5, 0}, {6, 0}}));
}

}  // namespace
