// The name label: its defaults, replacing its properties, and the handle
// of its text entity, erased or not.
#include "AlignmentTestSupport.h"
#include "KRV_CVName.h"

#include "db/dbhandle.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "db/dbtext.h"

using NameLabelTest = AlignmentTest;

TEST_F(NameLabelTest, PropertiesChangeWithoutTheirPlaceAndTheHandleOfAnErasedTextIsWritten)
{
  // A label made without arguments must have an empty name, a null text id, the origin, zero
  // rotation and an empty handle text. Both name and buffer start with other text ("x" and
  // "junk"), so a getter that merely left its argument alone would fail here.
  KRV_CVName fresh;
  CString name = L"x";
  fresh.getName(name);
  EXPECT_TRUE(name.IsEmpty());
  AcDbObjectId id;
  fresh.getObjIdText(id);
  EXPECT_TRUE(id.isNull());
  EXPECT_EQ(fresh.getPosition(), AcGePoint3d());
  EXPECT_EQ(fresh.getRotation(), 0.0);
  wchar_t buffer[17] = L"junk";
  fresh.getNameHandle(buffer);
  EXPECT_STREQ(buffer, L"");

  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  auto* text = new AcDbText(AcGePoint3d(), L"Achse 1");
  AcDbObjectId textId;
  ASSERT_EQ(ms->appendAcDbEntity(textId, text), Acad::eOk);
  ms->close();
  AcDbHandle handle;
  // The handle is taken before the erase, so the expected text does not depend on asking an erased
  // object for it.
  text->getAcDbHandle(handle);
  ASSERT_EQ(text->erase(), Acad::eOk);
  text->close();

  KRV_CVName label(L"A", AcDbObjectId(), AcDbObjectId());
  AcGePoint3d at(1, 2, 3);
  label.setPosition(at);
  label.setRotation(0.5);
  // Place and rotation are set first, so the checks below show that replacing the name and both
  // ids leaves them as they were.
  label.setProperties(L"Achse 1", textId, textId);
  label.getName(name);
  EXPECT_EQ(name, CString(L"Achse 1"));
  EXPECT_EQ(label.getPosition(), at);
  EXPECT_EQ(label.getRotation(), 0.5);
  label.getNameHandle(buffer);
  wchar_t expected[17];
  handle.getIntoAsciiBuffer(expected);
  EXPECT_STREQ(buffer, expected);
}
