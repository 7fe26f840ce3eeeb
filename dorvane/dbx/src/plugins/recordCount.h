#pragma once
// A count read from a plugin record sizes nothing until the record is known
// to hold that many items.
#include "serarchives.h"

#include "SmartAssert.h"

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

// The same, reported ("count fits the record") when the count does not fit.
inline bool countFitsRecord(krv::serialization::IInArchive& ar, std::uint64_t count, std::uint64_t itemBytes,
                            const char* file, int line)
{
  if (countFitsRecord(static_cast<const krv::serialization::IInArchive&>(ar), count, itemBytes))
    return true;
  const auto& binary = dynamic_cast<const krv::serialization::BinaryInArchive&>(ar);
  KRV_REPORT_AT("count fits the record", file, line)
      .printValue(count, std::string("count"))
      .printValue(binary.remaining(), std::string("remaining"))
      .debug("filing error");
  return false;
}

}  // namespace be
}  // namespace krv
