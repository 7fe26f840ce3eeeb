// The build's own bin/ folder as an installation: the loader started from
// there finds its modules beside it through the loader.json the build puts
// there, on a machine without the shared folder below Common Files.
#include "KRV_OE_Loader.h"
#include "LoaderConfiguration.h"
#include "LoaderTestSupport.h"

#include "ap/demandload.h"
#include "rx/rxdlinkr.h"
#include "win/modules.h"
#include "win/registry.h"

#include <algorithm>
#include <cstdlib>
#include <cwctype>
#include <list>
#include <string>
#include <vector>

using namespace krvtest;

namespace {

class BuildFolder : public TempInstallation {
protected:
  void SetUp() override
  {
    TempInstallation::SetUp();
    plat::setCommonFilesFolder(wide(m_root / "no Common Files"));
    ::setenv("KRV_REGISTRY_FILE", (m_root / "registry.txt").c_str(), 1);
    for (const std::wstring& path : expectedList())
      if (GetModuleHandleW(path.c_str())) m_mappedBefore.push_back(path);
  }
  void TearDown() override
  {
    TempInstallation::TearDown();
    // The support libraries the loader mapped from bin/ (it never frees them).
    for (const std::wstring& path : expectedList()) {
      if (std::find(m_mappedBefore.begin(), m_mappedBefore.end(), path) != m_mappedBefore.end()) continue;
      if (HMODULE module = GetModuleHandleW(path.c_str())) FreeLibrary(module);
    }
    ::unsetenv("KRV_REGISTRY_FILE");
  }

  static std::wstring bin() { return wide(outputDir()); }

  // The loader's list for an installation in bin/.
  static std::list<std::wstring> expectedList()
  {
    krv::oe::LoaderConfiguration config;
    config.dbxFolder = bin();
    krv::oe::LoadContext context(config);
    std::list<std::wstring> modules;
    EXPECT_TRUE(krv::oe::buildModuleList(context, modules));
    return modules;
  }

  // The names of every demand-load entry in the registry.
  static std::vector<std::wstring> demandLoadApplications()
  {
    std::vector<std::wstring> names;
    for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
      HKEY key = nullptr;
      if (RegOpenKeyExW(root, plat::kDemandLoadKey, 0, KEY_READ, &key) != ERROR_SUCCESS) continue;
      wchar_t name[256];
      for (DWORD i = 0;; ++i) {
        DWORD length = 256;
        if (RegEnumKeyExW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        names.emplace_back(name, length);
      }
      RegCloseKey(key);
    }
    return names;
  }

  std::vector<std::wstring> m_mappedBefore;
};

std::wstring fileNameOf(const std::wstring& path) { return path.substr(path.find_last_of(L'/') + 1); }

}  // namespace

TEST_F(BuildFolder, LoaderLoadsItsListFromBinAsFarAsTheModulesAreBuilt)
{
  ASSERT_TRUE(fs::exists(outputDir() / "loader.json"));
  const std::list<std::wstring> list = expectedList();
  // Names in the list are found ignoring case, as the host's file system does.
  const auto firstMissing = std::find_if(list.begin(), list.end(),
                                         [](const std::wstring& path) { return !krv::oe::entryExists(path); });
  const std::vector<std::wstring> before = plat::loadedModules();

  ASSERT_TRUE(acrxDynamicLinker->loadModule(wide(outputDir() / "krv_oe_loader201_x64.dbx").c_str(), false));

  // Everything up to the first missing module is there, the object modules
  // started in the list's order.
  std::vector<std::wstring> expectedStarts;
  for (auto it = list.begin(); it != firstMissing; ++it) {
    EXPECT_TRUE(GetModuleHandleW(it->c_str())) << plat::toUtf8(*it) << " is not loaded";
    if (it->size() > 4 && it->compare(it->size() - 4, 4, L".dbx") == 0) expectedStarts.push_back(fileNameOf(*it));
  }
  std::vector<std::wstring> starts;
  for (const std::wstring& name : plat::loadedModules())
    if (std::find(before.begin(), before.end(), name) == before.end() && name != L"krv_oe_loader201_x64.dbx")
      starts.push_back(name);
  const auto folded = [](std::vector<std::wstring> names) {
    for (std::wstring& name : names)
      std::transform(name.begin(), name.end(), name.begin(), [](wchar_t c) { return std::towlower(c); });
    return names;
  };
  EXPECT_EQ(folded(starts), folded(expectedStarts));

  // The first missing one is the only problem reported.
  const auto shown = boxes();
  if (firstMissing == list.end()) {
    EXPECT_TRUE(shown.empty());
  } else {
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text,
              L"The Korvalis Object Enabler Loader encountered issues:\n\n- File not found: " + *firstMissing + L"\n");
  }

  // Every demand-load entry written meanwhile names a file that is there;
  // the loader's own names the loader in bin/.
  const std::vector<std::wstring> applications = demandLoadApplications();
  EXPECT_NE(std::find(applications.begin(), applications.end(), L"KRV_OE_LOADER_201"), applications.end());
  for (const std::wstring& application : applications) {
    const auto entry = plat::findDemandLoadEntry(application);
    ASSERT_TRUE(entry) << plat::toUtf8(application);
    EXPECT_TRUE(fs::exists(plat::toUtf8(entry->modulePath))) << plat::toUtf8(entry->modulePath);
  }
  EXPECT_EQ(plat::findDemandLoadEntry(L"KRV_OE_LOADER_201")->modulePath, bin() + L"/krv_oe_loader201_x64.dbx");
}
