#pragma once
// The carpet's plugin on a slab object (kept by the slab under "OMBRIX"):
// the basic laying (bar diameter in millimetres, spacing in metres) of the
// four layer and direction combinations, the steel area they give and the
// four visibility flags of the slab.
#include "KRV_CSlabObjectPlugin.h"
#include "ombrix_export.h"

#include <utility>

class OMBRIX_EXPORT KRV_COMBRIX_SlabPlugin : public KRV_CSlabObjectPlugin {
public:
  ACRX_DECLARE_MEMBERS(KRV_COMBRIX_SlabPlugin);

  KRV_COMBRIX_SlabPlugin() = default;

  // first true: the xsi direction; second true: the lower layer.
  void getReinfPara(bool first, bool second, double& diameter, double& spacing) const;
  void setReinfPara(bool first, bool second, double diameter, double spacing);
  // The steel area per metre of the chosen pair.
  double erfAs(bool first, bool second) const;
  void setVisibility(bool first, bool second, bool third, bool fourth);
  bool visibility(int index) const { return index >= 0 && index < 4 && m_visible[index]; }

private:
  // 0 upper xsi, 1 upper other, 2 lower xsi, 3 lower other.
  static int slot(bool first, bool second) { return (second ? 2 : 0) + (first ? 0 : 1); }

  std::pair<double, double> m_reinfPara[4] = {{8.0, 0.25}, {8.0, 0.25}, {8.0, 0.25}, {8.0, 0.25}};
  bool m_visible[4] = {true, true, true, true};
};
