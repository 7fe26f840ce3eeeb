// The file utility: the operating system's attribute query and deletion, and
// a text-mode read converted through the global locale.
#include "fileutil.h"

#include "win/files.h"

#include <cwchar>
#include <fstream>
#include <locale>
#include <optional>

namespace krv {
namespace filesystem {

bool file::exists(const krv::path& p)
{
  if (p.fullName.empty())
    return false;
  return GetFileAttributesW(p.fullName.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool file::remove(const krv::path& p)
{
  if (!exists(p))
    return false;
  return DeleteFileW(p.fullName.c_str()) != 0;
}

namespace {

// One byte as a wide character of the locale; false when it has none.
bool widen(const std::locale& loc, bool classic, char byte, wchar_t& out)
{
  if (classic) {
    out = static_cast<wchar_t>(static_cast<unsigned char>(byte));
    return true;
  }
  const wchar_t w = std::use_facet<std::ctype<wchar_t>>(loc).widen(byte);
  if (static_cast<std::wint_t>(w) == WEOF)
    return false;
  out = w;
  return true;
}

}  // namespace

std::wstring file::get_contents_as_text(const krv::path& p, std::uint32_t flags)
{
  std::wstring result;
  if (!exists(p))
    return result;
  const std::optional<std::wstring> found = plat::findPathIgnoringCase(p.fullName);
  if (!found)
    return result;
  std::ifstream in(plat::fileSystemPath(*found), std::ios::in | std::ios::binary);
  if (!in)
    return result;
  const std::locale loc;
  const bool classic = loc == std::locale::classic();
  const bool join = (flags & kJoinLines) != 0;

  std::string raw;
  bool stopped = false;
  while (!stopped && std::getline(in, raw)) {
    // Text mode: a carriage return before the line feed is not part of the line.
    if (!raw.empty() && raw.back() == '\r' && !in.eof())
      raw.pop_back();
    std::wstring line;
    for (char byte : raw) {
      wchar_t w;
      if (!widen(loc, classic, byte, w)) {
        stopped = true;
        break;
      }
      line += w;
    }
    if (join || result.empty())
      result += line;
    else
      result += L"\n" + line;
  }
  return result;
}

}  // namespace filesystem
}  // namespace krv
