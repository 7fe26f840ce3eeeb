// The module in the host: its prerequisites loaded in order and only once,
// the demand-load entry, its five classes, and its unload taking the
// companion application module with it.
#include "RecordingLinker.h"
#include "frame/dorvane_resources.h"

#include "ap/demandload.h"
#include "ap/language.h"
#include "rx/rxclass.h"
#include "rx/rxdlinkr.h"
#include "rx/rxregsvc.h"
#include "win/codepage.h"
#include "win/cstring.h"
#include "win/modules.h"
#include "win/registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <iterator>
#include <utility>
#include <vector>

namespace {

// The order matters: prerequisitesNotLoaded keeps it, and the first test compares it with the
// order of the recorded loads.
const wchar_t* const kPrerequisites[] = {
    L"krvibase201_x64.dbx",    L"krvigeom201_x64.dbx",    L"zodazav201_x64.dbx",   L"marvexon201_x64.dbx",
    L"krviquilmar201_x64.dbx", L"krvitasvine201_x64.dbx", L"krv_assoc201_x64.dbx",
};

using EntryPoint = AcRx::AppRetCode (*)(AcRx::AppMsgCode, void*);

// GetModuleHandleW does not load anything, so the module must already be in the process. The tests
// check the result before they call it.
EntryPoint entryPoint()
{
  return reinterpret_cast<EntryPoint>(GetProcAddress(GetModuleHandleW(krv::be::kModuleFileName), "acrxEntryPoint"));
}

// The prerequisites the host does not report as loaded, in their order.
std::vector<std::wstring> prerequisitesNotLoaded()
{
  std::vector<std::wstring> names;
  for (const wchar_t* name : kPrerequisites)
    if (!acrxAppIsLoaded(name)) names.emplace_back(name);
  return names;
}

struct ClassRow {
  const wchar_t* name;
  const wchar_t* parent;
  const wchar_t* dxfName;
};

const ClassRow kClassTable[] = {
    {L"KRV_BEPoint", L"AcDbEntity", L"KRV_BEPOINT"},
    {L"KRV_BESegmentedCurve", L"KRV_SegmentedCurve", L"KRV_BESEGMENTEDCURVE"},
    {L"KRV_BECurve", L"KRV_BESegmentedCurve", L"KRV_BECURVE"},
    {L"KRV_BEArea", L"KRV_BESegmentedCurve", L"KRV_BEAREA"},
    {L"KRV_BEGrouper", L"AcDbEntity", L"KRV_BEGROUPER"},
};

}  // namespace

TEST(DorvaneModule, StartUpLoadsThePrerequisitesInOrderAndNothingTwice)
{
  // Declared first and therefore destroyed last, also when an ASSERT leaves the test early.
  krvtest::DemandLoadEntryRemoval entryRemoval;
  const EntryPoint entry = entryPoint();
  ASSERT_TRUE(entry);
  // Taken before the start-up, because modules loaded earlier in this process are not asked for
  // again. The list may be shorter than the table, or empty.
  const std::vector<std::wstring> missing = prerequisitesNotLoaded();
  const std::wstring absent = L"krvitasvine201_x64.dbx";
  const bool absentWasMissing = std::find(missing.begin(), missing.end(), absent) != missing.end();
  {
    krvtest::RecordingLinker linker;
    linker.refused = absent;
    EXPECT_EQ(entry(AcRx::kInitAppMsg, nullptr), AcRx::kRetOK);
    // The prerequisites load their own ones too: the first load of each
    // name tells the order.
    std::vector<std::wstring> firstLoads;
    // Keeps the first load of a name and drops repeats, then removes names outside the table.
    // Loads of A, x, A, B, with x not a prerequisite, leave A, B.
    for (const std::wstring& name : linker.loads)
      if (std::find(firstLoads.begin(), firstLoads.end(), name) == firstLoads.end()) firstLoads.push_back(name);
    firstLoads.erase(std::remove_if(firstLoads.begin(), firstLoads.end(),
                                    [](const std::wstring& name) {
                                      return std::find(std::begin(kPrerequisites), std::end(kPrerequisites), name) ==
                                             std::end(kPrerequisites);
                                    }),
                     firstLoads.end());
    // The refused module is in the expected list as well if it was missing: the linker records the
    // request even when it refuses it.
    EXPECT_EQ(firstLoads, missing);
  }
  // A prerequisite that cannot be loaded stops nothing, and a second
  // start-up asks only for what is still missing.
  const std::vector<std::wstring> stillMissing = prerequisitesNotLoaded();
  // The refusal only matters if the module was not loaded before; otherwise nothing is missing any
  // more.
  EXPECT_EQ(stillMissing, absentWasMissing ? std::vector<std::wstring>{absent} : std::vector<std::wstring>{});
  // The first linker has gone out of scope, so this one records the second start-up alone.
  krvtest::RecordingLinker linker;
  linker.refused = absent;
  EXPECT_EQ(entry(AcRx::kInitAppMsg, nullptr), AcRx::kRetOK);
  // Compared without filtering: no repeats and no modules outside the table may be asked for this
  // time.
  EXPECT_EQ(linker.loads, stillMissing);
  for (const ClassRow& row : kClassTable) EXPECT_TRUE(plat::rxFindClass(row.name)) << plat::toUtf8(row.name);

  // A fatal failure inside the helper would end only the helper; the macro passes it on to this
  // test.
  ASSERT_NO_FATAL_FAILURE(krvtest::expectDemandLoadEntryOf(GetModuleHandleW(krv::be::kModuleFileName)));
}

TEST(DorvaneModule, UnloadTakesTheCompanionModuleFirstAndOtherMessagesDoNothing)
{
  krvtest::DemandLoadEntryRemoval entryRemoval;
  const EntryPoint entry = entryPoint();
  ASSERT_TRUE(entry);
  // The start-up runs before the recording linker exists, so its loads do not appear in the lists
  // checked below.
  EXPECT_EQ(entry(AcRx::kInitAppMsg, nullptr), AcRx::kRetOK);
  krvtest::RecordingLinker linker;
  // The companion module is not loaded: the unload succeeds all the same.
  EXPECT_EQ(entry(AcRx::kUnloadAppMsg, nullptr), AcRx::kRetOK);
  ASSERT_FALSE(linker.unloads.empty());
  // Only the first unload is fixed: the companion module has to come before any other.
  EXPECT_EQ(linker.unloads.front(), std::make_pair(std::wstring(L"krvidorvane.arx"), false));
  // Cleared so that the empty lists at the end speak for the other messages alone. The cast 99
  // adds a code without a name.
  linker.unloads.clear();
  for (const AcRx::AppMsgCode other : {AcRx::kNullMsg, AcRx::kLoadDwgMsg, AcRx::kUnloadDwgMsg, AcRx::kSaveMsg,
                                       AcRx::kQuitMsg, static_cast<AcRx::AppMsgCode>(99)})
    EXPECT_EQ(entry(other, nullptr), AcRx::kRetOK) << other;
  EXPECT_TRUE(linker.loads.empty());
  EXPECT_TRUE(linker.unloads.empty());
}

TEST(DorvaneModule, RegistersItsFiveClassesOnceAndKeepsThemAtUnload)
{
  krvtest::DemandLoadEntryRemoval entryRemoval;
  const EntryPoint entry = entryPoint();
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry(AcRx::kInitAppMsg, nullptr), AcRx::kRetOK);
  // The class objects are kept so that their addresses can be compared after a second start-up and
  // an unload: the same objects must still be registered.
  std::vector<AcRxClass*> first;
  for (const ClassRow& row : kClassTable) first.push_back(plat::rxFindClass(row.name));

  EXPECT_EQ(entry(AcRx::kInitAppMsg, nullptr), AcRx::kRetOK);
  EXPECT_EQ(entry(AcRx::kUnloadAppMsg, nullptr), AcRx::kRetOK);
  for (std::size_t i = 0; i < std::size(kClassTable); ++i) {
    const ClassRow& row = kClassTable[i];
    SCOPED_TRACE(plat::toUtf8(row.name));
    AcRxClass* cls = plat::rxFindClass(row.name);
    ASSERT_TRUE(cls);
    EXPECT_EQ(cls, first[i]);
    // Checked before use, because the next line reads the name through this pointer.
    ASSERT_TRUE(cls->myParent());
    EXPECT_EQ(std::wstring(cls->myParent()->name()), row.parent);
    EXPECT_EQ(cls->proxyFlags(), 0);
    ASSERT_TRUE(cls->dxfName());
    EXPECT_EQ(std::wstring(cls->dxfName()), row.dxfName);
    ASSERT_TRUE(cls->appName());
    EXPECT_EQ(std::wstring(cls->appName()), L"KRV_OE_LOADER_201");
    int version = 0, release = 0;
    cls->getClassVersion(version, release);
    EXPECT_EQ(version, 31);
    EXPECT_EQ(release, 81);
    // create() hands over a new object, which has to be deleted here. Its isA must be the very
    // class that made it.
    AcRxObject* made = cls->create();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->isA(), cls);
    delete made;
  }
}

TEST(DorvaneModule, HostLoadStartsThePrerequisitesFirstAndRegistersTheClasses)
{
  krvtest::DemandLoadEntryRemoval entryRemoval;
  AcRxDynamicLinker* linker = acrxDynamicLinker;
  ASSERT_TRUE(linker);
  // Goes through the host's linker instead of calling the entry point, so the loading itself is
  // tested too.
  ASSERT_TRUE(linker->loadModule(krv::be::kModuleFileName, false, false));
  EXPECT_TRUE(acrxAppIsLoaded(krv::be::kModuleFileName));
  const std::vector<std::wstring> started = plat::loadedModules();
  const auto self = std::find(started.begin(), started.end(), krv::be::kModuleFileName);
  for (const wchar_t* name : kPrerequisites) {
    // A module that is not found gives the end position, which lies behind the tested module, so
    // the order check fails as well.
    const auto at = std::find(started.begin(), started.end(), name);
    EXPECT_NE(at, started.end()) << plat::toUtf8(name);
    EXPECT_LT(at - started.begin(), self - started.begin()) << plat::toUtf8(name);
  }
  for (const ClassRow& row : kClassTable) EXPECT_TRUE(plat::rxFindClass(row.name)) << plat::toUtf8(row.name);
  EXPECT_TRUE(linker->unloadModule(krv::be::kModuleFileName, false));
  EXPECT_FALSE(acrxAppIsLoaded(krv::be::kModuleFileName));
}

TEST(DorvaneModule, StringTableInEnglishAndGerman)
{
  struct Row {
    unsigned int id;
    const wchar_t* english;
    const wchar_t* german;
  };
  const Row rows[] = {
      {100, L"dorvaneDbx", L"dorvaneDbx"}, {101, L"Structural Point", L"Strukturpunkt"}, {102, L"LC", L"LF"}};
  // The texts are read from the module's own resources with the language named in the call, so the
  // language of the machine does not matter.
  HINSTANCE module = GetModuleHandleW(krv::be::kModuleFileName);
  ASSERT_TRUE(module);
  for (const Row& row : rows) {
    CString text;
    EXPECT_TRUE(text.LoadString(module, row.id, plat::kLanguageEnglish)) << row.id;
    EXPECT_EQ(std::wstring(text.GetString()), row.english);
    EXPECT_TRUE(text.LoadString(module, row.id, plat::kLanguageGerman)) << row.id;
    EXPECT_EQ(std::wstring(text.GetString()), row.german);
  }
}
