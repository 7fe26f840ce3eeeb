/*
 * Offers the Windows environment calls on top of the POSIX environment, with names matched
 * regardless of case. Reading, expanding and setting all resolve a name through setName, so they
 * agree on which variable is meant. Text is wide at the interface and UTF-8 in the process
 * environment.
 */
#include "win/environment.h"

#include "win/casefold.h"
#include "win/codepage.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <optional>
#include <string>

extern char** environ;

namespace {

// The spelling under which the variable is set, exact match first.
std::optional<std::string> setName(const std::wstring& name)
{
  // An equals sign separates name from value in the environment block, so no name can contain one.
  if (name.empty() || name.find(L'=') != std::wstring::npos) return std::nullopt;
  const std::string narrow = plat::toUtf8(name);
  if (std::getenv(narrow.c_str())) return narrow;
  // Without an exact match the first entry in environment order that differs only in case wins:
  // asking for PATH finds Path.
  for (char** e = environ; e && *e; ++e) {
    const char* eq = std::strchr(*e, '=');
    if (!eq) continue;
    const std::string candidate(*e, static_cast<std::size_t>(eq - *e));
    if (plat::equalNoCase(plat::fromUtf8(candidate), name)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::wstring> valueOf(const std::wstring& name)
{
  const auto n = setName(name);
  if (!n) return std::nullopt;
  const char* v = std::getenv(n->c_str());
  if (!v) return std::nullopt;
  return plat::fromUtf8(v);
}

}  // namespace

// The two kinds of return value differ by the terminator. For "abc", a buffer of four or more
// receives the text and the call returns 3; a null or smaller buffer is left untouched and the
// call returns 4.
DWORD GetEnvironmentVariableW(LPCWSTR lpName, LPWSTR lpBuffer, DWORD nSize)
{
  const auto value = lpName ? valueOf(lpName) : std::nullopt;
  if (!value) {
    SetLastError(ERROR_ENVVAR_NOT_FOUND);
    return 0;
  }
  const auto length = static_cast<DWORD>(value->size());
  if (!lpBuffer || nSize < length + 1) return length + 1;
  std::wmemcpy(lpBuffer, value->c_str(), value->size() + 1);
  // A variable set to empty text also returns 0, so the cleared error is what tells it from one
  // that is not found.
  SetLastError(ERROR_SUCCESS);
  return length;
}

BOOL SetEnvironmentVariableW(LPCWSTR lpName, LPCWSTR lpValue)
{
  const std::wstring name = lpName ? lpName : L"";
  if (name.empty() || name.find(L'=') != std::wstring::npos) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Reuses the spelling already set, so that setting PATH changes an existing Path instead of
  // adding a second variable.
  const std::string narrow = setName(name).value_or(plat::toUtf8(name));
  const int r = lpValue ? ::setenv(narrow.c_str(), plat::toUtf8(lpValue).c_str(), 1)
                        : ::unsetenv(narrow.c_str());
  if (r != 0) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  return TRUE;
}

// Returns the length needed including the terminator, whether or not the text was copied.
DWORD ExpandEnvironmentStringsW(LPCWSTR lpSrc, LPWSTR lpDst, DWORD nSize)
{
  if (!lpSrc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::wstring src = lpSrc;
  std::wstring out;
  std::size_t i = 0;
  while (i < src.size()) {
    const std::size_t open = src.find(L'%', i);
    const std::size_t close = open == std::wstring::npos ? open : src.find(L'%', open + 1);
    // A percent sign without a partner is ordinary text, so the rest is copied as it stands.
    if (close == std::wstring::npos) {
      out += src.substr(i);
      break;
    }
    out += src.substr(i, open - i);
    const auto value = valueOf(src.substr(open + 1, close - open - 1));
    // An unset name keeps its percent signs, and so does "%%", whose name is empty. The scan
    // resumes after the closing sign, so inserted values are not expanded again.
    out += value ? *value : src.substr(open, close - open + 1);
    i = close + 1;
  }
  const auto needed = static_cast<DWORD>(out.size() + 1);
  if (lpDst && nSize >= needed) std::wmemcpy(lpDst, out.c_str(), out.size() + 1);
  return needed;
}
