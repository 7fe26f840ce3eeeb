#include "io/drawingfile.h"

#include "db/dbdatabase.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "db/dbtext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::wstring> textsOf(AcDbDatabase* db)
{
  std::vector<std::wstring> texts;
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk)
    return texts;
  for (const AcDbObjectId& id : space->entityIds()) {
    AcDbText* text = nullptr;
    if (acdbOpenObject(text, id, AcDb::kForRead) == Acad::eOk) {
      texts.emplace_back(text->textStringConst());
      text->close();
    }
  }
  space->close();
  return texts;
}

}  // namespace

// Line ends, a byte-order mark and texts plain, escaped and not ASCII come
// back the same, whichever way the file was written.
TEST(DxfTextForm, LineEndsMarkAndTextKindsReadTheSame)
{
  const std::vector<std::wstring> texts = {L"Pos. 12 ", L"Bügel ^ 12", L"a^b", L"  ", L"Ø 8/150"};
  AcDbDatabase db;
  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(acdbOpenObject(space, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  for (const std::wstring& t : texts) {
    auto* text = new AcDbText(AcGePoint3d(1, 2, 0), t.c_str(), AcDbObjectId::kNull, 2.5, 0.0);
    ASSERT_EQ(space->appendAcDbEntity(text), Acad::eOk);
    text->close();
  }
  space->close();
  std::string lf;
  ASSERT_EQ(plat::writeDxf(&db, lf), Acad::eOk);
  std::string crlf;
  for (char c : lf) {
    if (c == '\n')
      crlf += '\r';
    crlf += c;
  }
  for (const std::string& form : {lf, crlf, "\xEF\xBB\xBF" + crlf}) {
    AcDbDatabase read(false);
    ASSERT_EQ(plat::readDxf(&read, form, L"forms.dxf"), Acad::eOk);
    EXPECT_EQ(textsOf(&read), texts);
  }
}
