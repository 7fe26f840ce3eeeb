// Draw-context questions of mesh and bar drawing, and lap-length texts and
// their placement.
#include "krvb_meshdraw.h"

#include "KRV_CGiWorldDraw.h"
#include "RcParamTestSupport.h"

#include "db/dbsymtb.h"
#include "db/dbviewport.h"
#include "gi/gicontext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr double kPi = 3.141592653589793;

class MeshDrawTest : public RcParamDbTest {
protected:
  void SetUp() override
  {
    RcParamDbTest::SetUp();
    // Registered by the base module in the host.
    KRV_CGiWorldDraw::rxInit();
    KRV_CGiViewportDraw::rxInit();
  }

  // Adds a viewport to paper space and leaves it closed, so that the code under test can open it
  // by its id to read the twist.
  AcDbObjectId addViewport(double twist)
  {
    auto* viewport = new AcDbViewport();
    viewport->setDatabaseDefaults(db);
    viewport->setCenterPoint(AcGePoint3d(50, 50, 0));
    viewport->setWidth(100.0);
    viewport->setHeight(100.0);
    EXPECT_EQ(viewport->setTwistAngle(twist), Acad::eOk);
    AcDbBlockTableRecord* paper = nullptr;
    EXPECT_EQ(acdbOpenObject(paper, db->paperSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(paper->appendAcDbEntity(id, viewport), Acad::eOk);
    paper->close();
    viewport->close();
    return id;
  }
};

// A recording context whose context reports a plot.
class PlottingContext : public KRV_CGiContext {
public:
  // The only answer that differs from the base context, so a result of 1 for this draw can come
  // only from the plot question.
  Adesk::Boolean isPlotGeneration() const override { return Adesk::kTrue; }
};
class PlottingDraw : public KRV_CGiWorldDraw {
public:
  // Returns the object's own member, so the pointer is valid only as long as the draw itself.
  AcGiContext* context() override { return &m_context; }

private:
  PlottingContext m_context;
};

TEST_F(MeshDrawTest, TwistOfTheViewport)
{
  KRV_CGiWorldDraw world;
  // A world draw belongs to no viewport and gives 0, also after the UCS has been turned below.
  EXPECT_EQ(getTwistAngle(&world), 0.0);

  // In model space the UCS turned by 30 degrees about Z.
  ASSERT_EQ(db->setUcs(AcGePoint3d(3, 4, 0), AcGeVector3d(std::cos(kPi / 6), std::sin(kPi / 6), 0),
                       AcGeVector3d(-std::sin(kPi / 6), std::cos(kPi / 6), 0)),
            Acad::eOk);
  KRV_CGiViewportDraw noViewport(AcDbObjectId::kNull, AcGiRegenType(2), 1, KRV_CGiCommonDraw::kAllMarkers);
  // The sign is reversed: a UCS turned by +30 degrees gives about -0.5236.
  EXPECT_NEAR(getTwistAngle(&noViewport), -kPi / 6, 1e-12);
  EXPECT_EQ(getTwistAngle(&world), 0.0);

  const AcDbObjectId viewport = addViewport(0.25);
  ASSERT_EQ(db->setTilemode(false), Acad::eOk);
  KRV_CGiViewportDraw inViewport(viewport, AcGiRegenType(2), 1, KRV_CGiCommonDraw::kAllMarkers);
  // Makes sure that the draw really carries the viewport, since otherwise the next check would say
  // nothing about its twist.
  ASSERT_EQ(inViewport.viewportObjectId(), viewport);
  // On the layout the viewport's own twist is returned with its sign unchanged, not the reversed
  // UCS angle.
  EXPECT_DOUBLE_EQ(getTwistAngle(&inViewport), 0.25);
}

TEST_F(MeshDrawTest, PlotAndSaveDrawing)
{
  KRV_CGiWorldDraw shown(AcGiRegenType(2), 1, KRV_CGiCommonDraw::kAllMarkers);
  EXPECT_EQ(krvIsPlotOrSave(&shown), 0);
  KRV_CGiWorldDraw proxy(kAcGiSaveWorldDrawForProxy, 1, KRV_CGiCommonDraw::kAllMarkers);
  EXPECT_EQ(krvIsPlotOrSave(&proxy), 1);
  PlottingDraw plotted;
  EXPECT_EQ(krvIsPlotOrSave(&plotted), 1);
  db->setThumbnailBitmapInProgress(true);
  // The same draw gave 0 above, so the drawing's flag is read at each call and suffices without a
  // plot or a proxy save.
  EXPECT_EQ(krvIsPlotOrSave(&shown), 1);
  db->setThumbnailBitmapInProgress(false);

  krvSetSelectionMarker(&shown, 17);
  EXPECT_EQ(shown.myTraits().selectionMarker(), 17);
}

TEST_F(MeshDrawTest, ReadableTextDirections)
{
  KRV_CGiWorldDraw world;
  // Text is turned for angles above 90 and up to 270 degrees: pi/2 stays, 1.6 turns, 3 pi/2 still
  // turns, 4.8 does not. Negative angles are taken round the full circle first, so -3.0 counts as
  // about 3.28 and turns, while -1.0 counts as about 5.28 and stays.
  const struct {
    double angle;
    int turned;
  } cases[] = {{0.0, 0}, {kPi / 2, 0}, {1.6, 1}, {kPi, 1}, {3 * kPi / 2, 1}, {4.8, 0}, {-1.0, 0}, {-3.0, 1}};
  for (const auto& c : cases) EXPECT_EQ(turnTextDir(c.angle, &world), c.turned) << c.angle;
}

TEST_F(MeshDrawTest, NormalsAgainstTheUcs)
{
  // Only a negative Z component counts as down, however small the tilt; a normal lying in the
  // plane, with Z equal to 0, does not.
  const struct {
    AcGeVector3d normal;
    int down;
  } cases[] = {{{0, 0, 1}, 0}, {{0, 0, -1}, 1}, {{1, 0, 0}, 0}, {{0, 0.8, -0.6}, 1}, {{0, 0.6, -0.8}, 1},
               {{0, 0.8, 0.6}, 0}};
  for (const auto& c : cases) EXPECT_EQ(zAxisDown(c.normal), c.down) << c.normal.y << " " << c.normal.z;
}

TEST_F(MeshDrawTest, LapLengthTexts)
{
  // Unit 0 multiplies by 100, unit 1 by 1000, and unit 2 divides by 0.0254, so 0.35 becomes 13.78
  // and prints as "13.8" or "14". Units 3 and 4 give the same as 0. Unit 1 ignores the precision:
  // 123.45 prints as "123". The sign is dropped, and so is a zero decimal: 35.04 prints as "35",
  // 35.06 as "35.1".
  const struct {
    double lap;
    int unit;
    int precision;
    const wchar_t* text;
  } cases[] = {
      {0.35, 0, 0, L"35"},      {0.35, 1, 0, L"350"},     {0.35, 2, 1, L"13.8"},   {0.35, 2, 0, L"14"},
      {0.35, 3, 1, L"35"},      {0.12345, 0, 1, L"12.3"}, {0.12345, 1, 1, L"123"}, {0.12345, 4, 0, L"12"},
      {-0.35, 0, 0, L"35"},     {0.3504, 0, 1, L"35"},    {0.3506, 0, 1, L"35.1"}, {0.0, 0, 0, L"0"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(std::wstring(lapLengthText(c.lap, static_cast<KRV_CNBEnums::Units>(c.unit), c.precision).GetString()),
              c.text)
        << c.lap << " " << c.unit;
}

TEST_F(MeshDrawTest, LapTextOffsets)
{
  // With lap 10 and a text 2 wide and 1 high, the x values are (10 - 2) / 2 = 4 inside the lap and
  // (10 + 2) / 2 = 6 beside it, with either sign. For y, -0.5 centres the text on its height, and
  // -1.2 is the height plus a gap of 0.2. The swap flag matters at corner 1 only when the mesh is
  // not rectangular. Corners outside 0 to 7 give no offset.
  const AcGeVector2d extents(2.0, 1.0);
  const struct {
    int corner;
    bool swap;
    bool rectangular;
    double x, y;
  } cases[] = {
      {0, true, true, 4, 0.2},    {1, false, true, 4, -1.2},  {1, true, true, 4, -1.2},   {1, true, false, 4, -2.0},
      {1, false, false, -6, -1.2}, {2, true, true, -6, 0.2},  {2, true, false, 4, 0.2},   {2, false, false, -6, 1.2},
      {3, false, true, -6, -1.2}, {4, false, false, 4, -0.5}, {5, true, true, 4, -0.5},   {6, false, false, -6, -0.5},
      {7, false, false, 6, -0.5}, {8, false, false, 0, 0},    {-1, false, false, 0, 0},
  };
  for (const auto& c : cases) {
    const AcGeVector3d offset = lapTextOffset(c.corner, 10.0, c.swap, c.rectangular, extents);
    EXPECT_DOUBLE_EQ(offset.x, c.x) << c.corner;
    EXPECT_DOUBLE_EQ(offset.y, c.y) << c.corner;
    EXPECT_EQ(offset.z, 0.0);
  }
}

}  // namespace
