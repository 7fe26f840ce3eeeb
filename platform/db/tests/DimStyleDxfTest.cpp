// Dimension style records read from DXF written by other programs, which put
// variables the record does not keep between the ones it keeps.
#include "DbTestClasses.h"

#include "filer/memorydxffiler.h"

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
