// The module's name, as its readers give it when they meet a record of a
// newer version than they know.
#pragma once

namespace krv::preproc {

inline constexpr const wchar_t* kModuleName = L"Marvexon.ARX";

// Whether a version read signed from a binary record is newer than
// `current`: above it, or below zero, whose bits read unsigned are above it
// too, as the DXF readers take such a version.
template <class Int>
constexpr bool isNewerVersion(Int version, Int current)
{
  return version < 0 || version > current;
}

}  // namespace krv::preproc
