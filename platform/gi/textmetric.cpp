#include "gi/textmetric.h"

#include <cwctype>

namespace plat::gi {

namespace {

bool isDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

}  // namespace

std::wstring shownText(const ACHAR* text, int length, bool raw)
{
  if (!text)
    return {};
  std::wstring source;
  for (int i = 0; text[i] != L'\0' && (length < 0 || i < length); ++i)
    source.push_back(text[i]);
  if (raw)
    return source;

  std::wstring shown;
  const std::size_t n = source.size();
  std::size_t i = 0;
  while (i < n) {
    if (source[i] != L'%' || i + 2 >= n || source[i + 1] != L'%') {
      shown.push_back(source[i++]);
      continue;
    }
    const wchar_t code = source[i + 2];
    switch (std::towlower(static_cast<wint_t>(code))) {
      case L'd':
        shown.push_back(L'\u00B0');
        i += 3;
        continue;
      case L'p':
        shown.push_back(L'\u00B1');
        i += 3;
        continue;
      case L'c':
        shown.push_back(L'\u2300');
        i += 3;
        continue;
      case L'%':
        shown.push_back(L'%');
        i += 3;
        continue;
      case L'u':
      case L'o':
        i += 3;
        continue;
      default:
        break;
    }
    if (i + 4 < n && isDigit(code) && isDigit(source[i + 3]) && isDigit(source[i + 4])) {
      shown.push_back(static_cast<wchar_t>((code - L'0') * 100 + (source[i + 3] - L'0') * 10 + (source[i + 4] - L'0')));
      i += 5;
      continue;
    }
    // Not a sequence: the two percent signs stay as written.
    shown.append(L"%%");
    i += 2;
  }
  return shown;
}

AcGePoint2d lineExtents(std::size_t characters, double height, double widthFactor, double tracking)
{
  return AcGePoint2d(kCharAdvance * height * static_cast<double>(characters) * widthFactor * tracking, height);
}

AcGePoint2d textExtents(const ACHAR* text, int length, bool raw, double height, double widthFactor,
                        double tracking)
{
  return lineExtents(shownText(text, length, raw).size(), height, widthFactor, tracking);
}

}  // namespace plat::gi
