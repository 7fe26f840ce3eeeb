/*
 * Checks how many bars a barmark reports for a requested stage, depending on the views it lists.
 * addView stores the views and returns their ids; numberOfBars then stores a fresh barmark listing
 * those ids and queries it through a read transaction. The order of the ids matters where several
 * stage views match, because the first match decides.
 */
#include "KRV_CRcBMViewTestSupport.h"

#include "KRV_CRcParam.h"
#include "KRV_CSoCList.h"

#include "KRV_CObjOpenPtr.h"
#include "KRV_VUVTransactionManager.h"

#include <vector>

namespace {

using VO = KRV_CViewObject;

class BarMarkNumberOfBarsTest : public BMViewDbTest {
protected:
  // A view of that type in model space; a stage view gets the stage and
  // the number it adds.
  AcDbObjectId addView(VO::ViewType type, int stage = -1, short addNumber = 0)
  {
    KRV_CRcBMView* view = newView({{0, 0}, {1, 0}}, type);
    const AcDbObjectId id = append(view);
    // The view is still open for writing after the append, so stage and number must be set before
    // the close.
    if (stage >= 0) view->setSoCId(stage, 0);
    if (addNumber) view->setSoCAddNumber(addNumber);
    view->close();
    return id;
  }

  double numberOfBars(const std::vector<AcDbObjectId>& views, int stage, int socView)
  {
    KRV_CBarMark* barMark = newBarMark();
    barMark->getLabelNc() = L"1";
    barMark->getViewIdsNc() = idList({});
    for (const AcDbObjectId& id : views) barMark->getViewIdsNc().append(id);
    const AcDbObjectId barMarkId = append(barMark);
    barMark->close();
    KRV_VUVTransactionManager trans(db);
    const KRV_CBarMark* read = krvGetObject<KRV_CBarMark>(trans, barMarkId, AcDb::kForRead, true);
    // -1.0 tells a barmark that could not be opened from the answers expected below.
    return read ? read->getRealNumberOfBars(0, 0, stage, socView) : -1.0;
  }
};

}  // namespace

TEST_F(BarMarkNumberOfBarsTest, ADistributionBarAnswersOnlyForItsOwnStage)
{
  KRV_CSoCList* stages = KRV_CRcParam::instanceNc(nullptr)->getSoCListNc();
  ASSERT_NE(stages, nullptr);
  const int own = stages->add(L"Wall", 1);
  const int other = stages->add(L"Slab", 1);
  // A barmark takes over the current stage when it is constructed, so this must come before the
  // first call of numberOfBars.
  ASSERT_TRUE(stages->setCurrentSoC(own));
  const AcDbObjectId ve = addView(VO::kVE_BM);
  const AcDbObjectId orig = addView(VO::kOrig_BM);

  EXPECT_EQ(numberOfBars({ve}, other, 0), -2147483648.0);
  EXPECT_EQ(numberOfBars({ve}, own, 0), 0.0);
  EXPECT_EQ(numberOfBars({ve}, -1, 0), 0.0);
  // An ordinary bar counts for every stage.
  EXPECT_EQ(numberOfBars({orig, ve}, other, 0), 0.0);
}

TEST_F(BarMarkNumberOfBarsTest, TheFirstStageViewOfTheStageAddsItsNumber)
{
  const std::vector<AcDbObjectId> views = {addView(VO::kOrig_BM), addView(VO::kFormwork_BM), addView(VO::kSoC_BM, 1, 4),
                                           addView(VO::kSoC_BM, 2, 5), addView(VO::kSoC_BM, 2, 9)};
  struct Case {
    int stage;
    int socView;
    double expected;
  };
  // Stage 2 gives 5, not 5 + 9 = 14; stage -1 takes the first stage view, 4. Stages 3 and -2 match
  // no view, and with socView 0 the stage views add nothing.
  const Case cases[] = {{2, 1, 5.0}, {1, 1, 4.0}, {-1, 1, 4.0}, {3, 1, 0.0}, {2, 0, 0.0}, {-2, 1, 0.0}};
  for (const Case& c : cases)
    EXPECT_EQ(numberOfBars(views, c.stage, c.socView), c.expected) << c.stage << " " << c.socView;
}
