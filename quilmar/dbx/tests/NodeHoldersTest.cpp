// The node references of the finite-element objects: equality by node id,
// assignment of one field, transforms, and refreshing the cached position.
#include "KRV_NodeHolders.h"
#include "NodeTestSupport.h"

#include "db/dbplat.h"

namespace {

// Adds nothing to NodeDbTest but a suite name. The holders under test live on the stack, and only
// the nodes they refer to are in the database.
class NodeHolders : public NodeDbTest {};

}  // namespace

TEST_F(NodeHolders, VerticesCompareByTheirNodeAlone)
{
  const AcDbObjectId node = addNode(AcGePoint3d(1, 0, 0)), other = addNode(AcGePoint3d(2, 0, 0));
  // Both vertices name one node but differ in point, and below also in flags and subdivision
  // index. None of that may affect equality.
  KRV_CQuilmarVertex a(node, AcGePoint3d(1, 0, 0)), b(node, AcGePoint3d(5, 5, 5));
  b.flags = KRV_CQuilmarVertex::VF_FIXED;
  b.fixedSubdivisionIndex = 3;
  EXPECT_TRUE(a == b);
  EXPECT_TRUE(a == node);
  EXPECT_TRUE(a != other);
  // The reverse case: the same point on another node is unequal.
  EXPECT_FALSE(a == KRV_CQuilmarVertex(other, AcGePoint3d(1, 0, 0)));

  // Equality ignores these fields, so comparing the copy with its source would prove nothing about
  // them; they are checked one by one.
  const KRV_CQuilmarVertex copy = b;
  EXPECT_EQ(copy.flags, KRV_CQuilmarVertex::VF_FIXED);
  EXPECT_EQ(copy.fixedSubdivisionIndex, 3u);
  const KRV_CQuilmarVertex loose(AcGePoint3d(7, 0, 0));
  // A vertex converts both to an id and to a point, so the cast says which of the two is meant.
  EXPECT_TRUE(static_cast<const AcDbHardPointerId&>(loose).isNull());
  EXPECT_EQ(loose.flags, 0u);
  EXPECT_EQ(static_cast<const AcGePoint3d&>(loose), AcGePoint3d(7, 0, 0));

  // The id is writable through the conversion.
  KRV_CQuilmarVertex moved = a;
  static_cast<AcDbObjectId&>(moved) = other;
  EXPECT_TRUE(moved == other);
  moved.transformBy(AcGeMatrix3d::translation(AcGeVector3d(1, 0, 0)));
  // Only the cached point moves: (1, 0, 0) plus (1, 0, 0) gives (2, 0, 0). That this equals the
  // position of the new node is chance, as nothing was read from it.
  EXPECT_EQ(moved.point, AcGePoint3d(2, 0, 0));
  EXPECT_TRUE(moved == other);
}

TEST_F(NodeHolders, AssigningAPointOrAnIdKeepsTheOtherField)
{
  const AcDbObjectId node = addNode(AcGePoint3d(1, 0, 0)), other = addNode(AcGePoint3d(2, 0, 0));
  KRV_CQuilmarNodeHolder holder(node, AcGePoint3d(1, 0, 0));
  holder = AcGePoint3d(3, 3, 3);
  EXPECT_TRUE(holder == node);
  EXPECT_EQ(holder.point, AcGePoint3d(3, 3, 3));
  holder = AcDbHardPointerId(other);
  EXPECT_TRUE(holder == other);
  // Assigning an id does not fetch the position. The node lies at (2, 0, 0), but the point stays
  // (3, 3, 3) until updatePoint is called.
  EXPECT_EQ(holder.point, AcGePoint3d(3, 3, 3));
  holder.transformPtBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, -3)));
  EXPECT_EQ(holder.point, AcGePoint3d(3, 3, 0));
}

TEST_F(NodeHolders, UpdatePointFollowsTheNodeOrFallsToTheOrigin)
{
  const AcDbObjectId node = addNode(AcGePoint3d(1, 2, 3));
  // The cached point is deliberately wrong, so a matching result must come from the node.
  KRV_CQuilmarVertex vertex(node, AcGePoint3d(9, 9, 9));
  vertex.updatePoint();
  EXPECT_EQ(vertex.point, AcGePoint3d(1, 2, 3));
  KRV_CQuilmarNodeHolder holder(node, AcGePoint3d());
  {
    Opened<KRV_CWzqNode> n(node, AcDb::kForWrite);
    // The holder already exists when the node moves and is not told of it; it picks up the new
    // position when updatePoint reads the node.
    n->setKnotPoint(AcGePoint3d(4, 5, 6));
  }
  holder.updatePoint();
  EXPECT_EQ(holder.point, AcGePoint3d(4, 5, 6));

  // Not a node: the origin.
  KRV_CQuilmarVertex onPoint(addPoint(), AcGePoint3d(9, 9, 9));
  // The id opens, but the object is of another class. The old point is overwritten, not kept.
  onPoint.updatePoint();
  EXPECT_EQ(onPoint.point, AcGePoint3d::kOrigin);

  // A reference without a node stays as it is; reset clears both fields.
  KRV_CQuilmarReferenceNode reference;
  reference.point = AcGePoint3d(5, 5, 5);
  reference.updatePoint();
  // A null id leaves the point alone, unlike an id that names something other than a node.
  EXPECT_EQ(reference.point, AcGePoint3d(5, 5, 5));
  reference.id = AcDbHardPointerId(node);
  reference.updatePoint();
  EXPECT_EQ(reference.point, AcGePoint3d(4, 5, 6));
  EXPECT_EQ(static_cast<AcDbObjectId>(reference), node);
  reference.reset();
  EXPECT_TRUE(static_cast<AcDbObjectId>(reference).isNull());
  EXPECT_EQ(reference.point, AcGePoint3d::kOrigin);
}

// A node whose creation is undone is gone for good: its id is reported as
// no longer valid and the cached position falls to the origin.
TEST_F(NodeHolders, UpdatePointOfANodeGoneForGoodFallsToTheOrigin)
{
  // Recording has to be on, and the mark set, before the node is added; otherwise going back to
  // the mark would not take the node away.
  db->disableUndoRecording(false);
  const std::size_t mark = plat::undoMark(db);
  const AcDbObjectId node = addNode(AcGePoint3d(1, 2, 3));
  ASSERT_EQ(plat::undoToMark(db, mark), Acad::eOk);
  AcDbObject* gone = nullptr;
  // Even with erased objects allowed the open fails, which sets this case apart from a node that
  // was merely erased.
  ASSERT_EQ(acdbOpenObject(gone, node, AcDb::kForRead, true), Acad::ePermanentlyErased);

  KRV_CQuilmarVertex vertex(node, AcGePoint3d(9, 9, 9));
  vertex.updatePoint();
  EXPECT_EQ(vertex.point, AcGePoint3d::kOrigin);
  // The update resets the point but keeps the id, so the vertex still compares equal to the lost
  // node.
  EXPECT_TRUE(vertex == node);
  KRV_CQuilmarReferenceNode reference;
  reference.id = AcDbHardPointerId(node);
  reference.point = AcGePoint3d(9, 9, 9);
  reference.updatePoint();
  EXPECT_EQ(reference.point, AcGePoint3d::kOrigin);
  // One assertion for the vertex and one for the reference node.
  EXPECT_EQ(raised(L"nodeId.isValid() == Adesk::kTrue"), 2);
  EXPECT_EQ(AssertionRecorder::raised().size(), 2u);
}
