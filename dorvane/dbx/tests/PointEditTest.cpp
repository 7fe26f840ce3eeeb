// The structural point edited: following a reference axis, the local
// coordinate system setters, transforms, stretching, snapping, extents,
// highlighting and erasing with and without the companion application.
#include "AssertionRecorder.h"
#include "BaseTestSupport.h"
#include "beElementProperties.h"
#include "bePoint.h"

#include "MovedElements.h"
#include "genericload.h"
#include "geomAxis.h"

#include "db/dbsymtb.h"
#include "dbextents.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <string>

namespace {

using krv::be::KRV_BEPoint;

// Stands in for the companion application by answering eOk to both calls. A test hands its address
// to KRV_BEPoint::setProtExt, so the same operation can be tried without a companion and then with
// one.
class CompanionDouble : public krv::be::BEPointPE {
public:
  Acad::ErrorStatus getClassID(GUID*) override { return Acad::eOk; }
  Acad::ErrorStatus audit(KRV_BEPoint*, AcDbAuditInfo*) override { return Acad::eOk; }
};

// A point load: only its vertices matter here.
class PointLoad : public krv::elem::GenericLoad {
public:
  const std::string& pluginId() const override
  {
    static const std::string value = "krv.test.point.load";
    return value;
  }
  bool onUpdateVisualisationGeometry() override { return true; }

protected:
  bool configureLoadInterpolation(const krv::System&, krv::elem::detail::LoadVisualizationData&) const override
  {
    return false;
  }
};

// Lets the tests call the host operations.
class TestPoint : public KRV_BEPoint {
public:
  using KRV_BEPoint::KRV_BEPoint;
  using KRV_BEPoint::subErase;
  using KRV_BEPoint::subGetGeomExtents;
  using KRV_BEPoint::subGetOsnapPoints;
  using KRV_BEPoint::subGetStretchPoints;
  using KRV_BEPoint::subHighlight;
  using KRV_BEPoint::subMoveStretchPointsAt;
  using KRV_BEPoint::subTransformBy;
  using KRV_BEPoint::subUnhighlight;
};

// Checks the coordinates one by one, so a failure names the one that is off. The default of 1e-9
// suits exact results; the axis test passes 2e-3 and the extents test 1e-12.
void expectNear(const AcGePoint3d& actual, const AcGePoint3d& expected, double tol = 1e-9)
{
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

void expectNear(const AcGeVector3d& actual, const AcGeVector3d& expected)
{
  // Compares with the library's default tolerance and prints the components, since the bare true
  // or false of isEqualTo would not show where the vector points.
  EXPECT_TRUE(actual.isEqualTo(expected)) << actual.x << " " << actual.y << " " << actual.z;
}

class PointEditTest : public BaseDbTest {
protected:
  void SetUp() override
  {
    BaseDbTest::SetUp();
    // Both classes have to be known to the runtime class system before the tests create points and
    // axes and append them to the database.
    KRV_BEPoint::rxInit();
    krv::geom::KRV_GeomAxis::rxInit();
  }
  void TearDown() override
  {
    // The companion is set on the class, not on one point, so it would outlast the test. Taking it
    // out lets the next test start without one, which the transform and erase tests rely on.
    KRV_BEPoint::setProtExt(nullptr);
    BaseDbTest::TearDown();
  }
  static std::size_t reports(const std::wstring& expression)
  {
    // Counts the raises with exactly this expression text that are in the list now; a test that
    // wants a fresh count clears the list first.
    std::size_t n = 0;
    for (const RecordedAssertion& raised : AssertionRecorder::raised())
      if (raised.expression == expression) ++n;
    return n;
  }
  AcDbObjectId append(AcDbEntity* entity)
  {
    AcDbBlockTableRecord* space = nullptr;
    // EXPECT and not ASSERT, because the fatal form returns without a value and cannot stand in a
    // function that returns an id. The entity stays open after the call, so the caller has to
    // close it.
    EXPECT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
    space->close();
    return id;
  }
  // A straight axis along world x from 0 to 20 with the stations given.
  AcDbObjectId addAxis(double minS, double maxS)
  {
    auto axis = krv::geom::KRV_GeomAxis::create();
    // The line is 20 units long whatever stations are passed. With stations 10 to 20 the usable
    // part is narrower than the geometry, and station 10 is expected at x = 10, not at the start
    // of the line.
    axis->setGeomPoints({{AcGePoint3d(0, 0, 0)}, {AcGePoint3d(20, 0, 0)}});
    axis->common().setData("A", minS, maxS, 20.0, AcGeVector3d::kZAxis, 0);
    const AcDbObjectId id = append(axis.get());
    // The database owns the axis once it is appended, so the holder gives up its pointer and the
    // object is closed, not deleted.
    axis.release()->close();
    return id;
  }
  static void setLocal(KRV_BEPoint& point, const AcGeVector3d& x, const AcGeVector3d& y, const AcGeVector3d& z)
  {
    point.setCoordSystem(x, y, z);
  }
};

}  // namespace

TEST_F(PointEditTest, TheStationIsStoredAsGivenAndThePointClampedToTheAxis)
{
  struct Case {
    double minS, maxS, station, expectedX;
  };
  // The expected x is the station held within minS and maxS: 25 on 0 to 20 gives 20, 5 on 10 to 20
  // gives 10, and 7 stays 7. The stored station is not clamped.
  for (const Case& c : {Case{0, 20, 25, 20}, Case{10, 20, 5, 10}, Case{0, 20, 7, 7}}) {
    const AcDbObjectId axis = addAxis(c.minS, c.maxS);
    TestPoint point(AcGePoint3d(1, 1, 1));
    // The mode has to come first: setting an axis or a station on a free point raises reports, and
    // this test expects none at its end.
    point.setReferenceMode(KRV_BEPoint::REF_AXIS);
    point.setRefAxis(axis);
    EXPECT_EQ(point.getPosition(), AcGePoint3d(1, 1, 1)) << "the axis alone does not move the point";
    point.setRefStation(c.station);
    EXPECT_EQ(point.getRefStation(), c.station);
    // The axis keeps its own station tolerance inside its ends.
    expectNear(point.getPosition(), AcGePoint3d(c.expectedX, 0, 0), 2e-3);
  }
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

TEST_F(PointEditTest, AFreePointStoresTheStationAfterTheReportAndStays)
{
  const AcDbObjectId axis = addAxis(0, 20);
  // No mode is set, so the point stays REF_FREE. The reports do not stop the setters: axis and
  // station are both stored, and only the move is left out.
  TestPoint point(AcGePoint3d(1, 2, 3));
  point.setRefAxis(axis);
  point.setRefStation(5);
  EXPECT_EQ(point.getRefStation(), 5.0);
  EXPECT_EQ(point.getRefElement(), axis);
  EXPECT_EQ(point.getPosition(), AcGePoint3d(1, 2, 3));
  EXPECT_EQ(reports(L"m_refMode == REF_AXIS"), 3u) << "axis, station and the mismatch in the axis lookup";

  // With the list emptied, back() and the count below speak of the next call alone. The value 7 is
  // neither enumerator.
  AssertionRecorder::raised().clear();
  point.setReferenceMode(static_cast<KRV_BEPoint::ReferenceMode>(7));
  EXPECT_EQ(reports(L"mode == REF_FREE || mode == REF_AXIS"), 1u);
  EXPECT_EQ(AssertionRecorder::raised().back().values, (std::map<std::wstring, std::wstring>{{L"mode", L"7"}}));
  EXPECT_EQ(AssertionRecorder::raised().back().file, "dorvane/dbx/bePoint");
  EXPECT_EQ(point.getReferenceMode(), 7u) << "stored as given";
}

TEST_F(PointEditTest, AnAxisModePointWithoutAnAxisStays)
{
  TestPoint point(AcGePoint3d(1, 2, 3));
  point.setReferenceMode(KRV_BEPoint::REF_AXIS);
  point.setRefStation(5);
  EXPECT_EQ(point.getPosition(), AcGePoint3d(1, 2, 3));
  EXPECT_EQ(reports(L"m_refAxis"), 1u);
}

TEST_F(PointEditTest, SettingTheNormalKeepsYWhereItCan)
{
  TestPoint point;
  // The default axes are x, -y and -z, so (0, 0, -5) only changes the length of the normal: it is
  // normalised and the other two axes stay as they are.
  point.setNormal(AcGeVector3d(0, 0, -5));
  expectNear(point.getLocalX(), AcGeVector3d::kXAxis);
  expectNear(point.getLocalY(), -AcGeVector3d::kYAxis);
  expectNear(point.getLocalZ(), -AcGeVector3d::kZAxis);

  // The new normal is parallel to the old x, so x cannot be kept. With y staying (0, -1, 0), x
  // becomes y cross z: (0, -1, 0) x (1, 0, 0) = (0, 0, 1).
  point.setNormal(AcGeVector3d(2, 0, 0));
  expectNear(point.getLocalX(), AcGeVector3d::kZAxis);
  expectNear(point.getLocalY(), -AcGeVector3d::kYAxis);
  expectNear(point.getLocalZ(), AcGeVector3d::kXAxis);

  // Parallel to the old x: y kept as well.
  point.setNormal(AcGeVector3d(0, 0, 1));
  expectNear(point.getLocalZ(), AcGeVector3d::kZAxis);
  expectNear(point.getLocalY(), -AcGeVector3d::kYAxis);
  expectNear(point.getLocalX(), -AcGeVector3d::kXAxis);
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

TEST_F(PointEditTest, TheCoordinateSystemTakesTheMatrixAxesNormalisedWithoutItsOrigin)
{
  TestPoint point(AcGePoint3d(4, 5, 6));
  AcGeMatrix3d m;
  // The three axes have lengths 3, 2 and 4 and form a right-handed system, so normalising is
  // enough to get y, x and -z. The origin (9, 9, 9) must reach neither getXform nor the position.
  m.setCoordSystem(AcGePoint3d(9, 9, 9), AcGeVector3d(0, 3, 0), AcGeVector3d(2, 0, 0), AcGeVector3d(0, 0, -4));
  point.setXform(m);
  expectNear(point.getLocalX(), AcGeVector3d::kYAxis);
  expectNear(point.getLocalY(), AcGeVector3d::kXAxis);
  expectNear(point.getLocalZ(), -AcGeVector3d::kZAxis);
  EXPECT_EQ(point.getXform() * AcGePoint3d::kOrigin, AcGePoint3d::kOrigin);
  EXPECT_EQ(point.getPosition(), AcGePoint3d(4, 5, 6));
}

TEST_F(PointEditTest, TransformsNeedTheCompanionAndMoveOnlyFreeTransformablePoints)
{
  const AcGeMatrix3d move = AcGeMatrix3d::translation(AcGeVector3d(1, 0, 0));
  TestPoint free(AcGePoint3d(1, 2, 3));
  // Without a companion the transform is refused before anything changes, so the same point can
  // serve again for the mirror below.
  EXPECT_EQ(free.subTransformBy(move), Acad::eNotImplementedYet);
  EXPECT_EQ(free.getPosition(), AcGePoint3d(1, 2, 3));

  CompanionDouble companion;
  KRV_BEPoint::setProtExt(&companion);
  TestPoint bound(AcGePoint3d(1, 2, 3));
  bound.setReferenceMode(KRV_BEPoint::REF_AXIS);
  TestPoint locked(AcGePoint3d(1, 2, 3));
  locked.setProperties().setValue<bool>(krv::be::PropId_Transformable, false);
  // Both points answer eOk although they stay where they are, one for its axis mode and one for
  // its property; the status alone does not tell whether a point moved.
  for (TestPoint* unchanged : {&bound, &locked}) {
    EXPECT_EQ(unchanged->subTransformBy(move), Acad::eOk);
    EXPECT_EQ(unchanged->getPosition(), AcGePoint3d(1, 2, 3));
  }

  // A mirror in the world yz plane keeps the system right-handed.
  AcGeMatrix3d mirror;
  // The default axes x, -y, -z would mirror to -x, -y, -z, which is left-handed. The result keeps
  // the mirrored x and z and turns y round: -z cross -x gives +y.
  mirror.setToMirroring(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis));
  EXPECT_EQ(free.subTransformBy(mirror), Acad::eOk);
  expectNear(free.getPosition(), AcGePoint3d(-1, 2, 3));
  expectNear(free.getLocalX(), -AcGeVector3d::kXAxis);
  expectNear(free.getLocalZ(), -AcGeVector3d::kZAxis);
  expectNear(free.getLocalY(), AcGeVector3d::kYAxis);
  EXPECT_GT(free.getLocalX().crossProduct(free.getLocalY()).dotProduct(free.getLocalZ()), 0.0);
}

TEST_F(PointEditTest, ATransformBringsTheLoadVertexAlong)
{
  CompanionDouble companion;
  KRV_BEPoint::setProtExt(&companion);
  TestPoint point(AcGePoint3d(1, 2, 3));
  auto load = boost::make_shared<PointLoad>();
  // The vertices start out default-constructed. After the move the first one has to lie on the
  // point's new position, (1, 2, 3) plus (0, 0, 1).
  load->setVertices({krv::elem::GenericLoad::Vertex{}, krv::elem::GenericLoad::Vertex{}});
  point.addPlugin(load);
  EXPECT_EQ(point.subTransformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, 1))), Acad::eOk);
  EXPECT_EQ(load->getVertices().front().pt, AcGePoint3d(1, 2, 4));
}

TEST_F(PointEditTest, StretchingMovesOnlyByIndexZeroAndRegistersTheMoveEachTime)
{
  // Created with new because the database takes the point over when it is appended. It needs an
  // object id here, as the moved elements are looked up by id.
  auto* point = new TestPoint(AcGePoint3d(1, 2, 3));
  append(point);
  AcGePoint3dArray points;
  EXPECT_EQ(point->subGetStretchPoints(points), Acad::eOk);
  ASSERT_EQ(points.length(), 1);
  EXPECT_EQ(points[0], AcGePoint3d(1, 2, 3));

  AcDbIntArray other;
  // Index 1 names no stretch point, as the list above has one entry. The call still answers eOk
  // and registers the point as moved, while the position stays.
  other.append(1);
  EXPECT_EQ(point->subMoveStretchPointsAt(other, AcGeVector3d(1, 1, 1)), Acad::eOk);
  EXPECT_EQ(point->getPosition(), AcGePoint3d(1, 2, 3));
  EXPECT_TRUE(krv::MovedElements::instance(db).getAllMovedElements().count(point->objectId()));

  AcDbIntArray first;
  first.append(0);
  EXPECT_EQ(point->subMoveStretchPointsAt(first, AcGeVector3d(1, 1, 1)), Acad::eOk);
  EXPECT_EQ(point->getPosition(), AcGePoint3d(2, 3, 4));
  point->close();
}

TEST_F(PointEditTest, SnapsAnswerThePositionInTheirModesAndExtentsAreTheToleranceBox)
{
  TestPoint point(AcGePoint3d(1, 2, 3));
  for (int mode = 1; mode <= 12; ++mode) {
    AcGePoint3dArray snaps;
    AcDbIntArray ids;
    // Modes 1 to 5 and 10 give one snap point each. The others must answer eInvalidInput and leave
    // the array empty.
    const bool answers = (mode >= 1 && mode <= 5) || mode == 10;
    EXPECT_EQ(point.subGetOsnapPoints(static_cast<AcDb::OsnapMode>(mode), 0, AcGePoint3d(), AcGePoint3d(),
                                      AcGeMatrix3d(), snaps, ids),
              answers ? Acad::eOk : Acad::eInvalidInput)
        << mode;
    EXPECT_EQ(snaps.length(), answers ? 1 : 0) << mode;
  }
  AcDbExtents extents;
  EXPECT_EQ(point.subGetGeomExtents(extents), Acad::eOk);
  // The box reaches 0.0005 to either side of the position in each direction: 1 - 0.0005 = 0.9995
  // and 1 + 0.0005 = 1.0005.
  expectNear(extents.minPoint(), AcGePoint3d(0.9995, 1.9995, 2.9995), 1e-12);
  expectNear(extents.maxPoint(), AcGePoint3d(1.0005, 2.0005, 3.0005), 1e-12);
}

TEST_F(PointEditTest, HighlightingMarksThePointOnlyWhenOpenForWrite)
{
  auto* point = new TestPoint(AcGePoint3d(1, 2, 3));
  const AcDbObjectId id = append(point);
  EXPECT_EQ(point->subHighlight(AcDbFullSubentPath(), false), Acad::eOk);
  EXPECT_EQ(point->getProperties().getValueNotThrow<bool>(krv::be::PropId_Highlighted), true);
  // The point is still open for write from its creation, so it has to be closed before it can be
  // opened again with read access alone.
  point->close();

  ASSERT_EQ(acdbOpenObject(point, id, AcDb::kForRead), Acad::eOk);
  point->subUnhighlight(AcDbFullSubentPath(), false);
  EXPECT_TRUE(point->getProperties().find(krv::be::PropId_Highlighted)) << "read access leaves the mark";
  point->close();

  ASSERT_EQ(acdbOpenObject(point, id, AcDb::kForWrite), Acad::eOk);
  point->subUnhighlight(AcDbFullSubentPath(), false);
  // Unhighlighting takes the property away and does not set it to false, which is why the test
  // looks for its presence and not for its value.
  EXPECT_FALSE(point->getProperties().find(krv::be::PropId_Highlighted));
  point->close();
}

TEST_F(PointEditTest, ErasingNeedsTheCompanion)
{
  auto* point = new TestPoint(AcGePoint3d(1, 2, 3));
  append(point);
  // The refused call must leave the point usable, since the same open object is erased once the
  // companion is in place.
  EXPECT_EQ(point->subErase(true), Acad::eNotImplementedYet);
  CompanionDouble companion;
  KRV_BEPoint::setProtExt(&companion);
  EXPECT_EQ(point->subErase(true), Acad::eOk);
  point->close();
}
