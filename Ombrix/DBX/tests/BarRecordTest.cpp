// Records of the bar layout: laying rules without their erased pieces, the
// realisation's record and its older versions, the round trip of bars and
// slots through drawing files, and the audit of damaged bars and layings.
#include "AssertionRecorder.h"
#include "BarTestSupport.h"

#include "db/dbaudit.h"
#include "db/dbsymtb.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "om_filing.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using bartest::Holder;

// Builds layings and bars in memory, passes them through filers or whole drawing files, or audits
// them, and compares what is left. A realised bar holds counted references to pieces that a laying
// may list as well, so the tests check bars, slots, pieces and erased marks separately. The filer
// tests write, rewind and read items by position, so a change in the order of a record's fields
// breaks them. The round trip through files takes its carpet from a second database through the
// fixture's search.
class BarRecordTest : public BarTest {
protected:
  // The first carpet of model space of a drawing read from the file.
  static KRV_COMBRIX_Carpet* firstCarpet(AcDbDatabase& read, AcDbObjectId& id)
  {
    // The carpet found is returned still open for reading, and the caller has to close it before
    // its database goes. With no carpet the result is null and the id holds whatever entity was
    // visited last, so the id counts only with a non-null result.
    AcDbObject* owner = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(owner, read.modelSpaceId(), AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecord* space = AcDbBlockTableRecord::cast(owner);
    AcDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    for (; !it->done(); it->step()) {
      it->getEntityId(id);
      AcDbEntity* e = nullptr;
      if (acdbOpenAcDbEntity(e, id, AcDb::kForRead) != Acad::eOk) continue;
      if (auto* carpet = KRV_COMBRIX_Carpet::cast(e)) {
        delete it;
        space->close();
        return carpet;
      }
      // Only entities that are no carpet are closed here. The iterator and the block table record
      // are released on both ways out, since either one left behind would keep model space open.
      e->close();
    }
    delete it;
    space->close();
    return nullptr;
  }
};

// Erasing a piece only marks it. The marked pieces still count in numberOfBarsContained until
// removeErasedBars drops them, while the record and containedBars leave them out at once.
TEST_F(BarRecordTest, ALayingFilesOnlyItsLivingPiecesAndDropsTheMarkedOnes)
{
  KRV_COMBRIX_ManualReinforcement& manual = carpet->getManualReinforcement();
  std::vector<KRV_COMBRIX_Steelbar*> pieces;
  for (int i = 0; i < 5; ++i) {
    // The piece is made without an owner, so the helper does not append it and the next line does
    // so exactly once.
    pieces.push_back(piece(0, 1 + i, 10, nullptr, 0.15 * i));
    manual.appendBar(pieces.back());
  }
  manual.eraseBar(pieces[1]);
  manual.eraseBar(pieces[3]);
  // The second erase of the same piece must not count again: five pieces less two marked ones
  // leave three, not two.
  manual.eraseBar(pieces[3]);
  plat::MemoryDwgFiler filer;
  manual.dwgOutFields(&filer);
  filer.rewind();
  double value = 0;
  // Three reals stand before the piece count in the record and have to be read past first.
  for (int i = 0; i < 3; ++i) filer.readDouble(&value);
  Adesk::Int32 count = 0;
  filer.readInt32(&count);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(manual.numberOfBarsContained(), 5u);
  EXPECT_EQ(manual.containedBars().size(), 3u);
  manual.removeErasedBars();
  ASSERT_EQ(manual.numberOfBarsContained(), 3u);
  const auto left = manual.containedBars();
  // The survivors are the same objects in their old order, compared by address; pieces 1 and 3 are
  // not touched again after their removal.
  EXPECT_EQ(left[0].get(), pieces[0]);
  EXPECT_EQ(left[1].get(), pieces[2]);
  EXPECT_EQ(left[2].get(), pieces[4]);
}

// The source holds a segmented piece and an erased one. The copy gets a new plain piece with the
// descriptor and diameter of the first, nothing of the second, and no erased marks.
TEST_F(BarRecordTest, ACopiedLayingHoldsPlainCopiesOfItsLivingPieces)
{
  KRV_COMBRIX_BasicReinforcement& basic = carpet->getBasicReinforcement();
  auto* segmented = static_cast<KRV_COMBRIX_SegmentedSteelbar*>(piece(0, 12, 10, &basic, 0, true));
  segmented->setStrategy(2);
  segmented->descriptor(7);
  KRV_COMBRIX_Steelbar* gone = piece(0, 2, 10, &basic);
  basic.eraseBar(gone);
  KRV_COMBRIX_BasicReinforcement copy(basic);
  const auto pieces = copy.containedBars();
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_FALSE(pieces[0]->isSegmented());
  EXPECT_NE(pieces[0].get(), segmented);
  EXPECT_EQ(pieces[0]->descriptor(), 7u);
  EXPECT_EQ(pieces[0]->diameter(), 10);
  EXPECT_TRUE(copy.erasedBars().empty());
}

TEST_F(BarRecordTest, AnEmptyRealisationAndOlderVersionsOfItsRecord)
{
  KRV_COMBRIX_CarpetRealisation empty;
  empty.grid(0.2);
  plat::MemoryDwgFiler filer;
  empty.dwgOutFields(&filer);
  filer.rewind();
  double grid = 0;
  // The start values -1 and 7 differ from the expected zeros, so a read that delivers nothing
  // cannot pass.
  Adesk::Int32 bars = -1;
  Adesk::UInt32 slots = 7;
  filer.readDouble(&grid);
  filer.readInt32(&bars);
  filer.readUInt32(&slots);
  EXPECT_EQ(grid, 0.2);
  EXPECT_EQ(bars, 0);
  EXPECT_EQ(slots, 0u);

  // Version 5 reads no gaps and no flag, version 16 the gaps but no flag.
  KRV_COMBRIX_CarpetRealisation& r = realisation();
  bar(piece(0, 2, 10, nullptr), 0);
  plat::MemoryDwgFiler full;
  // The gaps are computed before writing because they are part of the record: gaps and flag are
  // its last two items, and they are what the older versions leave unread.
  r.calculateGaps();
  r.staggeringIsOffset(true);
  r.dwgOutFields(&full);
  // One record in the present layout is read three times under different version numbers, so each
  // pass needs its own rewind and an empty realisation to read into.
  for (int version : {5, 16, 50}) {
    full.rewind();
    KRV_COMBRIX_CarpetRealisation back;
    back.setCarpet(carpet.get());
    back.dwgInFields(&full, version);
    EXPECT_EQ(back.bars().size(), 1u);
    // The items left over show where the reader stopped: version 5 leaves the gaps and the flag,
    // version 16 leaves the flag, version 50 leaves nothing. The flag was written as true, so it
    // comes back true only in the last case.
    EXPECT_EQ(full.stream().itemCount() - full.stream().position(), version == 5 ? 2u : version == 16 ? 1u : 0u);
    EXPECT_EQ(back.staggeringIsOffset(), version == 50);
  }
}

TEST_F(BarRecordTest, ABarCountBeyondTheRecordSizesNothingByItInEitherFormat)
{
  // The realisation's bar count (after its grid) set to 2^24, the most a
  // record could once claim, with one bar in the record: the reader takes
  // the bars there are and fails, sizing no list by the count.
  KRV_COMBRIX_CarpetRealisation& r = realisation();
  bar(piece(0, 2, 10, nullptr), 0);
  for (bool dxf : {false, true}) {
    SCOPED_TRACE(dxf ? "DXF" : "DWG");
    KRV_COMBRIX_CarpetRealisation back;
    back.setCarpet(carpet.get());
    // The status is kept outside the branches because each filer ends with its own branch.
    Acad::ErrorStatus status = Acad::eOk;
    if (dxf) {
      plat::MemoryDxfFiler written;
      r.dxfOutFields(&written);
      std::vector<plat::DxfItem> items = written.items();
      // Item 0 is the grid and item 1 the bar count, so only the count changes and the one bar
      // behind it stays as written.
      items[1].value = plat::DxfValue::ofInteger(plat::DxfValueType::Int32, 1 << 24);
      plat::MemoryDxfFiler filer;
      filer.setItems(items);
      back.dxfInFields(&filer, 50);
      status = filer.filerStatus();
    } else {
      plat::MemoryDwgFiler filer;
      r.dwgOutFields(&filer);
      // Position 1 is the count behind the grid. It is overwritten in place, and the rewind then
      // lets the reader start at the grid.
      filer.seek(1, AcDb::kSeekFromStart);
      filer.writeInt32(1 << 24);
      filer.rewind();
      back.dwgInFields(&filer, 50);
      status = filer.filerStatus();
    }
    EXPECT_NE(status, Acad::eOk);
    // The record holds one bar, so any size below 100 shows that the list did not grow to the
    // claimed 16777216 entries.
    EXPECT_LT(back.bars().size(), 100u);
  }
}

TEST_F(BarRecordTest, BarsPiecesAndSlotsComeBackFromBothFileFormats)
{
  KRV_COMBRIX_BasicReinforcement& basic = carpet->getBasicReinforcement();
  // These two values decide the segments of the 12 m bar below. Two segments of 6 m with an
  // overlap of 0.5 reach 11.5 m, which is too short; three reach 17 m, hence the three segments
  // expected after reading.
  basic.maxSegmentedBarLen(6);
  basic.segmentedOverlap(0.5);
  realisation().createSlots(0.5);
  bar(piece(0, 3, 10, &basic), 0);
  auto* segmented = static_cast<KRV_COMBRIX_SegmentedSteelbar*>(piece(0, 12, 12, &basic, 0.15, true));
  segmented->setStrategy(1);
  bar(segmented, 1);
  KRV_COMBRIX_Steelbar* capped = piece(0.5, 2, 8, &carpet->getManualReinforcement(), 0.3);
  capped->setCapped(true);
  bar(capped, 2);
  // A bar without pieces goes into slot 3, so the record of an empty bar is covered too and four
  // bars are expected back.
  realisation().addBar(KRV_COMBRIX_SteelbarRealisation(), 3);
  // The drawing owns the carpet from here on. The fixture's pointer must let go of it, or the
  // carpet would be deleted twice. It is closed before the drawing is written.
  AcDbEntity* added = carpet.release();
  addToModelSpace(added);
  added->close();
  const std::string dir = ::testing::TempDir();
  const std::wstring dxf = plat::fromUtf8(dir + "bars.dxf"), dwg = plat::fromUtf8(dir + "bars.dwg");
  ASSERT_EQ(db->dxfOut(dxf.c_str()), Acad::eOk);
  ASSERT_EQ(db->saveAs(dwg.c_str()), Acad::eOk);
  for (bool binary : {false, true}) {
    SCOPED_TRACE(binary);
    // The database is made without a default drawing, as reading a file into it requires, and
    // without a document.
    AcDbDatabase read(false, true);
    ASSERT_EQ(binary ? read.readDwgFile(dwg.c_str()) : read.dxfIn(dxf.c_str()), Acad::eOk);
    AcDbObjectId readId;
    KRV_COMBRIX_Carpet* back = firstCarpet(read, readId);
    ASSERT_NE(back, nullptr);
    const KRV_COMBRIX_CarpetRealisation& r = back->getRealisation();
    ASSERT_EQ(r.bars().size(), 4u);
    EXPECT_EQ(r.grid(), 0.15);
    EXPECT_EQ(r.getRawLayout().size(), 4u);
    // A slot lists indices into bars(), so slot 1 holding {1} means that the second bar came back
    // in its own slot.
    EXPECT_EQ(r.getRawLayout()[1], std::vector<std::uint32_t>{1});
    EXPECT_EQ(r.getRawLayout()[3], std::vector<std::uint32_t>{3});
    EXPECT_EQ(r.bars()[0].numberOfContainedBars(), 1u);
    EXPECT_TRUE(r.bars()[1].isSegmented());
    EXPECT_EQ(r.bars()[1].segments(), 3u);
    EXPECT_TRUE(r.bars()[2].isCapped());
    EXPECT_EQ(back->getBasicReinforcement().containedBars().size(), 2u);
    // The carpet is closed while its database still lives; the reference r into it is not used
    // afterwards.
    back->close();
  }
}

TEST_F(BarRecordTest, IntegersUnderAGroupOfRealsReadBackWhole)
{
  // Slot counts and descriptors stand under group 40, which a drawing file
  // gives back as reals; all 32 bits come back.
  plat::MemoryDxfFiler filer;
  // 3000000000 lies above 2147483647, the largest signed 32-bit value, so a reader going through a
  // signed integer would not return it. A double holds every 32-bit integer exactly.
  filer.writeDouble(AcDb::kDxfReal, 3000000000.0);
  filer.writeDouble(AcDb::kDxfReal, 7.0);
  filer.rewindFiler();
  krv::ombrix::DxfItems in(&filer, "test");
  EXPECT_EQ(in.uint32(AcDb::kDxfReal, __LINE__), 3000000000u);
  EXPECT_EQ(in.uint32(AcDb::kDxfReal, __LINE__), 7u);
}

// Bars are addressed by index. Removing bar 1 during the walk would move bar 3 to index 2 while
// the walk still counts on the old places, so both must go afterwards.
TEST_F(BarRecordTest, ABarWithInvalidCoordinatesIsDeletedAfterTheWalk)
{
  bartest::BarBridge bridge;
  for (int i = 0; i < 4; ++i) bar(piece(0, 2, 10, &carpet->getBasicReinforcement(), 0.15 * i), i);
  for (unsigned long d = 0; d < 4; ++d) realisation().getPositionManagement()->addPosition(10, 2, d, 0);
  // The stored weight is set to match the four intact bars before two of them are damaged.
  realisation().setCarpetWeight(realisation().calculateWeight());
  // Bars 1 and 3 become unusable.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Both ways of being not finite are covered: a start that is not a number in bar 1 and an
  // infinite end in bar 3.
  realisation().bar(1).setPoints(AcGePoint2d(nan, 0.15), AcGePoint2d(2, 0.15));
  realisation().bar(3).setPoints(AcGePoint2d(0, 0.45), AcGePoint2d(INFINITY, 0.45));
  AcDbAuditInfo check;
  // An audit that may not repair leaves all four bars in place; only the second audit, with repair
  // switched on, deletes.
  realisation().audit(&check);
  EXPECT_EQ(realisation().bars().size(), 4u);
  AcDbAuditInfo fix;
  fix.setFixErrors(true);
  realisation().audit(&fix);
  ASSERT_EQ(realisation().bars().size(), 2u);
  for (const KRV_COMBRIX_SteelbarRealisation& bar : realisation().bars()) {
    AcGePoint2d a, b;
    bar.pointsRealisation(a, b);
    EXPECT_TRUE(std::isfinite(a.x) && std::isfinite(b.x));
  }
  // Deleting a bar also marks its piece as erased in the laying that owns it, one mark for each of
  // the two bars.
  EXPECT_EQ(carpet->getBasicReinforcement().erasedBars().size(), 2u);
  AcDbAuditInfo again;
  // A further audit must find nothing, so the repair may not leave other data behind that
  // disagrees with the two remaining bars.
  realisation().audit(&again);
  EXPECT_EQ(again.numErrors(), 0);
}

// The bar's counted reference keeps the piece alive when its laying is deleted. The laying has to
// clear the piece's owner on its way out, or the erase at the end would call into freed memory.
TEST_F(BarRecordTest, APieceOutlivingItsLayingNoLongerCallsIntoIt)
{
  auto* laying = new KRV_COMBRIX_AdditionalReinforcement(0);
  laying->setCarpet(carpet.get());
  KRV_COMBRIX_Steelbar* p = piece(0, 2, 10, laying);
  KRV_COMBRIX_SteelbarRealisation bar{Holder(p)};
  delete laying;
  EXPECT_EQ(p->owner(), nullptr);
  // The list keeps one entry for the piece, now null, so callers of owners() must expect null
  // entries.
  EXPECT_EQ(bar.owners(), std::vector<KRV_COMBRIX_Reinforcement*>{nullptr});
  bar.eraseContainedBars();
}

TEST_F(BarRecordTest, AdditionalLayingsComputeTheirBarsOnlyThroughTheApplication)
{
  KRV_COMBRIX_AdditionalReinforcement normal(0);
  KRV_COMBRIX_AdditionalReinforcementTypeB typeB(1);
  KRV_COMBRIX_AdditionalReinforcementInbetween inbetween(2);
  bool result = false;
  // No bridge is registered yet, so the call leaves the result at false.
  normal.calculateBars(AcGeMatrix3d(), true, result);
  EXPECT_FALSE(result);
  bartest::BarBridge bridge;
  // The calls go through the base type, yet each must reach the bridge's overload for its real
  // type. The order in the list, in-between, normal, type B, gives the kinds 2, 0, 1.
  for (KRV_COMBRIX_AdditionalReinforcement* laying :
       std::vector<KRV_COMBRIX_AdditionalReinforcement*>{&inbetween, &normal, &typeB})
    laying->calculateBars(AcGeMatrix3d(), false, result);
  EXPECT_TRUE(result);
  EXPECT_EQ(bridge.kinds, (std::vector<int>{2, 0, 1}));

  normal.setParameters(12, 0.15);
  EXPECT_FALSE(normal.usesErfAs());
  // With explicit parameters no steel area is stored, yet erfAs still answers with a value, so the
  // two must not be taken for each other.
  EXPECT_EQ(normal.storedErfAs(), 0.0);
  EXPECT_EQ(normal.erfAs(), 7.0);
  std::unique_ptr<KRV_COMBRIX_AdditionalReinforcement> none(KRV_COMBRIX_AdditionalReinforcement::createAddLaying(3));
  EXPECT_EQ(none, nullptr);
}

// The record is put together by hand: shared fields, area descriptor 3, from version 15 on one
// flag, then the parameter 7. Version 14 has no flag and takes true for usesErfAs; version 25
// reads the written 0 as false.
TEST_F(BarRecordTest, OlderLayingRecordsLackTheirFlagsAndTakeTheirDefaults)
{
  // An in-between laying, explicit and exclusive: its parameter stands after
  // the flags and is read in every version.
  KRV_COMBRIX_AdditionalReinforcementInbetween written(3);
  written.setParameters(12, 0.15);
  written.setToExclusive(true);
  written.setParametersInbetween(12, 7);
  const struct {
    int version;
    bool usesErfAs;
  } cases[] = {{14, true}, {25, false}};
  for (const auto& c : cases)
    for (bool dxf : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "version " << c.version << (dxf ? " DXF" : " DWG"));
      KRV_COMBRIX_AdditionalReinforcementInbetween read;
      // Set beforehand so that the default has to overwrite it: neither record carries the
      // exclusive flag, and the reader must still end with false.
      read.setToExclusive(true);
      if (dxf) {
        plat::MemoryDxfFiler filer;
        // The qualified call writes the shared fields alone; the override would add the present
        // version's own fields as well.
        written.KRV_COMBRIX_Reinforcement::dxfOutFields(&filer);
        filer.writeInt32(AcDb::kDxfInt32, 3);
        if (c.version >= 15) filer.writeBoolean(AcDb::kDxfBool, 0);
        filer.writeInt32(AcDb::kDxfInt32, 7);
        filer.rewindFiler();
        read.dxfInFields(&filer, c.version);
        EXPECT_EQ(filer.filerStatus(), Acad::eOk);
        EXPECT_TRUE(filer.atEOF());
      } else {
        plat::MemoryDwgFiler filer;
        written.KRV_COMBRIX_Reinforcement::dwgOutFields(&filer);
        filer.writeInt32(3);
        if (c.version >= 15) filer.writeBoolean(0);
        filer.writeInt32(7);
        filer.rewind();
        read.dwgInFields(&filer, c.version);
        EXPECT_EQ(filer.filerStatus(), Acad::eOk);
        EXPECT_EQ(filer.stream().position(), filer.stream().itemCount());
      }
      EXPECT_EQ(read.areaDescriptor(), 3);
      EXPECT_EQ(read.usesErfAs(), c.usesErfAs);
      EXPECT_FALSE(read.isExclusive());
      EXPECT_EQ(read.inbetweenParameter(), 7);
      EXPECT_EQ(read.barDiameter(), 12.0);
    }
}

TEST_F(BarRecordTest, AdditionalDiametersFollowThePreferredDiameters)
{
  bartest::BarBridge bridge;
  auto* laying = new KRV_COMBRIX_AdditionalReinforcement(0);
  carpet->appendAdditionalReinforcement(laying);
  // Each row gives the bridge's candidates as diameter and distance, the preferred range and the
  // expected choice. In the first row 8 lies below the range and 10 is taken with its 0.12. In the
  // last, 10 is taken but its offered 0.5 comes back as 0.25.
  const struct {
    std::vector<std::pair<double, double>> candidates;
    double lower, upper, diameter, distance;
  } cases[] = {
      {{{8, 0.1}, {10, 0.12}, {12, 0.15}}, 10, 12, 10, 0.12},
      {{{10, 0.1}, {12, 0.12}, {14, 0.15}}, 8, 13, 14, 0.15},
      {{{10, 0.1}, {12, 0.12}}, 8, 12, 10, 0.1},
      {{{10, 0.5}, {12, 0.4}}, 8, 12, 10, 0.25},
  };
  for (const auto& c : cases) {
    bridge.spacings = c.candidates;
    // The range is set before the steel area, since setErfAs is what makes the choice.
    properties().setPreferredDiameters(c.lower, c.upper);
    laying->setErfAs(5.0);
    EXPECT_EQ(laying->barDiameter(), c.diameter);
    EXPECT_EQ(laying->barDistance(), c.distance);
  }
  // No candidate and more steel than the smallest diameter gives: the
  // minimal distance and a negative diameter.
  bridge.spacings.clear();
  laying->setErfAs(1000.0);
  EXPECT_EQ(laying->barDistance(), 0.05);
  // Worked through: 1000 cm² per metre at a distance of 0.05 m is 50 cm² for one bar, a diameter
  // of 7.98 cm or 79.8 mm. The minus sign marks it as a computed value, not one from the
  // candidates.
  EXPECT_NEAR(laying->barDiameter(), -10.0 * std::sqrt(4 * 0.05 * 1000 / M_PI), 1e-12);
}

}  // namespace

namespace {

// A filer whose 32-bit integer writes fail with a status the host has no
// text for.
class RefusingIntegerFiler : public plat::MemoryDwgFiler {
public:
  using plat::MemoryDwgFiler::MemoryDwgFiler;
  Acad::ErrorStatus writeInt32(Adesk::Int32) override { return static_cast<Acad::ErrorStatus>(4711); }
};

}  // namespace

// The in-between laying's own field is checked under its own source; the
// fields it shares with the other additional layings keep theirs.
TEST_F(BarRecordTest, TheInBetweenFieldIsCheckedUnderItsOwnSource)
{
  // The case depends on a status without a text; if the host ever gets one for this number, the
  // test stops here.
  ASSERT_EQ(acadErrorStatusText(static_cast<Acad::ErrorStatus>(4711)), nullptr);
  KRV_COMBRIX_AdditionalReinforcementInbetween inbetween(2);
  RefusingIntegerFiler filer(AcDb::kFileFiler, db);
  // The recorder has to exist before the write, as it collects the assertions the refused integers
  // raise.
  AssertionRecorder recorder;
  inbetween.dwgOutFields(&filer);
  const std::vector<RecordedAssertion>& raised = AssertionRecorder::raised();
  const auto from = [&raised](const std::string& file) {
    // Whole names are compared, because the shared source's name is also the beginning of the
    // in-between one.
    return std::count_if(raised.begin(), raised.end(), [&file](const RecordedAssertion& a) { return a.file == file; });
  };
  // This also guards the calls of back() below, which need a list that is not empty.
  ASSERT_GE(raised.size(), 2u);
  // The in-between field is written last, so its assertion closes the list.
  EXPECT_EQ(raised.back().file, "Ombrix/DBX/src/AdditionalReinforcementInbetween");
  EXPECT_EQ(from(raised.back().file), 1);
  EXPECT_EQ(from("Ombrix/DBX/src/AdditionalReinforcement"), 1);
}
