#include "svgnumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

// Numbers of the SVG writer (see svgnumber.h).

namespace plat::gi::detail {

namespace {

using Wide = unsigned __int128;

constexpr std::uint64_t kPowersOfTen[20] = {1ull,
                                            10ull,
                                            100ull,
                                            1000ull,
                                            10000ull,
                                            100000ull,
                                            1000000ull,
                                            10000000ull,
                                            100000000ull,
                                            1000000000ull,
                                            10000000000ull,
                                            100000000000ull,
                                            1000000000000ull,
                                            10000000000000ull,
                                            100000000000000ull,
                                            1000000000000000ull,
                                            10000000000000000ull,
                                            100000000000000000ull,
                                            1000000000000000000ull,
                                            10000000000000000000ull};

// 10^0 .. 10^17 as doubles: all of them exact.
constexpr double kPowersOfTenReal[18] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,
                                         1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17};

// Whether the exact product of magnitude and unit, which rounds to the
// half `rounded` above q, goes up to q + 1: its rounding error decides, an
// exact half goes to the even one.
__attribute__((noinline)) bool tieRoundsUp(double magnitude, double unit, double rounded, std::uint64_t q)
{
  const double error = std::fma(magnitude, unit, -rounded);
  return error > 0.0 || (error == 0.0 && (q & 1) != 0);
}

// v times 10^decimals rounded to the nearest whole number, a tie to the
// even one, worked out exactly on v's binary value; false when that does
// not fit in 64 bits.
bool scaled(double v, int decimals, std::uint64_t& whole)
{
  // Most numbers of a drawing: the product rounded to a double lies below
  // 2^52, where the halves between whole numbers are doubles too. The exact
  // product then lies on the same side of a half as the rounded one, unless
  // that is the half itself: there the product's rounding error decides.
  const double magnitude = std::fabs(v);
  const double unit = kPowersOfTenReal[decimals];
  const double rounded = magnitude * unit;
  if (rounded < 4503599627370496.0) {
    // Through signed integers, which convert in one instruction: the
    // product is not negative and below 2^52.
    const auto truncated = static_cast<std::int64_t>(rounded);
    std::uint64_t q = static_cast<std::uint64_t>(truncated);
    const double rest = rounded - static_cast<double>(truncated);
    if (rest > 0.5) {
      ++q;
    } else if (rest == 0.5 && tieRoundsUp(magnitude, unit, rounded, q)) {
      ++q;
    }
    whole = q;
    return true;
  }
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  std::uint64_t mantissa = bits & ((std::uint64_t(1) << 52) - 1);
  int exponent = -1074;
  if (biased != 0) {
    mantissa |= std::uint64_t(1) << 52;
    exponent = biased - 1075;
  }
  // mantissa < 2^53 and 10^17 < 2^57: the product is below 2^110.
  const Wide product = Wide(mantissa) * kPowersOfTen[decimals];
  Wide q;
  if (exponent >= 0) {
    if (exponent >= 18)
      return false;
    q = product << exponent;
  } else if (-exponent >= 111) {
    q = 0;  // below a half
  } else {
    const int shift = -exponent;
    q = product >> shift;
    const Wide rest = product & ((Wide(1) << shift) - 1);
    const Wide half = Wide(1) << (shift - 1);
    if (rest > half || (rest == half && (q & 1) != 0))
      ++q;
  }
  if (q >> 64 != 0)
    return false;
  whole = static_cast<std::uint64_t>(q);
  return true;
}

constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the digits of n so that they end just before `end`, at least
// `least` of them (leading zeros added); answers where they begin.
char* digitsBefore(char* end, std::uint64_t n, int least)
{
  char* p = end;
  while (n >= 10000) {
    const std::uint64_t q = n / 10000;
    const auto four = static_cast<std::uint32_t>(n - q * 10000);
    n = q;
    const std::uint32_t high = four / 100, low = four - high * 100;
    p -= 4;
    std::memcpy(p, kPairs + high * 2, 2);
    std::memcpy(p + 2, kPairs + low * 2, 2);
  }
  if (n >= 100) {
    const auto low = static_cast<std::uint32_t>(n % 100);
    n /= 100;
    p -= 2;
    std::memcpy(p, kPairs + low * 2, 2);
  }
  if (n >= 10) {
    p -= 2;
    std::memcpy(p, kPairs + n * 2, 2);
  } else {
    *--p = static_cast<char>('0' + n);
  }
  while (end - p < least)
    *--p = '0';
  return p;
}

// The general way, for numbers the quick one cannot hold.
std::size_t writeAnyNumber(char* buf, double v, int decimals)
{
  std::size_t n = 0;
  const std::to_chars_result done =
      std::isfinite(v) ? std::to_chars(buf, buf + kNumberRoom - 1, v, std::chars_format::fixed, decimals)
                       : std::to_chars_result{buf, std::errc::value_too_large};
  if (done.ec == std::errc()) {
    n = static_cast<std::size_t>(done.ptr - buf);
  } else {
    std::snprintf(buf, kNumberRoom, "%.*f", decimals, v);
    n = std::strlen(buf);
  }
  if (std::memchr(buf, '.', n) != nullptr) {
    while (n > 0 && buf[n - 1] == '0')
      --n;
    if (n > 0 && buf[n - 1] == '.')
      --n;
  }
  if (n == 2 && buf[0] == '-' && buf[1] == '0') {
    buf[0] = '0';
    n = 1;
  }
  return n;
}

// The general way: any number of decimals, any value.
__attribute__((noinline)) std::size_t generalNumber(char* out, double v, int decimals)
{
  std::uint64_t whole = 0;
  if (!std::isfinite(v) || !scaled(v, decimals, whole))
    return writeAnyNumber(out, v, decimals);
  if (whole == 0) {
    *out = '0';
    return 1;
  }
  // The fraction's trailing zeros go first.
  int fraction = decimals;
  while (fraction >= 4 && whole % 10000 == 0) {
    whole /= 10000;
    fraction -= 4;
  }
  while (fraction >= 1 && whole % 10 == 0) {
    whole /= 10;
    --fraction;
  }
  // The digits, the integer part at least one, the point before the last
  // `fraction` of them. Both parts are copied in pieces of a fixed size:
  // the room of `digits` and of `out` holds them.
  char digits[48];
  char* const end = digits + 24;
  const char* first = digitsBefore(end, whole, fraction + 1);
  const std::size_t integer = static_cast<std::size_t>(end - first) - static_cast<std::size_t>(fraction);
  char* at = out;
  *at = '-';
  at += std::signbit(v) ? 1 : 0;
  std::memcpy(at, first, 24);
  at += integer;
  if (fraction > 0) {
    *at++ = '.';
    std::memcpy(at, end - fraction, 24);
    at += fraction;
  }
  return static_cast<std::size_t>(at - out);
}

// The whole part of a number of at least 100, from `at` on; answers where
// it ends. Writes at most 24 characters beyond what it answers.
__attribute__((noinline)) char* longWholeDigits(char* at, std::uint64_t n)
{
  char digits[48];
  char* const end = digits + 24;
  const char* first = digitsBefore(end, n, 1);
  std::memcpy(at, first, 24);
  return at + (end - first);
}

constexpr std::uint64_t kZeroDigits = 0x3030303030303030ull;  // "00000000"

// A number of `Decimals` (at most 8) decimals, written as generalNumber
// writes it: the common numbers of a drawing, their product with the unit
// below 2^52, the whole part and the fraction written apart; the others
// through generalNumber.
template <int Decimals>
std::size_t quickNumber(char* out, double v)
{
  static_assert(Decimals >= 0 && Decimals <= 8, "a fraction of at most eight digits");
  constexpr std::uint64_t unit = kPowersOfTen[Decimals];
  // As scaled() does.
  const double magnitude = std::fabs(v);
  const double rounded = magnitude * kPowersOfTenReal[Decimals];
  if (!(rounded < 4503599627370496.0))
    return generalNumber(out, v, Decimals);
  const auto truncated = static_cast<std::int64_t>(rounded);
  std::uint64_t whole = static_cast<std::uint64_t>(truncated);
  const double rest = rounded - static_cast<double>(truncated);
  if (rest > 0.5 || (rest == 0.5 && tieRoundsUp(magnitude, kPowersOfTenReal[Decimals], rounded, whole)))
    ++whole;
  if (whole == 0) {
    *out = '0';
    return 1;
  }
  char* at = out;
  *at = '-';
  at += std::signbit(v) ? 1 : 0;
  const std::uint64_t integer = whole / unit;
  auto fraction = static_cast<std::uint32_t>(whole - integer * unit);
  if (integer < 10) {
    *at++ = static_cast<char>('0' + integer);
  } else if (integer < 100) {
    std::memcpy(at, kPairs + integer * 2, 2);
    at += 2;
  } else if (integer < 10000) {
    const auto high = static_cast<std::uint32_t>(integer) / 100;
    const auto low = static_cast<std::uint32_t>(integer) - high * 100;
    if (high < 10) {
      *at++ = static_cast<char>('0' + high);
    } else {
      std::memcpy(at, kPairs + high * 2, 2);
      at += 2;
    }
    std::memcpy(at, kPairs + low * 2, 2);
    at += 2;
  } else {
    at = longWholeDigits(at, integer);
  }
  if (Decimals == 0 || fraction == 0)
    return static_cast<std::size_t>(at - out);
  // The fraction as eight digits (zeros after it), worked out in one word,
  // a byte a digit, the first in the lowest byte: halves of four digits in
  // its 32-bit halves, pairs in each 16 bits, digits in each byte. The
  // fraction's trailing zeros and those after it are the word's zero bytes
  // at its top (the fraction holds a digit other than zero).
  static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the first character in the lowest byte");
  const std::uint32_t eight = fraction * static_cast<std::uint32_t>(kPowersOfTen[8 - Decimals]);
  const std::uint32_t firstFour = eight / 10000;
  std::uint64_t word = firstFour | (std::uint64_t(eight - firstFour * 10000) << 32);
  // n / 100 is n * 10486 >> 20 for n below 10^4, n / 10 is n * 103 >> 10
  // for n below 100; no lane reaches the next.
  const std::uint64_t hundreds = ((word * 10486) >> 20) & 0x0000007F0000007Full;
  word = hundreds | ((word - hundreds * 100) << 16);
  const std::uint64_t tens = ((word * 103) >> 10) & 0x000F000F000F000Full;
  word = tens | ((word - tens * 10) << 8);
  static_assert(sizeof(unsigned long long) == sizeof word, "a 64-bit word");
  const auto shown = 8u - static_cast<unsigned>(__builtin_clzll(word)) / 8u;
  word |= kZeroDigits;
  *at = '.';
  std::memcpy(at + 1, &word, sizeof word);
  return static_cast<std::size_t>(at + 1 + shown - out);
}

template <int Decimals>
std::size_t generalNumberOf(char* out, double v)
{
  return generalNumber(out, v, Decimals);
}

}  // namespace

NumberWriter numberWriter(int decimals)
{
  static constexpr NumberWriter kWriters[18] = {
      quickNumber<0>,       quickNumber<1>,       quickNumber<2>,       quickNumber<3>,       quickNumber<4>,
      quickNumber<5>,       quickNumber<6>,       quickNumber<7>,       quickNumber<8>,       generalNumberOf<9>,
      generalNumberOf<10>,  generalNumberOf<11>,  generalNumberOf<12>,  generalNumberOf<13>,  generalNumberOf<14>,
      generalNumberOf<15>,  generalNumberOf<16>,  generalNumberOf<17>};
  return kWriters[std::clamp(decimals, 0, 17)];
}

std::size_t writeNumber(char* out, double v, int decimals)
{
  switch (decimals) {
  case 0: return quickNumber<0>(out, v);
  case 1: return quickNumber<1>(out, v);
  case 2: return quickNumber<2>(out, v);
  case 3: return quickNumber<3>(out, v);
  case 4: return quickNumber<4>(out, v);
  case 5: return quickNumber<5>(out, v);
  case 6: return quickNumber<6>(out, v);
  case 7: return quickNumber<7>(out, v);
  case 8: return quickNumber<8>(out, v);
  default: return generalNumber(out, v, std::clamp(decimals, 0, 17));
  }
}

}  // namespace plat::gi::detail
