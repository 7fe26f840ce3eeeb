// The owner element of an attached free load takes an entity in both
// formats: any other object, an erased one or one the file lacks leaves
// none. A free load's runtime class has the entity as its parent: the load
// is taken as a free load by the language's own cast.
#include "FreeLoadClassFixture.h"
#include "LinkFieldTable.h"

TEST_F(FreeLoadClassTest, TheOwnerElementOfAnAttachedLoadTakesAnEntity)
{
  const auto attached = [this](AcDbDatabase&) {
    auto* load = new KRV_CFreeSingleLoad();
    load->setLoadPnt({AcGePoint3d(1, 2, 0), 5.0});
    load->setIsFreeLoad(0);
    load->setOwnerElId(addPoint());
    load->setDatabaseDefaults(db);
    AcDbBlockTableRecord* ms = nullptr;
    AcDbObjectId id;
    EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(ms->appendAcDbEntity(id, load), Acad::eOk);
    load->close();
    ms->close();
    return id;
  };
  const linkfields::Field fields[] = {
      {"a free load's owner element", attached,
       [](AcDbObject& o) {
         const auto* load = dynamic_cast<const KRV_CFreeLoad*>(&o);
         return load ? load->getOwnerId() : AcDbObjectId();
       }},
  };
  linkfields::expectEveryField(fields, db, [] {
    auto* drawing = new AcDbDatabase(true, true);
    acdbHostApplicationServices()->setWorkingDatabase(drawing);
    return drawing;
  });
}
