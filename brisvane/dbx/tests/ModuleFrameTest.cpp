// The module in the host: the geometry module loaded first, the entity
// classes registered once in their order, the demand-load entry, and the
// unload taking the companion application with it.
#include "BrisvaneTestSupport.h"
#include "RecordingLinker.h"
#include "frame/brisvane_classes.h"

#include "ap/demandload.h"
#include "rx/rxclass.h"
#include "rx/rxdlinkr.h"
#include "rx/rxregsvc.h"
#include "win/codepage.h"
#include "win/registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

// Sends the module's entry point the messages a host would send and compares the class registry,
// the recorded load and unload requests and the demand-load entry with what is expected. Each row
// of the table below gives a class name, its parent and its DXF name, and the row order is itself
// checked against the module's own table. The tests start the modules first, then fetch the entry
// point and call it directly. A recording linker stands in where load and unload requests must be
// seen, without passing unloads on. Classes stay registered across start-up and unload, so the
// tests share that state within one process.
struct ClassRow {
  const wchar_t* name;
  const wchar_t* parent;
  const wchar_t* dxfName;
};

// The sixteen classes in their registration order.
const ClassRow kClassTable[] = {
    {L"KRV_YqxmainFrame", L"AcDbEntity", L"KRV_YQX_MAIN_FRAME"},
    {L"KRV_YqxsectionPolygon", L"KRV_BEArea", L"KRV_YQX_SECTION_POLYGON"},
    {L"KRV_YqxsectionCircle", L"KRV_GeomCurve", L"KRV_YQX_SECTION_CIRCLE"},
    {L"KRV_YqxlineReinforcement", L"KRV_SegmentedCurve", L"KRV_YQX_LINE_REINFORCEMENT"},
    {L"KRV_YqxsectionPanel", L"KRV_SegmentedCurve", L"KRV_YQX_SECTION_PANEL"},
    {L"KRV_YqxcsecPointRef99", L"AcDbEntity", L"KRV_YQX_CSEC_POINT_REFERENCE"},
    {L"KRV_YqxstressPoint", L"AcDbPoint", L"KRV_YQX_STRESS_POINT"},
    {L"KRV_YqxshearCut", L"KRV_SegmentedCurve", L"KRV_YQX_SHEAR_CUT"},
    {L"KRV_Yqxcalculate", L"AcDbEntity", L"KRV_YQX_CALCULATE"},
    {L"KRV_YqxcircularReinforcement", L"KRV_GeomCurve", L"KRV_YQX_CIRCULAR_REINFORCEMENT"},
    {L"KRV_YqxpointReinforcement", L"AcDbPoint", L"KRV_YQX_POINT_REINFORCEMENT"},
    {L"KRV_YqxsectionWeld", L"KRV_SegmentedCurve", L"KRV_YQX_SECTION_WELD"},
    {L"KRV_YqxsectionNonEffective", L"KRV_SegmentedCurve", L"KRV_YQX_SECTION_NON_EFFECTIVE"},
    {L"KRV_YqxinsertedSteelSection", L"KRV_SegmentedCurve", L"KRV_YQX_INSERTED_STEELSECTION"},
    {L"KRV_YqxsectionPeriphericReinforcement", L"AcDbEntity", L"KRV_YQX_SECTION_PERIPHERIC_REINFORCEMENT"},
    {L"KRV_YqxstandardSection", L"KRV_SegmentedCurve", L"KRV_YQX_STANDARD_SECTION"},
};

// Converts to false when no entry point was found, which the tests assert before calling it.
yqxtest::EntryPoint entryPoint()
{
  return yqxtest::entryPointOf(krv::yqx::kModuleFileName);
}

}  // namespace

TEST(BrisvaneModule, RegistersItsClassesInOrderOnceAndKeepsThemAtUnload)
{
  // Declared first, so it is destroyed last, after the start-ups of this test have run.
  krvtest::DemandLoadEntryRemoval entryRemoval;
  yqxtest::startModules();
  const yqxtest::EntryPoint entry = entryPoint();
  ASSERT_TRUE(entry);

  // The start-up runs the module's table in its order.
  std::vector<std::wstring> registered, expected;
  for (const krv::yqx::RegisteredClass& row : krv::yqx::kRegisteredClasses) {
    // A null descriptor must stop the test here, since the next line reads its name.
    ASSERT_TRUE(row.desc());
    registered.emplace_back(row.desc()->name());
  }
  for (const ClassRow& row : kClassTable) expected.emplace_back(row.name);
  EXPECT_EQ(registered.size(), 16u);
  EXPECT_EQ(registered, expected);

  // Each class under its parent, the parents of other modules.
  std::vector<AcRxClass*> first;
  for (const ClassRow& row : kClassTable) {
    SCOPED_TRACE(plat::toUtf8(row.name));
    // The class pointers are kept to be compared again after the second start-up and the unload.
    first.push_back(plat::rxFindClass(row.name));
    ASSERT_TRUE(first.back());
    ASSERT_TRUE(first.back()->myParent());
    EXPECT_EQ(std::wstring(first.back()->myParent()->name()), row.parent);
  }
  // A second start-up and an unload change nothing and do not abort.
  EXPECT_EQ(entry(AcRx::kInitAppMsg, nullptr), AcRx::kRetOK);
  {
    // The inner block limits the recorder to this one unload message, so it is gone before the
    // registry is looked at again.
    krvtest::RecordingLinker linker(/*forwardUnloads=*/false);
    EXPECT_EQ(entry(AcRx::kUnloadAppMsg, nullptr), AcRx::kRetOK);
  }
  for (std::size_t i = 0; i < std::size(kClassTable); ++i) {
    const ClassRow& row = kClassTable[i];
    SCOPED_TRACE(plat::toUtf8(row.name));
    AcRxClass* cls = plat::rxFindClass(row.name);
    ASSERT_TRUE(cls);
    // The same pointer as before means that the class was neither removed by the unload nor
    // registered a second time.
    EXPECT_EQ(cls, first[i]);
    EXPECT_EQ(cls->proxyFlags(), 0);
    ASSERT_TRUE(cls->dxfName());
    EXPECT_EQ(std::wstring(cls->dxfName()), row.dxfName);
    ASSERT_TRUE(cls->appName());
    EXPECT_EQ(std::wstring(cls->appName()), L"KRV_OE_LOADER_201");
    int version = 0, release = 0;
    cls->getClassVersion(version, release);
    EXPECT_EQ(version, 31);
    EXPECT_EQ(release, 81);
    // The object made by the class must name that very class as its own, which ties the descriptor
    // to the right constructor. It is never appended to a database, so the test deletes it.
    AcRxObject* made = cls->create();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->isA(), cls);
    delete made;
  }
  // A start-up must also succeed after an unload, with the classes still registered.
  EXPECT_EQ(entry(AcRx::kInitAppMsg, nullptr), AcRx::kRetOK);
}

TEST(BrisvaneModule, StartUpLoadsTheGeometryModuleAndWritesTheDemandLoadEntry)
{
  krvtest::DemandLoadEntryRemoval entryRemoval;
  yqxtest::startModules();
  const yqxtest::EntryPoint entry = entryPoint();
  ASSERT_TRUE(entry);
  // Installed after the modules have started, so it holds only the requests of the next call. The
  // geometry module is asked for even in this repeated start-up.
  krvtest::RecordingLinker linker(/*forwardUnloads=*/false);
  EXPECT_EQ(entry(AcRx::kInitAppMsg, nullptr), AcRx::kRetOK);
  EXPECT_TRUE(std::find(linker.loads.begin(), linker.loads.end(), L"krvigeom201_x64.dbx") != linker.loads.end());

  // A fatal failure inside a helper ends only the helper; the macro carries it over to the test.
  ASSERT_NO_FATAL_FAILURE(krvtest::expectDemandLoadEntryOf(GetModuleHandleW(krv::yqx::kModuleFileName)));
}

TEST(BrisvaneModule, UnloadTakesTheCompanionFirstAndOtherMessagesDoNothing)
{
  krvtest::DemandLoadEntryRemoval entryRemoval;
  yqxtest::startModules();
  const yqxtest::EntryPoint entry = entryPoint();
  ASSERT_TRUE(entry);
  krvtest::RecordingLinker linker(/*forwardUnloads=*/false);
  // The companion is not loaded: the unload succeeds all the same.
  EXPECT_EQ(entry(AcRx::kUnloadAppMsg, nullptr), AcRx::kRetOK);
  // Must be fatal, because front() on an empty list is undefined.
  ASSERT_FALSE(linker.unloads.empty());
  EXPECT_EQ(linker.unloads.front(), std::make_pair(std::wstring(L"krv_brisvane.arx"), false));
  EXPECT_FALSE(acrxAppIsLoaded(L"krv_brisvane.arx"));
  // The companion's unload is dropped from the list so that the check after the loop sees the
  // other messages alone. The loads are not cleared: the unload must not have asked for any
  // either.
  linker.unloads.clear();
  // The last two codes are cast from plain numbers; they too must be answered with kRetOK.
  for (const AcRx::AppMsgCode other : {AcRx::kNullMsg, AcRx::kLoadDwgMsg, AcRx::kUnloadDwgMsg, AcRx::kSaveMsg,
                                       AcRx::kQuitMsg, static_cast<AcRx::AppMsgCode>(16),
                                       static_cast<AcRx::AppMsgCode>(99)})
    EXPECT_EQ(entry(other, nullptr), AcRx::kRetOK) << other;
  EXPECT_TRUE(linker.loads.empty());
  EXPECT_TRUE(linker.unloads.empty());
  // Comes after the checks on the lists because a start-up requests the geometry module and would
  // fill the loads.
  EXPECT_EQ(entry(AcRx::kInitAppMsg, nullptr), AcRx::kRetOK);
}
