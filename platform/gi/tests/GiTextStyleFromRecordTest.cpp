#include "gi/gitextstyle.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"

#include <gtest/gtest.h>

#include <string>

TEST(GiTextStyleFromRecord, TakesTheRecordsValuesByNameOrId)
{
  AcDbDatabase* db = new AcDbDatabase(true, true);
  AcDbDatabase* previous = acdbHostApplicationServices()->workingDatabase();
  acdbHostApplicationServices()->setWorkingDatabase(db);

  AcDbTextStyleTable* table = nullptr;
  ASSERT_EQ(db->getTextStyleTable(table, AcDb::kForWrite), Acad::eOk);
  auto* record = new AcDbTextStyleTableRecord();
  record->setName(L"Narrow");
  record->setFileName(L"romans.shx");
  record->setTextSize(2.5);
  record->setXScale(0.7);
  record->setObliquingAngle(0.25);
  AcDbObjectId id;
  ASSERT_EQ(table->add(id, record), Acad::eOk);
  record->close();
  table->close();

  AcGiTextStyle byName;
  ASSERT_EQ(fromAcDbTextStyle(byName, L"narrow"), Acad::eOk);
  EXPECT_EQ(std::wstring(byName.fileName()), L"romans.shx");
  EXPECT_DOUBLE_EQ(byName.textSize(), 2.5);
  EXPECT_DOUBLE_EQ(byName.xScale(), 0.7);
  EXPECT_DOUBLE_EQ(byName.obliquingAngle(), 0.25);
  EXPECT_EQ(std::wstring(byName.styleName()), L"Narrow");

  AcGiTextStyle byId;
  ASSERT_EQ(fromAcDbTextStyle(byId, id), Acad::eOk);
  EXPECT_DOUBLE_EQ(byId.xScale(), 0.7);

  AcGiTextStyle untouched;
  EXPECT_EQ(fromAcDbTextStyle(untouched, L"Missing"), Acad::eKeyNotFound);
  EXPECT_DOUBLE_EQ(untouched.xScale(), 1.0);

  acdbHostApplicationServices()->setWorkingDatabase(previous);
  delete db;
}
