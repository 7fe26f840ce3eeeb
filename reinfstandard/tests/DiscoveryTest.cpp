// Finding the registered design-code components: the standards table, the
// versions, and the registration of the DIN 1045 component libraries when
// they are missing.
#include "DesignCodeWorld.h"

#include "KRV_CReinforcementStandards.h"

#include "win/modules.h"
#include "win/resources.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

using namespace reinfstd_test;

namespace {

const std::wstring kComponentRoot = L"" KRV_TEST_COMPONENT_DIR;
const wchar_t* const kNoStandardText = L"Es wurde kein Standard gefunden. Registriere die DIN 1045.";
const wchar_t* const kDin1045Library = L"Velnor_DIN1045.dll";
const wchar_t* const kDin10451Library = L"KRV_Velnor_DIN1045-1.dll";

void searchComponentsIn(const wchar_t* folder)
{
  ASSERT_TRUE(SetDllDirectoryW((kComponentRoot + L"/" + folder).c_str()));
}

using Versions = std::vector<std::pair<int, std::vector<std::wstring>>>;

void expectStandardsByVersion(const Versions& cases)
{
  for (const auto& [minimum, names] : cases) EXPECT_EQ(standards(minimum), names) << "minimum " << minimum;
}

}  // namespace

TEST(ReinfStandardLibrary, StringTableJoinsTheResourceChain)
{
  EXPECT_EQ(plat::loadStringFromChain(1).value_or(L""), kNoStandardText);
}

TEST(ReinfStandardDiscovery, LaterClassWinsWithItsDwordVersion)
{
  inFreshProcess([] {
    markStandard(L"{C1000000-0000-0000-0000-000000000001}", L"SIA");
    markStandard(L"{C2000000-0000-0000-0000-000000000002}", L"SIA");
    setVersion(L"{C2000000-0000-0000-0000-000000000002}", 5);
    markStandard(L"{C3000000-0000-0000-0000-000000000003}", L"DIN 1045-1");
    ComponentScript& earlier = serve(L"{C1000000-0000-0000-0000-000000000001}");
    ComponentScript& later = serve(L"{C2000000-0000-0000-0000-000000000002}");
    earlier.length = 1.0;
    later.length = 2.0;

    expectStandardsByVersion({{5, {L"SIA"}}, {6, {}}, {INT_MIN, {L"DIN 1045-1", L"SIA"}}});
    EXPECT_EQ(KRV_CReinforcementStandards::instance().anchorageLength(L"SIA", true, 0, L"", L"", 0, 0), 2.0);
    EXPECT_TRUE(messageBoxes().empty());
  });
}

TEST(ReinfStandardDiscovery, VersionsNotStoredAsDwordDefaultByStandard)
{
  inFreshProcess([] {
    searchComponentsIn(L"din1045-1");
    // The later SIA class has its version as a text: SIA counts as version 2.
    markStandard(L"{B1000000-0000-0000-0000-000000000001}", L"SIA");
    setVersion(L"{B1000000-0000-0000-0000-000000000001}", 5);
    markStandard(L"{B2000000-0000-0000-0000-000000000002}", L"SIA");
    setStringVersion(L"{B2000000-0000-0000-0000-000000000002}", L"5");
    markStandard(L"{B3000000-0000-0000-0000-000000000003}", L"DIN 1045");
    setStringVersion(L"{B3000000-0000-0000-0000-000000000003}", L"3");
    ComponentScript& later = serve(L"{B2000000-0000-0000-0000-000000000002}");
    later.length = 1250.0;

    expectStandardsByVersion({{3, {}}, {2, {L"SIA"}}, {0, {L"DIN 1045", L"SIA"}}});
    // Version 2 and up answer unconverted.
    EXPECT_EQ(KRV_CReinforcementStandards::instance().anchorageLength(L"SIA", true, 0, L"", L"", 0, 0), 1250.0);
    // DIN 1045-1 is missing from the table: its library registers itself,
    // without a message, and is not taken into this process's table.
    EXPECT_EQ(registrationCount(kDin10451Library), 1u);
    EXPECT_EQ(registrationCount(kDin1045Library), 0u);
    EXPECT_TRUE(messageBoxes().empty());
  });
}

TEST(ReinfStandardDiscovery, WithoutComponentsRegistersTheFallbackOnce)
{
  inFreshProcess([] {
    searchComponentsIn(L"din1045");  // holds no DIN 1045-1 library
    SetErrorMode(0);
    addPlainClass(L"{A0000000-0000-0000-0000-000000000000}");
    // Marked classes without a text as standard name do not count.
    addPlainClass(L"{A1000000-0000-0000-0000-000000000001}\\KRV_REINF_STANDARD");
    const DWORD notText = 7;
    HKEY marked = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, L"CLSID\\{A2000000-0000-0000-0000-000000000002}\\KRV_REINF_STANDARD",
                              0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &marked, nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(marked, nullptr, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&notText), sizeof notText);
    RegCloseKey(marked);
    // What the fallback component library registers is served here.
    ComponentScript& din = serve(L"{F0000000-0000-0000-0000-000000001045}");
    din.length = 1250.0;

    KRV_CReinforcementStandards& first = KRV_CReinforcementStandards::instance();
    KRV_CReinforcementStandards& second = KRV_CReinforcementStandards::instance();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(KRV_CReinforcementStandards::m_instance, &first);
    EXPECT_EQ(messageBoxes(), std::vector<std::wstring>{kNoStandardText});
    EXPECT_EQ(registrationCount(kDin1045Library), 1u);
    EXPECT_EQ(registrationCount(kDin10451Library), 0u);
    EXPECT_EQ(SetErrorMode(0), static_cast<UINT>(SEM_FAILCRITICALERRORS));
    expectStandardsByVersion({{INT_MIN, {L"DIN 1045"}}, {1, {}}});
    // The fallback entry names the component by its ProgID, version 0.
    EXPECT_EQ(first.anchorageLength(L"DIN 1045", false, 0, L"", L"", 0, 0), 1.25);
  });
}

TEST(ReinfStandardDiscovery, WithoutClassesKeyTakesTheFallbackSilently)
{
  inFreshProcess([] {
    searchComponentsIn(L"din1045");
    expectStandardsByVersion({{0, {L"DIN 1045"}}});
    EXPECT_TRUE(messageBoxes().empty());
    EXPECT_EQ(registrationCount(kDin1045Library), 0u);
    EXPECT_EQ(registrationCount(kDin10451Library), 0u);
  });
}
