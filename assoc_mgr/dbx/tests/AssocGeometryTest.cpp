// The geometry actions: sub-curves given to segmented target curves, and
// targets following the transformation of their source.
#include "AssocTestSupport.h"
#include "krv_assoc_builtin.h"
#include "krv_assoc_eval.h"
#include "krv_assoc_factory.h"
#include "krv_assoc_geometry.h"

#include "db/dbline.h"
#include "ge/gemat3d.h"
#include "geomSegmentedCurve.h"

using namespace krv::assoc;

// Runs geometry actions on real entities in a test database, without a manager: a test appends
// curves, wires an action to them by hand, evaluates it and then reopens the target to read the
// result. The custom curve classes have to be registered before any entity of theirs is created.
class AssocGeometryTest : public AssocDbTest {
protected:
  void SetUp() override
  {
    AssocDbTest::SetUp();
    registerByHand<krv::geom::KRV_GeomCurve>(L"KRV_GeomCurve");
    registerByHand<krv::geom::KRV_SegmentedCurve>(L"KRV_SegmentedCurve");
    // Has to follow the registrations, since the runtime links newly added classes into its class
    // tree only at this call.
    acrxBuildClassHierarchy();
  }

  // Hands the entity over to the database and closes it. The caller must not use the pointer
  // afterwards and works with the returned id.
  AcDbObjectId append(AcDbEntity* ent)
  {
    AcDbObject* space = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    ent->setDatabaseDefaults(db);
    AcDbObjectId id;
    EXPECT_EQ(AcDbBlockTableRecord::cast(space)->appendAcDbEntity(id, ent), Acad::eOk);
    ent->close();
    space->close();
    return id;
  }

  // Marks the action dirty by hand, as no step does it here. The transaction scope ends before the
  // return, so the target can be opened afterwards to look at the result.
  void evaluate(Action& a)
  {
    KRV_VUVTransactionManager scope(db, false);
    arx::ArxEvalContext ctx(scope);
    a.dirty(true);
    a.evaluate(ctx);
  }

  // Calls f while the object is open for reading and closes it afterwards, so f must not keep the
  // reference. T has to be the object's class or a base of it, because the cast result is
  // dereferenced directly.
  template <class T, class F>
  void inspect(AcDbObjectId id, F f)
  {
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForRead), Acad::eOk);
    f(*dynamic_cast<T*>(obj));
    obj->close();
  }
};

TEST_F(AssocGeometryTest, ExtractSubCurveGivesTheTargetOneSegmentOnlyWithBothParameters)
{
  // A line's parameter is the distance from its start, so on this line parameter 4 is the point
  // (4, 0, 0).
  const AcDbObjectId base = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
  // The target starts with two segments at y = 5, away from the base curve, so both the count and
  // the position show whether it was replaced.
  auto* seg = new krv::geom::KRV_SegmentedCurve();
  seg->appendSegment(krv::geom::KRV_SegmentedCurve::createSegment(
                         boost::shared_ptr<AcDbCurve>(new AcDbLine(AcGePoint3d(0, 5, 0), AcGePoint3d(1, 5, 0)))),
                     1);
  seg->appendSegment(krv::geom::KRV_SegmentedCurve::createSegment(
                         boost::shared_ptr<AcDbCurve>(new AcDbLine(AcGePoint3d(1, 5, 0), AcGePoint3d(2, 5, 0)))),
                     1);
  const AcDbObjectId target = append(seg);

  auto made = Action::factory().create("Action_ExtractSubCurve");
  ASSERT_TRUE(made);
  // A plain pointer into the object that made owns, needed to reach the parameter setters.
  auto* action = dynamic_cast<arx::Action_ExtractSubCurve*>(made.get());
  ASSERT_NE(action, nullptr);
  made->add_read_dependency(arx::DependsOnModifedObject::create(made, Node(base)));
  made->add_write_dependency(WriteDependency::create(made, Node(target)));

  // A start of 0.0 counts as not given. With the end at 4.0 the action therefore does nothing, and
  // the target keeps its two segments.
  action->setStartParameter(0.0);
  action->setEndParameter(4.0);
  evaluate(*made);
  inspect<krv::geom::KRV_SegmentedCurve>(target, [](krv::geom::KRV_SegmentedCurve& c) {
    EXPECT_EQ(c.getSegmentCount(), 2u);
  });

  // Now both parameters count: the target's two segments give way to one, running from x = 2 to x
  // = 4 on the base line.
  action->setStartParameter(2.0);
  evaluate(*made);
  inspect<krv::geom::KRV_SegmentedCurve>(target, [](krv::geom::KRV_SegmentedCurve& c) {
    // A failed ASSERT leaves just the lambda, so inspect() still closes the object.
    ASSERT_EQ(c.getSegmentCount(), 1u);
    AcGePoint3d start, end;
    c.getStartPoint(start);
    c.getEndPoint(end);
    EXPECT_TRUE(start.isEqualTo(AcGePoint3d(2, 0, 0)));
    EXPECT_TRUE(end.isEqualTo(AcGePoint3d(4, 0, 0)));
  });
  EXPECT_TRUE(asserts.raised().empty());
}

TEST_F(AssocGeometryTest, RelativeXformMovesTargetsRelativeToTheLastTransformation)
{
  const AcDbObjectId target = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  auto made = Action::factory().create("Action_RelativeXform");
  ASSERT_TRUE(made);
  // The action takes the source's transformation from the "cached" property of this read
  // dependency; the point behind the node plays no part in the expected numbers.
  auto source = made->add_read_dependency(std::make_shared<Dependency>("SourceMoved", made, Node(addPoint())));
  made->add_write_dependency(WriteDependency::create(made, Node(target)));
  auto setCached = [&](double dx) {
    // Cleared first, because push_back would otherwise add a second "cached" entry beside the old
    // one.
    source->properties().clear();
    source->properties().push_back(PropertyTree::value_type(
        "cached", PropertyTree(boost::any(AcGeMatrix3d::translation(AcGeVector3d(dx, 0, 0))))));
  };
  auto startX = [&] {
    double x = 0;
    inspect<AcDbLine>(target, [&](AcDbLine& l) { x = l.startPoint().x; });
    return x;
  };

  evaluate(*made);  // no "cached" yet: nothing moves
  EXPECT_EQ(startX(), 0.0);
  ASSERT_EQ(asserts.raised().size(), 1u);
  EXPECT_EQ(asserts.raised()[0].expression, L"xform_new");
  // Nothing is remembered from the failed round, so the first real transformation below is applied
  // in full.
  EXPECT_EQ(made->properties().count("last_xform"), 0u);

  struct Step {
    double cached, x;
  };
  // The target moves by the difference between the new and the last transformation. From 0, cached
  // 3 moves it by 3; the same 3 again moves it by 0; -3 moves it by -6 to x = -3; and 0 moves it
  // by 3, back to the start.
  for (const Step& s : {Step{3, 3}, Step{3, 3}, Step{-3, -3}, Step{0, 0}}) {
    setCached(s.cached);
    evaluate(*made);
    EXPECT_DOUBLE_EQ(startX(), s.x) << s.cached;
  }
}

TEST_F(AssocGeometryTest, ExtractSubCurveFeedsEveryKindOfTargetOrLeavesItAsItIs)
{
  const AcDbObjectId base = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
  const AcDbObjectId wrapped = append(new krv::geom::KRV_GeomCurve(
      boost::shared_ptr<AcDbCurve>(new AcDbLine(AcGePoint3d(0, 5, 0), AcGePoint3d(1, 5, 0)))));
  auto* seg = new krv::geom::KRV_SegmentedCurve();
  // Two adjoining pieces, from x = 0 to 1 and from 1 to 2.
  for (double x : {0.0, 1.0})
    seg->appendSegment(krv::geom::KRV_SegmentedCurve::createSegment(boost::shared_ptr<AcDbCurve>(
                           new AcDbLine(AcGePoint3d(x, 5, 0), AcGePoint3d(x + 1, 5, 0)))),
                       1);
  const AcDbObjectId segmented = append(seg);
  // Opens the target as a general curve, so one helper serves the wrapped and the segmented kind
  // alike.
  auto endsOf = [&](const AcDbObjectId& id) {
    AcGePoint3d start, end;
    inspect<AcDbCurve>(id, [&](AcDbCurve& c) {
      c.getStartPoint(start);
      c.getEndPoint(end);
    });
    return std::make_pair(start, end);
  };
  auto segmentsOf = [&] {
    std::size_t n = 0;
    inspect<krv::geom::KRV_SegmentedCurve>(segmented,
                                           [&](krv::geom::KRV_SegmentedCurve& c) { n = c.getSegmentCount(); });
    return n;
  };

  // An action from the base curve to both targets, with the parameters that are not 0.
  auto makeAction = [&](double start, double end) {
    auto made = Action::factory().create("Action_ExtractSubCurve");
    auto* action = dynamic_cast<arx::Action_ExtractSubCurve*>(made.get());
    // EXPECT instead of ASSERT, since a fatal assertion cannot be used in a lambda that returns a
    // value. That is why the pointer is tested again before the setters.
    EXPECT_NE(action, nullptr);
    made->add_read_dependency(arx::DependsOnModifedObject::create(made, Node(base)));
    made->add_write_dependency(WriteDependency::create(made, Node(wrapped)));
    made->add_write_dependency(WriteDependency::create(made, Node(segmented)));
    if (action && start != 0) action->setStartParameter(start);
    if (action && end != 0) action->setEndParameter(end);
    return made;
  };

  // A parameter left unset, or a piece beyond the base curve: every target stays.
  struct Case {
    const char* what;
    double start, end;  // 0 leaves the parameter unset
    int subCurveReports;
  };
  // The base line ends at 10, so a piece up to 20 cannot be cut and is reported once for each of
  // the two targets. An unset parameter is no error and gives no report.
  for (const Case& c : {Case{"no end", 2, 0, 0}, Case{"no start", 0, 6, 0}, Case{"beyond the end", 2, 20, 2}}) {
    auto made = makeAction(c.start, c.end);
    // The recorder adds up over the cases, so it is emptied before each evaluation.
    asserts.raised().clear();
    evaluate(*made);
    int reports = 0;
    // Counts this one expression, so other reports raised along the way do not disturb the number.
    for (const auto& a : asserts.raised()) reports += a.expression == L"subCurve";
    EXPECT_EQ(reports, c.subCurveReports) << c.what;
    EXPECT_TRUE(endsOf(wrapped).first.isEqualTo(AcGePoint3d(0, 5, 0))) << c.what;
    EXPECT_TRUE(endsOf(wrapped).second.isEqualTo(AcGePoint3d(1, 5, 0))) << c.what;
    // The segment count is checked as well as the end points, because a replaced inner structure
    // need not show at the ends.
    EXPECT_EQ(segmentsOf(), 2u) << c.what;
  }

  // The valid case runs last, since it changes the targets that the cases above expect untouched.
  auto made = makeAction(2.0, 6.0);
  asserts.raised().clear();
  evaluate(*made);
  EXPECT_TRUE(asserts.raised().empty());
  for (const AcDbObjectId& id : {wrapped, segmented}) {
    EXPECT_TRUE(endsOf(id).first.isEqualTo(AcGePoint3d(2, 0, 0)));
    EXPECT_TRUE(endsOf(id).second.isEqualTo(AcGePoint3d(6, 0, 0)));
  }
  EXPECT_EQ(segmentsOf(), 1u);
}
