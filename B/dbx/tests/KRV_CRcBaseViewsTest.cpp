// A barmark's views and laying children seen through the bar-object base:
// erasing the views, and the bars its set-list views count.
#include "KRV_CRcSoBViewTestSupport.h"

#include "KRV_CObjOpenPtr.h"
#include "KRV_VUVTransactionManager.h"

#include <vector>

namespace {

using VO = KRV_CViewObject;

class RcBaseViewsTest : public LayingViewDbTest {
protected:
  AcDbObjectId addBMView() { return append(newView({{0, 0}, {1, 0}})); }

  // A laying-line view without barmark, of multiplier 3 and that stage,
  // over one set of `bars` single bars; listed as a child of the barmark.
  AcDbObjectId addSetList(AcDbObjectId barMark, int bars, int stage, int drawTextBlock = 1, int drawNrOfBars = 1)
  {
    auto* view = new KRV_CRcSLView(VO::kOrig_SL, AcGePoint3d(0, 0, 0), 0.0, nullptr, KRV_CNBEnums::kNoBlock, 16.0, 3,
                                   CString(L"B500B"), CString(L"P7"), CString(), KRV_CRcEnums::kLT_BV1, drawTextBlock);
    view->setSoCId(stage, 0);
    view->setDrawNrOfBars(drawNrOfBars);
    const AcDbObjectId id = append(view);
    const AcDbObjectId setOfBars = addSetOfBars(id);
    for (int i = 0; i < bars; ++i) addSingleBar(setOfBars);
    KRV_CBarMark* owner = openObj<KRV_CBarMark>(barMark);
    owner->getChildIdsNc().append(id);
    owner->close();
    return id;
  }

  double numberOfBars(AcDbObjectId barMark, int a, int b, int stage)
  {
    KRV_VUVTransactionManager trans(db);
    const KRV_CBarMark* read = krvGetObject<KRV_CBarMark>(trans, barMark, AcDb::kForRead, true);
    return read ? read->getRealNumberOfBars(a, b, stage, 0) : -1.0;
  }
};

TEST_F(RcBaseViewsTest, ErasingTheViewsErasesEveryViewTheCompanionLetsGo)
{
  ViewCompanion companion;
  KRV_CViewObject::setProtExt(&companion);
  const AcDbObjectId first = addBMView(), second = addBMView(), point = addPoint();
  const AcDbObjectId gone = addBMView();
  KRV_CRcBMView* erased = openObj(gone);
  ASSERT_EQ(erased->erase(), Acad::eOk);
  erased->close();
  const int erasesBefore = companion.erases;

  KRV_CBarMark* barMark = openObj<KRV_CBarMark>(addBarMark(L"1", {first, point, gone, second}));
  EXPECT_EQ(barMark->eraseViews(), 4);
  EXPECT_EQ(barMark->getNrOfViews(), 0);
  barMark->close();
  EXPECT_TRUE(isErased(first));
  EXPECT_TRUE(isErased(second));
  EXPECT_TRUE(isErased(gone));
  EXPECT_FALSE(isErased(point));  // not a view
  EXPECT_EQ(companion.erases - erasesBefore, 2);  // the erased view is not erased again

  // Without the companion a view refuses its erasure; it only leaves the list.
  KRV_CViewObject::setProtExt(nullptr);
  const AcDbObjectId kept = addBMView();
  barMark = openObj<KRV_CBarMark>(addBarMark(L"2"));
  barMark->getViewIdsNc() = idList({kept, AcDbObjectId::kNull, kept});
  EXPECT_EQ(barMark->eraseViews(), 3);
  EXPECT_EQ(barMark->getViewIds(), idList({AcDbObjectId::kNull, kept}));
  barMark->close();
  EXPECT_FALSE(isErased(kept));
}

TEST_F(RcBaseViewsTest, SetListViewsOfTheStageAddTheirBars)
{
  KRV_CBarMark* barMark = newBarMark();
  barMark->getLabelNc() = L"P7";
  const AcDbObjectId id = append(barMark);
  addSetList(id, 2, 1);
  addSetList(id, 5, 2);
  addSetList(id, 7, 2, 0, 1);   // no text block
  addSetList(id, 11, 2, 1, 0);  // number of bars not shown
  KRV_CBarMark* owner = openObj<KRV_CBarMark>(id);
  const AcDbObjectId point = addPoint();
  owner->getChildIdsNc().append(AcDbObjectId::kNull);
  owner->getChildIdsNc().append(point);
  owner->getChildIdsNc().append(addBMView());
  owner->close();

  struct Case {
    int b;
    int stage;
    double expected;
  };
  // b asks the views for their laying multiplier (3).
  const Case cases[] = {{0, -1, 7.0}, {0, 1, 2.0}, {0, 2, 5.0}, {0, 3, 0.0}, {0, -2, 7.0}, {1, 2, 15.0}, {1, -1, 21.0}};
  for (const Case& c : cases) EXPECT_EQ(numberOfBars(id, 0, c.b, c.stage), c.expected) << c.b << " " << c.stage;
}

}  // namespace
