// The drawing facade and its symbols: view vectors, colours, text
// attachments, line types, restored traits, arrows, coordinate crosses and
// their labels, readable texts and boxes.
#include "AssertionRecorder.h"
#include "GeomCurveTestUtil.h"
#include "krv_draw.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbline.h"
#include "db/dbsymtb.h"
#include "gi/displaylist.h"
#include "gi/girecorder.h"
#include "gi/giviewport.h"
#include "gs/gsview.h"
#include "win/modules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

using geomtest::expectPoint;

// A working drawing with the standard records and a dashed line type.
class DrawingFacadeTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    AcDbLinetypeTable* table = nullptr;
    ASSERT_EQ(db.getLinetypeTable(table, AcDb::kForWrite), Acad::eOk);
    auto* dashed = new AcDbLinetypeTableRecord;
    dashed->setName(L"DASHED");
    table->add(dashedId, dashed);
    dashed->close();
    table->close();
  }
  geomtest::WorkingDrawing drawing;
  // Refers into drawing, so drawing has to stay declared first: members are initialised in order
  // of declaration.
  AcDbDatabase& db = drawing.db;
  AcDbObjectId dashedId;
  AssertionRecorder recorder;
};

// The host program's graphics views: one for window 7, none elsewhere.
AcGsView gWindow7View(AcGePoint3d(0, -5, 5), AcGePoint3d(0, 0, 0), AcGeVector3d(0, 2, 2));
// Each call of hostGraphicsView leaves its two arguments here. HostProgramWithViews empties the
// list when it is built, not when it ends.
std::vector<std::pair<int, bool>> gViewQueries;

// A plain function, since its address is what gets installed; its view and its log are at
// namespace scope for that reason. It makes no view, whatever createIfNone says.
AcGsView* hostGraphicsView(int windowId, bool createIfNone)
{
  gViewQueries.emplace_back(windowId, createIfNone);
  return windowId == 7 ? &gWindow7View : nullptr;
}

// Makes the host program present with its graphics views for one scope.
struct HostProgramWithViews {
  HostProgramWithViews()
  {
    gViewQueries.clear();
    plat::setHostGraphicsViewFunction(&hostGraphicsView);
  }
  ~HostProgramWithViews() { plat::setHostGraphicsViewFunction(nullptr); }
};

}  // namespace

TEST_F(DrawingFacadeTest, ViewportVectorsComeFromTheHostsViewWhereItHasOne)
{
  // Both viewports look along -x with z up on the screen.
  plat::gi::ViewportSpec window7;
  window7.windowId = 7;
  window7.camera = AcGePoint3d(10, 0, 0);
  window7.up = AcGeVector3d(0, 0, 3);
  // Copied once camera and up vector are set, so the two viewports differ in number and window id
  // alone.
  plat::gi::ViewportSpec window8 = window7;
  window8.number = 2;
  window8.windowId = 8;
  plat::gi::Recorder rec(plat::gi::RecorderOptions(), {window7, window8});
  AcDbLine entity;
  const AcGeVector3d ownDir(1, 0, 0), ownUp(0, 0, 1), ownRight(0, 1, 0);
  const double r = std::sqrt(0.5);
  // The host's view sits at (0, -5, 5) and looks at the origin, so its direction is (0, -5, 5) /
  // sqrt(50) = (0, -r, r). Right is up cross direction: (0, r, r) x (0, -r, r) = (2 * r * r, 0, 0)
  // = (1, 0, 0).
  const AcGeVector3d hostDir(0, -r, r), hostUp(0, r, r), hostRight(1, 0, 0);
  struct Case {
    bool hostHasViews;
    std::size_t viewport;
    bool forEntity;
    AcGeVector3d dir, up, right;
  };
  const Case cases[] = {
      {false, 0, false, ownDir, ownUp, ownRight}, {false, 0, true, ownDir, ownUp, ownRight},
      {true, 0, false, hostDir, hostUp, hostRight}, {true, 0, true, hostDir, hostUp, hostRight},
      {true, 1, false, ownDir, ownUp, ownRight},  // no view for that window
  };
  for (const Case& c : cases) {
    // Holds the host for one pass of the loop. It ends with the pass, so a case without host views
    // is not served by the function of an earlier one.
    std::unique_ptr<HostProgramWithViews> host;
    if (c.hostHasViews)
      host = std::make_unique<HostProgramWithViews>();
    AcGiViewportDraw& vd = rec.viewportDraw(c.viewport);
    const auto draw = c.forEntity ? std::make_unique<krv::AcadViewportDraw>(vd, entity)
                                  : std::make_unique<krv::AcadViewportDraw>(vd);
    SCOPED_TRACE(::testing::Message() << "host views " << c.hostHasViews << ", viewport " << c.viewport
                                      << ", entity " << c.forEntity);
    EXPECT_TRUE(draw->viewDir().isEqualTo(c.dir));
    EXPECT_TRUE(draw->viewUp().isEqualTo(c.up));
    EXPECT_TRUE(draw->viewRight().isEqualTo(c.right));
    // Three vectors were read, yet the host was asked once, for this viewport's window and without
    // leave to create a view. Window 8 is asked for too; after the null answer the facade uses the
    // viewport's own vectors.
    if (c.hostHasViews) {
      const std::vector<std::pair<int, bool>> asked{{vd.viewport().acadWindowId(), false}};
      EXPECT_EQ(gViewQueries, asked);
    }
  }

  // A world draw keeps the plan vectors whatever views the host has.
  HostProgramWithViews host;
  // Built while the host is present. The constructor of host emptied the log, so an empty log at
  // the end shows that no view was asked for.
  krv::AcadWorldDraw world(rec.worldDraw());
  EXPECT_EQ(world.viewDir(), AcGeVector3d(0, 0, 1));
  EXPECT_EQ(world.viewUp(), AcGeVector3d(0, 1, 0));
  EXPECT_TRUE(gViewQueries.empty());
}

TEST_F(DrawingFacadeTest, ViewVectorsColoursAndRestoredTraits)
{
  plat::gi::Recorder rec;
  AcGiWorldDraw& wd = rec.worldDraw();
  wd.subEntityTraits().setColor(3);
  const AcDbObjectId before = wd.subEntityTraits().lineTypeId();
  {
    // The facade lives in this block because its end is what restores the traits; the two checks
    // after the block depend on that.
    krv::AcadWorldDraw draw(wd);
    EXPECT_EQ(draw.viewDir(), AcGeVector3d(0, 0, 1));
    EXPECT_EQ(draw.viewUp(), AcGeVector3d(0, 1, 0));
    EXPECT_EQ(draw.viewRight(), AcGeVector3d(1, 0, 0));
    // Parts outside 0 to 1 are clamped, and the product with 255 is cut, not rounded: 1.5 gives
    // 255, -0.2 gives 0, and 0.5 gives 127.5 and so 127.
    draw.color(krv::ColourRGBA(1.5, -0.2, 0.5));
    const AcCmEntityColor c = wd.subEntityTraits().trueColor();
    EXPECT_EQ(c.red(), 255);
    EXPECT_EQ(c.green(), 0);
    EXPECT_EQ(c.blue(), 127);
    draw.color(Adesk::UInt16(1));
    // The facade resolves this German name to the DASHED record made in SetUp.
    EXPECT_TRUE(draw.lineType(L"STRICHLINIE"));
    EXPECT_EQ(wd.subEntityTraits().lineTypeId(), dashedId);
    // The number given is one below the colour index that reaches the traits: 4 becomes 5.
    draw.vormColor(4);
    EXPECT_EQ(wd.subEntityTraits().color(), 5);
  }
  EXPECT_EQ(wd.subEntityTraits().color(), 3);
  EXPECT_EQ(wd.subEntityTraits().lineTypeId(), before);
}

// Shows where a text lands for the two overloads of text and what an unsupported attachment does:
// it raises one assertion, and the text is still drawn, unshifted, at its point.
TEST_F(DrawingFacadeTest, TextAttachments)
{
  plat::gi::Recorder rec;
  krv::AcadWorldDraw draw(rec.worldDraw());
  draw.textSize(0.5);
  EXPECT_EQ(draw.textSize(), 0.5);
  draw.text(AcGePoint3d(1, 1, 0), L"ab");
  // The same text given direction and normal hangs below the point.
  draw.text(AcGePoint3d(1, 1, 0), L"ab", AcGeVector3d::kXAxis, AcGeVector3d::kZAxis);
  const double h = draw.textExtents(L"ab").y;
  EXPECT_TRUE(AssertionRecorder::raised().empty());
  draw.textAttachment(AcDbMText::kBottomLeft);
  draw.text(AcGePoint3d(2, 2, 0), L"ab");
  ASSERT_EQ(AssertionRecorder::raised().size(), 1u);
  EXPECT_NE(AssertionRecorder::raised()[0].messages.at(0).find(L"unsupported attachment point"),
            std::wstring::npos);
  const plat::gi::DisplayList& list = rec.displayList();
  ASSERT_EQ(list.size(), 3u);
  expectPoint(std::get<plat::gi::Text>(list[0].primitive).position, {1, 1, 0});
  expectPoint(std::get<plat::gi::Text>(list[1].primitive).position, {1, 1 - h, 0});
  expectPoint(std::get<plat::gi::Text>(list[2].primitive).position, {2, 2, 0});
  // With h at 0 the second position would equal the given point and the shift would go unproved.
  EXPECT_GT(h, 0.0);
}

// lineType answers true for a name it does not know as well, so a caller cannot learn from the
// result that CONTINUOUS was put in its place.
TEST_F(DrawingFacadeTest, UnknownLineTypeFallsBackToContinuous)
{
  plat::gi::Recorder rec;
  krv::AcadWorldDraw draw(rec.worldDraw());
  AcDbObjectId continuous;
  AcDbLinetypeTable* table = nullptr;
  db.getLinetypeTable(table, AcDb::kForRead);
  table->getAt(L"CONTINUOUS", continuous);
  table->close();
  EXPECT_TRUE(draw.lineType(L"NO SUCH TYPE"));
  EXPECT_EQ(draw.subEntityTraits().lineTypeId(), continuous);
}

TEST_F(DrawingFacadeTest, ArrowsAndCoordinateCrosses)
{
  plat::gi::Recorder rec;
  {
    krv::AcadWorldDraw draw(rec.worldDraw());
    // False is the answer for a drawing carried through. The arrow of length 4 gives two entries:
    // a shaft up to x = 3 and a head over the last quarter, its tip at x = 4.
    EXPECT_FALSE(krv::drawArrow(draw, AcGePoint3d(0, 0, 0), AcGeVector3d(1, 0, 0), 4));
  }
  const plat::gi::DisplayList& list = rec.displayList();
  ASSERT_EQ(list.size(), 2u);
  const auto& shaft = std::get<plat::gi::Polyline>(list[0].primitive);
  expectPoint(shaft.points[1], {3, 0, 0});
  const auto& head = std::get<plat::gi::Shell>(list[1].primitive);
  ASSERT_EQ(head.vertices.size(), 9u);
  expectPoint(head.vertices[8], {4, 0, 0});
  EXPECT_NEAR(head.vertices[0].distanceTo(AcGePoint3d(3, 0, 0)), 0.5, 1e-9);
  // Counts the face list as a shell takes it, one length plus the indices for each loop. Eight
  // triangles and an octagonal base give 8 * 4 + 9 = 41.
  size_t faceEntries = 0;
  for (const auto& loop : head.loops)
    faceEntries += 1 + loop.indices.size();
  EXPECT_EQ(faceEntries, 41u);

  rec.clear();
  {
    krv::AcadWorldDraw draw(rec.worldDraw());
    krv::drawCoordinateSystem(draw, AcGePoint3d(0, 0, 0), AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                              AcGeVector3d::kZAxis, 1.0);
  }
  // Two entries per axis, shaft then head, so x, y and z begin at 0, 2 and 4. The y shaft ends at
  // 0.75 of the length 1, the same three quarters as in the arrow above.
  ASSERT_EQ(rec.displayList().size(), 6u);
  EXPECT_EQ(rec.displayList()[0].traits.color.colorIndex(), 10);
  EXPECT_EQ(rec.displayList()[2].traits.color.colorIndex(), 90);
  EXPECT_EQ(rec.displayList()[4].traits.color.colorIndex(), 170);
  expectPoint(std::get<plat::gi::Polyline>(rec.displayList()[2].primitive).points[1], {0, 0.75, 0});

  rec.clear();
  // Equal corners are not refused: the box of no size still yields twelve entries, one per edge.
  ASSERT_FALSE(krv::drawAxisAlignedBox(rec.worldDraw(), AcGePoint3d(1, 1, 1), AcGePoint3d(1, 1, 1)));
  EXPECT_EQ(rec.displayList().size(), 12u);
}

// A world draw looks along -Z: a head along Z points at the viewer, one at
// 30 degrees to it lies flat in the plan.
TEST_F(DrawingFacadeTest, ArrowHeadsInTheViewPlaneOrTowardsTheViewer)
{
  const AcGePoint3d p(1, 2, 0);
  const double s = 2.0;
  // A unit vector, as 0.25 + 0.75 = 1. Its projection on the plan, (0.5, 0, 0), gives the flat
  // head its direction but not its length, which stays s.
  const AcGeVector3d slanted(0.5, 0, std::sqrt(3.0) / 2);
  // The tips of the 3-D heads and the corners of the flat triangles drawn.
  struct Drawn {
    std::vector<AcGePoint3d> tips;
    std::vector<std::vector<AcGePoint3d>> triangles;
    std::vector<AcGiFillType> fills;
  };
  // Draws one symbol into a recorder of its own and returns copies, because the recorder and its
  // entries are gone when the lambda returns. The symbol's own answer comes back through result.
  const auto drawnBy = [](const std::function<bool(krv::AcadWorldDraw&)>& symbol, bool& result) {
    plat::gi::Recorder rec;
    {
      krv::AcadWorldDraw draw(rec.worldDraw());
      result = symbol(draw);
    }
    Drawn drawn;
    for (const plat::gi::DisplayEntry& entry : rec.displayList()) {
      if (const auto* head = std::get_if<plat::gi::Shell>(&entry.primitive))
        drawn.tips.push_back(head->vertices.at(8));
      else if (const auto* flat = std::get_if<plat::gi::Polyline>(&entry.primitive))
        drawn.triangles.push_back(flat->points);
      drawn.fills.push_back(entry.traits.fill);
    }
    return drawn;
  };
  // tips holds the 3-D heads expected, triangleTips the flat ones. Both empty means that nothing
  // is drawn: a head towards the viewer has no flat form, so it vanishes when 3-D is not allowed,
  // even if doubled.
  const struct {
    const char* what;
    AcGeVector3d d;
    bool doubleHead, allow3D;
    std::vector<AcGePoint3d> tips;
    std::vector<AcGePoint3d> triangleTips;
  } cases[] = {
      {"towards the viewer, 3-D allowed", AcGeVector3d::kZAxis, false, true, {p}, {}},
      {"towards the viewer, double", AcGeVector3d::kZAxis, true, true, {p, p + s * AcGeVector3d::kZAxis}, {}},
      {"towards the viewer, flat only", AcGeVector3d::kZAxis, true, false, {}, {}},
      {"at 30 degrees, 3-D allowed", slanted, false, true, {}, {p}},
      {"at 30 degrees, double", slanted, true, false, {}, {p, p + AcGeVector3d(s, 0, 0)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts as true, so the false expected below must have come from the symbol.
    bool result = true;
    const Drawn drawn = drawnBy(
        [&](krv::AcadWorldDraw& draw) { return krv::drawArrowHead2D(draw, p, c.d, s, c.doubleHead, c.allow3D); },
        result);
    EXPECT_FALSE(result);
    ASSERT_EQ(drawn.tips.size(), c.tips.size());
    for (std::size_t i = 0; i < c.tips.size(); ++i) expectPoint(drawn.tips[i], c.tips[i]);
    ASSERT_EQ(drawn.triangles.size(), c.triangleTips.size());
    for (std::size_t i = 0; i < c.triangleTips.size(); ++i) {
      // Tip first, the base s along the head's projection, half as wide as long.
      const AcGePoint3d& tip = c.triangleTips[i];
      // For p = (1, 2, 0) and s = 2 the corners are (1, 2, 0), (3, 3, 0) and (3, 1, 0). The second
      // head of the doubled case starts at (3, 2, 0), the middle of the first one's base.
      ASSERT_EQ(drawn.triangles[i].size(), 3u);
      expectPoint(drawn.triangles[i][0], tip);
      expectPoint(drawn.triangles[i][1], tip + AcGeVector3d(s, 0.5 * s, 0));
      expectPoint(drawn.triangles[i][2], tip + AcGeVector3d(s, -0.5 * s, 0));
    }
    for (AcGiFillType fill : drawn.fills) EXPECT_EQ(fill, kAcGiFillAlways);
  }

  // To a point: the head's tip at the point and, doubled, a second one
  // tip to base behind it.
  for (bool doubleHead : {false, true}) {
    bool result = true;
    // This direction lies in the plan, yet 3-D heads are expected: drawArrowHeadTo does not turn
    // flat as drawArrowHead2D did for the slanted one. The second tip is p + 2 * (0, 1, 0) = (1,
    // 4, 0).
    const AcGeVector3d d(0, 1, 0);
    const Drawn drawn =
        drawnBy([&](krv::AcadWorldDraw& draw) { return krv::drawArrowHeadTo(draw, p, d, s, doubleHead); }, result);
    EXPECT_FALSE(result);
    ASSERT_EQ(drawn.tips.size(), doubleHead ? 2u : 1u);
    expectPoint(drawn.tips[0], p);
    if (doubleHead) expectPoint(drawn.tips[1], p + s * d);
  }
}

TEST_F(DrawingFacadeTest, AxisLabelsAndReadableTexts)
{
  plat::gi::Recorder rec(plat::gi::RecorderOptions(), {plat::gi::ViewportSpec()});
  {
    krv::AcadViewportDraw draw(rec.viewportDraw(0));
    krv::drawCoordinateSystemText(draw, AcGePoint3d(0, 0, 0), AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                                  AcGeVector3d::kZAxis, 1.0, 0.5);
  }
  ASSERT_EQ(rec.displayList().size(), 3u);
  // Centred on the point at 1.25 along each axis.
  const auto& x = std::get<plat::gi::Text>(rec.displayList()[0].primitive);
  EXPECT_EQ(x.text, L"X");
  // A second facade, set to the labels' size of 0.5, supplies the extents for the expected
  // position. A text is placed by its lower left corner, so half its width and height are taken
  // off the centre at 1.25.
  krv::AcadViewportDraw measure(rec.viewportDraw(0));
  measure.textSize(0.5);
  const AcGeVector2d e = measure.textExtents(L"X");
  expectPoint(x.position, AcGePoint3d(1.25 - 0.5 * e.x, -0.5 * e.y, 0));

  // Plan view: a text along +x is turned and ends before p; along -x it starts after p.
  for (double sense : {1.0, -1.0}) {
    rec.clear();
    {
      krv::AcadViewportDraw draw(rec.viewportDraw(0));
      draw.textSize(1.0);
      krv::drawOrientedReadableText(draw, AcGePoint3d(0, 0, 0), AcGeVector3d(sense, 0, 0), L"abc");
    }
    ASSERT_EQ(rec.displayList().size(), 1u);
    const auto& t = std::get<plat::gi::Text>(rec.displayList()[0].primitive);
    EXPECT_GT(t.xAxis.x, 0.0);  // reads left to right in both cases
    EXPECT_EQ(t.position.x < 0.0, sense > 0) << sense;
  }
}

// mtext takes height and colour from the facade's state, and mtextColor overrules color for the
// text that follows: the first is red, the second blue. Choosing a style in between leaves the
// height at 0.5.
TEST_F(DrawingFacadeTest, MultiLineTextsTakeTheFacadesHeightAndColours)
{
  plat::gi::Recorder rec;
  {
    krv::AcadWorldDraw draw(rec.worldDraw());
    draw.textSize(0.5);
    draw.color(krv::Colours::Red);
    EXPECT_FALSE(draw.mtext(AcGePoint3d(0, 0, 0), L"first"));
    AcCmColor blue;
    blue.setRGB(0, 0, 255);
    draw.mtextColor(blue);
    draw.textStyle(L"Standard");
    EXPECT_FALSE(draw.mtext(AcGePoint3d(0, 5, 0), L"second"));
  }
  std::vector<const plat::gi::DisplayEntry*> texts;
  for (const auto& entry : rec.displayList())
    if (std::holds_alternative<plat::gi::Text>(entry.primitive))
      texts.push_back(&entry);
  ASSERT_EQ(texts.size(), 2u);
  const auto& first = std::get<plat::gi::Text>(texts[0]->primitive);
  EXPECT_NEAR(first.style.textSize(), 0.5, 1e-12);
  EXPECT_EQ(texts[0]->traits.color.red(), 255);
  EXPECT_EQ(texts[0]->traits.color.blue(), 0);
  EXPECT_NEAR(std::get<plat::gi::Text>(texts[1]->primitive).style.textSize(), 0.5, 1e-12);
  EXPECT_EQ(texts[1]->traits.color.blue(), 255);
  EXPECT_EQ(texts[1]->traits.color.red(), 0);
}
