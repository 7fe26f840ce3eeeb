// Position labels: their order, the next label of a numbering, and how
// barmarks register in the position managers.
#include "KRV_CBarMark.h"

#include "KRV_CAssvBars.h"
#include "KRV_CPM.h"
#include "KRV_CRcBMView.h"
#include "KRV_CRcParam.h"
#include "krvb_rcutils.h"
#include "krvb_resources.h"

#include "win/messagebox.h"

namespace {

bool isDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// The leading run of decimal digits.
CString leadingDigits(const CString& text)
{
  int n = 0;
  while (n < text.GetLength() && isDigit(text[n])) ++n;
  return text.Left(n);
}

// Whether the number written in digits a is less than the one in b, for
// digit runs of any length.
bool numberLess(CString a, CString b)
{
  a.TrimLeft(L'0');
  b.TrimLeft(L'0');
  if (a.GetLength() != b.GetLength()) return a.GetLength() < b.GetLength();
  return a.Compare(b.GetString()) < 0;
}

bool codeUnitLess(const CString& a, const CString& b) { return a.Compare(b.GetString()) < 0; }

// The label without the prefix and then without the suffix, each only where
// it is there.
CString core(const CString& label, const CString& prefix, const CString& suffix)
{
  CString rest = label;
  if (rest.Left(prefix.GetLength()) == prefix) rest = rest.Mid(prefix.GetLength());
  if (rest.GetLength() >= suffix.GetLength() && rest.Right(suffix.GetLength()) == suffix)
    rest = rest.Left(rest.GetLength() - suffix.GetLength());
  return rest;
}

}  // namespace

bool krvPlacedMeshOrder(const CString& a, const CString& b, const CString& prefix, const CString& suffix,
                        int countMode)
{
  if (a == b) return false;
  const int parts = prefix.GetLength() + suffix.GetLength();
  if (parts > 0) {
    const CString ca = core(a, prefix, suffix), cb = core(b, prefix, suffix);
    if (ca.GetLength() == a.GetLength() - parts && cb.GetLength() == b.GetLength() - parts) {
      if (countMode == KRV_CParamEnums::kNumeric && !ca.IsEmpty() && !cb.IsEmpty() && isDigit(ca[0]) &&
          isDigit(cb[0]))
        return numberLess(leadingDigits(ca), leadingDigits(cb));
      return codeUnitLess(ca, cb);
    }
  }
  if (!a.IsEmpty() && !b.IsEmpty()) {
    if (isDigit(b[0]) && !isDigit(a[0])) return false;
    if (isDigit(a[0]) && !isDigit(b[0])) return true;
  }
  int i = 0;
  while (i < a.GetLength() && i < b.GetLength() && a[i] == b[i] && !isDigit(a[i])) ++i;
  const CString ra = a.Mid(i), rb = b.Mid(i);
  if (ra.IsEmpty() || rb.IsEmpty()) return codeUnitLess(a, b);
  // A run never starts with a zero.
  const CString da = ra[0] == L'0' ? CString() : leadingDigits(ra);
  const CString db = rb[0] == L'0' ? CString() : leadingDigits(rb);
  if (da.IsEmpty() || db.IsEmpty()) return codeUnitLess(a, b);
  if (da == db) return codeUnitLess(ra.Mid(da.GetLength()), rb.Mid(db.GetLength()));
  return numberLess(da, db);
}

CString krvGetNextPos(const CString& label, const CString& prefix, const CString& suffix, int countMode,
                      const CString& firstCounter)
{
  const int from = prefix.GetLength();
  const int count = label.GetLength() - from - suffix.GetLength();
  CString counted = count > 0 ? label.Mid(from, count) : CString();
  if (countMode == KRV_CParamEnums::kNumeric) {
    // The leading integer plus one, in as many digits as needed.
    std::wstring digits(leadingDigits(counted).GetString());
    digits.erase(0, digits.find_first_not_of(L'0') == std::wstring::npos ? digits.size()
                                                                          : digits.find_first_not_of(L'0'));
    int pos = static_cast<int>(digits.size()) - 1;
    while (pos >= 0 && digits[pos] == L'9') digits[pos--] = L'0';
    if (pos >= 0)
      ++digits[pos];
    else
      digits.insert(digits.begin(), L'1');
    while (static_cast<int>(digits.size()) < firstCounter.GetLength()) digits.insert(digits.begin(), L'0');
    counted = digits.c_str();
  } else if (countMode == KRV_CParamEnums::kLetters) {
    std::wstring text(counted.GetString());
    int pos = static_cast<int>(text.size()) - 1;
    while (pos >= 0 && text[pos] == L'z') --pos;
    if (pos >= 0) {
      ++text[pos];
      for (size_t i = pos + 1; i < text.size(); ++i) text[i] = L'a';
    } else {
      text += text.empty() ? L'A' : L'a';
    }
    counted = text.c_str();
  }
  return prefix + counted + suffix;
}

// ---- barmark numbering

bool KRV_CBarMark::posSort(const CString& a, const CString& b)
{
  const bool aNone = a == CString(L"-"), bNone = b == CString(L"-");
  if (aNone || bNone) return aNone && !bNone;
  return KRV_CMeshBarBase::posSort(a, b);
}

CString KRV_CBarMark::firstPos()
{
  const KRV_CRcParam* param = KRV_CRcParam::instance(nullptr);
  return param->getPrefix() + param->getCountVar() + param->getSuffix();
}

CString KRV_CBarMark::nextPos(const CString& label)
{
  const KRV_CRcParam* param = KRV_CRcParam::instance(nullptr);
  return krvGetNextPos(label, param->getPrefix(), param->getSuffix(), param->getCountMode(), param->getCountVar());
}

void KRV_CBarMark::newGreatest() { ms_CalculateNewTopPosition.set(true); }

CString KRV_CBarMark::msg4Empty()
{
  using namespace krv::reinf;
  const CString kind = krv_getNSPM()->lastLabel() != CString(L"-")
                           ? krv_loadResString(kIdsSteelbarExtracts, L"Stabstahlausz\u00fcge")
                           : krv_loadResString(kIdsSteelbarObjects, L"Stabstahlobjekte");
  CString message;
  message.Format(krv_loadResString(kIdsNothingInPM, L"Keine %s im Positionsmanagement gefunden").GetString(),
                 kind.GetString());
  return message;
}

void KRV_CBarMark::destroyPM()
{
  KRV_CPM<KRV_CBarMark>::instance(nullptr);
  KRV_CPM<KRV_CBarMark>*& slot = KRV_CPM<KRV_CBarMark>::ms_PMMDI.get(nullptr);
  KRV_CPM<KRV_CBarMark>* manager = slot;
  slot = nullptr;
  delete manager;
}

void KRV_CBarMark::setLabel(const CString& label)
{
  assertWriteEnabled();
  m_Label = label;
  m_Label.Trim();
}

int KRV_CBarMark::correctPM(int merge)
{
  if (m_Label.IsEmpty() || isErased()) return 1;
  if (isAStirrup() ? krv_getPM()->contains(this) : krv_RcEnginePM(database())->contains(this)) return 1;
  if (calcKindOfBlock() != KRV_CNBEnums::kNoBlock) return 1;

  if (isAStirrup()) {
    KRV_CPM<KRV_CMeshBarBase>* meshes = krv_getPM();
    if (merge != 0) {
      // The corrected label only selects the barmark to merge into; this
      // one keeps its own label.
      const CString label = meshes->correctLabel(this, &m_Label);
      auto* into = dynamic_cast<KRV_CBarMark*>(meshes->findNextByLabel(label, 0));
      if (into && into != this) {
        into->getAllViewsFrom(this, 1);
        return 0;
      }
    }
    meshes->add(this);
  } else {
    KRV_CPM<KRV_CBarMark>* manager = krv_RcEnginePM(database());
    if (manager->countExtracts(m_Label) > 0) {
      using namespace krv::reinf;
      CString text;
      text.Format(krv_loadResString(kIdsMoreThanOneProfile, L"F\u00fcr Position %s existieren mehrere Ausz\u00fcge.")
                      .GetString(),
                  m_Label.GetString());
      text += L"\n";
      text += krv_loadResString(kIdsCheckWithBrowse, L"Bitte Position \u00fcber Stabstahl-Bl\u00e4ttern kontrollieren.");
      AfxMessageBox(text.GetString(), MB_OK);
    }
    manager->add(this);
  }
  KRV_CAssvBars::extractsChanged();
  return 1;
}

int KRV_CBarMark::existACopy() const
{
  for (int i = 0; i < getNrOfViews(); ++i) {
    const KRV_CRcBMView* view = getViewNr(i);
    if (view && view->getViewType() == KRV_CViewObject::kCopy_BM) return 1;
  }
  return 0;
}
