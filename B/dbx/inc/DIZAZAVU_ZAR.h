#pragma once
// The reinforcement module as a module of the host.
#include "tekoralb_export.h"

// Whether experimental features are switched on for the current user (the
// DWORD "Experimental" below HKEY_CURRENT_USER\Software\Korvalis).
TEKORALB_EXPORT bool isExperimental();

namespace krv {
namespace reinf {
constexpr const wchar_t* kAppName = L"DIZAZAVU_ZAR";
constexpr const wchar_t* kModuleFileName = L"tekoralb201_x64.dbx";
}  // namespace reinf
}  // namespace krv
