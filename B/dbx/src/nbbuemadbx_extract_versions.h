#pragma once
// The record versions at which the extract records changed, and what their
// readers and writers share.
#include "KRV_CExDimAdds.h"

#include "adesk.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <vector>

namespace krv {
namespace reinf {
namespace extract {

// Geometry: before 33 a dropped double follows the diameter, from 33 a
// dropped vector, from 111 to 1199 the hook values.
constexpr long kGeoVectorVersion = 33;
constexpr long kGeoHookVersion = 111;
constexpr long kGeoNoHookVersion = 1200;
// Dimensions: ids from 34, offsets in the dimension part from 35 (before,
// in the extract part), visible switches from 119.
constexpr long kDimIdsVersion = 34;
constexpr long kDimValuesVersion = 35;
constexpr long kDimVisibleVersion = 119;
// Extract: second-view switch from 32, mirror switch from 118; records of
// version 25 hold a placed mesh after the geometry.
constexpr long kShowExtrFWVersion = 32;
constexpr long kMirrorVersion = 118;
constexpr long kPlacedMeshVersion = 25;
// Reserved chunk and end marker from 100.
constexpr long kReservedVersion = 100;

// The counts are 16-bit: no more is filed than they hold.
inline Adesk::Int16 fileableCount(std::size_t size)
{
  return static_cast<Adesk::Int16>(std::min<std::size_t>(size, 32767));
}

// Entries added have the defaults; a negative count is a record that
// cannot be read.
inline void resizeDimValues(std::vector<KRV_CDimValues>& values, Adesk::Int16 count)
{
  if (count < 0) throw std::length_error("negative count of dimension values");
  values.resize(static_cast<std::size_t>(count));
}

}  // namespace extract
}  // namespace reinf
}  // namespace krv
