#pragma once
// The base of the objects other modules attach to an edge modifier under a
// name: neutral defaults of the plugin operations and the head of every
// plugin record.
#include "roreraridu_export.h"

#include "db/dbobject.h"
#include "rx/rxboiler.h"

#include <memory>

#include "win/propertypage.h"

class RORERARIDU_EXPORT KRV_CEdgeModifierPlugin : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(KRV_CEdgeModifierPlugin);

  static const Adesk::Int32 ms_dUzurOvede;

  KRV_CEdgeModifierPlugin() = default;
  KRV_CEdgeModifierPlugin(const KRV_CEdgeModifierPlugin&) : AcDbObject() {}
  KRV_CEdgeModifierPlugin& operator=(const KRV_CEdgeModifierPlugin&) { return *this; }
  ~KRV_CEdgeModifierPlugin() override = default;

  Adesk::Boolean subWorldDraw(AcGiWorldDraw*) override { return Adesk::kTrue; }
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // A copy outside any database, or nothing when the plugin cannot be copied.
  virtual std::unique_ptr<KRV_CEdgeModifierPlugin> createClone() { return nullptr; }
  virtual std::unique_ptr<CPropertyPage> infoEdit();
  virtual void transferFromDlgToObj(CPropertyPage*) {}
  virtual bool auditDropIdentical(const KRV_CEdgeModifierPlugin*) const { return true; }
};
