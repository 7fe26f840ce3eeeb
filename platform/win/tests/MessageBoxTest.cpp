/*
 * Checks which button a message box answers with when nobody is there to press one, and what is
 * recorded of it. Answers and records go through one message sink shared by the tests, so the
 * fixture empties it before and after each of its tests. The last test stands apart and checks how
 * an MFC exception is thrown.
 */
#include "ap/messagesink.h"
#include "win/afxexcept.h"
#include "win/messagebox.h"
#include "win/resources.h"
#include "win/window.h"

#include <gtest/gtest.h>

namespace {

class MessageBoxes : public ::testing::Test {
protected:
  void SetUp() override { plat::messageSink().clear(); }
  void TearDown() override { plat::messageSink().clear(); }
};

}  // namespace

TEST_F(MessageBoxes, DefaultAnswerIsTheDefaultButton)
{
  struct Case {
    UINT type;
    int answer;
  };
  // MB_DEFBUTTON2 to 4 pick a button by its place in the box: the second of abort, retry and
  // ignore is IDRETRY.
  const Case cases[] = {
      {MB_OK | MB_ICONERROR, IDOK},
      {MB_OKCANCEL, IDOK},
      {MB_YESNO | MB_ICONQUESTION, IDYES},
      {MB_YESNO | MB_DEFBUTTON2, IDNO},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
      {MB_RETRYCANCEL | MB_DEFBUTTON4, IDRETRY},  // no fourth button: the first
      {MB_CANCELTRYCONTINUE | MB_DEFBUTTON3, IDCONTINUE},
  };
  for (const auto& c : cases) EXPECT_EQ(MessageBoxW(nullptr, L"?", L"Cap", c.type), c.answer) << c.type;
}

TEST_F(MessageBoxes, ScriptedAnswersAndWhatTheSinkRecords)
{
  auto& sink = plat::messageSink();
  // A scripted answer serves one box: the first gives IDNO although its default is IDYES, and the
  // next falls back to its own default.
  sink.scriptAnswer(IDNO);
  const CWnd* main = AfxGetThread()->m_pMainWnd;
  EXPECT_EQ(main, nullptr);
  EXPECT_EQ(MessageBoxW(main ? main->GetSafeHwnd() : nullptr, L"Save?", L"Korvalis", MB_YESNO | MB_ICONQUESTION), IDNO);
  EXPECT_EQ(AfxMessageBox(L"Done", MB_OK), IDOK);

  ASSERT_EQ(sink.messages().size(), 2u);
  const auto& box = sink.messages()[0];
  EXPECT_EQ(box.kind, plat::MessageKind::MessageBox);
  EXPECT_EQ(box.text, L"Save?");
  EXPECT_EQ(box.caption, L"Korvalis");
  EXPECT_EQ(box.flags, MB_YESNO | MB_ICONQUESTION);
  EXPECT_EQ(box.answer, IDNO);
  EXPECT_EQ(sink.messages()[1].answer, IDOK);
}

TEST_F(MessageBoxes, PromptFromTheResourceChain)
{
  // The address of a local makes a handle that no other live object shares; the table must be
  // unregistered before it goes out of scope.
  char module;
  const HINSTANCE h = reinterpret_cast<HINSTANCE>(&module);
  plat::registerStringTable(h, 1033, {{20, L"Newer version"}});
  {
    plat::ScopedResourceHandle use(h);
    EXPECT_EQ(AfxMessageBox(20, MB_ICONERROR), IDOK);
    // Number 21 is not in the table; the box is still shown and recorded, with an empty text.
    EXPECT_EQ(AfxMessageBox(21), IDOK);
  }
  plat::unregisterStringTables(h);
  ASSERT_EQ(plat::messageSink().messages().size(), 2u);
  EXPECT_EQ(plat::messageSink().messages()[0].text, L"Newer version");
  EXPECT_EQ(plat::messageSink().messages()[1].text, L"");
}

TEST(AfxExceptions, InvalidArgumentIsThrownAsAPointer)
{
  bool caught = false;
  try {
    AfxThrowInvalidArgException();
  } catch (CException* e) {
    // The type is noted before Delete, after which e must not be used.
    caught = dynamic_cast<CInvalidArgException*>(e) != nullptr;
    e->Delete();
  }
  EXPECT_TRUE(caught);
}
