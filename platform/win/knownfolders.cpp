/*
 * Answers the folder query for the common program files folder alone, taking the path from
 * plat::commonFilesFolder and creating it on request.
 */
#include "win/shlobj.h"

#include "ap/settings.h"
#include "win/codepage.h"

#include <boost/filesystem.hpp>
#include <cwchar>

BOOL SHGetSpecialFolderPathW(HWND /*hwnd*/, LPWSTR pszPath, int csidl, BOOL fCreate)
{
  if (!pszPath || csidl != CSIDL_PROGRAM_FILES_COMMON) return FALSE;
  const std::wstring folder = plat::commonFilesFolder();
  // MAX_PATH includes the terminator, so the longest accepted path has MAX_PATH - 1 characters.
  if (folder.empty() || folder.size() >= MAX_PATH) return FALSE;
  if (fCreate) {
    boost::system::error_code ec;
    boost::filesystem::create_directories(plat::toUtf8(folder), ec);
    // The caller's buffer is written only once the folder is known to exist.
    if (ec || !boost::filesystem::is_directory(plat::toUtf8(folder), ec)) return FALSE;
  }
  std::wmemcpy(pszPath, folder.c_str(), folder.size() + 1);
  return TRUE;
}
