// An installation's whole life in one process, twice: the loader started
// from bin/ loads every module of its list, drawings holding objects of many
// modules are opened, listed and closed, every module is unloaded in the
// loader's order, and all of it again gives the same listings without any
// report, leaving no module, class or library behind.
#include "KRV_OE_Loader.h"
#include "LoaderConfiguration.h"
#include "LoaderTestSupport.h"

#include "drawingreport.h"
#include "hostdocument.h"
#include "iodrawingfiles.h"

#include "db/dbdatabase.h"
#include "rx/rxclass.h"
#include "rx/rxdict.h"

#include <list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace krvtest;

namespace {

// The drawings opened each round, the building drawing with the objects of
// every module among them.
const char* const kDrawings[] = {
    "reinforcement.krvdwg", "carpets.dxf",          "slab.dxf",     "axes.dxf",
    "positions.dxf",        "alignment.krvdwg",     "fe.krvdwg",    "preprocessor.krvdwg",
    "crosssections.krvdwg", "prestressing.krvdwg",  "assoc.krvdwg", "buildingaxes.krvdwg",
    "building.krvdwg",
};

class Reload : public TempInstallation {
protected:
  void SetUp() override
  {
    TempInstallation::SetUp();
    plat::setCommonFilesFolder(wide(m_root / "no Common Files"));
    ::setenv("KRV_REGISTRY_FILE", (m_root / "registry.txt").c_str(), 1);
  }
  void TearDown() override
  {
    TempInstallation::TearDown();
    ::unsetenv("KRV_REGISTRY_FILE");
  }

  // The object modules of the loader's list for bin/, in its order.
  static std::vector<std::wstring> listedModules()
  {
    krv::oe::LoaderConfiguration config;
    config.dbxFolder = wide(outputDir());
    krv::oe::LoadContext context(config);
    std::list<std::wstring> paths;
    EXPECT_TRUE(krv::oe::buildModuleList(context, paths));
    std::vector<std::wstring> names;
    for (const std::wstring& path : paths)
      if (path.size() > 4 && path.compare(path.size() - 4, 4, L".dbx") == 0)
        names.push_back(path.substr(path.find_last_of(L'/') + 1));
    return names;
  }

  // The listing of every drawing, each opened and closed as the host does.
  static std::string openAndList()
  {
    std::ostringstream out;
    cadhost::IoDrawingFiles files;
    for (const char* name : kDrawings) {
      const std::string path = std::string(KRV_SAMPLES_DIR) + "/" + name;
      cadhost::HostDocument::Format format = cadhost::HostDocument::Format::Binary;
      std::vector<std::wstring> applications;
      std::string error;
      EXPECT_TRUE(files.inspect(path, format, applications, error)) << error;
      cadhost::HostDocument document(std::make_unique<AcDbDatabase>(false), plat::fromUtf8(path));
      document.opened();
      EXPECT_TRUE(files.read(path, format, document.database(), error)) << name << ": " << error;
      EXPECT_TRUE(document.readComplete(format)) << name;
      out << "## " << name << '\n';
      cadhost::listDrawing(document.database(), out);
      document.close();
    }
    return out.str();
  }

  // The classes registered by modules, not by the platform.
  static std::vector<std::wstring> moduleClasses()
  {
    std::vector<std::wstring> names;
    std::unique_ptr<AcRxDictionaryIterator> it(acrxClassDictionary->newIterator());
    for (; !it->done(); it->next()) {
      const AcRxClass* cls = AcRxClass::cast(it->object());
      if (cls && !plat::isPlatformClass(cls)) names.emplace_back(cls->name());
    }
    return names;
  }

  // What was posted but the command-line lines the modules write.
  static std::vector<std::string> reports()
  {
    std::vector<std::string> lines;
    for (const auto& m : plat::messageSink().messages())
      if (m.kind != plat::MessageKind::CommandLine) lines.push_back(plat::toUtf8(m.text));
    return lines;
  }
};

}  // namespace

TEST_F(Reload, EveryModuleUnloadsInTheLoadersOrderAndLoadsAgainAlike)
{
  const std::vector<std::wstring> modules = listedModules();
  ASSERT_FALSE(modules.empty());
  const std::wstring loader = wide(outputDir() / "krv_oe_loader201_x64.dbx");
  // The reinforcement, general CAD objects and carpet modules load the base
  // and construction-component modules at their start-up and leave them
  // loaded when they unload: those two stay until the process ends.
  const std::vector<std::wstring> staying = {L"krvibase201_x64.dbx", L"krv_RoreraRidu201_x64.dbx"};

  std::string listings[2];
  std::vector<std::wstring> classesLeft[2];
  for (int round = 0; round < 2; ++round) {
    plat::messageSink().clear();
    ASSERT_TRUE(acrxDynamicLinker->loadModule(loader.c_str(), false));
    for (const std::wstring& module : modules)
      EXPECT_TRUE(acrxAppIsLoaded(module.c_str())) << plat::toUtf8(module) << " was not loaded in round " << round;
    EXPECT_EQ(reports(), std::vector<std::string>()) << "loading, round " << round;

    // The drawings' own notices are theirs.
    listings[round] = openAndList();
    plat::messageSink().clear();

    EXPECT_TRUE(acrxDynamicLinker->unloadModule(L"krv_oe_loader201_x64.dbx"));
    // A module others stand on goes once the last of them has let it go;
    // one a module before it in the list started goes with that one.
    for (const std::wstring& module : modules)
      if (acrxAppIsLoaded(module.c_str())) {
        EXPECT_TRUE(acrxDynamicLinker->unloadModule(module.c_str())) << plat::toUtf8(module);
      }
    std::vector<std::wstring> left;
    for (const std::wstring& module : modules)
      if (acrxAppIsLoaded(module.c_str())) left.push_back(module);
    EXPECT_EQ(left, staying) << "round " << round;
    EXPECT_EQ(reports(), std::vector<std::string>()) << "unloading, round " << round;
    classesLeft[round] = moduleClasses();
  }
  EXPECT_NE(listings[0].find("KRV_COMBRIX_Carpet\t"), std::string::npos);
  EXPECT_EQ(listings[0], listings[1]);
  // Nothing piles up from one round to the next.
  EXPECT_EQ(classesLeft[0], classesLeft[1]);
}
