#include "ap/demandload.h"
#include "win/codepage.h"
#include "win/registry.h"

#include "../../win/tests/TempRegistry.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <string>
#include <vector>

namespace {

AcadAppInfo entry(const wchar_t* app, const wchar_t* module)
{
  AcadAppInfo info;
  info.setAppName(app);
  info.setModuleName(module);
  info.setAppDesc(L"Alignment objects");
  info.setLoadReason(AcadApp::kOnProxyDetection | AcadApp::kOnLoadRequest);
  return info;
}

}  // namespace

TEST(DemandLoad, EntriesAreFoundByApplicationNameIgnoringCase)
{
  TempRegistry registry;
  AcadAppInfo info = entry(L"TekoralV_DBX", L"\\opt\\krv\\Razirave Shared\\tekoralv201_x64.dbx");
  EXPECT_EQ(info.loadReason(), 9);
  ASSERT_EQ(info.writeToRegistry(true, false), AcadApp::eOk);

  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\CadHost\\Applications\\TekoralV_DBX", 0, KEY_READ, &key),
            ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, plat::kDemandLoadKey, 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);

  const auto found = plat::findDemandLoadEntry(L"TEKORALV_DBX");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->appName, L"TekoralV_DBX");
  EXPECT_EQ(found->modulePath, L"/opt/krv/Razirave Shared/tekoralv201_x64.dbx");
  EXPECT_EQ(found->loadReasons, 9u);
  EXPECT_EQ(found->description, L"Alignment objects");
  EXPECT_FALSE(plat::findDemandLoadEntry(L"TEKORALV"));

  // The last module to write its entry decides the path.
  ASSERT_EQ(entry(L"tekoralv_dbx", L"/other/tekoralv201_x64.dbx").writeToRegistry(), AcadApp::eOk);
  EXPECT_EQ(plat::findDemandLoadEntry(L"TekoralV_DBX")->modulePath, L"/other/tekoralv201_x64.dbx");
}

TEST(DemandLoad, TheCurrentUsersEntryComesFirst)
{
  TempRegistry registry;
  ASSERT_EQ(entry(L"KRVIBASE_DBX", L"/machine/krv_oe_loader201_x64.dbx").writeToRegistry(true, false), AcadApp::eOk);
  ASSERT_EQ(entry(L"KRVIBASE_DBX", L"/user/krv_oe_loader201_x64.dbx").writeToRegistry(false, false), AcadApp::eOk);
  EXPECT_EQ(plat::findDemandLoadEntry(L"krvibase_dbx")->modulePath, L"/user/krv_oe_loader201_x64.dbx");

  ASSERT_EQ(entry(L"KRVIAXIS_DBX", L"/both/krviaxis201_x64.dbx").writeToRegistry(true, true), AcadApp::eOk);
  HKEY key = nullptr;
  for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
    EXPECT_EQ(RegOpenKeyExW(root, L"Software\\CadHost\\Applications\\KRVIAXIS_DBX", 0, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);
  }
}

TEST(DemandLoad, IncompleteEntriesAreNotWritten)
{
  TempRegistry registry;
  AcadAppInfo info;
  info.setAppName(L"KRV_OE_LOADER_201");
  info.setLoadReason(9);
  EXPECT_EQ(info.writeToRegistry(true, false), AcadApp::eInvalidValue);  // no module name
  info.setModuleName(L"/x/krv_oe_loader201_x64.dbx");
  info.setAppName(L"");
  EXPECT_EQ(info.writeToRegistry(true, false), AcadApp::eInvalidKey);
  info.setAppName(L"A\\B");
  EXPECT_EQ(info.writeToRegistry(true, false), AcadApp::eInvalidKey);
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(plat::findDemandLoadEntry(L"KRV_OE_LOADER_201"));
}

// Among many entries each is found by its name in any case, with its own
// spelling, and names between, before and after them are not.
TEST(DemandLoad, AmongManyEntriesEachIsFoundAndNoOther)
{
  TempRegistry registry;
  std::vector<std::wstring> names;
  for (int i = 0; i < 37; ++i) names.push_back(L"App_" + std::to_wstring(i * 3 + 10) + L"_Dbx");
  for (const std::wstring& name : names)
    ASSERT_EQ(entry(name.c_str(), (L"/m/" + name + L".dbx").c_str()).writeToRegistry(false, false), AcadApp::eOk);
  for (const std::wstring& name : names) {
    std::wstring upper = name;
    for (wchar_t& c : upper) c = static_cast<wchar_t>(std::towupper(c));
    const auto found = plat::findDemandLoadEntry(upper);
    ASSERT_TRUE(found) << plat::toUtf8(name);
    EXPECT_EQ(found->appName, name);
    EXPECT_EQ(found->modulePath, L"/m/" + name + L".dbx");
  }
  for (const wchar_t* missing : {L"APP_0_DBX", L"APP_11_DBX", L"APP_999_DBX", L"", L"App_10_Dbx\\x", L"ZZZ"})
    EXPECT_FALSE(plat::findDemandLoadEntry(missing)) << plat::toUtf8(missing);
}
