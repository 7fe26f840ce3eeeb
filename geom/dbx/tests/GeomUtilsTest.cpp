// Geometry utilities: frames, curve conversion and pieces, offset arcs,
// tangents and curve queries, intersections, value planes, boxes, and the
// colour and line-type lookups.
#include "AssertionRecorder.h"
#include "CoordinateSystem.h"
#include "GeomCurveTestUtil.h"
#include "geomConvert.h"
#include "geomUtils.h"

#include "db/dbarc.h"
#include "db/dbcircle.h"
#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbline.h"
#include "db/dbpline.h"
#include "db/dbsymtb.h"

#include <cmath>

using krv::geom::CoordinateSystem;
using namespace geomtest;

namespace {

// The arc cosine of -1 is pi to double precision, which avoids relying on a non-standard macro.
const double kPi = std::acos(-1.0);
// Component of a unit vector along a diagonal of two axes: (1,1,0) divided by its length is (kR,
// kR, 0).
const double kR = std::sqrt(0.5);

// Compares by the length of the difference, so magnitude counts as well as direction: a result
// that points the right way but was not normalised fails.
void expectVector(const AcGeVector3d& got, const AcGeVector3d& want)
{
  EXPECT_LT((got - want).length(), 1e-9) << got.x << "," << got.y << "," << got.z;
}

// Looks for an assertion by the exact text of its expression. The search covers whatever has been
// recorded since the last clear, so a test that expects the same expression twice has to clear in
// between, or the earlier report would satisfy the later check.
bool raised(const wchar_t* expression)
{
  for (const RecordedAssertion& a : AssertionRecorder::raised())
    if (a.expression == expression)
      return true;
  return false;
}

// GoogleTest builds a new fixture object for each test, so the recorder starts and ends with the
// test. Class registration is done once for the suite.
class GeomUtilsTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { registerClasses(); }
  AssertionRecorder recorder;
};

}  // namespace

TEST_F(GeomUtilsTest, CoordinateSystemSetters)
{
  CoordinateSystem cs;
  // Y follows from the other two axes as z cross x: (0,0,1) x (1,0,0) = (0,1,0).
  cs.fromXZ(AcGeVector3d(1, 0, 0), AcGeVector3d(0, 0, 1));
  expectVector(cs.getY(), AcGeVector3d(0, 1, 0));
  EXPECT_TRUE(cs.isValid());
  EXPECT_TRUE(AssertionRecorder::raised().empty());

  // Each setter receives one vector and has to produce a complete orthonormal frame. setX and setY
  // use only the part in the XY plane: setY (1,1,1) becomes y = (kR, kR, 0), and x = y cross z =
  // (kR, -kR, 0). setZ (0,1,1) keeps x on the world axis and gets y = z cross x = (0, kR, -kR).
  // Where the given vector leaves no usable direction, as in setX (0,0,5) or setZ (3,0,0), the
  // world frame comes out, without an assertion.
  const struct {
    const char* name;
    void (CoordinateSystem::*set)(AcGeVector3d);
    AcGeVector3d v, x, y, z;
  } cases[] = {
      {"setX (1,1,0)", &CoordinateSystem::setX, {1, 1, 0}, {kR, kR, 0}, {-kR, kR, 0}, {0, 0, 1}},
      {"setX (0,0,5)", &CoordinateSystem::setX, {0, 0, 5}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {"setY (0,0,-1)", &CoordinateSystem::setY, {0, 0, -1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {"setY (1,1,1)", &CoordinateSystem::setY, {1, 1, 1}, {kR, -kR, 0}, {kR, kR, 0}, {0, 0, 1}},
      {"setZ (0,1,1)", &CoordinateSystem::setZ, {0, 1, 1}, {1, 0, 0}, {0, kR, -kR}, {0, kR, kR}},
      {"setZ (3,0,0)", &CoordinateSystem::setZ, {3, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CoordinateSystem frame;
    (frame.*c.set)(c.v);
    expectVector(frame.getX(), c.x);
    expectVector(frame.getY(), c.y);
    expectVector(frame.getZ(), c.z);
  }
  EXPECT_TRUE(AssertionRecorder::raised().empty());

  CoordinateSystem skewed;
  // The two vectors have dot product 1, so both the perpendicularity check and the final validity
  // check report.
  skewed.fromXZ(AcGeVector3d(1, 0, 0), AcGeVector3d(1, 0, 1));
  EXPECT_TRUE(raised(L"x.isPerpendicularTo(z)"));
  EXPECT_TRUE(raised(L"this->isValid()"));
  expectVector(skewed.getZ(), AcGeVector3d(1, 0, 1));  // kept as given

  // The skewed frame has already raised the validity expression, so without this clear the next
  // check would pass by itself.
  AssertionRecorder::raised().clear();
  // Axes of length 2 make this frame invalid before the setter is called.
  CoordinateSystem doubled(AcGeMatrix3d::scaling(2.0));
  doubled.setX(AcGeVector3d(1, 1, 0));  // replaced by the identity first
  EXPECT_TRUE(raised(L"this->isValid()"));
  expectVector(doubled.getX(), AcGeVector3d(kR, kR, 0));
  AssertionRecorder::raised().clear();
  // A zero vector has no direction: the setter reports and the X axis from the previous call
  // survives.
  doubled.setZ(AcGeVector3d(0, 0, 0));
  EXPECT_TRUE(raised(L"0"));
  expectVector(doubled.getX(), AcGeVector3d(kR, kR, 0));
}

TEST_F(GeomUtilsTest, ConversionPiecesAndOffsetArcs)
{
  const AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
  // A line's parameter is the distance from its start, so 2 and 7 are also the x coordinates of
  // the ends.
  const boost::shared_ptr<AcDbCurve> piece = krv::geom::splitCurve(line, 2, 7);
  ASSERT_TRUE(piece);
  AcGePoint3d s, e;
  piece->getStartPoint(s);
  piece->getEndPoint(e);
  expectPoint(s, {2, 0, 0});
  expectPoint(e, {7, 0, 0});
  // On an open curve a start beyond the end gives an empty pointer and an assertion.
  EXPECT_FALSE(krv::geom::splitCurve(line, 7, 2));
  EXPECT_TRUE(raised(L"out"));

  const AcDbCircle circle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1.0);
  // On a closed curve the same reversed order is legal and means the piece that runs through the
  // parameter origin.
  const boost::shared_ptr<AcDbCurve> across = krv::geom::splitCurve(circle, 1.5 * kPi, 0.5 * kPi);
  ASSERT_TRUE(across);
  across->getStartPoint(s);
  across->getEndPoint(e);
  expectPoint(s, {0, -1, 0}, 1e-9);
  expectPoint(e, {0, 1, 0}, 1e-9);
  // The end points alone cannot tell the two half circles apart. The midpoint can: it is (1,0,0)
  // on the half through angle 0 and (-1,0,0) on the other one.
  AcGePoint3d mid;
  double ps = 0, pe = 0;
  across->getStartParam(ps);
  across->getEndParam(pe);
  across->getPointAtParam(0.5 * (ps + pe), mid);
  expectPoint(mid, {1, 0, 0}, 1e-9);  // across 0

  AcDbArc arc(AcGePoint3d(1, 1, 0), 5.0, 0.25, 2.0);
  AcDbArc* offset = nullptr;
  ASSERT_EQ(krv::geom::getOffsetArcGivenPlaneNormal(arc, AcGeVector3d::kZAxis, -1.0, offset), Acad::eOk);
  // The caller owns the returned arc. It is taken over before the next call, because that call
  // overwrites the raw pointer.
  std::unique_ptr<AcDbArc> owned(offset);
  EXPECT_EQ(offset->radius(), 4.0);
  EXPECT_EQ(offset->startAngle(), 0.25);
  // A zero-length normal is refused and the output is reset to null, so a stale pointer cannot be
  // mistaken for a result.
  EXPECT_EQ(krv::geom::getOffsetArcGivenPlaneNormal(arc, AcGeVector3d(), 1.0, offset), Acad::eInvalidInput);
  EXPECT_EQ(offset, nullptr);

  // A segmented curve of two segments converts its first, after an assertion.
  krv::geom::KRV_SegmentedCurve two;
  two.appendSegment(krv::geom::KRV_SegmentedCurve::createSegment(boost::shared_ptr<AcDbCurve>(new AcDbLine({0, 0, 0}, {1, 0, 0}))), 0);
  two.appendSegment(krv::geom::KRV_SegmentedCurve::createSegment(boost::shared_ptr<AcDbCurve>(new AcDbLine({1, 0, 0}, {1, 1, 0}))), 0);
  AssertionRecorder::raised().clear();
  const boost::shared_ptr<AcGeCurve3d> first = krv::geom::createGeCurveFromAcDbCurve(two);
  ASSERT_TRUE(first);
  EXPECT_TRUE(raised(L"segCrv->getSegmentCount() <= 1"));
  AcGePoint3d endOfFirst;
  // The end point shows which segment was converted: the first ends at (1,0,0), the second at
  // (1,1,0).
  ASSERT_TRUE(first->hasEndPoint(endOfFirst));
  expectPoint(endOfFirst, {1, 0, 0});
}

TEST_F(GeomUtilsTest, TangentsAndPointsOnCurves)
{
  // Two legs of 10 make a length of 20, so the corner lies at fraction 0.5 and the two samples
  // fall in the middle of each leg.
  AcDbPolyline pl;
  pl.addVertexAt(0, AcGePoint2d(0, 0));
  pl.addVertexAt(1, AcGePoint2d(10, 0));
  pl.addVertexAt(2, AcGePoint2d(10, 10));
  expectVector(krv::geom::getTangentAtS(pl, 0.25), AcGeVector3d(1, 0, 0));
  expectVector(krv::geom::getTangentAtS(pl, 0.75), AcGeVector3d(0, 1, 0));
  // Fractions of the length, taken into 0..1.
  const struct {
    // The fraction is multiplied by the length: 0.49 is distance 9.8, still on the first leg, and
    // 0.75 is distance 15, which is 5 up the second. The values -1 and 2 are clamped to the ends.
    double S;
    AcGePoint3d expected;
  } points[] = {{0.25, {5, 0, 0}}, {0.49, {9.8, 0, 0}}, {0.75, {10, 5, 0}}, {-1.0, {0, 0, 0}}, {2.0, {10, 10, 0}}};
  for (const auto& row : points) {
    SCOPED_TRACE(row.S);
    expectPoint(krv::geom::getPointAtS(pl, row.S), row.expected);
  }
  const AcDbArc quarter(AcGePoint3d(0, 0, 0), 1.0, 0.0, 0.5 * kPi);
  // The arc runs counter-clockwise, so at 90 degrees it is heading towards negative x.
  expectVector(krv::geom::getEndTangent(quarter), AcGeVector3d(-1, 0, 0));

  const AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
  EXPECT_TRUE(krv::geom::isPointOnCurve(line, AcGePoint3d(5, 0, 0)));
  // A point 0.0005 past the end still counts as on the curve, one 2 units past it does not.
  EXPECT_TRUE(krv::geom::isPointOnCurve(line, AcGePoint3d(10.0005, 0, 0)));
  EXPECT_FALSE(krv::geom::isPointOnCurve(line, AcGePoint3d(12, 0, 0)));
  const AcGeInterval range = krv::geom::getInterval(line);
  EXPECT_EQ(range.upperBound(), 10.0);
  EXPECT_EQ(range.tolerance(), 0.001);
}

TEST_F(GeomUtilsTest, Intersections)
{
  const AcDbLine a(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  const AcDbLine b(AcGePoint3d(1, 0, 0), AcGePoint3d(1, 1, 0));
  AcGePoint3dArray points;
  // The lines only touch at their ends. With flag 0 that point is reported twice, with flag 1 not
  // at all, and the array filled by the previous call is emptied.
  EXPECT_TRUE(krv::geom::intersect(a, b, points, 0));
  ASSERT_EQ(points.length(), 2);
  expectPoint(points[0], {1, 0, 0});
  expectPoint(points[1], {1, 0, 0});
  EXPECT_FALSE(krv::geom::intersect(a, b, points, 1));
  EXPECT_TRUE(points.isEmpty());

  const AcDbLine c(AcGePoint3d(0, -1, 0), AcGePoint3d(2, 1, 0));
  const AcDbLine d(AcGePoint3d(0, 1, 0), AcGePoint3d(2, -1, 0));
  // A crossing inside both lines is found once whichever flag is given.
  for (int flags : {0, 1}) {
    EXPECT_TRUE(krv::geom::intersect(c, d, points, flags));
    ASSERT_EQ(points.length(), 1);
    expectPoint(points[0], {1, 0, 0});
  }
  EXPECT_TRUE(krv::geom::intersect(c, d));
  const AcDbLine far(AcGePoint3d(5, 5, 0), AcGePoint3d(6, 5, 0));
  EXPECT_FALSE(krv::geom::intersect(c, far));
}

TEST_F(GeomUtilsTest, ValuePlanesAndBoxes)
{
  const AcGePlane geomPlane(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis);
  // The three points span the plane z = 1 + x, so at x = 0.5 the value is 1.5 and the y of 7 has
  // no influence.
  const AcGePlane valuePlane(AcGePoint3d(0, 0, 1), AcGePoint3d(1, 0, 2), AcGePoint3d(0, 1, 1));
  EXPECT_NEAR(krv::geom::getValueOnGeomAndValuePlanes(geomPlane, valuePlane, AcGePoint3d(0.5, 7, 0)), 1.5, 1e-12);

  const AcDbExtents unit(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 1));
  const AcDbExtents next(AcGePoint3d(1, 1, 1), AcGePoint3d(2, 2, 2));
  const AcDbExtents away(AcGePoint3d(1.5, 0, 0), AcGePoint3d(2, 1, 1));
  // The boxes share just the corner (1,1,1), and touching counts as intersecting. The third box
  // starts at x = 1.5 and leaves a gap.
  EXPECT_TRUE(krv::geom::extendsIntersect(unit, next));
  EXPECT_FALSE(krv::geom::extendsIntersect(unit, away));
  EXPECT_TRUE(krv::geom::extentsContains(unit, unit));
  EXPECT_FALSE(krv::geom::extentsContains(unit, next));
  // Containment has a tolerance: an excess of 1e-10 is accepted, one of 0.001 is not.
  EXPECT_TRUE(krv::geom::extentsContains(unit, AcGePoint3d(1 + 1e-10, 0.5, 0.5)));
  EXPECT_FALSE(krv::geom::extentsContains(unit, AcGePoint3d(1.001, 0.5, 0.5)));
  const AcGeBoundBlock3d b1(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 1)), b2(AcGePoint3d(1, 0, 0), AcGePoint3d(3, 1, 1));
  EXPECT_TRUE(krv::geom::orthoBoundsIntersect(b1, b2));
}

TEST_F(GeomUtilsTest, ColourAndLineTypeLookups)
{
  const int vorm[][2] = {{0, 0}, {1, 7}, {2, 1}, {3, 3}, {4, 5}, {5, 2}, {6, 6}, {7, 4}, {8, 1}, {15, 1}};
  for (const auto& v : vorm)
    EXPECT_EQ(krv_MapColorVormAcad(v[0]), v[1]) << v[0];
  EXPECT_TRUE(AssertionRecorder::raised().empty());
  // The values just outside both ends of the range give colour 0 together with an assertion.
  for (int bad : {16, -1}) {
    AssertionRecorder::raised().clear();
    EXPECT_EQ(krv_MapColorVormAcad(bad), 0);
    EXPECT_TRUE(raised(L"0 <= vorm_color && vorm_color <= 15"));
  }

  // The line-type lookups take no database argument; this drawing is the working one while the
  // variable lives.
  WorkingDrawing drawing;
  AcDbDatabase& db = drawing.db;
  AcDbLinetypeTable* table = nullptr;
  ASSERT_EQ(db.getLinetypeTable(table, AcDb::kForWrite), Acad::eOk);
  auto* dashed = new AcDbLinetypeTableRecord;
  dashed->setName(L"DASHED");
  AcDbObjectId dashedId, continuousId, byLayerId;
  ASSERT_EQ(table->add(dashedId, dashed), Acad::eOk);
  // After add the database owns the record, so it is closed, not deleted. The table is closed too
  // before the lookups, since an object open for write cannot be opened again for read.
  dashed->close();
  table->getAt(L"CONTINUOUS", continuousId);
  table->getAt(L"ByLayer", byLayerId);
  table->close();

  AcDbObjectId id;
  // The lenient lookup translates the German name to DASHED, the strict one does not know it.
  EXPECT_EQ(krvg_getAnyLinetypeIdFromString(CString(L"STRICHLINIE"), id), Acad::eOk);
  EXPECT_EQ(id, dashedId);
  EXPECT_NE(krvg_getLinetypeIdFromString(CString(L"STRICHLINIE"), id), Acad::eOk);
  EXPECT_EQ(krvg_getAnyLinetypeIdFromString(CString(L"dashed"), id), Acad::eOk);
  EXPECT_EQ(id, dashedId);
  // An unknown name also returns eOk, with the continuous type as fallback, so the status does not
  // tell whether the name was found.
  EXPECT_EQ(krvg_getAnyLinetypeIdFromString(CString(L"NO SUCH TYPE"), id), Acad::eOk);
  EXPECT_EQ(id, continuousId);
  EXPECT_EQ(krvg_getAnyLinetypeIdFromString(CString(L"VONLAYER"), id), Acad::eOk);
  EXPECT_EQ(id, byLayerId);

  EXPECT_TRUE(krv::getMaterialId(L"nothing", &db).isNull());
  // A null name is reported, and the result is a null id as for an unknown material.
  EXPECT_TRUE(krv::getMaterialId(nullptr, &db).isNull());
  EXPECT_TRUE(raised(L"name"));
}
