#pragma once
// The set-of-bars view: one group of equal bars of a barmark laid along a
// line or an arc, shown as a distribution line with arrows, slashes, harp
// marks, pointers, cuts or a spiral, and a label block. Its parent is a
// laying-line view, which holds the laying type, the style and the link to
// the barmark; its children are the views of its single bars (single-bar
// views, or bending-shape views in detail frames).
//
// Arrow vectors are kept unrotated and in units of the scale correction:
// addArrow turns a vector back by the view's angle, getVecArrowNr scales and
// turns it again. Each arrow has a list of cut marks; a pointer view whose
// own polyline is the special pointer has one more list, the last.
#include "tekoralb_export.h"

#include "KRV_CLayingBase.h"
#include "KRV_CRcEnums.h"
#include "KRV_CRcSLView.h"
#include "KRV_CVpDepData.h"
#include "krvb_cutmark.h"

#include "ge/gevec3d.h"

#include <map>
#include <set>
#include <vector>

class KRV_CRcSBView;
class KRV_CRcSLView;
class KRV_CRcBMView;
class KRV_CCPRMFrame;
class KRV_CSpiralData;
namespace krv {
namespace reinf {
class CutBars;
}
}  // namespace krv

class TEKORALB_EXPORT KRV_CRcSoBView : public KRV_CLayingBase {
public:
  ACRX_DECLARE_MEMBERS(KRV_CRcSoBView);

  // Records older than these lack the field (see the record's readers).
  static constexpr long kVersionLengths = 200;      // length and maximum distance
  static constexpr long kVersionDistTo1st = 400;    // distance to the first bar, connection
  static constexpr long kVersionDrawNoBars = 600;   // no-bars and linear-distance flags
  static constexpr long kVersionAngle = 700;        // laying angle
  static constexpr long kVersionPerViewport = 800;  // per-viewport records
  static constexpr long kVersionPosMiddle = 1000;   // position of the middle bars

  // Minus the largest float and minus the largest double: not set.
  static constexpr double kUnsetFloat = -3.4028234663852886e38;
  static constexpr double kUnsetDouble = -1.7976931348623157e308;

  // Made by the companion application; the host's factory passes the
  // defaults. The counts of shown bars come from the working drawing's
  // parameters for the laying type the view reports; each given arrow is
  // added in order.
  KRV_CRcSoBView(ViewType type = kUndefined, const AcGePoint3d& ptInsert = AcGePoint3d::kOrigin, double angle = 0.0,
                 double shownLength = 0.0, const std::vector<AcGeVector3d>* arrows = nullptr, int drawAllBars = 1,
                 int drawCutDisplay = 0, int drawFilled = 1, int drawBaseLine = 1, KRV_CBarMark* barMark = nullptr,
                 KRV_CNBEnums::KindOfBlock kind = KRV_CNBEnums::KindOfBlock(0), double length = 0.0,
                 double maxDistOfBars = 0.0, double lapLength = 0.0);
  // Deletes the label frames.
  ~KRV_CRcSoBView() override;

  // ---- the record: the laying-base part, then the own fields by version
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  // The class id of the companion application while it is registered.
  Acad::ErrorStatus subGetClassID(CLSID* pClsid) const override;

  // ---- host overrides left to the companion application; without it the
  // view cannot be moved, its plane is the polyline's and it has no grips.
  Acad::ErrorStatus audit(AcDbAuditInfo* info) override;
  void infoEdit() override;
  Adesk::Boolean isPlanar() const override { return Adesk::kTrue; }
  Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize, const int gripSize,
                                     const AcGeVector3d& curViewDir, const int bitflags) const override;
  // No grip points in this form.
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  // Moving by nothing changes nothing, except while the view is new.
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                        const int bitflags) override;
  using AcDbPolyline::subMoveGripPointsAt;
  // The companion's points, in the drawing's scale.
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& stretchPoints) const override;
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  // Lists the laying, its type (and the number of part lengths), the
  // style, the insertion point and the layer.
  void subList() const override;
  // Raised when the pointer is no set-of-bars view; then switches every
  // check of the module off.
  void check() const;

  // ---- the tree
  // The parent laying-line view, open for read / write (erased included,
  // forced on locked layers); null for none, a proxy or another class.
  const KRV_CRcSLView* getParentView() const;
  KRV_CRcSLView* getParentViewNc();
  const KRV_CRcSLView* getRcSLView() const override { return getParentView(); }
  KRV_CRcSLView* getRcSLViewNc() override { return getParentViewNc(); }
  // The parent's barmark; null without a parent.
  const KRV_CBarMark* getBarMark() const override;
  KRV_CBarMark* getBarMarkNc() override;
  // Child i when it is a single-bar view (erased included); null otherwise.
  const KRV_CRcSBView* getChildNrView(int i) const;
  KRV_CRcSBView* getChildNrViewNc(int i);
  // Child i when it is a bending-shape view that is not erased.
  const KRV_CRcBMView* getExInFwNrView(int i) const;
  KRV_CRcBMView* getExInFwNrViewNc(int i);
  // The index of the first null child id; -1 when there is none.
  int find1stDummyBar() const;
  // The parent's spiral data; null without a parent.
  const KRV_CSpiralData* getSpiralData() const override;

  // ---- what the parent keeps for the whole laying
  long getCreateVersion() const override;
  void setCreateVersion() override;
  const AcDbObjectId& getRcStyleId() const override;
  const KRV_CRcStyle* getRcStyle() const override;
  KRV_CRcStyle* getRcStyleNc() override;
  void setRcStyle(const CString& name) override;
  void setRcStyleId(const AcDbObjectId& id) override;
  int getSoCId() const override;
  void setSoCId(int id, int addNr) override;
  int getDrawLenOfBM() const;
  void setDrawLenOfBM(int draw);

  // The drawing in the drawing's scale.
  void subViewportDraw(AcGiViewportDraw* draw) override;
  // The start of the view's drawing: nothing while the companion
  // application suppresses drawing, a layout is exported, the view is
  // erased or its laying-line view draws only for recordings. Keeps the
  // lap-text offsets of slash layings and follows the multiplier area at
  // the insertion point (a change queues the barmark for redraw), then
  // draws by laying type.
  void commonDraw(AcGiCommonDraw* draw) override;

  // ---- drawing by laying type; each answers 1 when it drew
  // Arrows, slashes and harps: the bar line, its cut markers and marks and
  // the label block.
  int commonDrawBV1(AcGiCommonDraw* draw);
  // Pointers: the label block, which draws the pointers (0: no point).
  int commonDrawBV3(AcGiCommonDraw* draw);
  // Cuts: the harp line brought up to date, then as pointers.
  int commonDrawS1(AcGiCommonDraw* draw);
  // Cut schemes: the label block, with a copy of its frame at every bar
  // but the middle one.
  int commonDrawS1S(AcGiCommonDraw* draw);
  // Spirals: the view turns across the spiral child.
  int commonDrawSpiral(AcGiCommonDraw* draw);
  // The arrows at both ends of the bar line pts (only1st: one arrow at
  // pts[0] with base-line strokes and no tick).
  void drawArrows(AcGiCommonDraw* draw, int llUnderTBDrawn, const AcGePoint3d* pts, int only1st);
  void drawOneArrow(AcGiCommonDraw* draw, int index, const AcGePoint3d* pts, AcGeVector3d& tick,
                    const AcGeVector3d& head1, const AcGeVector3d& head2, double angle, int noTick);
  // The harp marks of the bar line pts and the line to the label block.
  void drawHarpMarks(AcGiCommonDraw* draw, const AcGePoint3d* pts, int llUnderTBDrawn);
  void drawHarpMark(AcGiCommonDraw* draw, int i, int n, double sweepStep, const AcGeVector3d& spacing,
                    AcGeVector3d mark, const AcGePoint3d& pt);
  void drawHarpLine2Pos(AcGiCommonDraw* draw, const AcGePoint3d* pt, double distTo1stBar, AcGeVector3d& offset,
                        int llUnderTBDrawn);
  // Called while the label block draws: the pointer lines (and the special
  // pointer), the leaders of a cut's bars.
  int drawBV3Arrows(AcGiCommonDraw* draw, const AcDbPolyline& labelFrame);
  int drawS1Arrows(AcGiCommonDraw* draw, const AcDbPolyline& labelFrame);
  void drawBV3PtrSpecial(AcGiCommonDraw* draw, const AcDbPolyline& labelFrame);
  // What the label block adds for pointers and cuts (frame: its own).
  void drawSoBSpecial(AcGiCommonDraw* draw, const AcDbPolyline& labelFrame);
  // While dragged: the line from the cut's harp line to the bar at pt.
  void cDrawS1Harp(AcGiCommonDraw* draw, const AcGePoint3d& pt);
  // The harp line of a cut ends at the farthest bar.
  void cutS1HarpLine();
  // The slash marks at both ends of the bar line pts and the line to the
  // label block.
  void drawBV2Marks(AcGiCommonDraw* draw, const AcGePoint3d* pts, int llUnderTBDrawn);
  // The bar-spacing text of a slash laying at the middle of p-q.
  void drawBV2Laps(AcGiCommonDraw* draw, const AcGePoint3d& p, const AcGePoint3d& q, double lift, int index);
  // The spiral's dimension line with a slash mark at both ends and at the
  // section borders, and the lengths of the sections.
  void cDrawSpiralSingleDims(AcGiCommonDraw* draw, const KRV_CSpiralData& spiral);
  void cDrawSpiralSingleDim(AcGiCommonDraw* draw, const AcGePoint3d& p, const AcGePoint3d& q, int index,
                            AcGeVector3d dir);
  // The two label vectors and four lap-text offsets of a spiral, once.
  void calcInsertVecSpiral();
  // The stroke across a linear bar line where a bar crosses it; dir gets
  // the stroke's half vector.
  void cDrawBaseLineMarker(AcGiCommonDraw* draw, const AcGePoint3d& pt, AcGeVector3d& dir);
  // ---- cut markers where the bar line or a pointer line crosses bars
  // Of the bar line pts (null: the view's own polyline) and the barmark's
  // and the view's bars; llUnderTBDrawn tells whether the line under the
  // label block was drawn.
  void cDrawCutMarkerBV1(AcGiCommonDraw* draw, const AcGePoint3d* pts, int& llUnderTBDrawn);
  // Along one cut line for the marks of arrow k; 0 for a k without marks.
  int cDrawCutMarker(AcGiCommonDraw* draw, const AcDbPolyline& cut, std::set<const KRV_CViewObject*>& bars,
                     size_t k, int& llUnderTBDrawn);
  // The same for the bars of a collection, trying only those the cut line
  // may cross.
  int cDrawCutMarker(AcGiCommonDraw* draw, const AcDbPolyline& cut, const krv::reinf::CutBars& bars, size_t k,
                     int& llUnderTBDrawn);
  int cDrawCutMarker2(AcGiCommonDraw* draw, const AcDbPolyline& cut, const AcDbPolyline& bar,
                      AcArray<AcGePoint3d>& crossings, const std::vector<BV3CutMark>& oldMarks,
                      std::vector<BV3CutMark>& newMarks, const AcGeVector3d& xAxis, int& llUnderTBDrawn,
                      AcGeVector3d& barDir, int isMostMiddle);
  void cDrawCutMarker3(AcGiCommonDraw* draw, const AcArray<AcGePoint3d>& crossings, int i, const AcDbPolyline& bar,
                       const AcDbPolyline& cut, double radius, double halfSide, int onBar, const AcGeVector3d& xAxis,
                       int isMostMiddle, int& llUnderTBDrawn, AcGeVector3d& barDir);
  // The crossings of a bar with the cut line, in their projection onto the
  // plane z = 0 when they do not meet in space.
  bool findIntersectionsInOriginPlane(const AcDbPolyline& cut, const KRV_CViewObject* bar,
                                      KRV_CNBEnums::ExtractDisplay extract, AcDb::Intersect kind,
                                      AcArray<AcGePoint3d>& crossings) const;
  // The line under the label block, its leader from a to b and the arrow at b.
  void cDrawLLUnderTB(AcGiCommonDraw* draw, const AcGePoint3d& a, AcGeVector3d& dir, const AcGePoint3d& b,
                      int& llUnderTBDrawn);
  // The labels of the table rows of bars of variable length beside the
  // bars the cut line crosses; bars it misses are placed evenly between.
  void cDrawAlternatingMarkerStVar(AcGiCommonDraw* draw, const AcDbPolyline& layingLine);
  void guessIntersectionPoints(const AcDbPolyline& layingLine, AcGePoint3d from, AcGePoint3d to, int start, int n,
                               AcGiCommonDraw* draw, std::vector<AcGePoint3d>& pts, std::vector<AcGeVector3d>& dirs,
                               std::vector<CString>& labels);
  void drawCutMarkerForNonVisbileBar(AcGiCommonDraw* draw, const AcDbPolyline& layingLine, AcGePoint3d pt,
                                     AcGeVector3d& dir);
  void drawAlternatingLabels(AcGiCommonDraw* draw, const AcDbPolyline& layingLine, std::vector<AcGePoint3d> pts,
                             std::vector<AcGeVector3d> dirs, std::vector<CString> labels);
  // Mode 1 labels every bar, mode 2 the first and the last.
  bool indexHasToBeDisplayedForAlternatingMarking(int i) const;
  // The children (null where one cannot be had), the openable single bars,
  // the first existing bar from i on, and the bar the label leads to.
  void getAllBars(std::vector<const KRV_CViewObject*>& bars) const;
  void getAllVisibleSB(std::set<const KRV_CViewObject*>& bars) const;
  const KRV_CViewObject* getExistingBar(int i) const;
  const KRV_CViewObject* getMostMiddleBar() const;

  // Whether the view shows in the viewport drawn: pointers and cuts whose
  // label point lies outside it do not.
  Adesk::Boolean isVisibleInVP(AcGiCommonDraw* draw, KRV_CRcEnums::LayingType type);

  // ---- points of the bar line
  // The end of the bar line by the view's own length.
  AcGePoint3d endPoint() const;
  // A linear laying whose first polyline segment is an arc.
  bool hasArcStart() const;
  // The end of the bar line: of an arc start the polyline's end, else the
  // insertion point plus the length (the temporary one while it is set)
  // along the view's direction.
  AcGePoint3d endPointSoB() const;
  // Where the label block connects; with two or more views in the parent
  // always the middle of the bar line.
  AcGePoint3d getPtTBConnection(KRV_CRcEnums::TBConnection connection) const;
  // The connection point of linear layings, the insertion point of
  // pointers and cuts, else the origin.
  AcGePoint3d getPt4TextBlock() override;
  // Gives the spiral child (child 0) the outline through pts, its angle
  // from the outline's corners and the style's layer.
  void createChildrenSpiral(const std::vector<AcGePoint3d>* pts);

  // ---- bars
  // The number of bars of a laid length: len, or the view's length for the
  // unset value; dist / 100, or the view's maximum distance for a distance
  // of about 0. A parent laid as single bars has as many as children.
  int calcNrOfBars(double dist, double len) const;
  // Whether bar i (0-based along the line) is shown.
  bool drawBarNr(int i) const;
  // The bars of the set-of-bars views before this one in the parent.
  int getNrOfBarsBefore() const;
  int getNrMiddle() const { return getNrOfChildren() / 2; }
  const KRV_CRcSBView* getMiddleBar() const { return getChildNrView(getNrMiddle()); }
  // 0 for a parent laid as single bars unless ignoreSingleBars is set;
  // else the maximum distance, with inUnit set in the style's unit.
  double getMaxDistOfBars(int inUnit, int ignoreSingleBars) const;
  // The step from bar to bar of a slash laying; n gets the bar count.
  AcGeVector3d getVecBV2(int& n) const;
  // With a drawing holding detail frames, the bars of a pointer laying that
  // the frame at the insertion point gives (*found set to 1); else the
  // child count.
  int getNrOfChildren4CPRM(int* found) const;
  // The bar length the detail frame at the view (at the first bar of a cut
  // scheme) gives the laying: its laying lengths times the laying's real
  // number of bars and the barmark's addition; 0 without a frame there.
  double getCPRMLength() const;
  // Whether the bar line lies offset to the inside: a cut display always
  // when the parameters offset cuts; with force only where the style shows
  // the real bar at the draw's scale.
  bool offset2Inside(const AcGiCommonDraw* draw, bool force) const;
  // The lap length; an unknown one the companion application computes and
  // stores in the view.
  double getLapLength();
  bool isStVar() const;
  bool isAlternatingMarkingActive() const;

  // ---- angles and the label block
  // The view's angle; for a linear laying with an arc start the tangent's
  // angle at the start / end of the polyline.
  double startAngle() const;
  double endAngle() const;
  KRV_CRcEnums::PartLengthType getPartLengthType() const;
  double getAngle4TextBlock() const override;
  double getAngle4Object() const override;
  // The extents of the label block alone (the base line left out).
  Acad::ErrorStatus getGeomExtentsOnlyTextBlock(AcDbExtents& ext, double angle, AcGePoint3d& basePt,
                                                int flag) const override;
  // The insertion point of a spiral's label (which 1: at the second arrow),
  // from the outline of the spiral child; the view moves there.
  AcGePoint3d getPtInsertSpiral(int which) const override;
  // Arrow i as a line from the insertion point; beyond the arrows (the
  // special pointer) the view's own polyline with the insertion point first.
  void getVecArrowNrAsPolyline(int i, AcDbPolyline& out) const;

  // ---- arrows and their cut marks
  // index -1 appends v (turned back by the view's angle) with an empty
  // mark list, inserted before the special pointer's list; index >= 0
  // replaces that arrow and empties its marks.
  void addArrow(AcGeVector3d v, int index);
  // index < 0 clears every arrow and mark list; else removes that one.
  void deleteArrow(int index);
  int getNrOfArrows() const { return static_cast<int>(m_VecArrowsSoBBV3.size()); }
  // Arrow i scaled by the scale correction and turned by the view's angle.
  AcGeVector3d getVecArrowNr(int i) const;
  const std::vector<AcGeVector3d>& getArrowsRaw() const { return m_VecArrowsSoBBV3; }
  const std::vector<std::vector<BV3CutMark>>& getBV3CutMarks() const { return m_BV3CutMarks; }
  std::vector<std::vector<BV3CutMark>>& getBV3CutMarksNc() { return m_BV3CutMarks; }
  // A pointer laying whose polyline neither closes on itself nor starts at
  // the origin: the polyline is the special pointer.
  bool hasABV3PtrSpecial() const;

  // ---- plain data
  double getShownLength() const { return m_ShownLength; }
  double distTo1stBarDBX() const { return m_DistTo1stBar; }
  void setDistToFirstBar(double dist) { m_DistTo1stBar = dist; }
  int getNrBarsDispl(int i) const { return m_NrBarsDispl[i]; }
  int getDrawAllBars() const { return m_DrawAllBars; }
  int getDrawNoBars() const { return m_DrawNoBars; }
  int getDrawCutDisplay() const { return m_DrawCutDisplay; }
  int getDrawFilled() const { return m_DrawFilled; }
  int getDrawBaseLine() const { return m_DrawBaseLine; }
  void setDrawBaseLine(int draw) { m_DrawBaseLine = draw; }
  Adesk::Int32& drawBaseLineFlag() { return m_DrawBaseLine; }
  int getDrawLinLayDist() const { return m_DrawLinLayDist; }
  const KRV_CSLSoBData& getSLSoBData(const AcGiCommonDraw* draw) const;
  KRV_CSLSoBData& getSLSoBDataNc(const AcGiCommonDraw* draw);
  const KRV_CSLSoBData& getSLSoBDataId(const AcDbObjectId& id) const;
  KRV_CSLSoBData& getSLSoBDataIdNc(const AcDbObjectId& id);
  void cpyActualSLSoBData2All();
  std::vector<AcGeVector3d> getBV2LapText() const { return m_BV2LapText; }
  void clearBV2Offset() { m_BV2LapText.clear(); }
  double getLength() const { return m_Length; }
  void initGeoSoB(const double* length);
  double getMaxDistOfBarsRaw() const { return m_MaxDistOfBars; }
  void setMaxDistOfBars(double dist);
  double getPosMiddleBars() const { return m_PosMiddleBars; }
  void setPosMiddleBars(double pos);
  double getAngle4Laying() const { return m_Angle4Laying; }
  KRV_CRcEnums::TBConnection getTBConnection() const { return m_TBConnection; }
  void setTBConnection(KRV_CRcEnums::TBConnection connection);
  int getNewTextPosBlckAtArc() const { return m_TextPos.m_NewTextPosBlckAtArc; }
  void setNewTextPosBlckAtArc() { m_TextPos.m_NewTextPosBlckAtArc = 1; }
  long getLL2LLOffset() const { return m_TextPos.m_LL2LLOffset; }
  void setLL2LLOffset(long offset) { m_TextPos.m_LL2LLOffset = static_cast<Adesk::Int32>(offset); }
  double getLapLengthRaw() const { return m_LapLength; }
  void setLapLength(double length) { m_LapLength = length; }
  double getLengthTMP() const { return m_LengthTMP; }
  void setLengthTMP(double length) { m_LengthTMP = length; }
  void deleteLengthTMP() { m_LengthTMP = kUnsetDouble; }
  int getLastAreaMultiplier() const { return m_LastAreaMultiplier; }
  void setRecalcS1Harp() { m_RecalcS1Harp = 1; }
  int getRecalcS1Harp() const { return m_RecalcS1Harp; }
  // The label frame of the draw context's viewport (the null id for other
  // draws), created empty on first request and owned by the view.
  const AcDbPolyline& getLabelFrame(const AcGiCommonDraw* draw) const;
  AcDbPolyline& getLabelFrameNc(const AcGiCommonDraw* draw);

  // ---- per-drawing sets (the working drawing) and the stretch factor
  static void addSOB2Reestablish(KRV_CRcSoBView* view);
  static std::set<KRV_CRcSoBView*>& getSOB2Delete();
  static std::set<KRV_CRcSoBView*>& getSOB2Reestablish();
  static void deleteSOB2Delete();
  static void deleteSOB2Reestablish();
  static double getStretchFactor() { return ms_StretchFactor; }
  static void setStretchFactor(double factor) { ms_StretchFactor = factor; }

protected:
  // A pointer laying files its child ids up to its first null one.
  int nrOfChildIdsFiled() const override;

private:
  // The three int32 filed as one 12-byte chunk, in this order.
  struct TextPosValues {
    Adesk::Int32 m_NewTextPosBlckAtArc = 0;
    Adesk::Int32 m_Reserved = 0;
    Adesk::Int32 m_LL2LLOffset = 0;
  };
  static_assert(sizeof(TextPosValues) == 12, "the text-position chunk holds 12 bytes");

  void readOwnDwg(AcDbDwgFiler* filer, long version);
  void readOwnDxf(AcDbDxfFiler* filer, long version);
  // The label-block angle of a record older than kVersionPerViewport.
  void readOldBlockAngle(double angle);
  // Checks a connection read from a record; the value stays.
  void checkTBConnection() const;
  // The label-block angle with the laying line (null: none) already looked up.
  double angle4TextBlock(const KRV_CRcSLView* line) const;

  std::vector<AcGeVector3d> m_VecArrowsSoBBV3;
  std::vector<std::vector<BV3CutMark>> m_BV3CutMarks;
  double m_ShownLength;
  double m_DistTo1stBar = kUnsetFloat;
  Adesk::Int32 m_NrBarsDispl[3] = {-1, -1, -1};
  Adesk::Int32 m_DrawAllBars;
  Adesk::Int32 m_DrawNoBars = 0;
  Adesk::Int32 m_DrawCutDisplay;
  Adesk::Int32 m_DrawFilled;
  Adesk::Int32 m_DrawBaseLine;
  Adesk::Int32 m_DrawLinLayDist = 1;
  mutable KRV_CVpDepData<KRV_CSLSoBData> m_SLSoBData;
  std::vector<AcGeVector3d> m_BV2LapText;
  double m_Length;
  double m_MaxDistOfBars;
  double m_PosMiddleBars = 0.5;
  double m_Angle4Laying = kUnsetDouble;
  KRV_CRcEnums::TBConnection m_TBConnection = KRV_CRcEnums::kMid;
  TextPosValues m_TextPos;
  double m_LapLength;
  double m_LengthTMP = kUnsetDouble;
  Adesk::Int32 m_LastAreaMultiplier = 1;
  std::map<AcDbObjectId, AcDbPolyline*> m_LabelFrames;
  Adesk::Int32 m_RecalcS1Harp = 1;

  // The laying-line view the draw going on found for the parent id.
  mutable KRV_CDrawFound<const KRV_CRcSLView> m_DrawnParent;

  // The arc of a linear laying's first segment; the angle of its tangent
  // at the polyline parameter.
  double tangentAngle(double param) const;

  static KRV_CDocData<std::set<KRV_CRcSoBView*>> ms_SOB2Delete;
  static KRV_CDocData<std::set<KRV_CRcSoBView*>> ms_SOB2Reestablish;
  static double ms_StretchFactor;
};

// The first detail frame of the working drawing whose outline holds the point.
TEKORALB_EXPORT KRV_CCPRMFrame* getCPRMFrame4Pt(const AcGePoint3d& pt);
