// Barmark grids in the host program: cadhost, with the reinforcement module
// loaded by name, reads and writes drawings holding a grid; without the
// module, and for a newer record, the grid stays a proxy written back
// unchanged; a grid of an old record gets its directions once the drawing
// is loaded.
#include "ModuleClassTestSupport.h"
#include "CadHostRunSupport.h"
#include "KRV_CBMGridTestSupport.h"

#include "DIZAZAVU_ZAR.h"

#include "db/dbassocpersubent.h"
#include "io/drawingfile.h"
#include "rx/rxclass.h"
#include "rx/rxdlinkr.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

using hostrun::slurp;

// The DXF text of the first grid, from its "  0" line to the next one.
std::string gridObject(const std::string& dxf) { return hostrun::dxfObject(dxf, "KRV_B_BARMARK_GRID"); }

class BMGridInHost : public BMGridDbTest {
protected:
  void SetUp() override
  {
    BMGridDbTest::SetUp();
    host.open("krv_grid_host_");
    dir = host.dir;
  }
  void TearDown() override
  {
    BMGridDbTest::TearDown();
    host.close();
  }

  // Runs cadhost in the test's folder; the output goes to out.txt.
  int run(const std::string& args) { return host.run(args); }
  std::string out() const { return host.out(); }

  // A drawing holding a mesh grid of stage "EG", written as DXF.
  std::string writeGridDrawing(const fs::path& path)
  {
    const int stage = addStage(L"EG");
    auto* grid = new KRV_CBMGrid(KRV_CBMGrid::kGridSM, stage, AcGePoint3d(1, 2, 0), 1);
    grid->setBMGridCell(AcGePoint2d(6, 2));
    grid->setXYDir(AcGeVector3d(0, 1, 0), AcGeVector3d(-1, 0, 0));
    append(grid);
    // Without proxy graphics: making them would draw the grid, which asks
    // for the module's parameters, whose classes this test has not
    // registered.
    db->setSaveproxygraphics(0);
    EXPECT_EQ(plat::writeDrawingFile(db, path.wstring().c_str(), plat::DrawingFormat::Dxf), Acad::eOk);
    return gridObject(slurp(path));
  }

  hostrun::Folder host;
  fs::path dir;
};

const std::string kLoad = hostrun::kLoad;

}  // namespace

TEST_F(BMGridInHost, TheModuleReadsAndSavesTheGridInBothFormats)
{
  const std::string record = writeGridDrawing(dir / "grid.dxf");
  ASSERT_NE(record.find("\n  1\nEG\n"), std::string::npos) << record;

  ASSERT_EQ(run(kLoad + "--list --save a.dxf grid.dxf"), 0) << slurp(dir / "err.txt");
  EXPECT_NE(out().find("KRV_CBMGrid\tKRV_B_BARMARK_GRID\tDIZAZAVU_ZAR"), std::string::npos) << out();
  EXPECT_EQ(out().find("KRV_CBMGrid (proxy)"), std::string::npos) << out();
  EXPECT_EQ(gridObject(slurp(dir / "a.dxf")), record);

  ASSERT_EQ(run(kLoad + "--save a.krvdwg a.dxf"), 0);
  ASSERT_EQ(run(kLoad + "--save b.dxf a.krvdwg"), 0);
  // Read from the binary format, the grid's text entry, which names no
  // text style the drawing has, takes the drawing's current one.
  std::string repaired = record;
  const std::string unnamed = "\n  1\nEG\n  1\n\n";
  ASSERT_NE(repaired.find(unnamed), std::string::npos) << record;
  repaired.replace(repaired.find(unnamed), unnamed.size(), "\n  1\nEG\n  1\nStandard\n");
  EXPECT_EQ(gridObject(slurp(dir / "b.dxf")), repaired);
}

TEST_F(BMGridInHost, WithoutTheModuleOrForANewerRecordTheGridStaysAProxy)
{
  const std::string record = writeGridDrawing(dir / "grid.dxf");
  ASSERT_EQ(run("--list --save p.dxf grid.dxf"), 0);
  EXPECT_NE(out().find("KRV_CBMGrid (proxy)"), std::string::npos) << out();
  EXPECT_EQ(gridObject(slurp(dir / "p.dxf")), record);

  std::string newer = slurp(dir / "grid.dxf");
  const std::string version = "KRV_CBMGridGrid\n 90\n1200\n";
  const std::size_t at = newer.find(version);
  ASSERT_NE(at, std::string::npos);
  newer.replace(at, version.size(), "KRV_CBMGridGrid\n 90\n1201\n");
  std::ofstream(dir / "newer.dxf") << newer;
  ASSERT_EQ(run(kLoad + "--list --save n.krvdwg newer.dxf"), 0);
  EXPECT_NE(out().find("KRV_CBMGrid (proxy)"), std::string::npos) << out();
  ASSERT_EQ(run(kLoad + "--save n.dxf n.krvdwg"), 0);
  EXPECT_EQ(gridObject(slurp(dir / "n.dxf")), gridObject(newer));
}

TEST_F(BMGridInHost, AGridOfAnOldRecordGetsItsDirectionsWhenTheDrawingIsLoaded)
{
  const std::string record = writeGridDrawing(dir / "grid.dxf");
  // The record of version 1101: no directions before the reserved chunk.
  std::string dxf = slurp(dir / "grid.dxf");
  const std::size_t start = dxf.find(record);
  std::string old = record;
  const std::size_t chunk = old.find("\n310\n");
  ASSERT_NE(chunk, std::string::npos);
  const std::size_t yDir = old.rfind("\n 10\n", chunk);
  const std::size_t xDir = old.rfind("\n 10\n", yDir - 1);
  ASSERT_NE(xDir, std::string::npos);
  old.erase(xDir, chunk - xDir);
  const std::string version = "KRV_CBMGridGrid\n 90\n1200\n";
  old.replace(old.find(version), version.size(), "KRV_CBMGridGrid\n 90\n1101\n");
  dxf.replace(start, record.size(), old);
  std::ofstream(dir / "old.dxf") << dxf;

  ASSERT_EQ(run(kLoad + "--save o.dxf old.dxf"), 0) << slurp(dir / "err.txt");
  const std::string saved = gridObject(slurp(dir / "o.dxf"));
  ASSERT_NE(saved.find("KRV_CBMGridGrid\n 90\n1200\n"), std::string::npos) << saved;
  // The directions of the UCS, where the original record had others.
  const std::size_t savedChunk = saved.find("\n310\n");
  const std::string directions = saved.substr(saved.rfind("\n 10\n", saved.rfind("\n 10\n", savedChunk) - 1));
  EXPECT_EQ(directions.substr(0, directions.find("\n310\n")),
            "\n 10\n1.0\n 20\n0.0\n 30\n0.0\n 10\n0.0\n 20\n1.0\n 30\n0.0")
      << saved;
}

TEST_F(BMGridDbTest, TheLoadedModuleRegistersTheGridWithItsSubentityIds)
{
  expectModuleRegistersWithSubentityIds({
      {&KRV_CBMGrid::desc, L"KRV_CBMGrid", L"KRV_B_BARMARK_GRID", AcDbEntity::desc()},
  });
}
