// The carpet's plugins on slab objects and edge modifiers, as the carpet
// area reads them.
#include "KRV_COMBRIX_Carpet.h"
#include "KRV_COMBRIX_PartitionEdgePlugin.h"
#include "KRV_COMBRIX_SlabPlugin.h"

ACRX_DXF_DEFINE_MEMBERS(KRV_COMBRIX_SlabPlugin, KRV_CSlabObjectPlugin, 31, 81, 4095, KRV_OMBRIX_SLAB_PLUGIN,
                        KRV_OMBRIX_DBX)
ACRX_DXF_DEFINE_MEMBERS(KRV_COMBRIX_PartitionEdgePlugin, KRV_CEdgeModifierPlugin, 31, 81, 4095,
                        KRV_OMBRIX_PARTIONION_EDGE_PLUGIN, KRV_OMBRIX_DBX)

// ---- slab plugin

void KRV_COMBRIX_SlabPlugin::getReinfPara(bool first, bool second, double& diameter, double& spacing) const
{
  assertReadEnabled();
  diameter = m_reinfPara[slot(first, second)].first;
  spacing = m_reinfPara[slot(first, second)].second;
}

void KRV_COMBRIX_SlabPlugin::setReinfPara(bool first, bool second, double diameter, double spacing)
{
  assertWriteEnabled();
  m_reinfPara[slot(first, second)] = {diameter, spacing};
}

double KRV_COMBRIX_SlabPlugin::erfAs(bool first, bool second) const
{
  double diameter = 0.0, spacing = 0.0;
  getReinfPara(first, second, diameter, spacing);
  return KRV_COMBRIX_Carpet::getAs(diameter, spacing);
}

void KRV_COMBRIX_SlabPlugin::setVisibility(bool first, bool second, bool third, bool fourth)
{
  assertWriteEnabled();
  m_visible[0] = first;
  m_visible[1] = second;
  m_visible[2] = third;
  m_visible[3] = fourth;
}
