// The access object of a drawing's network: adding actions and nodes, the
// snapshot its questions are answered from, and appended objects.
#include "AssocTestSupport.h"
#include "krv_assoc_access.h"
#include "krv_assoc_builtin.h"

using namespace krv::assoc;
using krv::assoc::arx::AccessNetwork;

class AssocAccessTest : public AssocDbTest {
protected:
  void SetUp() override
  {
    AssocDbTest::SetUp();
    registerByHand<arx::KRV_AssocNetwork>(L"KRV_AssocNetwork");
  }

  // An action reading `from` and writing `to`, tagged.
  static ActionPtr tagged(const std::string& tag, AcDbObjectId from, AcDbObjectId to)
  {
    auto a = plainAction();
    a->tags().insert(tag);
    a->add_read_dependency(arx::DependsOnModifedObject::create(a, Node(from)));
    a->add_write_dependency(WriteDependency::create(a, Node(to)));
    return a;
  }
};

TEST_F(AssocAccessTest, InvalidAccessAnswersEmptyAndReadModeAddsNothing)
{
  const AcDbObjectId p = addPoint();
  KRV_VUVTransactionManager tm(db, false);
  {
    AccessNetwork none(tm, AcDb::kForRead);
    EXPECT_FALSE(none.valid());
    EXPECT_FALSE(none.find_action_by_uid(""));
    EXPECT_TRUE(none.find_actions_to(p).empty());
    EXPECT_FALSE(none.find_tagged_action_from(p, "t"));
    int calls = 0;
    none.for_each_action_from(p, [&](ActionPtr) { return ++calls > 0; });
    EXPECT_EQ(calls, 0);
    auto a = plainAction();
    EXPECT_EQ(none.action(a), a);
  }
  EXPECT_EQ(arx::getAssocNetwork(tm, AcDb::kForRead), nullptr);

  { AccessNetwork create(tm, AcDb::kForWrite); }
  asserts.raised().clear();
  AccessNetwork reading(tm, AcDb::kForRead);
  ASSERT_TRUE(reading.valid());
  auto a = plainAction();
  EXPECT_EQ(reading.action(a), a);
  EXPECT_TRUE(reading.get_or_create_node(p).empty());
  EXPECT_TRUE(arx::getMgr(tm, AcDb::kForRead)->topLevelNetwork.empty());
  ASSERT_EQ(asserts.raised().size(), 2u);
  EXPECT_EQ(asserts.raised()[0].expression, L"m_openMode == AcDb::kForWrite");
}

TEST_F(AssocAccessTest, NewActionsShowAfterRebuildOnly)
{
  const AcDbObjectId p = addPoint(), q = addPoint(), r = addPoint();
  KRV_VUVTransactionManager tm(db, false);
  AccessNetwork access(tm, AcDb::kForWrite);
  ASSERT_TRUE(access.valid());
  const Node np = access.get_or_create_node(p);
  EXPECT_TRUE(node_equal(np, Node(p)));
  access.get_or_create_node(p);
  AcDbObject* obj = nullptr;
  ASSERT_EQ(tm->getObject(obj, p, AcDb::kForRead, false, false), Acad::eOk);
  EXPECT_TRUE(obj->hasPersistentReactor(access.reactorId()));

  auto first = access.action(tagged("mod/first", p, q));
  EXPECT_EQ(first->uid().size(), 36u);
  EXPECT_EQ(access.find_tagged_action_from(p, "mod/first"), first);
  auto second = access.action(tagged("mod/second", p, q));
  EXPECT_FALSE(access.find_tagged_action_from(p, "mod/second"));
  access.rebuildCache();
  EXPECT_EQ(access.find_tagged_action_from(p, "mod/second"), second);
  EXPECT_EQ(access.find_tagged_action_to(q, "mod/second"), second);
  EXPECT_FALSE(access.find_tagged_action_to(q, "mod/SECOND"));
  EXPECT_EQ(access.find_action_by_uid(second->uid()), second);
  EXPECT_EQ(access.find_actions_to(q), (ActionSet{first, second}));
  EXPECT_TRUE(access.find_actions_to(r).empty());

  // The snapshot keeps the edge; the writer's own list decides.
  first->remove_write_dependency_to(Node(q));
  EXPECT_EQ(access.find_actions_to(q), (ActionSet{second}));
}

TEST_F(AssocAccessTest, TwoReadsOfOneObjectAreVisitedTwiceListedOnce)
{
  const AcDbObjectId p = addPoint(), q = addPoint();
  KRV_VUVTransactionManager tm(db, false);
  AccessNetwork access(tm, AcDb::kForWrite);
  auto a = tagged("t", p, q);
  a->add_read_dependency(arx::DependsOnErasedObject::create(a, Node(p)));
  access.action(a);
  auto nullReader = tagged("t", AcDbObjectId::kNull, q);
  access.action(nullReader);
  int visits = 0;
  access.for_each_action_from(p, [&](ActionPtr seen) {
    EXPECT_EQ(seen, a);
    ++visits;
    return false;
  });
  EXPECT_EQ(visits, 2);
  EXPECT_EQ(access.find_tagged_actions_from(p, "t"), (ActionSet{a}));
  EXPECT_TRUE(access.find_tagged_actions_from(AcDbObjectId::kNull, "t").empty());
  EXPECT_THROW(access.for_each_action_from(p, ActionVisitor()), std::bad_function_call);
}

TEST_F(AssocAccessTest, AppendedObjectsReachTheNetworkWhileTheAccessLives)
{
  AcDbObjectId during, after;
  {
    KRV_VUVTransactionManager tm(db, false);
    AccessNetwork access(tm, AcDb::kForWrite);
    during = addPoint();
  }
  after = addPoint();
  KRV_VUVTransactionManager tm(db, false);
  arx::KRV_AssocNetwork* net = arx::getAssocNetwork(tm, AcDb::kForRead);
  ASSERT_NE(net, nullptr);
  EXPECT_EQ(net->modifiedNodes().count(Node(during)), 1u);
  EXPECT_EQ(net->modifiedNodes().count(Node(after)), 0u);
}
