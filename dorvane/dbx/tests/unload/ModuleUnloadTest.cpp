// What the module registers by name lives as long as the module: loaded
// into a process of its own, its plugin ids, its link action and its three
// network action kinds are known, and once it is gone none of them is.
#include "../PluginIds.h"
#include "base.h"
#include "krv_assoc_factory.h"
#include "krv_assoc_link_action.h"
#include "krv_assoc_model.h"

#include "rx/rxdlinkr.h"
#include "win/codepage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

const char* const kKinds[] = {"Action_ReferenceToSurface", "Action_RemoveReferenceToSurface",
                              "CoordinateSystemAlignmentAssocAction"};

// How many of the module's names are registered.
int registeredNames()
{
  int n = krv::AssocActionRegistry::instance().m_actions.count("RefToExternalSurface_1") ? 1 : 0;
  for (const char* kind : kKinds) n += krv::assoc::Action::factory().contains(kind) ? 1 : 0;
  for (const char* id : dorvanetest::kPluginIds) n += krv::elem::ElementPluginRegistry::create(id) ? 1 : 0;
  return n;
}

// Runs after the module's static objects are gone: the process's exit
// code tells how many names outlived it.
void afterTheModule()
{
  ::_exit(registeredNames());
}

std::wstring modulePath()
{
  return plat::fromUtf8((std::filesystem::path(KRV_DORVANE_MODULE_DIR) / "krvidorvane201_x64.dbx").string());
}

}  // namespace

TEST(DorvaneModuleUnload, ItsNamesAreKnownWhileItIsLoadedAndGoWithIt)
{
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        // The registries outlive the module: made first, they go last.
        krv::AssocActionRegistry::instance();
        krv::assoc::Action::factory();
        std::atexit(&afterTheModule);
        if (registeredNames() != 0) ::_exit(100);
        if (!acrxDynamicLinker->loadModule(modulePath().c_str(), false, false)) ::_exit(101);
        const int loaded = registeredNames();
        if (loaded != 4 + int(std::size(dorvanetest::kPluginIds))) ::_exit(102 + loaded);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}
