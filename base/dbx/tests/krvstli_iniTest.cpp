#include "krvstli_ini.h"

#include "krvostream.h"

#include "ap/language.h"
#include "ap/messagesink.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const wchar_t* table;
  const wchar_t* iniBefore;
  const wchar_t* iniAfter;
  int result;
};

}  // namespace

TEST(SteelListIni, TablesMapToTheirDesignCodeIni)
{
  const Case cases[] = {
      {L"KRVSTLI_44.TAB", L"", L"bs_8110.ini", 1},
      {L"krvtli_43.tab", L"sia_262.ini", L"oen_4700.ini", 1},
      {L"krvstli_49_2008.tab", L"", L"din_1045-1.ini", 1},
      {L"krvstli_99.tab", L"", L"DIN_1045.INI", 0},
      {L"krvstli_99.tab", L"sia_262.ini", L"sia_262.ini", 0},
  };
  for (const Case& c : cases) {
    CString ini = c.iniBefore;
    EXPECT_EQ(krvStliTab2Ini(c.table, ini, 0), c.result) << c.table;
    EXPECT_EQ(ini, CString(c.iniAfter)) << c.table;
  }
}

TEST(SteelListIni, ReportPrintsTheSubstitutionAsAHint)
{
  plat::messageSink().clear();
  CString ini;
  krvStliTab2Ini(L"krvstli_99.tab", ini, 1);
  EXPECT_EQ(plat::messageSink().commandLineText(), L"\n++ HINT: krvstli_99.tab was substituted with DIN_1045.INI");

  plat::messageSink().clear();
  plat::setInterfaceLanguage(plat::kLanguageGerman);
  ini = L"";
  krvStliTab2Ini(L"krvstli_41.tab", ini, 1);
  plat::setInterfaceLanguage(plat::kLanguageEnglish);
  EXPECT_EQ(plat::messageSink().commandLineText(), L"\n++ HINWEIS: krvstli_41.tab wurde durch sia_262.ini ersetzt");
  plat::messageSink().clear();
}

TEST(SteelListIni, RetiredInisGetTheirSuccessor)
{
  for (const wchar_t* retired : {L"FIN.INI", L"fin_ec.ini"}) {
    CString ini = retired;
    krvStliMapIni(ini);
    EXPECT_EQ(ini, CString(L"sfs_en1992-2004.ini"));
  }
  CString other = L"fin_x.ini";
  krvStliMapIni(other);
  EXPECT_EQ(other, CString(L"fin_x.ini"));
}
