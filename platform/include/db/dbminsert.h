#pragma once
#include "db/dbblkref.h"

// An array of inserts of one block: the reference's block transform places
// the first, the others stand in columns and rows from it, columnSpacing
// and rowSpacing apart along the x and y axes of the reference turned by
// its rotation in the plane of its normal (drawing units, not scaled with
// the block). The attributes belong to the array, drawn once. DXF files it
// as an INSERT of its own subclass (AcDbMInsertBlock) with the counts of
// columns and rows (70, 71) and their spacings (44, 45).
class AcDbMInsertBlock : public AcDbBlockReference {
public:
  ACRX_DECLARE_MEMBERS(AcDbMInsertBlock);
  AcDbMInsertBlock();
  AcDbMInsertBlock(const AcGePoint3d& position, AcDbObjectId blockTableRecord, Adesk::UInt16 columns,
                   Adesk::UInt16 rows, double columnSpacing, double rowSpacing);
  ~AcDbMInsertBlock() override;

  Adesk::UInt16 columns() const;
  Acad::ErrorStatus setColumns(Adesk::UInt16 columns);  // 1 to 32767, else eInvalidInput
  Adesk::UInt16 rows() const;
  Acad::ErrorStatus setRows(Adesk::UInt16 rows);  // 1 to 32767, else eInvalidInput
  double columnSpacing() const;
  Acad::ErrorStatus setColumnSpacing(double spacing);  // finite, else eInvalidInput
  double rowSpacing() const;
  Acad::ErrorStatus setRowSpacing(double spacing);  // finite, else eInvalidInput

  // The block transform of the insert at a column and row (from 0): the
  // block transform moved along the columns and rows.
  AcGeMatrix3d instanceTransform(Adesk::UInt16 column, Adesk::UInt16 row) const;

  // Each insert drawn, row by row, then the attributes.
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
  // The extents of every insert and the attributes.
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
  // Copies of the block's entities for every insert, row by row.
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
  // The spacings scale with the block's axes.
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
  // The move from the first insert to the one at a column and row.
  AcGeVector3d shift(double column, double row) const;

  Adesk::UInt16 mColumns = 1;
  Adesk::UInt16 mRows = 1;
  double mColumnSpacing = 0.0;
  double mRowSpacing = 0.0;
};
