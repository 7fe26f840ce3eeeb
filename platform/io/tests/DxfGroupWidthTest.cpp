// A DXF drawing's numbers fit their groups: a value beyond a 16-bit group
// is refused with its line, never read wrapped; a table's count is written
// as its records are.
#include "IoTestSupport.h"

#include "io/drawingfile.h"

#include "db/dbsymtb.h"
#include "win/codepage.h"

#include <cstdio>

TEST_F(IoTest, AValueBeyondItsSixteenBitGroupIsRefusedWithItsLine)
{
  const std::string entities = "0\nSECTION\n2\nENTITIES\n";
  const std::string end = "0\nENDSEC\n0\nEOF\n";
  struct Case {
    const char* what;
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {"LINE 62", entities + "0\nLINE\n5\n20\n8\n0\n62\n40000\n" + end, "line 11: group 62 expects an integer in its range, found \"40000\""},
      {"LINE 370", entities + "0\nLINE\n5\n20\n8\n0\n370\n40000\n" + end, "line 11: group 370 expects an integer in its range"},
      {"TEXT 72", entities + "0\nTEXT\n5\n20\n8\n0\n1\nA\n72\n40000\n" + end, "line 13: group 72 expects an integer in its range"},
      {"INSERT 70", entities + "0\nINSERT\n5\n20\n8\n0\n2\nB\n70\n-32769\n" + end, "line 13: group 70 expects an integer in its range"},
      {"VERTEX 70", entities + "0\nPOLYLINE\n5\n20\n8\n0\n66\n1\n0\nVERTEX\n5\n21\n8\n0\n70\n40000\n0\nSEQEND\n5\n22\n" + end,
       "line 19: group 70 expects an integer in its range"},
      {"polyface VERTEX 71", entities + "0\nPOLYLINE\n5\n20\n8\n0\n66\n1\n70\n64\n0\nVERTEX\n5\n21\n8\n0\n70\n128\n71\n32770\n0\nSEQEND\n5\n22\n" + end,
       "line 23: group 71 expects an integer in its range"},
      {"LAYER 370", "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n5\n2\n70\n1\n0\nLAYER\n5\n10\n2\nL\n70\n0\n370\n40000\n0\nENDTAB\n0\nENDSEC\n0\nEOF\n",
       "line 21: group 370 expects an integer in its range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AcDbDatabase read(false);
    EXPECT_EQ(plat::readDxf(&read, c.text, L"wide.dxf"), Acad::eDxfReadFailed);
    EXPECT_NE(errorText().find(c.expected), std::string::npos) << errorText();
  }
}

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
