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
std::u16string toUtf16(const std::wstring& wide);
std::wstring fromUtf16(const std::u16string& utf16);
// The same for `units` UTF-16 code units stored little-endian at bytes.
std::wstring fromUtf16Le(const unsigned char* bytes, std::size_t units);
}  // namespace plat
