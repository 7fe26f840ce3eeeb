#pragma once
// The base module as a module of the host: its hook, its string resources
// and the names it publishes.
#include "krvibase_export.h"

#include "win/cstring.h"

// -3 installs the assertion handler, the registry switches and the base
// reactor; -4 uninstalls them; -1 and -2 do nothing; any other code goes to
// error_exit (which throws for every code but 0).
KRVIBASE_EXPORT void krv_baseModuleHook(int code);

// Writes the demand-load entry of an application of the system: loaded on
// proxy detection and on request, through the object-enabler loader in the
// host's shared folder. Nothing is written when the loader is not there.
KRVIBASE_EXPORT void krv_writeLoaderDemandLoadEntry(const wchar_t* appName);

// String resource id of this module, or fallback when it has none.
KRVIBASE_EXPORT CString krv_loadResString(int id, const CString& fallback);

namespace krv {
namespace base {
constexpr const wchar_t* kServiceName = L"KRVIBASE_DBX";
constexpr const wchar_t* kModuleFileName = L"krvibase201_x64.dbx";
constexpr const wchar_t* kLoaderFileName = L"krv_oe_loader201_x64.dbx";
constexpr const wchar_t* kProductKey = L"SOFTWARE\\Korvalis\\2014\\CAD\\20.1_x64\\";
}  // namespace base
}  // namespace krv
