#pragma once
// Telling users about records of another version, and messages they can
// switch off with a "do not show again" option.
#include "krvibase_export.h"

#include "win/cstring.h"
#include "win/gdi.h"
#include "win/windef.h"

// Reports the version of a record just read: once per drawing an older
// version gets a warning the user can switch off for this build, a newer
// one an error box. Equal versions report nothing. moduleName is not used.
KRVIBASE_EXPORT void krv_warnOnNewVersion(int foundVersion, int supportedVersion, const CString& moduleName);
// The same for a module name as a C string: readers call this for every
// record, so the name becomes a CString only when there is something to report.
inline void krv_warnOnNewVersion(int foundVersion, int supportedVersion, const wchar_t* moduleName)
{
  if (foundVersion != supportedVersion)
    krv_warnOnNewVersion(foundVersion, supportedVersion, CString(moduleName ? moduleName : L""));
}

// Shows the message unless the user ticked "do not show again" in this build
// (the build's version text is kept in valueName below HKEY_CURRENT_USER\keyPath).
KRVIBASE_EXPORT void krv_versionDependentMessage(const CString& keyPath, const CString& valueName,
                                                 const CString& caption, const CString& message, HICON icon);

// Shows the message until the user ticks the option once (a REG_DWORD 1 in
// valueName below HKEY_CURRENT_USER\keyPath).
KRVIBASE_EXPORT void krv_ReinfDisplayDependentMessage(const CString& keyPath, const CString& valueName,
                                                      const CString& caption, const CString& message, HICON icon,
                                                      const CString& optionText);

namespace krv {
namespace base {
// The build's version text, "20/1/3/0".
KRVIBASE_EXPORT CString buildVersionText();
}  // namespace base
}  // namespace krv
