#pragma once
// KRV_CQuilmarNodeLoad: the load on one finite-element node, a single load
// whose point may lie off the node by an eccentric offset, held in the
// project database's global axes and turned into drawing axes when drawn.
#include "KRV_CQuilmarLoad.h"

class QUILMAR_EXPORT KRV_CQuilmarNodeLoad : public KRV_CQuilmarLoad {
public:
  ACRX_DECLARE_MEMBERS(KRV_CQuilmarNodeLoad);

  static constexpr Adesk::UInt16 kVersion = 2;

  KRV_CQuilmarNodeLoad();
  ~KRV_CQuilmarNodeLoad() override;

  AcGeVector3d getExcentricOffset() const;
  // Changes nothing while undo or redo runs.
  void setExcentricOffset(const AcGeVector3d& offset);

  Acad::ErrorStatus subOpen(AcDb::OpenMode mode) override;
  Acad::ErrorStatus subClose() override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  // The extension's class id; eOk and the id untouched without one.
  Acad::ErrorStatus subGetClassID(CLSID* classId) const override;

  krv::ColourRGBA get_vis_color(krv::UseSystem& system) const override;
  KRV_CQuilmarLoadARX* getProtocolExtension() const override;
  // The common properties, and the offset of another node load.
  void copyPropertiesFrom(const KRV_CWzqLoadBase& source) override;

  static KRV_CQuilmarLoadARX* getProtExt();
  static void setProtExt(KRV_CQuilmarLoadARX* protExt);

  static KRV_CQuilmarLoadARX* ms_pProtocolExtension;

private:
  AcGeVector3d m_excentricOffset{0.0, 0.0, 0.0};
  char m_reservedByte = 0;
  KRV_CBinaryChunk<char> m_reservedChunk{&m_reservedByte};
};
