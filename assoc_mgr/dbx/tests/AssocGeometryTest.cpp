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

class AssocGeometryTest : public AssocDbTest {
protected:
  void SetUp() override
  {
    AssocDbTest::SetUp();
    registerByHand<krv::geom::KRV_GeomCurve>(L"KRV_GeomCurve");
    registerByHand<krv::geom::KRV_SegmentedCurve>(L"KRV_SegmentedCurve");
    acrxBuildClassHierarchy();
  }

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

  void evaluate(Action& a)
  {
    KRV_VUVTransactionManager scope(db, false);
    arx::ArxEvalContext ctx(scope);
    a.dirty(true);
    a.evaluate(ctx);
  }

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
  const AcDbObjectId base = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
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
  auto* action = dynamic_cast<arx::Action_ExtractSubCurve*>(made.get());
  ASSERT_NE(action, nullptr);
  made->add_read_dependency(arx::DependsOnModifedObject::create(made, Node(base)));
  made->add_write_dependency(WriteDependency::create(made, Node(target)));

  action->setStartParameter(0.0);
  action->setEndParameter(4.0);
  evaluate(*made);
  inspect<krv::geom::KRV_SegmentedCurve>(target, [](krv::geom::KRV_SegmentedCurve& c) {
    EXPECT_EQ(c.getSegmentCount(), 2u);
  });

  action->setStartParameter(2.0);
  evaluate(*made);
  inspect<krv::geom::KRV_SegmentedCurve>(target, [](krv::geom::KRV_SegmentedCurve& c) {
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
  auto source = made->add_read_dependency(std::make_shared<Dependency>("SourceMoved", made, Node(addPoint())));
  made->add_write_dependency(WriteDependency::create(made, Node(target)));
  auto setCached = [&](double dx) {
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
  EXPECT_EQ(made->properties().count("last_xform"), 0u);

  struct Step {
    double cached, x;
  };
  for (const Step& s : {Step{3, 3}, Step{3, 3}, Step{-3, -3}, Step{0, 0}}) {
    setCached(s.cached);
    evaluate(*made);
    EXPECT_DOUBLE_EQ(startX(), s.x) << s.cached;
  }
}
