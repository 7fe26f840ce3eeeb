#pragma once
// KRV_CObjDesignPar: a drawing object that keeps one design-parameter record
// with a short number, for applications outside this module. Filed in DWG;
// DXF holds only the host's object part.
#include "marvexon_export.h"

#include "adesk.h"
#include "db/dbobject.h"
#include "krvrxuti_dbx.h"
#include "rx/rxboiler.h"

// The design parameters, copied as a whole; fields in their filing order.
struct KRV_DESIGN_PAR {
  Adesk::Int32 bFlag1;
  Adesk::Int32 bFlag2;
  Adesk::Int32 bFlag3;
  double dValues[26];  // 1..10 from version 1, 11..14 from 2, 15..26 from 4
};

class MARVEXON_EXPORT KRV_CObjDesignPar : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(KRV_CObjDesignPar);

  static constexpr Adesk::Int16 m_Version = 4;

  // Number 0 and a record of zeros.
  KRV_CObjDesignPar();
  // Keeps the low 16 bits of `number`.
  KRV_CObjDesignPar(long number, const KRV_DESIGN_PAR& record);
  ~KRV_CObjDesignPar() override;

  void getDesignPar(KRV_DESIGN_PAR& out) const;
  void setDesignPar(const KRV_DESIGN_PAR& in);
  Adesk::Int16 getGnr() const;

  // A record newer than version 4 answers eDwgObjectImproperlyRead.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
  Adesk::Int16 m_number = 0;
  KRV_DESIGN_PAR m_record{};
  unsigned char m_reserved = 0;
  KRV_CBinaryChunk<unsigned char> m_reservedChunk{&m_reserved};
};
