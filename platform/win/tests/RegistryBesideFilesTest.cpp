// The files the registry keeps beside its own: the lock, opened as the
// registry file is and waited for a bounded time, and the copy of a damaged
// file, made under a name of its own; names of any length; and a change set
// written once, however many changes it holds.
#include "ap/messagesink.h"
#include "win/registry.h"

#include "RegistryFileSupport.h"
#include "TempRegistry.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <future>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace regtest;
using Clock = std::chrono::steady_clock;

const std::string kValid = "krv-registry 1\n[HKEY_CURRENT_USER\\Software]\n\"a\"=sz:\"old\"\nend\n";
const std::string kWithB = "krv-registry 1\n[HKEY_CURRENT_USER\\Software]\n\"b\"=sz:\"new\"\nend\n";

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The messages said since the sink was cleared, that name `text`.
std::size_t messagesNaming(const std::string& text)
{
  std::size_t n = 0;
  for (const auto& m : plat::messageSink().messages()) n += m.text.find(wide(text)) != std::wstring::npos;
  return n;
}

}  // namespace

// A lock that is a link (leading anywhere or nowhere), a pipe, a device or a
// folder is neither followed nor opened: the change fails, nothing is made
// where a link leads, the registry file stays, and it is said once.
TEST(RegistryBesideFiles, ALockThatIsNoRegularFileRefusesEveryChangeAndIsToldOnce)
{
  struct Case {
    const char* what;
    void (*make)(const std::string& lock, const std::string& folder);
    bool (*unchanged)(const std::string& lock, const std::string& folder);
  };
  const Case cases[] = {
      {"dangling link",
       [](const std::string& l, const std::string& d) {
         ASSERT_EQ(::mkdir((d + "/elsewhere").c_str(), 0700), 0);
         ASSERT_EQ(::symlink("elsewhere/made", l.c_str()), 0);
       },
       [](const std::string& l, const std::string& d) {
         return linkTarget(l) == "elsewhere/made" && nodeType(d + "/elsewhere/made") == 0;
       }},
      {"link to a regular file",
       [](const std::string& l, const std::string& d) {
         writeFile(d + "/mine", "mine");
         ASSERT_EQ(::symlink("mine", l.c_str()), 0);
       },
       [](const std::string& l, const std::string& d) { return linkTarget(l) == "mine" && readFile(d + "/mine") == "mine"; }},
      {"pipe", [](const std::string& l, const std::string&) { ASSERT_EQ(::mkfifo(l.c_str(), 0600), 0); },
       [](const std::string& l, const std::string&) { return nodeType(l) == S_IFIFO; }},
      {"link to a device", [](const std::string& l, const std::string&) { ASSERT_EQ(::symlink("/dev/null", l.c_str()), 0); },
       [](const std::string& l, const std::string&) { return linkTarget(l) == "/dev/null"; }},
      {"folder", [](const std::string& l, const std::string&) { ASSERT_EQ(::mkdir(l.c_str(), 0700), 0); },
       [](const std::string& l, const std::string&) { return nodeType(l) == S_IFDIR; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempRegistry reg;
    const std::string lock = reg.file() + ".lock";
    writeFile(reg.file(), kValid);
    c.make(lock, reg.folder());
    plat::messageSink().clear();
    EXPECT_EQ(setText(HKEY_CURRENT_USER, L"Software", L"b", L"new"), ERROR_REGISTRY_IO_FAILED);
    EXPECT_EQ(setText(HKEY_CURRENT_USER, L"Software", L"c", L"new"), ERROR_REGISTRY_IO_FAILED);
    EXPECT_EQ(getText(HKEY_CURRENT_USER, L"Software", L"b"), L"status 2");
    EXPECT_EQ(getText(HKEY_CURRENT_USER, L"Software", L"a"), L"old");
    EXPECT_EQ(readFile(reg.file()), kValid);
    EXPECT_TRUE(c.unchanged(lock, reg.folder()));
    EXPECT_EQ(plat::messageSink().messages().size(), 1u);
    EXPECT_EQ(messagesNaming(lock), 1u);
  }
}

namespace {

// A child process holding the lock of the registry file at path, shared or
// exclusive, until it is killed.
pid_t holdLock(const std::string& path, int how)
{
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    const int fd = ::open((path + ".lock").c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
    const char ok = fd >= 0 && ::flock(fd, how) == 0 ? 'y' : 'n';
    if (::write(ready[1], &ok, 1) != 1) ::_exit(1);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char ok = 'n';
  const bool held = ::read(ready[0], &ok, 1) == 1 && ok == 'y';
  ::close(ready[0]);
  if (!held && child > 0) {
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    return -1;
  }
  return child;
}

}  // namespace

// Another process holding the lock (a reader with a shared lock, a stopped
// process with the exclusive one) is waited for a few seconds; then the run
// goes on without writing the registry, says so once and waits no more.
TEST(RegistryBesideFiles, ALockHeldElsewhereIsWaitedForAFewSecondsThenTheRunGoesOnWithoutWriting)
{
  for (const int how : {LOCK_SH, LOCK_EX}) {
    SCOPED_TRACE(how == LOCK_SH ? "shared" : "exclusive");
    TempRegistry reg;
    writeFile(reg.file(), kValid);
    const pid_t holder = holdLock(reg.file(), how);
    ASSERT_GT(holder, 0);
    plat::messageSink().clear();
    const Clock::time_point start = Clock::now();
    auto first = std::async(std::launch::async, [] { return setText(HKEY_CURRENT_USER, L"Software", L"b", L"new"); });
    const bool returned = first.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    const double waited = secondsSince(start);
    ::kill(holder, SIGKILL);  // lets a change that still waits go on
    ::waitpid(holder, nullptr, 0);
    ASSERT_TRUE(returned) << "the change still waits for the lock after 30 s";
    EXPECT_EQ(first.get(), ERROR_REGISTRY_IO_FAILED);
    EXPECT_GT(waited, 2.0);
    EXPECT_LT(waited, 15.0);

    const Clock::time_point again = Clock::now();
    EXPECT_EQ(setText(HKEY_CURRENT_USER, L"Software", L"c", L"new"), ERROR_REGISTRY_IO_FAILED);
    EXPECT_LT(secondsSince(again), 1.0);
    EXPECT_EQ(getText(HKEY_CURRENT_USER, L"Software", L"a"), L"old");
    EXPECT_EQ(readFile(reg.file()), kValid);
    ASSERT_EQ(plat::messageSink().messages().size(), 1u);
    EXPECT_NE(plat::messageSink().messages()[0].text.find(L"locked by another process"), std::wstring::npos);
  }
}

// Names up to the longest a folder takes are written, keep their lock
// beside them and keep a damaged file's copy, each name cut short to fit
// (where a letter of its UTF-8 begins).
TEST(RegistryBesideFiles, NamesOfEveryLengthAreWrittenWithTheirLockAndDamagedCopy)
{
  std::vector<std::string> names;
  for (std::size_t length = 248; length <= 255; ++length) names.push_back(std::string(length, 'r'));
  names.push_back("r" + std::string(127 * 2, '\0'));
  for (std::size_t i = 1; i < names.back().size(); i += 2) names.back().replace(i, 2, "\xc3\xa4");  // 255 bytes of "ä"
  for (const std::string& name : names) {
    SCOPED_TRACE(name.size());
    TempRegistry reg;
    const std::string file = reg.folder() + "/" + name;
    ::setenv("KRV_REGISTRY_FILE", file.c_str(), 1);
    ASSERT_EQ(setText(HKEY_CURRENT_USER, L"Software", L"a", L"old"), ERROR_SUCCESS);
    EXPECT_EQ(readFile(file), kValid);

    writeFile(file, "damaged\n");
    plat::messageSink().clear();
    EXPECT_EQ(getText(HKEY_CURRENT_USER, L"Software", L"a"), L"status 2");
    ASSERT_EQ(setText(HKEY_CURRENT_USER, L"Software", L"b", L"new"), ERROR_SUCCESS);
    EXPECT_EQ(readFile(file), kWithB);
    std::size_t locks = 0, copies = 0;
    for (const std::string& other : filesIn(reg.folder())) {
      if (other == name) continue;
      EXPECT_EQ(other.compare(0, name.size() - 16, name, 0, name.size() - 16), 0) << other;
      const auto ends = [&](const std::string& mark) {
        return other.size() > mark.size() && other.compare(other.size() - mark.size(), mark.size(), mark) == 0;
      };
      locks += ends(".lock");
      copies += ends(".damaged") && readFile(reg.folder() + "/" + other) == "damaged\n";
      EXPECT_TRUE(ends(".lock") || ends(".damaged")) << other;
      if (name[1] != 'r') {
        EXPECT_EQ(other.rfind('.') % 2, 1u) << "a letter was cut: " << other;  // "r" and "ä"s
      }
    }
    EXPECT_EQ(locks, 1u);
    EXPECT_EQ(copies, 1u);
  }
}

// The copy of a damaged file is made under a name no file has: an older
// copy, a link by that name and the file it leads to stay as they were.
TEST(RegistryBesideFiles, ADamagedFileIsKeptUnderANewNameAndNothingThereIsReplaced)
{
  struct Case {
    const char* what;
    void (*make)(const std::string& file, const std::string& folder);
    bool (*unchanged)(const std::string& file, const std::string& folder);
    const char* copy;  // where the damaged file goes
  };
  const Case cases[] = {
      {"older copy", [](const std::string& f, const std::string&) { writeFile(f + ".damaged", "older"); },
       [](const std::string& f, const std::string&) { return readFile(f + ".damaged") == "older"; }, ".damaged-2"},
      {"link to the user's file",
       [](const std::string& f, const std::string& d) {
         writeFile(d + "/mine", "mine");
         ASSERT_EQ(::symlink("mine", (f + ".damaged").c_str()), 0);
       },
       [](const std::string& f, const std::string& d) {
         return linkTarget(f + ".damaged") == "mine" && readFile(d + "/mine") == "mine";
       },
       ".damaged-2"},
      {"dangling link and an older numbered copy",
       [](const std::string& f, const std::string&) {
         ASSERT_EQ(::symlink("nowhere", (f + ".damaged").c_str()), 0);
         writeFile(f + ".damaged-2", "older");
       },
       [](const std::string& f, const std::string& d) {
         return linkTarget(f + ".damaged") == "nowhere" && nodeType(d + "/nowhere") == 0 &&
                readFile(f + ".damaged-2") == "older";
       },
       ".damaged-3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempRegistry reg;
    writeFile(reg.file(), "damaged\n");
    c.make(reg.file(), reg.folder());
    ASSERT_EQ(setText(HKEY_CURRENT_USER, L"Software", L"b", L"new"), ERROR_SUCCESS);
    EXPECT_EQ(readFile(reg.file()), kWithB);
    EXPECT_TRUE(c.unchanged(reg.file(), reg.folder()));
    EXPECT_EQ(readFile(reg.file() + c.copy), "damaged\n");
  }
}

namespace {

// Counts the files renamed to `name` in folder: one for each save. The
// temporary files made are watched too, so that no two events in a row are
// alike (the system folds those into one).
class SaveCounter {
public:
  SaveCounter(const std::string& folder, std::string name) : m_name(std::move(name))
  {
    m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd >= 0) ::inotify_add_watch(m_fd, folder.c_str(), IN_CREATE | IN_MOVED_TO);
  }
  ~SaveCounter()
  {
    if (m_fd >= 0) ::close(m_fd);
  }
  SaveCounter(const SaveCounter&) = delete;
  SaveCounter& operator=(const SaveCounter&) = delete;
  bool watching() const { return m_fd >= 0; }

  int saves()
  {
    alignas(inotify_event) char buffer[65536];
    for (ssize_t n; (n = ::read(m_fd, buffer, sizeof buffer)) > 0;) {
      for (char* p = buffer; p < buffer + n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(p);
        m_saves += (event->mask & IN_MOVED_TO) != 0 && event->len > 0 && m_name == event->name;
        p += sizeof(inotify_event) + event->len;
      }
    }
    return m_saves;
  }

private:
  int m_fd = -1;
  std::string m_name;
  int m_saves = 0;
};

}  // namespace

// The changes made while a key is open are written once, when it is closed:
// a registry of many keys is neither copied nor written whole per change.
TEST(RegistryBesideFiles, AChangeSetIsWrittenOnceHoweverManyChangesItHolds)
{
  TempRegistry reg;
  std::string text = "krv-registry 1\n[HKEY_CURRENT_USER\\Software]\n[HKEY_CURRENT_USER\\Software\\Many]\n";
  for (int i = 0; i < 100000; ++i) text += "[HKEY_CURRENT_USER\\Software\\Many\\k" + std::to_string(i) + "]\n";
  text += "end\n";
  writeFile(reg.file(), text);
  SaveCounter counter(reg.folder(), "registry.txt");
  ASSERT_TRUE(counter.watching());

  // Seconds for a change set of `changes` values, as a module's
  // registration makes one: a key made, its values set, the key closed.
  const auto setOf = [&](const std::wstring& app, int changes) {
    const Clock::time_point start = Clock::now();
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, (L"Software\\Apps\\" + app).c_str(), 0, nullptr, 0,
                              KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    for (DWORD i = 0; i < static_cast<DWORD>(changes); ++i)
      EXPECT_EQ(RegSetValueExW(key, (L"v" + std::to_wstring(i)).c_str(), 0, REG_DWORD,
                               reinterpret_cast<const BYTE*>(&i), sizeof i),
                ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    return secondsSince(start);
  };
  EXPECT_EQ(getText(HKEY_CURRENT_USER, L"Software\\Many\\k99999", L"none"), L"status 2");  // read once
  const double one = setOf(L"one", 1);
  EXPECT_EQ(counter.saves(), 1);
  const double many = setOf(L"many", 40);
  EXPECT_EQ(counter.saves(), 2);
  // Written per change, 40 changes would take some 40 times as long.
  EXPECT_LT(many, 5 * one + 0.5) << one << " s for one change, " << many << " s for 40";

  // The file holds every change, and a second reader sees them.
  const std::string saved = readFile(reg.file());
  EXPECT_NE(saved.find("[HKEY_CURRENT_USER\\Software\\Apps\\many]\n\"v0\"=dword:00000000\n"), std::string::npos);
  EXPECT_NE(saved.find("\"v39\"=dword:00000027\n[HKEY_CURRENT_USER\\Software\\Apps\\one]\n"), std::string::npos);

  // A change with no key open is written at once; one that changes nothing
  // is not written.
  ASSERT_EQ(RegSetValueW(HKEY_CURRENT_USER, L"Software\\Apps\\one", REG_SZ, L"x", 0), ERROR_SUCCESS);
  EXPECT_EQ(counter.saves(), 3);
  EXPECT_EQ(setText(HKEY_CURRENT_USER, L"Software\\Apps\\one", L"", L"x"), ERROR_SUCCESS);
  EXPECT_EQ(counter.saves(), 3);
}
