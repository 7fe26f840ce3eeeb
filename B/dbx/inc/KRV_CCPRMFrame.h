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
#include <vector>

class AcGiCommonDraw;
class KRV_CCPRMLaying;

class TEKORALB_EXPORT KRV_CCPRMFrame : public AcDbPolyline {
public:
  ACRX_DECLARE_MEMBERS(KRV_CCPRMFrame);

  static constexpr Adesk::Int32 kCurrentVersion = 1200;
  static constexpr Adesk::Int32 kEndMarker = 48664173;

  using FrameSet = std::set<KRV_CCPRMFrame*>;
  using LayingIds = std::set<AcDbObjectId>;

  // A closed copy of the outline, vertex by vertex, named `detail`.
  KRV_CCPRMFrame(const AcDbPolyline& outline, const CString& detail);
  // Leaves the frame list it is in.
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
  // The first frame of the working drawing's list whose outline holds the
  // point (on the outline does not count); null when none does.
  static KRV_CCPRMFrame* frameAt(const AcGePoint3d& pt);
  // A listed frame of the frame's drawing with the same detail name (letter
  // case counts), possibly the frame itself; null when there is none.
  static KRV_CCPRMFrame* existFrameWithSameDetail(KRV_CCPRMFrame* frame);
  // Whether a vertex of the frame lies inside another listed frame of the
  // working drawing, or a vertex of that frame inside this one.
  static bool frameOverlaps(const KRV_CCPRMFrame* frame);

  // ---- layings, lengths and the label
  // The n-th laying in the order of the ids, opened for read (erased ones
  // too) through the drawing's transaction manager; null past the last id,
  // for a gone object, a proxy or another class. Valid while the caller's
  // own transaction or open keeps it available.
  const KRV_CCPRMLaying* getLayingNr(size_t n) const;
  // The sum of the running lengths of the layings that open, each rounded
  // to two decimals first.
  double getLengthOfAllLayings() const;
  // Appends the running length of every laying that opens, unrounded.
  void getLengthOfEveryLaying(std::vector<double>& lengths) const;
  // The rounded lengths one by one in text order, equal ones counted
  // ("2*1.25+2.50"), followed by "=" and their sum when the frame holds more
  // than one laying id.
  CString getStrLengthsDemerged() const;
  // The label of this draw: the detail name, the lengths and the unit text;
  // a plot shows the name alone while the parameters say so.
  CString getText2Draw(AcGiCommonDraw* draw) const;
  // The label's place: the upper-left corner of the outline moved by the
  // label offset at the local scale, and its direction.
  void getPtText2Draw(AcGePoint3d& pos, AcGeVector3d& dir) const;
  // The same with the label offset given.
  void getPtText2Draw(AcGePoint3d& pos, AcGeVector3d& dir, const AcGeVector3d& toBlock) const;

  // Draws the outline (left out of plots while the parameters say so) and,
  // for a frame of the working drawing, the label: placed for the viewport
  // on screen, where the screen showed it last when plotting or saving. The
  // first draw places a new label half a text height above the corner.
  void commonDraw(AcGiCommonDraw* draw);

  // Asserts the invariants of the frame, its layings and the frame list,
  // for a frame of the working drawing while DebugCheckActive is set and no
  // undo or redo runs.
  void check() const;

  // ---- filing
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // ---- drawing: nothing in the world draw, every viewport is asked
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
  void subViewportDraw(AcGiViewportDraw* viewportDraw) override;
  void saveAs(AcGiWorldDraw* mode, AcDb::SaveType st) override;

  // ---- opening: a frame open for write may change its outline
  Acad::ErrorStatus subOpen(AcDb::OpenMode mode) override;
  Acad::ErrorStatus subClose() override;

  // ---- editing, through the companion application's interface
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
  using AcDbPolyline::subGetGripPoints;
  using AcDbPolyline::subMoveGripPointsAt;
  Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize, const int gripSize,
                                     const AcGeVector3d& curViewDir, const int bitflags) const override;
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                        const int bitflags) override;
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& stretchPoints) const override;
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus decomposeForSave(AcDb::AcDbDwgVersion version, AcDbObject*& replaceObj, AcDbObjectId& replaceId,
                                     Adesk::Boolean& exchangeXData) override;
  Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                 Adesk::Boolean isPrimary = true) const override;
  Acad::ErrorStatus subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                   Adesk::Boolean isPrimary = true) const override;
  Acad::ErrorStatus subGetClassID(CLSID* pClsid) const override;

  // ---- queries
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
  using AcDbPolyline::subGetOsnapPoints;
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                      const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                      const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                      AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect intType, AcGePoint3dArray& points,
                                     Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const override;
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect intType, const AcGePlane& projPlane,
                                     AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                     Adesk::GsMarker otherGsMarker) const override;
  // During "BREAK" the start point, status eNotApplicable, and a message on
  // every other call.
  using AcDbPolyline::getClosestPointTo;
  Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                      Adesk::Boolean extend = false) const override;
  void subList() const override;
  Adesk::Boolean isPlanar() const override;
  Acad::ErrorStatus getSpline(AcDbSpline*& spline) const override;
  Acad::ErrorStatus getStartParam(double& param) const override;

  static KRV_CDocData<FrameSet> ms_AllCPRMFramesMDI;

private:
  // What the index of frameAt() is told: a list changed; a frame opened
  // for write, or closed after it.
  static void frameListChanged();
  static void frameWriting(KRV_CCPRMFrame* frame, bool writing);

  // The in-a-block rule on the name of the owning block.
  void takeBlockName();
  // Has the layings read checked once the drawing is read.
  void takeLayingLinks();

  CString m_strDetail;
  LayingIds m_AddedCPRMLayings;
  KRV_CStyleText m_StyleText;
  AcGeVector3d m_vecToBlock;
  double m_Angle4Block;
  char m_Reserved;
  int m_IsInABlock;
  std::map<AcDbObjectId, AcGePoint3d> m_TextPosMap;
  std::map<AcDbObjectId, AcGeVector3d> m_TextDirMap;
  // The drawing whose frame list holds this frame, null while none does.
  // Kept apart from database(): a reader that hands a frame's place over
  // to a proxy takes the frame out of its drawing before deleting it.
  AcDbDatabase* m_listedIn = nullptr;

  static KRV_CCPRMFrame2ARX* ms_pProtExt;
  static KRV_CCPRMFrameContextMenu* ms_pCPRMFrameContextMenu;
};
