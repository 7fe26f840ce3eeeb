// Saving a file through a temporary file beside it, renamed over the old
// one at the end; see io/filereplace.h.
#include "io/filereplace.h"

#include "win/codepage.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

namespace fs = std::filesystem;

constexpr const char* kTemporaryMark = ".tmp-";
constexpr std::size_t kTemporaryLetters = 6;

std::wstring systemError(const char* what, int error = errno)
{
  return fromUtf8(what) + L": " + fromUtf8(std::strerror(error));
}

// An open file descriptor, closed when it goes.
class Descriptor {
public:
  explicit Descriptor(int fd = -1) : m_fd(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { reset(); }
  int get() const { return m_fd; }
  void reset(int fd = -1)
  {
    if (m_fd >= 0)
      ::close(m_fd);
    m_fd = fd;
  }
  // Closes it; false (errno set) when closing reports an error.
  bool close()
  {
    const int fd = m_fd;
    m_fd = -1;
    return ::close(fd) == 0;
  }

private:
  int m_fd;
};

// The file that saving `path` writes: path itself, or the file its
// symbolic links lead to. False for a chain of links that does not end.
bool followLinks(std::string& path, std::wstring& why)
{
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
      return true;
    std::error_code ec;
    const fs::path target = fs::read_symlink(path, ec);
    if (ec) {
      why = systemError("cannot read the symbolic link", ec.value());
      return false;
    }
    path = target.is_absolute() ? target.string() : (fs::path(path).parent_path() / target).string();
  }
  why = systemError("cannot follow the symbolic link", ELOOP);
  return false;
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether the caller may write the file (see the header).
bool mayWrite(const std::string& path, const struct stat& info)
{
  if (::geteuid() == 0)
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
  return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

// Whether `name` is one of the temporary files of saving `base`.
bool isTemporaryOf(const std::string& name, const std::string& base)
{
  const std::string prefix = base + kTemporaryMark;
  return name.size() == prefix.size() + kTemporaryLetters && name.compare(0, prefix.size(), prefix) == 0;
}

// A save holds a lock on its temporary file until it ends; a temporary file
// nobody holds was left by a save that was killed, and goes.
void removeLeftTemporaries(const fs::path& target)
{
  const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
  const std::string base = target.filename().string();
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr)
    return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (!isTemporaryOf(name, base))
      continue;
    const std::string path = (fs::path(folder) / name).string();
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat held {}, named {};
    if (fd.get() < 0 || ::fstat(fd.get(), &held) != 0 || !S_ISREG(held.st_mode) ||
        ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
      continue;
    // Still the file of that name (not one a new save has just made).
    if (::lstat(path.c_str(), &named) == 0 && sameFile(held, named))
      ::unlink(path.c_str());
  }
  ::closedir(dir);
}

// A new temporary file for saving target, open for writing and locked
// (see removeLeftTemporaries); -1 on failure.
int createTemporary(const std::string& target, std::string& temporary, std::wstring& why)
{
  static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device device;
  std::mt19937 random(device());
  std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = target + kTemporaryMark;
    for (std::size_t i = 0; i < kTemporaryLetters; ++i)
      temporary += letters[pick(random)];
    // Made as any new file is (0666 less the umask).
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST)
      continue;
    if (fd < 0) {
      why = systemError("cannot create the temporary file");
      return -1;
    }
    struct stat held {}, named {};
    if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &held) == 0 && ::lstat(temporary.c_str(), &named) == 0 &&
        sameFile(held, named))
      return fd;
    // Taken away as a left one before it was locked: another name.
    ::close(fd);
  }
  why = L"cannot create the temporary file: no free name";
  return -1;
}

bool writeAll(int fd, const void* data, std::size_t size, std::wstring& why)
{
  const auto* p = static_cast<const unsigned char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd, p, size);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0) {
      why = systemError("cannot write the file");
      return false;
    }
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// The old file's owner, group and mode on the new one.
bool keepOwnerAndMode(int fd, const struct stat& old, std::wstring& why)
{
  if ((old.st_uid != ::geteuid() || old.st_gid != ::getegid()) && ::fchown(fd, old.st_uid, old.st_gid) != 0) {
    why = systemError("cannot keep the file's owner and group");
    return false;
  }
  // After the owner: changing it may clear the set-id bits.
  if (::fchmod(fd, old.st_mode & 07777) != 0) {
    why = systemError("cannot keep the file's mode");
    return false;
  }
  return true;
}

}  // namespace

bool writeFileReplacing(const std::wstring& path, const void* data, std::size_t size, std::wstring& why)
{
  return writeFileReplacing(
      path, [data, size](int fd, std::wstring& failure) { return writeAll(fd, data, size, failure); }, why);
}

bool writeFileReplacing(const std::wstring& path, const std::function<bool(int fd, std::wstring& why)>& write,
                        std::wstring& why)
{
  std::string target = toUtf8(path);
  if (!followLinks(target, why))
    return false;
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) {
    why = systemError("cannot open the file");
    return false;
  }
  if (exists && !S_ISREG(old.st_mode)) {
    why = L"not a regular file: only a regular file is replaced";
    return false;
  }
  if (exists && !mayWrite(target, old)) {
    why = L"the file is write-protected";
    return false;
  }

  removeLeftTemporaries(target);
  std::string temporary;
  Descriptor fd(createTemporary(target, temporary, why));
  if (fd.get() < 0)
    return false;
  bool ok = (!exists || keepOwnerAndMode(fd.get(), old, why)) && write(fd.get(), why);
  if (ok && ::fsync(fd.get()) != 0) {
    why = systemError("cannot write the file");
    ok = false;
  }
  // The lock stays with a second descriptor up to the rename, so that no
  // other save takes the file for a left one meanwhile.
  const Descriptor held(ok ? ::dup(fd.get()) : -1);
  if (!fd.close() && ok) {
    why = systemError("cannot write the file");
    ok = false;
  }
  if (ok && std::rename(temporary.c_str(), target.c_str()) != 0) {
    why = systemError("cannot replace the file");
    ok = false;
  }
  if (!ok)
    ::unlink(temporary.c_str());
  return ok;
}

}  // namespace plat
