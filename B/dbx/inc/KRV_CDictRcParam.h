#pragma once
// The drawing object that files a drawing's reinforcement parameters:
// named-object dictionary "KRV_RCPARAMDICT", entry "KRV_RCPARAMETERS". It
// holds no data of its own; its record is the parameters' record of the
// database that owns it.
#include "tekoralb_export.h"

#include "db/dbobject.h"
#include "rx/rxboiler.h"

class TEKORALB_EXPORT KRV_CDictRcParam : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(KRV_CDictRcParam);

  KRV_CDictRcParam() = default;
  ~KRV_CDictRcParam() override = default;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
};

// Names of the parameters' entries in the named-object dictionary.
constexpr const wchar_t* kKrvRcParamDict = L"KRV_RCPARAMDICT";
constexpr const wchar_t* kKrvRcParameters = L"KRV_RCPARAMETERS";
