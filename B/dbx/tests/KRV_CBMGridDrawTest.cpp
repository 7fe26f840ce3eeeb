// How a barmark grid draws: cell lines, the points told to the companion,
// the caption, duplicates of a stage, drawing while a drawing loads, and
// the geometric queries during host commands.
#include "KRV_CBMGridTestSupport.h"

#include "KRV_CRcStyle.h"
#include "KRV_CSoCList.h"
#include "krvb_meshfieldstatics.h"
#include "krvb_resources.h"

#include "KRV_CDrawScaler.h"
#include "KRV_CGiWorldDraw.h"
#include "krvvpdraw.h"

#include "ap/messagesink.h"
#include "dbextents.h"
#include "db/dbline.h"
#include "db/dbreactor.h"
#include "ge/geplane.h"
#include "gi/girecorder.h"

#include <variant>

namespace {

using Line = std::pair<AcGePoint3d, AcGePoint3d>;

// The drawing tests append grids to the fixture's database, play them through a recorder and
// compare the recorded lines and texts with coordinates worked out by hand. addGrid puts a grid at
// (10, 20, 0), draw records one viewport and maps the line points back to unscaled units, and has
// looks for one line among them. The viewport correction, the protocol extensions and the load
// flag are static, so a test sets them before the draw they should affect. Later tests call the
// grid's geometric queries and its save directly, bypassing draw.
class BMGridDrawTest : public BMGridDbTest {
protected:
  // The geometric queries record through the module's draw contexts, which
  // the base module registers when it loads.
  void SetUp() override
  {
    BMGridDbTest::SetUp();
    KRV_CGiWorldDraw::rxInit();
    KRV_CGiViewportDraw::rxInit();
    // The two rxInit calls only enter the classes; their place in the class tree is settled here,
    // so this must come last.
    acrxBuildClassHierarchy();
  }

  // What a viewport draw of the grid records: its lines and its texts.
  void draw(AcDbObjectId id, std::vector<Line>& lines, std::vector<plat::gi::Text>* texts = nullptr)
  {
    AcDbObject* obj = nullptr;
    // A failed assertion leaves this helper, not the calling test, which then goes on with no
    // lines recorded.
    ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForRead), Acad::eOk);
    plat::gi::RecorderOptions options;
    options.database = db;
    plat::gi::Recorder recorder(options, {plat::gi::ViewportSpec()});
    recorder.draw(static_cast<AcDbEntity*>(obj));
    obj->close();
    // The grid draws at the drawing's scale. The inverse lets tests compare line points with
    // unscaled values such as (10, 17, 0); recorded texts are passed on as they are.
    const AcGeMatrix3d toModel = KRV_CDrawScaler::getScaleMatrixInverse();
    for (const plat::gi::DisplayEntry& entry : recorder.displayList()) {
      if (const auto* polyline = std::get_if<plat::gi::Polyline>(&entry.primitive)) {
        // The grid is expected to send each edge as its own two-point polyline, with the marker
        // left at the default of -1.
        EXPECT_EQ(polyline->points.size(), 2u);
        EXPECT_EQ(polyline->baseMarker, -1);
        // Lines are appended without clearing the vector, so a count taken after several draws
        // holds only if the earlier ones recorded nothing.
        lines.emplace_back(toModel * polyline->points[0], toModel * polyline->points[1]);
      } else if (const auto* text = std::get_if<plat::gi::Text>(&entry.primitive)) {
        if (texts) texts->push_back(*text);
      }
    }
  }

  // The insertion point is the table's upper left corner. Cells are 4 wide and 3 high in these
  // tests, so the first one spans (10, 20) to (14, 17).
  AcDbObjectId addGrid(int positions, KRV_CBMGrid::GRID_TYPE type = KRV_CBMGrid::kGridRC, int stage = -1)
  {
    addPositions(positions);
    return append(new KRV_CBMGrid(type, stage, AcGePoint3d(10, 20, 0), 1));
  }

  // Points have gone through the scale and back, so they are compared with a small tolerance.
  static bool near(const AcGePoint3d& a, const AcGePoint3d& b) { return a.distanceTo(b) < 1e-9; }
  // Direction counts: a line recorded from the other end does not match.
  static bool has(const std::vector<Line>& lines, const AcGePoint3d& from, const AcGePoint3d& to)
  {
    for (const Line& l : lines)
      if (near(l.first, from) && near(l.second, to)) return true;
    return false;
  }
};

}  // namespace

// Column edges lie at x = 10, 14, 18 and 22, row edges at y = 20, 17, 14 and 11. Seven cells fill
// two rows and leave one cell from (10, 14) to (14, 11).
TEST_F(BMGridDrawTest, SevenCellsInRowsOfThree)
{
  RecordingGridExt ext;
  KRV_CBMGrid::setProtExt(&ext);
  const AcDbObjectId id = addGrid(7);
  std::vector<Line> lines;
  std::vector<plat::gi::Text> texts;
  draw(id, lines, &texts);
  // Two complete rows: 3 horizontal and 8 vertical lines; the last row: its
  // bottom line and 2 vertical lines.
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_TRUE(texts.empty());  // no stage, no caption
  EXPECT_TRUE(has(lines, AcGePoint3d(10, 14, 0), AcGePoint3d(22, 14, 0)));
  // The vertical checked in a complete row runs downward, while the one checked in the last row
  // runs upward.
  EXPECT_TRUE(has(lines, AcGePoint3d(22, 17, 0), AcGePoint3d(22, 14, 0)));
  EXPECT_TRUE(has(lines, AcGePoint3d(10, 11, 0), AcGePoint3d(14, 11, 0)));
  EXPECT_TRUE(has(lines, AcGePoint3d(14, 11, 0), AcGePoint3d(14, 14, 0)));
  // The companion is told the last cell's lower right corner, then the left end of the line under
  // the complete rows, then the insertion point. They are compared without the inverse scale, so
  // they arrive unscaled.
  ASSERT_EQ(ext.drawnPoints.size(), 3u);
  EXPECT_TRUE(near(ext.drawnPoints[0], AcGePoint3d(14, 11, 0)));
  EXPECT_TRUE(near(ext.drawnPoints[1], AcGePoint3d(10, 14, 0)));
  EXPECT_TRUE(near(ext.drawnPoints[2], AcGePoint3d(10, 20, 0)));

  KRV_CBMGrid* grid = open(id, AcDb::kForRead);
  EXPECT_EQ(grid->getCellX(), AcGeVector3d(4, 0, 0));
  // Rows grow downward, hence the negative height: three steps from y = 20 give the bottom line at
  // 11.
  EXPECT_EQ(grid->getCellY(), AcGeVector3d(0, -3, 0));
  grid->close();
}

namespace {

// Counts how often the grid announces changed graphics. It is a transient reactor, so it has to be
// detached before it goes out of scope.
class GraphicsModifiedCount : public AcDbEntityReactor {
public:
  int told = 0;
  void modifiedGraphics(const AcDbEntity*) override { ++told; }
};

}  // namespace

TEST_F(BMGridDrawTest, AGridMarkedForARedrawIsOpenedAgainOnlyAfterItDrew)
{
  const AcDbObjectId id = addGrid(3);
  GraphicsModifiedCount watch;
  KRV_CBMGrid* grid = open(id, AcDb::kForRead);
  ASSERT_NE(grid, nullptr);
  grid->addReactor(&watch);
  grid->close();

  // The grid is closed before it is marked. The pointer stays usable because the database owns the
  // object, and the same pointer is the key in the set of waiting grids.
  KRV_CBarMark::setGridToBeRedrawn(grid);
  KRV_CBarMark::setGridToBeRedrawn(grid);  // still waiting for its redraw
  EXPECT_EQ(watch.told, 1);
  EXPECT_EQ(KRV_CBarMark::getGridsToBeRedrawn().count(grid), 1u);

  std::vector<Line> lines;
  draw(id, lines);
  // Makes sure the grid really drew, since it is the draw that ends the wait and lets the next
  // mark notify again.
  ASSERT_FALSE(lines.empty());
  KRV_CBarMark::setGridToBeRedrawn(grid);
  EXPECT_EQ(watch.told, 2);

  grid = open(id, AcDb::kForRead);
  // The reactor is a local object; left attached, the grid would later notify one that no longer
  // exists.
  grid->removeReactor(&watch);
  grid->close();
}

TEST_F(BMGridDrawTest, AStageWithoutPositionsDrawsOneCell)
{
  const AcDbObjectId id = addGrid(0);
  std::vector<Line> lines;
  draw(id, lines);
  // The single cell is the top line plus what an incomplete row draws: its bottom line and two
  // verticals running upward.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_TRUE(has(lines, AcGePoint3d(10, 20, 0), AcGePoint3d(14, 20, 0)));
  EXPECT_TRUE(has(lines, AcGePoint3d(10, 17, 0), AcGePoint3d(14, 17, 0)));
  EXPECT_TRUE(has(lines, AcGePoint3d(10, 17, 0), AcGePoint3d(10, 20, 0)));
  EXPECT_TRUE(has(lines, AcGePoint3d(14, 17, 0), AcGePoint3d(14, 20, 0)));
}

TEST_F(BMGridDrawTest, ACaptionNamesTheStage)
{
  const int stage = addStage(L"EG");
  const AcDbObjectId id = addGrid(0, KRV_CBMGrid::kGridSM, stage);
  KRV_CBMGrid::setVPCorrect(2.0);
  std::vector<Line> lines;
  std::vector<plat::gi::Text> texts;
  draw(id, lines, &texts);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, std::wstring((params()->getSoCText4Raster() + L"EG").GetString()));

  KRV_CGiWorldDraw probe;
  // The expected size follows the same path as the caption: height 3.5 converted for a draw
  // context, then divided by the viewport correction of 2.
  const double size = krvGetTextSize(&probe, 1.0, 3.5) / 2.0;
  EXPECT_NEAR(texts[0].style.textSize(), size, 1e-12);
  KRV_CBMGrid* grid = open(id, AcDb::kForRead);
  // The caption stands half its size above the table; the record keeps its
  // offset unset, as it was before the draw.
  const double unset = krv::reinf::kUnsetValue;
  EXPECT_EQ(grid->getVecToBlock(), AcGeVector3d(unset, unset, unset));
  // The offset for plotting is worked out on request from the current text size, so it is set
  // although the stored offset is not.
  EXPECT_EQ(grid->getVecText4Plotting(), AcGeVector3d(0, size * 0.5, 0));
  grid->close();

  // The default prefix runs straight into the name.
  EXPECT_EQ(params()->getSoCText4Raster(), krv_loadResString(23496, L"Bauteil:"));
}

TEST_F(BMGridDrawTest, TheViewportCorrectionAlsoDividesStyleTexts)
{
  KRV_CRcStyle style;
  KRV_CGiWorldDraw draw;
  // Measured before the correction changes. The ratio of 4 below holds because the correction
  // still stands at 1 here.
  const double plain = style.set_RcText(&draw, KRV_CRcEnums::kTx3, 1.0).textSize();
  KRV_CBMGrid::setVPCorrect(4.0);
  EXPECT_NEAR(style.set_RcText(&draw, KRV_CRcEnums::kTx3, 1.0).textSize(), plain / 4.0, 1e-12);
}

TEST_F(BMGridDrawTest, ACopyOfARegisteredGridGoesAndDrawsNothing)
{
  const AcDbObjectId registered = addGrid(0, KRV_CBMGrid::kGridRC, 2);
  const AcDbObjectId copy = append(new KRV_CBMGrid(KRV_CBMGrid::kGridRC, 2, AcGePoint3d(50, 0, 0)));
  std::vector<Line> lines;
  // No extension is set in this test yet. The copy already draws nothing, but it stays in the
  // drawing because erasing goes through the extension.
  draw(copy, lines);
  EXPECT_TRUE(lines.empty());
  KRV_CBMGrid* kept = open(copy, AcDb::kForRead);
  EXPECT_FALSE(kept->isErased());
  kept->close();

  RecordingGridExt ext;
  KRV_CBMGrid::setProtExt(&ext);
  draw(copy, lines);
  EXPECT_TRUE(lines.empty());
  ASSERT_EQ(ext.calls, (std::vector<std::string>{"erase"}));
  // The third argument allows an erased object to be opened; a plain open would fail here.
  KRV_CBMGrid* gone = open(copy, AcDb::kForRead, true);
  EXPECT_TRUE(gone->isErased());
  gone->close();
  EXPECT_EQ(KRV_CBMGrid::getBMGridRC(2)->objectId(), registered);
  draw(registered, lines);
  // Four lines are the registered grid's single cell, as both draws of the copy added nothing to
  // the vector.
  EXPECT_EQ(lines.size(), 4u);
}

TEST_F(BMGridDrawTest, ARegisteredGridInABlockGivesWayToTheDrawnOne)
{
  RecordingGridExt ext;
  KRV_CBMGrid::setProtExt(&ext);
  const AcDbObjectId block = addBlock(L"DETAIL");
  auto* model = new KRV_CBMGrid(KRV_CBMGrid::kGridRC, 2, AcGePoint3d(10, 20, 0), 1);
  auto* inBlock = new KRV_CBMGrid(KRV_CBMGrid::kGridRC, 2, AcGePoint3d(), 1);
  const AcDbObjectId drawn = append(model);
  // The block's grid holds the entry of stage 2 although the other one is appended first, as the
  // map shows after the draw.
  const AcDbObjectId blocked = append(inBlock, block);
  std::vector<Line> lines;
  draw(drawn, lines);
  EXPECT_EQ(lines.size(), 4u);
  ASSERT_EQ(ext.erased.size(), 1u);
  EXPECT_EQ(ext.erased[0]->objectId(), blocked);
  // The entry itself stays until it is found erased.
  EXPECT_EQ(KRV_CBMGrid::getAllBMGridsRC().at(2), inBlock);
  // The lookup answers null for an erased grid, which leaves the stage free for the next draw to
  // claim.
  EXPECT_EQ(KRV_CBMGrid::getBMGridRC(2), nullptr);

  // A drawn grid of a stage without entry becomes its entry.
  draw(drawn, lines);
  EXPECT_EQ(KRV_CBMGrid::getBMGridRC(2)->objectId(), drawn);
}

TEST_F(BMGridDrawTest, InALayoutWhileLoadingTheGridWaitsForTheLoad)
{
  const AcDbObjectId id = addGrid(0);
  // Turning tile mode off makes a layout current; together with the load flag at 0 this makes the
  // grid put off its drawing.
  ASSERT_EQ(db->setTilemode(false), Acad::eOk);
  krv::reinf::MeshFieldStatics::setLoadComplete(0);
  std::vector<Line> lines;
  draw(id, lines);
  EXPECT_TRUE(lines.empty());
  KRV_CBMGrid* grid = open(id, AcDb::kForRead);
  // Instead of drawing, the grid has entered itself, by pointer, in the set of objects to redraw.
  EXPECT_EQ(krv::reinf::MeshFieldStatics::getOBjects2Redraw().count(grid), 1u);
  grid->close();

  krv::reinf::MeshFieldStatics::setLoadComplete(1);
  draw(id, lines);
  EXPECT_EQ(lines.size(), 4u);
}

TEST_F(BMGridDrawTest, QueriesDuringHostCommands)
{
  CommandBridge bridge;
  KRV_CRegion::setProtExt(&bridge);
  const AcDbObjectId id = addGrid(0);
  KRV_CBMGrid* grid = open(id, AcDb::kForRead);

  // The answers come in drawing units: what the grid draws at the drawing's
  // scale.
  AcDbExtents extents;
  ASSERT_EQ(grid->getGeomExtents(extents), Acad::eOk);
  const AcGeMatrix3d& scale = KRV_CDrawScaler::getScaleMatrix();
  // With an identity scale the checks could not tell scaled answers from unscaled ones.
  ASSERT_FALSE(scale.isEqualTo(AcGeMatrix3d::kIdentity));
  EXPECT_TRUE(extents.minPoint().isEqualTo(AcGePoint3d(10, 17, 0).transformBy(scale)));
  EXPECT_TRUE(extents.maxPoint().isEqualTo(AcGePoint3d(14, 20, 0).transformBy(scale)));
  bridge.command = L"3DORBIT";
  AcDbExtents untouched;
  EXPECT_EQ(grid->getGeomExtents(untouched), Acad::eOk);
  // During this command the call still reports eOk without delivering the cell's corner, so the
  // status alone does not tell a caller that the extents are filled.
  EXPECT_FALSE(untouched.minPoint().isEqualTo(AcGePoint3d(10, 17, 0).transformBy(scale)));

  // The line at x = 12 crosses the cell's top at y = 20 and its bottom at y = 17, which makes two
  // intersections.
  AcDbLine line(AcGePoint3d(12, 0, 0).transformBy(scale), AcGePoint3d(12, 30, 0).transformBy(scale));
  AcGePoint3dArray points;
  bridge.command = L"TRIM";
  EXPECT_EQ(grid->intersectWith(&line, AcDb::kOnBothOperands, AcGePlane::kXYPlane, points), Acad::eNotApplicable);
  EXPECT_TRUE(points.isEmpty());
  // The command is still TRIM: the overload with a plane declines, while this one answers.
  EXPECT_EQ(grid->intersectWith(&line, AcDb::kOnBothOperands, points), Acad::eOk);
  EXPECT_EQ(points.length(), 2);

  AcGePoint3d closest;
  bridge.command = L"";
  EXPECT_EQ(grid->getClosestPointTo(AcGePoint3d(12, 25, 0).transformBy(scale), closest), Acad::eOk);
  // The top edge is nearest to (12, 25), so the answer keeps x and drops to y = 20, in drawing
  // units.
  EXPECT_TRUE(closest.isEqualTo(AcGePoint3d(12, 20, 0).transformBy(scale)));
  bridge.command = L"BREAK";
  // Emptied so that the search below sees only what the two refused calls print.
  plat::messageSink().clear();
  EXPECT_EQ(grid->getClosestPointTo(AcGePoint3d(12, 25, 0), closest), Acad::eNotApplicable);
  // A refused query still fills in the result, with the unscaled insertion point.
  EXPECT_EQ(closest, AcGePoint3d(10, 20, 0));
  EXPECT_EQ(grid->getClosestPointTo(AcGePoint3d(12, 25, 0), closest), Acad::eNotApplicable);
  const std::wstring text = plat::messageSink().commandLineText();
  const std::wstring message = krv_loadResString(40075, L"").GetString();
  // An empty message would be found at any position and make the search meaningless.
  ASSERT_FALSE(message.empty());
  const std::size_t first = text.find(message);
  EXPECT_NE(first, std::wstring::npos) << std::string(text.begin(), text.end());
  // Both calls were refused, yet the message may appear just once, so the search resumes behind
  // the first hit.
  EXPECT_EQ(text.find(message, first + 1), std::wstring::npos);
  grid->close();
}

TEST_F(BMGridDrawTest, ProxyGraphicsOnlyWhenTheDrawingSavesThem)
{
  const AcDbObjectId id = addGrid(0);
  KRV_CBMGrid* grid = open(id, AcDb::kForRead);
  for (const Adesk::Int16 save : {0, 1}) {
    ASSERT_EQ(db->setSaveproxygraphics(save), Acad::eOk);
    // A fresh recorder for each setting starts the count at zero.
    plat::gi::Recorder recorder;
    grid->saveAs(&recorder.worldDraw(), AcDb::kR13Save);
    std::size_t lines = 0;
    for (const plat::gi::DisplayEntry& entry : recorder.displayList())
      lines += std::holds_alternative<plat::gi::Polyline>(entry.primitive) ? 1 : 0;
    EXPECT_EQ(lines, save ? 4u : 0u) << save;
  }
  grid->close();
}

// The graphics a save keeps place a caption never placed by themselves:
// not where a draw before the save, at another text size, put it.
TEST_F(BMGridDrawTest, ProxyGraphicsPlaceTheCaptionWhateverWasDrawnBefore)
{
  ASSERT_EQ(db->setSaveproxygraphics(1), Acad::eOk);
  const AcDbObjectId drawn = addGrid(0, KRV_CBMGrid::kGridRC, addStage(L"EG"));
  const AcDbObjectId notDrawn = addGrid(0, KRV_CBMGrid::kGridRC, addStage(L"OG"));
  // The caption's height above the table, in widths of the table's top
  // line (whatever scale the save draws at).
  const auto savedCaptionHeight = [&](const AcDbObjectId& id) {
    KRV_CBMGrid* grid = open(id, AcDb::kForRead);
    plat::gi::Recorder recorder;
    recorder.saveAs(grid, AcDb::kR13Save);
    grid->close();
    const plat::gi::Polyline* top = nullptr;
    const plat::gi::Text* caption = nullptr;
    for (const plat::gi::DisplayEntry& entry : recorder.displayList()) {
      // The first polyline counts as the table's top line, so this relies on the grid drawing that
      // line first.
      if (!top) top = std::get_if<plat::gi::Polyline>(&entry.primitive);
      if (!caption) caption = std::get_if<plat::gi::Text>(&entry.primitive);
    }
    if (!top || !caption) {
      // The lambda returns a number, so a fatal assertion cannot be used in it; the failure is
      // noted and 0 returned.
      ADD_FAILURE() << "no table or no caption saved";
      return 0.0;
    }
    // Dividing by the line's length cancels the scale.
    return (caption->position.y - top->points[0].y) / top->points[0].distanceTo(top->points[1]);
  };
  KRV_CBMGrid::setVPCorrect(4.0);  // a draw with captions a quarter the size
  std::vector<Line> lines;
  draw(drawn, lines);
  // Both saves must run at the same text size, or their heights would differ for that reason
  // alone.
  KRV_CBMGrid::setVPCorrect(1.0);
  const double expected = savedCaptionHeight(notDrawn);
  // Rules out that two failed measurements, both 0, pass as equal.
  EXPECT_GT(expected, 0.0);
  EXPECT_NEAR(savedCaptionHeight(drawn), expected, 1e-12);
}
