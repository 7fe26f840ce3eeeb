// The links of the level mark's binary record take the class they name: its
// symbol block and its dimension style (DXF files both by name).
#include "LevelMarkTestSupport.h"

#include "LinkFieldTable.h"

namespace {

AcDbObjectId markLink(AcDbObject& object, AcDbObjectId (KRV_CHoehenKote::*get)() const)
{
  auto* mark = KRV_CHoehenKote::cast(&object);
  return mark != nullptr ? (mark->*get)() : AcDbObjectId();
}

AcDbObjectId standardDimStyle(AcDbDatabase& db)
{
  AcDbDimStyleTable* table = nullptr;
  AcDbObjectId id;
  if (db.getDimStyleTable(table, AcDb::kForRead) != Acad::eOk)
    return id;
  table->getAt(L"Standard", id);
  table->close();
  return id;
}

}  // namespace

TEST_F(LevelMarkTest, EveryLinkOfAMarksRecordTakesTheClassItNames)
{
  const auto made = [this](AcDbDatabase&) {
    const AcDbObjectId c = chain();
    const AcDbObjectId m = mark(c, AcGePoint3d(0, 1, 0), dimStyle(L"KRV_LM"));
    block(L"KRV_SYMBOL");
    KRV_CHoehenKote* opened = nullptr;
    EXPECT_EQ(acdbOpenObject(opened, m, AcDb::kForWrite), Acad::eOk);
    opened->userDefinedBlock(L"KRV_SYMBOL");
    opened->kind(KRV_CHoehenKote::kUserDefined);
    opened->close();
    return m;
  };
  const linkfields::Field fields[] = {
      {"a level mark's symbol block", made, [](AcDbObject& o) { return markLink(o, &KRV_CHoehenKote::symbolBlockId); },
       [](AcDbDatabase&) { return AcDbObjectId(); }, true, true},
      {"a level mark's dimension style", made,
       [](AcDbObject& o) { return markLink(o, static_cast<AcDbObjectId (KRV_CHoehenKote::*)() const>(&KRV_CHoehenKote::dimStyle)); },
       standardDimStyle, true},
  };
  std::vector<AcDbDatabase*> drawings;
  for (const linkfields::Field& field : fields)
    linkfields::expectTakesItsKind(field, [&] {
      drawings.push_back(db);
      db = new AcDbDatabase(true, true);
      db->setInsunits(AcDb::kUnitsMeters);
      acdbHostApplicationServices()->setWorkingDatabase(db);
      return db;
    });
  acdbHostApplicationServices()->setWorkingDatabase(db);
  for (AcDbDatabase* drawing : drawings) {
    plat::fireDatabaseToBeDestroyed(drawing);
    delete drawing;
  }
}
