// The structural area's geometry: the check and its log entries, the
// polygon mesh and NURBS data, inner loops and the local coordinate system
// with its derived forms.
#include "AreaTestSupport.h"
#include "PluginDrawSupport.h"
#include "structuralsystem.h"

#include "MovedElements.h"
#include "beElementLoads.h"
#include "plugin_general.h"
#include "usesystem.h"

#include "db/dbmesh.h"
#include "db/dbsimple.h"
#include "db/dbreactor.h"
#include "ge/ge.h"

#include <boost/any.hpp>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace areatest;

namespace {

// Shows the element log the check writes.
class LogArea : public KRV_BEArea {
public:
  using KRV_BEArea::getLog;
};

// Every test gets a fresh database with the structural system that its areas link to.
class AreaGeometryTest : public BaseDbTest {
protected:
  static void SetUpTestSuite() { curvetest::startModule(); }
  void SetUp() override
  {
    BaseDbTest::SetUp();
    nameDict = docsample::makeDatabase(db, L"VAVAZ");
    ASSERT_TRUE(docsample::addSystemParameters(db, nameDict));
    ASSERT_TRUE(docsample::addRecords(db));
  }
  void TearDown() override
  {
    // Entities are still open for write at this point and are closed before the base class tears
    // down.
    for (AcDbEntity* entity : open)
      entity->close();
    BaseDbTest::TearDown();
  }

  // In model space, linked to the structural system, kept open for write.
  template <class T>
  T* add(T* entity)
  {
    entity->setDatabaseDefaults(db);
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
    // Model space is closed at once, or the next call could not open it for write.
    space->close();
    open.push_back(entity);
    return entity;
  }
  LogArea* addArea()
  {
    auto* area = new LogArea;
    area->setNodDatabaseId(nameDict, L"VAVAZ");
    return add(area);
  }

  // Keeps the order of the log, so comparing with a vector checks number, order and ids of the
  // entries together.
  static std::vector<unsigned long long> messages(const LogArea& area)
  {
    std::vector<unsigned long long> ids;
    for (const auto& entry : area.getLog())
      ids.push_back(entry.msgId);
    return ids;
  }
  // Gives null if no entry has the id. The pointer leads into the area's log, so it must be read
  // before the next check replaces the entries.
  static const krv::ElementLog::Entry* entry(const LogArea& area, unsigned long long id)
  {
    for (const auto& e : area.getLog())
      if (e.msgId == id)
        return &e;
    return nullptr;
  }

  std::vector<AcDbEntity*> open;
  AcDbObjectId nameDict;
};

// Point (i, j) is (j, i, 0.1 * i * j): flat along the first row and column, warped elsewhere. For
// example, row 2, column 3 gives (3, 2, 0.6). The caller owns the mesh until it is passed to add.
AcDbPolygonMesh* simpleMesh(Adesk::Int16 rows, Adesk::Int16 columns)
{
  AcGePoint3dArray points;
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < columns; ++j)
      points.append(AcGePoint3d(j, i, 0.1 * i * j));
  return new AcDbPolygonMesh(AcDb::kSimpleMesh, rows, columns, points, Adesk::kFalse, Adesk::kFalse);
}

}  // namespace

TEST_F(AreaGeometryTest, TheCheckLogsTheFirstFaultOfTheOutline)
{
  using V = std::vector<unsigned long long>;
  LogArea* empty = addArea();
  EXPECT_FALSE(empty->checkGeometry());
  // The braces make a vector with the one element 100, not one of 100 elements.
  EXPECT_EQ(messages(*empty), V{100});

  LogArea* openOutline = addArea();
  // One segment from (0, 0, 0) to (5, 0, 0) is not empty but does not close, so the check gets
  // past 100 and stops at 101.
  ASSERT_TRUE(openOutline->appendSegment(curvetest::lineSegment(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0)), 0));
  EXPECT_FALSE(openOutline->checkGeometry());
  EXPECT_EQ(messages(*openOutline), V{101});
  // A second check replaces the entries of the first.
  EXPECT_FALSE(openOutline->checkGeometry());
  EXPECT_EQ(messages(*openOutline), V{101});

  LogArea* bowTie = addArea();
  // The corner order makes both diagonals into sides. They cross at (5, 5, 0), the value expected
  // in the entry.
  closedPolygon(*bowTie, {AcGePoint3d(0, 0, 0), AcGePoint3d(10, 10, 0), AcGePoint3d(10, 0, 0), AcGePoint3d(0, 10, 0)});
  EXPECT_FALSE(bowTie->checkGeometry());
  EXPECT_FALSE(bowTie->isGeometryValid());
  EXPECT_EQ(messages(*bowTie), V{102});
  const krv::ElementLog::Entry* crossing = entry(*bowTie, 102);
  ASSERT_EQ(crossing->values.size(), 1u);
  EXPECT_TRUE(boost::any_cast<AcGePoint3d>(crossing->values[0]).isEqualTo(AcGePoint3d(5, 5, 0)));
  EXPECT_EQ(crossing->level, krv::WARNING);
  EXPECT_EQ(crossing->flags, 1u);

  // Loops on surfaces are not checked for crossings.
  bowTie->setSurfaceType(KRV_BEArea::ST_LOOP_ON_NURB_SURFACE);
  // The outline is the same as before, so only the kind decides. The new check also empties the
  // log.
  EXPECT_TRUE(bowTie->checkGeometry());
  EXPECT_TRUE(messages(*bowTie).empty());
}

TEST_F(AreaGeometryTest, APlaneAreaOffItsPlaneListsThePointsAndDistances)
{
  // Five segments, the corner (10, 10) one unit above the plane z = 0.
  const std::vector<AcGePoint3d> corners = {AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), AcGePoint3d(10, 10, 1),
                                            AcGePoint3d(5, 12, 0), AcGePoint3d(0, 10, 0)};
  LogArea* area = addArea();
  closedPolygon(*area, corners);
  EXPECT_FALSE(area->checkGeometry());
  ASSERT_EQ(messages(*area), std::vector<unsigned long long>{103});
  // The values come in pairs, a point and then its distance, so four points give eight values and
  // distance i sits at 2 * i + 1. Segment 1 runs from (10, 0, 0) to (10, 10, 1) and segment 2 from
  // there to (5, 12, 0), which puts each middle 0.5 above the plane.
  const krv::ElementLog::Entry* offPlane = entry(*area, 103);
  // Segment 1: its end and middle; segment 2: its start and middle.
  ASSERT_EQ(offPlane->values.size(), 8u);
  const double distances[] = {1.0, 0.5, 1.0, 0.5};
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(boost::any_cast<double>(offPlane->values[2 * i + 1]), distances[i], 1e-9) << i;
  EXPECT_TRUE(boost::any_cast<AcGePoint3d>(offPlane->values[0]).isEqualTo(AcGePoint3d(10, 10, 1)));

  // A flat outline in a tilted plane is judged by the stored normal.
  LogArea* tilted = addArea();
  closedPolygon(*tilted, {AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), AcGePoint3d(10, 10, 10)});
  EXPECT_FALSE(tilted->checkGeometry());
  EXPECT_EQ(messages(*tilted), std::vector<unsigned long long>{103});
  // (0, -1, 1) is perpendicular to both (10, 0, 0) and (10, 10, 10), so every corner now lies in
  // the plane.
  tilted->setNormal(AcGeVector3d(0, -1, 1));
  EXPECT_TRUE(tilted->checkGeometry());

  // Four segments are never reported, nor other kinds.
  LogArea* four = addArea();
  // The raised corner is still there, but leaving out (5, 12, 0) brings the outline down to four
  // segments.
  closedPolygon(*four, {corners[0], corners[1], corners[2], corners[4]});
  EXPECT_TRUE(four->checkGeometry());
  // The five-segment area that failed above passes as soon as its kind is no longer planar.
  area->setSurfaceType(KRV_BEArea::ST_QUADRILATERAL_PATCH);
  EXPECT_TRUE(area->checkGeometry());
}

TEST_F(AreaGeometryTest, WithoutASystemAPlaneAreaIsNotPlanar)
{
  // Created on the stack and never linked to a database, so no structural system can be found for
  // it.
  LogArea area;
  // The triangle is flat in z = 0, so entry 103 cannot come from its shape.
  closedPolygon(area, {AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), AcGePoint3d(0, 10, 0)});
  EXPECT_FALSE(area.checkGeometry());
  EXPECT_EQ(messages(area), std::vector<unsigned long long>{103});
  // The missing system may be reported more than once during a check, so only a lower bound is
  // tested.
  EXPECT_GE(curvetest::assertionsNamed(L"system"), 1u);
}

TEST_F(AreaGeometryTest, APolygonMeshGivesItsPointsInRowOrderAndASplineBorder)
{
  // Different numbers of rows and columns, so that swapping M and N would show.
  AcDbPolygonMesh* mesh = add(simpleMesh(3, 4));
  LogArea* area = addArea();
  ASSERT_TRUE(area->setGeometry(*mesh));
  EXPECT_EQ(area->getSurfaceType(), KRV_BEArea::ST_POLYMESH);
  EXPECT_EQ(area->getSurfaceMeshM(), 3u);
  EXPECT_EQ(area->getSurfaceMeshN(), 4u);
  const AcGePoint3dArray& points = area->getSurfaceMeshPoints();
  ASSERT_EQ(points.length(), 12);
  // Rows follow one another, four points each: row 2, column 1 is index 9 and holds (1, 2, 0.2).
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j)
      EXPECT_EQ(points[i * 4 + j], AcGePoint3d(j, i, 0.1 * i * j)) << i << " " << j;
  ASSERT_EQ(area->getSegmentCount(), 4u);
  // The border has one spline for each side of the mesh, whatever its number of points.
  for (std::size_t k = 0; k < 4; ++k)
    EXPECT_EQ(area->getSegmentTypeAt(k), krv::geom::CT_SPLINE);
  EXPECT_TRUE(area->isClosed());
  // Registered as moved when the outline changed in the drawing.
  EXPECT_EQ(krv::MovedElements::instance(db).getAllMovedElements().count(area->objectId()), 1u);

  AcDbPolygonMesh* second = add(simpleMesh(2, 2));
  ASSERT_TRUE(area->setGeometry(*second));
  // The second mesh replaces the first: 4 points and not 16, and below still 4 segments and not 8.
  EXPECT_EQ(area->getSurfaceMeshPoints().length(), 4);
  EXPECT_EQ(area->getSegmentCount(), 4u);
  EXPECT_TRUE(area->endPoint().isEqualTo(area->startPoint()));
}

TEST_F(AreaGeometryTest, SurfaceDataAndInnerLoops)
{
  KRV_BEArea area;
  area.setSurfaceType(KRV_BEArea::ST_LOOP_ON_NURB_SURFACE);
  // The kind alone promises a surface; until one has been set, asking for it throws.
  EXPECT_THROW(area.getNurbSurface(), krv::Exception);
  AcGePoint3dArray corners;
  for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(0, 5, 0), AcGePoint3d(5, 0, 1), AcGePoint3d(5, 5, 1)})
    corners.append(p);
  // Degree 1 with two control points in a direction needs 2 + 1 + 1 = 4 knots. The same vector
  // serves both directions.
  AcGeDoubleArray k;
  for (double v : {0.0, 0.0, 1.0, 1.0})
    k.append(v);
  // The empty weight array makes the surface non-rational.
  const AcGeNurbSurface surface(1, 1, AcGe::kOpen, AcGe::kOpen, 2, 2, corners, AcGeDoubleArray(),
                                AcGeKnotVector(k), AcGeKnotVector(k));
  // Set back to planar, so that the kind checked below must come from setGeometry.
  area.setSurfaceType(KRV_BEArea::ST_PLANAR);
  ASSERT_TRUE(area.setGeometry(surface));
  EXPECT_EQ(area.getSurfaceType(), KRV_BEArea::ST_LOOP_ON_NURB_SURFACE);
  EXPECT_TRUE(area.getNurbSurface().isEqualTo(surface));

  // The null id is refused, yet the kind changes to external and the NURBS surface set before is
  // kept.
  EXPECT_FALSE(area.setExternalGeometry(AcDbObjectId::kNull));
  EXPECT_EQ(area.getSurfaceType(), KRV_BEArea::ST_EXTERNAL_SURFACE);
  EXPECT_TRUE(area.hasNurbSurface());

  auto emptyLoop = boost::make_shared<KRV_BEArea>();
  // A loop without segments is left out silently.
  area.addInnerLoop(emptyLoop);
  EXPECT_EQ(area.numInnerLoops(), 0u);
  auto loop = boost::make_shared<KRV_BEArea>();
  square(*loop, 1);
  area.addInnerLoop(loop);
  ASSERT_EQ(area.numInnerLoops(), 1u);
  // The area holds the very object it was given, not a copy.
  EXPECT_EQ(area.getInnerLoop(0), loop.get());
  // An index past the end gives null and raises one assertion, which the next check counts.
  EXPECT_EQ(area.getInnerLoop(1), nullptr);
  EXPECT_EQ(curvetest::assertionsNamed(L"idx >= 0 && idx < m_innerLoops.size()"), 1u);
  // Clearing the outline drops the openings.
  area.clear();
  EXPECT_EQ(area.numInnerLoops(), 0u);
}

TEST_F(AreaGeometryTest, TheLocalSystemStaysOrthonormal)
{
  KRV_BEArea area;
  area.setNormal(AcGeVector3d(0, 0, -1));
  EXPECT_TRUE(area.normal().isEqualTo(AcGeVector3d(0, 0, -1)));
  EXPECT_TRUE(area.localX().isEqualTo(AcGeVector3d::kXAxis));
  // The axes stay right-handed: with z down and x kept, y must turn to (0, -1, 0).
  EXPECT_TRUE(area.localX().crossProduct(area.localY()).isEqualTo(area.normal()));

  // The normal takes precedence. The part of the new axis along it, the 5, is dropped and the rest
  // brought to unit length.
  area.setLocalX(AcGeVector3d(1, 1, 5));
  EXPECT_TRUE(area.localX().isEqualTo(AcGeVector3d(1, 1, 0).normal()));
  EXPECT_TRUE(area.normal().isEqualTo(AcGeVector3d(0, 0, -1)));
  area.setLocalXZ(AcGeVector3d::kYAxis, AcGeVector3d::kXAxis);
  // y is z cross x, here the global x axis cross the global y axis, which gives the global z axis.
  EXPECT_TRUE(area.localY().isEqualTo(AcGeVector3d::kZAxis));
  // The matrix only turns; its origin stays at the world origin.
  EXPECT_EQ(area.getXform() * AcGePoint3d::kOrigin, AcGePoint3d::kOrigin);
}

TEST_F(AreaGeometryTest, EachAxisSetterRedrawsTheLoadsOnTheArea)
{
  // Counts the graphics notifications of the entity that plays the load.
  struct GraphicsCounter : AcDbEntityReactor {
    int count = 0;
    void modifiedGraphics(const AcDbEntity*) override { ++count; }
  } counter;
  const AcDbObjectId load = addLine(db);
  AcDbEntity* line = nullptr;
  ASSERT_EQ(acdbOpenObject(line, load, AcDb::kForWrite), Acad::eOk);
  line->addReactor(&counter);
  // Closed again, so that the area can open the load when it redraws it. The reactor stays
  // attached.
  line->close();
  LogArea* area = addArea();
  auto loads = boost::make_shared<krv::be::BEPlugin_ElementLoads2>();
  area->addPlugin(loads);
  loads->add(load);

  area->setLocalX(AcGeVector3d::kYAxis);
  area->setLocalY(AcGeVector3d::kXAxis);
  area->setNormal(AcGeVector3d::kXAxis);
  area->setLocalXZ(AcGeVector3d::kXAxis, AcGeVector3d::kZAxis);
  // One redraw for each of the four calls: setLocalXZ sets two axes but counts as a single change.
  EXPECT_EQ(counter.count, 4);
  ASSERT_EQ(acdbOpenObject(line, load, AcDb::kForWrite), Acad::eOk);
  // The counter is a local variable, so it must be detached before it goes out of scope while the
  // line lives on in the database.
  line->removeReactor(&counter);
  line->close();
}

TEST_F(AreaGeometryTest, TheSystemFromTheOutlineFollowsTheGlobalAxes)
{
  KRV_BEArea bare;
  // Without segments the call fails and leaves the system as it was, the identity.
  EXPECT_FALSE(bare.recalcNormalFromSegments());
  EXPECT_EQ(bare.getXform(), AcGeMatrix3d::kIdentity);

  LogArea* area = addArea();
  // A tilted square: the plane x = z.
  closedPolygon(*area, {AcGePoint3d(0, 0, 0), AcGePoint3d(0, 4, 0), AcGePoint3d(4, 4, 4), AcGePoint3d(4, 0, 4)});
  ASSERT_TRUE(area->recalcNormalFromSegments());
  krv::UseSystem sys(area);
  ASSERT_TRUE(sys);
  AcGeVector3d gx, gy, gz;
  sys->getCoordinateSystem(gx, gy, gz);
  const AcGeVector3d n = area->normal();
  // Tests the direction without its sign, which the gravity check at the end settles.
  EXPECT_TRUE(n.isParallelTo(AcGeVector3d(1, 0, -1)));
  // The expected x axis is the global one projected into the plane. With gx = (1, 0, 0) the part
  // along n is (0.5, 0, -0.5), which leaves (0.5, 0, 0.5) before scaling to unit length.
  EXPECT_TRUE(area->localX().isEqualTo((gx - n * gx.dotProduct(n)).normal()));
  // The normal must not point against gravity; zero is allowed for an upright area.
  EXPECT_GE(sys->gravityDirectionVectorWcs().dotProduct(n), 0.0);
}

TEST_F(AreaGeometryTest, TheDisplayedSystemPointsToTheReferenceOnlyFromAnOffsetOrigin)
{
  LogArea* area = addArea();
  square(*area, 10);
  auto* target = add(new AcDbLine(AcGePoint3d(5, 20, 3), AcGePoint3d(5, 30, 3)));
  area->setProperties().setValue<AcDbObjectId>(KRV_BEArea::PropId_LocalXReference, target->objectId());
  // Closed so that the area can open its reference, and therefore taken off the list, or TearDown
  // would close it a second time.
  target->close();
  open.pop_back();

  AcGePoint3d origin;
  AcGeVector3d x, y, z;
  // A negative start value, so that the check below shows the call wrote the size.
  double size = -1;
  ASSERT_TRUE(area->getCSParameter(origin, x, y, z, size));
  EXPECT_TRUE(origin.isEqualTo(AcGePoint3d(5, 5, 0)));
  // The reference is already set, but with the origin in the outline's centre the stored axis is
  // still shown.
  EXPECT_TRUE(x.isEqualTo(AcGeVector3d::kXAxis));
  EXPECT_GE(size, 0.0);

  auto general = boost::make_shared<krv::elem::Plugin_General>();
  general->setTextAttachmentOffset(AcGeVector3d(-5, 0, 0));
  area->addPlugin(general);
  ASSERT_TRUE(area->getCSParameter(origin, x, y, z, size));
  EXPECT_TRUE(origin.isEqualTo(AcGePoint3d(0, 5, 0)));
  // The line's middle is (5, 25, 3). From the origin (0, 5, 0) that is (5, 20, 3), and dropping
  // the part along the normal gives (5, 20, 0).
  EXPECT_TRUE(x.isEqualTo(AcGeVector3d(5, 20, 0).normal())) << x.x << " " << x.y << " " << x.z;
  EXPECT_TRUE(y.isEqualTo(AcGeVector3d::kZAxis.crossProduct(x)));

  // Aligning the stored axis uses the outline's centre and the rotation.
  area->setProperties().setValue<double>(KRV_BEArea::PropId_LocalXRotation, M_PI / 2);
  krv::be::updateBEAreaCoordinateSystem(*area);
  EXPECT_TRUE(area->localX().isEqualTo(AcGeVector3d(-1, 0, 0))) << area->localX().x << " " << area->localX().y;
}

namespace {

// Counts the recorded assertions whose expression matches the text exactly.
std::size_t reportsOf(const std::wstring& expression)
{
  std::size_t n = 0;
  for (const RecordedAssertion& raised : AssertionRecorder::raised())
    if (raised.expression == expression) ++n;
  return n;
}

}  // namespace

// The working plane names the up direction and the x axis; a system of type
// 1 (gravity along -Y) turns the local y axis, not the normal, against
// gravity.
TEST_F(AreaGeometryTest, TheWorkingPlaneAndSystemType1OrientTheSystemFromTheOutline)
{
  struct Case {
    const char* what;
    int iprob;
    // None means that the system has no working plane entry at all, which differs from one holding
    // the identity.
    boost::optional<AcGeMatrix3d> workingPlane;
    std::vector<AcGePoint3d> corners;
    AcGeVector3d normal, x;
  };
  const std::vector<AcGePoint3d> flat = {AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0), AcGePoint3d(4, 4, 0),
                                         AcGePoint3d(0, 4, 0)};
  // The outline lies in y = 0 and its corner order gives the normal (0, -1, 0). That is
  // perpendicular to gravity along -Z, so there is no reason to flip it.
  const std::vector<AcGePoint3d> upright = {AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0), AcGePoint3d(4, 0, 4),
                                            AcGePoint3d(0, 0, 4)};
  // Half a turn about z reverses x and y and keeps z. The plane's -y is then the global +y, the x
  // axis expected below.
  const AcGeMatrix3d turned = AcGeMatrix3d::rotation(M_PI, AcGeVector3d::kZAxis);
  const Case cases[] = {
      {"gravity along -Z turns the normal down", 0, boost::none, flat, -AcGeVector3d::kZAxis, AcGeVector3d::kXAxis},
      {"the working plane's z is up, its -y the x axis", 0, turned, flat, AcGeVector3d::kZAxis, AcGeVector3d::kYAxis},
      {"spatial: an upright area keeps its normal", 0, boost::none, upright, -AcGeVector3d::kYAxis,
       AcGeVector3d::kXAxis},
      // Gravity along -Y: the normal alone would stay up; y is turned down.
      {"type 1: y turns against gravity", 10, boost::none, flat, -AcGeVector3d::kZAxis, AcGeVector3d::kXAxis},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogArea* area = addArea();
    closedPolygon(*area, c.corners);
    krv::UseSystem sys(area);
    ASSERT_TRUE(sys);
    plugindraw::setSystemKind(*sys, c.iprob);
    // The cases work on the same database, so a plane set by one case has to be removed again for
    // the next.
    if (c.workingPlane)
      sys->properties().setValue<AcGeMatrix3d>("cme_working_plane", *c.workingPlane);
    else
      sys->properties().remove("cme_working_plane");
    ASSERT_TRUE(area->recalcNormalFromSegments());
    EXPECT_TRUE(area->normal().isEqualTo(c.normal)) << area->normal().x << " " << area->normal().y << " "
                                                     << area->normal().z;
    EXPECT_TRUE(area->localX().isEqualTo(c.x)) << area->localX().x << " " << area->localX().y << " "
                                                << area->localX().z;
    // Whichever axis was turned, the three must still form a right-handed system.
    EXPECT_TRUE(area->localX().crossProduct(area->localY()).isEqualTo(area->normal()));
  }
}

// A reference that is no entity, or whose extents are a point, leaves the
// displayed axes as stored, after its report.
TEST_F(AreaGeometryTest, TheDisplayedSystemKeepsItsAxesForAReferenceItCannotAimAt)
{
  struct Case {
    const char* what;
    // A function, so that the object is created only when its case runs and the fixture's database
    // is ready.
    std::function<AcDbObjectId()> reference;
    std::vector<std::wstring> reports;
  };
  const Case cases[] = {
      {"not an entity", [&] { return nameDict; }, {L"refElem"}},
      {"a point",
       [&] {
         auto* point = add(new AcDbPoint(AcGePoint3d(5, 20, 0)));
         const AcDbObjectId id = point->objectId();
         // As with any reference, the point is closed and taken off the list before the area uses
         // it.
         point->close();
         open.pop_back();
         return id;
       },
       {L"!extentDiag.isZeroLength()", L"0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the reports of the case before, so that the counts at the end belong to this one.
    AssertionRecorder::raised().clear();
    LogArea* area = addArea();
    square(*area, 10);
    // The stored axis (1, 1, 0) differs from the default x axis and from the direction to the
    // point, (5, 15, 0), so neither can be mistaken for it.
    area->setLocalX(AcGeVector3d(1, 1, 0));
    auto general = boost::make_shared<krv::elem::Plugin_General>();
    // The offset moves the origin off the outline's centre. Without it the reference would not be
    // followed and nothing would be reported.
    general->setTextAttachmentOffset(AcGeVector3d(-5, 0, 0));
    area->addPlugin(general);
    area->setProperties().setValue<AcDbObjectId>(KRV_BEArea::PropId_LocalXReference, c.reference());
    AcGePoint3d origin;
    AcGeVector3d x, y, z;
    double size = -1;
    ASSERT_TRUE(area->getCSParameter(origin, x, y, z, size));
    // Only the aiming is given up: the origin still follows the text offset.
    EXPECT_TRUE(origin.isEqualTo(AcGePoint3d(0, 5, 0)));
    EXPECT_TRUE(x.isEqualTo(area->localX()));
    EXPECT_TRUE(y.isEqualTo(area->localY()));
    for (const std::wstring& report : c.reports) EXPECT_EQ(reportsOf(report), 1u) << report;
  }
}
