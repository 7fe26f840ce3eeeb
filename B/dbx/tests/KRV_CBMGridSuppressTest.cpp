// When a barmark grid draws nothing: the companion suppresses drawing, a
// layout is being exported, or the companion's save mode writes no proxy
// graphics.
#include "KRV_CBMGridTestSupport.h"

#include "KRV_CViewObject.h"

#include "gi/girecorder.h"

#include <variant>
#include <vector>

namespace {

// A view-object interface that suppresses drawing on request and answers
// a save mode.
class SuppressingViewObject : public PresentViewObject {
public:
  bool suppressDraw() override
  {
    ++asked;
    return suppress;
  }
  int getSaveMode() override { return saveMode; }

  bool suppress = false;
  int saveMode = 0;
  int asked = 0;
};

class BMGridSuppressTest : public BMGridDbTest {
protected:
  void TearDown() override
  {
    KRV_CViewObject::setExportLayoutIsActive(false);
    BMGridDbTest::TearDown();
  }

  static std::size_t linesOf(const plat::gi::Recorder& recorder)
  {
    std::size_t lines = 0;
    for (const plat::gi::DisplayEntry& entry : recorder.displayList())
      lines += std::holds_alternative<plat::gi::Polyline>(entry.primitive) ? 1 : 0;
    return lines;
  }

  // The lines of a viewport draw of the grid.
  std::size_t viewportLines(KRV_CBMGrid* grid)
  {
    plat::gi::RecorderOptions options;
    options.database = db;
    plat::gi::Recorder recorder(options, {plat::gi::ViewportSpec()});
    recorder.draw(grid);
    return linesOf(recorder);
  }

  std::size_t proxyLines(KRV_CBMGrid* grid)
  {
    plat::gi::Recorder recorder;
    grid->saveAs(&recorder.worldDraw(), AcDb::kR13Save);
    return linesOf(recorder);
  }
};

}  // namespace

TEST_F(BMGridSuppressTest, TheCompanionOrALayoutExportStopsTheDrawing)
{
  RecordingGridExt gridExt;
  KRV_CBMGrid::setProtExt(&gridExt);
  const AcDbObjectId id = append(new KRV_CBMGrid(KRV_CBMGrid::kGridRC, -1, AcGePoint3d(10, 20, 0), 1));
  KRV_CBMGrid* grid = open(id, AcDb::kForRead);
  ASSERT_NE(grid, nullptr);

  // One cell: four lines, and the insertion point told to the companion.
  EXPECT_EQ(viewportLines(grid), 4u);
  const std::size_t told = gridExt.drawnPoints.size();
  EXPECT_GT(told, 0u);

  SuppressingViewObject viewExt;
  krv::reinf::CompanionExtensions::viewObject = &viewExt;
  EXPECT_EQ(viewportLines(grid), 4u);
  EXPECT_EQ(viewExt.asked, 1);

  viewExt.suppress = true;
  EXPECT_EQ(viewportLines(grid), 0u);
  viewExt.suppress = false;
  KRV_CViewObject::setExportLayoutIsActive(true);
  EXPECT_EQ(viewportLines(grid), 0u);
  KRV_CViewObject::setExportLayoutIsActive(false);
  krv::reinf::CompanionExtensions::viewObject = nullptr;
  KRV_CViewObject::setExportLayoutIsActive(true);
  EXPECT_EQ(viewportLines(grid), 0u);
  // Nothing drawn, nothing told.
  EXPECT_EQ(gridExt.drawnPoints.size(), told * 2);
  grid->close();
}

TEST_F(BMGridSuppressTest, SaveModesOneAndFiveWriteNoProxyGraphics)
{
  const AcDbObjectId id = append(new KRV_CBMGrid(KRV_CBMGrid::kGridRC, -1, AcGePoint3d(10, 20, 0), 1));
  KRV_CBMGrid* grid = open(id, AcDb::kForRead);
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(db->setSaveproxygraphics(1), Acad::eOk);
  SuppressingViewObject viewExt;
  krv::reinf::CompanionExtensions::viewObject = &viewExt;
  const struct {
    int mode;
    std::size_t lines;
  } cases[] = {{0, 4}, {1, 0}, {2, 4}, {4, 4}, {5, 0}, {6, 4}};
  for (const auto& c : cases) {
    viewExt.saveMode = c.mode;
    EXPECT_EQ(proxyLines(grid), c.lines) << c.mode;
  }
  // The drawing's setting comes first.
  viewExt.saveMode = 0;
  ASSERT_EQ(db->setSaveproxygraphics(0), Acad::eOk);
  EXPECT_EQ(proxyLines(grid), 0u);
  grid->close();
}
