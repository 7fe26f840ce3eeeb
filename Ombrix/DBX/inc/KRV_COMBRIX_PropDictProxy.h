#pragma once
// The carrier of a drawing's carpet properties: an empty object in the
// named-object dictionary under "KRV_OMBRIX_PROPERTIES" whose record is the
// properties' own.
#include "ombrix_export.h"

#include "db/dbobject.h"
#include "rx/rxboiler.h"

class OMBRIX_EXPORT KRV_COMBRIX_PropDictProxy : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(KRV_COMBRIX_PropDictProxy);

  KRV_COMBRIX_PropDictProxy() = default;
  ~KRV_COMBRIX_PropDictProxy() override = default;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  static constexpr const wchar_t* kEntry = L"KRV_OMBRIX_PROPERTIES";
};
