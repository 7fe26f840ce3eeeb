// The construction-component sample read with the carpet module loaded:
// every slab, hole, area and edge object reads as its class, and the plugin
// of a class no module has stays a proxy beside the slab's own plugin.
#include "CarpetTestSupport.h"

#include "KRV_CAreaObject.h"
#include "KRV_CEdgeModifier.h"
#include "KRV_CHoleObject.h"
#include "KRV_CLinearObject.h"
#include "KRV_CSlabObject.h"

#include "db/dbproxy.h"

#include <memory>

namespace {

// The module is loaded for these tests only: the registry is left as it
// was found.
class ComponentsSampleTest : public ModuleSuiteTest {
protected:
  void SetUp() override
  {
    db = new AcDbDatabase(false, true);
    acdbHostApplicationServices()->setWorkingDatabase(db);
  }
  void TearDown() override
  {
    plat::fireDatabaseToBeDestroyed(db);
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    delete db;
  }
  AcDbDatabase* db = nullptr;
};

TEST_F(ComponentsSampleTest, OpensWithTheCarpetModuleLoaded)
{
  const std::wstring file = carpettest::sampleFile("components.dxf");
  ASSERT_EQ(db->dxfIn(file.c_str()), Acad::eOk) << plat::toUtf8(file);
  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
  AcDbBlockTableRecordIterator* raw = nullptr;
  ASSERT_EQ(space->newIterator(raw), Acad::eOk);
  std::unique_ptr<AcDbBlockTableRecordIterator> it(raw);
  std::map<std::string, int> found;
  AcDbObjectId zeta, alpha;
  for (; !it->done(); it->step()) {
    AcDbEntity* entity = nullptr;
    if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
    if (auto* slab = KRV_CSlabObject::cast(entity)) {
      ++found["slab"];
      EXPECT_EQ(slab->getOffsetPoly().numVerts(), slab->polyline().numVerts());
      if (!slab->getPlugin(L"Zeta").isNull()) {
        zeta = slab->getPlugin(L"Zeta");
        alpha = slab->getPlugin(L"alpha");
      }
    } else if (KRV_CHoleObject::cast(entity)) {
      ++found["hole"];
    } else if (auto* area = KRV_CAreaObject::cast(entity)) {
      ++found["area"];
      // Shown only for the names of its filter.
      EXPECT_TRUE(area->isVisibleFor(L"PLAN"));
      EXPECT_TRUE(area->isVisibleFor(L"OMBRIX"));
      EXPECT_FALSE(area->isVisibleFor(L"plan"));
      EXPECT_EQ(area->polyline().numVerts(), 4u);
    } else if (KRV_CEdgeModifier::cast(entity)) {
      ++found["edge modifier"];
    } else if (KRV_CLinearObject::cast(entity)) {
      ++found["linear"];
    }
    entity->close();
  }
  space->close();
  EXPECT_EQ(found, (std::map<std::string, int>{{"area", 1}, {"edge modifier", 1}, {"hole", 2}, {"linear", 1}, {"slab", 2}}));
  AcDbObject* plugin = nullptr;
  ASSERT_EQ(acdbOpenObject(plugin, zeta, AcDb::kForRead), Acad::eOk);
  EXPECT_NE(AcDbProxyObject::cast(plugin), nullptr) << "the foreign plugin is not kept as a proxy";
  plugin->close();
  ASSERT_EQ(acdbOpenObject(plugin, alpha, AcDb::kForRead), Acad::eOk);
  EXPECT_STREQ(plugin->isA()->name(), L"KRV_CSlabObjectPlugin");
  plugin->close();
}

}  // namespace
