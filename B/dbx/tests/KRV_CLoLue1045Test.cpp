/*
 * Files KRV_CLoLue1045 through in-memory DWG and DXF filers and checks value widths, group order,
 * the fields that depend on record version 709, and the refusal of a wrongly typed group.
 */
#include "KRV_CLoLue1045.h"

#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"

#include <gtest/gtest.h>

#include <limits>

TEST(LapLengthRecord, DefaultsAndSixteenBitIntegers)
{
  KRV_CLoLue1045 record;
  EXPECT_EQ(record.m_Dbl1, 500.0);
  EXPECT_EQ(record.m_Dbl2, 1.0);
  // 70000 does not fit 16 bits; it is read back as 70000 - 65536 = 4464.
  record.m_Int1 = 70000;
  record.m_Bool2 = 1;
  record.m_Dbl3 = 2.5;

  plat::MemoryDwgFiler dwg;
  ASSERT_EQ(record.dwgOutFields(&dwg), Acad::eOk);
  plat::MemoryDxfFiler dxf;
  ASSERT_EQ(record.dxfOutFields(&dxf), Acad::eOk);
  // One code per filed value, in writing order. m_Bool1 goes out as a 70 group, while m_Bool2 uses
  // 290.
  const std::vector<int> codes = {70, 70, 40, 70, 70, 40, 70, 70, 70, 290, 40, 310};
  ASSERT_EQ(dxf.items().size(), codes.size());
  for (std::size_t i = 0; i < codes.size(); ++i) EXPECT_EQ(dxf.items()[i].code, codes[i]) << i;

  for (int form = 0; form < 2; ++form) {
    KRV_CLoLue1045 read;
    dwg.rewind();
    dxf.rewindFiler();
    ASSERT_EQ(form == 0 ? read.dwgInFields(&dwg, 709) : read.dxfInFields(&dxf, 709), Acad::eOk);
    EXPECT_EQ(read.m_Int1, 4464);
    EXPECT_EQ(read.m_Bool2, 1);
    EXPECT_EQ(read.m_Dbl3, 2.5);
  }
}

TEST(LapLengthRecord, RecordsBefore709LackTheLastTwoValues)
{
  plat::MemoryDwgFiler dwg;
  dwg.writeInt16(1);
  dwg.writeInt16(2);
  dwg.writeDouble(3.0);
  dwg.writeInt16(4);
  dwg.writeInt16(5);
  dwg.writeDouble(6.0);
  dwg.writeInt16(7);
  dwg.writeBoolean(1);
  dwg.writeInt16(-8);
  const char reserve = 0;
  dwg.writeBChunk(ads_binary{1, const_cast<char*>(&reserve)});
  dwg.rewind();

  KRV_CLoLue1045 read;
  // Preset to values the old record does not hold, so the checks show that reading version 708
  // leaves both members untouched.
  read.m_Bool2 = 1;
  read.m_Dbl3 = 9.0;
  ASSERT_EQ(read.dwgInFields(&dwg, 708), Acad::eOk);
  EXPECT_EQ(read.m_Int6, -8);
  EXPECT_EQ(read.m_Bool1, 1);
  EXPECT_EQ(read.m_Bool2, 1);
  EXPECT_EQ(read.m_Dbl3, 9.0);
  KRV_CLoLue1045 copy;
  copy = read;
  EXPECT_EQ(copy.m_Dbl2, 6.0);
}

TEST(LapLengthRecord, ARealFiledWhereAnIntegerBelongsRefusesTheRecord)
{
  KRV_CLoLue1045 source;
  plat::MemoryDxfFiler dxf;
  ASSERT_EQ(source.dxfOutFields(&dxf), Acad::eOk);
  std::vector<plat::DxfItem> items = dxf.items();
  // Code and value change together, so the group is a well-formed real that merely sits where the
  // second integer belongs.
  items[1].code = 40;
  items[1].value = plat::DxfValue::ofReal(-12.75);
  plat::MemoryDxfFiler in;
  in.setItems(items);
  KRV_CLoLue1045 read;
  EXPECT_EQ(read.dxfInFields(&in, 709), Acad::eDxfReadFailed);
  EXPECT_STREQ(in.errorMessage(), L"group 40 where group 70 belongs");
}
