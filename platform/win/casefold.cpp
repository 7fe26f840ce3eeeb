#include "win/casefold.h"

namespace plat {
namespace {

constexpr unsigned lowerOf(unsigned u)
{
  if (u >= 'A' && u <= 'Z') return u + 32;
  if (u >= 0xC0 && u <= 0xDE && u != 0xD7) return u + 32;
  return u;
}

constexpr unsigned upperOf(unsigned u)
{
  if (u >= 'a' && u <= 'z') return u - 32;
  if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return u - 32;
  return u;
}

unsigned unitOf(wchar_t c) { return static_cast<unsigned>(c); }
unsigned unitOf(char c) { return static_cast<unsigned char>(c); }

template <typename Ch>
int compareFolded(const Ch* a, const Ch* b, std::size_t n)
{
  static const Ch empty[1] = {Ch(0)};
  if (!a) a = empty;
  if (!b) b = empty;
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned ca = lowerOf(unitOf(a[i]));
    const unsigned cb = lowerOf(unitOf(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
    if (ca == 0) return 0;
  }
  return 0;
}

template <typename S, typename F>
S mapped(const S& text, F f)
{
  S out(text);
  for (auto& c : out) c = f(c);
  return out;
}

}  // namespace

wchar_t foldCase(wchar_t c) { return static_cast<wchar_t>(lowerOf(unitOf(c))); }
char foldCase(char c) { return static_cast<char>(lowerOf(unitOf(c))); }
wchar_t upperCase(wchar_t c) { return static_cast<wchar_t>(upperOf(unitOf(c))); }
char upperCase(char c) { return static_cast<char>(upperOf(unitOf(c))); }

std::wstring foldCase(const std::wstring& text) { return mapped(text, [](wchar_t c) { return foldCase(c); }); }
std::string foldCase(const std::string& text) { return mapped(text, [](char c) { return foldCase(c); }); }
std::wstring upperCase(const std::wstring& text) { return mapped(text, [](wchar_t c) { return upperCase(c); }); }
std::string upperCase(const std::string& text) { return mapped(text, [](char c) { return upperCase(c); }); }

int compareNoCase(const wchar_t* a, const wchar_t* b) { return compareFolded(a, b, static_cast<std::size_t>(-1)); }
int compareNoCase(const char* a, const char* b) { return compareFolded(a, b, static_cast<std::size_t>(-1)); }
int compareNoCase(const wchar_t* a, const wchar_t* b, std::size_t n) { return compareFolded(a, b, n); }
int compareNoCase(const char* a, const char* b, std::size_t n) { return compareFolded(a, b, n); }

bool equalNoCase(const std::wstring& a, const std::wstring& b)
{
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (foldCase(a[i]) != foldCase(b[i])) return false;
  return true;
}

}  // namespace plat
