// Node data by node id and the registration of an element at its nodes
// through the element base.
#include "ElementBaseTestSupport.h"
#include "NodeTestSupport.h"

#include "KRV_FE.h"

#include "db/dbproxy.h"

namespace {

// A node whose element number a test sets.
class NumberedNode : public KRV_CWzqNode {
public:
  // The number is written straight into the inherited member, so a test can fix it before the node
  // is added to a database.
  explicit NumberedNode(Adesk::UInt32 number) { m_number = number; }
};

// An element that registers at nodes.
class NodeUser : public TestElement {
public:
  using KRV_CQuilmarBase::addSelfToNode;
  using KRV_CQuilmarBase::removeSelfFromNode;
};

using NodeAccess = NodeDbTest;

}  // namespace

// The same three lookups run on a live node and then on the erased one. Position survives the
// erase, while fixity and number fall back to 0 and each raises an assertion.
TEST_F(NodeAccess, FixityNumberAndPositionOfANode)
{
  auto* node = new NumberedNode(12);
  node->setKnotFix(5);
  node->setKnotPoint(AcGePoint3d(1, 2, 3));
  node->setDatabaseDefaults(db);
  const AcDbObjectId nodeId = append(node);

  EXPECT_EQ(KRV_FE::getNodeFix(nodeId), 5);
  EXPECT_EQ(KRV_FE::getNodeNumber(nodeId), 12);
  AcGePoint3d point;
  EXPECT_EQ(KRV_FE::getNodePoint(nodeId, point), Acad::eOk);
  EXPECT_EQ(point, AcGePoint3d(1, 2, 3));
  EXPECT_TRUE(AssertionRecorder::raised().empty());

  // Erased, it still has its position but no fixity or number.
  {
    // The write open is confined to this block, so the node is closed again before the lookups
    // below open it by id.
    Opened<KRV_CWzqNode> opened(nodeId, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    ASSERT_EQ(opened->erase(true), Acad::eOk);
  }
  EXPECT_EQ(KRV_FE::getNodePoint(nodeId, point), Acad::eOk);
  EXPECT_EQ(point, AcGePoint3d(1, 2, 3));
  EXPECT_EQ(KRV_FE::getNodeFix(nodeId), 0);
  EXPECT_EQ(KRV_FE::getNodeNumber(nodeId), 0);
  // One assertion comes from the fixity lookup and one from the number lookup. The list was still
  // empty before the erase, so reading the position of an erased node adds none.
  EXPECT_EQ(raised(L"pNode"), 2);
}

TEST_F(NodeAccess, NullIdsAndOtherObjectsAreNoNodes)
{
  EXPECT_EQ(KRV_FE::getNodeFix(AcDbObjectId()), 0);
  EXPECT_EQ(KRV_FE::getNodeNumber(AcDbObjectId()), 0);
  // A null id is stopped by an assertion of its own, one for each call, before any node pointer is
  // tested. The count of 1 for pNode below confirms it, since only the point object got that far.
  EXPECT_EQ(raised(L"!nodeId.isNull()"), 2);

  const AcDbObjectId pointId = addPoint();
  EXPECT_EQ(KRV_FE::getNodeFix(pointId), 0);
  EXPECT_EQ(raised(L"pNode"), 1);
  // The start value differs from the origin, so the zero point checked below can only have been
  // written by the failing call.
  AcGePoint3d point(5, 5, 5);
  EXPECT_EQ(KRV_FE::getNodePoint(pointId, point), Acad::eNotThatKindOfClass);
  EXPECT_EQ(point, AcGePoint3d(0, 0, 0));
  EXPECT_EQ(KRV_FE::getNodePoint(AcDbObjectId(), point), Acad::eNotThatKindOfClass);
  // Both failing calls return the same status, but only the null id raises this assertion. The id
  // of the point object is valid and merely names the wrong class.
  EXPECT_EQ(raised(L"nodeId.isValid() == Adesk::kTrue"), 1);
}

// A node kept as a proxy (its record refused) is no node to these functions.
TEST_F(NodeAccess, ProxyOfANodeIsNoNode)
{
  // The proxy carries the class and DXF names of a node, yet at run time it is an AcDbProxyEntity,
  // so a lookup by class does not take it for a node.
  auto* proxy = new AcDbProxyEntity();
  proxy->proxyData().className = L"KRV_CWzqNode";
  proxy->proxyData().dxfName = L"KRV_WZQ_NODE";
  proxy->setDatabaseDefaults(db);
  const AcDbObjectId proxyId = append(proxy);

  EXPECT_EQ(KRV_FE::getNodeFix(proxyId), 0);
  EXPECT_EQ(KRV_FE::getNodeNumber(proxyId), 0);
  EXPECT_EQ(raised(L"pNode"), 2);
  AcGePoint3d point(5, 5, 5);
  EXPECT_EQ(KRV_FE::getNodePoint(proxyId, point), Acad::eNotThatKindOfClass);
  EXPECT_EQ(point, AcGePoint3d::kOrigin);

  const AcDbObjectId elemId = addPoint();
  EXPECT_EQ(KRV_FE::addConnectedElementToNode(proxyId, elemId), Acad::eNotThatKindOfClass);
  EXPECT_EQ(KRV_FE::removeConnectedElementFromNode(proxyId, elemId), Acad::eNotThatKindOfClass);
  EXPECT_TRUE(Opened<AcDbProxyEntity>(proxyId, AcDb::kForRead));
  // The two assertions are those of the fixity and number lookups. The position lookup and both
  // connection calls report failure through their status alone.
  EXPECT_EQ(AssertionRecorder::raised().size(), 2u);
}

TEST_F(NodeAccess, ElementRegistersAtItsNodesAndLeavesThem)
{
  const AcDbObjectId autoNode = addNode(AcGePoint3d(0, 0, 0), true);
  auto* user = new NodeUser();
  user->setDatabaseDefaults(db);
  const AcDbObjectId userId = append(user);

  AcDbObject* opened = nullptr;
  // The element stays open for write across all the calls that follow and is closed by hand,
  // because registering works on the open element and opens only the node by id.
  ASSERT_EQ(acdbOpenAcDbObject(opened, userId, AcDb::kForWrite), Acad::eOk);
  // NodeUser declares no runtime class of its own, so a runtime cast could not tell it from its
  // base. The static cast holds because this id was given to the object created above.
  user = static_cast<NodeUser*>(opened);
  user->addSelfToNode(AcDbHardPointerId(autoNode));
  // A null node id is passed over: the node above still ends up with one member, and no assertion
  // is raised.
  user->addSelfToNode(AcDbHardPointerId());
  {
    Opened<KRV_CWzqNode> node(autoNode, AcDb::kForRead);
    ASSERT_TRUE(node);
    EXPECT_EQ(node->getConMembersCopy(), KRV_CWzqNode::ConMembers{userId});
  }
  // The auto-generated node goes with its last member.
  user->removeSelfFromNode(AcDbHardPointerId());
  user->removeSelfFromNode(AcDbHardPointerId(autoNode));
  user->close();
  EXPECT_FALSE(Opened<KRV_CWzqNode>(autoNode, AcDb::kForRead));
  // Opening with erased objects allowed succeeds, so the node was erased and not removed from the
  // database altogether.
  EXPECT_TRUE(Opened<KRV_CWzqNode>(autoNode, AcDb::kForRead, true));
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

TEST_F(NodeAccess, NodeIsAFiniteElementElement)
{
  KRV_CWzqNode node;
  NumberedNode derived(1);
  // The second node is of a derived class without a runtime class of its own and must be classed
  // like its base. Being an element is enough for isFE, even though isFELoad is false.
  for (const KRV_CWzqNode* n : {static_cast<const KRV_CWzqNode*>(&node), static_cast<const KRV_CWzqNode*>(&derived)}) {
    EXPECT_TRUE(KRV_FE::isFEElement(n));
    EXPECT_FALSE(KRV_FE::isFELoad(n));
    EXPECT_TRUE(KRV_FE::isFE(n));
  }
}
