/*
 * Opens a path for reading only where it is a regular file, and reads such a file whole up to a
 * byte limit. The kind is checked on the open descriptor and not on the path, so the file that was
 * checked is the one that is read.
 */
#include "win/regularfile.h"

#include <cerrno>
#include <cstdint>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

int openRegularFile(const std::string& path, std::size_t& size, RegularFileRead& status, int* error, FinalLink link)
{
  const auto failed = [&](RegularFileRead why, int code) {
    status = why;
    if (error) *error = code;
    return -1;
  };
  size = 0;
  // Without O_NONBLOCK, opening a pipe that has no writer would hang before its kind could be
  // checked.
  const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (link == FinalLink::Refuse ? O_NOFOLLOW : 0);
  const int fd = ::open(path.c_str(), flags);
  if (fd < 0) return failed(RegularFileRead::CannotOpen, errno);
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    // Saved first, because close may change errno.
    const int code = errno;
    ::close(fd);
    return failed(RegularFileRead::CannotOpen, code);
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    return failed(RegularFileRead::NotRegular, 0);
  }
  // Reads of a regular file never wait; the flag goes all the same, so
  // that the descriptor reads as any other.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  size = static_cast<std::size_t>(info.st_size);
  status = RegularFileRead::Read;
  return fd;
}

RegularFileRead readRegularFile(const std::string& path, std::size_t maxBytes, std::string& text, int* error)
{
  text.clear();
  std::size_t size = 0;
  RegularFileRead status = RegularFileRead::Read;
  // Closes the descriptor on every way out of the function.
  struct Descriptor {
    int fd;
    ~Descriptor()
    {
      if (fd >= 0) ::close(fd);
    }
  } const opened{openRegularFile(path, size, status, error)};
  const int fd = opened.fd;
  if (fd < 0) return status;
  if (size > maxBytes) return RegularFileRead::TooLarge;
  text.reserve(size);
  char chunk[65536];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      if (error) *error = errno;
      return RegularFileRead::ReadFailed;
    }
    if (n == 0) return RegularFileRead::Read;
    // The file may have grown since its size was taken, so the limit is checked again on the bytes
    // really read.
    if (text.size() + static_cast<std::size_t>(n) > maxBytes) {
      text.clear();
      return RegularFileRead::TooLarge;
    }
    text.append(chunk, static_cast<std::size_t>(n));
  }
}

}  // namespace plat
