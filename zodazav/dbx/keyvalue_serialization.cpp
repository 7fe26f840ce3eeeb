// The table of key/value readers and writers by type.
#include "keyvalue_serialization.h"

#include "SmartAssert.h"

namespace krv {

KeyValueSerialization& KeyValueSerialization::instance()
{
  static KeyValueSerialization table;
  return table;
}

void KeyValueSerialization::addValue_any(const TypeInfo& type, const std::string& typeId, const Writer& writer,
                                         const Reader& reader)
{
  if (!reader.empty())
    any_readers[typeId] = reader;
  if (!writer.empty())
    any_writers[type] = std::make_pair(typeId, writer);
}

std::string KeyValueSerialization::getTypeId(const TypeInfo& type) const
{
  const auto it = any_writers.find(type);
  KRV_ASSERT(it != any_writers.end());
  return it == any_writers.end() ? std::string() : it->second.first;
}

void KeyValueSerialization::clear()
{
  any_writers.clear();
  any_readers.clear();
}

void KeyValueSerialization::_remove(const std::string& typeId, const TypeInfo& type)
{
  any_readers.erase(typeId);
  any_writers.erase(type);
}

}  // namespace krv
