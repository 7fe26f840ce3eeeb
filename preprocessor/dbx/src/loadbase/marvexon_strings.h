#pragma once
// The module's string tables (English and German) and the lookup in the
// table of the interface language.
#include "win/cstring.h"

#include <optional>
#include <string>

namespace krv {
namespace preproc {

constexpr unsigned kIdsVaries = 92;
constexpr unsigned kIdsLoadTypeFirst = 200;

// The text of string `id` in the table of the interface language only, read
// with the module's own resources current; none when that table lacks it.
std::optional<std::wstring> moduleString(unsigned id);

}  // namespace preproc
}  // namespace krv
