#pragma once
// KRV_CQuilmarBoundaryLoad: the load on a finite-element boundary between a
// start node and an end node. Its figure and its load-type text are the
// extension's: without one a boundary load shows nothing.
#include "KRV_CQuilmarLoad.h"

class QUILMAR_EXPORT KRV_CQuilmarBoundaryLoad : public KRV_CQuilmarLoad {
public:
  ACRX_DECLARE_MEMBERS(KRV_CQuilmarBoundaryLoad);

  static constexpr Adesk::UInt16 kVersion = 1;

  KRV_CQuilmarBoundaryLoad();
  ~KRV_CQuilmarBoundaryLoad() override;

  AcDbObjectId getStartNode() const;
  AcDbObjectId getEndNode() const;
  // Any id is taken; nothing changes while undo or redo runs.
  void setStartNode(const AcDbObjectId& node);
  void setEndNode(const AcDbObjectId& node);

  Acad::ErrorStatus subOpen(AcDb::OpenMode mode) override;
  Acad::ErrorStatus subClose() override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  // Answers status 1 in every case, with or without an extension: a
  // boundary load hands out no class id.
  Acad::ErrorStatus subGetClassID(CLSID* classId) const override;

  krv::ColourRGBA get_vis_color(krv::UseSystem& system) const override;
  KRV_CQuilmarLoadARX* getProtocolExtension() const override;
  // The extension's figure; nothing without one.
  void drawBoundaryLoad(AcGiWorldDraw* draw) override;
  // The extension's boundary-load text; nothing without one.
  void drawLoadTypeText(AcGiWorldDraw* draw, double value, const AcGePoint3d& position) const override;
  using KRV_CQuilmarLoad::drawLoadTypeText;

  static KRV_CQuilmarLoadARX* getProtExt();
  static void setProtExt(KRV_CQuilmarLoadARX* protExt);

  static KRV_CQuilmarLoadARX* ms_pProtocolExtension;

private:
  // Has the node links read checked once the drawing is read.
  void takeNodeLinks();

  Adesk::Int32 m_spareValue = 0;
  AcDbObjectId m_startNode;
  AcDbObjectId m_endNode;
  char m_reservedByte = 0;
  KRV_CBinaryChunk<char> m_reservedChunk{&m_reservedByte};
};
