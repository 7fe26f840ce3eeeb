/*
 * Stores values of different types in one map by wrapping each in a property<T> behind a common
 * base that can name its type. Values go in through add, addValue or setValue; getCasted is the
 * central way out, comparing the stored type with the requested one before it casts, and the other
 * typed accessors build on it. Entries are shared pointers, so a property obtained through find
 * outlives its removal from the map. The accessors differ in how they treat a missing key or a
 * wrong type: exception, fallback or empty optional.
 */
#pragma once
// Typed property maps: a key maps to one krv::property<T>, read back only as
// the exact type it was stored with.
#include "ztb.h"

#include "SmartAssert.h"

#include <boost/any.hpp>
#include <boost/optional.hpp>
#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <map>
#include <sstream>
#include <string>
#include <typeinfo>
#include <utility>

namespace krv {

struct property_base {
  virtual ~property_base() = default;
  virtual const std::type_info& type() const = 0;
  virtual const std::type_info& valueType() const = 0;
  virtual boost::any toAny() const = 0;
  virtual bool fromAny(const boost::any& any) = 0;
};

template <class T>
struct property : property_base {
  property() : value() {}
  explicit property(const T& v) : value(v) {}
  const std::type_info& type() const override { return typeid(property<T>); }
  const std::type_info& valueType() const override { return typeid(T); }
  boost::any toAny() const override { return boost::any(value); }
  // Accepts only an any that holds exactly T: a property<double> refuses an any with an int,
  // returns false and keeps its value.
  bool fromAny(const boost::any& any) override
  {
    if (const T* v = boost::any_cast<T>(&any)) {
      value = *v;
      return true;
    }
    return false;
  }
  T value;
};

template <class Key>
class property_owner {
public:
  using Map = std::map<Key, boost::shared_ptr<property_base>>;

  // Never replaces an entry: a key already present throws and the stored property stays.
  void add(const Key& key, boost::shared_ptr<property_base> prop)
  {
    if (!m_map.emplace(key, std::move(prop)).second)
      throw AlreadyExistsException(key, "property_owner<>::add()");
  }
  boost::shared_ptr<property_base> find(const Key& key) const
  {
    const auto it = m_map.find(key);
    return it == m_map.end() ? boost::shared_ptr<property_base>() : it->second;
  }
  void remove(const Key& key) { m_map.erase(key); }
  void clear() { m_map.clear(); }
  const Map& entries() const { return m_map; }
  bool empty() const { return m_map.empty(); }

  template <class T>
  property<T>& getCasted(const Key& key) const
  {
    const auto it = m_map.find(key);
    if (it == m_map.end())
      throw NotFoundException(key, "property_owner<>::getCasted<>()");
    if (!it->second || it->second->type() != typeid(property<T>))
      throw TypeMismatchException(std::string("type mismatch. Expected=") + typeid(T).name() + " Got=" +
                                  (it->second ? it->second->valueType().name() : "<null>"));
    // The type comparison above is what makes this unchecked cast valid. It allows no conversion,
    // so a value stored as int and requested as unsigned int throws. The reference gives write
    // access even though the method is const.
    return static_cast<property<T>&>(*it->second);
  }
  template <class T>
  void addValue(const Key& key, const T& value)
  {
    add(key, boost::make_shared<property<T>>(value));
  }
  template <class T>
  void setValue(const Key& key, const T& value)
  {
    // An existing key keeps its type, so setting a double on a key that holds an int throws
    // instead of replacing the property.
    if (m_map.count(key))
      getCasted<T>(key).value = value;
    else
      addValue<T>(key, value);
  }
  template <class T>
  T getValue(const Key& key, const T& fallback) const
  {
    // The fallback covers a missing key only; a wrong type still throws.
    return m_map.count(key) ? getCasted<T>(key).value : fallback;
  }
  template <class T>
  boost::optional<T> getValueNotThrow(const Key& key) const
  {
    // A missing key or a null entry is an ordinary empty result, while a type mismatch is also
    // reported.
    if (!find(key))
      return boost::none;
    try {
      return getCasted<T>(key).value;
    } catch (const Exception&) {
      ::krv::smartassert::createSmartAssert("false")
          .setFileContext("base\\src\\zodazav\\dbx\\elem\\ObjectProperties", __LINE__)
          .debug("getValueNotThrow() failed");
      return boost::none;
    }
  }

private:
  Map m_map;
};

// The property map of an element or a plugin. Key 0 is not a valid key.
class AcadObjectProperties : public property_owner<unsigned int> {};

}  // namespace krv
