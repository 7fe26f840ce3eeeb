#pragma once
// krv::filesystem::file: whether a file exists, its whole text, and deleting
// it. None of them throws for a file-system condition.
#include "zodazav_export.h"

#include "ztb.h"

#include <cstdint>
#include <string>

namespace krv {
namespace filesystem {

class ZODAZAV_EXPORT file {
public:
  // Join the lines without a separator.
  static const std::uint32_t kJoinLines = 1;

  // An existing folder counts as existing; an empty path does not.
  static bool exists(const krv::path& p);
  // The lines of the file, separated by line feeds (or joined, flag bit 0);
  // leading empty lines are dropped when separating. Empty when missing.
  static std::wstring get_contents_as_text(const krv::path& p, std::uint32_t flags);
  // True exactly when an existing file was deleted.
  static bool remove(const krv::path& p);
};

}  // namespace filesystem
}  // namespace krv
