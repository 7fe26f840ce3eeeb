// The module's name, as its readers give it when they meet a record of a
// newer version than they know.
#pragma once
#include "krv_versionrule.h"

namespace krv::preproc {

inline constexpr const wchar_t* kModuleName = L"Marvexon.ARX";

}  // namespace krv::preproc
