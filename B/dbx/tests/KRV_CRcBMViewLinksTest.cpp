/*
 * Checks how a bending-shape view shares data with the barmark it is linked to: bar ends, stage,
 * layer and position in the barmark's list of views. The tests build views and barmarks in memory,
 * append those that must be reached by id, change one side, and read the other side back. Which
 * side a change lands on depends on the view's kind and on whether a formwork view has taken its
 * own pair of bar ends. Objects are closed between steps, because a change that passes through the
 * link has to open the other object itself. Styles from a companion, bending symbols and the
 * printed listing are covered as well.
 */
#include "KRV_CRcBMViewTestSupport.h"

#include "KRV_CBarEndDef.h"
#include "KRV_CHookBarEnd.h"
#include "KRV_CRcParam.h"
#include "KRV_CRcStyle.h"
#include "RcStyleTestSupport.h"

#include "db/dbsymtb.h"
#include "gi/girecorder.h"

#include <memory>

namespace {

using VO = KRV_CViewObject;
using E = KRV_CBarEnd;

// Extends the database fixture with the style class and with a barmark that has a hook at both
// ends, the common starting point of the link tests.
class BMViewLinksTest : public BMViewDbTest {
protected:
  void SetUp() override
  {
    BMViewDbTest::SetUp();
    KRV_CRcStyle::rxInit();
    // A class registered by rxInit is not part of the runtime class tree until the hierarchy is
    // rebuilt, so this has to follow the registration.
    acrxBuildClassHierarchy();
  }

  // A barmark in model space with hooks at both ends, shape B1.
  AcDbObjectId addHookedBarMark(const wchar_t* meshType = L"")
  {
    KRV_CBarMark* barMark = newBarMark(KRV_CNBEnums::ShapeForm(0));
    barMark->barEndDef().setStart(std::make_unique<KRV_CAngleHookBarEnd>(E::kLeft, 10.0));
    barMark->barEndDef().setEnd(std::make_unique<KRV_CAngleHookBarEnd>(E::kRight, 10.0));
    barMark->setSMTypeDBX(meshType);
    return append(barMark);
  }
};

}  // namespace

TEST_F(BMViewLinksTest, TheBarEndsInUseAreTheBarmarksWhileTheViewFollowsIt)
{
  const AcDbObjectId barMark = addHookedBarMark();
  KRV_CRcBMView* view = newView({{0, 0}, {1, 0}}, VO::kFormwork_BM);
  // From here the view answers from the barmark. It owns no pair yet, so the two hooks counted
  // below can come from nowhere else.
  view->setBarMarkId(barMark);
  EXPECT_TRUE(view->hasHook(true));
  EXPECT_FALSE(view->hasCoupler(true));
  EXPECT_EQ(view->getNrOfHooks(), 2u);
  EXPECT_EQ(view->barEndDefOwned(), nullptr);

  // A formwork view with its own pair takes a copy, then answers from it.
  view->setExInFwReestablish(0);
  ASSERT_NE(view->barEndDefOwned(), nullptr);
  // The flag picks the bar end, true for the start and false for the end. The view's copy drops
  // from two hooks to one while the barmark keeps both.
  view->removeHook(true);
  EXPECT_FALSE(view->hasHook(true));
  EXPECT_EQ(view->getNrOfHooks(), 1u);
  KRV_CBarMark* read = openObj<KRV_CBarMark>(barMark, AcDb::kForRead);
  EXPECT_EQ(read->barEndDef().numberOfHooks(), 2u);
  // Closed before the next removal, which changes this same barmark and could not open it for
  // writing while a reader holds it.
  read->close();

  // A following view changes its barmark's pair.
  KRV_CRcBMView* following = newView({{0, 0}, {1, 0}}, VO::kOrig_BM);
  following->setBarMarkId(barMark);
  following->removeHook(false);
  read = openObj<KRV_CBarMark>(barMark, AcDb::kForRead);
  EXPECT_FALSE(read->barEndDef().getEnd().isHook());
  EXPECT_TRUE(read->barEndDef().getStart().isHook());
  read->close();
  delete following;

  // Only formwork views stop following.
  KRV_CRcBMView* orig = newView({{0, 0}, {1, 0}}, VO::kOrig_BM);
  // The request is ignored for this kind, so the value still reads 1 afterwards.
  orig->setExInFwReestablish(0);
  EXPECT_EQ(orig->getExInFwReestablish(), 1);
  delete orig;
  delete view;
}

// Drawing reads the bar ends: the barmark open for reading elsewhere gives
// the same bar, hooks and all.
TEST_F(BMViewLinksTest, AViewFollowingItsBarmarkDrawsTheBarmarksHooksWhileTheBarmarkIsOpenForReading)
{
  const AcDbObjectId barMark = addHookedBarMark();
  std::unique_ptr<KRV_CRcBMView> view(newView({{0, 0}, {1, 0}}, VO::kOrig_BM));
  view->setBarMarkId(barMark);
  // Each call draws into a fresh recorder and polyline, so the two vertex counts are independent
  // and can be compared.
  const auto drawnVertices = [&view]() {
    plat::gi::Recorder recorder;
    AcDbPolyline drawn;
    view->commonDrawRealPolyNotOutLine(&recorder.worldDraw(), drawn, KRV_CNBEnums::kSchematic, nullptr, true);
    return drawn.numVerts();
  };
  const unsigned int alone = drawnVertices();
  // The view's own line has two vertices; anything above that comes from the barmark's hooks.
  // Without this check, two drawings that both lost their hooks would still compare equal below.
  EXPECT_GT(alone, 2u) << "the hooks add their legs";
  KRV_CBarMark* reading = openObj<KRV_CBarMark>(barMark, AcDb::kForRead);
  ASSERT_NE(reading, nullptr);
  EXPECT_EQ(drawnVertices(), alone);
  reading->close();
}

TEST_F(BMViewLinksTest, RemovingTheFirstHookLegKeepsTheLabelInPlace)
{
  const AcDbObjectId barMark = addHookedBarMark();
  // Four vertices make three legs, hence the three dimension entries below. The offset of 7 marks
  // the first entry so that its removal can be seen.
  KRV_CRcBMView* view = newView({{0, 0}, {0, 2}, {5, 2}, {5, 0}});
  view->setBarMarkId(barMark);
  view->getVecDimValuesNc().resize(3);
  view->getVecDimValuesNc()[0].m_DimOffset = AcGeVector3d(7, 0, 0);
  // Both values are copied before the removal, because the removal changes the insertion point and
  // the label vector alike.
  const AcGeVector3d label = view->getBMViewDataId(AcDbObjectId::kNull).getVecToBlock();
  const AcGePoint3d insert = view->getPtInsert();

  // This two-argument form takes a leg off the view's line, unlike the one-argument form that
  // edits the bar ends. Losing (0,0) moves the insertion point 2 up to (0,2), and the label vector
  // must shrink by the same (0,2) for their sum to stay put.
  view->removeHook(0, true);
  EXPECT_EQ(view->numVerts(), 3u);
  ASSERT_EQ(view->getVecDimValues().size(), 2u);
  EXPECT_EQ(view->getVecDimValues()[0].m_DimOffset, AcGeVector3d(0, 0, 0));
  EXPECT_EQ(view->getPtInsert(), insert + AcGeVector3d(0, 2, 0));
  EXPECT_EQ(view->getPtInsert() + view->getBMViewDataId(AcDbObjectId::kNull).getVecToBlock(), insert + label);

  // The last leg takes the last dimension.
  view->removeHook(2, true);
  EXPECT_EQ(view->numVerts(), 2u);
  EXPECT_EQ(view->getVecDimValues().size(), 1u);

  // A view with its own bar ends is left as it is.
  KRV_CRcBMView* own = newView({{0, 0}, {0, 2}, {5, 2}}, VO::kFormwork_BM);
  own->setBarMarkId(barMark);
  own->setExInFwReestablish(0);
  own->removeHook(0, true);
  EXPECT_EQ(own->numVerts(), 3u);
  delete own;
  delete view;
}

TEST_F(BMViewLinksTest, KindsStagesAndScale)
{
  KRV_CRcBMView* view = newView({{0, 0}, {1, 0}}, VO::kCopy_BM);
  for (int type = 0; type <= 13; ++type) {
    view->setViewType(static_cast<VO::ViewType>(type));
    const bool expected = type == 0 || type == 2 || type == 3 || type == 12 || type == 13;
    EXPECT_EQ(view->queryTypeNotFormwork(), expected) << type;
  }
  // Set once for the whole table: the getter decides by kind whether to answer with the 3.0 or
  // with a plain 1.0.
  view->setScaleFactor(3.0);
  const std::pair<VO::ViewType, double> scales[] = {
      {VO::kOrig_BM, 3.0}, {VO::kCopy_BM, 3.0}, {VO::kSoC_BM, 3.0}, {VO::kFormwork_BM, 1.0}, {VO::kVE_BM, 1.0}};
  for (const auto& s : scales) {
    view->setViewType(s.first);
    EXPECT_EQ(view->getScaleFactor(), s.second) << s.first;
  }

  view->setViewType(VO::kCopy_BM);
  // A stage given to a view of this kind does not stick, and -1 stands for no stage.
  view->setSoCId(5, 0);
  EXPECT_EQ(view->getSoCId(), -1);
  view->setViewType(VO::kSoC_BM);
  view->setSoCId(5, 0);
  view->setSoCAddNumber(2);
  EXPECT_EQ(view->getSoCId(), 5);
  EXPECT_EQ(view->getSoCAddNumber(), 2);
  // Leaving the stage kind clears both values, so neither the 5 nor the 2 lingers in the view.
  view->setViewType(VO::kCopy_BM);
  EXPECT_EQ(view->getSoCIdRaw(), -1);
  EXPECT_EQ(view->getSoCAddNumber(), 0);

  // Extract-bar views take their barmark's stage.
  KRV_CBarMark* barMark = newBarMark();
  KRV_CRcBMView* ve = newView({{0, 0}, {1, 0}}, VO::kVE_BM, barMark);
  // The 4 given to the view has no effect on the answer, which is read from the barmark.
  ve->setSoCId(4, 0);
  EXPECT_EQ(ve->getSoCId(), barMark->getSoCId());
  delete ve;
  delete barMark;
  delete view;
}

TEST_F(BMViewLinksTest, StylesComeFromTheIdTheCompanionsDefaultOrTheNamedStyle)
{
  auto* style = new KRV_CRcStyle();
  ASSERT_EQ(addStyleDictionary(db, L"STANDARD", style), Acad::eOk);
  const AcDbObjectId styleId = get_RcStyleObj(L"STANDARD", db)->objectId();
  KRV_CRcBMView* view = newView({{0, 0}, {1, 0}});
  view = openObj(append(view));

  // Without a companion the id stays null.
  EXPECT_EQ(view->getRcStyle(), nullptr);
  EXPECT_TRUE(view->getRcStyleId().isNull());
  EXPECT_EQ(view->getInitialRcStyleObj(), nullptr);

  ViewCompanion companion;
  companion.defaultRcStyle = styleId;
  KRV_CViewObject::setProtExt(&companion);
  // The id was null a moment ago; with a companion in place it resolves to the companion's
  // default. That is a reinforcement style, so asking for a mesh style gives null.
  EXPECT_EQ(view->getRcStyle(), get_RcStyleObj(L"STANDARD", db));
  EXPECT_EQ(view->getRcStyleId(), styleId);
  EXPECT_EQ(view->getMeshStyle(), nullptr);

  // A name no style has changes nothing; a stored reinforcement style is no
  // mesh style and is dropped for the companion's initial one.
  view->setRcStyle(L"NONE");
  EXPECT_EQ(view->getRcStyleId(), styleId);
  // This getter also changes the view: it replaces the stored id with the companion's initial mesh
  // style. The companion has none here, so the id ends up null and the style must be set again by
  // name.
  EXPECT_EQ(view->getInitialMeshStyleObj(), nullptr);
  EXPECT_TRUE(view->getRcStyleId().isNull());
  view->setRcStyle(L"STANDARD");
  EXPECT_EQ(view->getRcStyleId(), styleId);
  view->close();
}

TEST_F(BMViewLinksTest, TheBarmarkGoesToTheViewsLayer)
{
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(db->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
  auto* layer = new AcDbLayerTableRecord();
  layer->setName(L"BARS");
  AcDbObjectId layerId;
  ASSERT_EQ(layers->add(layerId, layer), Acad::eOk);
  // Once added, the record belongs to the database and is closed, not deleted. The table is closed
  // too, so that the lookup by name in setLayer can open it.
  layer->close();
  layers->close();

  const AcDbObjectId barMark = addHookedBarMark();
  KRV_CRcBMView* view = newView({{0, 0}, {1, 0}});
  view->setBarMarkId(barMark);
  const AcDbObjectId viewId = append(view);
  view = openObj(viewId);
  // Called through the base class, as code that knows nothing but entities would do it; the
  // barmark has to follow even then.
  AcDbEntity* asEntity = view;
  EXPECT_EQ(asEntity->setLayer(L"BARS"), Acad::eOk);
  EXPECT_EQ(view->layerId(), layerId);
  view->close();
  KRV_CBarMark* read = openObj<KRV_CBarMark>(barMark, AcDb::kForRead);
  EXPECT_EQ(read->layerId(), layerId);
  read->close();

  // An unknown layer: the view's own status.
  view = openObj(viewId);
  EXPECT_EQ(view->setLayer(L"NOPE"), Acad::eKeyNotFound);
  view->close();
}

TEST_F(BMViewLinksTest, BendingSymbolsAndAdditions)
{
  KRV_CRcBMView* view = newView({{0, 0}, {1, 0}}, VO::kCopy_BM);
  view->setBendingSymbol(VO::kLeftDown, 1);
  EXPECT_EQ(view->getBendingSymbol(1), VO::kLeftDown);
  EXPECT_EQ(view->getBendingSymbol(0), VO::kNoSymbol);
  // Emptied first so that the single entry counted below must come from the out-of-range index 2.
  // The call still returns a usable value, no symbol, after raising. The expected text is the
  // literal condition, so rewording that condition breaks this check.
  raised().clear();
  EXPECT_EQ(view->getBendingSymbol(2), VO::kNoSymbol);
  ASSERT_EQ(raised().size(), 1u);
  EXPECT_EQ(raised()[0].expression, L"this && (nr == 0 || nr == 1)");

  EXPECT_EQ(view->getShowAddition(), 0);
  view->setShowAddition(1);
  EXPECT_EQ(view->getShowAddition(), 1);
  view->setShowAddition(0);
  view->setViewType(VO::kSoC_BM);
  // The stored switch was just set to 0, yet a view of the stage kind reports 1 regardless.
  EXPECT_EQ(view->getShowAddition(), 1);
  delete view;
}

TEST_F(BMViewLinksTest, BarmarksFindTheirViews)
{
  KRV_CRcBMView* view = newView({{0, 0}, {1, 0}});
  const AcDbObjectId viewId = append(view);
  view->close();
  const AcDbObjectId other = addPoint();
  // The point takes position 0, which puts the view at 1. Position 0 then yields null because its
  // object is not a view, while 2 and -1 yield null because they lie outside the list.
  const AcDbObjectId barMark = addBarMark(L"1", {other, viewId});
  view = openObj(viewId);
  view->setBarMarkId(barMark);
  EXPECT_EQ(view->getViewIndex(), 1);
  view->close();

  KRV_CBarMark* read = openObj<KRV_CBarMark>(barMark, AcDb::kForRead);
  EXPECT_EQ(read->getViewNr(0), nullptr);
  EXPECT_EQ(read->getViewNr(2), nullptr);
  EXPECT_EQ(read->getViewNr(-1), nullptr);
  const KRV_CRcBMView* found = read->getViewNr(1);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->objectId(), viewId);
  read->close();
}

TEST_F(BMViewLinksTest, ABarObjectsListingShowsTheInsertionPointOfItsFirstView)
{
  KRV_CRcBMView* view = newView({{3, 4}, {5, 4}});
  const AcDbObjectId viewId = append(view);
  RcTestObject object;
  object.getViewIdsNc().append(viewId);
  plat::messageSink().clear();
  object.list();
  const std::wstring text = plat::messageSink().commandLineText();
  // The padding after the caption is part of the search text, so the column width is checked too.
  // The coordinate is looked for from the caption onwards, which keeps an earlier one from
  // satisfying the test.
  const std::size_t caption = text.find(L"Insertion point:               ");
  ASSERT_NE(caption, std::wstring::npos) << text;
  EXPECT_NE(text.find(L"X: ", caption), std::wstring::npos) << text;
}

TEST_F(BMViewLinksTest, RemovingAHookOfAFollowingViewResetsTheBarEndDimensionsOfTheBarmarksViews)
{
  const AcDbObjectId barMark = addHookedBarMark();
  KRV_CRcBMView* listed = newView({{0, 0}, {0, 2}, {5, 2}});
  listed->setBarMarkId(barMark);
  listed->barEndDimSpec().dimSpecStart().move(AcGeVector2d(3, 4));
  listed->barEndDimSpec().dimSpecEnd().move(AcGeVector2d(1, 1));
  const AcDbObjectId listedId = append(listed);
  KRV_CBarMark* mark = openObj<KRV_CBarMark>(barMark);
  // The reset travels through this list: the view that loses the hook is not in it, but the listed
  // one is. Only the start offset (3,4) is cleared; the end keeps (1,1).
  mark->getViewIdsNc() = idList({listedId});
  mark->close();

  KRV_CRcBMView* following = newView({{0, 0}, {0, 2}, {5, 2}});
  following->setBarMarkId(barMark);
  following->removeHook(true);
  delete following;

  listed = openObj(listedId, AcDb::kForRead);
  EXPECT_TRUE(listed->barEndDimSpec().dimSpecStart().offset().isZeroLength());
  EXPECT_EQ(listed->barEndDimSpec().dimSpecEnd().offset(), AcGeVector2d(1, 1));
  listed->close();
}

TEST_F(BMViewLinksTest, AddingOrChangingAHookEditsThePairInUseAndResetsItsDimension)
{
  // This barmark starts without hooks, so the standard hook found later must have been added
  // through the following view.
  const AcDbObjectId barMark = append(newBarMark(KRV_CNBEnums::ShapeForm(0)));
  KRV_CRcBMView* listed = newView({{0, 0}, {5, 0}});
  listed->setBarMarkId(barMark);
  listed->barEndDimSpec().dimSpecStart().move(AcGeVector2d(3, 4));
  const AcDbObjectId listedId = append(listed);
  KRV_CBarMark* mark = openObj<KRV_CBarMark>(barMark);
  mark->getViewIdsNc() = idList({listedId});
  mark->close();

  // A following view edits its barmark's pair.
  KRV_CRcBMView* following = newView({{0, 0}, {5, 0}});
  following->setBarMarkId(barMark);
  following->addHook(true, E::kStandardHook);
  delete following;
  mark = openObj<KRV_CBarMark>(barMark, AcDb::kForRead);
  EXPECT_EQ(mark->barEndDef().getStart().hookType(), E::kStandardHook);
  mark->close();
  listed = openObj(listedId);
  EXPECT_TRUE(listed->barEndDimSpec().dimSpecStart().offset().isZeroLength());
  // Moved away from zero again, so that an unwanted reset by the formwork view below would show.
  listed->barEndDimSpec().dimSpecStart().move(AcGeVector2d(3, 4));
  listed->close();

  // A formwork view with its own pair edits that pair and resets its own
  // dimension only.
  KRV_CRcBMView* own = newView({{0, 0}, {5, 0}}, VO::kFormwork_BM);
  own->setBarMarkId(barMark);
  own->setExInFwReestablish(0);
  own->barEndDimSpec().dimSpecStart().move(AcGeVector2d(1, 1));
  own->barEndDimSpec().dimSpecEnd().move(AcGeVector2d(2, 2));
  // The copy taken above started with the barmark's standard hook. The change to the 180 type
  // stays in that copy, so the barmark keeps its standard hook and the listed view its (3,4).
  own->changeHookType(true, E::k180Hook);
  EXPECT_EQ(own->barEndDef().getStart().hookType(), E::k180Hook);
  EXPECT_TRUE(own->barEndDimSpec().dimSpecStart().offset().isZeroLength());
  EXPECT_EQ(own->barEndDimSpec().dimSpecEnd().offset(), AcGeVector2d(2, 2));
  delete own;
  mark = openObj<KRV_CBarMark>(barMark, AcDb::kForRead);
  EXPECT_EQ(mark->barEndDef().getStart().hookType(), E::kStandardHook);
  mark->close();
  listed = openObj(listedId, AcDb::kForRead);
  EXPECT_EQ(listed->barEndDimSpec().dimSpecStart().offset(), AcGeVector2d(3, 4));
  listed->close();
}
