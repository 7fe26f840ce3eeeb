#include "krv_basefuncs.h"

#include "ap/language.h"
#include "ap/settings.h"

#include <gtest/gtest.h>

TEST(krv_basefuncsTest, ErrorExitReturnsForZeroAndThrowsAnEmptyTextOtherwise)
{
  EXPECT_NO_THROW(error_exit(0));
  for (int code : {1, 5, -3}) {
    try {
      error_exit(code);
      FAIL() << "no exception for " << code;
    } catch (const wchar_t* text) {
      EXPECT_STREQ(text, L"");
    }
  }
  EXPECT_THROW(error_exitC(2), const wchar_t*);
}

TEST(krv_basefuncsTest, SharedFolderLiesBelowCommonFiles)
{
  plat::setCommonFilesFolder(L"/tmp/krv-common");
  EXPECT_EQ(krv_getRaziraveSharedFolder(), L"/tmp/krv-common/Razirave Shared");
  plat::setCommonFilesFolder(L"/tmp/krv-common/");
  EXPECT_EQ(krv_getRaziraveSharedFolder(), L"/tmp/krv-common/Razirave Shared");
  plat::setCommonFilesFolder(L"");
}

TEST(krv_basefuncsTest, SlashesBecomeBackslashes)
{
  EXPECT_EQ(krv_slashesToBackslashes(L"a//b/c"), L"a\\\\b\\c");
  EXPECT_EQ(krv_slashesToBackslashes(L"plain"), L"plain");
}

TEST(krv_basefuncsTest, LanguageCountsOnlyThePrimaryLanguage)
{
  const struct {
    plat::LanguageId id;
    unsigned short expected;
  } cases[] = {{1031, 0}, {3079, 0}, {2055, 0}, {1036, 2}, {4108, 2}, {1033, 1}, {1040, 1}};
  for (const auto& c : cases) {
    plat::setInterfaceLanguage(c.id);
    EXPECT_EQ(language(), c.expected) << c.id;
  }
  plat::setInterfaceLanguage(plat::kLanguageEnglish);
}
