/*
 * Formats a printf-style message written to the host's wide rules, and ends the process with it.
 * formatHostMessage has translateFormat rewrite the format one conversion at a time, then gives
 * the result and the caller's arguments to the C library. acrx_abort posts the finished text to
 * the message sink before it aborts.
 */
#include "rxcore.h"

#include "ap/messagesink.h"
#include "win/codepage.h"

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <vector>

namespace plat::rxdetail {
namespace {

// wcschr also finds the terminating null of the set, so without the test of c the scans below
// would run past the end of the format.
bool isOneOf(wchar_t c, const wchar_t* set)
{
  return c && std::wcschr(set, c);
}

// Rewrites one conversion of the host's wide printf rules into the C
// library's: wide %s/%c become %ls/%lc, narrow %hs/%S become %s, a 32-bit
// %ld loses its l and %I64d becomes %lld. %n writes memory and is printed
// as text instead.
std::wstring translateConversion(const std::wstring& flagsWidthPrecision, const std::wstring& length,
                                 wchar_t conversion)
{
  const std::wstring head = L"%" + flagsWidthPrecision;
  const bool wideLength = length == L"l" || length == L"w";
  switch (conversion) {
  case L's':
    return head + (length == L"h" ? L"s" : L"ls");
  case L'S':
    return head + (wideLength ? L"ls" : L"s");
  case L'c':
    return head + (length == L"h" ? L"c" : L"lc");
  case L'C':
    return head + (wideLength ? L"lc" : L"c");
  case L'd': case L'i': case L'o': case L'u': case L'x': case L'X': {
    std::wstring len = length;
    if (len == L"l" || len == L"I32" || len == L"w") len.clear();
    else if (len == L"I64" || len == L"I") len = L"ll";
    return head + len + conversion;
  }
  case L'e': case L'E': case L'f': case L'F': case L'g': case L'G': case L'a': case L'A':
    // The length is dropped, so %lf and %Lf both read a plain double.
    return head + conversion;
  case L'p':
    return head + conversion;
  default:
    // head already starts with a percent sign, so the extra one makes an escaped pair: %5n becomes
    // %%5n, which prints as %5n.
    return L"%" + head + length + conversion;
  }
}

std::wstring translateFormat(const wchar_t* format)
{
  std::wstring out;
  for (const wchar_t* p = format; *p;) {
    if (*p != L'%') {
      out += *p++;
      continue;
    }
    ++p;
    if (*p == L'%') {
      out += L"%%";
      ++p;
      continue;
    }
    std::wstring spec;
    while (isOneOf(*p, L"-+ #0")) spec += *p++;
    while (*p == L'*' || (*p >= L'0' && *p <= L'9')) spec += *p++;
    if (*p == L'.') {
      spec += *p++;
      while (*p == L'*' || (*p >= L'0' && *p <= L'9')) spec += *p++;
    }
    std::wstring length;
    if (std::wcsncmp(p, L"I64", 3) == 0 || std::wcsncmp(p, L"I32", 3) == 0) {
      length.assign(p, 3);
      p += 3;
    } else if (std::wcsncmp(p, L"hh", 2) == 0 || std::wcsncmp(p, L"ll", 2) == 0) {
      length.assign(p, 2);
      p += 2;
    } else if (isOneOf(*p, L"hlLIwzjt")) {
      length.assign(1, *p++);
    }
    if (!*p) {
      // The format ended inside a conversion, so "50%" prints as it stands. Leaving the loop keeps
      // p from stepping over the terminator.
      out += L"%%" + spec + length;
      break;
    }
    out += translateConversion(spec, length, *p++);
  }
  return out;
}

}  // namespace

std::wstring formatHostMessage(const ACHAR* format, va_list args)
{
  if (!format) return {};
  const std::wstring translated = translateFormat(format);
  // vswprintf does not tell the size it needs, only that it failed, so the buffer grows fourfold
  // from 256 up to 1048576 characters.
  for (std::size_t size = 256; size <= (1u << 20); size *= 4) {
    std::vector<wchar_t> buffer(size);
    va_list copy;
    // Formatting uses up a va_list, so each attempt needs its own copy.
    va_copy(copy, args);
    const int n = std::vswprintf(buffer.data(), buffer.size(), translated.c_str(), copy);
    va_end(copy);
    if (n >= 0) return std::wstring(buffer.data(), static_cast<std::size_t>(n));
  }
  return format;  // the arguments could not be formatted: say at least what the caller said
}

}  // namespace plat::rxdetail

void acrx_abort(const ACHAR* format, ...)
{
  va_list args;
  va_start(args, format);
  const std::wstring message = plat::rxdetail::formatHostMessage(format, args);
  va_end(args);
  plat::MessageSink& sink = plat::messageSink();
  sink.post(plat::MessageKind::Error, message, L"acrx_abort");
  if (!sink.echo()) std::fprintf(stderr, "acrx_abort: %s\n", plat::toUtf8(message).c_str());
  // abort need not flush open streams.
  std::fflush(stderr);
  std::abort();
}
