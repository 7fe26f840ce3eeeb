#pragma once
// A count filed under a 16-bit DXF group: the count where the group holds
// it, else the largest the group holds. Read back, that largest count stands
// for at least as many: the items it counts are read as they stand.
#include "adesk.h"

#include <algorithm>
#include <cstddef>

namespace plat {

constexpr int kLargestInt16Count = 32767;

inline Adesk::Int16 int16Count(std::size_t count)
{
  return static_cast<Adesk::Int16>(std::min<std::size_t>(count, kLargestInt16Count));
}

// Whether `found` items are what a 16-bit count group of `counted` tells.
inline bool countTells(int counted, std::size_t found)
{
  return counted >= 0 && (static_cast<std::size_t>(counted) == found ||
                          (counted == kLargestInt16Count && found >= static_cast<std::size_t>(counted)));
}

}  // namespace plat
