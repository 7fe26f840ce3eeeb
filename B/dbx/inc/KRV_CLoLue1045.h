#pragma once
// Lap-length settings after DIN 1045, kept in the drawing's reinforcement
// parameters. The system stores, copies and files the values; the
// companion application reads them.
#include "tekoralb_export.h"

#include "krvrxuti_dbx.h"

#include "acadstrc.h"

class AcDbDwgFiler;
class AcDbDxfFiler;

struct TEKORALB_EXPORT KRV_CLoLue1045 {
  Adesk::Int32 m_Int1 = 0;
  Adesk::Int32 m_Int2 = 0;
  double m_Dbl1 = 500.0;
  Adesk::Int32 m_Int3 = 0;
  Adesk::Int32 m_Int4 = 0;
  double m_Dbl2 = 1.0;
  Adesk::Int32 m_Int5 = 0;
  Adesk::Boolean m_Bool1 = 0;
  Adesk::Int32 m_Int6 = 0;
  Adesk::Boolean m_Bool2 = 0;
  double m_Dbl3 = 0.0;
  unsigned char m_Reserve = 0;
  KRV_CBinaryChunk<unsigned char> m_ReserveChunk{&m_Reserve};

  KRV_CLoLue1045() = default;
  KRV_CLoLue1045(const KRV_CLoLue1045& other) { *this = other; }
  KRV_CLoLue1045& operator=(const KRV_CLoLue1045& other);

  // version: that of the enclosing parameters record.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer, long version);
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer, long version);
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;
};
