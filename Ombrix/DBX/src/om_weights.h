#pragma once
// Weights of carpet bars: the weight per metre of a diameter from the
// outside application, else from the settings' table.
#include "KRV_COMBRIX_ARX_Interface.h"
#include "KRV_COMBRIX_Properties.h"

#include "SmartAssert.h"

namespace krv {
namespace ombrix {

// kg/m of a bar of this diameter (mm); -1 when neither the outside
// application nor the table knows it.
inline double weightPerMeter(const KRV_COMBRIX_Properties& properties, double diameter)
{
  if (KRV_COMBRIX_ARX_Interface* bridge = KRV_COMBRIX_ARX_Interface::instance()) return bridge->weightPerMeter(diameter);
  const auto& table = properties.weightPerMeter();
  const auto it = table.find(diameter);
  if (it == table.end()) return -1.0;
  if (it->second <= 2.220446049250313e-10)
    krv::smartassert::SmartAssert("weight > GL_EPS").setFileContext("Ombrix/DBX/src/Properties", __LINE__);
  return it->second;
}

}  // namespace ombrix
}  // namespace krv
