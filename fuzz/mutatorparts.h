#pragma once
// What the mutators share: the groups of a DXF text as they see them, a
// pick among values and a word of a binary file.
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// The little-endian 32-bit word at `at`; 0 past the end.
inline std::uint32_t u32At(const std::vector<std::uint8_t>& file, std::size_t at)
{
  std::uint32_t v = 0;
  if (at + 4 <= file.size()) std::memcpy(&v, file.data() + at, 4);
  return v;
}

}  // namespace krvfuzz
