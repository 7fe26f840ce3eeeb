/*
 * Spoils views in known ways and compares the assertions that check() raises with the expected
 * condition texts. The fixture collects them in raised(), which is emptied before a view is
 * checked anew, so counts belong to one call. Conditions on the view itself apply at once; those
 * on its dimension list, corners and arcs need a view that has been appended and, for the corners,
 * a bar mark with its shape. The last test re-enters check() from an assertion handler.
 */
#include "KRV_CRcBMViewTestSupport.h"

#include "KRV_CBarMark.h"
#include "KRV_CExGeoAdds.h"
#include "krvb_globals.h"

#include "filer/memorydwgfiler.h"

#include <functional>
#include <string>

namespace {

using VO = KRV_CViewObject;

class BMViewCheckTest : public BMViewDbTest {};

// A fresh view per case breaks exactly one condition, so a single assertion must come. The texts
// are compared literally: rewording a condition in check() means changing it here as well.
TEST_F(BMViewCheckTest, CheckNamesEachBrokenCondition)
{
  struct Case {
    const char* what;
    std::function<void(KRV_CRcBMView&)> spoil;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {"closed", [](KRV_CRcBMView& v) { v.setClosed(Adesk::kTrue); }, L"isClosed() == Adesk::kFalse"},
      {"kind", [](KRV_CRcBMView& v) { v.setViewType(VO::kOrig_SL); },
       L"m_ViewType == kUndefined || m_ViewType == kOrig_BM || m_ViewType == kCopy_BM || m_ViewType == "
       L"kFormwork_BM || m_ViewType == kVE_BM || m_ViewType == kSoC_BM || m_ViewType == kVE_BMSoC"},
      {"scale", [](KRV_CRcBMView& v) { v.setScaleFactor(-1e-9); }, L"m_rScaleFactor > -GL_EPS"},
      {"list view", [](KRV_CRcBMView& v) { v.setSMMBView(-1); },
       L"m_SMMBView == KRV_CNBEnums::kPosTypeSize || m_SMMBView == KRV_CNBEnums::kPosType || m_SMMBView == "
       L"KRV_CNBEnums::kOnlyPos"},
      {"symbol", [](KRV_CRcBMView& v) { v.setBendingSymbol(static_cast<VO::BendingSymbol>(6), 1); },
       L"m_BendingSymbol[i] == kNoSymbol || m_BendingSymbol[i] == kUpBending || m_BendingSymbol[i] == "
       L"kDownBending || m_BendingSymbol[i] == kRightDown || m_BendingSymbol[i] == kLeftDown || "
       L"m_BendingSymbol[i] == kFilledCircle"},
      {"capped",
       [](KRV_CRcBMView& v) {
         // Both sides have to be negative, because the condition joins them with "or" and one side
         // at zero or above satisfies it.
         v.setCapped(0, -1.0);
         v.setCapped(1, -1.0);
       },
       L"m_Capped[0] >= 0. || m_Capped[1] >= 0."},
      {"outline",
       [](KRV_CRcBMView& v) {
         // Either request alone is allowed; only the two together break the condition.
         v.nextWdOutLine();
         v.nextWdNoOutLine();
       },
       L"!(m_WdOutLine == TRUE && m_WdNoOutLine == TRUE)"},
  };
  {
    std::unique_ptr<KRV_CRcBMView> sound(newView({{0, 0}, {0, 3}, {5, 3}}));
    sound->setCapped(0, -1.0);  // one side capped negative is allowed
    sound->check();
    EXPECT_TRUE(raised().empty());
  }
  for (const Case& c : cases) {
    raised().clear();
    std::unique_ptr<KRV_CRcBMView> view(newView({{0, 0}, {0, 3}, {5, 3}}));
    c.spoil(*view);
    view->check();
    ASSERT_EQ(raised().size(), 1u) << c.what;
    EXPECT_EQ(raised()[0].expression, c.expected) << c.what;
    EXPECT_EQ(raised()[0].file, "B/dbx/src/rc_vwbmdbx") << c.what;

    raised().clear();
    // The switch is global and silences check() even for a broken view. It is set back right after
    // the call, or the following cases would raise nothing.
    DebugCheckActive = 0;
    view->check();
    DebugCheckActive = 1;
    EXPECT_TRUE(raised().empty()) << c.what;
  }
}

const wchar_t* const kDimText =
    L"fabs (m_VecDimValues[j].m_PosLegDim[X]) < 10000000. && fabs (m_VecDimValues[j].m_PosLegDim[Y]) < "
    L"10000000. && fabs (m_VecDimValues[j].m_PosLegDim[Z]) < 10000000.";

// The stored-object conditions wait until the view is in a drawing.
TEST_F(BMViewCheckTest, ANewViewSkipsTheStoredObjectConditions)
{
  KRV_CRcBMView* view = newView({{0, 0}, {0, 3}, {5, 3}});
  view->getVecDimValuesNc().resize(2);
  // The limit itself is already out of range, as the comparison is a strict "less than": |-1e7| <
  // 1e7 is false.
  view->getVecDimValuesNc()[1].m_DimOffset = AcGeVector3d(0, -1e7, 0);
  // Neither kTrue nor kFalse, so this entry breaks the visibility condition while the other breaks
  // the position limit.
  view->getVecDimValuesNc()[0].m_DimVisible = 2;
  view->check();
  EXPECT_TRUE(raised().empty());

  // Nothing but the append changes between the two checks, so the two assertions that now come are
  // due to the view being stored.
  const AcDbObjectId id = append(view);
  view = openObj(id);
  ASSERT_NE(view, nullptr);
  view->check();
  view->close();
  ASSERT_EQ(raised().size(), 2u);
  EXPECT_EQ(raised()[0].expression,
            L"m_VecDimValues[j].m_ShowDim == Adesk::kTrue || m_VecDimValues[j].m_ShowDim == Adesk::kFalse");
  EXPECT_EQ(raised()[1].expression, kDimText);
}

// At six vertices D3 must have no arc and D3a exactly one. Seven vertices exceed 6 + 0 hooks. Five
// vertices with an arc pass for D3, so the arc condition is not applied there.
TEST_F(BMViewCheckTest, StoredD3ViewsHoldTheirCornersAndArcs)
{
  struct Case {
    KRV_CNBEnums::ShapeForm shape;
    int vertices;
    bool arc;
    const wchar_t* expected;  // null: sound
  };
  const wchar_t* const arcs =
      L"(nrOfArcs == 0 && pBarMark->getShape() == KRV_CNBEnums::kD3) || (nrOfArcs == 1 && "
      L"pBarMark->getShape() == KRV_CNBEnums::kD3a)";
  const Case cases[] = {
      {KRV_CNBEnums::kD3, 6, false, nullptr},           {KRV_CNBEnums::kD3, 6, true, arcs},
      {KRV_CNBEnums::kD3a, 6, true, nullptr},           {KRV_CNBEnums::kD3a, 6, false, arcs},
      {KRV_CNBEnums::kD3, 7, false, L"num <= 6+getNrOfHooks()"}, {KRV_CNBEnums::kD3, 5, true, nullptr},
  };
  for (const Case& c : cases) {
    raised().clear();
    const AcDbObjectId markId = addBarMark(L"3");
    KRV_CBarMark* mark = openObj<KRV_CBarMark>(markId);
    ASSERT_NE(mark, nullptr);
    mark->getGeoDataNc().setShape(c.shape);
    mark->close();
    KRV_CRcBMView* view = newView({{0, 0}, {1, 0}});
    for (int i = 2; i < c.vertices; ++i) view->addVertexAt(i, AcGePoint2d(i, i % 2));
    // A bulge other than zero turns the segment from vertex 1 to vertex 2 into the one arc.
    if (c.arc) view->setBulgeAt(1, 0.5);
    view->setBarMarkId(markId);
    const AcDbObjectId id = append(view);
    view = openObj(id, AcDb::kForRead);
    view->check();
    view->close();
    if (c.expected) {
      ASSERT_EQ(raised().size(), 1u) << c.shape << " " << c.vertices;
      EXPECT_EQ(raised()[0].expression, c.expected) << c.shape << " " << c.vertices;
    } else {
      EXPECT_TRUE(raised().empty()) << c.shape << " " << c.vertices;
    }
  }
}

// An assertion handler that checks the same view again must not recurse.
KRV_CRcBMView* g_recheck = nullptr;
int g_handlerCalls = 0;
// Counts before it calls check() again, so the count shows how often an assertion reached it,
// nested ones included.
void recheck(const krv::smartassert::SmartAssertContext&)
{
  ++g_handlerCalls;
  if (g_recheck) g_recheck->check();
}

// Two conditions are broken, and each assertion starts a nested check. These must add nothing, so
// handler calls and recorded assertions both stay at 2; without the guard every nested check would
// assert and call the handler again without end.
TEST_F(BMViewCheckTest, ACheckFromWithinACheckReturnsAtOnce)
{
  std::unique_ptr<KRV_CRcBMView> view(newView({{0, 0}, {0, 3}, {5, 3}}));
  view->setClosed(Adesk::kTrue);
  view->setScaleFactor(-1.0);
  g_recheck = view.get();
  g_handlerCalls = 0;
  krv::smartassert::SmartAssert::regHandlerFn(&recheck);
  view->check();
  // The handler and the pointer outlive the test, so both are reset before the view is destroyed;
  // the second check below is then counted by the fixture alone.
  krv::smartassert::SmartAssert::unregHandlerFn(&recheck);
  g_recheck = nullptr;
  EXPECT_EQ(g_handlerCalls, 2);
  EXPECT_EQ(raised().size(), 2u);
  // The flag is cleared again: a second check reports anew.
  raised().clear();
  view->check();
  EXPECT_EQ(raised().size(), 2u);
}

}  // namespace
