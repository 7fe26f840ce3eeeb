#pragma once
#include "win/cstring.h"
#include "win/handles.h"
#include "win/windef.h"

#include <map>
#include <memory>

class CDataExchange;

constexpr UINT BST_UNCHECKED = 0;
constexpr UINT BST_CHECKED = 1;

// A window without a screen: it keeps its text, its check state (for
// buttons) and its child controls by id, and has no window handle.
class CWnd {
public:
  CWnd() = default;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;
  virtual ~CWnd();

  HWND GetSafeHwnd() const { return m_hWnd; }

  void SetWindowText(LPCWSTR text);
  void GetWindowText(CString& text) const;
  int GetWindowTextLength() const;

  // The child control with that id, made on first use.
  CWnd* GetDlgItem(int id) const;
  void SetDlgItemText(int id, LPCWSTR text);
  void CheckDlgButton(int id, UINT check);
  UINT IsDlgButtonChecked(int id) const;

  // Runs DoDataExchange: from the controls into the members when save is
  // TRUE, the other way round otherwise.
  BOOL UpdateData(BOOL save = TRUE);

  HWND m_hWnd = nullptr;

protected:
  virtual void DoDataExchange(CDataExchange* dx);

private:
  friend class CDialog;
  friend void DDX_Check(CDataExchange* dx, int id, int& value);

  CString m_text;
  UINT m_check = BST_UNCHECKED;
  bool m_isCheckBox = false;
  mutable std::map<int, std::unique_ptr<CWnd>> m_children;
};

// The framework's thread object. There is no main window here.
class CWinThread {
public:
  CWnd* m_pMainWnd = nullptr;
};

CWinThread* AfxGetThread();
