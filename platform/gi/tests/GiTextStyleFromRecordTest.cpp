/*
 * Tests the copying between a text style record and an AcGiTextStyle in both directions, reading
 * by name or id and writing by name. Each test builds its own database and makes it the working
 * one, because the name-based calls receive no database. The previous working database is put back
 * before the new one is deleted, so the host is never left pointing at a deleted database.
 */
#include "gi/gitextstyle.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "rx/acutmem.h"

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
  // From here the table's database owns the record, so it is closed and not deleted.
  ASSERT_EQ(table->add(id, record), Acad::eOk);
  record->close();
  table->close();

  AcGiTextStyle byName;
  // Asked in lower case although the record is "Narrow": the lookup ignores case, and the style
  // name checked below is the record's spelling, not the caller's.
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
  // A failed lookup leaves the style at its default width factor of 1.0.
  EXPECT_DOUBLE_EQ(untouched.xScale(), 1.0);

  acdbHostApplicationServices()->setWorkingDatabase(previous);
  delete db;
}

TEST(GiTextStyleFromRecord, ToRecordAddsOrUpdatesTheRecordOfTheName)
{
  AcDbDatabase* previous = acdbHostApplicationServices()->workingDatabase();
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  AcGiTextStyle style(L"romans.shx", L"", 2.0, 0.8, 0.1, 1.0, Adesk::kFalse, Adesk::kFalse, Adesk::kFalse,
                      Adesk::kFalse, Adesk::kFalse, L"Mark");
  AcDbObjectId id;
  EXPECT_EQ(toAcDbTextStyle(style, id), Acad::eNoDatabase);

  AcDbDatabase* db = new AcDbDatabase(true, true);
  acdbHostApplicationServices()->setWorkingDatabase(db);
  // The font file given to the constructor stays beside the typeface; both are expected back from
  // the record.
  style.setFont(L"Arial", true, false, 0, 34);
  ASSERT_EQ(toAcDbTextStyle(style, L"TEMP_STYLE", id), Acad::eOk);
  ASSERT_FALSE(id.isNull());
  AcGiTextStyle back;
  ASSERT_EQ(fromAcDbTextStyle(back, id), Acad::eOk);
  EXPECT_EQ(std::wstring(back.styleName()), L"TEMP_STYLE");
  EXPECT_EQ(std::wstring(back.fileName()), L"romans.shx");
  EXPECT_DOUBLE_EQ(back.textSize(), 2.0);
  EXPECT_DOUBLE_EQ(back.xScale(), 0.8);
  EXPECT_DOUBLE_EQ(back.obliquingAngle(), 0.1);
  ACHAR* typeface = nullptr;
  // Each starts at a value other than the one expected, so a font() that wrote nothing would fail
  // the checks.
  bool bold = false, italic = true;
  int charset = -1, pitch = -1;
  back.font(typeface, bold, italic, charset, pitch);
  EXPECT_EQ(std::wstring(typeface), L"Arial");
  EXPECT_TRUE(bold);
  EXPECT_FALSE(italic);
  EXPECT_EQ(pitch, 34);
  // The typeface returned by font() is a buffer the caller must release.
  acutDelBuffer(typeface);

  // The same name in other case: the record is updated in place.
  style.setXScale(1.25);
  AcDbObjectId again;
  ASSERT_EQ(toAcDbTextStyle(style, L"temp_style", again), Acad::eOk);
  EXPECT_EQ(again, id);
  ASSERT_EQ(fromAcDbTextStyle(back, L"TEMP_STYLE"), Acad::eOk);
  EXPECT_DOUBLE_EQ(back.xScale(), 1.25);

  // Without a name the style's own is taken; an empty one is refused.
  ASSERT_EQ(toAcDbTextStyle(style), Acad::eOk);
  ASSERT_EQ(fromAcDbTextStyle(back, L"Mark"), Acad::eOk);
  EXPECT_DOUBLE_EQ(back.textSize(), 2.0);
  AcGiTextStyle unnamed;
  // The id still holds the record added first, so the null check below shows that a refused call
  // clears it.
  EXPECT_EQ(toAcDbTextStyle(unnamed, id), Acad::eInvalidInput);
  EXPECT_TRUE(id.isNull());

  acdbHostApplicationServices()->setWorkingDatabase(previous);
  delete db;
}
