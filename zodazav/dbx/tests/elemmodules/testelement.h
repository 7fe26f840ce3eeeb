#pragma once
// KRV_TestElement: a line entity of the tests that carries the element state
// in its DWG record (the element state has no DXF form).
#include "base.h"

#include "db/dbentity.h"
#include "krvexport.h"
#include "rx/rxboiler.h"

class KRV_EXPORT KRV_TestElement : public AcDbEntity, public krv::elem::ElementBase {
public:
  ACRX_DECLARE_MEMBERS(KRV_TestElement);

  KRV_TestElement() : ElementBase(static_cast<AcDbObject&>(*this)) {}

  void acdb_assertWriteEnabled() override { assertWriteEnabled(true, true); }
  void acdb_assertReadEnabled() const override { assertReadEnabled(); }
  AcRxClass* acdb_isA() const override { return isA(); }
  int acdb_isNewObject() const override { return isNewObject() ? 1 : 0; }
  AcDbObjectId acdb_id() const override { return objectId(); }

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

  AcGePoint3d m_start;
  AcGePoint3d m_end;
};
