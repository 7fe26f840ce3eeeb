// Carpet positions: grouping by diameter and rounded length, renumbering,
// blocking groups, the listing in the reinforcement module's position
// manager shared by copies, weights of belts and rolling aids, and the
// inline records.
#include "CarpetTestSupport.h"

#include "KRV_COMBRIX_CarpetDefinition.h"
#include "KRV_COMBRIX_PositionManagement.h"

#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"

#include <memory>
#include <tuple>
#include <vector>

namespace {

using PM = KRV_COMBRIX_PositionManagement;
using Entries = std::set<PM::BarEntry>;

// The fixture adds one helper for building position managers. The listing that the transfer calls
// fill is reached from outside any one manager, so tests that list positions either retract them
// or let their last holder go.
class PositionsTest : public CarpetTest {
protected:
  // Positions of the given lengths (m), one bar each, 10 mm.
  static PM withLengths(std::initializer_list<double> lengths, double diameter = 10.0)
  {
    // Each length gets its own bar descriptor, counted from 0, while positions are numbered from 1
    // in list order. {5.0, 2.0, 3.0} therefore gives position 1 with 5.0 m and bar 0, position 2
    // with 2.0 m and bar 1, and so on. Lengths that round together would share a position and
    // shift the later numbers.
    PM pm;
    unsigned long d = 0;
    for (double length : lengths) pm.addPosition(diameter, length, d++, 0);
    return pm;
  }
};

// Two bars share a position when their diameters agree within a small tolerance and their rounded
// lengths lie less than a centimetre apart. The table probes both limits, then a fixed set of bars
// checks the lookups and the change of a position.
TEST_F(PositionsTest, BarsGroupByDiameterAndRoundedLength)
{
  // Each row holds two bars and the number of positions they must end up in. The last two rows
  // bracket the diameter tolerance: a difference of 1e-10 is ignored, one of 1e-6 separates.
  struct Case {
    double d1, l1, d2, l2;
    std::size_t positions;
  } cases[] = {
      {12.0, 3.004, 12.0, 3.006, 1},         // 3.00 and 3.01 lie 0.00999.. apart
      {12.0, 1.004, 12.0, 1.006, 2},         // 1.00 and 1.01 lie 0.01000..01 apart
      {12.0, 2.0, 12.0000000001, 2.0, 1},
      {12.0, 2.0, 12.000001, 2.0, 2},
  };
  // A fresh manager per row makes the first bar open position 1 whatever the row before it did.
  for (const Case& c : cases) {
    PM pm;
    EXPECT_EQ(pm.addPosition(c.d1, c.l1, 0, 0), 1);
    pm.addPosition(c.d2, c.l2, 1, 0);
    EXPECT_EQ(pm.positions().size(), c.positions) << c.d2 << " " << c.l2;
  }
  // Whole bars and a segment of a segmented bar of that length share one.
  PM pm;
  // An entry is a pair of descriptor and sub-descriptor, with 0 standing for a whole bar. The
  // third bar joins as segment 3 and still gets number 1 back, while the 8 mm bar opens position
  // 2.
  pm.addPosition(10, 2.5, 0, 0);
  pm.addPosition(10, 2.5, 1, 0);
  EXPECT_EQ(pm.addPosition(10, 2.5, 2, 3), 1);
  EXPECT_EQ(pm.addPosition(8, 2.5, 3, 0), 2);
  EXPECT_EQ(pm.positions().at(1).m_bars, (Entries{{0, 0}, {1, 0}, {2, 3}}));
  EXPECT_DOUBLE_EQ(pm.positions().at(1).length(), 2.5);
  EXPECT_EQ(pm.findPositionOfBar(2), 1);
  EXPECT_EQ(pm.numberOfBarsForDescriptor(3), 1);
  // An unknown descriptor counts as 0 bars, and so does an unknown position number below.
  EXPECT_EQ(pm.numberOfBarsForDescriptor(9), 0);
  EXPECT_EQ(pm.numberOfBarsForPosition(1), 3);
  EXPECT_EQ(pm.numberOfBarsForPosition(7), 0);
  // Only the whole bar's position changes; a segment's does not.
  pm.changePosition(12, 4.004, 2);
  // Bar 2 belongs to position 1 only through its segment 3, so the call made with its descriptor
  // has left the 10 mm in place.
  EXPECT_DOUBLE_EQ(pm.positions().at(1).diameter(), 10.0);
  // Bar 0 is in position 1 as a whole bar, so this call rewrites the position itself instead of
  // opening a new one. The length is rounded on the way in: 4.004 is read back as 4.0.
  pm.changePosition(12, 4.004, 0);
  double diameter = 0, length = 0;
  pm.getPositionParameters(1, diameter, length);
  EXPECT_DOUBLE_EQ(diameter, 12.0);
  EXPECT_DOUBLE_EQ(length, 4.0);
}

TEST_F(PositionsTest, DescriptorsAreRemovedAndExchangedWholeOrBySegments)
{
  PM pm;
  pm.addPosition(10, 2.0, 5, 1);
  pm.addPosition(10, 2.0, 5, 2);
  pm.addPosition(10, 2.0, 6, 0);
  // Both segments of descriptor 5 take the new descriptor and keep their sub-descriptors 1 and 2.
  // The set is ordered by descriptor first, so bar 6 now comes before them.
  pm.exchangeDescriptor(5, 9);
  EXPECT_EQ(pm.positions().at(1).m_bars, (Entries{{6, 0}, {9, 1}, {9, 2}}));
  pm.removeDescriptor(9);
  pm.removeDescriptor(6);
  // Taking the last bar out leaves the position standing with no bars, so the numbers of other
  // positions do not move as a side effect.
  ASSERT_EQ(pm.positions().size(), 1u);
  EXPECT_TRUE(pm.positions().at(1).m_bars.empty());
}

// Removal closes the gap with the highest position instead of shifting all later ones, so at most
// one number changes and the return value tells which.
TEST_F(PositionsTest, RemovingMovesTheHighestPositionWithItsListing)
{
  PM pm = withLengths({1, 2, 3, 4, 5});
  pm.transferPositionsToB();
  // The label is copied before the removal, because number 5 no longer exists afterwards.
  const CString fifth = pm.positions().at(5).label();
  // This extra holder keeps the listed object alive after the manager drops it, so that it can
  // still be asked whether it is listed.
  const PM::BPosition second = pm.positionsForB().at(2);
  // The result is the old number of the position that moved: 5 now goes by 2. A caller that stores
  // position numbers must replace 5 by 2.
  EXPECT_EQ(pm.removePosition(2), 5);
  EXPECT_FALSE(second->isListed());
  ASSERT_EQ(pm.positionsForB().count(5), 0u);
  const PM::PositionsForB* moved = pm.positionsForB().at(2).get();
  EXPECT_EQ(moved->carpetPosition(), 2);
  EXPECT_TRUE(getASSVPM().contains(moved));
  EXPECT_EQ(pm.positions().at(2).m_number, 2);
  EXPECT_EQ(pm.positions().at(2).label(), fifth);
  EXPECT_EQ(pm.formatPosition(2), fifth);
  // Four positions are left and 4 is the highest, so nothing has to move and the result is -1. An
  // unknown number gives -1 too, so this value alone does not tell whether something was removed.
  EXPECT_EQ(pm.removePosition(4), -1);
  EXPECT_EQ(pm.removePosition(9), -1);
  EXPECT_EQ(pm.positions().size(), 3u);
  pm.retractBPositions();
}

TEST_F(PositionsTest, CompactingNumbersShortestFirstAndKeepsLabelsWithTheirPositions)
{
  // The numbers follow the list order, not the length: 1 is 5.0 m, 2 is 2.0 m and 3 is 3.0 m,
  // which makes the compaction move every one of them.
  PM pm = withLengths({5.0, 2.0, 3.0});
  pm.transferPositionsToB();
  // The labels are remembered by length, since the length is what identifies a position once its
  // number has changed.
  std::map<double, CString> labelOfLength;
  for (const auto& entry : pm.positions()) labelOfLength[entry.second.length()] = entry.second.label();
  // Each pair is the old and the new number, in the order of the new ones: 2.0 m goes from 2 to 1,
  // 3.0 m from 3 to 2, and 5.0 m from 1 to 3.
  EXPECT_EQ(pm.compact(), (std::vector<std::pair<int, int>>{{2, 1}, {3, 2}, {1, 3}}));
  EXPECT_DOUBLE_EQ(pm.positions().at(1).length(), 2.0);
  EXPECT_DOUBLE_EQ(pm.positions().at(3).length(), 5.0);
  // The next write takes the listed positions' labels; each stays with the
  // length it was given for.
  plat::MemoryDwgFiler filer;
  // The record is not read back here; the write is made for its effect on the labels of the
  // positions themselves.
  pm.dwgOutFields(&filer);
  for (const auto& entry : pm.positions()) {
    EXPECT_EQ(entry.second.label(), labelOfLength[entry.second.length()]) << entry.first;
    EXPECT_EQ(pm.positionsForB().at(entry.first)->carpetPosition(), entry.first);
  }
  pm.retractBPositions();
}

TEST_F(PositionsTest, BlockingCandidatesGroupPositionsWithinTheBlockingLength)
{
  PM pm;
  pm.addPosition(10, 4.00, 0, 0);
  pm.addPosition(10, 3.95, 1, 0);
  pm.addPosition(10, 3.95, 2, 1);
  pm.addPosition(10, 3.95, 2, 2);
  pm.addPosition(10, 3.80, 3, 0);
  pm.addPosition(12, 3.98, 4, 0);
  EXPECT_EQ(pm.findBlockingCandidates({{10, 0.10}}), (std::vector<std::set<unsigned long>>{{0, 1, 2}}));
  EXPECT_TRUE(pm.findBlockingCandidates({}).empty());
}

TEST_F(PositionsTest, ListingSharesLabelsAndOutlivesCopiesOnce)
{
  PM first = withLengths({2.0, 3.0});
  PM second = withLengths({3.0});
  first.transferPositionsToB();
  second.transferPositionsToB();
  // Equal positions of two carpets share one label.
  EXPECT_EQ(second.formatPosition(1), first.formatPosition(2));
  EXPECT_NE(first.formatPosition(1), first.formatPosition(2));
  const CString shared = first.formatPosition(2);
  // One 3.0 m bar comes from each of the two managers, which makes 2 under the shared label.
  EXPECT_EQ(KRV_CAssvBars::barNumberForLabel(shared), 2u);
  // Handing over again replaces the listing, it does not add to it.
  second.transferPositionsToB();
  EXPECT_EQ(KRV_CAssvBars::barNumberForLabel(shared), 2u);
  {
    // A copy holds the same listed positions; retracting the original
    // takes them out of the list, the copy still reads them.
    std::unique_ptr<PM> copy(new PM(first));
    EXPECT_EQ(copy->positionsForB().at(2), first.positionsForB().at(2));
    first.retractBPositions();
    EXPECT_FALSE(copy->positionsForB().at(2)->isListed());
    EXPECT_EQ(copy->formatPosition(2), shared);
    // The original has already taken these shared positions out. The count of 1 that follows is
    // the bar of the second manager, so the repeated retraction takes nothing away twice.
    copy->retractBPositions();
  }
  EXPECT_EQ(KRV_CAssvBars::barNumberForLabel(shared), 1u);
  // The last holder that lets a listed position go takes it out.
  std::unique_ptr<PM> holder(new PM(second));
  // Assigning an empty manager drops one of two holders, so the count stays. The other sits in a
  // unique_ptr so that the test can choose the moment of its end.
  second = PM();
  EXPECT_EQ(KRV_CAssvBars::barNumberForLabel(shared), 1u);
  holder.reset();
  EXPECT_EQ(KRV_CAssvBars::barNumberForLabel(shared), 0u);
  // Unlisted, or listed under an empty label: the number.
  PM plain = withLengths({1, 2, 3});
  EXPECT_EQ(plain.formatPosition(3), CString(L"3"));
  // Only positions without a label are listed by an update.
  first.updatePositionsInB();
  EXPECT_EQ(first.positionsForB().size(), 0u);
  // The two older positions kept their labels through the retraction, so the first update had
  // nothing to list. The 7.0 m bar opens position 3 without a label, and that one alone is listed.
  first.addPosition(10, 7.0, 9, 0);
  first.updatePositionsInB();
  EXPECT_EQ(first.positionsForB().size(), 1u);
  EXPECT_FALSE(first.positions().at(3).label().IsEmpty());
}

TEST_F(PositionsTest, SteelListLinesAndInfoOfAListedPosition)
{
  PM::PositionsForB b(3, 12, 10.0, 3.45);
  b.setBLabel(L"7");
  b.setSTLIMaterial(L"B500A");
  // The line shows the label 7 rather than the position number 3, then 12 bars, and the material
  // set on the object wins over the one passed in.
  EXPECT_EQ(b.formatForSTLI(12.9, L"other", false, false), (std::list<CString>{L"P 7 12  10.0 3.450   -  'B500A' 0.0 \n"}));
  const std::list<CString> both = b.formatForSTLI(12.9, L"", true, true);
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(both.back(), CString(L"BGFM  A1  --- 0.0 3.4500 0.0000 0.0000 0.0000 0.0000\n"));
  PM::PositionsForB other(9, 1, 10.0, 3.45);
  other.setSTLIMaterial(L"B500A");
  // Number and bar count differ (3 and 12 against 9 and 1), yet the two are equal. Material takes
  // part in the comparison, as the next check shows.
  EXPECT_TRUE(b == other);
  other.setSTLIMaterial(L"B500B");
  EXPECT_FALSE(b == other);
  EXPECT_TRUE(b.isCompatible(10.0, 3.45, L"B500A"));
  EXPECT_FALSE(b.isCompatible(10.0, 3.46, L"B500A"));
  EXPECT_EQ(b.numberOfBars(), 12u);
  std::set<CString*> none;
  EXPECT_EQ(b.printInfo(0, none), 1);
  EXPECT_EQ(plat::messageSink().commandLineText(), L"\tL\u00e4nge : 3.45 m\tDurchmesser : 10 mm\n");
}

TEST_F(PositionsTest, ListingPrintsEveryPositionAtOnce)
{
  PM pm = withLengths({2.0, 3.5});
  pm.addPosition(10.0, 3.5, 2, 0);
  pm.list(AcGeMatrix3d::kIdentity);
  const KRV_COMBRIX_Properties& properties = KRV_COMBRIX_Properties::instance();
  const KRV_COMBRIX_Properties::InputUnit d = properties.inputUnitForDiameters();
  const KRV_COMBRIX_Properties::InputUnit l = properties.inputUnitForLengths();
  // The expected text is built from the configured input units, so it holds for whichever units
  // are set. Diameters are in millimetres and are divided by 1000 before the factor, which starts
  // from metres.
  std::wstring expected = L"Used positions:\n";
  for (auto [number, length, count] : {std::tuple{1, 2.0, 1}, std::tuple{2, 3.5, 2}}) {
    CString line;
    line.Format(L"%d : Diameter %.1f%s, Length %.2f%s, Countl %d\n", number, d.factor / 1000.0 * 10.0,
                d.unit.GetString(), (length + 0.005) * l.factor, l.unit.GetString(), count);
    expected += line.GetString();
  }
  EXPECT_EQ(plat::messageSink().commandLineText(), expected);
}

TEST_F(PositionsTest, BeltsAndRollingAidsWeighByTheCarpetsBelts)
{
  std::unique_ptr<KRV_COMBRIX_Carpet> carpet(carpettest::makeCarpet(4.0, 6.0));
  const KRV_COMBRIX_CarpetDefinition& definition = carpet->getDefinition();
  const PM& pm = *carpet->getPositionManagement();
  const int belts = definition.numberOfInterconnects();
  double total = 0;
  for (double length : definition.interconnectsLengths()) total += length;
  EXPECT_DOUBLE_EQ(pm.weightOfInterconnects(), total * 0.222);
  // The settings' table without a bridge, the bridge's weight with one.
  KRV_COMBRIX_Properties::instance().setWeightPerMeter(12.0, 0.888);
  EXPECT_DOUBLE_EQ(pm.weightOfRollingAids(), 1.2 * 0.888 * belts);
  // Merely constructing the bridge switches the source of the weight; the 0.888 stored above is no
  // longer used.
  carpettest::Bridge bridge;
  EXPECT_DOUBLE_EQ(pm.weightOfRollingAids(), 1.2 * bridge.weightPerMeter(12.0) * belts);
  if (belts == 4) {
    EXPECT_DOUBLE_EQ(pm.weightOfRollingAids(), 4.8 * bridge.weightPerMeter(12.0));
  }
  // Without any belts the comparisons of the rolling aids would pass as 0 against 0.
  EXPECT_GT(belts, 0);
}

// Numbers a record leaves with a gap, or with n + 1 held: a new position
// takes n + 1 where that is free, else the first number none holds, and
// every position read keeps its bars.
TEST_F(PositionsTest, ANewPositionTakesANumberNoPositionHolds)
{
  // In {1, 5} two positions are held and 3 is free, so 3 is taken. In {1, 3} the 3 is held and the
  // search from 1 finds 2. Zero and negative numbers may be read but are not given out: {0, 3, 4}
  // yields 1.
  const struct Case {
    std::vector<int> read;
    int added;
  } cases[] = {{{1, 2}, 3}, {{1, 5}, 3}, {{2}, 1}, {{1, 3}, 2}, {{0, 3, 4}, 1}, {{-4, 1, 4, 5}, 2}, {{2, 3, 4}, 1}};
  for (const Case& c : cases) {
    plat::MemoryDwgFiler filer;
    filer.writeUInt32(static_cast<Adesk::UInt32>(c.read.size()));
    for (int number : c.read) {
      filer.writeInt32(number);
      filer.writeDouble(10.0);
      filer.writeDouble(2.0);
      filer.writeUInt32(1);
      // Adding 10 gives each position its own bar and keeps the unsigned descriptor valid for
      // negative numbers: -4 becomes 6.
      filer.writeUInt32(static_cast<Adesk::UInt32>(number + 10));
      filer.writeUInt32(0);
      filer.writeString(L"");
    }
    filer.rewind();
    PM pm;
    pm.dwgInFields(&filer, 50);
    ASSERT_EQ(pm.positions().size(), c.read.size());
    // The new bar differs from the 10 mm and 2.0 m of the read positions, so it cannot join one of
    // them. Those are alike among themselves and still stay separate, since reading does not
    // merge.
    EXPECT_EQ(pm.addPosition(12.0, 3.0, 99, 0), c.added) << testing::PrintToString(c.read);
    for (int number : c.read)
      EXPECT_EQ(pm.positions().at(number).m_bars, (Entries{{static_cast<unsigned long>(number + 10), 0}}));
  }
}

TEST_F(PositionsTest, RecordsReadBackInBothFormatsAndOlderVersionsLackLabelsAndSegments)
{
  PM pm;
  // A descriptor above 32767 shows that neither format squeezes it into a signed 16-bit value.
  pm.addPosition(10, 2.0, 40000, 0);
  pm.addPosition(12, 3.0, 7, 1);
  pm.addPosition(12, 3.0, 7, 2);
  pm.transferPositionsToB();
  {
    plat::MemoryDwgFiler filer;
    pm.dwgOutFields(&filer);
    filer.rewind();
    PM back;
    back.dwgInFields(&filer, 50);
    EXPECT_EQ(filer.filerStatus(), Acad::eOk);
    ASSERT_EQ(back.positions().size(), 2u);
    EXPECT_EQ(back.positions().at(2).m_bars, (Entries{{7, 1}, {7, 2}}));
    EXPECT_EQ(back.positions().at(1).label(), pm.positions().at(1).label());
  }
  {
    plat::MemoryDxfFiler filer;
    pm.dxfOutFields(&filer);
    filer.rewindFiler();
    PM back;
    back.dxfInFields(&filer, 50);
    ASSERT_EQ(back.positions().size(), 2u);
    EXPECT_EQ(back.positions().at(1).m_bars, (Entries{{40000, 0}}));
    EXPECT_EQ(back.positions().at(2).label(), pm.positions().at(2).label());
  }
  pm.retractBPositions();
  // Version 27: no sub-descriptors, no label; version 40: a dropped string
  // after the label.
  for (int version : {27, 40}) {
    plat::MemoryDwgFiler filer;
    filer.writeUInt32(1);
    filer.writeInt32(1);
    filer.writeDouble(10.0);
    filer.writeDouble(2.0);
    filer.writeUInt32(1);
    filer.writeUInt32(4);
    if (version > 31) filer.writeUInt32(2);
    if (version > 27) {
      filer.writeString(L"A");
      filer.writeString(L"old");
    }
    // This number stands behind the record as a marker. A reader that takes one field too many or
    // too few for its version would not find 77 next.
    filer.writeInt32(77);
    filer.rewind();
    PM back;
    back.dwgInFields(&filer, version);
    ASSERT_EQ(back.positions().size(), 1u) << version;
    // The entry of version 27 has no sub-descriptor in the record and is read as a whole bar, with
    // 0.
    EXPECT_EQ(back.positions().at(1).m_bars, (Entries{{4, version > 31 ? 2ul : 0ul}}));
    EXPECT_EQ(back.positions().at(1).label(), CString(version > 27 ? L"A" : L""));
    Adesk::Int32 next = 0;
    filer.readInt32(&next);
    EXPECT_EQ(next, 77) << version;
  }
}

}  // namespace
