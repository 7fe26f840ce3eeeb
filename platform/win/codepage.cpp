#include "win/codepage.h"
#include "win/narrowloss.h"

#include <cstring>

namespace {

// Windows-1252 bytes 0x80..0x9F; zero marks the five unassigned bytes.
constexpr char32_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0};

wchar_t ansiToWide(unsigned char c)
{
  if (c >= 0x80 && c < 0xA0) {
    const char32_t u = kCp1252High[c - 0x80];
    return static_cast<wchar_t>(u ? u : c);  // unassigned bytes map to C1 controls, as Windows does
  }
  return static_cast<wchar_t>(c);
}

// Answers -1 when the code point has no Windows-1252 byte.
int wideToAnsi(wchar_t w)
{
  const auto u = static_cast<char32_t>(w);
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<int>(u);
  for (int i = 0; i < 32; ++i) {
    if (kCp1252High[i] == u && u != 0) return 0x80 + i;
  }
  if (u >= 0x80 && u < 0xA0) {
    const int idx = static_cast<int>(u - 0x80);
    if (kCp1252High[idx] == 0) return static_cast<int>(u);
  }
  return -1;
}

std::size_t lengthOf(LPCWSTR s, int len) { return len < 0 ? std::wcslen(s) + 1 : static_cast<std::size_t>(len); }
std::size_t lengthOf(LPCSTR s, int len) { return len < 0 ? std::strlen(s) + 1 : static_cast<std::size_t>(len); }

// U+FFFD for what no UTF-8 holds (a surrogate, beyond U+10FFFF).
void appendUtf8(std::string& out, char32_t u)
{
  if (u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF))
    u = 0xFFFD;
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (u >> 18));
    out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

// The texts that lost characters while counted.
struct NarrowLoss {
  bool counting = false;
  std::size_t count = 0;
  std::wstring first;
};
thread_local NarrowLoss tNarrowLoss;

void noteNarrowLoss(const wchar_t* wide, std::size_t n)
{
  NarrowLoss& loss = tNarrowLoss;
  if (!loss.counting)
    return;
  if (loss.count++ == 0)
    loss.first.assign(wide, n);
}

}  // namespace

namespace plat {

void startCountingNarrowLoss()
{
  tNarrowLoss = NarrowLoss();
  tNarrowLoss.counting = true;
}

std::size_t stopCountingNarrowLoss(std::wstring& first)
{
  const std::size_t count = tNarrowLoss.count;
  first = tNarrowLoss.first;
  tNarrowLoss = NarrowLoss();
  return count;
}

}  // namespace plat

int WideCharToMultiByte(UINT codePage, DWORD /*flags*/, LPCWSTR wide, int wideLen, LPSTR narrow,
                        int narrowLen, LPCSTR defaultChar, LPBOOL usedDefaultChar)
{
  if (!wide || wideLen == 0 || narrowLen < 0) return 0;
  const std::size_t n = lengthOf(wide, wideLen);
  std::string out;
  bool usedDefault = false;
  if (codePage == CP_UTF8) {
    out = plat::toUtf8(std::wstring(wide, n));
  } else {
    const char def = (defaultChar && *defaultChar) ? *defaultChar : '?';
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
      const int b = wideToAnsi(wide[i]);
      if (b < 0) {
        out += def;
        usedDefault = true;
      } else {
        out += static_cast<char>(b);
      }
    }
  }
  if (usedDefault)
    noteNarrowLoss(wide, n > 0 && wideLen < 0 ? n - 1 : n);
  if (usedDefaultChar) *usedDefaultChar = usedDefault ? TRUE : FALSE;
  if (narrowLen == 0) return static_cast<int>(out.size());
  if (!narrow || out.size() > static_cast<std::size_t>(narrowLen)) return 0;
  std::memcpy(narrow, out.data(), out.size());
  return static_cast<int>(out.size());
}

int MultiByteToWideChar(UINT codePage, DWORD /*flags*/, LPCSTR narrow, int narrowLen, LPWSTR wide,
                        int wideLen)
{
  if (!narrow || narrowLen == 0 || wideLen < 0) return 0;
  const std::size_t n = lengthOf(narrow, narrowLen);
  std::wstring out;
  if (codePage == CP_UTF8) {
    out = plat::fromUtf8(std::string(narrow, n));
  } else {
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) out += ansiToWide(static_cast<unsigned char>(narrow[i]));
  }
  if (wideLen == 0) return static_cast<int>(out.size());
  if (!wide || out.size() > static_cast<std::size_t>(wideLen)) return 0;
  std::wmemcpy(wide, out.data(), out.size());
  return static_cast<int>(out.size());
}

namespace plat {

std::string toAnsi(const std::wstring& wide, bool* usedDefault)
{
  std::string out;
  out.reserve(wide.size());
  bool used = false;
  for (wchar_t w : wide) {
    const int b = wideToAnsi(w);
    if (b < 0) {
      out += '?';
      used = true;
    } else {
      out += static_cast<char>(b);
    }
  }
  if (used)
    noteNarrowLoss(wide.data(), wide.size());
  if (usedDefault) *usedDefault = used;
  return out;
}

std::wstring fromAnsi(const std::string& narrow)
{
  std::wstring out;
  out.reserve(narrow.size());
  for (char c : narrow) out += ansiToWide(static_cast<unsigned char>(c));
  return out;
}

std::string toUtf8(const std::wstring& wide)
{
  std::string out;
  out.reserve(wide.size());
  for (wchar_t w : wide) appendUtf8(out, static_cast<char32_t>(w));
  return out;
}

namespace {

// The length of the valid UTF-8 sequence at s[i], or 0 when there is none
// (no overlong form, no surrogate, nothing beyond U+10FFFF).
std::size_t validSequence(const std::string& s, std::size_t i)
{
  const auto at = [&](std::size_t k) { return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0u; };
  const unsigned c = at(0);
  const auto cont = [&](std::size_t k, unsigned lo = 0x80, unsigned hi = 0xBF) {
    return at(k) >= lo && at(k) <= hi;
  };
  if (c < 0x80) return 1;
  if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    const bool second = c == 0xE0 ? cont(1, 0xA0) : c == 0xED ? cont(1, 0x80, 0x9F) : cont(1);
    return second && cont(2) ? 3 : 0;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    const bool second = c == 0xF0 ? cont(1, 0x90) : c == 0xF4 ? cont(1, 0x80, 0x8F) : cont(1);
    return second && cont(2) && cont(3) ? 4 : 0;
  }
  return 0;
}

constexpr wchar_t kByteEscape = 0xDC00;

// UTF-8 decoded strictly, each byte outside a valid sequence given to
// `outside`, which answers the character that stands for it.
template <class Outside>
std::wstring decodeUtf8(const std::string& s, Outside outside)
{
  std::wstring out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = validSequence(s, i);
    if (n == 0) {
      out += outside(static_cast<unsigned char>(s[i++]));
      continue;
    }
    const auto c = static_cast<unsigned char>(s[i]);
    char32_t u = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (std::size_t k = 1; k < n; ++k)
      u = (u << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out += static_cast<wchar_t>(u);
    i += n;
  }
  return out;
}

}  // namespace

// Strictly: each byte outside a valid sequence (a lone continuation, a
// sequence cut short, an overlong form, a surrogate, beyond U+10FFFF)
// becomes U+FFFD, so that every text read holds only characters that UTF-8
// and UTF-16 both hold, as the writers write them.
std::wstring fromUtf8(const std::string& s)
{
  return decodeUtf8(s, [](unsigned char) { return static_cast<wchar_t>(0xFFFD); });
}

std::string toUtf8KeepingBytes(const std::wstring& wide)
{
  std::string out;
  out.reserve(wide.size());
  for (wchar_t w : wide) {
    if (w == kNameBackslash)
      out += '\\';
    else if (w >= 0xDC80 && w <= 0xDCFF)
      out += static_cast<char>(w - kByteEscape);
    else
      appendUtf8(out, static_cast<char32_t>(w));
  }
  return out;
}

std::wstring fromUtf8KeepingBytes(const std::string& bytes)
{
  return decodeUtf8(bytes, [](unsigned char byte) { return static_cast<wchar_t>(kByteEscape + byte); });
}

std::u16string toUtf16(const std::wstring& wide)
{
  std::u16string out;
  out.reserve(wide.size());
  char16_t units[2];
  for (wchar_t w : wide)
    out.append(units, static_cast<std::size_t>(utf16Units(w, units)));
  return out;
}

namespace {

// UTF-16 to wide characters; unitAt(i) gives unit i of n. A surrogate
// without its partner is kept as it is.
template <typename UnitAt>
std::wstring decodeUtf16(std::size_t n, UnitAt unitAt)
{
  std::wstring out(n, L'\0');
  std::size_t length = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t c = unitAt(i);
    const char16_t d = i + 1 < n ? unitAt(i + 1) : 0;
    if (c >= 0xD800 && c <= 0xDBFF && d >= 0xDC00 && d <= 0xDFFF) {
      out[length++] = static_cast<wchar_t>(0x10000 + ((c - 0xD800) << 10) + (d - 0xDC00));
      ++i;
    } else {
      out[length++] = static_cast<wchar_t>(c);
    }
  }
  out.resize(length);
  return out;
}

}  // namespace

std::wstring fromUtf16(const std::u16string& s)
{
  return decodeUtf16(s.size(), [&s](std::size_t i) { return s[i]; });
}

std::wstring fromUtf16Le(const unsigned char* bytes, std::size_t units)
{
  return decodeUtf16(units, [bytes](std::size_t i) {
    return static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  });
}

}  // namespace plat
