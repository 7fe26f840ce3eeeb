#pragma once
// The module's own resources: its file name and its instance handle, under
// which its English and German string tables are registered.
#include "win/windef.h"

namespace krv {
namespace quilmar {

constexpr const wchar_t* kModuleFileName = L"krviquilmar201_x64.dbx";
// The string ids the module's code loads.
enum StringId : unsigned int {
  IDS_LOAD_QUILMAR_ARX = 101,
  IDS_NORMAL_MODE_AUTOMATIC = 105,
  IDS_NORMAL_MODE_GRAVITY = 110,
  IDS_CROSS_SECTION = 58001
};

// Null when the module file is not mapped under its name.
HINSTANCE moduleInstance();

}  // namespace quilmar
}  // namespace krv
