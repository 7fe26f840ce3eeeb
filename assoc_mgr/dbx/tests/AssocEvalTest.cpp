// Evaluation steps over networks of the built-in kinds: dirtying along
// the dependency order, dropping dead actions, the logged statistics and
// the single-action step.
#include "AssocTestSupport.h"
#include "krv_assoc_builtin.h"
#include "krv_assoc_eval.h"
#include "krv_assoc_factory.h"
#include "logger.h"
#include "win/processorclock.h"

#include <boost/make_shared.hpp>

using namespace krv::assoc;

namespace {

// Keeps the DEBUG messages of the "assoc" channel in the order they arrive, so a test can compare
// them as a list. Messages of other channels or levels are dropped and cannot shift the indices
// the tests use.
struct AssocLines : krv::ILogListener {
  std::vector<std::string> lines;

private:
  void onLog(const std::string&, const std::string& channel, krv::LogLevel level, const std::string& m) override
  {
    if (channel == "assoc" && level == krv::DEBUG) lines.push_back(m);
  }
};

// Notes the order in which actions of this kind are evaluated.
struct Recorder : Action {
  // The vector is held by reference, so it has to outlive the evaluations. Recorders that share
  // one vector leave a single common sequence in it.
  explicit Recorder(std::vector<std::string>& seen, std::string name) : seen(seen), name(std::move(name)) {}
  void evaluateBody(EvalContext& ctx) override
  {
    // The step and the tests hand over the derived context; the check fails if evaluation ever
    // reaches an action with the plain base.
    EXPECT_NE(dynamic_cast<arx::ArxEvalContext*>(&ctx), nullptr);
    seen.push_back(name);
  }
  // Returns a reference, so the name is a static local rather than a temporary.
  const std::string& isA() const override
  {
    static const std::string kind = "Recorder";
    return kind;
  }
  std::vector<std::string>& seen;
  std::string name;
};

}  // namespace

class AssocEvalTest : public AssocDbTest {
protected:
  void SetUp() override
  {
    AssocDbTest::SetUp();
    log = boost::make_shared<AssocLines>();
    krv::addLogListener("assoc", log);
    // A clock stuck at 0 makes the logged durations come out as "0 seconds", which lets the tests
    // compare whole lines of text.
    plat::setProcessorClock([] { return std::int64_t(0); });
  }
  void TearDown() override
  {
    // Undoes SetUp in reverse: clock and listener go first, the database last. Without this the
    // fixed clock would stay in place for later tests.
    plat::setProcessorClock({});
    krv::clearLogs();
    AssocDbTest::TearDown();
  }

  std::shared_ptr<Recorder> recorder(const std::string& name) { return std::make_shared<Recorder>(seen, name); }
  static DependencyPtr reads(const ActionPtr& a, AcDbObjectId id, const std::string& kind)
  {
    return readsFrom(a, Node(id), kind);
  }
  // Erases through a write-open and closes again, so the object is not left open when a step runs.
  // A failed ASSERT here leaves this helper only, not the calling test.
  void eraseObject(AcDbObjectId id)
  {
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForWrite), Acad::eOk);
    obj->erase(true);
    obj->close();
  }

  Manager mgr;
  std::vector<std::string> seen;
  boost::shared_ptr<AssocLines> log;
};

TEST_F(AssocEvalTest, EmptyNetworkDoesNothingAndLogsNothing)
{
  // A modified object is passed in on purpose: with no actions in the network, even that produces
  // no statistics.
  mgr.step(db, {Node(addPoint())});
  EXPECT_TRUE(log->lines.empty());
}

TEST_F(AssocEvalTest, ChangesFlowDownstreamWithinOneStep)
{
  // The chain is p, A, q, B, r. Only p is reported as modified, so B can become dirty only because
  // A writes q, which B reads.
  const AcDbObjectId p = addPoint(), q = addPoint(), r = addPoint();
  auto b = recorder("B"), a = recorder("A");
  reads(b, q, "DependsOnModifedObject");
  writesTo(b, r);
  reads(a, p, "DependsOnModifedObject");
  writesTo(a, q);
  // B comes first in the list; the order of evaluation is the graph's.
  mgr.topLevelNetwork.add(b);
  mgr.topLevelNetwork.add(a);

  mgr.step(db, {Node(p)});
  EXPECT_EQ(seen, (std::vector<std::string>{"A", "B"}));
  // Evaluation clears the dirty flag; otherwise the second step below would run both again.
  EXPECT_FALSE(a->dirty() || b->dirty());
  EXPECT_EQ(mgr.topLevelNetwork.actions().size(), 2u);
  EXPECT_EQ(log->lines, (std::vector<std::string>{"for each read dependency... dry-run: 0",
                                                  "step done in 0 seconds.", "  deps tested 2 in 0 seconds",
                                                  "  * dirtied   2 ( 100% )", "  total actions 2 in 0 seconds",
                                                  "  * evaluated 2 ( 100% )", "  * skipped   0 ( 0% )",
                                                  "  * erased    0 ( 0% )"}));

  // Nothing modified: both are tested again and skipped.
  seen.clear();
  log->lines.clear();
  mgr.step(db, {});
  EXPECT_TRUE(seen.empty());
  // The count is asserted before indexing, since a shorter log would make the accesses below run
  // past the end.
  ASSERT_EQ(log->lines.size(), 8u);
  EXPECT_EQ(log->lines[2], "  deps tested 2 in 0 seconds");
  EXPECT_EQ(log->lines[3], "  * dirtied   0 ( 0% )");
  EXPECT_EQ(log->lines[6], "  * skipped   2 ( 100% )");
}

TEST_F(AssocEvalTest, ActionsWithoutWritesOrWithErasedTargetsAreDropped)
{
  // Three ways for an action to have nothing left to write to. All three must be dropped, although
  // none of them was dirty and nothing was modified.
  const AcDbObjectId p = addPoint(), q = addPoint();
  auto reader = recorder("reader");  // reads, writes nothing, never dirty
  reads(reader, p, "DependsOnErasedObject");
  auto nulls = recorder("nulls");  // writes only a null id
  writesTo(nulls, AcDbObjectId::kNull);
  auto writer = recorder("writer");  // its only target goes
  writesTo(writer, q);
  for (const auto& a : {ActionPtr(reader), ActionPtr(nulls), ActionPtr(writer)}) mgr.topLevelNetwork.add(a);
  // Erased after the dependency was made, so the step itself has to notice that the target has
  // gone.
  eraseObject(q);

  mgr.step(db, {});
  EXPECT_TRUE(mgr.topLevelNetwork.actions().empty());
  EXPECT_TRUE(reader->erased() && nulls->erased() && writer->erased());
  // The dependency on the erased target is taken out as well, not just the action.
  EXPECT_TRUE(writer->write_dependencies().empty());
  EXPECT_TRUE(seen.empty());
  ASSERT_EQ(log->lines.size(), 8u);
  // One dependency is tested, because reader has the only read among the three actions; the erased
  // count is still 3 of 3.
  EXPECT_EQ(log->lines[2], "  deps tested 1 in 0 seconds");
  EXPECT_EQ(log->lines[7], "  * erased    3 ( 100% )");
}

TEST_F(AssocEvalTest, EraseDependentObjectFollowsAnErasureButNotAModification)
{
  const AcDbObjectId a = addPoint(), b = addPoint(), c = addPoint();
  auto made = Action::factory().create("EraseDependentObject");
  ASSERT_TRUE(made);
  made->add_read_dependency(arx::DependsOnErasedObject::create(made, Node(a)));
  made->add_write_dependency(WriteDependency::create(made, Node(b)));
  made->add_write_dependency(WriteDependency::create(made, Node(c)));
  mgr.topLevelNetwork.add(made);

  // The object is listed as modified but still exists, so the erasure kind does not fire and the
  // action stays for a later step.
  mgr.step(db, {Node(a)});
  EXPECT_FALSE(b.isErased() || c.isErased());
  EXPECT_EQ(mgr.topLevelNetwork.actions().size(), 1u);

  eraseObject(a);
  mgr.step(db, {Node(a)});
  EXPECT_TRUE(b.isErased());
  EXPECT_TRUE(c.isErased());
  // The action ends with its targets: one step erases b and c, marks the action erased and removes
  // it from the network.
  EXPECT_TRUE(made->erased());
  EXPECT_TRUE(mgr.topLevelNetwork.actions().empty());
}

TEST_F(AssocEvalTest, EraseDependentObjectWithAGoneTargetStillEndsErased)
{
  const AcDbObjectId b = addPoint();
  eraseObject(b);
  // create() returns a raw pointer, which the unique_ptr takes over. No manager or network is
  // involved in this test.
  std::unique_ptr<arx::EraseDependentObject> action(arx::EraseDependentObject::create());
  action->add_write_dependency(WriteDependency::create({}, Node(b)));
  // Set by hand, since no step runs here that would find the action dirty.
  action->dirty(true);
  KRV_VUVTransactionManager scope(db, false);
  arx::ArxEvalContext ctx(scope);
  action->evaluate(ctx);
  EXPECT_TRUE(action->erased());
}

TEST_F(AssocEvalTest, BuiltinDependencyKinds)
{
  const AcDbObjectId p = addPoint();
  KRV_VUVTransactionManager scope(db, false);
  arx::ArxEvalContext ctx(scope);
  // An empty node is answered with false by the erasure kind, while the modification kind below
  // throws because it cannot get an object id out of it.
  EXPECT_FALSE(arx::DependsOnErasedObject::create({}, Node())->update(ctx));
  EXPECT_FALSE(arx::DependsOnErasedObject::create({}, Node(p))->update(ctx));
  EXPECT_THROW(arx::DependsOnModifedObject::create({}, Node())->update(ctx), boost::bad_any_cast);
  auto modified = arx::DependsOnModifedObject::create({}, Node(p));
  EXPECT_FALSE(modified->update(ctx));
  // The set in the context decides: the same dependency answers false before this line and true
  // after it.
  ctx.modifiedObjects.insert(p);
  EXPECT_TRUE(modified->update(ctx));
  // A write dependency reports an update even for a node that holds a string, so its answer does
  // not rest on an object id.
  EXPECT_TRUE(WriteDependency::create({}, Node(std::string("anything")))->update(ctx));
  EXPECT_EQ(modified->isA(), arx::DependsOnModifedObject::ID);
  EXPECT_TRUE(asserts.raised().empty());

  // A context of another sort is reported.
  EvalContext plain;
  // The wrong context gives false and one report, not an exception.
  EXPECT_FALSE(modified->update(plain));
  ASSERT_EQ(asserts.raised().size(), 1u);
  EXPECT_EQ(asserts.raised()[0].expression, L"dynamic_cast<ArxEvalContext*>(&ctx) != 0");
}

TEST_F(AssocEvalTest, NetworksFromTheFactoryEvaluateTheirDirtyChildren)
{
  // The factory hands out the base type; the cast is needed to reach add().
  auto net = std::dynamic_pointer_cast<Network>(Action::factory().create("Network"));
  ASSERT_TRUE(net);
  auto x = recorder("x"), y = recorder("y");
  net->add(x);
  net->add(y);
  // x stays clean, so its absence from the recorded names shows that a network passes over
  // children that are not dirty.
  y->dirty(true);
  KRV_VUVTransactionManager scope(db, false);
  arx::ArxEvalContext ctx(scope);
  net->evaluate(ctx);
  EXPECT_EQ(seen, (std::vector<std::string>{"y"}));

  // A second registration under a known name replaces the first. The factory is shared, so the
  // last line of the test puts the Network creator back for whatever runs afterwards.
  Action::factory().register_creator("Network", [] { return static_cast<Action*>(new PlainAction()); });
  EXPECT_EQ(Action::factory().create("Network")->isA(), "PlainAction");
  Action::factory().register_creator("Network", [] { return static_cast<Action*>(Network::create()); });
}

TEST_F(AssocEvalTest, SingleActionStepAndBadNodes)
{
  const AcDbObjectId p = addPoint(), q = addPoint();
  auto a = recorder("single");
  // This kind reports an update whatever its node holds, so the read has a reason to fire although
  // the call below names no modified object.
  reads(a, p, "WriteDependency");
  writesTo(a, q);
  mgr.step_single_action(db, *a);
  EXPECT_EQ(seen, (std::vector<std::string>{"single"}));
  EXPECT_FALSE(a->dirty());
  // The single-action step writes none of the statistics that a full step logs.
  EXPECT_TRUE(log->lines.empty());

  mgr.topLevelNetwork.add(a);
  // The node holds an int instead of an object id; the failed cast comes out of step() as an
  // exception and is not swallowed.
  EXPECT_THROW(mgr.step(db, {Node(3)}), boost::bad_any_cast);
}
