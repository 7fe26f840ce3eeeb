#include "LoaderTestSupport.h"

#include "ap/demandload.h"
#include "rx/rxdlinkr.h"
#include "win/messagebox.h"
#include "win/modules.h"

#include <algorithm>
#include <sys/stat.h>

using namespace krvtest;

namespace {

const char* const kCoreModules[] = {"krvibase201_x64.dbx", "krviaxis201_x64.dbx", "krvigeom201_x64.dbx"};

// An installation in Common Files/Razirave Shared: the loader, the three
// support libraries and copies of the test module for the object modules.
class LoadSequence : public TempInstallation {
protected:
  void SetUp() override
  {
    TempInstallation::SetUp();
    copyDeliverable("krv_oe_loader201_x64.dbx", m_shared);
    for (const char* lib : {"krv_assert_31_x64.dll", "krv_assert_mfc_31_x64.dll", "krv_propertytree_json_31_x64.dll"})
      copyDeliverable(lib, m_shared);
    for (const char* module : kCoreModules) copyTestModule(m_shared, module);
  }
  bool startLoader() { return acrxDynamicLinker->loadModule(wide(m_shared / "krv_oe_loader201_x64.dbx").c_str(), false); }
  std::wstring path(const std::string& file) { return wide(m_shared / file); }
  static std::vector<std::wstring> inits(std::initializer_list<const char*> files)
  {
    std::vector<std::wstring> lines;
    for (const char* f : files) {
      lines.push_back(L"init " + plat::fromUtf8(f));
      lines.push_back(L"register " + plat::fromUtf8(f));
    }
    return lines;
  }
};

}  // namespace

TEST_F(LoadSequence, CoreRowsLoadInOrderWithoutGroups)
{
  ASSERT_TRUE(startLoader());
  EXPECT_EQ(moduleReports(), inits({"krvibase201_x64.dbx", "krviaxis201_x64.dbx", "krvigeom201_x64.dbx"}));
  EXPECT_TRUE(boxes().empty());
  for (const wchar_t* lib : {L"krv_assert_31_x64.dll", L"krv_assert_mfc_31_x64.dll", L"krv_propertytree_json_31_x64.dll"})
    EXPECT_TRUE(GetModuleHandleW(lib)) << plat::toUtf8(lib);

  // The loader's own demand-load entry names the loader beside itself.
  const auto entry = plat::findDemandLoadEntry(L"KRV_OE_LOADER_201");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->modulePath, path("krv_oe_loader201_x64.dbx"));
  EXPECT_EQ(entry->loadReasons, 9u);
}

TEST_F(LoadSequence, StopsAtTheFirstMissingModuleOfAnActiveGroup)
{
  copyTestModule(m_shared, "tekoral201_x64.dbx");
  ASSERT_TRUE(startLoader());  // the loader itself always starts
  EXPECT_EQ(moduleReports(), inits({"krvibase201_x64.dbx", "krviaxis201_x64.dbx", "krvigeom201_x64.dbx",
                                    "tekoral201_x64.dbx"}));
  const auto shown = boxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, L"The Korvalis Object Enabler Loader encountered issues:\n\n- File not found: " +
                               path("tekoralb201_x64.dbx") + L"\n");
  EXPECT_EQ(shown[0].caption, L"Korvalis Object Enabler Loader");
  EXPECT_EQ(shown[0].flags, static_cast<unsigned>(MB_ICONERROR));
}

TEST_F(LoadSequence, GroupNamesAreFoundIgnoringLetterCase)
{
  for (const char* f : {"tekoral201_x64.dbx", "tekoralb201_x64.dbx", "KRV_MacroDict201_x64.dbx",
                        "krv_roreraridu201_x64.dbx", "krv_ombrix201_x64.dbx", "tekoralv201_x64.dbx"})
    copyTestModule(m_shared, f);
  ASSERT_TRUE(startLoader());
  EXPECT_TRUE(boxes().empty());
  ASSERT_EQ(moduleReports().size(), 18u);
  EXPECT_EQ(moduleReports()[12], L"init krv_roreraridu201_x64.dbx");
}

TEST_F(LoadSequence, ModulesAlreadyLoadedAreSkippedAlsoOnASecondStart)
{
  ASSERT_TRUE(acrxDynamicLinker->loadModule(path("krvibase201_x64.dbx").c_str(), false));
  plat::messageSink().clear();
  ASSERT_TRUE(startLoader());
  EXPECT_EQ(moduleReports(), inits({"krviaxis201_x64.dbx", "krvigeom201_x64.dbx"}));

  ASSERT_TRUE(acrxDynamicLinker->unloadModule(L"krv_oe_loader201_x64.dbx"));
  plat::messageSink().clear();
  ASSERT_TRUE(startLoader());
  EXPECT_TRUE(moduleReports().empty());  // everything still mapped
  EXPECT_TRUE(boxes().empty());
}

// Mapped is not started: a module another one links to, or one that stayed
// mapped after its unload, is started all the same.
TEST_F(LoadSequence, AModuleMappedButNotStartedIsStarted)
{
  HMODULE mapped = LoadLibraryW(path("krviaxis201_x64.dbx").c_str());
  ASSERT_TRUE(mapped);
  ASSERT_FALSE(acrxAppIsLoaded(L"krviaxis201_x64.dbx"));
  ASSERT_TRUE(startLoader());
  EXPECT_EQ(moduleReports(), inits({"krvibase201_x64.dbx", "krviaxis201_x64.dbx", "krvigeom201_x64.dbx"}));
  EXPECT_TRUE(boxes().empty());
  FreeLibrary(mapped);
}

TEST_F(LoadSequence, AFailedStartUpStopsTheSequence)
{
  ::setenv("KRV_TEST_PREREQ_STATUS_krviaxis201_x64", "3", 1);
  ASSERT_TRUE(startLoader());
  ::unsetenv("KRV_TEST_PREREQ_STATUS_krviaxis201_x64");
  const auto reports = moduleReports();
  const auto has = [&](const wchar_t* line) { return std::find(reports.begin(), reports.end(), line) != reports.end(); };
  EXPECT_TRUE(has(L"init krviaxis201_x64.dbx"));
  EXPECT_FALSE(has(L"register krviaxis201_x64.dbx"));
  EXPECT_FALSE(has(L"init krvigeom201_x64.dbx"));
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_NE(boxes()[0].text.find(L"- Failed to load: " + path("krviaxis201_x64.dbx") + L"\n"), std::wstring::npos);
}

// Another module under a module's file name (here the alignment module under
// the carpet module's) is not started: the host says which file it is, and
// the loader stops there as at any module that fails to load.
TEST_F(LoadSequence, AModuleUnderAnotherModulesNameStopsTheSequenceNamingTheFile)
{
  for (const char* f : {"tekoral201_x64.dbx", "tekoralb201_x64.dbx", "KRV_MacroDict201_x64.dbx",
                        "krv_roreraridu201_x64.dbx", "tekoralv201_x64.dbx"})
    copyTestModule(m_shared, f);
  copyDeliverable("tekoralv201_x64.dbx", m_shared, "krv_ombrix201_x64.dbx");
  ASSERT_TRUE(startLoader());
  const auto reports = moduleReports();
  EXPECT_NE(std::find(reports.begin(), reports.end(),
                      L"\nModule \"" + path("krv_ombrix201_x64.dbx") +
                          L"\" could not be loaded: it is the module \"tekoralv201_x64.dbx\" under another name\n"),
            reports.end());
  EXPECT_EQ(std::find(reports.begin(), reports.end(), L"init tekoralv201_x64.dbx"), reports.end());
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, L"The Korvalis Object Enabler Loader encountered issues:\n\n- Failed to load: " +
                                 path("krv_ombrix201_x64.dbx") +
                                 L" (cannot be loaded: it is the module \"tekoralv201_x64.dbx\" under another name)\n");
}

TEST_F(LoadSequence, ConfigurationProblemsLoadNothing)
{
  writeFile(m_shared / "loader.json", R"({"load_binaries_from_loader_path": true})");
  ASSERT_TRUE(startLoader());
  EXPECT_TRUE(moduleReports().empty());
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, L"The Korvalis Object Enabler Loader encountered issues:\n\n"
                             L"- The Korvalis Object Enabler korvalislibs directory is not set.\n");

  plat::messageSink().clear();
  ASSERT_TRUE(acrxDynamicLinker->unloadModule(L"krv_oe_loader201_x64.dbx"));
  writeFile(m_shared / "loader.json", R"({"type": )");
  ASSERT_TRUE(startLoader());
  EXPECT_TRUE(moduleReports().empty());
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_NE(boxes()[0].text.find(L"- Could not read "), std::wstring::npos);
}

// Paths in the loader's messages as the file system writes them, letter
// for letter and byte for byte.
std::string shownText(const plat::Message& box) { return plat::toUtf8KeepingBytes(box.text); }

const char kIssues[] = "The Korvalis Object Enabler Loader encountered issues:\n\n";

// An installation in a folder of any name the file system takes loads from
// there, and the loader's message names its files by every byte.
class LoadSequenceInFolder : public LoadSequence, public ::testing::WithParamInterface<const char*> {
protected:
  void SetUp() override
  {
    TempInstallation::SetUp();
    const fs::path common = m_root / GetParam();
    m_shared = common / "Razirave Shared";
    fs::create_directories(m_shared);
    plat::setCommonFilesFolder(wide(common));
    copyDeliverable("krv_oe_loader201_x64.dbx", m_shared);
    for (const char* lib : {"krv_assert_31_x64.dll", "krv_assert_mfc_31_x64.dll", "krv_propertytree_json_31_x64.dll"})
      copyDeliverable(lib, m_shared);
    for (const char* module : kCoreModules) copyTestModule(m_shared, module);
  }
};

TEST_P(LoadSequenceInFolder, LoadsFromThereAndNamesItsFilesByEveryByte)
{
  copyTestModule(m_shared, "tekoral201_x64.dbx");
  ASSERT_TRUE(startLoader());
  EXPECT_EQ(moduleReports(), inits({"krvibase201_x64.dbx", "krviaxis201_x64.dbx", "krvigeom201_x64.dbx",
                                    "tekoral201_x64.dbx"}));
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(shownText(boxes()[0]),
            kIssues + std::string("- File not found: ") + (m_shared / "tekoralb201_x64.dbx").string() + "\n");
}

INSTANTIATE_TEST_SUITE_P(Names, LoadSequenceInFolder,
                         ::testing::Values("Ωμέγα ключ 中文", "not UTF-8 \xff\xfe", "back\\slash", "é\xe9"));

// A folder deeper than the file system takes is named as such, not as a
// file that is not there.
TEST_F(LoadSequence, APathLongerThanTheFileSystemTakesIsNamedAsSuch)
{
  std::string deep;
  for (int i = 0; i < 420; ++i) deep += "deep folder/";
  writeFile(m_shared / "loader.json", R"({"type": "internal", "paths": {"dbx": ")" + deep + R"("}})");
  ASSERT_TRUE(startLoader());
  EXPECT_TRUE(moduleReports().empty());
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(shownText(boxes()[0]), kIssues + std::string("- Path longer than the file system takes: ") +
                                       (m_shared / deep / "krv_assert_31_x64.dll").string() + "\n");
}

// A module's name on a folder, a pipe or a link to nothing: the host says
// what it is, by the path as the file system writes it, and the loader
// stops there.
TEST_F(LoadSequence, AModuleNameOnWhatIsNoFileIsNamedForWhatItIs)
{
  struct Case {
    const char* what;
    void (*make)(const fs::path& file);
  };
  const Case cases[] = {
      {"is a folder", [](const fs::path& f) { fs::create_directory(f); }},
      {"is not a regular file", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
      {"is a dangling link", [](const fs::path& f) { fs::create_symlink("nothing here", f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = m_shared / "krviaxis201_x64.dbx";
    fs::remove_all(file);
    c.make(file);
    plat::messageSink().clear();
    if (acrxAppIsLoaded(L"krv_oe_loader201_x64.dbx")) acrxDynamicLinker->unloadModule(L"krv_oe_loader201_x64.dbx");
    ASSERT_TRUE(startLoader());
    const auto reports = moduleReports();
    EXPECT_NE(std::find(reports.begin(), reports.end(), L"\nModule \"" + wide(file) + L"\" " + plat::fromUtf8(c.what) + L"\n"),
              reports.end());
    EXPECT_EQ(std::find(reports.begin(), reports.end(), L"init krvigeom201_x64.dbx"), reports.end());
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(shownText(boxes()[0]),
              kIssues + std::string("- Failed to load: ") + file.string() + " (cannot be loaded: it " + c.what + ")\n");
  }
}
