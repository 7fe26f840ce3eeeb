#include "../hexdigits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

using plat::detail::HexWay;

namespace {

// What each way gives for a text: whether it takes it, and the bytes.
struct Decoded {
  bool taken = false;
  std::vector<std::uint8_t> bytes;
};

// Decoded into room with bytes to spare after it, which must stay as they
// were; the bytes of a refused text are not compared.
Decoded decode(HexWay way, const std::string& text)
{
  constexpr std::uint8_t kSpare = 0xA5;
  const std::size_t n = text.size() / 2;
  std::vector<std::uint8_t> room(n + 40, kSpare);
  Decoded d;
  d.taken = plat::detail::hexBytesBy(way, reinterpret_cast<const unsigned char*>(text.data()), n, room.data());
  EXPECT_TRUE(std::all_of(room.begin() + static_cast<std::ptrdiff_t>(n), room.end(),
                          [](std::uint8_t b) { return b == kSpare; }))
      << "written past the bytes of " << text;
  if (d.taken)
    d.bytes.assign(room.begin(), room.begin() + static_cast<std::ptrdiff_t>(n));
  return d;
}

// The lengths are shared out among four tests by their rest after division
// by four, so that ctest spreads the sweep over the processors.
constexpr std::size_t kParts = 4;

class HexDigits : public ::testing::TestWithParam<std::size_t> {};
INSTANTIATE_TEST_SUITE_P(Lengths, HexDigits, ::testing::Range<std::size_t>(0, kParts));

}  // namespace

TEST_P(HexDigits, EveryWayDecodesAsTheTable)
{
  // On every length up to 100 bytes (the wide ways' steps and the rests
  // after them), a text of digits of both cases, then every character at
  // every place of the texts up to 72 bytes: each way available takes
  // what the table takes and gives its bytes.
  std::vector<HexWay> ways;
  for (HexWay way : {HexWay::Sse2, HexWay::Avx2})
    if (plat::detail::hexWayAvailable(way))
      ways.push_back(way);
  ASSERT_TRUE(plat::detail::hexWayAvailable(HexWay::Table));
#if defined(__SSE2__)
  ASSERT_FALSE(ways.empty());
#endif
  std::string digits;
  for (int k = 0; k < 200; ++k) digits += "0123456789abcdefABCDEF"[(k * 7 + k / 5) % 22];
  for (std::size_t n = GetParam(); n <= 100; n += kParts) {
    const std::string text = digits.substr(0, 2 * n);
    const Decoded expected = decode(HexWay::Table, text);
    ASSERT_TRUE(expected.taken) << n;
    for (std::size_t i = 0; i < n; ++i) {
      unsigned b = 0;
      std::from_chars(text.data() + 2 * i, text.data() + 2 * i + 2, b, 16);
      ASSERT_EQ(expected.bytes[i], b) << n << ' ' << i;
    }
    for (HexWay way : ways) {
      const Decoded got = decode(way, text);
      ASSERT_TRUE(got.taken) << int(way) << ' ' << n;
      ASSERT_EQ(got.bytes, expected.bytes) << int(way) << ' ' << n;
    }
    if (n > 72)
      continue;
    for (std::size_t at = 0; at < text.size(); ++at)
      for (int c = 0; c < 256; ++c) {
        std::string changed = text;
        changed[at] = static_cast<char>(c);
        const Decoded table = decode(HexWay::Table, changed);
        for (HexWay way : ways) {
          const Decoded got = decode(way, changed);
          ASSERT_EQ(got.taken, table.taken) << int(way) << ' ' << n << ' ' << at << ' ' << c;
          ASSERT_EQ(got.bytes, table.bytes) << int(way) << ' ' << n << ' ' << at << ' ' << c;
        }
      }
  }
}
