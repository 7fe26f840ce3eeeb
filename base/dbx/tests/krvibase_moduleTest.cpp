/*
 * Checks what the base module sets up when a host loads it and what it takes down on unload:
 * classes, service, event reactor, assertion handling, demand-load entry and banner. Two tests
 * load the module file through the dynamic linker; the others call its functions directly. Some
 * state outlives an unload, such as registered classes and ignored assertion levels, so registry
 * switches have to be in place before a load. The fixture supplies a temporary common files folder
 * in which the loader file can be absent or present.
 */
#include "BaseTestSupport.h"

#include "KRV_CBaseEventReactor.h"
#include "KRV_CGiWorldDraw.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_basefuncs.h"
#include "krv_regkeys.h"
#include "krvibase_module.h"

#include "ap/demandload.h"
#include "ap/language.h"
#include "ap/messagesink.h"
#include "ap/settings.h"
#include "rx/rxclass.h"
#include "rx/rxdlinkr.h"
#include "db/dbtrans.h"
#include "rx/rxregsvc.h"
#include "win/codepage.h"
#include "krv_bindir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

std::wstring moduleFile()
{
  return plat::fromUtf8((fs::path(krv::test::binDir()) / "krvibase201_x64.dbx").string());
}

// Keeps the order in which the lines were printed, so a whole banner can be compared at once.
std::vector<std::wstring> commandLines()
{
  std::vector<std::wstring> lines;
  for (const auto& m : plat::messageSink().messages())
    if (m.kind == plat::MessageKind::CommandLine) lines.push_back(m.text);
  return lines;
}

// Asks whether a debug report would be ignored without raising one: the context is only built and
// tested.
bool debugIgnored()
{
  krv::smartassert::SmartAssertContext context(std::string("probe"));
  context.setLevel(krv::smartassert::AL_DEBUG);
  return krv::smartassert::SmartAssert::is_ignored(context);
}

class BaseModuleTest : public BaseDbTest {
protected:
  void SetUp() override
  {
    BaseDbTest::SetUp();
    // The process id in the name keeps test runs at the same time out of each other's folder.
    m_root = fs::temp_directory_path() / ("krv-base-" + std::to_string(::getpid()));
    // Created up front because an output stream does not make missing folders, and a test writes
    // the loader file here.
    fs::create_directories(m_root / "Razirave Shared");
    plat::setCommonFilesFolder(plat::fromUtf8(m_root.string()));
    plat::messageSink().clear();
  }
  void TearDown() override
  {
    plat::setCommonFilesFolder(L"");
    // The overload with an error code keeps a failed removal from throwing out of TearDown.
    std::error_code ec;
    fs::remove_all(m_root, ec);
    BaseDbTest::TearDown();
  }
  fs::path m_root;
};

}  // namespace

TEST_F(BaseModuleTest, StartsAndUnloadsInTheHostAndStartsAgain)
{
  const CString productKey = krv::base::kProductKey;
  // Has to be written before the load, because the start reads it. The second start, without it,
  // ignores debug reports.
  krv_writeKey(1, L"show_all_asserts", productKey, HKEY_CURRENT_USER);
  AcRxDynamicLinker* linker = acrxDynamicLinker;
  ASSERT_TRUE(linker);

  // First start: no loader in the shared folder, every assertion level shown.
  ASSERT_TRUE(linker->loadModule(moduleFile().c_str(), false));
  EXPECT_TRUE(acrxAppIsLoaded(krv::base::kModuleFileName));
  AcRxClass* worldDraw = plat::rxFindClass(L"KRV_CGiWorldDraw");
  ASSERT_TRUE(worldDraw);
  EXPECT_TRUE(worldDraw->isDerivedFrom(AcGiWorldDraw::desc()));
  EXPECT_TRUE(plat::rxFindClass(L"KRV_CGiViewportDraw"));
  EXPECT_TRUE(plat::rxFindClass(L"KRV_CBaseEventReactor"));
  EXPECT_TRUE(plat::rxFindClass(L"KRV_AnnoDemo"));
  for (const wchar_t* region : {L"KRV_CRegion", L"KRV_CSecondaryScale", L"KRV_CMultiplArea"})
    EXPECT_TRUE(plat::rxFindClass(region)) << region;
  EXPECT_TRUE(acrxServiceIsRegistered(L"KRVIBASE_DBX"));
  // No entry is written while the loader file is missing, though the service itself is registered.
  EXPECT_FALSE(plat::findDemandLoadEntry(L"KRVIBASE_DBX"));
  EXPECT_FALSE(debugIgnored());
  EXPECT_TRUE(commandLines().empty());  // no banner

  // The handler of the assertion dialog takes the reports of every level
  // shown: nothing throws, and each report reaches the user.
  EXPECT_NO_THROW(krv::smartassert::createSmartAssert("probe").setFileContext("f", 1).error("x"));
  EXPECT_NO_THROW(krv::smartassert::createSmartAssert("probe").setFileContext("f", 2).warning("w"));
  EXPECT_NO_THROW(krv::smartassert::createSmartAssert("probe").setFileContext("f", 3).debug("d"));
  int alerts = 0;
  // Counts only alerts that name the probe, so an unrelated alert cannot make up the number.
  for (const auto& m : plat::messageSink().messages())
    if (m.kind == plat::MessageKind::Alert && m.text.find(L"probe") != std::wstring::npos) ++alerts;
  EXPECT_EQ(alerts, 3);
  plat::messageSink().clear();

  // A save switches transactions off until it completes or is aborted.
  plat::fireBeginSave(db, L"a.dwg");
  EXPECT_FALSE(KRV_VUVTransactionManager::getTransactionsAllowed());
  {
    KRV_VUVTransactionManager trans;
    // A manager created during the save starts no transaction. The inner block ends it before the
    // save completes.
    EXPECT_EQ(db->transactionManager()->numActiveTransactions(), 0);
  }
  plat::fireSaveComplete(db, L"a.dwg");
  EXPECT_TRUE(KRV_VUVTransactionManager::getTransactionsAllowed());
  plat::fireBeginSave(db, L"a.dwg");
  // An aborted save has to switch transactions on again as well, or they would stay off after the
  // first failure.
  plat::fireAbortSave(db);
  EXPECT_TRUE(KRV_VUVTransactionManager::getTransactionsAllowed());

  ASSERT_TRUE(linker->unloadModule(moduleFile().c_str()));
  EXPECT_FALSE(acrxServiceIsRegistered(L"KRVIBASE_DBX"));
  EXPECT_EQ(plat::rxFindClass(L"KRV_CGiWorldDraw"), worldDraw);  // classes stay
  plat::fireBeginSave(db, L"b.dwg");  // the reactor is gone
  // If the reactor were still attached, the save just begun would have switched transactions off.
  EXPECT_TRUE(KRV_VUVTransactionManager::getTransactionsAllowed());
  plat::fireSaveComplete(db, L"b.dwg");

  // Second start: the loader is present, the registry switches are at their
  // defaults except the experimental banner.
  krv_delKey(HKEY_CURRENT_USER, productKey, L"show_all_asserts");
  krv_writeKey(1, L"Experimental", L"Software\\Korvalis", HKEY_CURRENT_USER);
  // The stream is a temporary and closes at the end of the statement, so the file exists before
  // the module starts.
  std::ofstream(m_root / "Razirave Shared" / "krv_oe_loader201_x64.dbx") << "x";
  ASSERT_TRUE(linker->loadModule(moduleFile().c_str(), false));
  // The second start finds the class already registered and keeps it, so pointers taken during the
  // first start stay valid.
  EXPECT_EQ(plat::rxFindClass(L"KRV_CGiWorldDraw"), worldDraw);
  EXPECT_TRUE(acrxServiceIsRegistered(L"KRVIBASE_DBX"));
  EXPECT_TRUE(debugIgnored());
  // The loader file exists now, so this start writes the entry that the first one left out, with
  // the full path to that file.
  const auto entry = plat::findDemandLoadEntry(L"KRVIBASE_DBX");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->loadReasons, 9u);
  EXPECT_EQ(entry->modulePath, plat::fromUtf8((m_root / "Razirave Shared" / "krv_oe_loader201_x64.dbx").string()));
  // The banner is compared as four separate lines: a blank lead, 64 stars, the text and 64 stars
  // again. An extra or missing print makes the comparison fail.
  const std::wstring stars(64, L'*');
  EXPECT_EQ(commandLines(), (std::vector<std::wstring>{L"\n \n", stars + L"\n", L"    Experimental Features are ON!\n",
                                                        stars + L"\n \n"}));

  // Reinstalling through the hook keeps one reactor: one uninstall removes it.
  krv_baseModuleHook(-3);
  // Code -4 removes the reactor and -3 installs it. Had the extra -3 attached a second one, the
  // save below would still switch transactions off.
  krv_baseModuleHook(-4);
  plat::fireBeginSave(db, L"c.dwg");
  EXPECT_TRUE(KRV_VUVTransactionManager::getTransactionsAllowed());
  plat::fireSaveComplete(db, L"c.dwg");
  // Installs the reactor again, so the unload meets the state a normal start leaves.
  krv_baseModuleHook(-3);

  ASSERT_TRUE(linker->unloadModule(moduleFile().c_str()));
  krv_delKey(HKEY_CURRENT_USER, L"Software\\Korvalis", L"Experimental");
}

TEST_F(BaseModuleTest, WithoutASharedFolderTheLoaderIsLookedForInTheCurrentFolder)
{
  // A common files folder too long to name leaves the shared folder
  // unknown: the loader's file name alone is tested.
  plat::setCommonFilesFolder(L"/" + std::wstring(MAX_PATH, L'x'));
  ASSERT_TRUE(krv_getRaziraveSharedFolder().empty());
  // The current folder belongs to the whole process. It is restored before the assertion on the
  // entry, because a failing ASSERT would otherwise leave the process in a folder that TearDown
  // removes.
  const fs::path before = fs::current_path();
  fs::current_path(m_root);
  krv_writeLoaderDemandLoadEntry(L"KRV_PROBE_APP");
  EXPECT_FALSE(plat::findDemandLoadEntry(L"KRV_PROBE_APP"));  // nothing there
  std::ofstream(m_root / "krv_oe_loader201_x64.dbx") << "x";
  krv_writeLoaderDemandLoadEntry(L"KRV_PROBE_APP");
  fs::current_path(before);
  const auto entry = plat::findDemandLoadEntry(L"KRV_PROBE_APP");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->loadReasons, 9u);
  // The file is looked for by its bare name, but the entry holds an absolute path and so does not
  // depend on the current folder later.
  EXPECT_EQ(entry->modulePath, plat::fromUtf8(fs::absolute(m_root / "krv_oe_loader201_x64.dbx").string()));
}

TEST_F(BaseModuleTest, HookCodes)
{
  EXPECT_NO_THROW(krv_baseModuleHook(0));
  EXPECT_NO_THROW(krv_baseModuleHook(-1));
  EXPECT_NO_THROW(krv_baseModuleHook(-2));
  // The exception is a wide string pointer, so a handler for std::exception would not catch it.
  EXPECT_THROW(krv_baseModuleHook(1), const wchar_t*);
}

TEST_F(BaseModuleTest, ResourceStringsComeFromThisModuleInTheInterfaceLanguage)
{
  // An id without a string gives the caller's fallback; id 14 exists, so its fallback is not used.
  EXPECT_EQ(krv_loadResString(64999, L"fallback"), CString(L"fallback"));
  EXPECT_EQ(krv_loadResString(14, L"fallback"), CString(L"HINT"));
  plat::setInterfaceLanguage(plat::kLanguageGerman);
  // The same id gives the German text without a reload, so the language is looked up on each call.
  EXPECT_EQ(krv_loadResString(14, L"fallback"), CString(L"HINWEIS"));
  plat::setInterfaceLanguage(plat::kLanguageEnglish);
}

TEST_F(BaseModuleTest, ClassTableRegistersEveryClassWithItsNames)
{
  // What one class is expected to be registered with. A null dxfName goes with a null appName and
  // a class that cannot create instances.
  struct Row {
    const wchar_t* name;
    const wchar_t* parent;
    const wchar_t* dxfName;  // null: a plain runtime class
    const wchar_t* appName;
  };
  const Row table[] = {
      {L"KRV_CObjSetup", L"AcDbObject", L"KRV_CObjSetup", L"KRV_OE_LOADER_201"},
      {L"KRV_CRegion", L"AcDbPolyline", L"KRV_CREGIONLWPOLYLINE", L"KRV_OE_LOADER_201"},
      {L"KRV_CSecondaryScale", L"KRV_CRegion", L"KRV_SSCALELWPOLYLINE", L"KRV_OE_LOADER_201"},
      {L"KRV_CMultiplArea", L"KRV_CRegion", L"KRV_MULTIPLAREALWPOLYLINE", L"KRV_OE_LOADER_201"},
      {L"KRV_CRegistry", L"AcDbObject", L"KRV_CREGISTRY", L"KRV_OE_LOADER_201"},
      {L"KRV_CGiViewportDraw", L"AcGiViewportDraw", nullptr, nullptr},
      {L"KRV_CGiWorldDraw", L"AcGiWorldDraw", nullptr, nullptr},
      {L"KRV_CBaseEventReactor", L"AcRxEventReactor", nullptr, nullptr},
      {L"KRV_AnnoDemo", L"AcDbEntity", L"KRV_ANNODEMO", L"KRVIBASE_DBX"},
  };
  // Compared with the value after the load instead of with null, since something earlier in the
  // process may have registered the class.
  AcRxClass* const rightClickBefore = plat::rxFindClass(L"KRV_CRightClickRx");
  AcRxDynamicLinker* linker = acrxDynamicLinker;
  // Every assertion level shown, as the start test expects it later in the
  // same process: a start without the switch ignores levels for good.
  krv_writeKey(1, L"show_all_asserts", krv::base::kProductKey, HKEY_CURRENT_USER);
  ASSERT_TRUE(linker->loadModule(moduleFile().c_str(), false));
  // Only the start needs the switch, so it is removed right after it.
  krv_delKey(HKEY_CURRENT_USER, krv::base::kProductKey, L"show_all_asserts");
  for (const Row& row : table) {
    // Names the row in each failure message, as all rows share the same checks.
    SCOPED_TRACE(plat::toUtf8(row.name));
    AcRxClass* cls = plat::rxFindClass(row.name);
    ASSERT_TRUE(cls);
    EXPECT_STREQ(cls->parentName(), row.parent);
    ASSERT_TRUE(cls->myParent());
    // The parent's name and the linked parent class are checked separately, because a name alone
    // does not show that the link was made.
    EXPECT_STREQ(cls->myParent()->name(), row.parent);
    EXPECT_EQ(cls->proxyFlags(), 0);
    // Starting at -1 shows up a call that leaves the numbers unset.
    int dwgVersion = -1, maintenance = -1;
    cls->getClassVersion(dwgVersion, maintenance);
    if (row.dxfName) {
      EXPECT_STREQ(cls->dxfName(), row.dxfName);
      EXPECT_STREQ(cls->appName(), row.appName);
      EXPECT_EQ(dwgVersion, 31);
      EXPECT_EQ(maintenance, 81);
      // Drawing-object classes make a default instance of their own class.
      AcRxObject* made = cls->create();
      ASSERT_TRUE(made);
      EXPECT_EQ(made->isA(), cls);
      // The new object belongs to no database, so the test has to delete it.
      delete made;
    } else {
      EXPECT_EQ(cls->dxfName(), nullptr);
      EXPECT_EQ(cls->appName(), nullptr);
      EXPECT_EQ(cls->create(), nullptr);
    }
  }
  // The right-click extension joins only when something asks for it.
  EXPECT_EQ(plat::rxFindClass(L"KRV_CRightClickRx"), rightClickBefore);
  ASSERT_TRUE(linker->unloadModule(moduleFile().c_str()));
}
