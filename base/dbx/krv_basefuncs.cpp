#include "krv_basefuncs.h"

#include "win/paths.h"
#include "win/shlobj.h"
#include "win/winnls.h"

#include <algorithm>
#include <exception>

namespace {
const wchar_t kEmptyText[] = L"";
}

void error_exit(int code)
{
  if (code == 0) return;
  throw static_cast<const wchar_t*>(kEmptyText);
}

extern "C" void error_exitC(int code) { error_exit(code); }

unsigned short language()
{
  switch (PRIMARYLANGID(LANGIDFROMLCID(GetThreadLocale()))) {
  case 7: return 0;
  case 12: return 2;
  default: return 1;
  }
}

std::wstring krv_getRaziraveSharedFolder()
{
  try {
    wchar_t folder[MAX_PATH] = {};
    if (!SHGetSpecialFolderPathW(nullptr, folder, CSIDL_PROGRAM_FILES_COMMON, FALSE)) return std::wstring();
    return plat::joinPath(folder, L"Razirave Shared");
  } catch (const std::exception&) {
    return std::wstring();
  }
}

std::wstring krv_slashesToBackslashes(const std::wstring& path)
{
  std::wstring result = path;
  std::replace(result.begin(), result.end(), L'/', L'\\');
  return result;
}
