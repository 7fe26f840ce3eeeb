// The carpet properties' design values: the per-diameter rule strings,
// bar weights, material names matched against a list, and the choice of
// standard asked again.
#include "KRV_COMBRIX_ARX_Interface.h"
#include "KRV_COMBRIX_Properties.h"

#include "krv_basecheck.h"
#include "db/dbhostapp.h"
#include "krvtolerance.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cwchar>

namespace {
// A number as _wtof reads it: leading blanks skipped, 0.0 without one.
double number(const CString& text) { return std::wcstod(static_cast<const wchar_t*>(text), nullptr); }

// Whether the selector takes the diameter: a single value within GL_EPS,
// or a range lo-hi (split at the first "-") with an empty lo meaning 0 and
// an empty hi the largest double.
bool selects(const CString& selector, double diameter)
{
  // An empty selector has no dash and reads as 0, so it matches no positive diameter;
  // blockingLength therefore tests for an empty selector itself.
  const int dash = selector.Find(L'-');
  if (dash < 0) return std::fabs(diameter - number(selector)) < krv::base::kGlEps;
  const CString lo = selector.Left(dash), hi = selector.Mid(dash + 1);
  const double low = lo.IsEmpty() ? 0.0 : number(lo);
  const double high = hi.IsEmpty() ? DBL_MAX : number(hi);
  // Both ends are inclusive within the tolerance: "10-14" takes 10, 12 and 14, and "-8" takes
  // everything from 0 up to 8.
  return diameter - low > -krv::base::kGlEps && diameter - high < krv::base::kGlEps;
}

// The non-empty entries of a rule string, left to right.
std::vector<CString> ruleEntries(const CString& rule)
{
  std::vector<CString> entries;
  int start = 0;
  // For "a;;b" this yields "a" and "b": the second pass finds end equal to start and adds nothing,
  // the third takes the rest up to length 4, and start becomes 5, which ends the loop.
  while (start <= rule.GetLength()) {
    int end = rule.Find(L';', start);
    if (end < 0) end = rule.GetLength();
    if (end > start) entries.push_back(rule.Mid(start, end - start));
    start = end + 1;
  }
  return entries;
}

std::vector<double> steelTableDiameters()
{
  KRV_COMBRIX_ARX_Interface* bridge = KRV_COMBRIX_ARX_Interface::instance();
  return bridge ? bridge->existingDiameters() : std::vector<double>();
}
}  // namespace

// Each steel table diameter starts at 0.0 and the entries are applied left to right, so a later
// match overwrites an earlier one. With ":0.1;10-14:0.2", diameter 8 gets 0.1 and 12 gets 0.2; the
// general entry has to come first. Without a bridge the result is empty.
std::vector<std::pair<double, double>> KRV_COMBRIX_Properties::blockingLength(const CString& rule) const
{
  std::vector<std::pair<double, double>> result;
  for (double d : steelTableDiameters()) result.emplace_back(d, 0.0);
  for (const CString& entry : ruleEntries(rule)) {
    const int colon = entry.Find(L':');
    // An entry without a colon carries no length and is skipped.
    if (colon < 0) continue;
    const CString selector = entry.Left(colon);
    const double length = number(entry.Mid(colon + 1));
    for (auto& pair : result)
      if (selector.IsEmpty() || selects(selector, pair.first)) pair.second = length;
  }
  return result;
}

// The rule lists what to exclude, so diameters start as usable and a match switches them off. With
// "-8;20" and a table of 6, 8, 10 and 20, just 10 stays true. An empty rule excludes nothing.
std::vector<std::pair<double, bool>> KRV_COMBRIX_Properties::diametersToBeUsed(const CString& rule) const
{
  std::vector<std::pair<double, bool>> result;
  for (double d : steelTableDiameters()) result.emplace_back(d, true);
  for (const CString& selector : ruleEntries(rule))
    for (auto& pair : result)
      if (selects(selector, pair.first)) pair.second = false;
  return result;
}

std::vector<std::pair<double, double>> KRV_COMBRIX_Properties::blockingLengthsBasicReinforcement() const
{
  return blockingLength(m_blockingLengthsBasic);
}
std::vector<std::pair<double, double>> KRV_COMBRIX_Properties::blockingLengthsAdditionalReinforcement() const
{
  return blockingLength(m_blockingLengthsAdditional);
}
std::vector<std::pair<double, bool>> KRV_COMBRIX_Properties::diametersToBeUsedBasicReinforcement() const
{
  return diametersToBeUsed(m_notUseableDiametersBasic);
}
std::vector<std::pair<double, bool>> KRV_COMBRIX_Properties::diametersToBeUsedAdditionalReinforcement() const
{
  return diametersToBeUsed(m_notUseableDiametersAdditional);
}

void KRV_COMBRIX_Properties::setBeltDistance(double distance)
{
  m_beltDistance = distance;
  markAsChanged();
}

// The lookup needs the exact double used as key, with no tolerance. A missing diameter becomes
// -1.0 and so takes the same assert path as a stored weight that is not above kGlEps.
double KRV_COMBRIX_Properties::getCachedWeightPerMeter(double diameter) const
{
  const auto it = m_weightPerMeter.find(diameter);
  const double weight = it == m_weightPerMeter.end() ? -1.0 : it->second;
  if (weight > krv::base::kGlEps) return weight;
  krv::base::raiseAssert("weight > GL_EPS", "Ombrix/DBX/src/Properties", __LINE__);
  return weight;
}

// With a bridge the map is built afresh from the steel table and m_weightPerMeter is left as it
// is; the stored map is the answer only without one.
std::map<double, double> KRV_COMBRIX_Properties::getWeightPerMeter() const
{
  KRV_COMBRIX_ARX_Interface* bridge = KRV_COMBRIX_ARX_Interface::instance();
  if (!bridge) return m_weightPerMeter;
  std::map<double, double> weights;
  for (double diameter : bridge->existingDiameters()) weights[diameter] = bridge->weightPerMeter(diameter);
  return weights;
}

bool KRV_COMBRIX_Properties::chooseStandards() const
{
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  KRV_COMBRIX_ARX_Interface* bridge = KRV_COMBRIX_ARX_Interface::instance();
  // While the drawing loads, the bridge is not asked: values already present are kept and only
  // missing ones take their defaults. This test comes before the bridge check, so loading succeeds
  // without a bridge too.
  if (db && isBeingLoaded(db)) {
    if (m_internalScale < krv::base::kGlEps) m_internalScale = m_defaultScale;
    if (m_standard.IsEmpty()) m_standard = m_defaultStandard;
    if (m_stliTabToUse.IsEmpty()) m_stliTabToUse = m_defaultStliTab;
    return true;
  }
  if (!bridge) return false;
  bridge->chooseStandardAndScale(m_defaultScale, m_defaultStandard, m_defaultStliTab, m_internalScale, m_standard,
                                 m_stliTabToUse);
  return true;
}

void KRV_COMBRIX_Properties::changeStandards()
{
  KRV_COMBRIX_ARX_Interface* bridge = KRV_COMBRIX_ARX_Interface::instance();
  if (!bridge) return;
  // A negative scale marks all three values as unset, so the defaults are offered together. The
  // local copies keep the proposed values apart from the members passed as the last three
  // arguments.
  const bool unset = m_internalScale < 0;
  const double scale = unset ? m_defaultScale : m_internalScale;
  const CString standard = unset ? m_defaultStandard : m_standard;
  const CString table = unset ? m_defaultStliTab : m_stliTabToUse;
  bridge->chooseStandardAndScale(scale, standard, table, m_internalScale, m_standard, m_stliTabToUse);
}

// Makes spellings comparable: "BST 500 (DIN 1045)" becomes "bst500din1045".
CString KRV_COMBRIX_Properties::normalizeMaterialName(const CString& name)
{
  CString text = name;
  text.MakeLower();
  text.Remove(L' ');
  text.Remove(L'(');
  text.Remove(L')');
  return text;
}

// Tries up to three comparisons per candidate: the whole name, the name without its bracketed
// standard, and the name without the suffix. The first candidate that fits wins, so list order
// matters, and it is returned in its own spelling; an empty string means no match.
CString KRV_COMBRIX_Properties::findMatchingMaterial(const CString& name, const std::vector<CString>& candidates,
                                                     const CString& suffix) const
{
  const CString s = normalizeMaterialName(standard());
  const CString n = normalizeMaterialName(name);
  const CString x = normalizeMaterialName(suffix);
  // An empty tail matches any text, which is why the suffix step first checks that x is not empty.
  auto endsWith = [](const CString& text, const CString& tail) {
    return text.Right(std::min(tail.GetLength(), text.GetLength())) == tail;
  };
  for (const CString& candidate : candidates) {
    CString e = normalizeMaterialName(candidate);
    if (e == n) return candidate;
    if (endsWith(e, s)) {
      const int bracket = candidate.ReverseFind(L'(');
      if (bracket >= 0) {
        CString cut = candidate.Left(bracket);
        cut.TrimRight();
        // For the standard "DIN 1045", "B 25 (DIN 1045)" is cut to "b25" and so matches "B 25".
        // The shortened e also feeds the suffix step below, so a suffix in front of the bracket
        // can still be removed.
        e = normalizeMaterialName(cut);
        if (e == n) return candidate;
      }
    }
    if (!x.IsEmpty() && endsWith(e, x)) {
      CString cut = e.Left(e.GetLength() - x.GetLength());
      cut.TrimRight();
      if (cut == n) return candidate;
    }
  }
  return CString();
}
