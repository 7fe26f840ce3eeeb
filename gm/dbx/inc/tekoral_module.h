#pragma once
// The general CAD objects module as a module of the host: its file name, the
// application name of its classes and demand-load entry, and what its frame
// keeps (for inspection).
#include "tekoral_export.h"

#include <vector>

class AcRxClass;
class LMEventReactor;

namespace krv {
namespace gm {
// The module's classes in registration order (unloading deletes them
// backwards).
TEKORAL_EXPORT std::vector<AcRxClass*> moduleClasses();
// The event reactor while one is installed, and the count of drawing loads
// that added it.
TEKORAL_EXPORT LMEventReactor* eventReactor();
TEKORAL_EXPORT int eventReactorCount();

constexpr const wchar_t* kModuleFileName = L"tekoral201_x64.dbx";
constexpr const wchar_t* kAppName = L"TEKORAL_DBX";
}  // namespace gm
}  // namespace krv
