/*
 * Checks where the settings get their values: built-in defaults, environment variables and
 * explicit setters, and how host-style functions report them. The settings and the environment are
 * process-wide, so each test starts from a reset and leaves both clean for the next. The folder
 * test also touches the disk, in a temporary directory it removes at its end.
 */
#include "ap/settings.h"
#include "win/environment.h"
#include "win/shlobj.h"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Clears the two variables as well as the settings, since a value left by setenv would outlive the
// test and show up as a folder in a later one.
class Settings : public ::testing::Test {
protected:
  void SetUp() override { plat::resetSettings(); }
  void TearDown() override
  {
    ::unsetenv("KRV_COMMON_FILES");
    ::unsetenv("KRV_HOST_SHARED");
    plat::resetSettings();
  }
};

}  // namespace

TEST_F(Settings, DefaultsDescribeADatabaseOnlyHost)
{
  ::unsetenv("KRV_COMMON_FILES");
  ::unsetenv("KRV_HOST_SHARED");
  EXPECT_EQ(plat::product(), L"CadHost");
  EXPECT_EQ(plat::prodcode(), 4);
  EXPECT_EQ(plat::releaseMajorVersion(), 20);
  EXPECT_EQ(plat::releaseMinorVersion(), 1);

  // Common Files beside the platform library, the shared folder in it.
  const boost::filesystem::path common(plat::commonFilesFolder());
  EXPECT_TRUE(common.is_absolute());
  EXPECT_EQ(common.filename(), "Common Files");
  EXPECT_TRUE(boost::filesystem::exists(common.parent_path() / "libcadplatform.so"));
  EXPECT_EQ(plat::hostSharedFolder(), plat::commonFilesFolder() + L"/Razirave Shared");
}

TEST_F(Settings, FoldersComeFromTheSettingElseTheEnvironment)
{
  ::setenv("KRV_COMMON_FILES", "/env/common", 1);
  EXPECT_EQ(plat::commonFilesFolder(), L"/env/common");
  // With only the first variable set, the shared folder is derived from it; once its own variable
  // is set below, that one wins.
  EXPECT_EQ(plat::hostSharedFolder(), L"/env/common/Razirave Shared");
  ::setenv("KRV_HOST_SHARED", "/env/shared", 1);
  EXPECT_EQ(plat::hostSharedFolder(), L"/env/shared");

  // Both variables are still set here, so these expectations show that a setter goes before the
  // environment.
  plat::setCommonFilesFolder(L"/set/common");
  plat::setHostSharedFolder(L"/set/shared");
  EXPECT_EQ(plat::commonFilesFolder(), L"/set/common");
  EXPECT_EQ(plat::hostSharedFolder(), L"/set/shared");
  plat::setCommonFilesFolder(L"");
  EXPECT_EQ(plat::commonFilesFolder(), L"/env/common");
}

TEST_F(Settings, SpecialFolderPathAnswersCommonFilesAndCreatesItOnRequest)
{
  // mkdtemp writes the chosen name over the X characters, so the pattern has to be a writable
  // array and not a literal.
  char pattern[] = "/tmp/krv-settings-XXXXXX";
  const std::string temp = ::mkdtemp(pattern);
  const std::string folder = temp + "/Common Files";
  plat::setCommonFilesFolder(std::wstring(folder.begin(), folder.end()));

  wchar_t path[MAX_PATH];
  ASSERT_TRUE(SHGetSpecialFolderPathW(nullptr, path, CSIDL_PROGRAM_FILES_COMMON, FALSE));
  EXPECT_EQ(std::wstring(path), std::wstring(folder.begin(), folder.end()));
  // The path is answered even though the folder is not there; only the call with TRUE creates it.
  EXPECT_FALSE(boost::filesystem::exists(folder));
  ASSERT_TRUE(SHGetSpecialFolderPathW(nullptr, path, CSIDL_PROGRAM_FILES_COMMON, TRUE));
  EXPECT_TRUE(boost::filesystem::is_directory(folder));

  EXPECT_FALSE(SHGetSpecialFolderPathW(nullptr, path, 0x001a, FALSE));  // no other folders
  // A slash and MAX_PATH letters cannot fit a buffer of MAX_PATH characters with its terminator,
  // so the call has to fail.
  plat::setCommonFilesFolder(L"/" + std::wstring(MAX_PATH, L'x'));
  EXPECT_FALSE(SHGetSpecialFolderPathW(nullptr, path, CSIDL_PROGRAM_FILES_COMMON, FALSE));
  boost::filesystem::remove_all(temp);
}

TEST_F(Settings, ProductAndColoursAreSettableAndAnsweredToTheHostFunctions)
{
  plat::setProduct(L"Tekoral-OEM");
  plat::setProdcode(1);
  plat::setRelease(21, 0);
  EXPECT_EQ(plat::product(), L"Tekoral-OEM");
  EXPECT_EQ(plat::prodcode(), 1);
  EXPECT_EQ(plat::releaseMajorVersion(), 21);
  EXPECT_EQ(plat::releaseMinorVersion(), 0);

  AcColorSettings colors{};
  ASSERT_TRUE(acedGetCurrentColors(&colors));
  EXPECT_EQ(colors.dwGfxModelBkColor, RGB(0, 0, 0));
  EXPECT_EQ(colors.dwGfxLayoutBkColor, RGB(255, 255, 255));
  plat::setCurrentColors({RGB(33, 40, 48), RGB(250, 250, 240), RGB(200, 200, 200)});
  ASSERT_TRUE(acedGetCurrentColors(&colors));
  EXPECT_EQ(GetRValue(colors.dwGfxModelBkColor), 33);
  EXPECT_EQ(GetGValue(colors.dwGfxModelBkColor), 40);
  EXPECT_EQ(GetBValue(colors.dwGfxModelBkColor), 48);
  // A COLORREF keeps red in the lowest byte: RGB(250, 250, 240) has blue 240 = F0 on top, then
  // green and red 250 = FA, giving 0x00F0FAFA.
  EXPECT_EQ(colors.dwGfxLayoutBkColor, 0x00F0FAFAu);
  EXPECT_EQ(colors.dwLayoutBkColor, RGB(200, 200, 200));
  EXPECT_FALSE(acedGetCurrentColors(nullptr));
}
