#pragma once
// The groups of a DXF text as the mutators see them.
#include <cstddef>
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

}  // namespace krvfuzz
