// Saving a file over what was there: what is replaced, what is refused,
// what is kept, and the temporary files.
#include "io/filereplace.h"

#include "win/codepage.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Reads in binary mode so that the bytes come back unchanged. A file that cannot be opened gives
// an empty string, the same as an empty file.
std::string slurp(const fs::path& p)
{
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Gives each test a new directory of its own, so that names() shows exactly what the test and its
// saves have put there.
class FileReplace : public ::testing::Test {
protected:
  void SetUp() override
  {
    std::string pattern = (fs::temp_directory_path() / "krv_filereplace_XXXXXX").string();
    // mkdtemp() replaces the X characters in the string itself, so it needs the writable buffer,
    // and pattern holds the real name afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override
  {
    // With an error code remove_all() reports failure without throwing, so a problem in cleaning
    // up does not fail the test.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // Saves text at the path in dir; false with why() otherwise.
  bool save(const std::string& name, const std::string& text)
  {
    // Cleared first, so that why() cannot show the message of an earlier save.
    mWhy.clear();
    return plat::writeFileReplacing((dir / name).wstring(), text.data(), text.size(), mWhy);
  }
  std::string why() const { return plat::toUtf8(mWhy); }

  // The names in dir, sorted.
  std::vector<std::string> names() const
  {
    std::vector<std::string> result;
    for (const auto& entry : fs::directory_iterator(dir))
      result.push_back(entry.path().filename().string());
    // The directory iterator gives names in no particular order; sorting makes them comparable
    // with a fixed list.
    std::sort(result.begin(), result.end());
    return result;
  }

  // The stream is a temporary that closes at the end of the statement, so the text is in the file
  // before the next step.
  void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }

  fs::path dir;

private:
  std::wstring mWhy;
};

}  // namespace

// Each case makes something at the path that a save must refuse, then checks the reason, the kind
// of thing still there and the names in the directory. The read-only case is not skipped for root,
// so the refusal is expected there too.
TEST_F(FileReplace, OnlyARegularFileTheCallerMayWriteIsReplaced)
{
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* why;
    fs::file_type stays;
  } cases[] = {
      {"pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "not a regular file",
       fs::file_type::fifo},
      {"device", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }, "not a regular file",
       fs::file_type::symlink},
      {"folder", [](const fs::path& p) { fs::create_directory(p); }, "not a regular file", fs::file_type::directory},
      {"read-only",
       [](const fs::path& p) {
         std::ofstream(p) << "old";
         fs::permissions(p, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
       },
       "the file is write-protected", fs::file_type::regular},
      {"loop",
       [](const fs::path& p) {
         // The links name each other, loop to loop.other and back, so following them never ends.
         fs::create_symlink(p.filename().string() + ".other", p);
         fs::create_symlink(p.filename(), p.string() + ".other");
       },
       "Too many levels of symbolic links", fs::file_type::symlink},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.make(dir / c.name);
    // Taken after make(), which may create a second name, and before the save, so that a temporary
    // file left behind shows as a difference.
    const std::vector<std::string> before = names();
    EXPECT_FALSE(save(c.name, "new"));
    EXPECT_NE(why().find(c.why), std::string::npos) << why();
    // symlink_status() does not follow links, so a link replaced by a regular file is noticed.
    EXPECT_EQ(fs::symlink_status(dir / c.name).type(), c.stays);
    EXPECT_EQ(names(), before);
  }
  EXPECT_EQ(slurp(dir / "read-only"), "old");
  EXPECT_EQ(fs::status("/dev/null").type(), fs::file_type::character);
}

TEST_F(FileReplace, TheNewFileKeepsModeOwnerAndGroupAndALinkSavesToItsTarget)
{
  fs::create_directory(dir / "sub");
  write("sub/drawing.dxf", "old");
  ASSERT_EQ(::chmod((dir / "sub/drawing.dxf").c_str(), 0640), 0);
  // Giving a file to another owner needs root, so owner and group are checked just in that case.
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown((dir / "sub/drawing.dxf").c_str(), 4321, 5432), 0);
  }
  // A chain of links, one of them relative.
  fs::create_symlink("sub/drawing.dxf", dir / "link.dxf");
  // The save goes from second.dxf to link.dxf and on to sub/drawing.dxf. The last step is relative
  // and counts from the directory of the link, not from the working directory.
  fs::create_symlink(dir / "link.dxf", dir / "second.dxf");

  ASSERT_TRUE(save("second.dxf", "new")) << why();
  EXPECT_EQ(slurp(dir / "sub/drawing.dxf"), "new");
  EXPECT_TRUE(fs::is_symlink(dir / "link.dxf"));
  EXPECT_TRUE(fs::is_symlink(dir / "second.dxf"));
  struct stat info {};
  ASSERT_EQ(::stat((dir / "sub/drawing.dxf").c_str(), &info), 0);
  // The mask drops the file type bits, which stat() returns in the same number.
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  if (root) {
    EXPECT_EQ(info.st_uid, 4321u);
    EXPECT_EQ(info.st_gid, 5432u);
  }
  EXPECT_EQ(names(), (std::vector<std::string>{"link.dxf", "second.dxf", "sub"}));

  // A new file, and one a link names that does not exist yet, are made as
  // any new file is.
  const mode_t umask = ::umask(027);
  fs::create_symlink("made.dxf", dir / "dangling.dxf");
  // The umask is restored before the result is asserted, because a failed ASSERT leaves the
  // function. With the mask 027, the usual 0666 of a new file becomes 0640.
  const bool saved = save("fresh.dxf", "x") && save("dangling.dxf", "y");
  ::umask(umask);
  ASSERT_TRUE(saved) << why();
  for (const char* name : {"fresh.dxf", "made.dxf"}) {
    ASSERT_EQ(::stat((dir / name).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u) << name;
  }
  EXPECT_TRUE(fs::is_symlink(dir / "dangling.dxf"));
  EXPECT_EQ(slurp(dir / "made.dxf"), "y");
}

TEST_F(FileReplace, AFailedWriteLeavesTheOldFileAndNoTemporaryFile)
{
  write("picture.svg", "old");
  // Files may grow to 16 bytes only; the signal of going past is ignored,
  // so that the write fails instead.
  struct rlimit limit {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
  // Just the soft limit is lowered; the hard one stays, so the old value can be set again
  // afterwards.
  const struct rlimit small = {16, limit.rlim_max};
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The 100 bytes go past the limit of 16, so the write fails partway.
  const bool saved = save("picture.svg", std::string(100, 'x'));
  ::setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, previous);
  EXPECT_FALSE(saved);
  EXPECT_NE(why().find("cannot write the file: File too large"), std::string::npos) << why();
  EXPECT_EQ(slurp(dir / "picture.svg"), "old");
  EXPECT_EQ(names(), std::vector<std::string>{"picture.svg"});
}

TEST_F(FileReplace, TemporaryFilesLeftByAKilledSaveGoWithTheNextSaveOfTheFile)
{
  write("d.dxf", "old");
  // Six characters after .tmp- mark a temporary file of a save. Ab12Cd and Held01 fit, while long
  // has four and longer1 has seven.
  write("d.dxf.tmp-Ab12Cd", "left by a killed save");
  write("d.dxf.tmp-Held01", "a save still going on");
  write("e.dxf.tmp-Ab12Cd", "another file's");
  write("d.dxf.tmp-long", "x");  // not names of its saves
  write("d.dxf.tmp-longer1", "x");
  const int held = ::open((dir / "d.dxf.tmp-Held01").c_str(), O_RDONLY);
  ASSERT_GE(held, 0);
  // The lock belongs to this open file, so a separate open of the same file meets it even within
  // one process. That lets the test play the other save.
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  ASSERT_TRUE(save("d.dxf", "new")) << why();
  ::close(held);
  EXPECT_EQ(slurp(dir / "d.dxf"), "new");
  // Of the names that fit, d.dxf.tmp-Ab12Cd is gone because nobody held a lock on it; the locked
  // one stays.
  EXPECT_EQ(names(), (std::vector<std::string>{"d.dxf", "d.dxf.tmp-Held01", "d.dxf.tmp-long", "d.dxf.tmp-longer1",
                                               "e.dxf.tmp-Ab12Cd"}));
}
