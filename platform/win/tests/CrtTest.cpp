/*
 * Pins down the Windows-style C runtime calls and plat::joinPath by fixed inputs: the text
 * produced, the return value, and what happens when the output does not fit. The formatting calls
 * cut or bound their output, while the path calls refuse with empty results and ERANGE. Tests use
 * their own buffers and files; what they share is errno, which is set to 0 before calls that must
 * report through it.
 */
#include "win/crt.h"
#include "win/cstring.h"
#include "win/paths.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <string>

TEST(Crt, CountedSwprintfCutsAndReportsIt)
{
  wchar_t buf[8];
  EXPECT_EQ(plat::crt::swprintf(buf, 8, L"%s=%d", CString(L"n"), 42), 4);
  EXPECT_STREQ(buf, L"n=42");
  // Ten characters do not fit: seven and the terminator are kept, and the result is -1, not the
  // length needed.
  EXPECT_EQ(plat::crt::swprintf(buf, 8, L"%s", L"0123456789"), -1);
  EXPECT_STREQ(buf, L"0123456");

  wchar_t small[4];
  EXPECT_EQ(_swprintf(small, L"%g", 1e-5), -1);  // bounded by the array
  EXPECT_STREQ(small, L"1e-");
}

TEST(Crt, WsprintfWritesAtMost1024Characters)
{
  std::wstring big(2000, L'#');
  const std::wstring text(1500, L'x');
  // The buffer is larger than the limit, so writing too far would show in the '#' filling. Of 1500
  // characters 1023 are kept, the terminator takes index 1023, and index 1024 stays untouched.
  EXPECT_EQ(wsprintfW(&big[0], L"%s", text.c_str()), 1023);
  EXPECT_EQ(big[1023], L'\0');
  EXPECT_EQ(big[1024], L'#');

  wchar_t line[16];
  // Six columns padded on the right, the bar, and five padded on the left make 12; 2.26 rounds to
  // 2.3.
  EXPECT_EQ(wsprintfW(line, L"%-6s|%5.1f", L"ab", 2.26), 12);
  EXPECT_STREQ(line, L"ab    |  2.3");
}

TEST(Crt, FwprintfWritesAnsiBytesAndLeavesTheStreamNarrow)
{
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  // The result counts seven characters and the newline. In the file the u-umlaut is the single
  // byte 0xFC, and the omega, which the code page lacks, becomes a question mark.
  EXPECT_EQ(plat::crt::fwprintf(f, L"%s\n", L"B\u00fcgel \u03a9"), 8);
  // A stream turned wide by the call before would refuse this narrow output.
  EXPECT_GE(std::fprintf(f, "narrow"), 0);
  std::rewind(f);
  char bytes[32] = {};
  const std::size_t n = std::fread(bytes, 1, sizeof bytes, f);
  std::fclose(f);
  EXPECT_EQ(std::string(bytes, n), "B\xfcgel ?\nnarrow");
}

TEST(Crt, TextToNumber)
{
  struct IntCase {
    const wchar_t* text;
    int value;
  };
  // Parsing skips leading white space and stops at the first character that is no digit; values
  // out of range stick at INT_MAX or INT_MIN instead of wrapping.
  const IntCase ints[] = {{L" 42abc", 42}, {L"-17", -17}, {L"+5", 5}, {L"abc", 0}, {L"", 0},
                          {L"99999999999", INT_MAX}, {L"-99999999999", INT_MIN}, {L"\t-2147483648", INT_MIN}};
  for (const auto& c : ints) {
    EXPECT_EQ(_wtoi(c.text), c.value) << static_cast<const void*>(c.text);
    EXPECT_EQ(_wtol(c.text), c.value);
  }
  EXPECT_DOUBLE_EQ(_wtof(L"1.5e3x"), 1500.0);
  EXPECT_DOUBLE_EQ(_wtof(L"  -2.25"), -2.25);
  EXPECT_DOUBLE_EQ(_wtof(L"1,5"), 1.0);  // "C" locale: the comma ends the number
  EXPECT_DOUBLE_EQ(_wtof(L"abc"), 0.0);
}

TEST(Crt, CaseInsensitiveComparisonAndConversion)
{
  EXPECT_EQ(_wcsicmp(L"\u00c4BC", L"\u00e4bc"), 0);
  EXPECT_LT(_wcsicmp(L"abc", L"ABD"), 0);
  EXPECT_GT(_wcsicmp(L"abcd", L"ABC"), 0);
  // Only the first three characters count here; with four, X against y decides.
  EXPECT_EQ(_wcsnicmp(L"abcX", L"ABCy", 3), 0);
  EXPECT_NE(_wcsnicmp(L"abcX", L"ABCy", 4), 0);
  EXPECT_EQ(_stricmp("Kr\xc4N", "kr\xe4n"), 0);
  wchar_t text[] = L"M\u00fchle-\u00df";
  // The sharp s has no single capital letter and stays as it is. The conversion works in place, so
  // the text must be a writable array.
  EXPECT_STREQ(_wcsupr(text), L"M\u00dcHLE-\u00df");
  EXPECT_STREQ(_wcslwr(text), L"m\u00fchle-\u00df");
}

TEST(Crt, SplitPathTable)
{
  struct Case {
    const wchar_t* path;
    const wchar_t *drive, *dir, *fname, *ext;
  };
  // The extension starts at the last dot, so a.b.c splits into a.b and .c, and the folder keeps
  // its closing separator.
  const Case cases[] = {
      {L"C:\\jobs\\slab1.dwg", L"C:", L"\\jobs\\", L"slab1", L".dwg"},
      {L"/home/u/a.b.c", L"", L"/home/u/", L"a.b", L".c"},
      {L"name", L"", L"", L"name", L""},
      {L"out/", L"", L"out/", L"", L""},
  };
  for (const auto& c : cases) {
    wchar_t drive[_MAX_DRIVE], dir[_MAX_DIR], fname[_MAX_FNAME], ext[_MAX_EXT];
    _wsplitpath(c.path, drive, dir, fname, ext);
    EXPECT_STREQ(drive, c.drive);
    EXPECT_STREQ(dir, c.dir);
    EXPECT_STREQ(fname, c.fname);
    EXPECT_STREQ(ext, c.ext);
  }

  wchar_t fname[_MAX_FNAME] = L"x";
  // Parts passed as null are skipped.
  _wsplitpath(L"/a/b.txt", nullptr, nullptr, fname, nullptr);
  EXPECT_STREQ(fname, L"b");

  // A folder longer than its buffer, and a path of 260 characters: refused, not cut.
  wchar_t dir[_MAX_DIR] = L"x";
  errno = 0;
  _wsplitpath((L"/" + std::wstring(300, L'd') + L"/f").c_str(), nullptr, dir, fname, nullptr);
  EXPECT_EQ(errno, ERANGE);
  EXPECT_STREQ(dir, L"");
  // The name f would have fitted, but one part that is too long empties the others as well.
  EXPECT_STREQ(fname, L"");
  errno = 0;
  _wsplitpath(std::wstring(_MAX_PATH, L'f').c_str(), nullptr, nullptr, fname, nullptr);
  EXPECT_EQ(errno, ERANGE);
}

TEST(Crt, MakePathJoinsPartsWithinTheLimit)
{
  wchar_t path[_MAX_PATH];
  // The missing colon, separator and dot are added. The added separator is a slash, while the
  // backslash already in the folder stays.
  _wmakepath(path, L"C", L"\\out", L"slab1", L"dwg");
  EXPECT_STREQ(path, L"C:\\out/slab1.dwg");
  _wmakepath(path, nullptr, L"/tmp/x/", L"f", L".txt");
  EXPECT_STREQ(path, L"/tmp/x/f.txt");
  _wmakepath(path, L"", L"", L"f", nullptr);
  EXPECT_STREQ(path, L"f");

  errno = 0;
  // 200 characters, the added slash and 60 more make 261, over the limit of 260 even before the
  // terminator.
  _wmakepath(path, nullptr, std::wstring(200, L'd').c_str(), std::wstring(60, L'f').c_str(), nullptr);
  EXPECT_EQ(errno, ERANGE);
  EXPECT_STREQ(path, L"");
}

TEST(Crt, MakeDirectoryTakesBackslashesAsSeparators)
{
  const auto root = boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("wmkdir-%%%%%%");
  boost::filesystem::create_directory(root);
  const std::wstring sub = root.wstring() + L"\\slab1";
  EXPECT_EQ(_wmkdir(sub.c_str()), 0);
  // A backslash is an ordinary character in a POSIX file name, so without the conversion the
  // folder would be made beside root instead of inside it.
  EXPECT_TRUE(boost::filesystem::is_directory(root / "slab1"));
  errno = 0;
  EXPECT_EQ(_wmkdir(sub.c_str()), -1);
  EXPECT_EQ(errno, EEXIST);
  boost::filesystem::remove_all(root);
}

TEST(Paths, JoinWritesOneSlash)
{
  EXPECT_EQ(plat::joinPath(L"a\\b", L"c"), L"a/b/c");
  EXPECT_EQ(plat::joinPath(L"a/", L"c\\d.txt"), L"a/c/d.txt");
  EXPECT_EQ(plat::joinPath(L"a\\", L"c"), L"a/c");
  // An empty first part adds no slash, which would turn a relative path into an absolute one.
  EXPECT_EQ(plat::joinPath(L"", L"c"), L"c");
}
