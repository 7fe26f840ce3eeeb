// An INSERT laid out in columns and rows is read as an array of inserts
// (its own subclass, or the columns and rows other programs give under the
// marker of a single reference) and written back as read, in both formats;
// an INSERT of one column and row stays a single reference.
#include "IoTestSupport.h"

#include "io/drawingfile.h"

#include "db/dbminsert.h"
#include "db/dbopen.h"
#include "win/codepage.h"

#include <string>
#include <vector>

namespace {

const std::string kBlocks =
    "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  5\n30\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockBegin\n  2\nPIER\n"
    " 70\n0\n 10\n0\n 20\n0\n 30\n0\n  3\nPIER\n  0\nPOINT\n  5\n32\n100\nAcDbEntity\n  8\n0\n100\nAcDbPoint\n"
    " 10\n1\n 20\n0\n 30\n0\n  0\nENDBLK\n  5\n31\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockEnd\n  0\nENDSEC\n";

// An INSERT of PIER at (10, 20) turned a quarter, under the marker given,
// with the groups that follow the rotation.
std::string insert(const std::string& handle, const std::string& marker, const std::string& groups)
{
  return "  0\nINSERT\n  5\n" + handle + "\n100\nAcDbEntity\n  8\n0\n100\n" + marker +
         "\n  2\nPIER\n 10\n10\n 20\n20\n 30\n0\n 50\n90\n" + groups;
}

std::string drawing(const std::string& entities)
{
  return kBlocks + "  0\nSECTION\n  2\nENTITIES\n" + entities + "  0\nENDSEC\n  0\nEOF\n";
}

// The entity of a handle, open for read (closed by the caller).
AcDbEntity* entityAt(AcDbDatabase& db, std::uint64_t handle)
{
  AcDbObjectId id;
  db.getAcDbObjectId(id, false, AcDbHandle(handle));
  AcDbEntity* entity = nullptr;
  return acdbOpenObject(entity, id, AcDb::kForRead) == Acad::eOk ? entity : nullptr;
}

std::string dxfOf(AcDbDatabase& db)
{
  std::string text;
  EXPECT_EQ(plat::writeDxf(&db, text), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
  return text;
}

}  // namespace

TEST_F(IoTest, AnArrayInsertIsReadAndWrittenBackAsReadInBothFormats)
{
  const std::string text =
      drawing(insert("40", "AcDbMInsertBlock", " 70\n3\n 71\n2\n 44\n5\n 45\n7\n") +
              insert("41", "AcDbBlockReference", " 70\n4\n 71\n1\n 44\n2.5\n") +
              insert("42", "AcDbMInsertBlock", "") + insert("43", "AcDbBlockReference", " 70\n1\n 71\n1\n"));
  AcDbDatabase read(false);
  ASSERT_EQ(plat::readDxf(&read, text, L"array.dxf"), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
  struct Expected {
    std::uint64_t handle;
    bool array;
    int columns, rows;
    double columnSpacing, rowSpacing;
  };
  const Expected expected[] = {
      {0x40, true, 3, 2, 5.0, 7.0}, {0x41, true, 4, 1, 2.5, 0.0}, {0x42, true, 1, 1, 0.0, 0.0}, {0x43, false, 1, 1, 0, 0}};
  const auto check = [&](AcDbDatabase& db) {
    for (const Expected& e : expected) {
      SCOPED_TRACE(e.handle);
      AcDbEntity* entity = entityAt(db, e.handle);
      ASSERT_NE(entity, nullptr);
      const auto* array = AcDbMInsertBlock::cast(entity);
      EXPECT_EQ(entity->isA(), e.array ? AcDbMInsertBlock::desc() : AcDbBlockReference::desc())
          << entity->isA()->name();
      if (array == nullptr) {
        entity->close();
        continue;
      }
      EXPECT_EQ(array->columns(), e.columns);
      EXPECT_EQ(array->rows(), e.rows);
      EXPECT_EQ(array->columnSpacing(), e.columnSpacing);
      EXPECT_EQ(array->rowSpacing(), e.rowSpacing);
      EXPECT_NEAR(array->rotation(), 1.5707963267948966, 1e-12);
      EXPECT_FALSE(array->blockTableRecord().isNull());
      entity->close();
    }
  };
  check(read);

  // Written as DXF, and through the binary format: the same text, each
  // array under its own marker with its columns, rows and spacings.
  const std::string saved = dxfOf(read);
  EXPECT_NE(saved.find("AcDbMInsertBlock\n  2\nPIER\n 10\n10.0\n 20\n20.0\n 30\n0.0\n 50\n90.0\n 70\n3\n"
                       " 71\n2\n 44\n5.0\n 45\n7.0\n"),
            std::string::npos)
      << saved;
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeBinaryDrawing(&read, bytes), Acad::eOk);
  AcDbDatabase fromBinary(false);
  ASSERT_EQ(plat::readBinaryDrawing(&fromBinary, bytes, L"array.krvdwg"), Acad::eOk)
      << plat::toUtf8(plat::lastIoError().text());
  check(fromBinary);
  EXPECT_EQ(dxfOf(fromBinary), saved);
  AcDbDatabase again(false);
  ASSERT_EQ(plat::readDxf(&again, saved, L"saved.dxf"), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
  check(again);
  EXPECT_EQ(dxfOf(again), saved);
}
