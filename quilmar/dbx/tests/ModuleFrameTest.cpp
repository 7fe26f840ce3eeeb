// The module in the host: its start-up when the pre-processor module cannot
// be loaded, the demand-load entry, and its unload taking the companion
// application module with it.
#include "RecordingLinker.h"
#include "frame/quilmar_resources.h"

#include "ap/demandload.h"
#include "rx/rxboiler.h"
#include "rx/rxclass.h"
#include "rx/rxdlinkr.h"
#include "rx/rxregsvc.h"
#include "win/codepage.h"
#include "win/modules.h"
#include "win/registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <utility>
#include <vector>

namespace {

using EntryPoint = AcRx::AppRetCode (*)(AcRx::AppMsgCode, void*);

}  // namespace

// Calls the entry point directly, with a recording linker in place, so that start-up and unload
// can be followed without the host loading anything.
TEST(QuilmarModule, StartsWithoutThePreprocessorAndUnloadsTheCompanionModule)
{
  // Declared first and so destroyed last, after the linker below, also when an assertion leaves
  // the test early.
  krvtest::DemandLoadEntryRemoval entryRemoval;
  // Only looks up a module that is already in the process; it loads nothing and takes no
  // reference.
  HINSTANCE module = GetModuleHandleW(krv::quilmar::kModuleFileName);
  ASSERT_TRUE(module);
  const auto entry = reinterpret_cast<EntryPoint>(GetProcAddress(module, "acrxEntryPoint"));
  ASSERT_TRUE(entry);
  // Has to be asked before start-up, as it decides the expected count below: no load is tried when
  // the module is already in, and one is refused otherwise.
  const bool preprocessorStarted = acrxAppIsLoaded(L"marvexon201_x64.dbx");

  krvtest::RecordingLinker linker;
  linker.refused = L"marvexon201_x64.dbx";
  EXPECT_EQ(entry(AcRx::kInitAppMsg, nullptr), AcRx::kRetOK);
  EXPECT_EQ(linker.refusedLoads, preprocessorStarted ? 0 : 1);

  // A fatal failure inside the helper ends only the helper; the wrapper makes it end this test
  // too.
  ASSERT_NO_FATAL_FAILURE(krvtest::expectDemandLoadEntryOf(module));

  EXPECT_EQ(entry(AcRx::kUnloadAppMsg, nullptr), AcRx::kRetOK);
  // Calling front() on an empty list is undefined, so this check must be fatal.
  ASSERT_FALSE(linker.unloads.empty());
  EXPECT_EQ(linker.unloads.front(), std::make_pair(std::wstring(L"krviquilmar.arx"), false));
  // Messages the module has no work for.
  for (const AcRx::AppMsgCode other : {AcRx::kNullMsg, AcRx::kLoadDwgMsg, AcRx::kSaveMsg, AcRx::kQuitMsg,
                                       static_cast<AcRx::AppMsgCode>(99)})
    EXPECT_EQ(entry(other, nullptr), AcRx::kRetOK) << other;
}

// Goes through the host's own linker, so the module's start-up runs as part of a real load, and
// the order of the loaded modules shows which one came first.
TEST(QuilmarModule, HostLoadStartsThePreprocessorModuleFirst)
{
  krvtest::DemandLoadEntryRemoval entryRemoval;
  AcRxDynamicLinker* linker = acrxDynamicLinker;
  ASSERT_TRUE(linker);
  ASSERT_TRUE(linker->loadModule(krv::quilmar::kModuleFileName, false, false));
  EXPECT_TRUE(acrxAppIsLoaded(krv::quilmar::kModuleFileName));
  EXPECT_TRUE(acrxAppIsLoaded(L"marvexon201_x64.dbx"));
  const std::vector<std::wstring> started = plat::loadedModules();
  const auto preprocessor = std::find(started.begin(), started.end(), L"marvexon201_x64.dbx");
  // A name that isn't found counts as the size of the list, so a missing pre-processor module
  // fails the comparison as well.
  EXPECT_LT(preprocessor - started.begin(),
            std::find(started.begin(), started.end(), krv::quilmar::kModuleFileName) - started.begin());
  EXPECT_TRUE(linker->unloadModule(krv::quilmar::kModuleFileName, false));
  EXPECT_FALSE(acrxAppIsLoaded(krv::quilmar::kModuleFileName));
}

namespace {

struct ClassRow {
  const wchar_t* name;
  const wchar_t* parent;
  const wchar_t* dxfName;  // null for the abstract bases
  // Compared with getClassVersion for concrete classes only; the zeros of the abstract bases are
  // never read.
  int version, release;
};

// The module's classes; a class whose family is not built is not there.
const ClassRow kClassTable[] = {
    {L"KRV_CWzqNode", L"AcDbEntity", L"KRV_WZQ_NODE", 21, 126},
    {L"KRV_CWzqQuad", L"AcDbFace", L"KRV_CWZQQUAD", 31, 81},
    {L"KRV_CQuilmarSpring", L"AcDbEntity", L"KRV_CQUILMARSPRING", 31, 81},
    {L"KRV_CQuilmarBoundary", L"AcDbEntity", L"KRV_CQUILMARBOUNDARY", 31, 81},
    {L"KRV_CQuilmarKinematicConstraint", L"AcDbEntity", L"KRV_CQUILMARKINEMATICCONSTRAINT", 31, 81},
    {L"KRV_CQuilmarLinear", L"AcDbLine", nullptr, 0, 0},
    {L"KRV_CQuilmarTruss", L"KRV_CQuilmarLinear", L"KRV_CQUILMARTRUSS", 31, 81},
    {L"KRV_CQuilmarCable", L"KRV_CQuilmarLinear", L"KRV_CQUILMARCABLE", 31, 81},
    {L"KRV_CBeam", L"KRV_CQuilmarLinear", L"KRV_CBEAM", 31, 81},
    {L"KRV_CWzqBric", L"AcDbEntity", L"KRV_WZQ_BRIC", 21, 126},
    {L"KRV_CQuilmarContinuousBeam", L"AcDbCurve", L"KRV_CQUILMARCONTINUOUSBEAM", 31, 81},
    {L"KRV_CQuilmarLoad", L"AcDbEntity", nullptr, 0, 0},
    {L"KRV_CQuilmarNodeLoad", L"KRV_CQuilmarLoad", L"KRV_CQUILMARNODELOAD", 31, 81},
    {L"KRV_CQuilmarTrussLoad", L"KRV_CQuilmarLoad", L"KRV_CQUILMARTRUSSLOAD", 31, 81},
    {L"KRV_CQuilmarCableLoad", L"KRV_CQuilmarLoad", L"KRV_CQUILMARCABLELOAD", 31, 81},
    {L"KRV_CBeamLoad", L"KRV_CQuilmarLoad", L"KRV_CBEAMLOAD", 31, 81},
    {L"KRV_CQuilmarBoundaryLoad", L"KRV_CQuilmarLoad", L"KRV_CQUILMARBOUNDARYLOAD", 31, 81},
    {L"KRV_CWzqQuadLoad", L"KRV_CQuilmarLoad", L"KRV_CWZQQUADLOAD", 31, 81},
};

}  // namespace

// Starts the module twice and unloads it once, then checks each descriptor against the table and
// against the pointer noted after the first start.
TEST(QuilmarModule, RegistersItsClassesOnceWithTheirData)
{
  krvtest::DemandLoadEntryRemoval entryRemoval;
  const auto entry =
      reinterpret_cast<EntryPoint>(GetProcAddress(GetModuleHandleW(krv::quilmar::kModuleFileName), "acrxEntryPoint"));
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry(AcRx::kInitAppMsg, nullptr), AcRx::kRetOK);
  // Filled in table order, so first[i] belongs to kClassTable[i]. A class not found is kept as
  // null and fails later, under its own name.
  std::vector<AcRxClass*> first;
  for (const ClassRow& row : kClassTable) first.push_back(plat::rxFindClass(row.name));
  EXPECT_TRUE(first[0]) << "the node is registered";

  // A second start-up keeps the descriptors; unloading leaves them registered.
  EXPECT_EQ(entry(AcRx::kInitAppMsg, nullptr), AcRx::kRetOK);
  EXPECT_EQ(entry(AcRx::kUnloadAppMsg, nullptr), AcRx::kRetOK);
  for (std::size_t i = 0; i < std::size(kClassTable); ++i) {
    const ClassRow& row = kClassTable[i];
    SCOPED_TRACE(plat::toUtf8(row.name));
    AcRxClass* cls = plat::rxFindClass(row.name);
    ASSERT_TRUE(cls) << "every class of the table is registered";
    // The same pointer means that the second start-up made no new descriptor for the name.
    EXPECT_EQ(cls, first[i]);
    ASSERT_TRUE(cls->myParent());
    EXPECT_EQ(std::wstring(cls->myParent()->name()), row.parent);
    EXPECT_EQ(cls->proxyFlags(), 0);
    // Abstract bases carry neither a DXF name nor an application name. The loop moves on before
    // create(), which is expected to give an object only for concrete classes.
    if (!row.dxfName) {
      EXPECT_FALSE(cls->dxfName());
      EXPECT_FALSE(cls->appName());
      continue;
    }
    EXPECT_EQ(std::wstring(cls->dxfName()), row.dxfName);
    // Fatal because building a wstring from a null pointer is undefined.
    ASSERT_TRUE(cls->appName());
    EXPECT_EQ(std::wstring(cls->appName()), L"KRV_OE_LOADER_201");
    int version = 0, release = 0;
    cls->getClassVersion(version, release);
    EXPECT_EQ(version, row.version);
    EXPECT_EQ(release, row.release);
    AcRxObject* made = cls->create();
    ASSERT_TRUE(made);
    // isA() gives the object's exact class, so a class that inherited its parent's descriptor
    // would fail here.
    EXPECT_EQ(made->isA(), cls);
    // The object was never added to a database, so the test still owns it.
    delete made;
  }
}
