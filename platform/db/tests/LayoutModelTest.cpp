// The model layout is the one the model space's block record names, whatever
// its name, in a drawing as made and in its binary and DXF copies.
#include "DbTestClasses.h"

#include "acstring.h"
#include "db/dbdict.h"
#include "db/dbhostapp.h"
#include "db/dblayout.h"
#include "db/dbopen.h"
#include "io/drawingfile.h"
#include "win/codepage.h"

#include <string>
#include <vector>

using LayoutModelTest = DbTest;

namespace {

// Renames the model layout; its key in the layout dictionary too when asked.
void renameModel(AcDbDatabase* db, const ACHAR* name, bool key)
{
  AcDbLayoutManager* layouts = acdbHostApplicationServices()->layoutManager();
  const AcDbObjectId id = layouts->findLayoutNamed(L"Model", db);
  ASSERT_FALSE(id.isNull());
  AcDbLayout* layout = nullptr;
  ASSERT_EQ(acdbOpenObject(layout, id, AcDb::kForWrite), Acad::eOk);
  layout->setLayoutName(name);
  layout->close();
  if (!key)
    return;
  AcDbDictionary* dict = nullptr;
  ASSERT_EQ(db->getLayoutDictionary(dict, AcDb::kForWrite), Acad::eOk);
  EXPECT_TRUE(dict->setName(L"Model", name));
  dict->close();
}

}  // namespace

TEST_F(LayoutModelTest, TheModelLayoutIsFoundByItsBlockRecordInEveryCopy)
{
  AcDbLayoutManager* layouts = acdbHostApplicationServices()->layoutManager();
  for (const bool key : {false, true}) {
    SCOPED_TRACE(key ? "key renamed" : "key kept");
    AcDbDatabase drawing(true);
    renameModel(&drawing, L"Grundriss", key);
    ASSERT_TRUE(drawing.tilemode());
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(plat::writeBinaryDrawing(&drawing, bytes), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
    std::string text;
    ASSERT_EQ(plat::writeDxf(&drawing, text), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
    AcDbDatabase fromBinary(false), fromDxf(false);
    ASSERT_EQ(plat::readBinaryDrawing(&fromBinary, bytes, L"renamed.krvdwg"), Acad::eOk);
    ASSERT_EQ(plat::readDxf(&fromDxf, text, L"renamed.dxf"), Acad::eOk);
    for (AcDbDatabase* copy : {&drawing, &fromBinary, &fromDxf}) {
      SCOPED_TRACE(copy == &drawing ? "as made" : copy == &fromBinary ? "binary" : "DXF");
      ASSERT_TRUE(copy->tilemode());
      EXPECT_EQ(std::wstring(layouts->findActiveLayout(true, copy)), L"Grundriss");
      AcString name;
      ASSERT_EQ(layouts->getActiveLayoutName(name, true, copy), Acad::eOk);
      EXPECT_EQ(name, L"Grundriss");
      EXPECT_EQ(layouts->getActiveLayoutBTRId(copy), copy->modelSpaceId());
      // No second model layout comes with a copy.
      EXPECT_EQ(layouts->countLayouts(copy), 2);
      // A sheet stays found by its name.
      ASSERT_EQ(layouts->setCurrentLayout(L"Layout1", copy), Acad::eOk);
      EXPECT_EQ(layouts->getActiveLayoutBTRId(copy), copy->paperSpaceId());
      ASSERT_EQ(copy->setTilemode(true), Acad::eOk);
    }
  }
}
