#pragma once
// The barmark grid: a table of equal rectangular cells, one per bar position
// of a stage of construction, from an insertion point filling rows left to
// right and then downwards along its own directions. The bending-shape views
// of the barmarks are placed into its cells by the companion application;
// the grid itself draws the cell lines and a caption naming the stage.
//
// Per drawing there is at most one grid of each kind (reinforcement bars,
// bars cut from meshes) per stage: the per-drawing registries find it by
// stage id. Editing commands go to the companion application's interface
// KRV_CBMGrid2ARX; without it a grid keeps its fixed answers.
#include "tekoralb_export.h"

#include "KRV_CStyleSub.h"

#include "KRV_CMDIDataManager.h"
#include "acadstrc.h"
#include "db/dbarrays.h"
#include "db/dbentity.h"
#include "ge/gepnt2d.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"
#include "rx/rxboiler.h"

#include <map>
#include <set>

class AcGiCommonDraw;
class KRV_CBarMark;
class KRV_CBMGrid2ARX;
class KRV_CBMGridContextMenu;
class KRV_CRcBMView;

class TEKORALB_EXPORT KRV_CBMGrid : public AcDbEntity {
public:
  ACRX_DECLARE_MEMBERS(KRV_CBMGrid);

  enum GRID_TYPE : int { kGridRC = 0, kGridSM = 1 };
  using GridMap = std::map<int, KRV_CBMGrid*>;

  static constexpr Adesk::Int32 kCurrentVersion = 1200;
  static constexpr Adesk::Int32 kEndMarker = 48664173;
  // The first record versions with the grid type, the stage and its caption
  // style, and the directions.
  static constexpr Adesk::Int32 kVersionGridType = 700;
  static constexpr Adesk::Int32 kVersionStage = 900;
  static constexpr Adesk::Int32 kVersionDirections = 1102;

  // A registered grid becomes its stage's registry entry and takes its
  // cells per row from the current count of cells; an unregistered one
  // only looks at its owner. The directions are those of the viewport, or
  // of the working drawing's UCS without one.
  explicit KRV_CBMGrid(GRID_TYPE type = kGridRC, int stage = -1, const AcGePoint3d& insert = AcGePoint3d::kOrigin,
                       int doRegister = 0, const AcDbObjectId& viewportId = AcDbObjectId::kNull);
  ~KRV_CBMGrid() override;
  KRV_CBMGrid(const KRV_CBMGrid&) = delete;
  KRV_CBMGrid& operator=(const KRV_CBMGrid&) = delete;

  // ---- host overrides
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
  void subViewportDraw(AcGiViewportDraw* viewportDraw) override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus decomposeForSave(AcDb::AcDbDwgVersion ver, AcDbObject*& replaceObj, AcDbObjectId& replaceId,
                                     Adesk::Boolean& exchangeXData) override;
  Acad::ErrorStatus subGetClassID(CLSID* pClsid) const override;
  Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                 Adesk::Boolean isPrimary = true) const override;
  Acad::ErrorStatus subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                   Adesk::Boolean isPrimary = true) const override;
  Adesk::Boolean isPlanar() const override;
  Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;
  void saveAs(AcGiWorldDraw* mode, AcDb::SaveType st) override;
  void subList() const override;
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                      const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                      const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                      AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
  Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize, const int gripSize,
                                     const AcGeVector3d& curViewDir, const int bitflags) const override;
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                        const int bitflags) override;
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& stretchPoints) const override;
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect intType, const AcGePlane& projPlane,
                                     AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                     Adesk::GsMarker otherGsMarker) const override;
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect intType, AcGePoint3dArray& points,
                                     Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const override;
  Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                      Adesk::Boolean extend = Adesk::kFalse) const;

  // ---- drawing
  // The table and the caption into a world or viewport draw.
  void commonDraw(AcGiCommonDraw* draw);
  // The entity's colour, linetype (scale 1) and line weight as traits.
  void setLineValues(AcGiCommonDraw* draw) const;
  void cDrawCompleteRow(AcGiCommonDraw* draw, int rows, const AcGeVector3d& cellX, const AcGeVector3d& cellY) const;
  void cDrawLastRow(AcGiCommonDraw* draw, int rowIndex, int cells, const AcGeVector3d& cellX,
                    const AcGeVector3d& cellY) const;
  void cDrawSoCCaption(AcGiCommonDraw* draw);

  // ---- layout
  // Complete rows and the cells of the last, incomplete row (at least one
  // cell is counted).
  void getNrOfExtents(int& rows, int& rest) const;
  // The lower-left and upper-right corner of a cell along the world axes.
  void getCoordinatesCellNr(int cell, AcGePoint3d corners[2]) const;
  // 1 when the owner is a block other than model and paper space; kept
  // without an owner.
  int calcIsInABlock();
  // Asserts the invariants while DebugCheckActive is set and no undo or
  // redo runs; a check started from within a grid check does nothing.
  void check() const;

  // ---- accessors
  const AcGePoint3d& getPtInsert() const { return m_PtInsert; }
  Adesk::Int16 getNrInOneRow() const { return m_NrInOneRow; }
  GRID_TYPE getGridType() const { return m_GridType; }
  int getSoCId() const { return m_SoCId; }
  const KRV_CStyleText& getStyleText() const { return m_StyleText; }
  void setStyleText(const KRV_CStyleText& style) { m_StyleText = style; }
  const AcGeVector3d& getVecToBlock() const { return m_vecToBlock; }
  void setVecToBlock(const AcGeVector3d& vec) { m_vecToBlock = vec; }
  const AcGePoint2d& getBMGridCell() const { return m_BMGridCell; }
  void setBMGridCell(const AcGePoint2d& cell) { m_BMGridCell = cell; }
  const AcGeVector3d& getXDir() const { return m_XDir; }
  const AcGeVector3d& getYDir() const { return m_YDir; }
  // Both stored normalised.
  void setXYDir(const AcGeVector3d& xDir, const AcGeVector3d& yDir);
  int isInABlock() const { return m_IsInABlock; }
  const AcDbObjectId& getIdLastDrawnViewport() const { return m_IdLastDrawnViewport; }
  const AcGeVector3d& getCellX() const { return m_CellX; }
  const AcGeVector3d& getCellY() const { return m_CellY; }
  const AcGeVector3d& getVecText4Plotting() const { return m_VecText4Plotting; }

  // Whether the grid was marked modified for a redraw and has not drawn
  // since: marking it again would change nothing. Not filed; every draw of
  // the grid clears it.
  bool isRedrawMarked() const { return m_RedrawMarked; }
  void setRedrawMarked(bool marked) { m_RedrawMarked = marked; }

  // ---- registries of the working drawing
  // The stage's entry (an erased grid is cleared from it), or null.
  static KRV_CBMGrid* getBMGridRC(int stage);
  static KRV_CBMGrid* getBMGridSM(int stage);
  // The same, opened for write through a transaction manager of the call:
  // it stays open while the caller holds a transaction manager of the
  // drawing.
  static KRV_CBMGrid* getBMGridRCNc(int stage);
  static KRV_CBMGrid* getBMGridSMNc(int stage);
  // The entry of the barmark's kind (mesh grids for barmarks cut from
  // meshes), without looking whether it is erased; null for no barmark.
  static KRV_CBMGrid* getBMGrid(int stage, const KRV_CBarMark* barMark);
  // The grid of a bending-shape view's barmark: that of no particular stage
  // for kVE_BM views, else that of the view's stage; null without barmark.
  static KRV_CBMGrid* getBMGrid(const KRV_CRcBMView* view);
  static void setBMGridRC(int stage, KRV_CBMGrid* grid);
  static void setBMGridSM(int stage, KRV_CBMGrid* grid);
  static const GridMap& getAllBMGridsRC();
  static GridMap& getAllBMGridsRCNc();
  static const GridMap& getAllBMGridsSM();
  static GridMap& getAllBMGridsSMNc();
  // Grids read from records without directions, until the drawing is loaded.
  static std::set<KRV_CBMGrid*>& getGridsWithoutCalculatedDirs();
  // Gives the waiting grids of the working drawing their directions and
  // empties the set; run once a drawing is loaded.
  static void calculateGridsWithoutDirs();

  // ---- module-wide values
  static KRV_CBMGrid2ARX* getProtExt();
  static void setProtExt(KRV_CBMGrid2ARX* ext);
  static KRV_CBMGridContextMenu* getContextMenu();
  static void setContextMenu(KRV_CBMGridContextMenu* menu);
  // The divisor of the text sizes of grid captions, detail frames, their
  // layings and the reinforcement styles; 1.0 until the companion sets it.
  static double getVPCorrect();
  static void setVPCorrect(double correction);

private:
  // The registry of the grid's kind.
  static GridMap& registryOf(GRID_TYPE type);
  // Resolves a registry entry in place: an erased grid is cleared.
  static KRV_CBMGrid* liveEntry(GridMap& registry, int stage);
  static KRV_CBMGrid* openForWrite(KRV_CBMGrid* grid);
  // Whether the grid is still in memory.
  static bool isLive(const KRV_CBMGrid* grid);
  // m_NrInOneRow, with 1 in place of the values a damaged record may hold
  // (0 and below -1).
  int cellsPerRow() const;
  // Registry handling while drawing; false when this grid is a duplicate
  // that must not draw.
  bool resolveDuplicate(AcGiCommonDraw* draw);
  void tellDrawnPoint(const AcGiCommonDraw* draw, const AcGePoint3d& point) const;

  static KRV_CDocData<GridMap> ms_BMGridRCMDI;
  static KRV_CDocData<GridMap> ms_BMGridSMMDI;
  static KRV_CDocData<std::set<KRV_CBMGrid*>> ms_GridsWithoutCalculatedDirs;
  static double ms_VPCorrect;
  static KRV_CBMGrid2ARX* ms_pProtExt;
  static KRV_CBMGridContextMenu* ms_pBMGridContextMenu;

  AcGePoint3d m_PtInsert;
  Adesk::Int16 m_NrInOneRow = -1;
  GRID_TYPE m_GridType = kGridRC;
  int m_SoCId = -1;
  KRV_CStyleText m_StyleText;
  AcGeVector3d m_vecToBlock;
  AcGePoint2d m_BMGridCell;
  char m_Reserved = 0;
  AcGeVector3d m_XDir;
  AcGeVector3d m_YDir;
  int m_IsInABlock = 0;
  AcGeVector3d m_CellX;
  AcGeVector3d m_CellY;
  AcGeVector3d m_VecText4Plotting;
  // Whether m_VecText4Plotting holds the offset of a draw yet.
  bool m_VecText4PlottingSet = false;
  AcDbObjectId m_IdLastDrawnViewport;
  bool m_RedrawMarked = false;
};

// The number of cells of the working drawing's grid of that kind and stage.
TEKORALB_EXPORT int getNrOfExtracts(KRV_CBMGrid::GRID_TYPE type, int stage);
