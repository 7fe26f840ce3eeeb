// Additions on bending-shape views sit on the bar as the view draws it:
// scaled, capped, schematic in a grid, on the scaled points of a 3D bar,
// and on the end edges of the bar's outline.
#include "KRV_CRcBMViewDrawTestSupport.h"

#include "KRV_CBMGrid.h"
#include "KRV_CRcCoupling.h"
#include "KRV_CRcParam.h"

#include "KRV_VUVTransactionManager.h"

#include "ge/gepoly3d.h"

#include <cmath>
#include <vector>

namespace {

using VO = KRV_CViewObject;

// A coupler box as drawn: the point it stands on (between its first and
// fourth corner) and its unit direction along the bar.
struct Box {
  AcGePoint3d point;
  AcGeVector3d dir;
};

class AdditionsBendingShapeViewTest : public BMViewDrawTest {
protected:
  void SetUp() override
  {
    BMViewDrawTest::SetUp();
    KRV_CRcCoupling::rxInit();
    KRV_CBMGrid::rxInit();
    acrxBuildClassHierarchy();
  }
  void TearDown() override
  {
    KRV_CBMGrid::setBMGridRC(-1, nullptr);
    BMViewDrawTest::TearDown();
  }

  // What one regeneration of the addition records, in model units.
  Drawn drawAddition(AcDbObjectId id)
  {
    AcDbEntity* entity = openObj<AcDbEntity>(id, AcDb::kForRead);
    plat::gi::Recorder recorder(options(), {plat::gi::ViewportSpec()});
    recorder.draw(entity);
    entity->close();
    return collect(recorder);
  }

  static std::vector<Box> boxes(const Drawn& drawn)
  {
    std::vector<Box> found;
    for (const std::vector<AcGePoint3d>& line : drawn.lines) {
      if (line.size() != 5 || !line.front().isEqualTo(line.back())) continue;
      AcGePoint3d middle = line[0] + (line[3] - line[0]) * 0.5;
      found.push_back({middle, (line[1] - line[0]).normal()});
    }
    return found;
  }

  // What one regeneration of the view records, in model units.
  Drawn drawView(AcDbObjectId id)
  {
    KRV_CRcBMView* view = openObj(id, AcDb::kForRead);
    plat::gi::Recorder recorder(options(), {plat::gi::ViewportSpec()});
    recorder.draw(view);
    view->close();
    return collect(recorder);
  }

  // An A2 view with legs of 40 and 10 in the style "STANDARD", drawn as
  // a line with sharp corners.
  AcDbObjectId addStyledView()
  {
    KRV_CRcStyle* style = addStyle();
    style->setSimpleReal(0);
    style->close();
    const AcDbObjectId id = addView({{0, 0}, {40, 0}, {40, 10}}, 18);
    KRV_CRcBMView* view = openObj(id);
    view->setRcStyleId(styleId);
    view->close();
    return id;
  }

  AcDbObjectId addCoupling(AcDbObjectId view, Adesk::Int16 corner)
  {
    return append(new KRV_CRcCoupling(view, corner, AcGePoint3d(), 0.0, L"M12", L"B500B"));
  }

  void expectOneBoxAt(AcDbObjectId coupling, const AcGePoint3d& at)
  {
    const std::vector<Box> found = boxes(drawAddition(coupling));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(found[0].point.isEqualTo(at, AcGeTol())) << found[0].point.x << " " << found[0].point.y;
  }
};

}  // namespace

TEST_F(AdditionsBendingShapeViewTest, OnAScaledViewTheAdditionSitsOnTheScaledBarTheViewDraws)
{
  // An A2 shape keeps its corner (40, 0) in place and doubles the rest.
  const AcDbObjectId id = addStyledView();
  KRV_CRcBMView* view = openObj(id);
  view->setScaleFactor(2.0);
  ASSERT_TRUE(view->getPt4Scaling().isEqualTo(AcGePoint3d(40, 0, 0)));
  view->close();

  const Drawn bar = drawView(id);
  const struct {
    Adesk::Int16 corner;
    AcGePoint3d at;
  } cases[] = {{0, {-40, 0, 0}}, {1, {40, 0, 0}}, {2, {40, 20, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.corner);
    expectOneBoxAt(addCoupling(id, c.corner), c.at);
    // The view draws its bar through the same point.
    EXPECT_TRUE(hasPoint(bar, c.at));
  }
}

TEST_F(AdditionsBendingShapeViewTest, ABendingShapeViewWithoutScaleShowsNothingOfTheAddition)
{
  const AcDbObjectId id = addView({{0, 0}, {40, 0}, {40, 10}}, 18);
  KRV_CRcBMView* view = openObj(id);
  view->setScaleFactor(1e-12);
  view->close();
  const Drawn drawn = drawAddition(addCoupling(id, 1));
  EXPECT_TRUE(drawn.lines.empty());
  EXPECT_TRUE(drawn.texts.empty());
}

TEST_F(AdditionsBendingShapeViewTest, OnACappedViewTheAdditionSitsOnTheShortenedBar)
{
  KRV_CRcStyle* style = addStyle();
  style->setCappedSupernatant(1.0);
  style->setCappedGap(0.5);
  style->close();
  const AcDbObjectId id = addView({{0, 0}, {10, 0}, {10, 5}});
  KRV_CRcBMView* view = openObj(id);
  view->setRcStyleId(styleId);
  view->setNmCorrect(1.0);
  view->setCapped(0, 0.5);
  ASSERT_TRUE(view->isASideCapped());
  view->close();
  // The cut halves the first leg: the bar starts supernatant and gap
  // before it, at 5 - 1.5.
  expectOneBoxAt(addCoupling(id, 0), AcGePoint3d(3.5, 0, 0));
  expectOneBoxAt(addCoupling(id, 2), AcGePoint3d(10, 5, 0));
}

TEST_F(AdditionsBendingShapeViewTest, InASchematicGridTheAdditionSitsOnTheSchematicBar)
{
  KRV_CRcParam::instanceNc(db)->setBMGridOnlySchematic(1);
  append(new KRV_CBMGrid(KRV_CBMGrid::kGridRC, -1, AcGePoint3d(100, 100, 0), 1));
  const AcDbObjectId id = addStyledView();
  // Legs of 40 and 10 drawn as 4 and 1 from the corner (40, 0).
  const Drawn bar = drawView(id);
  const struct {
    Adesk::Int16 corner;
    AcGePoint3d at;
  } cases[] = {{0, {40, 4, 0}}, {1, {40, 0, 0}}, {2, {41, 0, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.corner);
    expectOneBoxAt(addCoupling(id, c.corner), c.at);
    EXPECT_TRUE(hasPoint(bar, c.at));
  }
}

TEST_F(AdditionsBendingShapeViewTest, OnA3DBarTheAdditionSitsOnTheScaledCornerAlongItsLeg)
{
  const AcDbObjectId id = addView({{0, 0}, {4, 0}});
  KRV_CRcBMView* view = openObj(id);
  AcGePoint3dArray points;
  for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0), AcGePoint3d(4, 0, 3), AcGePoint3d(4, 5, 3)})
    points.append(p);
  view->get3DBarDataNc() = AcGePolyline3d(points);
  view->setScaleFactor(2.0);
  const AcGePoint3d fixed = view->getPt4Scaling();
  view->close();

  const std::vector<Box> found = boxes(drawAddition(addCoupling(id, 2)));
  ASSERT_EQ(found.size(), 1u);
  // Scaled once about the scaling point, off the stored bar.
  const AcGePoint3d want = fixed + (AcGePoint3d(4, 0, 3) - fixed) * 2.0;
  ASSERT_FALSE(want.isEqualTo(AcGePoint3d(4, 0, 3)));
  EXPECT_TRUE(found[0].point.isEqualTo(want, AcGeTol())) << found[0].point.x << " " << found[0].point.y << " "
                                                          << found[0].point.z;
  // Along a leg at that corner, not along the first leg.
  EXPECT_NEAR(found[0].dir.x, 0.0, 1e-9);

  // A corner beyond the bar's last point stands at the last point.
  const std::vector<Box> last = boxes(drawAddition(addCoupling(id, 9)));
  ASSERT_EQ(last.size(), 1u);
  EXPECT_TRUE(last[0].point.isEqualTo(fixed + (AcGePoint3d(4, 5, 3) - fixed) * 2.0, AcGeTol()));
}

TEST_F(AdditionsBendingShapeViewTest, OnAnOutlineTheAdditionSitsOnTheMiddleOfTheBarsEndEdge)
{
  KRV_CRcStyle* style = addStyle();
  style->setAlways(1);
  style->close();
  const AcDbObjectId id = addView({{0, 0}, {10, 0}});
  KRV_CRcBMView* view = openObj(id);
  view->setRcStyleId(styleId);
  view->setNmCorrect(1.0);
  ASSERT_EQ(view->isToDrawOutline(nullptr, 1), KRV_CNBEnums::ExtractDisplay(1));
  view->close();
  // The inner face of a straight bar runs one diameter to its left.
  expectOneBoxAt(addCoupling(id, 0), AcGePoint3d(0, d / 2, 0));
  expectOneBoxAt(addCoupling(id, 1), AcGePoint3d(10, d / 2, 0));
}

TEST_F(AdditionsBendingShapeViewTest, OnACappedOutlineTheAdditionAlsoShowsTheCappedBar)
{
  KRV_CRcStyle* style = addStyle();
  style->setCappedSupernatant(1.0);
  style->setCappedGap(0.5);
  style->setAlways(1);
  style->close();
  const AcDbObjectId id = addView({{0, 0}, {10, 0}, {10, 5}});
  KRV_CRcBMView* view = openObj(id);
  view->setRcStyleId(styleId);
  view->setNmCorrect(1.0);
  view->setCapped(0, 0.5);
  view->close();
  const Drawn drawn = drawAddition(addCoupling(id, 0));
  EXPECT_EQ(boxes(drawn).size(), 1u);
  // The outer face's piece before the cut ends at half its straight leg,
  // less the gap.
  const double pieceEnd = 0.5 * (10.0 - R - d) - 0.5;
  EXPECT_TRUE(hasPoint(drawn, AcGePoint3d(pieceEnd, 0, 0)));
}
