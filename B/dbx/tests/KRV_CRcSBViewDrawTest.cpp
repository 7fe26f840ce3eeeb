/*
 * Draws a single-bar view through a recording viewport draw and checks the primitives that come
 * out: circles and markers of cuts, bands of drawn bars, bending symbols and leaders. The fixture
 * holds the ids of one style and of a tree of laying, set of bars and bar. A test edits these
 * objects, calls drawBar() and sorts the returned entries with all() and circles(). buildTree()
 * replaces the tree's ids, so the edit and draw helpers act on the tree built last. The edit
 * helpers close their object again before the next draw opens the bar.
 */
#include "KRV_CRcSoBViewTestSupport.h"

#include "KRV_CRcStyle.h"
#include "krvb_globals.h"
#include "krvb_rcutils.h"

#include "KRV_CGiWorldDraw.h"
#include "krv_setupaccess.h"

#include "KRV_CBarMark.h"
#include "KRV_CProtExt.h"

#include "db/dbdict.h"
#include "db/dbviewport.h"
#include "gi/girecorder.h"

#include <cmath>
#include <variant>
#include <vector>

namespace {

using plat::gi::DisplayEntry;
using LT = KRV_CRcEnums::LayingType;

// Stands in for the host application in the viewport test. Locking does nothing, and the queries
// get fixed answers, so the outcome there depends on the geometry of the viewport and the bar.
class ViewportBridge : public KRV_CSimpleDocLock2ARX {
public:
  void lockDocument(const AcDbDatabase*) override {}
  void unlockDocument() override {}
  int isViewportMaximized(int, int) override { return 0; }
  double drawingUnitsPerMeter() override { return 1000.0; }
  int isPointInRegion(AcDbRegion*, const AcGePoint3d&) override { return 0; }
};

// Lets an erase go through and counts it. The using-declaration keeps the base class's other
// subErase overloads visible, which the override would otherwise hide.
class SBDrawCompanion : public ViewCompanion {
public:
  int layingErases = 0;
  Acad::ErrorStatus subErase(KRV_CLayingBase*, Adesk::Boolean) override
  {
    ++layingErases;
    return Acad::eOk;
  }
  using ViewCompanion::subErase;
};

// The display flags of the set of bars.
struct SetFlags {
  int drawAllBars = 1;
  int drawCutDisplay = 0;
};

// Fixture for draws of one bar. Lengths in the tests are drawing units, taken as metres: a
// diameter of 12 mm has the radius 12 / 2000 = 0.006.
class SBViewDrawTest : public LayingViewDbTest {
protected:
  void SetUp() override
  {
    LayingViewDbTest::SetUp();
    // Read before a test can change the switch, so that TearDown() can put back the value found
    // here.
    vpDrawActive = KRV_CBarMark::getNotCompleteVPDrawActive();
    KRV_CGiViewportDraw::rxInit();
    KRV_CRcStyle::rxInit();
    styleId = addStyle();
    // Symbols and leaders of 1 paper unit at scale 50.
    editStyle([](KRV_CRcStyle& s) {
      for (KRV_CRcEnums::LineName kind : {KRV_CRcEnums::kLnBendingSymbol, KRV_CRcEnums::kLnLayingOffset}) {
        KRV_CStyleLine entry = s.getRcLine(kind);
        // Dividing by the drawing's scale keeps the product of length and scale at 50 whatever the
        // setup says: scale 50 gives the length 1, scale 100 gives 0.5.
        entry.m_Length = 50.0 / krv_getDwgScaleFromSetup(nullptr);
        s.setRcLine(kind, entry);
      }
    });
  }

  // The module-wide switch of viewport tests and the document-lock bridge
  // are handed back as the test found them.
  void TearDown() override
  {
    KRV_CBarMark::setNotCompleteVPDrawActive(vpDrawActive);
    // A bridge installed by a test is a local variable of its body and no longer exists here, so
    // the static pointer to it must not stay set.
    KRV_CProtExtBase::setProtExt(nullptr);
    LayingViewDbTest::TearDown();
  }

  // Creates the style dictionary with one style in it and returns the style's id. setAt() makes
  // the database the owner and leaves the new objects open, so they are closed here and not
  // deleted. The id stays usable after that, which is how editStyle() and buildTree() reach the
  // style.
  AcDbObjectId addStyle()
  {
    AcDbDictionary* nod = nullptr;
    EXPECT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
    auto* dict = new AcDbDictionary();
    AcDbObjectId dictId, id;
    nod->setAt(kKrvRcStyleDict, dict, dictId);
    auto* style = new KRV_CRcStyle();
    dict->setAt(L"STD", style, id);
    style->close();
    dict->close();
    nod->close();
    return id;
  }
  // Changes the style for the rest of the test.
  template <class F>
  void editStyle(F&& change)
  {
    KRV_CRcStyle* style = openObj<KRV_CRcStyle>(styleId);
    // A failed ASSERT returns from this helper but not from the test that called it; the test then
    // goes on with the style unchanged. The same holds for editSetOfBars() and editBar().
    ASSERT_NE(style, nullptr);
    change(*style);
    style->close();
  }

  // A laying of that type (diameter 12) with one set of bars at the origin
  // holding one single bar at ptInsert through pts.
  void buildTree(LT type, std::initializer_list<AcGePoint3d> pts, SetFlags flags = SetFlags(),
                 AcGePoint3d ptInsert = AcGePoint3d(0, 0, 0))
  {
    // The tree is built from the top down because a child needs the id of its parent. Each link is
    // entered on both sides: the child stores its parent's id and the parent gets the child
    // through addChild(). Trees built earlier in the same test stay in the database but are no
    // longer reachable through the fixture's ids.
    line = addLineView(type);
    KRV_CRcSLView* lineView = openView<KRV_CRcSLView>(line);
    // Only the laying is given the style. The bar has no style id set here, yet its drawing
    // follows the edits made to this style.
    lineView->setRcStyleId(styleId);
    lineView->close();
    auto* set = new KRV_CRcSoBView(KRV_CViewObject::kOrig_SoB, AcGePoint3d(0, 0, 0), 0.0, 0.0, nullptr,
                                   flags.drawAllBars, flags.drawCutDisplay);
    set->setParentIdDBX(line);
    setOfBars = append(set);
    addChild(line, setOfBars);
    auto* view = new KRV_CRcSBView(KRV_CViewObject::kOrig_SB, ptInsert);
    setVertices(*view, pts);
    view->setParentIdDBX(setOfBars);
    bar = append(view);
    addChild(setOfBars, bar);
  }
  template <class F>
  void editSetOfBars(F&& change)
  {
    KRV_CRcSoBView* view = openView<KRV_CRcSoBView>(setOfBars);
    ASSERT_NE(view, nullptr);
    change(*view);
    view->close();
  }
  template <class F>
  void editBar(F&& change)
  {
    KRV_CRcSBView* view = openView<KRV_CRcSBView>(bar);
    ASSERT_NE(view, nullptr);
    change(*view);
    view->close();
  }

  // What one viewport draw of the bar records, in drawing units.
  std::vector<DisplayEntry> drawBar(bool dragging = false, AcDbObjectId viewport = AcDbObjectId::kNull)
  {
    // A new recorder for each draw means the returned list holds the entries of that draw and
    // nothing from earlier ones. A null viewport id, the default, leaves the draw without a
    // viewport object.
    plat::gi::RecorderOptions options;
    options.database = db;
    options.dragging = dragging;
    plat::gi::ViewportSpec port;
    port.objectId = viewport;
    plat::gi::Recorder recorder(options, {port});
    KRV_CRcSBView* view = openView<KRV_CRcSBView>(bar);
    EXPECT_NE(view, nullptr);
    if (!view) return {};
    // The draw can change the view itself: it may move the bar's polyline to the insertion point
    // or erase a bar whose laying is gone. Draws therefore have effects that a later step of the
    // same test can see.
    view->commonDraw(&recorder.viewportDraw(0));
    view->close();
    return recorder.displayList();
  }

  // Picks the primitives of one type in the order drawn. The result points into the list passed
  // in, so that list must outlive it and must not be reassigned while the pointers are in use.
  template <class T>
  static std::vector<const T*> all(const std::vector<DisplayEntry>& list)
  {
    std::vector<const T*> out;
    for (const DisplayEntry& entry : list)
      if (const auto* p = std::get_if<T>(&entry.primitive)) out.push_back(p);
    return out;
  }
  // The circles drawn: full arcs, or two half arcs about one centre.
  static std::vector<std::pair<AcGePoint3d, double>> circles(const std::vector<DisplayEntry>& list)
  {
    std::vector<std::pair<AcGePoint3d, double>> out;
    // Adds up the sweeps until they make a full turn. One arc of 2 pi gives one circle, and so do
    // two arcs of pi each, with centre and radius taken from the arc that completes the turn. The
    // small tolerance absorbs rounding in the sum. The results are copies, so a temporary list may
    // be passed.
    double swept = 0.0;
    for (const plat::gi::Arc* arc : all<plat::gi::Arc>(list)) {
      swept += std::fabs(arc->sweep);
      if (swept >= 2.0 * M_PI - 1e-9) {
        out.emplace_back(arc->center, arc->major.length());
        swept = 0.0;
      }
    }
    return out;
  }
  static bool near(const AcGePoint3d& a, const AcGePoint3d& b, double tol = 1e-9) { return a.distanceTo(b) <= tol; }

  AcDbObjectId styleId, line, setOfBars, bar;
  bool vpDrawActive = true;
};

// In model space the smallest cut is the style's minimum diameter in
// millimetres at the drawing's scale.
double minRadius(double minDiameter) { return krv_getDwgScaleFromSetup(nullptr) * minDiameter * 0.5 / 1000.0; }

}  // namespace

// Draws the same point-like bar under three draw styles. The leader is switched off, so the
// polylines recorded are the strokes of the marker alone.
TEST_F(SBViewDrawTest, ACutIsACircleWithTheMarkerOfTheStylesKind)
{
  buildTree(KRV_CRcEnums::kLT_S1, {AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 0)});
  editBar([](KRV_CRcSBView& v) { v.setDrawS1Line(0); });
  const double r = minRadius(4000.0);
  // The style's minimum must exceed the bar's nominal radius of 0.006, or the circle would not
  // show which of the two was used. With a scale of 1, minRadius(4000) is 1 * 4000 * 0.5 / 1000 =
  // 2.
  ASSERT_GT(r, 12.0 / 2000.0);
  // Half the extent of a marker stroke in x and in y, about 2.12 times the radius. For r = 2, h is
  // 1.5 * sqrt(8) = 4.24, so the strokes reach well past the circle.
  const double h = 1.5 * std::sqrt(2.0 * r * r);
  struct Case {
    int kind;
    std::size_t circles;
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> lines;
  };
  // The strokes are compared in order and direction: kind 1 draws the falling diagonal before the
  // rising one, and kind 2 has the rising one alone.
  const Case cases[] = {
      {0, 1, {}},
      {1, 1, {{AcGePoint3d(h, -h, 0), AcGePoint3d(-h, h, 0)}, {AcGePoint3d(-h, -h, 0), AcGePoint3d(h, h, 0)}}},
      {2, 1, {{AcGePoint3d(-h, -h, 0), AcGePoint3d(h, h, 0)}}},
  };
  for (const Case& c : cases) {
    editStyle([&](KRV_CRcStyle& s) {
      s.setMinDiameter(4000.0);
      s.setDrawStyle(static_cast<KRV_CRcEnums::DrawStyle>(c.kind));
    });
    const std::vector<DisplayEntry> list = drawBar();
    const auto found = circles(list);
    ASSERT_EQ(found.size(), c.circles) << "kind " << c.kind;
    EXPECT_TRUE(near(found[0].first, AcGePoint3d(0, 0, 0)));
    EXPECT_NEAR(found[0].second, r, 1e-9);
    const auto lines = all<plat::gi::Polyline>(list);
    ASSERT_EQ(lines.size(), c.lines.size()) << "kind " << c.kind;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      ASSERT_EQ(lines[i]->points.size(), 2u);
      EXPECT_TRUE(near(lines[i]->points[0], c.lines[i].first)) << "kind " << c.kind << " line " << i;
      EXPECT_TRUE(near(lines[i]->points[1], c.lines[i].second)) << "kind " << c.kind << " line " << i;
    }
  }
}

TEST_F(SBViewDrawTest, KindThreeIsASquareOfTheRadiusWithoutCircleFilledUnlessDragged)
{
  // The vertex lies at (5, 1) but the insertion point at the origin, so the expected corners also
  // show where the cut is placed.
  buildTree(KRV_CRcEnums::kLT_S1, {AcGePoint3d(5, 1, 0)});
  editBar([](KRV_CRcSBView& v) { v.setDrawS1Line(0); });
  editStyle([](KRV_CRcStyle& s) {
    s.setMinDiameter(4000.0);
    s.setDrawStyle(static_cast<KRV_CRcEnums::DrawStyle>(3));
  });
  const double r = minRadius(4000.0);
  for (bool dragging : {false, true}) {
    const std::vector<DisplayEntry> list = drawBar(dragging);
    EXPECT_TRUE(circles(list).empty());
    ASSERT_EQ(list.size(), 1u);
    const auto* square = std::get_if<plat::gi::Polyline>(&list[0].primitive);
    ASSERT_NE(square, nullptr);
    // Four points are enough, since the closing point may or may not be repeated. The corners
    // start at the lower left, which makes index 2 the opposite one; together they fix the side as
    // 2r.
    ASSERT_GE(square->points.size(), 4u);
    // The cut lies at the insertion point, where its polyline has moved.
    EXPECT_TRUE(near(square->points[0], AcGePoint3d(-r, -r, 0)));
    EXPECT_TRUE(near(square->points[2], AcGePoint3d(r, r, 0)));
    EXPECT_EQ(list[0].traits.fill, dragging ? kAcGiFillNever : kAcGiFillAlways);
  }
  // Reads the start point from the stored view and not from the recording: the move from (5, 1) to
  // the origin has to remain in the object after the draw.
  const KRV_CRcSBView* view = openView<KRV_CRcSBView>(bar, AcDb::kForRead);
  AcGePoint3d start;
  ASSERT_EQ(view->getStartPoint(start), Acad::eOk);
  const_cast<KRV_CRcSBView*>(view)->close();
  EXPECT_TRUE(near(start, AcGePoint3d(0, 0, 0)));
}

TEST_F(SBViewDrawTest, APointOrTheParentsCutDisplayShowsACutElseTheBarIsDrawn)
{
  editStyle([](KRV_CRcStyle& s) { s.setMinDiameter(4000.0); });
  struct Case {
    const char* what;
    std::vector<AcGePoint3d> pts;
    int parentCut;
    bool cut;
  };
  const AcGePoint3d o(0, 0, 0), e(5, 0, 0);
  // The closing bar of three vertices separates two conditions: its start equals its end, but it
  // has length and so counts as a bar. The last two cases have the same vertices and differ only
  // in the parent's flag.
  const Case cases[] = {
      {"one vertex", {o}, 0, true},
      {"two equal vertices", {o, o}, 0, true},
      {"three vertices closing", {o, e, o}, 0, false},
      {"a straight bar", {o, e}, 0, false},
      {"a straight bar of a cut set", {o, e}, 1, true},
  };
  for (const Case& c : cases) {
    SetFlags flags;
    flags.drawCutDisplay = c.parentCut;
    // The tree starts with a bar without vertices, because buildTree() takes an initializer list
    // and the case holds a vector. The vertices are added one by one before cutDisplay() is asked.
    buildTree(KRV_CRcEnums::kLT_BV1, {}, flags);
    editBar([&](KRV_CRcSBView& v) {
      for (unsigned i = 0; i < c.pts.size(); ++i) v.addVertexAt(i, AcGePoint2d(c.pts[i].x, c.pts[i].y));
      EXPECT_EQ(v.cutDisplay(), c.cut ? Adesk::kTrue : Adesk::kFalse) << c.what;
    });
    const std::vector<DisplayEntry> list = drawBar();
    const auto found = circles(list);
    if (c.cut) {
      ASSERT_EQ(found.size(), 1u) << c.what;
      EXPECT_TRUE(near(found[0].first, o)) << c.what;
    } else {
      EXPECT_TRUE(found.empty()) << c.what;
      const auto lines = all<plat::gi::Polyline>(list);
      ASSERT_FALSE(lines.empty()) << c.what;
      // The first polyline has to run from o to e in the closing case too, so it covers the first
      // leg and not the way back.
      EXPECT_TRUE(near(lines[0]->points.front(), o)) << c.what;
      EXPECT_TRUE(near(lines[0]->points.back(), e)) << c.what;
    }
  }
}

TEST_F(SBViewDrawTest, BundlesOfTwoAndThreeBarsLieAroundTheInsertionPoint)
{
  editStyle([](KRV_CRcStyle& s) { s.setMinDiameter(4000.0); });
  const double r = minRadius(4000.0);
  // Two cuts sit r above and r below the insertion point and so touch there. Three sit at 1.155 r,
  // turned by 120 degrees (2.094 rad) each; their centres are then 1.155 * sqrt(3) = 2.0005 r
  // apart, which is just touching. For r = 2 the first lies at (0, 2.31), the second near (-2.0,
  // -1.155).
  const AcGeVector3d up(0, r, 0), up3(0, r * 1.155, 0);
  const AcGeVector3d z = AcGeVector3d::kZAxis;
  // rotateBy() changes the vector it is called on, so each rotation works on a copy of up3. The
  // counter-clockwise order matters, because the cuts are compared by index.
  const std::vector<std::vector<AcGePoint3d>> expected = {
      {AcGePoint3d(0, 0, 0)},
      {AcGePoint3d(0, 0, 0) + up, AcGePoint3d(0, 0, 0) - up},
      {AcGePoint3d(0, 0, 0) + up3, AcGePoint3d(0, 0, 0) + AcGeVector3d(up3).rotateBy(2.0943951023931953, z),
       AcGePoint3d(0, 0, 0) + AcGeVector3d(up3).rotateBy(2 * 2.0943951023931953, z)},
  };
  for (int k = 1; k <= 3; ++k) {
    buildTree(KRV_CRcEnums::kLT_S1, {AcGePoint3d(0, 0, 0)});
    editBar([&](KRV_CRcSBView& v) {
      v.setNr4BarBundles(static_cast<Adesk::Int16>(k));
      v.setDrawS1Line(0);
    });
    const auto found = circles(drawBar());
    ASSERT_EQ(found.size(), expected[k - 1].size()) << k;
    for (std::size_t i = 0; i < found.size(); ++i) {
      EXPECT_TRUE(near(found[i].first, expected[k - 1][i], 1e-9)) << k << " bars, cut " << i;
      EXPECT_NEAR(found[i].second, r, 1e-9);
    }
  }
}

TEST_F(SBViewDrawTest, ADrawnBarIsABandOfTheRealWidthWhereTheStyleShowsRealBars)
{
  editStyle([](KRV_CRcStyle& s) { s.setAlways(1); });
  buildTree(KRV_CRcEnums::kLT_BV1, {AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)});
  // The real diameter of a bar of 12 mm.
  const double h = getRealBarDiameter(12.0) / 2000.0;
  ASSERT_GT(h, 12.0 / 2000.0);
  std::vector<DisplayEntry> list = drawBar();
  ASSERT_EQ(list.size(), 1u);
  const auto* band = std::get_if<plat::gi::Polyline>(&list[0].primitive);
  ASSERT_NE(band, nullptr);
  // The outline runs along the upper edge and back along the lower one. The fifth point repeats
  // the first, so a band recorded with or without its closing point matches.
  const AcGePoint3d filled[5] = {AcGePoint3d(0, h, 0), AcGePoint3d(10, h, 0), AcGePoint3d(10, -h, 0),
                                 AcGePoint3d(0, -h, 0), AcGePoint3d(0, h, 0)};
  ASSERT_GE(band->points.size(), 4u);
  for (std::size_t i = 0; i < band->points.size(); ++i)
    EXPECT_TRUE(near(band->points[i], filled[i])) << i << ": " << band->points[i].x << ", " << band->points[i].y;
  EXPECT_EQ(list[0].traits.fill, kAcGiFillAlways);
  EXPECT_EQ(list[0].traits.marker, 2);

  // While dragged: the four edges.
  list = drawBar(true);
  // Edges 0 and 1 are the long sides, upper and lower. Edge 3 ends at the upper right corner.
  const auto edges = all<plat::gi::Polyline>(list);
  ASSERT_EQ(edges.size(), 4u);
  EXPECT_TRUE(near(edges[0]->points[0], AcGePoint3d(0, h, 0)));
  EXPECT_TRUE(near(edges[0]->points[1], AcGePoint3d(10, h, 0)));
  EXPECT_TRUE(near(edges[1]->points[0], AcGePoint3d(0, -h, 0)));
  EXPECT_TRUE(near(edges[3]->points[1], AcGePoint3d(10, h, 0)));
}

TEST_F(SBViewDrawTest, TheUpBendingSymbolIsAnOpenArrowAlongTheTurnedScaledVector)
{
  editStyle([](KRV_CRcStyle& s) { s.setMinDiameter(4000.0); });
  buildTree(KRV_CRcEnums::kLT_S1, {AcGePoint3d(0, 0, 0)});
  editBar([](KRV_CRcSBView& v) {
    // Without the leader, the three strokes of the arrow are the only polylines expected beside
    // the circle.
    v.setDrawS1Line(0);
    v.setSym4UpBendingRaw(0, AcGeVector3d(2, 0, 0));
    v.initGeoVO(nullptr, nullptr, nullptr, nullptr);
  });
  // A view turned by 90 degrees turns its symbol with it.
  KRV_CRcSBView* view = openView<KRV_CRcSBView>(bar);
  const double angle = M_PI / 2;
  // Only the angle is passed. The symbol (2, 0, 0) becomes (0, 2, 0), turned by a quarter and as
  // long as before.
  view->initGeoVO(nullptr, &angle, nullptr, nullptr);
  EXPECT_TRUE(view->getSym4UpBending(0).isEqualTo(AcGeVector3d(0, 2, 0)));
  view->close();

  const std::vector<DisplayEntry> list = drawBar();
  const auto lines = all<plat::gi::Polyline>(list);
  ASSERT_EQ(lines.size(), 3u);
  const AcGePoint3d tip(0, 2, 0);
  EXPECT_TRUE(near(lines[0]->points[0], AcGePoint3d(0, 0, 0)));
  EXPECT_TRUE(near(lines[0]->points[1], tip));
  // Points from the tip back along the shaft. Both barbs end at the tip and leave this direction
  // by pi / 16, or 11.25 degrees.
  const AcGeVector3d back(0, -1, 0);
  for (int i = 1; i <= 2; ++i) {
    EXPECT_TRUE(near(lines[i]->points[1], tip));
    const AcGeVector3d barb = lines[i]->points[0] - tip;
    EXPECT_NEAR(barb.angleTo(back), 0.196349541, 1e-9) << i;
  }
  // angleTo() has no sign, so the angles alone would also fit two barbs on the same side. Cross
  // products of opposite sign, for example 0.2 and -0.2 with the product -0.04, put them on either
  // side of the shaft.
  EXPECT_LT((lines[1]->points[0] - tip).crossProduct(back).z * (lines[2]->points[0] - tip).crossProduct(back).z, 0.0);
  // Each of the three strokes is selectable on its own.
  std::vector<Adesk::GsMarker> markers;
  for (const DisplayEntry& entry : list)
    if (std::holds_alternative<plat::gi::Polyline>(entry.primitive)) markers.push_back(entry.traits.marker);
  EXPECT_EQ(markers, (std::vector<Adesk::GsMarker>{2, 3, 4}));
}

TEST_F(SBViewDrawTest, ACutSchemeDrawsItsBarsOnlyWhileTheSetOfBarsDrawsAllOfThem)
{
  editStyle([](KRV_CRcStyle& s) { s.setMinDiameter(4000.0); });
  // The flag doubles as the expected number of circles: 0 draws none, 1 draws the single cut.
  for (int all : {0, 1}) {
    SetFlags flags;
    flags.drawAllBars = all;
    buildTree(KRV_CRcEnums::kLT_S1S, {AcGePoint3d(0, 0, 0)}, flags);
    EXPECT_EQ(circles(drawBar()).size(), static_cast<std::size_t>(all)) << all;
  }
}

TEST_F(SBViewDrawTest, TheLeaderOfACutRunsFromTheParentsArrowOrInsertionPoint)
{
  // Draw style 0 gives a circle without marker strokes, so a polyline in the recording can only be
  // the leader.
  editStyle([](KRV_CRcStyle& s) { s.setDrawStyle(static_cast<KRV_CRcEnums::DrawStyle>(0)); });
  const AcGePoint3d p(3, 4, 0);
  // The last polyline drawn is the leader; without one, none is drawn.
  auto leader = [&]() -> std::vector<AcGePoint3d> {
    const std::vector<DisplayEntry> list = drawBar();
    const auto lines = all<plat::gi::Polyline>(list);
    // Returns a copy of the points, since the recorded list ends with the lambda.
    return lines.empty() ? std::vector<AcGePoint3d>() : lines.back()->points;
  };

  // Vertex and insertion point are both p, so the cut stays at (3, 4), while the set of bars lies
  // at the origin, where the leader has to start.
  buildTree(KRV_CRcEnums::kLT_S1, {p}, SetFlags(), p);
  std::vector<AcGePoint3d> pts = leader();
  ASSERT_EQ(pts.size(), 2u);
  EXPECT_TRUE(near(pts[0], AcGePoint3d(0, 0, 0)));
  EXPECT_TRUE(near(pts[1], p));

  editBar([](KRV_CRcSBView& v) { v.cDrawNoArrow(1); });
  EXPECT_TRUE(leader().empty());
  // The first switch is set back before the second is used, which shows that each of them
  // suppresses the leader by itself.
  editBar([](KRV_CRcSBView& v) {
    v.cDrawNoArrow(0);
    v.setDrawS1Line(0);
  });
  EXPECT_TRUE(leader().empty());

  // Along the parent's arrow: from the arrow's point nearest the cut,
  // towards the cut.
  editBar([](KRV_CRcSBView& v) { v.setDrawS1Line(1); });
  // The arrow runs along the x axis from the origin to (10, 0). Its point nearest to the cut at
  // (3, 4) is (3, 0), so the leader goes straight up and may be at most 4 long; it need not reach
  // the centre of the cut.
  editSetOfBars([](KRV_CRcSoBView& v) { v.addArrow(AcGeVector3d(10, 0, 0), -1); });
  pts = leader();
  ASSERT_EQ(pts.size(), 2u);
  EXPECT_TRUE(near(pts[0], AcGePoint3d(3, 0, 0)));
  EXPECT_TRUE((pts[1] - pts[0]).isCodirectionalTo(AcGeVector3d(0, 1, 0)));
  EXPECT_LE(pts[0].distanceTo(pts[1]), 4.0 + 1e-9);
}

TEST_F(SBViewDrawTest, ABarWhoseLayingIsGoneErasesItselfWhereErasingIsAllowed)
{
  // Installed before the laying is erased, because that erase needs the companion's consent as
  // well.
  SBDrawCompanion companion;
  KRV_CViewObject::setProtExt(&companion);
  buildTree(KRV_CRcEnums::kLT_S1, {AcGePoint3d(0, 0, 0)});
  KRV_CRcSLView* lineView = openView<KRV_CRcSLView>(line);
  ASSERT_EQ(lineView->erase(), Acad::eOk);
  lineView->close();
  auto erased = [&] {
    AcDbObject* obj = nullptr;
    // The last argument opens erased objects too. Without it the open would fail for an erased bar
    // and its state could not be read.
    EXPECT_EQ(acdbOpenAcDbObject(obj, bar, AcDb::kForRead, true), Acad::eOk);
    const bool gone = obj && obj->isErased();
    if (obj) obj->close();
    return gone;
  };

  // Without the companion the view refuses to go; it is not drawn.
  KRV_CViewObject::setProtExt(nullptr);
  EXPECT_TRUE(drawBar().empty());
  EXPECT_FALSE(erased());
  // While transactions are not allowed (a save) it is only not drawn.
  KRV_CViewObject::setProtExt(&companion);
  KRV_VUVTransactionManager::setTransactionsAllowed(false);
  EXPECT_TRUE(drawBar().empty());
  // The switch is static, so it is turned on again right after the draw, before the last draw
  // relies on it.
  KRV_VUVTransactionManager::setTransactionsAllowed(true);
  EXPECT_FALSE(erased());
  EXPECT_TRUE(drawBar().empty());
  EXPECT_TRUE(erased());
  EXPECT_EQ(companion.layingErases, 2);
}

TEST_F(SBViewDrawTest, WhereViewportsAreTestedABarOutsideTheViewportDrawnIsLeftOut)
{
  ViewportBridge bridge;
  KRV_CProtExtBase::setProtExt(&bridge);
  KRV_CBarMark::setNotCompleteVPDrawActive(true);
  auto* viewport = new AcDbViewport();
  viewport->setDatabaseDefaults(db);
  // At a custom scale of 1 the viewport shows 150 by 100 units of the model, which is ample for a
  // bar of length 10 and far too small to reach coordinates of a million.
  ASSERT_EQ(viewport->setHeight(100.0), Acad::eOk);
  ASSERT_EQ(viewport->setWidth(150.0), Acad::eOk);
  ASSERT_EQ(viewport->setCustomScale(1.0), Acad::eOk);
  AcDbObject* owner = nullptr;
  // The viewport needs an object id to be handed to drawBar(), and it gets one by being appended
  // to paper space. Both objects are closed before the draw.
  ASSERT_EQ(acdbOpenAcDbObject(owner, db->paperSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId vp;
  ASSERT_EQ(AcDbBlockTableRecord::cast(owner)->appendAcDbEntity(vp, viewport), Acad::eOk);
  viewport->close();
  owner->close();
  db->setTilemode(false);

  buildTree(KRV_CRcEnums::kLT_BV1, {AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)});
  const bool near = !drawBar(false, vp).empty();
  editBar([](KRV_CRcSBView& v) { setVertices(v, {AcGePoint3d(1e6, 1e6, 0), AcGePoint3d(1e6 + 10, 1e6, 0)}); });
  // The far bar is drawn twice, with and without the viewport's id, so the difference between the
  // two results comes from the viewport test alone.
  const bool far = !drawBar(false, vp).empty();
  // Without a viewport to test against, every bar is drawn.
  const bool anywhere = !drawBar().empty();
  EXPECT_TRUE(near);
  EXPECT_FALSE(far);
  EXPECT_TRUE(anywhere);
}

TEST_F(SBViewDrawTest, ADoubleShearDrawsASecondCutAtTheEndPoint)
{
  editStyle([](KRV_CRcStyle& s) { s.setMinDiameter(4000.0); });
  // A linear laying whose set of bars starts with an arc is a double shear.
  line = addLineView(KRV_CRcEnums::kLT_BV1);
  // The tree is built by hand because buildTree() gives the set of bars no vertices. The last
  // argument turns the cut display on, so the straight bar appears as cuts although its ends are 4
  // apart.
  auto* set = new KRV_CRcSoBView(KRV_CViewObject::kOrig_SoB, AcGePoint3d(0, 0, 0), 0.0, 5.0, nullptr, 1, 1);
  setVertices(*set, {AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0)});
  // A bulge other than zero makes the first segment an arc. 0.5 is the tangent of a quarter of the
  // included angle, here about 106 degrees.
  set->setBulgeAt(0, 0.5);
  set->setParentIdDBX(line);
  setOfBars = append(set);
  addChild(line, setOfBars);
  KRV_CRcSLView* lineView = openView<KRV_CRcSLView>(line);
  lineView->setRcStyleId(styleId);
  // Called when the set of bars with its arc is already linked below the laying.
  lineView->setDoubleShearNowDefined();
  lineView->close();
  auto* view = new KRV_CRcSBView(KRV_CViewObject::kOrig_SB, AcGePoint3d(0, 0, 0));
  setVertices(*view, {AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0)});
  view->setParentIdDBX(setOfBars);
  bar = append(view);
  addChild(setOfBars, bar);

  const std::vector<DisplayEntry> list = drawBar();
  const auto found = circles(list);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_TRUE(near(found[0].first, AcGePoint3d(0, 0, 0)));
  EXPECT_TRUE(near(found[1].first, AcGePoint3d(4, 0, 0)));
  EXPECT_NEAR(found[1].second, minRadius(4000.0), 1e-9);
}
