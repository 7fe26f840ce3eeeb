#pragma once
#include "adesk.h"
#include "win/windef.h"

#include <optional>
#include <string>

// Demand-load entries: a module tells the host under which application name
// it is found and when to load it. Entries live in the registry below
// <root>\Software\CadHost\Applications\<application name>, with the values
// LOADER (REG_SZ, the module's path), LOADCTRLS (REG_DWORD, the load reasons)
// and DESCRIPTION (REG_SZ).
namespace AcadApp {

enum LoadReasons {
  kOnProxyDetection = 0x01,  // a drawing holds objects of the application's classes
  kOnLoadRequest = 0x08,     // another module or a command asks for it
};

enum ErrorStatus {
  eOk = 0,
  eInvalidKey = 1,       // no application name, or one that cannot be a key name
  eInvalidValue = 2,     // no module name
  eRegAccessDenied = 3,  // the registry refused the entry
};

}  // namespace AcadApp

class AcadAppInfo {
public:
  AcadAppInfo() = default;

  const ACHAR* appName() const { return m_appName.c_str(); }
  void setAppName(const ACHAR* name) { m_appName = name ? name : L""; }
  const ACHAR* moduleName() const { return m_moduleName.c_str(); }
  void setModuleName(const ACHAR* path) { m_moduleName = path ? path : L""; }
  const ACHAR* appDesc() const { return m_appDesc.c_str(); }
  void setAppDesc(const ACHAR* description) { m_appDesc = description ? description : L""; }
  AcadApp::LoadReasons loadReason() const { return static_cast<AcadApp::LoadReasons>(m_reasons); }
  // Takes the reasons as bits, so that combinations (9) pass as they are.
  void setLoadReason(int reasons) { m_reasons = reasons; }

  // Writes the entry below HKEY_LOCAL_MACHINE when forAllUsers is set, else
  // below HKEY_CURRENT_USER; alsoForCurrentUser writes a second copy below
  // HKEY_CURRENT_USER. An existing entry of the application is replaced.
  // Without a module name nothing is written: an entry that loads nothing
  // would hide one that works.
  AcadApp::ErrorStatus writeToRegistry(bool forAllUsers = true, bool alsoForCurrentUser = false);

private:
  std::wstring m_appName;
  std::wstring m_moduleName;
  std::wstring m_appDesc;
  int m_reasons = 0;
};

namespace plat {

// The registry key below HKEY_LOCAL_MACHINE / HKEY_CURRENT_USER holding one
// subkey per application.
extern const wchar_t* const kDemandLoadKey;

struct DemandLoadEntry {
  std::wstring appName;     // as the registry spells it
  std::wstring modulePath;  // with '/' for every '\'
  DWORD loadReasons = 0;
  std::wstring description;
};

// The entry of the application, its name compared ignoring case; the current
// user's entry comes before the machine's. Nothing when neither has one with a
// module path.
std::optional<DemandLoadEntry> findDemandLoadEntry(const std::wstring& appName);

}  // namespace plat
