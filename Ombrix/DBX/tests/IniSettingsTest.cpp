// The typed ini settings: reading into the members or into the settings,
// the display rows and applying the chosen settings.
#include "CarpetTestSupport.h"

#include "KRV_COMBRIX_IniSettings.h"

namespace {

struct Members {
  bool flag = false;
  int number = 0;
  double real = 0.0;
  CString text;
};

void bind(KRV_COMBRIX_IniSettings& list, Members& m)
{
  list.add(L"DISPLAY", L"Flag", m.flag, true);
  list.add(L"DISPLAY", L"Number", m.number, 7);
  list.add(L"MISC", L"Real", m.real, 0.25);
  list.add(L"TEXTS", L"Text", m.text, L"def", true);
}

}  // namespace

TEST_F(CarpetTest, IniSettingsReadStraightIntoTheirMembersOrIntoThemselves)
{
  Members m;
  {
    // Without a bridge a direct read resets every member to its default.
    KRV_COMBRIX_IniSettings list;
    bind(list, m);
    list.readFromIni(nullptr, true);
    EXPECT_TRUE(m.flag);
    EXPECT_EQ(m.number, 7);
    EXPECT_EQ(m.real, 0.25);
    EXPECT_EQ(m.text, CString(L"def"));
  }
  carpettest::Bridge bridge;
  bridge.profile[L"DISPLAY/Flag"] = L"2";  // only 1 reads as true
  bridge.profile[L"DISPLAY/Number"] = L"-3";
  bridge.profile[L"MISC/Real"] = L"0.1004";
  bridge.profile[L"TEXTS/Text"] = L"  \tab\t  ";
  m.real = 0.1;
  KRV_COMBRIX_IniSettings list;
  bind(list, m);
  list.readFromIni(&bridge, false);
  EXPECT_TRUE(m.flag);  // the members keep their values
  EXPECT_EQ(m.number, 7);

  const std::vector<KRV_COMBRIX_IniSettings::Data> rows = list.formatForDisplay();
  ASSERT_EQ(rows.size(), 4u);
  const struct {
    const wchar_t *name, *current, *ini;
    bool equal;
  } expected[] = {
      {L"[DISPLAY] Flag", L"Ja", L"Nein", false},
      {L"[DISPLAY] Number", L"7", L"-3", false},
      {L"[MISC] Real", L"0.100", L"0.100", true},
      {L"[TEXTS] Text", L"def", L"\tab\t", false},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].name, CString(expected[i].name));
    EXPECT_EQ(rows[i].currentValue, CString(expected[i].current));
    EXPECT_EQ(rows[i].iniValue, CString(expected[i].ini));
    EXPECT_EQ(rows[i].equal, expected[i].equal);
  }

  list.applySettings({false, false, false, false});
  EXPECT_TRUE(m.flag);
  EXPECT_EQ(m.text, CString(L"def"));
  list.applySettings({true, false, true, true});
  EXPECT_FALSE(m.flag);
  EXPECT_EQ(m.number, 7);
  EXPECT_EQ(m.real, 0.1004);
  EXPECT_EQ(m.text, CString(L"\tab\t"));
  // A short selection applies no setting beyond it.
  list.applySettings({false});
  EXPECT_EQ(m.number, 7);

  KRV_COMBRIX_IniSettings empty;
  empty.readFromIni(&bridge, true);
  EXPECT_TRUE(empty.formatForDisplay().empty());
  empty.applySettings({});
}
