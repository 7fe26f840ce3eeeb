// Exploding a block reference: copies of the block's entities, moved,
// turned and scaled as the reference places them.
#include "DbTestClasses.h"

#include "db/dbblkref.h"
#include "db/dbline.h"
#include "db/dbsymtb.h"
#include "db/dbtext.h"
#include "ge/gemat3d.h"

#include <memory>

namespace {

class BlockReferenceExplodeTest : public DbTest {};

}  // namespace

TEST_F(BlockReferenceExplodeTest, CopiesOfTheBlocksEntitiesPlacedByTheReference)
{
  auto* block = new AcDbBlockTableRecord();
  block->setName(L"LT");
  AcDbBlockTable* table = nullptr;
  ASSERT_EQ(acdbOpenObject(table, db->blockTableId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId blockId;
  // The name is set before the block joins the table, which files its records by name.
  ASSERT_EQ(table->add(blockId, block), Acad::eOk);
  table->close();
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  block->appendAcDbEntity(line);
  line->close();
  auto* text = new AcDbText(AcGePoint3d(0, 1, 0), L"t");
  block->appendAcDbEntity(text);
  text->close();
  // Closed so that the reference can open the block when it explodes.
  block->close();

  AcDbBlockReference ref(AcGePoint3d(10, 10, 0), blockId);
  ref.setScaleFactors(AcGeScale3d(2.0));
  ref.setRotation(1.5707963267948966);
  AcDbVoidPtrArray pieces;
  ASSERT_EQ(ref.explode(pieces), Acad::eOk);
  ASSERT_EQ(pieces.length(), 2);
  // The array holds bare pointers that belong to the caller, so each piece gets an owner at once.
  // They come in the order of the block: the line, then the text.
  std::unique_ptr<AcDbEntity> first(static_cast<AcDbEntity*>(pieces[0]));
  std::unique_ptr<AcDbEntity> second(static_cast<AcDbEntity*>(pieces[1]));
  const AcDbLine* placed = AcDbLine::cast(first.get());
  ASSERT_NE(placed, nullptr);
  // The pieces are new objects that have not joined a database.
  EXPECT_TRUE(placed->objectId().isNull());
  EXPECT_TRUE(placed->startPoint().isEqualTo(AcGePoint3d(10, 10, 0)));
  // The end (1, 0, 0) doubles to (2, 0, 0), turns a quarter to (0, 2, 0) and moves by (10, 10, 0)
  // to (10, 12, 0).
  EXPECT_TRUE(placed->endPoint().isEqualTo(AcGePoint3d(10, 12, 0)));
  EXPECT_NE(AcDbText::cast(second.get()), nullptr);

  // A reference of no block explodes into nothing.
  AcDbBlockReference none;
  AcDbVoidPtrArray nothing;
  EXPECT_EQ(none.explode(nothing), Acad::eOk);
  EXPECT_TRUE(nothing.isEmpty());
}
