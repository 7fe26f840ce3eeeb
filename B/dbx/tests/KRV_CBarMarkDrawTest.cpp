// When drawing a barmark does its bookkeeping: the companion application's
// drawing suppression, a layout export, its proxy-graphics modes, and the
// mesh type of a stirrup-mesh bar that no placed mesh carries yet.
#include "CommandBridgeTestSupport.h"
#include "KRV_CMeshRowTestSupport.h"
#include "KRV_CRcBMViewTestSupport.h"

#include "KRV_CAllLima.h"
#include "KRV_CMeshParam.h"
#include "KRV_CMeshPlaced.h"
#include "KRV_CPM.h"
#include "KRV_CStliTab.h"
#include "krvb_rcutils.h"

#include "gi/girecorder.h"

#include <memory>

namespace {

// The companion's view-object interface: suppresses drawing on request,
// reports a proxy-graphics mode and counts how often it was asked.
class DrawingCompanion : public ViewCompanion {
public:
  bool suppressDraw() override
  {
    ++asked;
    return suppress;
  }
  int getSaveMode() override { return saveMode; }
  bool suppress = false;
  int saveMode = 0;
  int asked = 0;
};

class BarMarkDrawTest : public BMViewDbTest {
protected:
  void SetUp() override
  {
    BMViewDbTest::SetUp();
    KRV_CViewObject::setProtExt(&companion);
    KRV_CBarMark::setProtExt(&bridge);
    KRV_CRegion::setProtExt(&commands);
  }
  void TearDown() override
  {
    KRV_CRegion::setProtExt(nullptr);
    KRV_CViewObject::setExportLayoutIsActive(false);
    KRV_CStliTab::destroy();
    BMViewDbTest::TearDown();
  }

  const KRV_CAllLima::Names& usedStdMeshes() { return KRV_CMeshParam::instance(nullptr)->getAllLima().usedStdMeshes(); }

  DrawingCompanion companion;
  BarMarkBridge bridge;
  CommandBridge commands;
};

TEST_F(BarMarkDrawTest, SuppressedDrawingAndALayoutExportLeaveTheBarmarkAlone)
{
  const AcDbObjectId point = addPoint();
  const AcDbObjectId withViews = addBarMark(L"3", {point});
  const AcDbObjectId withoutViews = addBarMark(L"4");

  struct Case {
    const char* name;
    bool suppress;
    bool exporting;
  };
  for (const Case& c : {Case{"the companion suppresses drawing", true, false},
                        Case{"a layout is exported", false, true}}) {
    companion.suppress = c.suppress;
    KRV_CViewObject::setExportLayoutIsActive(c.exporting);
    regenerate(withViews);
    // The barmark itself asks the companion.
    companion.asked = 0;
    regenerate(withoutViews);
    EXPECT_EQ(companion.asked, 1) << c.name;
    EXPECT_FALSE(registered(withViews)) << c.name;
    EXPECT_FALSE(isErased(withoutViews)) << c.name;
    EXPECT_EQ(bridge.erases, 0) << c.name;
  }

  companion.suppress = false;
  KRV_CViewObject::setExportLayoutIsActive(false);
  regenerate(withViews);
  regenerate(withoutViews);
  EXPECT_TRUE(registered(withViews));
  EXPECT_TRUE(isErased(withoutViews));
  EXPECT_EQ(bridge.erases, 1);
}

TEST_F(BarMarkDrawTest, ProxyGraphicsAreLeftOutInTheCompanionsModesOneAndFive)
{
  const AcDbObjectId point = addPoint();
  const AcDbObjectId id = addBarMark(L"6", {point});
  ASSERT_EQ(db->setSaveproxygraphics(1), Acad::eOk);
  struct Case {
    int mode;
    bool written;
  };
  for (const Case& c : {Case{0, true}, Case{1, false}, Case{2, true}, Case{5, false}, Case{6, true}}) {
    companion.saveMode = c.mode;
    KRV_CBarMark* barMark = openForWrite<KRV_CBarMark>(id);
    plat::gi::Recorder recorder;
    barMark->saveAs(&recorder.worldDraw(), AcDb::kR12Save);
    // Only the drawing pass of the proxy graphics registers the barmark.
    EXPECT_EQ(krv_RcEnginePM()->contains(barMark), c.written) << c.mode;
    if (krv_RcEnginePM()->contains(barMark)) krv_RcEnginePM()->remove(barMark);
    barMark->close();
    EXPECT_TRUE(recorder.displayList().empty()) << c.mode;
  }
}

TEST_F(BarMarkDrawTest, AStirrupMeshBarWithoutPlacedMeshesEntersItsMeshTypeAsUsed)
{
  KRV_MeshInfo known;
  known.m_Type = L"Q257A";
  known.m_MaxLength = 6.0;
  krvAddUniqueName(KRV_CStliTab::instance(), known);
  const AcDbObjectId point = addPoint();

  // A type the catalogue knows is used as it is; the catalogue keeps its record.
  regenerate(addBarMark(L"M1", {point}, L"Q257A"));
  EXPECT_EQ(usedStdMeshes(), (KRV_CAllLima::Names{L"Q257A"}));
  const KRV_CStliTab* catalogue = KRV_CStliTab::instance();
  ASSERT_EQ(catalogue->meshCount(), 1);
  EXPECT_DOUBLE_EQ(catalogue->meshAt(0).m_MaxLength, 6.0);

  // An unknown stirrup-mesh type is used without its suffix, and the
  // catalogue gets an empty record of that name.
  regenerate(addBarMark(L"M2", {point}, L"Z9-BT"));
  EXPECT_EQ(usedStdMeshes(), (KRV_CAllLima::Names{L"Q257A", L"Z9"}));
  ASSERT_EQ(catalogue->meshCount(), 2);
  EXPECT_EQ(catalogue->meshAt(1).m_Type, CString(L"Z9"));
  EXPECT_DOUBLE_EQ(catalogue->meshAt(1).m_MaxLength, 0.0);
  EXPECT_DOUBLE_EQ(catalogue->meshAt(1).m_Diameter[0], 0.0);
  EXPECT_EQ(catalogue->meshAt(1).m_KindOfMesh, KRV_MeshInfo::kStandardMesh);
}

TEST_F(BarMarkDrawTest, AStirrupMeshTypeIsNotEnteredWhenPlacedOrDuringOrbitAndWriteBlock)
{
  const AcDbObjectId point = addPoint();

  // A placed mesh carries the label.
  std::unique_ptr<KRV_CMeshPlaced> placed = meshrowtest::makeMesh(L"M5", 2.0, 1.0);
  ASSERT_TRUE(krv_getPM()->add(placed.get()));
  regenerate(addBarMark(L"M5", {point}, L"R1"));
  EXPECT_TRUE(usedStdMeshes().empty());

  // While the 3D orbit runs or a block is written.
  for (const wchar_t* command : {L"3DORBIT", L"WBLOCK"}) {
    commands.command = command;
    regenerate(addBarMark(L"M6", {point}, L"R2"));
    EXPECT_TRUE(usedStdMeshes().empty()) << CString(command);
  }
  commands.command = L"MOVE";

  // Without the companion's barmark interface.
  KRV_CBarMark::setProtExt(nullptr);
  const AcDbObjectId alone = addBarMark(L"M7", {point}, L"R3");
  regenerate(alone);
  EXPECT_TRUE(usedStdMeshes().empty());

  KRV_CBarMark::setProtExt(&bridge);
  regenerate(alone);
  EXPECT_EQ(usedStdMeshes(), (KRV_CAllLima::Names{L"R3"}));
  EXPECT_EQ(KRV_CStliTab::instance()->meshCount(), 1);
  krv_getPM()->remove(placed.get());
}

}  // namespace
