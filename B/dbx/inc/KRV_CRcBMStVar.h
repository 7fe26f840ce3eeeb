#pragma once
// The variable-length table of a barmark whose bars differ in length: one
// column per varying leg of the bending shape with one length per bar
// group, one row per bar group with its numbers of bars. The table is an
// entity of its own, linked to its barmark by id in both directions, and
// draws itself as a text table at its insertion point.
//
// Editing (grips, moving, erasing, auditing, replacing on save in an older
// format) goes to the companion application's bridge KRV_CRcBMStVar2ARX;
// without it the table keeps fixed answers and its data unchanged, and
// copies made without the companion's view interface carry no tables.
#include "tekoralb_export.h"

#include "KRV_CNBEnums.h"
#include "KRV_CStVarLeg.h"
#include "KRV_CStVarTable.h"

#include "db/dbentity.h"
#include "ge/gepnt3d.h"
#include "rx/rxboiler.h"
#include "win/cstring.h"

#include <cfloat>
#include <cstdint>
#include <vector>

class AcGeCircArc3d;
class AcGiCommonDraw;
class AcGiTextStyle;
class KRV_CBarMark;
class KRV_CRcStyle;
class KRV_COStream;
class KRV_CRcBMStVar2ARX;
class KRV_CStVarContextMenu;

class TEKORALB_EXPORT KRV_CRcBMStVar : public AcDbEntity {
public:
  ACRX_DECLARE_MEMBERS(KRV_CRcBMStVar);

  static constexpr Adesk::Int32 kCurrentVersion = 1200;
  static constexpr Adesk::Int32 kEndMarker = 48664173;
  // Oldest versions the DWG and the DXF reader accept.
  static constexpr Adesk::Int32 kOldestDwgVersion = 110;
  static constexpr Adesk::Int32 kOldestDxfVersion = 200;
  // First versions with the formwork records of the columns, and with the
  // bars' angle, the display switches and the column grouping values.
  static constexpr Adesk::Int32 kVersionFormwork = 600;
  static constexpr Adesk::Int32 kVersionDisplay = 900;
  // Records up to this version number E2 legs one lower.
  static constexpr Adesk::Int32 kVersionOldE2Legs = 712;

  // A table of `numRows` rows {1, 0}, linked to the barmark when one is
  // given; its scale correction is the drawing scale at the point.
  explicit KRV_CRcBMStVar(const KRV_CBarMark* barMark = nullptr, Adesk::Int16 numRows = 0,
                          const AcGePoint3d& ptInsert = AcGePoint3d(-DBL_MAX, -DBL_MAX, -DBL_MAX));
  ~KRV_CRcBMStVar() override;
  KRV_CRcBMStVar(const KRV_CRcBMStVar&) = delete;
  KRV_CRcBMStVar& operator=(const KRV_CRcBMStVar&) = delete;

  // ---- host overrides
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
  void subViewportDraw(AcGiViewportDraw* viewportDraw) override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  Acad::ErrorStatus audit(AcDbAuditInfo* info) override;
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
  void saveAs(AcGiWorldDraw* mode, AcDb::SaveType st) override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize, const int gripSize,
                                     const AcGeVector3d& curViewDir, const int bitflags) const override;
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                        const int bitflags) override;
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& stretchPoints) const override;
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
  // Position, total and additional bars, shape, diameter, mean length,
  // style, insertion point and layer, written to the command line.
  void subList() const override;

  // One drawing pass.
  void commonDraw(AcGiCommonDraw* draw);
  // Asserts the invariants while DebugCheckActive is set and no undo or
  // redo runs; a table check started from within one does nothing.
  void check() const;

  // ---- the barmark
  const AcDbObjectId& getBarMarkId() const { return m_BarMarkId; }
  void setBarMarkId(const AcDbObjectId& id) { m_BarMarkId = id; }
  // Opened for read (erased ones too); null for a null id, a failed open,
  // a proxy or another class.
  const KRV_CBarMark* getBarMark() const;

  // ---- table values
  const AcGePoint3d& getPtInsert() const { return m_PtInsert; }
  double getAngle() const { return m_Angle; }
  // Both angles are kept in [0, 2 pi).
  void setAngle(double angle);
  double getAngleBars() const { return m_AngleBars; }
  void setAngleBars(double angle);
  double getNmCorrect() const { return m_nmCorrection; }
  void setNmCorrect(double correction) { m_nmCorrection = correction; }
  double getViewportTBCorrection() const { return m_ViewportTBCorrection; }
  Adesk::Int32 getLastDimPicked() const { return m_LastDimPicked; }
  void setLastDimPicked(Adesk::Int32 index) { m_LastDimPicked = index; }
  Adesk::Int32 showTable() const { return m_ShowTable; }
  void setShowTable(Adesk::Int32 value) { m_ShowTable = value; }
  Adesk::Int32 shortTable() const { return m_ShortTable; }
  Adesk::Int32 displaySum() const { return m_DisplaySum; }
  void setDisplaySum(Adesk::Int32 value) { m_DisplaySum = value; }
  Adesk::Int32 displayColumnF() const { return m_DisplayColumnF; }
  void setDisplayColumnF(Adesk::Int32 value) { m_DisplayColumnF = value; }

  // ---- columns (the caller keeps indexes in range)
  const std::vector<KRV_CStVarLeg>& getColumns() const { return m_Columns; }
  std::vector<KRV_CStVarLeg>& getColumnsNc() { return m_Columns; }
  const KRV_CStVarLeg& getColumn(int index) const { return m_Columns[static_cast<std::size_t>(index)]; }
  KRV_CStVarLeg& getColumnNc(int index) { return m_Columns[static_cast<std::size_t>(index)]; }
  short getNumColumns() const { return static_cast<short>(m_Columns.size()); }
  // The first column of that leg, -1 when there is none.
  int getColumn4Sel(int legsVar) const;
  // A column's own switch; beyond the columns the switch of the special
  // columns.
  int getDisplayColumn(int index) const;

  // ---- rows
  const std::vector<KRV_CStVarNum>& getNumRows() const { return m_NumRows; }
  std::vector<KRV_CStVarNum>& getNumRows() { return m_NumRows; }
  const KRV_CStVarNum& getNumRow(int index) const { return m_NumRows[static_cast<std::size_t>(index)]; }
  KRV_CStVarNum& getNumRowNc(int index) { return m_NumRows[static_cast<std::size_t>(index)]; }
  long getNumber() const { return static_cast<long>(m_NumRows.size()); }
  // New rows are {1, 0}; surplus rows go from the end.
  void setNumber(long rows);
  // The bars of all rows, additional bars not counted.
  int getNumBars() const;
  // The additional bars of all rows times the laying multiplier; 0 when no
  // laying counts.
  long getAllAddNumber() const;
  // The multipliers of the barmark's laying-line views that show their
  // number of bars and have bars, each times the multiplier of its
  // multiplier area; stage -1 takes every stage of construction. 0 when
  // no laying counts.
  int getWdMulti(int stage) const;

  // ---- texts
  // The position label of row `row`: the barmark's additional label text
  // and label followed by the row's sub-position (prefix, counter, suffix
  // of the reinforcement parameters, counted on `row` times).
  CString getLabel(int row) const;
  // The counter of the row's sub-position alone.
  CString getClearLabel(int row) const;
  // Which special columns the shape needs beyond the legs: a diagonal of
  // a shape with one, or the uprights of a "25" shape. Sets flags only.
  void calcSpecialColumnsNeeded(int& diagonal, int& colD, int& colE, int& sideD, int& sideE,
                                KRV_CNBEnums::ShapeForm shape) const;

  // ---- lengths (the barmark and its original view are needed; without
  // them the lengths are 0)
  // The developed length of the bar of a row, lengths in metres; null
  // columns are the table's own.
  double getSumLength(int row, const std::vector<KRV_CStVarLeg>* columns = nullptr,
                      bool withoutBarEnds = false) const;
  double getSumLengthB3(int row, const std::vector<KRV_CStVarLeg>& columns, bool withoutBarEnds) const;
  double getSumLengthC(int row, const std::vector<KRV_CStVarLeg>& columns, bool withoutBarEnds) const;
  // The mean developed length weighted by the bars of each row (with the
  // additional ones), rounded to *step when given; 0 when no bars count.
  double calcMidLen(const double* step) const;
  // The value of one value cell: a column's length in the style's unit,
  // the diagonal, or an upright of a "25" shape; in the short form the
  // step of the column. The type is not looked at.
  double calcLengthRowPart(std::size_t part, int column, const KRV_CBarMark* barMark, int row,
                           const KRV_CRcStyle* style, int colD, int colE, KRV_CRcEnums::TYPE_OF_INPUT type) const;
  // The diagonal over legs 1 and 2 of a row, in the style's unit.
  double diagonalLength(int row) const;
  // An upright of a "25" shape for a row (side 1: over leg 0, else over
  // leg 2); in the style's unit unless units is given.
  double uprightLength25(int side, int row, KRV_CNBEnums::Units* units) const;
  // 1 when the column's leg is an arc of the main view (X1, "67" and "99"
  // only); arc gets it when given. Without a column, column 1 (0 when the
  // table has fewer than two).
  int isLegAnArc(int column, const KRV_CStVarLeg* leg, AcGeCircArc3d* arc) const;
  // An arc leg's angle (degrees) or radius as its length, and back; the
  // value unchanged unless forced or entered as angle or radius, and for a
  // leg that is no arc.
  double recalcAngle2Len(KRV_CStVarLeg& leg, double value, int force) const;
  double recalcLen2Angle(const KRV_CStVarLeg& leg, double value, int force) const;
  // Appends "-" and the last row's developed length to a short-form text.
  void addLastLen4ShortTable(CString& text, const KRV_CRcStyle* style) const;
  // |L0 - L1| of a column; beyond the columns the step of the diagonal.
  double getDelta4Column(int index) const;
  // The table may be shown as one line of steps: every displayed length
  // sequence steps evenly at the style's precision.
  int isShortTableAllowed() const;

  // ---- texts of a drawing pass
  void getTableTexts(KRV_CStVarTable& table) const;
  void getTableTextsCaption(KRV_CStVarTableRowText& caption, int colD, int colE, int acShape, int diagonal,
                            int sideD, int sideE) const;
  void getCaptionTexts(KRV_CStVarTableRowText& caption, int column, int acShape, int& sideD, int& sideE, int colD,
                       int colE, KRV_CNBEnums::ShapeForm shape, const CString& format, const CString& unit,
                       const KRV_CRcStyle* style) const;
  CString getCaptionPartStr(const CString& format, int legsVar, KRV_CNBEnums::ShapeForm shape,
                            CString& extraCaption, const CString& unit, const KRV_CRcStyle* style) const;
  void getTableTextsRows(int row, KRV_CStVarTableRowText& line, int colD, int colE, int acShape, int diagonal,
                         int sideD, int sideE, int multiplier) const;
  int getTableTextsRowParts(std::uint64_t column, std::vector<CString>& values, const KRV_CBarMark* barMark,
                            int row, const KRV_CRcStyle* style, int colD, int colE,
                            const std::vector<double>& corrections) const;
  CString getStr4Table(int column, std::uint64_t columnIndex, double value, CString& extraText) const;
  // The printf formats of a value (arc: an angle) and of a sum.
  CString getStrPartTable(int arc) const;
  CString getStrSumTable() const;
  // A value as the format of getStrPartTable writes it.
  CString partText(int arc, double value) const;
  // Measuring and drawing a pass's table.
  void getTableWidth(AcGiCommonDraw* draw, KRV_CStVarTable& table) const;
  void getTableWidthCaption(AcGiCommonDraw* draw, KRV_CStVarTable& table) const;
  void getTableWidthValues(AcGiCommonDraw* draw, KRV_CStVarTable& table) const;
  void drawTable(AcGiCommonDraw* draw, const KRV_CStVarTable& table);

  // ---- the companion bridge
  static KRV_CRcBMStVar2ARX* getProtExt();
  static void setProtExt(KRV_CRcBMStVar2ARX* ext);
  static KRV_CStVarContextMenu* ms_pStVarContextMenu;

private:
  static KRV_CRcBMStVar2ARX* ms_pProtExt;

  // Has the formwork references of the columns read checked once the
  // drawing is read; the columns read are complete.
  void takeColumnLinks();

  // The style of the barmark's main view; null without one.
  const KRV_CRcStyle* mainStyle() const;
  // The width and precision of the format of getStrPartTable.
  void partFormat(int arc, unsigned& width, unsigned& precision) const;
  // x in the style's unit (kept in metres for a style in metres).
  static double inStyleUnit(double x, const KRV_CRcStyle* style);
  void drawTableCaption(AcGiCommonDraw* draw, const KRV_CStVarTable& table, const KRV_CRcStyle* style,
                        const AcGeVector3d& normal, const AcGeVector3d& direction, double angle);
  void drawTableValues(AcGiCommonDraw* draw, const KRV_CStVarTable& table, const KRV_CRcStyle* style,
                       const AcGeVector3d& normal, const AcGeVector3d& direction, double angle);
  // One line: row -1 is the caption.
  void drawTableRow(AcGiCommonDraw* draw, int row, const KRV_CStVarTable& table, const KRV_CRcStyle* style,
                    const AcGeVector3d& normal, const AcGeVector3d& direction, const AcGeVector3d& xAxis,
                    const AcGiTextStyle& textStyle, const AcGePoint3d& origin) const;

  // A column of a record up to version 712 for an E2 barmark numbers its
  // second leg one lower.
  void fixOldE2Leg(KRV_CStVarLeg& column, long version) const;

  AcDbObjectId m_BarMarkId;
  AcGePoint3d m_PtInsert;
  double m_Angle = 0.0;
  double m_AngleBars = 0.0;
  double m_nmCorrection = 1.0;
  std::vector<KRV_CStVarLeg> m_Columns;
  std::vector<KRV_CStVarNum> m_NumRows;
  Adesk::Int32 m_ShowTable = 1;
  Adesk::Int32 m_ShortTable = 0;
  Adesk::Int32 m_DisplaySum = 1;
  Adesk::Int32 m_DisplayColumnF = 1;
  char m_Reserved = 0;
  double m_ViewportTBCorrection = 1.0;
  Adesk::Int32 m_LastDimPicked = -1;
};

// The letter (or number) of a leg in the captions of a table of that
// shape.
TEKORALB_EXPORT CString getLegAsStr(int legsVar, KRV_CNBEnums::ShapeForm shape);
// The letters of the two sides next to the diagonal of a shape with one;
// side1 is left as passed for C1, C2 and C3 under the numeric catalogue.
TEKORALB_EXPORT void getSidesBesideDiagonal(KRV_CNBEnums::ShapeForm shape, CString& side1, CString& side2);
// 1 for the shapes with a diagonal (C1, C2, C3, 15, 26, 46).
TEKORALB_EXPORT int isACShape(KRV_CNBEnums::ShapeForm shape);
// The barmark's dimension array with the legs that have a column taking
// that column's length of the row; columns in ascending leg order.
TEKORALB_EXPORT void getDimArray4Row(const KRV_CBarMark* barMark, AcArray<double>& dims, int row,
                                     const std::vector<KRV_CStVarLeg>& columns);
// The insertion point, the lengths of every column followed by the
// developed length of the row of that index, and the mean length.
TEKORALB_EXPORT KRV_COStream& operator<<(KRV_COStream& stream, const KRV_CRcBMStVar& table);
