// The placement dependencies: a change only when the station or the work
// plane really moved, the cache they keep, and the creators of the kinds.
#include "CompanionDouble.h"
#include "PlacementSupport.h"
#include "vurn_dependencies.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_assoc_eval.h"
#include "krv_assoc_registry.h"

#include <gtest/gtest.h>

namespace {

namespace arx = krv::assoc::arx;

// The dependencies are tested on one placed point. A test changes the station or work plane stored
// on it, runs the update and looks at both the answer and the cached value.
class DependenciesTest : public vurntest::AxisDbTest {
protected:
  void SetUp() override
  {
    AxisDbTest::SetUp();
    // The point names no axis, as the updates tested here work from the station and plane stored
    // in its placement.
    pointId = append(vurntest::newPlacedPoint(AcDbObjectId::kNull, 0.0, L"P"));
  }

  // Both values are written on every call, so leaving out the plane puts it back to the identity.
  void setPlacement(double s, const AcGeMatrix3d& plane = AcGeMatrix3d::kIdentity)
  {
    AcDbObject* object = nullptr;
    ASSERT_EQ(acdbOpenObject(object, pointId, AcDb::kForWrite), Acad::eOk);
    auto* plc = krv::be::KRV_BEPoint::cast(object)->getPlugin<krv::Plugin_Axis_Placement>();
    // boost::any keeps the exact type, so the station has to go in as a double and the plane as an
    // AcGeMatrix3d to be read back as such.
    plc->properties(AcDb::kForWrite).put("s", boost::any(s));
    plc->properties(AcDb::kForWrite).put("xform", boost::any(plane));
    // Closed before the update runs, since the update has to open the same point itself.
    object->close();
  }

  // The kind's update through the registry, as the manager calls it.
  bool update(krv::assoc::Dependency& dependency)
  {
    // The context refers to the manager, so the manager is made first and outlives it. Both are
    // new for each update, and what carries over between updates is the dependency's own cache.
    KRV_VUVTransactionManager tm(db, false);
    arx::ArxEvalContext ctx(tm);
    return dependency.update(ctx);
  }

  static double cachedStation(const krv::assoc::Dependency& d)
  {
    // Throws if nothing is cached yet, so call it after an update that returned true.
    return boost::any_cast<double>(d.properties().get_child("cached").data());
  }

  AcDbObjectId pointId;
};

TEST_F(DependenciesTest, StationChangesCountBeyondTheTolerances)
{
  struct Case {
    double cached;
    double now;
    bool changed;
  };
  // The allowance grows with the station: 0.005 is no change at 1000, while 0.002 is one at 0 and
  // at 5. At 5 a step of 0.001 is still ignored, and the last case shows that the direction does
  // not matter.
  const Case cases[] = {
      {1000.0, 1000.005, false}, {0.0, 0.002, true}, {5.0, 5.001, false},
      {5.0, 5.002, true},        {1000.0, 1000.02, true}, {0.002, 0.0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cached << " -> " << c.now);
    const krv::assoc::DependencyPtr d = arx::Placement_DependsOn_Axis::create({}, boost::any(pointId));
    EXPECT_EQ(d->isA(), "Placement_DependsOn_Axis");
    setPlacement(c.cached);
    // With no cached value the first update counts as a change, even at station 0.0, and fills the
    // cache.
    EXPECT_TRUE(update(*d));
    EXPECT_EQ(cachedStation(*d), c.cached);
    setPlacement(c.now);
    EXPECT_EQ(update(*d), c.changed);
    // An ignored change leaves the cache alone. After 5.0 to 5.001 it still holds 5.0, so small
    // steps add up against the last accepted station and cannot creep past unnoticed.
    EXPECT_EQ(cachedStation(*d), c.changed ? c.now : c.cached);
  }
}

TEST_F(DependenciesTest, WorkPlaneChangesCountBeyondTheGeometryTolerance)
{
  const krv::assoc::DependencyPtr d = arx::DependsOn_PlacementXform::create({}, boost::any(pointId));
  setPlacement(0.0, AcGeMatrix3d::translation(AcGeVector3d(1, 0, 0)));
  EXPECT_TRUE(update(*d));
  // A shift of 1e-12 is a different number but the same plane within the geometry tolerance.
  setPlacement(0.0, AcGeMatrix3d::translation(AcGeVector3d(1 + 1e-12, 0, 0)));
  EXPECT_FALSE(update(*d));
  setPlacement(0.0, AcGeMatrix3d::translation(AcGeVector3d(2, 0, 0)));
  EXPECT_TRUE(update(*d));
  EXPECT_EQ(boost::any_cast<AcGeMatrix3d>(d->properties().get_child("cached").data()),
            AcGeMatrix3d::translation(AcGeVector3d(2, 0, 0)));
}

TEST_F(DependenciesTest, AnErasedPlacementIsNoChange)
{
  vurntest::PointExtension points;
  const krv::assoc::DependencyPtr station = arx::Placement_DependsOn_Axis::create({}, boost::any(pointId));
  const krv::assoc::DependencyPtr plane = arx::DependsOn_PlacementXform::create({}, boost::any(pointId));
  AcDbObject* object = nullptr;
  ASSERT_EQ(acdbOpenObject(object, pointId, AcDb::kForWrite), Acad::eOk);
  // Erased before any update has run, so a cache found afterwards could only come from the failed
  // updates.
  object->erase();
  object->close();
  EXPECT_FALSE(update(*station));
  EXPECT_FALSE(update(*plane));
  EXPECT_FALSE(station->properties().get_child_optional("cached"));
  EXPECT_FALSE(plane->properties().get_child_optional("cached"));
  int plc = 0;
  for (const auto& a : AssertionRecorder::raised())
    if (a.expression == L"plc") {
      ++plc;
      EXPECT_EQ(a.file, "base/src/vurn/dbx/src/dependency/placement_xform");
      EXPECT_EQ(a.line, 19);
    }
  // Both updates return false, but just one of them raises this check: the work plane's, as the
  // file name shows. The station's update stays silent.
  EXPECT_EQ(plc, 1);

  // Another kind of context is reported.
  krv::assoc::EvalContext plain;
  // Called directly with the base context, which the cast to ArxEvalContext turns down; the update
  // then returns false instead of going on.
  EXPECT_FALSE(arx::Placement_DependsOn_Axis::update_impl(plain, *station));
  EXPECT_EQ(raised(L"dynamic_cast<ArxEvalContext*>(&ctx) != 0"), 1);
}

TEST_F(DependenciesTest, PointKindsAreMadeWithTheirNamesAndStation)
{
  const krv::assoc::DependencyPtr atS = arx::DependsOn_PointOnAxisAtS::create(12.25, {}, boost::any(pointId));
  EXPECT_EQ(atS->isA(), "DependsOn_PointOnAxisAtS");
  EXPECT_EQ(boost::any_cast<double>(atS->properties().get_child("s").data()), 12.25);
  // Without the leading station argument no "s" is stored, so a reader of this kind cannot count
  // on finding one.
  const krv::assoc::DependencyPtr plain = arx::DependsOn_PointOnAxisAtS::create({}, boost::any(pointId));
  EXPECT_TRUE(plain->properties().empty());
  // The creators accept an empty value in place of a point id.
  EXPECT_EQ(arx::DependsOn_PointOnAxisAtPlc::create({}, boost::any())->isA(), "DependsOn_PointOnAxisAtPlc");
  EXPECT_EQ(arx::DependsOn_PointOnAxisAtPlcAtCs::create({}, boost::any())->isA(), "DependsOn_PointOnAxisAtPlcAtCs");
  // The placement kinds have their updates registered; the point kinds not.
  EXPECT_TRUE(krv::assoc::DependencyImplRegistry::instance().get_update("Placement_DependsOn_Axis"));
  EXPECT_TRUE(krv::assoc::DependencyImplRegistry::instance().get_update("DependsOn_PlacementXform"));
  EXPECT_FALSE(krv::assoc::DependencyImplRegistry::instance().get_update("DependsOn_PointOnAxisAtS"));
}

}  // namespace
