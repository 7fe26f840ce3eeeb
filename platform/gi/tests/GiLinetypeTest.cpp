/*
 * Draws primitives and whole display lists through svgDocument and judges dash patterns by the
 * path data that comes out. The fixture fills a database with linetypes and a layer and hands the
 * writer two functions that look ids up in it, so the traits in a display entry need to hold
 * nothing but ids. Some tests build their entries by hand, and the block test takes them from a
 * Recorder, which has by then settled the by-block values. The last test needs no database and
 * checks transformBy on a single entry.
 */
#include "db/dbblkref.h"
#include "db/dbdatabase.h"
#include "db/dbline.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "gi/girecorder.h"
#include "gi/svgwriter.h"

#include <gtest/gtest.h>

#include <cmath>

// Linetypes in pictures: dashes in the SVG, by-layer and by-block
// linetypes and weights, and dashes carried through a view's scale.

using namespace plat::gi;

namespace {

constexpr double kPi = 3.141592653589793;

// The document is streamed only when the check fails, so a failure prints the whole SVG. An
// argument that is a call, such as svg(...), is then run a second time.
#define EXPECT_HAS(doc, fragment) EXPECT_NE((doc).find(fragment), std::string::npos) << (doc)

// A drawing with the linetypes DASHED (2 on, 1 off) and DOTS (a dot every
// 2) and the layer "Hidden" drawn DASHED 0.35 mm wide.
class Linetypes : public ::testing::Test {
protected:
  // The linetypes have to come before the layer, since the layer record stores the id of DASHED. A
  // failed ASSERT leaves SetUp early, and the test body is then not run.
  void SetUp() override
  {
    // A positive length is a dash, a negative one a gap and zero a dot. DASHED therefore repeats
    // every 3 units and DOTS every 2.
    dashed = addLinetype(L"DASHED", {2.0, -1.0});
    dots = addLinetype(L"DOTS", {0.0, -2.0});
    AcDbLayerTable* table = nullptr;
    ASSERT_EQ(db.getLayerTable(table, AcDb::kForWrite), Acad::eOk);
    auto* layer = new AcDbLayerTableRecord;
    layer->setName(L"Hidden");
    layer->setLinetypeObjectId(dashed);
    layer->setLineWeight(AcDb::kLnWt035);
    ASSERT_EQ(table->add(hidden, layer), Acad::eOk);
    layer->close();
    table->close();
    // Without these two the writer would hold bare ids: the first gives what a layer says of its
    // entities, the second the dash lengths of a linetype.
    options.layerStyle = layerStyleFromDatabase;
    options.linetypeDashes = linetypeDashesFromDatabase;
  }

  // Uses EXPECT rather than ASSERT because ASSERT returns without a value and so works only in
  // void functions. The record is closed here, so callers keep just the id.
  AcDbObjectId addLinetype(const wchar_t* name, std::vector<double> dashes)
  {
    AcDbLinetypeTable* table = nullptr;
    EXPECT_EQ(db.getLinetypeTable(table, AcDb::kForWrite), Acad::eOk);
    auto* record = new AcDbLinetypeTableRecord;
    record->setName(name);
    // The count goes in first, because the lengths are then set by index below it.
    record->setNumDashes(static_cast<int>(dashes.size()));
    double length = 0.0;
    for (std::size_t i = 0; i < dashes.size(); ++i) {
      record->setDashLengthAt(static_cast<int>(i), dashes[i]);
      // Gaps are negative, so the absolute values are summed: 2 and -1 make a pattern 3 long,
      // where a plain sum would give 1.
      length += std::fabs(dashes[i]);
    }
    record->setPatternLength(length);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, record), Acad::eOk);
    record->close();
    table->close();
    return id;
  }

  // The defaults stand for an entity with no layer, scale 1 and the default weight, so a case
  // names only what it is about.
  Traits traits(AcDbObjectId linetype, AcDbObjectId layer = AcDbObjectId::kNull, double scale = 1.0,
                AcDb::LineWeight weight = AcDb::kLnWtByLwDefault)
  {
    Traits t;
    t.lineWeight = weight;
    t.linetype = linetype;
    t.layer = layer;
    t.linetypeScale = scale;
    return t;
  }

  // Makes a document of one entry. The primitive comes as the variant, so a Polyline or an Arc can
  // be passed as it is.
  std::string svg(Primitive p, const Traits& t)
  {
    return svgDocument({DisplayEntry{std::move(p), t, -1, {}}}, options);
  }

  static Polyline line(std::vector<AcGePoint3d> points)
  {
    Polyline p;
    p.points = std::move(points);
    return p;
  }

  AcDbDatabase db;
  AcDbObjectId dashed, dots, hidden;
  SvgOptions options;
};

TEST_F(Linetypes, DashedLinesAreWrittenAsTheirDashes)
{
  struct Case {
    const char* what;
    Traits traits;
    // Multiplied with the entity's own scale: 2.0 times 1.5 is 3, so the dash of 2 becomes 6 and
    // the gap 3. A line of 10 then shows 0 to 6 and 9 to 10.
    double drawingScale;
    // The pattern runs on round corners. In the corner case the first dash spends 1 along x and 1
    // upwards, the gap takes the next 1, and the last dash is cut to 1 by the end of the line.
    std::vector<AcGePoint3d> points;
    // Drawing y points up and SVG y down, so y comes out negated: (1, 3) is written 1,-3. A dot is
    // a move followed by h0, a stroke of no length. At a scale of 1e-6 a line of 4 would need over
    // a million repeats, so a plain line is expected.
    const char* expected;
  } cases[] = {
      {"dashes", traits(dashed), 1.0, {{0, 0, 0}, {10, 0, 0}}, "<path d=\"M0,0 L2,0 M3,0 L5,0 M6,0 L8,0 M9,0 L10,0\""},
      {"scaled by the drawing and the entity", traits(dashed, {}, 1.5), 2.0, {{0, 0, 0}, {10, 0, 0}},
       "<path d=\"M0,0 L6,0 M9,0 L10,0\""},
      {"round a corner", traits(dashed), 1.0, {{0, 0, 0}, {1, 0, 0}, {1, 3, 0}},
       "<path d=\"M0,0 L1,0 L1,-1 M1,-2 L1,-3\""},
      {"dots", traits(dots), 1.0, {{0, 0, 0}, {4, 0, 0}}, "<path d=\"M0,0 h0 M2,0 h0 M4,0 h0\""},
      {"by layer", traits(db.byLayerLinetype(), hidden, 1.0, AcDb::kLnWtByLayer), 1.0, {{0, 0, 0}, {4, 0, 0}},
       "<path d=\"M0,0 L2,0 M3,0 L4,0\" stroke=\"#000000\" stroke-width=\"0.35mm\""},
      {"none set: the layer's", traits({}, hidden), 1.0, {{0, 0, 0}, {4, 0, 0}}, "<path d=\"M0,0 L2,0 M3,0 L4,0\""},
      {"continuous", traits(db.continuousLinetype(), hidden), 1.0, {{0, 0, 0}, {4, 0, 0}},
       "<line x1=\"0\" y1=\"0\" x2=\"4\" y2=\"0\""},
      {"by block outside a block", traits(db.byBlockLinetype()), 1.0, {{0, 0, 0}, {4, 0, 0}},
       "<line x1=\"0\" y1=\"0\" x2=\"4\" y2=\"0\""},
      {"finer than can be shown", traits(dashed, {}, 1e-6), 1.0, {{0, 0, 0}, {4, 0, 0}},
       "<line x1=\"0\" y1=\"0\" x2=\"4\" y2=\"0\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The options are shared by all cases, so the scale is set again each time; otherwise the 2.0
    // of one case would hold for those after it.
    options.linetypeScale = c.drawingScale;
    EXPECT_HAS(svg(line(c.points), c.traits), c.expected);
  }
}

// DASHED comes twice running, then at scale 2, then again after other linetypes, so a pattern
// wrongly kept from an earlier entry would show. At scale 2 the dash is 4 and the gap 2, which
// leaves one dash on a line of 6.
TEST_F(Linetypes, EachEntryOfADocumentIsDashedByItsOwnLinetypeAndScale)
{
  const std::vector<AcGePoint3d> points = {{0, 0, 0}, {6, 0, 0}};
  const Traits runs[] = {traits(dashed), traits(dashed), traits(dashed, {}, 2.0), traits(dots),
                         traits(db.continuousLinetype()), traits(dashed)};
  DisplayList list;
  for (const Traits& t : runs)
    list.push_back(DisplayEntry{line(points), t, -1, {}});
  const std::string doc = svgDocument(list, options);
  const char* expected[] = {"M0,0 L2,0 M3,0 L5,0", "M0,0 L2,0 M3,0 L5,0", "M0,0 L4,0", "M0,0 h0 M2,0 h0",
                            "<line x1=\"0\"", "M0,0 L2,0 M3,0 L5,0"};
  // Each search starts behind the last hit, so the fragments must appear in the order of the
  // entries.
  std::size_t at = 0;
  for (const char* fragment : expected) {
    SCOPED_TRACE(fragment);
    at = doc.find(fragment, at);
    // This must be fatal: the increment below would wrap npos to 0 and start the search over from
    // the beginning.
    ASSERT_NE(at, std::string::npos) << doc;
    // One step on, so the second of two equal fragments cannot be met by the same place in the
    // text as the first.
    ++at;
  }
}

TEST_F(Linetypes, APatternIsDrawnWhileItsElementsAlongTheLineStayFew)
{
  // One dash and 1,000 dots with their gaps, 11 long: a line of 50 passes
  // about 10,000 elements, one of 10,000 two million.
  std::vector<double> manyDots = {1.0};
  // Each pass adds a dot and a gap of 0.01. With the first dash that makes 2,001 elements and a
  // length of 1 + 1,000 * 0.01 = 11.
  for (int i = 0; i < 1000; ++i) {
    manyDots.push_back(0.0);
    manyDots.push_back(-0.01);
  }
  const AcDbObjectId dotted = addLinetype(L"MANYDOTS", manyDots);
  const std::string shortLine = svg(line({{0, 0, 0}, {50, 0, 0}}), traits(dotted));
  // No gap stands between the dash and the first dot, so the dot falls on the dash's end at 1 and
  // the next one at 1.01.
  EXPECT_HAS(shortLine, "<path d=\"M0,0 L1,0 M1,0 h0 M1.01,0 h0");
  const std::string longLine = svg(line({{0, 0, 0}, {10000, 0, 0}}), traits(dotted));
  EXPECT_HAS(longLine, "<line x1=\"0\" y1=\"0\" x2=\"10000\" y2=\"0\"");
  EXPECT_LT(longLine.size(), 1000u);
  // The cap is of elements, not repeats: 2 elements 10,000 times still dashed.
  EXPECT_HAS(svg(line({{0, 0, 0}, {29999, 0, 0}}), traits(dashed)), "<path d=\"M0,0 L2,0 M3,0 L5,0");
}

TEST_F(Linetypes, ClosedOutlinesArcsAndInfiniteLinesAreDashedToo)
{
  Polyline square = line({{0, 0, 0}, {3, 0, 0}, {3, 3, 0}, {0, 3, 0}});
  // Closing adds the edge back to the start, for 12 units in all. The dashes start at 0, 3, 6 and
  // 9, which are the corners.
  square.closed = true;
  EXPECT_HAS(svg(square, traits(dashed)), "<path d=\"M0,0 L2,0 M3,0 L3,-2 M3,-3 L1,-3 M0,-3 L0,-1\"");

  // A circle of radius 1: 2 pi long, so three dashes (the last one short).
  Arc circle;
  circle.major = AcGeVector3d(1, 0, 0);
  circle.minor = AcGeVector3d(0, 1, 0);
  circle.sweep = 2 * kPi;
  const std::string doc = svg(circle, traits(dashed));
  EXPECT_EQ(doc.find("<circle"), std::string::npos) << doc;
  // Were there no path, find would give npos and substr would throw, which also fails the test.
  // The opening text is 9 characters long, so the quote looked for from 9 on is the closing one,
  // and only the moves inside the path data are counted.
  const std::string path = doc.substr(doc.find("<path d=\""));
  EXPECT_EQ(std::count(path.begin(), path.begin() + path.find('"', 9), 'M'), 3) << path;

  // Shown from its base on: the view box reaches from 0 to 4.
  const DisplayList list = {DisplayEntry{Points{{{0, 0, 0}, {4, 0, 0}}}, Traits(), -1, {}},
                            DisplayEntry{InfiniteLine{{0, 0, 0}, {1, 0, 0}, false}, traits(dashed), -1, {}}};
  // The ray has no end of its own: its dashes start at its base, and the second one, from 3 to 5,
  // is cut at 4 by the view box.
  EXPECT_HAS(svgDocument(list, options), "<path d=\"M0,0 L2,0 M3,0 L4,0\"");
}

TEST_F(Linetypes, ABlocksEntitiesTakeTheirByBlockLinetypeAndWeightFromTheReference)
{
  AcDbBlockTable* blocks = nullptr;
  ASSERT_EQ(db.getBlockTable(blocks, AcDb::kForWrite), Acad::eOk);
  auto* block = new AcDbBlockTableRecord;
  block->setName(L"Bar");
  AcDbObjectId blockId;
  ASSERT_EQ(blocks->add(blockId, block), Acad::eOk);
  blocks->close();
  auto* inner = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0));
  // The defaults go in first, because they set linetype and weight themselves and would replace
  // the by-block values given next.
  inner->setDatabaseDefaults(&db);
  inner->setLinetype(db.byBlockLinetype());
  inner->setLineWeight(AcDb::kLnWtByBlock);
  AcDbObjectId innerId;
  ASSERT_EQ(block->appendAcDbEntity(innerId, inner), Acad::eOk);
  // The line and its block are closed before drawing, which has to open them again to read them.
  inner->close();
  block->close();

  struct Case {
    const char* what;
    AcDbObjectId linetype;
    AcDb::LineWeight weight;
    AcDbObjectId layer;
    AcDbObjectId expectedLinetype;
    AcDb::LineWeight expectedWeight;
  } cases[] = {
      {"the reference's own", dots, AcDb::kLnWt050, db.layerZero(), dots, AcDb::kLnWt050},
      {"the reference's layer's", db.byLayerLinetype(), AcDb::kLnWtByLayer, hidden, dashed, AcDb::kLnWt035},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The reference is never added to the drawing; the recorder gets it by pointer and finds the
    // block through blockId.
    AcDbBlockReference reference(AcGePoint3d(0, 0, 0), blockId);
    reference.setDatabaseDefaults(&db);
    reference.setLayer(c.layer);
    reference.setLinetype(c.linetype);
    reference.setLineWeight(c.weight);
    Recorder recorder;
    recorder.draw(&reference);
    int found = 0;
    for (const DisplayEntry& e : recorder.displayList()) {
      // Entries are picked by the line's id. The count below makes sure that one was found, so the
      // loop cannot pass by checking nothing.
      if (e.drawable != innerId)
        continue;
      ++found;
      // By-block resolves to the reference's value, and if that is by-layer, one step further to
      // the reference's layer: Hidden gives DASHED and 0.35 mm.
      EXPECT_EQ(e.traits.linetype, c.expectedLinetype);
      EXPECT_EQ(e.traits.lineWeight, c.expectedWeight);
    }
    EXPECT_EQ(found, 1);
  }
}

TEST(DisplayListTransform, ScalesWidthsAndDashesWithTheGeometry)
{
  Polyline band;
  band.points = {{1, 0, 0}, {2, 0, 0}};
  band.widths = {{0.5, 1.0}};
  DisplayEntry e{band, Traits(), -1, {}};
  e.traits.linetypeScale = 3.0;
  e.traits.lineWeight = AcDb::kLnWt050;
  // The rightmost matrix acts first: (1, 0) turns to (0, 1), doubles to (0, 2) and moves to (10,
  // 2).
  transformBy(e, AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0)) * AcGeMatrix3d::scaling(2.0) *
                     AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis));
  const Polyline& moved = std::get<Polyline>(e.primitive);
  EXPECT_TRUE(moved.points[0].isEqualTo(AcGePoint3d(10, 2, 0)));
  EXPECT_TRUE(moved.points[1].isEqualTo(AcGePoint3d(10, 4, 0)));
  EXPECT_DOUBLE_EQ(moved.widths[0].start, 1.0);
  EXPECT_DOUBLE_EQ(moved.widths[0].end, 2.0);
  EXPECT_DOUBLE_EQ(e.traits.linetypeScale, 6.0);
  // Band widths and the linetype scale are drawing lengths and double with the geometry. A line
  // weight is a width on paper and stays.
  EXPECT_EQ(e.traits.lineWeight, AcDb::kLnWt050);
}

}  // namespace
