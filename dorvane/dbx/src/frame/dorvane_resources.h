#pragma once
// The module's names and resources: its file name, its companion
// application, and the instance handle under which its English and German
// string tables are registered.
#include "win/windef.h"

namespace krv {
namespace be {

constexpr const wchar_t* kModuleFileName = L"krvidorvane201_x64.dbx";
// The companion application module, unloaded with this one.
constexpr const wchar_t* kCompanionModuleFileName = L"krvidorvane.arx";
// The name reported with the versions of the records read.
constexpr const wchar_t* kCompanionAppName = L"VAVIDUREDI.RUR";

// The string ids the module's code loads.
enum StringId : unsigned int {
  IDS_MODULE_NAME = 100,
  IDS_STRUCTURAL_POINT = 101,
  IDS_LOAD_CASE = 102
};

// Null when the module file is not mapped under its name.
HINSTANCE moduleInstance();

}  // namespace be
}  // namespace krv
