/*
 * Checks that dialogs, drawing handles and menus behave usefully without a screen. For dialogs the
 * message sink stands in for the user: a test scripts an answer, DoModal takes it and leaves a
 * record of what would have been shown. The sink is shared state, so the Dialogs fixture clears it
 * before and after each test. The handle and menu tests need no fixture and call the functions
 * directly.
 */
#include "ap/messagesink.h"
#include "win/dialog.h"
#include "win/gdi.h"
#include "win/menu.h"
#include "win/messagebox.h"

#include <gtest/gtest.h>

namespace {

// A message dialog with a "do not show again" box, as modules write them.
class OptionDialog : public CDialog {
public:
  OptionDialog(const CString& caption, const CString& message) : CDialog(103), m_caption(caption), m_message(message) {}

  BOOL OnInitDialog() override
  {
    // The base class comes first because it moves m_option into the check box, whose state is read
    // below.
    CDialog::OnInitDialog();
    SetWindowText(m_caption);
    GetDlgItem(1078)->SetWindowText(m_message);
    initialState = IsDlgButtonChecked(1077);
    return TRUE;
  }

  int m_option = 0;
  // 99 is no check state, so it would give away that OnInitDialog did not run.
  UINT initialState = 99;

protected:
  // Serves both directions: dx decides whether the box is set from m_option or read back into it.
  void DoDataExchange(CDataExchange* dx) override { DDX_Check(dx, 1077, m_option); }

private:
  CString m_caption, m_message;
};

class Dialogs : public ::testing::Test {
protected:
  void SetUp() override { plat::messageSink().clear(); }
  void TearDown() override { plat::messageSink().clear(); }
};

}  // namespace

TEST_F(Dialogs, OkWithTickReadsTheCheckBoxBack)
{
  // The second argument is the tick in the check box.
  plat::messageSink().scriptAnswer(IDOK, true);
  OptionDialog dlg(L"Korvalis", L"Older objects");
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.initialState, BST_UNCHECKED);
  EXPECT_EQ(dlg.m_option, 1);

  ASSERT_EQ(plat::messageSink().messages().size(), 1u);
  const auto& m = plat::messageSink().messages()[0];
  EXPECT_EQ(m.kind, plat::MessageKind::Dialog);
  EXPECT_EQ(m.caption, L"Korvalis");
  EXPECT_EQ(m.text, L"Older objects");
  // For a dialog the record's flags carry the id passed to the CDialog constructor.
  EXPECT_EQ(m.flags, 103u);
}

TEST_F(Dialogs, CancelLeavesTheOptionAndNoScriptMeansOk)
{
  // The tick is scripted here too, so m_option staying 0 shows that Cancel skips the read back.
  plat::messageSink().scriptAnswer(IDCANCEL, true);
  OptionDialog cancelled(L"C", L"M");
  EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
  EXPECT_EQ(cancelled.m_option, 0);

  OptionDialog unscripted(L"C", L"M");
  EXPECT_EQ(unscripted.DoModal(), IDOK);
  EXPECT_EQ(unscripted.m_option, 0);
}

TEST(Gdi, NoScreenButUsableHandles)
{
  EXPECT_NE(GetStockObject(WHITE_BRUSH), nullptr);
  EXPECT_NE(GetStockObject(WHITE_BRUSH), GetStockObject(BLACK_BRUSH));
  EXPECT_EQ(GetStockObject(WHITE_BRUSH), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(GetStockObject(99), nullptr);

  const HICON warning = LoadIcon(nullptr, IDI_WARNING);
  EXPECT_NE(warning, nullptr);
  EXPECT_NE(warning, LoadIcon(nullptr, IDI_ERROR));
  EXPECT_EQ(LoadIcon(nullptr, MAKEINTRESOURCEW(1)), nullptr);
  EXPECT_TRUE(DrawIcon(nullptr, 0, 0, warning));
  EXPECT_EQ(GetSystemMetrics(SM_CXICON), 32);
  // The screen size is 0 because there is none, while icons keep a usable size.
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 0);
  EXPECT_EQ(GetClassLongW(nullptr, GCL_HBRBACKGROUND), 0u);
  EXPECT_EQ(GetObjectW(GetStockObject(WHITE_BRUSH), 8, nullptr), 0);
}

TEST(Menus, PopupMenusKeepTheirItemsUntilDestroyed)
{
  const HMENU menu = CreatePopupMenu();
  const HMENU sub = CreatePopupMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(AppendMenuW(menu, MF_STRING, 100, L"Edit"));
  EXPECT_TRUE(AppendMenuW(menu, MF_SEPARATOR, 0, nullptr));
  // With MF_POPUP the id argument carries the submenu's handle, and the parent takes over its
  // destruction.
  EXPECT_TRUE(AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"More"));
  EXPECT_EQ(GetMenuItemCount(menu), 3);
  EXPECT_TRUE(DestroyMenu(menu));
  // -1 marks a handle that is no longer a menu; an empty menu would count 0.
  EXPECT_EQ(GetMenuItemCount(menu), -1);
  EXPECT_EQ(GetMenuItemCount(sub), -1);  // went with its parent
  EXPECT_FALSE(AppendMenuW(menu, MF_STRING, 1, L"x"));
}
