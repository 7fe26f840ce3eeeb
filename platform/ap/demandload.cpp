#include "ap/demandload.h"

#include "win/registry.h"

#include <algorithm>
#include <vector>

namespace plat {

const wchar_t* const kDemandLoadKey = L"Software\\CadHost\\Applications";

}  // namespace plat

namespace {

LONG setText(HKEY key, const wchar_t* name, const std::wstring& text)
{
  return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                        static_cast<DWORD>((text.size() + 1) * 2));
}

LONG writeEntry(HKEY root, const std::wstring& app, const std::wstring& module, DWORD reasons,
                const std::wstring& description)
{
  HKEY key = nullptr;
  const std::wstring path = std::wstring(plat::kDemandLoadKey) + L"\\" + app;
  LONG r = RegCreateKeyExW(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                           KEY_ALL_ACCESS, nullptr, &key, nullptr);
  if (r != ERROR_SUCCESS) return r;
  r = setText(key, L"LOADER", module);
  if (r == ERROR_SUCCESS)
    r = RegSetValueExW(key, L"LOADCTRLS", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&reasons),
                       sizeof reasons);
  if (r == ERROR_SUCCESS) r = setText(key, L"DESCRIPTION", description);
  RegCloseKey(key);
  return r;
}

// A text value, or nothing when it is missing or no text.
std::optional<std::wstring> readText(HKEY key, const wchar_t* name)
{
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ))
    return std::nullopt;
  std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1, 0);
  if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(buffer.data()), &size) !=
      ERROR_SUCCESS)
    return std::nullopt;
  return std::wstring(buffer.data());
}

std::optional<plat::DemandLoadEntry> readEntry(HKEY root, const std::wstring& appName)
{
  HKEY apps = nullptr;
  if (RegOpenKeyExW(root, plat::kDemandLoadKey, 0, KEY_READ, &apps) != ERROR_SUCCESS)
    return std::nullopt;
  std::optional<plat::DemandLoadEntry> found;
  // Names ignore letter case: one lookup finds the entry, which answers
  // its own spelling.
  const bool named = !appName.empty() && appName.size() <= 255 && appName.find(L'\\') == std::wstring::npos;
  HKEY key = nullptr;
  std::wstring name;
  if (named && RegOpenKeyExW(apps, appName.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS &&
      plat::regKeyName(key, name) == ERROR_SUCCESS) {
    const auto module = readText(key, L"LOADER");
    if (module && !module->empty()) {
      plat::DemandLoadEntry e;
      e.appName = name;
      e.modulePath = *module;
      std::replace(e.modulePath.begin(), e.modulePath.end(), L'\\', L'/');
      DWORD type = 0;
      DWORD reasons = 0;
      DWORD size = sizeof reasons;
      if (RegQueryValueExW(key, L"LOADCTRLS", nullptr, &type, reinterpret_cast<LPBYTE>(&reasons),
                           &size) == ERROR_SUCCESS &&
          type == REG_DWORD && size == sizeof reasons)
        e.loadReasons = reasons;
      e.description = readText(key, L"DESCRIPTION").value_or(L"");
      found = e;
    }
  }
  if (key != nullptr) RegCloseKey(key);
  RegCloseKey(apps);
  return found;
}

}  // namespace

AcadApp::ErrorStatus AcadAppInfo::writeToRegistry(bool forAllUsers, bool alsoForCurrentUser)
{
  if (m_appName.empty() || m_appName.size() > 255 || m_appName.find(L'\\') != std::wstring::npos)
    return AcadApp::eInvalidKey;
  if (m_moduleName.empty()) return AcadApp::eInvalidValue;
  const auto reasons = static_cast<DWORD>(m_reasons);
  LONG r = writeEntry(forAllUsers ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER, m_appName,
                      m_moduleName, reasons, m_appDesc);
  if (r == ERROR_SUCCESS && forAllUsers && alsoForCurrentUser)
    r = writeEntry(HKEY_CURRENT_USER, m_appName, m_moduleName, reasons, m_appDesc);
  return r == ERROR_SUCCESS ? AcadApp::eOk : AcadApp::eRegAccessDenied;
}

namespace plat {

std::optional<DemandLoadEntry> findDemandLoadEntry(const std::wstring& appName)
{
  if (auto e = readEntry(HKEY_CURRENT_USER, appName)) return e;
  return readEntry(HKEY_LOCAL_MACHINE, appName);
}

}  // namespace plat
