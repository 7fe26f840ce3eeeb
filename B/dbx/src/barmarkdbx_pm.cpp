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

using Unsigned = std::make_unsigned_t<wchar_t>;

// Labels are compared in place, unit by unit, as parts of the label's own
// text: a search of a position manager compares many of them a drawing.
// The digit runs and parts are told by plain loops, so that a comparison
// calls nothing.

// Code unit by code unit, unsigned, up to the first zero unit (as
// CString::Compare).
bool codeUnitLess(const wchar_t* a, std::size_t na, const wchar_t* b, std::size_t nb)
{
  for (std::size_t i = 0;; ++i) {
    const Unsigned ca = i < na ? static_cast<Unsigned>(a[i]) : 0u;
    const Unsigned cb = i < nb ? static_cast<Unsigned>(b[i]) : 0u;
    if (ca != cb) return ca < cb;
    if (ca == 0) return false;
  }
}

bool sameUnits(const wchar_t* a, const wchar_t* b, std::size_t n)
{
  for (std::size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// The length of the leading run of decimal digits.
std::size_t digitRun(const wchar_t* text, std::size_t n)
{
  std::size_t i = 0;
  while (i < n && isDigit(text[i])) ++i;
  return i;
}

// Whether the number of digit run a is less than that of b, neither run
// starting with a zero: the shorter run is the smaller number, runs of one
// length compare digit by digit.
bool runLess(const wchar_t* a, std::size_t na, const wchar_t* b, std::size_t nb)
{
  if (na != nb) return na < nb;
  for (std::size_t i = 0; i < na; ++i)
    if (a[i] != b[i]) return a[i] < b[i];
  return false;
}

// The same for runs that may start with zeros.
bool numberLess(const wchar_t* a, std::size_t na, const wchar_t* b, std::size_t nb)
{
  while (na > 0 && *a == L'0') ++a, --na;
  while (nb > 0 && *b == L'0') ++b, --nb;
  return runLess(a, na, b, nb);
}

// The label without prefix and suffix when it carries both (the suffix
// after the prefix); false when it does not.
bool coreOf(std::wstring_view label, std::wstring_view prefix, std::wstring_view suffix, std::wstring_view& core)
{
  const std::size_t n = label.size(), p = prefix.size(), s = suffix.size();
  if (n < p + s || !sameUnits(label.data(), prefix.data(), p) || !sameUnits(label.data() + n - s, suffix.data(), s))
    return false;
  core = std::wstring_view(label.data() + p, n - p - s);
  return true;
}

bool placedMeshLess(std::wstring_view a, std::wstring_view b, std::wstring_view prefix, std::wstring_view suffix,
                    int countMode)
{
  const wchar_t* const pa = a.data();
  const wchar_t* const pb = b.data();
  const std::size_t na = a.size(), nb = b.size();
  if (na == nb && sameUnits(pa, pb, na)) return false;
  std::wstring_view ca, cb;
  if (prefix.size() + suffix.size() > 0 && coreOf(a, prefix, suffix, ca) && coreOf(b, prefix, suffix, cb)) {
    if (countMode == KRV_CParamEnums::kNumeric && !ca.empty() && !cb.empty() && isDigit(ca[0]) && isDigit(cb[0]))
      return numberLess(ca.data(), digitRun(ca.data(), ca.size()), cb.data(), digitRun(cb.data(), cb.size()));
    return codeUnitLess(ca.data(), ca.size(), cb.data(), cb.size());
  }
  if (na > 0 && nb > 0) {
    const bool da = isDigit(pa[0]), db = isDigit(pb[0]);
    if (db && !da) return false;
    if (da && !db) return true;
  }
  std::size_t i = 0;
  while (i < na && i < nb && pa[i] == pb[i] && !isDigit(pa[i])) ++i;
  // The rests after the common part that holds no digit; a digit run that
  // starts with a zero is no number.
  const wchar_t* const ra = pa + i;
  const wchar_t* const rb = pb + i;
  const std::size_t nra = na - i, nrb = nb - i;
  if (nra == 0 || nrb == 0 || *ra == L'0' || *rb == L'0') return codeUnitLess(pa, na, pb, nb);
  const std::size_t da = digitRun(ra, nra), db = digitRun(rb, nrb);
  if (da == 0 || db == 0) return codeUnitLess(pa, na, pb, nb);
  if (da == db && sameUnits(ra, rb, da)) return codeUnitLess(ra + da, nra - da, rb + db, nrb - db);
  return runLess(ra, da, rb, db);
}

std::wstring_view unitsOf(const CString& text)
{
  return std::wstring_view(text.GetString(), static_cast<std::size_t>(text.GetLength()));
}

}  // namespace

bool krv::reinf::LabelOrder::operator()(const CString& labelA, const CString& labelB) const
{
  if (dashFirst) {
    // The label "-" and nothing more (asked many times a search: no string
    // is made for it).
    const auto none = [](const CString& label) { return label.GetLength() == 1 && label.GetString()[0] == L'-'; };
    const bool aNone = none(labelA), bNone = none(labelB);
    if (aNone || bNone) return aNone && !bNone;
  }
  return placedMeshLess(unitsOf(labelA), unitsOf(labelB), prefix, suffix, countMode);
}

bool krvPlacedMeshOrder(const CString& labelA, const CString& labelB, const CString& prefixText,
                        const CString& suffixText, int countMode)
{
  return placedMeshLess(unitsOf(labelA), unitsOf(labelB), unitsOf(prefixText), unitsOf(suffixText), countMode);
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

krv::reinf::LabelOrder KRV_CBarMark::labelOrder()
{
  krv::reinf::LabelOrder order = KRV_CMeshBarBase::labelOrder();
  order.dashFirst = true;
  return order;
}

bool KRV_CBarMark::posSort(const CString& a, const CString& b) { return labelOrder()(a, b); }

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
