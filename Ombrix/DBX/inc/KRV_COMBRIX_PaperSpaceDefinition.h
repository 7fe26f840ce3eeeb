#pragma once
// The display record of one viewport or layout (which layers, directions,
// elements and carpets it shows, and which plan), and the module's
// paper-space definition that hands these records out: a database object
// class of which the module uses one instance outside every drawing, with
// its own record and the viewports a companion application lists.
#include "ombrix_export.h"

#include "krvrxuti_dbx.h"

#include "db/dbid.h"
#include "db/dbobject.h"
#include "rx/rxboiler.h"
#include "win/cstring.h"

#include <set>
#include <vector>

struct resbuf;

class OMBRIX_EXPORT KRV_COMBRIX_PaperSpaceDefinition : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(KRV_COMBRIX_PaperSpaceDefinition);
  static const Adesk::Int32 ms_dUzurOvede;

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
    // The record inside the paper-space definition's own record; the text
    // is not part of it.
    void dwgOutFields(AcDbDwgFiler* filer) const;
    void dwgInFields(AcDbDwgFiler* filer);
    void dxfOutFields(AcDbDxfFiler* filer) const;
    void dxfInFields(AcDbDxfFiler* filer);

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

  // The module's one definition, made at the first call and never added to
  // a drawing.
  static KRV_COMBRIX_PaperSpaceDefinition& instance();

  KRV_COMBRIX_PaperSpaceDefinition();
  ~KRV_COMBRIX_PaperSpaceDefinition() override = default;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // A copy of the definition's own record.
  Def containedDef() const;
  // The listed viewports, in list order.
  const std::vector<AcDbObjectId>& viewportIds() const { return m_viewportIds; }
  // The first listed viewport whose record shows the production plan and
  // names the carpet; null when none does. With a bridge, the bridge brings
  // the list up to date first.
  AcDbObjectId findViewportContainingProductionPlanForCarpet(const AcDbObjectId& carpet);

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
  // Has the viewports and the record's carpets read checked once the
  // drawing is read.
  void takeListLinks();
  explicit KRV_COMBRIX_PaperSpaceDefinition(const Def& record);
  // The definition must be open for write.
  void setDef(const Def& record);

  Def m_def;
  std::vector<AcDbObjectId> m_viewportIds;
  unsigned char m_reservedByte = 0;
  KRV_CBinaryChunk<unsigned char> m_reservedChunk{&m_reservedByte};
};
