/*
 * Runs the file calls and FormatMessageW against the real file system and checks return values
 * together with GetLastError. The fixture makes a new folder for a test and deletes it with its
 * contents afterwards. The folder's path is kept twice: narrow, to prepare files through the
 * standard library, and wide, to pass to the calls under test. An error code is read straight
 * after the call that failed, since a later call may replace it.
 */
#include "win/files.h"
#include "win/hresult.h"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace {

class Files : public ::testing::Test {
protected:
  void SetUp() override
  {
    // mkdtemp writes the folder's real name over the six X's, so this must be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/krv-files-XXXXXX";
    m_folder = ::mkdtemp(pattern);
    // Widening char by char is enough here because the path is plain ASCII.
    m_wide = std::wstring(m_folder.begin(), m_folder.end());
  }
  void TearDown() override { boost::filesystem::remove_all(m_folder); }

  std::string m_folder;
  std::wstring m_wide;
};

}  // namespace

TEST_F(Files, AttributesTellFoldersFilesAndReadOnlyFilesWithEitherSeparator)
{
  std::ofstream(m_folder + "/plain.txt") << "x";
  // The temporary stream closes the file at the end of the statement, so the text is written
  // before chmod takes the write permission away.
  std::ofstream(m_folder + "/locked.txt") << "x";
  ::chmod((m_folder + "/locked.txt").c_str(), 0444);

  EXPECT_EQ(GetFileAttributesW(m_wide.c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
  EXPECT_EQ(GetFileAttributesW((m_wide + L"\\plain.txt").c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL));
  EXPECT_EQ(GetFileAttributesW((m_wide + L"/locked.txt").c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
  EXPECT_TRUE(PathFileExistsW((m_wide + L"\\plain.txt").c_str()));

  EXPECT_EQ(GetFileAttributesW((m_wide + L"\\missing").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  // plain.txt is a file, so nothing can lie below it: the error is about the path, unlike the
  // missing last name above.
  EXPECT_EQ(GetFileAttributesW((m_wide + L"\\plain.txt\\below").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  EXPECT_FALSE(PathFileExistsW(L""));
}

TEST_F(Files, NamesAreFoundIgnoringLetterCase)
{
  boost::filesystem::create_directories(m_folder + "/Sub Dir");
  std::ofstream(m_folder + "/Sub Dir/krv_roreraridu201_x64.dbx") << "x";

  const auto found = plat::findPathIgnoringCase(m_wide + L"\\SUB dir\\krv_RoreraRidu201_x64.dbx");
  ASSERT_TRUE(found);
  // The answer has the spelling found on disk and forward slashes, whatever the caller wrote.
  EXPECT_EQ(*found, m_wide + L"/Sub Dir/krv_roreraridu201_x64.dbx");
  EXPECT_TRUE(PathFileExistsW((m_wide + L"/sub dir/KRV_RORERARIDU201_X64.DBX").c_str()));
  EXPECT_FALSE(plat::findPathIgnoringCase(m_wide + L"/Sub Dir/other.dbx"));
  EXPECT_FALSE(plat::findPathIgnoringCase(L""));
}

TEST_F(Files, CreateAndDeleteFollowTheWin32Rules)
{
  const std::wstring sub = m_wide + L"\\sub";
  EXPECT_TRUE(CreateDirectoryW(sub.c_str(), nullptr));
  EXPECT_FALSE(CreateDirectoryW(sub.c_str(), nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  // Only the last folder of a path is made; here its parent "no" is missing.
  EXPECT_FALSE(CreateDirectoryW((m_wide + L"\\no\\such").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));

  std::ofstream(m_folder + "/sub/file.txt") << "x";
  EXPECT_FALSE(DeleteFileW(sub.c_str()));  // a folder is not a file
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_TRUE(DeleteFileW((sub + L"\\file.txt").c_str()));
  EXPECT_FALSE(boost::filesystem::exists(m_folder + "/sub/file.txt"));
  EXPECT_FALSE(DeleteFileW((sub + L"\\file.txt").c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST(FormatMessage, SystemTextsForErrorsAndHresults)
{
  const DWORD flags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
  wchar_t text[1024];
  // The text has 42 characters and the line break 2; the terminator is not counted.
  EXPECT_EQ(FormatMessageW(flags, nullptr, ERROR_FILE_NOT_FOUND, 0, text, 1024, nullptr), 44u);
  EXPECT_STREQ(text, L"The system cannot find the file specified.\r\n");
  // The width mask leaves out the closing line break, and an HRESULT that wraps a Win32 code finds
  // that code's text.
  EXPECT_GT(FormatMessageW(flags | FORMAT_MESSAGE_MAX_WIDTH_MASK, nullptr,
                           static_cast<DWORD>(HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED)), 0, text, 1024, nullptr),
            0u);
  EXPECT_STREQ(text, L"Access is denied.");
  EXPECT_GT(FormatMessageW(flags, nullptr, static_cast<DWORD>(REGDB_E_CLASSNOTREG), 0, text, 1024, nullptr), 0u);
  EXPECT_STREQ(text, L"Class not registered\r\n");

  // Room for 44 lacks the place for the terminator; 45 are needed.
  EXPECT_EQ(FormatMessageW(flags, nullptr, ERROR_FILE_NOT_FOUND, 0, text, 44, nullptr), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(FormatMessageW(flags, nullptr, 0x12345, 0, text, 1024, nullptr), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MR_MID_NOT_FOUND));
  // Code 2 has a text, as shown above, so it is the allocate flag that is refused.
  EXPECT_EQ(FormatMessageW(flags | FORMAT_MESSAGE_ALLOCATE_BUFFER, nullptr, 2, 0, text, 1024, nullptr), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}
