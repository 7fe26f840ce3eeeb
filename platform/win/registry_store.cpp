#include "registry_store.h"

#include "registry_file.h"

#include "ap/messagesink.h"
#include "win/codepage.h"
#include "win/filereplace.h"
#include "win/regularfile.h"
#include "win/winerror.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat::reg {

namespace {

constexpr const char* kFileVariable = "KRV_REGISTRY_FILE";
// Larger files are refused on reading, so nothing larger is ever written.
constexpr std::size_t kMaxFileSize = 256u * 1024 * 1024;

// What the file looked like when it was last loaded or saved.
struct Signature {
  enum State { Unknown, Absent, Present, Failed } state = Unknown;
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  timespec mtime{};
  int error = 0;

  bool operator==(const Signature& o) const
  {
    return state == o.state && dev == o.dev && ino == o.ino && size == o.size &&
           mtime.tv_sec == o.mtime.tv_sec && mtime.tv_nsec == o.mtime.tv_nsec && error == o.error;
  }
};

Signature signatureOf(const std::string& path)
{
  Signature s;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    s.state = errno == ENOENT ? Signature::Absent : Signature::Failed;
    s.error = s.state == Signature::Failed ? errno : 0;
    return s;
  }
  s.state = Signature::Present;
  s.dev = st.st_dev;
  s.ino = st.st_ino;
  s.size = st.st_size;
  s.mtime = st.st_mtim;
  return s;
}

void report(const std::string& text)
{
  messageSink().post(MessageKind::Error, fromUtf8(text), L"Registry");
}

bool readAll(const std::string& path, std::string& out, std::string& why)
{
  int error = 0;
  switch (readRegularFile(path, kMaxFileSize, out, &error)) {
  case RegularFileRead::Read: return true;
  case RegularFileRead::NotRegular: why = "it is not a regular file"; break;
  case RegularFileRead::TooLarge: why = "file larger than " + std::to_string(kMaxFileSize) + " bytes"; break;
  case RegularFileRead::CannotOpen:
  case RegularFileRead::ReadFailed: why = std::strerror(error); break;
  }
  return false;
}

std::string folderOf(const std::string& path)
{
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool makeFolders(const std::string& folder)
{
  struct stat st {};
  if (::stat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  const std::string parent = folderOf(folder);
  if (parent != folder && !makeFolders(parent)) return false;
  return ::mkdir(folder.c_str(), 0777) == 0 || errno == EEXIST;
}

// The file a save replaces: the path itself or, for a symbolic link, the
// file the links lead to, so that the link stays. Only a regular file (or
// none yet) is replaced: a folder, pipe, device or socket is refused, as is
// a loop of links.
bool saveTarget(const std::string& path, std::string& target, std::string& why)
{
  std::string at = path;
  for (int links = 0; links < 40; ++links) {
    struct stat st {};
    if (::lstat(at.c_str(), &st) != 0) {
      if (errno != ENOENT) {
        why = std::strerror(errno);
        return false;
      }
      target = at;
      return true;
    }
    if (S_ISREG(st.st_mode)) {
      target = at;
      return true;
    }
    if (!S_ISLNK(st.st_mode)) {
      why = std::string(S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a regular file") +
            (at == path ? "" : " (" + at + ")");
      return false;
    }
    std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    ssize_t n = 0;
    while ((n = ::readlink(at.c_str(), link.data(), link.size())) >= static_cast<ssize_t>(link.size()))
      link.resize(link.size() * 2);
    if (n < 0) {
      why = std::strerror(errno);
      return false;
    }
    link.resize(static_cast<std::size_t>(n));
    at = link.front() == '/' ? link : folderOf(at) + "/" + link;
  }
  why = "its symbolic links lead round in a loop";
  return false;
}

// Writes data as the file at path (a regular file or none yet, see
// saveTarget) the way every file is saved (win/filereplace.h): through a new
// file beside it, renamed over it, so that path always holds either the old
// or the new content in full; the folder is flushed after. The new file's
// modification time is later than the old one's, so readers that compare
// signatures notice every save.
bool replaceAtomically(const std::string& path, const std::string& data, std::string& why)
{
  const std::string folder = folderOf(path);
  if (!makeFolders(folder)) {
    why = "cannot create folder " + folder + ": " + std::strerror(errno);
    return false;
  }
  struct stat old {};
  const bool hadOld = ::stat(path.c_str(), &old) == 0;
  const auto write = [&](int fd, std::wstring& failure) {
    if (!writeAllTo(fd, data.data(), data.size(), failure)) return false;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    if (hadOld) {
      timespec next = old.st_mtim;
      if (++next.tv_nsec >= 1000000000L) {
        next.tv_nsec = 0;
        ++next.tv_sec;
      }
      if (now.tv_sec < next.tv_sec || (now.tv_sec == next.tv_sec && now.tv_nsec < next.tv_nsec))
        now = next;
    }
    const timespec times[2] = {{0, UTIME_OMIT}, now};
    if (::futimens(fd, times) == 0) return true;
    failure = L"cannot set the modification time: " + fromUtf8(std::strerror(errno));
    return false;
  };
  // What the save could not keep of the old file's owner or group is not
  // the registry's concern: the file is saved all the same.
  std::wstring failure, notKept;
  if (!writeFileReplacing(fromUtf8KeepingBytes(path), write, failure, notKept)) {
    why = toUtf8(failure);
    return false;
  }
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

// Holds an exclusive lock on "<file>.lock" so that two processes never save
// at the same time and each saves on top of the other's changes.
class FileLock {
public:
  explicit FileLock(const std::string& path)
  {
    if (!makeFolders(folderOf(path))) return;
    m_fd = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (m_fd < 0) return;
    while (::flock(m_fd, LOCK_EX) != 0) {
      if (errno != EINTR) {
        ::close(m_fd);
        m_fd = -1;
        return;
      }
    }
  }
  ~FileLock()
  {
    if (m_fd >= 0) ::close(m_fd);  // closing releases the lock
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  bool held() const { return m_fd >= 0; }

private:
  int m_fd = -1;
};

class Store {
public:
  LONG read(const std::function<LONG(const Tree&)>& f)
  {
    std::lock_guard<std::mutex> guard(m_mutex);
    refresh();
    return f(m_tree);
  }

  LONG write(const std::function<LONG(Tree&, bool&)>& f)
  {
    std::lock_guard<std::mutex> guard(m_mutex);
    refresh();
    if (m_path.empty()) return change(f);
    FileLock lock(m_path);
    if (!lock.held()) {
      report("Registry file " + m_path + " cannot be locked for writing: " + std::strerror(errno));
      return ERROR_REGISTRY_IO_FAILED;
    }
    refresh();  // another process may have saved before the lock was ours
    return change(f);
  }

private:
  LONG change(const std::function<LONG(Tree&, bool&)>& f)
  {
    Tree next = m_tree;
    bool changed = false;
    const LONG status = f(next, changed);
    if (status != ERROR_SUCCESS || !changed) return status;
    if (!m_path.empty() && !save(next)) return ERROR_REGISTRY_IO_FAILED;
    m_tree = std::move(next);
    return ERROR_SUCCESS;
  }

  // Follows the environment variable and takes up the file's content when
  // it changed since it was last loaded or saved.
  void refresh()
  {
    const char* env = std::getenv(kFileVariable);
    const std::string path = env ? env : "";
    if (path != m_path) {
      m_path = path;
      m_tree = Tree();
      m_signature = Signature();
      m_unloaded = false;
    }
    if (m_path.empty()) return;
    const Signature now = signatureOf(m_path);
    if (now == m_signature) return;
    m_signature = now;
    m_tree = Tree();
    m_unloaded = false;
    if (now.state == Signature::Absent) return;
    std::string text;
    std::string why;
    if (now.state == Signature::Failed) {
      why = std::strerror(now.error);
    } else if (readAll(m_path, text, why) && parse(text, m_tree, why)) {
      return;
    }
    m_unloaded = true;
    std::string target;
    std::string refused;
    if (!saveTarget(m_path, target, refused)) {
      report("Registry file " + m_path + " cannot be read (" + why +
             "); the registry is empty, and no change is written over it.");
      return;
    }
    report("Registry file " + m_path + " cannot be read (" + why +
           "); the registry is empty until it is written, and the file is kept as " + m_path +
           ".damaged when that happens.");
  }

  bool save(const Tree& tree)
  {
    const std::string text = serialize(tree);
    std::string why;
    if (text.size() > kMaxFileSize) {
      report("Registry file " + m_path + " not written: it would be larger than " +
             std::to_string(kMaxFileSize) + " bytes.");
      return false;
    }
    std::string target;
    if (!saveTarget(m_path, target, why)) {
      report("Registry file " + m_path + " not written: " + why + ".");
      return false;
    }
    if (m_unloaded) {
      // Keep the file that could not be read before replacing it.
      std::string old;
      std::string keep;
      if (!readAll(m_path, old, why) || !saveTarget(m_path + ".damaged", keep, why) ||
          !replaceAtomically(keep, old, why)) {
        report("Registry file " + m_path + " not written: the unreadable file cannot be kept (" +
               why + ").");
        return false;
      }
    }
    if (!replaceAtomically(target, text, why)) {
      report("Registry file " + m_path + " not written: " + why + ".");
      return false;
    }
    m_signature = signatureOf(m_path);
    m_unloaded = false;
    return true;
  }

  std::mutex m_mutex;
  std::string m_path;  // empty: in memory only
  Tree m_tree;
  Signature m_signature;
  bool m_unloaded = false;  // the file exists but did not load
};

Store& store()
{
  static Store* s = new Store;  // outlives every static destructor that may still use it
  return *s;
}

}  // namespace

LONG readTree(const std::function<LONG(const Tree&)>& f) { return store().read(f); }

LONG writeTree(const std::function<LONG(Tree&, bool& changed)>& f) { return store().write(f); }

}  // namespace plat::reg
