// The module in the host: its two classes with their parents, DXF and
// application names, the application name drawings are saved with, and
// their removal at unload.
#include "KRV_AssocNetwork.h"
#include "KRV_AssocObjectReactor.h"

#include "rx/rxclass.h"
#include "rx/rxdlinkr.h"
#include "rx/rxregsvc.h"
#include "win/codepage.h"
#include "krv_bindir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Gives the full path of a module in the build's binary folder as wide text, the form the linker
// takes.
std::wstring moduleFile(const char* name)
{
  return plat::fromUtf8((std::filesystem::path(krv::test::binDir()) / name).string());
}

}  // namespace

TEST(AssocModule, RegistersBothClassesAndRemovesThemAtUnload)
{
  ASSERT_TRUE(acrxDynamicLinker->loadModule(moduleFile("krvibase201_x64.dbx").c_str(), false));
  ASSERT_TRUE(acrxDynamicLinker->loadModule(moduleFile("krv_assoc201_x64.dbx").c_str(), false));
  // The two classes are registered under different application names. The check with
  // appNameForSave below shows that both are still saved under the network's name, KRV_ASSOC_DBX.
  const struct {
    const wchar_t* name;
    const wchar_t* dxfName;
    const wchar_t* appName;
  } classes[] = {{L"KRV_AssocObjectReactor", L"KRV_ASSOCOBJECTREACTOR1", L"KRV_OE_LOADER_201"},
                 {L"KRV_AssocNetwork", L"KRV_ASSOCNETWORK", L"KRV_ASSOC_DBX"}};
  for (const auto& c : classes) {
    SCOPED_TRACE(plat::toUtf8(c.name));
    AcRxClass* cls = plat::rxFindClass(c.name);
    ASSERT_TRUE(cls);
    ASSERT_TRUE(cls->myParent());
    EXPECT_EQ(std::wstring(cls->myParent()->name()), L"AcDbObject");
    EXPECT_EQ(std::wstring(cls->dxfName()), c.dxfName);
    EXPECT_EQ(std::wstring(cls->appName()), c.appName);
    EXPECT_EQ(cls->proxyFlags(), 0);
    int version = 0, release = 0;
    cls->getClassVersion(version, release);
    EXPECT_EQ(version, 31);
    EXPECT_EQ(release, 81);
    // Whatever version a drawing is saved for, it names this module.
    for (int saveVersion : {0, 27, 31})
      EXPECT_EQ(plat::appNameForSave(cls, saveVersion), L"KRV_ASSOC_DBX") << saveVersion;
  }
  // Compares addresses: the class found by name must be the very one this program uses through
  // desc(), not a second one of the same name.
  EXPECT_EQ(plat::rxFindClass(L"KRV_AssocObjectReactor"), krv::KRV_AssocObjectReactor::desc());

  // Unloading is repeated while the class is still registered, since one call need not be enough.
  // A refused unload ends the loop too, so it cannot run forever, and the checks below then fail.
  while (plat::rxFindClass(L"KRV_AssocNetwork") &&
         acrxDynamicLinker->unloadModule(moduleFile("krv_assoc201_x64.dbx").c_str(), false)) {
  }
  EXPECT_FALSE(plat::rxFindClass(L"KRV_AssocNetwork"));
  EXPECT_FALSE(plat::rxFindClass(L"KRV_AssocObjectReactor"));
}
