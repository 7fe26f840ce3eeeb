#pragma once
#include "win/windef.h"
#include <cstddef>
#include <string>

// The ANSI code page of this system is Windows-1252 in both directions,
// independent of the locale. Characters it lacks become the default
// character ("?" unless one is given) and set the used-default flag.
constexpr UINT CP_ACP = 0;
constexpr UINT CP_1252 = 1252;
constexpr UINT CP_UTF8 = 65001;

int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int wideLen, LPSTR narrow,
                        int narrowLen, LPCSTR defaultChar, LPBOOL usedDefaultChar);
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR narrow, int narrowLen, LPWSTR wide,
                        int wideLen);

namespace plat {
// Whole-string forms of the two conversions above.
std::string toAnsi(const std::wstring& wide, bool* usedDefault = nullptr);
std::wstring fromAnsi(const std::string& narrow);
// UTF-8 / UTF-16 helpers for file formats.
std::string toUtf8(const std::wstring& wide);
std::wstring fromUtf8(const std::string& utf8);
// UTF-8 that keeps every byte, for names of the file system and the texts
// that carry them (messages naming a path): valid UTF-8 is decoded strictly,
// and each byte outside a valid sequence becomes U+DC80..U+DCFF (a half of a
// surrogate pair, never a character of a valid text), which turns back into
// that byte; so does U+DC5C into a backslash (a path's wide form writes a
// backslash that is part of a name so, see plat::widePath). Other characters
// UTF-8 cannot hold become U+FFFD, as with toUtf8.
std::string toUtf8KeepingBytes(const std::wstring& wide);
std::wstring fromUtf8KeepingBytes(const std::string& bytes);
constexpr wchar_t kNameBackslash = 0xDC5C;
std::u16string toUtf16(const std::wstring& wide);
// The UTF-16 units of one wide character into units, and their count: two
// for a character beyond the basic plane, U+FFFD for one UTF-16 cannot hold.
inline int utf16Units(wchar_t w, char16_t (&units)[2])
{
  auto u = static_cast<char32_t>(w);
  if (u >= 0x10000 && u <= 0x10FFFF) {
    u -= 0x10000;
    units[0] = static_cast<char16_t>(0xD800 + (u >> 10));
    units[1] = static_cast<char16_t>(0xDC00 + (u & 0x3FF));
    return 2;
  }
  units[0] = static_cast<char16_t>(u > 0x10FFFF ? 0xFFFD : u);
  return 1;
}
std::wstring fromUtf16(const std::u16string& utf16);
// The same for `units` UTF-16 code units stored little-endian at bytes.
std::wstring fromUtf16Le(const unsigned char* bytes, std::size_t units);
}  // namespace plat
