// The module in the host: its prerequisites loaded in order, the axis class
// registered once with its data, the demand-load entry, the unload taking
// the prerequisites and the class with it, and the messages it ignores.
#include "KRV_VURN_Axis.h"
#include "RecordingLinker.h"
#include "VurnTestSupport.h"

#include "rx/rxclass.h"
#include "rx/rxdlinkr.h"
#include "rx/rxregsvc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(VurnModule, StartUpLoadsThePrerequisitesInOrderAndRegistersTheAxisClass)
{
  // Declared first, so it is destroyed last, after everything else in the test is done.
  krvtest::DemandLoadEntryRemoval entryRemoval;
  vurntest::startModules();
  const vurntest::EntryPoint entry = vurntest::moduleEntry();
  ASSERT_TRUE(entry);
  {
    // The modules are already started; the message is sent once more under the recorder. The inner
    // block ends the recorder before the later checks, so only the loads caused by this one
    // message are compared.
    krvtest::RecordingLinker linker(/*forwardUnloads=*/false);
    EXPECT_EQ(entry(AcRx::kInitAppMsg, nullptr), AcRx::kRetOK);
    const std::vector<std::wstring> expected = {L"krvibase201_x64.dbx", L"krvigeom201_x64.dbx",
                                                L"krvidorvane201_x64.dbx"};
    EXPECT_EQ(linker.loads, expected);
  }
  ASSERT_NO_FATAL_FAILURE(krvtest::expectDemandLoadEntryOf(GetModuleHandleW(krv::vurn::kModuleFileName)));

  AcRxClass* cls = plat::rxFindClass(L"KRV_VURN_Axis");
  ASSERT_TRUE(cls);
  // The class found by name, the one from desc() and the static gpDesc must be the same object,
  // not merely equal in name.
  EXPECT_EQ(cls, krv::KRV_VURN_Axis::desc());
  EXPECT_EQ(cls, krv::KRV_VURN_Axis::gpDesc);
  ASSERT_TRUE(cls->myParent());
  EXPECT_EQ(std::wstring(cls->myParent()->name()), L"KRV_BECurve");
  EXPECT_EQ(std::wstring(cls->dxfName()), L"KRV_VURN_AXIS");
  EXPECT_EQ(std::wstring(cls->appName()), L"KRV_OE_LOADER_201");
  EXPECT_EQ(cls->proxyFlags(), 0);
  int version = 0, release = 0;
  cls->getClassVersion(version, release);
  EXPECT_EQ(version, 31);
  EXPECT_EQ(release, 81);
  // create() hands over a new object that belongs to the test, hence the delete below.
  AcRxObject* made = cls->create();
  ASSERT_TRUE(made);
  EXPECT_EQ(made->isA(), cls);
  delete made;

  // A second registration of the class it holds changes nothing.
  krv::KRV_VURN_Axis::rxInit();
  EXPECT_EQ(plat::rxFindClass(L"KRV_VURN_Axis"), cls);
}

TEST(VurnModule, UnloadUnloadsThePrerequisitesLastFirstAndDeletesTheClass)
{
  krvtest::DemandLoadEntryRemoval entryRemoval;
  vurntest::startModules();
  const vurntest::EntryPoint entry = vurntest::moduleEntry();
  ASSERT_TRUE(entry);
  {
    krvtest::RecordingLinker linker(/*forwardUnloads=*/false);
    EXPECT_EQ(entry(AcRx::kUnloadAppMsg, nullptr), AcRx::kRetOK);
    // The iterator arithmetic below needs at least three entries; end() - 3 on a shorter list
    // would be undefined, so the test stops here in that case.
    ASSERT_GE(linker.unloads.size(), 3u);
    // Only the tail of the list is compared, so other unloads may come earlier. The order is the
    // reverse of the load order in the start-up test.
    const std::vector<std::pair<std::wstring, bool>> lastThree(linker.unloads.end() - 3, linker.unloads.end());
    const std::vector<std::pair<std::wstring, bool>> expected = {
        {L"krvidorvane201_x64.dbx", false}, {L"krvigeom201_x64.dbx", false}, {L"krvibase201_x64.dbx", false}};
    EXPECT_EQ(lastThree, expected);
  }
  // The class must be gone after the unload message. The init message that follows brings it back,
  // so tests run later in the same process find it again.
  EXPECT_FALSE(plat::rxFindClass(L"KRV_VURN_Axis"));
  // The next start-up registers it again.
  EXPECT_EQ(entry(AcRx::kInitAppMsg, nullptr), AcRx::kRetOK);
  EXPECT_TRUE(plat::rxFindClass(L"KRV_VURN_Axis"));
}

TEST(VurnModule, OtherMessagesDoNothing)
{
  vurntest::startModules();
  const vurntest::EntryPoint entry = vurntest::moduleEntry();
  ASSERT_TRUE(entry);
  krvtest::RecordingLinker linker(/*forwardUnloads=*/false);
  // The list mixes named messages with two plain numbers cast to the type. Each must return
  // kRetOK, and one recorder spans all of them, so a single load or unload by any message would
  // show.
  for (const AcRx::AppMsgCode other : {AcRx::kNullMsg, AcRx::kLoadDwgMsg, AcRx::kSaveMsg, AcRx::kQuitMsg,
                                       static_cast<AcRx::AppMsgCode>(16), static_cast<AcRx::AppMsgCode>(99)})
    EXPECT_EQ(entry(other, nullptr), AcRx::kRetOK) << other;
  EXPECT_TRUE(linker.loads.empty());
  EXPECT_TRUE(linker.unloads.empty());
  EXPECT_TRUE(plat::rxFindClass(L"KRV_VURN_Axis"));
}

}  // namespace
