#include "filer/dxfitem.h"

#include "hexdigits.h"

#include "win/codepage.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace plat {

namespace {

// The lowest and highest codes a type is fixed for; every other code holds
// a string.
constexpr int kLowestCode = -2;
constexpr int kHighestCode = 1071;

constexpr DxfValueType typeOfCode(int code)
{
  auto in = [code](int lo, int hi) { return code >= lo && code <= hi; };
  if (code == -1 || code == -2) return DxfValueType::ObjectId;
  if (in(10, 18) || in(110, 112) || in(210, 219) || in(1010, 1013)) return DxfValueType::Point;
  if (in(20, 59) || in(120, 149) || in(220, 239) || in(460, 469) || in(1014, 1059)) return DxfValueType::Real;
  if (in(60, 79) || in(170, 179) || in(270, 279) || in(370, 389) || in(400, 409) || in(1060, 1070))
    return DxfValueType::Int16;
  if (in(90, 99) || in(420, 429) || in(440, 459) || code == 1071) return DxfValueType::Int32;
  if (in(160, 169)) return DxfValueType::Int64;
  if (in(280, 289)) return DxfValueType::Int8;
  if (in(290, 299)) return DxfValueType::Bool;
  if (in(310, 319) || code == 1004) return DxfValueType::Binary;
  if (in(330, 369) || in(390, 399) || in(480, 481)) return DxfValueType::ObjectId;
  return DxfValueType::String;
}

// The type of every code from the lowest to the highest, looked up once a
// group rather than worked out.
struct CodeTypes {
  constexpr CodeTypes() : types()
  {
    for (int code = kLowestCode; code <= kHighestCode; ++code) types[code - kLowestCode] = typeOfCode(code);
  }
  DxfValueType types[kHighestCode - kLowestCode + 1];
};
constexpr CodeTypes kCodeTypes;

}  // namespace

DxfValueType dxfValueType(int code)
{
  if (code < kLowestCode || code > kHighestCode) return DxfValueType::String;
  return kCodeTypes.types[code - kLowestCode];
}

bool dxfIsIntegerType(DxfValueType t)
{
  return t == DxfValueType::Int8 || t == DxfValueType::Int16 || t == DxfValueType::Int32 ||
         t == DxfValueType::Int64 || t == DxfValueType::Bool;
}

std::int64_t dxfWrapInteger(DxfValueType type, std::int64_t v)
{
  const auto u = static_cast<std::uint64_t>(v);
  switch (type) {
  case DxfValueType::Int8: return static_cast<std::int8_t>(static_cast<std::uint8_t>(u));
  case DxfValueType::Int16: return static_cast<std::int16_t>(static_cast<std::uint16_t>(u));
  case DxfValueType::Int32:
  case DxfValueType::Bool: return static_cast<std::int32_t>(static_cast<std::uint32_t>(u));
  default: return v;
  }
}

const char* dxfValueTypeName(DxfValueType type)
{
  switch (type) {
  case DxfValueType::String: return "String";
  case DxfValueType::Point: return "Point";
  case DxfValueType::Real: return "Real";
  case DxfValueType::Int8: return "Int8";
  case DxfValueType::Int16: return "Int16";
  case DxfValueType::Int32: return "Int32";
  case DxfValueType::Int64: return "Int64";
  case DxfValueType::Bool: return "Bool";
  case DxfValueType::Binary: return "Binary";
  case DxfValueType::ObjectId: return "ObjectId";
  }
  return "unknown";
}

DxfValue DxfValue::ofString(std::wstring text)
{
  DxfValue v;
  v.type = DxfValueType::String;
  v.string = std::move(text);
  return v;
}

DxfValue DxfValue::ofReal(double r)
{
  DxfValue v;
  v.type = DxfValueType::Real;
  v.coords[0] = r;
  return v;
}

DxfValue DxfValue::ofPoint(double x, double y, double z, int dimension)
{
  DxfValue v;
  v.type = DxfValueType::Point;
  v.coords[0] = x;
  v.coords[1] = y;
  v.coords[2] = dimension == 2 ? 0.0 : z;
  v.dimension = dimension == 2 ? 2 : 3;
  return v;
}

DxfValue DxfValue::ofInteger(DxfValueType type, std::int64_t i)
{
  DxfValue v;
  v.type = type;
  v.integer = i;
  return v;
}

DxfValue DxfValue::ofBinary(std::vector<std::uint8_t> bytes)
{
  DxfValue v;
  v.type = DxfValueType::Binary;
  v.binary = std::move(bytes);
  return v;
}

DxfValue DxfValue::ofId(const AcDbObjectId& id)
{
  DxfValue v;
  v.type = DxfValueType::ObjectId;
  v.id = id;
  return v;
}

namespace {

bool blank(char c)
{
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The text without its leading and trailing blanks.
__attribute__((noinline)) std::string_view blanksCut(std::string_view s)
{
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string_view::npos) return {};
  const auto e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

std::string_view trimmedView(std::string_view s)
{
  if (s.empty() || (!blank(s.front()) && !blank(s.back())))
    return s;  // as values mostly are
  return blanksCut(s);
}

// A plain decimal ("-12.5") of at most 15 digits, as files mostly hold:
// its digits make an integer below 2^53 and the power of ten is exact, so
// one division rounds correctly, as the general parser does.
bool plainDecimal(std::string_view text, double& v)
{
  static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const char* p = text.data();
  const char* const end = p + text.size();
  const bool negative = p < end && *p == '-';
  if (negative)
    ++p;
  // Digits and at most one point, more than 15 digits in all left to the
  // general parser (the mantissa may have wrapped then).
  const char* const first = p;
  if (p == end || end - p > 16)
    return false;
  std::uint64_t mantissa = 0;
  const char* point = nullptr;
  for (; p < end; ++p) {
    const unsigned d = static_cast<unsigned char>(*p) - unsigned('0');
    if (d <= 9)
      mantissa = mantissa * 10 + d;
    else if (*p == '.' && point == nullptr)
      point = p;
    else
      return false;
  }
  const auto chars = static_cast<std::size_t>(end - first);
  const std::size_t digits = point != nullptr ? chars - 1 : chars;
  if (digits == 0 || digits > 15)
    return false;
  double r = static_cast<double>(mantissa);
  if (point != nullptr && point + 1 < end)
    r /= kPowers[end - point - 1];
  v = negative ? -r : r;
  return true;
}

// An integer of at most 18 digits ("-12"), as files mostly hold: it cannot
// leave the 64-bit range.
bool plainInteger(std::string_view text, std::int64_t& v)
{
  const char* p = text.data();
  const char* const end = p + text.size();
  const bool negative = p < end && *p == '-';
  if (negative)
    ++p;
  if (p == end || end - p > 18)
    return false;
  std::uint64_t n = 0;
  for (; p < end; ++p) {
    const unsigned d = static_cast<unsigned char>(*p) - unsigned('0');
    if (d > 9)
      return false;
    n = n * 10 + d;
  }
  v = negative ? -static_cast<std::int64_t>(n) : static_cast<std::int64_t>(n);
  return true;
}

// Reals and integers as the library reads them, without blanks around and
// a leading plus.
template <class Number>
__attribute__((noinline)) bool numberByLibrary(std::string_view text, Number& v)
{
  std::string_view s = trimmedView(text);
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  Number n = 0;
  const auto res = std::from_chars(s.data(), s.data() + s.size(), n);
  if (res.ec != std::errc() || res.ptr != s.data() + s.size()) return false;
  v = n;
  return true;
}

std::int64_t integerOfText(const std::string& text)
{
  std::int64_t i = 0;
  if (dxfParseInteger(text, i)) return i;
  double r = 0.0;
  if (dxfParseReal(text, r) && std::isfinite(r) && std::fabs(r) < 9.2e18) return static_cast<std::int64_t>(r);
  return 0;
}

}  // namespace

DxfItem makeDxfItem(int code, const DxfValue& value)
{
  DxfItem item;
  item.code = static_cast<std::int16_t>(code);
  const DxfValueType target = dxfValueType(code);
  if (value.type == target) {
    item.value = value;
    if (dxfIsIntegerType(target)) item.value.integer = dxfWrapInteger(target, value.integer);
    return item;
  }
  DxfValue& v = item.value;
  v.type = target;
  if (dxfIsIntegerType(target) && dxfIsIntegerType(value.type)) {
    // An integer of another width: wrapped, without going through its text.
    v.integer = dxfWrapInteger(target, value.integer);
    return item;
  }
  const std::string text = dxfValueText(value);
  switch (target) {
  case DxfValueType::String:
    v.string = value.type == DxfValueType::String ? value.string : fromUtf8(text);
    break;
  case DxfValueType::Point:
  case DxfValueType::Real:
    if (value.type == DxfValueType::Point || value.type == DxfValueType::Real) {
      v.coords[0] = value.coords[0];
    } else if (!dxfParseReal(text, v.coords[0])) {
      v.coords[0] = 0.0;
    }
    break;
  case DxfValueType::Int8:
  case DxfValueType::Int16:
  case DxfValueType::Int32:
  case DxfValueType::Int64:
  case DxfValueType::Bool:
    v.integer = dxfWrapInteger(target, integerOfText(text));
    break;
  case DxfValueType::Binary:
    if (!dxfParseHex(text, v.binary)) v.binary.clear();
    break;
  case DxfValueType::ObjectId:
    v.id.setNull();
    break;
  }
  return item;
}

namespace {

// The digits of units (under 10^15) whose last `decimals` (0 to 3) digits
// follow the point, with at least one digit before it and one after.
char* decimalChars(char* p, std::uint64_t units, int decimals, bool negative)
{
  if (negative) *p++ = '-';
  if (decimals == 0) {
    p = std::to_chars(p, p + 16, units).ptr;
    *p++ = '.';
    *p++ = '0';
    return p;
  }
  // Leading zeros up to one before the point, then the digits.
  char digits[24] = {'0', '0', '0'};
  char* const end = std::to_chars(digits + 3, digits + sizeof digits, units).ptr;
  const char* d = std::min<const char*>(digits + 3, end - decimals - 1);
  while (d < end - decimals) *p++ = *d++;
  *p++ = '.';
  while (d < end) *p++ = *d++;
  return p;
}

}  // namespace

char* dxfRealChars(char* p, double v)
{
  // Most reals of a drawing are whole or have a few decimals: where a text
  // of at most three decimals reads back to v, the one of fewest decimals is
  // v's shortest text (far below 2^50 units of its last place, no other
  // text of as many decimals reads back to v, and its exponent form is not
  // shorter), written from its digits at a fraction of the general
  // conversion's cost.
  static constexpr double kScales[] = {1.0, 10.0, 100.0, 1000.0};
  constexpr double kBelow = 1e11;  // 10^14 units of the last place at most
  const double size = std::fabs(v);
  if (size < kBelow) {
    for (int decimals = 0; decimals < 4; ++decimals) {
      // The nearest whole number of units: a candidate, taken only where it
      // reads back to v.
      const auto units = static_cast<std::uint64_t>(size * kScales[decimals] + 0.5);
      if (static_cast<double>(units) / kScales[decimals] != size) continue;
      // A whole number from 100000 on may be shorter in its exponent form.
      if (decimals == 0 && units >= 100000) break;
      return decimalChars(p, units, decimals, std::signbit(v));
    }
  }
  char* const start = p;
  p = std::to_chars(p, p + 30, v).ptr;
  if (std::find_first_of(start, p, ".eEn", ".eEn" + 4) == p) {  // "1" -> "1.0"; inf and nan stay
    *p++ = '.';
    *p++ = '0';
  }
  return p;
}

std::string dxfRealText(double v)
{
  char buf[32];
  return std::string(buf, dxfRealChars(buf, v));
}

std::string dxfValueText(const DxfValue& value)
{
  switch (value.type) {
  case DxfValueType::String: return toUtf8(value.string);
  case DxfValueType::Point:
  case DxfValueType::Real: return dxfRealText(value.coords[0]);
  case DxfValueType::Int8:
  case DxfValueType::Int16:
  case DxfValueType::Int32:
  case DxfValueType::Int64:
  case DxfValueType::Bool: return std::to_string(value.integer);
  case DxfValueType::Binary: {
    static const char digits[] = "0123456789ABCDEF";
    std::string s;
    s.reserve(value.binary.size() * 2);
    for (std::uint8_t b : value.binary) {
      s += digits[b >> 4];
      s += digits[b & 0xF];
    }
    return s;
  }
  case DxfValueType::ObjectId: {
    ACHAR buf[AcDbHandle::kStrSiz];
    AcDbHandle(dxfFiledHandle(value.id)).getIntoAsciiBuffer(buf);
    return toUtf8(buf);
  }
  }
  return {};
}

std::uint64_t dxfFiledHandle(const AcDbObjectId& id)
{
  return id.isValid() && !id.isErased() ? id.handle().value() : 0;
}

std::vector<std::pair<int, std::string>> dxfItemLines(const DxfItem& item)
{
  std::vector<std::pair<int, std::string>> lines;
  if (item.value.type == DxfValueType::Point) {
    const int n = item.value.dimension == 2 ? 2 : 3;
    for (int k = 0; k < n; ++k) lines.emplace_back(item.code + 10 * k, dxfRealText(item.value.coords[k]));
  } else {
    lines.emplace_back(item.code, dxfValueText(item.value));
  }
  return lines;
}

bool dxfParseReal(std::string_view text, double& v)
{
  // The most common value of all (a z, an angle, an extrusion's x).
  if (text.size() == 3 && text[0] == '0' && text[1] == '.' && text[2] == '0') {
    v = 0.0;
    return true;
  }
  // A whole number as writers give it ("440.0", "-12.0"): the digits before
  // the point are its value (at most 15 of them: exact as a double).
  const std::size_t n = text.size();
  if (n >= 3 && text[n - 1] == '0' && text[n - 2] == '.') {
    const char* p = text.data();
    const char* const end = p + n - 2;
    const bool negative = *p == '-';
    if (negative)
      ++p;
    if (p < end && end - p <= 15) {
      std::uint64_t whole = 0;
      for (; p < end; ++p) {
        const unsigned d = static_cast<unsigned char>(*p) - unsigned('0');
        if (d > 9)
          break;
        whole = whole * 10 + d;
      }
      if (p == end) {
        const double r = static_cast<double>(whole);
        v = negative ? -r : r;
        return true;
      }
    }
  }
  return plainDecimal(text, v) || numberByLibrary(text, v);
}

bool dxfParseInteger(std::string_view text, std::int64_t& v)
{
  return plainInteger(text, v) || numberByLibrary(text, v);
}

bool dxfParseHex(std::string_view text, std::vector<std::uint8_t>& bytes)
{
  // Decoded apart, so that a refused text leaves the bytes as they were.
  std::vector<std::uint8_t> out;
  if (!dxfParseHexReusing(text, out)) return false;
  bytes = std::move(out);
  return true;
}

bool dxfParseHexReusing(std::string_view text, std::vector<std::uint8_t>& bytes)
{
  const std::string_view s = trimmedView(text);
  if (s.size() % 2) return false;
  bytes.resize(s.size() / 2);
  return detail::hexBytes(reinterpret_cast<const unsigned char*>(s.data()), bytes.size(), bytes.data());
}

DxfValue dxfValueFromText(int code, const std::string& text)
{
  return makeDxfItem(code, DxfValue::ofString(fromUtf8(text))).value;
}

}  // namespace plat
