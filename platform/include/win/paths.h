#pragma once
#include <string>

// File-system paths of the platform use '/'. Paths from module code may
// carry '\' as their separator; these helpers accept both on input and
// write '/'. Registry paths are not file-system paths and keep their '\'.
namespace plat {

constexpr wchar_t kPathSeparator = L'/';

// Every '\' becomes '/'.
std::wstring toPlatformSeparators(const std::wstring& path);

// folder and name joined by one '/': none is added when the folder is
// empty or already ends in a separator.
std::wstring joinPath(const std::wstring& folder, const std::wstring& name);

}  // namespace plat
