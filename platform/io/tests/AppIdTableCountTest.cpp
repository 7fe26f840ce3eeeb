// The count of a table in a DXF file tells the records its section holds:
// for the APPID table, the records the writer makes for the applications
// the drawing names but does not register too, so that a drawing whose
// own record is kept as read saves the same table from either copy.
#include "IoTestSupport.h"

#include "io/drawingfile.h"

#include "win/codepage.h"

namespace {

// The APPID table of a DXF text: its count, then the name of each record
// its section holds.
std::string appIdTable(const std::string& text)
{
  const std::size_t at = text.find("  0\nTABLE\n  2\nAPPID\n");
  if (at == std::string::npos)
    return "no table";
  const std::string table = text.substr(at, text.find("  0\nENDTAB\n", at) - at);
  const auto valueAfter = [&table](const std::string& group, std::size_t from) {
    const std::size_t found = table.find(group, from);
    if (found == std::string::npos)
      return std::string("?");
    const std::size_t value = found + group.size();
    return table.substr(value, table.find('\n', value) - value);
  };
  std::string out = "70 " + valueAfter("AcDbSymbolTable\n 70\n", 0) + ":";
  for (std::size_t record = table.find("  0\nAPPID\n"); record != std::string::npos;
       record = table.find("  0\nAPPID\n", record + 1))
    out += " " + valueAfter("\n  2\n", record);
  return out;
}

}  // namespace

TEST_F(IoTest, TheAppIdTablesCountTellsTheRecordsTheWriterMakesForItFromEitherCopy)
{
  std::string text;
  ASSERT_EQ(plat::writeDxf(db, text), Acad::eOk);
  ASSERT_EQ(appIdTable(text), "70 1: ACAD");
  // The only record lacks its marker: refused and kept as read, the table
  // lists none, and the writer makes ACAD for the file.
  text = replaced(text, "100\nAcDbRegAppTableRecord\n  2\nACAD\n", "  2\nACAD\n");
  AcDbDatabase read(false);
  ASSERT_EQ(plat::readDxf(&read, text, L"appid.dxf"), Acad::eOk) << errorText();
  ASSERT_EQ(plat::lastIoError().kept.size(), 1u);
  EXPECT_NE(plat::toUtf8(plat::lastIoError().keptText(0)).find("AcDbRegAppTableRecord"), std::string::npos);
  std::string saved;
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeDxf(&read, saved), Acad::eOk);
  ASSERT_EQ(plat::writeBinaryDrawing(&read, bytes), Acad::eOk);
  EXPECT_EQ(appIdTable(saved), "70 1: ACAD");
  // The DXF copy reads ACAD as a record of the table, the binary copy
  // holds none: both tell it.
  AcDbDatabase fromDxf(false), fromBinary(false);
  ASSERT_EQ(plat::readDxf(&fromDxf, saved, L"saved.dxf"), Acad::eOk) << errorText();
  ASSERT_EQ(plat::readBinaryDrawing(&fromBinary, bytes, L"saved.krvdwg"), Acad::eOk) << errorText();
  for (AcDbDatabase* copy : {&fromDxf, &fromBinary}) {
    SCOPED_TRACE(copy == &fromDxf ? "its DXF copy" : "its binary copy");
    std::string again;
    ASSERT_EQ(plat::writeDxf(copy, again), Acad::eOk);
    EXPECT_EQ(appIdTable(again), "70 1: ACAD");
  }
}
