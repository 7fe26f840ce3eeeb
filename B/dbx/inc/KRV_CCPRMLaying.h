#pragma once
// A run of distribution bars inside a detail frame: a polyline of one
// segment (straight or an arc) beside which the laying draws its group line
// with end symbols and a text of the frame's detail name and the laying's
// length in running metres. Editing belongs to the companion application,
// which registers KRV_CCPRMLaying2ARX; without it the laying keeps fixed
// answers so that a drawing still loads, shows and saves.
#include "KRV_CCPRMLaying2ARX.h"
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

class AcGiCommonDraw;
class AcGiTextStyle;
class KRV_CCPRMFrame;

class TEKORALB_EXPORT KRV_CCPRMLaying : public AcDbPolyline {
public:
  ACRX_DECLARE_MEMBERS(KRV_CCPRMLaying);

  static constexpr Adesk::Int32 kCurrentVersion = 1200;
  static constexpr Adesk::Int32 kEndMarker = 48664173;

  using FrameSet = std::set<const KRV_CCPRMFrame*>;

  KRV_CCPRMLaying(const AcDbObjectId& frameId, int onlyTemporary, double angle4Block);
  // What the host builds before it reads a laying: no frame, not temporary.
  KRV_CCPRMLaying();
  ~KRV_CCPRMLaying() override;

  // ---- accessors
  int getDisplayLength() const { return m_DisplayLength; }
  void setDisplayLength(int display) { m_DisplayLength = display; }
  double getDist2Groupline() const { return m_Dist2Groupline; }
  void setDist2Groupline(double dist) { m_Dist2Groupline = dist; }
  double getLayingWidth() const { return m_LayingWidth; }
  void setLayingWidth(double width) { m_LayingWidth = width; }
  double getLengthOnly() const { return m_LengthOnly; }
  // Keeps the length non-negative.
  void setLengthOnly(double length);
  int getOnlyTemporary() const { return m_OnlyTemporary; }
  void setOnlyTemporary(int onlyTemporary) { m_OnlyTemporary = onlyTemporary; }
  int isInABlock() const { return m_IsInABlock; }
  void setIsInABlock(int inABlock) { m_IsInABlock = inABlock; }
  // 0 when the owning block is model or paper space, 1 for any other block;
  // unchanged while the laying has no owner.
  int calcIsInABlock();
  double getAngle4Block() const { return m_Angle4Block; }
  const AcGeVector3d& getVecToBlock() const { return m_vecToBlock; }
  const KRV_CStyleText& getStyleText() const { return m_StyleText; }
  void setStyleText(const KRV_CStyleText& style) { m_StyleText = style; }
  KRV_CStyleLine getStyleGroupline() const { return m_StyleGroupline; }
  void setStyleGroupline(const KRV_CStyleLine& style) { m_StyleGroupline = style; }
  const AcDbObjectId& getFrameId() const { return m_FrameId; }
  double getVpTextCorrection() const { return m_VpTextCorrection; }

  // The laying's frame opened for read (erased ones too) through the
  // drawing's transaction manager; null without a frame id, for an object
  // that cannot be opened, a proxy or another class. Valid while the
  // caller's own transaction or open keeps the frame available.
  const KRV_CCPRMFrame* getFrameObj() const;

  static KRV_CCPRMLaying2ARX* getProtExt() { return ms_pProtExt; }
  static void setProtExt(KRV_CCPRMLaying2ARX* ext) { ms_pProtExt = ext; }
  static KRV_CCPRMLayingContextMenu* getContextMenu() { return ms_pCPRMLayingContextMenu; }
  static void setContextMenu(KRV_CCPRMLayingContextMenu* menu) { ms_pCPRMLayingContextMenu = menu; }

  // Frames of the working drawing the companion application redraws later:
  // a frame of another drawing or in a block is not taken.
  static void addCollected4Redraw(const KRV_CCPRMFrame* frame);
  static const FrameSet& getCollected4Redraw();
  static void clearCollected4Redraw();

  // ---- geometry
  // Builds into the empty polyline the group line: the laying's segment
  // moved sideways by the group-line distance (an arc segment: the arc of
  // that radius about the same centre), with the laying's bulge. A laying
  // whose ends coincide gets one vertex at its start while it displays its
  // length, else none. 1 when a group line was built.
  int getGroupline(AcDbPolyline& groupline) const;
  // The four corners of the width outline on the side away from the group
  // line; 1 unless the group line is an arc.
  int getAdditionalLayingPts(AcGePoint3d* pts, const AcDbPolyline& groupline) const;
  // The length in running metres (plotted units): the measured length, times
  // the multiplier of the area that holds the start (useMultiplier), the
  // stored length standing in for a measured length of 0 (useLengthOnly).
  double getLength(int useMultiplier, int useLengthOnly) const;
  // The direction at the curve parameter, from the arbitrary x axis of the
  // normal about the normal, in [0, 2pi); in the UCS with toUcs.
  double getAngle(int toUcs, double param) const;
  // The frame's detail name, followed by the length and the unit text when
  // the length is shown or nothing was measured.
  CString getText2Display() const;

  // ---- drawing
  // The laying's text style with its drawn text size.
  void getTextStyle(AcGiTextStyle& style, AcGiCommonDraw* draw) const;
  // The insertion point of the text beside the group line, centred on its
  // middle and kept readable; the text direction and the normal to draw it
  // with come out. The draw context may be null.
  AcGePoint3d getPtText(AcGeVector3d& textDir, AcGiTextStyle& style, const CString& text, AcGeVector3d& normal,
                        AcGiCommonDraw* draw, const AcDbPolyline& groupline) const;
  // The laying, its outline, the group line with its end symbols and the
  // text.
  void commonDraw(AcGiCommonDraw* draw, const AcDbPolyline& groupline);
  void drawGroupline(AcGiCommonDraw* draw, const AcDbPolyline& groupline) const;
  // Places the text for the viewport (not while plotting or saving, which
  // draw it where the screen showed it last) and draws it.
  void drawText(AcGiCommonDraw* draw, const AcDbPolyline& groupline, AcGiTextStyle& style) const;
  // An arrowhead pointing outwards and a cross tick at each end of the group
  // line, sized by the text size.
  void drawArrows(AcGiCommonDraw* draw, double textSize, const AcDbPolyline& groupline) const;
  // The symbol at end `index` of pts, turned by angle; tick is work space.
  void drawOneArrow(AcGiCommonDraw* draw, int index, const AcGePoint3d* pts, AcGeVector3d& tick,
                    const AcGeVector3d& barb1, const AcGeVector3d& barb2, double angle) const;

  // Asserts the invariants of the laying and its registration in its frame,
  // while DebugCheckActive is set and no undo or redo runs.
  void check() const;

  // ---- host overrides
  // Draws nothing here: every viewport is asked.
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
  void subViewportDraw(AcGiViewportDraw* viewportDraw) override;
  void saveAs(AcGiWorldDraw* mode, AcDb::SaveType st) override;
  // During "BREAK" the start point, status eNotApplicable, and a message on
  // every other call.
  using AcDbPolyline::getClosestPointTo;
  Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                      Adesk::Boolean extend = false) const override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  Acad::ErrorStatus audit(AcDbAuditInfo* info) override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus decomposeForSave(AcDb::AcDbDwgVersion version, AcDbObject*& replaceObj, AcDbObjectId& replaceId,
                                     Adesk::Boolean& exchangeXData) override;
  Acad::ErrorStatus subGetClassID(CLSID* pClsid) const override;
  Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                 Adesk::Boolean isPrimary = true) const override;
  Acad::ErrorStatus subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                   Adesk::Boolean isPrimary = true) const override;
  Adesk::Boolean isPlanar() const override;
  void subList() const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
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

  static KRV_CDocData<FrameSet> ms_Collected4Redraw;

private:
  AcDbObjectId m_FrameId;
  KRV_CStyleText m_StyleText;
  int m_DisplayLength;
  double m_Dist2Groupline;
  double m_LayingWidth;
  KRV_CStyleLine m_StyleGroupline;
  AcGeVector3d m_vecToBlock;
  double m_Angle4Block;
  double m_LengthOnly;
  char m_Reserved;
  double m_VpTextCorrection;
  int m_IsInABlock;
  int m_OnlyTemporary;
  mutable std::map<AcDbObjectId, AcGePoint3d> m_TextPosMap;
  mutable std::map<AcDbObjectId, AcGeVector3d> m_TextDirMap;
  // The normal the text was drawn with (turned where it would read from the
  // back), kept beside its place and direction.
  mutable std::map<AcDbObjectId, AcGeVector3d> m_TextNormalMap;

  static KRV_CCPRMLaying2ARX* ms_pProtExt;
  static KRV_CCPRMLayingContextMenu* ms_pCPRMLayingContextMenu;
};
