#pragma once
// A count read from a plugin record, checked against what the record still
// holds before it sizes anything.
#include "serarchives.h"

#include <cstdint>

namespace krv {
namespace be {

// False when `count` items of at least `itemBytes` bytes each cannot fit in
// what is left of a memory record; other archives answer true and check
// each item as it is read.
inline bool countFitsRecord(const krv::serialization::IInArchive& ar, std::uint64_t count, std::uint64_t itemBytes)
{
  const auto* memory = dynamic_cast<const krv::serialization::BinaryInArchive*>(&ar);
  if (!memory)
    return true;
  return itemBytes == 0 || count <= memory->remaining() / itemBytes;
}

}  // namespace be
}  // namespace krv
