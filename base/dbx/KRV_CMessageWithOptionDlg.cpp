/*
 * Shows a message with an icon and a check box whose label comes from the caller, or from a
 * default in the interface language.
 */
#include "KRV_CMessageWithOptionDlg.h"

#include "ap/language.h"

namespace {

// The check box's label in the dialog template, by interface language.
const wchar_t* templateOptionLabel()
{
  if (plat::primaryLanguage(plat::interfaceLanguage()) == plat::primaryLanguage(plat::kLanguageGerman))
    return L"  Diesen Dialog bis zum n\u00e4chsten Servicepack \n  nicht mehr anzeigen";
  return L"  Hide this dialog for this service pack";
}

}  // namespace

KRV_CMessageWithOptionDlg::KRV_CMessageWithOptionDlg(CString caption, CString message, HICON icon,
                                                     CString optionText, CWnd* parent)
    : CDialog(IDD, parent), m_caption(caption), m_message(message), m_icon(icon), m_optionText(optionText)
{
}

BOOL KRV_CMessageWithOptionDlg::OnInitDialog()
{
  // The base call comes first: it runs the data exchange that sets the check box from
  // m_optionState.
  CDialog::OnInitDialog();
  SetWindowText(m_caption);
  SetDlgItemText(kMessageText, m_message);
  // An empty option text selects the default label.
  SetDlgItemText(kOptionCheckBox, m_optionText.IsEmpty() ? templateOptionLabel() : m_optionText.GetString());
  return TRUE;
}

void KRV_CMessageWithOptionDlg::DoDataExchange(CDataExchange* dx)
{
  CDialog::DoDataExchange(dx);
  // Works in both directions: member to box at start, box to member on OK.
  DDX_Check(dx, kOptionCheckBox, m_optionState);
}
