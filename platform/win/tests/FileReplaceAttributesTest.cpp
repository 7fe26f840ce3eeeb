// Saving a file over what was there keeps its ACL and extended attributes,
// or says in one line which it could not keep.
#include "SaveAsUser.h"

#include "win/codepage.h"
#include "win/filereplace.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Attributes = std::map<std::string, std::string>;

Attributes attributesOf(const fs::path& file)
{
  Attributes result;
  char names[4096];
  const ssize_t size = ::listxattr(file.c_str(), names, sizeof names);
  for (ssize_t at = 0; at < size;) {
    const std::string name = names + at;
    at += static_cast<ssize_t>(name.size()) + 1;
    char value[4096];
    const ssize_t length = ::getxattr(file.c_str(), name.c_str(), value, sizeof value);
    if (length >= 0) result[name] = std::string(value, static_cast<std::size_t>(length));
  }
  return result;
}

void put(std::string& bytes, std::uint32_t value, int size)
{
  for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// An access ACL as the system keeps it: the owner, the user `user`, the
// group and other, and the mask.
std::string accessAcl(std::uint32_t user)
{
  constexpr std::uint32_t kNoId = 0xFFFFFFFF;
  const struct {
    std::uint16_t tag, permissions;
    std::uint32_t id;
  } entries[] = {{0x01, 6, kNoId}, {0x02, 6, user}, {0x04, 4, kNoId}, {0x10, 6, kNoId}, {0x20, 0, kNoId}};
  std::string bytes;
  put(bytes, 2, 4);
  for (const auto& e : entries) {
    put(bytes, e.tag, 2);
    put(bytes, e.permissions, 2);
    put(bytes, e.id, 4);
  }
  return bytes;
}

class FileReplaceAttributes : public ::testing::Test {
protected:
  void SetUp() override
  {
    dir = savetest::makeFolder("krv_filereplace_xattr");
    file = dir / "drawing.dxf";
    std::ofstream(file) << "old";
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    if (::setxattr(file.c_str(), "user.krv.checked", "by hand", 7, 0) != 0)
      GTEST_SKIP() << "the file system of " << dir << " keeps no extended attributes";
  }
  void TearDown() override
  {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  fs::path dir;
  fs::path file;
};

}  // namespace

TEST_F(FileReplaceAttributes, TheNewFileKeepsTheOldOnesAclAndAttributes)
{
  const std::string acl = accessAcl(12345);
  ASSERT_EQ(::setxattr(file.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0), 0);
  ASSERT_EQ(::setxattr(file.c_str(), "user.empty", "", 0, 0), 0);
  const Attributes before = attributesOf(file);
  ASSERT_EQ(before.count("system.posix_acl_access"), 1u);
  struct stat old {};
  ASSERT_EQ(::stat(file.c_str(), &old), 0);

  std::wstring why, warning;
  ASSERT_TRUE(plat::writeFileReplacing(plat::fromUtf8(file.string()), "new", 3, why, warning)) << plat::toUtf8(why);
  EXPECT_EQ(plat::toUtf8(warning), "");
  EXPECT_EQ(attributesOf(file), before);
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  // The ACL's mask stands in the group bits: rw, not the r of 0640.
  EXPECT_EQ(info.st_mode & 07777, old.st_mode & 07777);
  EXPECT_EQ(info.st_mode & 07777, 0660u);
  EXPECT_NE(info.st_ino, old.st_ino);
}

// As the superuser: a user who may write the file but not set one of its
// attributes (a file capability) saves it without that one, and is told.
TEST_F(FileReplaceAttributes, AnAttributeTheUserMayNotSetIsLeftOffAndSaid)
{
  if (::geteuid() != 0)
    GTEST_SKIP() << "needs the superuser, to give files to other users and capabilities to files";
  const uid_t user = 4322;
  const gid_t group = 5433;
  ASSERT_EQ(::chmod(dir.c_str(), 0777), 0);
  ASSERT_EQ(::chown(file.c_str(), user, group), 0);
  // Version 2 of a file capability: nothing permitted, nothing inherited.
  std::string capability;
  put(capability, 0x02000000, 4);
  for (int i = 0; i < 4; ++i) put(capability, 0, 4);
  ASSERT_EQ(::setxattr(file.c_str(), "security.capability", capability.data(), capability.size(), 0), 0);

  const savetest::ChildSave child = savetest::saveAsUser(file, "new", user, group);
  EXPECT_EQ(child.status, 0) << child.said;
  EXPECT_EQ(child.said, "could not keep the file's extended attribute security.capability (Operation not permitted)");
  const Attributes after = attributesOf(file);
  EXPECT_EQ(after.count("security.capability"), 0u);
  EXPECT_EQ(after, (Attributes{{"user.krv.checked", "by hand"}}));
}
