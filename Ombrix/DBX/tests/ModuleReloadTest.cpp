// Unloading and loading the module again in one process: every class of
// the module leaves with it and comes back, no demand-load entry is written
// without the loader, and a drawing holding an object of every class (the
// plugins on a slab object and an edge modifier) opens after the reload;
// a second load message registers nothing and adds no second reactor.
#include "CarpetTestSupport.h"
#include "ombrix_module.h"

#include "KRV_COMBRIX_AdresseInfo.h"
#include "KRV_COMBRIX_AreaSpec.h"
#include "KRV_COMBRIX_BasicParameters.h"
#include "KRV_COMBRIX_PaperSpaceDefinition.h"
#include "KRV_COMBRIX_PartitionEdgePlugin.h"
#include "KRV_COMBRIX_SlabPlugin.h"
#include "KRV_COMBRIX_SteelList.h"
#include "KRV_CEdgeModifier.h"
#include "KRV_CReinfAreaObject.h"
#include "KRV_CSlabObject.h"

#include "db/dbdict.h"
#include "db/dbpline.h"

#include "ap/demandload.h"
#include "ap/settings.h"
#include "rx/rxclass.h"
#include "rx/rxregsvc.h"
#include "win/modules.h"

#include <unistd.h>

TEST(CarpetModuleReloadTest, UnloadingTakesEveryClassAndALoadBringsThemBack)
{
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("krv-ombrix-reload-" + std::to_string(::getpid()));
  fs::create_directories(root / "Razirave Shared");  // no loader file
  plat::setCommonFilesFolder(plat::fromUtf8(root.string()));
  ASSERT_TRUE(acrxDynamicLinker->loadModule(carpettest::moduleFile().c_str(), false));
  EXPECT_FALSE(plat::findDemandLoadEntry(L"KRV_OMBRIX_DBX"));
  const std::vector<AcRxClass*> classes = krv::ombrix::moduleClasses();
  std::vector<std::wstring> names;
  for (AcRxClass* cls : classes) {
    ASSERT_TRUE(cls);
    names.emplace_back(cls->name());
  }

  // A drawing holding an object of every class, as DXF.
  const std::wstring file = plat::fromUtf8((root / "every-class.dxf").string());
  {
    auto* db = new AcDbDatabase(true, true);
    acdbHostApplicationServices()->setWorkingDatabase(db);
    KRV_COMBRIX_Properties::instance();
    KRV_COMBRIX_AdresseInfo::instance();
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId carpetId;
    KRV_COMBRIX_Carpet* carpet = carpettest::makeCarpet();
    EXPECT_EQ(space->appendAcDbEntity(carpetId, carpet), Acad::eOk);
    carpet->close();
    AcDbPolyline outline;
    for (const AcGePoint2d& p : {AcGePoint2d(0, 0), AcGePoint2d(4, 0), AcGePoint2d(4, 6)})
      outline.addVertexAt(outline.numVerts(), p);
    outline.setClosed(true);
    AcDbPolyline edge;
    edge.addVertexAt(0, AcGePoint2d(0, 0));
    edge.addVertexAt(1, AcGePoint2d(4, 0));
    auto* slab = new KRV_CSlabObject(outline, 0.03, 0.25);
    auto* modifier = new KRV_CEdgeModifier(edge);
    AcDbEntity* entities[] = {new KRV_COMBRIX_SteelList(), new KRV_COMBRIX_BasicParameters(),
                              new KRV_COMBRIX_AreaSpec(L"C30/37", true), new KRV_CReinfAreaObject(), slab, modifier};
    for (AcDbEntity* entity : entities) {
      AcDbObjectId id;
      EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
    }
    slab->addPlugin(L"OMBRIX", std::make_unique<KRV_COMBRIX_SlabPlugin>());
    modifier->addPlugin(L"OMBRIX", std::make_unique<KRV_COMBRIX_PartitionEdgePlugin>(0.75));
    for (AcDbEntity* entity : entities) entity->close();
    space->close();
    AcDbDictionary* named = nullptr;
    ASSERT_EQ(db->getNamedObjectsDictionary(named, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId definitionId;
    auto* definition = new KRV_COMBRIX_PaperSpaceDefinition();
    EXPECT_EQ(named->setAt(L"KRV_OMBRIX_PAPERSPACE", definition, definitionId), Acad::eOk);
    definition->close();
    // The addresses are the process's: their carrier comes with the first
    // drawing they are asked for in, which may be another test's.
    if (!named->has(KRV_COMBRIX_AdresseInfoProxy::kEntry)) {
      AcDbObjectId carrierId;
      auto* carrier = new KRV_COMBRIX_AdresseInfoProxy();
      EXPECT_EQ(named->setAt(KRV_COMBRIX_AdresseInfoProxy::kEntry, carrier, carrierId), Acad::eOk);
      carrier->close();
    }
    named->close();
    EXPECT_EQ(db->dxfOut(file.c_str()), Acad::eOk);
    plat::fireDatabaseToBeDestroyed(db);
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    delete db;
  }

  ASSERT_TRUE(acrxDynamicLinker->unloadModule(carpettest::moduleFile().c_str()));
  for (const std::wstring& name : names) EXPECT_FALSE(plat::rxFindClass(name.c_str())) << plat::toUtf8(name);

  ASSERT_TRUE(acrxDynamicLinker->loadModule(carpettest::moduleFile().c_str(), false));
  for (const std::wstring& name : names) EXPECT_TRUE(plat::rxFindClass(name.c_str())) << plat::toUtf8(name);
  {
    AcDbDatabase db(false, true);
    ASSERT_EQ(db.dxfIn(file.c_str()), Acad::eOk);
    std::map<std::wstring, int> found;
    AcDbObjectId id;
    for (AcDbHandle h(1, 0); h.low() < 0x400; h.increment()) {
      if (db.getAcDbObjectId(id, false, h) != Acad::eOk) continue;
      AcDbObject* object = nullptr;
      if (acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk) continue;
      ++found[object->isA()->name()];
      object->close();
    }
    // Every class of the module, none of them as a proxy.
    for (const std::wstring& name : names) EXPECT_EQ(found[name], 1) << plat::toUtf8(name);
  }
  EXPECT_TRUE(acrxDynamicLinker->unloadModule(carpettest::moduleFile().c_str()));
  std::error_code ec;
  fs::remove_all(root, ec);
  plat::setCommonFilesFolder(L"");
}

TEST(CarpetModuleReloadTest, ASecondLoadMessageRegistersNothingAndAddsNoReactor)
{
  ASSERT_TRUE(acrxDynamicLinker->loadModule(carpettest::moduleFile().c_str(), false));
  const std::vector<AcRxClass*> classes = krv::ombrix::moduleClasses();
  HMODULE module = GetModuleHandleW(L"krv_ombrix201_x64.dbx");
  ASSERT_TRUE(module);
  using Entry = AcRx::AppRetCode (*)(AcRx::AppMsgCode, void*);
  const auto entry = reinterpret_cast<Entry>(GetProcAddress(module, "acrxEntryPoint"));
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry(AcRx::kInitAppMsg, module), AcRx::kRetOK);
  EXPECT_EQ(krv::ombrix::moduleClasses(), classes);

  // The unload takes the one reactor away: nothing follows a drawing's
  // opening afterwards.
  ASSERT_TRUE(acrxDynamicLinker->unloadModule(carpettest::moduleFile().c_str()));
  AcDbDatabase db(true, true);
  plat::fireDwgFileOpened(&db, L"plan.dwg");
  EXPECT_FALSE(KRV_COMBRIX_Properties::isBeingLoaded(&db));
  plat::fireInitialDwgFileOpenComplete(&db);
}
