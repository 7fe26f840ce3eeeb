/*
 * Maps Windows file calls and path spelling onto POSIX ones. Wide paths pass through
 * fileSystemPath, which turns backslashes into slashes, and errno values become Windows error
 * codes. The attribute query, and with it PathFileExistsW, also accepts a path whose case differs
 * from that on disk.
 */
#include "win/files.h"

#include "win/casefold.h"
#include "win/codepage.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

namespace plat {

std::string fileSystemPath(const std::wstring& path)
{
  std::wstring p = path;
  std::replace(p.begin(), p.end(), L'\\', L'/');
  return toUtf8KeepingBytes(p);
}

std::wstring widePath(const std::filesystem::path& path)
{
  std::wstring wide = fromUtf8KeepingBytes(path.string());
  std::replace(wide.begin(), wide.end(), L'\\', kNameBackslash);
  return wide;
}

std::filesystem::path pathFromWide(const std::wstring& text)
{
  return std::filesystem::path(fileSystemPath(text));
}

// Tries the path as given, then walks it part by part, listing a folder only where the exact name
// is absent. Yields nothing for an empty path or as soon as a part has no match.
std::optional<std::wstring> findPathIgnoringCase(const std::wstring& path)
{
  namespace fs = std::filesystem;
  if (path.empty()) return std::nullopt;
  std::error_code ec;
  const fs::path given(fileSystemPath(path));
  // symlink_status looks at the link itself, so a link whose target is gone still counts as found.
  if (fs::exists(fs::symlink_status(given, ec))) return widePath(given);

  fs::path resolved = given.root_path();
  for (const fs::path& part : given.relative_path()) {
    const fs::path exact = resolved / part;
    if (part == "." || part == ".." || fs::exists(fs::symlink_status(exact, ec))) {
      resolved = exact;
      continue;
    }
    const std::wstring wanted = widePath(part);
    std::optional<fs::path> best;
    const fs::path folder = resolved.empty() ? fs::path(".") : resolved;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      const fs::path name = it->path().filename();
      // Folder order is unspecified, so the smallest name is taken to keep the choice stable: for
      // "readme", README beats Readme because E sorts before e.
      if (equalNoCase(widePath(name), wanted) && (!best || name < *best)) best = name;
    }
    if (!best) return std::nullopt;
    resolved /= *best;
  }
  return widePath(resolved);
}

}  // namespace plat

namespace {

DWORD errorFromErrno(int e)
{
  switch (e) {
  case ENOENT: return ERROR_FILE_NOT_FOUND;
  case ENOTDIR: return ERROR_PATH_NOT_FOUND;
  case EEXIST: return ERROR_ALREADY_EXISTS;
  case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
  case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
  case EINVAL:
  case ENAMETOOLONG: return ERROR_INVALID_PARAMETER;
  default: return ERROR_ACCESS_DENIED;
  }
}

bool pathOf(LPCWSTR name, std::string& out)
{
  if (!name || !*name) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return false;
  }
  out = plat::fileSystemPath(name);
  return true;
}

}  // namespace

DWORD GetFileAttributesW(LPCWSTR lpFileName)
{
  std::string path;
  if (!pathOf(lpFileName, path)) return INVALID_FILE_ATTRIBUTES;
  // Without a match the path stays as given, and the stat below then supplies the error.
  if (const auto found = plat::findPathIgnoringCase(lpFileName)) path = plat::fileSystemPath(*found);
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    SetLastError(errorFromErrno(errno));
    return INVALID_FILE_ATTRIBUTES;
  }
  DWORD attributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
  if (!(st.st_mode & S_IWUSR)) {
    attributes |= FILE_ATTRIBUTE_READONLY;
    // FILE_ATTRIBUTE_NORMAL is valid only on its own, so a read-only file reports READONLY alone,
    // while a directory keeps both its flags. Only the owner's write bit is consulted, not the
    // caller's own access.
    if (attributes & FILE_ATTRIBUTE_NORMAL) attributes = FILE_ATTRIBUTE_READONLY;
  }
  return attributes;
}

BOOL DeleteFileW(LPCWSTR lpFileName)
{
  std::string path;
  if (!pathOf(lpFileName, path)) return FALSE;
  struct stat st {};
  // lstat does not follow links, so a link to a directory passes this test and the link itself is
  // removed.
  if (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (::unlink(path.c_str()) != 0) {
    SetLastError(errorFromErrno(errno));
    return FALSE;
  }
  return TRUE;
}

BOOL CreateDirectoryW(LPCWSTR lpPathName, LPSECURITY_ATTRIBUTES /*lpSecurityAttributes*/)
{
  std::string path;
  if (!pathOf(lpPathName, path)) return FALSE;
  if (::mkdir(path.c_str(), 0777) != 0) {
    // For mkdir, ENOENT means that a parent folder is missing, hence the path error instead of the
    // file error.
    SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : errorFromErrno(errno));
    return FALSE;
  }
  return TRUE;
}

BOOL PathFileExistsW(LPCWSTR pszPath)
{
  return GetFileAttributesW(pszPath) != INVALID_FILE_ATTRIBUTES ? TRUE : FALSE;
}
