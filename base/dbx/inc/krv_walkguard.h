#pragma once
// Links between objects come from drawing files, and a file may link an
// object to itself or round in a circle of two, three or more objects. A
// walk along such links, recursive or not, holds a guard for each object it
// is in: an object the same walk is in already is not entered again, so the
// walk stops where the circle closes.
#include <algorithm>
#include <utility>
#include <vector>

namespace krv::base {

class WalkGuard {
public:
  // walk: an address that stands for one kind of walk (a static of the
  // walking function); object: the object the walk enters.
  WalkGuard(const void* walk, const void* object) : m_entered(!walking(walk, object))
  {
    if (m_entered) active().emplace_back(walk, object);
  }
  // Guards live in scopes: the one that goes is the last one entered.
  ~WalkGuard()
  {
    if (m_entered) active().pop_back();
  }
  WalkGuard(const WalkGuard&) = delete;
  WalkGuard& operator=(const WalkGuard&) = delete;

  // False when the walk is in the object already (a circle of links).
  bool entered() const { return m_entered; }

  // True while the walk is in the object: a step about to lead to it can
  // be left out.
  static bool walking(const void* walk, const void* object)
  {
    const std::vector<Key>& keys = active();
    return std::find(keys.begin(), keys.end(), Key(walk, object)) != keys.end();
  }

private:
  using Key = std::pair<const void*, const void*>;
  // The objects the walks are in, as deep as they go; the room stays, so
  // a walk takes none from the heap after the first.
  static std::vector<Key>& active()
  {
    thread_local std::vector<Key> entered;
    return entered;
  }

  bool m_entered;
};

}  // namespace krv::base
