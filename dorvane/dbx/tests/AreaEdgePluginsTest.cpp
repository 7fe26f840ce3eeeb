// The area's edge plugins: effective edge thickness, the record container,
// the edge-data record and its refusals, edge highlighting and the edge
// coordinate system, and the record of the connected edge properties.
#include "AreaPluginTestSupport.h"
#include "usesystem.h"
#include "CurveTestSupport.h"
#include "beAreaEdges.h"
#include "bePoint.h"

#include "doc.h"
#include "krv_draw.h"

#include "gi/girecorder.h"

#include <boost/make_shared.hpp>

#include <stdexcept>
#include <variant>

namespace {

using namespace areatest;
using krv::be::BEPlugin_AreaEdgeData;
using krv::be::BEPlugin_AreaEdgeProperties;
using Edge = BEPlugin_AreaEdgeData::EdgeData;

// The four values differ within a record and between records, so swapped fields show: word 3 gives
// 3, 3.25, 3.5 and 3.75.
Edge edge(double thickness, unsigned int word = 0)
{
  Edge e;
  e.word = word;
  e.thickness = thickness;
  for (int i = 0; i < 4; ++i) e.values[i] = word + 0.25 * i;
  return e;
}

// A 10 by 10 outline whose edge i starts at corner i; the modulo leads the last edge back to the
// first corner. Edge 0 runs along the x axis from the origin.
void square(krv::geom::KRV_SegmentedCurve& c)
{
  const AcGePoint3d p[] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(c.appendSegment(curvetest::lineSegment(p[i], p[(i + 1) % 4]), 0));
}

// Keeps the order of drawing, which the tests below use to find the first axis at index 0.
std::vector<plat::gi::Polyline> polylines(const plat::gi::DisplayList& list)
{
  std::vector<plat::gi::Polyline> found;
  for (const plat::gi::DisplayEntry& entry : list)
    if (const auto* line = std::get_if<plat::gi::Polyline>(&entry.primitive)) found.push_back(*line);
  return found;
}

class AreaEdgePluginsTest : public AreaPluginTest {};

}  // namespace

// An edge with a thickness of its own gives that, even if negative. Otherwise only the one
// neighbour in the chosen direction is asked. With 0.25, 0, 0, edge 1 finds 0.25 backwards but
// nothing forwards, where edge 2 is zero too, while edge 2 going forwards wraps round to edge 0. A
// thickness of 0.001 counts as zero, an index past the end gives none, and a single edge is its
// own neighbour.
TEST_F(AreaEdgePluginsTest, TheEffectiveThicknessFallsBackOnTheNeighbourRoundTheOutline)
{
  const struct {
    std::vector<double> thicknesses;
    std::uint64_t edge;
    bool previous;
    boost::optional<double> expected;
  } cases[] = {
      {{0.25, 0, 0}, 1, false, boost::none}, {{0.25, 0, 0}, 1, true, 0.25}, {{0.25, 0, 0}, 2, false, 0.25},
      {{0.25, 0, 0}, 0, true, 0.25},         {{0.25, 0, 0}, 3, false, boost::none},
      {{-0.3, 0.5}, 0, false, -0.3},         {{0.001, 0.001}, 0, false, boost::none},
      {{0.0}, 0, false, boost::none},        {{0.0}, 0, true, boost::none},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.edge << " of " << c.thicknesses.size() << (c.previous ? " previous" : ""));
    BEPlugin_AreaEdgeData data;
    for (double t : c.thicknesses) data.push_back(edge(t));
    EXPECT_EQ(data.getEffectiveThickness(c.edge, c.previous), c.expected);
  }
}

TEST_F(AreaEdgePluginsTest, TheRecordsAreEditedByIndexAndBadIndicesAreCaught)
{
  BEPlugin_AreaEdgeData data;
  EXPECT_TRUE(data.empty());
  // The thicknesses go from 1 to 2, 1, then 2, 1, 3, where inserting at the size appends, and at
  // last 2, 4, 3.
  data.push_back(edge(1.0));
  data.insert_at(0, edge(2.0));
  data.insert_at(2, edge(3.0));
  data.set_at(1, edge(4.0));
  std::vector<double> order;
  for (const Edge& e : data) order.push_back(e.thickness);
  EXPECT_EQ(order, (std::vector<double>{2.0, 4.0, 3.0}));
  try {
    data.at(3);
    ADD_FAILURE() << "no range error";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "invalid deque<T> subscript");
  }
  // Removing past the end is reported and changes nothing, whereas at() throws for the same index.
  data.remove_at(3);
  EXPECT_EQ(reports(L"0"), 1u);
  EXPECT_EQ(data.size(), 3u);
  data.remove_at(0);
  // The later records move up in order: after 2, 4, 3 loses its first, 4 leads.
  EXPECT_EQ(data.at(0).thickness, 4.0);
  data.resize(4);
  // Records added by resize start with a thickness of zero, so they fall back on their neighbour.
  EXPECT_EQ(data.at(3).thickness, 0.0);
  data.clear();
  EXPECT_TRUE(data.empty());
}

TEST_F(AreaEdgePluginsTest, TheEdgeDataRecordHoldsEachEdgeAndLeavesTheHighlightsOut)
{
  krv::be::KRV_BEArea area;
  auto written = boost::make_shared<BEPlugin_AreaEdgeData>();
  // The plugin needs an area as its owner before an edge can be highlighted.
  area.addPlugin(written);
  for (unsigned int i = 0; i < 3; ++i) written->push_back(edge(0.1 * i, i + 1));
  written->highlightEdge(1);
  BinaryOutArchive out;
  ASSERT_TRUE(written->save(out));
  BinaryOutArchive expected;
  // The frame's version, the record's own version and the number of edges.
  expected & 1u & 1u & 3u;
  for (unsigned int i = 0; i < 3; ++i) {
    const Edge e = edge(0.1 * i, i + 1);
    // A bool that is false here stands between the four values and the thickness. The highlight
    // set above appears nowhere in the expected bytes.
    expected & e.word & e.values[0] & e.values[1] & e.values[2] & e.values[3] & false & e.thickness;
  }
  expected & BEPlugin_AreaEdgeData::kMagic & krv::elem::ElementBase::IPlugin::kMagic;
  EXPECT_TRUE(sameBytes(out, expected));

  BEPlugin_AreaEdgeData read;
  // Present before the load to show that the records are replaced, not appended to: the size below
  // is 3, not 4.
  read.push_back(edge(9.0));
  BinaryInArchive in(out.data(), out.marker());
  ASSERT_TRUE(read.load(in, 1));
  ASSERT_EQ(read.size(), 3u);
  EXPECT_EQ(read.at(2).word, 3u);
  EXPECT_EQ(read.at(2).values[3], 3.75);
  EXPECT_EQ(read.at(2).thickness, 0.2);
  EXPECT_TRUE(read.highlightedEdges().empty());
  EXPECT_EQ(notices(), 0u);
}

TEST_F(AreaEdgePluginsTest, ANewerRecordOrACountBeyondTheRecordIsRefused)
{
  {
    SCOPED_TRACE("version 2");
    BinaryOutArchive record;
    record & 1u & 2u & 0u & BEPlugin_AreaEdgeData::kMagic & krv::elem::ElementBase::IPlugin::kMagic;
    BEPlugin_AreaEdgeData data;
    BinaryInArchive in(record.data(), record.marker());
    // Unlike the area data, which reports a newer version and reads on, the edge data refuses it.
    EXPECT_FALSE(data.load(in, 1));
    EXPECT_EQ(reports(L"version <= kVersion"), 1u);
    EXPECT_EQ(notices(), 1u);
  }
  {
    SCOPED_TRACE("a count the record cannot hold");
    BinaryOutArchive record;
    // Announces 1073741824 edges, but only one follows.
    record & 1u & 1u & 0x40000000u;
    const Edge e = edge(0.5);
    record & e.word & e.values[0] & e.values[1] & e.values[2] & e.values[3] & false & e.thickness;
    record & BEPlugin_AreaEdgeData::kMagic & krv::elem::ElementBase::IPlugin::kMagic;
    BEPlugin_AreaEdgeData data;
    data.push_back(edge(9.0));
    BinaryInArchive in(record.data(), record.marker());
    EXPECT_FALSE(data.load(in, 1));
    // The refused load does not keep the old contents: the record pushed before is gone as well.
    EXPECT_TRUE(data.empty());
  }
}

TEST_F(AreaEdgePluginsTest, AHighlightedEdgeOutsideTheOutlineIsReportedWhenDrawnAndDrawsNothing)
{
  krv::be::KRV_BEArea area;
  square(area);
  auto data = boost::make_shared<BEPlugin_AreaEdgeData>();
  area.addPlugin(data);
  // The index is not checked against the four edges of the outline here; it goes into the set and
  // is reported only when the area is drawn.
  data->highlightEdge(5);
  EXPECT_EQ(data->highlightedEdges(), (std::set<std::uint64_t>{5}));

  plat::gi::Recorder recorder;
  krv::AcadWorldDraw draw(recorder.worldDraw());
  krv::System system;
  area.triggerOnWorldDraw(draw, system);
  EXPECT_EQ(reports(L"isValidEdgeId"), 1u);
  EXPECT_TRUE(recorder.displayList().empty());

  data->unhighlightEdge(5);
  data->highlightEdge(2);
  data->unhighlightAllEdges();
  EXPECT_TRUE(data->highlightedEdges().empty());

  // Only an area's edges can be highlighted; a plugin without owner says so.
  krv::be::KRV_BEPoint point;
  auto onPoint = boost::make_shared<BEPlugin_AreaEdgeData>();
  point.addPlugin(onPoint);
  // On a point the call has no effect and adds no owner report; the one counted below comes from
  // the plugin that has no owner at all.
  onPoint->highlightEdge(0);
  EXPECT_TRUE(onPoint->highlightedEdges().empty());
  BEPlugin_AreaEdgeData alone;
  alone.highlightEdge(0);
  EXPECT_TRUE(alone.highlightedEdges().empty());
  EXPECT_EQ(reports(L"owner()"), 1u);
}

TEST_F(AreaEdgePluginsTest, TheEdgeCoordinateSystemSitsNearTheMiddleAndPointsAwayFromTheOrigin)
{
  const auto segment = curvetest::lineSegment(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
  const struct {
    AcGePoint3d origin;
    AcGeVector3d tangent;
    // The second axis points to the side of the edge away from `origin`, and the tangent turns
    // with it so that tangent, second axis and normal stay right-handed. For an origin at y = 5
    // the second axis is -y and the tangent -x, for y = -5 both are positive.
    AcGeVector3d away;
  } cases[] = {{{5, 5, 0}, {-1, 0, 0}, {0, -1, 0}}, {{5, -5, 0}, {1, 0, 0}, {0, 1, 0}}};
  for (const auto& c : cases) {
    plat::gi::Recorder recorder;
    krv::AcadWorldDraw draw(recorder.worldDraw());
    // The size of 2.0 gives the axis length of 1.5 checked below, and the point lies at x = 4.9,
    // slightly before the middle of the edge at 5.
    EXPECT_TRUE(krv::be::drawEdgeCoordinateSystem(draw, *segment, c.origin, AcGeVector3d::kZAxis, 2.0));
    const std::vector<plat::gi::Polyline> lines = polylines(recorder.displayList());
    ASSERT_GE(lines.size(), 2u);
    // The first two axes as drawn: 0.75 of the size from the point.
    const AcGePoint3d p(4.9, 0, 0);
    EXPECT_TRUE(lines[0].points.front().isEqualTo(p));
    EXPECT_TRUE(lines[0].points.back().isEqualTo(p + 1.5 * c.tangent));
    bool second = false;
    // Only the first axis is looked up by index; the second is searched for among all lines of two
    // points, so other strokes may lie in between.
    for (const plat::gi::Polyline& line : lines)
      second = second || (line.points.size() == 2 && line.points.front().isEqualTo(p) &&
                          line.points.back().isEqualTo(p + 1.5 * c.away));
    EXPECT_TRUE(second);
  }
  const auto point = curvetest::lineSegment(AcGePoint3d(1, 1, 0), AcGePoint3d(1, 1, 0));
  plat::gi::Recorder recorder;
  krv::AcadWorldDraw draw(recorder.worldDraw());
  // An edge without length has no direction. The call still returns true but draws nothing.
  EXPECT_TRUE(krv::be::drawEdgeCoordinateSystem(draw, *point, AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, 2.0));
  EXPECT_TRUE(recorder.displayList().empty());
}

TEST_F(AreaEdgePluginsTest, AHighlightedEdgeOfAnAreaInTheSystemDrawsItsCoordinateSystem)
{
  addStructuralSystem();
  krv::be::KRV_BEArea* area = addArea();
  square(*area);
  auto data = boost::make_shared<BEPlugin_AreaEdgeData>();
  area->addPlugin(data);
  data->highlightEdge(0);

  plat::gi::Recorder recorder;
  krv::AcadWorldDraw draw(recorder.worldDraw());
  krv::UseSystem system(area);
  ASSERT_TRUE(system);
  // Here the plugin itself supplies the reference point and the size. The lengths are therefore
  // not compared, only the start point and the directions.
  area->triggerOnWorldDraw(draw, *system);
  // Near the middle of the first edge, its second axis away from the centre.
  const std::vector<plat::gi::Polyline> lines = polylines(recorder.displayList());
  ASSERT_GE(lines.size(), 2u);
  const AcGePoint3d p(4.9, 0, 0);
  EXPECT_TRUE(lines[0].points.front().isEqualTo(p));
  // Accepts either sense along the x axis; the second axis below has to match in sense as well.
  EXPECT_TRUE((lines[0].points.back() - p).isParallelTo(AcGeVector3d::kXAxis));
  bool away = false;
  for (const plat::gi::Polyline& line : lines)
    away = away || (line.points.size() == 2 && line.points.front().isEqualTo(p) &&
                    (line.points.back() - p).isCodirectionalTo(-AcGeVector3d::kYAxis));
  EXPECT_TRUE(away);
}

TEST_F(AreaEdgePluginsTest, TheEdgePropertiesRecordWrapsTheConnectedCurvesInItsVersionAndMarker)
{
  const AcDbObjectId layers = db->layerTableId();
  BEPlugin_AreaEdgeProperties written;
  EXPECT_EQ(written.ownership(), krv::elem::Plugin_ConnectedElements::kOwning);
  written.add(layers);
  BinaryOutArchive out;
  // The same id is saved once through the derived plugin and once through the bare base class, so
  // that the two byte sequences can be compared.
  ASSERT_TRUE(written.save(out));
  krv::elem::Plugin_ConnectedElements base(krv::elem::Plugin_ConnectedElements::kOwning);
  base.add(layers);
  BinaryOutArchive payload;
  ASSERT_TRUE(base.save(payload));
  // Its own frame around the base payload: version 1 first, its marker last.
  ASSERT_EQ(out.marker(), payload.marker() + 8);
  // The bytes are the frame's version at 0, the own version at 4, the base contents from 8, then
  // the own marker and the frame's marker in the last eight. Saved alone, the base contents start
  // at 4.
  unsigned int version = 0, magic = 0;
  std::memcpy(&version, out.data() + 4, 4);
  std::memcpy(&magic, out.data() + out.marker() - 8, 4);
  EXPECT_EQ(version, 1u);
  EXPECT_EQ(magic, BEPlugin_AreaEdgeProperties::kMagic);
  // Leaves out the frame's version and marker of the base payload, four bytes each, hence the
  // length less 8.
  EXPECT_EQ(std::memcmp(out.data() + 8, payload.data() + 4, payload.marker() - 8), 0);
  EXPECT_EQ(out.hardPointers(), krv::serialization::IdQueue{layers});

  BEPlugin_AreaEdgeProperties read;
  BinaryInArchive in(out.data(), out.marker());
  // The object ids travel in a queue beside the bytes, so the reader needs that queue before it
  // loads.
  in.hardPointers_ = out.hardPointers();
  ASSERT_TRUE(read.load(in, 1));
  EXPECT_TRUE(read.contains(layers));
  EXPECT_EQ(read.size(), 1u);
}
