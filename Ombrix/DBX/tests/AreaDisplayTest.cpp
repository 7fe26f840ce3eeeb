// The display of a carpet's area through the recorder: outline, required
// reinforcement texts placed apart, hatched type-B areas, holes, markers
// and the area layer's state.
#include "AreaTestAccess.h"
#include "CarpetTestSupport.h"
#include "krv_labelcases.h"

#include "db/dbsymtb.h"
#include "gi/gidraw.h"
#include "gi/girecorder.h"
#include "gi/gitraits.h"
#include "gi/textmetric.h"

namespace {

using Def = KRV_COMBRIX_PaperSpaceDefinition::Def;
using RA = KRV_COMBRIX_Area::ReinforcementArea;

// Plain values drawn out of a recorded display list, so that a test can compare them directly.
// Entry i of texts and entry i of textPositions come from the same text, because summarise fills
// both in one step.
struct Drawn {
  std::vector<std::wstring> texts;
  std::vector<AcGePoint3d> textPositions;
  int polylines = 0;
  int staggered = 0;  // pieces in colour 2
  std::vector<Adesk::GsMarker> markers;
};

// Walks the entries in drawing order. Each recorded polyline counts once, so a square outline
// drawn edge by edge adds 4 to polylines.
Drawn summarise(const plat::gi::DisplayList& list)
{
  Drawn d;
  for (const plat::gi::DisplayEntry& e : list) {
    if (const auto* t = std::get_if<plat::gi::Text>(&e.primitive)) {
      // shownText turns the stored string into the text as displayed, taking the raw flag into
      // account, so expectations are written as a reader of the drawing sees them.
      d.texts.push_back(plat::gi::shownText(t->text.c_str(), -1, t->raw));
      d.textPositions.push_back(t->position);
    } else if (std::get_if<plat::gi::Polyline>(&e.primitive)) {
      ++d.polylines;
    }
    // Entries of every kind count here, not just polylines. A text in colour 2 would raise the
    // number too.
    if (e.traits.color.isByACI() && e.traits.color.colorIndex() == 2) ++d.staggered;
    // Drops a marker only when it repeats the one directly before it. A marker that comes back
    // after another is listed twice, which does not matter to hasMarker but makes the size of the
    // list useless as a count.
    if (d.markers.empty() || d.markers.back() != e.traits.marker) d.markers.push_back(e.traits.marker);
  }
  return d;
}

bool hasMarker(const Drawn& d, Adesk::GsMarker marker)
{
  return std::find(d.markers.begin(), d.markers.end(), marker) != d.markers.end();
}

// Gives each test a database that holds the layer KRV_OMBRIX, and draws areas through a recorder
// on that database.
class AreaDisplayTest : public CarpetTest {
protected:
  void SetUp() override
  {
    // The base class must run first, because the layer table below is taken from db.
    CarpetTest::SetUp();
    AcDbLayerTable* table = nullptr;
    ASSERT_EQ(db->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
    auto* layer = new AcDbLayerTableRecord();
    layer->setName(L"KRV_OMBRIX");
    ASSERT_EQ(table->add(layerId, layer), Acad::eOk);
    // Record and table are closed before a test draws or opens the layer again. An object left
    // open for write could not be opened a second time.
    layer->close();
    table->close();
  }

  // Records one drawing of the area and returns its summary. The recorder is new for each call, so
  // nothing from an earlier drawing is counted. Each call also checks that worldDraw returns false
  // and hands the colour back as it found it, here 7.
  Drawn draw(KRV_COMBRIX_Area& area, const Def& record)
  {
    plat::gi::RecorderOptions options;
    options.database = db;
    plat::gi::Recorder recorder(options, {plat::gi::ViewportSpec()});
    AcGiViewportDraw& vd = recorder.viewportDraw(0);
    vd.subEntityTraits().setColor(7);
    EXPECT_FALSE(area.worldDraw(&vd, false, 0.0, record, 0.02));
    EXPECT_EQ(vd.subEntityTraits().color(), 7);
    return summarise(recorder.displayList());
  }

  // The default definition with the check plan switched on. The required steel is written as text
  // with this setting and not with a plain Def.
  static Def checkPlan()
  {
    Def record;
    record.m_checkPlan = 1;
    return record;
  }

  AcDbObjectId layerId;
};

TEST_F(AreaDisplayTest, RequiredSteelIsWrittenWithOneDecimalAndTextsMoveApart)
{
  KRV_COMBRIX_Area area = areatest::areaOf(areatest::square(0, 0, 4));
  area.setBasicErfAs(false, true, 12.345);
  // One value is set, so one text is expected: 12.345 is written as 12.3.
  Drawn d = draw(area, checkPlan());
  EXPECT_EQ(d.texts, (std::vector<std::wstring>{L"12.3"}));
  // Nothing is written outside the check plan, and 0 writes nothing.
  EXPECT_TRUE(draw(area, Def()).texts.empty());
  area.setBasicErfAs(false, true, 0.0);
  EXPECT_TRUE(draw(area, checkPlan()).texts.empty());

  // Two values on the same edge: the second moves sideways at the same height.
  area.setBasicErfAs(false, true, 3.0);
  // The first flag selects the lower layer and the second the xsi direction. This is the upper
  // layer in the other direction, next to the 3.0 set for the upper layer in xsi.
  area.setBasicErfAs(false, false, 4.0);
  d = draw(area, checkPlan());
  ASSERT_EQ(d.texts.size(), 2u);
  EXPECT_NEAR(d.textPositions[0].y, d.textPositions[1].y, 1e-9);
  // Equal heights alone would also hold for two texts on top of each other, so the sideways
  // distance is checked as well.
  EXPECT_GT(std::fabs(d.textPositions[0].x - d.textPositions[1].x), 0.05);
  // Only the upper layer shown: the lower values stay away.
  area.setBasicErfAs(true, true, 5.0);
  Def upper = checkPlan();
  // Three values are set by now, two upper and one lower. Switching the lower layer off leaves two
  // texts, and the full check plan shows three.
  upper.m_lowerLayer = 0;
  EXPECT_EQ(draw(area, upper).texts.size(), 2u);
  EXPECT_EQ(draw(area, checkPlan()).texts.size(), 3u);
}

TEST_F(AreaDisplayTest, ARequiredSteelBeyondReachWritesNoText)
{
  KRV_COMBRIX_Area area = areatest::areaOf(areatest::square(0, 0, 4));
  for (double v : krvtest::unshowableValues()) {
    area.setBasicErfAs(false, true, v);
    const Drawn d = draw(area, checkPlan());
    EXPECT_TRUE(d.texts.empty()) << v;
    // Has something to check only when the expectation above has failed, and then it names the
    // text that was written.
    for (const std::wstring& t : d.texts) EXPECT_TRUE(krvtest::showsNoUnshowable(t)) << t;
  }
  // The limit for writing lies between the two values below: 1e15 still appears in full with its
  // decimal, 1e17 gives no text at all.
  area.setBasicErfAs(false, true, 1e15);
  EXPECT_EQ(draw(area, checkPlan()).texts, (std::vector<std::wstring>{L"1000000000000000.0"}));
  area.setBasicErfAs(false, true, 1e17);
  EXPECT_TRUE(draw(area, checkPlan()).texts.empty());
}

// Area i of the list is drawn with marker 30000 + i and hole i with 29000 + i. An area that is
// skipped keeps its number, so the missing 30001 does not shift 30002 and 30003.
TEST_F(AreaDisplayTest, ReinforcementAreasHolesAndMarkers)
{
  std::unique_ptr<KRV_COMBRIX_Carpet> carpet(carpettest::makeCarpet());
  carpet->setLayingFlags(false, true);
  KRV_COMBRIX_Area& area = carpet->getArea();
  area.setBasicErfAs(false, true, 2.0);
  RA required;
  required.polygon = areatest::square(1, 1, 1);
  required.requiredAs[0] = 6.5;
  RA same = required;
  same.requiredAs[0] = 2.0;  // no more than the basic value: not drawn
  RA typeB;
  typeB.kind = 2;
  typeB.polygon = areatest::square(2, 3, 1);
  // Copied from typeB, so it has kind 2 as well and differs in its outline alone.
  RA triangle = typeB;
  triangle.polygon = areatest::polygon({{0, 4}, {1, 4}, {0, 5}});
  area.setReinforcementAreas({required, same, typeB, triangle});
  area.setHoles({areatest::square(3, 0.5, 0.5)});
  const Drawn d = draw(area, checkPlan());
  // The basic value is written first, then that of the first area. The two type-B areas add no
  // text.
  EXPECT_EQ(d.texts, (std::vector<std::wstring>{L"2.0", L"6.5"}));
  for (Adesk::GsMarker m : {30000, 30002, 30003, 29000}) EXPECT_TRUE(hasMarker(d, m)) << m;
  EXPECT_FALSE(hasMarker(d, 30001));
  // The square type-B area is hatched, the triangle never.
  int typeBPieces = 0, trianglePieces = 0;
  {
    // Records again because the summary tells which markers occur but not how many entries carry
    // each of them.
    plat::gi::RecorderOptions options;
    options.database = db;
    plat::gi::Recorder recorder(options, {plat::gi::ViewportSpec()});
    area.worldDraw(&recorder.viewportDraw(0), false, 0.0, checkPlan(), 0.02);
    for (const plat::gi::DisplayEntry& e : recorder.displayList()) {
      if (e.traits.marker == 30002) ++typeBPieces;
      if (e.traits.marker == 30003) ++trianglePieces;
    }
  }
  // Three pieces are the three edges of the triangle. The square has four edges, so more than four
  // pieces means that hatch lines were drawn.
  EXPECT_EQ(trianglePieces, 3);
  EXPECT_GT(typeBPieces, 4);

  // A carpet of new areas draws no holes and only its areas from
  // finite-element results.
  carpet->setLayingFlags(false, false);
  RA fe = required;
  fe.kind = 1;
  area.setReinforcementAreas({fe});
  const Drawn newAreas = draw(area, checkPlan());
  EXPECT_FALSE(hasMarker(newAreas, 29000));
  EXPECT_TRUE(hasMarker(newAreas, 30000));
}

TEST_F(AreaDisplayTest, TextsAndAreasGoOnTheConfiguredLayerOrTheCommonLayerWhileItIsMissing)
{
  carpettest::Bridge bridge;
  bridge.profile[L"LAYERS/Area"] = L"Flaechen";
  KRV_COMBRIX_Area area = areatest::areaOf(areatest::square(0, 0, 4));
  area.setBasicErfAs(false, true, 3.0);
  area.setHoles({areatest::square(3, 0.5, 0.5)});
  // Draws the area and returns the layer of each text. The area has one value to write, so a list
  // with one id is expected.
  auto layersOfTexts = [&]() {
    plat::gi::RecorderOptions options;
    options.database = db;
    plat::gi::Recorder recorder(options, {plat::gi::ViewportSpec()});
    AcGiViewportDraw& vd = recorder.viewportDraw(0);
    vd.subEntityTraits().setColor(7);
    EXPECT_FALSE(area.worldDraw(&vd, false, 0.0, checkPlan(), 0.02));
    EXPECT_EQ(vd.subEntityTraits().color(), 7);
    std::vector<AcDbObjectId> layers;
    for (const plat::gi::DisplayEntry& e : recorder.displayList())
      if (std::holds_alternative<plat::gi::Text>(e.primitive)) layers.push_back(e.traits.layer);
    EXPECT_TRUE(hasMarker(summarise(recorder.displayList()), 29000));
    return layers;
  };
  EXPECT_EQ(layersOfTexts(), std::vector<AcDbObjectId>{layerId});

  AcDbLayerTable* table = nullptr;
  ASSERT_EQ(db->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
  auto* configured = new AcDbLayerTableRecord();
  configured->setName(L"Flaechen");
  AcDbObjectId configuredId;
  ASSERT_EQ(table->add(configuredId, configured), Acad::eOk);
  configured->close();
  table->close();
  // The same area is drawn a second time without being changed. The new layer is found because the
  // lookup happens at each drawing.
  EXPECT_EQ(layersOfTexts(), std::vector<AcDbObjectId>{configuredId});
}

TEST_F(AreaDisplayTest, WithoutACarpetOnlyAreasFromFiniteElementResultsAreDrawn)
{
  KRV_COMBRIX_Area area = areatest::areaOf(areatest::square(0, 0, 4));
  RA required;
  required.polygon = areatest::square(1, 1, 1);
  required.requiredAs[0] = 6.5;
  RA fe = required;
  fe.kind = 1;
  fe.polygon = areatest::square(2, 2, 1);
  area.setReinforcementAreas({required, fe});
  const Drawn d = draw(area, checkPlan());
  EXPECT_EQ(d.texts, std::vector<std::wstring>{L"6.5"});
  // The area of kind 1 was set second but is drawn with marker 30000. The area of kind 0 is
  // therefore gone before markers are given out, unlike one skipped in a carpet with old areas.
  EXPECT_TRUE(hasMarker(d, 30000));
  EXPECT_FALSE(hasMarker(d, 30001));
}

TEST_F(AreaDisplayTest, AHiddenAreaLayerLeavesOnlyOutlineAndHoles)
{
  KRV_COMBRIX_Area area = areatest::areaOf(areatest::square(0, 0, 4));
  area.setBasicErfAs(false, true, 3.0);
  RA required;
  required.kind = 1;
  required.polygon = areatest::square(1, 1, 1);
  required.requiredAs[0] = 6.5;
  area.setReinforcementAreas({required});
  area.setHoles({areatest::square(3, 0.5, 0.5)});
  AcDbLayerTableRecord* layer = nullptr;
  ASSERT_EQ(acdbOpenObject(layer, layerId, AcDb::kForWrite), Acad::eOk);
  layer->setIsFrozen(true);
  layer->close();
  const Drawn d = draw(area, checkPlan());
  EXPECT_TRUE(d.texts.empty());
  EXPECT_FALSE(hasMarker(d, 30000));
  EXPECT_TRUE(hasMarker(d, 29000));
  // Four edges of the outline and four of the hole.
  EXPECT_EQ(d.polylines, 8);
  // Hole outlines are drawn in the hole colour.
  int holeEdges = 0;
  {
    plat::gi::RecorderOptions options;
    options.database = db;
    plat::gi::Recorder recorder(options, {plat::gi::ViewportSpec()});
    area.worldDraw(&recorder.viewportDraw(0), false, 0.0, checkPlan(), 0.02);
    for (const plat::gi::DisplayEntry& e : recorder.displayList())
      if (e.traits.marker == 29000 && e.traits.color.colorIndex() == 6) ++holeEdges;
  }
  EXPECT_EQ(holeEdges, 4);
}

TEST_F(AreaDisplayTest, StaggeredEdgesAndLinkedOutlines)
{
  KRV_COMBRIX_Area::Polygon outline = areatest::square(0, 0, 4);
  // The stagger belongs to the edge that starts at this point, so one of the four edges is
  // expected in colour 2.
  outline[1].stagger = 0.4;
  KRV_COMBRIX_Area area = areatest::areaOf(outline);
  const Drawn d = draw(area, Def());
  EXPECT_EQ(d.polylines, 4);
  EXPECT_EQ(d.staggered, 1);
  // An outline that a slab object draws is not drawn again.
  auto* line = new AcDbLayerTableRecord();
  line->setName(L"stand-in");
  AcDbLayerTable* table = nullptr;
  ASSERT_EQ(db->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId standIn;
  ASSERT_EQ(table->add(standIn, line), Acad::eOk);
  line->close();
  table->close();
  // The id of a layer record is enough here: a set link alone keeps the area from drawing its
  // outline.
  area.setBaseAreaObject(standIn);
  EXPECT_EQ(draw(area, Def()).polylines, 0);
}

}  // namespace
