// The module's registrations belong to its code: they are made when the
// code is loaded, stay through the unload message and go with the code.
#include "AssertionRecorder.h"
#include "RecordingLinker.h"

#include "base.h"
#include "krv_assoc_registry.h"

#include "ap/messagesink.h"
#include "rx/rxdlinkr.h"
#include "rx/rxentry.h"
#include "win/codepage.h"
#include "win/modules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using EntryPoint = AcRx::AppRetCode (*)(AcRx::AppMsgCode, void*);

std::wstring moduleFile()
{
  return plat::fromUtf8((std::filesystem::path(KRV_VURN_MODULE_DIR) / "krv_vurn201_x64.dbx").string());
}

bool placementCreates()
{
  return static_cast<bool>(krv::elem::ElementPluginRegistry::create("krv.axis_placement.1"));
}

bool dependencyRegistered()
{
  return static_cast<bool>(krv::assoc::DependencyImplRegistry::instance().get_update("Placement_DependsOn_Axis"));
}

TEST(VurnModuleLifetime, RegistrationsOutliveTheUnloadMessageAndGoWithTheCode)
{
  AssertionRecorder recorder;
  const std::wstring module = moduleFile();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_FALSE(placementCreates());
    ASSERT_TRUE(acrxDynamicLinker->loadModule(module.c_str(), false, false));
    EXPECT_TRUE(placementCreates());
    EXPECT_TRUE(dependencyRegistered());

    const auto entry =
        reinterpret_cast<EntryPoint>(GetProcAddress(GetModuleHandleW(L"krv_vurn201_x64.dbx"), "acrxEntryPoint"));
    ASSERT_TRUE(entry);
    {
      // The unload message alone; the prerequisites stay loaded.
      krvtest::RecordingLinker linker(/*forwardUnloads=*/false);
      EXPECT_EQ(entry(AcRx::kUnloadAppMsg, nullptr), AcRx::kRetOK);
    }
    EXPECT_TRUE(placementCreates());
    EXPECT_TRUE(dependencyRegistered());

    ASSERT_TRUE(acrxDynamicLinker->unloadModule(module.c_str(), false)) << plat::toUtf8(plat::messageSink().commandLineText());
    EXPECT_FALSE(GetModuleHandleW(L"krv_vurn201_x64.dbx"));
    EXPECT_FALSE(placementCreates());
    EXPECT_FALSE(dependencyRegistered());
  }
  // A second load registered anew: no duplicate was reported.
  for (const auto& a : AssertionRecorder::raised())
    EXPECT_EQ(a.expression.find(L"r.second == true"), std::wstring::npos);
}

}  // namespace
