#pragma once
// The one version rule of every record a module reads, in both formats.
#include <type_traits>

namespace krv {

// Whether a record's version is newer than the `current` one its reader
// knows: above it, or below zero. A version below zero has the bits of one
// above every version written unsigned, as the binary records and several
// DXF groups file it, so it is newer, never older: its record is refused
// as newer and kept.
template <class Version, class Current>
constexpr bool isNewerVersion(Version version, Current current)
{
  static_assert(std::is_integral<Version>::value, "a version is an integer");
  if constexpr (std::is_signed<Version>::value) {
    if (version < 0)
      return true;
  }
  return static_cast<unsigned long long>(version) > static_cast<unsigned long long>(static_cast<long long>(current));
}

}  // namespace krv
