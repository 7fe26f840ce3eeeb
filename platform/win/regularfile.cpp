#include "win/regularfile.h"

#include <cerrno>
#include <cstdint>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

RegularFileRead readRegularFile(const std::string& path, std::size_t maxBytes, std::string& text, int* error)
{
  text.clear();
  const auto failed = [&](RegularFileRead status) {
    if (error) *error = errno;
    return status;
  };
  struct Descriptor {
    int fd;
    ~Descriptor()
    {
      if (fd >= 0) ::close(fd);
    }
  } const opened{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
  const int fd = opened.fd;
  if (fd < 0) return failed(RegularFileRead::CannotOpen);
  struct stat info {};
  if (::fstat(fd, &info) != 0) return failed(RegularFileRead::ReadFailed);
  if (!S_ISREG(info.st_mode)) return RegularFileRead::NotRegular;
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return RegularFileRead::TooLarge;
  text.reserve(static_cast<std::size_t>(info.st_size));
  char chunk[65536];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return failed(RegularFileRead::ReadFailed);
    if (n == 0) return RegularFileRead::Read;
    if (text.size() + static_cast<std::size_t>(n) > maxBytes) {
      text.clear();
      return RegularFileRead::TooLarge;
    }
    text.append(chunk, static_cast<std::size_t>(n));
  }
}

}  // namespace plat
