#pragma once
// Ids of the design-code library's string table.
namespace krv::reinfstd {
constexpr unsigned kIdsNoStandardFound = 1;
}
