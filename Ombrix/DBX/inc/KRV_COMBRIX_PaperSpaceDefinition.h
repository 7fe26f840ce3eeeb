#pragma once
// The display record of one viewport or layout (which layers, directions,
// elements and carpets it shows, and which plan), and the module's
// paper-space definition that hands these records out.
#include "ombrix_export.h"

#include "db/dbid.h"
#include "win/cstring.h"

#include <set>

class OMBRIX_EXPORT KRV_COMBRIX_PaperSpaceDefinition {
public:
  struct OMBRIX_EXPORT Def {
    enum PlanType { kProductionPlan = 0, kLayingPlan = 1, kCheckPlan = 2 };

    Def() = default;
    Def(bool lowerLayer, bool xsiDirection, PlanType type, bool allElements, bool allCarpets,
        const CString& elementName, AcDbObjectId carpetId);

    bool isOverview() const { return m_productionPlan == 0 && m_layingPlan == 0 && m_checkPlan == 0; }
    // Only a production plan: the flag of the plan matrix.
    bool isProductionPlanOnly() const { return m_productionPlan == 1 && m_layingPlan == 0 && m_checkPlan == 0; }

    int m_leading = 1;
    int m_upperLayer = 1;
    int m_lowerLayer = 1;
    int m_etaDirection = 1;
    int m_xsiDirection = 1;
    int m_productionPlan = 0;
    int m_layingPlan = 0;
    int m_checkPlan = 0;
    int m_allElements = 1;
    std::set<CString> m_elementNames;
    int m_elementNamesMode = 0;
    int m_allCarpets = 1;
    std::set<AcDbObjectId> m_carpetIds;
    int m_carpetIdsMode = 0;
    CString m_text;
  };

  static KRV_COMBRIX_PaperSpaceDefinition& instance();

  // The record that applies to a viewport or layout. A drawing whose
  // viewports carry no records of their own shows the default record.
  Def getDefForId(AcDbObjectId id) const;

private:
  KRV_COMBRIX_PaperSpaceDefinition() = default;
};
