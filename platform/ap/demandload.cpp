#include "ap/demandload.h"

#include "win/casefold.h"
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

// The name of the subkey of key that equals name ignoring case, as it is
// spelt there. The registry gives the subkeys in ascending order of their
// upper-case names: a binary search, so that a lookup costs the logarithm
// of the number of applications, not that number.
std::optional<std::wstring> subkeyNamed(HKEY key, const std::wstring& name)
{
  if (name.empty() || name.size() > 255 || name.find(L'\\') != std::wstring::npos) return std::nullopt;
  const std::wstring wanted = plat::upperCase(name);
  wchar_t buffer[256];
  const auto nameAt = [&](DWORD index, std::wstring& found) {
    DWORD cch = 256;
    if (RegEnumKeyExW(key, index, buffer, &cch, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) return false;
    found.assign(buffer, cch);
    return true;
  };
  std::wstring found;
  // One past the last subkey, by doubling.
  DWORD end = 1;
  while (nameAt(end - 1, found)) {
    if (end > (DWORD{1} << 30)) return std::nullopt;
    end *= 2;
  }
  DWORD low = 0, high = end - 1;  // the first subkey not below wanted lies in [low, high]
  while (low < high) {
    const DWORD middle = low + (high - low) / 2;
    if (nameAt(middle, found) && plat::upperCase(found) < wanted)
      low = middle + 1;
    else
      high = middle;
  }
  if (nameAt(low, found) && plat::equalNoCase(found, name)) return found;
  return std::nullopt;
}

std::optional<plat::DemandLoadEntry> readEntry(HKEY root, const std::wstring& appName)
{
  HKEY apps = nullptr;
  if (RegOpenKeyExW(root, plat::kDemandLoadKey, 0, KEY_READ, &apps) != ERROR_SUCCESS)
    return std::nullopt;
  std::optional<plat::DemandLoadEntry> found;
  const std::optional<std::wstring> name = subkeyNamed(apps, appName);
  HKEY key = nullptr;
  if (name && RegOpenKeyExW(apps, name->c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS) {
    const auto module = readText(key, L"LOADER");
    if (module && !module->empty()) {
      plat::DemandLoadEntry e;
      e.appName = *name;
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
    RegCloseKey(key);
  }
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
