/*
 * Supplies Microsoft-style C runtime calls for wide text: formatted output, number parsing, case
 * handling, path splitting and joining, and directory creation. Formatting goes through
 * formatMsvc, and the variadic functions forward to their va_list forms. Bounded writes share
 * helpers that leave room for the terminator. Path functions and _wmkdir report failure through
 * errno.
 */
#include "win/crt.h"

#include "win/casefold.h"
#include "win/codepage.h"
#include "win/paths.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <locale.h>
#include <string>
#include <sys/stat.h>
#include <wchar.h>

namespace {

// Copies text into a buffer of count characters; answers the characters
// written, -1 when cut.
int copyOut(wchar_t* buffer, std::size_t count, const std::wstring& text)
{
  if (!buffer || count == 0) return -1;
  // The terminator needs a place too: 5 characters fit a count of 6, while a count of 5 stores 4
  // and answers -1.
  const bool fits = text.size() < count;
  const std::size_t n = fits ? text.size() : count - 1;
  wmemcpy(buffer, text.data(), n);
  buffer[n] = L'\0';
  return fits ? static_cast<int>(n) : -1;
}

bool isBlank(wchar_t c) { return c == L' ' || (c >= L'\t' && c <= L'\r'); }

// Skips blanks, takes at most one sign and stops at the first character that is no digit. Null or
// no digits give 0, and values out of range end at the nearer limit.
long long readInteger(const wchar_t* text, long long low, long long high)
{
  if (!text) return 0;
  while (isBlank(*text)) ++text;
  bool negative = false;
  if (*text == L'+' || *text == L'-') negative = *text++ == L'-';
  long long v = 0;
  for (; *text >= L'0' && *text <= L'9'; ++text) {
    v = v * 10 + (*text - L'0');
    // The cap is one above high so that the lowest value survives: 2147483648 negated is exactly
    // INT_MIN.
    if (v > high + 1) v = high + 1;  // saturated; stays far from overflow
  }
  if (negative) v = -v;
  return v < low ? low : v > high ? high : v;
}

bool isSeparator(wchar_t c) { return c == L'/' || c == L'\\'; }

// A null out means the caller does not want this part, which counts as success. Text as long as
// room is refused, as its terminator would not fit.
bool put(wchar_t* out, std::size_t room, const std::wstring& part)
{
  if (!out) return true;
  if (part.size() >= room) return false;
  wmemcpy(out, part.data(), part.size());
  out[part.size()] = L'\0';
  return true;
}

void clear(wchar_t* out)
{
  if (out) out[0] = L'\0';
}

}  // namespace

namespace plat::crt {

int vswprintf(wchar_t* buffer, std::size_t count, const wchar_t* format, va_list args)
{
  return copyOut(buffer, count, formatMsvc(format, args));
}

int swprintfArgs(wchar_t* buffer, std::size_t count, const wchar_t* format, ...)
{
  va_list ap;
  va_start(ap, format);
  const int n = plat::crt::vswprintf(buffer, count, format, ap);
  va_end(ap);
  return n;
}

int vfwprintf(std::FILE* stream, const wchar_t* format, va_list args)
{
  if (!stream) return -1;
  const std::wstring text = formatMsvc(format, args);
  const std::string bytes = toAnsi(text);
  if (std::fwrite(bytes.data(), 1, bytes.size(), stream) != bytes.size()) return -1;
  // Counts wide characters, not the bytes written, which can differ after the code page
  // conversion.
  return static_cast<int>(text.size());
}

int fwprintfArgs(std::FILE* stream, const wchar_t* format, ...)
{
  va_list ap;
  va_start(ap, format);
  // The qualified name keeps the C library's function of the same name out of the overload choice.
  const int n = plat::crt::vfwprintf(stream, format, ap);
  va_end(ap);
  return n;
}

// Unlike vswprintf this answers the stored length when the text is cut: 10 characters into a count
// of 8 give 7.
int wvsprintfW(wchar_t* buffer, std::size_t count, const wchar_t* format, va_list args)
{
  if (count > kWsprintfLimit) count = kWsprintfLimit;
  if (!buffer || count == 0) return 0;
  const std::wstring text = formatMsvc(format, args);
  copyOut(buffer, count, text);
  return static_cast<int>(text.size() < count ? text.size() : count - 1);
}

int wsprintfArgs(wchar_t* buffer, std::size_t count, const wchar_t* format, ...)
{
  va_list ap;
  va_start(ap, format);
  const int n = wvsprintfW(buffer, count, format, ap);
  va_end(ap);
  return n;
}

}  // namespace plat::crt

int _wtoi(const wchar_t* text) { return static_cast<int>(readInteger(text, INT_MIN, INT_MAX)); }

LONG _wtol(const wchar_t* text) { return static_cast<LONG>(readInteger(text, INT32_MIN, INT32_MAX)); }

double _wtof(const wchar_t* text)
{
  if (!text) return 0.0;
  // A fixed "C" locale keeps the decimal point a dot whatever locale the process has set. It is
  // created on the first call and reused.
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return wcstod_l(text, nullptr, cLocale);
}

int _wcsicmp(const wchar_t* a, const wchar_t* b) { return plat::compareNoCase(a, b); }

int _wcsnicmp(const wchar_t* a, const wchar_t* b, std::size_t count) { return plat::compareNoCase(a, b, count); }

int _stricmp(const char* a, const char* b) { return plat::compareNoCase(a, b); }

wchar_t* _wcsupr(wchar_t* text)
{
  // Converts in place one character at a time, so the length cannot change. Null is handed back.
  for (wchar_t* p = text; p && *p; ++p) *p = plat::upperCase(*p);
  return text;
}

wchar_t* _wcslwr(wchar_t* text)
{
  for (wchar_t* p = text; p && *p; ++p) *p = plat::foldCase(*p);
  return text;
}

// Splits "C:\a.b\file.tar.gz" into "C:", "\a.b\", "file.tar" and ".gz". Outputs may be null.
void _wsplitpath(const wchar_t* path, wchar_t* drive, wchar_t* dir, wchar_t* fname, wchar_t* ext)
{
  // Emptied first, so the early returns below still leave valid strings.
  clear(drive);
  clear(dir);
  clear(fname);
  clear(ext);
  if (!path) return;
  std::wstring rest(path);
  if (rest.size() >= _MAX_PATH) {
    errno = ERANGE;
    return;
  }
  std::wstring d;
  if (rest.size() >= 2 && rest[1] == L':' && ((rest[0] >= L'A' && rest[0] <= L'Z') || (rest[0] >= L'a' && rest[0] <= L'z'))) {
    d = rest.substr(0, 2);
    rest.erase(0, 2);
  }
  std::size_t lastSep = std::wstring::npos;
  for (std::size_t i = 0; i < rest.size(); ++i)
    if (isSeparator(rest[i])) lastSep = i;
  // The folder keeps its last separator; without one it is empty and the whole rest is the name.
  const std::size_t nameStart = lastSep == std::wstring::npos ? 0 : lastSep + 1;
  const std::wstring folder = rest.substr(0, nameStart);
  const std::wstring name = rest.substr(nameStart);
  // Searched in the name alone, so a dot in a folder does not start an extension.
  const std::size_t dot = name.rfind(L'.');
  const std::wstring base = dot == std::wstring::npos ? name : name.substr(0, dot);
  const std::wstring extension = dot == std::wstring::npos ? std::wstring() : name.substr(dot);
  // If one part is too long, the parts already stored are emptied as well.
  if (!put(drive, _MAX_DRIVE, d) || !put(dir, _MAX_DIR, folder) || !put(fname, _MAX_FNAME, base) ||
      !put(ext, _MAX_EXT, extension)) {
    clear(drive);
    clear(dir);
    clear(fname);
    clear(ext);
    errno = ERANGE;
  }
}

// Adds a missing colon, separator or extension dot. Just the first character of drive is used, so
// "C" and "C:" work alike.
void _wmakepath(wchar_t* path, const wchar_t* drive, const wchar_t* dir, const wchar_t* fname, const wchar_t* ext)
{
  if (!path) return;
  std::wstring out;
  if (drive && *drive) {
    out += drive[0];
    out += L':';
  }
  if (dir && *dir) {
    out += dir;
    if (!isSeparator(out.back())) out += plat::kPathSeparator;
  }
  if (fname) out += fname;
  if (ext && *ext) {
    if (*ext != L'.') out += L'.';
    out += ext;
  }
  // A result too long for _MAX_PATH leaves an empty path, not a cut one.
  if (!put(path, _MAX_PATH, out)) {
    clear(path);
    errno = ERANGE;
  }
}

int _wmkdir(const wchar_t* path)
{
  if (!path || !*path) {
    errno = ENOENT;
    return -1;
  }
  const std::string native = plat::toUtf8(plat::toPlatformSeparators(path));
  // errno stays as mkdir set it, for example EEXIST for a directory that exists. The process umask
  // reduces the mode.
  return ::mkdir(native.c_str(), 0777) == 0 ? 0 : -1;
}
