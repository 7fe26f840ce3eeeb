#pragma once
// The edge modifier: a linear object that other modules mark through named
// plugin objects it owns; it files their ids, draws them after its outline
// and forwards its audit to an outside interface when one is registered.
#include "KRV_CEdgeModifierPlugin.h"
#include "KRV_CLinearObject.h"
#include "KRV_CMDIDataManager.h"

#include "db/dbaudit.h"

#include <map>
#include <memory>

class KRV_CEdgeModifier;

// The audit of an outside application.
class RORERARIDU_EXPORT KRV_CEdgeModifierDBX2ARX {
public:
  virtual ~KRV_CEdgeModifierDBX2ARX() = default;
  virtual Acad::ErrorStatus audit(KRV_CEdgeModifier* modifier, AcDbAuditInfo* info) = 0;
};

class RORERARIDU_EXPORT KRV_CEdgeModifier : public KRV_CLinearObject {
public:
  ACRX_DECLARE_MEMBERS(KRV_CEdgeModifier);

  static const Adesk::Int32 ms_dUzurOvede;
  static KRV_CDocData<KRV_CRoreraRiduObjectCache> m_objCache;

  KRV_CEdgeModifier();
  explicit KRV_CEdgeModifier(const AcDbPolyline& polyline);

  // Adds the plugin to the modifier's drawing (the working drawing while the
  // modifier has none), owned by the modifier, under the name.
  void addPlugin(const CString& name, std::unique_ptr<KRV_CEdgeModifierPlugin> plugin);
  AcDbObjectId getPlugin(const CString& name) const;
  const std::map<CString, AcDbObjectId>& plugins() const { return m_plugins; }

  static std::vector<AcDbObjectId> getEdgeModifiers(const CString& listName, AcDbDatabase* db = nullptr);
  static bool getChangeStatus(const CString& listName, std::vector<AcDbObjectId>& ids, unsigned long& number,
                              AcDbDatabase* db = nullptr);
  static void setDBX2ARX(KRV_CEdgeModifierDBX2ARX* audit);

  Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;
  Acad::ErrorStatus setOwnerId(AcDbObjectId owner) override;
  Acad::ErrorStatus subOpen(AcDb::OpenMode mode) override;
  Acad::ErrorStatus audit(AcDbAuditInfo* info) override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
  // The linear part from the polyline, the plugin ids of the model.
  KRV_CEdgeModifier(const AcDbPolyline& polyline, const KRV_CEdgeModifier& model);
  KRV_CLinearObject* makeNewObj(const AcDbPolyline& polyline) const override;

private:
  std::map<CString, AcDbObjectId> m_plugins;
  static KRV_CEdgeModifierDBX2ARX* m_pDBX2ARX;
};
