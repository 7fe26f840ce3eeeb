#pragma once
// krv::KeyValueTreeReaderWriter: a tree of named text values below
// HKEY_CURRENT_USER, one registry key per node and one REG_SZ value per
// value; and the small registry layer under it.
#include "Exceptions.h"
#include "keyvalue_storage.h"
#include "zodazav_export.h"

#include "win/registry.h"

#include <boost/any.hpp>
#include <boost/lexical_cast.hpp>
#include <boost/optional.hpp>

#include <deque>
#include <string>

namespace krv {
namespace registry {

enum Kind : int { kBinary = 1, kDword = 2, kString = 4, kExpandString = 8, kSubkey = 16, kOther = 0x10000000 };

// Stores one value, creating the key; failures are reported on standard error.
ZODAZAV_EXPORT bool set(HKEY parent, const std::wstring& path, const std::wstring& valueName, DWORD type,
                        const void* data, DWORD size, DWORD extraAccess);

// The values of one key, then its subkeys.
class ZODAZAV_EXPORT iterator {
public:
  iterator(HKEY parent, const std::wstring& path, DWORD extraAccess = 0);
  ~iterator();
  iterator(const iterator&) = delete;
  iterator& operator=(const iterator&) = delete;
  iterator(iterator&& other) noexcept;

  void next();
  bool atEnd() const { return m_atEnd; }
  std::wstring name() const { return m_name; }
  int kind() const { return m_kind; }

private:
  void close();

  bool m_atEnd = true;
  HKEY m_key = nullptr;
  HKEY m_parent = nullptr;
  std::wstring m_path;
  DWORD m_extraAccess = 0;
  DWORD m_index = 0;
  bool m_subkeys = false;
  std::wstring m_name;
  int m_kind = kOther;
  DWORD m_dataSize = 0;
  boost::optional<boost::any> m_value;
};

}  // namespace registry

class ZODAZAV_EXPORT KeyValueTreeReaderWriter {
public:
  explicit KeyValueTreeReaderWriter(const std::string& root = std::string());

  KeyValueTreeReaderWriter& nodeBegin(const std::string& name);
  // At the root nothing changes.
  KeyValueTreeReaderWriter& nodeEnd();
  KeyValueTreeReaderWriter& keyvalue(const std::string& name, const std::string& value);
  boost::optional<std::string> get_keyvalue(const std::string& name);
  std::string get_keyvalue(const std::string& name, const std::string& fallback);
  registry::iterator get_keyvalue_iterator();
  // Every entry of the current node, typed through the key/value table.
  void read(KeyValueStorage& storage);

  const std::string& path()
  {
    updateCachedPath();
    return *m_path;
  }

private:
  void updateCachedPath();

  std::string m_root;
  std::deque<std::string> m_nodes;
  boost::optional<std::string> m_path;
};

namespace detail {
template <class T>
T fromText(const std::string& text)
{
  return boost::lexical_cast<T>(text);
}
}  // namespace detail

// The value as T; the default when it is missing or not a T (reported).
template <class T>
T readKeyValue(KeyValueTreeReaderWriter& tree, const std::string& name, const T& fallback)
{
  const boost::optional<std::string> text = tree.get_keyvalue(name);
  if (!text)
    return fallback;
  try {
    return detail::fromText<T>(*text);
  }
  KRV_CATCH_ALL
  return fallback;
}

}  // namespace krv
