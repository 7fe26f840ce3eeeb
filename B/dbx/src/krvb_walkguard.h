#pragma once
// The links between views (children, parents) come from drawing files, and
// a file may link a view to itself or round in a circle. A recursive walk
// over them holds a guard for each object it is in: an object the same walk
// is in already is not entered again.
#include <set>
#include <utility>

namespace krv::reinf {

class WalkGuard {
public:
  // walk: an address that stands for one kind of walk; object: the object
  // the walk enters.
  WalkGuard(const void* walk, const void* object) : m_key(walk, object), m_entered(active().insert(m_key).second) {}
  ~WalkGuard()
  {
    if (m_entered) active().erase(m_key);
  }
  WalkGuard(const WalkGuard&) = delete;
  WalkGuard& operator=(const WalkGuard&) = delete;

  // False when the walk is in the object already (a cycle).
  bool entered() const { return m_entered; }

private:
  using Key = std::pair<const void*, const void*>;
  static std::set<Key>& active()
  {
    thread_local std::set<Key> entered;
    return entered;
  }

  Key m_key;
  bool m_entered;
};

}  // namespace krv::reinf
