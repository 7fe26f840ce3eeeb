// The settings of the bar layout that the carpet properties answer: the
// longest bar, the colour of a bar by its diameter and the labels' layer.
#include "KRV_COMBRIX_ARX_Interface.h"
#include "KRV_COMBRIX_Properties.h"

#include <cmath>

double KRV_COMBRIX_Properties::maxSteelbarLength(bool) const { return m_maximalCarpetWidth; }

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
