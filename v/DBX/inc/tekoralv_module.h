#pragma once
// The alignment-sections module as a module of the host: its file name, the
// application names of its classes and of its demand-load entry, and its
// German string table.
#include "tekoralv_export.h"

#include "win/cstring.h"

#include <vector>

class AcRxClass;

namespace krv {
namespace alv {

constexpr const wchar_t* kModuleFileName = L"tekoralv201_x64.dbx";
constexpr const wchar_t* kDemandLoadAppName = L"TekoralV_DBX";
// The name the version notices give for the module.
constexpr const wchar_t* kVersionModuleName = L"TekoralV.ARX";

// String ids of the module's table.
constexpr unsigned kIdsContinuous = 4;  // "AUSGEZOGEN"
constexpr unsigned kIdsDashed = 5;      // "STRICHLINIE"
constexpr unsigned kIdsDashDot = 6;     // "STRICHPUNKT"
constexpr unsigned kIdsLeft = 7;        // "links"
constexpr unsigned kIdsRight = 8;       // "rechts"
constexpr unsigned kIdsAxis = 9;        // "Achse"
constexpr unsigned kIdsGradient = 10;   // "Gradiente"

// The module's classes in registration order (the unload order differs).
TEKORALV_EXPORT std::vector<AcRxClass*> moduleClasses();

// The module's string loader as its peers and tests reach it: the text of
// the module's own table, or the fallback after a framed warning.
TEKORALV_EXPORT CString loadModuleString(unsigned id, const CString& fallback);

}  // namespace alv
}  // namespace krv
