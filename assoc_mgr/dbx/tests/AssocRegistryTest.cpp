// The implementation registries and the action factory.
#include "AssocTestSupport.h"
#include "krv_assoc_factory.h"
#include "krv_assoc_registry.h"

using namespace krv::assoc;

TEST(AssocRegistry, DuplicateDependencyKindKeepsTheFirstFunction)
{
  AssertionRecorder asserts;
  auto& reg = DependencyImplRegistry::instance();
  EvalContext ctx;
  Dependency dep("DependsOnErasedObject", {}, Node());
  // Entered when the module was loaded; a second function is refused.
  reg.add("DependsOnErasedObject", [](EvalContext&, Dependency&) { return true; });
  ASSERT_EQ(asserts.raised().size(), 1u);
  EXPECT_EQ(asserts.raised()[0].expression, L"r.second == true");
  EXPECT_EQ(asserts.raised()[0].level, krv::smartassert::AL_ERROR);
  EXPECT_EQ(asserts.raised()[0].values.at(L"id"), L"DependsOnErasedObject");
  EXPECT_EQ(messageOf(asserts.raised()[0]), L"Dependency implementation with this key already exists!");
  EXPECT_FALSE(reg.get_update("DependsOnErasedObject")(ctx, dep));

  ActionImplRegistry::instance().add("K", [](EvalContext&, Action&) {});
  ActionImplRegistry::instance().add("K", [](EvalContext&, Action&) {});
  ASSERT_EQ(asserts.raised().size(), 2u);
  EXPECT_EQ(messageOf(asserts.raised()[1]), L"Action implementation with this key already exists!");
  ActionImplRegistry::instance().remove("K");
}

TEST(AssocRegistry, MissingKindsAnswerEmptyFunctions)
{
  AssertionRecorder asserts;
  DependencyImplRegistry::instance().remove("NeverRegistered");
  EXPECT_FALSE(DependencyImplRegistry::instance().get_update("NeverRegistered"));
  ActionImplRegistry::instance().add("Case", [](EvalContext&, Action&) {});
  EXPECT_FALSE(ActionImplRegistry::instance().get_evaluate("case"));
  ActionImplRegistry::instance().remove("Case");
  ASSERT_EQ(asserts.raised().size(), 2u);
  for (const auto& a : asserts.raised()) {
    EXPECT_EQ(a.expression, L"impl != m_reg.end()");
    EXPECT_EQ(messageOf(a), L"Missing implementation!");
  }
}

TEST(AssocRegistry, FactoryCreatesReplacesAndForgetsKinds)
{
  auto& factory = Action::factory();
  EXPECT_EQ(&factory, &Action::factory());
  EXPECT_FALSE(factory.create("PlainAction"));
  factory.register_creator("PlainAction", [] { return static_cast<Action*>(Network::create()); });
  factory.register_creator("PlainAction", [] { return static_cast<Action*>(new PlainAction()); });
  auto made = factory.create("PlainAction");
  ASSERT_TRUE(made);
  EXPECT_EQ(made->isA(), "PlainAction");
  factory.unregister_creator("PlainAction");
  EXPECT_FALSE(factory.create("PlainAction"));

  factory.register_creator("Empty", {});
  EXPECT_THROW(factory.create("Empty"), std::bad_function_call);
  factory.unregister_creator("Empty");
}
