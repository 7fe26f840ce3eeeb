#pragma once
// KRV_CWzqQuadLoad: the load on a finite-element quad with four values of
// its own; the first is also the uniform value, and setting it sets all
// four. Its figure is the extension's: without one a quad load shows
// nothing.
#include "KRV_CQuilmarLoad.h"

class QUILMAR_EXPORT KRV_CWzqQuadLoad : public KRV_CQuilmarLoad {
public:
  ACRX_DECLARE_MEMBERS(KRV_CWzqQuadLoad);

  static constexpr Adesk::UInt16 kVersion = 3;

  KRV_CWzqQuadLoad();
  ~KRV_CWzqQuadLoad() override;

  double loadValue1() const;
  double loadValue2() const;
  double loadValue3() const;
  double loadValue4() const;
  // Sets all four values; each setter changes nothing while undo or redo
  // runs.
  Acad::ErrorStatus setLoadValue1(double value);
  Acad::ErrorStatus setLoadValue2(double value);
  Acad::ErrorStatus setLoadValue3(double value);
  Acad::ErrorStatus setLoadValue4(double value);

  Acad::ErrorStatus subOpen(AcDb::OpenMode mode) override;
  Acad::ErrorStatus subClose() override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  // The common part, then the four values when the record has them.
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  // The extension's class id; eOk and the id untouched without one.
  Acad::ErrorStatus subGetClassID(CLSID* classId) const override;

  krv::ColourRGBA get_vis_color(krv::UseSystem& system) const override;
  // Always a point distribution.
  krv::elem::LoadDistribution getLtDistribution() const override;
  KRV_CQuilmarLoadARX* getProtocolExtension() const override;
  // The common properties, and the four values of another quad load.
  void copyPropertiesFrom(const KRV_CWzqLoadBase& source) override;

  static KRV_CQuilmarLoadARX* getProtExt();
  static void setProtExt(KRV_CQuilmarLoadARX* protExt);

  static KRV_CQuilmarLoadARX* ms_pProtocolExtension;

private:
  double m_loadValue1 = 10.0;
  double m_loadValue2 = 10.0;
  double m_loadValue3 = 10.0;
  double m_loadValue4 = 10.0;
  char m_reservedByte = 0;
  KRV_CBinaryChunk<char> m_reservedChunk{&m_reservedByte};
};
