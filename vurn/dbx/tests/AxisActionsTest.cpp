// The axis module's network actions: the forward-point action handing the
// cached point or transform to the target's endpoints, the placement
// action recomputing the work plane, and the sub-curve kind evaluated by
// the function registered for it.
#include "CompanionDouble.h"
#include "PlacementSupport.h"

#include "vurn_actions.h"

#include "KRV_VUVTransactionManager.h"
#include "endpoint_interface.h"
#include "krv_assoc_eval.h"
#include "krv_assoc_factory.h"
#include "krv_assoc_registry.h"

#include "db/dbline.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using krv::assoc::Action;
using krv::assoc::Dependency;
using krv::assoc::arx::Action_ExtractSubCurveFromAxis;
using krv::assoc::arx::Action_ForwardPoint;
using krv::assoc::arx::Action_UpdatePlacementXform;

// The endpoints of a target: "p" a point, "x" a transform; what was set
// is logged.
struct Received {
  std::vector<AcGePoint3d> points;
  std::vector<AcGeMatrix3d> xforms;
};

// Stands in for the endpoint extension of the point class, so the tests see what an action hands
// to its target without a real element behind it. With offer set to false it returns no interface
// at all, which is a different case from a class that has no extension.
class EndpointsOfPoints : public krv::geom::KRV_EndpointInterface_Rx {
public:
  boost::shared_ptr<krv::geom::EndpointInterface> getEndpointInterface(const AcDbEntity&) const override
  {
    if (!offer) return {};
    auto endpoints = boost::make_shared<krv::geom::EndpointInterface>();
    // The handlers copy this pointer and not the extension's, so they write to the log that was
    // set when the interface was asked for.
    Received* log = received;
    endpoints->addPointHandler(
        "p", [] { return AcGePoint3d::kOrigin; }, [log](const AcGePoint3d& p) { log->points.push_back(p); });
    endpoints->addXformHandler(
        "x", [] { return AcGeMatrix3d::kIdentity; }, [log](const AcGeMatrix3d& m) { log->xforms.push_back(m); });
    return endpoints;
  }
  Received* received = nullptr;
  bool offer = true;
};

AcGeMatrix3d moved(double x, double y)
{
  // The translation stands on the left, so the rotation does not affect it: moved(4, 5) takes the
  // origin to (4, 5, 0), the point expected when a transform feeds a point endpoint.
  return AcGeMatrix3d::translation(AcGeVector3d(x, y, 0)) * AcGeMatrix3d::rotation(0.5, AcGeVector3d::kZAxis);
}

void readsCached(const std::shared_ptr<Action>& action, const boost::any& cached)
{
  auto d = action->add_read_dependency(new Dependency("VurnTestSource", action, krv::assoc::Node(AcDbObjectId::kNull)));
  // An empty value leaves the key out altogether, which is how a test says that nothing was
  // cached.
  if (!cached.empty()) d->properties().put_child("cached", krv::assoc::PropertyTree(cached));
}

void writesTo(const std::shared_ptr<Action>& action, const AcDbObjectId& id)
{
  action->add_write_dependency(new Dependency("VurnTestTarget", action, krv::assoc::Node(id)));
}

class AxisActionsTest : public vurntest::AxisDbTest {
protected:
  void SetUp() override
  {
    AxisDbTest::SetUp();
    extension.received = &received;
    // The class description is shared by the whole process, so the extension that was there before
    // is kept for TearDown to put back.
    previous = AcDbPoint::desc()->addX(krv::geom::KRV_EndpointInterface_Rx::desc(), &extension);
  }
  void TearDown() override
  {
    // Taken off before the fixture's members die, as the class would otherwise keep a pointer to a
    // destroyed extension.
    AcDbPoint::desc()->delX(krv::geom::KRV_EndpointInterface_Rx::desc());
    if (previous) AcDbPoint::desc()->addX(krv::geom::KRV_EndpointInterface_Rx::desc(), previous);
    AxisDbTest::TearDown();
  }

  std::shared_ptr<Action_ForwardPoint> forward(const std::string& endpoint, const std::string& xform)
  {
    auto action = std::dynamic_pointer_cast<Action_ForwardPoint>(Action::factory().create(Action_ForwardPoint::desc()));
    // An empty name is not set at all, so the action runs with that endpoint unnamed.
    if (!endpoint.empty()) action->setEndpointId(endpoint);
    if (!xform.empty()) action->setXformId(xform);
    return action;
  }

  void evaluate(Action& action)
  {
    KRV_VUVTransactionManager tm(db, false);
    // The context uses the transaction manager, and being declared after it, it is destroyed
    // first.
    krv::assoc::arx::ArxEvalContext ctx(tm);
    action.evaluateBody(ctx);
  }

  EndpointsOfPoints extension;
  AcRxObject* previous = nullptr;
  Received received;
};

TEST_F(AxisActionsTest, ForwardPointHandsOnWhatWasCached)
{
  const AcDbObjectId target = addPoint();
  struct Case {
    const char* what;
    std::string endpoint, xform;
    boost::any cached;
    std::vector<AcGePoint3d> points;
    int xforms;
  };
  // Each row gives the two endpoint names, the cached value and what one evaluation should
  // deliver. A transform can feed both endpoints, its translation going to the point; a point
  // feeds the point endpoint alone, and an int feeds neither.
  const Case cases[] = {
      {"no names", "", "", boost::any(AcGePoint3d(1, 2, 3)), {}, 0},
      {"nothing cached", "p", "x", boost::any(), {}, 0},
      {"a transform to both", "p", "x", boost::any(moved(4, 5)), {AcGePoint3d(4, 5, 0)}, 1},
      {"a point to the point", "p", "", boost::any(AcGePoint3d(1, 2, 3)), {AcGePoint3d(1, 2, 3)}, 0},
      {"a point never to a transform", "", "x", boost::any(AcGePoint3d(1, 2, 3)), {}, 0},
      {"another kind of value", "p", "x", boost::any(7), {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The log is shared by the rows and has to start empty for each.
    received = Received();
    auto action = forward(c.endpoint, c.xform);
    readsCached(action, c.cached);
    writesTo(action, target);
    evaluate(*action);
    // Evaluated twice to show that the cached value is not used up: the second run delivers the
    // same again.
    evaluate(*action);
    std::vector<AcGePoint3d> once(c.points);
    // Doubles the expected points to match the two runs: one point in the row becomes two in the
    // log, and no points stay none.
    once.insert(once.end(), c.points.begin(), c.points.end());
    EXPECT_EQ(received.points, once);
    ASSERT_EQ(received.xforms.size(), 2u * c.xforms);
    if (c.xforms) {
      EXPECT_TRUE(received.xforms[0] == moved(4, 5));
    }
  }
  // Missing names, a missing value and a value of the wrong kind are all passed over without a
  // report.
  EXPECT_EQ(AssertionRecorder::raised().size(), 0u);
}

TEST_F(AxisActionsTest, ForwardPointTakesTheFirstOfSeveralDependencies)
{
  const AcDbObjectId first = addPoint(), second = addPoint();
  auto action = forward("p", "");
  readsCached(action, boost::any(AcGePoint3d(1, 0, 0)));
  readsCached(action, boost::any(AcGePoint3d(2, 0, 0)));
  writesTo(action, first);
  writesTo(action, second);
  evaluate(*action);
  // One point arrives, the first cached one, at the first target. The surplus on each side is
  // reported once and does not stop the action.
  EXPECT_EQ(received.points, std::vector<AcGePoint3d>{AcGePoint3d(1, 0, 0)});
  EXPECT_EQ(raised(L"read_dependencies.size() == 1"), 1);
  EXPECT_EQ(raised(L"write_dependencies.size() == 1"), 1);
}

TEST_F(AxisActionsTest, ForwardPointLeavesTargetsItCannotReach)
{
  // Erased: reported.
  const AcDbObjectId erased = addPoint();
  AcDbObject* object = nullptr;
  ASSERT_EQ(acdbOpenObject(object, erased, AcDb::kForWrite), Acad::eOk);
  // The id stays valid after erasing but no longer opens as a live entity, which is the case
  // wanted here.
  object->erase();
  object->close();
  auto toErased = forward("p", "x");
  readsCached(toErased, boost::any(moved(1, 1)));
  writesTo(toErased, erased);
  evaluate(*toErased);
  EXPECT_EQ(raised(L"elem"), 1);

  // No endpoint extension on the class: silently nothing.
  const AcDbObjectId line = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  auto toLine = forward("p", "x");
  readsCached(toLine, boost::any(moved(1, 1)));
  writesTo(toLine, line);
  evaluate(*toLine);
  // The reports add up over the test, so a total of one is still the erased target's, and the line
  // has added none.
  EXPECT_EQ(AssertionRecorder::raised().size(), 1u);

  // An extension without an interface: reported.
  extension.offer = false;
  auto toPoint = forward("p", "x");
  readsCached(toPoint, boost::any(moved(1, 1)));
  writesTo(toPoint, addPoint());
  evaluate(*toPoint);
  EXPECT_EQ(raised(L"endpoints"), 1);
  // Checked once at the end because the log was never cleared: none of the three targets received
  // anything.
  EXPECT_TRUE(received.points.empty());
  EXPECT_TRUE(received.xforms.empty());

  // A target that is no object id is a fault of the network's content.
  auto wrong = forward("p", "");
  readsCached(wrong, boost::any(AcGePoint3d(1, 0, 0)));
  wrong->add_write_dependency(new Dependency("VurnTestTarget", wrong, krv::assoc::Node(std::string("x"))));
  // A string in the node is not skipped like an unreachable target; the failed cast leaves the
  // action as an exception.
  EXPECT_THROW(evaluate(*wrong), boost::bad_any_cast);
}

class PlacementActionTest : public AxisActionsTest {
protected:
  void SetUp() override
  {
    AxisActionsTest::SetUp();
    axisId = append(new krv::KRV_VURN_Axis);
  }

  // A negative secondS means no second placement. A value from 0 up adds another placement on the
  // same axis, so a test can see which of the two gets recomputed.
  AcDbObjectId placedPoint(double s, double secondS = -1)
  {
    auto* point = vurntest::newPlacedPoint(axisId, s, L"P");
    if (secondS >= 0) {
      auto second = boost::make_shared<krv::Plugin_Axis_Placement>();
      point->addPlugin(second);
      second->setAxis(axisId);
      // Written straight into the tree because setS would recompute the plane at once, and the
      // tests need it to be still untouched. The value has to be a double, the type getS reads.
      second->properties(AcDb::kForWrite).put("s", boost::any(secondS));
    }
    return append(point);
  }

  std::vector<AcGeMatrix3d> workPlanes(const AcDbObjectId& id)
  {
    std::vector<AcGeMatrix3d> planes;
    AcDbObject* object = nullptr;
    EXPECT_EQ(acdbOpenObject(object, id, AcDb::kForRead), Acad::eOk);
    // Collects the planes in the order of the point's plugins, so index 0 is the first placement
    // and index 1 the one added by placedPoint.
    for (const auto& plugin : dynamic_cast<krv::elem::ElementBase&>(*object).getConstPluginIterator())
      if (const auto* p = dynamic_cast<const krv::Plugin_Axis_Placement*>(plugin.get()))
        planes.push_back(p->getWorkPlane());
    object->close();
    return planes;
  }

  std::shared_ptr<Action> updating(const std::vector<AcDbObjectId>& targets, bool withRead = true)
  {
    std::shared_ptr<Action> action = Action::factory().create(Action_UpdatePlacementXform::desc());
    EXPECT_EQ(action->isA(), "Action_UpdatePlacementXform");
    // The read dependency carries no cached value; its presence alone lets the action do its work.
    if (withRead) readsCached(action, boost::any());
    for (const AcDbObjectId& id : targets) writesTo(action, id);
    return action;
  }

  vurntest::AxisExtension axisExtension;
  vurntest::PointExtension pointExtension;
  AcDbObjectId axisId;
};

// The plane expected at station s: the test axis runs along x, so kAt(2) is a shift by (2, 0, 0).
const AcGeMatrix3d kAt(double s)
{
  return AcGeMatrix3d::translation(AcGeVector3d(s, 0, 0));
}

TEST_F(PlacementActionTest, RecomputesTheFirstPlacementOfTheFirstTarget)
{
  const AcDbObjectId first = placedPoint(2, 9), second = placedPoint(5);
  evaluate(*updating({first}, false));
  // Without a read dependency the action does nothing, and the plane still has its default.
  EXPECT_TRUE(workPlanes(first)[0] == AcGeMatrix3d::kIdentity);

  evaluate(*updating({first, second}));
  const std::vector<AcGeMatrix3d> planes = workPlanes(first);
  ASSERT_EQ(planes.size(), 2u);
  // Just the first placement of the first target moves, to its station 2. The one at station 9 and
  // the second target at 5 keep the identity.
  EXPECT_TRUE(planes[0] == kAt(2));
  EXPECT_TRUE(planes[1] == AcGeMatrix3d::kIdentity);
  EXPECT_TRUE(workPlanes(second)[0] == AcGeMatrix3d::kIdentity);
  // Fatal on purpose, since the loop below would pass without checking anything if the report were
  // missing.
  ASSERT_EQ(raised(L"write_dependencies.size() == 1"), 1);
  for (const auto& a : AssertionRecorder::raised())
    if (a.expression == L"write_dependencies.size() == 1") {
      ASSERT_EQ(a.messages.size(), 1u);
      EXPECT_NE(a.messages[0].find(L"Can update a single placement only."), std::wstring::npos);
    }
}

TEST_F(PlacementActionTest, SkipsWhatIsNoPlacementAndReportsAForeignContext)
{
  const AcDbObjectId erased = placedPoint(3);
  AcDbObject* object = nullptr;
  ASSERT_EQ(acdbOpenObject(object, erased, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(object->erase(), Acad::eOk);
  object->close();
  // Erasing told the axis; only the evaluations count here.
  AssertionRecorder::raised().clear();
  evaluate(*updating({erased}));
  evaluate(*updating({addPoint()}));
  // An erased target and a point without a placement are both skipped silently, unlike the erased
  // target of the forward-point action.
  EXPECT_EQ(AssertionRecorder::raised().size(), 0u);

  // A plain context is not the kind the action needs for opening objects; the action reports that
  // instead of failing on the cast.
  krv::assoc::EvalContext foreign;
  updating({placedPoint(4)})->evaluateBody(foreign);
  EXPECT_EQ(raised(L"dynamic_cast<ArxEvalContext*>(&ctx) != 0"), 1);
}

TEST_F(AxisActionsTest, SubCurveKindIsEvaluatedByItsRegisteredFunction)
{
  // Created by its literal name, which fixes the spelling under which the kind is registered; the
  // next check ties it to desc().
  std::shared_ptr<Action> action = Action::factory().create("Action_ExtractSubCurveFromAxis");
  ASSERT_TRUE(action);
  EXPECT_EQ(action->isA(), Action_ExtractSubCurveFromAxis::desc());
  KRV_VUVTransactionManager tm(db, false);
  krv::assoc::arx::ArxEvalContext ctx(tm);
  action->evaluateBody(ctx);
  // With no function registered the evaluation is reported and otherwise does nothing.
  EXPECT_EQ(raised(L"evaluate_fn"), 1);

  std::vector<Action*> evaluated;
  krv::assoc::ActionImplRegistry::instance().add(
      Action_ExtractSubCurveFromAxis::desc(), [&](krv::assoc::EvalContext&, Action& a) { evaluated.push_back(&a); });
  action->evaluateBody(ctx);
  // The registry outlives the test while the function refers to the local vector, so it must be
  // removed before the test ends.
  krv::assoc::ActionImplRegistry::instance().remove(Action_ExtractSubCurveFromAxis::desc());
  // One entry, and the same object: the function ran once and was given the action itself. The run
  // before registration left no trace.
  EXPECT_EQ(evaluated, std::vector<Action*>{action.get()});
}

}  // namespace
