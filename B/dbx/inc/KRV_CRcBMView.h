#pragma once
// The bending-shape view of a barmark: a polyline whose vertices run along
// the bar's outside dimensions, with its label vector per viewport, its leg
// dimensions, bar ends of its own for formwork views, bending symbols,
// capped sides and, for bars bent in space, a 3D bar.
//
// Curve queries answer from the polyline or, for a 3D bar, from the 3D bar.
// Editing (grips, stretching, transforming, erasing, exploding) is left to
// the companion application's view-object extension; without it views can
// neither be moved nor erased by the user.
#include "tekoralb_export.h"

#include "KRV_CBMViewData.h"
#include "KRV_CBarEndDef.h"
#include "KRV_CDimSpec.h"
#include "KRV_CExDimAdds.h"
#include "KRV_CViewObject.h"

#include "ge/gemat3d.h"
#include "ge/gepoly3d.h"
#include "win/cstringarray.h"

#include <list>
#include <vector>

class AcGeCircArc3d;
class AcGiTextStyle;
class KRV_CBarEndAddDraw;
class KRV_CExGeoAdds;
struct KRV_CNrMGP;
class KRV_CRcSLView;
class KRV_CRcSoBView;

class TEKORALB_EXPORT KRV_CRcBMView : public KRV_CViewObject {
public:
  ACRX_DECLARE_MEMBERS(KRV_CRcBMView);
  const KRV_CRcBMView* asBMView() const override { return this; }

  static constexpr Adesk::Int32 kCurrentVersion = 1200;

  // The label vector goes into the record of the current viewport, or the
  // shared one while the drawing keeps no records per viewport.
  KRV_CRcBMView(KRV_CRcBase* barMark, ViewType type, const AcGePoint3d& ptInsert, double angle,
                const AcGeVector3d& vecToBlock, int mirrored);
  KRV_CRcBMView() : KRV_CRcBMView(nullptr, kUndefined, AcGePoint3d::kOrigin, 0.0, AcGeVector3d(0.0, 0.0, 0.0), 0) {}
  ~KRV_CRcBMView() override;
  // A bending-shape view hangs under no other view.
  const KRV_CViewObject* getParentView() const { return nullptr; }
  KRV_CViewObject* getParentViewNc() { return nullptr; }

  // ---- host overrides
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  // The companion application's audit; nothing to mend without it.
  Acad::ErrorStatus audit(AcDbAuditInfo* info) override;
  Acad::ErrorStatus subGetClassID(CLSID* pClsid) const override;
  // The barmark goes to the same layer first; the view's own status.
  Acad::ErrorStatus setLayer(const ACHAR* newVal, Adesk::Boolean doSubents = true,
                             bool allowHiddenLayer = false) override;
  Acad::ErrorStatus setLayer(AcDbObjectId newVal, Adesk::Boolean doSubents = true,
                             bool allowHiddenLayer = false) override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
  Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize, const int gripSize,
                                     const AcGeVector3d& curViewDir, const int bitflags) const override;
  using AcDbPolyline::subGetGripPoints;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                        const int bitflags) override;
  using AcDbPolyline::subMoveGripPointsAt;
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& stretchPoints) const override;
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;

  // ---- curve: the polyline, or the 3D bar of a 3D view
  Adesk::Boolean isPlanar() const override;
  Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;
  Acad::ErrorStatus getStartParam(double& param) const override;
  Acad::ErrorStatus getEndParam(double& param) const override;
  Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const override;
  Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const override;
  Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const override;
  Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const override;
  // Never below 1e-5.
  Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;
  Acad::ErrorStatus getParamAtDist(double dist, double& param) const override;
  Acad::ErrorStatus getDistAtPoint(const AcGePoint3d& point, double& dist) const override;
  Acad::ErrorStatus getPointAtDist(double dist, AcGePoint3d& point) const override;
  Acad::ErrorStatus getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& deriv) const override;
  Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& deriv) const override;
  Acad::ErrorStatus getSecondDeriv(const AcGePoint3d& point, AcGeVector3d& deriv) const override;
  Acad::ErrorStatus getSecondDeriv(double param, AcGeVector3d& deriv) const override;
  // A view that follows its barmark's extract is not extended.
  Acad::ErrorStatus extend(double newParam) override;
  Acad::ErrorStatus extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint) override;

  // ---- the view-object operations
  void infoEdit() override;
  int infoEditMultiEnabled(const AcArray<AcDbObjectId>& ids) const override;
  int krviExplodeEnabled() const override;
  // Draws the view in one viewport through commonDraw.
  void subViewportDraw(AcGiViewportDraw* vd) override;
  void subList() const override;
  // The start of the view's drawing; draws nothing while the companion
  // application suppresses drawing or a layout is exported. A view whose
  // barmark is gone, lists no views or (formwork views) whose scale is 0
  // erases itself through the companion application instead. Then the bar
  // with its bar-end symbols and labels (unless only the text block is
  // wanted or the scale is 0), the label block (not of formwork views),
  // the additions, the end markers and the bending symbols.
  void commonDraw(AcGiCommonDraw* draw) override;
  // 1 when the view is to be drawn in the viewport of draw: always for
  // views of external references, 3D bars and views that need no test;
  // else the points of its grid, of a formwork view's polyline or of a
  // laying-unit view's label block are tested against the viewport.
  int isVisibleInVP(AcGiCommonDraw* draw, const KRV_CBarMark* bm) const;
  // The base's angle, plus the current viewport's label angle while the
  // drawing keeps text blocks per viewport.
  double getAngle4TextBlock() const override;
  double getAngle4Object() const override;
  KRV_CBarMark* getBarMarkNc() override;
  const KRV_CBarMark* getBarMark() const override;
  BendingSymbol getBendingSymbol(int nr) const override;
  int getChildIndex() const override;
  long getCreateVersion() const override;
  int getExInFwReestablish() const override;
  const AcGePolyline3d& get3DBarData() const override;
  double getDiameter() const override;
  int getSoCId() const override;
  const CString& getLabel() const override;
  CString getAddLabelText() const override;
  double getScaleFactor() const override;
  const KRV_CMeshStyle* getMeshStyle() const override;
  KRV_CMeshStyle* getMeshStyleNc() override;
  int getMirrorFlag() const override;
  const AcDbObjectId& getRcStyleId() const override;
  const KRV_CRcStyle* getRcStyle() const override;
  KRV_CRcStyle* getRcStyleNc() override;
  AcGePoint3d getPt4TextBlock() override;
  AcGePoint3d getPtInsertSpiral(int i) const override;
  int isA3DBar() const override;
  void setBendingSymbol(BendingSymbol symbol, int nr) override;
  void setCreateVersion() override;
  void setSoCId(int id, int addNr) override;
  void setRcStyle(const CString& name) override;
  void setRcStyleId(const AcDbObjectId& id) override;
  // The style text kind of the label's frame part by the kind of view.
  KRV_CRcEnums::TextName getRcEnumLabel() const override;
  // Only a formwork view may stop following its barmark's bar ends;
  // following again or stopping copies the barmark's pair.
  virtual void setExInFwReestablish(int follow);

  // ---- first leg, 3D bar and the polyline's angle
  // The direction of the first leg (of the leg after the hook legs of
  // B2, B4 and 51, and after the first leg of 25, while the view follows
  // its barmark).
  AcGeVector3d get1stVec() const;
  void get3DBarPts(AcGePoint3dArray& pts) const;
  // The local frame of the 3D bar (of pts when given, which hold at least
  // as many points as the 3D bar); false when the bar spans no plane.
  bool get3DBarCoord(AcGePoint3d& origin, AcGeVector3d& x, AcGeVector3d& y, AcGeVector3d& z,
                     const AcGePoint3dArray* pts = nullptr) const;
  void get3DBarViewMatrices(AcGeMatrix3d& toWorld, AcGeMatrix3d& rotX, AcGeMatrix3d& rotY, double angleX,
                            double angleY) const;
  // Turns the 3D bar back by its barmark's stored rotations (original
  // views only); matrices: three, or the class's own set when null.
  void rotate3DBarToZero(int apply, AcGeMatrix3d* matrices = nullptr);
  Acad::ErrorStatus transformBy3DBar(const AcGeMatrix3d& xform);
  AcGePolyline3d& get3DBarDataNc() { return m_3DBar; }
  // The polyline's angle from the first leg; firstLeg receives the leg.
  void setAnglePoly(AcGeVector3d* firstLeg = nullptr);
  // The centre of the first segment's arc.
  AcGePoint3d getSpiralPtMid() const;

  // ---- bar ends
  // The pair in use: the barmark's while the view follows it, else its own.
  const KRV_CBarEndDefAcad& barEndDef() const;
  KRV_CBarEndDefAcad& barEndDef();
  const KRV_CBarEndDefAcad& barEndDefConst() const { return barEndDef(); }
  // The view's own pair; null while it follows its barmark.
  KRV_CBarEndDefAcad* barEndDefOwned();
  const KRV_CDimSpecStartEnd& barEndDimSpec() const { return m_BarEndDimSpec; }
  KRV_CDimSpecStartEnd& barEndDimSpec() { return m_BarEndDimSpec; }
  bool hasHook(bool atStart) const;
  bool hasCoupler(bool atStart) const;
  size_t getNrOfHooks() const;
  void flipHook(bool atStart);
  void removeHook(bool atStart);
  // Removes the hook leg at vertexIndex of a view that follows its
  // barmark; the label keeps its place.
  void removeHook(int vertexIndex, bool withDims);
  // A hook of that type at the start (atStart) or end, or the hook there
  // changed to that type, in the pair in use; its dimension goes back to
  // its computed place.
  void addHook(bool atStart, KRV_CBarEnd::HookType type);
  void changeHookType(bool atStart, KRV_CBarEnd::HookType type);

  // ---- capped sides
  double getCapped(int side) const { return m_Capped[side ? 1 : 0]; }
  void setCapped(int side, double length);
  bool isASideCapped() const;
  void getStyleCapValues(double& supernatant, double& gap) const;

  // ---- styles
  const KRV_CRcStyle* getInitialRcStyleObj();
  const KRV_CMeshStyle* getInitialMeshStyleObj();

  // ---- kind and links
  void setViewType(ViewType type);
  bool queryTypeNotFormwork() const;
  int getShowAddition() const;
  void setShowAddition(int show) { m_bShowAddition = show ? 1 : 0; }
  const AcDbObjectId& getBarMarkId() const { return m_BarMarkId; }
  void setBarMarkId(const AcDbObjectId& id) { m_BarMarkId = id; }
  const AcDbObjectId& getSetOfBarId() const { return m_SetOfBarId; }
  void setSetOfBarId(const AcDbObjectId& id) { m_SetOfBarId = id; }
  // The set-of-bars view the view belongs to, opened for read (write for
  // the Nc form); null without one, for a gone object, a proxy or another
  // kind of object.
  const KRV_CRcSoBView* getRcSoBView() const;
  KRV_CRcSoBView* getRcSoBViewNc();
  // The barmark's laying-line view of that number; null without a barmark.
  const KRV_CRcSLView* getChildNrView(int nr) const;
  KRV_CRcSLView* getChildNrViewNc(int nr);
  int getViewIndex() const;
  // The view's place in its set-of-bars view's list of children, or -1.
  int getViewIndexSoB() const;
  void setMirrorFlag(int mirrored) { m_IsMirrored = mirrored ? 1 : 0; }
  void setScaleFactor(double factor) { m_rScaleFactor = factor; }
  double getScaleFactorRaw() const { return m_rScaleFactor; }

  // ---- stage of construction
  short getSoCAddNumber() const;
  void setSoCAddNumber(short number);
  int getSoCIdRaw() const { return m_SoCId; }

  // ---- E1 spirals
  bool isE1ViewSwitchable() const;
  bool isE1ViewToggled() const;
  void setE1ViewToggled(int toggled) { m_bE1ViewToggled = toggled ? 1 : 0; }
  int getE1ViewToggledRaw() const { return m_bE1ViewToggled; }

  // ---- per-viewport data and leg dimensions
  const KRV_CBMViewData& getBMViewData(const AcGiCommonDraw* draw) const { return m_BMViewData.get(draw); }
  KRV_CBMViewData& getBMViewDataNc(const AcGiCommonDraw* draw) { return m_BMViewData.get(draw); }
  const KRV_CBMViewData& getBMViewDataId(const AcDbObjectId& id) const { return m_BMViewData.get(id); }
  KRV_CBMViewData& getBMViewDataIdNc(const AcDbObjectId& id) { return m_BMViewData.get(id); }
  const KRV_CVpDepData<KRV_CBMViewData>& getBMViewDataMap() const { return m_BMViewData; }
  const std::vector<KRV_CDimValues>& getVecDimValues() const { return m_VecDimValues; }
  std::vector<KRV_CDimValues>& getVecDimValuesNc() { return m_VecDimValues; }
  int getSMMBView() const { return m_SMMBView; }
  void setSMMBView(int view) { m_SMMBView = view; }

  // ---- next draw only
  void nextWdNoBlock() { m_WdNoBlock = 1; }
  void nextWdOnlyTextBlock() { m_WdOnlyTextBlock = 1; }
  void nextWdOutLine() { m_WdOutLine = 1; }
  void nextWdNoOutLine() { m_WdNoOutLine = 1; }
  void nextWdE1ToggledDim() { m_WdE1ToggledDim = 1; }
  void nextWdNoDim() { m_WdNoDim = 1; }
  void nextWdReset();
  int getWdNoBlock() const { return m_WdNoBlock; }
  int getWdOnlyTextBlock() const { return m_WdOnlyTextBlock; }
  int getWdOutLine() const { return m_WdOutLine; }
  int getWdNoOutLine() const { return m_WdNoOutLine; }
  int getWdE1ToggledDim() const { return m_WdE1ToggledDim; }
  int getWdNoDim() const { return m_WdNoDim; }
  int getWasOnceABMOrig() const { return m_WasOnceABMOrig; }
  void setWasOnceABMOrig(int flag) { m_WasOnceABMOrig = flag; }

  // ---- outline and real faces of the bar
  // Fills target (emptied, with the view's elevation and normal) with the
  // real face of source: corners become fillets of radius R plus the face's
  // addition own[i] (at arc junctions the smaller or larger of own and
  // other, as the face lies inside the turn or not); swapFlags tell where the
  // faces were swapped; referenceFace is set for the face that holds the
  // view polyline.
  void calcRealPoly(const AcDbPolyline& source, AcDbPolyline& target, double R, const AcArray<double>& own,
                    const AcArray<double>& other, const AcArray<int>& swapFlags, bool referenceFace) const;
  // Rounds the corners of poly in place with the outer face's bending
  // radius on the displayed scale; unchanged without a barmark.
  void makeSimpleRealPoly(AcDbPolyline& poly) const;

  // Fills target (emptied, with the view's elevation and normal) with the
  // unrounded inner face of source: the offset by one bar diameter toward
  // the inside of each bend (to the left of a straight bar, to the right for
  // a mirrored straight bar of shape A1 or 00 without hooks). The target is
  // open; for a closed source its last vertex repeats its first.
  void calcOutlinePoly(const AcDbPolyline& source, AcDbPolyline& target) const;

  // The knot count of the 3D bar for a 3D bar, else the polyline's vertex
  // count.
  unsigned int numVerts() const;
  // Appends to out the number of every segment below the last vertex that
  // is an arc; answers how many numbers out holds then.
  int getArcVertices(KRV_CNrMGP& out) const;
  // The barmark's vertex count for original, formwork and stage views, 1
  // for copies, 0 for every other kind.
  int getNumVerts() const;
  // The outline ring of the bar (outer face, inner face reversed, closed
  // by the first outer vertex) and the rounded inner face.
  // noBendRadiusForStirrups: the bar of a stirrup barmark is bent sharp on
  //   its inside (bending radius 0) instead of round the barmark's roll.
  // working: an empty polyline first gets the view's vertices; it keeps
  //   the corrections and face swaps made on the way.
  // noEnds: the bar ends (hooks, couplers and the closing of the inner
  //   face onto the outer face's ends) are left out; measuring the bar's
  //   axis length without its ends asks for that.
  void getOutLinePoly(AcDbPolyline& ring, AcDbPolyline& innerFace, bool noBendRadiusForStirrups,
                      AcDbPolyline& working, bool noEnds = false) const;
  // The rounded inner face of the whole view, without bar ends.
  void getInnerOutLinePoly(AcDbPolyline& innerFace) const;
  // Replaces pline by the view's polyline with the up-bending of an E3
  // ring: the first arc starts about 15 degrees further on and the last
  // segment moves out of the ring's plane trace by the same step.
  AcDbPolyline* calcE3Upbending(AcDbPolyline& pline) const;
  // Brings copies of the polyline and of the 3D bar into the drawn form:
  // the schematic picture for views in a schematic grid, the B2 lock
  // opened where shown, then scaled about getPt4Scaling.
  void correct4ScaleFactor(AcDbPolyline& poly, AcGePolyline3d& bar3d) const;
  // Rebuilds the polyline as the schematic picture of the view's shape,
  // legs compressed to a ratio of at most 1 to 4 and hung on the scaling
  // point; unchanged for shapes without such a picture, legs of a ratio
  // below 4 or a view without a barmark.
  void makeSchematic(AcDbPolyline& polyline) const;
  // The run or the rise of the inclined leg of a cranked view (C1: indices
  // 2 and 3, C2: 3 and 4, C3: 5 and 6), measured from the foot of the third
  // corner on the line of the first leg; 0 for any other index.
  double getLengthOfIndexC1(int index) const;
  double getLengthOfIndexC2(int index) const;
  double getLengthOfIndexC3(int index) const;
  // The run of the first leg (index 1), the height (2) or the run of the
  // last leg (3) of a trapezoid view; 0 for any other index. All four are
  // divided by the view's size correction.
  double getLengthOfIndexB3(int index) const;

  // ---- drawing the bar
  // 0 centre line (also for 3D bars, views without barmark, schematic grid
  // views and views of a set of bars), 1 real outline (the style's always
  // switch, or the viewport scale within the style's limit), 2 simple real
  // line. useCachedScale takes the drawing's last scale instead of the
  // viewport's.
  KRV_CNBEnums::ExtractDisplay isToDrawOutline(const AcGiCommonDraw* draw, int useCachedScale) const override;
  // Original and stage views in a barmark grid while the parameters ask
  // for schematic grids.
  int isToDrawSchematic() const;
  // Draws the bar as outline, 3D bar or single line; working receives the
  // polyline as prepared for the dimensions. The two polyline pointers are
  // not used.
  int commonDrawRealPoly(AcGiCommonDraw* draw, AcDbPolyline& working, KRV_CNBEnums::ExtractDisplay display,
                         KRV_CBarEndAddDraw* barEndDraw, std::vector<AcGePoint3d>& points3d, AcDbPolyline*,
                         AcDbPolyline*, int drawOutline);
  // The bar as one line, schematic or (display 2) rounded.
  int commonDrawRealPolyNotOutLine(AcGiCommonDraw* draw, AcDbPolyline& working, KRV_CNBEnums::ExtractDisplay display,
                                   KRV_CBarEndAddDraw* barEndDraw, bool keepDrawn);
  // The 3D bar's points as drawn, each segment with the next selection
  // marker when drawIt is set; 1.
  int commonDraw3DBar(AcGiCommonDraw* draw, std::vector<AcGePoint3d>& points, int drawIt);
  // The bending arc of the outer face at every corner sharper than a right
  // angle between two straight legs of line.
  void cDrawArc4AcuteAngles(AcGiCommonDraw* draw, const AcDbPolyline& line);

  // 1 when the segment from vertex to vertex + 1 runs along dir or
  // against it; 0 also for a vertex without a following one.
  int offsetParallel2Vertex(unsigned int vertex, const AcGeVector3d& dir) const;

  // ---- leg dimensions of barmarks with a variable-length table
  // Writes the texts of the varying legs into their dimension positions
  // (positions the array lacks are left out): the range of lengths in the
  // style's unit, or the leg's letter while the style asks for letters.
  void cDrawStVarDimension(CStringArray& texts);
  // For shape 25: the derived dimension (3 for leg index 0, 4 for index 2)
  // gets the range scaled by its proportion to the varying leg.
  void cDrawStVarDimension25(CStringArray& texts, int index, double from, double to);
  // Draws the leg dimensions of the barmark's extract on working, the
  // polyline the bar drawing prepared, with the replacement texts of a
  // variable-length table.
  void cDrawDimension(AcGiCommonDraw* draw, AcDbPolyline& working, const std::vector<AcGePoint3d>& points3d,
                      KRV_CNBEnums::ExtractDisplay display);
  // Dimension text 1 of C shapes, the diagonal of legs 1 and 2 (copied to
  // text 3 for C3).
  void cDrawStVarDimensionC(CStringArray& texts);

  // ---- capped sides
  // Draws bar (and second, the inner face of an outline) shortened at the
  // capped sides, with break strokes at each gap; pass 0 handles the start
  // side and hands the rest to pass 1. Bar ends are added to what is drawn.
  int commonDrawCapped(AcGiCommonDraw* draw, AcDbPolyline& bar, AcDbPolyline& second, int pass,
                       KRV_CNBEnums::ExtractDisplay display, int reserved, KRV_CBarEndAddDraw* addDraw,
                       bool startPending);
  // The E1 spiral's switched display: poly takes its points and is drawn.
  int commonDrawE1Changed(AcGiCommonDraw* draw, AcDbPolyline& poly);
  // Three turns of the spiral's middle pitch around its middle point.
  void getE1ChangedPts(std::vector<AcGePoint3d>& points) const;
  // Shortens poly at the capped sides without gap and strokes.
  void makeCappedPolyline(AcDbPolyline& poly) const;

  // The views of the working drawing read from records older than 113
  // whose dimensions still wait for correction.
  static std::list<KRV_CRcBMView*>& getStaticBMViewsCorrDim();
  static int bmCorrDimLength() { return static_cast<int>(getStaticBMViewsCorrDim().size()); }
  // The grip being dragged on a view of the working drawing; -1 while none is.
  static int& getHotGripBM() { return ms_HotGripBM.get(nullptr); }
  // The current viewport's view data becomes every other viewport's.
  void cpyActualBMViewData2All() { m_BMViewData.cpyActual2All(); }

  // ---- corrections and checks
  // Consistency assertions while DebugCheckActive is set and no undo or redo
  // runs; a check started from within a check does nothing. Changes nothing.
  void check() const;
  // Moves segments 0 and 6 of an 8-vertex shape "33" by one bar diameter to
  // the left of segment 0; another polyline first gets the view's vertices.
  AcDbPolyline* calcISO_33Correction(AcDbPolyline& poly) const;
  // Converts the dimension offsets of the views of the working drawing read
  // from records older than 113 and empties their list; the barmarks'
  // offsets are cleared afterwards.
  static void bmCorrDim();
  // Sets the leg dimensions' text style on draw and fills dims with the
  // barmark's leg dimensions moved by the view's own offsets.
  const AcGiTextStyle& calcDimPoints(AcGiCommonDraw* draw, KRV_CExDimAdds& dims) const;

  // ---- texts, reference points and the B2 lock
  // The laying unit's lap-length text in the style's unit; empty without
  // barmark or style.
  CString getStrText4VE() const;
  // The laying unit's spacing text: its running metres (with the summed
  // single lengths) or the number of bars of the maximum length, in the
  // style's unit, times the multiplier area and stage; empty without
  // barmark or style.
  CString getStrDist4VE() const;
  // The style's stage text followed by the name of the view's stage.
  CString getSoCTextBlkText() const;
  // The vertex the scaled shape keeps in place, by the barmark's shape; the
  // origin when it cannot be read.
  AcGePoint3d getPt4Scaling() const;
  // The start or end of poly (of the view when null) scaled about
  // getPt4Scaling by the view's scale factor.
  AcGePoint3d getStartPointScaled(const AcDbPolyline* poly = nullptr) const;
  AcGePoint3d getEndPointScaled(const AcDbPolyline* poly = nullptr) const;
  void resetDims();
  // The hook dimension switch of a B1 bar.
  int isB1HookDimOn() const;
  int isToDrawB2LockVisible() const;
  // Moves the two overlapping end legs of a closed 7-vertex B2 stirrup
  // apart by two bar diameters in the drawing scale.
  void makeB2LockVisible(AcDbPolyline& poly, bool reverseFirstLeg) const;

protected:
  // The style text kinds of the other label parts by the kind of view and
  // the barmark's shape.
  KRV_CRcEnums::TextName getRcEnumComment() const override;
  KRV_CRcEnums::TextName getRcEnumDist() const override;
  KRV_CRcEnums::TextName getRcEnumNrDiam() const override;
  KRV_CRcEnums::TextName getRcEnumMult() const override;
  KRV_CRcEnums::TextName getRcEnumText() const override;

private:
  // getSoCId and isToDrawSchematic with the barmark (null: none) already
  // looked up.
  int socIdOf(const KRV_CBarMark* barMark) const;
  int isToDrawSchematic(const KRV_CBarMark* barMark) const;
  // The sides of the barmark's shape that run at a slant (false without
  // a barmark).
  bool isObliqueSide(int side) const;
  // Erases an orphaned view outside undo and redo while the companion
  // application is present.
  void eraseOrphan();
  static bool isRegenCommand();
  // The dimension at that bar end goes back to its computed place: for
  // every view of the barmark while this view follows it, else its own.
  void resetBarEndDimension(bool atStart);
  // The record's fields after the view-object block, by version.
  void readOwnDwg(AcDbDwgFiler* filer, long version);
  void readOwnDxf(AcDbDxfFiler* filer, long version);
  void afterRead(AcDb::FilerType type, long version, bool dxf);
  // Has the links read checked once the drawing is read.
  void takeLinks();
  void setSoCIdFromName(const CString& name);
  // Steps of calcOutlinePoly.
  double outlineOffsetDistance() const;
  int calcOutlinePolyFirst(const AcDbPolyline& source, AcDbPolyline& target, int numVerts, double s,
                           AcGeVector2d& startDir, int& startIndex) const;
  double calcOutlinePolyVertex(const AcDbPolyline& source, AcDbPolyline& target, AcGeVector2d& offset, int i,
                               int numVerts, double s) const;
  void calcOutlinePolyLastOpen(const AcDbPolyline& source, AcDbPolyline& target, const AcGeVector2d& lastOffset,
                               int numVerts, double s, AcGeVector2d& endDir) const;
  // The rounded outer and inner faces of the whole view, without bar ends
  // and not joined.
  void getOutLinePolys(AcDbPolyline& outerFace, AcDbPolyline& innerFace) const;
  void getOutLinePolyB3(AcDbPolyline& ring, AcDbPolyline& working) const;
  // Offset face and radius additions of working (outer face) after the
  // corrections of the view's kind; R the bending radius.
  void calcOutlineFaces(AcDbPolyline& working, AcDbPolyline& outerFace, AcDbPolyline& innerFace, double R,
                        bool corrections) const;
  // The split parameters of one capped side on bar and on the second
  // outline polyline, and the shift that moves the outer end piece to the gap.
  bool getSplitParams(bool first, AcArray<double>& params, AcArray<double>& params2, const AcDbPolyline& bar,
                      AcGeVector3d& shift, KRV_CNBEnums::ExtractDisplay display) const;
  // Records older than 1102: the leg dimensions of hooks move into the
  // bar-end dimension placements.
  void correctDimValuesForHooks();

  mutable KRV_CVpDepData<KRV_CBMViewData> m_BMViewData;
  static KRV_CDocData<int> ms_HotGripBM;
  std::vector<KRV_CDimValues> m_VecDimValues;
  Adesk::Int32 m_IsMirrored = 0;
  AcDbObjectId m_BarMarkId;
  AcDbObjectId m_SetOfBarId;
  mutable AcDbObjectId m_RcStyleId;
  double m_rScaleFactor = 1.0;
  BendingSymbol m_BendingSymbol[2] = {kNoSymbol, kNoSymbol};
  double m_Capped[2] = {0.0, 0.0};
  Adesk::Int32 m_bE1ViewToggled = 0;
  Adesk::Int32 m_SMMBView = 0;
  AcGePolyline3d m_3DBar;
  Adesk::Int32 m_bShowAddition = 0;
  Adesk::Int32 m_SoCId = -1;
  Adesk::Int16 m_SoCAddNumber = 0;
  Adesk::Int32 m_CreateVersion = kCurrentVersion;
  KRV_CBarEndDefAcad m_BarEndDef;
  KRV_CDimSpecStartEnd m_BarEndDimSpec;
  Adesk::Int32 m_ExInFwReestablishValue = 1;
  Adesk::Int32 m_WdNoBlock = 0;
  Adesk::Int32 m_WdOnlyTextBlock = 0;
  Adesk::Int32 m_WdOutLine = 0;
  Adesk::Int32 m_WdNoOutLine = 0;
  Adesk::Int32 m_WdE1ToggledDim = 0;
  Adesk::Int32 m_WdNoDim = 0;
  Adesk::Int32 m_WasOnceABMOrig = 0;
};

// The unsigned angle (0 to pi) between the radius directions at the start
// and the end of arc; 2 pi minus it when complement is non-zero.
TEKORALB_EXPORT double getOpenAngle(const AcGeCircArc3d& arc, int complement);
// 1 for a polyline of six vertices and five straight legs whose corners from
// start on turn by right angles one way, the other way twice, and back: a U
// with both end legs turned outward; else 0.
TEKORALB_EXPORT int isItASaucePan(const AcDbPolyline& poly, int start);
// Replaces the corner at vertex a by an arc of radius r; 0 for the first
// vertex, a corner between non-line segments or a straight corner, else 1
// (also when the arc does not fit and the polyline stays as it was).
TEKORALB_EXPORT int krvAddAdditionalArc(AcDbPolyline* poly, int a, double r);
// The direction of segment i: of the line, or the arc's tangent at pt
// reversed.
TEKORALB_EXPORT void krvGetFirstDeriv(const AcDbPolyline* poly, const AcGePoint3d& pt, int i, AcGeVector3d& dir);
// Copies poly into copy (nothing for a bending-shape view of a 3D bar,
// which gives 0); answers the vertex count without the hook legs: the
// copy's count without barmark or for a single-bar view, else one less
// than the count of the barmark's first view, or of the view's kind while
// it does not follow its barmark.
TEKORALB_EXPORT int getPolyWithoutHooks(const KRV_CBarMark* barMark, const AcDbPolyline& poly, AcDbPolyline& copy);
// Turns offset, given for a dimensioned leg of direction angle refAngle,
// to that leg's present direction on poly; unchanged when the leg's points
// cannot be found.
TEKORALB_EXPORT void krvMgpDimTurnOffset(int leg, int b, AcGeVector3d& offset, const KRV_CExGeoAdds& adds,
                                         const AcDbPolyline& poly, std::vector<AcGePoint3d> pts, double refAngle,
                                         double d1, double d2, double d3, int i1, double d4);
// Moves point between the stored and the displayed (scaled) geometry of
// the view: toward the display when toDisplay is set.
TEKORALB_EXPORT void correctPickPt4ScaleFactor(const KRV_CRcBMView* view, AcGePoint3d& point, int toDisplay);
// The drawing scale of the draw's viewport (of the current one outside a
// viewport draw), else the drawing's set-up scale; returns 1.
TEKORALB_EXPORT int getScale(const AcGiCommonDraw* draw, double& scale);
