// A table's count is written as its 16-bit group holds it, and a larger
// count is read as told: the records are read as they stand.
#include "IoTestSupport.h"

#include "io/drawingfile.h"

#include "db/dbsymtb.h"
#include "win/codepage.h"

#include <algorithm>
#include <cstdio>
#include <limits>

// A layer table of more records than a 16-bit group counts is saved with
// a count the group holds, and reads back whole, as a drawing of another
// writer that counts it whole does.
TEST_F(IoTest, ALayerTableOfMoreRecordsThanItsCountGroupHoldsSavesAndReadsWhole)
{
  constexpr int kLayers = 32772;
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(db->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
  for (int i = 0; i < kLayers; ++i) {
    auto* layer = new AcDbLayerTableRecord;
    layer->setName((L"L" + std::to_wstring(i)).c_str());
    ASSERT_EQ(layers->add(layer), Acad::eOk);
    layer->close();
  }
  layers->close();

  std::string text;
  ASSERT_EQ(plat::writeDxf(db, text), Acad::eOk) << errorText();
  const std::size_t table = text.find("\nLAYER\n");
  ASSERT_NE(table, std::string::npos);
  const std::size_t code = text.find(" 70\n", table);
  ASSERT_NE(code, std::string::npos);
  const std::size_t count = code + 4;
  EXPECT_EQ(text.substr(count, text.find('\n', count) - count), "32767");

  const std::string whole = text.substr(0, count) + "32773" + text.substr(text.find('\n', count));
  for (const std::string* copy : {static_cast<const std::string*>(&text), &whole}) {
    AcDbDatabase read(false);
    ASSERT_EQ(plat::readDxf(&read, *copy, L"layers.dxf"), Acad::eOk) << errorText();
    AcDbLayerTable* readLayers = nullptr;
    ASSERT_EQ(read.getLayerTable(readLayers, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(readLayers->recordIds().size(), static_cast<std::size_t>(kLayers + 1));
    EXPECT_TRUE(readLayers->has(L"L32771"));
    readLayers->close();
  }
}

// A value beyond a 16-bit group of a host record is refused with its line,
// never read wrapped, and costs its record alone: the record is kept as
// read beside the drawing's other objects, and both formats save it back
// with the value as the file held it.
TEST_F(IoTest, AValueBeyondItsSixteenBitGroupKeepsItsRecordAsRead)
{
  const std::string entities = "0\nSECTION\n2\nENTITIES\n";
  const std::string other = "0\nLINE\n5\n30\n100\nAcDbEntity\n8\nOther\n100\nAcDbLine\n10\n0.0\n20\n0.0\n30\n0.0\n11\n1.0\n21\n0.0\n31\n0.0\n";
  const std::string end = "0\nENDSEC\n0\nEOF\n";
  struct Case {
    const char* what;
    std::string text;
    std::string group;  // the group beyond its width, as the file holds it
  };
  const std::string polyline = "0\nPOLYLINE\n5\n20\n100\nAcDbEntity\n8\n0\n100\nAcDb3dPolyline\n66\n1\n70\n8\n";
  const std::string face = "0\nPOLYLINE\n5\n20\n100\nAcDbEntity\n8\n0\n100\nAcDbPolyFaceMesh\n66\n1\n70\n64\n";
  const std::string line = "0\nLINE\n5\n20\n100\nAcDbEntity\n8\n0\n";
  const std::string ends = "100\nAcDbLine\n10\n0.0\n20\n0.0\n30\n0.0\n11\n2.0\n21\n0.0\n31\n0.0\n";
  const Case cases[] = {
      {"LINE 62", entities + line + "62\n40000\n" + ends + other + end, "62\n40000\n"},
      {"LINE 370", entities + line + "370\n-32769\n" + ends + other + end, "370\n-32769\n"},
      {"TEXT 72", entities + "0\nTEXT\n5\n20\n100\nAcDbEntity\n8\n0\n100\nAcDbText\n10\n0.0\n20\n0.0\n30\n0.0\n40\n1.0\n1\nA\n72\n40000\n" + other + end, "72\n40000\n"},
      {"INSERT 70", entities + "0\nINSERT\n5\n20\n100\nAcDbEntity\n8\n0\n100\nAcDbBlockReference\n2\n*Model_Space\n10\n0.0\n20\n0.0\n30\n0.0\n70\n-32769\n" + other + end, "70\n-32769\n"},
      {"HATCH 75", entities + "0\nHATCH\n5\n20\n100\nAcDbEntity\n8\n0\n100\nAcDbHatch\n10\n0.0\n20\n0.0\n30\n0.0\n2\nSOLID\n70\n1\n71\n0\n91\n0\n75\n65535\n" + other + end, "75\n65535\n"},
      {"VERTEX 70", entities + polyline + "0\nVERTEX\n5\n21\n100\nAcDbEntity\n8\n0\n100\nAcDbVertex\n100\nAcDb3dPolylineVertex\n10\n0.0\n20\n0.0\n30\n0.0\n70\n40000\n0\nSEQEND\n5\n22\n8\n0\n" + other + end, "70\n40000\n"},
      {"polyface VERTEX 71", entities + face + "0\nVERTEX\n5\n21\n100\nAcDbEntity\n8\n0\n100\nAcDbFaceRecord\n10\n0.0\n20\n0.0\n30\n0.0\n70\n128\n71\n32770\n0\nSEQEND\n5\n22\n8\n0\n" + other + end, "71\n32770\n"},
      {"LAYER 370", "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n5\n2\n70\n1\n0\nLAYER\n5\n10\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n2\nL\n70\n0\n370\n40000\n0\nENDTAB\n0\nENDSEC\n" + entities + other + end, "370\n40000\n"},
  };
  // A table's own record holds its records: one that cannot be read ends
  // the drawing at its group, as no table could hold them.
  AcDbDatabase table(false);
  EXPECT_EQ(plat::readDxf(&table,
                          "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n5\n2\n70\n-40000\n0\nLAYER\n5\n10\n100\n"
                          "AcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n2\nL\n70\n0\n0\nENDTAB\n0\nENDSEC\n0\nEOF\n",
                          L"wide.dxf"),
            Acad::eDxfReadFailed);
  EXPECT_NE(errorText().find("line 11: group 70 expects an integer in its range"), std::string::npos) << errorText();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t line = std::count(c.text.begin(), c.text.begin() + c.text.find("\n" + c.group) + 1, '\n') + 1;
    AcDbDatabase read(false);
    ASSERT_EQ(plat::readDxf(&read, c.text, L"wide.dxf"), Acad::eOk) << errorText();
    ASSERT_EQ(plat::lastIoError().kept.size(), 1u);
    const std::string said = plat::toUtf8(plat::lastIoError().keptText(0));
    const std::string code = c.group.substr(0, c.group.find('\n'));
    EXPECT_NE(said.find("wide.dxf: line " + std::to_string(line) + ": "), std::string::npos) << said;
    EXPECT_NE(said.find("group " + code + " expects an integer in its range"), std::string::npos) << said;
    AcDbObjectId otherId;
    EXPECT_EQ(read.getAcDbObjectId(otherId, false, AcDbHandle(0x30)), Acad::eOk);
    std::string saved;
    ASSERT_EQ(plat::writeDxf(&read, saved), Acad::eOk) << errorText();
    const std::string padded = std::string(code.size() < 3 ? 3 - code.size() : 0, ' ') + c.group;
    EXPECT_NE(saved.find("\n" + padded), std::string::npos);
    std::vector<std::uint8_t> binary;
    ASSERT_EQ(plat::writeBinaryDrawing(&read, binary), Acad::eOk) << errorText();
    AcDbDatabase fromBinary(false);
    ASSERT_EQ(plat::readBinaryDrawing(&fromBinary, binary, L"wide.krvdwg"), Acad::eOk) << errorText();
    ASSERT_EQ(plat::lastIoError().kept.size(), 1u);
    EXPECT_NE(plat::toUtf8(plat::lastIoError().keptText(0)).find("group " + code + " expects an integer in its range"),
              std::string::npos);
    std::string savedAgain;
    ASSERT_EQ(plat::writeDxf(&fromBinary, savedAgain), Acad::eOk);
    EXPECT_EQ(savedAgain, saved);
  }
}

// A coordinate that is not finite is never saved without a word: the DXF
// save tells the object and the group holding the first one (here a record
// of a class not loaded, which keeps it as read); a drawing of finite
// coordinates saves without a warning.
TEST_F(IoTest, ADxfSaveTellsACoordinateThatIsNotFinite)
{
  const auto drawing = [](const std::string& x) {
    return "0\nSECTION\n2\nOBJECTS\n0\nDICTIONARY\n5\nA\n330\n0\n100\nAcDbDictionary\n280\n0\n3\nKRV_P\n350\nB\n"
           "0\nKRV_POINTS\n5\nB\n330\nA\n100\nKrvPoints\n10\n" + x + "\n20\n0.0\n30\n0.0\n0\nENDSEC\n0\nEOF\n";
  };
  for (const char* x : {"1.5", "nan", "inf"}) {
    SCOPED_TRACE(x);
    AcDbDatabase read(false);
    ASSERT_EQ(plat::readDxf(&read, drawing(x), L"points.dxf"), Acad::eOk) << errorText();
    std::string text;
    ASSERT_EQ(plat::writeDxf(&read, text), Acad::eOk) << errorText();
    const std::string said = plat::toUtf8(plat::lastIoError().warning);
    if (std::string(x) == "1.5")
      EXPECT_TRUE(said.empty()) << said;
    else
      EXPECT_NE(said.find("object B: group 10 holds a coordinate that is not finite"), std::string::npos) << said;
  }
}

// A coordinate that is not finite stays the one coordinate it is: the
// others of its point read and save as they were filed, whatever entity
// holds it (the plane's system of a planar entity included).
TEST_F(IoTest, ACoordinateThatIsNotFiniteLeavesTheOthersOfItsPointAsFiled)
{
  struct Case {
    const char* name;
    const char* groups;  // after the point
  };
  const Case cases[] = {
      {"CIRCLE", "100\nAcDbCircle\n10\n1.5\n20\nnan\n30\n3.5\n40\n2.0\n"},
      {"ARC", "100\nAcDbCircle\n10\n1.5\n20\nnan\n30\n3.5\n40\n2.0\n100\nAcDbArc\n50\n0.0\n51\n90.0\n"},
      {"TEXT", "100\nAcDbText\n10\n1.5\n20\nnan\n30\n3.5\n40\n2.0\n1\nT\n100\nAcDbText\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = std::string("0\nSECTION\n2\nENTITIES\n0\n") + c.name +
                             "\n5\n2A\n100\nAcDbEntity\n8\n0\n" + c.groups + "0\nENDSEC\n0\nEOF\n";
    std::string text = file;
    for (int trip = 0; trip < 2; ++trip) {
      AcDbDatabase read(false);
      ASSERT_EQ(plat::readDxf(&read, text, L"point.dxf"), Acad::eOk) << errorText();
      ASSERT_EQ(plat::writeDxf(&read, text), Acad::eOk) << errorText();
      const std::size_t record = text.find(std::string("\n") + c.name + "\n");
      ASSERT_NE(record, std::string::npos);
      EXPECT_NE(text.find(" 10\n1.5\n 20\nnan\n 30\n3.5\n", record), std::string::npos)
          << text.substr(record, 300);
    }
  }
}
