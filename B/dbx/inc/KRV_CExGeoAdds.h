#pragma once
// The geometry of an extract: the bar diameter, the bending-shape code and
// the hook values that records before 1200 carried. Filed inside the record
// of the object that holds it, which hands its own record version to the
// readers.
#include "tekoralb_export.h"

#include "KRV_CHookValues.h"
#include "KRV_CNBEnums.h"
#include "krvrxuti_dbx.h"

#include "acadstrc.h"
#include "adesk.h"

class AcDbDwgFiler;
class AcDbDxfFiler;
class KRV_CExDimAdds;

class TEKORALB_EXPORT KRV_CExGeoAdds {
public:
  KRV_CExGeoAdds() = default;
  // Copies every value but the reserved byte.
  KRV_CExGeoAdds(const KRV_CExGeoAdds& other);
  KRV_CExGeoAdds& operator=(const KRV_CExGeoAdds& other);
  ~KRV_CExGeoAdds() = default;

  // Gives the class run-time type information for the cross-casts.
  virtual void dummy();

  // 1 when shape and diameter are equal (the diameter exactly), else 0.
  int operator==(const KRV_CExGeoAdds& other) const;
  int operator!=(const KRV_CExGeoAdds& other) const;

  const double& getStDiam() const { return m_StDiam; }
  KRV_CNBEnums::ShapeForm getShape() const { return static_cast<KRV_CNBEnums::ShapeForm>(m_Shape); }
  void setShape(KRV_CNBEnums::ShapeForm shape) { m_Shape = shape; }
  const KRV_CHookValues& getHookValues() const { return m_HookValues; }

  // The dimension part of the same extract; null unless this is the
  // geometry part of a KRV_CExtractAdds.
  const KRV_CExDimAdds* getExDimAdds() const;
  KRV_CExDimAdds* getExDimAddsNc();

  // version: that of the enclosing record.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer, const long& version);
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer, const long& version);
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;

  double m_StDiam = 0.0;  // bar diameter, millimetres
  KRV_CHookValues m_HookValues;  // read from records 111 to 1199, never written
  Adesk::Int32 m_Shape = KRV_CNBEnums::kNoShape;
  unsigned char m_ReservedByte = 0;
  KRV_CBinaryChunk<unsigned char> m_Reserved{&m_ReservedByte};
};
