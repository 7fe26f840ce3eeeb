// Axis names and the packed words of project-database keys.
#include "ztbaxis.h"
#include "axis/axis_assert.h"

#include <cstring>
#include <stdexcept>

namespace krv {
namespace ztbaxis {

namespace {

const char* const kBlanks = " \t\r\n";

// The first character goes into the lowest byte and short text is filled up with blanks: "A1"
// gives 0x20203141. Text past the fourth character is dropped, so "ABCDE" and "ABCD" pack to the
// same word.
int pack(const std::string& text)
{
  std::uint32_t word = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    // Going through unsigned char keeps a character above 0x7f from being sign-extended into the
    // higher bytes.
    const unsigned char c = i < text.size() ? static_cast<unsigned char>(text[i]) : 0x20;
    word |= static_cast<std::uint32_t>(c) << (8 * i);
  }
  return static_cast<int>(word);
}

std::string unpack(int packed)
{
  const std::uint32_t word = static_cast<std::uint32_t>(packed);
  std::string text(4, ' ');
  for (std::size_t i = 0; i < 4; ++i) text[i] = static_cast<char>((word >> (8 * i)) & 0xff);
  return text;
}

}  // namespace

int kwl(const std::string& name)
{
  return kwl_and_subid(name).first;
}

// The first dot divides the name: "A1.B" gives the word of "A1" and 'B'. A name without a dot gets
// 0 as its letter.
std::pair<int, char> kwl_and_subid(const std::string& name)
{
  if (name.empty()) {
    VURN_AXIS_RAISE("!name.empty()");
    return {0, 0};
  }
  const std::size_t p = name.find('.');
  if (p == std::string::npos) return {pack(name), 0};
  if (p == 0) VURN_AXIS_RAISE("p > 0").debug("Axis name cannot start with '.'!");
  if (p == name.size() - 1) VURN_AXIS_RAISE("p < name.size()-1").debug("Axis name cannot end with '.'!");
  const std::string axisName = name.substr(0, p);
  if (p + 1 >= name.size()) throw std::out_of_range("invalid string position");
  const char letter = name[p + 1];
  if (axisName.empty()) VURN_AXIS_RAISE("!axisName.empty()");
  return {pack(axisName), letter};
}

// Only key.second holds the name. The padding added by pack is cut off again: 0x20203141 unpacks
// to "A1" and two blanks, and comes back as "A1". A word of blanks gives an empty name.
std::string name(const std::pair<int, int>& key)
{
  std::string text = unpack(key.second);
  const std::size_t last = text.find_last_not_of(kBlanks);
  text.erase(last == std::string::npos ? 0 : last + 1);
  return text;
}

std::string name(const std::pair<int, int>& key, char sub)
{
  return name(name(key), sub);
}

std::string name(const std::string& axisName, char sub)
{
  // A letter of 0 means a primary axis, as in kwl_and_subid. The cast makes bytes above 0x7f
  // negative whether or not plain char is signed.
  if (static_cast<signed char>(sub) <= 0) return axisName;
  return axisName + "." + sub;
}

namespace placement {

std::string idp(const tagZTB_AXIS_PLC& record)
{
  std::string text = unpack(record.idp);
  // Without a NUL, find gives npos, which erase would reject with an exception; min turns it into
  // the length, and nothing is cut.
  text.erase(std::min(text.find('\0'), text.size()));
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string::npos) return std::string();
  const std::size_t last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

std::string idp(const Blob& b)
{
  if (b.len < kPlacementRecordSize || !b.data) {
    VURN_AXIS_RAISE("b.size() >= sizeof(typeZTB_AXIS_PLC)")
        .printValue(b.len, "b.size()")
        .printValue(kPlacementRecordSize, "sizeof(typeZTB_AXIS_PLC)");
    return std::string();
  }
  typeZTB_AXIS_PLC record;
  // The bytes are copied into a local record because b.data need not be aligned for it.
  std::memcpy(&record, b.data, sizeof(record));
  return idp(record);
}

}  // namespace placement

}  // namespace ztbaxis
}  // namespace krv
