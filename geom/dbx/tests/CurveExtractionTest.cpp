// Breaking entities down into simple curves, from single entities and from
// drawing ids, building one chain from an entity, and recognising circles
// and rectangles in region outlines.
#include "AssertionRecorder.h"
#include "GeomCurveTestUtil.h"
#include "geomConvert.h"
#include "geomUtils.h"

#include "db/dbarc.h"
#include "db/dbblkref.h"
#include "db/dbcircle.h"
#include "db/dbdatabase.h"
#include "db/dbellipse.h"
#include "db/dbhostapp.h"
#include "db/dbline.h"
#include "db/dbopen.h"
#include "db/dbpline.h"
#include "db/dbpoly3d.h"
#include "db/dbregion.h"
#include "db/dbspline.h"
#include "db/dbsymtb.h"
#include "db/dbtext.h"

#include <cmath>
#include <memory>

using krv::geom::CurveList;
using krv::geom::KRV_SegmentedCurve;
using namespace geomtest;

namespace {

const double kPi = std::acos(-1.0);

// A bulge belongs to the segment that starts at its vertex, and is the tangent of a quarter of the
// arc's angle: 0 is straight, 1 a half circle. If there are fewer bulges than points, the
// remaining vertices get 0.
std::unique_ptr<AcDbPolyline> polyline(std::initializer_list<AcGePoint2d> points, bool closed,
                                       std::initializer_list<double> bulges = {})
{
  auto pl = std::make_unique<AcDbPolyline>();
  unsigned int i = 0;
  auto b = bulges.begin();
  for (const AcGePoint2d& p : points) {
    pl->addVertexAt(i++, p, b != bulges.end() ? *b : 0.0);
    if (b != bulges.end())
      ++b;
  }
  pl->setClosed(closed);
  return pl;
}

// Builds one region from a closed outline and hands it to the caller as owner. The checks are
// EXPECT macros because the ASSERT ones return without a value, which a function with a result
// does not allow; hence the null pointer when no region came out.
std::unique_ptr<AcDbRegion> regionOf(const AcDbEntity& outline)
{
  AcDbVoidPtrArray curves, regions;
  // The array holds plain void pointers, so the const has to be cast away to put the outline in.
  curves.append(const_cast<AcDbEntity*>(&outline));
  EXPECT_EQ(AcDbRegion::createFromCurves(curves, regions), Acad::eOk);
  EXPECT_EQ(regions.length(), 1);
  return std::unique_ptr<AcDbRegion>(regions.isEmpty() ? nullptr : static_cast<AcDbRegion*>(regions[0]));
}

class CurveExtractionTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { registerClasses(); }
  AssertionRecorder recorder;
};

}  // namespace

TEST_F(CurveExtractionTest, ThreeDimensionalPolylines)
{
  AcGePoint3dArray points;
  for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), AcGePoint3d(10, 5, 0)})
    points.append(p);
  AcDb3dPolyline simple(AcDb::k3dSimplePoly, points, false);
  CurveList curves;
  EXPECT_TRUE(krv::geom::extractCurves(&simple, curves));
  // Three points give three lines although the polyline is created with false for closed: the last
  // line runs from the third point back to the first, as the next checks confirm.
  ASSERT_EQ(curves.size(), 3u);
  AcGePoint3d s, e;
  curves[2]->getStartPoint(s);
  curves[2]->getEndPoint(e);
  expectPoint(s, {10, 5, 0});
  expectPoint(e, {0, 0, 0});
  EXPECT_TRUE(AcDbLine::cast(curves[2].get()));

  // A spline-fitted polyline gives one cubic spline through its points instead of separate lines.
  AcDb3dPolyline fitted(AcDb::k3dCubicSplinePoly, points, false);
  // Cleared so that the counts that follow refer to the next call alone.
  curves.clear();
  EXPECT_TRUE(krv::geom::extractCurves(&fitted, curves));
  ASSERT_EQ(curves.size(), 1u);
  const AcDbSpline* spline = AcDbSpline::cast(curves[0].get());
  ASSERT_TRUE(spline);
  EXPECT_EQ(spline->degree(), 3);
  EXPECT_NEAR(spline->fitTolerance(), 0.0001, 1e-12);
  EXPECT_EQ(spline->numFitPoints(), 3);

  AcGePoint3dArray one;
  one.append(AcGePoint3d(1, 1, 1));
  // One vertex has no segment. That counts as success with an empty list, not as failure.
  AcDb3dPolyline lonely(AcDb::k3dSimplePoly, one, false);
  curves.clear();
  EXPECT_TRUE(krv::geom::extractCurves(&lonely, curves));
  EXPECT_TRUE(curves.empty());
}

TEST_F(CurveExtractionTest, PolylinesEllipsesAndOtherCurves)
{
  // The bulges are listed by start vertex: the side from (0,0) is straight, and the one from
  // (10,0) to (10,10) has bulge 0.5, an arc of about 106 degrees.
  const auto pl = polyline({{0, 0}, {10, 0}, {10, 10}}, false, {0.0, 0.5});
  CurveList curves;
  krv::geom::extractCurves(pl.get(), curves);
  ASSERT_EQ(curves.size(), 2u);
  EXPECT_TRUE(AcDbLine::cast(curves[0].get()));
  EXPECT_TRUE(AcDbArc::cast(curves[1].get()));

  AcDbEllipse ellipse(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d(4, 0, 0), 0.5);
  curves.clear();
  krv::geom::extractCurves(&ellipse, curves);
  ASSERT_EQ(curves.size(), 1u);
  const AcDbSpline* spline = AcDbSpline::cast(curves[0].get());
  ASSERT_TRUE(spline);
  AcGePoint3d p;
  spline->getStartPoint(p);
  // The half axis given is (4,0,0), so the spline has to begin at that end of the ellipse.
  expectPoint(p, {4, 0, 0}, 1e-6);
  // The spline runs through the approximation: a point at a quarter lies on
  // the ellipse within the approximation's tolerance.
  AcGePoint3d onEllipse;
  ellipse.getClosestPointTo(p, onEllipse);
  EXPECT_LT(p.distanceTo(onEllipse), 1e-6);

  // A segmented curve gives copies of its segments' curves.
  KRV_SegmentedCurve chain;
  chain.appendSegment(KRV_SegmentedCurve::createSegment(boost::shared_ptr<AcDbCurve>(new AcDbLine({0, 0, 0}, {1, 0, 0}))), 0);
  chain.appendSegment(KRV_SegmentedCurve::createSegment(boost::shared_ptr<AcDbCurve>(new AcDbLine({1, 0, 0}, {1, 1, 0}))), 0);
  curves.clear();
  krv::geom::extractCurves(&chain, curves);
  ASSERT_EQ(curves.size(), 2u);
  // Different addresses show that the caller gets objects of its own, apart from those the chain
  // holds.
  EXPECT_NE(curves[0].get(), chain.getSegmentAt(0)->getCurve());
  EXPECT_TRUE(AcDbLine::cast(curves[1].get()));
}

TEST_F(CurveExtractionTest, FromDrawingIds)
{
  WorkingDrawing drawing;
  AcDbDatabase& db = drawing.db;
  // Adds an entity to model space and returns its id. Once appended, the entity belongs to the
  // database and is closed, not deleted. The block record has to be closed as well, or the next
  // call could not open it for writing.
  auto append = [&](AcDbEntity* entity) {
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(acdbOpenObject(space, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
    entity->close();
    space->close();
    return id;
  };
  const AcDbObjectId line = append(new AcDbLine({0, 0, 0}, {5, 0, 0}));
  const AcDbObjectId text = append(new AcDbText({0, 0, 0}, L"no curve"));
  const AcDbObjectId arc = append(new AcDbArc({0, 0, 0}, 2.0, 0.0, kPi));
  // release() gives up the smart pointer's ownership because the database takes the polyline over.
  // Its second side, from (9,0) to (9,4), has bulge 1 and is a half circle.
  const AcDbObjectId pline = append(polyline({{5, 0}, {9, 0}, {9, 4}}, false, {0.0, 1.0}).release());

  // A block "LT" of a line and a text, and a reference of it.
  auto* block = new AcDbBlockTableRecord();
  block->setName(L"LT");
  AcDbBlockTable* blocks = nullptr;
  ASSERT_EQ(acdbOpenObject(blocks, db.blockTableId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId blockId;
  // The record has to be in the table before it can be given entities in the database; it stays
  // open for writing until its own close below.
  ASSERT_EQ(blocks->add(blockId, block), Acad::eOk);
  blocks->close();
  auto* inner = new AcDbLine({0, 0, 0}, {1, 0, 0});
  block->appendAcDbEntity(inner);
  inner->close();
  auto* label = new AcDbText({0, 1, 0}, L"t");
  block->appendAcDbEntity(label);
  label->close();
  block->close();
  const AcDbObjectId ref = append(new AcDbBlockReference(AcGePoint3d(5, 5, 0), blockId));

  CurveList curves;
  AcDbObjectIdArray ids;
  ids.append(line);
  ids.append(ref);
  ids.append(arc);
  // The text inside the block cannot become a curve, which makes the whole call fail. Curves
  // collected up to then stay in the list, so false does not mean that it is empty.
  EXPECT_FALSE(krv::geom::extractCurves(ids, curves));
  ASSERT_EQ(curves.size(), 2u);  // the line and the block's line; the arc is not reached
  AcGePoint3d start;
  curves[1]->getStartPoint(start);
  // The block's line starts at (0,0,0) in the block, and the reference stands at (5,5,0). The
  // result must therefore be in drawing coordinates, not in those of the block.
  expectPoint(start, {5, 5, 0});
  curves.clear();
  ids.removeAll();
  ids.append(text);
  EXPECT_FALSE(krv::geom::extractCurves(ids, curves));
  EXPECT_TRUE(curves.empty());

  std::deque<boost::shared_ptr<krv::geom::KRV_GeomCurve>> segments;
  AcDbObjectIdArray curveIds;
  curveIds.append(line);
  curveIds.append(pline);
  EXPECT_TRUE(krv::geom::extractSegmentsFromCurves(curveIds, segments));
  // One segment from the line and two from the polyline, in the order of the ids.
  ASSERT_EQ(segments.size(), 3u);
  EXPECT_EQ(segments[0]->getCurveType(), krv::geom::CT_LINE);
  EXPECT_EQ(segments[1]->getCurveType(), krv::geom::CT_LINE);
  EXPECT_EQ(segments[2]->getCurveType(), krv::geom::CT_ARC);
  // A failing call leaves the segments gathered earlier in place, which is why the count is still
  // 3.
  EXPECT_FALSE(krv::geom::extractSegmentsFromCurve(text, segments));
  EXPECT_EQ(segments.size(), 3u);

  std::map<AcDbObjectId, CurveList> byId;
  // This overload sorts the curves by the id they came from, so the same three appear as one and
  // two.
  EXPECT_TRUE(krv::geom::extractCurves(curveIds, byId));
  EXPECT_EQ(byId[line].size(), 1u);
  EXPECT_EQ(byId[pline].size(), 2u);

  // An erased object first: false at once, nothing appended.
  AcDbEntity* doomed = nullptr;
  ASSERT_EQ(acdbOpenObject(doomed, arc, AcDb::kForWrite), Acad::eOk);
  // Erased this late because the checks above still need the arc.
  doomed->erase();
  doomed->close();
  AcDbObjectIdArray erasedFirst;
  erasedFirst.append(arc);
  // The line would give a curve if the call went on past the erased arc, so the empty list below
  // proves that it stopped.
  erasedFirst.append(line);
  curves.clear();
  EXPECT_FALSE(krv::geom::extractCurves(erasedFirst, curves));
  EXPECT_TRUE(curves.empty());
}

TEST_F(CurveExtractionTest, ChainsCirclesAndRectangles)
{
  // A closed 4 by 3 outline, used for the chain, for the region and again for createRegion at the
  // end.
  const auto rect = polyline({{0, 0}, {4, 0}, {4, 3}, {0, 3}}, true);
  KRV_SegmentedCurve chain;
  krv::geom::fromEntity(*rect, chain);
  EXPECT_EQ(chain.getSegmentCount(), 4u);
  EXPECT_TRUE(chain.isClosed());

  const auto rectRegion = regionOf(*rect);
  ASSERT_TRUE(rectRegion);
  AcGeVector2d size;
  AcGeVector3d x, y;
  ASSERT_TRUE(krv::geom::getRectangle(*rectRegion, size, x, y));
  // The region's outline may start at any side: size.x belongs to x.
  const bool alongX = x.isParallelTo(AcGeVector3d::kXAxis);
  EXPECT_TRUE(alongX || x.isParallelTo(AcGeVector3d::kYAxis));
  EXPECT_TRUE(x.isPerpendicularTo(y));
  // Either side may come first, so the expected lengths change places with the axes: x along the
  // drawing's X axis goes with 4, otherwise with 3.
  EXPECT_NEAR(size.x, alongX ? 4.0 : 3.0, 1e-9);
  EXPECT_NEAR(size.y, alongX ? 3.0 : 4.0, 1e-9);
  double radius = 0;
  // The corners of the rectangle are all 2.5 from its centre, and still it must not pass as a
  // circle. The null pointers stand for results that are not wanted.
  EXPECT_FALSE(krv::geom::getCircle(*rectRegion, radius, nullptr, nullptr));

  // Four sides with one parallel pair but no right angle, so counting sides is not enough to pass
  // as a rectangle.
  const auto trapezoid = regionOf(*polyline({{0, 0}, {6, 0}, {4, 3}, {1, 3}}, true));
  EXPECT_FALSE(krv::geom::getRectangle(*trapezoid, size, x, y));

  AcDbPolyline hexagon;
  // The corners lie at steps of 60 degrees on a circle of radius 2. This regular hexagon is
  // expected to be recognised as a circle through its corners.
  for (unsigned int i = 0; i < 6; ++i)
    hexagon.addVertexAt(i, AcGePoint2d(2 * std::cos(i * kPi / 3), 2 * std::sin(i * kPi / 3)));
  hexagon.setClosed(true);
  // Starts far from the expected origin, so a call that leaves centre untouched would fail the
  // check.
  AcGePoint3d centre(9, 9, 9);
  ASSERT_TRUE(krv::geom::getCircle(*regionOf(hexagon), radius, &centre, nullptr));
  EXPECT_NEAR(radius, 2.0, 1e-9);
  expectPoint(centre, {0, 0, 0}, 1e-9);

  AcDbCircle circle(AcGePoint3d(1, 2, 0), AcGeVector3d::kZAxis, 3.0);
  AcGeVector3d normal;
  ASSERT_TRUE(krv::geom::getCircle(*regionOf(circle), radius, &centre, &normal));
  EXPECT_NEAR(radius, 3.0, 1e-9);
  expectPoint(centre, {1, 2, 0}, 1e-9);

  // A region from a closed polyline; none from a circle, which does not explode.
  std::unique_ptr<AcDbRegion> made(krv::geom::createRegion(*rect));
  EXPECT_TRUE(made);
  EXPECT_EQ(krv::geom::createRegion(circle), nullptr);
}
