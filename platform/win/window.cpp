/*
 * Keeps a window's text, check state and child controls as plain members, with no native window
 * behind them.
 */
#include "win/window.h"

#include "win/dialog.h"

CWnd::~CWnd() = default;

void CWnd::SetWindowText(LPCWSTR text) { m_text = text; }

void CWnd::GetWindowText(CString& text) const { text = m_text; }

int CWnd::GetWindowTextLength() const { return m_text.GetLength(); }

CWnd* CWnd::GetDlgItem(int id) const
{
  // An unknown id gets an empty slot that is filled at once, so the result is never null and later
  // calls return the same child.
  auto& child = m_children[id];
  if (!child) child = std::make_unique<CWnd>();
  return child.get();
}

void CWnd::SetDlgItemText(int id, LPCWSTR text) { GetDlgItem(id)->SetWindowText(text); }

void CWnd::CheckDlgButton(int id, UINT check)
{
  CWnd* button = GetDlgItem(id);
  button->m_isCheckBox = true;
  button->m_check = check;
}

UINT CWnd::IsDlgButtonChecked(int id) const { return GetDlgItem(id)->m_check; }

BOOL CWnd::UpdateData(BOOL save)
{
  CDataExchange dx(this, save);
  DoDataExchange(&dx);
  return TRUE;
}

void CWnd::DoDataExchange(CDataExchange* /*dx*/) {}

CWinThread* AfxGetThread()
{
  static CWinThread thread;
  return &thread;
}
