#pragma once
// What the mutators share: the groups of a DXF text as they see them, a
// pick among values and a word of a binary file.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace krvfuzz {

struct Group {
  int code = 0;
  std::string_view value;
  std::size_t from = 0, to = 0;  // the group's two lines in the text
};

// The group code of a line; false when it holds none.
bool parseCode(std::string_view line, int& code);
// The groups of `text` up to the first that is not one.
std::vector<Group> dxfGroups(const std::string& text);

template <class T>
const T& anyOf(const std::vector<T>& values, std::mt19937& random)
{
  return values[std::uniform_int_distribution<std::size_t>(0, values.size() - 1)(random)];
}

// The finite and huge reals a real becomes: 1e17 and 1e308, either sign.
inline const std::vector<double>& hugeFiniteReals()
{
  static const std::vector<double> values = {1e17, -1e17, 1e308, -1e308};
  return values;
}

// The reals beyond what any drawing means: not a number, either infinity,
// -1e308, 1e17 and the largest finite one.
inline const std::vector<double>& edgeReals()
{
  static const std::vector<double> values = {std::numeric_limits<double>::quiet_NaN(),
                                             std::numeric_limits<double>::infinity(),
                                             -std::numeric_limits<double>::infinity(), -1e308, 1e17,
                                             std::numeric_limits<double>::max()};
  return values;
}

// The integers an integer of `width` bits becomes: those at the edges of
// its width and beyond it; for 32 bits, those beyond 16 bits and at its
// edges.
inline const std::vector<std::int64_t>& wideIntegers(int width)
{
  static const std::vector<std::int64_t> narrow = {127, -128, 255, 256, -1};
  static const std::vector<std::int64_t> half = {32767, -32768, 65535, 40000, 65536, 70000, -1};
  static const std::vector<std::int64_t> whole = {32768, 40000, 65536, 70000, -40000, 2147483647, -2147483648LL};
  return width == 8 ? narrow : width == 16 ? half : whole;
}

// The little-endian 32-bit word at `at`; 0 past the end.
inline std::uint32_t u32At(const std::vector<std::uint8_t>& file, std::size_t at)
{
  std::uint32_t v = 0;
  if (at + 4 <= file.size()) std::memcpy(&v, file.data() + at, 4);
  return v;
}

// `value` as a little-endian 32-bit word after `out`.
inline void putU32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace krvfuzz
