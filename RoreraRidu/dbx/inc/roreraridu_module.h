#pragma once
// The construction-component module as a module of the host: its file name
// and the application name of its demand-load entry.
#include "roreraridu_export.h"

#include <vector>

class AcRxClass;

namespace krv {
namespace rr {
// The module's classes in registration order (unloading deletes them
// backwards).
RORERARIDU_EXPORT std::vector<AcRxClass*> moduleClasses();

constexpr const wchar_t* kModuleFileName = L"krv_roreraridu201_x64.dbx";
constexpr const wchar_t* kDemandLoadAppName = L"KRV_RoreraRiduDBX";
}  // namespace rr
}  // namespace krv
