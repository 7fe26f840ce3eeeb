#include "filer/dxfitem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using plat::DxfValue;
using plat::DxfValueType;
using plat::makeDxfItem;

TEST(DxfItem, GroupCodeFixesTheType)
{
  struct Case {
    int code;
    DxfValueType type;
  };
  const Case cases[] = {
      {0, DxfValueType::String},    {1, DxfValueType::String},    {5, DxfValueType::String},
      {100, DxfValueType::String},  {102, DxfValueType::String},  {300, DxfValueType::String},
      {301, DxfValueType::String},  {1000, DxfValueType::String}, {1001, DxfValueType::String},
      {1005, DxfValueType::String}, {10, DxfValueType::Point},    {17, DxfValueType::Point},
      {210, DxfValueType::Point},   {211, DxfValueType::Point},   {220, DxfValueType::Real},
      {230, DxfValueType::Real},    {40, DxfValueType::Real},     {50, DxfValueType::Real},
      {140, DxfValueType::Real},    {149, DxfValueType::Real},    {1040, DxfValueType::Real},
      {70, DxfValueType::Int16},    {79, DxfValueType::Int16},    {170, DxfValueType::Int16},
      {171, DxfValueType::Int16},   {178, DxfValueType::Int16},   {179, DxfValueType::Int16},
      {370, DxfValueType::Int16},   {374, DxfValueType::Int16},   {1070, DxfValueType::Int16},
      {90, DxfValueType::Int32},    {91, DxfValueType::Int32},    {1071, DxfValueType::Int32},
      {160, DxfValueType::Int64},   {280, DxfValueType::Int8},    {290, DxfValueType::Bool},
      {295, DxfValueType::Bool},    {310, DxfValueType::Binary},  {330, DxfValueType::ObjectId},
      {331, DxfValueType::ObjectId}, {340, DxfValueType::ObjectId}, {343, DxfValueType::ObjectId},
      {350, DxfValueType::ObjectId}, {360, DxfValueType::ObjectId},
  };
  for (const auto& c : cases) EXPECT_EQ(plat::dxfValueType(c.code), c.type) << c.code;
}

TEST(DxfItem, ValueOfAnotherTypeKeepsItsText)
{
  // A 32-bit 5 under 40 is the real 5.0.
  auto item = makeDxfItem(40, DxfValue::ofInteger(DxfValueType::Int32, 5));
  EXPECT_EQ(item.value.type, DxfValueType::Real);
  EXPECT_EQ(item.value.coords[0], 5.0);

  // Integers wrap to the code's width; Bool codes keep a 32-bit integer.
  EXPECT_EQ(makeDxfItem(90, DxfValue::ofInteger(DxfValueType::Int64, 4000000000LL)).value.integer,
            static_cast<std::int32_t>(4000000000u));
  EXPECT_EQ(makeDxfItem(70, DxfValue::ofInteger(DxfValueType::Int32, 5)).value.integer, 5);
  EXPECT_EQ(makeDxfItem(290, DxfValue::ofInteger(DxfValueType::Int32, 26)).value.integer, 26);
  EXPECT_EQ(makeDxfItem(280, DxfValue::ofInteger(DxfValueType::Int16, 200)).value.integer, -56);

  // Reals under integer codes, numbers under string codes, text under numbers.
  EXPECT_EQ(makeDxfItem(70, DxfValue::ofReal(2.75)).value.integer, 2);
  EXPECT_EQ(makeDxfItem(1, DxfValue::ofReal(0.1)).value.string, L"0.1");
  EXPECT_EQ(makeDxfItem(300, DxfValue::ofInteger(DxfValueType::Int16, -3)).value.string, L"-3");
  EXPECT_EQ(makeDxfItem(40, DxfValue::ofString(L" 1.25e2 ")).value.coords[0], 125.0);
  EXPECT_EQ(makeDxfItem(90, DxfValue::ofString(L"text")).value.integer, 0);
  EXPECT_EQ(makeDxfItem(310, DxfValue::ofString(L"0aFF")).value.binary, (std::vector<std::uint8_t>{0x0A, 0xFF}));

  // A real under a point code is the point's x; a point under a real its x.
  const auto p = makeDxfItem(10, DxfValue::ofReal(3.0)).value;
  EXPECT_EQ(p.type, DxfValueType::Point);
  EXPECT_EQ(p.coords[0], 3.0);
  EXPECT_EQ(makeDxfItem(40, DxfValue::ofPoint(7, 8, 9, 3)).value.coords[0], 7.0);
}

TEST(DxfItem, TextRoundTripsInTheCLocale)
{
  const double values[] = {0.0, 1.0, -2.5, 0.1, 1.0 / 3.0, 1e300, 5e-324, 123456789.125,
                           std::numeric_limits<double>::max()};
  for (double v : values) {
    const std::string text = plat::dxfRealText(v);
    double back = std::nan("");
    ASSERT_TRUE(plat::dxfParseReal(text, back)) << text;
    EXPECT_EQ(back, v) << text;
    EXPECT_NE(text.find_first_of(".e"), std::string::npos) << text;
  }
  EXPECT_EQ(plat::dxfRealText(1.0), "1.0");
  EXPECT_EQ(plat::dxfRealText(0.1), "0.1");

  double d = 7;
  EXPECT_FALSE(plat::dxfParseReal("1,5", d));
  EXPECT_FALSE(plat::dxfParseReal("", d));
  EXPECT_EQ(d, 7);
  std::int64_t i = 0;
  EXPECT_TRUE(plat::dxfParseInteger(" +42 ", i));
  EXPECT_EQ(i, 42);
  EXPECT_FALSE(plat::dxfParseInteger("4x", i));
  std::vector<std::uint8_t> bytes;
  EXPECT_FALSE(plat::dxfParseHex("ABC", bytes));
  EXPECT_FALSE(plat::dxfParseHex("GG", bytes));

  using Lines = std::vector<std::pair<int, std::string>>;
  EXPECT_EQ(plat::dxfItemLines(makeDxfItem(10, DxfValue::ofPoint(1, 2.5, 3, 3))),
            (Lines{{10, "1.0"}, {20, "2.5"}, {30, "3.0"}}));
  EXPECT_EQ(plat::dxfItemLines(makeDxfItem(11, DxfValue::ofPoint(1, 2, 0, 2))), (Lines{{11, "1.0"}, {21, "2.0"}}));
  EXPECT_EQ(plat::dxfItemLines(makeDxfItem(1, DxfValue::ofString(L"B\u00fcgel"))), (Lines{{1, "B\xc3\xbcgel"}}));
  EXPECT_EQ(plat::dxfItemLines(makeDxfItem(310, DxfValue::ofBinary({0x00, 0xAB}))), (Lines{{310, "00AB"}}));
  EXPECT_EQ(plat::dxfValueFromText(70, "-12").integer, -12);
}
