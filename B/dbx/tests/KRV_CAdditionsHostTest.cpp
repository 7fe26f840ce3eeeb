// Bar additions in the host program: cadhost, with the reinforcement module
// loaded by name, reads and writes drawings holding additions; without the
// module, and for a newer record, an addition stays a proxy written back
// unchanged. The loaded module gives the four classes their sub-entity ids.
#include "ModuleClassTestSupport.h"
#include "CadHostRunSupport.h"
#include "KRV_CAdditionsTestSupport.h"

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

using hostrun::dxfObject;
using hostrun::slurp;

const char* const kDxfNames[] = {"KRV_B_VODIVE_COUPLINGBOX", "KRV_B_VODIVE_NUT", "KRV_B_VODIVE_THREAD",
                                 "KRV_B_VODIVE_BENDING"};

class AdditionsInHost : public AdditionsDbTest {
protected:
  void SetUp() override
  {
    AdditionsDbTest::SetUp();
    host.open("krv_additions_host_");
    dir = host.dir;
  }
  void TearDown() override
  {
    AdditionsDbTest::TearDown();
    host.close();
  }

  // Runs cadhost in the test's folder; the output goes to out.txt.
  int run(const std::string& args) { return host.run(args); }
  std::string out() const { return host.out(); }

  // A drawing holding one addition of each class on a polyline, written as
  // DXF.
  void writeDrawing(const fs::path& path)
  {
    const AcDbObjectId view = append(new AcDbPolyline());
    auto* coupling = new KRV_CRcCoupling(view, 1, AcGePoint3d(1, 1, 0), 0.5, L"M20", L"B500B");
    coupling->addVertexAt(0, AcGePoint2d(0, 0));
    coupling->addVertexAt(1, AcGePoint2d(1, 1));
    append(coupling);
    append(new KRV_CRcNut(view, 1, AcGePoint3d(2, 1, 0), 0.25, L"N", L"S"));
    append(new KRV_CRcThread(view, 0, AcGePoint3d(3, 1, 0), 0.125, L"G", L"S"));
    append(new KRV_CRcBending(view, 1, AcGePoint3d(4, 1, 0), 1.5, 4.0));
    EXPECT_EQ(plat::writeDrawingFile(db, path.wstring().c_str(), plat::DrawingFormat::Dxf), Acad::eOk);
  }

  hostrun::Folder host;
  fs::path dir;
};

const std::string kLoad = hostrun::kLoad;

}  // namespace

TEST_F(AdditionsInHost, TheModuleReadsAndSavesTheAdditionsInBothFormats)
{
  writeDrawing(dir / "add.dxf");
  const std::string original = slurp(dir / "add.dxf");
  ASSERT_EQ(run(kLoad + "--list --save a.dxf add.dxf"), 0) << slurp(dir / "err.txt");
  for (const char* name : {"KRV_CRcCoupling", "KRV_CRcNut", "KRV_CRcThread", "KRV_CRcBending"}) {
    EXPECT_NE(out().find(std::string(name) + "\t"), std::string::npos) << out();
    EXPECT_EQ(out().find(std::string(name) + " (proxy)"), std::string::npos) << out();
  }
  for (const char* dxfName : kDxfNames)
    EXPECT_NE(out().find(std::string("\t") + dxfName + "\tDIZAZAVU_ZAR"), std::string::npos) << dxfName << out();
  ASSERT_EQ(run(kLoad + "--save a.krvdwg a.dxf"), 0);
  ASSERT_EQ(run(kLoad + "--save b.dxf a.krvdwg"), 0);
  const std::string first = slurp(dir / "a.dxf");
  const std::string second = slurp(dir / "b.dxf");
  for (const char* dxfName : kDxfNames) {
    const std::string record = dxfObject(original, dxfName);
    ASSERT_FALSE(record.empty()) << dxfName;
    EXPECT_EQ(dxfObject(first, dxfName), record);
    EXPECT_EQ(dxfObject(second, dxfName), record);
  }
}

TEST_F(AdditionsInHost, WithoutTheModuleOrForANewerRecordAnAdditionStaysAProxy)
{
  writeDrawing(dir / "add.dxf");
  const std::string original = slurp(dir / "add.dxf");
  ASSERT_EQ(run("--list --save p.dxf add.dxf"), 0);
  for (const char* name : {"KRV_CRcCoupling", "KRV_CRcNut", "KRV_CRcThread", "KRV_CRcBending"})
    EXPECT_NE(out().find(std::string(name) + " (proxy)"), std::string::npos) << out();
  // Without the module, DXF to DXF and DXF through the binary format to DXF
  // write each addition as it was read: the polyline's vertices as x and y.
  ASSERT_EQ(run("--save p.krvdwg add.dxf"), 0) << slurp(dir / "err.txt");
  ASSERT_EQ(run("--save pb.dxf p.krvdwg"), 0) << slurp(dir / "err.txt");
  const std::string coupling = dxfObject(original, "KRV_B_VODIVE_COUPLINGBOX");
  ASSERT_NE(coupling.find(" 10\n1.0\n 20\n1.0\n100\nKRV_CRcCoupling\n"), std::string::npos) << coupling;
  for (const char* dxfName : kDxfNames) {
    const std::string record = dxfObject(original, dxfName);
    EXPECT_EQ(dxfObject(slurp(dir / "p.dxf"), dxfName), record);
    EXPECT_EQ(dxfObject(slurp(dir / "pb.dxf"), dxfName), record);
  }
  // What the proxies kept reads back into the additions' own records.
  ASSERT_EQ(run(kLoad + "--save q.dxf p.dxf"), 0) << slurp(dir / "err.txt");
  ASSERT_EQ(run(kLoad + "--save qb.dxf p.krvdwg"), 0) << slurp(dir / "err.txt");
  for (const char* dxfName : kDxfNames) {
    EXPECT_EQ(dxfObject(slurp(dir / "q.dxf"), dxfName), dxfObject(original, dxfName)) << dxfName;
    EXPECT_EQ(dxfObject(slurp(dir / "qb.dxf"), dxfName), dxfObject(original, dxfName)) << dxfName;
  }
  // A binary file saved by the module, saved again without it, holds the
  // same records: without the module both give the same kept bytes, with it
  // the additions as they were.
  ASSERT_EQ(run(kLoad + "--save m.krvdwg add.dxf"), 0) << slurp(dir / "err.txt");
  ASSERT_EQ(run("--save mm.krvdwg m.krvdwg"), 0) << slurp(dir / "err.txt");
  ASSERT_EQ(run("--save m.dxf m.krvdwg"), 0) << slurp(dir / "err.txt");
  ASSERT_EQ(run("--save mm.dxf mm.krvdwg"), 0) << slurp(dir / "err.txt");
  ASSERT_EQ(run(kLoad + "--save mmq.dxf mm.krvdwg"), 0) << slurp(dir / "err.txt");
  for (const char* dxfName : kDxfNames) {
    const std::string kept = dxfObject(slurp(dir / "m.dxf"), dxfName);
    EXPECT_NE(kept.find("100\nKrvBinaryRecord\n"), std::string::npos) << kept;
    EXPECT_EQ(dxfObject(slurp(dir / "mm.dxf"), dxfName), kept);
    EXPECT_EQ(dxfObject(slurp(dir / "mmq.dxf"), dxfName), dxfObject(original, dxfName)) << dxfName;
  }

  std::string newer = original;
  const std::string version = "KRV_CRcThread\n 90\n1200\n";
  const std::size_t at = newer.find(version);
  ASSERT_NE(at, std::string::npos);
  newer.replace(at, version.size(), "KRV_CRcThread\n 90\n1201\n");
  std::ofstream(dir / "newer.dxf") << newer;
  ASSERT_EQ(run(kLoad + "--list --save n.krvdwg newer.dxf"), 0);
  EXPECT_NE(out().find("KRV_CRcThread (proxy)"), std::string::npos) << out();
  EXPECT_EQ(out().find("KRV_CRcNut (proxy)"), std::string::npos) << out();
  ASSERT_EQ(run(kLoad + "--save n.dxf n.krvdwg"), 0);
  // The thread comes back as it was read, its polyline part included.
  const std::string kept = dxfObject(slurp(dir / "n.dxf"), "KRV_B_VODIVE_THREAD");
  ASSERT_NE(kept.find("100\nKRV_CRcThread"), std::string::npos) << kept;
  EXPECT_EQ(kept, dxfObject(newer, "KRV_B_VODIVE_THREAD"));
}

TEST_F(AdditionsDbTest, TheLoadedModuleRegistersTheAdditionsWithTheirSubentityIds)
{
  expectModuleRegistersWithSubentityIds({
      {&KRV_CRcCoupling::desc, L"KRV_CRcCoupling", nullptr, AcDbPolyline::desc()},
      {&KRV_CRcThread::desc, L"KRV_CRcThread", nullptr, AcDbPolyline::desc()},
      {&KRV_CRcNut::desc, L"KRV_CRcNut", nullptr, AcDbPolyline::desc()},
      {&KRV_CRcBending::desc, L"KRV_CRcBending", nullptr, AcDbPolyline::desc()},
  });
}
