// The link actions, network actions and element plugins of the module
// create their objects from the loading of its code to its unloading,
// through the unload message.
#include "AssertionRecorder.h"
#include "RecordingLinker.h"

#include "base.h"
#include "krv_assoc_factory.h"
#include "krv_assoc_link_action.h"
#include "krv_assoc_model.h"

#include "rx/rxdlinkr.h"
#include "rx/rxentry.h"
#include "win/codepage.h"
#include "win/modules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using EntryPoint = AcRx::AppRetCode (*)(AcRx::AppMsgCode, void*);

const char* const kLinkIds[] = {"AxisData_1", "Curve_RefToAxis_1", "RefToAxis_Point_1", "RefToAxis_BaseXform_1"};
const char* const kActionKinds[] = {"Action_ExtractSubCurveFromAxis", "Action_ForwardPoint",
                                    "Action_UpdatePlacementXform"};
const char* const kPluginIds[] = {"krv.assoc_graph_member.1", "krv.label_base.1", "krv.label_reftoaxis.1"};

// How many of the module's keys create their objects.
int creating()
{
  int n = 0;
  for (const char* id : kLinkIds) {
    const krv::AssocActionPtr action = krv::AssocActionRegistry::instance().create(id);
    if (action && action->isA() == id) ++n;
  }
  for (const char* kind : kActionKinds) {
    const auto action = krv::assoc::Action::factory().create(kind);
    if (action && action->isA() == kind) ++n;
  }
  for (const char* id : kPluginIds) {
    const auto plugin = krv::elem::ElementPluginRegistry::create(id);
    if (plugin && plugin->pluginId() == id) ++n;
  }
  return n;
}

constexpr int kAll = 10;

TEST(VurnLinkRegistrations, CreateTheirObjectsWhileTheCodeIsLoaded)
{
  AssertionRecorder recorder;
  const std::wstring module =
      plat::fromUtf8((std::filesystem::path(KRV_VURN_MODULE_DIR) / "krv_vurn201_x64.dbx").string());
  EXPECT_EQ(creating(), 0);
  ASSERT_TRUE(acrxDynamicLinker->loadModule(module.c_str(), false, false));
  EXPECT_EQ(creating(), kAll);
  const auto entry =
      reinterpret_cast<EntryPoint>(GetProcAddress(GetModuleHandleW(L"krv_vurn201_x64.dbx"), "acrxEntryPoint"));
  ASSERT_TRUE(entry);
  {
    krvtest::RecordingLinker linker(/*forwardUnloads=*/false);
    EXPECT_EQ(entry(AcRx::kUnloadAppMsg, nullptr), AcRx::kRetOK);
  }
  EXPECT_EQ(creating(), kAll);
  ASSERT_TRUE(acrxDynamicLinker->unloadModule(module.c_str(), false));
  EXPECT_EQ(creating(), 0);
}

}  // namespace
