// The carpet properties' design values: bar weights, material names
// matched against a list, and the choice of standard asked again.
#include "KRV_COMBRIX_ARX_Interface.h"
#include "KRV_COMBRIX_Properties.h"

#include "krv_basecheck.h"
#include "db/dbhostapp.h"
#include "krvtolerance.h"

#include <algorithm>

void KRV_COMBRIX_Properties::setBeltDistance(double distance)
{
  m_beltDistance = distance;
  markAsChanged();
}

double KRV_COMBRIX_Properties::getCachedWeightPerMeter(double diameter) const
{
  const auto it = m_weightPerMeter.find(diameter);
  const double weight = it == m_weightPerMeter.end() ? -1.0 : it->second;
  if (weight > krv::base::kGlEps) return weight;
  krv::base::raiseAssert("weight > GL_EPS", "Ombrix/DBX/src/Properties", __LINE__);
  return weight;
}

std::map<double, double> KRV_COMBRIX_Properties::getWeightPerMeter() const
{
  KRV_COMBRIX_ARX_Interface* bridge = KRV_COMBRIX_ARX_Interface::instance();
  if (!bridge) return m_weightPerMeter;
  std::map<double, double> weights;
  for (double diameter : bridge->existingDiameters()) weights[diameter] = bridge->weightPerMeter(diameter);
  return weights;
}

void KRV_COMBRIX_Properties::chooseStandards() const
{
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  KRV_COMBRIX_ARX_Interface* bridge = KRV_COMBRIX_ARX_Interface::instance();
  if (db && isBeingLoaded(db)) {
    if (m_internalScale < krv::base::kGlEps) m_internalScale = m_defaultScale;
    if (m_standard.IsEmpty()) m_standard = m_defaultStandard;
    if (m_stliTabToUse.IsEmpty()) m_stliTabToUse = m_defaultStliTab;
  } else if (bridge) {
    bridge->chooseStandardAndScale(m_defaultScale, m_defaultStandard, m_defaultStliTab, m_internalScale, m_standard,
                                   m_stliTabToUse);
  } else {
    m_internalScale = m_defaultScale;
    m_standard = m_defaultStandard;
    m_stliTabToUse = m_defaultStliTab;
  }
}

void KRV_COMBRIX_Properties::changeStandards()
{
  KRV_COMBRIX_ARX_Interface* bridge = KRV_COMBRIX_ARX_Interface::instance();
  if (!bridge) return;
  const bool unset = m_internalScale < 0;
  const double scale = unset ? m_defaultScale : m_internalScale;
  const CString standard = unset ? m_defaultStandard : m_standard;
  const CString table = unset ? m_defaultStliTab : m_stliTabToUse;
  bridge->chooseStandardAndScale(scale, standard, table, m_internalScale, m_standard, m_stliTabToUse);
}

CString KRV_COMBRIX_Properties::normalizeMaterialName(const CString& name)
{
  CString text = name;
  text.MakeLower();
  text.Remove(L' ');
  text.Remove(L'(');
  text.Remove(L')');
  return text;
}

CString KRV_COMBRIX_Properties::findMatchingMaterial(const CString& name, const std::vector<CString>& candidates,
                                                     const CString& suffix) const
{
  const CString s = normalizeMaterialName(standard());
  const CString n = normalizeMaterialName(name);
  const CString x = normalizeMaterialName(suffix);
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
