#pragma once
#include "win/window.h"

class CDataExchange {
public:
  CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}
  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;
};

// Exchanges a check box with an int (BST_CHECKED or BST_UNCHECKED).
void DDX_Check(CDataExchange* dx, int id, int& value);

// A modal dialog is one message of kind Dialog in the sink: its text is the
// texts of its controls in id order, one per line; its caption the dialog's
// title; its flags the template id. DoModal first runs OnInitDialog, then
// takes the scripted answer (IDOK without a script). With IDOK every check
// box takes the answer's tick and OnOK runs; with IDCANCEL, OnCancel; any
// other code ends the dialog with that code. An OnOK that does not end the
// dialog leaves it as cancelled, since nobody is there to go on.
class CDialog : public CWnd {
public:
  explicit CDialog(UINT templateId, CWnd* parent = nullptr);

  virtual INT_PTR DoModal();
  virtual BOOL OnInitDialog();
  void EndDialog(int result);

protected:
  virtual void OnOK();
  virtual void OnCancel();

private:
  UINT m_templateId;
  CWnd* m_parent;
  int m_result = 0;
  bool m_ended = false;
};
