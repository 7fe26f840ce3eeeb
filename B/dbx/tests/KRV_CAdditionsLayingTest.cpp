// Bar additions on laying views: the bar diameter they follow.
#include "KRV_CRcSLViewTestSupport.h"

#include "KRV_CRcCoupling.h"

namespace {

using AdditionsLayingTest = SLViewDbTest;

TEST_F(AdditionsLayingTest, OnALayingViewTheDiameterIsTheLayings)
{
  // A laying without a barmark has its own diameter.
  KRV_CRcSLView* line = newSL({{0, 0}, {2, 0}});
  const AcDbObjectId lineId = append(line);
  line->close();
  const KRV_CRcCoupling onLine(lineId);
  EXPECT_EQ(onLine.getDiameter(), 12.0);

  // A laying of a barmark answers the barmark's diameter.
  KRV_CBarMark* barMark = newBarMark();
  barMark->getGeoDataNc().m_StDiam = 25.0;
  const AcDbObjectId barMarkId = append(barMark);
  KRV_CRcSLView* child = newSL({{0, 0}, {2, 0}});
  const AcDbObjectId childId = append(child);
  child->setParentIdDBX(barMarkId);
  child->close();
  barMark->close();
  const KRV_CRcCoupling onChild(childId);
  EXPECT_EQ(onChild.getDiameter(), 25.0);
}

}  // namespace
