// Drawings with construction components saved and read back in both
// formats: every object with its plugin ids, and the audit's repair.
#include "KRV_CEdgeModifier.h"
#include "KRV_CHoleObject.h"
#include "KRV_CSlabObject.h"
#include "RoreraRiduTestSupport.h"

#include "db/dbaudit.h"
#include "db/dbobjiter.h"
#include "io/drawingfile.h"

#include <cstdint>

namespace {

class DrawingTest : public RoreraRiduTest {
protected:
  void fill()
  {
    auto* slab = new KRV_CSlabObject(*rrtest::polyline({{0, 0}, {1000, 0}, {1000, 800}, {0, 800}}), 0.03, 0.25);
    slabId = addToModelSpace(slab);
    slab->addPlugin(L"carpet", std::make_unique<KRV_CSlabObjectPlugin>());
    slab->close();
    auto* hole = new KRV_CHoleObject(*rrtest::polyline({{100, 100}, {200, 100}, {200, 200}, {100, 200}}), 0.01);
    hole->activeLower(false);
    holeId = addToModelSpace(hole);
    hole->close();
    auto* modifier = new KRV_CEdgeModifier(*rrtest::polyline({{0, 0}, {1000, 0}}, false));
    modifierId = addToModelSpace(modifier);
    modifier->addPlugin(L"edge", std::make_unique<KRV_CEdgeModifierPlugin>());
    modifier->close();
  }
  AcDbObjectId slabId, holeId, modifierId;
};

// The handle of the plugin an owner names, after reading the drawing.
template <class Owner>
AcDbHandle pluginHandle(AcDbDatabase* database, const AcDbHandle& owner, const wchar_t* name)
{
  AcDbObjectId id;
  EXPECT_EQ(database->getAcDbObjectId(id, false, owner), Acad::eOk);
  Owner* object = nullptr;
  EXPECT_EQ(acdbOpenObject(object, id, AcDb::kForRead), Acad::eOk);
  if (!object) return AcDbHandle();
  const AcDbObjectId plugin = object->getPlugin(name);
  object->close();
  return plugin.handle();
}

TEST_F(DrawingTest, ReadingADrawingKeepsEveryPluginId)
{
  db->setInsunits(AcDb::kUnitsMillimeters);
  fill();
  const AcDbHandle slab = slabId.handle(), modifier = modifierId.handle();
  AcDbObjectId carpet;
  {
    KRV_CSlabObject* opened = nullptr;
    ASSERT_EQ(acdbOpenObject(opened, slabId, AcDb::kForRead), Acad::eOk);
    carpet = opened->getPlugin(L"carpet");
    opened->close();
  }
  const AcDbHandle carpetHandle = carpet.handle();
  std::string text;
  ASSERT_EQ(plat::writeDxf(db, text), Acad::eOk);
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeBinaryDrawing(db, bytes), Acad::eOk);

  for (int format = 0; format < 2; ++format) {
    SCOPED_TRACE(format == 0 ? "DXF" : "binary");
    auto* read = new AcDbDatabase(false, true);
    acdbHostApplicationServices()->setWorkingDatabase(read);
    ASSERT_EQ(format == 0 ? plat::readDxf(read, text, L"c.dxf") : plat::readBinaryDrawing(read, bytes, L"c.krvdwg"),
              Acad::eOk);
    EXPECT_EQ(pluginHandle<KRV_CSlabObject>(read, slab, L"carpet"), carpetHandle);
    EXPECT_FALSE(pluginHandle<KRV_CEdgeModifier>(read, modifier, L"edge").isNull());
    acdbHostApplicationServices()->setWorkingDatabase(db);
    plat::fireDatabaseToBeDestroyed(read);
    delete read;
  }
  EXPECT_TRUE(rrtest::asserts().empty());
}

TEST_F(DrawingTest, TheAuditRepairsASpikedSlab)
{
  auto* slab = new KRV_CSlabObject(*rrtest::polyline({{0, 0}, {10, 0}, {10, 10}}), 0.0, 0.2);
  const AcDbObjectId id = addToModelSpace(slab);
  slab->close();

  AcDbAuditInfo check(false), fix(true);
  KRV_CSlabObject* opened = nullptr;
  ASSERT_EQ(acdbOpenObject(opened, id, AcDb::kForWrite), Acad::eOk);
  // An outline as a drawing may hold it, with a needle at (20, 5).
  opened->KRV_CAreaObject::setPolyline(*rrtest::polyline({{0, 0}, {10, 0}, {10, 5}, {20, 5}, {12, 5}, {0, 10}}));
  EXPECT_EQ(opened->audit(&check), Acad::eOk);
  EXPECT_EQ(check.numErrors(), 1);
  EXPECT_EQ(opened->polyline().numVerts(), 6u);
  EXPECT_EQ(opened->audit(&fix), Acad::eOk);
  EXPECT_EQ(fix.numFixes(), 1);
  EXPECT_EQ(opened->polyline().numVerts(), 5u);
  EXPECT_TRUE(opened->checkPolyline(const_cast<AcDbPolyline*>(&opened->polyline())));
  opened->close();
}

}  // namespace
