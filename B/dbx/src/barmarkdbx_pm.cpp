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

#include <algorithm>
#include <string_view>
#include <type_traits>

namespace {

bool isDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// The leading run of decimal digits.
CString leadingDigits(const CString& text)
{
  int n = 0;
  while (n < text.GetLength() && isDigit(text[n])) ++n;
  return text.Left(n);
}

// Labels are compared in place, as parts of the label's own text: sorting a
// position manager compares them many times a drawing.
using Units = std::wstring_view;

Units unitsOf(const CString& text) { return Units(text.GetString(), static_cast<std::size_t>(text.GetLength())); }

Units leadingDigits(Units text)
{
  std::size_t n = 0;
  while (n < text.size() && isDigit(text[n])) ++n;
  return text.substr(0, n);
}

// Code unit by code unit, unsigned, up to the first zero unit (as
// CString::Compare).
bool codeUnitLess(Units a, Units b)
{
  using U = std::make_unsigned_t<wchar_t>;
  for (std::size_t i = 0;; ++i) {
    const U ca = i < a.size() ? static_cast<U>(a[i]) : 0u;
    const U cb = i < b.size() ? static_cast<U>(b[i]) : 0u;
    if (ca != cb) return ca < cb;
    if (ca == 0) return false;
  }
}

// Whether the number written in digits a is less than the one in b, for
// digit runs of any length.
bool numberLess(Units a, Units b)
{
  a.remove_prefix(std::min(a.find_first_not_of(L'0'), a.size()));
  b.remove_prefix(std::min(b.find_first_not_of(L'0'), b.size()));
  if (a.size() != b.size()) return a.size() < b.size();
  return codeUnitLess(a, b);
}

// The label without the prefix and then without the suffix, each only where
// it is there.
Units core(Units label, Units prefix, Units suffix)
{
  if (label.substr(0, prefix.size()) == prefix) label.remove_prefix(prefix.size());
  if (label.size() >= suffix.size() && label.substr(label.size() - suffix.size()) == suffix)
    label.remove_suffix(suffix.size());
  return label;
}

}  // namespace

bool krvPlacedMeshOrder(const CString& labelA, const CString& labelB, const CString& prefixText,
                        const CString& suffixText, int countMode)
{
  if (labelA == labelB) return false;
  const Units a = unitsOf(labelA), b = unitsOf(labelB);
  const Units prefix = unitsOf(prefixText), suffix = unitsOf(suffixText);
  const std::size_t parts = prefix.size() + suffix.size();
  if (parts > 0) {
    const Units ca = core(a, prefix, suffix), cb = core(b, prefix, suffix);
    if (ca.size() + parts == a.size() && cb.size() + parts == b.size()) {
      if (countMode == KRV_CParamEnums::kNumeric && !ca.empty() && !cb.empty() && isDigit(ca[0]) &&
          isDigit(cb[0]))
        return numberLess(leadingDigits(ca), leadingDigits(cb));
      return codeUnitLess(ca, cb);
    }
  }
  if (!a.empty() && !b.empty()) {
    if (isDigit(b[0]) && !isDigit(a[0])) return false;
    if (isDigit(a[0]) && !isDigit(b[0])) return true;
  }
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i] && !isDigit(a[i])) ++i;
  const Units ra = a.substr(i), rb = b.substr(i);
  if (ra.empty() || rb.empty()) return codeUnitLess(a, b);
  // A run never starts with a zero.
  const Units da = ra[0] == L'0' ? Units() : leadingDigits(ra);
  const Units db = rb[0] == L'0' ? Units() : leadingDigits(rb);
  if (da.empty() || db.empty()) return codeUnitLess(a, b);
  if (da == db) return codeUnitLess(ra.substr(da.size()), rb.substr(db.size()));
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
  // The label "-" and nothing more (asked many times a sort: no string is
  // made for it).
  const auto none = [](const CString& label) { return label.GetLength() == 1 && label[0] == L'-'; };
  const bool aNone = none(a), bNone = none(b);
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
  // A barmark of the drawing's manager is looked for under its label once:
  // whether it is held there, how many extracts the label has and where it
  // is registered.
  const bool stirrup = isAStirrup();
  KRV_CPM<KRV_CBarMark>* manager = stirrup ? nullptr : krv_RcEnginePM(database());
  const auto place = manager ? manager->place(m_Label) : KRV_CPM<KRV_CBarMark>::Positions::const_iterator();
  const auto entry = !manager || manager->isEntryOf(place, m_Label) ? place : manager->positions().end();
  if (stirrup ? krv_getPM()->contains(this)
              : entry != manager->positions().end() && entry->second.count(this) != 0)
    return 1;
  if (calcKindOfBlock() != KRV_CNBEnums::kNoBlock) return 1;

  if (stirrup) {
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
    if (manager->countExtracts(entry) > 0) {
      using namespace krv::reinf;
      CString text;
      text.Format(krv_loadResString(kIdsMoreThanOneProfile, L"F\u00fcr Position %s existieren mehrere Ausz\u00fcge.")
                      .GetString(),
                  m_Label.GetString());
      text += L"\n";
      text += krv_loadResString(kIdsCheckWithBrowse, L"Bitte Position \u00fcber Stabstahl-Bl\u00e4ttern kontrollieren.");
      AfxMessageBox(text.GetString(), MB_OK);
    }
    manager->add(this, place);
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
