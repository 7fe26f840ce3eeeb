#pragma once
// The carpet module inside the host: its instance handle for its own
// resources.
#include "win/windef.h"

namespace krv {
namespace ombrix {
HINSTANCE moduleInstance();
constexpr const wchar_t* kModuleFileName = L"krv_ombrix201_x64.dbx";
}  // namespace ombrix
}  // namespace krv
