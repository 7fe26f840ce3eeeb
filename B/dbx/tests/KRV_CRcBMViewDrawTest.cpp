/*
 * Checks what a full regeneration of a view shows and when it shows nothing. The fixture adds an
 * L-shaped view with a style, draws it through a recorder, and returns the lines, arcs and texts
 * in model units. Between draws the tests change the view, its barmark, its one-time drawing flags
 * or static switches, then compare the results. A view opened plainly for read cannot change
 * itself while drawing; one opened in a transaction can, which is what the erasing of orphans
 * needs.
 */
#include "KRV_CRcBMViewDrawTestSupport.h"

#include "KRV_CAcMeshField.h"
#include "KRV_CMeshStyle.h"

#include "db/dbtrans.h"

namespace {

class BMViewDrawEntryTest : public BMViewDrawTest {
protected:
  void TearDown() override
  {
    // The set of visible labels is static and would outlive the test, hiding views in the ones
    // after it.
    KRV_CAcMeshField::getStaticVisibleLabels().clear();
    BMViewDrawTest::TearDown();
  }

  // An L-shaped view of that kind with the style "STANDARD".
  AcDbObjectId addStyledView(KRV_CViewObject::ViewType type = KRV_CViewObject::kOrig_BM, double scale = 1.0)
  {
    // Several views in one test share the one style. A new barmark, however, is made by every
    // addView(), and barMarkId then names the latest.
    if (styleId.isNull()) addStyle()->close();
    const AcDbObjectId id = addView({{0, 0}, {10, 0}, {10, -5}}, 3, {}, type);
    KRV_CRcBMView* view = openObj(id);
    view->setRcStyleId(styleId);
    view->setScaleFactor(scale);
    view->close();
    return id;
  }

  // One regeneration of the view, opened for read.
  Drawn regen(const AcDbObjectId& id)
  {
    KRV_CRcBMView* view = openObj(id, AcDb::kForRead);
    plat::gi::Recorder recorder(options(), {plat::gi::ViewportSpec()});
    recorder.draw(view);
    view->close();
    return collect(recorder);
  }

  // One regeneration of the view opened in a host transaction, which
  // lets the view open itself for write.
  Drawn regenInTransaction(const AcDbObjectId& id)
  {
    acdbTransactionManager->startTransaction();
    AcDbObject* obj = nullptr;
    // A failed open is reported here without leaving the function, so the transaction is still
    // ended below.
    EXPECT_EQ(acdbTransactionManager->getObject(obj, id, AcDb::kForRead), Acad::eOk);
    plat::gi::Recorder recorder(options(), {plat::gi::ViewportSpec()});
    if (obj) recorder.draw(static_cast<AcDbEntity*>(obj));
    // Ending the transaction closes the object; from here on only the recorder is read.
    acdbTransactionManager->endTransaction();
    return collect(recorder);
  }

  static bool barDrawn(const Drawn& drawn)
  {
    // The two ends of the bar are tested and not the corner (10, 0), which is rounded when the bar
    // is drawn as an outline.
    return hasPoint(drawn, AcGePoint3d(0, 0, 0)) && hasPoint(drawn, AcGePoint3d(10, -5, 0));
  }
};

}  // namespace

TEST_F(BMViewDrawEntryTest, AViewDrawsItsBarThroughTheViewportDraw)
{
  const AcDbObjectId id = addStyledView();
  EXPECT_TRUE(barDrawn(regen(id)));
}

// A view that its barmark no longer lists draws nothing in any of the steps. It is erased only
// when a companion is present, the view can be opened for write and no undo is running; the steps
// add these conditions one at a time.
TEST_F(BMViewDrawEntryTest, AnOrphanedViewDrawsNothingAndErasesItselfThroughTheCompanion)
{
  ViewCompanion companion;
  const AcDbObjectId id = addStyledView();
  {
    KRV_CBarMark* mark = openObj<KRV_CBarMark>(barMarkId);
    mark->getViewIdsNc().removeAll();
    mark->close();
  }
  // Without the companion the view is left alone.
  EXPECT_TRUE(regen(id).lines.empty());
  EXPECT_EQ(companion.erases, 0);

  // The companion is set in both places before the drawing that is meant to use it.
  KRV_CViewObject::setProtExt(&companion);
  krv::reinf::CompanionExtensions::viewObject = &companion;
  // A view drawn while it is open for read cannot be opened for write.
  EXPECT_TRUE(regen(id).lines.empty());
  EXPECT_EQ(companion.erases, 0);
  // Not while an undo runs.
  KRV_VUVTransactionManager::setUndoRedoActiveFlag(L"UNDO");
  EXPECT_TRUE(regenInTransaction(id).lines.empty());
  EXPECT_EQ(companion.erases, 0);
  // The flag is static, so it has to be cleared for the last step to reach the erasure.
  KRV_VUVTransactionManager::setUndoRedoActiveFlag(nullptr);
  EXPECT_TRUE(regenInTransaction(id).lines.empty());
  EXPECT_EQ(companion.erases, 1);
}

// A null view entry (a link read that named what a view is not leaves one)
// lists no view: the view draws as its copies saved and read back do.
TEST_F(BMViewDrawEntryTest, ABarmarkListingOnlyNullViewsOrphansItsView)
{
  const AcDbObjectId id = addStyledView();
  KRV_CBarMark* mark = openObj<KRV_CBarMark>(barMarkId);
  AcArray<AcDbObjectId>& views = mark->getViewIdsNc();
  views.removeAll();
  // The list now has a length of 1 but names no view, so a test on its length alone would still
  // draw the bar.
  views.append(AcDbObjectId::kNull);
  mark->close();
  EXPECT_TRUE(regen(id).lines.empty());
}

// The barmark still lists this view; the scale of 0 alone makes it an orphan and gets it erased.
TEST_F(BMViewDrawEntryTest, AFormworkViewOfScaleZeroIsAnOrphan)
{
  ViewCompanion companion;
  KRV_CViewObject::setProtExt(&companion);
  krv::reinf::CompanionExtensions::viewObject = &companion;
  const AcDbObjectId id = addStyledView(KRV_CViewObject::kFormwork_BM, 0.0);
  EXPECT_TRUE(regenInTransaction(id).lines.empty());
  EXPECT_EQ(companion.erases, 1);
}

// A scale of 0 suppresses the bar until both the dimensions and the block are left out. One of the
// two flags is not enough.
TEST_F(BMViewDrawEntryTest, AnOriginalOfScaleZeroDrawsNoBarUnlessBlockAndDimensionsAreLeftOut)
{
  const AcDbObjectId id = addStyledView(KRV_CViewObject::kOrig_BM, 0.0);
  EXPECT_FALSE(barDrawn(regen(id)));
  {
    KRV_CRcBMView* view = openObj(id);
    view->nextWdNoDim();
    view->close();
  }
  EXPECT_FALSE(barDrawn(regen(id)));
  {
    KRV_CRcBMView* view = openObj(id);
    // Only the block flag is added here, so the dimension flag set earlier must have survived the
    // regeneration in between.
    view->nextWdNoBlock();
    view->close();
  }
  EXPECT_TRUE(barDrawn(regen(id)));
  KRV_CRcBMView* view = openObj(id, AcDb::kForRead);
  // Drawing must not repair the stored factor: it is still 0 afterwards.
  EXPECT_EQ(view->getScaleFactorRaw(), 0.0);
  view->close();
}

TEST_F(BMViewDrawEntryTest, ALayingUnitViewAndATextBlockOnlyDrawDrawNoBar)
{
  EXPECT_FALSE(barDrawn(regen(addStyledView(KRV_CViewObject::kVE_BM))));
  const AcDbObjectId id = addStyledView();
  KRV_CRcBMView* view = openObj(id);
  view->nextWdOnlyTextBlock();
  view->close();
  EXPECT_FALSE(barDrawn(regen(id)));
}

TEST_F(BMViewDrawEntryTest, WithoutAStyleOrWhileALayoutIsExportedNothingIsDrawn)
{
  const AcDbObjectId plain = addView({{0, 0}, {10, 0}, {10, -5}});
  EXPECT_TRUE(regen(plain).lines.empty());
  const AcDbObjectId id = addStyledView();
  KRV_CViewObject::setExportLayoutIsActive(true);
  EXPECT_TRUE(regen(id).lines.empty());
  // The switch is static and applies to all views, so it is turned off before the same view is
  // shown to draw again.
  KRV_CViewObject::setExportLayoutIsActive(false);
  EXPECT_TRUE(barDrawn(regen(id)));
}

// An empty set of visible labels hides nothing. Once it holds an entry, a mesh view is drawn only
// if its own label is in the set: with 8 alone the view labelled 7 vanishes, bar included, and
// adding 7 brings it back.
TEST_F(BMViewDrawEntryTest, AStirrupMeshViewDrawsItsMeshLabelBlockUnlessItsLabelIsNotShown)
{
  // The mesh style class is registered before a style of that class is looked up.
  KRV_CMeshStyle::rxInit();
  const AcDbObjectId meshStyle = get_MeshStyleObj(L"KRVI25", db, nullptr);
  ASSERT_FALSE(meshStyle.isNull());
  const AcDbObjectId id = addView({{0, 0}, {10, 0}, {10, -5}});
  {
    KRV_CBarMark* mark = openObj<KRV_CBarMark>(barMarkId);
    mark->setSMTypeDBX(L"Q188");
    mark->getLabelNc() = L"7";
    mark->close();
    KRV_CRcBMView* view = openObj(id);
    view->setRcStyleId(meshStyle);
    view->close();
  }
  auto showsLabel = [](const Drawn& drawn) {
    for (const std::wstring& t : drawn.texts)
      if (t.find(L"7") != std::wstring::npos) return true;
    return false;
  };
  const Drawn all = regen(id);
  EXPECT_TRUE(barDrawn(all));
  EXPECT_TRUE(showsLabel(all));
  KRV_CAcMeshField::getStaticVisibleLabels().insert(L"8");
  EXPECT_TRUE(regen(id).lines.empty());
  KRV_CAcMeshField::getStaticVisibleLabels().insert(L"7");
  EXPECT_TRUE(showsLabel(regen(id)));
}

// Leaving out the block, or being a formwork view, removes the label text but not the bar of the
// formwork view.
TEST_F(BMViewDrawEntryTest, TheLabelBlockShowsTheLabelExceptOnFormworkViewsAndWhenLeftOut)
{
  const AcDbObjectId id = addStyledView();
  {
    KRV_CBarMark* mark = openObj<KRV_CBarMark>(barMarkId);
    mark->getLabelNc() = L"17";
    mark->close();
  }
  auto showsLabel = [](const Drawn& drawn) {
    for (const std::wstring& t : drawn.texts)
      if (t == L"17") return true;
    return false;
  };
  EXPECT_TRUE(showsLabel(regen(id)));
  {
    KRV_CRcBMView* view = openObj(id);
    view->nextWdNoBlock();
    view->close();
  }
  EXPECT_FALSE(showsLabel(regen(id)));

  const AcDbObjectId formwork = addStyledView(KRV_CViewObject::kFormwork_BM);
  {
    // The formwork view has a new barmark, so the label has to be entered again.
    KRV_CBarMark* mark = openObj<KRV_CBarMark>(barMarkId);
    mark->getLabelNc() = L"17";
    mark->close();
  }
  const Drawn drawn = regen(formwork);
  EXPECT_TRUE(barDrawn(drawn));
  EXPECT_FALSE(showsLabel(drawn));
}

TEST_F(BMViewDrawEntryTest, EndMarkersAreDrawnAtTheirEndsUnlessOnlyTheOutlineIsWanted)
{
  const AcDbObjectId id = addStyledView();
  // The line count without a marker is the base against which the next draw is measured.
  const size_t plain = regen(id).lines.size();
  {
    KRV_CRcBMView* view = openObj(id);
    view->getEndMarkerNc().setEndMarkerExist(1, Adesk::kTrue);
    view->getEndMarkerNc().setVecEndMarker(1, 0, AcGeVector3d(2, 2, 0));
    view->close();
  }
  EXPECT_GT(regen(id).lines.size(), plain);
  // With only the outline wanted the marker makes no difference.
  {
    KRV_CRcBMView* view = openObj(id);
    // The flag is set once and covers both counts that follow, one with the marker and one
    // without.
    view->nextWdOutLine();
    view->close();
  }
  const size_t withMarker = regen(id).lines.size();
  {
    KRV_CRcBMView* view = openObj(id);
    view->getEndMarkerNc().setEndMarkerExist(1, Adesk::kFalse);
    view->close();
  }
  EXPECT_EQ(regen(id).lines.size(), withMarker);
}

TEST_F(BMViewDrawEntryTest, LegDimensionsAreDrawnOnExtractViewsOnly)
{
  // Every call makes a new view with its own barmark, so the text counts differ only by the number
  // of dimension values given.
  auto texts = [this](KRV_CViewObject::ViewType type, size_t dims) {
    const AcDbObjectId id = addStyledView(type);
    {
      KRV_CBarMark* mark = openObj<KRV_CBarMark>(barMarkId);
      mark->getDimDataNc().m_VecDimValues.assign(dims, KRV_CDimValues());
      mark->close();
    }
    return regen(id).texts.size();
  };
  EXPECT_GT(texts(KRV_CViewObject::kOrig_BM, 2), texts(KRV_CViewObject::kOrig_BM, 0));
  EXPECT_EQ(texts(KRV_CViewObject::kFormwork_BM, 2), texts(KRV_CViewObject::kFormwork_BM, 0));
}

namespace {

// Collects the barmarks reported as drawn, so that a test can count the reports.
class DrawnBarMarkBridge : public BarMarkBridge {
public:
  void barMarkDrawn(const KRV_CBarMark* barMark) override { drawn.push_back(barMark); }
  std::vector<const KRV_CBarMark*> drawn;
};

// Does nothing and returns neutral values. The test needs it only to be registered.
class MeshFieldPresence : public KRV_CMeshField2ARX {
public:
  void createProjectData(KRV_CAllLima*) override {}
  void releaseProjectData(void**) override {}
  int diameterToPopup(KRV_CListenMatte_DCL*, double) override { return -1; }
  void reportUnlistedDiameter(double, double) override {}
  double popupToDiameter(KRV_CListenMatte_DCL*, int) override { return 0.0; }
  void fillStliTab(KRV_CStliTab*) override {}
  int getWipeOutMode() override { return 0; }
  void initMesh(KRV_CMesh*, const CString*, const CString*, const double*, const double*) override {}
};

}  // namespace

// The report needs both companions: with the barmark bridge alone nothing is sent. With both
// present, one draw of an original view sends one report.
TEST_F(BMViewDrawEntryTest, DrawingAnOriginalViewNotifiesTheBarmarkCompanionWhenBothCompanionsArePresent)
{
  DrawnBarMarkBridge bridge;
  MeshFieldPresence meshField;
  KRV_CBarMark::setProtExt(&bridge);
  const AcDbObjectId original = addStyledView();
  regen(original);
  EXPECT_TRUE(bridge.drawn.empty());

  KRV_CAcMeshField::setProtExt(&meshField);
  regen(original);
  EXPECT_EQ(bridge.drawn.size(), 1u);
  // Copies are not reported, nor is a drawing without the label block.
  regen(addStyledView(KRV_CViewObject::kCopy_BM));
  EXPECT_EQ(bridge.drawn.size(), 1u);
  {
    KRV_CRcBMView* view = openObj(original);
    view->nextWdNoBlock();
    view->close();
  }
  regen(original);
  // The static pointer is cleared while the local object it names still exists.
  KRV_CAcMeshField::setProtExt(nullptr);
  EXPECT_EQ(bridge.drawn.size(), 1u);
}
