/*
 * Checks the 2D and 3D polylines that keep their vertices as separate entities. Two builders
 * supply the shapes, a closed outline with one arc and an open bent path, chosen so that lengths,
 * areas and points can be worked out by hand. The curve tests compare parameters, distances,
 * offsets, splits and projections with those values. The remaining tests put polylines into a
 * database, where vertices gain ids and an owner, send them through DWG and DXF, and deep clone
 * them. Free polylines and copies are held by smart pointers, while those added to model space are
 * released to the database.
 */
#include "CurveTestUtil.h"
#include "DbTestClasses.h"

#include "db/dbarc.h"
#include "db/dbline.h"
#include "db/dbpoly2d.h"
#include "db/dbpoly3d.h"
#include "db/dbspline.h"
#include "db/dbidmap.h"
#include "dbextents.h"
#include "ge/gemat3d.h"
#include "ge/geplane.h"

#include <cmath>
#include <memory>
#include <vector>

using namespace curvetest;
using Polyline2d3dTest = DbTest;

namespace {

const double kPi = std::acos(-1.0);

// The outline of the lightweight tests as a 2D polyline: a square whose
// right side bulges out to x = 15.
std::unique_ptr<AcDb2dPolyline> outline2d()
{
  AcGePoint3dArray points;
  for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), AcGePoint3d(10, 10, 0), AcGePoint3d(0, 10, 0)})
    points.append(p);
  // A bulge belongs to the side that starts at its vertex and is the tangent of a quarter of the
  // arc's angle. The 1.0 at vertex 1 therefore makes a half circle of the side from (10, 0) to
  // (10, 10): radius 5 about (10, 5), reaching x = 15.
  AcGeDoubleArray bulges;
  for (double b : {0.0, 1.0, 0.0, 0.0})
    bulges.append(b);
  return std::make_unique<AcDb2dPolyline>(AcDb::k2dSimplePoly, points, 0.0, Adesk::kTrue, 0.0, 0.0, &bulges);
}

// A bent 3D polyline: 3 along x, 4 along y, 12 up.
std::unique_ptr<AcDb3dPolyline> bent3d()
{
  AcGePoint3dArray points;
  for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(3, 0, 0), AcGePoint3d(3, 4, 0), AcGePoint3d(3, 4, 12)})
    points.append(p);
  // No closed flag is passed and the path stays open, so four points make three segments.
  return std::make_unique<AcDb3dPolyline>(AcDb::k3dSimplePoly, points);
}

// Collects the positions as the vertices store them. These do not include the polyline's
// elevation, so z stays 0 even where the polyline lies higher. Entities that are not 2D vertices
// are passed over, so callers that rely on the count check it themselves.
std::vector<AcGePoint3d> positions2d(const AcDb2dPolyline& pl)
{
  std::vector<AcGePoint3d> out;
  std::unique_ptr<AcDbObjectIterator> it(pl.vertexIterator());
  for (; !it->done(); it->step())
    if (const auto* v = AcDb2dVertex::cast(it->entity()))
      out.push_back(v->position());
  return out;
}

std::vector<AcGePoint3d> positions3d(const AcDb3dPolyline& pl)
{
  std::vector<AcGePoint3d> out;
  std::unique_ptr<AcDbObjectIterator> it(pl.vertexIterator());
  for (; !it->done(); it->step())
    if (const auto* v = AcDb3dPolylineVertex::cast(it->entity()))
      out.push_back(v->position());
  return out;
}

}  // namespace

// The whole part of a parameter picks the side and the fraction the place along it. Side 1 is the
// half circle, so 1.5 is its outermost point, (15, 5). Side 2 runs from (10, 10) to (0, 10), so
// (5, 10) lies at 2.5.
TEST_F(Polyline2d3dTest, TwoDPolylineAnswersAsTheLightweightOne)
{
  auto pl = outline2d();
  EXPECT_EQ(pl->polyType(), AcDb::k2dSimplePoly);
  EXPECT_TRUE(pl->isClosed());
  AcGePoint3d pt;
  double p = 0;
  ASSERT_EQ(pl->getPointAtParam(1.5, pt), Acad::eOk);
  EXPECT_POINT_EQ(pt, AcGePoint3d(15, 5, 0));
  ASSERT_EQ(pl->getParamAtPoint(AcGePoint3d(5, 10, 0), p), Acad::eOk);
  EXPECT_NEAR(p, 2.5, 1e-12);
  ASSERT_EQ(pl->getDistAtParam(2.0, p), Acad::eOk);
  // The straight first side gives 10 and the half circle of radius 5 gives 5 * pi.
  EXPECT_NEAR(p, 10 + 5 * kPi, 1e-9);
  double area = 0;
  ASSERT_EQ(pl->getArea(area), Acad::eOk);
  // The square of 100 plus half a disc of radius 5, which is 12.5 * pi.
  EXPECT_NEAR(area, 100 + 12.5 * kPi, 1e-9);

  AcDbVoidPtrArray curves;
  // The outline runs counterclockwise, and a positive distance moves it outwards. The straight
  // part grows to 11 by 12, since the arc's ends move to y = -1 and y = 11 while its centre stays
  // at x = 10. With the radius now 6, the area is 132 + 18 * pi.
  ASSERT_EQ(pl->getOffsetCurves(1.0, curves), Acad::eOk);
  ASSERT_EQ(curves.length(), 1);
  // The array holds plain pointers that the caller must free, so the result goes straight into a
  // smart pointer.
  std::unique_ptr<AcDb2dPolyline> off(AcDb2dPolyline::cast(static_cast<AcRxObject*>(curves[0])));
  ASSERT_NE(off, nullptr);
  const std::vector<AcGePoint3d> corners = positions2d(*off);
  ASSERT_EQ(corners.size(), 4u);
  EXPECT_POINT_EQ(corners[0], AcGePoint3d(-1, -1, 0));
  EXPECT_POINT_EQ(corners[2], AcGePoint3d(10, 11, 0));
  ASSERT_EQ(off->getArea(area), Acad::eOk);
  EXPECT_NEAR(area, 132 + 18 * kPi, 1e-9);

  // Drawn as the lightweight polyline is: a line run, the arc, a line run.
  const plat::gi::DisplayList list = drawn(pl.get());
  ASSERT_EQ(list.size(), 3u);
  const auto* arc = std::get_if<plat::gi::Arc>(&list[1].primitive);
  ASSERT_NE(arc, nullptr);
  // Halfway through the sweep the arc must pass the same outermost point that the curve calls
  // gave.
  EXPECT_POINT_EQ(arc->pointAt(arc->start + arc->sweep / 2), AcGePoint3d(15, 5, 0));

  AcDbVoidPtrArray pieces;
  ASSERT_EQ(pl->explode(pieces), Acad::eOk);
  // One piece for each side, the closing side from (0, 10) back to the origin included.
  ASSERT_EQ(pieces.length(), 4);
  EXPECT_NE(AcDbArc::cast(static_cast<AcRxObject*>(pieces[1])), nullptr);
  deleteAllPieces(pieces);

  // Outside a database the vertices are held: the iterator reaches them
  // without ids.
  std::unique_ptr<AcDbObjectIterator> it(pl->vertexIterator());
  ASSERT_FALSE(it->done());
  EXPECT_TRUE(it->objectId().isNull());
  EXPECT_DOUBLE_EQ(AcDb2dVertex::cast(it->entity())->bulge(), 0.0);

  // A closed outline keeps its first vertex when reversed: the order becomes (0, 0), (0, 10), (10,
  // 10), (10, 0). The arc moves from side 1 to side 2, so its middle is found at 2.5 instead of
  // 1.5. The projection below uses this reversed outline.
  ASSERT_EQ(pl->reverseCurve(), Acad::eOk);
  const std::vector<AcGePoint3d> reversed = positions2d(*pl);
  EXPECT_POINT_EQ(reversed[1], AcGePoint3d(0, 10, 0));
  ASSERT_EQ(pl->getPointAtParam(2.5, pt), Acad::eOk);
  EXPECT_POINT_EQ(pt, AcGePoint3d(15, 5, 0));

  // Onto a tilted plane the arc turns elliptical: a spline comes back.
  AcDbCurve* projected = nullptr;
  ASSERT_EQ(pl->getOrthoProjectedCurve(AcGePlane(AcGePoint3d(), AcGeVector3d(1, 0, 1)), projected), Acad::eOk);
  std::unique_ptr<AcDbCurve> image(projected);
  ASSERT_NE(AcDbSpline::cast(projected), nullptr);
  ASSERT_EQ(projected->getPointAtParam(2.5, pt), Acad::eOk);
  // The plane passes through the origin with normal (1, 0, 1). From (15, 5, 0) half of 15 is taken
  // off along that normal, leaving (7.5, 5, -7.5). The spline keeps the polyline's parameters, as
  // 2.5 still names the middle of the arc.
  EXPECT_POINT_EQ(pt, AcGePoint3d(7.5, 5, -7.5));

  // Without vertices there is no start point to give, so the call must fail with an error.
  AcDb2dPolyline empty;
  EXPECT_EQ(empty.getStartPoint(pt), Acad::eDegenerateGeometry);
}

TEST_F(Polyline2d3dTest, TwoDPolylineInADatabaseOwnsItsVertices)
{
  auto* pl = outline2d().release();
  // The elevation belongs to the polyline and not to its vertices. The checks below tell the two
  // apart: points asked of the polyline have z = 2, positions stored in the vertices have z = 0.
  pl->setElevation(2.0);
  const AcDbObjectId id = addToModelSpace(pl);
  AcDb2dPolyline* opened = nullptr;
  ASSERT_EQ(acdbOpenObject(opened, id, AcDb::kForWrite), Acad::eOk);
  std::vector<AcDbObjectId> vertexIds;
  {
    // The inner block ends the iterator before the polyline is transformed.
    std::unique_ptr<AcDbObjectIterator> it(opened->vertexIterator());
    for (; !it->done(); it->step())
      vertexIds.push_back(it->objectId());
  }
  ASSERT_EQ(vertexIds.size(), 4u);
  for (const AcDbObjectId& v : vertexIds) {
    EXPECT_FALSE(v.isNull());
    EXPECT_EQ(v.objectClass(), AcDb2dVertex::desc());
  }
  // Transforming the polyline moves its resident vertices.
  ASSERT_EQ(opened->transformBy(AcGeMatrix3d::translation(AcGeVector3d(1, 0, 0))), Acad::eOk);
  AcGePoint3d pt;
  ASSERT_EQ(opened->getPointAtParam(1.5, pt), Acad::eOk);
  EXPECT_POINT_EQ(pt, AcGePoint3d(16, 5, 2));
  // Closed so that the vertex can be opened and changed by its id alone, without going through the
  // polyline.
  opened->close();

  // A vertex opened on its own, as modules do to set widths.
  AcDb2dVertex* vertex = nullptr;
  ASSERT_EQ(acdbOpenObject(vertex, vertexIds[2], AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(vertex->ownerId(), id);
  EXPECT_POINT_EQ(vertex->position(), AcGePoint3d(11, 10, 0));
  ASSERT_EQ(vertex->setStartWidth(0.5), Acad::eOk);
  vertex->close();

  ASSERT_EQ(acdbOpenObject(opened, id, AcDb::kForRead), Acad::eOk);
  AcDbVertex* first = nullptr;
  ASSERT_EQ(acdbOpenObject(first, vertexIds[0], AcDb::kForRead), Acad::eOk);
  // The polyline turns a stored position into a point in space by adding its elevation: (1, 0, 0)
  // becomes (1, 0, 2).
  EXPECT_POINT_EQ(opened->vertexPosition(*AcDb2dVertex::cast(first)), AcGePoint3d(1, 0, 2));
  first->close();
  // A free copy holds copies of the vertices.
  std::unique_ptr<AcDb2dPolyline> copy(static_cast<AcDb2dPolyline*>(opened->clone()));
  opened->close();
  ASSERT_NE(copy, nullptr);
  const std::vector<AcGePoint3d> copied = positions2d(*copy);
  ASSERT_EQ(copied.size(), 4u);
  EXPECT_POINT_EQ(copied[3], AcGePoint3d(1, 10, 0));
  std::unique_ptr<AcDbObjectIterator> it(copy->vertexIterator());
  // Seeking the entity the iterator already stands on leaves it in place. Two steps then reach
  // index 2, the vertex whose width was set through its own id, which shows that the copy took the
  // resident vertex's current state.
  it->seek(it->entity());
  it->step();
  it->step();
  EXPECT_DOUBLE_EQ(AcDb2dVertex::cast(it->entity())->startWidth(), 0.5);

  // Erasing the polyline erases its vertices.
  ASSERT_EQ(acdbOpenObject(opened, id, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(opened->erase(), Acad::eOk);
  opened->close();
  EXPECT_TRUE(vertexIds[1].isErased());
}

TEST_F(Polyline2d3dTest, TwoDPolylineFiling)
{
  auto pl = outline2d();
  pl->setElevation(1.5);
  pl->setThickness(0.25);
  // Each property set here differs from what the builder gave, so a field dropped by either format
  // would show up.
  pl->setNormal(AcGeVector3d(0, 0, -1));
  pl->setDefaultStartWidth(0.1);
  pl->setLinetypeGenerationOn();
  pl->setPolyType(AcDb::k2dCubicSplinePoly);
  auto copy = dwgRoundTrip(*pl);
  EXPECT_EQ(copy->polyType(), AcDb::k2dCubicSplinePoly);
  EXPECT_EQ(copy->elevation(), 1.5);
  EXPECT_EQ(copy->thickness(), 0.25);
  EXPECT_EQ(copy->normal(), AcGeVector3d(0, 0, -1));
  EXPECT_EQ(copy->defaultStartWidth(), 0.1);
  EXPECT_TRUE(copy->isLinetypeGenerationOn());
  EXPECT_TRUE(copy->isClosed());
  double area = 0;
  ASSERT_EQ(copy->getArea(area), Acad::eOk);
  // The area can match only if the vertices and the bulge came along in the DWG copy; it does not
  // depend on the flipped normal.
  EXPECT_NEAR(area, 100 + 12.5 * kPi, 1e-9);
  EXPECT_EQ(readNewerVersion(*pl), Acad::eMakeMeProxy);

  plat::MemoryDxfFiler dxf(AcDb::kFileFiler);
  auto fromDxf = dxfRoundTrip(*pl, &dxf);
  EXPECT_EQ(fromDxf->polyType(), AcDb::k2dCubicSplinePoly);
  EXPECT_EQ(fromDxf->elevation(), 1.5);
  EXPECT_EQ(fromDxf->normal(), AcGeVector3d(0, 0, -1));
  EXPECT_TRUE(fromDxf->isClosed());
  EXPECT_TRUE(fromDxf->isLinetypeGenerationOn());
  const std::vector<int> codes = codesOf(dxf);
  // The polyline's own groups: the class marker, a point whose z carries the elevation, thickness,
  // flags, default start width, curve type and normal. The default end width is still zero and has
  // no group here, and no vertex data appears.
  const std::vector<int> expected{100, 10, 39, 70, 40, 75, 210};
  EXPECT_EQ(std::vector<int>(codes.end() - static_cast<long>(expected.size()), codes.end()), expected);
  // Fourth from the end is group 70. 1 is closed, 4 a spline-fit curve and 128 linetype
  // generation, so 133 in all.
  EXPECT_EQ(dxf.items()[codes.size() - 4].value.integer, 1 | 4 | 128);
  // Mesh counts and densities, which other programs write for every
  // polyline, may stand before the normal: they are read over.
  std::vector<plat::DxfItem> withCounts = dxf.items();
  // The end is looked up afresh for each insertion, so all four groups land before the last item,
  // the normal, in ascending order. The normal read back afterwards shows that the reader went on
  // past them.
  for (int code : {71, 72, 73, 74})
    withCounts.insert(withCounts.end() - 1, plat::makeDxfItem(code, plat::DxfValue::ofInteger(plat::DxfValueType::Int16, 0)));
  plat::MemoryDxfFiler counted(AcDb::kFileFiler);
  counted.setItems(withCounts);
  AcDb2dPolyline other;
  ASSERT_EQ(other.dxfInFields(&counted), Acad::eOk);
  EXPECT_EQ(other.normal(), AcGeVector3d(0, 0, -1));

  AcDb2dVertex vertex(AcGePoint3d(1, 2, 0), 0.5, 0.0, 0.3, 0.0, 12);
  // Setting a tangent also marks it as used, which the copy must report.
  vertex.setTangent(kPi / 6);
  plat::MemoryDxfFiler vdxf(AcDb::kFileFiler);
  auto vback = dxfRoundTrip(vertex, &vdxf);
  EXPECT_EQ(vback->position(), AcGePoint3d(1, 2, 0));
  EXPECT_EQ(vback->bulge(), 0.5);
  EXPECT_EQ(vback->endWidth(), 0.3);
  EXPECT_EQ(vback->vertexIdentifier(), 12);
  EXPECT_TRUE(vback->isTangentUsed());
  EXPECT_DOUBLE_EQ(vback->tangent(), kPi / 6);
  const std::vector<int> vcodes = codesOf(vdxf);
  // Two class markers, then position, end width, bulge, flags, tangent and identifier. The start
  // width is zero and group 40 is missing.
  EXPECT_EQ(std::vector<int>(vcodes.end() - 8, vcodes.end()), (std::vector<int>{100, 100, 10, 41, 42, 70, 50, 91}));
  auto vdwg = dwgRoundTrip(vertex);
  // Exact equality is asked of DWG, while the DXF check above allows for rounding.
  EXPECT_EQ(vdwg->tangent(), kPi / 6);
  EXPECT_EQ(vdwg->vertexIdentifier(), 12);
  EXPECT_EQ(readNewerVersion(vertex), Acad::eMakeMeProxy);

  // A tangent beyond a full turn reads within one from either format, and
  // then goes through both as it is.
  vertex.setTangent(1e17);
  const auto far = dwgRoundTrip(vertex);
  EXPECT_EQ(far->tangent(), std::fmod(1e17, 2 * kPi));
  plat::MemoryDxfFiler fdxf(AcDb::kFileFiler);
  // Through DXF the test asks just for a value within one turn, not for the exact remainder it
  // asks of DWG.
  EXPECT_LE(std::fabs(dxfRoundTrip(vertex, &fdxf)->tangent()), 2 * kPi);
  plat::MemoryDxfFiler again(AcDb::kFileFiler);
  // An angle already reduced must come through DXF unchanged to the last bit, so repeated saving
  // does not make it drift.
  EXPECT_EQ(dxfRoundTrip(*far, &again)->tangent(), far->tangent());
}

TEST_F(Polyline2d3dTest, ThreeDPolylineCurveProtocol)
{
  auto pl = bent3d();
  double p = 0;
  AcGePoint3d pt;
  ASSERT_EQ(pl->getEndParam(p), Acad::eOk);
  // Each segment covers one unit of parameter whatever its length, so three segments end at 3.
  EXPECT_EQ(p, 3.0);
  // One place on the path given in three ways, so that the loop can convert parameter to point and
  // distance and back again.
  struct Row {
    double param;
    AcGePoint3d point;
    double dist;
  };
  // The segments are 3, 4 and 12 long. Parameter 1.5 is 3 + 2 = 5 along the path, 2.5 is 7 + 6 =
  // 13, and the end is 19.
  const Row rows[] = {{0.5, {1.5, 0, 0}, 1.5}, {1.5, {3, 2, 0}, 5}, {2.5, {3, 4, 6}, 13}, {3.0, {3, 4, 12}, 19}};
  for (const Row& r : rows) {
    ASSERT_EQ(pl->getPointAtParam(r.param, pt), Acad::eOk);
    EXPECT_POINT_EQ(pt, r.point);
    double back = -1;
    ASSERT_EQ(pl->getParamAtPoint(r.point, back), Acad::eOk);
    EXPECT_NEAR(back, r.param, 1e-12);
    double dist = -1;
    ASSERT_EQ(pl->getDistAtParam(r.param, dist), Acad::eOk);
    EXPECT_NEAR(dist, r.dist, 1e-12);
    ASSERT_EQ(pl->getParamAtDist(r.dist, back), Acad::eOk);
    EXPECT_NEAR(back, r.param, 1e-12);
  }
  AcGeVector3d d;
  ASSERT_EQ(pl->getFirstDeriv(2.2, d), Acad::eOk);
  // The derivative is taken per unit of parameter, so it is the whole segment vector with length
  // 12 and not a unit direction.
  EXPECT_VECTOR_EQ(d, AcGeVector3d(0, 0, 12));
  ASSERT_EQ(pl->getClosestPointTo(AcGePoint3d(10, 2, 1), pt), Acad::eOk);
  // The second segment is nearest at about 7.07; the best the third offers is (3, 4, 1), about
  // 7.28 away.
  EXPECT_POINT_EQ(pt, AcGePoint3d(3, 2, 0));
  // With extension allowed the last segment runs on past its end at z = 12, so a point straight
  // above it is its own closest point.
  ASSERT_EQ(pl->getClosestPointTo(AcGePoint3d(3, 4, 20), pt, Adesk::kTrue), Acad::eOk);
  EXPECT_POINT_EQ(pt, AcGePoint3d(3, 4, 20));

  // Not planar: no area, no offset.
  EXPECT_FALSE(pl->isPlanar());
  AcGePlane plane;
  // Starts with the wrong answer, so the check below passes only if the failing call still sets
  // it.
  AcDb::Planarity planarity = AcDb::kPlanar;
  EXPECT_EQ(pl->getPlane(plane, planarity), Acad::eNotPlanar);
  EXPECT_EQ(planarity, AcDb::kNonPlanar);
  EXPECT_EQ(pl->getArea(p), Acad::eNotPlanar);
  AcDbVoidPtrArray curves;
  EXPECT_EQ(pl->getOffsetCurves(1.0, curves), Acad::eNotPlanar);

  AcGeDoubleArray params;
  params.append(1.5);
  // The array was also handed to the refused offset call. Finding exactly two curves shows that
  // the refusal left nothing in it.
  ASSERT_EQ(pl->getSplitCurves(params, curves), Acad::eOk);
  ASSERT_EQ(curves.length(), 2);
  const auto first = positions3d(*static_cast<AcDb3dPolyline*>(curves[0]));
  const auto second = positions3d(*static_cast<AcDb3dPolyline*>(curves[1]));
  // The cut falls in the middle of the second segment and both pieces get a vertex there: (0, 0,
  // 0), (3, 0, 0), (3, 2, 0) and (3, 2, 0), (3, 4, 0), (3, 4, 12).
  ASSERT_EQ(first.size(), 3u);
  ASSERT_EQ(second.size(), 3u);
  EXPECT_POINT_EQ(first[2], AcGePoint3d(3, 2, 0));
  EXPECT_POINT_EQ(second[0], AcGePoint3d(3, 2, 0));
  EXPECT_POINT_EQ(second[2], AcGePoint3d(3, 4, 12));
  deleteAllPieces(curves);

  AcDbCurve* flat = nullptr;
  ASSERT_EQ(pl->getOrthoProjectedCurve(AcGePlane(), flat), Acad::eOk);
  const auto flatPoints = positions3d(*static_cast<AcDb3dPolyline*>(flat));
  // Seen from above, the upright last segment shrinks to a point. Its end vertex is kept all the
  // same, equal to the one before it.
  EXPECT_POINT_EQ(flatPoints[3], AcGePoint3d(3, 4, 0));
  delete flat;

  // False means the end and not the start. The last vertex moves from z = 12 to 15 and none is
  // added, so the end parameter stays 3 while the length grows from 19 to 22.
  ASSERT_EQ(pl->extend(Adesk::kFalse, AcGePoint3d(3, 4, 15)), Acad::eOk);
  ASSERT_EQ(pl->getDistAtParam(3.0, p), Acad::eOk);
  EXPECT_NEAR(p, 22.0, 1e-12);
  ASSERT_EQ(pl->reverseCurve(), Acad::eOk);
  ASSERT_EQ(pl->getStartPoint(pt), Acad::eOk);
  EXPECT_POINT_EQ(pt, AcGePoint3d(3, 4, 15));

  AcDbVoidPtrArray lines;
  ASSERT_EQ(pl->explode(lines), Acad::eOk);
  EXPECT_EQ(lines.length(), 3);
  deleteAllPieces(lines);

  const plat::gi::DisplayList list = drawn(pl.get());
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(std::get<plat::gi::Polyline>(list[0].primitive).points.size(), 4u);
}

TEST_F(Polyline2d3dTest, PlanarThreeDPolylineOffsetsAndAreas)
{
  AcGePoint3dArray points;
  for (const AcGePoint3d& p : {AcGePoint3d(0, 5, 0), AcGePoint3d(10, 5, 0), AcGePoint3d(10, 5, 10), AcGePoint3d(0, 5, 10)})
    points.append(p);
  // The square lies in the plane y = 5, away from the origin and upright, so the area and the
  // offsets have to work in the polyline's own plane.
  AcDb3dPolyline square(AcDb::k3dSimplePoly, points, Adesk::kTrue);
  EXPECT_TRUE(square.isPlanar());
  double area = 0;
  ASSERT_EQ(square.getArea(area), Acad::eOk);
  EXPECT_NEAR(area, 100.0, 1e-9);
  double areas[2] = {0, 0};
  for (int k = 0; k < 2; ++k) {
    AcDbVoidPtrArray curves;
    ASSERT_EQ(square.getOffsetCurves(k == 0 ? 1.0 : -1.0, curves), Acad::eOk);
    ASSERT_EQ(curves.length(), 1);
    std::unique_ptr<AcDb3dPolyline> off(static_cast<AcDb3dPolyline*>(curves[0]));
    EXPECT_TRUE(off->isClosed());
    // The offset must stay in the plane of the square.
    for (const AcGePoint3d& p : positions3d(*off))
      EXPECT_NEAR(p.y, 5.0, 1e-12);
    off->getArea(areas[k]);
  }
  // Which sign grows the square depends on the direction chosen for the plane's normal, so the
  // test compares the smaller and larger results: sides of 8 give 64 and sides of 12 give 144.
  EXPECT_NEAR(std::min(areas[0], areas[1]), 64.0, 1e-9);
  EXPECT_NEAR(std::max(areas[0], areas[1]), 144.0, 1e-9);
  const plat::gi::DisplayList list = drawn(&square);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(std::get<plat::gi::Polyline>(list[0].primitive).points.size(), 5u);  // back to the start
}

TEST_F(Polyline2d3dTest, ThreeDPolylineInADatabaseAndFiling)
{
  auto* pl = bent3d().release();
  pl->setPolyType(AcDb::k3dQuadSplinePoly);
  const AcDbObjectId id = addToModelSpace(pl);
  AcDb3dPolyline* opened = nullptr;
  ASSERT_EQ(acdbOpenObject(opened, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(opened->polyType(), AcDb::k3dQuadSplinePoly);
  std::unique_ptr<AcDbObjectIterator> it(opened->vertexIterator());
  int count = 0;
  for (; !it->done(); it->step()) {
    AcDb3dPolylineVertex* v = nullptr;
    ASSERT_EQ(acdbOpenObject(v, it->objectId(), AcDb::kForRead), Acad::eOk);
    // The quadratic spline type set on the polyline leaves its vertices simple ones.
    EXPECT_EQ(v->vertexType(), AcDb::k3dSimpleVertex);
    v->close();
    ++count;
  }
  EXPECT_EQ(count, 4);
  // A file image keeps the vertex ids.
  plat::MemoryDwgFiler file(AcDb::kFileFiler, db);
  ASSERT_EQ(opened->dwgOutFields(&file), Acad::eOk);
  opened->close();

  auto free = bent3d();
  free->makeClosed();
  auto copy = dwgRoundTrip(*free);
  EXPECT_TRUE(copy->isClosed());
  // Closing sets a flag and does not repeat the first vertex, so there are still four.
  EXPECT_EQ(positions3d(*copy).size(), 4u);
  EXPECT_EQ(readNewerVersion(*free), Acad::eMakeMeProxy);

  plat::MemoryDxfFiler dxf(AcDb::kFileFiler);
  auto fromDxf = dxfRoundTrip(*free, &dxf);
  EXPECT_TRUE(fromDxf->isClosed());
  EXPECT_EQ(fromDxf->polyType(), AcDb::k3dSimplePoly);
  std::vector<int> codes = codesOf(dxf);
  EXPECT_EQ(std::vector<int>(codes.end() - 3, codes.end()), (std::vector<int>{100, 10, 70}));
  // 8 marks a 3D polyline and 1 a closed one.
  EXPECT_EQ(dxf.items().back().value.integer, 9);

  AcDb3dPolylineVertex vertex(AcGePoint3d(1, 2, 3));
  plat::MemoryDxfFiler vdxf(AcDb::kFileFiler);
  auto vback = dxfRoundTrip(vertex, &vdxf);
  EXPECT_EQ(vback->position(), AcGePoint3d(1, 2, 3));
  codes = codesOf(vdxf);
  EXPECT_EQ(std::vector<int>(codes.end() - 4, codes.end()), (std::vector<int>{100, 100, 10, 70}));
  // 32 marks a vertex of a 3D polyline.
  EXPECT_EQ(vdxf.items().back().value.integer, 32);
  EXPECT_EQ(readNewerVersion(vertex), Acad::eMakeMeProxy);

  // A 2D polyline record is refused by the 3D reader.
  plat::MemoryDxfFiler wrong(AcDb::kFileFiler);
  auto items = dxf.items();
  // The last item holds the flags. Going from 9 to 1 takes away the 3D mark and leaves just
  // closed, which is how a 2D polyline reads.
  items.back().value.integer = 1;
  wrong.setItems(items);
  AcDb3dPolyline reader;
  EXPECT_EQ(reader.dxfInFields(&wrong), Acad::eInvalidDxfCode);
}

TEST_F(Polyline2d3dTest, DeepCloneClonesTheVertices)
{
  const AcDbObjectId id = addToModelSpace(bent3d().release());
  AcArray<AcDbObjectId> ids;
  ids.append(id);
  AcDbIdMapping map;
  ASSERT_EQ(db->deepCloneObjects(ids, db->modelSpaceId(), map), Acad::eOk);
  // The pair goes in with the original's id as key and a null value; a successful lookup fills in
  // the id of the clone.
  AcDbIdPair pair(id, AcDbObjectId::kNull, false);
  ASSERT_TRUE(map.compute(pair));
  AcDb3dPolyline* original = nullptr;
  AcDb3dPolyline* clone = nullptr;
  ASSERT_EQ(acdbOpenObject(original, id, AcDb::kForRead), Acad::eOk);
  ASSERT_EQ(acdbOpenObject(clone, pair.value(), AcDb::kForRead), Acad::eOk);
  std::unique_ptr<AcDbObjectIterator> a(original->vertexIterator());
  std::unique_ptr<AcDbObjectIterator> b(clone->vertexIterator());
  int count = 0;
  // Both lists are walked in step. Each pair must differ in id, and each cloned vertex must belong
  // to the cloned polyline and not to the original.
  for (; !a->done() && !b->done(); a->step(), b->step(), ++count) {
    EXPECT_NE(a->objectId(), b->objectId());
    AcDbEntity* v = nullptr;
    ASSERT_EQ(acdbOpenObject(v, b->objectId(), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(v->ownerId(), pair.value());
    v->close();
  }
  EXPECT_EQ(count, 4);
  // The loop stops at the shorter list, so both iterators must be at their end for the counts to
  // agree.
  EXPECT_TRUE(a->done() && b->done());
  double length = 0;
  // 3 + 4 + 12: the clone measures its length from its own vertices.
  ASSERT_EQ(clone->getDistAtParam(3.0, length), Acad::eOk);
  EXPECT_NEAR(length, 19.0, 1e-12);
  original->close();
  clone->close();
}
