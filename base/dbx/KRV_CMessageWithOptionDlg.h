#pragma once
// A message with an icon and a "do not show again" check box (template 103).
// After DoModal, m_optionState is 1 when the box was ticked and the dialog
// was closed with OK; closing it any other way leaves 0.
#include "win/cstring.h"
#include "win/dialog.h"
#include "win/gdi.h"

class KRV_CMessageWithOptionDlg : public CDialog {
public:
  enum { IDD = 103 };
  static constexpr int kOptionCheckBox = 1077;
  static constexpr int kMessageText = 1078;

  KRV_CMessageWithOptionDlg(CString caption, CString message, HICON icon, CString optionText,
                            CWnd* parent = nullptr);

  BOOL OnInitDialog() override;

  int m_optionState = 0;

protected:
  void DoDataExchange(CDataExchange* dx) override;

private:
  CString m_caption;
  CString m_message;
  HICON m_icon;  // not owned
  CString m_optionText;
};
