// Saving a file over what was there: what is replaced, what is refused,
// what is kept, and the temporary files.
#include "SaveAsUser.h"

#include "win/codepage.h"
#include "win/filereplace.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, so a comparison with expected text fails
// without an exception.
std::string slurp(const fs::path& p)
{
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Gives each test a folder of its own and wraps plat::writeFileReplacing. Both forms of save clear
// the two messages first, so why() and warning() speak of the latest save.
class FileReplace : public ::testing::Test {
protected:
  void SetUp() override { dir = savetest::makeFolder("krv_filereplace"); }
  void TearDown() override
  {
    // The form with an error code keeps a failed removal from throwing out of TearDown.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // Saves text at the path in dir; false with why() otherwise.
  bool save(const std::string& name, const std::string& text)
  {
    mWhy.clear();
    mWarning.clear();
    return plat::writeFileReplacing(wide(name), text.data(), text.size(), mWhy, mWarning);
  }
  // The same, the contents written by `write`.
  bool save(const std::string& name, const std::function<bool(int fd, std::wstring& why)>& write)
  {
    mWhy.clear();
    mWarning.clear();
    return plat::writeFileReplacing(wide(name), write, mWhy, mWarning);
  }
  // Names here need not be valid UTF-8; this conversion keeps their bytes, so the path still leads
  // to the same file.
  std::wstring wide(const std::string& name) const { return plat::fromUtf8KeepingBytes((dir / name).string()); }
  std::string why() const { return plat::toUtf8(mWhy); }
  std::string warning() const { return plat::toUtf8(mWarning); }

  // The names in dir, sorted.
  std::vector<std::string> names() const
  {
    std::vector<std::string> result;
    for (const auto& entry : fs::directory_iterator(dir))
      result.push_back(entry.path().filename().string());
    // Directory order is unspecified. Sorting makes lists comparable and is what binary_search on
    // them relies on.
    std::sort(result.begin(), result.end());
    return result;
  }

  // Writes directly, without the code under test, to set up what a save will find.
  void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }

  fs::path dir;

private:
  std::wstring mWhy;
  std::wstring mWarning;
};

}  // namespace

TEST_F(FileReplace, OnlyARegularFileTheCallerMayWriteIsReplaced)
{
  // Each case makes one entry, names the refusal expected and the file type that must still stand
  // there afterwards.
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
         // The refusal must hold for the superuser too, whom missing write bits alone would not
         // stop.
         fs::permissions(p, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
       },
       "the file is write-protected", fs::file_type::regular},
      {"loop",
       [](const fs::path& p) {
         // Two links that name each other, so following them never ends.
         fs::create_symlink(p.filename().string() + ".other", p);
         fs::create_symlink(p.filename(), p.string() + ".other");
       },
       "Too many levels of symbolic links", fs::file_type::symlink},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.make(dir / c.name);
    const std::vector<std::string> before = names();
    EXPECT_FALSE(save(c.name, "new"));
    EXPECT_NE(why().find(c.why), std::string::npos) << why();
    // Looks at the entry itself, not at what it leads to; a link replaced by a file would show as
    // regular.
    EXPECT_EQ(fs::symlink_status(dir / c.name).type(), c.stays);
    // The unchanged list shows that a refused save leaves no temporary file behind.
    EXPECT_EQ(names(), before);
  }
  EXPECT_EQ(slurp(dir / "read-only"), "old");
  // The device case reaches /dev/null through its link, so the target has to be checked as well.
  EXPECT_EQ(fs::status("/dev/null").type(), fs::file_type::character);
}

TEST_F(FileReplace, TheNewFileKeepsModeOwnerAndGroupAndALinkSavesToItsTarget)
{
  fs::create_directory(dir / "sub");
  write("sub/drawing.dxf", "old");
  ASSERT_EQ(::chmod((dir / "sub/drawing.dxf").c_str(), 0640), 0);
  // Giving a file to another owner takes the superuser, so that part is checked only then; the ids
  // are plain numbers and need no account.
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown((dir / "sub/drawing.dxf").c_str(), 4321, 5432), 0);
  }
  // A chain of links, one of them relative.
  fs::create_symlink("sub/drawing.dxf", dir / "link.dxf");
  // The save has to follow second.dxf to link.dxf and on to sub/drawing.dxf, whose relative path
  // counts from the folder of the link.
  fs::create_symlink(dir / "link.dxf", dir / "second.dxf");

  ASSERT_TRUE(save("second.dxf", "new")) << why();
  EXPECT_EQ(slurp(dir / "sub/drawing.dxf"), "new");
  EXPECT_TRUE(fs::is_symlink(dir / "link.dxf"));
  EXPECT_TRUE(fs::is_symlink(dir / "second.dxf"));
  struct stat info {};
  ASSERT_EQ(::stat((dir / "sub/drawing.dxf").c_str(), &info), 0);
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
  // The result is kept until the old umask is back, because a failing ASSERT_TRUE returns at once
  // and would leave the changed one to later tests.
  const bool saved = save("fresh.dxf", "x") && save("dangling.dxf", "y");
  ::umask(umask);
  ASSERT_TRUE(saved) << why();
  for (const char* name : {"fresh.dxf", "made.dxf"}) {
    ASSERT_EQ(::stat((dir / name).c_str(), &info), 0);
    // New files ask for 0666, and the umask 027 takes that to 0640.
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
  // Only the soft limit is lowered. The hard limit stays, so the old value can be set again
  // without privileges.
  const struct rlimit small = {16, limit.rlim_max};
  // By default this signal would end the whole test program.
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // 100 bytes cannot fit in 16, so the write fails part way through. The limit and the signal are
  // put back before the checks, which may themselves write output to a file.
  const bool saved = save("picture.svg", std::string(100, 'x'));
  ::setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, previous);
  EXPECT_FALSE(saved);
  EXPECT_NE(why().find("cannot write the file: File too large"), std::string::npos) << why();
  EXPECT_EQ(slurp(dir / "picture.svg"), "old");
  EXPECT_EQ(names(), std::vector<std::string>{"picture.svg"});
}

TEST_F(FileReplace, ASaveMakesAndRemovesOnlyItsOwnTemporaryFile)
{
  write("d.dxf", "old");
  // The user's own files, named as temporary files of saving d.dxf are.
  const std::vector<std::string> theirs = {"d.dxf.tmp-Ab12Cd", "d.dxf.tmp-Held01", "d.dxf.tmp-long",
                                           "e.dxf.tmp-Ab12Cd"};
  for (const std::string& name : theirs)
    write(name, "the user's " + name);
  const std::vector<std::string> before = names();
  // The order matters: the first round saves "new", and the failing second round must leave
  // exactly that, so both rounds expect the same contents.
  for (const bool fails : {false, true}) {
    SCOPED_TRACE(fails ? "failing" : "saving");
    std::vector<std::string> made;
    bool written = false;
    // The callback runs while the temporary file exists, so the test can catch its name there as
    // the one not listed before.
    const bool saved = save("d.dxf", [&](int fd, std::wstring& failure) {
      for (const std::string& name : names())
        if (!std::binary_search(before.begin(), before.end(), name))
          made.push_back(name);
      struct stat open {}, named {};
      // Equal inode numbers show that the descriptor is open on the very file that appeared in the
      // folder.
      written = made.size() == 1 && ::fstat(fd, &open) == 0 && ::stat((dir / made[0]).c_str(), &named) == 0 &&
                open.st_ino == named.st_ino;
      // Set in both rounds: a text left here does not make a save fail, only the returned false
      // does.
      failure = L"failed";
      return !fails && ::write(fd, "new", 3) == 3;
    });
    EXPECT_EQ(saved, !fails) << why();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_TRUE(written) << made[0];
    // rfind from position 0 tests whether the name begins with this text.
    EXPECT_EQ(made[0].rfind("d.dxf.tmp-", 0), 0u) << made[0];
    EXPECT_EQ(names(), before);
    for (const std::string& name : theirs)
      EXPECT_EQ(slurp(dir / name), "the user's " + name);
    EXPECT_EQ(slurp(dir / "d.dxf"), "new");
  }
}

TEST_F(FileReplace, AnyNameTheFileSystemTakesSavesUnderItsBytes)
{
  const std::string letter = "\xc3\xa9";  // two bytes of UTF-8
  std::string letters;
  // Stops at 127 letters, 254 bytes; the "x" added in the table brings the name to 255, the
  // longest the test expects to work.
  while (letters.size() + letter.size() <= 255)
    letters += letter;
  struct Case {
    const char* what;
    std::string name;
  } cases[] = {
      {"246 bytes", std::string(242, 'a') + ".dxf"},
      {"255 bytes", std::string(251, 'b') + ".dxf"},
      {"255 bytes of two-byte letters", letters + "x"},
      {"not UTF-8", "caf\xe9 \xff.dxf"},
      {"255 bytes not UTF-8", std::string(251, '\xe9') + ".svg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string temporary;
    ASSERT_TRUE(save(c.name, [&](int fd, std::wstring& failure) {
      // The folder holds nothing but this save, so a name other than the target is the temporary
      // file.
      for (const std::string& name : names())
        if (name != c.name)
          temporary = name;
      // When the write fails, the comma expression sets the reason and yields false.
      return ::write(fd, "new", 3) == 3 || (failure = L"write", false);
    })) << why();
    EXPECT_EQ(slurp(dir / c.name), "new");
    EXPECT_EQ(names(), std::vector<std::string>{c.name});
    // The temporary file was beside it, named after it, cut where a letter
    // begins.
    EXPECT_LE(temporary.size(), 255u);
    const std::size_t mark = temporary.rfind(".tmp-");
    ASSERT_NE(mark, std::string::npos) << temporary;
    // The ending is ".tmp-" and six more characters, 11 in all. Within 255 bytes this leaves at
    // most 244 for the part taken from the target's name, so long names have to be cut.
    EXPECT_EQ(temporary.size(), mark + 11) << temporary;
    EXPECT_EQ(c.name.compare(0, mark, temporary, 0, mark), 0) << temporary;
    // This name is made of two-byte letters up to the last x, so an odd cut would split one of
    // them.
    if (c.name == letters + "x") {
      EXPECT_EQ(mark % 2, 0u) << temporary;
    }
    // The next case counts on an empty folder.
    fs::remove(dir / c.name);
  }
  EXPECT_FALSE(save(std::string(256, 'c'), "new"));
  EXPECT_NE(why().find("File name too long"), std::string::npos) << why();
  EXPECT_TRUE(names().empty());
}

// As the superuser: the save of a file of another owner by a user who may
// write it and its folder, made in a child process that is that user.
TEST_F(FileReplace, AFileOfAnotherOwnerTheUserMayWriteIsSavedWithItsMode)
{
  if (::geteuid() != 0)
    GTEST_SKIP() << "needs the superuser, to give files to other users";
  const uid_t owner = 4321, user = 4322;
  const gid_t group = 5432, users = 5433;
  // The child makes its temporary file in this folder and renames it there, so the other user
  // needs write access to it.
  ASSERT_EQ(::chmod(dir.c_str(), 0777), 0);
  // A file saved by another user ends up owned by that user. The group survives only where the
  // user belongs to it, and the set-id bits go: 06666 becomes 0666, as they would otherwise lend
  // the new owner's rights.
  struct Case {
    const char* what;
    mode_t mode;
    gid_t userGroup;
    bool saved;
    mode_t modeAfter;
    gid_t groupAfter;
    const char* said;
  } cases[] = {
      {"another owner and group", 0666, users, true, 0666, users, "could not keep the file's owner and group"},
      {"the user's group", 0664, group, true, 0664, group, "could not keep the file's owner ("},
      {"set-id bits", 06666, users, true, 0666, users, "could not keep the file's owner and group"},
      {"not the user's to write", 0644, users, false, 0644, group, "the file is write-protected"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write("drawing.dxf", "old");
    ASSERT_EQ(::chown((dir / "drawing.dxf").c_str(), owner, group), 0);
    // The mode is set after the owner because a chown can clear the set-id bits.
    ASSERT_EQ(::chmod((dir / "drawing.dxf").c_str(), c.mode), 0);
    const savetest::ChildSave child = savetest::saveAsUser(dir / "drawing.dxf", "new", user, c.userGroup);
    const std::string& text = child.said;
    EXPECT_EQ(child.status, c.saved ? 0 : 1);
    // The open bracket in the second case's text shows that the owner alone is named, without the
    // group.
    EXPECT_NE(text.find(c.said), std::string::npos) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 0) << text;
    EXPECT_EQ(slurp(dir / "drawing.dxf"), c.saved ? "new" : "old");
    struct stat info {};
    ASSERT_EQ(::stat((dir / "drawing.dxf").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, c.modeAfter);
    // A refused save must leave the old file with its old owner.
    EXPECT_EQ(info.st_uid, c.saved ? user : owner);
    EXPECT_EQ(info.st_gid, c.groupAfter);
    EXPECT_EQ(names(), std::vector<std::string>{"drawing.dxf"});
  }
  // Where the owner is kept, nothing is said.
  ASSERT_TRUE(save("drawing.dxf", "again")) << why();
  // The last case was refused, so the file still belongs to the other owner. This save runs as the
  // superuser, who can give the new file the same owner and group, so there is nothing to warn
  // about.
  EXPECT_EQ(warning(), "");
}
