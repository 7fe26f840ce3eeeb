// The module in the host: its classes with their names, parents and
// applications, the demand-load entry, a second load and the unload.
#include "RoreraRiduTestSupport.h"

#include "ap/demandload.h"
#include "ap/settings.h"
#include "rx/rxclass.h"
#include "rx/rxregsvc.h"

#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// What the class registry must answer for one class; `proxyFlags` is compared as a plain number.
struct Expected {
  const wchar_t* name;
  const wchar_t* parent;
  const wchar_t* dxfName;
  const wchar_t* app;
  int proxyFlags;
};

// The order matters: the test compares this table index by index with `moduleClasses()`. A parent
// from this module stands before the classes derived from it, as KRV_CAreaObject does before
// KRV_CHoleObject.
const Expected kClasses[] = {
    {L"KRV_CAreaObject", L"AcDbCurve", L"KRV_AREA_OBJECT", L"KRV_SLAB_ELEMENTS_DBX", 0},
    {L"KRV_CHoleObject", L"KRV_CAreaObject", L"KRV_HOLE_OBJECT", L"KRV_RoreraRiduDBX", 0},
    {L"KRV_CSlabObject", L"KRV_CAreaObject", L"KRV_SLAB_OBJECT", L"KRV_RoreraRiduDBX", 0},
    {L"KRV_CSlabObjectPlugin", L"AcDbObject", L"KRV_SLAB_OBJECT_PLUGIN", L"KRV_RoreraRiduDBX", 4095},
    {L"KRV_CLinearObject", L"AcDbCurve", L"KRV_LINEAR_OBJECT", L"KRV_SLAB_ELEMENTS_DBX", 0},
    {L"KRV_CEdgeModifier", L"KRV_CLinearObject", L"KRV_EDGE_MODIFIER", L"KRV_SLAB_ELEMENTS_DBX", 0},
    {L"KRV_CEdgeModifierPlugin", L"AcDbObject", L"KRV_EDGE_MODIFIER_PLUGIN", L"KRV_RoreraRiduDBX", 4095},
};

// Gives each test an empty common files folder of its own, so that whether the loader file exists
// there is up to the test.
class ModuleTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // The process id keeps test processes that run at the same time out of each other's folder.
    m_root = fs::temp_directory_path() / ("krv-rr-" + std::to_string(::getpid()));
    fs::create_directories(m_root / "Razirave Shared");
    plat::setCommonFilesFolder(plat::fromUtf8(m_root.string()));
  }
  void TearDown() override
  {
    // The setting is emptied before the folder goes, so it never names a deleted one. The error
    // code keeps a failed removal from throwing out of the teardown.
    plat::setCommonFilesFolder(L"");
    std::error_code ec;
    fs::remove_all(m_root, ec);
  }
  fs::path m_root;
};

}  // namespace

// Goes through two rounds in one process: loading without the loader file, then loading with it.
// The demand-load entry is looked up after a load, so the file has to be in place before that
// load.
TEST_F(ModuleTest, RegistersItsClassesInOrderAndDeletesThemOnUnload)
{
  AcRxDynamicLinker* linker = acrxDynamicLinker;
  ASSERT_TRUE(linker->loadModule(rrtest::moduleFile().c_str(), false));
  const std::vector<AcRxClass*> classes = krv::rr::moduleClasses();
  ASSERT_EQ(classes.size(), std::size(kClasses));
  for (std::size_t i = 0; i < classes.size(); ++i) {
    const Expected& e = kClasses[i];
    AcRxClass* cls = classes[i];
    ASSERT_TRUE(cls) << i;
    // The registry must give back the very same class object, not merely one of the same name.
    EXPECT_EQ(plat::rxFindClass(e.name), cls);
    EXPECT_EQ(std::wstring(cls->name()), e.name);
    ASSERT_TRUE(cls->myParent()) << e.name;
    EXPECT_EQ(std::wstring(cls->myParent()->name()), e.parent);
    EXPECT_EQ(std::wstring(cls->dxfName()), e.dxfName);
    EXPECT_EQ(std::wstring(cls->appName()), e.app);
    EXPECT_EQ(cls->proxyFlags(), e.proxyFlags) << e.name;
    int version = 0, release = 0;
    cls->getClassVersion(version, release);
    EXPECT_EQ(version, 31);
    EXPECT_EQ(release, 81);
  }
  // No loader in the shared folder: no entry.
  EXPECT_FALSE(plat::findDemandLoadEntry(L"KRV_RoreraRiduDBX"));

  // A second load registers nothing anew.
  ASSERT_TRUE(linker->loadModule(rrtest::moduleFile().c_str(), false));
  // Compares pointers, so classes built again under the same names would fail here.
  EXPECT_EQ(krv::rr::moduleClasses(), classes);

  // Two loads are undone by two unloads, and the classes are looked up only after the second.
  ASSERT_TRUE(linker->unloadModule(rrtest::moduleFile().c_str()));
  ASSERT_TRUE(linker->unloadModule(rrtest::moduleFile().c_str()));
  for (const Expected& e : kClasses) EXPECT_FALSE(plat::rxFindClass(e.name)) << e.name;

  // With the loader in the shared folder the entry names it; the slab
  // elements' application gets none.
  std::ofstream(m_root / "Razirave Shared" / "krv_oe_loader201_x64.dbx") << "x";
  // The temporary stream above closed at the end of its statement, so the file is complete on disk
  // before this load.
  ASSERT_TRUE(linker->loadModule(rrtest::moduleFile().c_str(), false));
  const auto entry = plat::findDemandLoadEntry(L"KRV_RoreraRiduDBX");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->loadReasons, 9u);
  EXPECT_EQ(entry->modulePath, plat::fromUtf8((m_root / "Razirave Shared" / "krv_oe_loader201_x64.dbx").string()));
  EXPECT_FALSE(plat::findDemandLoadEntry(L"KRV_SLAB_ELEMENTS_DBX"));
  EXPECT_TRUE(plat::rxFindClass(L"KRV_CSlabObject"));
  // One load since the last round, hence one unload; the module does not stay loaded for later
  // tests.
  ASSERT_TRUE(linker->unloadModule(rrtest::moduleFile().c_str()));
}

TEST(BridgeTest, TextsComeFromTheBridgeOrAreEmpty)
{
  // Expects an empty text when no bridge is registered, which holds only if earlier tests cleared
  // theirs.
  EXPECT_EQ(KRV_CSE_ARX_Interface::getStringFromResource(1), CString());
  {
    // On the heap so that the test can end its life while it is still registered.
    auto* bridge = new rrtest::Bridge();
    EXPECT_EQ(KRV_CSE_ARX_Interface::instance(), bridge);
    EXPECT_EQ(KRV_CSE_ARX_Interface::getStringFromResource(1), CString(L"text 1"));
    delete bridge;
    // Only the outside application clears its registration.
    EXPECT_EQ(KRV_CSE_ARX_Interface::instance(), bridge);
  }
  rrtest::Bridge::clear();
  EXPECT_EQ(KRV_CSE_ARX_Interface::instance(), nullptr);
}
