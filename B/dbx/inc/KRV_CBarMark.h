#pragma once
// The barmark: the drawing object that stands for one bar position of a
// reinforcement drawing (label, bending shape, bar diameter, steel grade,
// bar ends, bending-roll diameters, stage of construction, spiral data and
// the cached values of its length computations). It draws nothing itself:
// its bending-shape views and laying views, separate entities that refer to
// it by id, show the bars. Drawing a barmark only keeps its bookkeeping
// right.
//
// What needs a user interface (auditing, erasing with its consequences,
// likeness) goes to the companion application's bridge KRV_CBarMark2ARX;
// without it the barmark takes fixed answers, so that a drawing with
// barmarks loads, regenerates and saves with this module alone.
#include "tekoralb_export.h"

#include "KRV_CBarEndDef.h"
#include "KRV_CExDimAdds.h"
#include "KRV_CExGeoAdds.h"
#include "KRV_CMeshBarBase.h"
#include "KRV_CRcBase.h"

#include "KRV_CMDIDataManager.h"
#include "rx/rxboiler.h"

#include <cfloat>
#include <map>
#include <set>
#include <vector>

class AcDbAuditInfo;
class KRV_CAcMeshField;
class AcDbIdMapping;
class AcDbPolyline;
class AcGePolyline3d;
class AcGiCommonDraw;
class KRV_CBarMark2ARX;
class KRV_CBMGrid;
class KRV_CMesh;
class KRV_CMeshPlaced;
class KRV_CRcStyle;
class KRV_COStream;
class KRV_CRcBMStVar;
class KRV_CRcBMView;
class KRV_CRcSLView;
class KRV_CSpiralData;

class TEKORALB_EXPORT KRV_CBarMark : public KRV_CRcBase, public KRV_CMeshBarBase {
public:
  ACRX_DECLARE_MEMBERS(KRV_CBarMark);

  KRV_CBarMark(const KRV_CExGeoAdds& geo, const KRV_CExDimAdds& dim, const KRV_CBarEndDefAcad& barEnds,
               double bendAngle, const CString& material, const CString& comment, Adesk::Int16 addNumber,
               KRV_CNBEnums::KindOfBlock kind, KRV_CRcBMStVar* table, double bendingRadius,
               double bendingRadiusHook);
  // An empty barmark: default additions and bar ends, no table, unset
  // bending radii.
  KRV_CBarMark()
      : KRV_CBarMark(KRV_CExGeoAdds(), KRV_CExDimAdds(), KRV_CBarEndDefAcad(), 0.0, CString(L""), CString(L""), 0,
                     KRV_CNBEnums::KindOfBlock(0), nullptr, -FLT_MAX, -FLT_MAX)
  {
  }
  ~KRV_CBarMark() override;
  KRV_CBarMark(const KRV_CBarMark&) = delete;
  KRV_CBarMark& operator=(const KRV_CBarMark&) = delete;

  // ---- host overrides
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
  void subViewportDraw(AcGiViewportDraw* viewportDraw) override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  Acad::ErrorStatus audit(AcDbAuditInfo* info) override;
  // The barmark's record: the base record, then its own fields. Older
  // records are converted while they are read (see the record block below).
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus subGetClassID(CLSID* pClsid) const override;
  Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                 Adesk::Boolean isPrimary = true) const override;
  Acad::ErrorStatus subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                   Adesk::Boolean isPrimary = true) const override;
  void saveAs(AcGiWorldDraw* mode, AcDb::SaveType st) override;
  void subList() const override;

  // ---- bar-object questions
  double getDiameter() const override;
  const CString& getLabel() const override;
  const CString& getMaterial() const override;
  // True without views while not erased.
  int isToDelete() const override;
  virtual const CString& getComment() const;

  // ---- position-number interface
  Adesk::Int16 getAddNumber() const override;
  bool isAStirrup() const override;
  bool isExtract() const override;
  AcDbObjectId getObjectId() const override;
  // The label without leading and trailing white space; no manager changes
  // (the next correctPM registers the new label).
  void setLabel(const CString& label) override;
  CString getMeshType() const override;
  int isLocked() const override;

  // Draws nothing; erases a barmark without views, enters the mesh type of
  // a stirrup-mesh bar that no placed mesh carries as used and keeps its
  // entry in the position managers right. Nothing happens while the
  // companion suppresses drawing or a layout is exported.
  void commonDraw(AcGiCommonDraw* draw);
  // Asserts the invariants and reports the 3D-bar points of further views
  // that differ from the first view's, while DebugCheckActive is set and no
  // undo or redo runs; a check started from within a barmark check does
  // nothing.
  void check() const;

  // ---- numbering
  // The barmark label order: "-" before every other label, otherwise the
  // placed-mesh order.
  static bool posSort(const CString& a, const CString& b);
  // The same order with its parts read now, for many comparisons.
  static krv::reinf::LabelOrder labelOrder();
  // The first label of a numbering and the label after `label`, from the
  // label parts of the reinforcement parameters.
  static CString firstPos();
  static CString nextPos(const CString& label);
  // The greatest barmark label may have changed.
  static void newGreatest();
  // The message that the position management holds nothing to work on.
  static CString msg4Empty();
  // Drops the working drawing's barmark manager; the next request makes an
  // empty one.
  static void destroyPM();
  // Registers the barmark in its manager (stirrup-mesh bars with the
  // meshes, other bars in the barmark manager of its drawing); 1 when done
  // or nothing was to do.
  int correctPM(int merge);
  // 1 when one of the views is a copy of a bending-shape view.
  int existACopy() const;
  const CString& getAddLabelText() const { return m_AddLabelText; }

  // ---- accessors
  CString& getLabelNc() { return m_Label; }
  const KRV_CExGeoAdds& getGeoData() const { return m_GeoData; }
  KRV_CExGeoAdds& getGeoDataNc() { return m_GeoData; }
  const KRV_CExDimAdds& getDimData() const { return m_DimData; }
  KRV_CExDimAdds& getDimDataNc() { return m_DimData; }
  KRV_CNBEnums::ShapeForm getShape() const { return m_GeoData.getShape(); }
  const KRV_CHookValues& getHookValues() const { return m_GeoData.getHookValues(); }
  const AcDbObjectId& getStVarId() const { return m_StVarId; }
  // The variable-length table, opened for read (null for a null id, a
  // table that cannot be opened, a proxy or another class) or for write,
  // erased ones in both forms; the write form forgets an id that gives no
  // table. The
  // table stays open while the caller holds a transaction manager of the
  // drawing.
  const KRV_CRcBMStVar* getStVar() const;
  KRV_CRcBMStVar* getStVarNc();
  Adesk::Int32 getDisplayComment() const { return m_DisplayComment; }
  Adesk::Int32 getShowInBendinglist() const { return m_ShowInBendinglist; }
  Adesk::Int32 getDisplayCommentInBendinglist() const { return m_ShowInBendinglist; }
  double getVE_LL() const { return m_VELapLength; }
  double getBendAngle() const { return m_BendAngle; }
  double getBendingRadius() const { return m_BendingRadius; }
  double getBendingRadiusHook() const { return m_BendingRadiusHook; }
  const KRV_CSpiralData* getSpiralData() const { return m_pSpiralData; }
  int getSoCId() const { return m_SoCId; }
  const CString& getSMType() const { return m_SMType; }
  void setSMTypeDBX(const CString& text);
  const CString& getSMText() const { return m_SMText; }
  void setSMText(const CString& text);
  Adesk::Int32 getSMLong() const { return m_SMLong; }
  void setSMLongDBX(int value) { m_SMLong = value; }
  double getSMLength() const { return m_SMLength; }
  void setSMLength(double value) { m_SMLength = value; }
  double get3DBarRotationX() const { return m_RotateXAxis; }
  double get3DBarRotationY() const { return m_RotateYAxis; }
  void setIsLocked(int value) { m_IsLocked = value; }
  const KRV_CBarEndDefAcad& barEndDef() const { return m_BarEndDef; }
  KRV_CBarEndDefAcad& barEndDef() { return m_BarEndDef; }
  const KRV_CBarMark* getBarMark() const { return this; }
  KRV_CBarMark* getBarMarkNc() { return this; }

  // ---- the companion bridge (plain static)
  static KRV_CBarMark2ARX* getProtExt();
  static void setProtExt(KRV_CBarMark2ARX* ext);

  // ---- per-drawing values (the working drawing unless one is passed)
  static void setLongInfo(int value);
  static void setAskForLike(int value);
  static void setBGFM(int value);
  static int getBGFM();
  static bool getCalculateNewTopPosition();
  static void clearCalculateNewTopPosition();
  static bool getCopyAndChangeAreaActive();
  static void setCopyAndChangeAreaActive(bool value);
  static bool getFadedOutObjtsExist(AcDbDatabase* db);
  static void setFadedOutObjtsExist(bool value, AcDbDatabase* db);
  static long getDWGVersionNumber();
  // The slot the next spiral barmark takes its spiral data from.
  static KRV_CSpiralData*& getStaticSpiralData();
  static std::set<KRV_CBarMark*>& getCollected4Redraw();
  static void clearCollected4Redraw();
  static std::set<KRV_CBarMark*>& getCollected4Reestablish();
  static void clearCollected4Reestablish();
  // A null barmark is ignored.
  static void addCollected4Reestablish(KRV_CBarMark* barMark);
  // Only a barmark of the working drawing outside blocks.
  static void addCollected4Redraw(KRV_CBarMark* barMark);
  static std::set<KRV_CBMGrid*>& getGridsToBeRedrawn();
  static void deleteGridsToBeRedrawn();
  // Queues the grid (not null) and, unless undo or redo runs, marks its
  // graphics modified so that the host redraws it.
  static void setGridToBeRedrawn(KRV_CBMGrid* grid);
  // Barmarks read from records older than version 106, for the later
  // stirrup correction.
  static std::set<KRV_CBarMark*>& getstaticSetOfStirrup105();
  static const std::set<KRV_CBarMark*>& getSetOfStirrup105() { return getstaticSetOfStirrup105(); }
  static void clearSetOfStirrup105() { getstaticSetOfStirrup105().clear(); }
  // Forgets every child id.
  void removeAllChildren() { m_ChildIdList.setLogicalLength(0); }

  // ---- comparison and likeness
  // Two barmarks describe the same bar and may share a label.
  bool operator==(const KRV_CBarMark& other) const override;
  // The barmark is the bar of this placed stirrup mesh.
  bool operator==(const KRV_CMeshPlaced& mesh) const override;
  // The other position's answer for this barmark.
  bool operator==(const KRV_CMeshBarBase& other) const override;
  // The companion application's answers; false without it.
  bool like(const KRV_CMeshPlaced& mesh, bool flag) const override;
  bool like(const KRV_CBarMark& other, bool flag) const override;
  bool like(const KRV_CMeshBarBase& other, bool flag) const override;
  // Takes the other barmark's label, extract records, steel grade and
  // additional label text, and gives every view the bar of the other's
  // first view (its 3D bar, or its outline at the view's own scale in the
  // view's plane).
  void makeLike(const KRV_CBarMark& other);
  // The tolerances of the segments of view 0 for comparing shapes (equal:
  // the tolerances of sameness, else of likeness): the end segments take
  // the end value, the others the middle one; empty without that view.
  void setTolerances4Compare(AcArray<double>& tol, bool equal) const;
  // The outline of the view that stands for the shape (the original view,
  // else the first copy, else the last view) copied into out; out stays
  // as it is without views.
  void copyShape2Poly(AcDbPolyline& out) const;

  // ---- measurements
  // The real diameter belonging to the nominal one; 0 for a stirrup-mesh
  // bar.
  double getRealDiameter() const override;
  // The shape code; under the exact ISO norm of the numeric catalogue a
  // bar whose original view has a bending symbol is "12" for "11", keeps
  // "12" and the 3D code, and is "99" otherwise.
  KRV_CNBEnums::ShapeForm getShapeExactIsoNorm() const;
  // The catalogue text of that code.
  CString getShapeAsStr() const override;
  const KRV_CMesh* getMesh() const override;
  // The stirrup-mesh type without its suffix, and with "-B" for a long bar
  // or "-BT" for a cross bar.
  CString getNakedType() const;
  CString getSMTypeNoNaked() const;
  int getNrOfHooks() const;
  // The bending-roll diameters (metres): asked of the view extension once
  // and kept until deleted.
  double getDBR() const;
  double getDBRHook() const;
  void deleteBendingRadius();
  void deleteBendingRadiusHook();
  // The length addition of the bar in detail frames.
  double getVECPRMAddition() const;
  // The bar length in metres: rounded to the length step of the shape
  // (round), only as a total (roundTotalOnly), without the bar-end
  // additions (noEnds). 0 while erased or without views.
  double getLengthInM(bool round, bool roundTotalOnly, bool noEnds) const;
  // The same in the style's unit; unitText gets the unit.
  double getLengthInUnit(const KRV_CRcStyle* style, CString& unitText, const AcGiCommonDraw* draw, bool round,
                         bool roundTotalOnly) const;
  // The ring length and the wound length of a spiral, rounded to *step
  // when given.
  double getE3Length(const double* step, bool noEnds) const;
  double getTotalSpiralLength(const double* step) const;
  // The length of a bar in space: the curve of view 0, rounded to *step
  // when given; 0 without that view.
  double get3DLength(const double* step) const;
  // The diameter of a spiral or ring (0 for other shapes); arcLength gets
  // the length of its first arc.
  double getSpiralDiameter(double* arcLength) const;
  // The length of leg `leg`, rounded to *step when given.
  double getLegLength(int leg, int flag, double* step) const;
  // The dimension values of the shape in metres (drawing units divided by
  // the original view's scale correction) and their count: the shape's
  // dimension array where it has one, else one leg length per leg (E3's
  // divided by pi). No values without an original view.
  int calcDimArray(AcArray<double>& values) const;
  // The number of vertices of view 0; 0 without it.
  int getNumVerts() const;
  // The bending-roll diameter as a multiple of the bar diameter: the
  // factor of the original view's bending symbol ("%g"), "-" without one.
  CString getBendingDiam() const;

  // ---- views
  // Lists the view (open for write) as this barmark's and makes it refer to
  // the barmark; the new number of views. The same view added twice is
  // listed twice.
  int addViewDBX(KRV_CRcBMView* pRcBMView);
  // Lists the laying-line child (open for write) as this barmark's, makes it
  // refer to the barmark as its parent and asks for the children to be
  // redrawn; the new number of children. No check for duplicates.
  int addChildDBX(KRV_CRcSLView* pRcSLView);
  // Child i opened for read (erased allowed) or for write (erased not
  // allowed); null for an index out of range, a null id or an object that
  // is not a laying-line view.
  const KRV_CRcSLView* getChildNr(int i) const;
  KRV_CRcSLView* getChildNr(int i);
  KRV_CRcSLView* getChildNrNc(int i);
  // The number of spiral layings among the children that are not erased;
  // -1 as soon as a child is missing or not a laying-line view.
  int getNrSpiralChildren() const;
  // For a spiral shape: the first child with children of its own that is a
  // spiral laying view; null otherwise.
  const KRV_CRcSLView* getSpiralChild() const;
  KRV_CRcSLView* getSpiralChildNc();
  // The first original view (of an ordinary or a distribution bar), opened
  // for read or for write; null when there is none.
  const KRV_CRcBMView* getBMOrig() const;
  KRV_CRcBMView* getBMOrig();
  KRV_CRcBMView* getBMOrigNc();
  // The first stage-of-construction view of that stage.
  const KRV_CRcBMView* getBMSoC(int stage) const;
  KRV_CRcBMView* getBMSoC(int stage);
  KRV_CRcBMView* getBMSoCNc(int stage);
  // The base's collection, then every view that can be opened.
  void getAllBV1SB(std::set<const KRV_CViewObject*>& out) const override;
  // The base's collection, then the formwork views in the extents.
  void barsInExtents(std::vector<KRV_CViewObject*>& out, const AcDbExtents& ext) const override;
  // Two barmarks become one position: the other barmark's views pass to
  // this one (its original view becomes a copy, or a formwork view of a
  // stirrup-mesh bar; it is erased instead when `flag` is set or the
  // all-stages grid exists) and the other barmark is erased.
  void getAllViewsFrom(KRV_CBarMark* other, int flag);
  // Every view's dimension of the start (or end) bar end goes back to its
  // computed place and takes the default angle again.
  void resetBarEndDimensioning(bool atStart);

  // ---- label texts and numbers of bars
  // The bending angle of a D3 or D3a bar from the first two legs of its
  // original view: 0 for a right angle, pi for a straight continuation; 0
  // for every other shape.
  double getD3Angle() const;
  // The label texts of rings and spirals, made with the style of the
  // original view: the lap length of a ring ("%s%.2fm"), the pitches of a
  // spiral (start/middle/end, the outer ones only where they are set) and
  // its number of windings. Empty without the original view; only the
  // style's text without spiral data.
  CString getE3LapText() const;
  CString getPitchText() const;
  CString getWindingText() const;
  // The additional number of bars with those of the stage views.
  long getAllAddNumber() const;
  // The running metres of a distribution bar: the stored value, or, with
  // detail frames in the drawing, the metres of its layings in frames
  // rounded up to whole maximum bar lengths (count and lengths gain what
  // the layings count). Records older than 807 get a one-time notice that
  // this computation changed.
  double getVE_CM(int* count, std::map<double, int>* lengths) const;
  // Appends the summed numbers of bars of the barmark's layings of that
  // stage (every stage for a negative one), as "8+3*12=", for the caller
  // to append the total; a text without a sum becomes empty.
  void getSumDemerge(CString& text, int stage) const;
  // The mesh fields of the placed meshes that follow a stirrup-mesh bar
  // under its label in the mesh position manager (those of that stage, or
  // all for a negative one); 0 for any other bar, else 1.
  int getAllMeshFields(std::set<KRV_CAcMeshField*>& out, int stage) const;
  // The placed meshes under the label of a stirrup-mesh bar, appended in
  // the manager's order: those of that stage, or all for -1 (any negative
  // stage for all but the first). 0 for any other bar, leaving `out` as it
  // is, else 1.
  int getAllMeshPlaced(std::vector<KRV_CMeshPlaced*>& out, int stage) const;
  // Whether the bar has something in that stage: a placed mesh for a
  // stirrup-mesh bar, running metres for a distribution bar (of its own
  // stage, or of every stage when it has none), else a laying-line child of
  // that stage.
  int existChild4SoC(int stage) const;
  // An ordinary bar is laid when it has children; a stirrup-mesh bar when a
  // placed mesh under its label lies in a mesh field that is not shown as a
  // view of type 3.
  int getSMLayed() const;

  // ---- plain static
  static bool getNotCompleteVPDrawActive();
  static void setNotCompleteVPDrawActive(bool value);

  // ---- the record: conversion of older records
  // The bar ends from the hook values of a record older than the filed bar
  // ends: the start and the end each become the bar end that their hook
  // kind names (a butt end for no hook or an unknown kind).
  void setHookValues(const KRV_CHookValues& hv);

private:
  friend class KRV_CRcBase;  // the base reader keeps the record version

  // Has the radial dimensions read checked once the drawing is read;
  // leaveOutMended: one mended to none is then left out, as a binary read
  // leaves out a null id.
  void takeDimensionLinks(bool leaveOutMended);

  static KRV_CDocData<int> ms_LongInfo;
  static KRV_CDocData<int> ms_AskForLike;
  static KRV_CDocData<int> ms_BGFM;
  static KRV_CDocData<KRV_CSpiralData*> ms_pSpiralData;
  static KRV_CDocData<std::set<KRV_CBarMark*>> ms_Collected4Redraw;
  static KRV_CDocData<std::set<KRV_CBarMark*>> ms_Collected4Reestablish;
  static KRV_CDocData<long> ms_DWGVersionNumber;
  static KRV_CDocData<bool> ms_CalculateNewTopPosition;
  static KRV_CDocData<std::set<KRV_CBMGrid*>> ms_GridsToBeRedrawn;
  static KRV_CDocData<bool> ms_CopyAndChangeAreaActive;
  static KRV_CDocData<bool> ms_FadedOutObjtsExist;
  static bool ms_NotCompleteVPDrawActive;

  CString m_Label;
  CString m_AddLabelText;
  KRV_CExGeoAdds m_GeoData;
  KRV_CExDimAdds m_DimData;
  AcDbObjectId m_StVarId;
  CString m_Material;
  CString m_Comment;
  Adesk::Int32 m_DisplayComment = 0;
  Adesk::Int32 m_ShowInBendinglist = 1;
  Adesk::Int16 m_AddNumber = 0;
  double m_VECurrentMeter;
  double m_VELapLength;
  double m_VECPRMAddition;
  double m_BendingRadius;
  double m_BendingRadiusHook;
  double m_BendAngle;
  KRV_CSpiralData* m_pSpiralData = nullptr;
  Adesk::Int32 m_SoCId = 0;
  CString m_SMType;
  CString m_SMText;
  Adesk::Int32 m_SMLong = 0;
  double m_SMLength;
  double m_RotateXAxis = 0.0;
  double m_RotateYAxis = 0.0;
  Adesk::Int32 m_IsLocked = 0;
  KRV_CBarEndDefAcad m_BarEndDef;
};

// Two 3D bars in their zero positions: 1 when they have the same number of
// points, are both open or both closed, and each segment's ends and length
// agree within that segment's tolerance; else 0 (also when a segment has no
// tolerance).
TEKORALB_EXPORT int compare3DPoly(const AcGePolyline3d& p1, const AcGePolyline3d& p2, const AcArray<double>& tol);

// The shapes of two barmarks that both have views: their outlines (scaled
// to b's drawing scale, reversed or mirrored) and bar ends agree, or, for
// bars in space, their 3D bars turned to their zero positions. equal: the
// tolerances of sameness, else of likeness.
TEKORALB_EXPORT bool compare2DShapes(const KRV_CBarMark& a, const KRV_CBarMark& b, bool equal);
TEKORALB_EXPORT bool compare3DShapes(const KRV_CBarMark& a, const KRV_CBarMark& b, bool equal);

// The listing: the label and the steel grade.
TEKORALB_EXPORT KRV_COStream& operator<<(KRV_COStream& stream, const KRV_CBarMark& barMark);
