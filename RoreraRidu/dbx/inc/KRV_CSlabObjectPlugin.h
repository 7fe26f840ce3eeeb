#pragma once
// The base of the objects other modules attach to a slab under a name:
// neutral defaults of the plugin operations and the head of every plugin
// record.
#include "roreraridu_export.h"

#include "db/dbobject.h"
#include "rx/rxboiler.h"

#include <memory>

class AcGiCommonDraw;
#include "win/propertypage.h"

class RORERARIDU_EXPORT KRV_CSlabObjectPlugin : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(KRV_CSlabObjectPlugin);

  static const Adesk::Int32 ms_dUzurOvede;

  KRV_CSlabObjectPlugin() = default;
  KRV_CSlabObjectPlugin(const KRV_CSlabObjectPlugin&) : AcDbObject() {}
  KRV_CSlabObjectPlugin& operator=(const KRV_CSlabObjectPlugin&) { return *this; }
  ~KRV_CSlabObjectPlugin() override = default;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // A copy outside any database, or nothing when the plugin cannot be copied.
  virtual std::unique_ptr<KRV_CSlabObjectPlugin> createClone() { return nullptr; }
  // Draws relative to the centre of the slab's extents.
  virtual void commonDraw(AcGiCommonDraw*) {}
  virtual std::unique_ptr<CPropertyPage> infoEdit();
  virtual void transferFromDlgToObj(CPropertyPage*) {}
  // hide: do not draw the slab in this draw; show: draw it whatever others ask.
  virtual void showObject(AcGiCommonDraw*, bool& hide, bool& show)
  {
    hide = false;
    show = false;
  }
};
