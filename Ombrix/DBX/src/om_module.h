#pragma once
// The carpet module inside the host: its instance handle for its own
// resources, and its own texts.
#include "win/cstring.h"
#include "win/windef.h"

namespace krv {
namespace ombrix {
HINSTANCE moduleInstance();
// The text of the module's own string table in the interface language
// (empty when the table has none), whatever the bridge would answer.
CString moduleString(int id);
constexpr const wchar_t* kModuleFileName = L"krv_ombrix201_x64.dbx";
}  // namespace ombrix
}  // namespace krv
