// The record kinds and numbers the axis reads of project-database records.
#include "ztbaxis.h"

#include <cstring>

namespace krv {
namespace ztbaxis {

namespace {

bool readInteger(const Blob& record, std::size_t offset, std::int32_t& value)
{
  if (!record.data || record.len < offset + sizeof(value)) return false;
  std::memcpy(&value, record.data + offset, sizeof(value));
  return true;
}

}  // namespace

bool recordKind(const Blob& record, std::int32_t& kind)
{
  return readInteger(record, 0, kind);
}

bool recordSecondInteger(const Blob& record, std::int32_t& value)
{
  return readInteger(record, 4, value);
}

}  // namespace ztbaxis
}  // namespace krv
