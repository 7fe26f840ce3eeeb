#pragma once
// krv::KeyValueSerialization: the process-wide table of the functions that
// write a value of a registered type into the key/value tree and read it
// back, chosen by run-time type and by the type id text stored with a value.
#include "zodazav_export.h"

#include <boost/any.hpp>
#include <boost/function.hpp>

#include <map>
#include <string>
#include <typeinfo>
#include <utility>

namespace krv {

class KeyValueTreeReaderWriter;

struct ZODAZAV_EXPORT TypeInfo {
  const std::type_info* info = nullptr;
  TypeInfo() = default;
  TypeInfo(const std::type_info& t) : info(&t) {}
  bool operator<(const TypeInfo& other) const
  {
    if (info && other.info)
      return info->before(*other.info);
    return info < other.info;
  }
};

class ZODAZAV_EXPORT KeyValueSerialization {
public:
  using Writer = boost::function<void(KeyValueTreeReaderWriter&, const boost::any&)>;
  using Reader = boost::function<void(KeyValueTreeReaderWriter&, boost::any&)>;

  static KeyValueSerialization& instance();

  // An empty function keeps the registration of its direction.
  void addValue_any(const TypeInfo& type, const std::string& typeId, const Writer& writer, const Reader& reader);
  // The type id text of a registered type; empty (after a report) otherwise.
  std::string getTypeId(const TypeInfo& type) const;
  bool hasReader(const std::string& typeId) const { return any_readers.count(typeId) != 0; }
  // The value as node id with its "__type"; false for an unregistered type.
  bool tryWrite(KeyValueTreeReaderWriter& tree, const std::string& id, const boost::any& value) const;
  // The value of node id; false without "__type" or a reader for it.
  bool tryRead(KeyValueTreeReaderWriter& tree, const std::string& id, boost::any& value) const;
  void clear();

private:
  void _remove(const std::string& typeId, const TypeInfo& type);

  std::map<TypeInfo, std::pair<std::string, Writer>> any_writers;
  std::map<std::string, Reader> any_readers;
};

}  // namespace krv
