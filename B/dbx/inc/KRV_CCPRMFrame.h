#pragma once
// A detail frame: the closed outline drawn around a reinforcement detail in
// which distribution bars are counted per running metre. It carries the
// detail's name, the ids of the layings laid in it, the text style and the
// placement of its label. Every drawing keeps the list of its frames that
// lie in model space.
#include "KRV_CCPRMFrame2ARX.h"
#include "KRV_CStyleSub.h"
#include "tekoralb_export.h"

#include "KRV_CMDIDataManager.h"

#include "db/dbpline.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"
#include "rx/rxboiler.h"
#include "win/cstring.h"

#include <map>
#include <set>

class TEKORALB_EXPORT KRV_CCPRMFrame : public AcDbPolyline {
public:
  ACRX_DECLARE_MEMBERS(KRV_CCPRMFrame);

  static constexpr Adesk::Int32 kCurrentVersion = 1200;
  static constexpr Adesk::Int32 kEndMarker = 48664173;

  using FrameSet = std::set<KRV_CCPRMFrame*>;
  using LayingIds = std::set<AcDbObjectId>;

  // A closed copy of the outline, vertex by vertex, named `detail`.
  KRV_CCPRMFrame(const AcDbPolyline& outline, const CString& detail);
  // Leaves its drawing's frame list.
  ~KRV_CCPRMFrame() override;

  const CString& getStrDetail() const { return m_strDetail; }
  const LayingIds& getAddedCPRMLayings() const { return m_AddedCPRMLayings; }
  // For the companion application, which fills the laying ids; asserts
  // write access.
  LayingIds& getAddedCPRMLayingsNc();
  const KRV_CStyleText& getStyleText() const { return m_StyleText; }
  void setStyleText(const KRV_CStyleText& style);
  const AcGeVector3d& getVecToBlock() const { return m_vecToBlock; }
  double getAngle4Block() const { return m_Angle4Block; }
  int isInABlock() const { return m_IsInABlock; }
  void setIsInABlock(int inABlock) { m_IsInABlock = inABlock; }
  // 0 when the owning block is model or paper space, 1 for any other block;
  // unchanged while the frame has no owner.
  int calcIsInABlock();

  static KRV_CCPRMFrame2ARX* getProtExt() { return ms_pProtExt; }
  static void setProtExt(KRV_CCPRMFrame2ARX* ext) { ms_pProtExt = ext; }
  static KRV_CCPRMFrameContextMenu* getContextMenu() { return ms_pCPRMFrameContextMenu; }
  static void setContextMenu(KRV_CCPRMFrameContextMenu* menu) { ms_pCPRMFrameContextMenu = menu; }

  // ---- the frame list of each drawing
  // Lists a frame of a database that lies in model space outside a block.
  static void addToFrameList(KRV_CCPRMFrame* frame);
  static void deleteFromFrameList(KRV_CCPRMFrame* frame);
  // The frames of the working drawing.
  static const FrameSet& getAllCPRMFrames();
  // A listed frame of the frame's drawing with the same detail name (letter
  // case counts), possibly the frame itself; null when there is none.
  static KRV_CCPRMFrame* existFrameWithSameDetail(KRV_CCPRMFrame* frame);
  // Whether a vertex of the frame lies inside another listed frame of the
  // working drawing, or a vertex of that frame inside this one.
  static bool frameOverlaps(const KRV_CCPRMFrame* frame);

  // ---- filing
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  static KRV_CDocData<FrameSet> ms_AllCPRMFramesMDI;

private:
  // The in-a-block rule on the name of the owning block.
  void takeBlockName();

  CString m_strDetail;
  LayingIds m_AddedCPRMLayings;
  KRV_CStyleText m_StyleText;
  AcGeVector3d m_vecToBlock;
  double m_Angle4Block;
  char m_Reserved;
  int m_IsInABlock;
  std::map<AcDbObjectId, AcGePoint3d> m_TextPosMap;
  std::map<AcDbObjectId, AcGeVector3d> m_TextDirMap;

  static KRV_CCPRMFrame2ARX* ms_pProtExt;
  static KRV_CCPRMFrameContextMenu* ms_pCPRMFrameContextMenu;
};
