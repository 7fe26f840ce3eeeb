// The module in the host: start-up with a prerequisite missing, its five
// classes with their registration data, kept after the unload message, the
// per-drawing slots and the two string tables.
#include "KRV_CStructElem.h"
#include "RecordingLinker.h"
#include "SlabTestSupport.h"
#include "frame/tasvine_resources.h"

#include "ap/demandload.h"
#include "ap/language.h"
#include "rx/rxclass.h"
#include "rx/rxdlinkr.h"
#include "win/codepage.h"
#include "win/modules.h"
#include "win/registry.h"
#include "win/resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <string>
#include <vector>

extern KRV_CDocData<int> bDrawNumbers;

namespace {

using EntryPoint = AcRx::AppRetCode (*)(AcRx::AppMsgCode, void*);

struct ClassRow {
  const wchar_t* name;
  const wchar_t* parent;
  int dwgVersion;
  int release;
  int proxyFlags;
  const wchar_t* dxfName;
};

// The order matters: the descriptor collected for row i is later compared with a new lookup of the
// same row.
const ClassRow kClasses[] = {
    {L"KRV_CStructPoint", L"AcDbEntity", 21, 126, 0, L"KRV_STRUCT_POINT"},
    {L"KRV_CStructEdge", L"AcDbPolyline", 21, 126, 0, L"KRV_STRUCT_EDGE"},
    {L"KRV_CStructHole", L"AcDbMText", 21, 126, 0, L"KRV_STRUCT_HOLE"},
    {L"KRV_CStructArea", L"AcDbMText", 21, 126, 0, L"KRV_STRUCT_AREA"},
    {L"KRV_CNurbsStructuralEdge", L"AcDbCurve", 31, 81, 75, L"KRV_CNURBSSTRUCTURALEDGE"},
};

class SlabModule : public SlabDbTest {};

}  // namespace

TEST_F(SlabModule, StartsWithAPrerequisiteMissingAndKeepsItsClassesAfterUnload)
{
  krvtest::DemandLoadEntryRemoval entryRemoval;
  // GetModuleHandleW finds only a module that is already in the process and adds no reference, so
  // there is nothing to free.
  HINSTANCE module = GetModuleHandleW(krv::tasvine::kModuleFileName);
  ASSERT_TRUE(module);
  // The entry point is looked up by its exported name, so the test can send it messages directly,
  // as the host does.
  const auto entry = reinterpret_cast<EntryPoint>(GetProcAddress(module, "acrxEntryPoint"));
  ASSERT_TRUE(entry);

  // Asked before the recording linker and the start-up come into play. If the prerequisite was
  // already loaded, the start-up need not request it, so the check below accepts either case.
  const bool preprocessorStarted = acrxAppIsLoaded(L"marvexon201_x64.dbx");
  krvtest::RecordingLinker linker;
  // The linker turns this one module down, and the start-up is still expected to answer kRetOK.
  linker.refused = L"marvexon201_x64.dbx";
  EXPECT_EQ(entry(AcRx::kInitAppMsg, nullptr), AcRx::kRetOK);
  EXPECT_TRUE(preprocessorStarted || std::count(linker.loads.begin(), linker.loads.end(), L"marvexon201_x64.dbx") > 0);
  std::vector<AcRxClass*> registered;
  for (const ClassRow& row : kClasses) {
    SCOPED_TRACE(plat::toUtf8(row.name));
    AcRxClass* cls = plat::rxFindClass(row.name);
    ASSERT_TRUE(cls);
    // The pointers are kept to show later that the very same descriptors survive, not just classes
    // of equal name.
    registered.push_back(cls);
    ASSERT_TRUE(cls->myParent());
    EXPECT_EQ(std::wstring(cls->myParent()->name()), row.parent);
    EXPECT_EQ(std::wstring(cls->dxfName()), row.dxfName);
    EXPECT_EQ(std::wstring(cls->appName()), L"KRV_OE_LOADER_201");
    EXPECT_EQ(cls->proxyFlags(), row.proxyFlags);
    int version = 0, release = 0;
    cls->getClassVersion(version, release);
    EXPECT_EQ(version, row.dwgVersion);
    EXPECT_EQ(release, row.release);
  }
  const auto written = plat::findDemandLoadEntry(L"KRV_OE_LOADER_201");
  ASSERT_TRUE(written.has_value());
  EXPECT_EQ(written->loadReasons, 9u);

  // A second start-up keeps the descriptors; the unload leaves them registered.
  EXPECT_EQ(entry(AcRx::kInitAppMsg, nullptr), AcRx::kRetOK);
  EXPECT_EQ(entry(AcRx::kUnloadAppMsg, nullptr), AcRx::kRetOK);
  // The unload message of the module does not make it unload other modules through the linker.
  EXPECT_TRUE(linker.unloads.empty());
  for (std::size_t i = 0; i < registered.size(); ++i)
    EXPECT_EQ(plat::rxFindClass(kClasses[i].name), registered[i]) << i;
  // The remaining message codes need no handling of their own, but each must still be answered
  // with kRetOK.
  for (int message = 3; message <= 15; ++message)
    EXPECT_EQ(entry(static_cast<AcRx::AppMsgCode>(message), nullptr), AcRx::kRetOK) << message;
}

TEST_F(SlabModule, PerDrawingSlotsStartFromTheirDefaults)
{
  // The slot belongs to the working drawing. The 3 stays with db while the new drawing reads 0,
  // and it is found again once db is the working drawing.
  bDrawNumbers.set(3);
  KRV_CStructElem::setAudit(true);
  AcDbDatabase* other = new AcDbDatabase(true, true);
  acdbHostApplicationServices()->setWorkingDatabase(other);
  EXPECT_EQ(bDrawNumbers.get(), 0);
  EXPECT_FALSE(KRV_CStructElem::getAudit());
  EXPECT_FALSE(KRV_CStructElem::getErrorFixed());
  // Switched back before the other drawing is destroyed, so the working drawing is not one that is
  // about to go.
  acdbHostApplicationServices()->setWorkingDatabase(db);
  EXPECT_EQ(bDrawNumbers.get(), 3);
  destroyDatabase(other);
  acdbHostApplicationServices()->setWorkingDatabase(db);
}

TEST_F(SlabModule, BothStringTablesCarryTheSameIds)
{
  HINSTANCE module = GetModuleHandleW(krv::tasvine::kModuleFileName);
  ASSERT_TRUE(module);
  int english = 0;
  for (UINT id = 1; id <= 85; ++id) {
    const bool inEnglish = plat::findString(module, id, plat::kLanguageEnglish).has_value();
    // An id may be absent, but then from both tables; a text present in one language only fails
    // with its id.
    EXPECT_EQ(inEnglish, plat::findString(module, id, plat::kLanguageGerman).has_value()) << id;
    english += inEnglish ? 1 : 0;
  }
  // Keeps the loop from passing on empty tables, where the two sides would agree on nothing at
  // all.
  EXPECT_GE(english, 39);
  // The trailing blank is part of the text and easily lost when a table is edited. The optional is
  // dereferenced directly, so the id has to exist and its text must not be empty.
  EXPECT_EQ(plat::findString(module, krv::tasvine::IDS_DEPTH_INCLUDES_SLAB, plat::kLanguageEnglish)->back(), L' ');
}
