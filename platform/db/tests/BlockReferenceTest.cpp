/*
 * Places one small block through references and checks where its contents land, how attributes
 * travel with a reference, and what either file format keeps. SetUp builds the block in the
 * scratch drawing, and makeReference() gives the placement that most expected points are worked
 * out from: subtract the block's origin, double, turn a quarter, move to (10, 10, 0). Attributes
 * are followed outside the database, inside it, through a deep clone and through the calls a file
 * reader makes. Transforms that a reference cannot hold must be refused and leave it as it was.
 */
#include "DbTestClasses.h"
#include "EntityFiling.h"

#include "db/dbattr.h"
#include "db/dbblkref.h"
#include "db/dbidmap.h"
#include "db/dbplat.h"
#include "db/dbsimple.h"
#include "dbextents.h"
#include "ge/gemat3d.h"
#include "ge/geplane.h"

#include <cmath>
#include <memory>

using namespace entfiling;
using plat::gi::Points;
using plat::gi::Polyline;
using plat::gi::Text;

namespace {

constexpr double kHalfPi = 1.5707963267948966;

class BlockReferenceTest : public DbTest {
protected:
  void SetUp() override
  {
    // The base class goes first, as the block needs the database it sets up.
    DbTest::SetUp();
    // Block "B" with its origin at (1, 0, 0): a point, a triangle, a
    // constant and a variable attribute definition.
    auto* block = new AcDbBlockTableRecord();
    block->setName(L"B");
    block->setOrigin(AcGePoint3d(1, 0, 0));
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(acdbOpenObject(table, db->blockTableId(), AcDb::kForWrite), Acad::eOk);
    // From here the block has an id, which the references in the tests use to name it.
    ASSERT_EQ(table->add(blockId, block), Acad::eOk);
    table->close();
    auto* point = new AcDbPoint(AcGePoint3d(2, 0, 0));
    block->appendAcDbEntity(point);
    point->close();
    auto* face = new AcDbFace(AcGePoint3d(1, 0, 0), AcGePoint3d(3, 0, 0), AcGePoint3d(1, 2, 0));
    block->appendAcDbEntity(face);
    face->close();
    auto* fixed = new AcDbAttributeDefinition(AcGePoint3d(1, 3, 0), L"FIXED", L"F", L"");
    fixed->setConstant(true);
    block->appendAcDbEntity(fixed);
    definition = new AcDbAttributeDefinition(AcGePoint3d(1, -1, 0), L"default", L"NAME", L"Name?");
    block->appendAcDbEntity(definitionId, definition);
    definition->close();
    fixed->close();
    block->close();
  }

  // A reference of B at (10, 10, 0), scaled by 2 and turned a quarter.
  AcDbBlockReference* makeReference()
  {
    // The new reference belongs to the caller, who either holds it in a unique_ptr or hands it to
    // the model space.
    auto* ref = new AcDbBlockReference(AcGePoint3d(10, 10, 0), blockId);
    ref->setScaleFactors(AcGeScale3d(2.0));
    ref->setRotation(kHalfPi);
    return ref;
  }

  AcDbObjectId blockId;
  AcDbObjectId definitionId;
  AcDbAttributeDefinition* definition = nullptr;
};

}  // namespace

TEST_F(BlockReferenceTest, TransformDrawingAndExtentsOfTheBlock)
{
  std::unique_ptr<AcDbBlockReference> ref(makeReference());
  // Block (2, 0, 0): 1 from the origin, doubled, turned: (0, 2), placed at (10, 10).
  expectPoint(ref->blockTransform() * AcGePoint3d(2, 0, 0), AcGePoint3d(10, 12, 0));

  const auto list = drawn(ref.get());
  // The variable definition is left out: a reference shows its own attributes in place of such
  // definitions.
  ASSERT_EQ(list.size(), 3u);  // point, face, constant attribute's text
  expectPoint(as<Points>(list[0]).points[0], AcGePoint3d(10, 12, 0));
  const auto& face = as<Polyline>(list[1]).points;
  ASSERT_EQ(face.size(), 3u);
  // Corner (3, 0) less the origin is (2, 0), doubled (4, 0), turned (0, 4), placed (10, 14).
  // Corner (1, 2) goes by (0, 2), (0, 4) and (-4, 0) to (6, 10).
  expectPoint(face[1], AcGePoint3d(10, 14, 0));
  expectPoint(face[2], AcGePoint3d(6, 10, 0));
  // A constant definition shows its text here and not its tag, which is F.
  EXPECT_EQ(as<Text>(list[2]).text, L"FIXED");
  expectPoint(as<Text>(list[2]).position, AcGePoint3d(4, 10, 0));

  AcDbExtents ext;
  ASSERT_EQ(ref->getGeomExtents(ext), Acad::eOk);
  // The fixed text (height 2, five characters of 1.2) runs up from (4, 10) and stands to -x.
  expectPoint(ext.minPoint(), AcGePoint3d(2, 10, 0), 1e-9);
  // The text sets the top, 10 + 5 * 1.2 = 16, and the left edge, 4 - 2 = 2. The right edge of 10
  // comes from the point and the triangle.
  expectPoint(ext.maxPoint(), AcGePoint3d(10, 16, 0), 1e-9);

  AcDbBlockReference empty;
  EXPECT_TRUE(drawn(&empty).empty());
  // With no block there is nothing to measure, which is an error here, while drawing it merely
  // gives an empty list.
  EXPECT_EQ(empty.getGeomExtents(ext), Acad::eInvalidExtents);
}

TEST_F(BlockReferenceTest, AttributesFollowTheReference)
{
  auto* ref = makeReference();
  auto* attribute = new AcDbAttribute();
  ASSERT_EQ(attribute->setAttributeFromBlock(definition, ref->blockTransform()), Acad::eOk);
  attribute->setTextString(L"value");
  EXPECT_STREQ(attribute->tagConst(), L"NAME");
  // The definition at (1, -1) is (0, -1) from the origin, doubled (0, -2), turned (2, 0), placed
  // (12, 10).
  expectPoint(attribute->position(), AcGePoint3d(12, 10, 0));
  ASSERT_EQ(ref->appendAttribute(attribute), Acad::eOk);
  // A second append of the same attribute is refused even though the reference is not in the
  // database yet.
  EXPECT_EQ(ref->appendAttribute(attribute), Acad::eAlreadyInDb);
  auto* hidden = new AcDbAttribute(AcGePoint3d(0, 0, 0), L"secret", L"HIDDEN");
  hidden->setInvisible(true);
  ASSERT_EQ(ref->appendAttribute(hidden), Acad::eOk);

  // Outside the database the attributes file inline.
  const auto copy = dwgCopy(*ref);
  EXPECT_EQ(copy->blockTableRecord(), blockId);
  EXPECT_EQ(copy->scaleFactors(), AcGeScale3d(2.0));
  std::unique_ptr<AcDbObjectIterator> it(copy->attributeIterator());
  ASSERT_FALSE(it->done());
  // The attributes have no ids to open them by at this stage, so the iterator is asked for the
  // entity itself.
  EXPECT_STREQ(AcDbAttribute::cast(it->entity())->textStringConst(), L"value");
  it->step();
  ASSERT_FALSE(it->done());
  EXPECT_TRUE(AcDbAttribute::cast(it->entity())->isInvisible());
  it->step();
  EXPECT_TRUE(it->done());

  const AcDbObjectId refId = addToModelSpace(ref);
  AcDbBlockReference* opened = nullptr;
  ASSERT_EQ(acdbOpenObject(opened, refId, AcDb::kForWrite), Acad::eOk);
  it.reset(opened->attributeIterator());
  // Adding the reference to the model space has brought its attributes into the database too, so
  // the iterator now has an id to give.
  const AcDbObjectId attributeId = it->objectId();
  ASSERT_FALSE(attributeId.isNull());
  AcArray<AcDbObjectId> refs;
  AcDbBlockTableRecord* block = nullptr;
  ASSERT_EQ(acdbOpenObject(block, blockId, AcDb::kForRead), Acad::eOk);
  block->getBlockReferenceIds(refs);
  block->close();
  ASSERT_EQ(refs.length(), 1);
  EXPECT_EQ(refs[0], refId);

  // Drawn: the block's three, then the visible attribute.
  auto list = drawn(opened);
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(as<Text>(list[3]).text, L"value");
  // The drawn text carries the id of the attribute, not that of the reference it was drawn
  // through.
  EXPECT_EQ(list[3].drawable, attributeId);

  // Moving the reference moves its attributes.
  ASSERT_EQ(opened->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, 5))), Acad::eOk);
  expectPoint(opened->position(), AcGePoint3d(10, 10, 5));
  AcDbAttribute* moved = nullptr;
  ASSERT_EQ(acdbOpenObject(moved, attributeId, AcDb::kForRead), Acad::eOk);
  expectPoint(moved->position(), AcGePoint3d(12, 10, 5));
  EXPECT_EQ(moved->ownerId(), refId);
  moved->close();

  ASSERT_EQ(opened->erase(), Acad::eOk);
  opened->close();
  EXPECT_TRUE(attributeId.isErased());
}

TEST_F(BlockReferenceTest, FilesTheBlockByNameAndThePositionInItsPlane)
{
  std::unique_ptr<AcDbBlockReference> ref(makeReference());
  ref->setNormal(AcGeVector3d(0, 0, -1));
  const auto items = dxfItems(*ref);
  const auto own = itemsFrom(items, L"AcDbBlockReference");
  // The block goes by name under 2, then the position, the three scale factors under 41 to 43, the
  // rotation and the normal.
  EXPECT_EQ(codes(own), (std::vector<int>{100, 2, 10, 41, 42, 43, 50, 210}));
  EXPECT_EQ(own[1].value.string, L"B");
  EXPECT_EQ(own[2].value.coords[0], -10.0);  // x of the plane of -z runs along -x
  // DXF files angles in degrees, so the quarter turn reads 90.
  EXPECT_NEAR(own[6].value.coords[0], 90.0, 1e-12);

  // The filer is given the database because the record names the block only as "B", and that name
  // has to be looked up to get an id.
  plat::MemoryDxfFiler filer(AcDb::kBagFiler, db);
  filer.setItems(items);
  AcDbBlockReference read;
  ASSERT_EQ(read.dxfInFields(&filer), Acad::eOk);
  EXPECT_EQ(read.blockTableRecord(), blockId);
  expectPoint(read.position(), AcGePoint3d(10, 10, 0));
  EXPECT_EQ(read.normal(), AcGeVector3d(0, 0, -1));
  EXPECT_NEAR(read.rotation(), kHalfPi, 1e-12);
  EXPECT_EQ(read.scaleFactors(), AcGeScale3d(2.0));

  // Only the y factor under 42 becomes zero. Such a scale would flatten the block, so the reader
  // must refuse the record.
  auto zero = items;
  for (auto& item : zero)
    if (item.code == 42)
      item.value.coords[0] = 0.0;
  filer.setItems(zero);
  EXPECT_EQ(read.dxfInFields(&filer), Acad::eInvalidDxfCode);

  expectNewerVersionRefused<AcDbBlockReference>();
  // With an attribute filed inline, the cut records also end inside the attribute's part.
  ref->appendAttribute(new AcDbAttribute(AcGePoint3d(), L"v", L"T"));
  expectCutRecordsFail(*ref);
}

TEST_F(BlockReferenceTest, BlockTransformRoundTripsMirrorsAndRefusesDegenerateInput)
{
  std::unique_ptr<AcDbBlockReference> ref(makeReference());
  const AcGeMatrix3d before = ref->blockTransform();
  // The matrix is taken apart into position, rotation, scale and normal, and must give the same
  // matrix when put together again.
  ASSERT_EQ(ref->setBlockTransform(before), Acad::eOk);
  EXPECT_TRUE(ref->blockTransform().isEqualTo(before));
  EXPECT_NEAR(ref->rotation(), kHalfPi, 1e-12);

  // Mirrored about the plane x = 10: one scale factor turns negative, the
  // block lands where the mirror puts it.
  const AcGeMatrix3d mirror = AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d(10, 0, 0), AcGeVector3d::kXAxis));
  ASSERT_EQ(ref->transformBy(mirror), Acad::eOk);
  EXPECT_TRUE(ref->blockTransform().isEqualTo(mirror * before));
  const AcGeScale3d s = ref->scaleFactors();
  // The sign of the product shows the mirroring whichever of the three factors carries it.
  EXPECT_LT(s.sx * s.sy * s.sz, 0.0);

  AcGeMatrix3d flat;
  // A default matrix is the identity; a zero here squashes z, so no scale factors other than zero
  // could express it.
  flat.entry[2][2] = 0.0;
  EXPECT_EQ(ref->setBlockTransform(flat), Acad::eInvalidInput);
  // Stretching a block turned by 45 degrees along world x would shear it.
  ref->setRotation(kHalfPi / 2);
  const AcGeMatrix3d kept = ref->blockTransform();
  AcGeMatrix3d stretch;
  stretch.entry[0][0] = 3.0;
  EXPECT_EQ(ref->transformBy(stretch), Acad::eNotApplicable);
  // The refused transform must not have changed the reference in part.
  EXPECT_TRUE(ref->blockTransform().isEqualTo(kept));
  // Along the block's own axes it is a change of scale factors.
  ref->setRotation(0.0);
  ASSERT_EQ(ref->transformBy(stretch), Acad::eOk);
  // The factor 2 stretched by 3 gives 6. The absolute value is taken because the mirroring above
  // may have left x with the negative sign.
  EXPECT_NEAR(std::fabs(ref->scaleFactors().sx), 6.0, 1e-12);
  EXPECT_EQ(ref->setScaleFactors(AcGeScale3d(1, 0, 1)), Acad::eInvalidInput);
  EXPECT_EQ(ref->setNormal(AcGeVector3d()), Acad::eInvalidInput);
  EXPECT_EQ(ref->setBlockTableRecord(db->layerZero()), Acad::eWrongObjectType);
  // After the refusal of a layer as the block, the reference still names B.
  EXPECT_EQ(ref->blockTableRecord(), blockId);
}

TEST_F(BlockReferenceTest, ABlockHoldingItsOwnReferenceDrawsOnce)
{
  AcDbBlockTableRecord* block = nullptr;
  ASSERT_EQ(acdbOpenObject(block, blockId, AcDb::kForWrite), Acad::eOk);
  auto* inner = new AcDbBlockReference(AcGePoint3d(5, 0, 0), blockId);
  block->appendAcDbEntity(inner);
  inner->close();
  block->close();
  AcDbBlockReference ref(AcGePoint3d(), blockId);
  const auto list = drawn(&ref);
  EXPECT_EQ(list.size(), 3u);  // B's three; the inner reference to B ends the cycle
  AcDbExtents ext;
  // Measuring goes through the same cycle and has to end as well.
  EXPECT_EQ(ref.getGeomExtents(ext), Acad::eOk);
}

TEST_F(BlockReferenceTest, DeepCloneTakesTheAttributesAlong)
{
  auto* ref = makeReference();
  auto* attribute = new AcDbAttribute();
  attribute->setAttributeFromBlock(definition, ref->blockTransform());
  ref->appendAttribute(attribute);
  const AcDbObjectId refId = addToModelSpace(ref);

  AcArray<AcDbObjectId> ids;
  // Only the reference is listed; its attribute has to come along because the reference owns it.
  ids.append(refId);
  AcDbIdMapping map;
  ASSERT_EQ(db->deepCloneObjects(ids, db->modelSpaceId(), map), Acad::eOk);
  // The pair goes in with the original's id as its key, and compute() fills in the id of the
  // clone.
  AcDbIdPair pair(refId, AcDbObjectId::kNull, false);
  ASSERT_TRUE(map.compute(pair));
  const AcDbObjectId cloneId = pair.value();
  ASSERT_FALSE(cloneId.isNull());

  AcDbBlockReference* clone = nullptr;
  ASSERT_EQ(acdbOpenObject(clone, cloneId, AcDb::kForRead), Acad::eOk);
  std::unique_ptr<AcDbObjectIterator> it(clone->attributeIterator());
  ASSERT_FALSE(it->done());
  const AcDbObjectId cloneAttribute = it->objectId();
  clone->close();
  it.reset();
  AcDbBlockReference* original = nullptr;
  ASSERT_EQ(acdbOpenObject(original, refId, AcDb::kForRead), Acad::eOk);
  it.reset(original->attributeIterator());
  // The clone has an attribute of its own and does not share the original's.
  EXPECT_NE(it->objectId(), cloneAttribute);
  original->close();
  AcDbAttribute* copied = nullptr;
  ASSERT_EQ(acdbOpenObject(copied, cloneAttribute, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(copied->ownerId(), cloneId);
  EXPECT_STREQ(copied->tagConst(), L"NAME");
  copied->close();

  AcArray<AcDbObjectId> refs;
  AcDbBlockTableRecord* block = nullptr;
  ASSERT_EQ(acdbOpenObject(block, blockId, AcDb::kForRead), Acad::eOk);
  block->getBlockReferenceIds(refs);
  block->close();
  // The block knows the clone as a reference too: the original and the clone make two.
  EXPECT_EQ(refs.length(), 2);
}

TEST_F(BlockReferenceTest, AttributesReadAsRecordsOfTheirOwnJoinTheirReference)
{
  const AcDbObjectId refId = addToModelSpace(makeReference());
  AcDbObject* object = nullptr;
  ASSERT_EQ(plat::createObjectForReading(db, AcDbAttribute::desc(), AcDbHandle(0x7002), object), Acad::eOk);
  static_cast<AcDbAttribute*>(object)->setTag(L"READ");
  // The link is made from both sides: the attribute is told its owner, and the reference is told
  // to list the attribute.
  ASSERT_EQ(plat::setOwnerWhileReading(object, refId), Acad::eOk);
  ASSERT_EQ(plat::appendOwnedWhileReading(refId, object->objectId()), Acad::eOk);
  const AcDbObjectId attributeId = object->objectId();
  plat::endReading(object);
  // Only attributes join a reference.
  AcDbObject* point = nullptr;
  ASSERT_EQ(plat::createObjectForReading(db, AcDbPoint::desc(), AcDbHandle(0x7003), point), Acad::eOk);
  plat::setOwnerWhileReading(point, refId);
  EXPECT_EQ(plat::appendOwnedWhileReading(refId, point->objectId()), Acad::eWrongObjectType);
  plat::endReading(point);

  AcDbBlockReference* ref = nullptr;
  ASSERT_EQ(acdbOpenObject(ref, refId, AcDb::kForRead), Acad::eOk);
  std::unique_ptr<AcDbObjectIterator> it(ref->attributeIterator());
  ASSERT_FALSE(it->done());
  // The attribute is listed, and the end right after it shows that the refused point did not get
  // in.
  EXPECT_EQ(it->objectId(), attributeId);
  it->step();
  EXPECT_TRUE(it->done());
  ref->close();
}

// A rotation beyond a full turn is read within one by either reader, its
// sign kept; within a turn it goes through both formats as it is.
TEST_F(BlockReferenceTest, ARotationBeyondAFullTurnIsTakenWithinOneByEitherReader)
{
  std::unique_ptr<AcDbBlockReference> ref(makeReference());
  ASSERT_EQ(ref->setRotation(-1e17), Acad::eOk);
  const auto fromBinary = dwgCopy(*ref);
  // Four quarter turns make the full turn. fmod keeps the sign of its first argument, so the
  // result stays negative.
  EXPECT_EQ(fromBinary->rotation(), std::fmod(-1e17, 4 * kHalfPi));
  auto items = dxfItems(*ref);
  for (auto& item : items)
    if (item.code == 50)
      item.value.coords[0] = 5729577951308232704.0;
  plat::MemoryDxfFiler filer(AcDb::kBagFiler, db);
  filer.setItems(items);
  AcDbBlockReference fromDxf;
  ASSERT_EQ(fromDxf.dxfInFields(&filer), Acad::eOk);
  EXPECT_LE(std::fabs(fromDxf.rotation()), 4 * kHalfPi);
  for (const AcDbBlockReference* read : {fromBinary.get(), &fromDxf}) {
    // A second pass starts from a rotation already within a turn. The binary format must return it
    // exactly, while DXF goes through degrees and back and is allowed 1e-12.
    EXPECT_EQ(dwgCopy(*read)->rotation(), read->rotation());
    plat::MemoryDxfFiler again(AcDb::kBagFiler, db);
    again.setItems(dxfItems(*read));
    AcDbBlockReference copy;
    ASSERT_EQ(copy.dxfInFields(&again), Acad::eOk);
    EXPECT_NEAR(copy.rotation(), read->rotation(), 1e-12);
  }
}
