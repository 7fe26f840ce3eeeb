#include "DIZAZAVU_ZAR.h"

#include "krv_regkeys.h"

#include "rx/rxdlinkr.h"
#include "win/modules.h"

#include <gtest/gtest.h>

TEST(ReinforcementModule, LoadsWithTheBaseModuleAndUnloads)
{
  AcRxDynamicLinker* linker = acrxDynamicLinker;
  ASSERT_NE(linker, nullptr);
  ASSERT_TRUE(linker->loadModule(L"tekoralb201_x64.dbx", false, false));
  EXPECT_TRUE(acrxAppIsLoaded(L"krvibase201_x64.dbx"));
  EXPECT_TRUE(linker->unloadModule(L"tekoralb201_x64.dbx", false));
}

TEST(ReinforcementModule, ExperimentalSwitchIsReadUntilFound)
{
  krv_delKey(HKEY_CURRENT_USER, L"Software\\Korvalis", L"Experimental");
  EXPECT_FALSE(isExperimental());
  krv_writeKey(1, L"Experimental", L"Software\\Korvalis", HKEY_CURRENT_USER);
  EXPECT_TRUE(isExperimental());
  krv_writeKey(0, L"Experimental", L"Software\\Korvalis", HKEY_CURRENT_USER);
  EXPECT_TRUE(isExperimental());  // kept once read
  krv_delKey(HKEY_CURRENT_USER, L"Software\\Korvalis", L"Experimental");
}
