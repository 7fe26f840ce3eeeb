#pragma once
// The lock that lets one process at a time change the registry file:
// "<name>.lock" beside it. Private to the registry implementation.
#include <chrono>
#include <string>

namespace plat::reg {

// How long a change waits for a lock another process holds.
constexpr std::chrono::seconds kLockWait{5};

class FileLock {
public:
  enum class Taken {
    Held,    // ours until release
    Busy,    // another process held it for all of kLockWait
    Failed,  // it cannot be opened or locked (why says)
  };

  FileLock() = default;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock() { release(); }

  // The name of the lock of the registry file at path: "<name>.lock", the
  // name cut short where that would not fit the folder's longest name.
  static std::string nameFor(const std::string& path);

  // Takes the exclusive lock of the file at path. The lock file is opened
  // as the registry file is: a regular file, never through a link, or made
  // anew where there is none (never where something else appeared
  // meanwhile); a pipe, device, folder or link in its place is refused.
  Taken take(const std::string& path, std::string& why);
  void release();
  bool held() const { return m_fd >= 0; }

private:
  int m_fd = -1;
};

}  // namespace plat::reg
