#include "registry_store.h"

#include "registry_file.h"
#include "registry_lock.h"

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
#include <sys/stat.h>
#include <unistd.h>

namespace plat::reg {

namespace {

constexpr const char* kFileVariable = "KRV_REGISTRY_FILE";
// Larger files are refused on reading, so nothing larger is ever written.
constexpr std::size_t kMaxFileSize = 256u * 1024 * 1024;
// A file that cannot be read is kept as "<name>.damaged", or where that is
// taken "<name>.damaged-2" and on up to this.
constexpr const char* kDamagedMark = ".damaged";
constexpr int kMostDamagedCopies = 9999;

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

// The first name a copy of the damaged file at path is tried under.
std::string damagedName(const std::string& path)
{
  const std::size_t numbered = std::strlen(kDamagedMark) + 1 + std::to_string(kMostDamagedCopies).size();
  return nameWithRoomFor(path, numbered) + kDamagedMark;
}

// Writes text as a new file beside path, under the first of its damaged
// names that is free: made exclusively, never through a link, so that no
// file that was there is touched. A copy that cannot be written whole is
// removed again.
bool keepCopy(const std::string& path, const std::string& text, std::string& why)
{
  const std::string first = damagedName(path);
  for (int n = 1; n <= kMostDamagedCopies; ++n) {
    const std::string name = n == 1 ? first : first + "-" + std::to_string(n);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) {
      why = name + ": " + std::strerror(errno);
      return false;
    }
    struct stat made {};
    std::wstring failure;
    bool ok = ::fstat(fd, &made) == 0 && writeAllTo(fd, text.data(), text.size(), failure);
    if (ok && ::fsync(fd) != 0) failure = fromUtf8(std::strerror(errno)), ok = false;
    if (::close(fd) != 0 && ok) failure = fromUtf8(std::strerror(errno)), ok = false;
    if (!ok) {
      struct stat named {};
      if (made.st_ino != 0 && ::lstat(name.c_str(), &named) == 0 && named.st_dev == made.st_dev &&
          named.st_ino == made.st_ino)
        ::unlink(name.c_str());
      why = name + ": " + toUtf8(failure);
      return false;
    }
    return true;
  }
  why = "no free name beside it for the copy";
  return false;
}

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
    bool changed = false;
    if (m_path.empty()) return f(m_tree, changed);
    if (!m_open && !openChangeSet()) return ERROR_REGISTRY_IO_FAILED;
    const LONG status = f(m_tree, changed);
    m_changed = m_changed || (status == ERROR_SUCCESS && changed);
    if (!m_changed) closeChangeSet();  // nothing to write: the lock goes at once
    return status;
  }

  LONG save()
  {
    std::lock_guard<std::mutex> guard(m_mutex);
    return closeChangeSet();
  }

private:
  enum class FileState {
    Usable,    // absent or loaded
    Damaged,   // a regular file that does not parse: kept before it is replaced
    Unusable,  // no regular file, or it cannot be read: never written
  };

  // Follows the environment variable and takes up the file's content when
  // it changed since it was last loaded or saved. While a change set is
  // open the file is this process's: the tree is the file and its changes.
  void refresh()
  {
    const char* env = std::getenv(kFileVariable);
    const std::string path = env ? env : "";
    if (path != m_path) {
      closeChangeSet();  // its changes go to the file they were made in
      m_path = path;
      m_tree = Tree();
      m_signature = Signature();
      m_file = FileState::Usable;
      m_damaged.clear();
      m_refused = false;
    }
    if (m_path.empty() || m_open) return;
    const Signature now = signatureOf(m_path);
    if (!(now == m_signature)) load(now);
  }

  void load(const Signature& now)
  {
    m_signature = now;
    m_tree = Tree();
    m_file = FileState::Usable;
    m_damaged.clear();
    m_damaged.shrink_to_fit();
    m_kept = false;
    if (now.state == Signature::Absent) return;
    std::string text;
    std::string why;
    if (now.state == Signature::Failed) {
      why = std::strerror(now.error);
    } else if (readAll(m_path, text, why)) {
      if (parse(text, m_tree, why)) return;
      m_file = FileState::Damaged;
      m_damaged = std::move(text);
      report("Registry file " + m_path + " cannot be read (" + why +
             "); the registry is empty until it is written, and the file is kept then as " + damagedName(m_path) +
             " (or with -2, -3 ... after it where that is taken).");
      return;
    }
    m_file = FileState::Unusable;
    report("Registry file " + m_path + " cannot be read (" + why +
           "); the registry is empty, and no change is written over it.");
  }

  // Takes the lock for the changes to come and brings the tree up to date
  // under it; false where the file may not be written.
  bool openChangeSet()
  {
    if (m_refused || m_file == FileState::Unusable) return false;
    std::string why;
    FileLock::Taken taken = FileLock::Taken::Failed;
    if (makeFolders(folderOf(m_path)))
      taken = m_lock.take(m_path, why);
    else
      why = "cannot create folder " + folderOf(m_path) + ": " + std::strerror(errno);
    if (taken != FileLock::Taken::Held) {
      // Once for the run: the lock will not come sooner at the next change.
      m_refused = true;
      if (taken == FileLock::Taken::Busy)
        report("Registry file " + m_path + " is locked by another process (" + FileLock::nameFor(m_path) +
               ", waited " + std::to_string(kLockWait.count()) +
               " s); the run goes on without writing the registry.");
      else
        report("Registry file " + m_path + " cannot be locked for writing (" + why +
               "); the run goes on without writing the registry.");
      return false;
    }
    const Signature now = signatureOf(m_path);
    if (!(now == m_signature)) load(now);  // another process may have saved before the lock was ours
    if (m_file == FileState::Unusable) {
      m_lock.release();
      return false;
    }
    m_open = true;
    static const bool savedAtExit = (messageSink(), std::atexit([] { saveChanges(); }) == 0);
    (void)savedAtExit;
    return true;
  }

  LONG closeChangeSet()
  {
    if (!m_open) return ERROR_SUCCESS;
    const bool saved = !m_changed || saveFile();
    if (!saved) {
      // Back to the file as it is.
      m_tree = Tree();
      if (m_file == FileState::Usable && m_signature.state == Signature::Present) m_signature = Signature();
    }
    m_open = m_changed = false;
    m_lock.release();
    return saved ? ERROR_SUCCESS : ERROR_REGISTRY_IO_FAILED;
  }

  bool saveFile()
  {
    const std::string text = serialize(m_tree);
    std::string why;
    if (text.size() > kMaxFileSize) {
      report("Registry file " + m_path + " not written: it would be larger than " +
             std::to_string(kMaxFileSize) + " bytes.");
      return false;
    }
    if (m_file == FileState::Damaged && !m_kept) {
      if (!keepCopy(m_path, m_damaged, why)) {
        report("Registry file " + m_path + " not written: the unreadable file cannot be kept (" + why + ").");
        return false;
      }
      m_kept = true;
    }
    if (!replace(text, why)) {
      report("Registry file " + m_path + " not written: " + why + ".");
      return false;
    }
    m_signature = signatureOf(m_path);
    m_file = FileState::Usable;
    m_damaged.clear();
    m_damaged.shrink_to_fit();
    m_kept = false;
    return true;
  }

  // Writes data as the file the way every file is saved (win/filereplace.h):
  // through a new file beside it, renamed over it, so that the file always
  // holds either the old or the new content in full. The new file's
  // modification time is later than the old one's, so readers that compare
  // signatures notice every save.
  bool replace(const std::string& data, std::string& why)
  {
    const Signature old = m_signature;
    const auto write = [&](int fd, std::wstring& failure) {
      if (!writeAllTo(fd, data.data(), data.size(), failure)) return false;
      timespec now{};
      ::clock_gettime(CLOCK_REALTIME, &now);
      if (old.state == Signature::Present) {
        timespec next = old.mtime;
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
    if (writeFileReplacing(fromUtf8KeepingBytes(m_path), write, failure, notKept)) return true;
    why = toUtf8(failure);
    return false;
  }

  std::mutex m_mutex;
  std::string m_path;  // empty: in memory only
  Tree m_tree;
  Signature m_signature;
  FileState m_file = FileState::Usable;
  std::string m_damaged;  // the text of a damaged file, to be kept
  bool m_kept = false;    // and it was
  FileLock m_lock;
  bool m_open = false;     // a change set is open: the lock is held
  bool m_changed = false;  // and it holds changes
  bool m_refused = false;  // the lock was not had: no change is written this run
};

Store& store()
{
  static Store* s = new Store;  // outlives every static destructor that may still use it
  return *s;
}

}  // namespace

LONG readTree(const std::function<LONG(const Tree&)>& f) { return store().read(f); }

LONG writeTree(const std::function<LONG(Tree&, bool& changed)>& f) { return store().write(f); }

LONG saveChanges() { return store().save(); }

}  // namespace plat::reg
