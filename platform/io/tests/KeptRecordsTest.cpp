// Tables and framing records of a DXF file (APPID, VIEW, BLOCK, ENDBLK,
// SEQEND) are written back with the handles they were read with, and the
// APPID table registers every application extended data names.
#include "IoTestSupport.h"

#include "io/drawingfile.h"

#include "db/dbline.h"
#include "db/dbsymtb.h"
#include "win/codepage.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace {

std::string slurp(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// "TYPE name handle owner" of each record of the kinds kept for their
// handles; every handle of the file in handles.
std::set<std::string> keptRecords(const std::string& text, std::set<std::string>* handles = nullptr)
{
  static const std::set<std::string> kinds = {"TABLE", "APPID", "VIEW", "BLOCK", "ENDBLK", "SEQEND"};
  std::set<std::string> out;
  std::istringstream in(text);
  std::string code, value, type, name, handle, owner;
  const auto flush = [&] {
    // Owners but of SEQEND, which writers give the polyline or its block.
    if (kinds.count(type) != 0)
      out.insert(type + " " + name + " " + handle + " " + (type == "SEQEND" ? "" : owner));
    type.clear(), name.clear(), handle.clear(), owner.clear();
  };
  while (std::getline(in, code) && std::getline(in, value)) {
    const int c = std::stoi(code);
    if (c == 0) {
      flush();
      type = value;
    } else if (c == 2 && name.empty()) {
      name = value;
    } else if ((c == 5 || c == 105) && handle.empty()) {
      handle = value;
      if (handles != nullptr)
        handles->insert(value);
    } else if (c == 330 && owner.empty()) {
      owner = value;
    }
  }
  flush();
  return out;
}

}  // namespace

TEST_F(IoTest, TablesAndFramingRecordsOfADxfFileAreWrittenBackWithTheirHandles)
{
  const std::string original = tempPath("kept.dxf");
  int status = 0;
  const std::string output = runPython(
      "import ezdxf\n"
      "doc = ezdxf.new('R2013')\n"
      "doc.appids.new('KRV_TEST')\n"
      "view = doc.views.new('Vorne')\n"
      "view.dxf.height = 20\n"
      "view.dxf.width = 30\n"
      "view.dxf.center = (5, 6)\n"
      "blk = doc.blocks.new('MARK')\n"
      "blk.add_line((0, 0), (1, 1))\n"
      "blk.add_attdef('POS', (0, 0))\n"
      "msp = doc.modelspace()\n"
      "msp.add_line((0, 0), (5, 5)).set_xdata('KRV_TEST', [(1000, 'Wert')])\n"
      "msp.add_polyline2d([(0, 0), (1, 0), (1, 1)])\n"
      "msp.add_polyline3d([(0, 0, 0), (1, 0, 1)])\n"
      "msp.add_blockref('MARK', (3, 3)).add_attrib('POS', 'A1', (3, 3))\n"
      "doc.saveas('" + original + "')\n",
      status);
  ASSERT_EQ(status, 0) << output;
  std::set<std::string> fileHandles;
  const std::set<std::string> expected = keptRecords(slurp(original), &fileHandles);
  for (const char* record : {"APPID KRV_TEST", "VIEW Vorne", "TABLE APPID", "TABLE VIEW", "BLOCK MARK", "ENDBLK", "SEQEND"})
    EXPECT_TRUE(std::any_of(expected.begin(), expected.end(), [&](const std::string& r) { return r.rfind(record, 0) == 0; }))
        << record;

  AcDbDatabase read(false);
  ASSERT_EQ(read.dxfIn(plat::fromUtf8(original).c_str()), Acad::eOk) << errorText();
  std::string text;
  ASSERT_EQ(plat::writeDxf(&read, text), Acad::eOk) << errorText();
  EXPECT_EQ(keptRecords(text), expected);

  // Through the binary format, the same.
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeBinaryDrawing(&read, bytes), Acad::eOk) << errorText();
  AcDbDatabase viaBinary(false);
  ASSERT_EQ(plat::readBinaryDrawing(&viaBinary, bytes, L"kept.krvdwg"), Acad::eOk) << errorText();
  std::string again;
  ASSERT_EQ(plat::writeDxf(&viaBinary, again), Acad::eOk) << errorText();
  EXPECT_EQ(keptRecords(again), expected);
  EXPECT_EQ(again, text);

  // The view keeps its fields.
  AcDbViewTable* views = nullptr;
  ASSERT_EQ(viaBinary.getViewTable(views), Acad::eOk);
  AcDbViewTableRecord* view = nullptr;
  ASSERT_EQ(views->getAt(L"Vorne", view, AcDb::kForRead), Acad::eOk);
  views->close();
  EXPECT_EQ(view->height(), 20.0);
  EXPECT_EQ(view->width(), 30.0);
  EXPECT_EQ(view->centerPoint(), AcGePoint2d(5, 6));
  view->close();

  // Objects added later take none of the handles read.
  AcDbBlockTableRecord* model = nullptr;
  ASSERT_EQ(acdbOpenObject(model, read.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  for (int i = 0; i < 40; ++i) {
    auto* line = new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i, 1, 0));
    ASSERT_EQ(model->appendAcDbEntity(line), Acad::eOk);
    std::ostringstream hex;
    hex << std::uppercase << std::hex << line->objectId().handle().value();
    EXPECT_EQ(fileHandles.count(hex.str()), 0u) << hex.str();
    line->close();
  }
  model->close();
}

TEST_F(IoTest, EveryApplicationOfTheExtendedDataIsRegistered)
{
  // The applications named by the extended data of objects written after
  // the tables are registered too, in a drawing without an APPID table and
  // in one read with a table that lacks them.
  buildSampleDrawing();
  std::string text;
  ASSERT_EQ(plat::writeDxf(db, text), Acad::eOk) << errorText();
  const std::set<std::string> records = keptRecords(text);
  const auto registered = [](const std::set<std::string>& list, const std::string& app) {
    return std::any_of(list.begin(), list.end(), [&](const std::string& r) { return r.rfind("APPID " + app + " ", 0) == 0; });
  };
  EXPECT_TRUE(registered(records, "KRV_APP"));
  EXPECT_TRUE(registered(records, "ACAD"));

  std::string withoutApp = text;
  const std::size_t at = withoutApp.find("  2\nKRV_APP\n");
  ASSERT_NE(at, std::string::npos);
  withoutApp.replace(at, 12, "  2\nOTHER\n");
  AcDbDatabase read(false);
  ASSERT_EQ(plat::readDxf(&read, withoutApp, L"without.dxf"), Acad::eOk) << errorText();
  std::string again;
  ASSERT_EQ(plat::writeDxf(&read, again), Acad::eOk) << errorText();
  EXPECT_TRUE(registered(keptRecords(again), "KRV_APP"));
  EXPECT_TRUE(registered(keptRecords(again), "OTHER"));
}
