// The module in the host: its four prerequisite modules, loaded once and
// left loaded when it goes, its classes with their registration data, and
// registering a class again.
#include "KRV_CFreeAreaLoad.h"
#include "KRV_CFreeLineLoad.h"
#include "KRV_CFreeSingleLoad.h"
#include "KRV_CLcPar.h"
#include "KRV_CObjDesignPar.h"
#include "KRV_CWzqFreeVolumeLoad.h"
#include "KRV_CWzqLoadDistributionArea.h"
#include "KRV_TendonGeometry.h"
#include "KRV_TendonSupportLine.h"
#include "SegmentedCurveEntity.h"

#include "ap/demandload.h"
#include "rx/rxclass.h"
#include "rx/rxdlinkr.h"
#include "rx/rxregsvc.h"
#include "win/codepage.h"
#include "win/registry.h"

#include "RecordingLinker.h"
#include "krv_bindir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The name is appended to the test binaries' directory and converted from UTF-8, since the linker
// calls below take wide strings.
std::wstring moduleFile(const char* name)
{
  return plat::fromUtf8((std::filesystem::path(krv::test::binDir()) / name).string());
}

// The order is part of the test. The first entry is loaded by hand before the module, and the
// other three must appear among the loaded modules in just this sequence.
const wchar_t* const kPrerequisites[] = {L"krvibase201_x64.dbx", L"krviaxis201_x64.dbx", L"krvigeom201_x64.dbx",
                                         L"zodazav201_x64.dbx"};

// Counts how often a name stands in the host's list of loaded modules, so a prerequisite started
// twice gives 2 and one that was not started gives 0.
long startsOf(const wchar_t* module)
{
  const auto loaded = plat::loadedModules();
  return std::count(loaded.begin(), loaded.end(), std::wstring(module));
}

}  // namespace

TEST(MarvexonModule, StartsAfterItsPrerequisitesAndLeavesThemLoaded)
{
  krvtest::DemandLoadEntryRemoval entryRemoval;

  // The base module is there before: it is not started a second time.
  ASSERT_TRUE(acrxDynamicLinker->loadModule(moduleFile("krvibase201_x64.dbx").c_str(), false));
  // An assertion that stops the test, because the descriptors and names looked up further down
  // come from this load.
  ASSERT_TRUE(acrxDynamicLinker->loadModule(moduleFile("marvexon201_x64.dbx").c_str(), false));
  EXPECT_TRUE(acrxAppIsLoaded(L"marvexon201_x64.dbx"));
  for (const wchar_t* module : kPrerequisites) {
    EXPECT_TRUE(acrxAppIsLoaded(module)) << plat::toUtf8(module);
    EXPECT_EQ(startsOf(module), 1) << plat::toUtf8(module);
  }
  // The other three in their order.
  std::vector<std::wstring> order;
  // Keeps the host's load order and picks out the entries from the second prerequisite on. The
  // base module is left out because the test loaded it itself, so its position says nothing about
  // the module's own loading.
  for (const std::wstring& module : plat::loadedModules())
    if (std::find(std::begin(kPrerequisites) + 1, std::end(kPrerequisites), module) != std::end(kPrerequisites))
      order.push_back(module);
  EXPECT_EQ(order, std::vector<std::wstring>(std::begin(kPrerequisites) + 1, std::end(kPrerequisites)));
  EXPECT_TRUE(plat::findDemandLoadEntry(L"KRV_OE_LOADER_201").has_value());

  // Every class with its registered parent, names, versions and creation.
  const struct {
    const wchar_t* name;
    const wchar_t* parent;
    const wchar_t* dxfName;
    int version, release;
    // The descriptor the class itself holds, compared below with the one the host finds by name.
    // The table is built after the load, so desc() is asked when registration has taken place.
    AcRxClass* desc;
  } classes[] = {
      {L"KRV_CObjDesignPar", L"AcDbObject", L"KRV_DESIGNPAR", 21, 126, KRV_CObjDesignPar::desc()},
      {L"KRV_CLcPar", L"AcDbObject", L"KRV_CLCPAr", 21, 126, KRV_CLcPar::desc()},
      {L"KRV_CFreeSingleLoad", L"AcDbEntity", L"KRV_CFREESINGLELOAD", 21, 126, KRV_CFreeSingleLoad::desc()},
      {L"KRV_CFreeLineLoad", L"AcDbEntity", L"KRV_CFREELINELOAD", 21, 126, KRV_CFreeLineLoad::desc()},
      {L"KRV_CFreeAreaLoad", L"KRV_CFreeLoad", L"KRV_CFREEAREALOAD", 21, 126, KRV_CFreeAreaLoad::desc()},
      {L"KRV_CWzqFreeVolumeLoad", L"AcDbEntity", L"KRV_CWZQFREEVOLUMELOAD", 21, 126,
       KRV_CWzqFreeVolumeLoad::desc()},
      {L"KRV_CWzqLoadDistributionArea", L"AcDbFace", L"KRV_CWZQLOADDISTRIBUTIONAREA", 31, 81,
       KRV_CWzqLoadDistributionArea::desc()},
      {L"SegmentedCurveEntity", L"AcDbEntity", L"KRV_SEGMENTED_CURVE_ENTITY", 21, 126,
       krv::SegmentedCurveEntity::desc()},
      {L"KRV_TendonGeometry", L"SegmentedCurveEntity", L"KRV_TENDONGEOMETRY", 31, 81,
       krv::KRV_TendonGeometry::desc()},
      {L"KRV_TendonSupportLine", L"AcDbCurve", L"KRV_TENDONSUPPORTLINE", 31, 81, krv::KRV_TendonSupportLine::desc()},
  };
  for (const auto& c : classes) {
    SCOPED_TRACE(plat::toUtf8(c.name));
    AcRxClass* cls = plat::rxFindClass(c.name);
    // Stops here on a missing class, since the lines below dereference the pointer. The trace
    // names the class that was being checked.
    ASSERT_TRUE(cls);
    // Pointers are compared, not names: a second descriptor registered under the same name would
    // pass a comparison of names and fail here.
    EXPECT_EQ(cls, c.desc);
    ASSERT_TRUE(cls->myParent());
    EXPECT_EQ(std::wstring(cls->myParent()->name()), c.parent);
    EXPECT_EQ(std::wstring(cls->dxfName()), c.dxfName);
    EXPECT_EQ(std::wstring(cls->appName()), L"KRV_OE_LOADER_201");
    EXPECT_EQ(cls->proxyFlags(), 0);
    int version = 0, release = 0;
    cls->getClassVersion(version, release);
    EXPECT_EQ(version, c.version);
    EXPECT_EQ(release, c.release);
    // The object comes from the class's registered creation function and is added to no drawing,
    // so the test owns it and deletes it directly.
    AcRxObject* made = cls->create();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->isA(), cls);
    delete made;
  }
  // Kept for two later comparisons, after the second registration and after the unload.
  AcRxClass* cls = KRV_CLcPar::desc();

  // Registering again finds its own descriptor and changes nothing.
  KRV_CLcPar::rxInit();
  EXPECT_EQ(plat::rxFindClass(L"KRV_CLcPar"), cls);

  // The abstract free-load base: its parent alone, nothing to create.
  AcRxClass* freeLoad = plat::rxFindClass(L"KRV_CFreeLoad");
  ASSERT_TRUE(freeLoad);
  ASSERT_TRUE(freeLoad->myParent());
  EXPECT_EQ(std::wstring(freeLoad->myParent()->name()), L"AcDbEntity");
  // A null result is the expected answer here, as the class has no creation function to call; its
  // derived classes are the ones that get made.
  EXPECT_EQ(freeLoad->create(), nullptr);

  ASSERT_TRUE(acrxDynamicLinker->unloadModule(moduleFile("marvexon201_x64.dbx").c_str()));
  EXPECT_FALSE(acrxAppIsLoaded(L"marvexon201_x64.dbx"));
  // Unloading the module must not pull its prerequisites down with it, the base module loaded by
  // hand included.
  for (const wchar_t* module : kPrerequisites) EXPECT_TRUE(acrxAppIsLoaded(module)) << plat::toUtf8(module);
  // The class stays registered with the host.
  EXPECT_EQ(plat::rxFindClass(L"KRV_CLcPar"), cls);
}
