#pragma once
#include "win/formatmessage.h"
#include "win/winerror.h"
#include "win/wintypes.h"

#include <filesystem>
#include <optional>
#include <string>

// File functions with Win32 results. Paths may use '\' or '/'; both separate
// folders. Failures set the last error.
#define INVALID_FILE_ATTRIBUTES 0xFFFFFFFFu
#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_NORMAL 0x00000080

// Existence tests and attributes find names ignoring letter case
// (plat::findPathIgnoringCase).
// FILE_ATTRIBUTE_DIRECTORY for a folder, FILE_ATTRIBUTE_NORMAL for anything
// else, with FILE_ATTRIBUTE_READONLY added when the owner may not write it;
// INVALID_FILE_ATTRIBUTES when nothing is there.
DWORD GetFileAttributesW(LPCWSTR lpFileName);
// Deletes a file; a folder is not deleted (ERROR_ACCESS_DENIED).
BOOL DeleteFileW(LPCWSTR lpFileName);
// Creates one folder; its parent must exist (else ERROR_PATH_NOT_FOUND); an
// existing entry answers ERROR_ALREADY_EXISTS.
BOOL CreateDirectoryW(LPCWSTR lpPathName, LPSECURITY_ATTRIBUTES lpSecurityAttributes);
BOOL PathFileExistsW(LPCWSTR pszPath);

namespace plat {
// A path as the file system takes it: its bytes (plat::toUtf8KeepingBytes),
// every '\' turned into '/'.
std::string fileSystemPath(const std::wstring& path);

// A path's wide text and the path of a wide text, through UTF-8 whatever
// the locale (the wide forms of std::filesystem::path follow the locale and
// fail on a name the C locale cannot hold). '\' separates as '/'. Every
// byte of a name comes back: one outside valid UTF-8 is kept as
// plat::fromUtf8KeepingBytes keeps it, and a backslash inside a name is
// written kNameBackslash, so that it is not taken for a separator.
std::wstring widePath(const std::filesystem::path& path);
std::filesystem::path pathFromWide(const std::wstring& text);

// Names on the original file system ignore letter case. The path of the
// existing entry that `path` names that way: the exact path when it exists,
// else each component matched in its folder ignoring case (the first match in
// name order wins). Nothing when no entry matches. '\' separates as '/'.
std::optional<std::wstring> findPathIgnoringCase(const std::wstring& path);
}  // namespace plat
