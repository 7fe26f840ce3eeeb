// The reinforcement module in the host program: cadhost, run as a process
// from the installation folder, loads it by name, reads and writes drawings
// holding the reinforcement parameters, and keeps them as proxies without it.
#include "CadHostRunSupport.h"
#include "RcParamTestSupport.h"

#include "DIZAZAVU_ZAR.h"
#include "krvibase_module.h"

#include "ap/demandload.h"
#include "io/drawingfile.h"
#include "rx/rxdlinkr.h"
#include "win/codepage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

using HostRun = hostrun::Folder::Result;
using hostrun::dxfObject;
using hostrun::slurp;

class ReinforcementModuleInHost : public RcParamDbTest {
protected:
  void SetUp() override
  {
    RcParamDbTest::SetUp();
    host.open("krv_reinf_host_");
    dir = host.dir;
  }
  void TearDown() override
  {
    RcParamDbTest::TearDown();
    host.close();
  }

  // Runs cadhost in the test's folder with its own registry file and Common
  // Files folder; `args` are quoted for the shell already.
  HostRun run(const std::string& args) { return host.runAndRead(args); }

  fs::path registry() const { return dir / "registry.json"; }

  // A drawing holding the reinforcement parameters with values of its own,
  // written as DXF while the module is loaded in this process. A drawing
  // loaded in the host has its distribution-bar optimisation switched on, so
  // drawings that are to come back unchanged have it on already.
  void writeParametersDrawing(const fs::path& path, bool optimizeDistributionBars = true)
  {
    AcRxDynamicLinker* linker = acrxDynamicLinker;
    ASSERT_TRUE(linker->loadModule(krv::reinf::kModuleFileName, false, false));
    params()->init(db);
    params()->setPrefix(L"POS");
    params()->setSuffix(L"-A");
    params()->getSTLIinDWG().getRealDiameter(28);
    CString name;
    params()->getSTLIinDWG().addDiameter(16, 0, name);
    if (optimizeDistributionBars) params()->setVEOptimizeNew();
    ASSERT_EQ(plat::writeDrawingFile(db, path.wstring().c_str(), plat::DrawingFormat::Dxf), Acad::eOk)
        << plat::lastIoError().text().c_str();
    // The drawing is closed first (the module stays while objects of its
    // classes are open); an empty one follows.
    destroyDatabase(db);
    EXPECT_TRUE(linker->unloadModule(krv::reinf::kModuleFileName, false));
    RcParamDbTest::SetUp();
  }

  hostrun::Folder host;
  fs::path dir;
};

using hostrun::kLoad;
const char* const kHolderClassRow = "KRV_CDictRcParam\tKRV_CDictRcParam\tDIZAZAVU_ZAR\t1\n";

}  // namespace

TEST_F(ReinforcementModuleInHost, LoadedByNameItReadsListsAndSavesTheParametersInBothFormats)
{
  writeParametersDrawing(dir / "params.dxf");
  const std::string record = dxfObject(slurp(dir / "params.dxf"), "KRV_CDictRcParam");
  ASSERT_NE(record.find("\n  1\nPOS\n"), std::string::npos) << record;

  const HostRun first = run(std::string(kLoad) + "--list --audit --save a.dxf params.dxf");
  ASSERT_EQ(first.status, 0) << first.err;
  // The module starts, works and unloads without a word.
  EXPECT_EQ(first.err, "");
  EXPECT_NE(first.out.find(kHolderClassRow), std::string::npos) << first.out;
  EXPECT_NE(first.out.find("\tKRV_CDictRcParam\t\t"), std::string::npos) << first.out;
  EXPECT_EQ(first.out.find("(proxy)"), std::string::npos) << first.out;
  EXPECT_NE(first.out.find(" 0 remaining\n"), std::string::npos) << first.out;
  EXPECT_EQ(dxfObject(slurp(dir / "a.dxf"), "KRV_CDictRcParam"), record);

  // Through the binary format and back: the same objects, the same record.
  ASSERT_EQ(run(std::string(kLoad) + "--save a.krvdwg a.dxf").status, 0);
  const HostRun binary = run(std::string(kLoad) + "--list --save b.dxf a.krvdwg");
  ASSERT_EQ(binary.status, 0) << binary.err;
  EXPECT_EQ(binary.err, "");
  EXPECT_EQ(binary.out, first.out.substr(0, first.out.find("Audit: ")));
  EXPECT_EQ(dxfObject(slurp(dir / "b.dxf"), "KRV_CDictRcParam"), record);
}

TEST_F(ReinforcementModuleInHost, LoadedDrawingGetsDistributionBarOptimisationSwitchedOn)
{
  writeParametersDrawing(dir / "off.dxf", false);
  writeParametersDrawing(dir / "on.dxf", true);
  const std::string on = dxfObject(slurp(dir / "on.dxf"), "KRV_CDictRcParam");
  ASSERT_NE(dxfObject(slurp(dir / "off.dxf"), "KRV_CDictRcParam"), on);
  const HostRun r = run(std::string(kLoad) + "--save saved.dxf off.dxf");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dxfObject(slurp(dir / "saved.dxf"), "KRV_CDictRcParam"), on);
}

TEST_F(ReinforcementModuleInHost, WithoutTheModuleTheHolderIsAProxyWrittenBackUnchanged)
{
  writeParametersDrawing(dir / "params.dxf");
  const std::string record = dxfObject(slurp(dir / "params.dxf"), "KRV_CDictRcParam");

  const HostRun alone = run("--list --save p.dxf params.dxf");
  ASSERT_EQ(alone.status, 0) << alone.err;
  EXPECT_NE(alone.out.find("KRV_CDictRcParam (proxy)\tKRV_CDictRcParam\tDIZAZAVU_ZAR\t1\n"), std::string::npos)
      << alone.out;
  EXPECT_NE(alone.out.find("\tKRV_CDictRcParam (proxy)\t\t"), std::string::npos) << alone.out;
  EXPECT_EQ(dxfObject(slurp(dir / "p.dxf"), "KRV_CDictRcParam"), record);

  ASSERT_EQ(run("--save p.krvdwg params.dxf").status, 0);
  ASSERT_EQ(run("--save q.dxf p.krvdwg").status, 0);
  EXPECT_EQ(dxfObject(slurp(dir / "q.dxf"), "KRV_CDictRcParam"), record);

  // A binary drawing written with the module, saved again by a host without it.
  ASSERT_EQ(run(std::string(kLoad) + "--save m.krvdwg params.dxf").status, 0);
  const HostRun binaryAlone = run("--list --save n.krvdwg m.krvdwg");
  ASSERT_EQ(binaryAlone.status, 0) << binaryAlone.err;
  EXPECT_NE(binaryAlone.out.find("\tKRV_CDictRcParam (proxy)\t\t"), std::string::npos) << binaryAlone.out;

  // The module reads what the proxies kept.
  for (const char* kept : {"p.krvdwg", "q.dxf", "n.krvdwg"}) {
    const HostRun loaded = run(std::string(kLoad) + "--list --save r.dxf " + kept);
    ASSERT_EQ(loaded.status, 0) << kept << ": " << loaded.err;
    EXPECT_NE(loaded.out.find(kHolderClassRow), std::string::npos) << kept << ": " << loaded.out;
    EXPECT_EQ(dxfObject(slurp(dir / "r.dxf"), "KRV_CDictRcParam"), record) << kept;
  }
}

TEST_F(ReinforcementModuleInHost, NewerParametersStayAProxyWithTheModuleLoaded)
{
  writeParametersDrawing(dir / "params.dxf");
  std::string dxf = slurp(dir / "params.dxf");
  ASSERT_TRUE(makeDxfRecordNewer(dxf, "KRV_CDictRcParam"));
  std::ofstream(dir / "newer.dxf") << dxf;
  const std::string record = dxfObject(dxf, "KRV_CDictRcParam");

  const HostRun r = run(std::string(kLoad) + "--list --save n.krvdwg newer.dxf");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\tKRV_CDictRcParam (proxy)\t\t"), std::string::npos) << r.out;
  ASSERT_EQ(run(std::string(kLoad) + "--save n.dxf n.krvdwg").status, 0);
  EXPECT_EQ(dxfObject(slurp(dir / "n.dxf"), "KRV_CDictRcParam"), record);
}

TEST_F(ReinforcementModuleInHost, DemandLoadEntryOnlyWhenTheLoaderIsInTheSharedFolder)
{
  writeParametersDrawing(dir / "params.dxf");
  ::setenv("KRV_REGISTRY_FILE", registry().c_str(), 1);
  struct Unset {
    ~Unset() { ::unsetenv("KRV_REGISTRY_FILE"); }
  } unset;

  ASSERT_EQ(run(std::string(kLoad) + "params.dxf").status, 0);
  EXPECT_FALSE(plat::findDemandLoadEntry(krv::reinf::kAppName).has_value());

  const fs::path shared = dir / "common" / "Razirave Shared";
  fs::create_directories(shared);
  const fs::path loader = shared / plat::toUtf8(krv::base::kLoaderFileName);
  std::ofstream(loader) << "";
  // The entry written names the empty stand-in. The host follows an entry
  // into its own installation only: for the drawing's application it loads
  // the loader of that name beside itself, never the stand-in.
  const HostRun r = run(std::string(kLoad) + "params.dxf");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err.find(loader.string()), std::string::npos) << r.err;
  const auto entry = plat::findDemandLoadEntry(krv::reinf::kAppName);
  ASSERT_TRUE(entry.has_value());
  EXPECT_EQ(entry->modulePath, loader.wstring());
  EXPECT_EQ(entry->loadReasons, DWORD(AcadApp::kOnProxyDetection | AcadApp::kOnLoadRequest));
}

TEST_F(ReinforcementModuleInHost, SampleDrawingKeepsItsParameters)
{
  const fs::path sample = fs::path(KRV_SAMPLES_DIR) / "reinforcement.dxf";
  const std::string record = dxfObject(slurp(sample), "KRV_CDictRcParam");
  ASSERT_FALSE(record.empty()) << sample;

  const HostRun r = run(std::string(kLoad) + "--list --audit --svg s.svg --save s.dxf '" + sample.string() + "'");
  ASSERT_EQ(r.status, 0) << r.err;
  // Saving the sample's list meshes without the companion application
  // brings the module's warning about them, once; nothing else is said.
  std::istringstream lines(r.err);
  int notices = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.find("list meshes") != std::string::npos) ++notices;
    else EXPECT_EQ(line.rfind("[message] +++ WARNING:", 0), 0u) << line;
  }
  EXPECT_EQ(notices, 2) << r.err;
  EXPECT_NE(r.out.find(kHolderClassRow), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(" 0 remaining\n"), std::string::npos) << r.out;
  EXPECT_TRUE(fs::exists(dir / "s.svg"));
  EXPECT_EQ(dxfObject(slurp(dir / "s.dxf"), "KRV_CDictRcParam"), record);
}
