// The settings of the bar layout that the carpet properties answer, and the
// answers of an outside application that leaves the bar questions out.
#include "KRV_COMBRIX_ARX_Interface.h"
#include "KRV_COMBRIX_Properties.h"
#include "om_filing.h"

#include <cmath>

double KRV_COMBRIX_Properties::maximalBarDistance(double) const
{
  return m_maximalBarDistance > m_minimalBarDistance ? m_maximalBarDistance : 10.0;
}

double KRV_COMBRIX_Properties::maxSteelbarLength(bool) const { return m_bars.maxSteelbarLength; }

double KRV_COMBRIX_Properties::getCachedWeightPerMeter(double diameter) const
{
  for (const auto& entry : m_weightPerMeter)
    if (std::fabs(entry.first - diameter) < 2.220446049250313e-10) return entry.second;
  krv::ombrix::check(Acad::eKeyNotFound, "Ombrix/DBX/src/Properties", __LINE__);
  return -1.0;
}

AcCmColor KRV_COMBRIX_Properties::barColorForDiameter(double diameter)
{
  for (const auto& entry : m_colorPerDiameter)
    if (std::fabs(entry.first - diameter) < 2.220446049250313e-10) return colour(static_cast<Adesk::UInt16>(entry.second));
  int index = 0;
  if (KRV_COMBRIX_ARX_Interface* bridge = KRV_COMBRIX_ARX_Interface::instance()) {
    index = bridge->colorIndexForDiameter(diameter);
    m_colorPerDiameter[diameter] = index;
  }
  return colour(static_cast<Adesk::UInt16>(index));
}

AcDbObjectId KRV_COMBRIX_Properties::labelLayer() const { return layerId(m_labelLayerName, m_labelLayer); }

double KRV_COMBRIX_Properties::scaleFactor() const { return std::sqrt(2.0); }

double KRV_COMBRIX_ARX_Interface::weightPerMeter(double diameter)
{
  return KRV_COMBRIX_Properties::instance().getCachedWeightPerMeter(diameter);
}

double KRV_COMBRIX_ARX_Interface::selectDiameter(const KRV_COMBRIX_SteelbarRealisation*, double,
                                                 KRV_COMBRIX_Properties::InputUnit)
{
  return -1.0;
}

int KRV_COMBRIX_ARX_Interface::colorIndexForDiameter(double) { return 0; }

void KRV_COMBRIX_ARX_Interface::calculateBars(KRV_COMBRIX_AdditionalReinforcement*, const AcGeMatrix3d&, bool, bool&) {}

void KRV_COMBRIX_ARX_Interface::calculateBars(KRV_COMBRIX_AdditionalReinforcementTypeB*, const AcGeMatrix3d&, bool,
                                              bool&)
{
}

void KRV_COMBRIX_ARX_Interface::calculateBars(KRV_COMBRIX_AdditionalReinforcementInbetween*, const AcGeMatrix3d&, bool,
                                              bool&)
{
}
