/*
 * Checks the warning shown when a drawing's stored version differs from the running one, and a
 * display message the user can switch off. A lower stored number brings a dialog, a higher one an
 * error box, and an equal one nothing, each direction once per drawing. The tests script the
 * user's answers in the message sink and then inspect the messages it recorded. Ticked options
 * live in the registry, so the fixture deletes them before and after each test.
 */
#include "krv_versionwarn.h"

#include "BaseTestSupport.h"
#include "krv_regkeys.h"

#include "ap/language.h"
#include "ap/messagesink.h"
#include "ap/settings.h"
#include "win/messagebox.h"

#include <gtest/gtest.h>

namespace {

const wchar_t* const kProductKey = L"SOFTWARE\\Korvalis\\2014\\CAD\\20.1_x64\\";
const wchar_t* const kDisplayKey = L"SOFTWARE\\Korvalis\\Test\\Display";

class VersionWarnTest : public BaseDbTest {
protected:
  void SetUp() override
  {
    BaseDbTest::SetUp();
    krv_delKey(HKEY_CURRENT_USER, kProductKey, L"NEW_VERSION_WARNING");
    krv_delKey(HKEY_CURRENT_USER, kDisplayKey, L"Shown");
    plat::messageSink().clear();
  }
  void TearDown() override
  {
    // Puts the usual product back in case a test ends with the viewer still set.
    plat::setProduct(L"CadHost");
    while (plat::messageSink().pendingAnswers() > 0) plat::messageSink().post(plat::MessageKind::Dialog, L"");
    // The posts that use up leftover scripted answers are recorded as messages too, so the sink is
    // emptied after them.
    plat::messageSink().clear();
    // The ticked option stays in the registry for the process: later tests
    // expect the warning shown.
    krv_delKey(HKEY_CURRENT_USER, kProductKey, L"NEW_VERSION_WARNING");
    krv_delKey(HKEY_CURRENT_USER, kDisplayKey, L"Shown");
    BaseDbTest::TearDown();
  }

  // Returns copies, which stay valid when the sink is cleared later.
  static std::vector<plat::Message> shown(plat::MessageKind kind)
  {
    std::vector<plat::Message> result;
    for (const auto& m : plat::messageSink().messages())
      if (m.kind == kind) result.push_back(m);
    return result;
  }

  // A new drawing made current, as when a drawing is closed and opened again.
  void reopen()
  {
    destroyDatabase(db);
    db = new AcDbDatabase(true, true);
    acdbHostApplicationServices()->setWorkingDatabase(db);
  }
};

}  // namespace

TEST_F(VersionWarnTest, EachDirectionIsToldOncePerDrawing)
{
  krv_warnOnNewVersion(7, 7, L"KRViBASE.ARX");
  EXPECT_TRUE(plat::messageSink().messages().empty());

  // 5 and 6 are both below 7 and bring one dialog between them; 9 and 8 are both above it and
  // bring one error box. The two directions are remembered separately, so the first does not
  // silence the second.
  krv_warnOnNewVersion(5, 7, L"KRViBASE.ARX");
  krv_warnOnNewVersion(6, 7, L"KRViBASE.ARX");
  krv_warnOnNewVersion(9, 7, L"KRViBASE.ARX");
  krv_warnOnNewVersion(8, 7, L"KRViBASE.ARX");

  const auto dialogs = shown(plat::MessageKind::Dialog);
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].caption, L"Korvalis");
  EXPECT_EQ(dialogs[0].flags, 103u);
  EXPECT_NE(dialogs[0].text.find(L"stored by an older version of the modules"), std::wstring::npos);
  EXPECT_NE(dialogs[0].text.find(L"Hide this dialog for this service pack"), std::wstring::npos);

  const auto boxes = shown(plat::MessageKind::MessageBox);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find(L"stored by a newer version of the application"), std::wstring::npos);
  EXPECT_EQ(boxes[0].flags & MB_ICONMASK, MB_ICONERROR);

  reopen();
  plat::messageSink().clear();
  // The new drawing has not been warned yet, so the same numbers bring the dialog again.
  krv_warnOnNewVersion(5, 7, L"KRViBASE.ARX");
  EXPECT_EQ(shown(plat::MessageKind::Dialog).size(), 1u);
}

TEST_F(VersionWarnTest, TickedOptionSilencesTheOlderWarningForThisBuild)
{
  struct Case {
    const wchar_t* stored;
    bool shows;
  };
  // The warning is silenced only when the stored text equals that of the running build, 20/1/3/0.
  // No value and the value of another build, 20/1/2/0, both let it show.
  for (const Case& c : {Case{nullptr, true}, Case{L"20/1/2/0", true}, Case{L"20/1/3/0", false}}) {
    // Each round needs a fresh drawing, otherwise the once-per-drawing rule would hide the dialog
    // and the registry value would not be tested.
    reopen();
    plat::messageSink().clear();
    if (c.stored) krv_writeKey(CString(c.stored), L"NEW_VERSION_WARNING", kProductKey, HKEY_CURRENT_USER);
    krv_warnOnNewVersion(1, 2, L"");
    EXPECT_EQ(shown(plat::MessageKind::Dialog).size(), c.shows ? 1u : 0u) << (c.stored ? c.stored : L"none");
  }

  krv_delKey(HKEY_CURRENT_USER, kProductKey, L"NEW_VERSION_WARNING");
  reopen();
  plat::messageSink().scriptAnswer(IDOK, true);
  krv_warnOnNewVersion(1, 2, L"");
  CString stored;
  krv_readKey(stored, L"NEW_VERSION_WARNING", kProductKey, HKEY_CURRENT_USER);
  // OK with the box ticked stores the build text, the same value that silenced the dialog in the
  // last round above.
  EXPECT_EQ(stored, CString(L"20/1/3/0"));
}

TEST_F(VersionWarnTest, ViewerShowsNothingButRemembersTheDrawingWasTold)
{
  plat::setProduct(plat::viewerProductName());
  krv_warnOnNewVersion(1, 2, L"");
  krv_warnOnNewVersion(3, 2, L"");
  plat::setProduct(L"CadHost");
  // The viewer's calls have already marked both directions as told, so the normal product stays
  // silent for this drawing too.
  krv_warnOnNewVersion(1, 2, L"");
  krv_warnOnNewVersion(3, 2, L"");
  EXPECT_TRUE(plat::messageSink().messages().empty());
}

TEST_F(VersionWarnTest, DisplayMessageUntilTheOptionIsTickedOnce)
{
  // Escape with the box ticked stores nothing.
  plat::messageSink().scriptAnswer(IDCANCEL, true);
  krv_ReinfDisplayDependentMessage(kDisplayKey, L"Shown", L"Display", L"Display changed", nullptr, L"Never again");
  int stored = 0;
  krv_readKey(stored, L"Shown", kDisplayKey, HKEY_CURRENT_USER);
  EXPECT_EQ(stored, 0);
  const auto first = shown(plat::MessageKind::Dialog);
  ASSERT_EQ(first.size(), 1u);
  // The recorded text holds the option's label first, then a line break and the message.
  EXPECT_EQ(first[0].text, L"Never again\nDisplay changed");

  plat::messageSink().scriptAnswer(IDOK, true);
  // An empty label selects the built-in one, which the check on the second dialog looks for.
  krv_ReinfDisplayDependentMessage(kDisplayKey, L"Shown", L"Display", L"Display changed", nullptr, L"");
  krv_readKey(stored, L"Shown", kDisplayKey, HKEY_CURRENT_USER);
  EXPECT_EQ(stored, 1);
  // Index 1, because the sink has not been cleared and still holds the cancelled dialog at 0.
  EXPECT_NE(shown(plat::MessageKind::Dialog)[1].text.find(L"Hide this dialog"), std::wstring::npos);

  plat::messageSink().clear();
  krv_ReinfDisplayDependentMessage(kDisplayKey, L"Shown", L"Display", L"Display changed", nullptr, L"");
  EXPECT_TRUE(plat::messageSink().messages().empty());
}

TEST_F(VersionWarnTest, GermanInterfaceShowsTheGermanWarning)
{
  plat::setInterfaceLanguage(plat::kLanguageGerman);
  krv_warnOnNewVersion(1, 2, L"");
  // The language is set back before the assertions, since a failing ASSERT leaves the test at once
  // and would keep German for the tests after it.
  plat::setInterfaceLanguage(plat::kLanguageEnglish);
  const auto dialogs = shown(plat::MessageKind::Dialog);
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_NE(dialogs[0].text.find(L"\u00e4lteren Version der Module"), std::wstring::npos);
  EXPECT_NE(dialogs[0].text.find(L"Diesen Dialog bis zum n\u00e4chsten Servicepack"), std::wstring::npos);
}
