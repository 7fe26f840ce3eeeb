#pragma once
// Links between objects come from drawing files, and a file may link an
// object to itself or round in a circle of two, three or more objects. A
// walk along such links, recursive or not, holds a guard for each object it
// is in: an object the same walk is in already is not entered again, so the
// walk stops where the circle closes.
#include <set>
#include <utility>

namespace krv::base {

class WalkGuard {
public:
  // walk: an address that stands for one kind of walk (a static of the
  // walking function); object: the object the walk enters.
  WalkGuard(const void* walk, const void* object) : m_key(walk, object), m_entered(active().insert(m_key).second) {}
  ~WalkGuard()
  {
    if (m_entered) active().erase(m_key);
  }
  WalkGuard(const WalkGuard&) = delete;
  WalkGuard& operator=(const WalkGuard&) = delete;

  // False when the walk is in the object already (a circle of links).
  bool entered() const { return m_entered; }

  // True while the walk is in the object: a step about to lead to it can
  // be left out.
  static bool walking(const void* walk, const void* object) { return active().count(Key(walk, object)) != 0; }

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

}  // namespace krv::base
