#pragma once
// A scoped lock over keys of one project database: the keys are locked by
// doLock and unlocked when the lock ends.
#include "ztb.h"

#include <set>
#include <utility>

namespace krv {
namespace ztb {

class ZODAZAV_EXPORT Lock {
public:
  // The key is not recorded: the key set starts empty.
  Lock(IZtb& ztb, int kwh, int kwl);
  ~Lock();
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;

private:
  friend struct LockAccess;
  // Locks every key in ascending order; a refused key throws krv::Exception.
  void doLock();

  std::set<std::pair<int, int>> m_keys;
  IZtb& m_ztb;
};

}  // namespace ztb
}  // namespace krv
