#include "KRV_CRcSLViewTestSupport.h"

#include "KRV_CObjOpenPtr.h"
#include "KRV_VUVTransactionManager.h"

#include <memory>
#include <vector>

namespace {

using VO = KRV_CViewObject;

class BarMarkChildrenTest : public SLViewDbTest {
protected:
  // A laying-line child of that laying type and view type with `own`
  // children of its own, in model space, closed.
  AcDbObjectId addChild(KRV_CRcEnums::LayingType type = KRV_CRcEnums::kLT_BV1, VO::ViewType viewType = VO::kOrig_SL,
                        int own = 0)
  {
    auto* view = new KRV_CRcSLView(viewType, AcGePoint3d::kOrigin, 0.0, nullptr, KRV_CNBEnums::kNoBlock, 12.0, 2,
                                   L"B500B", L"1", L"text", type);
    for (int i = 0; i < own; ++i) view->getChildIdListNc().append(AcDbObjectId::kNull);
    const AcDbObjectId id = append(view);
    view->close();
    return id;
  }

  // A barmark of that shape listing these children through addChildDBX.
  AcDbObjectId barMarkWith(const std::vector<AcDbObjectId>& children,
                           KRV_CNBEnums::ShapeForm shape = KRV_CNBEnums::kE1)
  {
    KRV_CBarMark* barMark = newBarMark();
    barMark->getLabelNc() = L"1";
    barMark->getGeoDataNc().setShape(shape);
    const AcDbObjectId id = append(barMark);
    KRV_VUVTransactionManager trans(db);
    KRV_CBarMark* bm = krvGetObject<KRV_CBarMark>(trans, id, AcDb::kForWrite, true);
    for (const AcDbObjectId& child : children)
      bm->addChildDBX(krvGetObject<KRV_CRcSLView>(trans, child, AcDb::kForWrite, true));
    return id;
  }

  // Erased through the editing application, which allows it.
  void eraseObject(AcDbObjectId id)
  {
    SLCompanion companion;
    KRV_CViewObject::setProtExt(&companion);
    {
      KRV_VUVTransactionManager trans(db);
      ASSERT_EQ(krvGetObject<KRV_CRcSLView>(trans, id, AcDb::kForWrite, true)->erase(), Acad::eOk);
    }
    KRV_CViewObject::setProtExt(nullptr);
  }
};

}  // namespace

TEST_F(BarMarkChildrenTest, AddingAChildListsItAndMakesTheBarmarkItsParent)
{
  const AcDbObjectId barMark = barMarkWith({});
  const AcDbObjectId childId = addChild();
  KRV_VUVTransactionManager trans(db);
  KRV_CBarMark* bm = krvGetObject<KRV_CBarMark>(trans, barMark, AcDb::kForWrite, true);
  KRV_CRcSLView* child = krvGetObject<KRV_CRcSLView>(trans, childId, AcDb::kForWrite, true);
  EXPECT_EQ(bm->addChildDBX(child), 1);
  EXPECT_EQ(child->getParentId(), barMark);
  // No check for duplicates.
  EXPECT_EQ(bm->addChildDBX(child), 2);
  ASSERT_EQ(bm->getNrOfChildren(), 2);
  EXPECT_EQ(bm->getChildIds()[0], childId);
  EXPECT_EQ(bm->getChildIds()[1], childId);
  EXPECT_TRUE(raised().empty());
}

TEST_F(BarMarkChildrenTest, ChildLookupSkipsWhatIsNotALayingLineView)
{
  const AcDbObjectId live = addChild();
  const AcDbObjectId erased = addChild();
  const AcDbObjectId barMark = barMarkWith({live, erased});
  eraseObject(erased);
  const AcDbObjectId other = addBarMark(L"2");
  KRV_VUVTransactionManager trans(db);
  KRV_CBarMark* bm = krvGetObject<KRV_CBarMark>(trans, barMark, AcDb::kForWrite, true);
  bm->getChildIdsNc().append(AcDbObjectId::kNull);
  bm->getChildIdsNc().append(other);
  const KRV_CBarMark* cbm = bm;

  ASSERT_NE(cbm->getChildNr(0), nullptr);
  EXPECT_EQ(cbm->getChildNr(0)->objectId(), live);
  ASSERT_NE(bm->getChildNrNc(0), nullptr);
  EXPECT_TRUE(bm->getChildNrNc(0)->isWriteEnabled());
  // An erased child is found for read only.
  ASSERT_NE(cbm->getChildNr(1), nullptr);
  EXPECT_EQ(bm->getChildNrNc(1), nullptr);
  EXPECT_EQ(bm->getChildNr(1), nullptr);
  for (int i : {-1, 2, 3, 4}) {
    EXPECT_EQ(cbm->getChildNr(i), nullptr) << i;
    EXPECT_EQ(bm->getChildNrNc(i), nullptr) << i;
  }
}

TEST_F(BarMarkChildrenTest, ABendingShapeViewReachesItsBarmarksLayingLineViews)
{
  const AcDbObjectId live = addChild();
  const AcDbObjectId erased = addChild();
  const AcDbObjectId barMark = barMarkWith({live, erased});
  eraseObject(erased);
  KRV_CRcBMView* shapeView = newView({{0, 0}, {1, 0}});
  shapeView->setBarMarkId(barMark);
  const AcDbObjectId viewId = append(shapeView);
  shapeView->close();

  KRV_VUVTransactionManager trans(db);
  KRV_CRcBMView* view = krvGetObject<KRV_CRcBMView>(trans, viewId, AcDb::kForWrite, true);
  const KRV_CRcBMView* constView = view;
  ASSERT_NE(constView->getChildNrView(0), nullptr);
  EXPECT_EQ(constView->getChildNrView(0)->objectId(), live);
  ASSERT_NE(view->getChildNrViewNc(0), nullptr);
  EXPECT_TRUE(view->getChildNrViewNc(0)->isWriteEnabled());
  // The barmark's rules: an erased child for read only, nothing past the end.
  EXPECT_NE(constView->getChildNrView(1), nullptr);
  EXPECT_EQ(view->getChildNrViewNc(1), nullptr);
  EXPECT_EQ(constView->getChildNrView(2), nullptr);
  EXPECT_EQ(view->getChildNrViewNc(-1), nullptr);

  // Without a barmark there is none.
  std::unique_ptr<KRV_CRcBMView> alone(newView({{0, 0}, {1, 0}}));
  EXPECT_EQ(static_cast<const KRV_CRcBMView*>(alone.get())->getChildNrView(0), nullptr);
  EXPECT_EQ(alone->getChildNrViewNc(0), nullptr);
}

TEST_F(BarMarkChildrenTest, AnOrdinaryBarHasSomethingInTheStagesOfItsChildren)
{
  const AcDbObjectId first = addChild();
  const AcDbObjectId second = addChild();
  {
    KRV_VUVTransactionManager trans(db);
    krvGetObject<KRV_CRcSLView>(trans, first, AcDb::kForWrite, true)->setSoCId(1, 0);
    krvGetObject<KRV_CRcSLView>(trans, second, AcDb::kForWrite, true)->setSoCId(3, 0);
  }
  const AcDbObjectId barMark = barMarkWith({}, KRV_CNBEnums::kNoShape);
  const AcDbObjectId other = addBarMark(L"2");
  KRV_VUVTransactionManager trans(db);
  KRV_CBarMark* bm = krvGetObject<KRV_CBarMark>(trans, barMark, AcDb::kForWrite, true);
  // What cannot be opened as a child is passed over.
  bm->getChildIdsNc().append(AcDbObjectId::kNull);
  bm->getChildIdsNc().append(other);
  bm->addChildDBX(krvGetObject<KRV_CRcSLView>(trans, first, AcDb::kForWrite, true));
  bm->addChildDBX(krvGetObject<KRV_CRcSLView>(trans, second, AcDb::kForWrite, true));
  const KRV_CBarMark* cbm = bm;
  for (const auto& c : {std::pair<int, int>{1, 1}, {3, 1}, {2, 0}, {0, 0}, {-1, 0}})
    EXPECT_EQ(cbm->existChild4SoC(c.first), c.second) << c.first;
  EXPECT_EQ(krvGetObject<KRV_CBarMark>(trans, other, AcDb::kForRead, true)->existChild4SoC(1), 0);
}

TEST_F(BarMarkChildrenTest, SpiralChildrenAreCountedUntilAChildIsMissing)
{
  using LT = KRV_CRcEnums;
  const AcDbObjectId erasedSpiral = addChild(LT::kLT_Spiral);
  const AcDbObjectId barMark =
      barMarkWith({addChild(LT::kLT_Spiral), addChild(LT::kLT_BV2), erasedSpiral, addChild(LT::kLT_Spiral)});
  eraseObject(erasedSpiral);
  KRV_VUVTransactionManager trans(db);
  KRV_CBarMark* bm = krvGetObject<KRV_CBarMark>(trans, barMark, AcDb::kForWrite, true);
  EXPECT_EQ(bm->getNrSpiralChildren(), 2);
  bm->getChildIdsNc().append(AcDbObjectId::kNull);
  EXPECT_EQ(bm->getNrSpiralChildren(), -1);
  bm->getChildIdsNc().setLogicalLength(0);
  EXPECT_EQ(bm->getNrSpiralChildren(), 0);
}

TEST_F(BarMarkChildrenTest, TheSpiralChildIsTheFirstSpiralViewWithChildrenOfASpiralBar)
{
  using LT = KRV_CRcEnums;
  const AcDbObjectId noOwn = addChild(LT::kLT_Spiral, VO::kSpiral, 0);
  const AcDbObjectId notSpiralView = addChild(LT::kLT_Spiral, VO::kOrig_SL, 1);
  const AcDbObjectId first = addChild(LT::kLT_Spiral, VO::kSpiral, 1);
  const AcDbObjectId second = addChild(LT::kLT_Spiral, VO::kSpiral, 2);
  const std::vector<AcDbObjectId> children = {noOwn, notSpiralView, first, second};
  struct Case {
    KRV_CNBEnums::ShapeForm shape;
    bool found;
  };
  for (const Case& c : {Case{KRV_CNBEnums::kE1, true}, Case{KRV_CNBEnums::k77, true},
                        Case{static_cast<KRV_CNBEnums::ShapeForm>(0), false}}) {
    const AcDbObjectId barMark = barMarkWith(children, c.shape);
    KRV_VUVTransactionManager trans(db);
    KRV_CBarMark* bm = krvGetObject<KRV_CBarMark>(trans, barMark, AcDb::kForWrite, true);
    bm->getChildIdsNc().insertAt(0, AcDbObjectId::kNull);
    const KRV_CRcSLView* read = static_cast<const KRV_CBarMark*>(bm)->getSpiralChild();
    KRV_CRcSLView* write = bm->getSpiralChildNc();
    if (!c.found) {
      EXPECT_EQ(read, nullptr);
      EXPECT_EQ(write, nullptr);
      continue;
    }
    ASSERT_NE(read, nullptr);
    ASSERT_NE(write, nullptr);
    EXPECT_EQ(read->objectId(), first);
    EXPECT_EQ(write->objectId(), first);
    EXPECT_TRUE(write->isWriteEnabled());
  }
}
