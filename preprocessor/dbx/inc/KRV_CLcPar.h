#pragma once
// KRV_CLcPar: the parameters of one load case of the structural model, kept
// in the drawing as one fixed record and filed in DWG and DXF.
#include "marvexon_export.h"

#include "adesk.h"
#include "db/dbobject.h"
#include "rx/rxboiler.h"

// The load-case record, fields in their declaration order.
struct LC {
  Adesk::Int32 iNb;       // load-case number
  double dExtra;          // further value
  double dPsi0;
  double dPsi1;
  double dPsi2;
  double dXFac;           // factor in X
  double dYFac;           // factor in Y
  double dZFac;           // factor in Z
  double dFavourFac;      // favourable factor
  double dUnfavourFac;    // unfavourable factor
  wchar_t szName[44];     // zero-terminated load-case name
  Adesk::Int16 sCode;     // code of the record, older form
  Adesk::Boolean bFlag;
  double dPsi12;
  Adesk::Int32 iCode;     // code, in place of sCode
  Adesk::Int32 iCode2;    // second code
};

// The form in which callers hand the record in and out.
using LF = LC;

class MARVEXON_EXPORT KRV_CLcPar : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(KRV_CLcPar);

  static constexpr Adesk::Int32 kVersion = 4;
  static constexpr Adesk::Int32 kEndMarker = 30071996;
  // Longest name stored whole; a longer one keeps one character less.
  static constexpr int kMaxWholeName = 32;

  // A new record is all zeros.
  KRV_CLcPar();
  explicit KRV_CLcPar(const LC& record);
  KRV_CLcPar(const KRV_CLcPar& other);
  KRV_CLcPar& operator=(const KRV_CLcPar& other);
  ~KRV_CLcPar() override;

  void getData(LF& out) const;
  void setData(const LF& in);
  // One debug assertion for every field outside its range; changes nothing.
  void check() const;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // Stores a name by the length rule of the readers: one of at most
  // kMaxWholeName characters whole, a longer one cut to kMaxWholeName - 1.
  static void storeName(LC& record, const wchar_t* name);

private:
  LC m_lcPar;
};
