#pragma once
#include <string>

// Letter case without a locale: ASCII and Latin-1 letters (U+00C0..U+00DE
// and U+00E0..U+00FE, without the multiplication and division signs) fold,
// nothing else does. The same rule holds for Windows-1252 bytes, which agree
// with Latin-1 in that range. Used for every case-insensitive name of the
// platform (registry, dictionaries, module names, CString::CompareNoCase).
namespace plat {

wchar_t foldCase(wchar_t c);  // to lower case
char foldCase(char c);
wchar_t upperCase(wchar_t c);
char upperCase(char c);

std::wstring foldCase(const std::wstring& text);
std::string foldCase(const std::string& text);
std::wstring upperCase(const std::wstring& text);
std::string upperCase(const std::string& text);

// Ordinal comparison of the folded texts: negative, 0 or positive.
// Null pointers compare as empty texts.
int compareNoCase(const wchar_t* a, const wchar_t* b);
int compareNoCase(const char* a, const char* b);
// The same on at most n characters.
int compareNoCase(const wchar_t* a, const wchar_t* b, std::size_t n);
int compareNoCase(const char* a, const char* b, std::size_t n);
bool equalNoCase(const std::wstring& a, const std::wstring& b);

}  // namespace plat
