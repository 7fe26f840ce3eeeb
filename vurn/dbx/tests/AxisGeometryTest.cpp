// The axis's geometry: the curve through its approximation points, the
// normal of its geometry record, the z axis kept through geometry changes
// but not through filing, the sub-curves and the station bounds of the
// cross-section search.
#include "CompanionDouble.h"
#include "VurnTestSupport.h"

#include "structuralsystem.h"
#include "system.h"

#include "KRV_VUVTransactionManager.h"
#include "beCurve.h"
#include "bePluginBeam.h"
#include "krv_assoc_access.h"
#include "krv_assoc_builtin.h"

#include "db/dbline.h"
#include "db/dbspline.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <boost/optional/optional_io.hpp>

#include <cstring>

namespace {

using krv::KRV_VURN_Axis;
using krv::ztbaxis::GeomPoint;

GeomPoint at(double x, double y, double s)
{
  GeomPoint p;
  p.point = AcGePoint3d(x, y, 0);
  p.s = s;
  return p;
}

krv::Blob geometryRecord(std::size_t size, float nx, float ny, float nz)
{
  std::vector<unsigned char> bytes(size, 0);
  const std::int32_t kind = 9;
  std::memcpy(bytes.data(), &kind, 4);
  const float n[3] = {nx, ny, nz};
  if (size >= 44) std::memcpy(bytes.data() + 32, n, sizeof(n));
  return krv::Blob(bytes.data(), bytes.size());
}

class AxisGeometryTest : public vurntest::AxisDbTest {
protected:
  void SetUp() override
  {
    AxisDbTest::SetUp();
    const AcDbObjectId nameDict = docsample::makeDatabase(db, L"VAVAZ");
    ASSERT_TRUE(docsample::addSystemParameters(db, nameDict));
    ASSERT_TRUE(docsample::addRecords(db));
    krv::SystemManager::instance().initFromDatabase(db);
  }
};

TEST_F(AxisGeometryTest, ApproximationPointsMakeALineOrASpline)
{
  KRV_VURN_Axis axis;
  axis.setApproximatedGeometry({at(0, 0, 0), at(0.0005, 0, 0.0005), at(10, 0, 10)}, AcGeVector3d::kXAxis,
                               AcGeVector3d::kXAxis);
  EXPECT_EQ(axis.getPoints().size(), 3u);
  ASSERT_FALSE(axis.empty());
  const AcDbCurve* line = axis.getSegmentAt(0)->getCurve();
  ASSERT_TRUE(AcDbLine::cast(line));
  EXPECT_EQ(AcDbLine::cast(line)->endPoint(), AcGePoint3d(10, 0, 0));

  axis.setApproximatedGeometry({at(0, 0, 0), at(3, 1, 3), at(6, 0, 6), at(9, 1, 9)}, AcGeVector3d::kXAxis,
                               AcGeVector3d::kYAxis);
  const auto* spline = AcDbSpline::cast(axis.getSegmentAt(0)->getCurve());
  ASSERT_TRUE(spline);
  EXPECT_EQ(spline->numFitPoints(), 4);
  EXPECT_EQ(axis.getPoints().size(), 4u);
}

TEST_F(AxisGeometryTest, NormalOfTheFirstGeometryRecord)
{
  auto* axis = new KRV_VURN_Axis;
  axis->setNodDatabaseId(AcDbObjectId::kNull, L"VAVAZ");
  axis->setType(KRV_VURN_Axis::T_PRIMARY);
  const AcDbObjectId id = append(axis);
  AcDbObject* object = nullptr;
  ASSERT_EQ(acdbOpenObject(object, id, AcDb::kForWrite), Acad::eOk);
  axis = KRV_VURN_Axis::cast(object);
  auto system = krv::SystemManager::instance().getSystemByName(db, L"VAVAZ");
  ASSERT_TRUE(system);

  axis->clearBlobs();
  axis->addBlob(geometryRecord(92, 0, 0, 1));
  const boost::optional<AcGeVector3d> normal = axis->getNormalFromBlobs();
  ASSERT_TRUE(normal);
  EXPECT_TRUE(normal->isEqualTo(system->converter().normalFromZtb(AcGeVector3d::kZAxis)));

  axis->clearBlobs();
  axis->addBlob(geometryRecord(91, 0, 0, 1));
  axis->addBlob(geometryRecord(92, 0, 0, 1));
  EXPECT_FALSE(axis->getNormalFromBlobs());
  EXPECT_EQ(vurntest::axisRaised(L"b.size() >= sizeof(typeZTB_AXIS_GEO)"), 1);
  object->close();
}

TEST_F(AxisGeometryTest, FilingLeavesTheZAxisAloneAndGeometryChangesFollowTheNormal)
{
  KRV_VURN_Axis axis;
  axis.setType(KRV_VURN_Axis::T_PRIMARY);
  axis.common().setZAxis(AcGeVector3d(0, 1, 0));
  KRV_VURN_Axis read;
  ASSERT_EQ(vurntest::roundTrip(axis, read), Acad::eOk);
  EXPECT_TRUE(read.common().getZAxis().isEqualTo(AcGeVector3d(0, 1, 0)));
  // A geometry change outside filing takes the structural line's normal.
  read.setApproximatedGeometry({at(0, 0, 0), at(10, 0, 10)}, AcGeVector3d::kXAxis, AcGeVector3d::kXAxis);
  EXPECT_TRUE(read.common().getZAxis().isEqualTo(read.normal()));
}

TEST_F(AxisGeometryTest, SubCurvesComeFromTheCompanion)
{
  KRV_VURN_Axis axis;
  AcDbCurve* curve = nullptr;
  EXPECT_EQ(axis.createCurve_3D(0, 1, curve), Acad::eNotImplementedYet);
  EXPECT_FALSE(curve);
  krv::be::KRV_BECurve sub;
  EXPECT_EQ(static_cast<int>(axis.createSubCurve_3D(0, 1, sub)), 506);
  EXPECT_EQ(vurntest::axisRaised(L"s_pe"), 1);
  vurntest::AxisExtension companion;
  EXPECT_EQ(axis.createSubCurve_3D(0, 1, sub), Acad::eOk);
}

TEST(AxisStations, BoundsMatchWithinTheStationTolerances)
{
  struct Case {
    double lower, upper, s;
    bool matches;
  };
  const Case cases[] = {
      {10, 0, 0, true},         {10, 0, 5, true},         {10, 0, 10, true},       {10, 0, 10.001, true},
      {10, 0, 10.002, false},   {10, 0, -0.002, false},   {2000, 3000, 3000.02, true}, {2000, 3000, 3000.05, false},
      {2000, 3000, 1999.98, true}, {2000, 3000, 1999.97, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(KRV_VURN_Axis::stationWithin(c.s, c.lower, c.upper), c.matches)
        << c.lower << " " << c.upper << " " << c.s;
}

}  // namespace

namespace {

class CrossSectionSearchTest : public AxisGeometryTest {
protected:
  AcDbObjectId line(unsigned int crossSection)
  {
    auto* curve = new krv::be::KRV_BECurve;
    auto beam = boost::make_shared<krv::be::BEPlugin_Beam>();
    curve->addPlugin(beam);
    beam->setStartCrossSection(crossSection);
    return append(curve);
  }
  // An action from the axis between the two stations, writing the lines.
  static std::shared_ptr<krv::assoc::Action> action(const AcDbObjectId& axis, double s1, double s2,
                                                    std::initializer_list<AcDbObjectId> lines)
  {
    std::shared_ptr<krv::assoc::Action> a(krv::assoc::arx::EraseDependentObject::create());
    a->tags().insert("axis_to_sln/update_geometry");
    for (double s : {s1, s2}) {
      krv::assoc::DependencyPtr d = krv::assoc::arx::DependsOnModifedObject::create(a, krv::assoc::Node(axis));
      d->properties().put("s", boost::any(s));
      a->add_read_dependency(d);
    }
    for (const AcDbObjectId& id : lines) a->add_write_dependency(krv::assoc::WriteDependency::create(a, krv::assoc::Node(id)));
    return a;
  }
};

TEST_F(CrossSectionSearchTest, TheFirstBeamOfTheMatchingActionNamesTheCrossSection)
{
  auto* newAxis = new KRV_VURN_Axis;
  newAxis->setNodDatabaseId(AcDbObjectId::kNull, L"VAVAZ");
  newAxis->setApproximatedGeometry({at(0, 0, 0), at(30, 0, 30)}, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis);
  const AcDbObjectId axisId = append(newAxis);
  const AcDbObjectId none = line(0), first = line(7), second = line(8), far = line(9);
  {
    KRV_VUVTransactionManager tm(db);
    krv::assoc::arx::AccessNetwork network(tm, AcDb::kForWrite);
    ASSERT_TRUE(network.valid());
    network.action(action(axisId, 10, 0, {none, first, second}));
    network.action(action(axisId, 20, 30, {far}));
  }
  const struct {
    double s;
    boost::optional<int> expected;
  } rows[] = {{5, 7}, {10.001, 7}, {25, 9}, {15, boost::none}, {30.001, 9}, {30.002, boost::none}};
  KRV_VURN_Axis* axis = nullptr;
  ASSERT_EQ(acdbOpenObject(axis, axisId, AcDb::kForRead), Acad::eOk);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.s);
    EXPECT_EQ(axis->getCrossSectionAt(row.s), row.expected);
  }
  axis->close();
}

}  // namespace
