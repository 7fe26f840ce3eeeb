// The module in the host: both classes with their parents, DXF names,
// application and proxy flags, a second start-up, the demand-load entry,
// the per-drawing labels and switches, and the listing texts.
#include "AxisTestSupport.h"

#include "ap/demandload.h"
#include "ap/language.h"
#include "ap/settings.h"
#include "rx/rxclass.h"
#include "rx/rxregsvc.h"
#include "win/modules.h"
#include "win/registry.h"
#include "win/resources.h"

#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Gives each test a common files folder of its own under the temp directory, so that what the
// module finds there at start-up is decided by the test. The registry state found before the body
// decides what TearDown may delete.
class ModuleTest : public AxisTest {
protected:
  void SetUp() override
  {
    AxisTest::SetUp();
    // The process id keeps test programs running side by side apart. Tests within one process
    // reuse the same path, which works because TearDown removes the folder each time.
    m_root = fs::temp_directory_path() / ("krv-axis-" + std::to_string(::getpid()));
    fs::create_directories(m_root / "Razirave Shared");
    plat::setCommonFilesFolder(plat::fromUtf8(m_root.string()));
    // Read before the test body runs, so an entry that was already there is left in place by
    // TearDown.
    m_entryWasThere = plat::findDemandLoadEntry(L"KRVIAXIS_DBX").has_value();
  }
  void TearDown() override
  {
    // The entry a test made the module write goes again.
    if (!m_entryWasThere) {
      const std::wstring key = std::wstring(plat::kDemandLoadKey) + L"\\KRVIAXIS_DBX";
      // The entry is looked for under both roots. A root without the key only makes the call
      // return an error code, which is ignored.
      for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) RegDeleteTreeW(root, key.c_str());
    }
    plat::setCommonFilesFolder(L"");
    std::error_code ec;
    // The overload with an error code does not throw, so the base TearDown still runs and destroys
    // the drawing.
    fs::remove_all(m_root, ec);
    AxisTest::TearDown();
  }
  // Unloads the module however often the suites of this program loaded it.
  static void unloadFully()
  {
    // One unload need not be enough when several loads are outstanding, so the class's presence is
    // tested again after each. A refused unload also ends the loop, which would otherwise never
    // finish.
    while (plat::rxFindClass(L"KRV_CAxis") && acrxDynamicLinker->unloadModule(axistest::moduleFile().c_str())) {
    }
  }
  fs::path m_root;
  bool m_entryWasThere = false;
};

// A failed ASSERT here returns from this helper only; the calling test goes on with its next line.
void expectClass(const wchar_t* name, const wchar_t* parent, const wchar_t* dxfName, int proxyFlags)
{
  AcRxClass* cls = plat::rxFindClass(name);
  ASSERT_TRUE(cls) << plat::toUtf8(name);
  ASSERT_TRUE(cls->myParent());
  EXPECT_EQ(std::wstring(cls->myParent()->name()), parent);
  EXPECT_EQ(std::wstring(cls->dxfName()), dxfName);
  EXPECT_EQ(std::wstring(cls->appName()), L"KRV_OE_LOADER_201");
  EXPECT_EQ(cls->proxyFlags(), proxyFlags);
  int version = 0, release = 0;
  cls->getClassVersion(version, release);
  EXPECT_EQ(version, 31);
  EXPECT_EQ(release, 81);
}

}  // namespace

TEST_F(ModuleTest, RegistersBothClassesOnceAndWritesItsOwnDemandLoadEntry)
{
  expectClass(L"KRV_CAxis", L"AcDbCurve", L"KRV_AXIS", 0xBFF);
  expectClass(L"KRV_CAxisRaster", L"AcDbEntity", L"KRV_AXISRASTER", 0);
  AcRxClass* axis = KRV_CAxis::desc();
  AcRxClass* raster = KRV_CAxisRaster::desc();

  // No loader in the shared folder: no entry, and a second start-up message
  // keeps the descriptors.
  using EntryPoint = AcRx::AppRetCode (*)(AcRx::AppMsgCode, void*);
  auto entryPoint = reinterpret_cast<EntryPoint>(
      GetProcAddress(GetModuleHandleW(L"krviaxis201_x64.dbx"), "acrxEntryPoint"));
  ASSERT_TRUE(entryPoint);
  // Sent straight to the entry point, past the linker, so the module gets a second start-up while
  // its classes are still registered.
  EXPECT_EQ(entryPoint(AcRx::kInitAppMsg, nullptr), AcRx::kRetOK);
  EXPECT_EQ(KRV_CAxis::desc(), axis);
  EXPECT_EQ(KRV_CAxisRaster::desc(), raster);
  EXPECT_EQ(plat::rxFindClass(L"KRV_CAxis"), axis);
  EXPECT_FALSE(plat::findDemandLoadEntry(L"KRVIAXIS_DBX"));

  // Unloading deletes both classes; with the loader in the shared folder
  // the next start-up writes the entry for the module's own name.
  AcRxDynamicLinker* linker = acrxDynamicLinker;
  // From here on axis and raster point to deleted descriptors, so the checks below look classes up
  // by name.
  unloadFully();
  EXPECT_FALSE(plat::rxFindClass(L"KRV_CAxis"));
  EXPECT_FALSE(plat::rxFindClass(L"KRV_CAxisRaster"));
  // The temporary stream closes at the end of the statement, so the file is on disk before the
  // module loads.
  std::ofstream(m_root / "Razirave Shared" / "krv_oe_loader201_x64.dbx") << "x";
  ASSERT_TRUE(linker->loadModule(axistest::moduleFile().c_str(), false));
  const auto entry = plat::findDemandLoadEntry(L"KRVIAXIS_DBX");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->loadReasons, 9u);
  EXPECT_EQ(entry->modulePath, plat::fromUtf8((m_root / "Razirave Shared" / "krv_oe_loader201_x64.dbx").string()));
  EXPECT_TRUE(plat::rxFindClass(L"KRV_CAxisRaster"));
}

TEST_F(ModuleTest, WithoutTheSharedFolderTheLoaderIsLookedForInTheCurrentFolder)
{
  // A folder name too long for the host's folder query: it finds none.
  plat::setCommonFilesFolder(L"/" + std::wstring(300, L'x'));
  const fs::path before = fs::current_path();
  // Must come before the load, because the module looks for the loader during its start-up.
  fs::current_path(m_root);
  std::ofstream(m_root / "krv_oe_loader201_x64.dbx") << "x";
  AcRxDynamicLinker* linker = acrxDynamicLinker;
  unloadFully();
  ASSERT_TRUE(linker->loadModule(axistest::moduleFile().c_str(), false));
  fs::current_path(before);
  const auto entry = plat::findDemandLoadEntry(L"KRVIAXIS_DBX");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->modulePath, plat::fromUtf8((m_root / "krv_oe_loader201_x64.dbx").string()));
}

TEST_F(AxisTest, AGridIsNeitherACurveNorAnAxisToTheRuntime)
{
  KRV_CAxisRaster grid;
  KRV_CAxis axis;
  // The casts follow the registered class chain: a grid's parent is AcDbEntity, so the cast to
  // AcDbCurve gives null.
  EXPECT_EQ(AcDbCurve::cast(&grid), nullptr);
  EXPECT_EQ(KRV_CAxis::cast(&grid), nullptr);
  EXPECT_EQ(KRV_CAxisRaster::cast(&grid), &grid);
  EXPECT_TRUE(grid.isKindOf(AcDbEntity::desc()));
  EXPECT_EQ(KRV_CAxis::cast(&axis), &axis);
  EXPECT_EQ(AcDbCurve::cast(&axis), &axis);
  EXPECT_EQ(KRV_CAxisRaster::cast(&axis), nullptr);
}

TEST_F(AxisTest, LabelsAndSwitchesArePerDrawingAndStartFromTheirDefaults)
{
  EXPECT_EQ(KRV_CAxis::lastLabel(0), CString(L"A"));
  EXPECT_EQ(KRV_CAxis::lastLabel(1), CString(L"1"));
  EXPECT_FALSE(krv_getAxisVpAdjust());
  EXPECT_FALSE(krv_getAxisVpClip());

  KRV_CAxis::setLastLabel(0, L"C");
  KRV_CAxis::lastLabelNc(1) = L"7";
  krv_setAxisVpAdjust(true);
  krv_setAxisVpClip(true);

  // The label and switch functions take no drawing; the working database selects whose values they
  // read and write.
  AcDbDatabase* other = new AcDbDatabase(true, true);
  acdbHostApplicationServices()->setWorkingDatabase(other);
  EXPECT_EQ(KRV_CAxis::lastLabel(0), CString(L"A"));
  EXPECT_EQ(KRV_CAxis::lastLabel(1), CString(L"1"));
  EXPECT_FALSE(krv_getAxisVpAdjust());
  EXPECT_FALSE(krv_getAxisVpClip());
  // Leaves the second drawing with a stored value too, so both hold state when the first is
  // destroyed.
  krv_setAxisVpClip(true);

  acdbHostApplicationServices()->setWorkingDatabase(db);
  EXPECT_EQ(KRV_CAxis::lastLabel(0), CString(L"C"));
  EXPECT_EQ(KRV_CAxis::lastLabel(1), CString(L"7"));
  EXPECT_TRUE(krv_getAxisVpAdjust());
  EXPECT_TRUE(krv_getAxisVpClip());

  // A destroyed drawing's values go with it; a later one starts afresh.
  destroy(db);
  // The new drawing may get the address just freed, so values still kept under the old pointer
  // would show up here as C and true.
  db = new AcDbDatabase(true, true);
  acdbHostApplicationServices()->setWorkingDatabase(db);
  EXPECT_EQ(KRV_CAxis::lastLabel(0), CString(L"A"));
  EXPECT_FALSE(krv_getAxisVpAdjust());
  // The fixture's TearDown destroys only db, so this one has to go here.
  destroy(other);
}

TEST_F(AxisTest, ListingTextsComeFromTheModulesEnglishAndGermanTables)
{
  HINSTANCE module = GetModuleHandleW(L"krviaxis201_x64.dbx");
  ASSERT_TRUE(module);
  const struct {
    UINT id;
    const wchar_t* english;
    const wchar_t* german;
  } texts[] = {{3, L"Startpoint", L"Startpunkt"}, {10, L"Direction 0\u00b0", L"Horizontal"}, {29, L"Yes", L"Ja"},
               {30, L"No", L"Nein"}, {17, L"Circle", L"Kreis"}};
  for (const auto& t : texts) {
    // The language is passed explicitly, so the result does not hang on the host's current one.
    // Text 10 differs in wording as well as language, Direction 0° against Horizontal.
    EXPECT_EQ(plat::findString(module, t.id, plat::kLanguageEnglish), std::wstring(t.english));
    EXPECT_EQ(plat::findString(module, t.id, plat::kLanguageGerman), std::wstring(t.german));
  }
}
