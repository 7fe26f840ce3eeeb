// Loaded as the host loads it, the module brings in its prerequisites in
// its own group; when another module holds those prerequisites too, the
// module still goes when it is unloaded: nothing of the prerequisites binds
// to the copies of inline, template or library header code the module holds.
// This program links none of the modules.
#include "rx/rxdlinkr.h"
#include "win/codepage.h"
#include "win/modules.h"
#include "krv_bindir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

std::wstring modulePath(const char* file)
{
  return plat::fromUtf8((std::filesystem::path(krv::test::binDir()) / file).string());
}

TEST(ModuleBinding, AModuleGoesWhileAnotherHoldsThePrerequisitesItBroughtIn)
{
  const std::wstring prestressing = modulePath("krv_prestressing201_x64.dbx");
  const std::wstring axes = modulePath("krv_vurn201_x64.dbx");
  ASSERT_FALSE(GetModuleHandleW(L"krvibase201_x64.dbx"));
  ASSERT_TRUE(acrxDynamicLinker->loadModule(prestressing.c_str(), false));
  ASSERT_TRUE(acrxDynamicLinker->loadModule(axes.c_str(), false));
  ASSERT_TRUE(acrxDynamicLinker->unloadModule(prestressing.c_str(), false));
  EXPECT_FALSE(GetModuleHandleW(L"krv_prestressing201_x64.dbx"));
  EXPECT_TRUE(GetModuleHandleW(L"krvibase201_x64.dbx"));
  ASSERT_TRUE(acrxDynamicLinker->unloadModule(axes.c_str(), false));
  EXPECT_FALSE(GetModuleHandleW(L"krv_vurn201_x64.dbx"));
}

}  // namespace
