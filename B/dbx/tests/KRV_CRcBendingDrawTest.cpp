// The bending symbol on a view: the roll centre of a bend, the corner kept
// to one with a leg after it, the circle with its diameter and arrowheads,
// and the diameter text.
#include "KRV_CAdditionsViewTestSupport.h"

#include "KRV_CMeshStyle.h"
#include "KRV_CStyleSub.h"

#include "gi/gidraw.h"
#include "gi/girecorder.h"

#include <cmath>
#include <memory>
#include <variant>

namespace {

// Checks where a bending symbol places its roll centre and what it draws, using one L-shaped bar
// on a view. SetUp builds a bar mark of 20 mm diameter and a StyledView with three vertices, and
// the view points to the fixture's own bar mark and style. Each test builds symbols from the
// view's id, a corner index and a roll factor. Tests that alter the view open it for write and
// close it again before they query the symbol. Drawing goes to a recorder, whose display list is
// then searched for arcs, polylines and texts.
class BendingDrawTest : public AdditionsViewDbTest {
protected:
  void SetUp() override
  {
    AdditionsViewDbTest::SetUp();
    KRV_CExGeoAdds geo;
    geo.m_StDiam = 20.0;
    barMark = std::make_unique<KRV_CBarMark>(geo, KRV_CExDimAdds(), KRV_CBarEndDefAcad(), 0.5, L"B500B", L"", 0,
                                             KRV_CNBEnums::kNoBlock, nullptr, 1.0, 2.0);
    // An L-shaped bar: (0,0) - (4,0) - (4,3).
    auto* view = new StyledView();
    while (view->numVerts() > 0) view->removeVertexAt(0);
    // The loop before this has emptied the view, so these three points are its whole contour and
    // corner 1 is the bend at (4,0), the one corner with a leg on both sides.
    view->addVertexAt(0, AcGePoint2d(0, 0));
    view->addVertexAt(1, AcGePoint2d(4, 0));
    view->addVertexAt(2, AcGePoint2d(4, 3));
    // Raw pointers to members of the fixture: the view does not own them, so both must outlive it.
    view->barMark = barMark.get();
    view->style = &style;
    viewId = append(view);
  }
  void TearDown() override
  {
    // The base clears up first, because the view still points to the bar mark; freeing the mark
    // before that would leave the view with a dangling pointer.
    AdditionsViewDbTest::TearDown();
    barMark.reset();
  }

  std::unique_ptr<KRV_CBarMark> barMark;
  KRV_CRcStyle style;
  AcDbObjectId viewId;
};

}  // namespace

TEST_F(BendingDrawTest, TheRollCentreLiesInsideTheBendAtTheRollRadius)
{
  // Factor 4 on a bar of 20 mm: a roll radius of 0.04 from both legs.
  KRV_CRcBending bending(viewId, 1, AcGePoint3d(), 0.0, 4.0);
  AcGePoint3d vertex;
  // The roll diameter is factor times bar diameter, 4 * 20 = 80 mm, so the radius is 40 mm or 0.04
  // drawing units. From the corner (4,0) the centre lies 0.04 back along the first leg and 0.04 up
  // the second, which gives (3.96, 0.04).
  const AcGePoint3d centre = bending.getPtMiddle(nullptr, vertex, nullptr);
  EXPECT_TRUE(vertex.isEqualTo(AcGePoint3d(4, 0, 0)));
  EXPECT_TRUE(centre.isEqualTo(AcGePoint3d(3.96, 0.04, 0))) << centre.x << " " << centre.y;

  // The view's size correction and scale move the centre further out.
  StyledView* view = dynamic_cast<StyledView*>(openAs<KRV_CViewObject>(viewId, AcDb::kForWrite));
  ASSERT_NE(view, nullptr);
  view->setNmCorrect(2.0);
  view->scale = 0.5;
  view->close();
  EXPECT_TRUE(bending.getPtMiddle(nullptr, vertex, nullptr).isEqualTo(AcGePoint3d(3.96, 0.04, 0)));
}

TEST_F(BendingDrawTest, AThreeDimensionalBendHasItsOwnPlane)
{
  // The bend of the L standing upright: x, then z.
  StyledView* view = dynamic_cast<StyledView*>(openAs<KRV_CViewObject>(viewId, AcDb::kForWrite));
  ASSERT_NE(view, nullptr);
  AcGePoint3dArray points;
  points.append(AcGePoint3d(0, 0, 0));
  points.append(AcGePoint3d(4, 0, 0));
  points.append(AcGePoint3d(4, 0, 3));
  // The flag and the spatial points are set together. The flat vertices from SetUp remain, but the
  // expected plane can come only from bar3d, whose second leg runs along z.
  view->is3DBar = 1;
  view->bar3d = AcGePolyline3d(points);
  view->close();

  const KRV_CRcBending bending(viewId, 1, AcGePoint3d(), 0.0, 4.0);
  AcGePoint3d vertex;
  AcGeVector3d normal;
  const AcGePoint3d centre = bending.getPtMiddle3D(nullptr, vertex, normal, nullptr);
  EXPECT_TRUE(vertex.isEqualTo(AcGePoint3d(4, 0, 0)));
  // The normal is the cross product of the leg directions in bar order: (1,0,0) x (0,0,1) =
  // (0,-1,0). Swapping the legs would flip its sign.
  EXPECT_TRUE(normal.isEqualTo(AcGeVector3d(0, -1, 0))) << normal.x << " " << normal.y << " " << normal.z;
  EXPECT_TRUE(centre.isEqualTo(AcGePoint3d(3.96, 0, 0.04))) << centre.x << " " << centre.y << " " << centre.z;

  // The last point has no neighbour after it: the point itself.
  const KRV_CRcBending last(viewId, 2, AcGePoint3d(), 0.0, 4.0);
  // Unlike getPtMiddle, which falls back to an earlier corner, the spatial query answers for the
  // corner it was given.
  EXPECT_TRUE(last.getPtMiddle3D(nullptr, vertex, normal, nullptr).isEqualTo(AcGePoint3d(4, 0, 3)));
}

TEST_F(BendingDrawTest, ACornerWithoutALegAfterItIsLoweredForGood)
{
  // With three points the highest corner that has a leg after it is 1. Corner 2 is the last point
  // and 5 lies beyond the end; both must come down to 1.
  for (const Adesk::Int16 corner : {2, 5}) {
    KRV_CRcBending bending(viewId, corner, AcGePoint3d(), 0.0, 4.0);
    AcGePoint3d vertex;
    // Called for its side effect: the lowered corner is stored in the symbol, so getVertex reports
    // 1 afterwards.
    bending.getPtMiddle(nullptr, vertex, nullptr);
    EXPECT_EQ(bending.getVertex(), 1) << corner;
    EXPECT_TRUE(vertex.isEqualTo(AcGePoint3d(4, 0, 0)));
  }
}

TEST_F(BendingDrawTest, TheSymbolIsACircleWithADiameterAndTwoArrowheads)
{
  KRV_CRcBending bending(viewId, 1, AcGePoint3d(), 0.0, 4.0);
  plat::gi::Recorder recorder;
  const AcGePoint3d centre(1, 1, 0);
  EXPECT_EQ(bending.cDrawBendingSym(&recorder.worldDraw(), centre, AcGeVector3d::kZAxis, nullptr), 0);
  int circles = 0;
  std::vector<std::vector<AcGePoint3d>> lines;
  for (const plat::gi::DisplayEntry& entry : recorder.displayList()) {
    if (const auto* arc = std::get_if<plat::gi::Arc>(&entry.primitive)) {
      ++circles;
      EXPECT_TRUE(arc->center.isEqualTo(centre));
      EXPECT_NEAR(arc->major.length(), 0.04, 1e-12);
    }
    if (const auto* line = std::get_if<plat::gi::Polyline>(&entry.primitive)) lines.push_back(line->points);
  }
  EXPECT_EQ(circles, 1);
  ASSERT_EQ(lines.size(), 5u);
  // The diameter at 45 degrees to the UCS x axis, its ends on the circle.
  const double q = 0.04 / std::sqrt(2.0);
  EXPECT_TRUE(lines[0][0].isEqualTo(AcGePoint3d(1 + q, 1 + q, 0)));
  EXPECT_TRUE(lines[0][1].isEqualTo(AcGePoint3d(1 - q, 1 - q, 0)));
  // Two strokes at each end.
  for (std::size_t i = 1; i < 5; ++i) EXPECT_TRUE(lines[i][0].isEqualTo(lines[0][i <= 2 ? 0 : 1])) << i;

  // Nothing on a view without scale.
  StyledView* view = dynamic_cast<StyledView*>(openAs<KRV_CViewObject>(viewId, AcDb::kForWrite));
  ASSERT_NE(view, nullptr);
  // The same symbol is drawn again, so it has to read the scale from the view at drawing time and
  // not keep an earlier one.
  view->scale = 0.0;
  view->close();
  plat::gi::Recorder none;
  bending.cDrawBendingSym(&none.worldDraw(), centre, AcGeVector3d::kZAxis, nullptr);
  EXPECT_TRUE(none.displayList().empty());
}

TEST_F(BendingDrawTest, TheTextGivesTheFactorWithTheStylesUnit)
{
  style.setBendingDiamText(L"ds");
  KRV_CRcBending bending(viewId, 1, AcGePoint3d(5, 1, 0), 0.0, 4.0);
  plat::gi::Recorder recorder;
  EXPECT_EQ(bending.cDrawText(&recorder.worldDraw(), AcGePoint3d(4, 0, 0), nullptr), 0);
  std::vector<plat::gi::Text> texts;
  for (const plat::gi::DisplayEntry& entry : recorder.displayList())
    if (const auto* text = std::get_if<plat::gi::Text>(&entry.primitive)) texts.push_back(*text);
  ASSERT_EQ(texts.size(), 1u);
  // The whole factor 4.0 appears without decimals, directly followed by the style's text.
  EXPECT_EQ(texts.front().text, L"4ds");
  EXPECT_TRUE(bending.getTextDirection().isEqualTo(AcGeVector3d::kXAxis));

  // Without a view no text.
  KRV_CRcBending orphan(AcDbObjectId::kNull, 1, AcGePoint3d(), 0.0, 4.0);
  plat::gi::Recorder none;
  orphan.cDrawText(&none.worldDraw(), AcGePoint3d(), nullptr);
  EXPECT_TRUE(none.displayList().empty());
}

TEST_F(BendingDrawTest, ATextTooSmallToShowIsLeftOut)
{
  // A view with a mesh style only: the text takes its kind 28.
  KRV_CMeshStyle meshStyle;
  meshStyle.setBendingDiamText(L"ds");
  StyledView* view = dynamic_cast<StyledView*>(openAs<KRV_CViewObject>(viewId, AcDb::kForWrite));
  ASSERT_NE(view, nullptr);
  view->style = nullptr;
  view->meshStyle = &meshStyle;
  view->close();
  KRV_CRcBending bending(viewId, 1, AcGePoint3d(5, 1, 0), 0.0, 4.0);
  // One symbol serves both passes, so the second shows that the height is taken from the style at
  // each drawing.
  for (const double height : {2.5, 1e-5}) {
    KRV_CStyleText text = meshStyle.getMSText(28);
    // The text style is a local copy; the new height takes effect only once setMSText puts it
    // back.
    text.m_Height = height;
    meshStyle.setMSText(28, text);
    plat::gi::Recorder recorder;
    bending.cDrawText(&recorder.worldDraw(), AcGePoint3d(4, 0, 0), nullptr);
    int texts = 0;
    for (const plat::gi::DisplayEntry& entry : recorder.displayList())
      texts += std::holds_alternative<plat::gi::Text>(entry.primitive);
    // The comparison with 1.0 merely tells the two test heights apart; it is not the limit below
    // which a text is dropped.
    EXPECT_EQ(texts, height > 1.0 ? 1 : 0) << height;
  }
}
