// The table of key/value readers and writers by type.
#include "keyvalue_serialization.h"

#include "keyvalue_tree.h"
#include "logger.h"

#include "SmartAssert.h"

namespace krv {

// Writes and reads values of types known only at run time, using one table shared by the whole
// program. Writers are found by C++ type and readers by a type id string. tryWrite files that
// string as "__type" in the value's node, and tryRead uses it to choose the reader, so a type must
// be registered through addValue_any before either can handle it.
KeyValueSerialization& KeyValueSerialization::instance()
{
  static KeyValueSerialization table;
  return table;
}

void KeyValueSerialization::addValue_any(const TypeInfo& type, const std::string& typeId, const Writer& writer,
                                         const Reader& reader)
{
  // An empty function is skipped, so a type can be registered for reading or writing alone.
  // Registering again replaces the earlier entry.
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

bool KeyValueSerialization::tryWrite(KeyValueTreeReaderWriter& tree, const std::string& id,
                                    const boost::any& value) const
{
  const auto it = any_writers.find(value.type());
  // Tested before the node is begun, so an unknown type leaves nothing in the tree.
  if (it == any_writers.end()) {
    KRV_ASSERT(it != any_writers.end());
    krv::log("KeyValueSerialization::tryWrite", DEBUG,
             std::string("FAILED to find serialization function for type: ") + value.type().name() + "\n");
    return false;
  }
  tree.nodeBegin(id);
  tree.keyvalue("__type", it->second.first);
  it->second.second(tree, value);
  tree.nodeEnd();
  return true;
}

bool KeyValueSerialization::tryRead(KeyValueTreeReaderWriter& tree, const std::string& id, boost::any& value) const
{
  tree.nodeBegin(id);
  const boost::optional<std::string> type = tree.get_keyvalue("__type");
  if (!type) {
    KRV_ASSERT(type);
    krv::log("KeyValueSerialization::tryRead", DEBUG, "FAILED to read __type for id '" + id + "'\n");
    // Every way out after nodeBegin must end the node, or later reads would start inside it. Both
    // failures leave value unchanged.
    tree.nodeEnd();
    return false;
  }
  const auto it = any_readers.find(*type);
  if (it == any_readers.end()) {
    KRV_ASSERT(it != any_readers.end());
    krv::log("KeyValueSerialization::tryRead", DEBUG,
             "FAILED to find serialization function for id '" + id + "' and type: " + *type + "\n");
    tree.nodeEnd();
    return false;
  }
  it->second(tree, value);
  tree.nodeEnd();
  return true;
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
