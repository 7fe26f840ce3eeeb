/*
 * Builds a DASHDOT linetype in an in-memory drawing, sends it through DXF text, the binary format
 * or a clone of its record, and compares what comes back with the constant it was built from. A
 * helper adds the record, another reads a record into a plain value, and the tests compare those
 * values. Both formats go through strings or byte vectors, so no file is touched. The last test
 * follows a layer's linetype name instead of a pattern, through a chain of copies in both formats.
 */
#include "io/drawingfile.h"

#include "db/dbdatabase.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A linetype's dash pattern in DXF files and in copies of its record.

namespace {

// Equality is exact, without a tolerance: a length that comes back from either format even
// slightly rounded fails the test.
struct Pattern {
  double length = 0.0;
  std::vector<double> dashes;
  bool operator==(const Pattern& o) const { return length == o.length && dashes == o.dashes; }
};

Pattern patternOf(const AcDbLinetypeTableRecord* record)
{
  Pattern p;
  p.length = record->patternLength();
  for (int i = 0; i < record->numDashes(); ++i)
    p.dashes.push_back(record->dashLengthAt(i));
  return p;
}

// A missing name gives an empty Pattern, which equals that of a linetype without dashes. The
// recorded failure is what tells the two apart.
Pattern patternNamed(AcDbDatabase* db, const wchar_t* name)
{
  AcDbLinetypeTable* table = nullptr;
  EXPECT_EQ(db->getLinetypeTable(table, AcDb::kForRead), Acad::eOk);
  AcDbLinetypeTableRecord* record = nullptr;
  Pattern p;
  if (table->getAt(name, record, AcDb::kForRead) == Acad::eOk) {
    p = patternOf(record);
    record->close();
  } else {
    ADD_FAILURE() << "no linetype " << name;
  }
  table->close();
  return p;
}

std::string ioError()
{
  const std::wstring& m = plat::lastIoError().message;
  return std::string(m.begin(), m.end());
}

// The pattern length is the sum of the absolute values: 5 + 2 + 0 + 2 = 9. A positive entry is a
// dash, a negative one a gap and zero a dot.
const Pattern kDashDot{9.0, {5.0, -2.0, 0.0, -2.0}};

void addDashDot(AcDbDatabase* db)
{
  AcDbLinetypeTable* table = nullptr;
  ASSERT_EQ(db->getLinetypeTable(table, AcDb::kForWrite), Acad::eOk);
  auto* record = new AcDbLinetypeTableRecord;
  record->setName(L"DASHDOT");
  // The count comes first, since it makes the indices 0 to 3 valid for the loop below; index 4 is
  // refused.
  ASSERT_EQ(record->setNumDashes(4), Acad::eOk);
  for (int i = 0; i < 4; ++i)
    ASSERT_EQ(record->setDashLengthAt(i, kDashDot.dashes[i]), Acad::eOk);
  ASSERT_EQ(record->setPatternLength(kDashDot.length), Acad::eOk);
  // Both refused calls must leave the record as it was, because the tests go on to compare it with
  // kDashDot.
  EXPECT_EQ(record->setDashLengthAt(4, 1.0), Acad::eInvalidIndex);
  EXPECT_EQ(record->setNumDashes(-1), Acad::eInvalidInput);
  ASSERT_EQ(table->add(record), Acad::eOk);
  record->close();
  table->close();
}

}  // namespace

TEST(LinetypePattern, DxfKeepsTheDashesAndPassesOverShapesDrawnWithThem)
{
  AcDbDatabase db;
  addDashDot(&db);
  std::string text;
  ASSERT_EQ(plat::writeDxf(&db, text), Acad::eOk);
  {
    AcDbDatabase again(false);
    ASSERT_EQ(plat::readDxf(&again, text, L"dashdot.dxf"), Acad::eOk) << ioError();
    EXPECT_EQ(patternNamed(&again, L"DASHDOT"), kDashDot);
  }

  // The same pattern with a text drawn with its dot, as other programs
  // write it: the text's groups follow the dot's.
  const std::string dot = " 49\n0.0\n 74\n0\n";
  // The match needs the zero length followed by a 74 of 0, so it finds the dot and not the dash or
  // the gaps.
  const std::size_t at = text.find(dot);
  ASSERT_NE(at, std::string::npos) << text.substr(0, 4000);
  text.replace(at, dot.size(), " 49\n0.0\n 74\n2\n 75\n0\n 46\n0.1\n 50\n0.0\n 44\n-0.1\n 45\n-0.05\n  9\nGAS\n");
  AcDbDatabase withText(false);
  ASSERT_EQ(plat::readDxf(&withText, text, L"gas.dxf"), Acad::eOk) << ioError();
  EXPECT_EQ(patternNamed(&withText, L"DASHDOT"), kDashDot);
}

TEST(LinetypePattern, ACopyOfTheRecordKeepsItsPattern)
{
  AcDbDatabase db;
  addDashDot(&db);
  AcDbLinetypeTable* table = nullptr;
  ASSERT_EQ(db.getLinetypeTable(table, AcDb::kForRead), Acad::eOk);
  AcDbLinetypeTableRecord* record = nullptr;
  ASSERT_EQ(table->getAt(L"DASHDOT", record, AcDb::kForRead), Acad::eOk);
  table->close();
  AcRxObject* copy = record->clone();
  record->close();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(patternOf(AcDbLinetypeTableRecord::cast(copy)), kDashDot);
  delete copy;
}

TEST(LinetypePattern, TheBinaryFormatKeepsTheDashes)
{
  AcDbDatabase db;
  addDashDot(&db);
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeBinaryDrawing(&db, bytes), Acad::eOk) << ioError();
  AcDbDatabase again(false);
  ASSERT_EQ(plat::readBinaryDrawing(&again, bytes, L"dashdot.krvdwg"), Acad::eOk) << ioError();
  EXPECT_EQ(patternNamed(&again, L"DASHDOT"), kDashDot);
  // Linetypes without dashes stay without.
  EXPECT_EQ(patternNamed(&again, L"Continuous"), Pattern{});
}

// A layer naming a linetype the table lacks has none, and is filed as
// Continuous in the spelling of the table's record of that name: every copy,
// from either format, saves the layer alike.
TEST(LinetypePattern, ALayerWithoutItsLinetypeSavesAsTheTablesContinuousFromEveryCopy)
{
  AcDbDatabase db(true);
  std::string text;
  ASSERT_EQ(plat::writeDxf(&db, text), Acad::eOk) << ioError();
  const auto replaceFirst = [&text](const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
  };
  // Respelling the table's record lets the checks below tell a name taken from the table from a
  // fixed "Continuous".
  replaceFirst("AcDbLinetypeTableRecord\n  2\nContinuous\n", "AcDbLinetypeTableRecord\n  2\ncONTINUOUS\n");
  replaceFirst("  6\nContinuous\n", "  6\nNoSuchLinetype\n");
  // Gives the linetype name filed for layer "0". The marker of group 6 is five characters long
  // with its line breaks, so the value starts at linetype + 5 and runs to the next line break.
  const auto layerZero = [](const std::string& dxf) {
    const std::size_t at = dxf.find("AcDbLayerTableRecord\n  2\n0\n");
    const std::size_t linetype = dxf.find("\n  6\n", at);
    return at == std::string::npos || linetype == std::string::npos
               ? std::string("no layer 0")
               : dxf.substr(linetype + 5, dxf.find('\n', linetype + 5) - linetype - 5);
  };
  // Shows that the second replacement hit layer "0" and not some other record with a group 6.
  ASSERT_EQ(layerZero(text), "NoSuchLinetype");

  AcDbDatabase fromDxf(false);
  ASSERT_EQ(plat::readDxf(&fromDxf, text, L"missing.dxf"), Acad::eOk) << ioError();
  std::string dxfCopy;
  ASSERT_EQ(plat::writeDxf(&fromDxf, dxfCopy), Acad::eOk);
  EXPECT_EQ(layerZero(dxfCopy), "cONTINUOUS");
  std::vector<std::uint8_t> binary;
  ASSERT_EQ(plat::writeBinaryDrawing(&fromDxf, binary), Acad::eOk);
  AcDbDatabase fromBinary(false);
  ASSERT_EQ(plat::readBinaryDrawing(&fromBinary, binary, L"missing.krvdwg"), Acad::eOk) << ioError();
  std::string binaryCopy;
  ASSERT_EQ(plat::writeDxf(&fromBinary, binaryCopy), Acad::eOk);
  AcDbDatabase again(false);
  ASSERT_EQ(plat::readDxf(&again, binaryCopy, L"again.dxf"), Acad::eOk) << ioError();
  std::string againCopy;
  ASSERT_EQ(plat::writeDxf(&again, againCopy), Acad::eOk);
  EXPECT_EQ(layerZero(binaryCopy), "cONTINUOUS");
  EXPECT_EQ(layerZero(againCopy), "cONTINUOUS");
}
