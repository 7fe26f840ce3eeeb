#pragma once
// The mesh field: a drawing entity in which meshes of one mesh type are laid
// in rows over a rectangular or polygonal area whose outline the polyline's
// vertices carry. It holds the mesh type, the layout rules, the view
// settings and the label data; interactive editing lies with the companion
// application, which reaches the field through its members and through the
// mesh-field extension.
//
// The class also holds the module's per-drawing switches and queues of
// mesh fields (krv::reinf::MeshFieldStatics reaches them for code that does
// not know the class) and hands out the companion's mesh-field extension
// (krv::reinf::CompanionExtensions::meshField).
#include "tekoralb_export.h"

#include "KRV_CExtractAdds.h"
#include "KRV_CMesh.h"
#include "KRV_CMeshRow.h"
#include "KRV_CNBEnums.h"
#include "KRV_CPolyMesh.h"
#include "KRV_CPosZMDim.h"
#include "KRV_CVpDepData.h"
#include "krvb_companion.h"
#include "krvb_cutmark.h"
#include "krvb_meshfieldstatics.h"

#include "db/dbid.h"
#include "db/dbpline.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"
#include "win/cstring.h"

#include <cmath>
#include <list>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class AcDbBlockTableRecord;
class AcDbEntity;
class AcGiCommonDraw;
class AcGiViewportDraw;
class AcGiWorldDraw;
class KRV_CBarMark;
class KRV_CDrawingMesh;
class KRV_CExtractAdds;
class KRV_CMeshPlaced;
class KRV_CMeshStyle;

// The remembered label distances of a mesh field in one viewport; unset
// while they hold kUnsetValue. Filed inside the field's record, whose
// version the field hands to the readers.
struct TEKORALB_EXPORT KRV_CMeshFieldData {
  KRV_CMeshFieldData();
  // Assertions only: both distances finite (the unset value is).
  void check() const;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer, long version);
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer, long version);
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;
  // Both distances the same, exactly.
  bool operator==(const KRV_CMeshFieldData& other) const
  {
    return m_DistLabelMem[0] == other.m_DistLabelMem[0] && m_DistLabelMem[1] == other.m_DistLabelMem[1];
  }

  double m_DistLabelMem[2];
};

// An arrow of the mesh-position view: its length (model distance divided by
// the field's scale correction) and its angle in [0, 2 pi).
struct KRV_CMPOSArrow {
  double distance = krv::reinf::kUnsetValue;
  double angle = krv::reinf::kUnsetValue;
};

class TEKORALB_EXPORT KRV_CAcMeshField : public AcDbPolyline {
public:
  ACRX_DECLARE_MEMBERS(KRV_CAcMeshField);

  // How the meshes are laid in one direction.
  enum MeshLayout : int {
    kNotCovered_X_Meshes_LapFix = 0,
    kX_Meshes_LapFix_NotCovered = 1,
    kX_Meshes_LapAdjust = 2,
    kX_Meshes_AHalf_LapAdjust = 3,
    kAHalf_X_Meshes_LapAdjust = 4,
    kAHalf_X_Meshes_AHalf_LapAdjust = 5,
    kX_Meshes_PassMesh_LapFix = 6,
    kPassMesh_X_Meshes_LapFix = 7,
    kPassMesh_X_Meshes_PassMesh_LapFix = 8,
    kAHalf_X_Meshes_PassMesh_LapFix = 9,
    kPassMesh_X_Meshes_AHalf_LapFix = 10,
    kXMeshes_WidthAdjust_LapFix = 11,
    kPolygonal = 12,
    kLayoutNotDefined = 13,
  };

  // Every argument may be null; the mesh type is built from them (and
  // filled by the companion application when it is there).
  explicit KRV_CAcMeshField(const CString* meshType = nullptr, const CString* material = nullptr,
                            const double* maxLength = nullptr, const double* maxWidth = nullptr,
                            const int* onlyAsFullMesh = nullptr);
  ~KRV_CAcMeshField() override;
  KRV_CAcMeshField(const KRV_CAcMeshField&) = delete;
  KRV_CAcMeshField& operator=(const KRV_CAcMeshField&) = delete;

  // Assertions only, while the module's checks are on and no undo or redo
  // runs; nothing is changed.
  void check() const;

  // ---- values
  const AcGePoint3d& getPtInsert() const { return m_PtInsert; }
  double getAngle() const { return m_Angle; }
  double getWidth() const { return m_Width; }
  double getLength() const { return m_Length; }
  double getRadius() const { return m_Radius; }
  const KRV_CMesh& getMesh() const { return m_Mesh; }
  double getMinLapLength(int i) const { return m_MinLapLength[i]; }
  int getLayout(int i) const { return m_Layout[i]; }
  int getDisplace2nd() const { return m_Displace2nd; }
  int getMeshView() const { return m_MeshView; }
  int getSideView() const { return m_SideView; }
  int isRectangular() const { return m_Rectangular; }
  double getNmCorrect() const { return m_nmCorrection; }
  short getMFDT() const { return m_MFDT; }
  int isLocked() const { return m_IsLocked; }
  int getSoCId() const { return m_SoCId; }
  const KRV_CExtractAdds* getExtractAdds() const { return m_pExtractAdds; }
  // Stores the record (not owned); a record makes the field a stirrup field.
  void setExtractAdds(KRV_CExtractAdds* extract);
  const KRV_CPolyMesh& getPolyMeshData() const { return m_PolyMeshData; }
  KRV_CDrawingMesh* getDrawingMeshNc() const { return m_pDrawingMesh; }
  // The field's own drawing mesh, shown bar by bar in place of the mesh
  // type's bars; null when the field has none.
  const KRV_CDrawingMesh* getDrawingMesh() const { return m_pDrawingMesh; }
  KRV_CDrawingMesh* getDrawingMesh() { return m_pDrawingMesh; }
  Adesk::Boolean getDrawFrame() const { return m_DrawFrame; }
  double getDistBothSides() const { return m_DistBothSides; }
  const std::vector<KRV_CPosZMDim>& getVecPosZMDim() const { return m_VecPosZMDim; }
  void setDrawZMDim(Adesk::Boolean draw) { m_DrawZMDim = draw; }
  double getBSdbr() const { return m_BSdbr; }
  double getOldDistBothSides() const { return m_OldDistBothSides; }
  KRV_CMesh& getMeshNc() { return m_Mesh; }
  // Replaces the field's mesh by a copy of the given one.
  void initMesh(const KRV_CMesh& mesh) { m_Mesh = mesh; }
  const AcDbObjectId& getMeshStyleId() const { return m_MeshStyleId; }
  KRV_CPolyMesh& getPolyMeshDataNc() { return m_PolyMeshData; }
  short getMultArea() const { return m_MultArea; }
  int getRectangular() const { return m_Rectangular; }
  int getDrawOnlyFrame() const { return m_DrawOnlyFrame; }
  void setDrawOnlyFrame(int value) const { m_DrawOnlyFrame = value; }
  int getUnequal4Explode() const { return m_Unequal4Explode; }
  bool getUseTotalLength() const { return m_UseTotalLength; }
  void setUseTotalLength(bool use) { m_UseTotalLength = use; }
  void setIsAStirrup(int value) { m_IsAStirrup = value; }
  void setIsLocked(int value) { m_IsLocked = value; }
  int getSizeChanged() const { return m_SizeChanged; }
  // Both faces are shown only in view 2 with a real distance between them.
  bool bothSides() const { return getMeshView() == 2 && std::fabs(getDistBothSides()) > 2.220446049250313e-10; }
  // Keeps the geometry as the old one, unless the size was changed already.
  void saveOldGeoValues()
  {
    if (getSizeChanged()) return;
    m_OldPtInsert = m_PtInsert;
    m_OldWidth = m_Width;
    m_OldLength = m_Length;
  }
  // The record of the null viewport id.
  const KRV_CMeshFieldData& getMeshFieldDataId() const { return m_MeshFieldData.get(AcDbObjectId::kNull); }
  KRV_CMeshFieldData& getMeshFieldDataIdNc() { return m_MeshFieldData.get(AcDbObjectId::kNull); }
  void cpyActualMeshFieldData2All() { m_MeshFieldData.cpyActual2All(); }

  // ---- per-viewport records
  const KRV_CMeshFieldData& getMeshFieldData(const AcGiCommonDraw* draw) const;
  KRV_CMeshFieldData& getMeshFieldDataNc(AcGiCommonDraw* draw);

  // ---- label distance: successive calls alternate between the two
  // distances remembered for the viewport.
  int getDistLabel(const std::vector<AcGePoint3d>& pts, double& dist, const AcGiCommonDraw* draw) const;
  void toggleActualDistLabel() const;

  // ---- corner points: pts holds four points (two for bothSidesPts).
  int getCornerPts(std::vector<AcGePoint3d>& pts, int applyCorrection, double* factor, int useOld) const;
  void getCornerPtsView(std::vector<AcGePoint3d>& pts, const AcGePoint3d& origin, const AcGeVector3d& vecX,
                        const AcGeVector3d& vecY) const;
  void bothSidesPts(std::vector<AcGePoint3d>& pts) const;
  void getDrawnSize(double& length, double& width) const;
  int bendedSideView() const;
  int testPtOnPLane(const AcGePoint3d& point) const;

  // ---- mesh-position view
  KRV_CMPOSArrow getMPOSArrow(const AcGePoint3d& point) const;
  AcGePoint3d getMPOSEndPoint(int index) const;
  int hasMPOSaMeshline() const;
  // The number of mesh positions, for detail frames.
  double getNrMPOS4CPRM() const;
  short getNrMPOS() const { return m_NrMPOS; }
  const std::vector<KRV_CMPOSArrow>& getArrows4MPOS() const { return m_Arrows4MPOS; }
  // The half sizes of the label frame of the mesh-position view.
  void setSizeMBMPOS(double x, double y) const
  {
    m_SizeMBMPOS[0] = x;
    m_SizeMBMPOS[1] = y;
  }
  // Drawn for the companion's polygon-mesh dialog: outlines only.
  int getDraw4PolymeshDlg() const { return m_Draw4PolymeshDlg; }
  // The lines whose crossings with leaders of the mesh-position view are
  // marked.
  std::vector<AcDbObjectId>& getMPOSMeshlinesNc() { return m_MPOSMeshlines; }
  // ---- lap-length texts: the moves of the texts in drawing order, and how
  // many were drawn in the current pass.
  std::size_t getLapLengthSize() const { return m_LapLengthVecs.size(); }
  const AcGeVector3d& getLapLengthVec(std::size_t i) const { return m_LapLengthVecs.at(i); }
  void lapLengthVecAdd() { m_LapLengthVecs.emplace_back(0.0, 0.0, 0.0); }
  int getLapLengthCounter() const { return m_LapLengthCounter; }
  void incrementLapLengthCounter() { ++m_LapLengthCounter; }
  // The field's own outline, as the excess drawing last took it.
  const AcDbPolyline& getPurePolyMesh() const { return m_PurePolyMesh; }
  // Every placed mesh of every row that equals pattern (pattern itself
  // left out) takes the real sizes of source.
  void makeEqual(const KRV_CMeshPlaced& pattern, const KRV_CMeshPlaced& source);
  // The correction of label offsets in the viewport drawn last.
  double getViewportTBCorrection() const { return m_ViewportTBCorrection; }

  // ---- mesh style
  // Opened through the field's drawing; null when it is missing, erased, a
  // proxy or of another class. Without a style of its own, a field takes
  // the drawing's current one while the companion application is there.
  const KRV_CMeshStyle* getMS() const;
  KRV_CMeshStyle* getMSNc();
  // Announce the change (undo) and store the style.
  void setMeshStyle(const AcDbObjectId& id);
  void setMeshStyle(const KRV_CMeshStyle* style);
  // For a purge: the linetypes and text styles of the field's style.
  void dwgOutFieldsPurge(AcDbDwgFiler* filer) const;

  // ---- placed meshes
  const std::vector<BV3CutMark>& getCutMarks(int row) const { return m_CutMarks[row]; }
  std::vector<BV3CutMark>& getCutMarksNc(int row) { return m_CutMarks[row]; }
  const std::vector<std::vector<BV3CutMark>>& getCutMarks() const { return m_CutMarks; }
  std::vector<std::vector<BV3CutMark>>& getCutMarksNc() { return m_CutMarks; }
  const KRV_CMeshPlaced* getMesh4Edit() const { return m_pMesh4Edit; }
  // Only polygonal fields edit a single mesh.
  void setMesh4Edit(KRV_CMeshPlaced* mesh);

  // ---- rows and placed meshes
  // Adds the placed meshes of every row drawn under the marker (all for
  // -1); TRUE when found holds any.
  int findGSMarker(std::set<const KRV_CMeshPlaced*>& found, long marker) const;
  // The number of stirrup bars the first row's meshes stand for under the
  // label.
  double getTotalNr(const CString& label) const;

  // ---- stirrup meshes
  bool isAStirrup() const { return m_IsAStirrup == 1; }
  // The extract barmark of the first row of a stirrup field; null otherwise.
  const KRV_CBarMark* getExtract() const;
  // The type name, for a stirrup field without its "-B" or "-BT".
  CString getNakedType() const;

  // ---- labels and blocks
  // With recompute set and an object id: from the owning block's name.
  KRV_CNBEnums::KindOfBlock kindOfBlock(int recompute);
  size_t nrInBlcRefTbl() const;
  // Announces the change (undo) when the field is in the working drawing.
  std::vector<KRV_CPosZMDim>& getVecPosZMDimNc();

  // ---- the module's per-drawing state of mesh fields: one value per
  // drawing, each accessor below on that of the working drawing.
  static KRV_CDocData<int> ms_BlockInsert;
  static KRV_CDocData<int> ms_checkStirrup;
  static KRV_CDocData<int> ms_ImportMS;
  // Fields of old records whose dimension values wait for correction: the
  // readers queue a field of the bar-extract view read from a record older
  // than version 113 in the list of the drawing that holds it, so that the
  // list goes with that drawing; meshCorrDim works off the list of the
  // working drawing.
  static KRV_CDocData<std::list<KRV_CAcMeshField*>> ms_MeshCorrDim;
  static KRV_CDocData<int> ms_BGFM;
  static KRV_CDocData<int> ms_DwgIsClosing;
  static KRV_CDocData<int> ms_LoadComplete;
  static KRV_CDocData<int> ms_OnlyWorldDraw;
  static KRV_CDocData<int> ms_BEditActive;
  static KRV_CDocData<std::set<krv::reinf::MeshFieldStatics::LabelChange>> ms_Labels2Change;
  // The steel-list table file and the design-code ini file the mesh
  // parameters mapped last.
  static KRV_CDocData<std::pair<CString, CString>> ms_Tab2Ini;
  static KRV_CDocData<std::set<AcDbEntity*>> ms_Objects2Redraw;
  static KRV_CDocData<std::set<AcDbBlockTableRecord*>> ms_Blocks2Redraw;
  static KRV_CDocData<std::set<KRV_CAcMeshField*>> ms_PolygonalsToReInit;

  static KRV_CMeshField2ARX* getProtExt() { return krv::reinf::CompanionExtensions::meshField; }
  static void setProtExt(KRV_CMeshField2ARX* ext) { krv::reinf::CompanionExtensions::meshField = ext; }
  static int getLoadComplete() { return krv::reinf::MeshFieldStatics::getLoadComplete(); }
  static void setLoadComplete(int value) { krv::reinf::MeshFieldStatics::setLoadComplete(value); }
  static int getOnlyWorldDraw() { return krv::reinf::MeshFieldStatics::getOnlyWorldDraw(); }
  static void setOnlyWorldDraw(int value) { krv::reinf::MeshFieldStatics::setOnlyWorldDraw(value); }
  static int getBEditActive() { return krv::reinf::MeshFieldStatics::getBEditActive(); }
  static void setBEditActive(int value) { krv::reinf::MeshFieldStatics::setBEditActive(value); }
  static int getDwgIsCloseing() { return krv::reinf::MeshFieldStatics::getDwgIsCloseing(); }
  static void setDwgIsCloseing() { krv::reinf::MeshFieldStatics::setDwgIsCloseing(); }
  static int getBlockInsert() { return krv::reinf::MeshFieldStatics::getBlockInsert(); }
  static void setBlockInsert(int value) { krv::reinf::MeshFieldStatics::setBlockInsert(value); }
  static int getCheckStirrup() { return krv::reinf::MeshFieldStatics::getCheckStirrup(); }
  static void setCheckStirrup(int value) { krv::reinf::MeshFieldStatics::setCheckStirrup(value); }
  static int getBGFM() { return krv::reinf::MeshFieldStatics::getBGFM(); }
  static void setBGFM(int value) { krv::reinf::MeshFieldStatics::setBGFM(value); }
  static void setImportMS(int value) { krv::reinf::MeshFieldStatics::setImportMS(value); }
  static void addObject2Redraw(AcDbEntity* entity) { krv::reinf::MeshFieldStatics::addObject2Redraw(entity); }
  static const std::set<AcDbEntity*>& getOBjects2Redraw() { return krv::reinf::MeshFieldStatics::getOBjects2Redraw(); }
  static void redrawObject2Redraw() { krv::reinf::MeshFieldStatics::redrawObject2Redraw(); }
  static void redrawBlocks2Redraw() { krv::reinf::MeshFieldStatics::redrawBlocks2Redraw(); }
  static void addLabel2Change(const krv::reinf::MeshFieldStatics::LabelChange& change)
  {
    krv::reinf::MeshFieldStatics::addLabel2Change(change);
  }
  static const std::set<krv::reinf::MeshFieldStatics::LabelChange>& getLabels2Change()
  {
    return krv::reinf::MeshFieldStatics::getLabels2Change();
  }
  static void clearLabels2Change() { krv::reinf::MeshFieldStatics::clearLabels2Change(); }
  static std::set<KRV_CAcMeshField*>& getPolygonalsToReInit()
  {
    return krv::reinf::MeshFieldStatics::getPolygonalsToReInit();
  }
  static void delPolygonalsToReInit() { krv::reinf::MeshFieldStatics::delPolygonalsToReInit(); }
  static std::pair<CString, CString> getTab2IniStrs() { return krv::reinf::MeshFieldStatics::getTab2IniStrs(); }
  static std::set<CString>& getStaticVisibleLabels() { return krv::reinf::MeshFieldStatics::getStaticVisibleLabels(); }
  static std::set<KRV_CAcMeshField*>& getStaticEraseList() { return krv::reinf::MeshFieldStatics::getStaticEraseList(); }
  static std::set<KRV_CAcMeshField*>* getEraseList() { return krv::reinf::MeshFieldStatics::getEraseList(); }
  static void clearEraseList() { krv::reinf::MeshFieldStatics::clearEraseList(); }
  // Converts the old dimension offsets of the extract record of every field
  // the working drawing's readers queued (see ms_MeshCorrDim), then empties
  // the queue. Started by the companion application once the drawing is
  // loaded. Null entries, erased fields and fields without an extract record
  // are passed over.
  static void meshCorrDim();
  static std::size_t meshCorrDimLength() { return krv::reinf::MeshFieldStatics::meshCorrDimLength(); }

  // ---- rows and the DWG record
  // Row i; an index out of range throws.
  const KRV_CMeshRow& operator[](int i) const { return m_MeshRowArray.at(static_cast<std::size_t>(i)); }
  std::size_t getNrOfRows() const { return m_MeshRowArray.size(); }
  // Record versions 22 to 1200 are read; any other is refused with
  // eMakeMeProxy. Undo filing leaves out the polyline's vertices.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  // DXF record versions 700 to 1200 are read; any other is refused with
  // eMakeMeProxy, a record without the field's subclass marker with
  // eBadDxfSequence. Nothing is written for DXF older than R2000.
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  // Both are the companion application's; without it the field audits as
  // valid and is saved unchanged to older formats.
  // The fixed class id of mesh fields while the companion's mesh-field
  // extension is registered, else the host's.
  Acad::ErrorStatus subGetClassID(CLSID* pClsid) const override;
  Acad::ErrorStatus audit(AcDbAuditInfo* info) override;
  Acad::ErrorStatus decomposeForSave(AcDb::AcDbDwgVersion version, AcDbObject*& replaceObj, AcDbObjectId& replaceId,
                                     Adesk::Boolean& exchangeXData) override;

  // ---- drawing: world, viewport and proxy graphics share commonDraw, which
  // draws a reduced picture while the field is dragged. Rows and placed
  // meshes whose lines must be cut at the outline (getExcessSeparatly) hand
  // them to drawExcessParts; a world draw decides that for all viewports.
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
  void subViewportDraw(AcGiViewportDraw* draw) override;
  void saveAs(AcGiWorldDraw* draw, AcDb::SaveType saveType) override;
  void commonDraw(AcGiCommonDraw* draw);
  void commonDrawDragging(AcGiCommonDraw* draw);
  void commonDrawNotDragging(AcGiCommonDraw* draw);
  // The new excess decision (0 without a change while the field has no
  // mesh style); draw may be null.
  int calcExcessSeparatly(AcGiCommonDraw* draw);
  // count segments, from points[k] to points[k + 1]; the pieces outside the
  // outline (or in a hole) in the excess line kind, or left out.
  void drawExcessParts(AcGiCommonDraw* draw, int count, const AcGePoint3d* points, int diagonal) const;
  void drawExcessPart(AcGiCommonDraw* draw, const AcGePoint3d& from, const AcGePoint3d& to, int diagonal) const;
  int getWorldDrawActive() const { return m_WorldDrawActive; }
  // Before the companion draws the field for its polygon-mesh dialog.
  void setDraw4PolymeshDlg(int value) { m_Draw4PolymeshDlg = value; }
  void setDraw4PolymeshDlg() const { m_Draw4PolymeshDlg = 1; }
  // A placed mesh of the field has a label of the visible-label set.
  bool isLabelIn() const;
  // Every placed mesh, row by row, settles its label with the position
  // manager; 1. A locked field that would renumber throws an integer.
  int correctPM(const AcGiCommonDraw* draw);
  // A polygonal field (not a new one) whose outline is to be set up again.
  static void addPolygonalsToReInit(KRV_CAcMeshField* field)
  {
    if (field && !field->isNewObject()) getPolygonalsToReInit().insert(field);
  }

  // ---- editing and snapping: grips, stretches, transformations, explode,
  // erase and snaps go to the companion's mesh-field extension; without it
  // the field keeps its data and gives fixed answers (no grips, explode
  // refused, erase refused but in the bar-extract view, snaps from what it
  // draws). Copies are made only while the view-object extension is there.
  Adesk::Boolean getDrawZMDim() const { return m_DrawZMDim; }
  int getExcessSeparatly() const { return m_DrawExcessSeparatly; }
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                 Adesk::Boolean isPrimary) const override;
  Acad::ErrorStatus subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                   Adesk::Boolean isPrimary) const override;
  Adesk::Boolean isPlanar() const override;
  Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                      const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                      const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                      AcDbIntArray& geomIds) const override;
  using AcDbPolyline::subGetOsnapPoints;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
  Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize, const int gripSize,
                                     const AcGeVector3d& curViewDir, const int bitflags) const override;
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                        const int bitflags) override;
  using AcDbPolyline::subMoveGripPointsAt;
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& stretchPoints) const override;
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus subGetSubentPathsAtGsMarker(AcDb::SubentType type, Adesk::GsMarker gsMark,
                                                const AcGePoint3d& pickPoint, const AcGeMatrix3d& viewXform,
                                                int& numPaths, AcDbFullSubentPath*& subentPaths, int numInserts,
                                                AcDbObjectId* entAndInsertStack) const override;
  Acad::ErrorStatus subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                AcGsMarkerArray& gsMarkers) const override;
  AcDbEntity* subSubentPtr(const AcDbFullSubentPath& path) const override;
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect intType, const AcGePlane& projPlane,
                                     AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                     Adesk::GsMarker otherGsMarker) const override;
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect intType, AcGePoint3dArray& points,
                                     Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const override;
  Acad::ErrorStatus getStartParam(double& param) const override;
  Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;
  Acad::ErrorStatus getSpline(AcDbSpline*& spline) const override;
  Acad::ErrorStatus extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint) override;
  Acad::ErrorStatus extend(double newParam) override;

  // ---- listing: after the host's lines the total width and length, and
  // one block per group of equal placed meshes with their number.
  void subList() const override;

  // ---- conversion to bars: a field of the bar-extract view (with its
  // extract record and a first placed mesh) becomes a barmark with a
  // bending-shape view, and a second view in the formwork when the extract
  // shows one; the field is erased. Undo recording is off meanwhile.
  void convertToSteelbar();
  void convertToSteelbarFW(KRV_CBarMark* barMark) const;
  // The field has what the conversion takes: an extract record, a first
  // placed mesh and a block that holds it.
  bool convertibleToSteelbar() const;

private:
  // Has the mesh lines read checked once the drawing is read.
  void takeMeshlineLinks();
  KRV_CMeshStyle* openMeshStyle(AcDb::OpenMode mode) const;
  // The field's own end, node and perpendicular snap points, for the
  // companion's snap answers; exceptions pass to the caller.
  Acad::ErrorStatus osnapEnd(AcGePoint3dArray& points) const;
  Acad::ErrorStatus osnapNode(AcGePoint3dArray& points) const;
  Acad::ErrorStatus osnapPerp(const AcGePoint3d& point, AcGePoint3dArray& points) const;

  AcGePoint3d m_PtInsert{0.0, 0.0, 0.0};
  double m_Angle = 0.0;
  double m_Width = 0.0;
  double m_Length = 0.0;
  double m_Radius = 0.0;
  KRV_CMesh m_Mesh;
  double m_MinLapLength[2];
  int m_Layout[2] = {kLayoutNotDefined, kLayoutNotDefined};
  int m_Displace2nd = 0;
  int m_MeshView = 0;
  int m_SideView = 1;
  int m_Rectangular = 1;
  short m_MultArea = 1;
  double m_nmCorrection = 1.0;
  short m_MFDT = -1;
  short m_NrMPOS = 0;
  double m_BSdbr = krv::reinf::kUnsetValue;
  std::vector<KRV_CMPOSArrow> m_Arrows4MPOS;
  std::vector<AcGeVector3d> m_LapLengthVecs;
  mutable AcDbObjectId m_MeshStyleId;
  double m_DistBothSides = 0.0;
  mutable short m_ActualDistLabel = 1;
  mutable double m_SizeMBMPOS[2] = {0.0, 0.0};
  int m_IsAStirrup = 0;
  KRV_CExtractAdds* m_pExtractAdds = nullptr;
  int m_SoCId = 0;
  Adesk::Boolean m_DrawFrame = Adesk::kTrue;
  Adesk::Boolean m_DrawZMDim = Adesk::kFalse;
  std::vector<KRV_CPosZMDim> m_VecPosZMDim;
  KRV_CPolyMesh m_PolyMeshData;
  std::vector<AcDbObjectId> m_MPOSMeshlines;
  bool m_UseTotalLength = false;
  mutable KRV_CVpDepData<KRV_CMeshFieldData> m_MeshFieldData;
  double m_OldDistBothSides = 0.0;
  int m_IsLocked = 0;
  int m_SizeChanged = 0;
  AcGePoint3d m_OldPtInsert{0.0, 0.0, 0.0};
  double m_OldWidth = 0.0;
  double m_OldLength = 0.0;
  int m_KindOfBlock = KRV_CNBEnums::kNoBlock;
  int m_Unequal4Explode = 0;
  CString m_MeshStyleName;
  int m_LapLengthCounter = 0;
  double m_ViewportTBCorrection = 1.0;
  int m_WorldDrawActive = 0;
  KRV_CDrawingMesh* m_pDrawingMesh = nullptr;
  std::vector<std::vector<BV3CutMark>> m_CutMarks;
  int m_RedrawPending = 0;
  mutable int m_Draw4PolymeshDlg = 0;
  mutable int m_DrawOnlyFrame = 0;
  int m_DrawExcessSeparatly = 0;
  AcDbPolyline m_PurePolyMesh;
  KRV_CMeshPlaced* m_pMesh4Edit = nullptr;
  std::vector<KRV_CMeshRow> m_MeshRowArray;
  // The extract record the DWG reader created, owned; m_pExtractAdds
  // points to it.
  std::unique_ptr<KRV_CExtractAdds> m_pReadExtractAdds;

  // The field's own data after the base part of its DWG record.
  void dwgInRecord(AcDbDwgFiler* filer, long version);
  void dwgOutRecord(AcDbDwgFiler* filer) const;
  void dwgInOldStyleName(AcDbDwgFiler* filer, const CString& name);
  // The field's own data after the polyline groups of its DXF record.
  void dxfInRecord(AcDbDxfFiler* filer, long version);
  void dxfOutRecord(AcDbDxfFiler* filer) const;
  void dxfInCutMarks(AcDbDxfFiler* filer);
  // Shared by both readers: room for a stored count of rows, up to a few
  // rows, so that a count the record does not hold sizes nothing beyond them.
  void reserveRows(long count);
  // Shared by both readers: whether an extract record follows the stirrup
  // flag; a new extract record owned by the field; the diameter and
  // material pair of a file read; the stage of construction by its name.
  void takeMultArea();
  bool extractFollows(long version) const;
  const KRV_CExtractAdds& extractToWrite() const;
  KRV_CExtractAdds& newReadExtract();
  void reportMissingBendingRoll() const;
  void takeStageName(const CString& stage);
  CString stageName() const;

  friend struct KRV_CAcMeshFieldTestAccess;
  friend struct KRV_CAcMeshFieldInlineTestAccess;
  friend struct KRV_CAcMeshFieldFileTestAccess;
  friend struct KRV_CAcMeshFieldDrawTestAccess;
  friend struct KRV_CMeshDrawTestAccess;
  friend struct KRV_CMeshPlacedTestAccess;
};
