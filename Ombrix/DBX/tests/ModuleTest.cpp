// The module in the host: it loads its two prerequisites, registers its ten
// classes in their order with their names (three of them derived from the
// construction components' classes, which stand beside them), and takes
// them all away again when it unloads.
#include "CarpetTestSupport.h"
#include "ombrix_module.h"

#include "ap/demandload.h"
#include "ap/settings.h"
#include "rx/rxclass.h"
#include "rx/rxregsvc.h"
#include "win/registry.h"

#include <fstream>
#include <unistd.h>

// The order of steps matters here. The folder with the loader file must stand before the module
// loads, because the demand-load entry is checked against it, and the class pointers collected
// after the load are used only until the unload near the end.
TEST(CarpetModuleTest, LoadsItsPrerequisitesAndRegistersTheCarpet)
{
  // Other tests of the same program may have loaded the module before.
  const bool firstLoad = plat::rxFindClass(L"KRV_COMBRIX_Carpet") == nullptr;
  // The entry this test makes the module write goes again at its end.
  struct EntryRemoval {
    // Initialised when entryRemoval is constructed, which is before the module loads, so it tells
    // whether the entry existed ahead of this test.
    const bool wasThere = plat::findDemandLoadEntry(L"KRV_OMBRIX_DBX").has_value();
    // Being a destructor, this also runs when a failing ASSERT returns from the test early. An
    // entry that was already there is left alone.
    ~EntryRemoval()
    {
      if (wasThere) return;
      const std::wstring key = std::wstring(plat::kDemandLoadKey) + L"\\KRV_OMBRIX_DBX";
      // Both roots are tried and the results ignored, so a root that does not hold the key does no
      // harm.
      for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) RegDeleteTreeW(root, key.c_str());
    }
  } entryRemoval;
  namespace fs = std::filesystem;
  // The process id in the name keeps test programs running at the same time out of each other's
  // folder.
  const fs::path root = fs::temp_directory_path() / ("krv-ombrix-" + std::to_string(::getpid()));
  fs::create_directories(root / "Razirave Shared");
  // The file only has to exist, its content is a single "x". The reload test makes the same folder
  // without it and expects no entry.
  std::ofstream(root / "Razirave Shared" / "krv_oe_loader201_x64.dbx") << "x";
  plat::setCommonFilesFolder(plat::fromUtf8(root.string()));
  ASSERT_TRUE(acrxDynamicLinker->loadModule(carpettest::moduleFile().c_str(), false));
  // If the class was registered before, this load need not be the one that writes the entry, so
  // the entry is checked only on a first load.
  if (firstLoad) {
    // The entry names the loader for the carpet's application.
    const auto entry = plat::findDemandLoadEntry(L"KRV_OMBRIX_DBX");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->loadReasons, 9u);
    EXPECT_EQ(entry->modulePath, plat::fromUtf8((root / "Razirave Shared" / "krv_oe_loader201_x64.dbx").string()));
  }
  plat::setCommonFilesFolder(L"");
  std::error_code ec;
  // The overload with an error code does not throw, so a folder that cannot be removed does not
  // fail the test.
  fs::remove_all(root, ec);
  AcRxClass* cls = plat::rxFindClass(L"KRV_COMBRIX_Carpet");
  ASSERT_TRUE(cls);
  AcRxClass* carrier = plat::rxFindClass(L"KRV_COMBRIX_PropDictProxy");
  ASSERT_TRUE(carrier);
  AcRxClass* spec = plat::rxFindClass(L"KRV_COMBRIX_AreaSpec");
  ASSERT_TRUE(spec);
  EXPECT_EQ(std::wstring(spec->dxfName()), L"KRV_OMBRIX_AREA_SPEC");
  AcRxClass* spaces = plat::rxFindClass(L"KRV_COMBRIX_PaperSpaceDefinition");
  ASSERT_TRUE(spaces);
  EXPECT_EQ(std::wstring(spaces->dxfName()), L"KRV_OMBRIX_PAPERSPACEDEFINITION");
  EXPECT_EQ(std::wstring(spaces->myParent()->name()), L"AcDbObject");
  AcRxClass* steelList = plat::rxFindClass(L"KRV_COMBRIX_SteelList");
  ASSERT_TRUE(steelList);
  EXPECT_EQ(std::wstring(steelList->dxfName()), L"KRV_OMBRIX_STEELLIST");
  AcRxClass* info = plat::rxFindClass(L"KRV_COMBRIX_BasicParameters");
  ASSERT_TRUE(info);
  EXPECT_EQ(std::wstring(info->dxfName()), L"KRV_OMBRIX_BASICPARAMETERS");
  AcRxClass* addresses = plat::rxFindClass(L"KRV_COMBRIX_AdresseInfoProxy");
  ASSERT_TRUE(addresses);
  EXPECT_EQ(std::wstring(addresses->dxfName()), L"KRV_COMBRIX_ADRESSEINFOPROXY");
  EXPECT_EQ(std::wstring(addresses->appName()), L"KRV_OMBRIX_DBX");
  // The three classes derived from the construction components' classes.
  const struct {
    const wchar_t *name, *parent, *dxfName;
    int proxyFlags;
  } derived[] = {{L"KRV_CReinfAreaObject", L"KRV_CAreaObject", L"KRV_REINF_AREA_OBJECT", 0},
                 {L"KRV_COMBRIX_SlabPlugin", L"KRV_CSlabObjectPlugin", L"KRV_OMBRIX_SLAB_PLUGIN", 4095},
                 {L"KRV_COMBRIX_PartitionEdgePlugin", L"KRV_CEdgeModifierPlugin",
                  L"KRV_OMBRIX_PARTIONION_EDGE_PLUGIN", 4095}};
  // Filled in the order of the table above: plugins[0] is the reinforcement area object,
  // plugins[1] the slab plugin and plugins[2] the partition edge plugin. The comparison with
  // moduleClasses() further down relies on that order.
  std::vector<AcRxClass*> plugins;
  for (const auto& d : derived) {
    AcRxClass* found = plat::rxFindClass(d.name);
    ASSERT_TRUE(found) << plat::toUtf8(d.name);
    EXPECT_EQ(std::wstring(found->myParent()->name()), d.parent);
    EXPECT_EQ(std::wstring(found->dxfName()), d.dxfName);
    EXPECT_EQ(std::wstring(found->appName()), L"KRV_OMBRIX_DBX");
    EXPECT_EQ(found->proxyFlags(), d.proxyFlags);
    plugins.push_back(found);
  }
  EXPECT_EQ(std::wstring(spec->myParent()->name()), L"AcDbEntity");
  EXPECT_EQ(spec->proxyFlags(), 0);
  // Compares the descriptor pointers and their order, with the three derived classes last. A class
  // added to the module or registered at another place has to be changed here too.
  EXPECT_EQ(krv::ombrix::moduleClasses(), (std::vector<AcRxClass*>{spaces, cls, steelList, info, spec, carrier,
                                                                    addresses, plugins[0], plugins[1], plugins[2]}));
  EXPECT_EQ(std::wstring(carrier->myParent()->name()), L"AcDbObject");
  EXPECT_EQ(std::wstring(carrier->dxfName()), L"KRV_COMBRIX_PROPDICTPROXY");
  EXPECT_EQ(std::wstring(carrier->appName()), L"KRV_OMBRIX_DBX");
  // The class's own descriptor and the one found by name must be the same object, not just carry
  // equal names.
  EXPECT_EQ(KRV_COMBRIX_Carpet::desc(), cls);
  EXPECT_EQ(std::wstring(cls->myParent()->name()), L"AcDbEntity");
  EXPECT_EQ(std::wstring(cls->dxfName()), L"KRV_OMBRIX_CARPET");
  EXPECT_EQ(std::wstring(cls->appName()), L"KRV_OMBRIX_DBX");
  EXPECT_EQ(cls->proxyFlags(), 0);
  int version = 0, release = 0;
  cls->getClassVersion(version, release);
  EXPECT_EQ(version, 31);
  EXPECT_EQ(release, 81);
  // The parents named in the table above are among these classes, so they have to be registered
  // for the derived ones to hang under them.
  for (const wchar_t* name : {L"KRV_CAreaObject", L"KRV_CHoleObject", L"KRV_CSlabObject", L"KRV_CSlabObjectPlugin",
                              L"KRV_CLinearObject", L"KRV_CEdgeModifier", L"KRV_CEdgeModifierPlugin", L"KRV_CBarMark"})
    EXPECT_TRUE(plat::rxFindClass(name)) << plat::toUtf8(name);

  // A second registration finds the class registered.
  KRV_COMBRIX_Carpet::rxInit();
  EXPECT_EQ(plat::rxFindClass(L"KRV_COMBRIX_Carpet"), cls);

  ASSERT_TRUE(acrxDynamicLinker->unloadModule(carpettest::moduleFile().c_str()));
  // After an earlier load by another test the module may still be held, and its classes with it,
  // so their absence is checked only if this test loaded it first.
  if (firstLoad) {
    for (const wchar_t* name : {L"KRV_COMBRIX_Carpet", L"KRV_COMBRIX_PaperSpaceDefinition", L"KRV_CReinfAreaObject",
                                L"KRV_COMBRIX_SlabPlugin", L"KRV_COMBRIX_PartitionEdgePlugin"})
      EXPECT_FALSE(plat::rxFindClass(name)) << plat::toUtf8(name);
    // The module's event reactor left with it.
    AcDbDatabase opened(true, true);
    // No expectation follows these two calls. They only have to run through, since a reactor left
    // behind would be called in a module that is gone.
    plat::fireDwgFileOpened(&opened, L"plan.dwg");
    plat::fireInitialDwgFileOpenComplete(&opened);
  }
}
