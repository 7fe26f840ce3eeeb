#pragma once
// The creator table of action kinds: kind name to a creator of an empty
// action, shared by every module that defines actions.
#include <map>
#include <memory>

namespace krv {
namespace assoc {

template <class Key, class Base, class Creator>
class simple_factory_t {
public:
  // Entering a kind replaces a creator entered earlier under the name.
  void register_creator(const Key& key, const Creator& creator) { m_creators[key] = creator; }
  void unregister_creator(const Key& key) { m_creators.erase(key); }
  bool contains(const Key& key) const { return m_creators.count(key) != 0; }

  // Empty for an unknown kind; an entry without a creator throws
  // std::bad_function_call.
  std::shared_ptr<Base> create(const Key& key) const
  {
    auto it = m_creators.find(key);
    if (it == m_creators.end()) return {};
    return std::shared_ptr<Base>(it->second());
  }

private:
  std::map<Key, Creator> m_creators;
};

}  // namespace assoc
}  // namespace krv
