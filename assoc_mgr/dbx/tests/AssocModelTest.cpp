// Nodes, dependencies and the flags, uid and dependency lists of actions.
#include "AssocTestSupport.h"
#include "krv_assoc_registry.h"

#include <cctype>

using namespace krv::assoc;

// Checks the text form of the uid: 36 characters, lower-case hex digits and dashes at 8, 13, 18
// and 23. Index 14 holds the version digit, and index 19 the variant, which is 8, 9, a or b in
// such a UUID.
TEST(AssocModel, AssignedUidIsARandomVersionFourUuid)
{
  PlainAction a;
  EXPECT_EQ(a.uid(), "");
  a.assign_uid();
  const std::string first = a.uid();
  // ASSERT, because the checks below index up to position 19 and would read past a shorter string.
  ASSERT_EQ(first.size(), 36u);
  for (std::size_t i = 0; i < first.size(); ++i) {
    if (i == 8 || i == 13 || i == 18 || i == 23)
      EXPECT_EQ(first[i], '-') << i;
    else
      EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(first[i])) && !std::isupper(first[i])) << i;
  }
  EXPECT_EQ(first[14], '4');
  EXPECT_NE(std::string("89ab").find(first[19]), std::string::npos);
  a.assign_uid();
  EXPECT_NE(a.uid(), first);
  // A second assignment replaces the uid in the tree; it does not add another entry beside the
  // first.
  EXPECT_EQ(a.properties().count("uid"), 1u);
}

// A flag that is off has no entry: clearing it on a new action adds nothing, setting it twice
// leaves one entry, and clearing it then takes that entry away without touching the erased flag.
TEST(AssocModel, DirtyAndErasedFlagsLiveInTheTree)
{
  PlainAction a;
  a.dirty(false);
  EXPECT_TRUE(a.properties().empty());
  EXPECT_FALSE(a.dirty());
  a.dirty(true);
  a.dirty(true);
  EXPECT_TRUE(a.dirty());
  EXPECT_EQ(a.properties().count("dirty"), 1u);
  a.erase(true);
  EXPECT_TRUE(a.erased());
  a.dirty(false);
  EXPECT_FALSE(a.dirty());
  EXPECT_TRUE(a.erased());
  EXPECT_EQ(a.properties().count("dirty"), 0u);
}

TEST_F(AssocDbTest, NodeEquality)
{
  const AcDbObjectId p = addPoint(), q = addPoint();
  struct Case {
    Node lhs, rhs;
    bool equal;
  };
  // An empty node differs from one holding the null id, and an id differs from a number; neither
  // raises an assertion.
  const Case cases[] = {{Node(), Node(), true},          {Node(), Node(AcDbObjectId::kNull), false},
                        {Node(p), Node(p), true},        {Node(p), Node(q), false},
                        {Node(p), Node(1), false},       {Node(AcDbObjectId::kNull), Node(AcDbObjectId::kNull), true}};
  for (const auto& c : cases) EXPECT_EQ(node_equal(c.lhs, c.rhs), c.equal);
  EXPECT_TRUE(asserts.raised().empty());

  // Two numbers have the same type, but not one that can be compared: the answer is false even for
  // equal values, and an assertion says so.
  EXPECT_FALSE(node_equal(Node(2), Node(2)));
  ASSERT_EQ(asserts.raised().size(), 1u);
  EXPECT_EQ(asserts.raised()[0].expression, L"false");
  EXPECT_EQ(messageOf(asserts.raised()[0]),
            L"operator == (const Node& lhs, const Node& rhs): NOT IMPLEMENTED FOR THIS TYPE");
}

TEST_F(AssocDbTest, RemovingDependenciesToAnObjectRemovesAllOfThem)
{
  const AcDbObjectId p = addPoint(), q = addPoint();
  auto a = plainAction();
  EXPECT_FALSE(a->remove_write_dependency_to(Node(p)));
  writesTo(a, p);
  writesTo(a, q);
  writesTo(a, p);
  readsFrom(a, p);
  // The answer follows the write dependencies: q is only written, yet it is true. At the end p is
  // still read but no longer written, and it is false.
  EXPECT_TRUE(a->is_read_dependency(Node(q)));
  EXPECT_TRUE(a->remove_write_dependency_to(Node(p)));
  ASSERT_EQ(a->write_dependencies().size(), 1u);
  EXPECT_TRUE(node_equal(a->write_dependencies().front()->m_dependentOn, Node(q)));
  EXPECT_EQ(a->read_dependencies().size(), 1u);
  EXPECT_FALSE(a->is_read_dependency(Node(p)));
}

TEST(AssocModel, DependencyKnowsItsOwnerOnlyWeakly)
{
  DependencyPtr d;
  {
    auto a = plainAction();
    d = readsFrom(a, Node());
    EXPECT_EQ(d->owner(), a);
    EXPECT_EQ(d->isA(), "DependsOnModifedObject");
    EXPECT_TRUE(d->properties().empty());
  }
  // d outlives its action: owner() then gives null, so callers must check it.
  EXPECT_FALSE(d->owner());
}

TEST(AssocModel, EvaluationAsksTheRegistriesOnlyForDirtyActions)
{
  AssertionRecorder asserts;
  EvalContext ctx;
  int evaluated = 0;
  ActionImplRegistry::instance().add("PlainAction", [&](EvalContext&, Action&) { ++evaluated; });
  auto a = plainAction(), b = plainAction();
  Network net;
  net.add(a);
  net.add(b);
  b->dirty(true);
  net.evaluate(ctx);
  EXPECT_EQ(evaluated, 1);
  // The registry outlives this test, and the function refers to the local counter, so it must be
  // taken out again.
  ActionImplRegistry::instance().remove("PlainAction");

  net.evaluate(ctx);
  EXPECT_EQ(evaluated, 1);
  // b is still dirty after its first evaluation, so it is asked for again. One missing function
  // raises two assertions, from the lookup and from the evaluation.
  ASSERT_EQ(asserts.raised().size(), 2u);
  EXPECT_EQ(messageOf(asserts.raised()[0]), L"Missing implementation!");
  EXPECT_EQ(asserts.raised()[1].expression, L"evaluate_fn");
  EXPECT_EQ(messageOf(asserts.raised()[1]), L"Missing implementation for this Action!");

  auto d = readsFrom(a, Node(), "NoSuchKind");
  EXPECT_FALSE(d->update(ctx));
  ASSERT_EQ(asserts.raised().size(), 4u);
  EXPECT_EQ(asserts.raised()[3].expression, L"update_fn");
  DependencyImplRegistry::instance().add("NoSuchKind", [](EvalContext&, Dependency& dep) { return dep.owner() != nullptr; });
  EXPECT_TRUE(d->update(ctx));
  DependencyImplRegistry::instance().remove("NoSuchKind");
}
