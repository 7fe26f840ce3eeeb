// Saving a file through a temporary file beside it, renamed over the old
// one at the end; see win/filereplace.h.
#include "win/filereplace.h"

#include "win/codepage.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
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

}  // namespace

bool followSavedLinks(std::string& path, std::wstring& why)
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

namespace {

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether the caller may write the file (see the header).
bool mayWrite(const std::string& path, const struct stat& info)
{
  if (::geteuid() == 0)
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
  return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

// The name of a temporary file for saving target: "<name>.tmp-" and the
// letters, the name cut short where that would not fit.
std::string temporaryStem(const std::string& target)
{
  return nameWithRoomFor(target, std::strlen(kTemporaryMark) + kTemporaryLetters) + kTemporaryMark;
}

// Flushes the folder holding path, so that a name renamed into it stays.
void flushFolder(const std::string& path)
{
  const fs::path folder = fs::path(path).has_parent_path() ? fs::path(path).parent_path() : fs::path(".");
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// A temporary file for saving target, made anew under a free name, open
// for writing and reading (a writer may read back what it wrote); -1 on
// failure. `made` is the file made.
int createTemporary(const std::string& target, std::string& temporary, struct stat& made, std::wstring& why)
{
  static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device device;
  std::mt19937 random(device());
  std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
  const std::string stem = temporaryStem(target);
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = stem;
    for (std::size_t i = 0; i < kTemporaryLetters; ++i)
      temporary += letters[pick(random)];
    // Made as any new file is (0666 less the umask).
    const int fd = ::open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST)
      continue;
    if (fd < 0) {
      why = systemError("cannot create the temporary file");
      return -1;
    }
    if (::fstat(fd, &made) != 0) {
      why = systemError("cannot create the temporary file");
      ::close(fd);
      ::unlink(temporary.c_str());
      return -1;
    }
    return fd;
  }
  why = L"cannot create the temporary file: no free name";
  return -1;
}

// Removes the temporary file, if its name still names the file made.
void removeTemporary(const std::string& temporary, const struct stat& made)
{
  struct stat named {};
  if (::lstat(temporary.c_str(), &named) == 0 && sameFile(named, made))
    ::unlink(temporary.c_str());
}

// What a save says that could not keep the owner, the group or both.
std::wstring notKept(bool ownerKept, bool groupKept, int error)
{
  const char* lost = !ownerKept && !groupKept ? "owner and group" : !ownerKept ? "owner" : "group";
  const char* saved = !ownerKept && !groupKept ? "saved as the saving user's, with its mode"
                      : !ownerKept             ? "saved as the saving user's, with its group and mode"
                                               : "saved in the saving user's group, with its owner and mode";
  return fromUtf8(std::string("could not keep the file's ") + lost + " (" + std::strerror(error) + "): " + saved);
}

// The old file's owner, group and mode on the new one (`made`). Where the
// system does not let the caller give it the old owner or group, it stays
// the caller's, its mode kept but for the set-id bit of what was not kept,
// and `warning` says so.
bool keepOwnerAndMode(int fd, const struct stat& old, const struct stat& made, std::wstring& why,
                      std::wstring& warning)
{
  bool ownerKept = old.st_uid == made.st_uid;
  bool groupKept = old.st_gid == made.st_gid;
  if (!ownerKept || !groupKept) {
    if (::fchown(fd, old.st_uid, old.st_gid) == 0) {
      ownerKept = groupKept = true;
    } else if (errno != EPERM) {
      why = systemError("cannot keep the file's owner and group");
      return false;
    } else {
      // The group alone, where it is one of the caller's.
      groupKept = groupKept || ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0;
      warning = notKept(ownerKept, groupKept, EPERM);
    }
  }
  mode_t mode = old.st_mode & 07777;
  if (!ownerKept)
    mode &= ~static_cast<mode_t>(S_ISUID);
  if (!groupKept)
    mode &= ~static_cast<mode_t>(S_ISGID);
  // After the owner: changing it may clear the set-id bits.
  if (::fchmod(fd, mode) != 0) {
    why = systemError("cannot keep the file's mode");
    return false;
  }
  return true;
}

// The list of names of the extended attributes of the file at path (its
// ACL among them), as the system gives it: names ended by a null byte.
// Empty where the file has none or its file system keeps none; false with
// errno set where the list cannot be read.
bool attributeNames(const std::string& path, std::vector<char>& names)
{
  for (;;) {
    const ssize_t size = ::listxattr(path.c_str(), nullptr, 0);
    if (size < 0) {
      names.clear();
      return errno == ENOTSUP;
    }
    names.resize(static_cast<std::size_t>(size));
    if (size == 0)
      return true;
    const ssize_t got = ::listxattr(path.c_str(), names.data(), names.size());
    if (got >= 0) {
      names.resize(static_cast<std::size_t>(got));
      return true;
    }
    if (errno != ERANGE)
      return false;  // else it grew in between: again
  }
}

// The value of one extended attribute; false with errno set.
bool attributeValue(const std::string& path, const char* name, std::vector<char>& value)
{
  for (;;) {
    const ssize_t size = ::getxattr(path.c_str(), name, nullptr, 0);
    if (size < 0)
      return false;
    value.resize(static_cast<std::size_t>(size));
    const ssize_t got = ::getxattr(path.c_str(), name, value.data(), value.size());
    if (got >= 0) {
      value.resize(static_cast<std::size_t>(got));
      return true;
    }
    if (errno != ERANGE)
      return false;
  }
}

// The old file's extended attributes on the new one (open as fd), as a copy
// that keeps them does: its POSIX ACL (system.posix_acl_access), the
// users' attributes and the others the caller may set. Given after the mode:
// the ACL sets the group bits of the mode as the old file had them. What
// could not be kept is said in one line, `notKept`.
void keepAttributes(const std::string& target, int fd, std::wstring& notKept)
{
  std::vector<char> names;
  if (!attributeNames(target, names)) {
    notKept = systemError("could not keep the file's extended attributes");
    return;
  }
  std::string lost;
  int error = 0;
  std::vector<char> value;
  for (std::size_t at = 0; at < names.size();) {
    const char* name = names.data() + at;
    const std::size_t length = std::strlen(name);
    at += length + 1;
    if (length == 0)
      continue;
    if (attributeValue(target, name, value) && ::fsetxattr(fd, name, value.data(), value.size(), 0) == 0)
      continue;
    if (error == 0)
      error = errno;
    lost += (lost.empty() ? "" : ", ") + std::string(name);
  }
  if (!lost.empty())
    notKept = fromUtf8KeepingBytes("could not keep the file's extended attribute" +
                                   std::string(lost.find(", ") == std::string::npos ? " " : "s ") + lost + " (" +
                                   std::strerror(error) + ")");
}

}  // namespace

std::string nameWithRoomFor(const std::string& path, std::size_t bytes)
{
  const fs::path whole(path);
  const std::string folder = whole.has_parent_path() ? whole.parent_path().string() : ".";
  const long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  const std::size_t most = static_cast<std::size_t>(longest > 0 ? longest : NAME_MAX);
  const std::size_t room = most > bytes ? most - bytes : 1;
  std::string name = whole.filename().string();
  if (name.size() > room) {
    std::size_t cut = room;
    // Back to the first byte of a letter (at most three bytes follow it).
    while (cut > 0 && room - cut < 3 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
      --cut;
    name.resize(cut);
  }
  return (whole.parent_path() / name).string();
}

bool writeAllTo(int fd, const void* data, std::size_t size, std::wstring& why)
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

bool writeFileReplacing(const std::wstring& path, const void* data, std::size_t size, std::wstring& why,
                        std::wstring& warning)
{
  return writeFileReplacing(
      path, [data, size](int fd, std::wstring& failure) { return writeAllTo(fd, data, size, failure); }, why,
      warning);
}

bool writeFileReplacing(const std::wstring& path, const std::function<bool(int fd, std::wstring& why)>& write,
                        std::wstring& why, std::wstring& warning)
{
  warning.clear();
  std::string target = toUtf8KeepingBytes(path);
  if (!followSavedLinks(target, why))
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

  std::string temporary;
  struct stat made {};
  Descriptor fd(createTemporary(target, temporary, made, why));
  if (fd.get() < 0)
    return false;
  bool ok = !exists || keepOwnerAndMode(fd.get(), old, made, why, warning);
  if (ok && exists) {
    std::wstring attributes;
    keepAttributes(target, fd.get(), attributes);
    if (!attributes.empty())
      warning += (warning.empty() ? L"" : L"; ") + attributes;
  }
  ok = ok && write(fd.get(), why);
  if (ok && ::fsync(fd.get()) != 0) {
    why = systemError("cannot write the file");
    ok = false;
  }
  if (!fd.close() && ok) {
    why = systemError("cannot write the file");
    ok = false;
  }
  if (ok && std::rename(temporary.c_str(), target.c_str()) != 0) {
    why = systemError("cannot replace the file");
    ok = false;
  }
  if (!ok) {
    removeTemporary(temporary, made);
    warning.clear();
    return false;
  }
  flushFolder(target);
  return true;
}

}  // namespace plat
