#include "hexdigits.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#define KRV_HEX_AVX2 1
#endif

// Hexadecimal digits into bytes. Proxy graphics come as many long lines of
// hex text, so the wide registers decode most of them.

namespace plat::detail {

namespace {

// The value of each character as a hexadecimal digit, 16 for none.
struct HexDigits {
  std::uint8_t value[256];
  constexpr HexDigits() : value()
  {
    for (int c = 0; c < 256; ++c)
      value[c] = c >= '0' && c <= '9'   ? std::uint8_t(c - '0')
                 : c >= 'a' && c <= 'f' ? std::uint8_t(c - 'a' + 10)
                 : c >= 'A' && c <= 'F' ? std::uint8_t(c - 'A' + 10)
                                        : std::uint8_t(16);
  }
};
constexpr HexDigits kHexDigits;

// Bytes from pairs of hexadecimal digits, through the table; false at the
// first character that is not a digit.
bool hexPairs(const unsigned char* in, std::size_t count, std::uint8_t* out)
{
  for (std::size_t i = 0; i < count; ++i) {
    const unsigned high = kHexDigits.value[in[2 * i]];
    const unsigned low = kHexDigits.value[in[2 * i + 1]];
    if ((high | low) & 16u) return false;
    out[i] = static_cast<std::uint8_t>(high << 4 | low);
  }
  return true;
}

#if defined(__SSE2__)
// The bytes of sixteen hexadecimal digits, one in the low half of each
// 16-bit lane; `digits` marks the characters that are digits.
__m128i hexLanes(const unsigned char* in, __m128i& digits)
{
  const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
  // Signed comparisons: characters from 0x80 on compare below '0'.
  const __m128i digit = _mm_and_si128(_mm_cmpgt_epi8(c, _mm_set1_epi8('0' - 1)), _mm_cmplt_epi8(c, _mm_set1_epi8('9' + 1)));
  // Only 'A'-'F' and 'a'-'f' fall in 'a'-'f' with the lower-case bit set.
  const __m128i lower = _mm_or_si128(c, _mm_set1_epi8(0x20));
  const __m128i letter =
      _mm_and_si128(_mm_cmpgt_epi8(lower, _mm_set1_epi8('a' - 1)), _mm_cmplt_epi8(lower, _mm_set1_epi8('f' + 1)));
  digits = _mm_or_si128(digit, letter);
  // A digit's low four bits are its value; a letter's are 1 to 6, nine short.
  const __m128i nibbles = _mm_add_epi8(_mm_and_si128(c, _mm_set1_epi8(0x0F)), _mm_and_si128(letter, _mm_set1_epi8(9)));
  // Each pair of characters in a 16-bit lane: the first one's value high.
  const __m128i high = _mm_slli_epi16(_mm_and_si128(nibbles, _mm_set1_epi16(0x00FF)), 4);
  return _mm_or_si128(high, _mm_srli_epi16(nibbles, 8));
}

// Sixteen bytes from thirty-two digits; false when a character is none.
bool hexThirtyTwo(const unsigned char* in, std::uint8_t* out)
{
  __m128i firstDigits, secondDigits;
  const __m128i first = hexLanes(in, firstDigits);
  const __m128i second = hexLanes(in + 16, secondDigits);
  if (_mm_movemask_epi8(_mm_and_si128(firstDigits, secondDigits)) != 0xFFFF) return false;
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(first, second));
  return true;
}

// Eight bytes from sixteen digits; false when a character is none.
bool hexSixteen(const unsigned char* in, std::uint8_t* out)
{
  __m128i digits;
  const __m128i lanes = hexLanes(in, digits);
  if (_mm_movemask_epi8(digits) != 0xFFFF) return false;
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(lanes, lanes));
  return true;
}

bool hexBytesSse2(const unsigned char* in, std::size_t n, std::uint8_t* out)
{
  std::size_t done = 0;
  for (; done + 16 <= n; done += 16)
    if (!hexThirtyTwo(in + 2 * done, out + done)) return false;
  for (; done + 8 <= n; done += 8)
    if (!hexSixteen(in + 2 * done, out + done)) return false;
  // The rest of a long text as its last sixteen digits, some read twice.
  if (done < n && n >= 8) {
    if (!hexSixteen(in + 2 * (n - 8), out + n - 8)) return false;
    done = n;
  }
  return hexPairs(in + 2 * done, n - done, out + done);
}
#endif

#if defined(KRV_HEX_AVX2)
// The values of thirty-two hexadecimal digits, one a byte; `kinds` is 0
// for the characters that are no digit. A character's halves look up its
// kinds: by the high half 1 for the row of '0'-'9', 2 for the rows of the
// letters; by the low half 1 for 0-9, 2 for 1-6: the two share a bit for a
// digit only. A character from 0x80 on has a high half with none.
__attribute__((target("avx2"))) inline __m256i hexNibbles(const unsigned char* in, __m256i& kinds)
{
  const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in));
  const __m256i halves = _mm256_set1_epi8(0x0F);
  const __m256i low = _mm256_and_si256(c, halves);
  const __m256i high = _mm256_and_si256(_mm256_srli_epi16(c, 4), halves);
  const __m256i byHigh = _mm256_setr_epi8(0, 0, 0, 1, 2, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0,  //
                                          0, 0, 0, 1, 2, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  const __m256i byLow = _mm256_setr_epi8(1, 3, 3, 3, 3, 3, 3, 1, 1, 1, 0, 0, 0, 0, 0, 0,  //
                                         1, 3, 3, 3, 3, 3, 3, 1, 1, 1, 0, 0, 0, 0, 0, 0);
  kinds = _mm256_and_si256(_mm256_shuffle_epi8(byHigh, high), _mm256_shuffle_epi8(byLow, low));
  // A digit's low half is its value; a letter's is 1 to 6, nine short.
  const __m256i letterAdds = _mm256_setr_epi8(0, 0, 0, 0, 9, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0,  //
                                              0, 0, 0, 0, 9, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  return _mm256_add_epi8(low, _mm256_shuffle_epi8(letterAdds, high));
}

// Thirty-two bytes from sixty-four digits; false when a character is none.
__attribute__((target("avx2"))) inline bool hexSixtyFour(const unsigned char* in, std::uint8_t* out)
{
  __m256i firstKinds, secondKinds;
  const __m256i first = hexNibbles(in, firstKinds);
  const __m256i second = hexNibbles(in + 32, secondKinds);
  const __m256i none = _mm256_cmpeq_epi8(_mm256_min_epu8(firstKinds, secondKinds), _mm256_setzero_si256());
  if (!_mm256_testz_si256(none, none)) return false;
  // Each pair of values in a 16-bit lane: the first one times 16 plus the second.
  const __m256i pairs = _mm256_set1_epi16(0x0110);
  const __m256i packed = _mm256_packus_epi16(_mm256_maddubs_epi16(first, pairs), _mm256_maddubs_epi16(second, pairs));
  // The packing works within each half: the middle quarters change places.
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_permute4x64_epi64(packed, 0xD8));
  return true;
}

__attribute__((target("avx2"))) bool hexBytesAvx2(const unsigned char* in, std::size_t n, std::uint8_t* out)
{
  if (n < 32) return hexBytesSse2(in, n, out);
  std::size_t done = 0;
  for (; done + 32 <= n; done += 32)
    if (!hexSixtyFour(in + 2 * done, out + done)) return false;
  // The rest as the last sixty-four digits, some read twice.
  return done == n || hexSixtyFour(in + 2 * (n - 32), out + n - 32);
}

bool hasAvx2()
{
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}
#endif

}  // namespace

bool hexWayAvailable(HexWay way)
{
  switch (way) {
  case HexWay::Table: return true;
#if defined(__SSE2__)
  case HexWay::Sse2: return true;
#endif
#if defined(KRV_HEX_AVX2)
  case HexWay::Avx2: return hasAvx2();
#endif
  default: return false;
  }
}

bool hexBytesBy(HexWay way, const unsigned char* in, std::size_t n, std::uint8_t* out)
{
  switch (way) {
#if defined(__SSE2__)
  case HexWay::Sse2: return hexBytesSse2(in, n, out);
#endif
#if defined(KRV_HEX_AVX2)
  case HexWay::Avx2: return hexBytesAvx2(in, n, out);
#endif
  default: return hexPairs(in, n, out);
  }
}

namespace {

using HexDecoder = bool (*)(const unsigned char* in, std::size_t n, std::uint8_t* out);

HexDecoder quickestDecoder()
{
#if defined(KRV_HEX_AVX2)
  if (hasAvx2()) return hexBytesAvx2;
#endif
#if defined(__SSE2__)
  return hexBytesSse2;
#else
  return hexPairs;
#endif
}

// Chosen as the library is loaded; null only for a use before that.
const HexDecoder kQuickest = quickestDecoder();

}  // namespace

bool hexBytes(const unsigned char* in, std::size_t n, std::uint8_t* out)
{
  return (kQuickest != nullptr ? kQuickest : quickestDecoder())(in, n, out);
}

}  // namespace plat::detail
