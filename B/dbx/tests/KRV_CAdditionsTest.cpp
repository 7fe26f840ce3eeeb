// The bar-addition base: construction and access, editing through the
// companion's interface and without it, cloning, the host's queries during
// host commands, drawing entries, the consistency check and the listing.
#include "KRV_CAdditionsTestSupport.h"

#include "krvb_globals.h"
#include "krvb_meshfieldstatics.h"
#include "krvb_resources.h"

#include "KRV_CGripAppData.h"
#include "krvostream.h"

#include "ap/messagesink.h"
#include "dbextents.h"
#include "db/dbidmap.h"
#include "db/dbline.h"
#include "filer/memorydxffiler.h"
#include "ge/geplane.h"
#include "gi/girecorder.h"

#include <cmath>
#include <memory>
#include <string>

namespace {

// Gives the tests two kinds of addition: one standing in the test drawing and opened by its id,
// and one read from a DXF record whose values were altered, which can hold values a constructor
// call would not normally be given.
class AdditionsTest : public AdditionsDbTest {
protected:
  // A thread in model space with a leader from (0,0) to (3,4).
  AcDbObjectId addThread()
  {
    // The insertion point (5,5) is separate from the leader's vertices. Later tests count on these
    // numbers: the leader starts at (0,0), ends at (3,4) and is 5 long.
    auto* thread = new KRV_CRcThread(AcDbObjectId::kNull, 1, AcGePoint3d(5, 5, 0), 0.5, L"G", L"S");
    thread->addVertexAt(0, AcGePoint2d(0, 0));
    thread->addVertexAt(1, AcGePoint2d(3, 4));
    return append(thread);
  }

  // A copy of the addition read from its DXF record after `edit` changed it.
  template <class Edit>
  std::unique_ptr<KRV_CRcCoupling> readEdited(Edit edit)
  {
    // `edit` receives the items and the number of items the polyline part takes up, so items[own +
    // n] is the addition's own item n, counted from 0.
    KRV_CRcCoupling written(AcDbObjectId::kNull, 1, AcGePoint3d(), 0.5, L"T", L"M");
    plat::MemoryDxfFiler f;
    EXPECT_EQ(written.dxfOutFields(&f), Acad::eOk);
    // The polyline part is written a second time on its own just to count its items. The offset is
    // measured, so it stays right if the leader or the polyline's record changes.
    plat::MemoryDxfFiler polylinePart;
    written.AcDbPolyline::dxfOutFields(&polylinePart);
    std::vector<plat::DxfItem> items = f.items();
    edit(items, polylinePart.items().size());
    f.setItems(items);
    auto read = std::make_unique<KRV_CRcCoupling>();
    // Reading must accept the altered value without an error. Broken values are left for check()
    // to report.
    EXPECT_EQ(read->dxfInFields(&f), Acad::eOk);
    return read;
  }
};

// Counts the places where `part` begins, overlapping ones included, as the search moves on by one
// character. An empty `part` would match at each position, so callers must make sure it is not
// empty.
std::size_t count(const std::wstring& text, const std::wstring& part)
{
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

}  // namespace

TEST_F(AdditionsTest, ConstructionAndAccess)
{
  KRV_CRcCoupling empty;
  EXPECT_TRUE(empty.getViewObjId().isNull());
  EXPECT_EQ(empty.getVertex(), 0);
  EXPECT_EQ(empty.getPtInsert(), AcGePoint3d::kOrigin);
  EXPECT_EQ(empty.getAngle(), 0.0);
  EXPECT_EQ(empty.getText(), L"");
  EXPECT_EQ(empty.getShowLine(), 1);
  EXPECT_EQ(empty.numVerts(), 0u);
  EXPECT_EQ(empty.getScaleXY(0), 1.0);
  // An index outside the scale pair also answers the neutral factor 1.0.
  EXPECT_EQ(empty.getScaleXY(7), 1.0);
  EXPECT_EQ(empty.getViewportTBCorrection(), 1.0);
  EXPECT_EQ(empty.getWorldDrawActive(), 0);
  EXPECT_EQ(empty.getTextDirection(), AcGeVector3d());
  EXPECT_EQ(empty.krviMachEnabled(), 1);

  // The flag counts downwards from what its method names suggest: it starts at 1, setting it gives
  // 0, and deleting it gives 1 again.
  EXPECT_EQ(empty.getTransYourselfFlag(), 1);
  empty.setTransYourselfFlag();
  EXPECT_EQ(empty.getTransYourselfFlag(), 0);
  empty.deleteTransYourselfFlag();
  EXPECT_EQ(empty.getTransYourselfFlag(), 1);

  KRV_CRcNut nut(AcDbObjectId::kNull, 3);
  // The argument is an offset and not a new corner index: 3 + 2 = 5, then 5 - 4 = 1.
  nut.moveVertexPos(2);
  EXPECT_EQ(nut.getVertex(), 5);
  nut.moveVertexPos(-4);
  EXPECT_EQ(nut.getVertex(), 1);
  // The id is stored as given, so a plain line can stand in for a view here.
  const AcDbObjectId view = append(new AcDbLine());
  nut.setViewObjId(view);
  EXPECT_EQ(nut.getViewObjId(), view);
}

TEST_F(AdditionsTest, ConnectingElementsAreKnownByClassName)
{
  EXPECT_TRUE(KRV_CRcCoupling().isACouplingElement());
  EXPECT_TRUE(KRV_CRcNut().isACouplingElement());
  EXPECT_TRUE(KRV_CRcThread().isACouplingElement());
  EXPECT_FALSE(KRV_CRcBending().isACouplingElement());
}

TEST_F(AdditionsTest, WithoutTheCompanionAdditionsStayAsTheyAre)
{
  const AcDbObjectId id = addThread();
  KRV_CRcThread* thread = openAs<KRV_CRcThread>(id, AcDb::kForWrite);
  ASSERT_NE(thread, nullptr);
  // Erasing is the one edit here that is refused with an error. The others below report eOk and
  // change nothing, so a caller can't tell from the status that the edit had no effect.
  EXPECT_EQ(thread->erase(), Acad::eCannotBeErasedByCaller);
  EXPECT_FALSE(thread->isErased());
  EXPECT_EQ(thread->transformBy(AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0))), Acad::eOk);
  // A move that took effect would put the leader's end at (13,4) and the insertion point at
  // (15,5).
  AcGePoint2d end;
  thread->getPointAt(1, end);
  EXPECT_EQ(end, AcGePoint2d(3, 4));
  EXPECT_EQ(thread->getPtInsert(), AcGePoint3d(5, 5, 0));

  AcDbGripDataPtrArray grips;
  EXPECT_EQ(thread->getGripPoints(grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
  EXPECT_TRUE(grips.isEmpty());
  AcGePoint3dArray points;
  AcDbIntArray modes, ids;
  EXPECT_EQ(thread->getGripPoints(points, modes, ids), Acad::eOk);
  EXPECT_TRUE(points.isEmpty());
  EXPECT_EQ(thread->getStretchPoints(points), Acad::eOk);
  EXPECT_TRUE(points.isEmpty());
  AcDbIntArray indices;
  indices.append(1);
  EXPECT_EQ(thread->moveStretchPointsAt(indices, AcGeVector3d(1, 0, 0)), Acad::eOk);
  thread->getPointAt(1, end);
  EXPECT_EQ(end, AcGePoint2d(3, 4));
  // Starts as a non-null pointer so that the null expected below can only come from the call. The
  // clone pointer is set to the thread before both clone calls for the same reason.
  AcDbObject* replacement = thread;
  AcDbObjectId replacementId;
  Adesk::Boolean xdata = Adesk::kFalse;
  EXPECT_EQ(thread->decomposeForSave(AcDb::kDHL_CURRENT, replacement, replacementId, xdata), Acad::eOk);
  EXPECT_EQ(replacement, nullptr);
  EXPECT_EQ(thread->audit(nullptr), Acad::eOk);

  // No copies without the companion's view-object interface.
  AcDbIdMapping idMap;
  AcDbObject* clone = thread;
  EXPECT_EQ(thread->deepClone(nullptr, clone, idMap), Acad::eOk);
  EXPECT_EQ(clone, nullptr);
  clone = thread;
  EXPECT_EQ(thread->wblockClone(nullptr, clone, idMap), Acad::eOk);
  EXPECT_EQ(clone, nullptr);
  EXPECT_TRUE(thread->isPlanar());
  thread->close();
}

TEST_F(AdditionsTest, EditingGoesToTheCompanionsInterface)
{
  RecordingAdditionExt ext;
  // Without a companion these calls answer eOk, so eInvalidInput coming back shows that the result
  // is the interface's own answer, passed on unchanged.
  ext.answer = Acad::eInvalidInput;
  KRV_CAdditions::setProtExt(&ext);
  ASSERT_EQ(KRV_CAdditions::getProtExt(), &ext);
  const AcDbObjectId id = addThread();
  KRV_CRcThread* thread = openAs<KRV_CRcThread>(id, AcDb::kForWrite);
  ASSERT_NE(thread, nullptr);

  const AcGeMatrix3d move = AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0));
  EXPECT_EQ(thread->transformBy(move), Acad::eInvalidInput);
  EXPECT_EQ(ext.transform, move);
  AcDbGripDataPtrArray grips;
  EXPECT_EQ(thread->getGripPoints(grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eInvalidInput);
  AcGePoint3dArray points;
  EXPECT_EQ(thread->getStretchPoints(points), Acad::eInvalidInput);
  EXPECT_EQ(points.length(), 1);
  AcDbIntArray indices;
  indices.append(1);
  EXPECT_EQ(thread->moveStretchPointsAt(indices, AcGeVector3d(1, 0, 0)), Acad::eInvalidInput);
  EXPECT_EQ(ext.movedBy, AcGeVector3d(1, 0, 0));

  // Grips are handed on as the indices their application data hold; a move
  // by nothing is not.
  KRV_CGripAppDataHull appData;
  AcDbIntArray gripIndices;
  gripIndices.append(0);
  gripIndices.append(1);
  // The grip move takes application data instead of plain indices, so the indices 0 and 1 are
  // packed first and must come out again in the same order.
  krvCopyIntArray2AppData(gripIndices, appData);
  // eOk instead of the interface's eInvalidInput shows that the zero move ended before reaching
  // it.
  EXPECT_EQ(thread->moveGripPointsAt(appData, AcGeVector3d(), 0), Acad::eOk);
  EXPECT_EQ(thread->moveGripPointsAt(appData, AcGeVector3d(0, 2, 0), 4), Acad::eInvalidInput);
  EXPECT_EQ(ext.movedIndices, (std::vector<int>{0, 1}));
  EXPECT_EQ(ext.movedBy, AcGeVector3d(0, 2, 0));
  EXPECT_EQ(ext.gripFlags, 4);

  AcDbObject* replacement = nullptr;
  AcDbObjectId replacementId;
  Adesk::Boolean xdata = Adesk::kFalse;
  EXPECT_EQ(thread->decomposeForSave(AcDb::kDHL_CURRENT, replacement, replacementId, xdata), Acad::eInvalidInput);
  EXPECT_EQ(thread->audit(nullptr), Acad::eInvalidInput);

  // Erasing comes last and with eOk as the answer, since the thread must stay usable for the calls
  // before it.
  ext.answer = Acad::eOk;
  EXPECT_EQ(thread->erase(), Acad::eOk);
  EXPECT_TRUE(thread->isErased());
  // The list holds one entry for each call handed on, in order. "moveGrips" appears once although
  // two grip moves were made, because the zero move was not handed on.
  EXPECT_EQ((ext.calls), (std::vector<std::string>{"transform", "grips", "stretch", "moveStretch", "moveGrips",
                                                   "decompose", "audit", "erase"}));
  for (const KRV_CAdditions* addition : ext.additions) EXPECT_EQ(addition, thread);
  thread->close();
}

TEST_F(AdditionsTest, QueriesDuringHostCommands)
{
  // The additions ask this bridge for the running host command, so setting its `command` switches
  // the behaviour between the steps below.
  CommandBridge bridge;
  KRV_CRegion::setProtExt(&bridge);
  const AcDbObjectId id = addThread();
  KRV_CRcThread* thread = openAs<KRV_CRcThread>(id);
  ASSERT_NE(thread, nullptr);

  AcDbExtents untouched;
  bridge.command = L"3DORBIT";
  // The extents keep their initial empty state although the call reports eOk, so a caller must not
  // take the status as proof of usable extents.
  EXPECT_EQ(thread->getGeomExtents(untouched), Acad::eOk);
  EXPECT_EQ(untouched.minPoint(), AcDbExtents().minPoint());

  // This line crosses the leader at (1.5,2), so an ordinary intersection would find a point. The
  // empty result is therefore due to the command.
  AcDbLine line(AcGePoint3d(0, 2, 0), AcGePoint3d(4, 2, 0));
  AcGePoint3dArray points;
  bridge.command = L"TRIM";
  EXPECT_EQ(thread->intersectWith(&line, AcDb::kOnBothOperands, AcGePlane::kXYPlane, points), Acad::eOk);
  EXPECT_TRUE(points.isEmpty());

  // During "BREAK" the leader's start is the answer, and only every other
  // query tells the user.
  bridge.command = L"BREAK";
  plat::messageSink().clear();
  // Starts away from the leader to show that the point is written even though the status is
  // eNotApplicable. The truly nearest leader point to (3,3) would be (2.52,3.36), not the start.
  AcGePoint3d closest(9, 9, 9);
  EXPECT_EQ(thread->getClosestPointTo(AcGePoint3d(3, 3, 0), closest), Acad::eNotApplicable);
  EXPECT_EQ(closest, AcGePoint3d(0, 0, 0));
  EXPECT_EQ(thread->getClosestPointTo(AcGePoint3d(3, 3, 0), closest), Acad::eNotApplicable);
  EXPECT_EQ(thread->getClosestPointTo(AcGePoint3d(3, 3, 0), closest), Acad::eNotApplicable);
  const std::wstring message = krv_loadResString(krv::reinf::kIdsNoBreak, L"").GetString();
  // Must hold before counting, as an empty message would be found at each position of the text.
  ASSERT_FALSE(message.empty());
  // Three queries give two messages: the first and third speak, the second is silent.
  EXPECT_EQ(count(plat::messageSink().commandLineText(), message), 2u);
  thread->close();
}

TEST_F(AdditionsTest, ALeaderIsNeverShorterThanAHundredthOfAMillimetre)
{
  KRV_CRcNut nut;
  nut.addVertexAt(0, AcGePoint2d(0, 0));
  nut.addVertexAt(1, AcGePoint2d(3, 4));
  double dist = -1.0;
  EXPECT_EQ(nut.getDistAtParam(1.0, dist), Acad::eOk);
  EXPECT_EQ(dist, 5.0);
  EXPECT_EQ(nut.getDistAtParam(0.0, dist), Acad::eOk);
  // The true distance at the start is 0, which is raised to the lower limit. The length 5 above is
  // over the limit and stays exact.
  EXPECT_EQ(dist, 1e-5);
}

TEST_F(AdditionsTest, InALayoutWhileLoadingAnAdditionWaitsForTheLoad)
{
  const AcDbObjectId id = addThread();
  KRV_CRcThread* thread = openAs<KRV_CRcThread>(id);
  ASSERT_NE(thread, nullptr);
  plat::gi::Recorder recorder;

  ASSERT_EQ(db->setTilemode(false), Acad::eOk);
  krv::reinf::MeshFieldStatics::setLoadComplete(0);
  // True tells the host that no viewport drawing is needed. The addition is instead entered in the
  // set of objects to redraw after loading.
  EXPECT_TRUE(thread->worldDraw(&recorder.worldDraw()));
  EXPECT_EQ(krv::reinf::MeshFieldStatics::getOBjects2Redraw().count(thread), 1u);

  // Loaded: the viewports draw, unless the module draws in world drawing.
  krv::reinf::MeshFieldStatics::setLoadComplete(1);
  EXPECT_FALSE(thread->worldDraw(&recorder.worldDraw()));
  krv::reinf::MeshFieldStatics::setOnlyWorldDraw(1);
  EXPECT_TRUE(thread->worldDraw(&recorder.worldDraw()));
  EXPECT_EQ(thread->getWorldDrawActive(), 0);
  // These switches are static and outlive the test, so world-only drawing is turned off again for
  // the tests that follow.
  krv::reinf::MeshFieldStatics::setOnlyWorldDraw(0);
  thread->close();
}

TEST_F(AdditionsTest, TheCheckAssertsBrokenValues)
{
  // Item 3 is the corner index and item 5 the angle. The angle's range is half open, from 0 up to
  // but not including 2 pi (about 6.283), so 7.0 and -0.1 break it on either side.
  const struct {
    std::size_t item;  // after the polyline part
    plat::DxfValue value;
    const wchar_t* expression;
  } cases[] = {
      {3, plat::DxfValue::ofInteger(plat::DxfValueType::Int16, -1), L"m_Vertex >= 0."},
      {5, plat::DxfValue::ofReal(7.0), L"m_Angle >= 0 && m_Angle < M_2PI"},
      {5, plat::DxfValue::ofReal(-0.1), L"m_Angle >= 0 && m_Angle < M_2PI"},
  };
  for (const auto& c : cases) {
    std::unique_ptr<KRV_CRcCoupling> read = readEdited([&c](std::vector<plat::DxfItem>& items, std::size_t own) {
      items[own + c.item].value = c.value;
    });
    // Cleared after reading, so that only what check() itself raises is counted.
    AssertionRecorder::raised().clear();
    read->check();
    ASSERT_EQ(AssertionRecorder::raised().size(), 1u) << c.item;
    EXPECT_EQ(AssertionRecorder::raised().front().expression, c.expression);

    // Switching the checks off must silence the same broken object. The switch is global; no
    // ASSERT stands before it is set back to 1, so a failed expectation can't leave it off.
    DebugCheckActive = 0;
    AssertionRecorder::raised().clear();
    read->check();
    EXPECT_TRUE(AssertionRecorder::raised().empty());
    DebugCheckActive = 1;
  }
  AssertionRecorder::raised().clear();
  // 6.28 lies just below 2 pi, so the largest angles still pass.
  KRV_CRcCoupling(AcDbObjectId::kNull, 2, AcGePoint3d(), 6.28).check();
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

TEST_F(AdditionsTest, TheListingPadsItsLabels)
{
  KRV_CRcCoupling coupling(AcDbObjectId::kNull, 3, AcGePoint3d(1, 2, 3), 0.5, L"M20", L"B500B");
  KRV_COStream out;
  out << coupling;
  const std::wstring text = out.getStr();
  using namespace krv::reinf;
  // Builds a label as the listing should print it. With the fallback texts each value begins 28
  // characters into its line: "Winkel" has 6 characters, plus the colon and 21 blanks.
  const auto line = [](unsigned id, const wchar_t* fallback, int blanks) {
    return L"\n" + std::wstring(krv_loadResString(id, fallback).GetString()) + L":" + std::wstring(blanks, L' ');
  };
  const std::wstring corner = line(kIdsCornerIndex, L"Index der Ecke", 13) + L"3";
  const std::wstring insertion = line(kIdsInsertionPoint, L"Einf\u00fcgepunkt", 15);
  const std::wstring angle = line(kIdsAngle, L"Winkel", 21);
  const std::wstring label = L"\nText:" + std::wstring(23, L' ') + L"M20";
  const std::wstring material = line(kIdsMaterial, L"Material", 19) + L"B500B";
  // Position 0 means that the listing opens with the line break of its first label.
  EXPECT_EQ(text.find(corner), 0u) << std::string(text.begin(), text.end());
  const std::size_t at = text.find(insertion);
  ASSERT_NE(at, std::wstring::npos);
  EXPECT_LT(at, text.find(angle));
  EXPECT_LT(text.find(angle), text.find(label));
  // Needed besides the order check above: a missing label gives npos, the largest value, which
  // would pass as standing after the angle.
  EXPECT_NE(text.find(label), std::wstring::npos);
  // The last match must end exactly where the text ends, so nothing, not even a line break, may
  // follow the material.
  EXPECT_EQ(text.size() - material.size(), text.rfind(material));
  out.del();
}
