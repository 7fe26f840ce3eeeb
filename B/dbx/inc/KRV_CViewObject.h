#pragma once
// The common base of every drawn view of reinforcement bars: the
// bending-shape view of a barmark and the laying views. It is a polyline
// whose vertices carry the view's geometry; the base adds the insertion
// point, the angles, the kind of view, the secondary-scale correction, the
// label text-block state per viewport, the attached bar additions, the end
// markers and whether the view lies inside a block.
//
// Every concrete view files the view-object block (dwgOutFieldsVO ...
// dxfInFieldsVO) at the head of its own record, then its own fields and,
// for purge filers, dwgOutFieldsPurge. The block operations catch nothing;
// the derived filers catch everything.
#include "tekoralb_export.h"

#include "KRV_CEndMarker.h"
#include "KRV_CMDIDataManager.h"
#include "KRV_CNBEnums.h"
#include "KRV_CRcEnums.h"
#include "KRV_CTextBlockVecs.h"
#include "KRV_CVpDepData.h"

#include "acarray.h"
#include "db/dbid.h"
#include "db/dbpline.h"
#include "ge/gepnt3d.h"
#include "rx/rxboiler.h"
#include "win/cstring.h"

#include <set>
#include <vector>

class AcDbExtents;
class AcDbFullSubentPath;
class AcDbSpline;
class AcGeMatrix3d;
class AcGePolyline3d;
class AcGiTextStyle;
class AcGePoint2d;
class KRV_CBarMark;
class KRV_CLayingBase;
class KRV_CRcBMView;
class KRV_COStream;
class KRV_CMeshStyle;
class KRV_CRcBase;
class KRV_CRcStyle;
class KRV_CSpiralData;
class KRV_CViewObject2ARX;
class KRV_CAdditions;
class KRV_CRcBending;
class KRV_CViewObjectContextMenu;
namespace krv {
namespace reinf {
struct LabelMeasures;
}
}  // namespace krv

class TEKORALB_EXPORT KRV_CViewObject : public AcDbPolyline {
public:
  ACRX_DECLARE_MEMBERS(KRV_CViewObject);

  // Stored as 32 bit; the values not listed are not used.
  enum ViewType : Adesk::Int32 {
    kOrig_BM = 0,       // original bending-shape view of a barmark
    kFormwork_BM = 1,   // bending-shape view in the formwork
    kCopy_BM = 2,       // copy of a bending-shape view
    kVE_BM = 3,         // bending-shape view of an extract bar
    kOrig_SL = 4,       // laying-line view
    kOrig_SoB = 6,      // set-of-bars view
    kOrig_SB = 8,       // single-bar view
    kSpiral = 10,       // spiral laying views
    kUndefined = 11,    // not yet set
    kSoC_BM = 12,       // bending-shape view of a stage of construction
    kVE_BMSoC = 13,     // extract bending-shape view of a stage of construction
  };

  // The symbols at the two places of a view: 0 the bar's start, 1 its end.
  enum BendingSymbol : Adesk::Int32 {
    kNoSymbol = 0,
    kUpBending = 1,
    kDownBending = 2,
    kRightDown = 3,
    kLeftDown = 4,
    kFilledCircle = 5,
  };

  // The block version the writers write and the newest the readers take.
  static constexpr Adesk::Int32 kCurrentVersion = 1200;
  static constexpr Adesk::Int32 kEndMarker = 48664173;

  KRV_CViewObject();
  // Two vertices at the insertion point; with kNoBlock the kind of block
  // is computed from the owner (and stays kNoBlock without one).
  KRV_CViewObject(KRV_CRcBase* pRc, ViewType type, const AcGePoint3d& ptInsert, double angle, double anglePoly,
                  KRV_CNBEnums::KindOfBlock kind);
  ~KRV_CViewObject() override;

  KRV_CViewObject(const KRV_CViewObject&) = delete;
  KRV_CViewObject& operator=(const KRV_CViewObject&) = delete;

  // The view as a laying view (laying-line, set-of-bars and single-bar
  // views) or as a bending-shape view; null for the other kinds. A view's
  // class is fixed when it is made, so a virtual answer stands in for
  // casting.
  virtual const KRV_CLayingBase* asLayingView() const { return nullptr; }
  virtual const KRV_CRcBMView* asBMView() const { return nullptr; }

  // The operations every view answers; pure ones are the concrete views'.
  virtual void infoEdit();
  virtual int infoEditMultiEnabled(const AcArray<AcDbObjectId>& ids) const;
  virtual int krviExplodeEnabled() const;
  virtual void commonDraw(AcGiCommonDraw* draw) = 0;
  virtual double getAngle4TextBlock() const;
  virtual double getAngle4Object() const;
  virtual KRV_CBarMark* getBarMarkNc() = 0;
  virtual const KRV_CBarMark* getBarMark() const = 0;
  virtual BendingSymbol getBendingSymbol(int nr) const;
  virtual int getChildIndex() const = 0;
  virtual long getCreateVersion() const;
  virtual int getExInFwReestablish() const;
  // One shared empty 3D polyline.
  virtual const AcGePolyline3d& get3DBarData() const;
  virtual double getDiameter() const = 0;
  virtual int getSoCId() const = 0;
  virtual const CString& getLabel() const = 0;
  virtual CString getAddLabelText() const = 0;
  virtual double getScaleFactor() const;
  virtual const KRV_CMeshStyle* getMeshStyle() const;
  virtual KRV_CMeshStyle* getMeshStyleNc();
  virtual int getMirrorFlag() const;
  virtual const AcDbObjectId& getRcStyleId() const = 0;
  virtual const KRV_CRcStyle* getRcStyle() const = 0;
  virtual KRV_CRcStyle* getRcStyleNc() = 0;
  virtual AcGePoint3d getPt4TextBlock() = 0;
  virtual AcGePoint3d getPtInsertSpiral(int i) const;
  virtual int isA3DBar() const;
  virtual KRV_CNBEnums::ExtractDisplay isToDrawOutline(const AcGiCommonDraw* draw, int flag) const;
  virtual void setBendingSymbol(BendingSymbol symbol, int nr);
  virtual void setCreateVersion();
  virtual void setSoCId(int id, int addNr) = 0;
  virtual void setRcStyle(const CString& name) = 0;
  virtual void setRcStyleId(const AcDbObjectId& id) = 0;
  // The style text kind of the label's frame part.
  virtual KRV_CRcEnums::TextName getRcEnumLabel() const;

  // Every concrete view files its record itself, starting with the block.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override = 0;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override = 0;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override = 0;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override = 0;

  // Fixed answers of the curve: planar, parameters from 0, no spline, no
  // extension.
  Adesk::Boolean isPlanar() const override;
  Acad::ErrorStatus getStartParam(double& param) const override;
  Acad::ErrorStatus getSpline(AcDbSpline*& spline) const override;
  Acad::ErrorStatus extend(double newParam) override;
  Acad::ErrorStatus extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint) override;

  // The view-object block. The readers hand the stored block version back,
  // also when they refuse the block (eMakeMeProxy); a subclass stops
  // reading then. marker: the caller's DXF subclass marker.
  Acad::ErrorStatus dwgOutFieldsVO(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus dwgInFieldsVO(AcDbDwgFiler* filer, long& version);
  Acad::ErrorStatus dxfOutFieldsVO(AcDbDxfFiler* filer, const wchar_t* marker) const;
  Acad::ErrorStatus dxfInFieldsVO(AcDbDxfFiler* filer, const wchar_t* marker, long& version);
  // Called last by the views that keep purge data: hands the view and the
  // filer to the companion application's purge filing; nothing without it.
  void dwgOutFieldsPurge(AcDbDwgFiler* filer) const;

  // Asserts the invariants of the view, its end markers and its additions
  // while DebugCheckActive is set and no undo or redo runs. A check started
  // from within a check does nothing.
  void check() const;

  // Drawing. The world draw defers a view while its drawing loads in a
  // layout and draws it whole while only world draws are wanted; otherwise
  // it leaves the view to the viewport draw of its class.
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
  // The start of every view's drawing: 0 (draw nothing) while a layout is
  // exported or the view is erased; else it resets the selection markers,
  // takes the viewport's text correction and answers 1.
  int commonDrawBase(AcGiCommonDraw* draw);
  // Draws the view through its commonDraw in the drawing's scale with the
  // world-draw flag set; the flag is cleared also when the drawing throws.
  void drawScaled(AcGiCommonDraw* draw);
  // Proxy graphics: the view as drawn, in the drawing's scale, while the
  // drawing keeps proxy graphics and the companion application wants them.
  void saveAs(AcGiWorldDraw* draw, AcDb::SaveType saveType) override;
  // Left to the companion application; nothing is replaced without it.
  Acad::ErrorStatus decomposeForSave(AcDb::AcDbDwgVersion version, AcDbObject*& replaceObj, AcDbObjectId& replaceId,
                                     Adesk::Boolean& exchangeXData) override;
  // Without the companion application copies and write-blocks leave views out.
  Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                 Adesk::Boolean isPrimary = true) const override;
  Acad::ErrorStatus subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                   Adesk::Boolean isPrimary = true) const override;

  // Extents of what the view draws (in the current viewport too when its
  // world draw leaves it to the viewport draw). With an angle or a flag
  // they are taken in a frame turned by the angle about the normal, whose
  // origin (basePt) is the first point drawn. Views of another drawing
  // than the working one, and views during "3DORBIT", leave ext as it is.
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& ext) const override;
  using AcDbPolyline::getGeomExtents;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& ext, double angle, AcGePoint3d& basePt, int flag) const;
  // 1 when the view's extents rectangle crosses the edge of ext's or has
  // a corner inside it; a window wholly inside the view's rectangle gives 0.
  int isInExtents(const AcDbExtents& ext) const;

  // Snapping, intersection and sub-entities work on what the view draws.
  using AcDbPolyline::subGetOsnapPoints;
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                      const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                      const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                      AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect intType, AcGePoint3dArray& points,
                                     Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const override;
  // Trimming at views is refused, except at single-bar views and
  // bending-shape views that are not re-established in the formwork.
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect intType, const AcGePlane& projPlane,
                                     AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                     Adesk::GsMarker otherGsMarker) const override;
  AcDbEntity* subSubentPtr(const AcDbFullSubentPath& path) const override;
  // The plain polyline's intersection and transformation, for the views
  // that need them.
  Acad::ErrorStatus polyIntersectWith(const AcDbEntity* other, AcDb::Intersect intType, AcGePoint3dArray& points,
                                      Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const;
  Acad::ErrorStatus transformByAsPolyline(const AcGeMatrix3d& xform);

  // Curve queries. During "BREAK" the closest point is the start point and
  // the user is told (every other time) that views cannot be broken.
  using AcDbPolyline::getClosestPointTo;
  Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                      Adesk::Boolean extend = false) const override;
  // Never below 1e-5.
  Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;
  // The companion application's offset curves; none without it.
  Acad::ErrorStatus getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const override;
  // Vertex i; of a bending-shape view that is a 3D bar its 3D bar's
  // control point i.
  Acad::ErrorStatus getPointAt(unsigned int index, AcGePoint2d& pt) const;
  Acad::ErrorStatus getPointAt(unsigned int index, AcGePoint3d& pt) const;

  // Sets what is given (a null argument leaves it): the insertion point
  // (with it the secondary-scale correction, and unset vertices move to
  // it), the angle, the normal and the polyline's angle.
  void initGeoVO(const AcGePoint3d* pt, const double* angle, const AcGeVector3d* normal, const double* anglePoly);
  // Marks the attached additions modified; null entries leave the list.
  // Only with the companion application, outside undo and redo.
  void redrawAdditions();

  // The export flag of the working drawing: views draw nothing while set.
  static void setExportLayoutIsActive(bool active);
  static bool getExportLayoutIsActive();
  // Set-of-bars views to redraw when the command ends; only views of the
  // working drawing are taken.
  static void addRedrawAfterCommand(const KRV_CViewObject* view);
  static std::set<const KRV_CViewObject*>& getRedrawAfterCommand();
  // Kept for the companion application.
  static void addToTransformList(const AcDbObjectId& id);
  static AcArray<AcDbObjectId>& getTransformList();
  static CString& getVisibleLabel();
  // Entities made as offset copies of views, erased together.
  static void addToOffsetObjects(AcDbEntity* entity);
  static std::set<AcDbEntity*>& getStaticOffsetObjects();
  static void eraseOffsetObjects();

  // kStdBlock when the owning block is neither "*Model_Space" nor
  // "*Paper_Space" (any case), else kNoBlock; unchanged without an owner.
  KRV_CNBEnums::KindOfBlock calcKindOfBlock();

  // ---- label texts and bending symbols
  // The diameter part of a label: the bar number while the drawing shows
  // bar numbers instead of diameters, a whole diameter without decimals,
  // any other rounded to 0.1.
  CString getStrDiam(double diameter, const KRV_CRcStyle* style) const;
  // The style's diameter sign with its first U+00F8 made the host's
  // diameter control code; at most 10 characters follow the code.
  CString getStrDiamSign() const;
  // The distance part: for original and stage views of a barmark its
  // length in the style's unit with the style's texts, and the material
  // when it is not the drawing's default steel grade.
  CString getStrDist(const AcGiCommonDraw* draw) const;
  // The number-and-diameter text of the label; with trailingBlank the
  // separating blank goes behind the text instead of in front of it.
  CString getNrDiamStr(AcGiCommonDraw* draw, int trailingBlank) const;
  // getStrDist and getNrDiamStr without a copy: the text the label block
  // drawn now keeps, else the text built into `scratch`.
  const CString& distText(const AcGiCommonDraw* draw, CString& scratch) const;
  const CString& nrDiamText(AcGiCommonDraw* draw, int trailingBlank, CString& scratch) const;
  // Number, additional number and diameter from the barmark.
  CString getNrDiamStrBarMark() const;
  // The multiplier and the free text of the label.
  CString getStrMult() const;
  CString getStrText() const;
  // The material of the view's barmark, empty without one; a laying's own
  // material for a laying view.
  CString getMaterial() const;
  // A laying's laying type for a laying view; kUndefined (10) for every
  // other view.
  KRV_CRcEnums::LayingType getLayingType() const;
  // The needed flag `index` of the draw context's text-block record.
  int isTextBlockNeeded(int index, const AcGiCommonDraw* draw) const;
  // The plane of the bending symbols: the polyline's normal.
  AcGeVector3d getBendingSymbolNormal() const;
  // The symbols of both places, at the start and at the end of the bar,
  // with the style's line 18 and the continuous linetype.
  void cDrawBendingSymbols(AcGiCommonDraw* draw);
  // A circle of diameter size, filled for kFilledCircle.
  void cDrawBendingSymbolUp(AcGiCommonDraw* draw, const AcGePoint3d& pt, double size, BendingSymbol symbol) const;
  // A cross of two lines of length size at 45 degrees to the UCS x axis.
  void cDrawBendingSymbolDown(AcGiCommonDraw* draw, const AcGePoint3d& pt, double size) const;
  // A tick of the given length at 45 degrees to the bar at one end. A
  // bending-shape view without a tangent there loses the symbol instead.
  void cDrawBendingSymbolSide(AcGiCommonDraw* draw, const AcGePoint3d& pt, double length, int atStart,
                              BendingSymbol symbol);

  // ---- label block: the position label in its frame, number and
  // diameter, spacing, text, multiplier and comment. Parts by index: 0
  // frame, 1 number, 2 spacing, 3 text, 4 multiplier, 5 comment.
  // Lays out and draws the block; frame receives the frame's outline.
  // Always 1.
  int drawBlock(AcGiCommonDraw* draw, AcDbPolyline& frame) const;
  // The six part points without drawing; alignLeftRight applies the
  // left/right alignment of layings. 1 when the block reads turned.
  // Rewrites the needed flags and widths of the viewport's record. A draw
  // of the block that measured the label for this context already passes
  // its measures.
  int getTextBlockPts(AcGiCommonDraw* draw, AcGePoint3d pts[6], int alignLeftRight,
                      const krv::reinf::LabelMeasures* measured = nullptr) const;
  // The label's measures of getValues4TextBlock for the draw, the label
  // no narrower than the narrowest label.
  void measureLabel(AcGiCommonDraw* draw, const AcGiTextStyle& labelStyle, krv::reinf::LabelMeasures& m) const;
  // The label's measurements and the text matrices of the object and of
  // the block; minLabelExtents: those of "88" or "888" when asked for.
  void getValues4TextBlock(AcGiCommonDraw* draw, const AcGiTextStyle& labelStyle, AcGeMatrix3d& objectMatrix,
                           AcGeMatrix3d& blockMatrix, double& frameGap, AcGePoint2d& labelExtents,
                           AcGePoint2d& labelSize, AcGeVector3d& objectXDir, AcGeVector3d& blockXDir,
                           AcGeVector3d& normal, AcGePoint2d* minLabelExtents) const;
  // Block-local offsets of the six parts.
  void calcOffsets(AcGiCommonDraw* draw, AcGePoint3d* offsets, const AcGePoint2d& labelExtents, double frameGap,
                   const AcGePoint2d& labelSize) const;
  // Laying views: the frame's offset beside the laying line, its shift
  // towards the connection of a set of bars, and the block moved left or
  // right to read from its connection.
  AcGePoint3d calcOffsetsLaying(AcGiCommonDraw* draw, const AcGePoint2d& labelExtents, double frameGap,
                                const AcGePoint2d& labelSize) const;
  void correctPtFrame(AcGiCommonDraw* draw, double frameGap, AcGePoint3d& pt) const;
  void offsetLeftRight(AcGiCommonDraw* draw, AcGePoint3d pts[6]) const;
  // Placement of the parts; each sets its needed flag.
  void calcFramePart(AcGePoint3d& pt, const AcGeMatrix3d& objectMatrix, double scale, AcGiCommonDraw* draw) const;
  void calcNrDiamPart(AcGiCommonDraw* draw, AcGePoint2d& nrSize, AcGePoint3d& pt, const AcGeMatrix3d& blockMatrix,
                      int turned, double scale) const;
  void calcDistPart(AcGiCommonDraw* draw, const AcGePoint2d& nrSize, AcGePoint3d* pts,
                    const AcGeMatrix3d& blockMatrix, int turned, double scale, AcGePoint2d& distSize) const;
  void calcTextPart(AcGiCommonDraw* draw, AcGePoint3d& pt, const AcGeMatrix3d& blockMatrix, int turned, double scale,
                    const AcGePoint2d& nrSize, const AcGePoint2d& distSize, AcGePoint2d& textSize) const;
  void calcMultPart(AcGiCommonDraw* draw, AcGePoint3d* pts, const AcGeMatrix3d& blockMatrix, int turned,
                    const AcGePoint3d& blockPoint, double scale, const AcGePoint2d& nrSize,
                    const AcGePoint2d& textSize) const;
  void calcCommentPart(AcGiCommonDraw* draw, const AcGePoint2d& nrSize, AcGePoint3d* pts,
                       const AcGeMatrix3d& blockMatrix, int turned, double scale) const;
  // Anchor shifts of the text and the multiplier part.
  AcGeVector3d getVecExtText(int turned, const AcGePoint2d& nrSize, const AcGePoint2d& distSize,
                             AcGePoint2d& textSize);
  AcGeVector3d getVecExtMult(int turned, const AcGePoint2d& nrSize, const AcGePoint2d& textSize,
                             AcGePoint2d& multSize);
  // Drawing of the parts; each answers 1.
  int drawFramePart(AcGiCommonDraw* draw, const AcGePoint3d& pt, const AcGeMatrix3d& blockMatrix,
                    const AcGeVector3d& normal, const AcGeVector3d& xDir, const wchar_t* label,
                    const AcGePoint2d& frameSize, double frameGap, AcDbPolyline& frame) const;
  int drawNrDiamPart(AcGiCommonDraw* draw, const AcGePoint3d& pt, const AcGeMatrix3d& blockMatrix,
                     const AcGeVector3d& normal, const AcGeVector3d& xDir, int turned) const;
  int drawDistPart(AcGiCommonDraw* draw, const AcGePoint3d& pt, const AcGeMatrix3d& blockMatrix,
                   const AcGeVector3d& normal, const AcGeVector3d& xDir) const;
  int drawTextPart(AcGiCommonDraw* draw, const AcGePoint3d& pt, const AcGeMatrix3d& blockMatrix,
                   const AcGeVector3d& normal, const AcGeVector3d& xDir) const;
  int drawMultPart(AcGiCommonDraw* draw, const AcGePoint3d& pt, const AcGeMatrix3d& blockMatrix,
                   const AcGeVector3d& normal, const AcGeVector3d& xDir) const;
  int drawCommentPart(AcGiCommonDraw* draw, const AcGePoint3d& pt, const AcGeMatrix3d& blockMatrix,
                      const AcGeVector3d& normal, const AcGeVector3d& xDir, bool withComment) const;
  // The short line from a laying's frame towards its barmark's label.
  int drawArrowToBM(AcGiCommonDraw* draw, AcDbPolyline& frame, const AcGePoint3d& pt) const;

  // ---- slash marks and dimension texts of laps and spirals
  // The slash mark at p of a line whose direction at p (towards its other
  // end) is angle: a tick across the line (line kind 17), with extend a
  // piece from p away from the line, and a slash at 45 degrees (kind 19).
  // Answers the tick's half-length.
  double drawBV2Mark(AcGiCommonDraw* draw, const AcGePoint3d& p, double angle, int extend) const;
  // The text of the line p-q and where it goes: with measure the length of
  // p-q (spiral dimensions), else the bar spacing of a set-of-bars view.
  // normal and direction receive the text frame's.
  void calcBV2LapsPts(AcGiCommonDraw* draw, AcGePoint3d& position, const AcGePoint3d& p, const AcGePoint3d& q,
                      double lift, int index, AcGeVector3d& normal, AcGeVector3d& direction, CString& text,
                      int measure) const;
  // A summary dimension of a spiral: of a set-of-bars view its whole
  // length (index 0), of a bending-shape view its diameter (0) or pitch (1)
  // at the spiral's points. Other views draw nothing.
  void cDrawSpiralSummaryDim(AcGiCommonDraw* draw, const KRV_CSpiralData& spiral,
                             const std::vector<AcGePoint3d>* points, int index);

  // ---- end markers: a line from a bar end (0 start, 1 end) to a placed
  // point with the marker label there, or a leader when the drawing asks.
  void cDrawEndMarker(AcGiCommonDraw* draw, int index, const AcDbPolyline& drawnBar) const;
  // The flag of the end; v: its marker vector `which` in drawing
  // coordinates, zero without a marker.
  int getEndMarker(int index, int which, AcGeVector3d& v) const;
  // The view's label, or that of its variable-length table's record.
  CString getEndMarkerLabel(bool clear) const;
  // The angle that turns stored marker vectors into the bar end's frame.
  double getAngle4EndMarker(int index, const AcDbPolyline& bar) const;
  // Moves a label position onto its leader's underline; extents: the
  // underline's.
  void calcLLOffset(AcGePoint2d& extents, AcGePoint3d& position, const CString& text, const AcGiTextStyle& style,
                    const AcGeVector3d& direction) const;
  void cDrawArrow4EndMarker(AcGiCommonDraw* draw, const AcGePoint3d& tip, const AcGeVector3d& direction,
                            double length) const;
  // The polyline markers sit on while the drawing puts them at the hooks.
  void endMarkerAtHook(AcGiCommonDraw* draw, const AcDbPolyline& drawnBar, AcDbPolyline& result) const;

  // The companion application's extension; null while none is set.
  static void setProtExt(KRV_CViewObject2ARX* ext);
  static KRV_CViewObject2ARX* getProtExt();
  // The companion application's context menu of views; kept for it only,
  // the module never reads it.
  static KRV_CViewObjectContextMenu* ms_pViewObjectContextMenu;

  const AcGePoint3d& getPtInsert() const { return m_ptInsert; }
  double getAngle() const { return m_Angle; }
  double getAnglePoly() const { return m_AnglePoly; }
  ViewType getViewType() const { return m_ViewType; }
  double getNmCorrect() const { return m_nmCorrection; }
  void setNmCorrect(double correction) { m_nmCorrection = correction; }
  // The text-block state of the draw context's viewport, created when
  // missing; every other viewport taking the current one's.
  const KRV_CTextBlockVecs& getTextBlockVecs(const AcGiCommonDraw* draw) const
  {
    return m_TextBlockVecs.get(draw);
  }
  KRV_CTextBlockVecs& getTextBlockVecsNc(const AcGiCommonDraw* draw) { return m_TextBlockVecs.get(draw); }
  void cpyActualTextBlockVecs2All() { m_TextBlockVecs.cpyActual2All(); }
  int getNrOfAdds() const { return m_AdditionsIdList.length(); }
  // Addition `index` (below getNrOfAdds()) opened for read, erased ones
  // too; null for a null id, an object erased for good, a proxy or another
  // class. It stays open while the caller holds a transaction manager.
  const KRV_CAdditions* getAddNr(int index) const;
  // The same opened for write; erased additions give null.
  KRV_CAdditions* getAddNrNc(int index);
  // The first addition in list order that is a bending symbol, or null.
  const KRV_CRcBending* getAdditionBendSym() const;
  KRV_CRcBending* getAdditionBendSymNc();
  // Every addition of this view that can be opened for write follows the
  // view's vertices by `vertex` positions (-1: a vertex before it went)
  // and is redrawn.
  void moveAdditionPos(int vertex);
  // The view above this one: a laying-line view's bending-shape view, a
  // set-of-bars view's laying-line view, a single-bar view's set-of-bars
  // view (each as its class finds it). Null for a bending-shape view and
  // for any other view.
  const KRV_CViewObject* getParentView() const;
  KRV_CViewObject* getParentViewNc();
  const AcArray<AcDbObjectId>& getAdditionsIdList() const { return m_AdditionsIdList; }
  AcArray<AcDbObjectId>& getAdditionsIdListNc() { return m_AdditionsIdList; }
  void removeAllAddition() { m_AdditionsIdList.removeAll(); }
  const KRV_CEndMarker& getEndMarker() const { return m_EndMarker; }
  KRV_CEndMarker& getEndMarkerNc() { return m_EndMarker; }
  void setEndMarker(const KRV_CEndMarker& marker) { m_EndMarker = marker; }
  KRV_CNBEnums::KindOfBlock kindOfBlock() const { return m_KindOfBlock; }
  void setKindOfBlock(KRV_CNBEnums::KindOfBlock kind) { m_KindOfBlock = kind; }
  void setTransYourselfFlag() { m_TransformYourself = 0; }
  void deleteTransYourselfFlag() { m_TransformYourself = 1; }
  int getTransYourselfFlag() const { return m_TransformYourself; }
  double getViewportTBCorrection() const { return m_ViewportTBCorrection; }
  int getWorldDrawActive() const { return m_WorldDrawActive; }
  // true for the two kinds of extract-bar views.
  int isVEBar() const { return m_ViewType == kVE_BM || m_ViewType == kVE_BMSoC; }

protected:
  // Has the additions read checked once the drawing is read.
  void takeAdditionLinks();
  virtual KRV_CRcEnums::TextName getRcEnumComment() const;
  virtual KRV_CRcEnums::TextName getRcEnumDist() const;
  virtual KRV_CRcEnums::TextName getRcEnumNrDiam() const;
  virtual KRV_CRcEnums::TextName getRcEnumMult() const;
  virtual KRV_CRcEnums::TextName getRcEnumText() const;

  // Whether the view files the end markers: bending-shape and single-bar
  // views do, laying-line and set-of-bars views do not.
  bool filesEndMarker() const;

  static KRV_CDocData<bool> ms_ExportLayoutIsActive;
  static KRV_CDocData<std::set<const KRV_CViewObject*>> ms_RedrawAfterCommand;
  static KRV_CDocData<AcArray<AcDbObjectId>> ms_TransformList;
  static KRV_CDocData<CString> ms_VisibleLabel;

  AcGePoint3d m_ptInsert;
  double m_Angle;
  double m_AnglePoly;
  ViewType m_ViewType;
  double m_nmCorrection = 1.0;
  mutable KRV_CVpDepData<KRV_CTextBlockVecs> m_TextBlockVecs;
  AcArray<AcDbObjectId> m_AdditionsIdList{0, 8};
  KRV_CEndMarker m_EndMarker;
  char m_Reserved = 0;
  KRV_CNBEnums::KindOfBlock m_KindOfBlock;
  KRV_CRcBase* m_pRcBase;
  AcDbObjectId m_OrigViewId;
  int m_TransformYourself = 1;
  int m_SelectionMarker = 0;
  double m_ViewportTBCorrection = 1.0;
  int m_WorldDrawActive = 0;
};

// The angle turned by pi when a text at it would read upside down in the
// draw's view.
TEKORALB_EXPORT double getDisplAngle(double angle, const AcGiCommonDraw* draw);
// The text direction (the normal's arbitrary X axis turned by the readable
// angle) and the matrix of the text system it spans with the normal.
TEKORALB_EXPORT void krvGetTextMatrix(AcGeVector3d& xDir, AcGeMatrix3d& matrix, double angle,
                                      const AcGeVector3d& normal, AcGiCommonDraw* draw);

// The end points of a spiral's summary dimension line and its vector (see
// KRV_CViewObject::cDrawSpiralSummaryDim); normal: the plane of the line.
TEKORALB_EXPORT AcGeVector3d getDimLinePts(const KRV_CViewObject* view, const std::vector<AcGePoint3d>* points,
                                           AcGePoint3d pts[2], int index, const KRV_CSpiralData& spiral,
                                           const AcGeVector3d& normal);

// Sets the draw's line properties for drawing the bar of a view of the
// given kind: the reinforcement style's bar line of that kind, without one
// the mesh style's (scaled to the drawing). Original, extract and stage
// views take the first bar line, formwork views the second, copies the
// third, single-bar views the single-bar line (reinforcement styles only);
// other kinds, a null draw and two null styles set nothing.
TEKORALB_EXPORT void krvSetViewLineStyle(const KRV_CRcStyle* rcStyle, const KRV_CMeshStyle* meshStyle,
                                         AcGiCommonDraw* draw, const KRV_CViewObject* view,
                                         KRV_CViewObject::ViewType type);

// A line feed and the insertion point, angle, normal, secondary-scale
// correction and whether the view lies in a block, each on its own line
// after its caption.
TEKORALB_EXPORT KRV_COStream& operator<<(KRV_COStream& stream, const KRV_CViewObject& view);
