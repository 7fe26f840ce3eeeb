#include "KRV_CSTLIinDWG.h"

#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(DrawingDiameters, MissingDiametersAreCompletedFromTheSeries)
{
  struct Case {
    double diameter;
    double real;
    const wchar_t* text;
  };
  const Case cases[] = {{8, 10, L"8"}, {6, 7, L"6"}, {9.52, 9.52, L"3A"}, {57.33, 57.33, L"18A"},
                        {13, 13, L"13"}, {13.3, 13.3, L"13.5"}, {1e12, 1e12, L"1000000000000"}};
  for (const Case& c : cases) {
    KRV_CSTLIinDWG table;
    EXPECT_EQ(table.getRealDiameter(c.diameter), c.real) << c.diameter;
    ASSERT_EQ(table.entries().size(), 1u);
    EXPECT_EQ(table.entries().at(c.diameter).barNumber, CString(c.text)) << c.diameter;
  }
}

TEST(DrawingDiameters, BarNumberOfAMissingDiameterMarksIt)
{
  KRV_CSTLIinDWG table;
  EXPECT_EQ(table.getBarNumber(12.7), CString(L"so nicht!!"));
  EXPECT_EQ(table.getRealDiameter(12.7), 12.7);
  EXPECT_EQ(table.getBarNumber(12.7), CString(L"so nicht!!"));
}

TEST(DrawingDiameters, AddDiameterCompletesAndReplaces)
{
  KRV_CSTLIinDWG table;
  CString name;
  table.addDiameter(16, 0.0, name);
  EXPECT_EQ(name, CString(L"16"));
  EXPECT_EQ(table.entries().at(16).realDiameter, 19.0);
  name = L"#16";
  table.addDiameter(16, 18.5, name);
  EXPECT_EQ(table.entries().at(16).realDiameter, 18.5);
  CString empty;
  table.addDiameter(16, 0.0, empty);
  EXPECT_EQ(empty, CString(L"#16"));
  EXPECT_EQ(table.entries().at(16).realDiameter, 18.5);
  std::set<double> all = {99.0};
  table.getAllDiameters(all);
  EXPECT_EQ(all, (std::set<double>{16.0, 99.0}));
}

TEST(DrawingDiameters, NotANumberIsRefused)
{
  KRV_CSTLIinDWG table;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(std::isnan(table.getRealDiameter(nan)));
  EXPECT_EQ(table.getBarNumber(nan), CString());
  CString name;
  table.addDiameter(nan, 5.0, name);
  EXPECT_TRUE(table.entries().empty());
}

TEST(DrawingDiameters, RecordsUpdateAndKeepOtherEntries)
{
  KRV_CSTLIinDWG written;
  written.getRealDiameter(8);
  written.getRealDiameter(20);
  plat::MemoryDwgFiler dwg;
  ASSERT_EQ(written.dwgOutFields(&dwg), Acad::eOk);
  plat::MemoryDxfFiler dxf;
  ASSERT_EQ(written.dxfOutFields(&dxf), Acad::eOk);
  ASSERT_EQ(dxf.items().size(), 7u);
  EXPECT_EQ(dxf.items()[0].code, 70);
  EXPECT_EQ(dxf.items()[0].value.integer, 2);
  EXPECT_EQ(dxf.items()[1].code, 40);
  EXPECT_EQ(dxf.items()[3].code, 1);

  for (int form = 0; form < 2; ++form) {
    KRV_CSTLIinDWG read;
    CString name(L"X");
    read.addDiameter(8, 1.0, name);
    read.addDiameter(40, 0.0, name = L"");
    dwg.rewind();
    dxf.rewindFiler();
    ASSERT_EQ(form == 0 ? read.dwgInFields(&dwg) : read.dxfInFields(&dxf), Acad::eOk);
    ASSERT_EQ(read.entries().size(), 3u);
    EXPECT_EQ(read.entries().at(8).realDiameter, 10.0);
    EXPECT_EQ(read.entries().at(8).barNumber, CString(L"8"));
    EXPECT_EQ(read.entries().at(20).realDiameter, 24.0);
    EXPECT_EQ(read.entries().at(40).barNumber, CString(L"40"));
  }

  KRV_CSTLIinDWG empty;
  plat::MemoryDxfFiler none;
  empty.dxfOutFields(&none);
  ASSERT_EQ(none.items().size(), 1u);
  EXPECT_EQ(none.items()[0].value.integer, 0);
}
