#pragma once
// The single-bar view: one bar, or a bundle of up to three bars, of a
// laying. It is the lowest view of a barmark's laying tree (barmark,
// laying-line view, set-of-bars view, single-bar view). A polyline of one
// point stands for a bar seen in cut; any other polyline for a drawn bar.
// The view keeps little of its own: laying type, style, stage of
// construction and spiral data come from the laying-line view above its
// parent, what is shown from the flags of its parent set-of-bars view.
#include "tekoralb_export.h"

#include "KRV_CLayingBase.h"
#include "KRV_CRcEnums.h"

#include "ge/gevec3d.h"
#include "db/dbgrip.h"

#include <set>
#include <vector>

class KRV_CRcSLView;
class KRV_CRcSoBView;
class KRV_CSpiralData;
class KRV_VUVTransactionManager;

class TEKORALB_EXPORT KRV_CRcSBView : public KRV_CLayingBase {
public:
  ACRX_DECLARE_MEMBERS(KRV_CRcSBView);

  // Records older than these lack the field.
  static constexpr long kVersionBundles = 200;      // bars in the bundle
  static constexpr long kVersionReestablish = 805;  // re-establish flag

  // Made by the companion application, which also gives the view its
  // parent; the host's factory passes the defaults.
  KRV_CRcSBView(ViewType type = kUndefined, const AcGePoint3d& ptInsert = AcGePoint3d::kOrigin, double angle = 0.0,
                KRV_CBarMark* barMark = nullptr, KRV_CNBEnums::KindOfBlock kind = KRV_CNBEnums::KindOfBlock(0));
  ~KRV_CRcSBView() override;

  // ---- the record: laying-base part, then the own fields. A record older
  // than kVersionTree with more than two vertices is an old spiral and waits
  // in the working drawing's register for correctOldSpirals. Reading DXF
  // puts the insertion point on the polyline's start point.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  // The host entity's answer: single-bar views have no class id of their own.
  Acad::ErrorStatus subGetClassID(CLSID* pClsid) const override;

  // ---- the tree
  // The parent set-of-bars view, open for read / write (erased included);
  // null without one, for a proxy or another kind of object.
  const KRV_CRcSoBView* getParentView() const;
  KRV_CRcSoBView* getParentViewNc();
  // The barmark of the laying, through the parent; null without a parent.
  const KRV_CBarMark* getBarMark() const override;
  KRV_CBarMark* getBarMarkNc() override;

  // The laying-line view above the parent; null without a parent.
  const KRV_CRcSLView* getRcSLView() const override;
  KRV_CRcSLView* getRcSLViewNc() override;
  // The index of this bar in the whole laying: the bars of the set-of-bars
  // views before the parent, plus this view's index in the parent.
  int getChildIndexWL() const;

  // ---- what the laying-line view keeps for the whole laying
  const AcDbObjectId& getRcStyleId() const override;
  const KRV_CRcStyle* getRcStyle() const override;
  KRV_CRcStyle* getRcStyleNc() override;
  void setRcStyle(const CString& name) override;
  void setRcStyleId(const AcDbObjectId& id) override;
  int getSoCId() const override;
  void setSoCId(int id, int addNr) override;
  const KRV_CSpiralData* getSpiralData() const override;
  // The bars in the bundle; the arguments are not used.
  double getRealNumberOfBars(int withAreaAndStage, int withLayingMultiplier, const CString& text,
                             int flag) const override;

  // The start of the view's drawing: nothing while the companion
  // application suppresses drawing, a layout is exported or the view is
  // erased.
  void commonDraw(AcGiCommonDraw* draw) override;

  // A single-bar view has no label block of its own: the origin.
  AcGePoint3d getPt4TextBlock() override;
  AcGePoint3d startPoint() const { return m_ptInsert; }
  // TRUE while the view is not erased.
  Adesk::Boolean isToDelete() const override;

  // ---- own data
  int getDrawS1Line() const { return m_DrawS1Line; }
  void setDrawS1Line(int draw);
  int getReestablish() const { return m_Reestablish; }
  Adesk::Int16 getNrOfBarBundle() const { return m_Nr4BarBundles; }
  void setNr4BarBundles(Adesk::Int16 count);
  // Raw up-bending symbol vectors, unrotated and in units of the scale
  // correction; index 0 at the insertion point, 1 at the end point.
  const AcGeVector3d& getSym4UpBendingRaw(int i) const { return m_Sym4UpBending[i != 0 ? 1 : 0]; }
  void setSym4UpBendingRaw(int i, const AcGeVector3d& v) { m_Sym4UpBending[i != 0 ? 1 : 0] = v; }
  // While set, the leader line of a cut is not drawn; settable on a view
  // open for read.
  void cDrawNoArrow(int noArrow) const { m_NoArrow = noArrow; }
  int getNoArrow() const { return m_NoArrow; }

  // ---- old spirals: views of records older than kVersionTree whose
  // polyline holds the spiral; they are rebuilt once the drawing is open.
  // The load reactor calls correctOldSpirals with the opened drawing as the
  // working drawing: every registered spiral laying view is corrected and
  // the register is emptied.
  static void correctOldSpirals();
  // Rebuilds the parent's spiral child from the barmark's spiral data.
  void correctOldSpiral();
  // The working drawing's register (views read, not yet corrected).
  static std::set<KRV_CRcSBView*>& getOldSpirals();

  // A cut view whose polyline is one point away from the insertion point
  // is moved onto it.
  void checkStartPoint();
  // The closed rectangle around a spiral seen from the side: along the
  // chord from the first to the last vertex, as wide on each side as
  // vertex 1 lies off the chord; pts[4] repeats pts[0].
  void getSpiralCornerPts(AcGePoint3d pts[5]) const;

  // ---- drawing. A cut is a circle and a marker of the style's cut-marker
  // kind at the insertion point (two or three of them for a bundle, a
  // second one at the end point of a double shear); a drawn bar is its
  // polyline or a band as wide as the real bar. Every member answers 1.
  void subViewportDraw(AcGiViewportDraw* draw) override;
  // The bar of a laying that is not a cut laying.
  int commonDrawBar(AcGiCommonDraw* draw);
  int cDrawCutDisplay(AcGiCommonDraw* draw, const AcGePoint3d& pt);
  int cDrawS1CutDisplay(AcGiCommonDraw* draw);
  int cDrawCutMarker(AcGiCommonDraw* draw, const AcGePoint3d& pt, double r);
  int cDrawSBRect(AcGiCommonDraw* draw, const AcGePoint3d& pt, AcGePoint3d corners[5]);
  int cDrawDoubleShear(AcGiCommonDraw* draw, double r);
  int cDrawAsSquare(AcGiCommonDraw* draw);
  // The leader from the parent's arrow or label towards the cut.
  int cDrawArrow4S1(AcGiCommonDraw* draw);
  // An open arrow from the cut (0) or the end point (1) along the symbol.
  int cDrawSym4UpBending(AcGiCommonDraw* draw, int i);
  // Symbol i scaled by the scale correction and turned by the view's angle.
  AcGeVector3d getSym4UpBending(int i) const;
  // The radius a cut of that bar diameter (millimetres) is drawn with: the
  // bar's, but never below half the style's minimum diameter.
  double getCutRadius(AcGiCommonDraw* draw, double diameter) const;

  // ---- queries
  // Shown in cut: the parent shows its bars in cut, or the polyline is a
  // single point (fewer than two vertices, or two equal ones).
  Adesk::Boolean cutDisplay() const;
  // Whether the bar is drawn in the viewport of the draw context.
  Adesk::Boolean isVisibleInVP(AcGiCommonDraw* draw, KRV_CRcEnums::LayingType type) const;
  // The distance from start to end point in units of the scale correction.
  double getLengthInM() const;
  // The view itself when it is not shown in cut.
  void getAllBV1SB(std::set<const KRV_CViewObject*>& views) const override;
  // The view itself when it lies in the extents, its leader left out.
  void barsInExtents(std::vector<KRV_CViewObject*>& bars, const AcDbExtents& ext) const override;

  // ---- host requests left to the companion application; without it the
  // view cannot be moved, has no grips and audits clean.
  Acad::ErrorStatus audit(AcDbAuditInfo* info) override;
  void infoEdit() override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize, const int gripSize,
                                     const AcGeVector3d& curViewDir, const int bitflags) const override;
  // No grip points in this form.
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus getGripStretchPoints(AcDbGripDataPtrArray& grips, double curViewUnitSize, int gripSize,
                                         const AcGeVector3d& curViewDir, int bitflags, int stretch) const;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                        const int bitflags) override;
  using AcDbPolyline::subMoveGripPointsAt;
  // Moving a view of the drawing by nothing changes nothing.
  Acad::ErrorStatus moveGripStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset, int stretch);
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& stretchPoints) const override;
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  // The node snap of a straight drawn bar adds the ends of the lap zones.
  using KRV_CViewObject::subGetOsnapPoints;
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                      const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                      const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                      AcDbIntArray& geomIds) const override;
  // The laying, the position, the laying type, the style, start and end
  // point and the layer.
  void subList() const override;
  // Asserts the view's own data, then the laying base's and the view
  // object's, while DebugCheckActive is set and no undo or redo runs. A
  // drawn bar's insertion point moves onto its start point.
  void check() const;

  // Kept for the companion application, per drawing (the working one).
  static int getRedrawOnDelete();
  static void setRedrawOnDelete(int redraw);

private:
  // The fields after the laying-base part, by record version.
  void readOwnDwg(AcDbDwgFiler* filer, long version);
  void readOwnDxf(AcDbDxfFiler* filer, long version);
  // After reading a record older than kVersionTree with more than two
  // vertices: the view joins the working drawing's register.
  void noteOldSpiral(long version);
  // The view open for write: itself when it is, else opened through trans.
  KRV_CRcSBView* writableSelf(KRV_VUVTransactionManager& trans);
  // A view that goes away leaves every register it is in.
  static void forgetOldSpiral(KRV_CRcSBView* view);

  Adesk::Int32 m_DrawS1Line = 1;
  Adesk::Int32 m_Reestablish = 1;
  AcGeVector3d m_Sym4UpBending[2];
  Adesk::Int16 m_Nr4BarBundles = 1;
  char m_SBReserveByte = 0;
  mutable Adesk::Int32 m_NoArrow = 0;
  // The set-of-bars view the draw going on found for the parent id.
  mutable KRV_CDrawFound<const KRV_CRcSoBView> m_DrawnParent;

  static KRV_CDocData<std::set<KRV_CRcSBView*>> ms_OldSpirals;
  static KRV_CDocData<int> ms_RedrawOnDelete;
};
