// The display records of viewports and layouts.
#include "KRV_COMBRIX_PaperSpaceDefinition.h"

KRV_COMBRIX_PaperSpaceDefinition::Def::Def(bool lowerLayer, bool xsiDirection, PlanType type, bool allElements,
                                          bool allCarpets, const CString& elementName, AcDbObjectId carpetId)
    : m_upperLayer(lowerLayer ? 0 : 1), m_lowerLayer(lowerLayer ? 1 : 0), m_etaDirection(xsiDirection ? 0 : 1),
      m_xsiDirection(xsiDirection ? 1 : 0), m_productionPlan(type == kProductionPlan ? 1 : 0),
      m_layingPlan(type == kLayingPlan ? 1 : 0), m_checkPlan(type == kCheckPlan ? 1 : 0),
      m_allElements(allElements ? 1 : 0), m_allCarpets(allCarpets ? 1 : 0)
{
  if (!elementName.IsEmpty()) m_elementNames.insert(elementName);
  if (!carpetId.isNull()) m_carpetIds.insert(carpetId);
}

KRV_COMBRIX_PaperSpaceDefinition& KRV_COMBRIX_PaperSpaceDefinition::instance()
{
  static KRV_COMBRIX_PaperSpaceDefinition* definition = new KRV_COMBRIX_PaperSpaceDefinition();
  return *definition;
}

KRV_COMBRIX_PaperSpaceDefinition::Def KRV_COMBRIX_PaperSpaceDefinition::getDefForId(AcDbObjectId) const
{
  // The records that production plans keep in their viewports are not read
  // by this module yet: every viewport shows the overview.
  return Def();
}
