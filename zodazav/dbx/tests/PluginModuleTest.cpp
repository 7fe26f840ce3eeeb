// Plugin creators of a module that can be unloaded leave the registry with
// the module's code and come back with its next load.
#include "AssertionRecorder.h"

#include "base.h"

#include "rx/rxdlinkr.h"
#include "win/codepage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using krv::elem::ElementPluginRegistry;

std::wstring pluginModule()
{
  return plat::fromUtf8((std::filesystem::path(KRV_ELEM_MODULE_DIR) / "krv_elemplugin_x64.dbx").string());
}

TEST(PluginModule, ItsCreatorsGoWithItsCodeAndComeBackWithTheNextLoad)
{
  AssertionRecorder recorder;
  const std::wstring module = pluginModule();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(acrxDynamicLinker->loadModule(module.c_str(), false, false));
    EXPECT_TRUE(ElementPluginRegistry::create("krv.test.sample"));
    ASSERT_TRUE(acrxDynamicLinker->unloadModule(module.c_str(), false));
    EXPECT_FALSE(ElementPluginRegistry::create("krv.test.sample"));
  }
  // A second load registers anew: no duplicate was reported.
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

}  // namespace
