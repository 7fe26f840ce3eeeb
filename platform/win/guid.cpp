/*
 * Converts a GUID to and from its 38-character text form in braces. Both directions handle Data1
 * to Data3 as numbers with the highest digits first, so the text does not depend on the machine's
 * byte order. Writing gives upper-case digits, while reading takes either case.
 */
#include "win/guid.h"

#include <cstdio>

namespace plat {

std::wstring guidToString(const GUID& g)
{
  // The text has 38 characters, so it fits with its terminator.
  char text[40];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                static_cast<unsigned>(g.Data1), static_cast<unsigned>(g.Data2),
                static_cast<unsigned>(g.Data3), g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3],
                g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
  // The text is pure ASCII, so each char widens to the same character.
  return std::wstring(text, text + 38);
}

bool guidFromString(std::wstring_view text, GUID& guid)
{
  // {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}
  if (text.size() != 38 || text[0] != L'{' || text[37] != L'}') return false;
  // The bytes are gathered here first, so guid stays unchanged when the text turns out to be
  // malformed.
  unsigned char bytes[16];
  std::size_t b = 0;
  for (std::size_t i = 1; i < 37;) {
    // These are the hyphen positions. Each group between them has an even number of digits, so a
    // pair never runs across a hyphen.
    if (i == 9 || i == 14 || i == 19 || i == 24) {
      if (text[i] != L'-') return false;
      ++i;
      continue;
    }
    int value = 0;
    for (int k = 0; k < 2; ++k) {
      const wchar_t c = text[i + k];
      int d;
      if (c >= L'0' && c <= L'9') d = c - L'0';
      else if (c >= L'a' && c <= L'f') d = c - L'a' + 10;
      else if (c >= L'A' && c <= L'F') d = c - L'A' + 10;
      else return false;
      // "7F" gives 7 * 16 + 15 = 127.
      value = value * 16 + d;
    }
    bytes[b++] = static_cast<unsigned char>(value);
    i += 2;
  }
  guid.Data1 = (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16) |
               (std::uint32_t(bytes[2]) << 8) | bytes[3];
  guid.Data2 = static_cast<std::uint16_t>((bytes[4] << 8) | bytes[5]);
  guid.Data3 = static_cast<std::uint16_t>((bytes[6] << 8) | bytes[7]);
  for (int k = 0; k < 8; ++k) guid.Data4[k] = bytes[8 + k];
  return true;
}

}  // namespace plat
