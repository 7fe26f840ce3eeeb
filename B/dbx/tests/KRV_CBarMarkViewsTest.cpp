/*
 * Checks how a barmark keeps its list of views, finds its original and stage views in that list,
 * and passes the views on to another barmark. The tests build barmarks and views in the drawing
 * first, then open them through a transaction, whose end closes them again. Several results depend
 * on the order of the list, so the helpers keep the order in which the views are given. Passing
 * views on also fills static collections, the labels to change and the barmarks to redraw, which
 * outlive a single test and are emptied after it.
 */
#include "KRV_CBarMarkRecord.h"
#include "KRV_CRcBMViewTestSupport.h"

#include "KRV_CAcMeshField.h"
#include "KRV_CBarEndDef.h"
#include "KRV_CHookBarEnd.h"
#include "KRV_CPM.h"
#include "KRV_CPolyChangerAcad.h"
#include "KRV_CRcParam.h"
#include "KRV_CSoCList.h"

#include "KRV_CObjOpenPtr.h"
#include "KRV_VUVTransactionManager.h"

#include <vector>

namespace {

using VO = KRV_CViewObject;

class BarMarkViewsTest : public BMViewDbTest {
protected:
  void TearDown() override
  {
    // Both collections are static and getAllViewsFrom fills them. Entries left here would reach
    // the next test, and one test expects exactly one label change while another expects none.
    KRV_CAcMeshField::clearLabels2Change();
    KRV_CBarMark::clearCollected4Redraw();
    BMViewDbTest::TearDown();
  }

  // Opened the way the commands open objects: in a transaction of the
  // drawing, which closes them when it ends.
  template <class T = KRV_CRcBMView>
  T* get(KRV_VUVTransactionManager& trans, AcDbObjectId id, AcDb::OpenMode mode = AcDb::kForWrite)
  {
    T* object = krvGetObject<T>(trans, id, mode, true);
    EXPECT_NE(object, nullptr);
    return object;
  }

  // A view of that type in model space, closed; stage ids go to stage
  // views only.
  AcDbObjectId addView(VO::ViewType type, int stage = -1)
  {
    KRV_CRcBMView* view = newView({{0, 0}, {1, 0}, {1, 1}}, type);
    const AcDbObjectId id = append(view);
    // The default of -1 skips this call, so a view without a stage keeps the value it was created
    // with.
    if (stage >= 0) view->setSoCId(stage, 0);
    // Has to happen before barMarkWith opens the view for write in its transaction, which would
    // fail on a view still open here.
    view->close();
    return id;
  }

  // A barmark with that label listing these views, in this order.
  AcDbObjectId barMarkWith(const std::vector<AcDbObjectId>& views, const wchar_t* label = L"1")
  {
    const AcDbObjectId barMark = addBarMark(label);
    // Ends on return and closes the barmark and its views, so a test can open them again in the
    // mode it needs.
    KRV_VUVTransactionManager trans(db);
    KRV_CBarMark* bm = get<KRV_CBarMark>(trans, barMark);
    for (const AcDbObjectId& id : views) bm->addViewDBX(get(trans, id));
    return barMark;
  }

  // Index i of the result belongs to index i of the types, which lets a test name the view it
  // expects by its position.
  std::vector<AcDbObjectId> viewsOf(const std::vector<VO::ViewType>& types)
  {
    std::vector<AcDbObjectId> ids;
    for (VO::ViewType type : types) ids.push_back(addView(type));
    return ids;
  }
};

}  // namespace

TEST_F(BarMarkViewsTest, AddingAViewListsItAndMakesItReferToTheBarmark)
{
  const AcDbObjectId barMark = addBarMark(L"1");
  const AcDbObjectId viewId = addView(VO::kOrig_BM);
  KRV_VUVTransactionManager trans(db);
  KRV_CBarMark* bm = get<KRV_CBarMark>(trans, barMark);
  KRV_CRcBMView* view = get(trans, viewId);
  // The return value is the new length of the list: 1 here, and 2 when the same view is added
  // again.
  EXPECT_EQ(bm->addViewDBX(view), 1);
  // The one call sets both directions; the view's reference back needs no step of its own.
  EXPECT_EQ(view->getBarMarkId(), barMark);
  // No check for duplicates.
  EXPECT_EQ(bm->addViewDBX(view), 2);
  EXPECT_EQ(bm->getViewIds()[0], viewId);
  EXPECT_EQ(bm->getViewIds()[1], viewId);
  EXPECT_TRUE(raised().empty());
}

TEST_F(BarMarkViewsTest, TheOriginalViewIsTheFirstOrdinaryOrDistributionBarExtract)
{
  struct Case {
    std::vector<VO::ViewType> types;
    int expected;  // index of the original view, -1 for none
  };
  // Position decides between the two accepted types: in the third case kVE_BM at index 1 wins over
  // kOrig_BM at index 2, and in the fourth it is the other way round. Formwork, stage and copy
  // views are passed over, as is kVE_BMSoC.
  const std::vector<Case> cases = {
      {{}, -1},
      {{VO::kFormwork_BM, VO::kSoC_BM, VO::kCopy_BM, VO::kVE_BMSoC}, -1},
      {{VO::kCopy_BM, VO::kVE_BM, VO::kOrig_BM}, 1},
      {{VO::kFormwork_BM, VO::kOrig_BM, VO::kVE_BM}, 1},
  };
  for (const Case& c : cases) {
    const std::vector<AcDbObjectId> ids = viewsOf(c.types);
    const AcDbObjectId barMark = barMarkWith(ids);
    KRV_VUVTransactionManager trans(db);
    // The barmark is open for read, yet getBMOrigNc has to return a view that is open for write,
    // as the last check in the loop confirms.
    KRV_CBarMark* bm = get<KRV_CBarMark>(trans, barMark, AcDb::kForRead);
    const KRV_CRcBMView* read = static_cast<const KRV_CBarMark*>(bm)->getBMOrig();
    KRV_CRcBMView* write = bm->getBMOrigNc();
    if (c.expected < 0) {
      EXPECT_EQ(read, nullptr);
      EXPECT_EQ(write, nullptr);
    } else {
      ASSERT_NE(read, nullptr);
      ASSERT_NE(write, nullptr);
      EXPECT_EQ(read->objectId(), ids[c.expected]);
      EXPECT_EQ(write->objectId(), ids[c.expected]);
      EXPECT_TRUE(write->isWriteEnabled());
    }
  }
}

TEST_F(BarMarkViewsTest, NullIdsAndOtherObjectsAreSkippedOnTheWayToTheOriginal)
{
  const std::vector<AcDbObjectId> ids = viewsOf({VO::kOrig_BM, VO::kOrig_BM});
  const AcDbObjectId barMark = barMarkWith(ids);
  const AcDbObjectId point = addPoint();
  KRV_VUVTransactionManager trans(db);
  KRV_CBarMark* bm = get<KRV_CBarMark>(trans, barMark);
  // Written straight into the list, since addViewDBX takes a view and not an id. The list becomes
  // null, point, ids[0], ids[1], so the search has to step over two entries and stop at the third.
  bm->getViewIdsNc().insertAt(0, AcDbObjectId::kNull);
  bm->getViewIdsNc().insertAt(1, point);
  ASSERT_NE(bm->getBMOrig(), nullptr);
  EXPECT_EQ(static_cast<const KRV_CBarMark*>(bm)->getBMOrig()->objectId(), ids[0]);
}

TEST_F(BarMarkViewsTest, TheStageViewIsTheFirstStageViewOfThatStage)
{
  // Two views share stage 2, so asking for it must give index 2 and not index 3. Stage 1 is found
  // at index 1, and stage 3 has no view and gives null.
  const std::vector<AcDbObjectId> ids = {addView(VO::kOrig_BM), addView(VO::kSoC_BM, 1), addView(VO::kSoC_BM, 2),
                                         addView(VO::kSoC_BM, 2)};
  const AcDbObjectId barMark = barMarkWith(ids);
  KRV_VUVTransactionManager trans(db);
  KRV_CBarMark* bm = get<KRV_CBarMark>(trans, barMark, AcDb::kForRead);
  const KRV_CBarMark* read = bm;
  ASSERT_NE(read->getBMSoC(2), nullptr);
  EXPECT_EQ(read->getBMSoC(2)->objectId(), ids[2]);
  ASSERT_NE(bm->getBMSoCNc(1), nullptr);
  EXPECT_EQ(bm->getBMSoCNc(1)->objectId(), ids[1]);
  EXPECT_EQ(read->getBMSoC(3), nullptr);
  // The original view has no stage (-1) and is no stage view.
  EXPECT_EQ(read->getBMSoC(-1), nullptr);
}

TEST_F(BarMarkViewsTest, ADistributionBarHasSomethingInItsStageWhenItHasRunningMetres)
{
  KRV_CSoCList* stages = KRV_CRcParam::instanceNc(nullptr)->getSoCListNc();
  ASSERT_NE(stages, nullptr);
  // A name already in the list is looked up and a missing one is added, so the test runs on a list
  // with or without these stages.
  const int base = stages->doesNameExist(L"Base") ? stages->getId(L"Base") : stages->add(L"Base", 1);
  const int wall = stages->doesNameExist(L"Wall") ? stages->getId(L"Wall") : stages->add(L"Wall", 1);
  // Id 0 counts as having no stage. The second case below relies on Base being that entry, and
  // Wall needs a higher id to count as a stage.
  ASSERT_EQ(base, 0);
  ASSERT_GE(wall, 1);

  // The running metres and the stage come from the barmark's record.
  const auto refiled = [&](VO::ViewType type, const wchar_t* stage, double metres) {
    const AcDbObjectId id = barMarkWith({addView(type)});
    KRV_CBarMark* mark = openObj<KRV_CBarMark>(id);
    barmarkrecord::Record r;
    // The record carries the view list too, so the view the barmark already lists is copied into
    // it before the record is read into the barmark.
    for (const AcDbObjectId& view : mark->getViewIds()) r.views.push_back(view);
    r.smType.clear();
    r.addNumber = 0;
    r.ve = metres;
    r.stage = stage;
    EXPECT_EQ(barmarkrecord::readInto(*mark, r, db), Acad::eOk);
    // Closed here because the loop below opens the same barmark again in a transaction.
    mark->close();
    return id;
  };
  const struct {
    VO::ViewType type;
    const wchar_t* stage;
    double metres;
    std::vector<std::pair<int, int>> asked;  // stage, answer
  } cases[] = {
      // Its own stage only.
      {VO::kVE_BM, L"Wall", 2.5, {{wall, 1}, {base, 0}, {-1, 0}}},
      // Without a stage (the first one, 0) the stage asked for does not matter.
      {VO::kVE_BM, L"Base", 2.5, {{wall, 1}, {base, 1}, {-1, 1}}},
      {VO::kVE_BM, L"Wall", 0.0, {{wall, 0}, {base, 0}}},
      // An ordinary bar without children has nothing, whatever its metres.
      {VO::kOrig_BM, L"Wall", 2.5, {{wall, 0}, {base, 0}}},
  };
  for (const auto& c : cases) {
    const AcDbObjectId id = refiled(c.type, c.stage, c.metres);
    KRV_VUVTransactionManager trans(db);
    const KRV_CBarMark* bm = get<KRV_CBarMark>(trans, id, AcDb::kForRead);
    ASSERT_NE(bm, nullptr);
    // Makes sure the stage name in the record arrived as the matching id; otherwise an answer
    // below could be right for the wrong reason.
    ASSERT_EQ(bm->getSoCId(), stages->getId(c.stage));
    // For 2.5 metres in Wall the answers are 1 for Wall and 0 for both Base and -1. With 0.0
    // metres even the barmark's own stage gives 0.
    for (const auto& a : c.asked)
      EXPECT_EQ(bm->existChild4SoC(a.first), a.second) << c.type << " " << c.metres << " " << a.first;
  }
}

TEST_F(BarMarkViewsTest, ResettingABarEndDimensionTouchesOnlyThatEndInEveryView)
{
  const std::vector<AcDbObjectId> ids = viewsOf({VO::kOrig_BM, VO::kCopy_BM});
  const AcDbObjectId barMark = barMarkWith(ids);
  KRV_VUVTransactionManager trans(db);
  KRV_CBarMark* bm = get<KRV_CBarMark>(trans, barMark);
  // The ends need a definition, because the expected default angle is worked out from the start
  // hook further down.
  bm->barEndDef().setStart(std::make_unique<KRV_CAngleHookBarEnd>(KRV_CBarEnd::kLeft, 10.0));
  bm->barEndDef().setEnd(std::make_unique<KRV_CAngleHookBarEnd>(KRV_CBarEnd::kRight, 10.0));
  for (const AcDbObjectId& id : ids) {
    KRV_CRcBMView* view = get(trans, id);
    // Both texts are moved by (2, 3) and turned to 7.0, so that a reset shows in the offset as
    // well as in the angle.
    for (KRV_CDimSpec* spec : {&view->barEndDimSpec().dimSpecStart(), &view->barEndDimSpec().dimSpecEnd()}) {
      spec->move(AcGeVector2d(2, 3));
      spec->rotationAngle(7.0);
    }
  }

  // True picks the start of the bar; the end has to keep its moved values.
  bm->resetBarEndDimensioning(true);
  for (const AcDbObjectId& id : ids) {
    KRV_CRcBMView* view = get(trans, id);
    AcGePoint3d point;
    double angle = 0.0;
    // The expected angle comes from the bar end definition applied to the polyline of this view.
    // The point is a second output that the test does not use.
    bm->barEndDef().getDefaultTextValues(true, KRV_CPolyAccessorFrontAcad(*view), point, angle);
    const KRV_CDimSpec& start = view->barEndDimSpec().dimSpecStart();
    const KRV_CDimSpec& end = view->barEndDimSpec().dimSpecEnd();
    EXPECT_EQ(start.offset(), AcGeVector2d(0, 0));
    EXPECT_DOUBLE_EQ(start.rotationAngle(), angle);
    // Were the default 7.0 as well, the angle check before this one would pass without a reset.
    EXPECT_NE(angle, 7.0);
    EXPECT_EQ(end.offset(), AcGeVector2d(2, 3));
    EXPECT_DOUBLE_EQ(end.rotationAngle(), 7.0);
  }
}

TEST_F(BarMarkViewsTest, AnotherBarmarksViewsPassOverAndItsOriginalBecomesACopy)
{
  const std::vector<AcDbObjectId> mine = viewsOf({VO::kOrig_BM});
  const std::vector<AcDbObjectId> theirs = viewsOf({VO::kOrig_BM, VO::kFormwork_BM});
  const AcDbObjectId barMark = barMarkWith(mine);
  const AcDbObjectId other = barMarkWith(theirs, L"7");
  {
    KRV_VUVTransactionManager trans(db);
    KRV_CBarMark* bm = get<KRV_CBarMark>(trans, barMark);
    KRV_CBarMark* o = get<KRV_CBarMark>(trans, other);
    // With 0 the other barmark's original is kept but turned into a copy, so the receiver still
    // has one original, its own. The list ends up as mine[0], theirs[1], theirs[0].
    bm->getAllViewsFrom(o, 0);
    EXPECT_EQ(o->getNrOfViews(), 0);
    EXPECT_EQ(KRV_CBarMark::getCollected4Redraw().count(o), 1u);
    // Taken over from the last to the first.
    ASSERT_EQ(bm->getNrOfViews(), 3);
    EXPECT_EQ(bm->getViewIds()[1], theirs[1]);
    EXPECT_EQ(bm->getViewIds()[2], theirs[0]);
    EXPECT_EQ(bm->getBMOrigNc()->objectId(), mine[0]);
    KRV_CRcBMView* view = get(trans, theirs[0], AcDb::kForRead);
    EXPECT_EQ(view->getViewType(), VO::kCopy_BM);
    EXPECT_EQ(view->getBarMarkId(), barMark);
    EXPECT_FALSE(view->isErased());
  }
  const auto& changes = KRV_CAcMeshField::getLabels2Change();
  ASSERT_EQ(changes.size(), 1u);
  // The key is the label of the receiving barmark, the value the label of the one that gave its
  // views away.
  EXPECT_EQ(changes.begin()->first, CString(L"1"));
  EXPECT_EQ(changes.begin()->second, CString(L"7"));
}

TEST_F(BarMarkViewsTest, WithTheFlagTheOtherOriginalIsErasedInstead)
{
  const std::vector<AcDbObjectId> theirs = viewsOf({VO::kOrig_BM, VO::kCopy_BM});
  const AcDbObjectId barMark = barMarkWith({});
  const AcDbObjectId other = barMarkWith(theirs);
  ViewCompanion companion;
  KRV_CViewObject::setProtExt(&companion);
  {
    KRV_VUVTransactionManager trans(db);
    KRV_CBarMark* bm = get<KRV_CBarMark>(trans, barMark);
    // With 1 the other original is not taken over: of the two views only the copy at index 1
    // arrives.
    bm->getAllViewsFrom(get<KRV_CBarMark>(trans, other), 1);
    ASSERT_EQ(bm->getNrOfViews(), 1);
    EXPECT_EQ(bm->getViewIds()[0], theirs[1]);
  }
  AcDbObject* erased = nullptr;
  // The last argument allows an erased object to be opened; without it the call would fail and the
  // view's type could not be read.
  ASSERT_EQ(acdbOpenAcDbObject(erased, theirs[0], AcDb::kForRead, true), Acad::eOk);
  EXPECT_TRUE(erased->isErased());
  EXPECT_EQ(KRV_CRcBMView::cast(erased)->getViewType(), VO::kFormwork_BM);
  erased->close();
  EXPECT_EQ(companion.erases, 1);
  // Same labels: nothing to rename.
  EXPECT_TRUE(KRV_CAcMeshField::getLabels2Change().empty());
}

TEST_F(BarMarkViewsTest, NothingPassesOverDuringUndo)
{
  const AcDbObjectId barMark = barMarkWith({});
  const AcDbObjectId other = barMarkWith(viewsOf({VO::kCopy_BM}));
  // Set after the objects are built, so that it acts on the passing of views and not on the
  // preparation.
  KRV_VUVTransactionManager::setUndoRedoActiveFlag(L"UNDO");
  KRV_VUVTransactionManager trans(db);
  // Read access is enough, because the call has to return without changing either barmark.
  KRV_CBarMark* bm = get<KRV_CBarMark>(trans, barMark, AcDb::kForRead);
  KRV_CBarMark* o = get<KRV_CBarMark>(trans, other, AcDb::kForRead);
  bm->getAllViewsFrom(o, 0);
  EXPECT_EQ(bm->getNrOfViews(), 0);
  EXPECT_EQ(o->getNrOfViews(), 1);
}

TEST_F(BarMarkViewsTest, AStirrupBarmarkRegisteredWithMergingPassesItsViewsToAnEqualOne)
{
  // The four differ in label and mesh type. Labels 1, 2 and 4 share Q188 and count as equal, since
  // the label plays no part in the comparison.
  const AcDbObjectId first = addBarMark(L"1", {}, L"Q188");
  const std::vector<AcDbObjectId> views = viewsOf({VO::kCopy_BM});
  const AcDbObjectId second = addBarMark(L"2", {}, L"Q188");
  const AcDbObjectId other = addBarMark(L"3", {}, L"Q257");
  const AcDbObjectId third = addBarMark(L"4", {}, L"Q188");
  KRV_VUVTransactionManager trans(db);
  KRV_CBarMark* a = get<KRV_CBarMark>(trans, first);
  KRV_CBarMark* b = get<KRV_CBarMark>(trans, second);
  KRV_CBarMark* c = get<KRV_CBarMark>(trans, other);
  b->addViewDBX(get(trans, views[0]));
  // Nothing equal is registered yet, so this one registers and returns 1. It has to go first,
  // because the second barmark merges into one the position manager already holds.
  EXPECT_EQ(a->correctPM(1), 1);
  EXPECT_TRUE(krv_getPM()->contains(a));

  // An equal barmark under another label merges into the registered one.
  EXPECT_EQ(b->correctPM(1), 0);
  EXPECT_FALSE(krv_getPM()->contains(b));
  ASSERT_EQ(a->getNrOfViews(), 1);
  EXPECT_EQ(a->getViewIds()[0], views[0]);
  EXPECT_EQ(b->getNrOfViews(), 0);
  EXPECT_EQ(b->getLabel(), CString(L"2"));

  // One that equals none keeps its label and registers; without merging an
  // equal one registers as well.
  EXPECT_EQ(c->correctPM(1), 1);
  EXPECT_TRUE(krv_getPM()->contains(c));
  KRV_CBarMark* d = get<KRV_CBarMark>(trans, third);
  EXPECT_EQ(d->correctPM(0), 1);
  EXPECT_TRUE(krv_getPM()->contains(d));
}
