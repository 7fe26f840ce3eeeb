// How many cells a barmark grid counts for a stage from the barmarks, their
// views and children and the set lists of the drawing, and the directions
// that grids read from old records take from the barmarks' views.
#include "KRV_CRcSLViewTestSupport.h"

#include "KRV_CBMGrid.h"
#include "KRV_CPM.h"
#include "krvb_rcutils.h"

#include "KRV_CObjOpenPtr.h"
#include "KRV_VUVTransactionManager.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

using VO = KRV_CViewObject;

constexpr double kPi = 3.141592653589793;

class BMGridCountTest : public SLViewDbTest {
protected:
  void SetUp() override
  {
    SLViewDbTest::SetUp();
    KRV_CBMGrid::rxInit();
    acrxBuildClassHierarchy();
  }
  void TearDown() override
  {
    KRV_CBMGrid::getGridsWithoutCalculatedDirs().clear();
    m_grids.clear();
    SLViewDbTest::TearDown();
  }

  struct ViewSpec {
    VO::ViewType type;
    int stage;
    double angle;
    AcGeVector3d normal;
  };
  static ViewSpec view(VO::ViewType type, int stage = -1, double angle = 0.0,
                       const AcGeVector3d& normal = AcGeVector3d::kZAxis)
  {
    return {type, stage, angle, normal};
  }

  // A bending-shape view in model space, closed.
  AcDbObjectId addView(const ViewSpec& spec)
  {
    auto* v = new KRV_CRcBMView(nullptr, spec.type, AcGePoint3d(0, 0, 0), spec.angle, AcGeVector3d(1, 2, 0), 0);
    v->addVertexAt(v->numVerts(), AcGePoint2d(1, 0));
    EXPECT_EQ(v->setNormal(spec.normal), Acad::eOk);
    if (spec.stage >= 0) v->setSoCId(spec.stage, 0);
    return append(v);
  }

  // A laying-line view of that label and stage in model space, closed.
  AcDbObjectId addLayingLine(const wchar_t* label, int stage)
  {
    KRV_CRcSLView* line = newSL({{0, 0}, {2, 0}}, label);
    line->setSoCId(stage, 0);
    return append(line);
  }

  // A barmark of that label listing views of these kinds and these
  // children, registered in the manager of its kind: barmarks cut from
  // meshes in the manager of meshes, the others in the barmark manager.
  KRV_CBarMark* barMarkWith(const wchar_t* label, const std::vector<ViewSpec>& views,
                            const std::vector<AcDbObjectId>& children = {}, const wchar_t* meshType = L"")
  {
    const AcDbObjectId id = addBarMark(label, {}, meshType);
    std::vector<AcDbObjectId> viewIds;
    for (const ViewSpec& spec : views) viewIds.push_back(addView(spec));
    KRV_VUVTransactionManager trans(db);
    KRV_CBarMark* barMark = krvGetObject<KRV_CBarMark>(trans, id, AcDb::kForWrite, true);
    EXPECT_NE(barMark, nullptr);
    if (!barMark) return nullptr;
    for (const AcDbObjectId& view : viewIds)
      barMark->addViewDBX(krvGetObject<KRV_CRcBMView>(trans, view, AcDb::kForWrite, true));
    for (const AcDbObjectId& child : children) barMark->getChildIdsNc().append(child);
    if (*meshType)
      krv_getPM()->add(barMark);
    else
      krv_RcEnginePM()->add(barMark);
    return barMark;
  }

  // A set-list view of that label and stage in the manager of set lists.
  void setList(const wchar_t* label, int stage)
  {
    KRV_VUVTransactionManager trans(db);
    KRV_CRcSLView* line = krvGetObject<KRV_CRcSLView>(trans, addLayingLine(label, stage), AcDb::kForWrite, true);
    ASSERT_NE(line, nullptr);
    krv_getNSPM()->add(line);
  }

  // A grid read from an old record: it waits for its directions.
  KRV_CBMGrid* waitingGrid(KRV_CBMGrid::GRID_TYPE type, int stage)
  {
    m_grids.emplace_back(new KRV_CBMGrid(type, stage));
    KRV_CBMGrid* grid = m_grids.back().get();
    grid->setXYDir(AcGeVector3d(1, 1, 0), AcGeVector3d(-1, 1, 0));
    KRV_CBMGrid::getGridsWithoutCalculatedDirs().insert(grid);
    return grid;
  }

  static void expectDirs(const KRV_CBMGrid& grid, const AcGeVector3d& x, const AcGeVector3d& y)
  {
    EXPECT_TRUE(grid.getXDir().isEqualTo(x)) << grid.getXDir().x << " " << grid.getXDir().y << " "
                                             << grid.getXDir().z;
    EXPECT_TRUE(grid.getYDir().isEqualTo(y)) << grid.getYDir().x << " " << grid.getYDir().y << " "
                                             << grid.getYDir().z;
  }

private:
  std::vector<std::unique_ptr<KRV_CBMGrid>> m_grids;
};

}  // namespace

TEST_F(BMGridCountTest, AStageCountsBarmarksWithAViewOrChildOfItAndOneCellForItsSetLists)
{
  // A stage view of stage 2, of stage 1, a child of stage 2, a child of
  // stage 1 and nothing of a stage.
  barMarkWith(L"1", {view(VO::kOrig_BM), view(VO::kSoC_BM, 2)});
  barMarkWith(L"2", {view(VO::kOrig_BM), view(VO::kSoC_BM, 1)});
  barMarkWith(L"3", {view(VO::kOrig_BM)}, {addLayingLine(L"", 2)});
  barMarkWith(L"4", {view(VO::kOrig_BM)}, {addLayingLine(L"", 1)});
  barMarkWith(L"5", {view(VO::kOrig_BM)});
  // Two set lists of stage 2 share a cell, one of stage 1 has its own.
  setList(L"A", 2);
  setList(L"B", 2);
  setList(L"C", 1);
  ASSERT_EQ(krv_RcEnginePM()->positions().size(), 5u);
  ASSERT_EQ(krv_getNSPM()->positions().size(), 3u);

  const struct {
    int stage, cells;
  } cases[] = {{2, 2 + 1}, {1, 2 + 1}, {3, 0}, {-1, 5 + 3}};
  for (const auto& c : cases) EXPECT_EQ(getNrOfExtracts(KRV_CBMGrid::kGridRC, c.stage), c.cells) << c.stage;
  // Barmarks cut from meshes are not in the barmark manager.
  EXPECT_EQ(getNrOfExtracts(KRV_CBMGrid::kGridSM, 2), 0);
  EXPECT_TRUE(raised().empty());
}

TEST_F(BMGridCountTest, OfMeshesOnlyBarmarksWithAStageViewOfTheStageCount)
{
  barMarkWith(L"1", {view(VO::kOrig_BM), view(VO::kSoC_BM, 2)}, {}, L"BS1");
  barMarkWith(L"2", {view(VO::kOrig_BM), view(VO::kSoC_BM, 1), view(VO::kSoC_BM, 2)}, {}, L"BS1");
  // A child of the stage does not count for meshes.
  barMarkWith(L"3", {view(VO::kOrig_BM)}, {addLayingLine(L"", 2)}, L"BS1");
  barMarkWith(L"4", {view(VO::kOrig_BM), view(VO::kSoC_BM, 1)}, {}, L"BS1");

  const struct {
    int stage, cells;
  } cases[] = {{2, 2}, {1, 2}, {0, 0}, {-1, 4}};
  for (const auto& c : cases) EXPECT_EQ(getNrOfExtracts(KRV_CBMGrid::kGridSM, c.stage), c.cells) << c.stage;
  EXPECT_EQ(getNrOfExtracts(KRV_CBMGrid::kGridRC, 2), 0);
}

TEST_F(BMGridCountTest, GridsOfOldRecordsTurnWithTheFirstBarmarkViewOfTheirStage)
{
  ASSERT_EQ(db->setUcs(AcGePoint3d(), AcGeVector3d(0, 1, 0), AcGeVector3d(-1, 0, 0)), Acad::eOk);
  const double a1 = kPi / 6, a2 = kPi / 4, a3 = kPi / 3, a4 = 0.25;
  // "1" has a stage view only; "2" has the first original view.
  barMarkWith(L"1", {view(VO::kSoC_BM, 2, a1)});
  barMarkWith(L"2", {view(VO::kOrig_BM, -1, a2), view(VO::kSoC_BM, 2, a3)});
  // A mesh barmark's stage view lies upside down: it turns the other way.
  barMarkWith(L"3", {view(VO::kOrig_BM), view(VO::kSoC_BM, 2, a4, AcGeVector3d(0, 0, -1))}, {}, L"BS1");

  KRV_CBMGrid* stage = waitingGrid(KRV_CBMGrid::kGridRC, 2);
  KRV_CBMGrid* all = waitingGrid(KRV_CBMGrid::kGridRC, -1);
  KRV_CBMGrid* mesh = waitingGrid(KRV_CBMGrid::kGridSM, 2);
  KRV_CBMGrid* none = waitingGrid(KRV_CBMGrid::kGridRC, 7);
  KRV_CBMGrid* meshAll = waitingGrid(KRV_CBMGrid::kGridSM, -1);
  KRV_CBMGrid::calculateGridsWithoutDirs();

  EXPECT_TRUE(KRV_CBMGrid::getGridsWithoutCalculatedDirs().empty());
  expectDirs(*stage, AcGeVector3d(std::cos(a1), std::sin(a1), 0), AcGeVector3d(-std::sin(a1), std::cos(a1), 0));
  expectDirs(*all, AcGeVector3d(std::cos(a2), std::sin(a2), 0), AcGeVector3d(-std::sin(a2), std::cos(a2), 0));
  expectDirs(*mesh, AcGeVector3d(std::cos(a4), -std::sin(a4), 0), AcGeVector3d(std::sin(a4), std::cos(a4), 0));
  expectDirs(*meshAll, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis);
  // Without a view of its stage the grid follows the UCS.
  expectDirs(*none, AcGeVector3d(0, 1, 0), AcGeVector3d(-1, 0, 0));
  EXPECT_TRUE(raised().empty());
}
