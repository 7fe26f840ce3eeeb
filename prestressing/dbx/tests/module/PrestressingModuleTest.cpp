// The module loaded and unloaded by the host: its three action kinds and its
// two plugin creators while it is mapped and none of them afterwards, an
// earlier creator of a kind replaced and not given back, and the frame's
// messages and demand-load entry. This program does not link the module.
#include "RecordingLinker.h"

#include "base.h"
#include "krv_assoc_factory.h"
#include "krv_assoc_model.h"

#include "rx/rxdlinkr.h"
#include "rx/rxregsvc.h"
#include "win/codepage.h"
#include "win/modules.h"
#include "krv_bindir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

const char* const kKinds[] = {"Action_DuctRelativeToAxis", "Action_TendonRelativeToDuct", "AssocAction_CloneDuct"};
const char* const kPlugins[] = {"pt.duct.1", "pt.tendon.1"};
const wchar_t* const kModule = L"krv_prestressing201_x64.dbx";

using EntryPoint = AcRx::AppRetCode (*)(AcRx::AppMsgCode, void*);

std::wstring modulePath()
{
  return plat::fromUtf8((std::filesystem::path(krv::test::binDir()) / "krv_prestressing201_x64.dbx").string());
}

struct Foreign : krv::assoc::Action {
  const std::string& isA() const override
  {
    static const std::string name = "Foreign";
    return name;
  }
};

// What the factory makes of the kind: its isA, or "" for no action.
std::string made(const char* kind)
{
  const std::shared_ptr<krv::assoc::Action> a = krv::assoc::Action::factory().create(kind);
  return a ? a->isA() : std::string();
}

class PrestressingModuleTest : public ::testing::Test {
protected:
  void load() { ASSERT_TRUE(acrxDynamicLinker->loadModule(modulePath().c_str(), false)); }
  void unload()
  {
    while (GetModuleHandleW(kModule) && acrxDynamicLinker->unloadModule(modulePath().c_str(), false)) {
    }
    EXPECT_FALSE(GetModuleHandleW(kModule));
  }

  krvtest::DemandLoadEntryRemoval entryRemoval;
};

}  // namespace

TEST_F(PrestressingModuleTest, KindsAndPluginsAreKnownWhileTheModuleIsLoadedOnly)
{
  // Another module's creator of one kind comes before.
  krv::assoc::Action::factory().register_creator(kKinds[1], [] { return static_cast<krv::assoc::Action*>(new Foreign); });
  EXPECT_EQ(made(kKinds[1]), "Foreign");

  load();
  for (const char* kind : kKinds) EXPECT_EQ(made(kind), kind);
  for (const char* id : kPlugins) {
    SCOPED_TRACE(id);
    const auto plugin = krv::elem::ElementPluginRegistry::create(id);
    ASSERT_TRUE(plugin);
    EXPECT_EQ(plugin->pluginId(), id);
    EXPECT_EQ(plugin->properties().count("data"), 1u);
  }
  unload();

  for (const char* kind : kKinds) {
    EXPECT_FALSE(krv::assoc::Action::factory().contains(kind)) << kind;
    EXPECT_EQ(made(kind), "") << kind;
  }
  for (const char* id : kPlugins) EXPECT_FALSE(krv::elem::ElementPluginRegistry::create(id)) << id;
}

TEST_F(PrestressingModuleTest, TheFrameWritesTheDemandLoadEntryAndOtherMessagesDoNothing)
{
  load();
  const auto entry = reinterpret_cast<EntryPoint>(GetProcAddress(GetModuleHandleW(kModule), "acrxEntryPoint"));
  ASSERT_TRUE(entry);
  ASSERT_TRUE(GetProcAddress(GetModuleHandleW(kModule), "acrxGetApiVersion"));
  ASSERT_NO_FATAL_FAILURE(krvtest::expectDemandLoadEntryOf(GetModuleHandleW(kModule)));
  {
    krvtest::RecordingLinker linker(/*forwardUnloads=*/false);
    for (const AcRx::AppMsgCode other : {AcRx::kNullMsg, AcRx::kLoadDwgMsg, AcRx::kUnloadDwgMsg, AcRx::kSaveMsg,
                                         AcRx::kQuitMsg, static_cast<AcRx::AppMsgCode>(15),
                                         static_cast<AcRx::AppMsgCode>(16), static_cast<AcRx::AppMsgCode>(99)})
      EXPECT_EQ(entry(other, nullptr), AcRx::kRetOK) << other;
    EXPECT_EQ(entry(AcRx::kInitAppMsg, nullptr), AcRx::kRetOK);
    EXPECT_EQ(entry(AcRx::kUnloadAppMsg, nullptr), AcRx::kRetOK);
    // Nothing loaded by name, so nothing to unload.
    EXPECT_TRUE(linker.loads.empty());
    EXPECT_TRUE(linker.unloads.empty());
  }
  for (const char* kind : kKinds) EXPECT_EQ(made(kind), kind);
  EXPECT_EQ(entry(AcRx::kInitAppMsg, nullptr), AcRx::kRetOK);
  unload();
}
