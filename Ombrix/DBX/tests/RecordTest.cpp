// The carpet record in DWG and DXF: complete round trips with the end
// marker, newer records refused before any notice, older versions with
// their defaults and layings, reading twice, the mirror notice of a file
// read, the carpet numbers, and records that cannot be read on.
#include "CarpetTestSupport.h"
#include "OldRecords.h"

#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"

#include <cstdlib>
#include <memory>

namespace {

using carpettest::makeCarpet;

// Runs carpets through in-memory DWG and DXF filers: write, rewind, read into a fresh carpet, then
// compare the two or check the returned status. Current records come from the carpet's own writers
// and are compared by expectSame, while records of other versions come from writeOldRecord and are
// checked against tables of expected values. A filer has to be rewound before it is read, since
// writing leaves it at its end. Some results also hang on state outside the carpet: the filer
// type, the flags that limit a notice, and the shared table of carpet numbers.
class RecordTest : public CarpetTest {
protected:
  static KRV_COMBRIX_Carpet* filled() { return carpettest::filledCarpet(); }

  // Doubles and points are compared for exact equality, so a format that rounds a value on its way
  // fails here. Realised bars are compared by their number of pieces and positions by their count
  // alone; a test that needs more of them checks it itself.
  static void expectSame(const KRV_COMBRIX_Carpet& a, const KRV_COMBRIX_Carpet& b)
  {
    EXPECT_EQ(a.getCoordSystem(), b.getCoordSystem());
    EXPECT_EQ(a.onLowerLayer(), b.onLowerLayer());
    EXPECT_EQ(a.inXsiDirection(), b.inXsiDirection());
    EXPECT_EQ(a.steelMaterial(), b.steelMaterial());
    EXPECT_EQ(a.BSteelMaterial(), b.BSteelMaterial());
    EXPECT_EQ(a.slabWidth(), b.slabWidth());
    EXPECT_EQ(a.blockingLengthsBasic(), b.blockingLengthsBasic());
    EXPECT_EQ(a.blockingLengthsAdditional(), b.blockingLengthsAdditional());
    EXPECT_EQ(a.diametersToBeUsedBasic(), b.diametersToBeUsedBasic());
    EXPECT_EQ(a.diametersToBeUsedAdditional(), b.diametersToBeUsedAdditional());
    EXPECT_EQ(a.ignoreMandatoryEdges(), b.ignoreMandatoryEdges());
    EXPECT_EQ(a.percentInBasicReinforcementValue(), b.percentInBasicReinforcementValue());
    EXPECT_EQ(a.usesOldAreas(), b.usesOldAreas());
    EXPECT_EQ(a.hasManualChanges(), b.hasManualChanges());
    EXPECT_EQ(a.isAutomaticLaying(), b.isAutomaticLaying());
    EXPECT_EQ(a.ignoreExistingReinf(), b.ignoreExistingReinf());
    EXPECT_EQ(a.fullName(), b.fullName());
    EXPECT_EQ(a.carpetNumber(), b.carpetNumber());
    const KRV_COMBRIX_CarpetDefinition &da = a.getDefinition(), &db = b.getDefinition();
    EXPECT_EQ(da.leftEdge(), db.leftEdge());
    EXPECT_EQ(da.rightEdge(), db.rightEdge());
    EXPECT_EQ(da.carpetLength(), db.carpetLength());
    EXPECT_EQ(da.startOfInterconnects(), db.startOfInterconnects());
    EXPECT_EQ(da.numberOfInterconnects(), db.numberOfInterconnects());
    EXPECT_EQ(da.getArea().getBoundaryPts(), db.getArea().getBoundaryPts());
    // Collecting the types first makes one comparison cover number, kind and order: {2, 0} against
    // {0, 2} fails, although both carpets hold the same layings.
    std::vector<unsigned long> ta, tb;
    for (auto* l : a.additionalReinforcementAreas()) ta.push_back(l->typeOfAddLaying());
    for (auto* l : b.additionalReinforcementAreas()) tb.push_back(l->typeOfAddLaying());
    EXPECT_EQ(ta, tb);
    // Guards the index loop, which would run past b's bars if b had fewer. ASSERT leaves only this
    // helper, so the position check is skipped but the calling test goes on.
    ASSERT_EQ(a.getRealisation().bars().size(), b.getRealisation().bars().size());
    for (std::size_t i = 0; i < a.getRealisation().bars().size(); ++i)
      EXPECT_EQ(a.getRealisation().bars()[i].pieces().size(), b.getRealisation().bars()[i].pieces().size());
    EXPECT_EQ(a.getPositionManagement()->positions().size(), b.getPositionManagement()->positions().size());
  }
};

TEST_F(RecordTest, DwgRecordReadsBackEveryMemberAndConsumesItsBytes)
{
  std::unique_ptr<KRV_COMBRIX_Carpet> carpet(filled());
  plat::MemoryDwgFiler filer;
  ASSERT_EQ(carpet->dwgOutFields(&filer), Acad::eOk);
  // The constant does not fit a signed 32-bit integer, so it is cast to the value the stream
  // returns: 0xF1395AA5 becomes -247899483.
  EXPECT_EQ(carpettest::lastInt32(filer.stream()), static_cast<std::int32_t>(0xF1395AA5u));
  filer.rewind();
  std::unique_ptr<KRV_COMBRIX_Carpet> back(new KRV_COMBRIX_Carpet());
  ASSERT_EQ(back->dwgInFields(&filer), Acad::eOk);
  // A reader that leaves fields at the end unread could still return eOk; comparing the position
  // with the item count catches it.
  EXPECT_EQ(filer.stream().position(), filer.stream().itemCount());
  expectSame(*carpet, *back);
  // expectSame counts the pieces only; this asks whether the bar read back really holds one.
  EXPECT_TRUE(back->getRealisation().bars()[0].holdsPiece());
  EXPECT_TRUE(boxes().empty());
  EXPECT_TRUE(carpettest::asserts().empty());
}

TEST_F(RecordTest, DxfRecordReadsBackTheLayingsWithTheirTypes)
{
  // The second pass writes a carpet as makeCarpet leaves it, so the record is also read without
  // the layings that filled() adds.
  for (bool withLayings : {true, false}) {
    std::unique_ptr<KRV_COMBRIX_Carpet> carpet(withLayings ? filled() : makeCarpet());
    plat::MemoryDxfFiler filer;
    ASSERT_EQ(carpet->dxfOutFields(&filer), Acad::eOk);
    filer.rewindFiler();
    std::unique_ptr<KRV_COMBRIX_Carpet> back(new KRV_COMBRIX_Carpet());
    ASSERT_EQ(back->dxfInFields(&filer), Acad::eOk) << filer.errorMessage();
    EXPECT_TRUE(filer.atEOF());
    expectSame(*carpet, *back);
  }
}

TEST_F(RecordTest, DxfPointsAndVectorsAreTakenOnlyUnderTheGeometryWritersGroups)
{
  std::unique_ptr<KRV_COMBRIX_Carpet> carpet(filled());
  plat::MemoryDxfFiler written;
  ASSERT_EQ(carpet->dxfOutFields(&written), Acad::eOk);
  const std::vector<plat::DxfItem> items = written.items();
  std::vector<std::size_t> points;
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].value.type == plat::DxfValueType::Point) points.push_back(i);
  // Without this the loop below would pass without checking anything if the writer filed no
  // points.
  ASSERT_GT(points.size(), 4u);

  // A point under another point group (12 for a point, 13 for a vector, as
  // other records file theirs), or an item of another kind where a point
  // belongs, refuses the record.
  for (std::size_t i : points) {
    SCOPED_TRACE(testing::Message() << "item " << i << " (group " << items[i].code << ")");
    EXPECT_TRUE(items[i].code == 10 || items[i].code == 11);
    // Each variant replaces exactly one item and keeps the length of the list. The first keeps the
    // value and moves only the group, 10 to 12 or 11 to 13, so nothing but the group code can
    // cause the refusal; the second changes group and kind together.
    for (const plat::DxfItem& other :
         {plat::DxfItem{static_cast<std::int16_t>(items[i].code + 2), items[i].value},
          plat::DxfItem{40, plat::DxfValue::ofReal(1.5)}}) {
      // Damage is done to a new copy each time, so that every refusal comes from a single changed
      // item.
      std::vector<plat::DxfItem> changed = items;
      changed[i] = other;
      plat::MemoryDxfFiler damaged;
      damaged.setItems(changed);
      std::unique_ptr<KRV_COMBRIX_Carpet> refused(new KRV_COMBRIX_Carpet());
      EXPECT_NE(refused->dxfInFields(&damaged), Acad::eOk) << other.code;
    }
  }
}

TEST_F(RecordTest, NewerRecordIsRefusedBeforeAnyNotice)
{
  // A version below zero is the same bits as a newer one unsigned.
  for (int version : {51, -1}) {
    // Read as unsigned 32 bits, -1 is 4294967295 and therefore lies above 51; a signed comparison
    // would let it through as a very old record.
    plat::MemoryDwgFiler filer;
    carpettest::writeOldRecord(filer, version);
    filer.rewind();
    std::unique_ptr<KRV_COMBRIX_Carpet> carpet(new KRV_COMBRIX_Carpet());
    // With eMakeMeProxy AutoCAD keeps the object as a proxy with its data, so the refusal is no
    // error to tell the user about.
    EXPECT_EQ(carpet->dwgInFields(&filer), Acad::eMakeMeProxy) << version;
    EXPECT_TRUE(boxes().empty());
    EXPECT_TRUE(plat::messageSink().messages().empty());
  }
}

TEST_F(RecordTest, DxfWithoutSubclassMarkerIsRefused)
{
  std::unique_ptr<KRV_COMBRIX_Carpet> carpet(makeCarpet());
  plat::MemoryDxfFiler filer;
  carpet->dxfOutFields(&filer);
  std::vector<plat::DxfItem> items = filer.items();
  for (auto it = items.begin(); it != items.end(); ++it)
    if (it->code == 100 && it->value.string == L"KRV_COMBRIX_Carpet") {
      // Erasing invalidates the iterator, so the loop has to end here. Only the first marker with
      // this name goes; markers of other classes stay in the record.
      items.erase(it);
      break;
    }
  filer.setItems(items);
  std::unique_ptr<KRV_COMBRIX_Carpet> back(new KRV_COMBRIX_Carpet());
  EXPECT_EQ(back->dxfInFields(&filer), Acad::eBadDxfSequence);
}

// What one old record must yield. Values that follow from the version alone, such as the slab
// width, are worked out in the test and not listed here.
struct OldCase {
  int version;
  bool dxf;
  const wchar_t* steel;
  // Depends on the format as well as the version: for version 20 it is true from DWG but false
  // from DXF.
  bool ignoreExisting;
  bool oldAreas;
  bool manualChanges;
  double percent;
  // Expected types in the order in which the carpet lists its layings.
  std::vector<unsigned long> layingTypes;
};

TEST_F(RecordTest, OlderRecordsGetTheirDefaultsAndLayings)
{
  // Version 2 is listed for both formats because the steel name differs by a space, "BST 500 S"
  // against "BST 500S". The percentage is 1.0 for version 2 and 0.5 from version 15 on, and the
  // first version here with three layings is 17.
  const OldCase cases[] = {
      {2, false, L"BST 500 S", true, true, true, 1.0, {0}},
      {2, true, L"BST 500S", false, true, true, 1.0, {0}},
      {15, false, L"B500", true, true, true, 0.5, {0}},
      {17, false, L"B500", true, true, true, 0.5, {0, 0, 1}},
      {20, false, L"B500", true, true, true, 0.5, {0, 0, 1}},
      {20, true, L"B500", false, true, true, 0.5, {0, 0, 1}},
      {25, true, L"B500", true, false, false, 0.5, {2, 0}},
  };
  for (const OldCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "version " << c.version << (c.dxf ? " DXF" : " DWG"));
    std::unique_ptr<KRV_COMBRIX_Carpet> carpet(new KRV_COMBRIX_Carpet());
    if (c.dxf) {
      plat::MemoryDxfFiler filer;
      carpettest::writeOldRecord(filer, c.version);
      filer.rewindFiler();
      ASSERT_EQ(carpet->dxfInFields(&filer), Acad::eOk) << filer.errorMessage();
      EXPECT_TRUE(filer.atEOF());
    } else {
      plat::MemoryDwgFiler filer;
      carpettest::writeOldRecord(filer, c.version);
      filer.rewind();
      ASSERT_EQ(carpet->dwgInFields(&filer), Acad::eOk);
      EXPECT_EQ(filer.stream().position(), filer.stream().itemCount());
    }
    EXPECT_EQ(carpet->steelMaterial(), CString(c.steel));
    EXPECT_EQ(carpet->BSteelMaterial(), carpet->steelMaterial());
    // The width in the record counts from version 4 on: version 2 gets 0.2, version 15 has 0.25.
    EXPECT_EQ(carpet->slabWidth(), c.version >= 4 ? 0.25 : 0.2);
    EXPECT_EQ(carpet->ignoreExistingReinf(), c.ignoreExisting);
    EXPECT_EQ(carpet->usesOldAreas(), c.oldAreas);
    EXPECT_EQ(carpet->hasManualChanges(), c.manualChanges);
    EXPECT_FALSE(carpet->isAutomaticLaying());
    EXPECT_EQ(carpet->percentInBasicReinforcementValue(), c.percent);
    EXPECT_TRUE(carpet->getManualReinforcement().containedBars().empty());
    std::vector<unsigned long> types;
    for (auto* laying : carpet->additionalReinforcementAreas()) {
      types.push_back(laying->typeOfAddLaying());
      // Compares addresses: a laying must point to the very carpet that read it.
      EXPECT_EQ(laying->getCarpet(), carpet.get());
    }
    EXPECT_EQ(types, c.layingTypes);
  }
}

TEST_F(RecordTest, ReadingTwiceKeepsOnlyTheLayingsOfTheRecord)
{
  std::unique_ptr<KRV_COMBRIX_Carpet> carpet(filled());
  plat::MemoryDwgFiler filer(AcDb::kUndoFiler);
  carpet->dwgOutFields(&filer);
  std::unique_ptr<KRV_COMBRIX_Carpet> back(new KRV_COMBRIX_Carpet());
  // Both passes read into the same carpet, as undo does with an existing object. A reader that
  // appended instead of replacing would end with 6 layings and 2 pieces in the first bar.
  for (int i = 0; i < 2; ++i) {
    filer.rewind();
    ASSERT_EQ(back->dwgInFields(&filer), Acad::eOk);
  }
  EXPECT_EQ(back->additionalReinforcementAreas().size(), 3u);
  EXPECT_EQ(back->getRealisation().bars()[0].pieces().size(), 1u);
}

TEST_F(RecordTest, MirroredCarpetFromAFileShowsItsNoticeOncePerDrawing)
{
  std::unique_ptr<KRV_COMBRIX_Carpet> carpet(makeCarpet());
  // Mirroring at the XY plane turns z round and makes the coordinate system left-handed, which is
  // what the reader looks for.
  carpet->setCoordSystem(AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis)));
  // The order matters. The undo read comes first and must neither show the notice nor use it up;
  // the first file read shows it and the second stays silent, so the boxes number 0, 1, 1.
  for (AcDb::FilerType type : {AcDb::kUndoFiler, AcDb::kFileFiler, AcDb::kFileFiler}) {
    plat::MemoryDwgFiler filer(type);
    carpet->dwgOutFields(&filer);
    filer.rewind();
    std::unique_ptr<KRV_COMBRIX_Carpet> back(new KRV_COMBRIX_Carpet());
    ASSERT_EQ(back->dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(boxes().size(), type == AcDb::kUndoFiler ? 0u : 1u);
  }
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].substr(0, 45), L"The carpets were created mirror-inverted. Ple");
  // The DXF reader keeps a flag of its own.
  plat::MemoryDxfFiler dxf(AcDb::kFileFiler);
  // The DWG notice has been used up by now, so the second box can only come from the DXF read.
  carpet->dxfOutFields(&dxf);
  dxf.rewindFiler();
  std::unique_ptr<KRV_COMBRIX_Carpet> back(new KRV_COMBRIX_Carpet());
  ASSERT_EQ(back->dxfInFields(&dxf), Acad::eOk);
  EXPECT_EQ(boxes().size(), 2u);
}

TEST_F(RecordTest, ReadCarpetsLeaveTheNextFreeNumberOfTheirElement)
{
  // The table is static and shared by all carpets; numbers left by an earlier test would change
  // the result.
  KRV_COMBRIX_Carpet::carpetNumbers().clear();
  for (unsigned long number : {3ul, 7ul}) {
    std::unique_ptr<KRV_COMBRIX_Carpet> carpet(makeCarpet(4, 6, L"E", number));
    plat::MemoryDwgFiler filer;
    carpet->dwgOutFields(&filer);
    filer.rewind();
    std::unique_ptr<KRV_COMBRIX_Carpet> back(new KRV_COMBRIX_Carpet());
    ASSERT_EQ(back->dwgInFields(&filer), Acad::eOk);
    plat::MemoryDxfFiler dxf;
    back->dxfOutFields(&dxf);
  }
  // The next number is the highest read plus one, 7 + 1 = 8; the gap from 4 to 6 is not filled.
  // Each carpet was also written to DXF before this check, which must not take a number.
  EXPECT_EQ(KRV_COMBRIX_Carpet::carpetNumbers()[L"E"], 8u);
}

TEST_F(RecordTest, AutomaticallyLaidCarpetFromAFileHandsItsLabelledPositionsOn)
{
  std::unique_ptr<KRV_COMBRIX_Carpet> carpet(filled());
  carpet->setLayingFlags(true, false);
  for (AcDb::FilerType type : {AcDb::kUndoFiler, AcDb::kFileFiler}) {
    plat::MemoryDwgFiler filer(type);
    carpet->dwgOutFields(&filer);
    filer.rewind();
    std::unique_ptr<KRV_COMBRIX_Carpet> back(new KRV_COMBRIX_Carpet());
    ASSERT_EQ(back->dwgInFields(&filer), Acad::eOk);
    // Only labelled positions are handed on: this one has none yet.
    EXPECT_TRUE(back->getPositionManagement()->positionsForB().empty());
  }
  // Listed once with a new label, the label is kept in the record and
  // claimed again when the drawing is read.
  carpet->getPositionManagement()->transferPositionsToB();
  const CString label = carpet->getPositionManagement()->positions().begin()->second.m_bLabel;
  // If both labels were empty, the comparison after reading would prove nothing.
  EXPECT_FALSE(label.IsEmpty());
  plat::MemoryDwgFiler filer(AcDb::kFileFiler);
  carpet->dwgOutFields(&filer);
  // Has to come after the writing, so that the record still carries the label, and before the
  // reading, so that the label is free to be claimed again.
  carpet->getPositionManagement()->retractBPositions();
  filer.rewind();
  std::unique_ptr<KRV_COMBRIX_Carpet> back(new KRV_COMBRIX_Carpet());
  ASSERT_EQ(back->dwgInFields(&filer), Acad::eOk);
  ASSERT_EQ(back->getPositionManagement()->positionsForB().size(), 1u);
  EXPECT_EQ(back->getPositionManagement()->positionsForB().begin()->second->getLabel(), label);
  // A copy shares the listing; erasing withdraws it for both.
  std::unique_ptr<KRV_COMBRIX_Carpet> copy(static_cast<KRV_COMBRIX_Carpet*>(back->clone()));
  ASSERT_EQ(copy->getPositionManagement()->positionsForB().size(), 1u);
  back->subErase(true);
  EXPECT_TRUE(back->getPositionManagement()->positionsForB().empty());
  // The copy keeps its entry, but the listing behind it is shared and no longer listed. Code that
  // holds such an entry must ask isListed() and not rely on the entry being there.
  EXPECT_FALSE(copy->getPositionManagement()->positionsForB().begin()->second->isListed());
}

TEST_F(RecordTest, RecordsThatCannotBeReadOnFailTheRead)
{
  // A laying of an unknown type: the read stops with the filer's failure.
  {
    plat::MemoryDwgFiler filer;
    // The old records above use laying types 0, 1 and 2; 7 is none of them.
    carpettest::writeOldRecord(filer, 50, /*layingType=*/7);
    filer.rewind();
    std::unique_ptr<KRV_COMBRIX_Carpet> carpet(new KRV_COMBRIX_Carpet());
    EXPECT_EQ(carpet->dwgInFields(&filer), Acad::eDwgObjectImproperlyRead);
    EXPECT_TRUE(carpet->additionalReinforcementAreas().empty());
  }
  // A name of an unknown kind: the read fails with status 2, reported once
  // a process (run in one of its own: another test's read may have been the
  // first to report).
  const std::string style = ::testing::FLAGS_gtest_death_test_style;
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  // The threadsafe style starts the test program anew for this statement, so the report once a
  // process has not been used up. Expectations failing in the child would not reach the parent, so
  // the three conditions are folded into the exit code, 0 when all hold.
  EXPECT_EXIT(
      {
        plat::MemoryDwgFiler filer;
        carpettest::writeOldRecord(filer, 50, 0, L"LETTERS");
        filer.rewind();
        std::unique_ptr<KRV_COMBRIX_Carpet> carpet(new KRV_COMBRIX_Carpet());
        const bool failed = carpet->dwgInFields(&filer) == Acad::eNotApplicable;
        const bool told = plat::messageSink().commandLineText().find(L"Kritischer Fehler") != std::wstring::npos;
        std::exit(failed && told && carpet->getDefinition().visualBarOffset() == 0.0 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  ::testing::FLAGS_gtest_death_test_style = style;
}

}  // namespace
