// The element grouper: its record with and without selectors, reading the
// same grouper twice, the refusals and reports of its reader, the selector
// factory, the rectangle's outline and the grouper's extents, the name's
// undo rule and the class id.
#include "AssertionRecorder.h"
#include "BaseTestSupport.h"
#include "beGrouper.h"

#include "KRV_VUVTransactionManager.h"

#include "acstring.h"
#include "ap/messagesink.h"
#include "dbextents.h"
#include "filer/memorydwgfiler.h"
#include "gi/girecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace {

using krv::be::KRV_BEGrouper;
using Rectangle = KRV_BEGrouper::AxisAlignedRectangle;

// Three successive corners of a 4 by 3 rectangle. The fourth follows as kP0 + kP2 - kP1 = (0, 3,
// 0).
const AcGePoint3d kP0(0, 0, 0), kP1(4, 0, 0), kP2(4, 3, 0);

// The using declarations make the two sub methods callable from the tests without changing what
// they do.
class TestGrouper : public KRV_BEGrouper {
public:
  using KRV_BEGrouper::subGetClassID;
  using KRV_BEGrouper::subGetGeomExtents;
};

// Keeps the pointer it was asked with, so a test can check that the grouper passes on the caller's
// own GUID and not a copy.
class CompanionDouble : public krv::be::BEGrouperPE {
public:
  Acad::ErrorStatus getClassID(GUID* guid) override
  {
    asked = guid;
    return Acad::eOk;
  }
  GUID* asked = nullptr;
};

// One selector as a record holds it.
struct SelectorRow {
  // The defaults form a valid row. A test changes a single field to get a record with exactly one
  // thing wrong.
  Adesk::UInt32 classId = Rectangle::desc;
  AcGePoint3d p0 = kP0, p1 = kP1, p2 = kP2;
  Adesk::UInt32 end = KRV_BEGrouper::kMagicSelEnd;
};

// A grouper record as a drawing file holds it.
void writeRecord(plat::MemoryDwgFiler& filer, Adesk::Int32 version, const std::vector<SelectorRow>& rows,
                 Adesk::Int32 magic = KRV_BEGrouper::kMagic)
{
  filer.writeInt32(version);
  // An empty grouper supplies the entity part. The qualified call writes that part alone, so the
  // grouper's own fields can be written by hand after it.
  KRV_BEGrouper host;
  ASSERT_EQ(host.AcDbEntity::dwgOutFields(&filer), Acad::eOk);
  filer.writeString(AcString(L"G1"));
  // The count is taken from rows, so it always agrees with the selectors that follow.
  filer.writeUInt32(static_cast<Adesk::UInt32>(rows.size()));
  for (const SelectorRow& row : rows) {
    filer.writeUInt32(row.classId);
    filer.writeUInt32(Rectangle::kVersion);
    filer.writePoint3d(row.p0);
    filer.writePoint3d(row.p1);
    filer.writePoint3d(row.p2);
    filer.writeUInt32(row.end);
  }
  unsigned char reserved = 0;
  KRV_CBinaryChunk<unsigned char> chunk(&reserved);
  chunk.dwgOutFields(&filer);
  // The closing marker comes after the reserved one-byte chunk; the caller may pass a wrong one to
  // test the reader.
  filer.writeInt32(magic);
  filer.rewind();
}

// The cast gives null for a selector of another kind, so callers check each entry. The pointers
// still belong to the grouper and are valid only while it keeps those selectors.
std::vector<const Rectangle*> rectangles(const KRV_BEGrouper& g)
{
  std::vector<const Rectangle*> out;
  for (const auto& sel : g.selectors()) out.push_back(dynamic_cast<const Rectangle*>(sel.get()));
  return out;
}

class GrouperTest : public BaseDbTest {
protected:
  void SetUp() override
  {
    BaseDbTest::SetUp();
    plat::messageSink().clear();
    AssertionRecorder::raised().clear();
  }
  void TearDown() override
  {
    // The extension and the undo flag are static and would carry over into the next test. A flag
    // left set would make setName do nothing there.
    KRV_BEGrouper::setProtExt(nullptr);
    KRV_VUVTransactionManager::setUndoRedoActiveFlag(nullptr);
    plat::messageSink().clear();
    BaseDbTest::TearDown();
  }
  // Matches the whole text of the failed expression, so rewording an assertion in the grouper
  // changes these counts.
  static std::size_t reports(const std::wstring& expression)
  {
    std::size_t n = 0;
    for (const RecordedAssertion& raised : AssertionRecorder::raised())
      if (raised.expression == expression) ++n;
    return n;
  }
  static std::size_t notices()
  {
    std::size_t n = 0;
    // Only message boxes and dialogs count as notices to the user; other kinds of message are
    // passed over.
    for (const auto& m : plat::messageSink().messages())
      if (m.kind == plat::MessageKind::MessageBox || m.kind == plat::MessageKind::Dialog) ++n;
    return n;
  }
};

}  // namespace

TEST_F(GrouperTest, AnEmptyGrouperWritesCountZeroAndGrowsTheCallersExtents)
{
  TestGrouper g;
  g.setName(L"Floor 1");
  plat::MemoryDwgFiler filer(AcDb::kFileFiler);
  ASSERT_EQ(g.dwgOutFields(&filer), Acad::eOk);
  filer.rewind();
  Adesk::Int32 version = 0, magic = 0;
  // Starts at 7 so that the 0 expected below must have come from the record.
  Adesk::UInt32 count = 7;
  AcString name;
  ads_binary chunk{0, nullptr};
  ASSERT_EQ(filer.readInt32(&version), Acad::eOk);
  // Reads past the entity part, whose length the test does not know, to bring the filer to the
  // name.
  KRV_BEGrouper scratch;
  ASSERT_EQ(scratch.AcDbEntity::dwgInFields(&filer), Acad::eOk);
  ASSERT_EQ(filer.readString(name), Acad::eOk);
  ASSERT_EQ(filer.readUInt32(&count), Acad::eOk);
  ASSERT_EQ(filer.readBChunk(&chunk), Acad::eOk);
  ASSERT_EQ(filer.readInt32(&magic), Acad::eOk);
  EXPECT_EQ(version, 1);
  EXPECT_EQ(std::wstring(name.kwszPtr()), L"Floor 1");
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(chunk.clen, 1);
  // The chunk's buffer was allocated by the filer and is released here by the caller.
  acdbFree(chunk.buf);
  EXPECT_EQ(magic, static_cast<Adesk::Int32>(0x73a6f7a1));

  AcDbExtents ext(AcGePoint3d(-1, 0, 0), AcGePoint3d(2, 2, 2));
  EXPECT_EQ(g.subGetGeomExtents(ext), Acad::eOk);
  EXPECT_EQ(ext.minPoint(), AcGePoint3d(-1, 0, 0));
  // The upper corner is moved out by 1 on each axis, (2, 2, 2) to (3, 3, 3), while the lower
  // corner stays. This happens even with no selectors.
  EXPECT_EQ(ext.maxPoint(), AcGePoint3d(3, 3, 3));
}

TEST_F(GrouperTest, ARectangleDrawsItsFourSidesAndBoundsTheGroupersExtents)
{
  Rectangle rect(kP0, kP1, kP2);
  EXPECT_EQ(rect.p3(), AcGePoint3d(0, 3, 0));
  AcDbExtents own;
  rect.getGeomExtents(own);
  EXPECT_EQ(own.minPoint(), kP0);
  EXPECT_EQ(own.maxPoint(), kP2);

  TestGrouper g;
  // The grouper takes over the selector, so the test does not delete it.
  g.addSelector(new Rectangle(kP0, kP1, kP2));
  plat::gi::Recorder rec;
  // False is the expected result even though the outline is drawn; to AutoCAD it means that
  // viewportDraw is wanted too.
  EXPECT_FALSE(g.worldDraw(&rec.worldDraw()));
  // Four separate polylines of two points each, in order around the rectangle, with the last
  // returning to kP0. One closed polyline would fail the size check.
  const std::vector<std::vector<AcGePoint3d>> sides = {
      {kP0, kP1}, {kP1, kP2}, {kP2, AcGePoint3d(0, 3, 0)}, {AcGePoint3d(0, 3, 0), kP0}};
  ASSERT_EQ(rec.displayList().size(), sides.size());
  for (std::size_t i = 0; i < sides.size(); ++i) {
    const auto* line = std::get_if<plat::gi::Polyline>(&rec.displayList()[i].primitive);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->points, sides[i]) << i;
    EXPECT_TRUE(line->normal.isZeroLength());
    EXPECT_EQ(line->baseMarker, -1);
  }

  AcDbExtents ext;
  EXPECT_EQ(g.subGetGeomExtents(ext), Acad::eOk);
  EXPECT_EQ(ext.minPoint(), kP0);
  // The selector's upper corner (4, 3, 0) plus 1 on each axis. The rectangle's own extents above
  // have no such margin.
  EXPECT_EQ(ext.maxPoint(), AcGePoint3d(5, 4, 1));

  EXPECT_FALSE(g.worldDraw(nullptr));
  EXPECT_EQ(reports(L"mode"), 1u);
}

TEST_F(GrouperTest, ARecordReadTwiceHoldsOneSetOfSelectorsAndIsWrittenBackAsRead)
{
  SelectorRow second;
  second.p0 = AcGePoint3d(10, 0, 0);
  second.p1 = AcGePoint3d(12, 0, 0);
  second.p2 = AcGePoint3d(12, 1, 0);
  plat::MemoryDwgFiler filer(AcDb::kFileFiler, db);
  writeRecord(filer, 1, {SelectorRow(), second});

  KRV_BEGrouper g;
  ASSERT_EQ(g.dwgInFields(&filer), Acad::eOk);
  // The second read must replace the selectors of the first; if it added to them there would be
  // four.
  filer.rewind();
  ASSERT_EQ(g.dwgInFields(&filer), Acad::eOk);
  EXPECT_EQ(g.getName(), L"G1");
  ASSERT_EQ(g.selectors().size(), 2u);
  std::vector<AcGePoint3d> firstCorners;
  for (const Rectangle* r : rectangles(g)) {
    ASSERT_TRUE(r);
    firstCorners.push_back(r->p0());
  }
  // The selectors have no promised order, so both are accepted. The inner parentheses are needed:
  // without them the preprocessor would split the macro argument at the commas in the braces.
  EXPECT_TRUE((firstCorners == std::vector<AcGePoint3d>{kP0, second.p0}) ||
              (firstCorners == std::vector<AcGePoint3d>{second.p0, kP0}));
  EXPECT_TRUE(AssertionRecorder::raised().empty());
  EXPECT_EQ(notices(), 0u);

  plat::MemoryDwgFiler again(AcDb::kFileFiler, db);
  ASSERT_EQ(g.dwgOutFields(&again), Acad::eOk);
  again.rewind();
  KRV_BEGrouper copy;
  ASSERT_EQ(copy.dwgInFields(&again), Acad::eOk);
  EXPECT_EQ(copy.getName(), L"G1");
  ASSERT_EQ(copy.selectors().size(), 2u);
  for (const Rectangle* r : rectangles(copy)) {
    ASSERT_TRUE(r);
    // Pairs the corners by p0, again because the order may differ after the second trip.
    EXPECT_TRUE(r->p0() == kP0 ? r->p2() == kP2 : r->p2() == second.p2);
  }
}

TEST_F(GrouperTest, TheReaderRefusesUnknownSelectorsAndNewerRecordsAndReportsWrongMarkers)
{
  {
    SelectorRow unknown;
    unknown.classId = 2;
    plat::MemoryDwgFiler filer(AcDb::kFileFiler, db);
    writeRecord(filer, 1, {SelectorRow(), unknown});
    KRV_BEGrouper g;
    // The unknown id stops the read, but the rectangle before it stays in the grouper. Both the
    // factory and the reader file a report.
    EXPECT_EQ(g.dwgInFields(&filer), Acad::eInvalidInput);
    EXPECT_EQ(g.selectors().size(), 1u);
    EXPECT_EQ(reports(L"it != m_creators.end()"), 1u);
    EXPECT_EQ(reports(L"sel != 0"), 1u);
  }
  {
    plat::MemoryDwgFiler filer(AcDb::kFileFiler, db);
    writeRecord(filer, 2, {SelectorRow()});
    KRV_BEGrouper g;
    // A newer version is turned down before any selector is read, and eMakeMeProxy is returned
    // without a message to the user.
    EXPECT_EQ(g.dwgInFields(&filer), Acad::eMakeMeProxy);
    EXPECT_TRUE(g.selectors().empty());
    EXPECT_EQ(notices(), 0u);
  }
  {
    SelectorRow badEnd;
    badEnd.end = 0x1234;
    plat::MemoryDwgFiler filer(AcDb::kFileFiler, db);
    writeRecord(filer, 1, {badEnd}, 0x5678);
    KRV_BEGrouper g;
    // Wrong markers are only reported; the read still succeeds and keeps the selector.
    EXPECT_EQ(g.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(g.selectors().size(), 1u);
    ASSERT_EQ(reports(L"magicNo == kMagicSelEnd"), 1u);
    ASSERT_EQ(reports(L"magicNo == kMagic"), 1u);
    for (const RecordedAssertion& raised : AssertionRecorder::raised()) {
      if (raised.expression != L"magicNo == kMagicSelEnd")
        continue;
      EXPECT_EQ(raised.level, krv::smartassert::AL_DEBUG);
      // The value is recorded as decimal text, so 0x1234 appears as 4660.
      EXPECT_EQ(raised.values.at(L"magicNo"), std::to_wstring(0x1234));
      ASSERT_EQ(raised.messages.size(), 1u);
      EXPECT_NE(raised.messages.front().find(L"filing error"), std::wstring::npos);
    }
  }
  {
    plat::MemoryDwgFiler full(AcDb::kFileFiler, db);
    writeRecord(full, 1, {SelectorRow()});
    // Cut before the selector's end marker.
    const std::vector<std::uint8_t>& bytes = full.stream().bytes();
    // The last three items are the selector's end marker, the reserved chunk and the closing
    // marker, so the cut falls just before the first of them.
    const std::size_t end = full.stream().byteOffset(full.stream().itemCount() - 3);
    plat::MemoryDwgFiler cut(AcDb::kFileFiler, db);
    cut.stream() = plat::ItemStream(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + end));
    KRV_BEGrouper g;
    EXPECT_NE(g.dwgInFields(&cut), Acad::eOk);
  }
  KRV_BEGrouper g;
  EXPECT_NE(g.dwgInFields(nullptr), Acad::eOk);
  EXPECT_NE(g.dwgOutFields(nullptr), Acad::eOk);
  EXPECT_EQ(reports(L"filer"), 2u);
}

TEST_F(GrouperTest, TheFactoryMakesRectanglesUnderIdOneOnly)
{
  auto& factory = KRV_BEGrouper::SelectorFactory::instance();
  // create returns a raw pointer that the caller owns, hence the unique_ptr.
  std::unique_ptr<KRV_BEGrouper::ISelector> made(factory.create(1));
  ASSERT_TRUE(dynamic_cast<Rectangle*>(made.get()));
  EXPECT_EQ(made->uniqueClassId(), 1u);

  EXPECT_FALSE(factory.create(2));
  EXPECT_EQ(reports(L"it != m_creators.end()"), 1u);
  // An id registered without a creator.
  factory.reg(4711, nullptr);
  EXPECT_EQ(reports(L"fn != 0"), 1u);
  EXPECT_FALSE(factory.create(4711));
  EXPECT_EQ(reports(L"it->second != 0"), 1u);
}

TEST_F(GrouperTest, NameAndSelectorsUnderUndoAndTheClassId)
{
  TestGrouper g;
  g.setName(L"A");
  KRV_VUVTransactionManager::setUndoRedoActiveFlag(L"UNDO");
  // While an undo or redo is active the new name is ignored without a report, and A stays.
  g.setName(L"B");
  KRV_VUVTransactionManager::setUndoRedoActiveFlag(nullptr);
  EXPECT_EQ(g.getName(), L"A");
  EXPECT_TRUE(AssertionRecorder::raised().empty());

  g.addSelector(nullptr);
  EXPECT_TRUE(g.selectors().empty());
  EXPECT_EQ(reports(L"sel"), 1u);

  GUID guid{};
  // With no extension registered there is nobody to ask, so the class id is declined.
  EXPECT_EQ(g.subGetClassID(&guid), Acad::eNotApplicable);
  CompanionDouble companion;
  KRV_BEGrouper::setProtExt(&companion);
  EXPECT_EQ(g.subGetClassID(&guid), Acad::eOk);
  EXPECT_EQ(companion.asked, &guid);
}
