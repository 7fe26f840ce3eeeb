// Record locks over project-database keys.
#include "lock.h"

#include "SmartAssert.h"

#include <sstream>

namespace krv {
namespace ztb {

namespace {
constexpr const char* kSource = "zodazav/dbx/ztb/lock";
}  // namespace

Lock::Lock(IZtb& ztb, int, int) : m_ztb(ztb) {}

Lock::~Lock()
{
  for (const auto& key : m_keys) {
    const zt_error_t err = m_ztb.unlock(key.first, key.second);
    try {
      KRV_ASSERT_AT(err == ZT_ERR_NONE, kSource, __LINE__);
    } catch (...) {
    }
  }
}

void Lock::doLock()
{
  for (const auto& key : m_keys) {
    const zt_error_t err = m_ztb.lock(key.first, key.second);
    if (err != ZT_ERR_NONE) {
      KRV_ASSERT_AT(err == ZT_ERR_NONE, kSource, __LINE__);
      std::ostringstream text;
      text << "ztb::Lock: failed to acquire lock for " << key.first << "/" << key.second << ".";
      throw krv::Exception(text.str());
    }
  }
}

}  // namespace ztb
}  // namespace krv
