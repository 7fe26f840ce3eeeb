#pragma once
// The display record of one viewport or layout (which layers, directions,
// elements and carpets it shows, and which plan), and the module's
// paper-space definition that hands these records out.
#include "ombrix_export.h"

#include "db/dbid.h"
#include "win/cstring.h"

#include <set>

struct resbuf;

class OMBRIX_EXPORT KRV_COMBRIX_PaperSpaceDefinition {
public:
  struct OMBRIX_EXPORT Def {
    enum PlanType { kProductionPlan = 0, kLayingPlan = 1, kCheckPlan = 2 };
    enum RelayBool { kRBFalse = 0, kRBTrue = 1, kRBRelay = 2 };
    enum RelayContainer { kRCReplace = 0, kRCAdd = 1, kRCRelay = 2 };

    Def() = default;
    Def(bool lowerLayer, bool xsiDirection, PlanType type, bool allElements, bool allCarpets,
        const CString& elementName, AcDbObjectId carpetId);

    bool isOverview() const { return m_productionPlan == 0 && m_layingPlan == 0 && m_checkPlan == 0; }
    // Only a production plan: the flag of the plan matrix.
    bool isProductionPlanOnly() const { return m_productionPlan == 1 && m_layingPlan == 0 && m_checkPlan == 0; }

    // Appends the record's XData items behind the item given (the
    // application's name).
    void addToXData(resbuf* behind) const;
    // Reads every field from the items from first on (those behind the
    // application's name); missing items keep their defaults.
    void getFromXData(const resbuf* first);
    // Lays other over this record: switches that other does not relay, and
    // the sets by other's set modes.
    void mergeWith(const Def& other);
    // true: every switch and set mode relays; false: back to the defaults.
    void relayAll(bool relay);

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
  // The same; fromLayout tells that the record is the owning layout's
  // alone.
  Def getDefForId(AcDbObjectId id, bool& fromLayout) const;
  // Only the object's own record; false when it carries none.
  bool getDefForIdRaw(AcDbObjectId id, Def& record) const;
  // Stores the record on a viewport or layout (its XData).
  void addDefForId(AcDbObjectId id, const Def& record) const;

  static constexpr const wchar_t* kApplication = L"KRV_OMBRIX";

private:
  KRV_COMBRIX_PaperSpaceDefinition() = default;
};
