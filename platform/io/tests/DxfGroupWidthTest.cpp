// A table's count is written as its 16-bit group holds it, and a larger
// count is read as told: the records are read as they stand.
#include "IoTestSupport.h"

#include "io/drawingfile.h"

#include "db/dbsymtb.h"
#include "win/codepage.h"

#include <cstdio>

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
