#include "KRV_CRcSLViewTestSupport.h"

#include "KRV_CPM.h"
#include "krvb_globals.h"
#include "krvb_rcutils.h"

#include "KRV_CDrawScaler.h"
#include "KRV_CGiWorldDraw.h"

#include "KRV_CRcStyle.h"

#include "db/dbdict.h"
#include "dbextents.h"
#include "gi/girecorder.h"

#include <variant>

#include <cmath>

namespace {

class SLViewDrawTest : public SLViewDbTest {
protected:
  void SetUp() override
  {
    SLViewDbTest::SetUp();
    KRV_CGiViewportDraw::rxInit();
  }

  // A style in the drawing's style dictionary.
  AcDbObjectId addStyle()
  {
    KRV_CRcStyle::rxInit();
    AcDbDictionary* nod = nullptr;
    EXPECT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
    auto* dict = new AcDbDictionary();
    AcDbObjectId dictId, styleId;
    nod->setAt(kKrvRcStyleDict, dict, dictId);
    auto* style = new KRV_CRcStyle();
    dict->setAt(L"STD", style, styleId);
    style->close();
    dict->close();
    nod->close();
    return styleId;
  }

  // The texts one regeneration draws.
  std::vector<std::wstring> textsOf(AcDbObjectId id)
  {
    AcDbObject* obj = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForWrite), Acad::eOk);
    plat::gi::RecorderOptions options;
    options.database = db;
    plat::gi::Recorder recorder(options, {plat::gi::ViewportSpec()});
    recorder.draw(static_cast<AcDbEntity*>(obj));
    obj->close();
    std::vector<std::wstring> texts;
    for (const plat::gi::DisplayEntry& entry : recorder.displayList())
      if (const auto* text = std::get_if<plat::gi::Text>(&entry.primitive)) texts.push_back(text->text);
    return texts;
  }

  // One regeneration of the view as the host does it.
  void regen(AcDbObjectId id, bool dragging = false, AcGiRegenType type = kAcGiStandardDisplay)
  {
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForWrite), Acad::eOk);
    plat::gi::RecorderOptions options;
    options.database = db;
    options.dragging = dragging;
    options.regenType = type;
    plat::gi::Recorder recorder(options, {plat::gi::ViewportSpec()});
    recorder.draw(static_cast<AcDbEntity*>(obj));
    obj->close();
  }

  // A view with that label and n child slots.
  AcDbObjectId addSL(const wchar_t* label, int children)
  {
    KRV_CRcSLView* view = newSL({{0, 0}, {10, 0}}, label);
    for (int i = 0; i < children; ++i) view->getChildIdListNc().append(addPoint());
    return append(view);
  }

  std::size_t offsetsOf(AcDbObjectId id)
  {
    const KRV_CRcSLView* view = openObj<KRV_CRcSLView>(id, AcDb::kForRead);
    const std::size_t n = view->getLLOffset().size();
    const_cast<KRV_CRcSLView*>(view)->close();
    return n;
  }
};

}  // namespace

// The offsets of the lap texts are the record's: a regeneration of any kind
// leaves them as they are, whether they match the gaps between the children
// or not, so that drawing a view changes nothing it files.
TEST_F(SLViewDrawTest, RegenerationsLeaveTheLapOffsetsAsTheyAre)
{
  const AcDbObjectId four = addSL(L"1", 4);
  const AcDbObjectId none = addSL(L"2", 0);
  for (AcGiRegenType type : {kAcGiStandardDisplay, kAcGiHideOrShadeCommand}) {
    regen(four, false, type);
    regen(none, false, type);
    EXPECT_EQ(offsetsOf(four), 0u) << type;
    EXPECT_EQ(offsetsOf(none), 0u) << type;
  }
}

TEST_F(SLViewDrawTest, DrawingResetsTheHotGripOutsideDragsAndRegistersBarmarkLessViews)
{
  const AcDbObjectId id = addSL(L"3", 2);
  HotGripSL.get(nullptr) = 5;
  regen(id, true);
  EXPECT_EQ(HotGripSL.get(nullptr), 5);
  EXPECT_TRUE(krv_getNSPM()->positions().empty());
  regen(id);
  regen(id);
  EXPECT_EQ(HotGripSL.get(nullptr), -1);
  ASSERT_EQ(krv_getNSPM()->positions().size(), 1u);
  EXPECT_EQ(krv_getNSPM()->positions().begin()->second.size(), 1u);

  // The module's recording draws leave the hot grip alone.
  HotGripSL.get(nullptr) = 5;
  KRV_CRcSLView* view = openObj<KRV_CRcSLView>(id);
  KRV_CGiViewportDraw recording(AcDbObjectId::kNull, kAcGiStandardDisplay, 1, KRV_CGiCommonDraw::kAllMarkers);
  view->commonDraw(&recording);
  view->close();
  EXPECT_EQ(HotGripSL.get(nullptr), 5);
  HotGripSL.get(nullptr) = -1;
}

TEST_F(SLViewDrawTest, TheBlockAngleIsTheViewportsAngleAfterTheViewsTurnedIntoOneTurn)
{
  KRV_CRcSLView view(KRV_CViewObject::kOrig_SL, AcGePoint3d(1, 2, 0), 5.0);
  view.getSLSoBDataIdNc(AcDbObjectId::kNull).setAngle4Block(2.0);
  EXPECT_NEAR(view.getAngle4TextBlock(), 7.0 - 2.0 * M_PI, 1e-12);
  EXPECT_EQ(view.getPt4TextBlock(), AcGePoint3d(1, 2, 0));
  EXPECT_EQ(view.drawSetList(), 0);
  view.getChildIdListNc().append(AcDbObjectId::kNull);
  view.getChildIdListNc().append(AcDbObjectId::kNull);
  EXPECT_EQ(view.drawSetList(), 0);  // no label
}

TEST_F(SLViewDrawTest, OnlyALabelledViewOfSeveralGroupsDrawsItsLabelBlock)
{
  const AcDbObjectId style = addStyle();
  const AcDbObjectId two = addSL(L"5", 2);
  const AcDbObjectId one = addSL(L"6", 1);
  const AcDbObjectId unlabelled = addSL(L"", 3);
  for (const AcDbObjectId& id : {two, one, unlabelled}) {
    KRV_CRcSLView* view = openObj<KRV_CRcSLView>(id);
    view->setRcStyleId(style);
    view->close();
  }
  const std::vector<std::wstring> texts = textsOf(two);
  EXPECT_NE(std::find(texts.begin(), texts.end(), L"5"), texts.end());
  EXPECT_TRUE(textsOf(one).empty());
  EXPECT_TRUE(textsOf(unlabelled).empty());

  // The label block alone has extents around the insertion point.
  KRV_CRcSLView* view = openObj<KRV_CRcSLView>(two);
  AcDbExtents ext;
  AcGePoint3d base;
  ASSERT_EQ(view->getGeomExtentsOnlyTextBlock(ext, 0.0, base, 0), Acad::eOk);
  EXPECT_LT(ext.minPoint().x, ext.maxPoint().x);
  EXPECT_EQ(view->getDrawGroupLineBetween(), 1);
  view->close();
}

TEST_F(SLViewDrawTest, TheGroupLineEndsAtItsFirstCrossingWithTheLabelBlock)
{
  // A straight laying line whose label block sits on it near its start:
  // the group line is the chord from the start to the block's first line
  // it crosses, not the whole laying line, and not where it passes a text.
  const AcDbObjectId style = addStyle();
  const AcDbObjectId id = addSL(L"5", 2);
  KRV_CRcSLView* view = openObj<KRV_CRcSLView>(id);
  view->setRcStyleId(style);
  view->close();
  AcDbObject* obj = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForWrite), Acad::eOk);
  plat::gi::RecorderOptions options;
  options.database = db;
  options.dragging = true;
  plat::gi::Recorder recorder(options, {plat::gi::ViewportSpec()});
  recorder.draw(static_cast<AcDbEntity*>(obj));
  obj->close();
  const AcGeMatrix3d toModel = KRV_CDrawScaler::getScaleMatrixInverse();
  std::vector<AcGePoint3d> first;
  std::vector<AcGePoint3d> texts;
  for (const plat::gi::DisplayEntry& entry : recorder.displayList()) {
    if (const auto* line = std::get_if<plat::gi::Polyline>(&entry.primitive))
      if (first.empty()) first = line->points;
    if (const auto* text = std::get_if<plat::gi::Text>(&entry.primitive)) texts.push_back(text->position);
  }
  for (AcGePoint3d& p : first) p.transformBy(toModel);
  ASSERT_EQ(first.size(), 2u);
  EXPECT_NEAR(first[0].distanceTo(AcGePoint3d(0, 0, 0)), 0.0, 1e-12);
  EXPECT_NEAR(first[1].x, 0.74375, 1e-9);
  EXPECT_NEAR(first[1].y, 0.0, 1e-12);
  // The chord runs past where texts of the block start.
  ASSERT_FALSE(texts.empty());
  bool passesAText = false;
  for (AcGePoint3d p : texts) {
    p.transformBy(toModel);
    passesAText = passesAText || (p.x > 0.0 && p.x < first[1].x);
  }
  EXPECT_TRUE(passesAText);
}
