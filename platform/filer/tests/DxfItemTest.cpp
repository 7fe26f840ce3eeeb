#include "filer/dxfitem.h"

#include <gtest/gtest.h>

#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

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

  // Whole numbers take a shorter way to their text: the same text as the
  // library's shortest form, on both sides of where the exponent form wins.
  auto libraryText = [](double v) {
    char buf[64];
    std::string s(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
    return s.find_first_of(".eEn") == std::string::npos ? s + ".0" : s;
  };
  for (int i = -120000; i <= 120000; ++i) {
    ASSERT_EQ(plat::dxfRealText(i), libraryText(i)) << i;
    // ... and so do numbers of a few decimals, and those next to them.
    if (std::abs(i) > 30000) continue;
    for (double scale : {10.0, 100.0, 1000.0, 10000.0}) {
      const double v = i / scale;
      ASSERT_EQ(plat::dxfRealText(v), libraryText(v)) << i << " / " << scale;
      ASSERT_EQ(plat::dxfRealText(std::nextafter(v, 1e300)), libraryText(std::nextafter(v, 1e300))) << v;
    }
  }
  const double edges[] = {-0.0, 99999.5, -99999.99999999999, 1e5, 1e15, 123456789.125, 99999999999.999,
                          1e11 - 0.001, 2147483648.0, -2147483649.0, 0.001, 0.0005, 0.1 + 0.2, 1e300,
                          std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                          std::nan(""), 5e-324};
  for (double v : edges) EXPECT_EQ(plat::dxfRealText(v), libraryText(v)) << v;
  // Reals spread over every magnitude, by their bits.
  std::uint64_t bits = 0x9E3779B97F4A7C15u;
  for (int i = 0; i < 100000; ++i) {
    bits ^= bits << 13, bits ^= bits >> 7, bits ^= bits << 17;
    double v = 0.0;
    std::memcpy(&v, &bits, sizeof v);
    ASSERT_EQ(plat::dxfRealText(v), libraryText(v)) << v;
    // ... and up to the largest that take the shorter way, of a few
    // decimals or of many.
    const double wide = static_cast<double>(static_cast<std::int64_t>(bits >> 11) - (std::int64_t(1) << 52)) / 4e4;
    for (double w : {wide, std::nearbyint(wide * 1000.0) / 1000.0, std::nearbyint(wide * 10.0) / 10.0})
      ASSERT_EQ(plat::dxfRealText(w), libraryText(w)) << w;
  }
  EXPECT_EQ(plat::dxfRealText(-0.0), "-0.0");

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
  // Every pair of characters inside a text reads as the usual parse reads
  // it, or not at all; a refused text leaves the bytes as they were.
  for (int first = 0; first < 256; ++first)
    for (int second = 0; second < 256; ++second) {
      const char pair[] = {char(first), char(second)};
      unsigned expected = 0;
      const auto parsed = std::from_chars(pair, pair + 2, expected, 16);
      const bool digits = parsed.ec == std::errc() && parsed.ptr == pair + 2;
      bytes = {7};
      ASSERT_EQ(plat::dxfParseHex("0a" + std::string(pair, 2) + "F0", bytes), digits) << first << ' ' << second;
      const std::vector<std::uint8_t> read = {0x0a, std::uint8_t(expected), 0xf0}, kept = {7};
      EXPECT_EQ(bytes, digits ? read : kept);
    }
  EXPECT_TRUE(plat::dxfParseHex(" 0aFF\r", bytes));
  EXPECT_FALSE(plat::dxfParseHex("0a F0", bytes));
  EXPECT_TRUE(plat::dxfParseHex("", bytes));
  EXPECT_TRUE(bytes.empty());

  using Lines = std::vector<std::pair<int, std::string>>;
  EXPECT_EQ(plat::dxfItemLines(makeDxfItem(10, DxfValue::ofPoint(1, 2.5, 3, 3))),
            (Lines{{10, "1.0"}, {20, "2.5"}, {30, "3.0"}}));
  EXPECT_EQ(plat::dxfItemLines(makeDxfItem(11, DxfValue::ofPoint(1, 2, 0, 2))), (Lines{{11, "1.0"}, {21, "2.0"}}));
  EXPECT_EQ(plat::dxfItemLines(makeDxfItem(1, DxfValue::ofString(L"B\u00fcgel"))), (Lines{{1, "B\xc3\xbcgel"}}));
  EXPECT_EQ(plat::dxfItemLines(makeDxfItem(310, DxfValue::ofBinary({0x00, 0xAB}))), (Lines{{310, "00AB"}}));
  EXPECT_EQ(plat::dxfValueFromText(70, "-12").integer, -12);
}

namespace {

// The parse of reals as it was before plain decimals were read by hand:
// digits one by one up to fifteen, else the library's parser over the text
// without its blanks and a leading plus.
bool realAsBefore(std::string_view text, double& v)
{
  static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const char* p = text.data();
  const char* const end = p + text.size();
  const bool negative = p < end && *p == '-';
  if (negative)
    ++p;
  std::uint64_t mantissa = 0;
  int digits = 0;
  int decimals = -1;
  bool plain = true;
  for (; p < end && plain; ++p) {
    const unsigned d = static_cast<unsigned>(*p - '0');
    if (d <= 9) {
      plain = ++digits <= 15;
      mantissa = mantissa * 10 + d;
      if (decimals >= 0)
        ++decimals;
    } else if (*p == '.' && decimals < 0) {
      decimals = 0;
    } else {
      plain = false;
    }
  }
  if (plain && digits > 0) {
    double r = static_cast<double>(mantissa);
    if (decimals > 0)
      r /= kPowers[decimals];
    v = negative ? -r : r;
    return true;
  }
  const auto b = text.find_first_not_of(" \t\r\n");
  if (b == std::string_view::npos)
    return false;
  std::string_view s = text.substr(b, text.find_last_not_of(" \t\r\n") - b + 1);
  if (s[0] == '+')
    s.remove_prefix(1);
  if (s.empty())
    return false;
  double r = 0.0;
  const auto res = std::from_chars(s.data(), s.data() + s.size(), r);
  if (res.ec != std::errc() || res.ptr != s.data() + s.size())
    return false;
  v = r;
  return true;
}

}  // namespace

TEST(DxfItem, RealsReadAsBeforeToTheBit)
{
  // Plain decimals at the edges of the quick way (fifteen digits, sixteen),
  // halfway cases, signs of zero, and what the quick way leaves to the
  // general parser or refuses.
  const char* const texts[] = {
      "0", "0.0", "-0.0", "-0", "0.", ".5", "-.5", "5.", "1.0", "-2.5", "0.1", "0.2", "0.3", "-0.25", "26.0",
      "4990.0", "1234.5678", "0.000000000000001", "0.0000000000000001", "999999999999999", "9999999999999999",
      "999999999999999.", "99999999999999.9", "123456789012345", "1234567890123456", "12345678901234567890",
      "9007199254740993", "0.30000000000000004", "2.2250738585072014e-308", "1e5", "1E5", "-1.5e-3", "+1.5",
      " 1.5", "1.5 ", "\t2.5\r", "inf", "nan", "-", ".", "-.", "", " ", "1..2", "1.2.3", "1,5", "--1", "+-1",
      "0x10", "1e", "1e+", "00012.500", "-000.000", "1.7976931348623157e308", "1e309", "4.9e-324",
      "3.14159265358979", "2.718281828459045", "0.1234567890123456789"};
  for (const char* text : texts) {
    double before = 7.0, now = 7.0;
    const bool readBefore = realAsBefore(text, before);
    EXPECT_EQ(plat::dxfParseReal(text, now), readBefore) << text;
    EXPECT_EQ(std::memcmp(&now, &before, sizeof now), 0) << text << ": " << now << " against " << before;
  }
}

TEST(DxfItem, ShortAndLongTextsReadAsBeforeToTheBit)
{
  // Every text of up to seven characters of digits, points, signs and a
  // letter, and of eight and nine characters from a narrower set, read as
  // the parse before the quick way and as the library reads them.
  auto check = [](const std::string& text) {
    double before = 7.0, now = 7.0;
    const bool readBefore = realAsBefore(text, before);
    ASSERT_EQ(plat::dxfParseReal(text, now), readBefore) << text;
    ASSERT_EQ(std::memcmp(&now, &before, sizeof now), 0) << text << ": " << now << " against " << before;
    // And as the library rounds it, where it reads the whole text.
    double library = 0.0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), library);
    if (res.ec == std::errc() && res.ptr == text.data() + text.size()) {
      ASSERT_EQ(std::memcmp(&now, &library, sizeof now), 0) << text << ": " << now << " against " << library;
    }
  };
  const auto every = [&](const std::string& alphabet, std::size_t length) {
    std::vector<std::size_t> at(length, 0);
    for (;;) {
      std::string text;
      for (std::size_t k : at) text += alphabet[k];
      check(text);
      std::size_t k = 0;
      while (k < length && ++at[k] == alphabet.size()) at[k++] = 0;
      if (k == length) return;
    }
  };
  for (std::size_t length = 1; length <= 7; ++length) every("09.-e/:", length);
  for (std::size_t length = 8; length <= 9; ++length) every("19.-", length);
  // Digits with a point anywhere, and signs of zero, at every length the
  // quick ways read and just past them.
  for (std::size_t digits = 1; digits <= 17; ++digits)
    for (std::size_t point = 0; point <= digits; ++point)
      for (const char* sign : {"", "-"}) {
        std::string text = sign;
        for (std::size_t k = 0; k < digits; ++k) text += char('0' + (k * 7 + digits) % 10);
        text.insert(std::strlen(sign) + point, ".");
        check(text);
        for (char& c : text) if (c >= '1' && c <= '9') c = '0';
        check(text);
      }
}

TEST(DxfItem, HexReadInLongTextsAsDigitByDigit)
{
  // Texts of every length up to 80 digits, in both cases, and one character
  // of every value at every place of a 40-digit text: the bytes are those of
  // the pairs, a text with any character that is no digit is refused and
  // leaves the bytes alone.
  std::string digits;
  for (int k = 0; k < 80; ++k) digits += "0123456789abcdefABCDEF"[(k * 5 + k / 3) % 22];
  auto pairs = [](const std::string& text) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t k = 0; k + 1 < text.size(); k += 2) {
      unsigned b = 0;
      std::from_chars(text.data() + k, text.data() + k + 2, b, 16);
      bytes.push_back(std::uint8_t(b));
    }
    return bytes;
  };
  for (std::size_t length = 0; length <= digits.size(); length += 2) {
    const std::string text = digits.substr(0, length);
    std::vector<std::uint8_t> bytes = {7};
    ASSERT_TRUE(plat::dxfParseHex(text, bytes)) << text;
    EXPECT_EQ(bytes, pairs(text)) << text;
  }
  const std::string text = digits.substr(0, 40);
  for (std::size_t at = 0; at < text.size(); ++at)
    for (int c = 0; c < 256; ++c) {
      std::string changed = text;
      changed[at] = char(c);
      const bool hex = std::isxdigit(c) != 0;
      std::vector<std::uint8_t> bytes = {7};
      ASSERT_EQ(plat::dxfParseHex(changed, bytes), hex) << at << ' ' << c;
      EXPECT_EQ(bytes, hex ? pairs(changed) : std::vector<std::uint8_t>{7}) << at << ' ' << c;
      std::vector<std::uint8_t> kept(60, 7);
      EXPECT_EQ(plat::dxfParseHexReusing(changed, kept), hex) << at << ' ' << c;
      if (hex) {
        EXPECT_EQ(kept, pairs(changed)) << at << ' ' << c;
      }
    }
  // Decoded into kept storage, longer and shorter texts in turn give their
  // own bytes only, in the room the first one made.
  std::vector<std::uint8_t> kept;
  ASSERT_TRUE(plat::dxfParseHexReusing(digits, kept));
  const std::uint8_t* const room = kept.data();
  for (std::size_t length : {80, 2, 0, 46, 78, 16, 80}) {
    const std::string text = digits.substr(0, length);
    ASSERT_TRUE(plat::dxfParseHexReusing(" " + text + "\r", kept)) << length;
    EXPECT_EQ(kept, pairs(text)) << length;
    EXPECT_EQ(kept.data(), room) << length;
  }
  for (const char* refused : {"ABC", "0a F0", "0aG0"})
    EXPECT_FALSE(plat::dxfParseHexReusing(refused, kept)) << refused;
}

TEST(DxfItem, IntegersReadAsTheLibraryReadsThem)
{
  // The quick way's edges (eighteen digits, nineteen, the ends of the range
  // and past them) against the library's parse of the text without blanks
  // and a leading plus.
  const char* const texts[] = {"0", "-0", "7", "-12", "007", "+5", " 5", "5 ", "\t-5\r", "", "-", "+", "--1",
                               "+-1", "1-", "1.0", "1e3", "12a", "999999999999999999", "-999999999999999999",
                               "1000000000000000000", "9223372036854775807", "-9223372036854775808",
                               "9223372036854775808", "-9223372036854775809", "99999999999999999999"};
  for (const char* text : texts) {
    std::string_view s(text);
    const auto b = s.find_first_not_of(" \t\r\n");
    s = b == std::string_view::npos ? std::string_view() : s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    std::int64_t expected = 5, read = 5;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), expected);
    const bool parsed = !s.empty() && res.ec == std::errc() && res.ptr == s.data() + s.size();
    EXPECT_EQ(plat::dxfParseInteger(text, read), parsed) << text;
    EXPECT_EQ(read, parsed ? expected : 5) << text;
  }
}
