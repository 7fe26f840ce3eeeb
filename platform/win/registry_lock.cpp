/*
 * Takes an exclusive flock on a file beside the registry file, which keeps out other processes
 * that take the same lock. Taking first drops a lock already held, then opens or makes the lock
 * file and polls for the lock until kLockWait is over. The open descriptor is the lock; the file
 * itself stays behind on release.
 */
#include "registry_lock.h"

#include "win/filereplace.h"
#include "win/regularfile.h"

#include <cerrno>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace plat::reg {

namespace {

constexpr const char* kLockMark = ".lock";

// The lock file open for reading (all a lock needs), or -1 and why.
int openLockFile(const std::string& name, std::string& why)
{
  // Opening and making are two steps, and the file can come or go between them, so the pair is
  // tried again, for 100 rounds at most.
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::size_t size = 0;
    RegularFileRead status = RegularFileRead::Read;
    int error = 0;
    const int fd = openRegularFile(name, size, status, &error, FinalLink::Refuse);
    if (fd >= 0) return fd;
    if (status == RegularFileRead::NotRegular) {
      why = "it is not a regular file";
      return -1;
    }
    if (error == ELOOP) {
      why = "it is a symbolic link";
      return -1;
    }
    if (error != ENOENT) {
      why = std::strerror(error);
      return -1;
    }
    const int made = ::open(name.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (made >= 0) return made;
    if (errno != EEXIST) {
      why = std::strerror(errno);
      return -1;
    }
    // Something was made there meanwhile: opened as it is, or refused.
  }
  why = "it keeps appearing and going";
  return -1;
}

}  // namespace

std::string FileLock::nameFor(const std::string& path)
{
  return nameWithRoomFor(path, std::strlen(kLockMark)) + kLockMark;
}

FileLock::Taken FileLock::take(const std::string& path, std::string& why)
{
  release();
  const std::string name = nameFor(path);
  const int fd = openLockFile(name, why);
  if (fd < 0) {
    why = name + ": " + why;
    return Taken::Failed;
  }
  const auto until = std::chrono::steady_clock::now() + kLockWait;
  for (;;) {
    // LOCK_NB because a blocking flock has no time limit, and this wait has to end.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      m_fd = fd;
      return Taken::Held;
    }
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) {
      why = name + ": " + std::strerror(errno);
      ::close(fd);
      return Taken::Failed;
    }
    // Checked after a try, so even a late caller has tried the lock once.
    if (std::chrono::steady_clock::now() >= until) {
      ::close(fd);
      return Taken::Busy;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

void FileLock::release()
{
  if (m_fd >= 0) ::close(m_fd);  // closing lets the lock go
  m_fd = -1;
}

}  // namespace plat::reg
