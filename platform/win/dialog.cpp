/*
 * Runs a dialog as a single question and answer instead of a window with its own loop. DoModal
 * lets OnInitDialog load the controls, posts their joined text to the message sink, and turns the
 * answer into check states and a call to OnOK, OnCancel or EndDialog. The result travels through
 * m_result and m_ended.
 */
#include "win/dialog.h"

#include "ap/messagesink.h"
#include "win/messagebox.h"

void DDX_Check(CDataExchange* dx, int id, int& value)
{
  CWnd* box = dx->m_pDlgWnd->GetDlgItem(id);
  // Marked in both directions, so that a box loaded during OnInitDialog is already known when
  // DoModal hands out the answer.
  box->m_isCheckBox = true;
  if (dx->m_bSaveAndValidate)
    value = static_cast<int>(box->m_check);
  else
    box->m_check = static_cast<UINT>(value);
}

CDialog::CDialog(UINT templateId, CWnd* parent) : m_templateId(templateId), m_parent(parent) {}

INT_PTR CDialog::DoModal()
{
  m_ended = false;
  m_result = 0;
  OnInitDialog();

  std::wstring text;
  for (const auto& [id, control] : m_children) {
    if (control->m_text.IsEmpty()) continue;
    if (!text.empty()) text += L'\n';
    text += control->m_text.GetString();
  }
  const plat::Answer answer =
      plat::messageSink().post(plat::MessageKind::Dialog, text, m_text.GetString(), m_templateId, IDOK);

  if (answer.code == IDOK) {
    // The one checked flag goes to every marked box. This precedes OnOK because its
    // UpdateData(TRUE) reads the boxes back.
    for (const auto& entry : m_children)
      if (entry.second->m_isCheckBox) entry.second->m_check = answer.checked ? BST_CHECKED : BST_UNCHECKED;
    OnOK();
    // The question is not asked again: if OnOK returns without ending the dialog, as when
    // UpdateData fails, the result is IDCANCEL.
    if (!m_ended) EndDialog(IDCANCEL);
  } else if (answer.code == IDCANCEL) {
    OnCancel();
    if (!m_ended) EndDialog(IDCANCEL);
  } else {
    EndDialog(answer.code);
  }
  return m_result;
}

BOOL CDialog::OnInitDialog()
{
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::EndDialog(int result)
{
  m_result = result;
  m_ended = true;
}

void CDialog::OnOK()
{
  if (UpdateData(TRUE)) EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }
