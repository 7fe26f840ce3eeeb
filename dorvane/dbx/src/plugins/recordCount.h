#pragma once
// A count read from a plugin record sizes nothing until the record is known
// to hold that many items.
#include "serarchives.h"

#include "SmartAssert.h"

#include <cstdint>

namespace krv {
namespace be {

// True when `count` items of at least `itemBytes` bytes each can still be in
// the archive; otherwise reported ("count fits the record") and false. An
// archive that cannot tell its size is trusted.
inline bool countFitsRecord(krv::serialization::IInArchive& ar, std::uint64_t count, std::uint64_t itemBytes,
                            const char* file, int line)
{
  const auto* binary = dynamic_cast<const krv::serialization::BinaryInArchive*>(&ar);
  if (!binary || itemBytes == 0 || count <= binary->remaining() / itemBytes)
    return true;
  ::krv::smartassert::createSmartAssert("count fits the record")
      .setFileContext(file, line)
      .printValue(count, std::string("count"))
      .printValue(binary->remaining(), std::string("remaining"))
      .debug("filing error");
  return false;
}

}  // namespace be
}  // namespace krv
