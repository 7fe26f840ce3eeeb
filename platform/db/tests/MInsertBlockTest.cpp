/*
 * Checks that an AcDbMInsertBlock behaves as a grid of block inserts when drawn, measured,
 * exploded, transformed and filed. The fixture puts a block with a single point into the database,
 * so each insert shows up as one point whose place can be compared with kInserts. makeArray hands
 * each case a fresh array that is not in the database. The filing cases write that array out,
 * alter the groups or the binary record, and read them into another object.
 */
#include "DbTestClasses.h"
#include "EntityFiling.h"

#include "db/dbattr.h"
#include "db/dbminsert.h"
#include "db/dbsimple.h"
#include "dbextents.h"
#include "ge/gemat3d.h"
#include "ge/geplane.h"

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

using namespace entfiling;
using plat::gi::Points;

namespace {

constexpr double kHalfPi = 1.5707963267948966;

class MInsertBlockTest : public DbTest {
protected:
  // An ASSERT that fails here returns from SetUp, and the test body is then not run. The block is
  // added to its table before the point is appended to it, and each object is closed after its use
  // so that later opens are not refused.
  void SetUp() override
  {
    DbTest::SetUp();
    // Block "P": a point at (1, 0, 0).
    auto* block = new AcDbBlockTableRecord();
    block->setName(L"P");
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(acdbOpenObject(table, db->blockTableId(), AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(table->add(blockId, block), Acad::eOk);
    table->close();
    auto* point = new AcDbPoint(AcGePoint3d(1, 0, 0));
    block->appendAcDbEntity(point);
    point->close();
    block->close();
  }

  // Three columns 5 apart, two rows 7 apart, of P at (10, 20, 0), scaled by
  // 2 and turned a quarter: the columns run up, the rows to -x.
  std::unique_ptr<AcDbMInsertBlock> makeArray()
  {
    // The arguments end with columns, rows, column spacing and row spacing. The spacings turn with
    // the rotation but are not scaled: the block's point goes to (10, 20 + 2), and the next column
    // is 5 higher, not 10.
    auto array = std::make_unique<AcDbMInsertBlock>(AcGePoint3d(10, 20, 0), blockId, 3, 2, 5.0, 7.0);
    array->setScaleFactors(AcGeScale3d(2.0));
    array->setRotation(kHalfPi);
    return array;
  }

  // Where each insert's point is drawn, in the order drawn.
  static std::vector<AcGePoint3d> drawnPoints(AcDbEntity* entity)
  {
    // Only Points primitives are gathered, so the text of an attribute does not disturb the count.
    std::vector<AcGePoint3d> out;
    for (const auto& entry : drawn(entity))
      if (const auto* points = std::get_if<Points>(&entry.primitive))
        out.insert(out.end(), points->points.begin(), points->points.end());
    return out;
  }

  AcDbObjectId blockId;
};

// Row by row, with insert (column, row) at index row * 3 + column.
const std::vector<AcGePoint3d> kInserts = {{10, 22, 0}, {10, 27, 0}, {10, 32, 0},
                                           {3, 22, 0},  {3, 27, 0},  {3, 32, 0}};

}  // namespace

TEST_F(MInsertBlockTest, EveryInsertIsDrawnMeasuredAndExplodedRowByRow)
{
  const auto array = makeArray();
  array->appendAttribute(new AcDbAttribute(AcGePoint3d(0, 0, 0), L"v", L"T"));
  const std::vector<AcGePoint3d> points = drawnPoints(array.get());
  ASSERT_EQ(points.size(), kInserts.size());
  for (std::size_t k = 0; k < kInserts.size(); ++k)
    expectPoint(points[k], kInserts[k], 1e-12);
  // Column and row count from 0, so (2, 1) is index 1 * 3 + 2 = 5, the last insert.
  expectPoint(array->instanceTransform(2, 1) * AcGePoint3d(1, 0, 0), kInserts[5], 1e-12);
  // The attribute once, after the inserts.
  const auto list = drawn(array.get());
  ASSERT_EQ(list.size(), kInserts.size() + 1);
  EXPECT_EQ(as<plat::gi::Text>(list.back()).text, L"v");

  AcDbExtents ext;
  ASSERT_EQ(array->getGeomExtents(ext), Acad::eOk);
  // The inserts alone would begin at (3, 22); the attribute has to be counted in for the corner to
  // reach the origin.
  expectPoint(ext.minPoint(), AcGePoint3d(0, 0, 0), 1e-9);  // the attribute at the origin
  expectPoint(ext.maxPoint(), AcGePoint3d(10, 32, 0), 1e-9);

  AcDbVoidPtrArray parts;
  ASSERT_EQ(array->explode(parts), Acad::eOk);
  // The attribute yields no part: six points come out, in the order they are drawn.
  ASSERT_EQ(parts.length(), static_cast<int>(kInserts.size()));
  for (int k = 0; k < parts.length(); ++k) {
    // The exploded parts belong to the caller; the unique_ptr frees each one at the end of its
    // turn.
    std::unique_ptr<AcDbPoint> part(AcDbPoint::cast(static_cast<AcRxObject*>(parts[k])));
    ASSERT_NE(part, nullptr);
    expectPoint(part->position(), kInserts[static_cast<std::size_t>(k)], 1e-12);
  }
}

TEST_F(MInsertBlockTest, TransformsCarryTheColumnsAndRowsAlong)
{
  // In the product the rotation acts first and the translation second. The mirrors reverse the
  // sense of the grid: across x = 10 the second row goes from x = 3 to x = 17, across y = 20 the
  // first point goes from y = 22 to y = 18.
  const AcGeMatrix3d transforms[] = {
      AcGeMatrix3d::scaling(3.0, AcGePoint3d(1, 2, 0)),
      AcGeMatrix3d::translation(AcGeVector3d(4, -1, 2)) * AcGeMatrix3d::rotation(0.5, AcGeVector3d::kZAxis),
      AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d(10, 0, 0), AcGeVector3d::kXAxis)),
      AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d(0, 20, 0), AcGeVector3d::kYAxis)),
  };
  for (const AcGeMatrix3d& xform : transforms) {
    const auto array = makeArray();
    ASSERT_EQ(array->transformBy(xform), Acad::eOk);
    const std::vector<AcGePoint3d> points = drawnPoints(array.get());
    ASSERT_EQ(points.size(), kInserts.size());
    // Transforming the array must equal transforming each drawn point, in unchanged order, so the
    // spacings have to follow scale, turn and mirror.
    for (std::size_t k = 0; k < kInserts.size(); ++k)
      expectPoint(points[k], xform * kInserts[k], 1e-9);
  }
}

TEST_F(MInsertBlockTest, FilesItsColumnsAndRowsInBothFormats)
{
  const auto array = makeArray();
  const auto items = dxfItems(*array);
  const auto own = itemsFrom(items, L"AcDbMInsertBlock");
  // After the marker come the block name 2, position 10, scales 41 to 43, rotation 50, columns 70,
  // rows 71, and the column and row spacings 44 and 45. Hence index 7 is the column count and 10
  // the row spacing.
  EXPECT_EQ(codes(own), (std::vector<int>{100, 2, 10, 41, 42, 43, 50, 70, 71, 44, 45}));
  EXPECT_EQ(own[7].value.integer, 3);
  EXPECT_EQ(own[8].value.integer, 2);
  EXPECT_EQ(own[9].value.coords[0], 5.0);
  EXPECT_EQ(own[10].value.coords[0], 7.0);
  // One column and row 0 apart: the groups of a single reference.
  AcDbMInsertBlock single(AcGePoint3d(1, 2, 3), blockId, 1, 1, 0.0, 0.0);
  EXPECT_EQ(codes(itemsFrom(dxfItems(single), L"AcDbMInsertBlock")), (std::vector<int>{100, 2, 10}));

  // The same expectations serve the DXF, the binary and the re-marked reading.
  const auto expectSame = [&](const AcDbMInsertBlock& read) {
    EXPECT_EQ(read.blockTableRecord(), blockId);
    expectPoint(read.position(), AcGePoint3d(10, 20, 0));
    EXPECT_NEAR(read.rotation(), kHalfPi, 1e-12);
    EXPECT_EQ(read.columns(), 3);
    EXPECT_EQ(read.rows(), 2);
    EXPECT_EQ(read.columnSpacing(), 5.0);
    EXPECT_EQ(read.rowSpacing(), 7.0);
  };
  plat::MemoryDxfFiler filer(AcDb::kBagFiler, db);
  filer.setItems(items);
  AcDbMInsertBlock read;
  ASSERT_EQ(read.dxfInFields(&filer), Acad::eOk);
  expectSame(read);
  expectSame(*dwgCopy(*array));
  // Other programs give the columns and rows under the marker of a single
  // reference: read the same.
  auto underReference = items;
  for (auto& item : underReference)
    if (item.code == AcDb::kDxfSubclass && std::wstring(item.value.string) == L"AcDbMInsertBlock")
      item = plat::makeDxfItem(AcDb::kDxfSubclass, plat::DxfValue::ofString(L"AcDbBlockReference"));
  filer.setItems(underReference);
  AcDbMInsertBlock other;
  ASSERT_EQ(other.dxfInFields(&filer), Acad::eOk);
  expectSame(other);
  // A single reference keeps an array as it is, as a proxy.
  for (const auto& groups : {items, underReference}) {
    // The filer is loaded anew for each reading, as the one before has consumed its groups.
    filer.setItems(groups);
    AcDbBlockReference reference;
    // Reading the grid as one insert would lose it, so the plain reference answers with the proxy
    // status whichever marker stands before the counts.
    EXPECT_EQ(reference.dxfInFields(&filer), Acad::eMakeMeProxy);
  }

  expectCutRecordsFail(*array);
  expectNewerVersionRefused<AcDbMInsertBlock>();
  // A record of its own fields of a later version, after a sound reference.
  plat::MemoryDwgFiler newer(AcDb::kFileFiler);
  // The qualified call writes the reference's part alone; 99 then stands where the array's own
  // version is read, so only that second version can cause the refusal.
  array->AcDbBlockReference::dwgOutFields(&newer);
  newer.writeInt16(99);
  newer.rewind();
  EXPECT_EQ(AcDbMInsertBlock().dwgInFields(&newer), Acad::eMakeMeProxy);
}

TEST_F(MInsertBlockTest, CountsBelowOneAndSpacingsNotFiniteAreRefused)
{
  const auto array = makeArray();
  EXPECT_EQ(array->setColumns(0), Acad::eInvalidInput);
  // Counts are filed as signed 16-bit integers, which end at 32767, so 40000 could not be written.
  EXPECT_EQ(array->setRows(40000), Acad::eInvalidInput);
  EXPECT_EQ(array->setColumnSpacing(std::numeric_limits<double>::infinity()), Acad::eInvalidInput);
  EXPECT_EQ(array->setRowSpacing(std::nan("")), Acad::eInvalidInput);
  // A refused setter leaves the earlier value in place.
  EXPECT_EQ(array->columns(), 3);
  EXPECT_EQ(array->rowSpacing(), 7.0);

  // Each group of a file in turn: a count of 0 or -3, a spacing not finite.
  const auto items = dxfItems(*array);
  struct Bad {
    int code;
    plat::DxfValue value;
  };
  const Bad bad[] = {{70, plat::DxfValue::ofInteger(plat::DxfValueType::Int16, 0)},
                     {71, plat::DxfValue::ofInteger(plat::DxfValueType::Int16, -3)},
                     {44, plat::DxfValue::ofReal(std::numeric_limits<double>::infinity())},
                     {45, plat::DxfValue::ofReal(std::nan(""))}};
  // One group is spoiled at a time in a fresh copy of the sound items, so each refusal comes from
  // that group alone.
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.code);
    auto changed = items;
    for (auto& item : changed)
      if (item.code == b.code)
        item = plat::makeDxfItem(b.code, b.value);
    plat::MemoryDxfFiler filer(AcDb::kBagFiler, db);
    filer.setItems(changed);
    AcDbMInsertBlock read;
    EXPECT_EQ(read.dxfInFields(&filer), Acad::eInvalidDxfCode);
    // The object keeps the single column it was made with; the sound 3 from the file is not left
    // behind after a failed reading.
    EXPECT_EQ(read.columns(), 1);
  }
  // The binary record: a count of 0 after the version.
  plat::MemoryDwgFiler zero(AcDb::kCopyFiler);
  array->AcDbBlockReference::dwgOutFields(&zero);
  // The array's fields in order: version 1, columns 0, rows 2 and the two spacings. Everything but
  // the column count is valid.
  zero.writeInt16(1);
  zero.writeInt16(0);
  zero.writeInt16(2);
  zero.writeDouble(5.0);
  zero.writeDouble(7.0);
  zero.rewind();
  AcDbMInsertBlock read;
  EXPECT_EQ(read.dwgInFields(&zero), Acad::eDwgObjectImproperlyRead);
}
