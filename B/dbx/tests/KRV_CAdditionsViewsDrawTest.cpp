// Bar additions on bending-shape views: drawn on every view of the barmark
// that shows additions, without leader on views of a barmark grid, and the
// material that connecting elements give the view; the view's check runs
// that of its additions.
#include "KRV_CAdditionsTestSupport.h"
#include "KRV_CRcBMViewTestSupport.h"

#include "KRV_CBMGrid.h"
#include "KRV_CRcCoupling.h"
#include "KRV_CRcParam.h"
#include "KRV_CSoCList.h"

#include "KRV_CObjOpenPtr.h"
#include "KRV_VUVTransactionManager.h"

#include "gi/girecorder.h"

#include <variant>
#include <vector>

namespace {

using VO = KRV_CViewObject;

// barMarkWith builds a barmark with its views, and boxes draws one addition into a recorder and
// sorts the resulting lines, so the drawing tests compare positions and counts instead of
// pictures.
class AdditionsViewsDrawTest : public BMViewDbTest {
protected:
  void SetUp() override
  {
    BMViewDbTest::SetUp();
    KRV_CRcCoupling::rxInit();
    KRV_CRcNut::rxInit();
    KRV_CRcThread::rxInit();
    KRV_CBMGrid::rxInit();
    acrxBuildClassHierarchy();
  }

  // A barmark with views of these kinds, each through its own bar starting
  // at (10 * index, 0); the view ids in order.
  std::vector<AcDbObjectId> barMarkWith(const std::vector<std::pair<VO::ViewType, bool>>& types)
  {
    std::vector<AcDbObjectId> views;
    double x = 0.0;
    for (const auto& type : types) {
      // Each bar is an L, 4 along x and 3 up. The steps of 10 in x let a test tell from a box's
      // position which view it was drawn on.
      KRV_CRcBMView* view = newView({{x, 0}, {x + 4, 0}, {x + 4, 3}}, type.first);
      view->setShowAddition(type.second);
      views.push_back(append(view));
      // Closed here because the view is opened again for writing through the transaction below.
      view->close();
      x += 10.0;
    }
    KRV_CExGeoAdds geo;
    geo.m_StDiam = 12.0;
    const AcDbObjectId id = append(new KRV_CBarMark(geo, KRV_CExDimAdds(), KRV_CBarEndDefAcad(), 0.5, L"B500B", L"",
                                                    0, KRV_CNBEnums::kNoBlock, nullptr, 1.0, 2.0));
    KRV_VUVTransactionManager trans(db);
    KRV_CBarMark* barMark = krvGetObject<KRV_CBarMark>(trans, id, AcDb::kForWrite);
    // Added in the order of the ids, so the barmark lists its views in the same order as the
    // returned vector.
    for (const AcDbObjectId& view : views)
      barMark->addViewDBX(krvGetObject<KRV_CRcBMView>(trans, view, AcDb::kForWrite));
    return views;
  }

  // The first corner of every coupler box drawn, in drawing order; the
  // number of other lines in `others`.
  std::vector<AcGePoint3d> boxes(AcDbObjectId addition, int* others = nullptr)
  {
    AcDbObject* obj = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(obj, addition, AcDb::kForRead), Acad::eOk);
    plat::gi::RecorderOptions options;
    options.database = db;
    plat::gi::Recorder recorder(options, {plat::gi::ViewportSpec()});
    recorder.draw(static_cast<AcDbEntity*>(obj));
    // Closed before the evaluation, so a test can draw the same addition again or open it
    // otherwise.
    obj->close();
    std::vector<AcGePoint3d> found;
    for (const plat::gi::DisplayEntry& entry : recorder.displayList())
      if (const auto* line = std::get_if<plat::gi::Polyline>(&entry.primitive)) {
        // A box is recognised only by its five points, the four corners with the first one
        // repeated. The count in others is added to and not reset, so a caller that reuses its
        // counter has to set it to 0 first.
        if (line->points.size() == 5)
          found.push_back(line->points.front());
        else if (others)
          ++*others;
      }
    return found;
  }
};

TEST_F(AdditionsViewsDrawTest, TheAdditionShowsOnEveryViewOfItsBarmarkThatShowsAdditions)
{
  // Original and stage views show additions always, others when switched on.
  const std::vector<AcDbObjectId> views = barMarkWith(
      {{VO::kOrig_BM, false}, {VO::kCopy_BM, false}, {VO::kSoC_BM, false}, {VO::kFormwork_BM, true}});
  // Placed on the copy, which does not show it itself.
  const AcDbObjectId coupling = append(new KRV_CRcCoupling(views[1], 0, AcGePoint3d(), 0.0, L"M12", L"B500B"));
  const std::vector<AcGePoint3d> drawn = boxes(coupling);
  // Four views, but the copy is switched off, which leaves the views at index 0, 2 and 3.
  ASSERT_EQ(drawn.size(), 3u);
  // At the start of the bars of views 0, 2 and 3 (x 0, 20 and 30 in the
  // views' own drawn scale).
  EXPECT_NEAR(drawn[0].x, 0.0, 1e-6 * drawn[2].x);
  // Also keeps the division below from running on zero.
  EXPECT_GT(drawn[1].x, 0.0);
  // The bars start at 20 and 30, and 30 / 20 = 1.5 whatever scale the views are drawn in, because
  // the scale cancels out.
  EXPECT_NEAR(drawn[2].x / drawn[1].x, 1.5, 1e-9);
}

TEST_F(AdditionsViewsDrawTest, WithoutItsBarmarkTheAdditionOnABendingShapeViewDrawsNothing)
{
  // An original view shows additions without being switched on, so the empty result comes from the
  // missing barmark alone.
  KRV_CRcBMView* view = newView({{0, 0}, {4, 0}}, VO::kOrig_BM);
  const AcDbObjectId viewId = append(view);
  view->close();
  const AcDbObjectId coupling = append(new KRV_CRcCoupling(viewId, 0, AcGePoint3d(), 0.0, L"M12", L"B500B"));
  EXPECT_TRUE(boxes(coupling).empty());
}

TEST_F(AdditionsViewsDrawTest, OnAViewOfABarmarkGridTheLeaderIsLeftOut)
{
  const std::vector<AcDbObjectId> views = barMarkWith({{VO::kOrig_BM, false}});
  auto* withLeader = new KRV_CRcCoupling(views[0], 0, AcGePoint3d(2, 2, 0), 0.0, L"M12", L"B500B");
  withLeader->addVertexAt(0, AcGePoint2d(0, 0));
  withLeader->addVertexAt(1, AcGePoint2d(2, 2));
  const AcDbObjectId coupling = append(withLeader);
  int leaders = 0;
  ASSERT_EQ(boxes(coupling, &leaders).size(), 1u);
  // Proves that the leader is drawn while there is no grid; without this the zero at the end would
  // say nothing.
  EXPECT_GT(leaders, 0);

  // The grid has to carry the same stage as the view, so the number is read from the view. The
  // inner block ends the transaction before the grid is appended and the addition is drawn again.
  int stage = 0;
  {
    KRV_VUVTransactionManager trans(db);
    stage = krvGetObject<KRV_CRcBMView>(trans, views[0], AcDb::kForRead)->getSoCId();
  }
  append(new KRV_CBMGrid(KRV_CBMGrid::kGridRC, stage, AcGePoint3d(), 1));
  leaders = 0;
  EXPECT_EQ(boxes(coupling, &leaders).size(), 1u);
  EXPECT_EQ(leaders, 0);
}

TEST_F(AdditionsViewsDrawTest, TheFirstConnectingElementOfAViewGivesItsMaterial)
{
  const std::vector<AcDbObjectId> views = barMarkWith({{VO::kOrig_BM, false}});
  const auto material = [&] {
    KRV_VUVTransactionManager trans(db);
    return krvGetObject<KRV_CRcBMView>(trans, views[0], AcDb::kForRead)->getMaterial();
  };
  // Replaces the view's whole list, so no case depends on the one before it.
  const auto list = [&](const std::vector<AcDbObjectId>& adds) {
    KRV_VUVTransactionManager trans(db);
    KRV_CRcBMView* view = krvGetObject<KRV_CRcBMView>(trans, views[0], AcDb::kForWrite);
    view->getAdditionsIdListNc().removeAll();
    for (const AcDbObjectId& id : adds) view->getAdditionsIdListNc().append(id);
  };
  // With no connecting element listed, the view has the material that barMarkWith gave the
  // barmark.
  EXPECT_EQ(material(), CString(L"B500B"));

  const AcDbObjectId nut = append(new KRV_CRcNut(views[0], 0, AcGePoint3d(), 0.0, L"N", L"S355"));
  const AcDbObjectId thread = append(new KRV_CRcThread(views[0], 0, AcGePoint3d(), 0.0, L"T", L"S235"));
  const AcDbObjectId coupling = append(new KRV_CRcCoupling(views[0], 0, AcGePoint3d(), 0.0, L"C", L"B550"));
  // The first id that is not null decides, whichever of the three classes it belongs to. {null,
  // nut, coupling} skips the null and gives the nut's S355, {thread, nut} gives S235, and a list
  // with nothing but a null id falls back to the barmark's B500B.
  const struct {
    std::vector<AcDbObjectId> adds;
    const wchar_t* material;
  } cases[] = {
      {{AcDbObjectId::kNull, nut, coupling}, L"S355"},
      {{thread, nut}, L"S235"},
      {{coupling, thread}, L"B550"},
      {{AcDbObjectId::kNull}, L"B500B"},
  };
  for (const auto& c : cases) {
    list(c.adds);
    EXPECT_EQ(material(), CString(c.material)) << CStringA(c.material).GetString();
  }
}

TEST_F(AdditionsViewsDrawTest, AViewsCheckRunsThatOfItsAdditions)
{
  const std::vector<AcDbObjectId> views = barMarkWith({{VO::kOrig_BM, false}});
  const AcDbObjectId good = append(new KRV_CRcCoupling(views[0], 0, AcGePoint3d(), 0.5, L"C", L"B550"));
  // The angle has to lie in [0, 2 pi), about 6.283, so 7.0 is out of range while the 0.5 above is
  // within it.
  const AcDbObjectId bad = append(new KRV_CRcNut(views[0], 0, AcGePoint3d(), 7.0, L"N", L"S355"));
  const auto checked = [&](const std::vector<AcDbObjectId>& adds) {
    KRV_VUVTransactionManager trans(db);
    KRV_CRcBMView* view = krvGetObject<KRV_CRcBMView>(trans, views[0], AcDb::kForWrite);
    view->getAdditionsIdListNc().removeAll();
    for (const AcDbObjectId& id : adds) view->getAdditionsIdListNc().append(id);
    // Drops what was raised earlier, for instance while the elements were created, so only
    // assertions from this check count.
    raised().clear();
    view->check();
    // Looks for the angle assertion by its text; other assertions do not affect the result.
    for (const RaisedAssertion& r : raised())
      if (r.expression == L"m_Angle >= 0 && m_Angle < M_2PI") return true;
    return false;
  };
  EXPECT_FALSE(checked({good}));
  EXPECT_TRUE(checked({good, bad}));
}

}  // namespace

TEST_F(AdditionsViewsDrawTest, AKVEViewLooksForTheGridOfNoParticularStage)
{
  // The barmark takes the drawing's current stage.
  KRV_CRcParam::instanceNc(nullptr)->getSoCListNc()->add(L"Walls", 1);
  const std::vector<AcDbObjectId> views = barMarkWith({{VO::kVE_BM, true}});
  int stage = 0;
  {
    KRV_VUVTransactionManager trans(db);
    stage = krvGetObject<KRV_CRcBMView>(trans, views[0], AcDb::kForRead)->getSoCId();
  }
  // With a stage of -1 both cases below would use the same grid and contradict each other.
  ASSERT_GE(stage, 0);
  auto* withLeader = new KRV_CRcCoupling(views[0], 0, AcGePoint3d(2, 2, 0), 0.0, L"M12", L"B500B");
  withLeader->addVertexAt(0, AcGePoint2d(0, 0));
  withLeader->addVertexAt(1, AcGePoint2d(2, 2));
  const AcDbObjectId coupling = append(withLeader);

  // A grid of the barmark's stage leaves the leader; one of no stage takes it.
  const struct {
    int gridStage;
    bool leader;
  } cases[] = {{stage, true}, {-1, false}};
  for (const auto& c : cases) {
    // Clears the grids registered for both stages, so the one from the previous case cannot
    // influence this one.
    KRV_CBMGrid::setBMGridRC(stage, nullptr);
    KRV_CBMGrid::setBMGridRC(-1, nullptr);
    append(new KRV_CBMGrid(KRV_CBMGrid::kGridRC, c.gridStage, AcGePoint3d(), 1));
    int leaders = 0;
    EXPECT_EQ(boxes(coupling, &leaders).size(), 1u) << c.gridStage;
    // The box is drawn in both cases; only the leader depends on the grid's stage.
    EXPECT_EQ(leaders > 0, c.leader) << c.gridStage;
  }
}
