#pragma once
// The laying-line view: the middle level of a laying tree. Its parent is a
// barmark, its children are set-of-bars views in laying order. The polyline
// runs through the groups of bars; the view draws it (or the group line),
// the connecting lines between its children, the lap lengths between
// consecutive groups and the label block. The laying type, the style, the
// stage of construction and the label settings of the whole laying live
// here; the children ask the view for them.
//
// A view without barmark keeps its own label, steel grade, diameter and
// additional label text and is numbered in a position manager of its own.
//
// Editing (grips, stretching, transforming, erasing, exploding, auditing)
// is left to the companion application's view-object extension.
#include "tekoralb_export.h"

#include "KRV_CLayingBase.h"
#include "KRV_CRcEnums.h"
#include "KRV_CVpDepData.h"
#include "krvb_labelorder.h"
#include "krvrxuti_dbx.h"

#include "ge/gevec3d.h"

#include <map>
#include <set>
#include <vector>

class AcDbCurve;
class AcGeRay3d;
class KRV_CBarMark;
class KRV_CRcStyle;
class KRV_CRcBMView;
class KRV_CRcSoBView;
class KRV_CSpiralData;

// The per-viewport record of laying-line and set-of-bars views: the angle of
// the label block in one viewport, relative to the view's angle.
class TEKORALB_EXPORT KRV_CSLSoBData {
public:
  KRV_CSLSoBData() = default;
  KRV_CSLSoBData(const KRV_CSLSoBData&) = default;
  KRV_CSLSoBData& operator=(const KRV_CSLSoBData&) = default;

  double getAngle4Block() const { return m_Angle4Block; }
  void setAngle4Block(double angle) { m_Angle4Block = angle; }

  // Asserts 0 <= angle <= 2 pi while DebugCheckActive is set and no undo or
  // redo runs.
  void check() const;

  // The same angle, exactly.
  bool operator==(const KRV_CSLSoBData& other) const { return m_Angle4Block == other.m_Angle4Block; }

  // The DWG reader reduces the angle to [0, 2 pi); the DXF reader takes it
  // as it is. The version is not used.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer, long version);
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer, long version);
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;

private:
  double m_Angle4Block = 0.0;
};

class TEKORALB_EXPORT KRV_CRcSLView : public KRV_CLayingBase {
public:
  ACRX_DECLARE_MEMBERS(KRV_CRcSLView);

  // Alignment of variable-length tables.
  enum STVARALIGN : Adesk::Int32 {
    kFw_Up = 0,
    kFw_Mid = 1,
    kFw_Down = 2,
  };

  // The record version the writers write and the newest the readers take.
  static constexpr Adesk::Int32 kCurrentVersion = 1200;
  // Minus the largest float: the distance to the first bar is not computed.
  static constexpr double kDistUnset = -3.4028234663852886e38;

  // The class factory of the host uses the defaults.
  KRV_CRcSLView(ViewType type = kUndefined, const AcGePoint3d& ptInsert = AcGePoint3d::kOrigin, double angle = 0.0,
                KRV_CBarMark* barMark = nullptr, KRV_CNBEnums::KindOfBlock kind = KRV_CNBEnums::kNoBlock,
                double diameter = 0.0, int multiplier = 1, const CString& material = CString(L"500S"),
                const CString& label = CString(), const CString& text = CString(),
                KRV_CRcEnums::LayingType layingType = KRV_CRcEnums::kUndefined, int drawTextBlock = 1,
                int drawAsExtract = 0, KRV_CRcEnums::DrawAsExtractType extractType = KRV_CRcEnums::kETNone);
  // A barmark-less view of the working drawing leaves its position manager.
  ~KRV_CRcSLView() override;

  // Equal diameters (getDiameter) in the module's tolerance; nothing else.
  bool operator==(const KRV_CRcSLView& other) const;
  bool operator!=(const KRV_CRcSLView& other) const { return !(*this == other); }

  // ---- host overrides: record
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus subGetClassID(CLSID* pClsid) const override;

  // ---- host overrides: drawing
  void subViewportDraw(AcGiViewportDraw* viewportDraw) override;

  // ---- host overrides left to the companion application
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  Acad::ErrorStatus audit(AcDbAuditInfo* info) override;
  void subList() const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
  Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize, const int gripSize,
                                     const AcGeVector3d& curViewDir, const int bitflags) const override;
  // No grip points in this form.
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                        const int bitflags) override;
  using AcDbPolyline::subMoveGripPointsAt;
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& stretchPoints) const override;
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  void infoEdit() override;
  int krviExplodeEnabled() const override;

  // ---- view-object operations
  void commonDraw(AcGiCommonDraw* draw) override;
  // The current viewport's block angle plus the view's angle, in [0, 2 pi).
  double getAngle4TextBlock() const override;
  KRV_CBarMark* getBarMarkNc() override;
  const KRV_CBarMark* getBarMark() const override;
  BendingSymbol getBendingSymbol(int nr) const override;
  int getChildIndex() const override;
  long getCreateVersion() const override;
  double getDiameter() const override;
  int getSoCId() const override;
  const CString& getLabel() const override;
  // The position label, writable.
  CString& getLabelNc() { return m_Label; }
  CString getAddLabelText() const override;
  const AcDbObjectId& getRcStyleId() const override;
  const KRV_CRcStyle* getRcStyle() const override;
  KRV_CRcStyle* getRcStyleNc() override;
  // The insertion point.
  AcGePoint3d getPt4TextBlock() override;
  void setBendingSymbol(BendingSymbol symbol, int nr) override;
  void setCreateVersion() override;
  void setSoCId(int id, int addNr) override;
  void setRcStyle(const CString& name) override;
  void setRcStyleId(const AcDbObjectId& id) override;
  // The view-object extents of the label block alone.
  Acad::ErrorStatus getGeomExtentsOnlyTextBlock(AcDbExtents& ext, double angle, AcGePoint3d& basePt,
                                                int flag) const override;

  // ---- laying operations
  KRV_CRcEnums::LayingType getLayingType() const override { return m_LayingType; }
  const KRV_CRcSLView* getRcSLView() const override { return this; }
  KRV_CRcSLView* getRcSLViewNc() override { return this; }
  // The barmark's spiral data; without a barmark the barmark class's own.
  const KRV_CSpiralData* getSpiralData() const override;

  // ---- drawing
  void commonDrawSpacing(AcGiCommonDraw* draw);
  void drawGroupLine(AcGiCommonDraw* draw);
  int drawLapLength(AcGiCommonDraw* draw);
  // pts holds one entry per gap between consecutive children before the
  // call; texts, when given, receives one text per gap.
  void calcLapLengthPts(AcGiCommonDraw* draw, std::vector<AcGePoint3d>& pts, AcGeVector3d& normal,
                        AcGeVector3d& direction, std::vector<CString>* texts) const;
  // The ray of child index at its end (side 0) or at its start (side 1).
  void getIntersectionRays(int index, int side, AcGeRay3d& ray) const;
  int drawSLBaseLine() const;
  int drawSetList() const;
  const KRV_CSLSoBData& getSLSoBData(const AcGiCommonDraw* draw) const { return m_SLSoBData.get(draw); }
  KRV_CSLSoBData& getSLSoBDataNc(const AcGiCommonDraw* draw) { return m_SLSoBData.get(draw); }
  const KRV_CSLSoBData& getSLSoBDataId(const AcDbObjectId& id) const { return m_SLSoBData.get(id); }
  KRV_CSLSoBData& getSLSoBDataIdNc(const AcDbObjectId& id) { return m_SLSoBData.get(id); }
  const KRV_CVpDepData<KRV_CSLSoBData>& getSLSoBDataMap() const { return m_SLSoBData; }
  void cpyActualSLSoBData2All() { m_SLSoBData.cpyActual2All(); }

  // ---- position manager of barmark-less views (working drawing)
  static bool posSort(const CString& a, const CString& b);
  static krv::reinf::LabelOrder labelOrder();
  static CString firstPos();
  static CString nextPos(const CString& label);
  static void newGreatest();
  static void newTopLabel();
  static CString msg4Empty();
  static void objectAddedToPM(const KRV_CRcSLView* view);
  static void objectDeletedFromPM(const KRV_CRcSLView* view);
  int correctPM();
  static void destroyPM();

  // ---- per-drawing lists (working drawing)
  static void addCollected4Redraw(const KRV_CRcSLView* view);
  static void addConvertS2ToS1(const KRV_CRcSLView* view);
  static void addCalcDistTo1stBar(const KRV_CRcSLView* view);
  static void clearCollected4Redraw();
  static void clearConvertS2ToS1();
  static void clearCalcDistTo1stBar();
  static const std::set<KRV_CRcSLView*>& getCollected4Redraw();
  static const std::set<KRV_CRcSLView*>& getConvertS2ToS1();
  static const std::set<KRV_CRcSLView*>& getCalcDistTo1stBar();
  void completeRedraw(int flag);

  // ---- links
  const KRV_CBarMark* getParent() const { return getBarMark(); }
  KRV_CBarMark* getParentNc() { return getBarMarkNc(); }
  const KRV_CRcBMView* getParentView() const;
  KRV_CRcBMView* getParentViewNc();
  const KRV_CRcSoBView* getChildNrView(int index) const;
  const AcDbCurve* getFrameWork() const;
  AcDbCurve* getFrameWorkNc();

  // ---- checks and derived data
  void check() const;
  int isItVELaying() const;
  int isDoubleShear() const;
  // The first child's detail-frame length; counts, when given, gains the
  // multiplier under the length per bar.
  double getVE_CM(int* found, std::map<double, int>* counts) const;
  void syncSettingsWithBarmark();
  void initNonGeoSL(const double* diameter, const int* multiplier, const CString* material, const CString* text,
                    KRV_CRcEnums::LayingType* layingType, int* drawTextBlock, int* drawAsExtract,
                    AcGeVector3d* exInFwViewDir, int* asSingleBarLay, int* harpLong, int* doubleShear,
                    short* lenFromVertex, KRV_CRcEnums::DrawAsExtractType* extractType);
  int getTurnStVarDir() const;
  void setTurnStVarDir(int turn);
  void toggleTurnStVarDir();
  void setDoubleShearNowDefined() { m_bDoubleShearStillUndefined = 1; }
  int getDoubleShearStillDefined() const { return m_bDoubleShearStillUndefined; }
  void clearLLOffset() { m_LLOffset.clear(); }
  int getAddNumber() const { return 0; }
  int isAStirrup() const { return 0; }
  int isExtract() const { return 0; }

  // ---- plain accessors
  double getDiameterNV() const { return m_Diameter; }
  const CString& getMaterialNV() const { return m_Material; }
  const CString& getText() const { return m_Text; }
  long getMultiplier() const { return m_Multiplier; }
  int getDrawTextBlock() const { return m_DrawTextBlock; }
  int getDrawAsExtract() const { return m_DrawAsExtract; }
  KRV_CRcEnums::DrawAsExtractType getDrawAsExtractType() const { return m_DrawAsExtractType; }
  const AcGeVector3d& getExInFwViewDir() const { return m_ExInFwViewDir; }
  int getAsSingleBarLay() const { return m_AsSingleBarLay; }
  const AcDbObjectId& getFrameWorkId() const { return m_FrameWorkId; }
  double getLapLength() const { return m_LapLength; }
  int getAlignment() const { return m_Alignment; }
  double getDistTo1stBar() const { return m_DistTo1stBar; }
  int getHarpLong() const { return m_HarpLong; }
  int getDrawPartLenDim() const { return m_bDrawPartLenDim; }
  void setDrawPartLenDim(int draw) { m_bDrawPartLenDim = draw; }
  int getDrawGroupLine() const { return m_bDrawGroupLine; }
  void setDrawGroupLine(int draw) { m_bDrawGroupLine = draw; }
  Adesk::Int32& getDrawGroupLineBetween() const { return m_bDrawGroupLineBetween; }
  int getDrawNrOfBars() const { return m_bDrawNrOfBars; }
  void setDrawNrOfBars(int draw) { m_bDrawNrOfBars = draw; }
  int getDrawLenOfBM() const { return m_bDrawLenOfBM; }
  void setDrawLenOfBM(int draw) { m_bDrawLenOfBM = draw; }
  short getLenFromVertex() const { return m_LenFromVertex; }
  Adesk::Int32 getLenFromVertexType() const { return m_LenFromVertexType; }
  STVARALIGN getStVarAlign() const { return m_StVarAlign; }
  void setStVarAlign(STVARALIGN align) { m_StVarAlign = align; }
  double getAngle4LayingOld() const { return m_SLValues.m_Angle4LayingOld; }
  Adesk::Int32 getStVarMidFw() const { return m_SLValues.m_StVarMidFw; }
  KRV_CRcEnums::TBAlignment getTBAlignment() const { return m_SLValues.m_TBAlignment; }
  int getNoRealWD() const { return m_NoRealWorldDraw; }
  void setNoRealWD(int flag) { m_NoRealWorldDraw = flag; }
  int getTransFormFW() const { return m_TransFormFW; }
  void setTransFormFW(int flag) { m_TransFormFW = flag; }
  const std::vector<AcGeVector3d>& getLLOffset() const { return m_LLOffset; }
  const AcDbObjectId& getConnectedTo() const { return m_ConnectedTo; }
  const std::vector<AcGePoint3d>& getCopyPts() const { return m_CopyPts; }

  // The versions from which the record carries a field (the tree block's
  // own threshold is kVersionTree).
  static constexpr long kVersionPerViewport = 800;

private:
  // The four values filed as one 32-byte chunk, laid out as stored.
  struct SLChunkValues {
    double m_Angle4LayingOld = 0.0;
    Adesk::Int32 m_TurnStVarDir = 0;
    Adesk::Int32 m_Padding1 = 0;
    Adesk::Int32 m_StVarMidFw = 1;
    Adesk::Int32 m_Padding2 = 0;
    KRV_CRcEnums::TBAlignment m_TBAlignment = KRV_CRcEnums::kTBAlignDefault;
    Adesk::Int32 m_Padding3 = 0;
  };
  static_assert(sizeof(SLChunkValues) == 32, "the chunk of the laying-line view holds 32 bytes");

  // The record's fields after the tree block, by version.
  void readOwnDwg(AcDbDwgFiler* filer, long version);
  void readOwnDxf(AcDbDxfFiler* filer, long version);
  // The steps after reading common to both forms.
  void convertOldLayingType(long version);
  void setSoCIdFromName(const CString& name);
  void afterOwnFields(long version);
  void afterRead(AcDb::FilerType type, long version, bool dxf);
  // Has the links read checked once the drawing is read.
  void takeLinks();
  void readOldBlockAngle(double angle);

  std::vector<AcGeVector3d> m_LLOffset;
  mutable KRV_CVpDepData<KRV_CSLSoBData> m_SLSoBData;
  CString m_Material;
  CString m_Label;
  CString m_AddLabelText;
  double m_Diameter;
  Adesk::Int32 m_Multiplier;
  CString m_Text;
  KRV_CRcEnums::LayingType m_LayingType;
  Adesk::Int32 m_DrawTextBlock;
  Adesk::Int32 m_DrawAsExtract;
  KRV_CRcEnums::DrawAsExtractType m_DrawAsExtractType;
  AcGeVector3d m_ExInFwViewDir{0.0, 0.0, 0.0};
  Adesk::Int32 m_AsSingleBarLay = 0;
  AcDbObjectId m_ConnectedTo;
  mutable AcDbObjectId m_RcStyleId;
  // The style and the barmark the draw going on found.
  mutable KRV_CDrawFound<const KRV_CRcStyle> m_DrawnStyle;
  mutable KRV_CDrawFound<const KRV_CBarMark> m_DrawnBarMark;
  AcDbObjectId m_FrameWorkId;
  double m_LapLength = 0.0;
  Adesk::Int32 m_Alignment = 1;
  Adesk::Int32 m_SoCId = -1;
  double m_DistTo1stBar = kDistUnset;
  Adesk::Int32 m_HarpLong = 0;
  BendingSymbol m_BendingSymbol[2] = {kNoSymbol, kNoSymbol};
  mutable Adesk::Int32 m_bDoubleShear = 0;
  Adesk::Int32 m_bDrawPartLenDim = 1;
  Adesk::Int32 m_bDrawGroupLine = 1;
  Adesk::Int32 m_bDrawNrOfBars = 1;
  Adesk::Int32 m_bDrawLenOfBM = 1;
  Adesk::Int16 m_LenFromVertex = -1;
  Adesk::Int32 m_CreateVersion = kCurrentVersion;
  STVARALIGN m_StVarAlign = kFw_Mid;
  Adesk::Int32 m_LenFromVertexType = 0;
  SLChunkValues m_SLValues;
  KRV_CBinaryChunk<SLChunkValues> m_SLChunk{&m_SLValues};
  std::vector<AcGePoint3d> m_CopyPts;
  Adesk::Int32 m_NoRealWorldDraw = 0;
  Adesk::Int32 m_TransFormFW = 0;
  mutable Adesk::Int32 m_bDrawGroupLineBetween = 1;
  mutable Adesk::Int32 m_bDoubleShearStillUndefined = 0;

  static KRV_CDocData<std::set<KRV_CRcSLView*>> ms_Collected4Redraw;
  static KRV_CDocData<std::set<KRV_CRcSLView*>> ms_ConvertS2ToS1;
  static KRV_CDocData<std::set<KRV_CRcSLView*>> ms_CalcDistTo1stBar;
};
