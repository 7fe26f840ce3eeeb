#pragma once
// What the registry file tests share: setting and reading a text value
// through the registry functions, and looking at the files beside it.
#include "win/registry.h"

#include <boost/filesystem.hpp>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace regtest {

inline LONG setText(HKEY root, const wchar_t* path, const std::wstring& name, const std::wstring& text)
{
  HKEY key = nullptr;
  LONG r = RegCreateKeyExW(root, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
  if (r != ERROR_SUCCESS) return r;
  r = RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                     static_cast<DWORD>((text.size() + 1) * 2));
  const LONG closed = RegCloseKey(key);  // the change is written here
  return r != ERROR_SUCCESS ? r : closed;
}

// The text of a value, or the status that kept it from being read.
inline std::wstring getText(HKEY root, const wchar_t* path, const std::wstring& name)
{
  HKEY key = nullptr;
  LONG r = RegOpenKeyExW(root, path, 0, KEY_READ, &key);
  if (r != ERROR_SUCCESS) return L"status " + std::to_wstring(r);
  wchar_t buffer[128] = {};
  DWORD size = sizeof buffer;
  r = RegQueryValueExW(key, name.c_str(), nullptr, nullptr, reinterpret_cast<LPBYTE>(buffer), &size);
  RegCloseKey(key);
  return r == ERROR_SUCCESS ? std::wstring(buffer) : L"status " + std::to_wstring(r);
}

inline std::string narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }
inline std::wstring wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

inline std::string readFile(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void writeFile(const std::string& path, const std::string& text)
{
  std::ofstream(path, std::ios::binary) << text;
}

inline std::set<std::string> filesIn(const std::string& folder)
{
  std::set<std::string> names;
  for (const auto& e : boost::filesystem::directory_iterator(folder))
    names.insert(e.path().filename().string());
  return names;
}

// The type bits of what is at path itself (a link is not followed).
inline mode_t nodeType(const std::string& path)
{
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

inline std::string linkTarget(const std::string& path)
{
  char buffer[4096];
  const ssize_t n = ::readlink(path.c_str(), buffer, sizeof buffer);
  return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

}  // namespace regtest
