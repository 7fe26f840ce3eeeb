#include "gi/textmetric.h"

#include <cwchar>
#include <string_view>

namespace plat::gi {

namespace {

bool isDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// The length of the source: up to its terminator, at most `length`
// characters when that is not negative.
std::size_t sourceLength(const ACHAR* text, int length)
{
  if (length < 0)
    return std::wcslen(text);
  std::size_t n = 0;
  while (n < static_cast<std::size_t>(length) && text[n] != L'\0')
    ++n;
  return n;
}

// Reads the control sequences of the n characters of `source`: `shown`
// takes each character shown, `kept` a run of characters shown as they
// stand.
template <class Shown, class Kept>
void readSequences(const ACHAR* source, std::size_t n, Shown shown, Kept kept)
{
  std::size_t i = 0;
  while (i < n) {
    // The characters up to the next "%%" stand as written.
    std::size_t plain = i;
    while (plain < n && !(source[plain] == L'%' && plain + 2 < n && source[plain + 1] == L'%'))
      ++plain;
    if (plain > i)
      kept(source + i, plain - i);
    i = plain;
    if (i >= n)
      break;
    const wchar_t code = source[i + 2];
    switch (code) {
      case L'd':
      case L'D':
        shown(L'\u00B0');
        i += 3;
        continue;
      case L'p':
      case L'P':
        shown(L'\u00B1');
        i += 3;
        continue;
      case L'c':
      case L'C':
        shown(L'\u2300');
        i += 3;
        continue;
      case L'%':
        shown(L'%');
        i += 3;
        continue;
      case L'u':
      case L'U':
      case L'o':
      case L'O':
        i += 3;
        continue;
      default:
        break;
    }
    if (i + 4 < n && isDigit(code) && isDigit(source[i + 3]) && isDigit(source[i + 4])) {
      shown(static_cast<wchar_t>((code - L'0') * 100 + (source[i + 3] - L'0') * 10 + (source[i + 4] - L'0')));
      i += 5;
      continue;
    }
    // Not a sequence: the two percent signs stay as written.
    kept(source + i, 2);
    i += 2;
  }
}

// How many characters shownText(text, length, raw) has, without making it.
std::size_t shownLength(const ACHAR* text, int length, bool raw)
{
  if (!text)
    return 0;
  const std::size_t n = sourceLength(text, length);
  if (raw)
    return n;
  std::size_t count = 0;
  readSequences(
      text, n, [&count](wchar_t) { ++count; }, [&count](const ACHAR*, std::size_t k) { count += k; });
  return count;
}

}  // namespace

void shownTextInto(const ACHAR* text, int length, bool raw, std::wstring& shown)
{
  shown.clear();
  if (!text)
    return;
  const std::size_t n = sourceLength(text, length);
  // Most texts hold no control sequence: shown as they stand.
  if (raw || std::wstring_view(text, n).find(L"%%") == std::wstring_view::npos) {
    shown.assign(text, n);
    return;
  }
  shown.reserve(n);
  readSequences(
      text, n, [&shown](wchar_t c) { shown.push_back(c); },
      [&shown](const ACHAR* from, std::size_t k) { shown.append(from, k); });
}

std::wstring shownText(const ACHAR* text, int length, bool raw)
{
  std::wstring shown;
  shownTextInto(text, length, raw, shown);
  return shown;
}

AcGePoint2d lineExtents(std::size_t characters, double height, double widthFactor, double tracking)
{
  return AcGePoint2d(kCharAdvance * height * static_cast<double>(characters) * widthFactor * tracking, height);
}

AcGePoint2d textExtents(const ACHAR* text, int length, bool raw, double height, double widthFactor,
                        double tracking)
{
  return lineExtents(shownLength(text, length, raw), height, widthFactor, tracking);
}

}  // namespace plat::gi
