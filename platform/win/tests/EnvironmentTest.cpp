/*
 * Checks the Windows environment calls against the variables of the process, which setenv and
 * getenv reach directly. The fixture sets one variable with text and one without before each test
 * and removes them afterwards, together with the one a test adds, since the environment is shared
 * by the whole process. The main subjects are the size rules for buffers and names that ignore
 * case.
 */
#include "win/environment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cwchar>

namespace {

class Environment : public ::testing::Test {
protected:
  void SetUp() override
  {
    ::setenv("KRV_ENV_TEST", "abc", 1);
    ::setenv("KRV_ENV_EMPTY", "", 1);
  }
  void TearDown() override
  {
    ::unsetenv("KRV_ENV_TEST");
    ::unsetenv("KRV_ENV_EMPTY");
    ::unsetenv("KRV_ENV_NEW");
  }
};

}  // namespace

TEST_F(Environment, GetAnswersLengthOrNeededSizeOrNotFound)
{
  wchar_t buffer[8];
  std::wmemset(buffer, L'#', 8);
  // "abc" needs 4 characters with its terminator, and that is the answer while the buffer is too
  // small. Once it fits, the answer is the length 3, so a result below the buffer size means
  // success.
  EXPECT_EQ(GetEnvironmentVariableW(L"KRV_ENV_TEST", nullptr, 0), 4u);
  EXPECT_EQ(GetEnvironmentVariableW(L"KRV_ENV_TEST", buffer, 3), 4u);
  EXPECT_EQ(buffer[0], L'#');
  EXPECT_EQ(GetEnvironmentVariableW(L"KRV_ENV_TEST", buffer, 4), 3u);
  EXPECT_STREQ(buffer, L"abc");
  EXPECT_EQ(GetEnvironmentVariableW(L"krv_env_Test", buffer, 8), 3u);  // names ignore case

  SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(GetEnvironmentVariableW(L"KRV_ENV_MISSING", buffer, 8), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ENVVAR_NOT_FOUND));
  // Seeded with the wrong code: an empty value also returns 0, and only a last error reset by the
  // call tells it from a missing variable.
  SetLastError(ERROR_ENVVAR_NOT_FOUND);
  EXPECT_EQ(GetEnvironmentVariableW(L"KRV_ENV_EMPTY", buffer, 8), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));  // set, but empty
}

TEST_F(Environment, SetWritesTheExistingSpellingAndRemovesWithNull)
{
  EXPECT_TRUE(SetEnvironmentVariableW(L"krv_env_test", L"B\u00fcgel"));
  EXPECT_STREQ(std::getenv("KRV_ENV_TEST"), "B\xc3\xbcgel");
  // getenv minds case, so null here proves that the existing variable was changed and no second
  // one was made.
  EXPECT_EQ(std::getenv("krv_env_test"), nullptr);
  EXPECT_TRUE(SetEnvironmentVariableW(L"KRV_ENV_NEW", L"x"));
  EXPECT_STREQ(std::getenv("KRV_ENV_NEW"), "x");
  EXPECT_TRUE(SetEnvironmentVariableW(L"KRV_ENV_NEW", nullptr));
  EXPECT_EQ(std::getenv("KRV_ENV_NEW"), nullptr);
  // The equals sign ends the name in an environment entry, so a name cannot contain one.
  EXPECT_FALSE(SetEnvironmentVariableW(L"A=B", L"x"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_FALSE(SetEnvironmentVariableW(L"", L"x"));
}

TEST_F(Environment, ExpandReplacesSetVariablesAndKeepsTheRest)
{
  struct Case {
    const wchar_t* in;
    const wchar_t* out;
  };
  const Case cases[] = {
      {L"%KRV_ENV_TEST%\\dir", L"abc\\dir"},
      {L"x%krv_env_test%y%KRV_ENV_TEST%", L"xabcyabc"},
      {L"%KRV_ENV_MISSING%%KRV_ENV_TEST%", L"%KRV_ENV_MISSING%abc"},
      {L"100% sure", L"100% sure"},
      {L"%%", L"%%"},
      {L"[%KRV_ENV_EMPTY%]", L"[]"},
      {L"", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.in)));
    wchar_t out[64];
    const DWORD needed = static_cast<DWORD>(std::wcslen(c.out) + 1);
    EXPECT_EQ(ExpandEnvironmentStringsW(c.in, nullptr, 0), needed);
    std::wmemset(out, L'#', 64);
    // One character short: the needed size comes back and the buffer stays untouched. For the
    // empty text this means a size of 0.
    EXPECT_EQ(ExpandEnvironmentStringsW(c.in, out, needed - 1), needed);
    EXPECT_EQ(out[0], L'#');
    EXPECT_EQ(ExpandEnvironmentStringsW(c.in, out, needed), needed);
    EXPECT_STREQ(out, c.out);
  }
}
