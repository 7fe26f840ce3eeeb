#pragma once
// KRV_CQuilmarTruss: the truss element: a line element with a cross-section index
// and a prestress force.
#include "KRV_CQuilmarLinear.h"

class QUILMAR_EXPORT KRV_CQuilmarTruss : public KRV_CQuilmarLinear {
public:
  ACRX_DECLARE_MEMBERS(KRV_CQuilmarTruss);

  static constexpr Adesk::UInt16 kVersion = 1;

  KRV_CQuilmarTruss();
  ~KRV_CQuilmarTruss() override;

  Adesk::UInt32 getCrossSectionIndex() const;
  // The setters change nothing while undo or redo runs.
  void setCrossSectionIndex(Adesk::UInt32 index);
  double getPrestressForce() const;
  void setPrestressForce(double force);

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
  Adesk::UInt32 m_crossSectionIndex = 1;
  double m_prestressForce = 0.0;
  char m_reservedByte = 0;
  KRV_CBinaryChunk<char> m_reservedChunk{&m_reservedByte};
};
