// Dimension style records read from DXF written by other programs, which put
// variables the record does not keep between the ones it keeps.
#include "DbTestClasses.h"

#include "filer/itemstream.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"

#include <memory>
#include <vector>

using DimStyleDxfTest = DbTest;

TEST_F(DimStyleDxfTest, VariablesTheRecordDoesNotKeepAreSkipped)
{
  AcDbDimStyleTableRecord written;
  written.setName(L"LM");
  written.setDimtxt(0.25);
  written.setDimaltd(0);
  written.setDimdec(3);
  written.setDimdsep(L',');
  plat::MemoryDxfFiler out(AcDb::kBagFiler, db);
  ASSERT_EQ(written.dxfOutFields(&out), Acad::eOk);
  std::vector<plat::DxfItem> items;
  for (const plat::DxfItem& item : out.items()) {
    items.push_back(item);
    // An unknown variable after the name and after the text size.
    if (item.code == 2 || item.code == 140)
      items.push_back({41, plat::DxfValue::ofReal(2.5)});
  }
  plat::MemoryDxfFiler in(AcDb::kBagFiler, db);
  in.setItems(items);
  AcDbDimStyleTableRecord read;
  ASSERT_EQ(read.dxfInFields(&in), Acad::eOk);
  EXPECT_DOUBLE_EQ(read.dimtxt(), 0.25);
  EXPECT_EQ(read.dimaltd(), 0);
  EXPECT_EQ(read.dimdec(), 3);
  EXPECT_EQ(read.dimdsep(), L',');
}

// The fill, alternate and decimal precision and separator are 32-bit in the
// binary record and filed under 16-bit DXF groups: a binary value beyond
// those is refused, as the DXF reader refuses it, never filed wrapped.
TEST_F(DimStyleDxfTest, ABinaryValueBeyondItsSixteenBitGroupIsRefused)
{
  AcDbDimStyleTableRecord written;
  written.setName(L"LM");
  plat::MemoryDwgFiler out(AcDb::kCopyFiler);
  ASSERT_EQ(written.dwgOutFields(&out), Acad::eOk);
  plat::MemoryDwgFiler common(AcDb::kCopyFiler);
  written.AcDbSymbolTableRecord::dwgOutFields(&common);
  // After the common part: text size, scale, text style, two colours and
  // the line weight, then the fill, its colour and the three others.
  const std::size_t first = common.stream().itemCount() + 6;
  for (const std::size_t item : {first, first + 2, first + 3, first + 4}) {
    for (const Adesk::Int32 value : {32767, -32768, 32768, 40000, -40000}) {
      SCOPED_TRACE(testing::Message() << "item " << item - first << ", " << value);
      const std::vector<std::uint8_t>& bytes = out.stream().bytes();
      plat::ItemStream with;
      with.putInt32(value);
      std::vector<std::uint8_t> record(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(out.stream().byteOffset(item)));
      record.insert(record.end(), with.bytes().begin(), with.bytes().end());
      record.insert(record.end(), bytes.begin() + static_cast<std::ptrdiff_t>(out.stream().byteOffset(item + 1)), bytes.end());
      plat::MemoryDwgFiler in(AcDb::kCopyFiler);
      in.stream() = plat::ItemStream(std::move(record));
      in.rewind();
      AcDbDimStyleTableRecord read;
      const bool fits = value >= -32768 && value <= 32767;
      EXPECT_EQ(read.dwgInFields(&in), fits ? Acad::eOk : Acad::eDwgObjectImproperlyRead);
      if (fits && item == first)
        EXPECT_EQ(read.dimtfill(), value);
    }
  }
}
