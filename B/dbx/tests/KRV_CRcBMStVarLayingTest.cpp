// How the layings of a barmark multiply the bar counts of its
// variable-length table: the laying multiplier, the additional bars of the
// table and of the barmark, and the counts in the row texts.
#include "KRV_CRcBMStVarTestSupport.h"
#include "KRV_CRcBMStVarViewTestSupport.h"
#include "KRV_CRcSoBViewTestSupport.h"

namespace {

using S = KRV_CNBEnums;

const std::vector<AcGePoint3d> kFiveLegs{{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {4, 2, 0}, {4, 6, 0}, {9, 6, 0}};

class StVarLayingTest : public StVarViewTest {
protected:
  void SetUp() override
  {
    StVarViewTest::SetUp();
    scope = std::make_unique<LayingViewClassScope>();
  }
  void TearDown() override
  {
    StVarViewTest::TearDown();
    scope.reset();
  }

  struct Laying {
    int bars = 1;
    int multiplier = 1;
    int stage = 0;
    int drawTextBlock = 1;
    int drawNumber = 1;
  };

  // A laying-line view of the barmark with one set of `bars` bars, listed as
  // the barmark's child.
  void addLaying(const Laying& l)
  {
    auto* line = new KRV_CRcSLView(KRV_CViewObject::kOrig_SL, AcGePoint3d(0, 0, 0), 0.0, nullptr,
                                   KRV_CNBEnums::kNoBlock, 12.0, 1, CString(L"500S"), CString(L"L1"), CString(),
                                   KRV_CRcEnums::kLT_BV1);
    line->setParentIdDBX(barMarkId);
    const AcDbObjectId lineId = append(line);
    const AcDbObjectId setId = append(new KRV_CRcSoBView(KRV_CViewObject::kOrig_SoB, AcGePoint3d(0, 0, 0)));
    addChildTo(lineId, setId);
    for (int i = 0; i < l.bars; ++i)
      addChildTo(setId, append(new KRV_CRcSBView(KRV_CViewObject::kOrig_SB, AcGePoint3d(0, 0, 0))));
    line = openObj<KRV_CRcSLView>(lineId);
    int multiplier = l.multiplier, drawTextBlock = l.drawTextBlock;
    line->initNonGeoSL(nullptr, &multiplier, nullptr, nullptr, nullptr, &drawTextBlock, nullptr, nullptr, nullptr,
                       nullptr, nullptr, nullptr, nullptr);
    line->setDrawNrOfBars(l.drawNumber);
    line->setSoCId(l.stage, 0);
    line->close();
    KRV_CBarMark* barMark = openObj<KRV_CBarMark>(barMarkId);
    barMark->getChildIdsNc().append(lineId);
    barMark->close();
  }

  void addChildTo(AcDbObjectId parent, AcDbObjectId child)
  {
    KRV_CLayingBase* view = openObj<KRV_CLayingBase>(parent);
    ASSERT_NE(view, nullptr);
    view->getChildIdListNc().append(child);
    view->close();
  }

  long barMarkAdds()
  {
    KRV_VUVTransactionManager trans(db);
    return krvGetObject<KRV_CBarMark>(trans, barMarkId, AcDb::kForRead)->getAllAddNumber();
  }

  CString firstRowText(AcDbObjectId id)
  {
    Open open(db, id);
    KRV_CStVarTable table = KRV_CStVarTableTestAccess::make();
    open.table->getTableTexts(table);
    return table.m_Rows.empty() ? CString(L"<no rows>") : table.m_Rows[0].m_First;
  }

  std::unique_ptr<LayingViewClassScope> scope;
};

}  // namespace

TEST_F(StVarLayingTest, LayingsThatShowTheirBarsMultiplyByStage)
{
  const AcDbObjectId id = addTable(S::kNoShape, kFiveLegs, {column(1, {1.0, 1.5})}, {{4, 2}, {3, 1}}, 1.0, {}, true);
  {
    Open open(db, id);
    EXPECT_EQ(open.table->getWdMulti(-1), 0);
    EXPECT_EQ(open.table->getAllAddNumber(), 0);
  }
  const long ownAdds = barMarkAdds();
  // Without a counting laying the counts stay as they are.
  EXPECT_EQ(firstRowText(id), CString(L"  4(+2)x12.1"));

  addLaying({5, 2, 0});
  addLaying({4, 3, 1});
  // Left out: no text block, number of bars not shown, no bars.
  addLaying({4, 7, 0, 0, 1});
  addLaying({4, 11, 0, 1, 0});
  addLaying({0, 13, 0});

  Open open(db, id);
  EXPECT_EQ(open.table->getWdMulti(-1), 5);
  EXPECT_EQ(open.table->getWdMulti(0), 2);
  EXPECT_EQ(open.table->getWdMulti(1), 3);
  EXPECT_EQ(open.table->getWdMulti(2), 0);
  // (2 + 1) additional bars times 5.
  EXPECT_EQ(open.table->getAllAddNumber(), 15);
  EXPECT_EQ(barMarkAdds(), ownAdds + 15);
  EXPECT_EQ(firstRowText(id), CString(L" 20(+10)x12.1"));
}
