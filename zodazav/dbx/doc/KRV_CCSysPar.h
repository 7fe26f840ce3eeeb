#pragma once
// KRV_CCSysPar: the system parameters of one project database of an older
// drawing, kept below "MARVEXON" → database name → "SYSTEM" → "SYST", filed
// whole in DWG and DXF; and the system codes derived from its system type.
#include "zodazav_export.h"

#include "doc.h"

#include "db/dbobject.h"
#include "rx/rxboiler.h"

#include <string>

struct ZODAZAV_EXPORT ccsys {
  wchar_t path[261] = {};
  wchar_t unfiledPath[261] = {};
  wchar_t projectName[73] = {};
  krv::SYSTEM system = krv::RAUM;
  krv::ZUSTAND zustand = krv::ZUSTAND_0;
  Adesk::Int32 anzkn = 0;
  Adesk::Int32 maxkn = 0;
  Adesk::Int32 iachs = 0;
  Adesk::Int32 igdiv = 10000;
  Adesk::Int32 option1 = 0;
  Adesk::Int32 norm = 0;
  double real1 = 0.0;
  Adesk::Int32 flag1 = 0;
  Adesk::Int32 flag2 = 0;
  double real2 = 0.0;
  Adesk::Int32 mode = 0;
  Adesk::Int32 option2 = 0;
  char codeName[16] = {};
  char codeCategory[16] = {};
  Adesk::Int32 codeNation = 0;
  Adesk::Int32 option3 = 0;
  std::wstring versionRead;
  std::wstring versionWritten;
  Adesk::Int32 option4 = 2;
  Adesk::Int32 unfiled[6] = {};
  Adesk::Int32 option5 = 0;

  // codeName from norm for the design codes of older drawings; codeCategory
  // emptied.
  void oldCodeNameFromNorm();
};

class ZODAZAV_EXPORT KRV_CCSysPar : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(KRV_CCSysPar);

  static const Adesk::Int32 kMarker = 123456789;
  static const Adesk::Int32 kVersion = 7;

  KRV_CCSysPar();
  explicit KRV_CCSysPar(const ccsys& data);
  ~KRV_CCSysPar() override;
  KRV_CCSysPar& operator=(const KRV_CCSysPar& other);

  void getData(ccsys& data) const;
  void setData(const ccsys& data);

  static int get_igres(krv::SYSTEM system);
  static int get_iprob(krv::SYSTEM system, krv::ZUSTAND zustand, int options);

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
  ccsys m_data;
};
