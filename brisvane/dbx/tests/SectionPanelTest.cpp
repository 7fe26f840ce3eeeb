// The section panel: the rectangle of its thickness, label and arrow sizes,
// highlighting, vertex names, reversing and its record through the binary
// filer (newer versions refused).
#include "PartsTestSupport.h"

#include "KRV_YqxsectionPanel.h"

#include "MovedElements.h"

#include <gtest/gtest.h>

using namespace partstest;

namespace {

// The tests build panels from hand-made plate records or from bare points, append them to the test
// drawing and compare the primitives that drawing them yields, or call them directly. The record
// tests pass panels through a memory filer and look at both the fields read back and the raw
// values in the filer. Layout knowledge sits in plateRecord and fieldAt, so a changed record
// layout has to be followed there and in the offsets of the reversing test. Tests that need a
// length factor, a frame or clone notices create a Companion first and keep it alive while drawing
// or cloning.
class SectionPanelTest : public PartsDbTest {};

// A plate record of 88 bytes: number, flag word, title, thickness and the
// start and end values at 36/40 and 76/80.
krv::Blob plateRecord(const char (&title)[5], Adesk::Int32 number, float thickness, Adesk::UInt32 flags = 0)
{
  // The title type admits exactly four characters and the terminator, hence padded titles such as
  // "P1  ". The fields are copied in with memcpy at fixed offsets; the last ends at byte 84,
  // inside the 88. Bytes not written here keep what namedRecord put there.
  krv::Blob record = namedRecord(title, 88);
  std::memcpy(record.data + 4, &number, 4);
  std::memcpy(record.data + 8, &flags, 4);
  std::memcpy(record.data + 32, &thickness, 4);
  // Four different values, so that an exchange within a pair, or between the wrong pairs, shows up
  // in the reversing test.
  const float values[4] = {1.5f, 2.5f, 3.5f, 4.5f};
  std::memcpy(record.data + 36, &values[0], 4);
  std::memcpy(record.data + 40, &values[1], 4);
  std::memcpy(record.data + 76, &values[2], 4);
  std::memcpy(record.data + 80, &values[3], 4);
  return record;
}

// Copies the bytes out instead of casting the pointer, which keeps alignment and aliasing rules
// out of play. Nothing checks the range: `at` plus the size of T must lie within the block.
template <class T>
T fieldAt(const krv::Blob& b, std::size_t at)
{
  T v;
  std::memcpy(&v, b.data + at, sizeof(T));
  return v;
}

}  // namespace

// The drawn width is the recorded thickness divided by the companion's length factor: 0.2 with
// factor 4 gives 0.05. Without a record 0.005 takes the place of the thickness, and factor 2
// halves it to 0.0025. The 9.0 given to the constructor appears in none of the expected widths.
TEST_F(SectionPanelTest, RectangleOfTheRecordedThickness)
{
  struct Case {
    const char* what;
    bool withRecord;
    double lengthFactor;  // 0: no companion
    double width;
  };
  const Case cases[] = {
      {"no record", false, 0, 0.005},
      {"no record, length factor 2", false, 2, 0.0025},
      {"record thickness 0.2", true, 0, 0.2},
      {"record thickness 0.2, length factor 4", true, 4, 0.05},
  };
  for (const Case& c : cases) {
    // Made anew for each case and gone at its end, so one case's factor cannot reach the next. A
    // factor of 0 leaves the pointer null and the drawing runs without a companion.
    std::unique_ptr<Companion> companion(c.lengthFactor > 0 ? new Companion : nullptr);
    if (companion) companion->lengthFactor = c.lengthFactor;
    const krv::Blob record = c.withRecord ? plateRecord("P1  ", 1, 0.2f) : krv::Blob();
    const AcDbObjectId id = append(new KRV_YqxsectionPanel(record, AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0), 9.0));
    // Five points make a closed rectangle: four corners and the first one repeated.
    const auto drawn = outlines(draw(id), 5);
    ASSERT_EQ(drawn.size(), 1u) << c.what;
    // The panel runs along the x axis from 0 to 2, so the rectangle lies half the width to either
    // side of y = 0. For 0.2 that is y = -0.1 and y = 0.1.
    const double h = c.width / 2;
    EXPECT_TRUE(samePoints(drawn[0], {{0, -h, 0}, {2, -h, 0}, {2, h, 0}, {0, h, 0}, {0, -h, 0}})) << c.what;
  }
  // A record too short to hold the thickness draws no rectangle.
  krv::Blob cut = plateRecord("P1  ", 1, 0.2f);
  // Twenty bytes end before offset 32, where the thickness starts. The expected result is no
  // rectangle at all, not the 0.005 of a panel without a record.
  cut.resize(20);
  const AcDbObjectId id = append(new KRV_YqxsectionPanel(cut, AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0), 9.0));
  EXPECT_TRUE(outlines(draw(id), 5).empty());
}

// Arrow and text sizes for a short and a long panel under the same frame extent of 20. At length 1
// the arrow is a quarter of the length, 0.25; at length 4 a quarter would be 1.0, but 0.5 is
// expected.
TEST_F(SectionPanelTest, LabelAndArrowSizes)
{
  Companion companion;
  companion.frameId = mainFrame(20.0);
  show({204, 210});
  struct Case {
    const char title[5];
    double length;
    double arrow;
    const wchar_t* label;
  };
  // The second title is padded with blanks, which must not reach the label: "AB  " with number 7
  // reads "AB (7)".
  const Case cases[] = {{"ABCD", 1.0, 0.25, L"ABCD (7)"}, {"AB  ", 4.0, 0.5, L"AB (7)"}};
  for (const Case& c : cases) {
    const AcDbObjectId id = append(
        new KRV_YqxsectionPanel(plateRecord(c.title, 7, 0.1f), AcGePoint3d(0, 0, 2), AcGePoint3d(c.length, 0, 2), 0.1));
    const auto list = draw(id);
    // The panel's ends are at z = 2, yet label, arrow head and shaft are expected at z = 0.
    const AcGePoint3d middle(c.length / 2, 0, 0);
    const auto texts = primitives<plat::gi::Text>(list, true);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, c.label);
    EXPECT_EQ(texts[0].position, middle);
    // The text is half as high as the arrow is long: 0.125 for the short panel and 0.25 for the
    // long one.
    EXPECT_DOUBLE_EQ(texts[0].style.textSize(), c.arrow * 0.5);
    const auto heads = primitives<plat::gi::Shell>(list, true);
    ASSERT_EQ(heads.size(), 1u);
    // The head's last vertex is its tip, one arrow length beyond the middle in the panel's
    // direction.
    EXPECT_TRUE(heads[0].vertices.back().isEqualTo(middle + AcGeVector3d(c.arrow, 0, 0)));
    // The shaft from halfway between start and middle.
    const auto shafts = outlines(list, 2);
    ASSERT_FALSE(shafts.empty());
    // The last two-point outline is the shaft; for length 4 it runs from x = 1 to x = 2. Other
    // two-point outlines may come before it, so their number is not checked.
    EXPECT_TRUE(samePoints(shafts.back(), {AcGePoint3d(c.length / 4, 0, 0), middle}));
  }
}

// Draws the same panel three times, so that the arrow must appear with the highlight and vanish
// with it. The state has to live in the panel itself, since nothing else changes between the
// drawings.
TEST_F(SectionPanelTest, ArrowWhileHighlightedWithTheSwitchOff)
{
  Companion companion;
  companion.frameId = mainFrame(20.0);
  show({204});
  const AcDbObjectId id =
      append(new KRV_YqxsectionPanel(plateRecord("P1  ", 1, 0.1f), AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0), 0.1));
  EXPECT_TRUE(primitives<plat::gi::Shell>(draw(id), true).empty());
  {
    // The inner block ends the access to the panel before draw opens the same id again.
    Opened<KRV_YqxsectionPanel> panel(id, AcDb::kForRead);
    panel->highlight();
  }
  EXPECT_EQ(primitives<plat::gi::Shell>(draw(id), true).size(), 1u);
  {
    Opened<KRV_YqxsectionPanel> panel(id, AcDb::kForRead);
    panel->unhighlight();
  }
  EXPECT_TRUE(primitives<plat::gi::Shell>(draw(id), true).empty());
  // Without a record neither label nor arrow.
  show({210});
  // Made from points alone, so it has no plate record to take a title or number from.
  const AcDbObjectId bare = append(new KRV_YqxsectionPanel(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0), 0.1));
  EXPECT_TRUE(primitives<plat::gi::Shell>(draw(bare), true).empty());
  EXPECT_TRUE(primitives<plat::gi::Text>(draw(bare), true).empty());
}

// Both vertices get the same name on purpose: the search gives the first match, index 0, and the
// position lookup agrees with it by returning the start point (1, 0, 0). An unknown name gives -1.
TEST_F(SectionPanelTest, VertexNames)
{
  KRV_YqxsectionPanel panel(AcGePoint3d(1, 0, 0), AcGePoint3d(5, 0, 0), 0.1);
  CString same(L"0101");
  panel.setExternalNameOfVertexI(0, same);
  panel.setExternalNameOfVertexI(1, same);
  EXPECT_EQ(panel.getVertexIndexByExternalName(L"0101"), 0);
  EXPECT_EQ(panel.getVertexIndexByExternalName(L"0102"), -1);
  AcGePoint3d p;
  EXPECT_TRUE(panel.getVertexPositionByExternalName(L"0101", p));
  EXPECT_EQ(p, AcGePoint3d(1, 0, 0));
}

// Reversing exchanges flag bits 1 and 2, 3 and 4, 8 and 9, and leaves bit 0 alone: bits 0, 1, 3
// and 9 become 0, 2, 4 and 8. The two float pairs change places in the same way, so the record
// keeps describing the right end after start and end point are exchanged.
TEST_F(SectionPanelTest, ReversingExchangesThePairsAndTwiceRestores)
{
  const Adesk::UInt32 flags = (1u << 1) | (1u << 3) | (1u << 9) | (1u << 0);
  const krv::Blob record = plateRecord("P1  ", 3, 0.1f, flags);
  const AcDbObjectId id = append(new KRV_YqxsectionPanel(record, AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0), 0.1));
  Opened<KRV_YqxsectionPanel> panel(id, AcDb::kForWrite);
  panel->reverse();
  const krv::Blob once = panel->getBlob();
  EXPECT_EQ(fieldAt<Adesk::UInt32>(once, 8), (1u << 2) | (1u << 4) | (1u << 8) | (1u << 0));
  EXPECT_EQ(fieldAt<float>(once, 36), 2.5f);
  EXPECT_EQ(fieldAt<float>(once, 40), 1.5f);
  EXPECT_EQ(fieldAt<float>(once, 76), 4.5f);
  EXPECT_EQ(fieldAt<float>(once, 80), 3.5f);
  // The 16 bytes in front of the thickness have no direction and must come through unchanged.
  EXPECT_EQ(std::memcmp(once.data + 16, record.data + 16, 16), 0);
  EXPECT_EQ(panel->startPoint(), AcGePoint3d(4, 0, 0));
  // The second reversal compares the whole block, so a byte the single checks above do not look at
  // is covered too.
  panel->reverse();
  EXPECT_EQ(bytesOf(panel->getBlob()), bytesOf(record));
}

// Sets values that differ from one another, so that fields filed in the wrong order cannot pass
// unnoticed.
TEST_F(SectionPanelTest, RecordRoundTripAndNewerVersions)
{
  KRV_YqxsectionPanel panel(plateRecord("P1  ", 3, 0.1f), AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0), 0.1, 2, 6);
  panel.setSubElemIndex(11);
  CString a(L"1101"), b(L"1102");
  panel.setExternalNameOfVertexI(0, a);
  panel.setExternalNameOfVertexI(1, b);
  panel.setVariableThickness(L"t(x)");
  KRV_YqxsectionPanel once, twice;
  plat::MemoryDwgFiler f1, f2;
  // The second trip writes what the first one read. A field lost or altered on reading is
  // therefore missing in `twice` even if the first object looked right.
  ASSERT_EQ(roundTrip(panel, once, f1), Acad::eOk);
  ASSERT_EQ(roundTrip(once, twice, f2), Acad::eOk);
  EXPECT_EQ(bytesOf(twice.getBlob()), bytesOf(panel.getBlob()));
  EXPECT_EQ(twice.getSubElemIndex(), 11);
  EXPECT_EQ(twice.getConstructionStageBirth(), 2);
  EXPECT_EQ(twice.getConstructionStageDeath(), 6);
  CString text, name;
  twice.getVariableThickness(text);
  EXPECT_EQ(text, CString(L"t(x)"));
  twice.getExternalNameOfVertexI(1, name);
  EXPECT_EQ(name, CString(L"1102"));
  EXPECT_EQ(twice.getVertexIndexByExternalName(L"1101"), 0);
  EXPECT_EQ(twice.endPoint(), AcGePoint3d(4, 0, 0));
  // The first filer still holds the record, whose leading integer is the version, 110.
  f1.rewind();
  Adesk::Int32 version = 0;
  f1.readInt32(&version);
  EXPECT_EQ(version, 110);

  // A newer record stays a proxy; nothing after the version is read.
  plat::MemoryDwgFiler newer;
  // One above the version written today. The 5 behind it is a probe: it must still be the next
  // value after the refusal, which proves that the read stopped at the version.
  newer.writeInt32(111);
  newer.writeInt32(5);
  newer.rewind();
  KRV_YqxsectionPanel refused;
  EXPECT_EQ(refused.dwgInFields(&newer), Acad::eMakeMeProxy);
  Adesk::Int32 next = 0;
  newer.readInt32(&next);
  EXPECT_EQ(next, 5);
  // A failing curve record ends the read with its status.
  plat::MemoryDwgFiler broken;
  // The version is accepted here, but a single double is no full curve record, so the failure
  // comes from the base class's part.
  broken.writeInt32(110);
  broken.writeDouble(1.0);
  broken.rewind();
  EXPECT_NE(refused.dwgInFields(&broken), Acad::eOk);
}

TEST_F(SectionPanelTest, ShadedRegionLiesInThePanelsPlane)
{
  const AcDbObjectId structural = material(L"Korvalis_StructuralArea");
  const AcDbObjectId id =
      append(new KRV_YqxsectionPanel(plateRecord("P1  ", 1, 0.2f), AcGePoint3d(0, 0, 2), AcGePoint3d(4, 0, 2), 0.2));
  const auto shaded = draw(id, kAcGiShadedDisplay);
  int points = 0;
  for (const auto& e : shaded)
    if (const auto* p = std::get_if<plat::gi::Polyline>(&e.primitive)) {
      EXPECT_EQ(e.traits.material, structural);
      for (const AcGePoint3d& q : p->points) {
        EXPECT_NEAR(q.z, 2.0, 1e-9);
        EXPECT_NEAR(std::fabs(q.y), 0.1, 1e-6);
        ++points;
      }
    }
  // Without this count the test would also pass if shading produced no polyline, as the checks in
  // the loop would never run.
  EXPECT_GE(points, 4);
}

// The expected pair is one notice for a plain erase and none for an erase while undo runs.
TEST_F(SectionPanelTest, EraseNotifiesUnlessUndoRuns)
{
  EXPECT_EQ((erasesNotified<KRV_YqxsectionPanel, KRV_YqxsectionPanel_2ARX>(
                [] { return new KRV_YqxsectionPanel(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), 0.1); })),
            std::make_pair(1, 0));
}

// The loose panel comes first because the queue of the drawing has to be still empty then; the
// copy made from the appended panel fills it, and the check for an empty queue could no longer
// hold.
TEST_F(SectionPanelTest, CopiesCarryTheCloneMarkAndTellTheCompanionAfterCloning)
{
  Companion companion;
  const AcGeMatrix3d shift = AcGeMatrix3d::translation(AcGeVector3d(0, 1, 0));
  // Outside any drawing: marked, nothing queued (not even in the working
  // drawing).
  KRV_YqxsectionPanel loose(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0), 0.1);
  AcDbEntity* copy = nullptr;
  ASSERT_EQ(loose.getTransformedCopy(shift, copy), Acad::eOk);
  // The copy comes back as a new object owned by the caller, so the unique_ptr takes it over; the
  // reset further down frees this first copy.
  std::unique_ptr<KRV_YqxsectionPanel> clone(KRV_YqxsectionPanel::cast(copy));
  ASSERT_TRUE(clone);
  EXPECT_TRUE(clone->getProperties().getValue<bool>(1010, false));
  EXPECT_FALSE(krv::MovedElements::instance(db).isPostCloneProcessingQueued());

  // In a drawing: marked, post-clone processing queued in that drawing; the
  // processing tells the module's companion.
  const AcDbObjectId id = append(new KRV_YqxsectionPanel(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0), 0.1));
  {
    Opened<KRV_YqxsectionPanel> panel(id, AcDb::kForRead);
    // Copying changes only the new object, so opening the source for reading is enough.
    ASSERT_EQ(panel->getTransformedCopy(shift, copy), Acad::eOk);
  }
  clone.reset(KRV_YqxsectionPanel::cast(copy));
  ASSERT_TRUE(clone);
  EXPECT_TRUE(clone->getProperties().getValue<bool>(1010, false));
  EXPECT_TRUE(krv::MovedElements::instance(db).isPostCloneProcessingQueued());
  EXPECT_EQ(companion.postClones, 0);
  // Queuing alone tells the companion nothing, which is why the count is still 0 above. The call
  // stands in for the queued processing and brings exactly one notice.
  clone->triggerOnPostClone();
  EXPECT_EQ(companion.postClones, 1);
}

// A default-constructed panel has no segments, so neither a middle nor a direction can be taken
// from it.
TEST_F(SectionPanelTest, ALineWithoutSegmentsDrawsNoRectangleAndNoLabel)
{
  // As read from a DXF copy, which keeps no segments; with or without a
  // record, label and arrow switched on.
  Companion companion;
  companion.frameId = mainFrame(20.0);
  show({204, 210});
  for (const bool withRecord : {false, true}) {
    auto* panel = new KRV_YqxsectionPanel;
    if (withRecord) panel->setBlob(plateRecord("P1  ", 1, 0.1f));
    const auto list = draw(append(panel));
    EXPECT_TRUE(outlines(list, 5).empty()) << withRecord;
    EXPECT_TRUE(primitives<plat::gi::Text>(list, true).empty()) << withRecord;
    EXPECT_TRUE(primitives<plat::gi::Shell>(list, true).empty()) << withRecord;
  }
  // Drawing must notice the missing segments beforehand instead of running into the curve's own
  // check for an empty list.
  EXPECT_EQ(raised(L"!empty()"), 0);
}

// A field that fails ends the read with one check, of the panel's source:
// the plate record's count as any other field.
TEST_F(SectionPanelTest, AFailedFieldEndsTheReadWithOneCheckOfItsSource)
{
  KRV_YqxsectionPanel panel(plateRecord("P1  ", 3, 0.1f), AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0), 0.1, 2, 6);
  // Each pass ends the data one field later. Without the block the read fails at the block's
  // count; with an empty block written, it gets past that and fails at the sub-element index.
  for (const bool withRecord : {false, true}) {
    SCOPED_TRACE(withRecord ? "no sub-element index" : "no count");
    plat::MemoryDwgFiler cut;  // the record up to the plate record or past it, nothing behind
    cut.writeInt32(110);
    // The qualified name bypasses the virtual call, so only the curve's part is written and not
    // the panel's whole record.
    ASSERT_EQ(panel.krv::geom::KRV_SegmentedCurve::dwgOutFields(&cut), Acad::eOk);
    if (withRecord) krv::Blob().dwgOut(&cut);
    cut.rewind();
    // Clears what building the partial record may have raised; the count below is to concern the
    // read alone.
    AssertionRecorder::raised().clear();
    KRV_YqxsectionPanel read;
    EXPECT_NE(read.dwgInFields(&cut), Acad::eOk);
    EXPECT_EQ(raised(L"es == es2"), 1);
    for (const RecordedAssertion& a : AssertionRecorder::raised())
      if (a.expression == L"es == es2") {
        EXPECT_EQ(a.file, "brisvane/dbx/BrisvaneSectionPanelDbx");
        EXPECT_GT(a.line, 0);
        EXPECT_EQ(a.values.at(L"expression"), L"errorStatus");
      }
  }
}
