/*
 * Builds drawings in memory, has cadhost::drawLayout turn a layout into a display list, and checks
 * that list point by point. Helpers put lines, a marker entity and viewports into model and paper
 * space; viewOf then cuts one viewport's share out of the list, and linesOf picks one entity's
 * points out of that. The marker keeps what each viewport draw told it in a static list, which the
 * fixture empties before each test. Objects have to be closed after they are set up, since the
 * draw opens them again. The later tests cover the model layout, an unknown name, and viewports
 * whose values overflow a double.
 */
#include "drawingpicture.h"

#include "db/dbdatabase.h"
#include "db/dbline.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "db/dbviewport.h"
#include "gi/acgi.h"
#include "gi/svgwriter.h"
#include "rx/rxregsvc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// Drawn for each viewport: a circle 10 pixels round the view's target and a
// line from there along x as long as the viewport's number; it keeps what
// each viewport draw told it.
class LayoutTestMark : public AcDbEntity {
public:
  ACRX_DECLARE_MEMBERS(LayoutTestMark);
  struct Seen {
    AcDbObjectId viewport;
    Adesk::ULongPtr number;
    double pixelsPerUnit;
  };
  // Static because the draw works on the entity in the database, while the tests read the record
  // without opening it. It outlives each database, so the fixture's SetUp clears it.
  static std::vector<Seen> seen;

  // kFalse says the world draw did not finish the job, which is what makes the graphics system
  // call subViewportDraw once for each viewport. With kTrue the list of seen viewports would stay
  // empty.
  Adesk::Boolean subWorldDraw(AcGiWorldDraw*) override { return Adesk::kFalse; }
  void subViewportDraw(AcGiViewportDraw* vd) override
  {
    AcGePoint3d target;
    vd->viewport().getCameraTarget(target);
    AcGePoint2d pixels;
    // The scale is asked for at the target, in pixels per model unit. Dividing 10 by it gives a
    // radius in model units that comes out at the same size on the sheet whatever the viewport's
    // scale.
    vd->viewport().getNumPixelsInUnitSquare(target, pixels);
    const Adesk::ULongPtr number = vd->viewport().viewportId();
    seen.push_back({vd->viewportObjectId(), number, pixels.x});
    vd->geometry().circle(target, 10.0 / pixels.x, AcGeVector3d::kZAxis);
    const AcGePoint3d line[2] = {target, target + AcGeVector3d(double(number), 0, 0)};
    vd->geometry().polyline(2, line);
  }
};

std::vector<LayoutTestMark::Seen> LayoutTestMark::seen;
ACRX_DXF_DEFINE_MEMBERS(LayoutTestMark, AcDbEntity, 31, 81, 0, CADHOST_LAYOUT_MARK, CADHOST_TESTS)

namespace {

using plat::gi::Arc;
using plat::gi::ClipBegin;
using plat::gi::ClipEnd;
using plat::gi::DisplayEntry;
using plat::gi::DisplayList;
using plat::gi::Polyline;

AcDbObjectId append(AcDbDatabase*, AcDbObjectId space, AcDbEntity* entity)
{
  AcDbBlockTableRecord* block = nullptr;
  EXPECT_EQ(acdbOpenObject(block, space, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  EXPECT_EQ(block->appendAcDbEntity(id, entity), Acad::eOk);
  // From the append on, the block owns the entity, so it is closed and not deleted. Left open for
  // write, it could not be opened by the draw that follows.
  entity->close();
  block->close();
  return id;
}

AcDbObjectId addLine(AcDbDatabase* db, AcGePoint3d from, AcGePoint3d to, AcDbObjectId layer)
{
  auto* line = new AcDbLine(from, to);
  line->setDatabaseDefaults(db);
  // The layer is set after setDatabaseDefaults, which puts the entity on the drawing's current
  // layer and would undo an earlier choice.
  line->setLayer(layer);
  return append(db, db->modelSpaceId(), line);
}

// An aggregate filled by position, so the brace lists in the tests depend on the order of these
// fields. Centre, width and height are in sheet units, the target is a model space point,
// viewCentre is measured in the turned view from the target, scale is sheet units per model unit,
// and twist is in radians.
struct ViewportSetup {
  int number;
  AcGePoint3d centre;
  double width, height;
  AcGePoint3d target;
  AcGePoint2d viewCentre;
  double scale;
  double twist;
};

AcDbObjectId addViewport(AcDbDatabase* db, const ViewportSetup& s, AcDbObjectId frozen = AcDbObjectId::kNull)
{
  auto* vp = new AcDbViewport;
  vp->setDatabaseDefaults(db);
  EXPECT_EQ(plat::setViewportNumber(vp, s.number), Acad::eOk);
  vp->setCenterPoint(s.centre);
  vp->setWidth(s.width);
  vp->setHeight(s.height);
  vp->setViewTarget(s.target);
  vp->setViewCenter(s.viewCentre);
  vp->setTwistAngle(s.twist);
  vp->setCustomScale(s.scale);
  // A null id, the default, freezes nothing. A layer given here is hidden in this viewport alone
  // and stays visible in the others.
  if (!frozen.isNull()) {
    AcDbObjectIdArray layers;
    layers.append(frozen);
    vp->freezeLayersInViewport(layers);
  }
  return append(db, db->paperSpaceId(), vp);
}

// The entries between the clip of a viewport and its end.
DisplayList viewOf(const DisplayList& list, AcDbObjectId viewport)
{
  DisplayList view;
  // Depth counts the clips open inside the wanted view, so a clip nested in it does not end the
  // view early: begin, begin, end, end runs through 1, 2, 1, 0 and stops at the last. Both outer
  // clip entries are part of the result. A viewport that has no clip gives an empty list.
  int depth = 0;
  for (const DisplayEntry& e : list) {
    const bool begin = std::holds_alternative<ClipBegin>(e.primitive);
    const bool end = std::holds_alternative<ClipEnd>(e.primitive);
    if (depth == 0 && begin && e.drawable == viewport) {
      view.push_back(e);
      depth = 1;
      continue;
    }
    if (depth == 0)
      continue;
    view.push_back(e);
    depth += begin ? 1 : end ? -1 : 0;
    if (depth == 0)
      break;
  }
  return view;
}

std::vector<AcGePoint3d> linesOf(const DisplayList& list, AcDbObjectId drawable)
{
  // The points of all the entity's polylines are run together in drawing order, so where one ends
  // and the next begins is lost. Other primitives are skipped, among them the mark's circle and a
  // viewport's clip.
  std::vector<AcGePoint3d> points;
  for (const DisplayEntry& e : list)
    if (const auto* p = std::get_if<Polyline>(&e.primitive); p != nullptr && e.drawable == drawable)
      points.insert(points.end(), p->points.begin(), p->points.end());
  return points;
}

// Variadic because the commas inside braced points would otherwise split the macro's arguments. It
// compares x and y but not z, and its ASSERT returns from the caller, so it fits in functions
// returning void.
#define EXPECT_POINTS(actual, ...)                                                  \
  do {                                                                              \
    const std::vector<AcGePoint3d> expected_ = {__VA_ARGS__};                       \
    const std::vector<AcGePoint3d> actual_ = (actual);                              \
    ASSERT_EQ(actual_.size(), expected_.size());                                    \
    for (std::size_t i_ = 0; i_ < expected_.size(); ++i_) {                         \
      EXPECT_NEAR(actual_[i_].x, expected_[i_].x, 1e-9) << "point " << i_;          \
      EXPECT_NEAR(actual_[i_].y, expected_[i_].y, 1e-9) << "point " << i_;          \
    }                                                                               \
  } while (0)

class LayoutPicture : public ::testing::Test {
protected:
  static void SetUpTestSuite()
  {
    // The class has to be registered before the hierarchy is built, and both before an instance
    // goes into a drawing.
    LayoutTestMark::rxInit();
    acrxBuildClassHierarchy();
  }
  void SetUp() override { LayoutTestMark::seen.clear(); }
};

TEST_F(LayoutPicture, EachViewportShowsModelSpaceScaledClippedAndDrawnForItself)
{
  AcDbDatabase db;
  AcDbObjectId detail;
  {
    AcDbLayerTable* table = nullptr;
    ASSERT_EQ(db.getLayerTable(table, AcDb::kForWrite), Acad::eOk);
    auto* layer = new AcDbLayerTableRecord;
    layer->setName(L"Detail");
    ASSERT_EQ(table->add(detail, layer), Acad::eOk);
    // The layer is already in the table here; closing it and the table lets the entities and the
    // draw use them.
    layer->close();
    table->close();
  }
  const AcDbObjectId line = addLine(&db, {0, 0, 0}, {10, 0, 0}, db.layerZero());
  const AcDbObjectId detailLine = addLine(&db, {0, 0, 0}, {0, 10, 0}, detail);
  const AcDbObjectId mark = append(&db, db.modelSpaceId(), new LayoutTestMark);

  // The sheet's own viewport: 200 high, so 5 pixels a sheet unit.
  const AcDbObjectId sheet = addViewport(&db, {1, {150, 100, 0}, 300, 200, {0, 0, 0}, {0, 0}, 1.0, 0.0});
  // Half size, looking at (10, 0); twice the size, turned a quarter, its
  // middle 5, 5 from the origin in the view, without the layer "Detail".
  const AcDbObjectId a = addViewport(&db, {2, {50, 50, 0}, 80, 60, {10, 0, 0}, {0, 0}, 0.5, 0.0});
  const AcDbObjectId b = addViewport(&db, {3, {200, 50, 0}, 100, 100, {0, 0, 0}, {5, 5}, 2.0, std::acos(0.0)}, detail);

  DisplayList list;
  std::string error;
  // The layout is called Layout1 in the drawing, so this also checks that case does not matter in
  // the name.
  ASSERT_TRUE(cadhost::drawLayout(&db, "layout1", list, error)) << error;

  // Sheet entities: the outlines of the two viewports, not of the sheet's own.
  EXPECT_TRUE(linesOf(list, sheet).empty());
  // Centre plus and minus half the size: 50 ± 40 across and 50 ± 30 up.
  EXPECT_POINTS(linesOf(list, a), {10, 20, 0}, {90, 20, 0}, {90, 80, 0}, {10, 80, 0});
  for (const DisplayEntry& e : list)
    EXPECT_EQ(e.viewport, -1);

  const DisplayList viewA = viewOf(list, a), viewB = viewOf(list, b);
  // These are ASSERTs because front() of an empty list is undefined.
  ASSERT_FALSE(viewA.empty());
  ASSERT_FALSE(viewB.empty());
  EXPECT_POINTS(std::get<ClipBegin>(viewA.front().primitive).boundary, {10, 20, 0}, {90, 20, 0}, {90, 80, 0},
                {10, 80, 0});
  EXPECT_POINTS(std::get<ClipBegin>(viewB.front().primitive).boundary, {150, 0, 0}, {250, 0, 0}, {250, 100, 0},
                {150, 100, 0});

  // A: (50, 50) + 0.5 (p - (10, 0)).
  EXPECT_POINTS(linesOf(viewA, line), {45, 50, 0}, {50, 50, 0});
  // (0, 10) less the target is (-10, 10); halved and put at (50, 50) it is (45, 55).
  EXPECT_POINTS(linesOf(viewA, detailLine), {45, 50, 0}, {45, 55, 0});
  EXPECT_POINTS(linesOf(viewA, mark), {50, 50, 0}, {51, 50, 0});
  // B: the view's x along y and its y against x; its middle at (-5, 5).
  EXPECT_POINTS(linesOf(viewB, line), {190, 40, 0}, {190, 20, 0});
  EXPECT_TRUE(linesOf(viewB, detailLine).empty());
  // The camera target the mark is given is the middle of the view, (-5, 5), and not the viewport's
  // target at the origin, so its line starts at the centre of the rectangle.
  EXPECT_POINTS(linesOf(viewB, mark), {200, 50, 0}, {200, 44, 0});

  // The mark's circle is 10 pixels wide in both: 2 sheet units.
  for (const DisplayList* view : {&viewA, &viewB}) {
    int circles = 0;
    for (const DisplayEntry& e : *view)
      if (const auto* arc = std::get_if<Arc>(&e.primitive); arc != nullptr && e.drawable == mark) {
        // For A, 10 pixels at 2.5 a unit are 4 model units, halved on the sheet; for B, 10 pixels
        // at 10 a unit are 1 model unit, doubled.
        EXPECT_NEAR(arc->major.length(), 2.0, 1e-9);
        ++circles;
      }
    EXPECT_EQ(circles, 1);
  }
  // Two draws for three viewports: the sheet's own viewport shows no model space.
  ASSERT_EQ(LayoutTestMark::seen.size(), 2u);
  EXPECT_EQ(LayoutTestMark::seen[0].viewport, a);
  EXPECT_EQ(LayoutTestMark::seen[0].number, 2u);
  // The sheet's 5 pixels a unit times the viewport's scale: 5 × 0.5 here and 5 × 2 for the other.
  EXPECT_DOUBLE_EQ(LayoutTestMark::seen[0].pixelsPerUnit, 2.5);
  EXPECT_EQ(LayoutTestMark::seen[1].viewport, b);
  EXPECT_EQ(LayoutTestMark::seen[1].number, 3u);
  EXPECT_DOUBLE_EQ(LayoutTestMark::seen[1].pixelsPerUnit, 10.0);

  // The picture's box is the sheet's entities and what the clips let through.
  const plat::gi::SvgExtents box = plat::gi::displayListExtents(list);
  ASSERT_TRUE(box.valid);
  // The left side of A's rectangle, 50 - 40; the right end below is that of B's, 200 + 50.
  EXPECT_DOUBLE_EQ(box.minX, 10.0);
  EXPECT_DOUBLE_EQ(box.maxX, 250.0);
}

TEST_F(LayoutPicture, ModelLayoutIsModelSpaceAndAnUnknownNameIsRefused)
{
  AcDbDatabase db;
  const AcDbObjectId line = addLine(&db, {0, 0, 0}, {10, 0, 0}, db.layerZero());
  DisplayList list;
  std::string error;
  ASSERT_TRUE(cadhost::drawLayout(&db, "Model", list, error)) << error;
  EXPECT_POINTS(linesOf(list, line), {0, 0, 0}, {10, 0, 0});

  EXPECT_FALSE(cadhost::drawLayout(&db, "Sheet 9", list, error));
  // The message repeats the name as asked for and lists the layouts there are.
  EXPECT_EQ(error, "no layout named 'Sheet 9' (the drawing has: Layout1, Model)");
}

}  // namespace

namespace {

// A viewport whose numbers, finite each, make no finite rectangle or view
// (a scale or a rectangle beyond the doubles) shows nothing; the sheet and
// its other viewports are drawn, and the picture holds finite numbers only.
// A view direction too long to measure is a direction all the same: the
// viewport shows what its unit direction shows.
TEST_F(LayoutPicture, AViewportBeyondTheDoublesShowsNothing)
{
  struct Case {
    const char* what;
    void (*damage)(AcDbViewport*);
  };
  // Gives the SVG of one viewport's view alone, so that two directions can be compared as text.
  // One line runs along x and one along z: looked at along x the first shrinks to a point, but the
  // second still shows.
  auto viewAlong = [](const AcGeVector3d& direction) {
    AcDbDatabase db;
    addLine(&db, {0, 0, 0}, {10, 0, 0}, db.layerZero());
    addLine(&db, {0, 0, 0}, {0, 0, 10}, db.layerZero());
    addViewport(&db, {1, {150, 100, 0}, 300, 200, {0, 0, 0}, {0, 0}, 1.0, 0.0});
    const AcDbObjectId id = addViewport(&db, {2, {200, 50, 0}, 100, 100, {0, 0, 0}, {0, 0}, 1.0, 0.0});
    AcDbViewport* vp = nullptr;
    EXPECT_EQ(acdbOpenObject(vp, id, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(vp->setViewDirection(direction), Acad::eOk);
    vp->close();
    DisplayList list;
    std::string error;
    EXPECT_TRUE(cadhost::drawLayout(&db, "layout1", list, error)) << error;
    return plat::gi::svgDocument(viewOf(list, id));
  };
  // Squaring 1e300 overflows, so a plain length of this vector is infinite. Divided by 1e300 it is
  // (-1, 0, 1e-300), the direction it is compared with.
  const std::string far = viewAlong({-1e300, 0, 1});
  EXPECT_EQ(far, viewAlong({-1, 0, 1e-300}));
  // Two empty pictures would be equal as well, so a line has to be there.
  EXPECT_NE(far.find("<line"), std::string::npos) << far;
  // Each setter must accept its value, as each is finite; the overflow comes when they are
  // combined. With a scale of 1e308, the line's end at 10 would land at 1e309.
  const Case cases[] = {
      {"scale", [](AcDbViewport* vp) { EXPECT_EQ(vp->setCustomScale(1e308), Acad::eOk); }},
      {"rectangle",
       [](AcDbViewport* vp) {
         // The right side would be at 1.5e308 + 0.5e308 = 2e308, above the largest double of about
         // 1.8e308.
         EXPECT_EQ(vp->setCenterPoint({1.5e308, 50, 0}), Acad::eOk);
         EXPECT_EQ(vp->setWidth(1e308), Acad::eOk);
       }},
      {"view",
       [](AcDbViewport* vp) {
         // Target and view centre add up to 3e308 along x.
         EXPECT_EQ(vp->setViewTarget({1.5e308, 0, 0}), Acad::eOk);
         EXPECT_EQ(vp->setViewCenter({1.5e308, 0}), Acad::eOk);
       }},
      // Model space lands beyond the doubles once scaled onto the sheet.
      {"view centre",
       [](AcDbViewport* vp) {
         // Either number fits, but 1.5e308 times the scale of 2 does not.
         EXPECT_EQ(vp->setViewCenter({0, 1.5e308}), Acad::eOk);
         EXPECT_EQ(vp->setCustomScale(2.0), Acad::eOk);
       }},
      {"view target",
       [](AcDbViewport* vp) {
         EXPECT_EQ(vp->setViewTarget({0, 1.5e308, 0}), Acad::eOk);
         EXPECT_EQ(vp->setCustomScale(2.0), Acad::eOk);
       }},
  };
  for (const Case& c : cases) {
    AcDbDatabase db;
    addLine(&db, {0, 0, 0}, {10, 0, 0}, db.layerZero());
    addViewport(&db, {1, {150, 100, 0}, 300, 200, {0, 0, 0}, {0, 0}, 1.0, 0.0});
    const AcDbObjectId good = addViewport(&db, {2, {50, 50, 0}, 80, 60, {0, 0, 0}, {0, 0}, 1.0, 0.0});
    const AcDbObjectId bad = addViewport(&db, {3, {200, 50, 0}, 100, 100, {0, 0, 0}, {0, 0}, 1.0, 0.0});
    AcDbViewport* vp = nullptr;
    ASSERT_EQ(acdbOpenObject(vp, bad, AcDb::kForWrite), Acad::eOk);
    c.damage(vp);
    vp->close();

    DisplayList list;
    std::string error;
    ASSERT_TRUE(cadhost::drawLayout(&db, "layout1", list, error)) << c.what << ": " << error;
    EXPECT_FALSE(viewOf(list, good).empty()) << c.what;
    EXPECT_TRUE(viewOf(list, bad).empty()) << c.what;
    // The whole list is written here, so the sheet's entries are checked for the bad viewport's
    // numbers too.
    const std::string svg = plat::gi::svgDocument(list);
    EXPECT_EQ(svg.find("nan"), std::string::npos) << c.what;
    EXPECT_EQ(svg.find("inf"), std::string::npos) << c.what;
  }
}

}  // namespace
