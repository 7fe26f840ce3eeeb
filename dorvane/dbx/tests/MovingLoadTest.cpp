// Moving loads: the stations of both generators, the copies of the source
// loads with their load cases, positions and texts, the record of both
// plugins and what a source tells its moving-load lines.
#include "AssertionRecorder.h"
#include "ReportSource.h"
#include "BaseTestSupport.h"
#include "CurveTestSupport.h"
#include "AreaTestSupport.h"
#include "beArea.h"
#include "beCurve.h"
#include "beLayers.h"
#include "beMovingLoad.h"
#include "bePoint.h"
#include "freeAreaLoad.h"
#include "freeLineLoad.h"
#include "freePointLoad.h"
#include "structuralsystem.h"

#include "KRV_CCSysPar.h"
#include "MovedElements.h"
#include "doc.h"
#include "krv_draw.h"
#include "serarchives.h"
#include "usesystem.h"
#include "ztbrec.h"
#include "ztbrec_old.h"

#include "ap/messagesink.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "gi/girecorder.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cmath>
#include <cstring>
#include <functional>
#include <utility>
#include <variant>
#include <vector>

namespace {

using krv::BEPlugin_MovingLoad;
using krv::BEPlugin_MovingLoadSource;
using krv::be::KRV_BECurve;
using krv::be::KRV_BEPoint;
using krv::serialization::BinaryInArchive;
using krv::serialization::BinaryOutArchive;

// Counts the recorded assertions whose expression text matches exactly; others are ignored. The
// record accumulates, so a test that wants a count per case clears it before each case.
std::size_t reports(const std::wstring& expression)
{
  std::size_t n = 0;
  for (const RecordedAssertion& raised : AssertionRecorder::raised())
    if (raised.expression == expression) ++n;
  return n;
}

// Both overrides answer eOk and leave their arguments alone. SetUp registers it for the points,
// and TearDown withdraws it.
class Companion : public krv::be::BEPointPE {
public:
  Acad::ErrorStatus getClassID(GUID*) override { return Acad::eOk; }
  Acad::ErrorStatus audit(KRV_BEPoint*, AcDbAuditInfo*) override { return Acad::eOk; }
};

// Republishes three members so that the tests can call them directly. It adds no state and
// overrides nothing.
struct Moving : BEPlugin_MovingLoad {
  using BEPlugin_MovingLoad::onLoad;
  using BEPlugin_MovingLoad::onSave;
  using BEPlugin_MovingLoad::onWorldDraw;
};

// A moving line whose element log the tests read.
struct LogLine : KRV_BECurve {
  using KRV_BECurve::getLog;
  using KRV_BECurve::isLogEmpty;
};

class MovingLoadTest : public BaseDbTest {
protected:
  // Runs once for the whole suite. The hierarchy is built last because it links the classes that
  // rxInit has registered by then; a class added to these tests needs its rxInit above that call.
  static void SetUpTestSuite()
  {
    KRV_CObjZtbRecord::rxInit();
    krv::KRV_ZtbRecord::rxInit();
    KRV_CCSysPar::rxInit();
    krv::geom::KRV_GeomCurve::rxInit();
    krv::geom::KRV_SegmentedCurve::rxInit();
    KRV_BEPoint::rxInit();
    krv::be::KRV_BESegmentedCurve::rxInit();
    KRV_BECurve::rxInit();
    krv::be::KRV_BEArea::rxInit();
    acrxBuildClassHierarchy();
  }
  void SetUp() override
  {
    BaseDbTest::SetUp();
    plat::messageSink().clear();
    KRV_BEPoint::setProtExt(&companion);
    // The dictionary id is kept because every element made by the helpers is linked to the system
    // VAVAZ through it.
    nameDict = docsample::makeDatabase(db, L"VAVAZ");
    ASSERT_TRUE(docsample::addSystemParameters(db, nameDict));
    ASSERT_TRUE(docsample::addRecords(db));
    // Answers a layer request with the existing layer of that name and adds one only when the
    // look-up gives a null id. Asking twice for the same name therefore gives one layer, which the
    // test of the defaults relies on when it counts the plugin's references.
    krv::CreateOrUpdateLayer::Fn fn = [this](const std::wstring& name, const krv::ColourRGBA&,
                                             krv::CreateOrUpdateLayer::UpdateMode) {
      const AcDbObjectId id = krv::be::getLayerIdFromName(db, name);
      return id.isNull() ? addLayer(name.c_str(), false) : id;
    };
    krv::CreateOrUpdateLayer::setCallback(fn);
  }
  void TearDown() override
  {
    // The callback set in SetUp captures this fixture, so an empty function replaces it before the
    // fixture goes.
    krv::CreateOrUpdateLayer::Fn none;
    krv::CreateOrUpdateLayer::setCallback(none);
    KRV_BEPoint::setProtExt(nullptr);
    while (plat::messageSink().pendingAnswers() > 0) plat::messageSink().post(plat::MessageKind::Dialog, L"");
    // The loop above ends only when no answer is pending, so an answer one test left unused cannot
    // reach the next; the messages it posted are dropped here.
    plat::messageSink().clear();
    BaseDbTest::TearDown();
  }
  // Puts a new entity into model space and closes it. From then on the database owns it, so
  // callers keep the id and open the entity again instead of using their pointer.
  AcDbObjectId append(AcDbEntity* entity)
  {
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
    space->close();
    entity->close();
    return id;
  }
  // A point at p with a free point load of these cases.
  AcDbObjectId addSource(const AcGePoint3d& p, const std::set<unsigned int>& cases)
  {
    // Not deleted here: the pointer passes through the overload below to append, which hands it to
    // the database.
    auto* point = new KRV_BEPoint;
    point->setPosition(p);
    return addSource(point, boost::make_shared<krv::elem::FreePointLoad>(), cases);
  }
  // The element, linked to the system, carrying the free load of these cases.
  template <class Element>
  AcDbObjectId addSource(Element* element, boost::shared_ptr<krv::elem::FreeLoadBase> load,
                         const std::set<unsigned int>& cases)
  {
    element->setDatabaseDefaults(db);
    element->setNodDatabaseId(nameDict, L"VAVAZ");
    element->addPlugin(load);
    // One vertex with a value other than zero is enough, as the tests look at places, cases and
    // distributions and not at this value.
    krv::elem::GenericLoad::Vertex vertex;
    vertex.value = 5.0;
    load->setVertices({vertex});
    load->setLoadCases(cases);
    return append(element);
  }
  // The moving line from the origin to (length, 0, 0) with its plugin,
  // linked both ways to the sources.
  AcDbObjectId addMovingLine(double length, const std::vector<AcDbObjectId>& sources)
  {
    // Made as a LogLine, not a plain KRV_BECurve, so that the log test may cast the opened line
    // back to it.
    auto* line = new LogLine;
    line->setDatabaseDefaults(db);
    line->setNodDatabaseId(nameDict, L"VAVAZ");
    line->appendSegment(curvetest::lineSegment(AcGePoint3d(0, 0, 0), AcGePoint3d(length, 0, 0)), 0);
    auto moving = boost::make_shared<BEPlugin_MovingLoad>();
    line->addPlugin(moving);
    // The line learns its sources before it is appended, but the way back has to wait: lineId
    // exists only after append. That is why the sources are opened again in a second loop.
    for (const AcDbObjectId& id : sources) moving->add(id);
    const AcDbObjectId lineId = append(line);
    for (const AcDbObjectId& id : sources) {
      AcDbEntity* entity = nullptr;
      EXPECT_EQ(acdbOpenObject(entity, id, AcDb::kForWrite), Acad::eOk);
      auto source = boost::make_shared<BEPlugin_MovingLoadSource>();
      // The cast is to a reference, so an entity that is no ElementBase throws here instead of
      // being passed over.
      dynamic_cast<krv::elem::ElementBase&>(*entity).addPlugin(source);
      source->add(lineId);
      entity->close();
    }
    return lineId;
  }
  // Runs `fn` on the line's plugin with the line open for write.
  template <class Fn>
  void withPlugin(const AcDbObjectId& lineId, Fn fn)
  {
    // The line must carry the plugin, as the pointer is dereferenced unchecked. An ASSERT that
    // fails inside a lambda passed as fn returns from that lambda only, so the line is still
    // closed.
    KRV_BECurve* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, lineId, AcDb::kForWrite), Acad::eOk);
    fn(*line->getPlugin<BEPlugin_MovingLoad>());
    line->close();
  }
  // The copies of one class among a run's loads, in station order.
  template <class T>
  static std::vector<const T*> copiesOf(const BEPlugin_MovingLoad::Loads& loads)
  {
    // The pointers are borrowed from loads. They must not be kept across another calculateLoads on
    // the same plugin, which replaces its set.
    std::vector<const T*> found;
    for (const auto& load : loads)
      if (const auto* t = dynamic_cast<const T*>(load.get())) found.push_back(t);
    return found;
  }

  Companion companion;
  AcDbObjectId nameDict;
};

}  // namespace

TEST_F(MovingLoadTest, TheStationsOfBothGeneratorsStayWithinTheCap)
{
  // Each row gives the generator, its two settings and the line's length, then the leading
  // stations as fractions of that length, the number of stations, and whether the cap must be
  // reported. An empty list of fractions leaves just the number to be checked.
  const struct {
    unsigned int generator;
    std::size_t count;
    double segment;
    double length;
    std::vector<double> first;
    std::size_t size;
    bool capped;
  } cases[] = {
      {BEPlugin_MovingLoad::GEN_SEGMENT_COUNT, 10, 1.0, 10.0, {0.1, 0.2}, 10, false},
      {BEPlugin_MovingLoad::GEN_SEGMENT_COUNT, 4, 1.0, 0.0, {0.25, 0.5, 0.75, 1.0}, 4, false},
      {BEPlugin_MovingLoad::GEN_SEGMENT_COUNT, 0, 1.0, 10.0, {}, 0, false},
      {7, 2, 1.0, 10.0, {0.5, 1.0}, 2, false},
      {BEPlugin_MovingLoad::GEN_SEGMENT_LENGTH, 10, 3.0, 10.0, {0.3, 0.6, 0.9}, 3, false},
      {BEPlugin_MovingLoad::GEN_SEGMENT_LENGTH, 10, 2.5, 10.0, {0.25, 0.5, 0.75, 1.0}, 4, false},
      {BEPlugin_MovingLoad::GEN_SEGMENT_LENGTH, 10, 0.0, 10.0, {}, 0, false},
      {BEPlugin_MovingLoad::GEN_SEGMENT_LENGTH, 10, -1.0, 10.0, {}, 0, false},
      {BEPlugin_MovingLoad::GEN_SEGMENT_LENGTH, 10, 1.0, 0.0, {}, 0, false},
      {BEPlugin_MovingLoad::GEN_SEGMENT_LENGTH, 10, 1e-3, 10.0, {}, BEPlugin_MovingLoad::kMaxStations, false},
      {BEPlugin_MovingLoad::GEN_SEGMENT_LENGTH, 10, 1e-9, 10.0, {}, BEPlugin_MovingLoad::kMaxStations, true},
      {BEPlugin_MovingLoad::GEN_SEGMENT_COUNT, 10000, 1.0, 10.0, {}, BEPlugin_MovingLoad::kMaxStations, false},
      {BEPlugin_MovingLoad::GEN_SEGMENT_COUNT, 4000000000u, 1.0, 10.0, {}, BEPlugin_MovingLoad::kMaxStations, true},
  };
  // With length 10 and segment 3 the stations are 0.3, 0.6 and 0.9; the last unit of the line gets
  // none. Counted stations ignore the length, so 4 segments give quarters even on a line of length
  // 0. Segment 1e-3 asks for exactly 10000, the cap, and stays unreported, while 1e-9 goes over it
  // and is reported once.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.generator << " " << c.count << " " << c.segment << " " << c.length);
    // Cleared for each row, or the report of one capped row would be counted again in the next.
    AssertionRecorder::raised().clear();
    BEPlugin_MovingLoad plugin;
    // The cast lets the value 7 through, which is none of the two named generators; the table
    // expects it to behave like the segment count.
    plugin.setGenerator(static_cast<BEPlugin_MovingLoad::Generator>(c.generator));
    plugin.setSegmentCount(c.count);
    plugin.setSegmentLength(c.segment);
    const std::set<double> s = plugin.stations(c.length);
    EXPECT_EQ(s.size(), c.size);
    EXPECT_EQ(reports(L"stations <= kMaxStations"), c.capped ? 1u : 0u) << "a short line is never silent";
    std::size_t i = 0;
    // The set is sorted, so its order matches the ascending list. The loop stops at the shorter of
    // the two, which is why the size is checked separately above.
    for (auto it = s.begin(); it != s.end() && i < c.first.size(); ++it, ++i) EXPECT_NEAR(*it, c.first[i], 1e-12);
  }
}

TEST_F(MovingLoadTest, ACappedRunLeavesAWarningInTheLinesLogUntilARunPlacesEveryStation)
{
  const AcDbObjectId source = addSource(AcGePoint3d(0, 0, 0), {1});
  const AcDbObjectId lineId = addMovingLine(10.0, {source});
  // Opened by hand and kept open over all the runs, because both the plugin and the log of the
  // line are read between them.
  KRV_BECurve* opened = nullptr;
  ASSERT_EQ(acdbOpenObject(opened, lineId, AcDb::kForWrite), Acad::eOk);
  auto& line = static_cast<LogLine&>(*opened);
  auto& plugin = *line.getPlugin<BEPlugin_MovingLoad>();
  plugin.calculateLoads(BEPlugin_MovingLoad::CaseMap());
  EXPECT_TRUE(line.isLogEmpty()) << "a line never capped files no log";

  // One more than the cap: 10001 stations are asked for and 10000 are placed.
  plugin.setSegmentCount(BEPlugin_MovingLoad::kMaxStations + 1);
  plugin.calculateLoads(BEPlugin_MovingLoad::CaseMap());
  EXPECT_EQ(plugin.getCalculatedLoads().size(), BEPlugin_MovingLoad::kMaxStations);
  EXPECT_EQ(reports(L"stations <= kMaxStations"), 1u);
  EXPECT_EQ(lastSourceFile(L"stations <= kMaxStations"), "dorvane/dbx/plugins/MovingLoad");
  // Asserted, not just expected, since begin() is dereferenced next.
  ASSERT_EQ(line.getLog().size(), 1u);
  const krv::ElementLog::Entry& entry = *line.getLog().begin();
  EXPECT_EQ(entry.msgId, BEPlugin_MovingLoad::kMsgStationsCapped);
  EXPECT_EQ(entry.level, krv::WARNING);
  ASSERT_EQ(entry.values.size(), 2u);
  // The first value is the number asked for, the second the cap. any_cast throws unless the stored
  // type is exactly the one named, so these lines also pin the types double and unsigned long
  // long.
  EXPECT_EQ(boost::any_cast<double>(entry.values[0]), 10001.0);
  EXPECT_EQ(boost::any_cast<unsigned long long>(entry.values[1]), 10000u);

  // Capped again: still one warning; then a run that places every station.
  plugin.calculateLoads(BEPlugin_MovingLoad::CaseMap());
  EXPECT_EQ(line.getLog().size(), 1u);
  plugin.setSegmentCount(3);
  plugin.calculateLoads(BEPlugin_MovingLoad::CaseMap());
  EXPECT_EQ(plugin.getCalculatedLoads().size(), 3u);
  // A run within the cap takes the earlier warning away and leaves no empty entry behind.
  EXPECT_TRUE(line.isLogEmpty());
  line.close();
}

TEST_F(MovingLoadTest, AreaAndLineSourcesAreCopiedWithTheirOutlinesAndDistributions)
{
  // The companion lets the copies be moved, as it lets the point copies.
  CompanionLines lines;
  areatest::CompanionDouble areas;
  // Both classes now point at locals of this test, so the two resets at its end belong to these
  // lines.
  KRV_BECurve::setProtExt(&lines);
  krv::be::KRV_BEArea::setProtExt(&areas);
  auto* area = new krv::be::KRV_BEArea;
  areatest::square(*area, 2.0);
  auto areaLoad = boost::make_shared<krv::elem::FreeAreaLoad>();
  areaLoad->setAreaLoadDistribution(krv::elem::ALD_PLANAR);
  const AcDbObjectId areaSource = addSource(area, areaLoad, {1});
  auto* line = new KRV_BECurve;
  // The source line runs from (0,1,0) to (1,1,0), off the moving line, so its copies must keep y =
  // 1 while x shifts.
  line->appendSegment(curvetest::lineSegment(AcGePoint3d(0, 1, 0), AcGePoint3d(1, 1, 0)), 0);
  auto lineLoad = boost::make_shared<krv::elem::FreeLineLoad>();
  lineLoad->setLineLoadDistribution(krv::elem::LLD_PREDEFINED);
  lineLoad->setPredefDistributionCurve(3);
  const AcDbObjectId lineSource = addSource(line, lineLoad, {2});
  const AcDbObjectId lineId = addMovingLine(10.0, {areaSource, lineSource});
  // Two sources at two stations give four loads in one list. They are sorted by class first, and
  // index k then means the same station in both lists.
  withPlugin(lineId, [&](BEPlugin_MovingLoad& plugin) {
    plugin.setSegmentCount(2);
    plugin.calculateLoads(BEPlugin_MovingLoad::CaseMap());
    const auto areas = copiesOf<krv::be::KRV_BEArea>(plugin.getCalculatedLoads());
    const auto lines = copiesOf<KRV_BECurve>(plugin.getCalculatedLoads());
    ASSERT_EQ(areas.size(), 2u);
    ASSERT_EQ(lines.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
      SCOPED_TRACE(k);
      // Two segments on a length of 10 put the stations at 5 and 10, so k = 0 shifts by 5 and k =
      // 1 by 10.
      const double shift = 5.0 * static_cast<double>(k + 1);
      ASSERT_EQ(areas[k]->getSegmentCount(), 4u) << "the outline is copied";
      EXPECT_TRUE(areas[k]->startPoint().isEqualTo(AcGePoint3d(shift, 0, 0)));
      EXPECT_TRUE(areas[k]->isClosed());
      const auto* copiedArea = areas[k]->getPlugin<krv::elem::FreeAreaLoad>();
      ASSERT_TRUE(copiedArea);
      EXPECT_EQ(copiedArea->getAreaLoadDistribution(), krv::elem::ALD_PLANAR);
      // The area's case is 1 and the default delta 1, so the copies carry case 2 at the first
      // station and case 3 at the second.
      EXPECT_EQ(copiedArea->getLoadCases(), (std::set<unsigned int>{static_cast<unsigned int>(k + 2)}));

      EXPECT_TRUE(lines[k]->startPoint().isEqualTo(AcGePoint3d(shift, 1, 0)));
      // Both ends are checked, so a copy that was moved but also turned or stretched would fail:
      // the first must run from (5,1,0) to (6,1,0).
      EXPECT_TRUE(lines[k]->endPoint().isEqualTo(AcGePoint3d(shift + 1, 1, 0)));
      const auto* copiedLine = lines[k]->getPlugin<krv::elem::FreeLineLoad>();
      ASSERT_TRUE(copiedLine);
      EXPECT_EQ(copiedLine->getLineLoadDistribution(), krv::elem::LLD_PREDEFINED);
      EXPECT_EQ(copiedLine->getPredefDistributionCurve(), 3);
    }
  });
  EXPECT_EQ(reports(L"srcCrv"), 0u);
  // Reached even when an ASSERT in the lambda fails, since that leaves the lambda alone. Without
  // the resets the classes would point at destroyed locals.
  KRV_BECurve::setProtExt(nullptr);
  krv::be::KRV_BEArea::setProtExt(nullptr);
}

TEST_F(MovingLoadTest, AFreeLoadOnAnElementOfAnotherKindIsReportedAtEachStation)
{
  struct Case {
    const char* what;
    // A function and not an id, so that each source is created inside the loop, when its own case
    // runs.
    std::function<AcDbObjectId()> add;
    const wchar_t* report;
  };
  const Case cases[] = {
      {"a line load on a point",
       [&] { return addSource(new KRV_BEPoint, boost::make_shared<krv::elem::FreeLineLoad>(), {1}); }, L"srcCrv"},
      {"an area load on a point",
       [&] { return addSource(new KRV_BEPoint, boost::make_shared<krv::elem::FreeAreaLoad>(), {1}); }, L"srcCrv"},
      {"a point load on a line",
       [&] {
         auto* line = new KRV_BECurve;
         line->appendSegment(curvetest::lineSegment(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)), 0);
         return addSource(line, boost::make_shared<krv::elem::FreePointLoad>(), {1});
       },
       L"srcPt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Two cases expect the same expression, so the count has to start from zero each time.
    AssertionRecorder::raised().clear();
    const AcDbObjectId lineId = addMovingLine(10.0, {c.add()});
    withPlugin(lineId, [&](BEPlugin_MovingLoad& plugin) {
      plugin.setSegmentCount(3);
      plugin.calculateLoads(BEPlugin_MovingLoad::CaseMap());
      // The mismatch does not shorten the result: each of the three stations still yields a load.
      EXPECT_EQ(plugin.getCalculatedLoads().size(), 3u);
    });
    // One source at three stations makes three reports, one per station and not one per run.
    EXPECT_EQ(reports(c.report), 3u);
  }
}

TEST_F(MovingLoadTest, TheDefaultsCopyASourceToTenStationsWithShiftedLoadCases)
{
  const AcDbObjectId source = addSource(AcGePoint3d(0, 0, 0), {1, 2});
  const AcDbObjectId lineId = addMovingLine(10.0, {source});
  withPlugin(lineId, [&](BEPlugin_MovingLoad& plugin) {
    EXPECT_EQ(plugin.getGenerator(), BEPlugin_MovingLoad::GEN_SEGMENT_COUNT);
    EXPECT_EQ(plugin.getSegmentCount(), 10u);
    EXPECT_EQ(plugin.getSegmentLength(), 1.0);
    EXPECT_EQ(plugin.getLoadCaseDelta(), 1);
    // Run twice on purpose: if the second run appended to the first, there would be 20 loads
    // instead of 10.
    plugin.calculateLoads(BEPlugin_MovingLoad::CaseMap());
    plugin.calculateLoads(BEPlugin_MovingLoad::CaseMap());
    const BEPlugin_MovingLoad::Loads& loads = plugin.getCalculatedLoads();
    ASSERT_EQ(loads.size(), 10u) << "recalculating replaces the set";
    const BEPlugin_MovingLoad::Positions& positions = plugin.getLoadPositions();
    ASSERT_EQ(positions.size(), 10u);
    for (unsigned int k = 1; k <= 10; ++k) {
      SCOPED_TRACE(k);
      const auto* copy = dynamic_cast<const KRV_BEPoint*>(loads[k - 1].get());
      ASSERT_TRUE(copy);
      EXPECT_TRUE(copy->getPosition().isEqualTo(AcGePoint3d(k, 0, 0))) << "shifted by the station's distance";
      const auto* load = copy->getPlugin<krv::elem::FreePointLoad>();
      ASSERT_TRUE(load);
      // Station k adds k times the delta of 1 to every case, so the source's {1, 2} becomes {2, 3}
      // at the first station and {11, 12} at the tenth.
      EXPECT_EQ(load->getLoadCases(), (std::set<unsigned int>{k + 1, k + 2}));
      EXPECT_EQ(copy->getNodDatabaseName(), L"VAVAZ");
      EXPECT_EQ(krv::KRV_CSaveLayer(copy->layer()).c_str(), std::wstring(L"X___E____VAVAZ"));
      // The positions run parallel to the loads: entry k - 1 holds the place and the cases of the
      // same station.
      EXPECT_TRUE(positions[k - 1].first.isEqualTo(AcGePoint3d(k, 0, 0)));
      EXPECT_EQ(positions[k - 1].second, (std::set<unsigned int>{k + 1, k + 2}));
    }
    // The source and the one layer all copies are on.
    EXPECT_EQ(plugin.size(), 2u);
    EXPECT_TRUE(plugin.contains(krv::be::getLayerIdFromName(db, L"X___E____VAVAZ")));

    plat::gi::Recorder recorder(plat::gi::RecorderOptions(), {plat::gi::ViewportSpec()});
    krv::AcadWorldDraw draw(recorder.worldDraw());
    static_cast<Moving&>(plugin).onWorldDraw(draw, *krv::UseSystem(dynamic_cast<AcDbEntity*>(plugin.owner())));
    std::vector<std::wstring> texts;
    // The recorder keeps other primitives too, so the texts are picked out in the order they were
    // drawn. The last one must then be the label of the tenth station, with cases 11 and 12.
    for (const plat::gi::DisplayEntry& entry : recorder.displayList())
      if (const auto* text = std::get_if<plat::gi::Text>(&entry.primitive)) texts.push_back(text->text);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), L"LC 11,12");
    EXPECT_NE(std::find(texts.begin(), texts.end(), L"LC 2,3"), texts.end());
  });
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

TEST_F(MovingLoadTest, OnABentLineTheCopiesTurnWithTheTangentAboutTheNormal)
{
  const AcDbObjectId source = addSource(AcGePoint3d(0, 1, 0), {1});
  const AcDbObjectId lineId = addMovingLine(10.0, {source});
  KRV_BECurve* line = nullptr;
  ASSERT_EQ(acdbOpenObject(line, lineId, AcDb::kForWrite), Acad::eOk);
  // The second segment turns the line upwards at (10,0,0) and makes it 20 long, so four stations
  // fall at distances 5, 10, 15 and 20.
  line->appendSegment(curvetest::lineSegment(AcGePoint3d(10, 0, 0), AcGePoint3d(10, 10, 0)), 0);
  // Taken from the line directly, as it is already open for write here and withPlugin would try to
  // open it again.
  auto& plugin = *line->getPlugin<BEPlugin_MovingLoad>();
  plugin.setSegmentCount(4);
  plugin.calculateLoads(BEPlugin_MovingLoad::CaseMap());
  ASSERT_EQ(plugin.getCalculatedLoads().size(), 4u);
  // One to the left of the start stays one to the left of each station
  // (the station at the corner, 1, has no single tangent).
  const std::pair<std::size_t, AcGePoint3d> expected[] = {{0, {5, 1, 0}}, {2, {9, 5, 0}}, {3, {9, 10, 0}}};
  // Index 2 is at distance 15, the point (10,5,0), where the tangent points along y. Left of it is
  // the negative x direction, hence (9,5,0); a copy that was shifted but not turned would end at
  // (10,6,0).
  for (const auto& e : expected) {
    SCOPED_TRACE(e.first);
    const auto* copy = dynamic_cast<const KRV_BEPoint*>(plugin.getCalculatedLoads()[e.first].get());
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->getPosition().isEqualTo(e.second));
  }
  line->close();
}

TEST_F(MovingLoadTest, TheCaseMapSeesEachSourceCaseAndItsCopyInStationOrder)
{
  const AcDbObjectId source = addSource(AcGePoint3d(0, 0, 0), {1});
  const AcDbObjectId lineId = addMovingLine(10.0, {source});
  withPlugin(lineId, [&](BEPlugin_MovingLoad& plugin) {
    // A delta of 100 makes the stations easy to tell apart: case 1 becomes 101, 201 and 301.
    plugin.setLoadCaseDelta(100);
    plugin.setSegmentCount(3);
    std::vector<std::pair<int, int>> seen;
    BEPlugin_MovingLoad::Loads own;
    // The const reference rules out the overload that changes the plugin; the loads go to the
    // caller's own list instead.
    const BEPlugin_MovingLoad& readOnly = plugin;
    readOnly.calculateLoads(own, [&seen](int from, int to) { seen.emplace_back(from, to); });
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 101}, {1, 201}, {1, 301}}));
    EXPECT_EQ(own.size(), 3u);
    EXPECT_TRUE(plugin.getCalculatedLoads().empty()) << "the const run leaves the plugin as it is";

    // No stations is a valid setting, and a run with it leaves both the loads and the positions
    // empty.
    plugin.setSegmentCount(0);
    plugin.calculateLoads(BEPlugin_MovingLoad::CaseMap());
    EXPECT_TRUE(plugin.getCalculatedLoads().empty());
    EXPECT_TRUE(plugin.getLoadPositions().empty());
  });
}

TEST_F(MovingLoadTest, ARecordRoundTripsANewerOneIsRefusedAndAWrongMarkerIsReported)
{
  Moving written;
  written.setGenerator(BEPlugin_MovingLoad::GEN_SEGMENT_LENGTH);
  // The largest unsigned value and a negative delta show that neither is altered or clamped when
  // it is stored.
  written.setSegmentCount(0xffffffffu);
  written.setSegmentLength(2.5);
  written.setLoadCaseDelta(-7);
  BinaryOutArchive saved;
  ASSERT_TRUE(written.onSave(saved));
  // The marker serves as the number of bytes written, so this is one past the last byte of the
  // record.
  const unsigned char* end = saved.data() + saved.marker();
  unsigned int tail[2];
  // The last eight bytes are the delta and the magic, so the magic is the second of the two
  // values.
  std::memcpy(tail, end - 8, 8);
  EXPECT_EQ(tail[1], BEPlugin_MovingLoad::kMagic);

  // version, generator, count, length, delta, magic: 4 + 4 + 4 + 8 + 4 + 4.
  const std::size_t versionAt = saved.marker() - 28;
  const struct {
    unsigned int version;
    unsigned int magic;
    bool loads;
    std::size_t magicReports;
  } cases[] = {{1, BEPlugin_MovingLoad::kMagic, true, 0}, {1, 0, true, 1}, {2, BEPlugin_MovingLoad::kMagic, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    AssertionRecorder::raised().clear();
    // A fresh copy for each case, as the version and the marker are overwritten in it and the
    // saved record must stay whole.
    std::vector<unsigned char> bytes(saved.data(), end);
    std::memcpy(&bytes[versionAt], &c.version, 4);
    std::memcpy(&bytes[bytes.size() - 4], &c.magic, 4);
    Moving read;
    BinaryInArchive in(bytes.data(), bytes.size());
    EXPECT_EQ(read.onLoad(in, 1), c.loads);
    EXPECT_EQ(reports(L"magic == kMagic"), c.magicReports);
    // After a refusal the fields are not compared, as the record was not accepted.
    if (!c.loads) continue;
    EXPECT_EQ(read.getGenerator(), BEPlugin_MovingLoad::GEN_SEGMENT_LENGTH);
    EXPECT_EQ(read.getSegmentCount(), 0xffffffffu);
    EXPECT_EQ(read.getSegmentLength(), 2.5);
    EXPECT_EQ(read.getLoadCaseDelta(), -7);
    // The record was saved with the segment length in charge, which ignores the count. Only after
    // this switch does the stored 0xffffffff decide the number of stations, and it must come out
    // as 10000.
    read.setGenerator(BEPlugin_MovingLoad::GEN_SEGMENT_COUNT);
    EXPECT_EQ(read.stations(10.0).size(), BEPlugin_MovingLoad::kMaxStations) << "a damaged count stays capped";
  }

  struct Source : BEPlugin_MovingLoadSource {
    using BEPlugin_MovingLoadSource::onLoad;
    using BEPlugin_MovingLoadSource::onSave;
  } source;
  BinaryOutArchive sourceRecord;
  ASSERT_TRUE(source.onSave(sourceRecord));
  std::vector<unsigned char> bytes(sourceRecord.data(), sourceRecord.data() + sourceRecord.marker());
  Source again;
  BinaryInArchive in(bytes.data(), bytes.size());
  EXPECT_TRUE(again.onLoad(in, 1));
  const unsigned int newer = 2;
  // In the source's record the version is the four bytes that start eight from the end. Raising it
  // from the accepted record to 2 is the one change between the two loads.
  std::memcpy(&bytes[bytes.size() - 8], &newer, 4);
  BinaryInArchive refused(bytes.data(), bytes.size());
  EXPECT_FALSE(again.onLoad(refused, 1));
}

TEST_F(MovingLoadTest, ASourceMarksItsLinesMovedAndErasingItUnlinksIt)
{
  const AcDbObjectId source = addSource(AcGePoint3d(0, 0, 0), {1});
  const AcDbObjectId lineId = addMovingLine(10.0, {source});
  // Drops whatever the set-up itself recorded, so that an entry found below can come only from the
  // move.
  krv::MovedElements::instance(db).clear();

  KRV_BEPoint* point = nullptr;
  ASSERT_EQ(acdbOpenObject(point, source, AcDb::kForWrite), Acad::eOk);
  point->setPosition(AcGePoint3d(1, 0, 0));
  // Closed before the table is read, and again before the line is opened, because ObjectARX sends
  // its notices of a modified object on close.
  point->close();
  const auto& moved = krv::MovedElements::instance(db).getAllMovedElementsByClass();
  // The class must be present before at() is used, which throws for a missing key.
  ASSERT_TRUE(moved.count(KRV_BECurve::desc()));
  EXPECT_TRUE(moved.at(KRV_BECurve::desc()).count(lineId));

  ASSERT_EQ(acdbOpenObject(point, source, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(point->erase(), Acad::eOk);
  point->close();
  // The line was not touched by the test, so the link must have been taken out of it by the erased
  // source.
  withPlugin(lineId, [&](BEPlugin_MovingLoad& plugin) { EXPECT_FALSE(plugin.contains(source)); });

  // A source taken off its point no longer reacts to it.
  const AcDbObjectId other = addSource(AcGePoint3d(0, 0, 0), {1});
  const AcDbObjectId otherLine = addMovingLine(10.0, {other});
  ASSERT_EQ(acdbOpenObject(point, other, AcDb::kForWrite), Acad::eOk);
  auto* plugin = point->getPlugin<BEPlugin_MovingLoadSource>();
  ASSERT_TRUE(plugin);
  EXPECT_TRUE(point->detachPlugin(plugin));
  point->close();
  // Cleared after the detaching, so that only the move below could mark the line.
  krv::MovedElements::instance(db).clear();
  ASSERT_EQ(acdbOpenObject(point, other, AcDb::kForWrite), Acad::eOk);
  point->setPosition(AcGePoint3d(2, 0, 0));
  point->close();
  const auto& after = krv::MovedElements::instance(db).getAllMovedElementsByClass();
  // No entry for the class at all passes as well as an entry without this line; the count on the
  // left keeps at() from throwing in the first case.
  EXPECT_FALSE(after.count(KRV_BECurve::desc()) && after.at(KRV_BECurve::desc()).count(otherLine));
}
