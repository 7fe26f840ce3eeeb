/*
 * Checks calcOutlinePoly(), which shifts the polyline of a view by one bar diameter to get the
 * other face of the bar. The helper offset() builds a barmark and a view from points, shape,
 * mirror flag, bulges and an optional end hook, runs the calculation and returns the resulting
 * vertices. It also leaves the diameter, the source and the target in the fixture, so a test reads
 * those only after calling offset(), and a second call overwrites them. The expected points are
 * written in terms of d, not as fixed numbers.
 */
#include "KRV_CRcBMViewTestSupport.h"

#include "KRV_CHookBarEnd.h"

#include "ge/gearc3d.h"

#include <memory>
#include <vector>

namespace {

struct Pt {
  double x, y;
};

class BMViewPolyOffsetTest : public BMViewDbTest {
protected:
  // The offset polyline of a view through pts, its barmark of that shape.
  std::vector<Pt> offset(std::initializer_list<AcGePoint2d> pts, int shape, int mirrored = 0, bool closed = false,
                         const std::vector<double>& bulges = {}, bool hookAtEnd = false)
  {
    KRV_CExGeoAdds geo;
    geo.setShape(KRV_CNBEnums::ShapeForm(shape));
    geo.m_StDiam = 12.0;
    auto* mark = new KRV_CBarMark(geo, KRV_CExDimAdds(), KRV_CBarEndDefAcad(), 0.5, L"B500B", L"", 0,
                                  KRV_CNBEnums::kNoBlock, nullptr, 1.0, 2.0);
    // The hook has to be set while the barmark is still held by its pointer, before append() puts
    // it into the database.
    if (hookAtEnd) mark->barEndDef().setEnd(std::make_unique<KRV_CAngleHookBarEnd>(KRV_CBarEnd::kRight, 10.0));
    const AcDbObjectId barMark = append(mark);
    std::unique_ptr<KRV_CRcBMView> view(newView(pts));
    for (size_t i = 0; i < bulges.size(); ++i) view->setBulgeAt(static_cast<unsigned int>(i), bulges[i]);
    // The view is gone when offset() returns, so its vertices and bulges are kept here for tests
    // that compare arcs with the source.
    lastSource.reset(Adesk::kFalse, 0);
    for (unsigned int i = 0; i < view->numVerts(); ++i) {
      AcGePoint2d p;
      double b = 0.0;
      view->getPointAt(i, p);
      view->getBulgeAt(i, b);
      lastSource.addVertexAt(i, p, b);
    }
    view->setBarMarkId(barMark);
    view->setMirrorFlag(mirrored);
    view->setClosed(closed);
    KRV_CBarMark* read = openObj<KRV_CBarMark>(barMark, AcDb::kForRead);
    // The barmark gives its diameter in millimetres, the polylines are in metres.
    d = read->getRealDiameter() / 1000.0;
    read->close();
    target.reset(Adesk::kFalse, 0);
    view->calcOutlinePoly(*view, target);
    closedTarget = target.isClosed();
    std::vector<Pt> out;
    for (unsigned int i = 0; i < target.numVerts(); ++i) {
      AcGePoint2d p;
      target.getPointAt(i, p);
      out.push_back({p.x, p.y});
    }
    return out;
  }

  double d = 0.0;
  // Starts as true, so an expectation of false holds only if offset() really stored the state of
  // an open target.
  bool closedTarget = true;
  AcDbPolyline target;
  AcDbPolyline lastSource;
};

void expectPoints(const std::vector<Pt>& got, const std::vector<Pt>& want)
{
  // A differing count ends the comparison here, before the loop could read past the end of the
  // shorter list.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, 1e-9) << "vertex " << i;
    EXPECT_NEAR(got[i].y, want[i].y, 1e-9) << "vertex " << i;
  }
}

}  // namespace

TEST_F(BMViewPolyOffsetTest, AStraightBarIsShiftedLeftUnlessItIsAMirroredA1Or00WithoutHooks)
{
  std::vector<Pt> got = offset({{0, 0}, {10, 0}}, 0);
  ASSERT_GT(d, 0.0);
  expectPoints(got, {{0, d}, {10, d}});
  got = offset({{0, 0}, {10, 0}}, 0, 1);
  expectPoints(got, {{0, d}, {10, d}});
  // For these two shapes the mirror flag turns the shift from +d to -d. Shape 0 above stays at +d
  // either way.
  for (int shape : {17, 22}) {
    SCOPED_TRACE(shape);
    got = offset({{0, 0}, {10, 0}}, shape, 1);
    expectPoints(got, {{0, -d}, {10, -d}});
    got = offset({{0, 0}, {10, 0}}, shape, 0);
    expectPoints(got, {{0, d}, {10, d}});
  }
}

TEST_F(BMViewPolyOffsetTest, TheInnerFaceOfABendLiesOneDiameterInsideBothLegs)
{
  // The side follows the turn: a right bend at (10, 0) puts the corner at (10 - d, -d), a left
  // bend at (10 - d, d). The end points move only square to their own leg.
  std::vector<Pt> got = offset({{0, 0}, {10, 0}, {10, -10}}, 0);
  expectPoints(got, {{0, -d}, {10 - d, -d}, {10 - d, -10}});
  got = offset({{0, 0}, {10, 0}, {10, 10}}, 0);
  expectPoints(got, {{0, d}, {10 - d, d}, {10 - d, 10}});
  EXPECT_FALSE(closedTarget);
}

TEST_F(BMViewPolyOffsetTest, AClosedViewGivesAnOpenOffsetThatRepeatsItsFirstVertex)
{
  // Counter-clockwise square: every corner turns left.
  const std::vector<Pt> got = offset({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 0, 0, true);
  // The four corners move inwards by d in both directions, and the first is written again as the
  // fifth vertex because the target is not closed.
  expectPoints(got, {{d, d}, {10 - d, d}, {10 - d, 10 - d}, {d, 10 - d}, {d, d}});
  EXPECT_FALSE(closedTarget);
}

TEST_F(BMViewPolyOffsetTest, AtAKinkAfterAnArcTheOffsetArcEndsOnTheOffsetLine)
{
  // A chord of 10 with bulge -0.5 is a clockwise arc with a rise of 2.5 and a radius of 6.25. The
  // bend at (10, 0) is a real kink, since the arc arrives steeply and the line leaves level.
  const std::vector<Pt> got = offset({{0, 0}, {10, 0}, {20, 0}}, 0, 0, false, {-0.5});
  ASSERT_EQ(got.size(), 3u);
  AcGeCircArc3d arc;
  ASSERT_EQ(lastSource.getArcSegAt(0, arc), Acad::eOk);
  AcGeCircArc3d inner;
  ASSERT_EQ(target.getArcSegAt(0, inner), Acad::eOk);
  // The offset arc keeps its centre and loses d in radius. Its end is therefore not vertex 1 moved
  // straight down, but the point where the smaller circle meets y = -d, so only y is checked
  // there.
  EXPECT_TRUE(inner.center().isEqualTo(arc.center(), AcGeTol()));
  EXPECT_NEAR(inner.radius(), arc.radius() - d, 1e-7);
  EXPECT_NEAR(got[1].y, -d, 1e-9);
  EXPECT_NEAR(got[2].x, 20.0, 1e-9);
  EXPECT_NEAR(got[2].y, -d, 1e-9);
}

TEST_F(BMViewPolyOffsetTest, AStraightVertexBeforeAnEndHookIsOffsetToTheRight)
{
  const std::vector<Pt> plain = offset({{0, 0}, {5, 0}, {10, 0}}, 0);
  expectPoints(plain, {{0, d}, {5, d}, {10, d}});
  // Before the last vertex, with a hook at the end: the other side.
  const std::vector<Pt> got = offset({{0, 0}, {5, 0}, {10, 0}}, 0, 0, false, {}, true);
  // Only the vertex next to the hook is checked: it changes from (5, d) to (5, -d), although the
  // three source points are the same as before.
  ASSERT_EQ(got.size(), 3u);
  EXPECT_NEAR(got[1].x, 5.0, 1e-9);
  EXPECT_NEAR(got[1].y, -d, 1e-9);
}
