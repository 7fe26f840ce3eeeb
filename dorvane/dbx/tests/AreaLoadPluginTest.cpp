// The legacy area load: its record and the records it refuses, its
// display geometry from the area's outline, and its arrows and texts.
#include "AreaPluginTestSupport.h"
#include "CurveTestSupport.h"
#include "beAreaLoad.h"

#include "KRV_Load.h"
#include "doc.h"
#include "krv_draw.h"

#include "gi/girecorder.h"

#include <boost/make_shared.hpp>

#include <cstring>
#include <variant>

namespace {

using namespace areatest;
using krv::be::legacy::SEAreaLoad;
using krv::elem::legacy::KRV_Load;

// The property key under which a load keeps the prefix of its text. With the prefix G and the
// start text 5 kN, each arrow is labelled G:5 kN.
constexpr unsigned int kPrefix = 30001;

// The saved record with its version and marker, the last two words before
// the plugin frame's end, replaced.
std::vector<unsigned char> patched(const BinaryOutArchive& saved, unsigned int version, unsigned int magic)
{
  // Only the bytes before the write position belong to the record; what the buffer holds beyond it
  // is not copied.
  std::vector<unsigned char> bytes(saved.data(), saved.data() + saved.marker());
  // Counted from the end, the version starts at byte 12 and the marker at byte 8, and the last
  // four bytes stay as saved. The record must therefore hold at least twelve bytes.
  std::memcpy(&bytes[bytes.size() - 12], &version, 4);
  std::memcpy(&bytes[bytes.size() - 8], &magic, 4);
  return bytes;
}

class AreaLoadPluginTest : public AreaPluginTest {
protected:
  static void SetUpTestSuite()
  {
    // The base registers the curve and area classes first. The load class comes after that, so the
    // class hierarchy has to be built a second time to include it.
    AreaPluginTest::SetUpTestSuite();
    KRV_Load::rxInit();
    acrxBuildClassHierarchy();
  }
  // A square area of side 10 in the drawing, closed again.
  AcDbObjectId addSquareArea()
  {
    krv::be::KRV_BEArea* area = addArea();
    const AcGePoint3d p[] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    // The index wraps round, so the fourth segment runs from (0, 10) back to (0, 0) and closes the
    // outline.
    for (int i = 0; i < 4; ++i) area->appendSegment(curvetest::lineSegment(p[i], p[(i + 1) % 4]), 0);
    const AcDbObjectId id = area->objectId();
    // The area comes from addArea open for write. It is closed here so that a plugin can open it
    // by its id.
    area->close();
    // addArea pushed this area last. It leaves the list because TearDown closes whatever is still
    // in it, and this one is already closed.
    open.pop_back();
    return id;
  }
};

}  // namespace

TEST_F(AreaLoadPluginTest, TheRecordEndsInVersionAndMarkerAndOnlyThatOneIsTaken)
{
  SEAreaLoad written;
  EXPECT_EQ(written.pluginId(), "krv.load.se_area_load.1");
  BinaryOutArchive saved;
  ASSERT_TRUE(written.save(saved));
  unsigned int tail[2] = {0, 0};
  std::memcpy(tail, saved.data() + saved.marker() - 12, 8);
  EXPECT_EQ(tail[0], 1u);
  EXPECT_EQ(tail[1], SEAreaLoad::kMagic);

  // A wrong marker raises one assertion and shows no notice; a version above 1 shows one notice
  // and raises no assertion. Both make the load fail.
  const struct {
    unsigned int version;
    unsigned int magic;
    bool loads;
    std::size_t magicReports;
    std::size_t notices;
  } cases[] = {{1, SEAreaLoad::kMagic, true, 0, 0}, {1, 0, false, 1, 0}, {2, SEAreaLoad::kMagic, false, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.version << " " << c.magic);
    // Both counters run on across the loop, so they are emptied for each case.
    AssertionRecorder::raised().clear();
    plat::messageSink().clear();
    const std::vector<unsigned char> record = patched(saved, c.version, c.magic);
    SEAreaLoad read;
    BinaryInArchive in(record.data(), record.size());
    // The archive keeps object ids in lists beside the bytes, so the copied bytes alone would not
    // be the whole record.
    in.softPointers_ = saved.softPointers();
    in.hardPointers_ = saved.hardPointers();
    EXPECT_EQ(read.load(in, 1), c.loads);
    EXPECT_EQ(reports(L"magic == kMagic"), c.magicReports);
    EXPECT_EQ(notices(), c.notices);
    if (c.loads) {
      BinaryOutArchive again;
      ASSERT_TRUE(read.save(again));
      EXPECT_TRUE(sameBytes(again, saved));
    }
  }
}

TEST_F(AreaLoadPluginTest, TheLoadsVerticesFollowTheAreasOutline)
{
  const AcDbObjectId areaId = addSquareArea();
  KRV_Load load;
  auto plugin = boost::make_shared<SEAreaLoad>();
  load.addPlugin(plugin);
  load.setElement(areaId);
  krv::elem::LoadBase::Vertex first;
  // A single vertex goes in with source 0. The update below turns it into five with source 1,
  // spreads its value of 7.5 to all of them and leaves its text on the first.
  first.posSource = 0;
  first.value = 7.5;
  first.text = L"kept";
  load.setVertices({first});
  ASSERT_TRUE(plugin->onUpdateVisualisationGeometry());

  const krv::elem::LoadBase::Vertices& v = load.getVertices();
  // Four corners and the first one again, as the outline is closed. The check ends the test here
  // if it fails, since the loop indexes five vertices.
  ASSERT_EQ(v.size(), 5u);
  const AcGePoint3d corners[] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}};
  for (std::size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(v[i].posSource, 1);
    EXPECT_TRUE(v[i].pt.isEqualTo(corners[i]));
    EXPECT_EQ(v[i].value, 7.5);
  }
  EXPECT_EQ(v[0].text, L"kept");
  ASSERT_TRUE(plugin->visCurve());
  EXPECT_EQ(plugin->visCurve()->getSegmentCount(), 4u);

  // An element that is no area is reported; an owner that is no legacy load is not.
  load.setElement(db->layerTableId());
  EXPECT_FALSE(plugin->onUpdateVisualisationGeometry());
  EXPECT_EQ(reports(L"elem"), 1u);
  krv::be::KRV_BEArea notALoad;
  auto onArea = boost::make_shared<SEAreaLoad>();
  notALoad.addPlugin(onArea);
  EXPECT_FALSE(onArea->onUpdateVisualisationGeometry());
  // Still the one report from the layer table case, so the second refusal was silent.
  EXPECT_EQ(reports(L"elem"), 1u);
}

TEST_F(AreaLoadPluginTest, ArrowsPointAlongTheLoadAndCarryThePrefixedText)
{
  krv::geom::KRV_SegmentedCurve outline;
  const AcGePoint3d p[] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
  for (int i = 0; i < 3; ++i) outline.appendSegment(curvetest::lineSegment(p[i], p[(i + 1) % 3]), 0);
  krv::System system;

  // A prefix is joined to the start text by a colon, a missing prefix leaves the text alone, and
  // an empty start text draws none. The sign of the value decides the direction.
  const struct {
    double value;
    const wchar_t* prefix;
    const wchar_t* start;
    const wchar_t* text;
    bool reversed;
  } cases[] = {{7.0, L"G", L"5 kN", L"G:5 kN", false},
               {-7.0, nullptr, L"5 kN", L"5 kN", true},
               {7.0, nullptr, L"", nullptr, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    KRV_Load load;
    krv::elem::LoadBase::Vertex vertex;
    vertex.value = c.value;
    load.setVertices({vertex});
    load.setTextAtStart(c.start);
    if (c.prefix) load.setProperties().setValue<std::wstring>(kPrefix, c.prefix);

    plat::gi::Recorder recorder(plat::gi::RecorderOptions(), {plat::gi::ViewportSpec()});
    krv::AcadViewportDraw draw(recorder.viewportDraw(0));
    // The result is false although three heads are drawn, so it must not be read as a sign that
    // nothing was drawn.
    EXPECT_FALSE(SEAreaLoad::drawAlongOutline(draw, system, load, outline, AcGeVector3d::kXAxis));
    std::vector<plat::gi::Polyline> heads;
    std::vector<std::wstring> texts;
    for (const plat::gi::DisplayEntry& entry : recorder.displayList()) {
      if (const auto* line = std::get_if<plat::gi::Polyline>(&entry.primitive)) heads.push_back(*line);
      if (const auto* text = std::get_if<plat::gi::Text>(&entry.primitive)) texts.push_back(text->text);
    }
    ASSERT_EQ(heads.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
      // The tip on the segment's start, the head behind it along the direction.
      EXPECT_TRUE(heads[i].points[0].isEqualTo(p[i]));
      // The direction is the positive x axis. For 7.0 the head's second point lies at a smaller x
      // than the tip; for -7.0 the arrow is turned round and it lies at a larger one.
      EXPECT_EQ(heads[i].points[1].x > p[i].x, c.reversed);
    }
    if (c.text)
      EXPECT_EQ(texts, std::vector<std::wstring>(3, c.text));
    else
      EXPECT_TRUE(texts.empty());
  }
}

TEST_F(AreaLoadPluginTest, ViewportDrawingIsSwitchedOffBySwitch115AndNeedsAValidElement)
{
  KRV_Load load;
  load.addPlugin(SEAreaLoad::createPlugin());
  krv::System system;
  plat::gi::Recorder recorder(plat::gi::RecorderOptions(), {plat::gi::ViewportSpec()});
  krv::AcadViewportDraw draw(recorder.viewportDraw(0));

  // With the switch at 1 the drawing stops before the element is looked at, so the missing element
  // raises nothing.
  system.visSettings().setSwitch(115, 1);
  load.triggerOnViewportDraw(draw, system);
  EXPECT_TRUE(AssertionRecorder::raised().empty());

  system.visSettings().setSwitch(115, 0);
  load.triggerOnViewportDraw(draw, system);
  // The test must end here if nothing was reported, because the next check takes the last entry of
  // the list.
  ASSERT_EQ(reports(L"!load.getElement().isNull() && load.getElement().isValid()"), 1u);
  EXPECT_NE(AssertionRecorder::raised().back().messages.front().find(L"SEAreaLoad: reference to element is invalid"),
            std::wstring::npos);
  EXPECT_TRUE(recorder.displayList().empty());
}

TEST_F(AreaLoadPluginTest, ViewportDrawingDrawsAlongTheLoadedAreasOutline)
{
  const AcDbObjectId areaId = addSquareArea();
  KRV_Load load;
  load.addPlugin(SEAreaLoad::createPlugin());
  // The load knows the area by its id alone; the drawing has to open it to reach the outline.
  load.setElement(areaId);
  load.setType(14);  // along the system's x axis
  krv::elem::LoadBase::Vertex vertex;
  vertex.value = -3.0;
  load.setVertices({vertex});
  krv::System system;
  system.visSettings().setSwitch(115, 0);
  plat::gi::Recorder recorder(plat::gi::RecorderOptions(), {plat::gi::ViewportSpec()});
  krv::AcadViewportDraw draw(recorder.viewportDraw(0));
  load.triggerOnViewportDraw(draw, system);

  std::vector<plat::gi::Polyline> heads;
  for (const plat::gi::DisplayEntry& entry : recorder.displayList())
    if (const auto* line = std::get_if<plat::gi::Polyline>(&entry.primitive)) heads.push_back(*line);
  // One head for each side of the square, although the load has only one vertex.
  ASSERT_EQ(heads.size(), 4u);
  const AcGePoint3d corners[] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(heads[i].points[0].isEqualTo(corners[i]));
    EXPECT_GT(heads[i].points[1].x, corners[i].x) << "a negative value turns the system's x axis round";
  }
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}
