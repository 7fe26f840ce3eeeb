#include "ap/messagesink.h"
#include "win/registry.h"

#include "RegistryFileSupport.h"
#include "TempRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <signal.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace regtest;

const wchar_t kProbeKey[] = L"Software\\Probe";

// The test program started with KRV_REGISTRY_PROBE set is a second process
// doing one registry operation on the same file; it prints its result and
// exits before any test runs.
//   get NAME            prints the text of NAME
//   set NAME TEXT       prints the status
//   setmany PREFIX N    sets PREFIX0 .. PREFIX<N-1>, prints the failures
//   setbig NAME BYTES   with files limited to 64 KiB: prints the status of
//                       setting BYTES bytes, of closing the key (which
//                       writes the change) and then of reading NAME back
int runProbe(const std::string& command)
{
  std::istringstream in(command);
  std::string op, name, arg;
  in >> op >> name >> arg;
  if (op == "get") {
    std::printf("%s", narrow(getText(HKEY_CURRENT_USER, kProbeKey, wide(name))).c_str());
  } else if (op == "set") {
    std::printf("%ld", static_cast<long>(setText(HKEY_CURRENT_USER, kProbeKey, wide(name), wide(arg))));
  } else if (op == "setmany") {
    int failures = 0;
    for (int i = 0; i < std::atoi(arg.c_str()); ++i)
      failures += setText(HKEY_CURRENT_USER, kProbeKey, wide(name + std::to_string(i)), L"x") != ERROR_SUCCESS;
    std::printf("%d", failures);
  } else if (op == "setbig") {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{64 * 1024, 64 * 1024};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    HKEY key = nullptr;
    RegOpenKeyExW(HKEY_CURRENT_USER, kProbeKey, 0, KEY_ALL_ACCESS, &key);
    const std::vector<BYTE> big(std::stoul(arg), 0x5A);
    const LONG set = RegSetValueExW(key, wide(name).c_str(), 0, REG_BINARY, big.data(),
                                    static_cast<DWORD>(big.size()));
    const LONG closed = RegCloseKey(key);
    RegOpenKeyExW(HKEY_CURRENT_USER, kProbeKey, 0, KEY_READ, &key);
    const LONG get = RegQueryValueExW(key, wide(name).c_str(), nullptr, nullptr, nullptr, nullptr);
    RegCloseKey(key);
    std::printf("%ld %ld %ld %zu", static_cast<long>(set), static_cast<long>(closed), static_cast<long>(get),
                plat::messageSink().messages().size());
  } else {
    return 2;
  }
  std::fflush(stdout);
  return 0;
}

const int g_probe = [] {
  if (const char* command = std::getenv("KRV_REGISTRY_PROBE")) std::_Exit(runProbe(command));
  return 0;
}();

// Starts this program as a probe; pclose the stream for its exit.
FILE* startProbe(const std::string& command)
{
  char self[4096];
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return nullptr;
  self[n] = 0;
  ::setenv("KRV_REGISTRY_PROBE", command.c_str(), 1);
  FILE* f = ::popen((std::string("'") + self + "'").c_str(), "r");
  ::unsetenv("KRV_REGISTRY_PROBE");
  return f;
}

std::string finishProbe(FILE* f)
{
  std::string out;
  char buf[256];
  while (std::fgets(buf, sizeof buf, f)) out += buf;
  EXPECT_EQ(::pclose(f), 0);
  return out;
}

std::string probe(const std::string& command) { return finishProbe(startProbe(command)); }

}  // namespace

TEST(RegistryFile, HoldsEveryKeyAndTypedValueInItsTextForm)
{
  TempRegistry reg;
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\K%1\\Empty", 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &key, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(key);
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\K%1", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &key, nullptr),
            ERROR_SUCCESS);
  auto set = [&](const wchar_t* name, DWORD type, const void* data, DWORD size) {
    ASSERT_EQ(RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
  };
  const std::wstring text = L"Say \"B\u00fcgel\"\\\t";
  const DWORD dword = 0x0A0B0C0D;
  const ULONGLONG qword = 0x0102030405060708ull;
  const BYTE blob[] = {0x00, 0xFF, 0x10};
  const wchar_t multi[] = L"a\0b\0";
  set(nullptr, REG_SZ, L"default", 16);
  set(L"text", REG_SZ, text.c_str(), static_cast<DWORD>((text.size() + 1) * 2));
  set(L"path", REG_EXPAND_SZ, L"%HOME%", 14);
  set(L"dword", REG_DWORD, &dword, 4);
  set(L"qword", REG_QWORD, &qword, 8);
  set(L"blob", REG_BINARY, blob, 3);
  set(L"multi", REG_MULTI_SZ, multi, 10);
  set(L"no end", REG_SZ, L"ab", 4);
  RegCloseKey(key);

  const std::string expected =
      "krv-registry 1\n"
      "[HKEY_CURRENT_USER\\Software]\n"
      "[HKEY_CURRENT_USER\\Software\\K%251]\n"
      "@=sz:\"default\"\n"
      "\"text\"=sz:\"Say \\\"B\xc3\xbcgel\\\"\\\\\\u0009\"\n"
      "\"path\"=expand_sz:\"%HOME%\"\n"
      "\"dword\"=dword:0a0b0c0d\n"
      "\"qword\"=qword:0102030405060708\n"
      "\"blob\"=binary:00ff10\n"
      "\"multi\"=hex(7):61000000620000000000\n"
      "\"no end\"=hex(1):61006200\n"
      "[HKEY_CURRENT_USER\\Software\\K%251\\Empty]\n"
      "end\n";
  EXPECT_EQ(readFile(reg.file()), expected);

  // Another file with the same text reads back to the same registry.
  const std::string copy = reg.folder() + "/copy.txt";
  writeFile(copy, expected);
  ::setenv("KRV_REGISTRY_FILE", copy.c_str(), 1);
  EXPECT_EQ(getText(HKEY_CURRENT_USER, L"Software\\k%1", L"TEXT"), text);
  EXPECT_EQ(getText(HKEY_CURRENT_USER, L"Software\\k%1", L""), L"default");
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\K%1", 0, KEY_READ, &key), ERROR_SUCCESS);
  wchar_t list[8];
  DWORD type = 0;
  DWORD size = sizeof list;
  EXPECT_EQ(RegQueryValueExW(key, L"multi", nullptr, &type, reinterpret_cast<LPBYTE>(list), &size),
            ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_MULTI_SZ));
  EXPECT_EQ(size, 5 * sizeof(wchar_t));
  EXPECT_EQ(std::wstring(list, 5), std::wstring(L"a\0b\0\0", 5));
  RegCloseKey(key);
  setText(HKEY_CURRENT_USER, L"Software\\K%1", L"text", text);  // unchanged: nothing written
  EXPECT_EQ(readFile(copy), expected);
}

TEST(RegistryFile, ASecondProcessSeesTheChangesOfTheFirstAndTheOtherWayRound)
{
  TempRegistry reg;
  ASSERT_EQ(setText(HKEY_CURRENT_USER, kProbeKey, L"fromParent", L"one"), ERROR_SUCCESS);
  EXPECT_EQ(probe("get fromParent"), "one");
  EXPECT_EQ(probe("set fromChild two"), "0");
  EXPECT_EQ(getText(HKEY_CURRENT_USER, kProbeKey, L"fromChild"), L"two");
  ASSERT_EQ(setText(HKEY_CURRENT_USER, kProbeKey, L"fromParent", L"three"), ERROR_SUCCESS);
  EXPECT_EQ(probe("get fromParent"), "three");
  EXPECT_EQ(probe("get fromchild"), "two");
}

TEST(RegistryFile, ProcessesWritingAtOnceLoseNothing)
{
  TempRegistry reg;
  std::vector<FILE*> writers;
  for (const char* prefix : {"a", "b", "c", "d"}) writers.push_back(startProbe(std::string("setmany ") + prefix + " 10"));
  for (FILE* f : writers) EXPECT_EQ(finishProbe(f), "0");
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kProbeKey, 0, KEY_READ, &key), ERROR_SUCCESS);
  DWORD index = 0;
  wchar_t name[16];
  for (;; ++index) {
    DWORD cch = 16;
    if (RegEnumValueW(key, index, name, &cch, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
  }
  EXPECT_EQ(index, 40u);
  RegCloseKey(key);
  EXPECT_EQ(filesIn(reg.folder()), (std::set<std::string>{"registry.txt", "registry.txt.lock"}));
}

TEST(RegistryFile, AFailedSaveLeavesTheFileAndTheRegistryAsTheyWere)
{
  TempRegistry reg;
  ASSERT_EQ(setText(HKEY_CURRENT_USER, kProbeKey, L"keep", L"me"), ERROR_SUCCESS);
  const std::string before = readFile(reg.file());
  // The second process may not write files beyond 64 KiB, so its save stops
  // half-way: the change set fails as the key is closed, its registry stays
  // without the value, and one error is reported.
  EXPECT_EQ(probe("setbig huge 200000"), "0 1016 2 1");
  EXPECT_EQ(readFile(reg.file()), before);
  EXPECT_EQ(filesIn(reg.folder()), (std::set<std::string>{"registry.txt", "registry.txt.lock"}));
  EXPECT_EQ(getText(HKEY_CURRENT_USER, kProbeKey, L"keep"), L"me");
}

TEST(RegistryFile, ADamagedFileIsReportedAndKeptUntilAWriteSucceeds)
{
  const std::string valid = "krv-registry 1\n[HKEY_CURRENT_USER\\Software]\n\"a\"=dword:00000001\nend\n";
  const std::string damaged[] = {
      "",
      "garbage\n",
      "krv-registry 1\n[HKEY_CURRENT_USER\\Software]\n\"a\"=dword:00000001\n",  // truncated
      "krv-registry 1\n[HKEY_CURRENT_USER\\Software]\n\"a\"=dword:0001\nend\n",
      "krv-registry 1\n[HKEY_CURRENT_USER\\Software]\n\"a\"=binary:0g\nend\n",
      "krv-registry 1\n[HKEY_CURRENT_USER\\Software]\n\"a\"=sz:\"x\nend\n",
      "krv-registry 1\n[HKEY_CURRENT_USER\\Software]\n\"a\"=sz:\"\xc3\x28\"\nend\n",
      "krv-registry 1\n[HKEY_CURRENT_USER\\Software]\n\"a\"=dword:00000001\n\"A\"=dword:00000002\nend\n",
      "krv-registry 1\n[HKEY_CURRENT_USER\\Software\\Sub]\nend\n",
      "krv-registry 1\n[HKEY_NOWHERE\\Software]\nend\n",
      "krv-registry 1\n\"a\"=dword:00000001\nend\n",
      "krv-registry 1\nend\nmore\n",
  };
  for (const std::string& text : damaged) {
    SCOPED_TRACE(text);
    TempRegistry reg;
    writeFile(reg.file(), text);
    plat::messageSink().clear();
    EXPECT_EQ(getText(HKEY_CURRENT_USER, L"Software", L"a"), L"status 2");
    EXPECT_EQ(getText(HKEY_CURRENT_USER, L"Software", L"a"), L"status 2");
    ASSERT_EQ(plat::messageSink().messages().size(), 1u);  // reported once, not at every call
    EXPECT_EQ(plat::messageSink().messages()[0].kind, plat::MessageKind::Error);
    EXPECT_NE(plat::messageSink().messages()[0].text.find(wide(reg.file())), std::wstring::npos);
    EXPECT_EQ(readFile(reg.file()), text);

    ASSERT_EQ(setText(HKEY_CURRENT_USER, L"Software", L"b", L"new"), ERROR_SUCCESS);
    EXPECT_EQ(readFile(reg.file() + ".damaged"), text);
    EXPECT_EQ(readFile(reg.file()),
              "krv-registry 1\n[HKEY_CURRENT_USER\\Software]\n\"b\"=sz:\"new\"\nend\n");
  }
  TempRegistry reg;
  writeFile(reg.file(), valid);
  plat::messageSink().clear();
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_READ, &key), ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_TRUE(plat::messageSink().messages().empty());
}

// A pipe, a device, a folder, a link to one or a file beyond the bound in
// the registry file's place: read without waiting, reported once, the
// registry empty, and no change written over it.
TEST(RegistryFile, ANodeThatIsNoRegularFileIsReportedOnceAndNeverReplaced)
{
  struct Case {
    const char* what;
    void (*make)(const std::string& file, const std::string& folder);
    bool (*unchanged)(const std::string& file);
  };
  const Case cases[] = {
      {"named pipe", [](const std::string& f, const std::string&) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
       [](const std::string& f) { return nodeType(f) == S_IFIFO; }},
      {"folder", [](const std::string& f, const std::string&) { ASSERT_EQ(::mkdir(f.c_str(), 0700), 0); },
       [](const std::string& f) { return nodeType(f) == S_IFDIR; }},
      {"link to a device", [](const std::string& f, const std::string&) { ASSERT_EQ(::symlink("/dev/null", f.c_str()), 0); },
       [](const std::string& f) { return nodeType(f) == S_IFLNK && linkTarget(f) == "/dev/null"; }},
      {"link to a pipe",
       [](const std::string& f, const std::string& d) {
         ASSERT_EQ(::mkfifo((d + "/pipe").c_str(), 0600), 0);
         ASSERT_EQ(::symlink("pipe", f.c_str()), 0);
       },
       [](const std::string& f) { return nodeType(f) == S_IFLNK && linkTarget(f) == "pipe"; }},
      {"file beyond the bound",
       [](const std::string& f, const std::string&) {
         writeFile(f, "");
         ASSERT_EQ(::truncate(f.c_str(), 257l << 20), 0);  // sparse: nothing is written
       },
       [](const std::string& f) {
         struct stat st {};
         return ::stat(f.c_str(), &st) == 0 && st.st_size == (257l << 20);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempRegistry reg;
    c.make(reg.file(), reg.folder());
    plat::messageSink().clear();
    EXPECT_EQ(getText(HKEY_CURRENT_USER, L"Software", L"a"), L"status 2");
    EXPECT_EQ(getText(HKEY_CURRENT_USER, L"Software", L"a"), L"status 2");
    ASSERT_EQ(plat::messageSink().messages().size(), 1u);
    EXPECT_NE(plat::messageSink().messages()[0].text.find(wide(reg.file())), std::wstring::npos);

    EXPECT_EQ(setText(HKEY_CURRENT_USER, L"Software", L"b", L"new"), ERROR_REGISTRY_IO_FAILED);
    EXPECT_EQ(getText(HKEY_CURRENT_USER, L"Software", L"b"), L"status 2");
    EXPECT_TRUE(c.unchanged(reg.file()));
    for (const std::string& name : filesIn(reg.folder()))
      EXPECT_TRUE(name == "registry.txt" || name == "registry.txt.lock" || name == "pipe") << name;
  }
}

// A link to a regular file elsewhere stays a link: the save goes to the
// file it leads to, through a temporary beside that file.
TEST(RegistryFile, ALinkToARegularFileIsWrittenThroughAndStaysALink)
{
  TempRegistry reg;
  const std::string elsewhere = reg.folder() + "/elsewhere";
  ASSERT_EQ(::mkdir(elsewhere.c_str(), 0700), 0);
  writeFile(elsewhere + "/real.txt", "krv-registry 1\n[HKEY_CURRENT_USER\\Software]\n\"a\"=dword:00000001\nend\n");
  ASSERT_EQ(::symlink("elsewhere/real.txt", reg.file().c_str()), 0);

  ASSERT_EQ(setText(HKEY_CURRENT_USER, L"Software", L"b", L"new"), ERROR_SUCCESS);
  EXPECT_EQ(linkTarget(reg.file()), "elsewhere/real.txt");
  EXPECT_EQ(readFile(elsewhere + "/real.txt"),
            "krv-registry 1\n[HKEY_CURRENT_USER\\Software]\n\"a\"=dword:00000001\n\"b\"=sz:\"new\"\nend\n");
  EXPECT_EQ(filesIn(elsewhere), (std::set<std::string>{"real.txt"}));
  EXPECT_EQ(filesIn(reg.folder()), (std::set<std::string>{"elsewhere", "registry.txt", "registry.txt.lock"}));
}

// A save keeps the file's mode; a file no one may write is left as it is,
// and the change fails as a failed save.
TEST(RegistryFile, ASaveKeepsTheFilesModeAndLeavesAWriteProtectedFile)
{
  TempRegistry reg;
  ASSERT_EQ(setText(HKEY_CURRENT_USER, L"Software", L"a", L"one"), ERROR_SUCCESS);
  ASSERT_EQ(::chmod(reg.file().c_str(), 0640), 0);
  ASSERT_EQ(setText(HKEY_CURRENT_USER, L"Software", L"b", L"two"), ERROR_SUCCESS);
  struct stat st {};
  ASSERT_EQ(::stat(reg.file().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  ASSERT_EQ(::chmod(reg.file().c_str(), 0444), 0);
  const std::string before = readFile(reg.file());
  plat::messageSink().clear();
  EXPECT_EQ(setText(HKEY_CURRENT_USER, L"Software", L"c", L"three"), ERROR_REGISTRY_IO_FAILED);
  EXPECT_EQ(getText(HKEY_CURRENT_USER, L"Software", L"c"), L"status 2");
  EXPECT_EQ(readFile(reg.file()), before);
  ASSERT_EQ(plat::messageSink().messages().size(), 1u);
  EXPECT_NE(plat::messageSink().messages()[0].text.find(L"write-protected"), std::wstring::npos);
  EXPECT_EQ(filesIn(reg.folder()), (std::set<std::string>{"registry.txt", "registry.txt.lock"}));
}

// Ten times the siblings take about ten times as long to read, in whatever
// order the file gives them (here the reverse of the order it is written
// in): keys among their sibling keys, values among the values of their key.
TEST(RegistryFile, ReadingGrowsWithTheSiblingsNotWithTheirSquare)
{
  struct Case {
    const char* what;
    std::string (*line)(int i);
  };
  const Case cases[] = {
      {"sibling keys", [](int i) { return "[HKEY_CURRENT_USER\\Software\\Many\\k" + std::to_string(i) + "]\n"; }},
      {"values of one key", [](int i) { return "\"v" + std::to_string(i) + "\"=dword:00000001\n"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempRegistry reg;
    // Seconds to read a registry of n siblings; the best of a few runs.
    const auto secondsFor = [&](int n, int runs) {
      std::string text = "krv-registry 1\n[HKEY_CURRENT_USER\\Software]\n[HKEY_CURRENT_USER\\Software\\Many]\n";
      for (int i = n; i-- > 0;) text += c.line(i);
      text += "end\n";
      double best = 1e9;
      for (int run = 0; run < runs; ++run) {
        const std::string file = reg.folder() + "/" + std::to_string(n) + "-" + std::to_string(run) + ".txt";
        writeFile(file, text);
        ::setenv("KRV_REGISTRY_FILE", file.c_str(), 1);
        HKEY key = nullptr;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Many", 0, KEY_READ, &key), ERROR_SUCCESS);
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        RegCloseKey(key);
        ::unlink(file.c_str());
      }
      return best;
    };
    const double small = secondsFor(40000, 3);
    const double large = secondsFor(400000, 2);
    // Linear reading gives about 10 times, the square 100 times; 50 leaves
    // room for a busy machine.
    EXPECT_LT(large, 50 * small) << small << " s for 40,000, " << large << " s for 400,000";
  }
}
