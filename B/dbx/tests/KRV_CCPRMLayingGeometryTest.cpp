// What a detail-frame laying derives from its polyline: group line, width
// outline, length, direction and displayed text.
#include "KRV_CCPRMLaying.h"

#include "KRV_CCPRMFrame.h"
#include "KRV_CCPRMTestSupport.h"

#include "KRV_CDrawScaler.h"
#include "KRV_CMultiplArea.h"
#include "KRV_CRegion.h"

#include "ge/gearc3d.h"

#include <cmath>
#include <memory>

namespace {

constexpr double kPi = 3.141592653589793;

// The bulge belongs to the first vertex and shapes the segment to the second. The laying is in no
// drawing, so the pointer owns it; a test that appends it has to release it first.
std::unique_ptr<KRV_CCPRMLaying> laying(AcGePoint2d from, AcGePoint2d to, double bulge = 0.0,
                                        AcDbObjectId frame = AcDbObjectId::kNull, int temporary = 0)
{
  auto l = std::make_unique<KRV_CCPRMLaying>(frame, temporary, 0.0);
  l->addVertexAt(0, from, bulge);
  l->addVertexAt(1, to);
  return l;
}

std::vector<AcGePoint3d> pointsOf(const AcDbPolyline& p)
{
  // The vector gets its size first because each point is written into its place; a polyline
  // without vertices gives an empty vector.
  std::vector<AcGePoint3d> points(p.numVerts());
  for (unsigned int i = 0; i < p.numVerts(); ++i) p.getPointAt(i, points[i]);
  return points;
}

void expectNear(const AcGePoint3d& actual, const AcGePoint3d& expected, const char* what)
{
  EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-9) << what;
}

class CPRMLayingGeometryTest : public RcBaseDbTest {
protected:
  void SetUp() override
  {
    RcBaseDbTest::SetUp();
    registerCPRMClasses();
  }
  AcDbObjectId addFrame(const wchar_t* detail)
  {
    AcDbPolyline outline;
    outline.addVertexAt(0, AcGePoint2d(-1, -1));
    outline.addVertexAt(1, AcGePoint2d(20, -1));
    outline.addVertexAt(2, AcGePoint2d(20, 9));
    return append(new KRV_CCPRMFrame(outline, detail));
  }
};

}  // namespace

TEST_F(CPRMLayingGeometryTest, StraightLayingHasItsGroupLineOnTheLeftAndItsOutlineOnTheRight)
{
  auto l = laying({0, 0}, {10, 0});
  l->setDist2Groupline(2.0);
  l->setLayingWidth(1.0);
  AcDbPolyline group;
  ASSERT_EQ(l->getGroupline(group), 1);
  const std::vector<AcGePoint3d> g = pointsOf(group);
  ASSERT_EQ(g.size(), 2u);
  // Seen along the laying, from x=0 to x=10, left is +y: the distance of 2 puts the group line at
  // y=2, while the width of 1 goes to the other side, to y=-1.
  expectNear(g[0], AcGePoint3d(0, 2, 0), "group start");
  expectNear(g[1], AcGePoint3d(10, 2, 0), "group end");
  AcGePoint3d pts[4];
  ASSERT_EQ(l->getAdditionalLayingPts(pts, group), 1);
  // The four points start on the laying, go out by the width, run along to its end and come back
  // to it, so the first and the last are the laying's own ends.
  const AcGePoint3d outline[4] = {{0, 0, 0}, {0, -1, 0}, {10, -1, 0}, {10, 0, 0}};
  for (int i = 0; i < 4; ++i) expectNear(pts[i], outline[i], "outline");

  // Running the other way puts both on the other side.
  auto back = laying({10, 0}, {0, 0});
  back->setDist2Groupline(2.0);
  AcDbPolyline backGroup;
  ASSERT_EQ(back->getGroupline(backGroup), 1);
  // Left of a laying that runs towards -x is -y, hence (10,-2) for its start.
  expectNear(pointsOf(backGroup)[0], AcGePoint3d(10, -2, 0), "reversed");
}

TEST_F(CPRMLayingGeometryTest, ArcLayingHasAConcentricGroupArcAndNoOutline)
{
  // A half circle of radius 3 about (3,0), counter-clockwise from (0,0).
  auto l = laying({0, 0}, {6, 0}, -1.0);
  l->setDist2Groupline(5.0);
  AcDbPolyline group;
  ASSERT_EQ(l->getGroupline(group), 1);
  ASSERT_EQ(group.numVerts(), 2u);
  ASSERT_EQ(group.segType(0), AcDbPolyline::kArc);
  AcGeCircArc3d arc;
  ASSERT_EQ(group.getArcSegAt(0, arc), Acad::eOk);
  // For an arc the distance is the radius of the group arc itself, measured from the common
  // centre: 5 gives radius 5, not 3 + 5 = 8.
  EXPECT_NEAR(arc.radius(), 5.0, 1e-9);
  expectNear(arc.center(), AcGePoint3d(3, 0, 0), "centre");
  double bulge = 0.0;
  group.getBulgeAt(0, bulge);
  // The bulge is taken over exactly, so the group arc spans the same angle in the same sense as
  // the laying.
  EXPECT_EQ(bulge, -1.0);
  AcGePoint3d pts[4];
  EXPECT_EQ(l->getAdditionalLayingPts(pts, group), 0);
}

TEST_F(CPRMLayingGeometryTest, LayingWithoutLengthHasAGroupLineOnlyWhileItShowsItsLength)
{
  // Both vertices coincide, so there is no direction from which a side could be derived.
  auto l = laying({4, 4}, {4, 4});
  l->setDisplayLength(0);
  AcDbPolyline none;
  EXPECT_EQ(l->getGroupline(none), 0);
  EXPECT_EQ(none.numVerts(), 0u);
  l->setDisplayLength(1);
  AcDbPolyline one;
  ASSERT_EQ(l->getGroupline(one), 1);
  // One vertex instead of two; code that uses a group line can't rely on there being a segment in
  // it.
  ASSERT_EQ(one.numVerts(), 1u);
  expectNear(pointsOf(one)[0], AcGePoint3d(4, 4, 0), "start");
  // Its outline lies on the laying.
  l->setLayingWidth(2.0);
  AcGePoint3d pts[4];
  EXPECT_EQ(l->getAdditionalLayingPts(pts, one), 1);
  // The width of 2 has no direction to go in, so all four points fall on the laying, yet the call
  // still reports an outline with 1.
  for (const AcGePoint3d& p : pts) expectNear(p, AcGePoint3d(4, 4, 0), "degenerate outline");
}

TEST_F(CPRMLayingGeometryTest, LengthAndStoredLength)
{
  auto l = laying({0, 0}, {3, 4});
  EXPECT_NEAR(l->getLength(0, 0), 5.0, 1e-12);
  // The first argument asks for the multiplier areas to be applied; this laying lies in none, so
  // the result is the same 5 of the 3-4-5 triangle.
  EXPECT_NEAR(l->getLength(1, 1), 5.0, 1e-12);
  auto arc = laying({0, 0}, {6, 0}, 1.0);
  EXPECT_NEAR(arc->getLength(0, 1), 3 * kPi, 1e-9);
  auto point = laying({1, 1}, {1, 1});
  point->setLengthOnly(4.25);
  EXPECT_EQ(point->getLength(0, 0), 0.0);
  // The second argument lets the stored length stand in where the polyline measures nothing. With
  // 0 the measured zero is returned as it is.
  EXPECT_EQ(point->getLength(0, 1), 4.25);
}

TEST_F(CPRMLayingGeometryTest, DirectionAngle)
{
  struct Case {
    AcGePoint2d from, to;
    double angle;
  };
  // Angles run from 0 up to a full turn, so straight down is 1.5 pi and not -pi/2.
  for (const Case& c : {Case{{0, 0}, {5, 0}, 0.0}, Case{{0, 0}, {0, 5}, kPi / 2}, Case{{5, 0}, {0, 0}, kPi},
                        Case{{0, 5}, {0, 0}, 1.5 * kPi}}) {
    auto l = laying(c.from, c.to);
    EXPECT_NEAR(l->getAngle(0, 0.5), c.angle, 1e-12);
    EXPECT_NEAR(l->getAngle(1, 0.5), c.angle, 1e-12);
  }
  // The second argument may exceed the length of the laying, here 7 against 5, and a straight
  // laying still gives its direction.
  EXPECT_EQ(laying({0, 0}, {5, 0})->getAngle(0, 7.0), 0.0);
}

TEST_F(CPRMLayingGeometryTest, DisplayedText)
{
  const AcDbObjectId frame = addFrame(L"D3");
  struct Case {
    const char* what;
    AcGePoint2d to;
    int display;
    int temporary;
    AcDbObjectId frame;
    const wchar_t* text;
  };
  // The detail comes from the frame and stays empty for a temporary laying, even one with a valid
  // frame id, and for an id that is null or opens as something else; the separator is written all
  // the same. A laying that measures nothing shows its stored length although display is off. The
  // limit of reach lies between 1e15, which is written, and 1e17, which is dropped together with
  // the unit.
  const Case cases[] = {
      {"length shown", {12.5, 0}, 1, 0, frame, L"D3, 12.50 lfdm"},
      {"length not shown", {3.456, 0}, 0, 0, frame, L"D3"},
      {"nothing measured", {0, 0}, 0, 0, frame, L"D3, 4.25 lfdm"},
      {"temporary", {12.5, 0}, 1, 1, frame, L", 12.50 lfdm"},
      {"no frame", {12.5, 0}, 1, 0, AcDbObjectId::kNull, L", 12.50 lfdm"},
      {"not a frame", {12.5, 0}, 1, 0, addPoint(), L", 12.50 lfdm"},
      // A length beyond the drawing's reach is left out; one within it is
      // written whole.
      {"beyond reach", {1e308, 0}, 1, 0, frame, L"D3"},
      {"far beyond reach", {-1e21, 0}, 1, 0, frame, L"D3"},
      {"just beyond reach", {1e17, 0}, 1, 0, frame, L"D3"},
      {"within reach", {1e15, 0}, 1, 0, frame, L"D3, 1000000000000000.00 lfdm"},
  };
  for (const Case& c : cases) {
    auto l = laying({0, 0}, c.to, 0.0, c.frame, c.temporary);
    l->setDisplayLength(c.display);
    // Set for each case, so the rows with a measured length also show that the stored 4.25 does
    // not replace it.
    l->setLengthOnly(4.25);
    EXPECT_EQ(l->getText2Display(), CString(c.text)) << c.what;
  }
}

TEST_F(CPRMLayingGeometryTest, MultiplierAreaAtTheStartMultipliesTheLength)
{
  // The area classes have to be registered, and the class hierarchy rebuilt after that, before an
  // area can be created and appended.
  KRV_CRegion::rxInit();
  KRV_CMultiplArea::rxInit();
  acrxBuildClassHierarchy();
  // Areas are given in the drawing's scaled units.
  const AcGeMatrix3d& scale = KRV_CDrawScaler::getScaleMatrix();
  const AcGePoint3d lo = AcGePoint3d(-1, -1, 0).transformBy(scale), hi = AcGePoint3d(1, 1, 0).transformBy(scale);
  const AcGePoint3d lo2 = AcGePoint3d(19, -1, 0).transformBy(scale), hi2 = AcGePoint3d(21, 1, 0).transformBy(scale);
  // The inner append puts the area into the drawing, the outer one puts its id into the list that
  // the length calculation looks through.
  get_MultiplList().append(append(new KRV_CMultiplArea(AcGePoint2d(lo.x, lo.y), AcGePoint2d(hi.x, hi.y), 2, 0)));
  get_MultiplList().append(append(new KRV_CMultiplArea(AcGePoint2d(lo2.x, lo2.y), AcGePoint2d(hi2.x, hi2.y), 0, 0)));
  auto inArea = laying({0, 0}, {10, 0});
  auto inZeroArea = laying({20, 0}, {30, 0});
  inZeroArea->setLengthOnly(4.0);
  AcDbObject* obj = nullptr;
  // Appending passes ownership to the drawing, hence the release.
  ASSERT_EQ(acdbOpenAcDbObject(obj, append(inArea.release()), AcDb::kForRead), Acad::eOk);
  const KRV_CCPRMLaying* doubled = KRV_CCPRMLaying::cast(obj);
  // The start (0,0) lies in the area with factor 2, so 10 becomes 20. The end (10,0) lies outside
  // it, and without the first argument the area is ignored.
  EXPECT_NEAR(doubled->getLength(1, 1), 20.0, 1e-9);
  EXPECT_NEAR(doubled->getLength(0, 1), 10.0, 1e-9);
  obj->close();
  ASSERT_EQ(acdbOpenAcDbObject(obj, append(inZeroArea.release()), AcDb::kForRead), Acad::eOk);
  const KRV_CCPRMLaying* none = KRV_CCPRMLaying::cast(obj);
  // The factor 0 gives 10 * 0 = 0, and this zero stands: the stored length of 4 steps in for a
  // laying that measures nothing, not for one multiplied away.
  EXPECT_EQ(none->getLength(1, 1), 0.0);
  EXPECT_NEAR(none->getLength(0, 1), 10.0, 1e-9);
  obj->close();
  // The ids belong to this test's drawing and must not stay in the list after it.
  get_MultiplList().removeAll();
}
