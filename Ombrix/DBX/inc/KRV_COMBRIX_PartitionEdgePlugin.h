#pragma once
// The carpet's plugin on an edge modifier (kept under "OMBRIX"): the
// staggering length that outline edges lying on the modifier get.
#include "KRV_CEdgeModifierPlugin.h"
#include "ombrix_export.h"

class OMBRIX_EXPORT KRV_COMBRIX_PartitionEdgePlugin : public KRV_CEdgeModifierPlugin {
public:
  ACRX_DECLARE_MEMBERS(KRV_COMBRIX_PartitionEdgePlugin);

  KRV_COMBRIX_PartitionEdgePlugin() = default;
  explicit KRV_COMBRIX_PartitionEdgePlugin(double staggeringLength) : m_staggeringLength(staggeringLength) {}

  // Not above 2.220446049250313e-10: no staggering.
  double staggeringLength() const { return m_staggeringLength; }
  void setStaggeringLength(double length)
  {
    assertWriteEnabled();
    m_staggeringLength = length;
  }

private:
  double m_staggeringLength = 0.0;
};
