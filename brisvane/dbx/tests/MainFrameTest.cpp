// The main frame: its record in every version, the system matrix, type and
// editability, snaps, extents, transformations and the erase notification.
#include "BrisvaneTestSupport.h"
#include "KRV_YqxmainFrame.h"

#include "dbextents.h"
#include "filer/dwgfiler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <tuple>
#include <memory>

namespace {

using MainFrameTest = yqxtest::CrossSectionDbTest;

// Checks the main frame entity from three sides: the records it reads and writes through a memory
// filer, the values its setters and getters derive, and how it behaves inside a drawing. Reading
// tests build a record by hand with writeRecord, pass it to the frame and compare the fields with
// the constants below, while the round trip lets the frame write its own record. The other tests
// work on a frame on the stack, except the erase test, which needs one appended to the database.
// The three points differ in both x and y, so a swapped pair of fields shows up.
const AcGePoint3d kLeftBottom(1, 2, 0), kRightUpper(11, 9, 0), kOrigin(4, 3, 0);

// The frame's record as a file of that version holds it.
void writeRecord(plat::MemoryDwgFiler& filer, Adesk::Int32 version, const wchar_t* type,
                 const std::function<void(AcDbDwgFiler&)>& tail)
{
  // The qualified call writes the AcDbEntity part alone. The frame's own fields are then written
  // by hand in the order the reader takes them, so a record of any version can be made, not just
  // the one the class writes itself.
  KRV_YqxmainFrame host;
  host.AcDbEntity::dwgOutFields(&filer);
  filer.writeInt32(version);
  filer.writeInt32(17);
  filer.writePoint3d(kLeftBottom);
  filer.writePoint3d(kRightUpper);
  filer.writePoint3d(kOrigin);
  filer.writeString(type);
  // The version-dependent fields go between the type text and the closing number, so each test
  // supplies exactly what its version holds.
  tail(filer);
  filer.writeUInt32(0xFAED01A3u);
  filer.rewind();
}

// Returns the frame even when the read fails, so a caller expecting an error can still look at
// what the fields hold.
std::unique_ptr<KRV_YqxmainFrame> read(plat::MemoryDwgFiler& filer, Acad::ErrorStatus expected = Acad::eOk)
{
  auto frame = std::make_unique<KRV_YqxmainFrame>();
  EXPECT_EQ(frame->dwgInFields(&filer), expected);
  return frame;
}

// Keeps each notification in order of arrival and answers with an error, to show that the
// companion's status does not reach the caller of erase.
class EraseRecorder : public KRV_YqxmainFrame_2ARX {
public:
  Acad::ErrorStatus onErase(KRV_YqxmainFrame* object, Adesk::Boolean erasing) override
  {
    calls.emplace_back(object, erasing);
    return Acad::eInvalidInput;
  }
  std::vector<std::pair<KRV_YqxmainFrame*, Adesk::Boolean>> calls;
};

}  // namespace

TEST_F(MainFrameTest, OlderRecordsLeaveTheLaterFieldsAtTheirDefaults)
{
  struct Case {
    Adesk::Int32 version;
    bool hasStageFields;
    bool hasOverride;
  };
  // The versions stand on both sides of each change: 104 has neither group of later fields, 106
  // adds the first, 107 adds the second, and 110 reads like 107.
  for (const Case c : {Case{104, false, false}, Case{106, true, false}, Case{107, true, true},
                       Case{110, true, true}}) {
    SCOPED_TRACE(c.version);
    plat::MemoryDwgFiler filer;
    writeRecord(filer, c.version, L"kKRVYQX_interpolated", [&](AcDbDwgFiler& f) {
      if (c.hasStageFields) {
        // The three values differ from the defaults true, 1.0 and 0, so a field that was skipped
        // cannot pass as one that was read.
        f.writeBool(false);
        f.writeDouble(2.5);
        f.writeBoolean(3);
      }
      if (c.hasOverride) {
        f.writeBool(true);
        f.writeBool(true);
      }
    });
    auto frame = read(filer);
    EXPECT_EQ(frame->getCsecNumber(), 17);
    EXPECT_EQ(frame->getPointLeftBottom(), kLeftBottom);
    EXPECT_EQ(frame->getPointRightUpper(), kRightUpper);
    EXPECT_EQ(frame->getPointOrigin(), kOrigin);
    EXPECT_EQ(frame->getCurrentCsecType(), kKRVYQX_interpolated);
    // Filed as false when present and true by default, hence the negation: version 104 gives true,
    // version 106 gives false.
    EXPECT_EQ(frame->getSteuFace(), !c.hasStageFields);
    EXPECT_EQ(frame->getCurrentScaleFactor(), c.hasStageFields ? 2.5 : 1.0);
    EXPECT_EQ(frame->getLaufModus(), c.hasStageFields ? 3 : 0);
    // An interpolated section is editable only through the override.
    EXPECT_EQ(frame->isEditable(), c.hasOverride);
  }
}

TEST_F(MainFrameTest, NewerRecordIsLeftToTheHostUnread)
{
  plat::MemoryDwgFiler filer;
  // The record carries number 17 and real points. The defaults checked below, such as -1 for the
  // number, therefore prove that nothing after the version was taken over.
  writeRecord(filer, 111, L"kKRVYQX_thin", [](AcDbDwgFiler&) {});
  auto frame = read(filer, Acad::eMakeMeProxy);
  EXPECT_EQ(frame->getCsecNumber(), -1);
  EXPECT_EQ(frame->getPointOrigin(), AcGePoint3d::kOrigin);
  EXPECT_EQ(frame->getCurrentCsecType(), 0);
}

TEST_F(MainFrameTest, RoundTripKeepsTheFiledFieldsAndTheOverride)
{
  KRV_YqxmainFrame frame;
  frame.setCsecNumber(5);
  frame.setPointLeftBottom(kLeftBottom);
  frame.setPointRightUpper(kRightUpper);
  frame.setPointOrigin(kOrigin);
  frame.setCurrentCsecType(kKRVYQX_standart);
  frame.setSteuFace(false);
  frame.setCurrentScaleFactor(0.5);
  frame.setLaufModus(7);
  // A standard section is not editable by itself, so the true expected after the round trip can
  // come only from the filed override.
  EXPECT_FALSE(frame.isEditable());
  frame.overrideEditable(true);
  // Editing state is not filed.
  frame.setcurrentCsecSPTNumber(3);
  frame.addToStageNumberSet(4);

  KRV_YqxmainFrame back;
  ASSERT_EQ(yqxtest::roundTrip(frame, back), Acad::eOk);
  EXPECT_EQ(back.getCsecNumber(), 5);
  EXPECT_EQ(back.getPointLeftBottom(), kLeftBottom);
  EXPECT_EQ(back.getPointRightUpper(), kRightUpper);
  EXPECT_EQ(back.getPointOrigin(), kOrigin);
  EXPECT_EQ(back.getCurrentCsecType(), kKRVYQX_standart);
  EXPECT_FALSE(back.getSteuFace());
  EXPECT_EQ(back.getCurrentScaleFactor(), 0.5);
  EXPECT_EQ(back.getLaufModus(), 7);
  EXPECT_TRUE(back.isEditable());
  // 70 is the value of a frame that was never told otherwise; the 3 set above did not travel with
  // the record.
  EXPECT_EQ(back.getcurrentCsecSPTNumber(), 70);
  // Starts with a foreign entry, so an empty result also shows that the getter replaces the
  // caller's set instead of adding to it.
  std::set<int> stages{9};
  back.getStageNumberSet(stages);
  EXPECT_TRUE(stages.empty());

  // A new frame files an empty type text and stays editable.
  KRV_YqxmainFrame fresh, freshBack;
  EXPECT_TRUE(fresh.getCsecTypeAsCString().IsEmpty());
  ASSERT_EQ(yqxtest::roundTrip(fresh, freshBack), Acad::eOk);
  EXPECT_EQ(freshBack.getCurrentCsecType(), 0);
  EXPECT_TRUE(freshBack.isEditable());
}

TEST_F(MainFrameTest, FailedReadThatDoesNotStopTheRecordStillFailsIt)
{
  // A record of version 104 has only fields that do not stop the reading.
  plat::MemoryDwgFiler filer;
  KRV_YqxmainFrame host;
  host.AcDbEntity::dwgOutFields(&filer);
  filer.writeInt32(104);
  // The mismatch fails the read of the number, yet no assertion is raised; the failure shows only
  // in the final status.
  filer.writeDouble(17.0);  // the number is an Int32
  filer.rewind();
  KRV_YqxmainFrame frame;
  EXPECT_EQ(frame.dwgInFields(&filer), Acad::eDwgObjectImproperlyRead);
  EXPECT_EQ(raised(L"es == es2"), 0);

  // A stopping field ends the record with its status.
  plat::MemoryDwgFiler stopping;
  // Version 110 expects a bool first after the type text, so the double breaks the record there.
  // The count of raised assertions goes from 0 to 1.
  writeRecord(stopping, 110, L"", [](AcDbDwgFiler& f) { f.writeDouble(1.0); });
  KRV_YqxmainFrame stopped;
  EXPECT_EQ(stopped.dwgInFields(&stopping), Acad::eDwgObjectImproperlyRead);
  EXPECT_EQ(raised(L"es == es2"), 1);
}

TEST_F(MainFrameTest, TypeTextsAndEditability)
{
  KRV_YqxmainFrame frame;
  for (const auto& [type, text, editable] :
       {std::tuple{kKRVYQX_standart, L"kKRVYQX_standart", false}, std::tuple{kKRVYQX_thin, L"kKRVYQX_thin", true},
        std::tuple{kKRVYQX_thick, L"kKRVYQX_thick", true},
        std::tuple{kKRVYQX_interpolated, L"kKRVYQX_interpolated", false}}) {
    frame.setCsecTypeAsCString(text);
    EXPECT_EQ(frame.getCurrentCsecType(), type);
    EXPECT_EQ(std::wstring(frame.getCsecTypeAsCString().GetString()), text);
    EXPECT_EQ(frame.isEditable(), editable);
  }
  // Another text, also one differing in case, leaves the type.
  frame.setCsecTypeAsCString(L"KKRVYQX_THIN");
  // The loop ended with the interpolated type, so that is what an unknown text must leave in
  // place.
  EXPECT_EQ(frame.getCurrentCsecType(), kKRVYQX_interpolated);
  // A number outside the four types is stored all the same: the text becomes empty and the frame,
  // not editable a moment ago, is editable again.
  frame.setCurrentCsecType(static_cast<KRVYQX_CSEC_TYPE>(9));
  EXPECT_TRUE(frame.getCsecTypeAsCString().IsEmpty());
  EXPECT_TRUE(frame.isEditable());
}

TEST_F(MainFrameTest, SystemMatrixScalesAndMirrorsAboutTheOrigin)
{
  KRV_YqxmainFrame frame;
  frame.setPointOrigin(kOrigin);
  frame.setCurrentScaleFactor(2.0);
  AcGeMatrix3d m;
  frame.getSystemMatrix(m, false);
  // x and y are mirrored and scaled about the origin (4, 3, 0): (1, 0, 0) goes to (4 - 2, 3, 0) =
  // (2, 3, 0). In the next check z is scaled but not mirrored, so (0, 1, 1) goes to (4, 3 - 2, 2).
  EXPECT_TRUE((m * AcGePoint3d(1, 0, 0)).isEqualTo(kOrigin - AcGeVector3d(2, 0, 0)));
  EXPECT_TRUE((m * AcGePoint3d(0, 1, 1)).isEqualTo(AcGePoint3d(4, 1, 2)));
  // With true the matrix runs the other way, from the drawing back to the section's own system.
  frame.getSystemMatrix(m, true);
  EXPECT_TRUE((m * kOrigin).isEqualTo(AcGePoint3d::kOrigin));

  // A stored matrix: its system is placed at the origin with world axes.
  frame.setSystemMatrix(AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0)));
  frame.getSystemMatrix(m, false);
  // The stored system's origin (10, 0, 0) lands on (4, 3, 0), and one unit along x and y stays one
  // unit: the scale factor 2 and the mirroring no longer apply.
  EXPECT_TRUE((m * AcGePoint3d(10, 0, 0)).isEqualTo(kOrigin));
  EXPECT_TRUE((m * AcGePoint3d(11, 1, 0)).isEqualTo(kOrigin + AcGeVector3d(1, 1, 0)));
}

TEST_F(MainFrameTest, SnapsExtentsAndTransformations)
{
  KRV_YqxmainFrame frame;
  frame.setPointLeftBottom(kLeftBottom);
  frame.setPointRightUpper(kRightUpper);
  frame.setPointOrigin(kOrigin);
  const AcGeMatrix3d view;
  AcDbIntArray ids;
  AcGePoint3dArray points;
  EXPECT_EQ(frame.getOsnapPoints(AcDb::kOsModeEnd, 0, kOrigin, kOrigin, view, points, ids), Acad::eOk);
  ASSERT_EQ(points.length(), 2);
  EXPECT_EQ(points[0], kLeftBottom);
  EXPECT_EQ(points[1], kRightUpper);
  for (const AcDb::OsnapMode mode : {AcDb::kOsModeMid, AcDb::kOsModeCen, AcDb::kOsModeNear}) {
    // Emptied before each call so that the length counts the points of this mode alone.
    points.setLogicalLength(0);
    EXPECT_EQ(frame.getOsnapPoints(mode, 0, kOrigin, kOrigin, view, points, ids), Acad::eOk);
    ASSERT_EQ(points.length(), 1);
    EXPECT_EQ(points[0], kOrigin);
  }
  points.setLogicalLength(0);
  EXPECT_EQ(frame.getOsnapPoints(AcDb::kOsModeTan, 0, kOrigin, kOrigin, view, points, ids), Acad::eInvalidInput);
  EXPECT_EQ(points.length(), 0);

  AcDbExtents extents;
  // The corners and the origin are already set, yet the extents are a single point at the world
  // origin: they come from the extreme points, not from the corners.
  EXPECT_EQ(frame.getGeomExtents(extents), Acad::eOk);
  EXPECT_EQ(extents.minPoint(), AcGePoint3d::kOrigin);
  EXPECT_EQ(extents.maxPoint(), AcGePoint3d::kOrigin);
  // The maximum is passed first, then the minimum. Their distance is the diagonal of 10 by 8, the
  // root of 100 + 64.
  frame.setPointMaMi(AcGePoint3d(11, 9, 0), AcGePoint3d(1, 1, 0));
  EXPECT_EQ(frame.getGeomExtents(extents), Acad::eOk);
  EXPECT_EQ(extents.minPoint(), AcGePoint3d(1, 1, 0));
  EXPECT_EQ(extents.maxPoint(), AcGePoint3d(11, 9, 0));
  EXPECT_DOUBLE_EQ(frame.getMaMiDistance(), std::sqrt(164.0));

  // The transformation reports success but moves none of the three points.
  EXPECT_EQ(frame.transformBy(AcGeMatrix3d::translation(AcGeVector3d(5, 5, 0))), Acad::eOk);
  EXPECT_EQ(frame.getPointLeftBottom(), kLeftBottom);
  EXPECT_EQ(frame.getPointRightUpper(), kRightUpper);
  EXPECT_EQ(frame.getPointOrigin(), kOrigin);
}

// Three erase calls give two notifications, because the one the host refuses is not passed on.
TEST_F(MainFrameTest, EraseTellsTheCompanionAfterTheHostErased)
{
  const AcDbObjectId id = append(new KRV_YqxmainFrame());
  EraseRecorder recorder;
  KRV_YqxmainFrame::setProtExt(&recorder);
  KRV_YqxmainFrame* frame = nullptr;
  ASSERT_EQ(acdbOpenObject(frame, id, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(frame->erase(true), Acad::eOk);
  // Erasing twice fails in the host; the companion hears of it once.
  EXPECT_NE(frame->erase(true), Acad::eOk);
  EXPECT_EQ(frame->erase(false), Acad::eOk);
  frame->close();
  // The companion pointer is static and the recorder lives on the stack, so it must be taken out
  // before the test returns.
  KRV_YqxmainFrame::setProtExt(nullptr);
  ASSERT_EQ(recorder.calls.size(), 2u);
  EXPECT_EQ(recorder.calls[0].second, Adesk::kTrue);
  EXPECT_EQ(recorder.calls[1].second, Adesk::kFalse);
}

TEST_F(MainFrameTest, StageNumbers)
{
  KRV_YqxmainFrame frame;
  frame.addToStageNumberSet(3);
  frame.addToStageNumberSet(3);
  std::set<int> out{1, 2};
  frame.getStageNumberSet(out);
  EXPECT_EQ(out, std::set<int>{3});
  std::set<int> in{5, 6};
  // Setting replaces the whole set: the 3 added earlier is gone afterwards.
  frame.setStageNumberSet(in);
  frame.getStageNumberSet(out);
  EXPECT_EQ(out, (std::set<int>{5, 6}));
  frame.clearStageNumberSet();
  frame.getStageNumberSet(out);
  EXPECT_TRUE(out.empty());
  // The map comes back by reference, so an entry made through it is still there at the next call.
  frame.getStageNumberMap()[2].stage = 2;
  EXPECT_EQ(frame.getStageNumberMap().at(2).stage, 2);
}
