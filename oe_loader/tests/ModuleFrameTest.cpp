#include "DBX_Application.h"
#include "LoaderTestSupport.h"

#include "ap/demandload.h"
#include "rx/rxdlinkr.h"
#include "win/modules.h"
#include "win/resources.h"

using namespace krvtest;

namespace {

class RecordingApp : public krv::DBX_Application {
public:
  RecordingApp() : DBX_Application(L"not_mapped_x64.dbx") {}
  AcRx::AppRetCode On_kLoadDwgMsg(void*) override { return calls.push_back(3), AcRx::kRetOK; }
  AcRx::AppRetCode On_kEndDialogMsg(void*) override { return calls.push_back(15), AcRx::kRetOK; }
  AcRx::AppRetCode On_kNullMsg(void*) override { return calls.push_back(0), AcRx::kRetOK; }
  int loadPrerequisites(void*) override { return calls.push_back(100), prerequisites; }
  int registerClasses(void*) override { return calls.push_back(101), 0; }
  std::vector<int> calls;
  int prerequisites = 0;
};

// Loads the modules named in `prerequisites` as its own.
class PrerequisiteApp : public krv::DBX_Application {
public:
  PrerequisiteApp() : DBX_Application(L"not_mapped_x64.dbx") {}
  int loadPrerequisites(void*) override
  {
    for (const std::wstring& name : prerequisites) loadDependentModule(name.c_str());
    return 0;
  }
  std::vector<std::wstring> prerequisites;
};

class ModuleFrame : public TempInstallation {
protected:
  bool load(const fs::path& module) { return acrxDynamicLinker->loadModule(wide(module).c_str(), false); }
};

}  // namespace

TEST(ModuleFrameDispatch, CodesReachTheirHandlersAndUnknownCodesNone)
{
  RecordingApp app;
  EXPECT_EQ(app.modulePath(), L"");
  EXPECT_EQ(app.dispatch(AcRx::kLoadDwgMsg, nullptr), AcRx::kRetOK);
  EXPECT_EQ(app.dispatch(AcRx::kEndDialogMsg, nullptr), AcRx::kRetOK);
  EXPECT_EQ(app.dispatch(AcRx::kNullMsg, nullptr), AcRx::kRetOK);
  EXPECT_EQ(app.dispatch(static_cast<AcRx::AppMsgCode>(16), nullptr), AcRx::kRetOK);
  EXPECT_EQ(app.dispatch(static_cast<AcRx::AppMsgCode>(40), nullptr), AcRx::kRetOK);
  EXPECT_EQ(app.calls, (std::vector<int>{3, 15, 0}));

  // A failing prerequisite step ends the start-up before the class hooks.
  app.calls.clear();
  app.prerequisites = 3;
  EXPECT_EQ(app.dispatch(AcRx::kInitAppMsg, nullptr), 3);
  EXPECT_EQ(app.calls, std::vector<int>{100});
  EXPECT_FALSE(plat::findDemandLoadEntry(L"KRV_OE_LOADER_201"));
}

TEST_F(ModuleFrame, DemandLoadEntryNamesTheLoaderBesideTheModuleElseTheModule)
{
  const fs::path withLoader = m_root / "with";
  copyTestModule(withLoader, "krv_framea_x64.dbx");
  writeFile(withLoader / "krv_oe_loader201_x64.dbx", "any file");
  ASSERT_TRUE(load(withLoader / "krv_framea_x64.dbx"));
  auto entry = plat::findDemandLoadEntry(L"krv_oe_loader_201");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->modulePath, wide(withLoader / "krv_oe_loader201_x64.dbx"));
  EXPECT_EQ(entry->loadReasons, 9u);

  const fs::path alone = m_root / "alone";
  copyTestModule(alone, "krv_frameb_x64.dbx");
  ASSERT_TRUE(load(alone / "krv_frameb_x64.dbx"));
  entry = plat::findDemandLoadEntry(L"KRV_OE_LOADER_201");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->modulePath, wide(alone / "krv_frameb_x64.dbx"));
}

TEST_F(ModuleFrame, AModuleThatDoesNotFindItsOwnFileWritesNoEntry)
{
  ::setenv("KRV_TEST_DECLARED_NAME_krv_framec_x64", "krv_elsewhere_x64.dbx", 1);
  copyTestModule(m_root, "krv_framec_x64.dbx");
  ASSERT_TRUE(load(m_root / "krv_framec_x64.dbx"));
  ::unsetenv("KRV_TEST_DECLARED_NAME_krv_framec_x64");
  EXPECT_EQ(moduleReports(), (std::vector<std::wstring>{L"init krv_framec_x64.dbx", L"register krv_framec_x64.dbx"}));
  EXPECT_FALSE(plat::findDemandLoadEntry(L"KRV_OE_LOADER_201"));
}

TEST_F(ModuleFrame, PrerequisitesUnloadInReverseOrderAndFailedLoadsAreForgotten)
{
  const fs::path folder = m_root / "mods";
  for (const char* f : {"krv_main_x64.dbx", "krv_a_x64.dbx", "krv_b_x64.dbx", "krv_c_x64.dbx"}) copyTestModule(folder, f);
  ::setenv("KRV_TEST_PREREQS_krv_main_x64", "krv_a_x64.dbx;krv_missing_x64.dbx;krv_b_x64.dbx;krv_c_x64.dbx", 1);
  ASSERT_TRUE(load(folder / "krv_main_x64.dbx"));
  ::unsetenv("KRV_TEST_PREREQS_krv_main_x64");
  plat::messageSink().clear();

  ASSERT_TRUE(acrxDynamicLinker->unloadModule(L"krv_main_x64.dbx"));
  EXPECT_EQ(moduleReports(), (std::vector<std::wstring>{L"unload krv_main_x64.dbx", L"unload krv_c_x64.dbx",
                                                        L"unload krv_b_x64.dbx", L"unload krv_a_x64.dbx"}));
  EXPECT_FALSE(acrxAppIsLoaded(L"krv_a_x64.dbx"));
}

TEST_F(ModuleFrame, UnloadUnloadsThePrerequisitesAndKeepsTheirList)
{
  const fs::path folder = m_root / "mods";
  PrerequisiteApp app;
  for (const char* f : {"krv_a_x64.dbx", "krv_b_x64.dbx"}) {
    copyTestModule(folder, f);
    app.prerequisites.push_back(wide(folder / f));
  }
  ASSERT_EQ(app.dispatch(AcRx::kInitAppMsg, nullptr), AcRx::kRetOK);
  const std::deque<std::wstring> loaded(app.prerequisites.begin(), app.prerequisites.end());
  EXPECT_EQ(app.loadedModules(), loaded);

  EXPECT_EQ(app.dispatch(AcRx::kUnloadAppMsg, nullptr), AcRx::kRetOK);
  EXPECT_FALSE(acrxAppIsLoaded(L"krv_a_x64.dbx"));
  EXPECT_FALSE(acrxAppIsLoaded(L"krv_b_x64.dbx"));
  EXPECT_EQ(app.loadedModules(), loaded);
}

TEST_F(ModuleFrame, AFailedStartUpGivesBackItsPrerequisitesAndResources)
{
  const fs::path folder = m_root / "mods";
  for (const char* f : {"krv_main_x64.dbx", "krv_a_x64.dbx", "krv_b_x64.dbx"}) copyTestModule(folder, f);
  ::setenv("KRV_TEST_PREREQS_krv_main_x64", "krv_a_x64.dbx;krv_b_x64.dbx", 1);
  ::setenv("KRV_TEST_PREREQ_STATUS_krv_main_x64", "3", 1);
  const std::vector<HINSTANCE> chain = plat::resourceChain();
  EXPECT_FALSE(load(folder / "krv_main_x64.dbx"));

  EXPECT_EQ(moduleReports(), (std::vector<std::wstring>{L"init krv_main_x64.dbx", L"init krv_a_x64.dbx",
                                                        L"register krv_a_x64.dbx", L"init krv_b_x64.dbx",
                                                        L"register krv_b_x64.dbx", L"unload krv_b_x64.dbx",
                                                        L"unload krv_a_x64.dbx"}));
  for (const wchar_t* module : {L"krv_main_x64.dbx", L"krv_a_x64.dbx", L"krv_b_x64.dbx"}) {
    EXPECT_FALSE(acrxAppIsLoaded(module)) << plat::toUtf8(module);
    EXPECT_FALSE(GetModuleHandleW(module)) << plat::toUtf8(module);
  }
  EXPECT_EQ(plat::resourceChain(), chain);  // no entry of an unmapped module
}
