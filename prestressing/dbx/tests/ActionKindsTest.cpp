// The three prestressing action kinds: one kind-name string each, evaluated
// through what is registered for the kind.
#include "AssertionRecorder.h"
#include "krv_pt_actions.h"

#include "krv_assoc_registry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Each row holds functions and not objects, so one loop can ask a kind for its name and make as
// many fresh actions as it needs.
struct KindRow {
  const char* name;
  const std::string& (*desc)();
  krv::assoc::Action* (*create)();
};

// Gives the three create functions one common signature, so that their addresses fit the same
// table column.
template <class Kind>
krv::assoc::Action* make()
{
  return Kind::create();
}

// The names are spelled out here by hand, so a changed kind string shows up as a failure instead
// of changing along with the code.
const KindRow kKinds[] = {
    {"Action_DuctRelativeToAxis", &krv::pt::Action_DuctRelativeToAxis::desc, &make<krv::pt::Action_DuctRelativeToAxis>},
    {"Action_TendonRelativeToDuct", &krv::pt::Action_TendonRelativeToDuct::desc,
     &make<krv::pt::Action_TendonRelativeToDuct>},
    {"AssocAction_CloneDuct", &krv::pt::AssocAction_CloneDuct::desc, &make<krv::pt::AssocAction_CloneDuct>},
};

}  // namespace

TEST(PrestressingActions, EachKindAnswersOneNameStringAndAddsNothingToTheBase)
{
  for (const KindRow& row : kKinds) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.desc(), row.name);
    // Addresses are compared, not text: a kind answers the same string object on each call, and
    // isA() must return that very object.
    EXPECT_EQ(&row.desc(), &row.desc());
    const std::unique_ptr<krv::assoc::Action> a(row.create()), b(row.create());
    EXPECT_EQ(&a->isA(), &row.desc());
    EXPECT_EQ(&b->isA(), &a->isA());
    EXPECT_TRUE(a->read_dependencies().empty());
    EXPECT_TRUE(a->write_dependencies().empty());
    EXPECT_TRUE(a->uid().empty());
  }
}

TEST(PrestressingActions, EvaluationGoesToTheRegisteredImplementationOnly)
{
  AssertionRecorder recorder;
  krv::assoc::EvalContext ctx;
  for (const KindRow& row : kKinds) {
    SCOPED_TRACE(row.name);
    const std::shared_ptr<krv::assoc::Action> action(row.create());
    // evaluate does nothing on a clean action, so the flag must be set before the missing
    // implementation can be reported.
    action->dirty(true);
    AssertionRecorder::raised().clear();
    action->evaluate(ctx);
    // Stops the test before back() is called on an empty list.
    ASSERT_FALSE(AssertionRecorder::raised().empty());
    const RecordedAssertion& missing = AssertionRecorder::raised().back();
    EXPECT_EQ(missing.expression, L"evaluate_fn");
    EXPECT_EQ(missing.level, krv::smartassert::AL_ERROR);

    int calls = 0;
    // The lambda captures calls and action by reference, so it has to leave the registry before
    // this iteration ends.
    krv::assoc::ActionImplRegistry::instance().add(row.name, [&](krv::assoc::EvalContext& c, krv::assoc::Action& a) {
      EXPECT_EQ(&c, &ctx);
      EXPECT_EQ(&a, action.get());
      ++calls;
    });
    AssertionRecorder::raised().clear();
    action->evaluate(ctx);
    // Cleared by hand, so the second evaluate must be skipped and the count stays at 1.
    action->dirty(false);
    action->evaluate(ctx);  // not dirty: nothing
    krv::assoc::ActionImplRegistry::instance().remove(row.name);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(AssertionRecorder::raised().empty());
  }
}
