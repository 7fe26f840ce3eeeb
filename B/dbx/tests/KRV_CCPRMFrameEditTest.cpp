// Editing detail frames with and without the companion application, and the
// host's queries during its commands.
#include "CommandBridgeTestSupport.h"
#include "KRV_CCPRMTestSupport.h"

#include "KRV_CProtExt.h"
#include "KRV_CDrawScaler.h"
#include "KRV_CRegion.h"
#include "krvb_companion.h"

#include "ap/messagesink.h"
#include "dbextents.h"
#include "db/dbidmap.h"
#include "db/dbline.h"
#include "ge/gemat3d.h"
#include "ge/geplane.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A companion application that records what reaches it.
class RecordingFrameExt : public KRV_CCPRMFrame2ARX {
public:
  // Names of the calls in the order they arrived. A call that throws leaves no entry, because note
  // throws before it appends.
  std::vector<std::string> calls;
  // Copied before note runs, so it holds the indices of the last move even when that move ended in
  // an exception.
  AcArray<int> movedIndices;
  bool throwing = false;

  Acad::ErrorStatus decomposeForSave(KRV_CCPRMFrame*, AcDb::AcDbDwgVersion, AcDbObject*&, AcDbObjectId&,
                                     Adesk::Boolean&) override
  {
    return note("decompose");
  }
  Acad::ErrorStatus erase(KRV_CCPRMFrame*, Adesk::Boolean) override { return note("erase"); }
  Acad::ErrorStatus explode(const KRV_CCPRMFrame*, AcDbVoidPtrArray&) override { return note("explode"); }
  Acad::ErrorStatus transformBy(KRV_CCPRMFrame*, const AcGeMatrix3d&) override { return note("transform"); }
  // Hands out one grip at (7, 8, 0), a place no corner of the 4 by 3 frame has, so a point found
  // there can only have come from here. The grip is appended before note and stays in the caller's
  // array.
  Acad::ErrorStatus getGripPoints(const KRV_CCPRMFrame*, AcDbGripDataPtrArray& grips, double, int,
                                  const AcGeVector3d&, int) override
  {
    auto* grip = new AcDbGripData();
    grip->setGripPoint(AcGePoint3d(7, 8, 0));
    grips.append(grip);
    return note("grips");
  }
  Acad::ErrorStatus moveGripPointsAt(KRV_CCPRMFrame*, const AcArray<int>& indices, const AcGeVector3d&,
                                     int) override
  {
    movedIndices = indices;
    return note("move");
  }

private:
  // Shared end of the overrides: it either throws with the call's name as message or records the
  // call and answers eOk.
  Acad::ErrorStatus note(const char* call)
  {
    if (throwing) throw std::runtime_error(call);
    calls.push_back(call);
    return Acad::eOk;
  }
};

// Keeps one frame, (0, 0) to (4, 3), open for write through each test. No companion extension is
// set here, so a test that wants one registers its own.
class CPRMFrameEditTest : public RcBaseDbTest {
protected:
  void SetUp() override
  {
    RcBaseDbTest::SetUp();
    registerCPRMClasses();
    KRV_CRegion::setProtExt(&bridge);
    // Cleared before the frame is made, so that a later look at the command line text finds only
    // what this test caused.
    plat::messageSink().clear();
    id = append(new KRV_CCPRMFrame(rectangle(0, 0, 4, 3), L"D1"));
    frame = openForWrite<KRV_CCPRMFrame>(id);
  }
  void TearDown() override
  {
    frame->close();
    KRV_CCPRMFrame::setProtExt(nullptr);
    // The registration is static while bridge is a member of the fixture, so it has to be taken
    // back before the fixture goes.
    KRV_CRegion::setProtExt(nullptr);
    krv::reinf::CompanionExtensions::viewObject = nullptr;
    RcBaseDbTest::TearDown();
  }
  // The status of getPointAt is dropped, so i must be below the number of vertices, which is 4 for
  // this frame.
  AcGePoint3d vertex(unsigned int i) const
  {
    AcGePoint3d p;
    frame->getPointAt(i, p);
    return p;
  }

  CommandBridge bridge;
  AcDbObjectId id;
  KRV_CCPRMFrame* frame = nullptr;
};

}  // namespace

TEST_F(CPRMFrameEditTest, WithoutTheCompanionApplicationTheFrameStaysAsItIs)
{
  EXPECT_EQ(frame->erase(), Acad::eCannotBeErasedByCaller);
  EXPECT_FALSE(frame->isErased());
  AcDbVoidPtrArray pieces;
  EXPECT_EQ(frame->explode(pieces), Acad::eCannotExplodeEntity);
  EXPECT_EQ(pieces.length(), 0);
  // The status alone would mislead: the call answers eOk, yet vertex 0 is still at (0, 0, 0) and
  // not at (5, 5, 0).
  EXPECT_EQ(frame->transformBy(AcGeMatrix3d::translation(AcGeVector3d(5, 5, 0))), Acad::eOk);
  EXPECT_EQ(vertex(0), AcGePoint3d(0, 0, 0));
  AcGePoint3dArray points;
  AcDbIntArray modes, geomIds;
  EXPECT_EQ(frame->getGripPoints(points, modes, geomIds), Acad::eOk);
  // Goes into the same array as the grip points above, so the one length check covers both calls.
  EXPECT_EQ(frame->getStretchPoints(points), Acad::eOk);
  EXPECT_EQ(points.length(), 0);
  AcDbIntArray indices;
  indices.append(0);
  EXPECT_EQ(frame->moveStretchPointsAt(indices, AcGeVector3d(1, 0, 0)), Acad::eOk);
  EXPECT_EQ(vertex(0), AcGePoint3d(0, 0, 0));
  AcDbObject* replacement = nullptr;
  AcDbObjectId replacementId;
  Adesk::Boolean exchange = false;
  EXPECT_EQ(frame->decomposeForSave(AcDb::kDHL_1015, replacement, replacementId, exchange), Acad::eOk);
  EXPECT_EQ(replacement, nullptr);
  AcDbIdMapping map;
  // Preset to a pointer that is not null, so the null found afterwards shows that the call itself
  // cleared it. The same is done for subWblockClone.
  AcDbObject* clone = frame;
  EXPECT_EQ(frame->subDeepClone(nullptr, clone, map), Acad::eOk);
  EXPECT_EQ(clone, nullptr);
  clone = frame;
  EXPECT_EQ(frame->subWblockClone(nullptr, clone, map), Acad::eOk);
  EXPECT_EQ(clone, nullptr);
  CLSID clsid{};
  EXPECT_EQ(frame->getClassID(&clsid), Acad::eOk);
  EXPECT_EQ(clsid, GUID_NULL);
  EXPECT_TRUE(frame->isPlanar());
  AcDbSpline* spline = nullptr;
  EXPECT_EQ(frame->getSpline(spline), Acad::eNotApplicable);
  // Starts at 1.0 so that the 0.0 below must have been written by the call.
  double start = 1.0;
  EXPECT_EQ(frame->getStartParam(start), Acad::eOk);
  EXPECT_EQ(start, 0.0);
  frame->list();
  EXPECT_TRUE(plat::messageSink().commandLineText().empty());
}

TEST_F(CPRMFrameEditTest, TheCompanionApplicationGetsTheEditingCalls)
{
  RecordingFrameExt ext;
  KRV_CCPRMFrame::setProtExt(&ext);
  EXPECT_EQ(frame->erase(), Acad::eOk);
  AcDbVoidPtrArray pieces;
  frame->explode(pieces);
  frame->transformBy(AcGeMatrix3d::kIdentity);
  AcGePoint3dArray points;
  // The frame has no separate extension call for stretch points: it asks for the grips, which is
  // why the list below says "grips", and returns their positions.
  EXPECT_EQ(frame->getStretchPoints(points), Acad::eOk);
  ASSERT_EQ(points.length(), 1);
  EXPECT_EQ(points[0], AcGePoint3d(7, 8, 0));
  AcDbIntArray indices;
  indices.append(3);
  indices.append(1);
  // A zero offset is answered with eOk without reaching the extension. Only the second move, by
  // (0, 2, 0), is recorded, so "move" stands once in the list below.
  EXPECT_EQ(frame->moveStretchPointsAt(indices, AcGeVector3d::kIdentity), Acad::eOk);
  EXPECT_EQ(frame->moveStretchPointsAt(indices, AcGeVector3d(0, 2, 0)), Acad::eOk);
  // The indices arrive as given, 3 before 1, neither sorted nor changed.
  EXPECT_EQ(ext.movedIndices, indices);
  AcDbObject* replacement = nullptr;
  AcDbObjectId replacementId;
  Adesk::Boolean exchange = false;
  frame->decomposeForSave(AcDb::kDHL_1015, replacement, replacementId, exchange);
  EXPECT_EQ(ext.calls, (std::vector<std::string>{"erase", "explode", "transform", "grips", "move", "decompose"}));
  CLSID clsid{};
  EXPECT_EQ(frame->getClassID(&clsid), Acad::eOk);
  EXPECT_EQ(plat::guidToString(clsid), L"{0053E7FF-2010-464B-8B6E-E7CF50709974}");

  // A failing interface is reported once per operation and answered with 2.
  ext.throwing = true;
  // The exception thrown in note does not leave transformBy; the frame turns it into a status.
  EXPECT_EQ(frame->transformBy(AcGeMatrix3d::kIdentity), Acad::eNotApplicable);
  EXPECT_EQ(frame->transformBy(AcGeMatrix3d::kIdentity), Acad::eNotApplicable);
  const std::wstring text = plat::messageSink().commandLineText();
  // First and last occurrence at the same position mean the message was printed once, although two
  // calls failed. The next line rules out that both searches simply found nothing.
  EXPECT_EQ(text.find(L"Kritischer Fehler in Tekoral"), text.rfind(L"Kritischer Fehler in Tekoral"));
  EXPECT_NE(text.find(L"Kritischer Fehler in Tekoral"), std::wstring::npos);
}

TEST_F(CPRMFrameEditTest, QueriesDuringHostCommands)
{
  AcDbExtents extents;
  // A known point put in beforehand: if the frame added its box, the maximum would move away from
  // (-100, -100, 0).
  extents.addPoint(AcGePoint3d(-100, -100, 0));
  bridge.command = L"3DORBIT";
  EXPECT_EQ(frame->getGeomExtents(extents), Acad::eOk);
  EXPECT_EQ(extents.minPoint(), AcGePoint3d(-100, -100, 0));
  EXPECT_EQ(extents.maxPoint(), AcGePoint3d(-100, -100, 0));
  // Otherwise what the frame draws, in the drawing's scale; commands are
  // told apart by letter case.
  bridge.command = L"3dorbit";
  const AcGeMatrix3d& scale = KRV_CDrawScaler::getScaleMatrix();
  // A fresh box is needed, since the first one already reaches to -100 and would hide the frame's
  // own minimum.
  AcDbExtents drawn;
  EXPECT_EQ(frame->getGeomExtents(drawn), Acad::eOk);
  EXPECT_EQ(drawn.minPoint(), AcGePoint3d(0, 0, 0).transformBy(scale));
  EXPECT_EQ(drawn.maxPoint(), AcGePoint3d(4, 3, 0).transformBy(scale));

  // A vertical line at x = 2 from y = -1 to y = 5 crosses the lower edge at y = 0 and the upper at
  // y = 3, hence two points. Its ends are scaled because the frame is met where it is drawn.
  AcDbLine line(AcGePoint3d(2, -1, 0).transformBy(scale), AcGePoint3d(2, 5, 0).transformBy(scale));
  AcGePoint3dArray points;
  EXPECT_EQ(frame->intersectWith(&line, AcDb::kOnBothOperands, points), Acad::eOk);
  EXPECT_EQ(points.length(), 2);
  const AcGePlane plane(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis);
  // During TRIM the overload with a projection plane refuses and appends nothing, though the same
  // line has just given two points without the plane.
  bridge.command = L"TRIM";
  AcGePoint3dArray projected;
  EXPECT_EQ(frame->intersectWith(&line, AcDb::kOnBothOperands, plane, projected), Acad::eNotApplicable);
  EXPECT_EQ(projected.length(), 0);
}
