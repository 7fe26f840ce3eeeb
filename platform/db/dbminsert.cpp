/*
 * Draws, measures, explodes and files a block reference that is repeated in columns and rows. Each
 * instance is the base class's block transform followed by a translation from shift, so drawing,
 * exploding and instanceTransform agree on where an instance lies. Attributes belong to the
 * reference as a whole and are drawn and measured once, not per instance. The setters and the DWG
 * reader hold the counts to 1 through 32767 and the spacings to finite numbers.
 */
#include "db/dbminsert.h"
#include "partread.h"

#include "dbextents.h"
#include "dxfhelp.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "gi/acgi.h"
#include "stdenthelp.h"

#include <cmath>

ACRX_DEFINE_PLATFORM_MEMBERS(AcDbMInsertBlock)

namespace {

// The version of the array's own DWG fields (after the reference's).
constexpr Adesk::Int16 kVersion = 1;
// The counts are kept unsigned but travel through DWG as Int16, where 40000 would come back as
// -25536; the limit is the largest value that survives.
constexpr int kMaxCount = 32767;

// Takes an int so that a negative count read from a file is still negative here and fails.
bool countFits(int count)
{
  return count >= 1 && count <= kMaxCount;
}

}  // namespace

AcDbMInsertBlock::AcDbMInsertBlock() = default;

// With no status to return, the constructor replaces bad values: a count out of range becomes 1
// and a spacing that is not finite becomes 0.
AcDbMInsertBlock::AcDbMInsertBlock(const AcGePoint3d& position, AcDbObjectId blockTableRecord, Adesk::UInt16 columns,
                                   Adesk::UInt16 rows, double columnSpacing, double rowSpacing)
    : AcDbBlockReference(position, blockTableRecord),
      mColumns(countFits(columns) ? columns : 1),
      mRows(countFits(rows) ? rows : 1),
      mColumnSpacing(std::isfinite(columnSpacing) ? columnSpacing : 0.0),
      mRowSpacing(std::isfinite(rowSpacing) ? rowSpacing : 0.0)
{
}

AcDbMInsertBlock::~AcDbMInsertBlock() = default;

Adesk::UInt16 AcDbMInsertBlock::columns() const
{
  assertReadEnabled();
  return mColumns;
}

Acad::ErrorStatus AcDbMInsertBlock::setColumns(Adesk::UInt16 columns)
{
  if (!countFits(columns))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mColumns = columns;
  return Acad::eOk;
}

Adesk::UInt16 AcDbMInsertBlock::rows() const
{
  assertReadEnabled();
  return mRows;
}

Acad::ErrorStatus AcDbMInsertBlock::setRows(Adesk::UInt16 rows)
{
  if (!countFits(rows))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mRows = rows;
  return Acad::eOk;
}

double AcDbMInsertBlock::columnSpacing() const
{
  assertReadEnabled();
  return mColumnSpacing;
}

Acad::ErrorStatus AcDbMInsertBlock::setColumnSpacing(double spacing)
{
  // Zero and negative spacings pass; a negative one lays the columns out in the opposite
  // direction.
  if (!std::isfinite(spacing))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mColumnSpacing = spacing;
  return Acad::eOk;
}

double AcDbMInsertBlock::rowSpacing() const
{
  assertReadEnabled();
  return mRowSpacing;
}

Acad::ErrorStatus AcDbMInsertBlock::setRowSpacing(double spacing)
{
  if (!std::isfinite(spacing))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mRowSpacing = spacing;
  return Acad::eOk;
}

// The move from the first instance to the given one. The reference's scale factors do not enter,
// so the spacings are lengths as they appear in the drawing. With spacings 10 and 5, no rotation
// and the normal along Z, column 2 and row 1 give (20, 5, 0).
AcGeVector3d AcDbMInsertBlock::shift(double column, double row) const
{
  // The reference's axes, turned by its rotation in the plane of its normal.
  const AcGeMatrix3d turn =
      AcGeMatrix3d::planeToWorld(normal()) * AcGeMatrix3d::rotation(rotation(), AcGeVector3d::kZAxis);
  return turn * AcGeVector3d(column * mColumnSpacing, row * mRowSpacing, 0.0);
}

AcGeMatrix3d AcDbMInsertBlock::instanceTransform(Adesk::UInt16 column, Adesk::UInt16 row) const
{
  assertReadEnabled();
  // The translation stands on the left, so the block is placed first and then moved. In the other
  // order the block transform would scale and turn the shift too. Columns and rows count from 0,
  // which is the reference itself.
  return AcGeMatrix3d::translation(shift(column, row)) * blockTransform();
}

Adesk::Boolean AcDbMInsertBlock::subWorldDraw(AcGiWorldDraw* worldDraw)
{
  assertReadEnabled();
  if (worldDraw == nullptr)
    return Adesk::kTrue;
  const AcGeMatrix3d first = blockTransform();
  bool stop = false;
  // One flag ends both loops, set when drawBlock asks to stop or the regeneration is aborted.
  for (int row = 0; row < mRows && !stop; ++row)
    for (int column = 0; column < mColumns && !stop; ++column)
      stop = drawBlock(worldDraw, AcGeMatrix3d::translation(shift(column, row)) * first) || worldDraw->regenAbort();
  drawAttributes(worldDraw);
  return Adesk::kTrue;
}

Acad::ErrorStatus AcDbMInsertBlock::subGetGeomExtents(AcDbExtents& extents) const
{
  assertReadEnabled();
  extents = AcDbExtents();
  // The inserts are moved copies of the first: its box swept over the
  // moves to the last column and row.
  AcDbExtents first;
  const bool block = blockExtents(blockTransform(), first);
  if (block) {
    const double lastColumn = mColumns - 1, lastRow = mRows - 1;
    // The shift grows evenly with column and row, so the extremes lie at the four corner
    // instances. All four are needed, as a rotation or a negative spacing can put the extreme at a
    // different one. With 3 columns and 2 rows the farthest move is shift(2, 1).
    for (const AcGeVector3d& move :
         {shift(0.0, 0.0), shift(lastColumn, 0.0), shift(0.0, lastRow), shift(lastColumn, lastRow)}) {
      extents.addPoint(first.minPoint() + move);
      extents.addPoint(first.maxPoint() + move);
    }
  }
  // Called in a statement of its own: inside the return, the || would skip it whenever the block
  // has extents, and the attributes would be missing from the box.
  const bool attributes = attributeExtents(extents);
  return block || attributes ? Acad::eOk : Acad::eInvalidExtents;
}

Acad::ErrorStatus AcDbMInsertBlock::subExplode(AcDbVoidPtrArray& entitySet) const
{
  assertReadEnabled();
  const AcGeMatrix3d first = blockTransform();
  // Gathers the pieces apart from entitySet, so the caller's array stays as it was when a later
  // instance fails.
  AcDbVoidPtrArray copies;
  for (int row = 0; row < mRows; ++row)
    for (int column = 0; column < mColumns; ++column) {
      const Acad::ErrorStatus es = explodeBlock(AcGeMatrix3d::translation(shift(column, row)) * first, copies);
      if (es != Acad::eOk) {
        // The pieces of the earlier instances have not been handed over yet, so they are deleted
        // here. After success their pointers go to the caller.
        for (int k = 0; k < copies.length(); ++k)
          delete static_cast<AcDbEntity*>(copies[k]);
        return es;
      }
    }
  for (int k = 0; k < copies.length(); ++k)
    entitySet.append(copies[k]);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbMInsertBlock::subTransformBy(const AcGeMatrix3d& xform)
{
  // Taken first, because the base class's transform changes the factors.
  const AcGeScale3d before = scaleFactors();
  const Acad::ErrorStatus es = AcDbBlockReference::subTransformBy(xform);
  if (es != Acad::eOk)
    return es;
  // The block's axes went to the new ones scaled by the new factors over
  // the old: so do the columns and rows.
  const AcGeScale3d after = scaleFactors();
  assertWriteEnabled();
  // If the x factor goes from 2 to 6, a column spacing of 10 becomes 30. Rotation needs no step
  // here, as shift takes it from the reference each time.
  mColumnSpacing *= after.sx / before.sx;
  mRowSpacing *= after.sy / before.sy;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbMInsertBlock::dwgInFields(AcDbDwgFiler* filer)
{
  return plat::db::readPart(filer, [&]() -> Acad::ErrorStatus {
    Acad::ErrorStatus es = AcDbBlockReference::dwgInFields(filer);
    if (es != Acad::eOk)
      return es;
    if ((es = plat::db::stdent::readVersion(filer, kVersion)) != Acad::eOk)
      return es;
    // Read as signed values, as dwgOutFields writes them, and cast only after the range test.
    Adesk::Int16 columns = 0, rows = 0;
    double columnSpacing = 0.0, rowSpacing = 0.0;
    filer->readInt16(&columns);
    filer->readInt16(&rows);
    filer->readDouble(&columnSpacing);
    filer->readDouble(&rowSpacing);
    if ((es = filer->filerStatus()) != Acad::eOk)
      return es;
    if (!countFits(columns) || !countFits(rows) || !std::isfinite(columnSpacing) || !std::isfinite(rowSpacing))
      return Acad::eDwgObjectImproperlyRead;
    mColumns = static_cast<Adesk::UInt16>(columns);
    mRows = static_cast<Adesk::UInt16>(rows);
    mColumnSpacing = columnSpacing;
    mRowSpacing = rowSpacing;
    return Acad::eOk;
  });
}

Acad::ErrorStatus AcDbMInsertBlock::dwgOutFields(AcDbDwgFiler* filer) const
{
  Acad::ErrorStatus es = AcDbBlockReference::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeInt16(kVersion);
  filer->writeInt16(static_cast<Adesk::Int16>(mColumns));
  filer->writeInt16(static_cast<Adesk::Int16>(mRows));
  filer->writeDouble(mColumnSpacing);
  filer->writeDouble(mRowSpacing);
  return filer->filerStatus();
}

// An INSERT of the subclass AcDbMInsertBlock; one of other programs that
// gives its columns and rows under AcDbBlockReference is read the same.
Acad::ErrorStatus AcDbMInsertBlock::dxfInFields(AcDbDxfFiler* filer)
{
  // Starts at the entity's reader and not at the block reference's, because dxfInReference below
  // reads the reference's groups together with those of the array.
  Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  if (!filer->atSubclassData(L"AcDbMInsertBlock") &&
      (es = plat::db::dxf::subclass(filer, L"AcDbBlockReference")) != Acad::eOk)
    return es;
  ArrayGroups array;
  if ((es = dxfInReference(filer, &array)) != Acad::eOk)
    return es;
  // Tested before the casts to UInt16, which would turn 65537 into 1.
  if (array.columns > kMaxCount || array.rows > kMaxCount)
    return filer->setError(Acad::eInvalidDxfCode, L"\nError: more than %d columns or rows", kMaxCount);
  mColumns = static_cast<Adesk::UInt16>(array.columns);
  mRows = static_cast<Adesk::UInt16>(array.rows);
  mColumnSpacing = array.columnSpacing;
  mRowSpacing = array.rowSpacing;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbMInsertBlock::dxfOutFields(AcDbDxfFiler* filer) const
{
  Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeString(AcDb::kDxfSubclass, L"AcDbMInsertBlock");
  ArrayGroups array;
  array.columns = mColumns;
  array.rows = mRows;
  array.columnSpacing = mColumnSpacing;
  array.rowSpacing = mRowSpacing;
  return dxfOutReference(filer, &array);
}
