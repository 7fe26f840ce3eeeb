#pragma once
// krv::KeyValueStorage: a flat table of named values; copies of a storage
// share one table. Elements and plugins copy their state through it.
#include <boost/any.hpp>
#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <map>
#include <string>

namespace krv {

struct KeyValueStorage {
  using Map = std::map<std::string, boost::any>;

  KeyValueStorage() : m_values(boost::make_shared<Map>()) {}

  // Replaces what key held; the result shares this table.
  KeyValueStorage put(const std::string& key, const boost::any& value)
  {
    (*m_values)[key] = value;
    return *this;
  }
  // An empty any when key is absent.
  boost::any get(const std::string& key) const
  {
    const auto it = m_values->find(key);
    return it == m_values->end() ? boost::any() : it->second;
  }
  // The value when it is there and exactly a T; no conversion.
  template <class T>
  T getValue(const std::string& key, const T& fallback) const
  {
    const auto it = m_values->find(key);
    if (it == m_values->end())
      return fallback;
    const T* value = boost::any_cast<T>(&it->second);
    return value ? *value : fallback;
  }

  boost::shared_ptr<Map> m_values;
};

}  // namespace krv
