// The element-load plugins: the old id set with its legacy list and its
// hand-over, both records, the key/value form of an element's loads, the
// refresh on owner changes, the text column of area loads and the
// conversions between load plugins and load records.
#include "AssertionRecorder.h"
#include "ReportSource.h"
#include "BaseTestSupport.h"
#include "beElementLoads.h"
#include "bePoint.h"
#include "freeAreaLoad.h"
#include "freeLineLoad.h"

#include "keyvalue_storage.h"
#include "serarchives.h"

#include "ap/messagesink.h"
#include "db/dbreactor.h"
#include "filer/memorydwgfiler.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <stdexcept>
#include <vector>

namespace {

using krv::be::BEPlugin_ElementLoads1;
using krv::be::BEPlugin_ElementLoads2;
using krv::be::KRV_BEPoint;
using krv::elem::GenericLoad;
using krv::elem::LoadData;
using krv::serialization::BinaryInArchive;
using krv::serialization::BinaryOutArchive;

// A load plugin of any kind, known by the id it answers; counts the
// geometry updates.
class AnyLoad : public GenericLoad {
public:
  // The id is chosen at construction, so this one class can stand in for point, area and volume
  // loads wherever the code tells loads apart by their plugin id.
  explicit AnyLoad(std::string id = "krv.test.load") : m_id(std::move(id)) {}
  const std::string& pluginId() const override { return m_id; }
  bool onUpdateVisualisationGeometry() override
  {
    ++updates;
    return true;
  }
  int updates = 0;

protected:
  bool configureLoadInterpolation(const krv::System&, krv::elem::detail::LoadVisualizationData&) const override
  {
    return false;
  }

private:
  std::string m_id;
};

// Lets the tests reach the protected filing and owner-change calls.
struct Loads2 : BEPlugin_ElementLoads2 {
  using BEPlugin_ElementLoads2::onLoad;
  using BEPlugin_ElementLoads2::onOwnerChanged;
  using BEPlugin_ElementLoads2::onSave;
};
struct Loads1 : BEPlugin_ElementLoads1 {
  using BEPlugin_ElementLoads1::onLoad;
  using BEPlugin_ElementLoads1::onSave;
};

// Builds n vertices whose values and positions differ, so that a mix-up shows. For n = 3 the
// values are 1, 2, 3 at positions 0, 1, 2, all of parameter kind 1.
GenericLoad::Vertices vertices(std::size_t n)
{
  GenericLoad::Vertices list(n);
  for (std::size_t i = 0; i < n; ++i) {
    list[i].value = static_cast<double>(i + 1);
    list[i].param.kind = 1;
    list[i].param.s = static_cast<double>(i);
  }
  return list;
}

// Counts reports whose expression text matches exactly. Nothing is cleared here, so a later call
// in the same test includes the earlier reports, and expected counts are running totals.
std::size_t reports(const std::wstring& expression)
{
  std::size_t n = 0;
  for (const RecordedAssertion& raised : AssertionRecorder::raised())
    if (raised.expression == expression) ++n;
  return n;
}

std::size_t notices()
{
  std::size_t n = 0;
  for (const auto& m : plat::messageSink().messages())
    if (m.kind == plat::MessageKind::MessageBox || m.kind == plat::MessageKind::Dialog) ++n;
  return n;
}

class ElementLoadsTest : public BaseDbTest {
protected:
  static void SetUpTestSuite()
  {
    // The class has to be registered before the hierarchy is built, because the runtime class tree
    // is put together from what is registered by then.
    KRV_BEPoint::rxInit();
    acrxBuildClassHierarchy();
  }
  void SetUp() override
  {
    BaseDbTest::SetUp();
    plat::messageSink().clear();
  }
  void TearDown() override
  {
    while (plat::messageSink().pendingAnswers() > 0) plat::messageSink().post(plat::MessageKind::Dialog, L"");
    plat::messageSink().clear();
    BaseDbTest::TearDown();
  }
  // After the append and the close the database owns the entity. A plugin must therefore be added
  // and filled before this call, or the entity opened again by its id, as connect does.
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
  // A load entity carrying a load plugin of that id, acting on `element`.
  AcDbObjectId addLoad(const std::string& pluginId, const AcDbObjectId& element, std::size_t n = 1)
  {
    auto* entity = new KRV_BEPoint;
    boost::shared_ptr<GenericLoad> load;
    // The line load needs its real class, because its distribution and curve are read through it.
    // Every other id is served by AnyLoad.
    if (pluginId == krv::elem::FreeLineLoad::static_pluginId()) {
      auto line = boost::make_shared<krv::elem::FreeLineLoad>();
      line->setLineLoadDistribution(krv::elem::LLD_LINEAR);  // keeps each vertex's value
      load = line;
    } else
      load = boost::make_shared<AnyLoad>(pluginId);
    entity->addPlugin(load);
    load->setVertices(vertices(n));
    // This names the element at the load. The opposite direction, the element's own set of loads,
    // is filled by connect, and a test can make the two disagree.
    load->setElement(element);
    return append(entity);
  }
  // The element that the loads act on, with the newer plugin holding them.
  AcDbObjectId addElement()
  {
    auto* element = new KRV_BEPoint;
    element->addPlugin(boost::make_shared<BEPlugin_ElementLoads2>());
    return append(element);
  }
  void connect(const AcDbObjectId& element, const std::vector<AcDbObjectId>& loads)
  {
    KRV_BEPoint* point = nullptr;
    ASSERT_EQ(acdbOpenObject(point, element, AcDb::kForWrite), Acad::eOk);
    for (const AcDbObjectId& id : loads) point->getPlugin<BEPlugin_ElementLoads2>()->add(id);
    point->close();
  }
  // Leaves the entity open and hands it back through the second argument; the caller must close
  // it, and the returned plugin may be used only until then. The entity must carry an AnyLoad, so
  // ids of free line loads do not belong here.
  static const AnyLoad* loadOf(const AcDbObjectId& id, KRV_BEPoint*& open)
  {
    EXPECT_EQ(acdbOpenObject(open, id, AcDb::kForRead), Acad::eOk);
    return open->getPlugin<AnyLoad>();
  }
  int updatesOf(const AcDbObjectId& id)
  {
    KRV_BEPoint* open = nullptr;
    // The counter is read before the close, while the plugin pointer may still be used.
    const int n = loadOf(id, open)->updates;
    open->close();
    return n;
  }
  bool refreshRequested(const AcDbObjectId& id)
  {
    KRV_BEPoint* open = nullptr;
    const bool r = loadOf(id, open)->refreshGraphics();
    open->close();
    return r;
  }
};

// Counts graphics notifications from whatever entities it is attached to, in one total. It lives
// on the test's stack, so it has to be detached from each entity before the test ends.
struct GraphicsCounter : AcDbEntityReactor {
  int count = 0;
  void modifiedGraphics(const AcDbEntity*) override { ++count; }
};

}  // namespace

TEST_F(ElementLoadsTest, TheIdsAreCreatableAndTheNewerPluginOwnsAndCascades)
{
  for (const char* id : {"krv.se.loads.1", "krv.se.loads.2"}) {
    const auto plugin = krv::elem::ElementPluginRegistry::create(id);
    ASSERT_TRUE(plugin) << id;
    EXPECT_EQ(plugin->pluginId(), id);
  }
  BEPlugin_ElementLoads2 loads;
  // Owning, with behaviour 3, is what sets the newer load plugin apart from a link source, which
  // is non-owning with behaviour 1.
  EXPECT_EQ(loads.ownership(), krv::elem::Plugin_ConnectedElements::kOwning);
  EXPECT_EQ(loads.behaviour(), 3u);
}

TEST_F(ElementLoadsTest, TheLegacyListDropsNullIdsAndIsHandedOverWhole)
{
  const AcDbObjectId a = addPoint(), b = addPoint(), c = addPoint();
  plat::MemoryDwgFiler filer(AcDb::kFileFiler);
  // The count covers the null id too. The reader must consume all four entries and leave out the
  // null one, or the ids after it would be lost.
  filer.writeUInt32(4);
  for (const AcDbObjectId& id : {a, AcDbObjectId::kNull, b, c}) filer.writeHardPointerId(id);
  filer.rewind();

  BEPlugin_ElementLoads1 old;
  // An id that is not in the list is put in first. It must be gone after the read, which shows
  // that reading replaces the set and does not add to it.
  old.add(addPoint());
  ASSERT_EQ(old._read(&filer), Acad::eOk);
  EXPECT_EQ(old.ids(), (BEPlugin_ElementLoads1::Ids{a, b, c})) << "the list replaces what was there";

  BEPlugin_ElementLoads2 current;
  // The hand-over copies: three ids arrive in the new plugin and the old one still holds its
  // three.
  current.takeFrom(old);
  EXPECT_EQ(current.size(), 3u);
  for (const AcDbObjectId& id : {a, b, c}) EXPECT_TRUE(current.contains(id));
  EXPECT_EQ(old.ids().size(), 3u) << "the old plugin keeps its ids";

  // Written back: the count and the ids in ascending order.
  plat::MemoryDwgFiler out(AcDb::kFileFiler);
  ASSERT_EQ(old._write(&out), Acad::eOk);
  out.rewind();
  BEPlugin_ElementLoads1 again;
  ASSERT_EQ(again._read(&out), Acad::eOk);
  EXPECT_EQ(again.ids(), old.ids());
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

TEST_F(ElementLoadsTest, ALegacyListStopsAtTheFirstFilerErrorAndANullFilerIsRefused)
{
  const AcDbObjectId a = addPoint();
  plat::MemoryDwgFiler filer(AcDb::kFileFiler);
  // The count promises a million ids but one follows. The read has to end at the filer's first
  // error and return it, not run through the stated count.
  filer.writeUInt32(1000000);
  filer.writeHardPointerId(a);
  filer.rewind();
  BEPlugin_ElementLoads1 old;
  EXPECT_NE(old._read(&filer), Acad::eOk);
  EXPECT_EQ(old.ids(), (BEPlugin_ElementLoads1::Ids{a})) << "ids read before the error stay";

  EXPECT_EQ(old._read(nullptr), Acad::eNullPtr);
  EXPECT_EQ(old._write(nullptr), Acad::eNullPtr);
  EXPECT_EQ(old.ids().size(), 1u);
  // One report comes from the refused read and one from the refused write. Neither call changed
  // the ids, so the one read earlier is still there.
  EXPECT_EQ(reports(L"pFiler"), 2u);
  EXPECT_EQ(lastSourceFile(L"pFiler"), "dorvane/dbx/plugins/ElementLoads");
}

TEST_F(ElementLoadsTest, RecordsCarryVersionAndMarkerAndTheOldIdsAreNotSaved)
{
  Loads1 old;
  old.add(addPoint());
  BinaryOutArchive out1;
  ASSERT_TRUE(old.onSave(out1));
  BinaryOutArchive expected;
  expected & 1u & 0xbd5ca77au;
  // The lengths are compared first, and as a fatal check, because the byte comparison below takes
  // its length from one record and would otherwise run past the other.
  ASSERT_EQ(out1.marker(), expected.marker());
  EXPECT_EQ(std::memcmp(out1.data(), expected.data(), out1.marker()), 0);
  Loads1 back1;
  BinaryInArchive in1(out1.data(), out1.marker());
  EXPECT_TRUE(back1.onLoad(in1, 1));
  // The record holds the version and the marker but no ids, so a plugin that had one id comes back
  // empty.
  EXPECT_TRUE(back1.ids().empty());

  const AcDbObjectId a = addPoint(), b = addPoint();
  Loads2 loads;
  loads.add(a);
  loads.add(b);
  BinaryOutArchive out2;
  ASSERT_TRUE(loads.onSave(out2));
  Loads2 back2;
  BinaryInArchive in2(out2.data(), out2.marker());
  // The ids travel beside the bytes, in a separate list of the archive. Without handing that list
  // over, the reader would have the byte record but not the references it needs.
  in2.hardPointers_ = out2.hardPointers();
  ASSERT_TRUE(back2.onLoad(in2, 1));
  // Nothing may be left over: a remainder would mean that reading and writing disagree on the
  // layout, and whatever follows in a real stream would be read from the wrong place.
  EXPECT_EQ(in2.remaining(), 0u);
  EXPECT_TRUE(back2.contains(a) && back2.contains(b));
  EXPECT_TRUE(AssertionRecorder::raised().empty());
  EXPECT_EQ(notices(), 0u);
}

TEST_F(ElementLoadsTest, ANewerRecordIsReadOnAndAWrongMarkerFails)
{
  // The connected-elements block of an empty owning set, then the trailer.
  const auto record = [](BinaryOutArchive& out, unsigned int version, unsigned int magic) {
    out & 4u & 3u & 0u & 0u & krv::elem::Plugin_ConnectedElements::kMagic & version & magic;
  };
  BinaryOutArchive newer;
  record(newer, 2, 0xbd5ca77au);
  Loads2 read;
  BinaryInArchive in(newer.data(), newer.marker());
  // A version above the known one is not a failure. The load succeeds, with one report and one
  // message to the user.
  EXPECT_TRUE(read.onLoad(in, 1));
  EXPECT_EQ(reports(L"version <= kVersion"), 1u);
  EXPECT_EQ(notices(), 1u);

  BinaryOutArchive damaged;
  record(damaged, 1, 0x12345678u);
  BinaryInArchive bad(damaged.data(), damaged.marker());
  EXPECT_FALSE(read.onLoad(bad, 1));
  // A wrong marker, unlike a newer version, makes the load fail. This check is fatal because the
  // next line takes the last recorded report, which must exist.
  ASSERT_EQ(reports(L"magic == kMagic"), 1u);
  EXPECT_EQ(AssertionRecorder::raised().back().level, krv::smartassert::AL_DEBUG);
}

TEST_F(ElementLoadsTest, TheKeyValueFormTakesThePrefixOfTheFirstFreeLoad)
{
  const AcDbObjectId element = addElement();
  const AcDbObjectId point = addLoad("krv.load.freepointload.1", element);
  const AcDbObjectId line = addLoad("krv.load.freelineload.1", element, 2);
  // A point without a load plugin. It is connected like the loads but must be skipped, so three
  // connected ids give a stored size of 2.
  const AcDbObjectId notALoad = addPoint();
  connect(element, {point, line, notALoad});

  KRV_BEPoint* open = nullptr;
  ASSERT_EQ(acdbOpenObject(open, element, AcDb::kForRead), Acad::eOk);
  krv::KeyValueStorage kv;
  EXPECT_TRUE(open->getPlugin<BEPlugin_ElementLoads2>()->save(kv));
  open->close();
  // The default of -1 cannot be a real size, so a missing key is told apart from an empty list.
  // The point load comes first in the set and decides the "spt/" prefix for the line load as well.
  EXPECT_EQ(kv.getValue<int>("spt/loads/size", -1), 2);
  const LoadData first = kv.getValue<LoadData>("spt/loads/0", LoadData());
  const LoadData second = kv.getValue<LoadData>("spt/loads/1", LoadData());
  // The point load has one vertex of value 1 and so gives no second value. The line load has two,
  // of values 1 and 2, and fills both.
  EXPECT_EQ(first.value1, 1.0);
  EXPECT_FALSE(first.value2);
  EXPECT_EQ(second.value2, 2.0);
  EXPECT_TRUE(second.geometryParameters) << "a two-vertex line load keeps its ends";

  const AcDbObjectId other = addElement();
  // A volume load brings no prefix, so the same keys start directly with "loads/".
  connect(other, {addLoad("krv.load.freevolumeload.1", other)});
  ASSERT_EQ(acdbOpenObject(open, other, AcDb::kForRead), Acad::eOk);
  krv::KeyValueStorage plain;
  EXPECT_TRUE(open->getPlugin<BEPlugin_ElementLoads2>()->save(plain));
  open->close();
  EXPECT_EQ(plain.getValue<int>("loads/size", -1), 1);
  EXPECT_FALSE(plain.get("loads/0").empty());

  // Reading the form back takes nothing.
  Loads2 unchanged;
  // The call reports success although it takes no loads from the storage, so a true result here
  // does not mean that the set was filled.
  EXPECT_TRUE(unchanged.onLoad(kv));
  EXPECT_EQ(unchanged.size(), 0u);
}

TEST_F(ElementLoadsTest, OwnerChangesOfTheLowBitsUpdateEveryLoad)
{
  const AcDbObjectId element = addElement();
  const AcDbObjectId a = addLoad("krv.test.load", element), b = addLoad("krv.test.load", element);
  connect(element, {a, b});
  struct Case {
    unsigned int flags;
    int expected;
  };
  // A running total, because the loads' counters are not reset between cases. It goes 0, 1, 2, 3
  // for the flags 4, 1, 2, 7: bit 4 alone updates nothing, and 7, with both low bits set, updates
  // once and not twice.
  int expected = 0;
  for (const Case& c : {Case{4, 0}, Case{1, 1}, Case{2, 1}, Case{7, 1}}) {
    KRV_BEPoint* open = nullptr;
    ASSERT_EQ(acdbOpenObject(open, element, AcDb::kForWrite), Acad::eOk);
    krv::elem::Plugin_ConnectedElements::triggerOwnerChanged(*open, c.flags);
    // The element is closed before the counters are read, so each load is looked at after the
    // whole notification has run.
    open->close();
    expected += c.expected;
    EXPECT_EQ(updatesOf(a), expected) << c.flags;
    EXPECT_EQ(updatesOf(b), expected) << c.flags;
  }
}

TEST_F(ElementLoadsTest, ACoordinateSystemChangeRedrawsTheLoadsOfEveryLoadPlugin)
{
  const AcDbObjectId element = addElement();
  const AcDbObjectId first = addLoad("krv.test.load", element), second = addLoad("krv.test.load", element);
  connect(element, {first});
  KRV_BEPoint* open = nullptr;
  ASSERT_EQ(acdbOpenObject(open, element, AcDb::kForWrite), Acad::eOk);
  // A second plugin of the same type goes onto the same element and holds the other load. A
  // notification that stopped at the first plugin found would miss it.
  auto more = boost::make_shared<BEPlugin_ElementLoads2>();
  open->addPlugin(more);
  more->add(second);
  open->close();

  GraphicsCounter counter;
  for (const AcDbObjectId& id : {first, second}) {
    ASSERT_EQ(acdbOpenObject(open, id, AcDb::kForRead), Acad::eOk);
    open->addReactor(&counter);
    open->close();
  }
  ASSERT_EQ(acdbOpenObject(open, element, AcDb::kForWrite), Acad::eOk);
  BEPlugin_ElementLoads2::notifyOwnerChanged(*open);
  open->close();
  // Two in total, one graphics notification for each load, across both plugins.
  EXPECT_EQ(counter.count, 2);
  for (const AcDbObjectId& id : {first, second}) {
    EXPECT_TRUE(refreshRequested(id));
    ASSERT_EQ(acdbOpenObject(open, id, AcDb::kForRead), Acad::eOk);
    open->removeReactor(&counter);
    open->close();
  }
}

TEST_F(ElementLoadsTest, AreaLoadsOfTheAreaTakeTheTextColumnInSetOrder)
{
  const BEPlugin_ElementLoads2::TextColumn column = BEPlugin_ElementLoads2::textColumn(
      AcGePoint3d(10, 0, 0), AcGeVector3d::kXAxis, AcGeVector3d::kZAxis, AcGeVector3d::kZAxis, 2.0);
  // c = 1; z = -normal turned towards the view: +z; y = x cross z = -y.
  EXPECT_TRUE(column.normal.isEqualTo(AcGeVector3d::kZAxis));
  // The size argument 2.0 gives a text size of 1. From x = 10 the first text moves 2 along x and
  // 4.5 along the downward direction, to (12, -4.5), and each further row lies 1.5 lower.
  EXPECT_EQ(column.textSize, 1.0);
  EXPECT_TRUE(column.firstAnchor.isEqualTo(AcGePoint3d(12, -4.5, 0)));
  EXPECT_TRUE(column.down.isEqualTo(AcGeVector3d(0, -1.5, 0)));

  const AcDbObjectId area = addElement();
  const AcDbObjectId first = addLoad("krv.load.freeareaload.1", area);
  // This load sits in the area's set but acts on another point, so it must be left out although
  // its kind is right. The line load is left out for its kind although it acts on the area.
  const AcDbObjectId ofOther = addLoad("krv.load.freeareaload.1", addPoint());
  const AcDbObjectId second = addLoad("krv.load.freeareaload.1", area);
  const AcDbObjectId lineLoad = addLoad("krv.load.freelineload.1", area);
  connect(area, {first, ofOther, second, lineLoad});
  KRV_BEPoint* open = nullptr;
  ASSERT_EQ(acdbOpenObject(open, area, AcDb::kForRead), Acad::eOk);
  const auto placed = open->getPlugin<BEPlugin_ElementLoads2>()->placeAreaLoadTexts(column, area);
  open->close();
  ASSERT_EQ(placed.size(), 2u);
  EXPECT_EQ(placed[0].load, first);
  EXPECT_TRUE(placed[0].position.isEqualTo(AcGePoint3d(12, -4.5, 0)));
  EXPECT_EQ(placed[1].load, second);
  // The skipped load lies between the two placed ones and takes up no row: -4.5 less one step of
  // 1.5 is -6.
  EXPECT_TRUE(placed[1].position.isEqualTo(AcGePoint3d(12, -6, 0)));

  // No origin: reported, the world origin instead; a zero normal is world z.
  const auto fallback = BEPlugin_ElementLoads2::textColumn(boost::none, AcGeVector3d::kXAxis, AcGeVector3d(),
                                                           -AcGeVector3d::kZAxis, 2.0);
  EXPECT_TRUE(fallback.normal.isEqualTo(-AcGeVector3d::kZAxis));
  // The view is from below, so z becomes -z and x cross z now points to +y. The first anchor
  // therefore lies at +4.5, counted from the world origin.
  EXPECT_TRUE(fallback.firstAnchor.isEqualTo(AcGePoint3d(2, 4.5, 0)));
  // One report for two missing inputs: the absent origin is reported, while the zero normal is
  // replaced silently.
  EXPECT_EQ(reports(L"0"), 1u);
}

TEST_F(ElementLoadsTest, ARecordFillsALoadAndTheNameLivesInTheLoadsProperty)
{
  AnyLoad load;
  load.setVertices(vertices(3));
  LoadData data;
  data.name = L"G1";
  data.loadCases = {3, 1};
  data.kind = 3;
  data.type = 12;
  // The first and third values are given and the second is not, so a gap in the middle can be told
  // from values that were simply shifted.
  data.value1 = 5;
  data.value3 = 7;
  krv::elem::EditTwoVerticesData ends;
  ends.first.kind = 0;
  ends.first.s = 0.25;
  ends.second.kind = 1;
  ends.second.s = 7.5;
  data.geometryParameters = ends;
  krv::elem::loadData2LoadPlugin(data, load);
  EXPECT_EQ(load.getLoadCases(), (std::set<unsigned int>{1, 3}));
  EXPECT_EQ(load.getType(), 12);
  EXPECT_EQ(load.getClass(), krv::elem::LOAD_KIND_DASHED);
  EXPECT_TRUE(load.getProperties().getValueNotThrow<std::wstring>(30001) == std::wstring(L"G1"));
  EXPECT_EQ(load.getVertices()[0].value, 5.0);
  EXPECT_EQ(load.getVertices()[1].value, 2.0) << "no second value: the vertex keeps its own";
  EXPECT_EQ(load.getVertices()[2].value, 7.0);
  EXPECT_EQ(load.getVertices()[0].param.s, 0.25);
  EXPECT_EQ(load.getVertices()[2].param.kind, 1);
  // The record has two positions for three vertices. The first goes to vertex 0 and the second to
  // the last vertex, here index 2.
  EXPECT_EQ(load.getVertices()[2].param.s, 7.5);
  // One geometry update for the whole conversion, not one for each value that was set.
  EXPECT_EQ(load.updates, 1);

  data.name.clear();
  krv::elem::loadData2LoadPlugin(data, load);
  // An empty name removes the property altogether and does not leave an empty text behind.
  EXPECT_FALSE(load.getProperties().find(30001));
  EXPECT_TRUE(AssertionRecorder::raised().empty());

  // Missing distribution data is reported for the free line and area loads;
  // what is there is still taken.
  krv::elem::FreeLineLoad line;
  krv::elem::FreeAreaLoad area;
  line.setVertices(vertices(2));
  area.setVertices(vertices(1));
  line.setPredefDistributionCurve(7);
  LoadData plain;
  plain.distribution = krv::elem::LLD_LINEAR;
  krv::elem::loadData2LoadPlugin(plain, line);
  // For a line load the record needs both the distribution and the curve. One is missing here, so
  // there is one report, yet the distribution that is present is still taken.
  EXPECT_EQ(reports(L"data.distribution && data.distributionCurve"), 1u);
  EXPECT_EQ(line.getLineLoadDistribution(), krv::elem::LLD_LINEAR);
  EXPECT_EQ(line.getPredefDistributionCurve(), 7) << "no curve in the record: the load keeps its own";
  plain.distribution = krv::elem::LLD_PREDEFINED;
  plain.distributionCurve = 4;
  krv::elem::loadData2LoadPlugin(plain, line);
  EXPECT_EQ(line.getLineLoadDistribution(), krv::elem::LLD_PREDEFINED);
  EXPECT_EQ(line.getPredefDistributionCurve(), 4);
  krv::elem::loadData2LoadPlugin(LoadData(), area);
  EXPECT_EQ(reports(L"data.distribution"), 1u);
  EXPECT_EQ(area.getAreaLoadDistribution(), krv::elem::ALD_UNIFORM);
  plain.distribution = krv::elem::ALD_PLANAR;
  krv::elem::loadData2LoadPlugin(plain, area);
  EXPECT_EQ(area.getAreaLoadDistribution(), krv::elem::ALD_PLANAR);
  // The count is still 1 from the empty record before. An area load needs no curve, so a
  // distribution alone raises nothing.
  EXPECT_EQ(reports(L"data.distribution"), 1u);

  // A vertex the record needs and the load lacks.
  AnyLoad empty;
  // Even an empty record needs a first vertex to write to. The lack of one is reported and then
  // thrown, so callers must give the load its vertices beforehand.
  EXPECT_THROW(krv::elem::loadData2LoadPlugin(LoadData(), empty), std::out_of_range);
  EXPECT_EQ(reports(L"!vertices.empty()"), 1u);
  AnyLoad single;
  single.setVertices(vertices(1));
  // The record still carries a third value, and a load with one vertex has nowhere to put it.
  EXPECT_THROW(krv::elem::loadData2LoadPlugin(data, single), std::out_of_range);
}

TEST_F(ElementLoadsTest, ALoadFillsARecordAndOnlyATwoVertexLineLoadGivesItsEnds)
{
  krv::elem::FreeLineLoad line;
  line.setLineLoadDistribution(krv::elem::LLD_LINEAR);
  line.setPredefDistributionCurve(9);
  line.setVertices(vertices(3));
  line.setProperties().setValue<std::wstring>(30001, L"Q");
  line.setLoadCases({2});
  line.setType(11);
  krv::elem::EditTwoVerticesData kept;
  // A position of 9 matches none of the vertices at 0, 1 and 2, so finding it afterwards proves
  // that the conversion did not write the positions.
  kept.first.s = 9;
  LoadData data;
  data.geometryParameters = kept;
  krv::elem::loadPluginToLoadData(line, data);
  EXPECT_EQ(data.name, L"Q");
  EXPECT_EQ(data.type, 11);
  EXPECT_EQ(data.loadCases, (std::set<unsigned int>{2}));
  EXPECT_EQ(data.value1, 1.0);
  EXPECT_EQ(data.value2, 2.0);
  EXPECT_EQ(data.value3, 3.0);
  ASSERT_TRUE(data.geometryParameters);
  EXPECT_EQ(data.geometryParameters->first.s, 9.0) << "three vertices leave the positions";
  EXPECT_EQ(data.distribution, boost::optional<int>(krv::elem::LLD_LINEAR));
  EXPECT_EQ(data.distributionCurve, boost::optional<int>(9));

  line.setVertices(vertices(2));
  LoadData two;
  krv::elem::loadPluginToLoadData(line, two);
  ASSERT_TRUE(two.geometryParameters);
  // With two vertices the positions are written from the vertices themselves: 0 for the first and
  // 1 for the second.
  EXPECT_EQ(two.geometryParameters->first.s, 0.0);
  EXPECT_EQ(two.geometryParameters->second.s, 1.0);
  EXPECT_EQ(two.geometryParameters->second.kind, 1);
  EXPECT_FALSE(two.value3);

  AnyLoad other;
  // Two vertices, as in the case before, but not a free line load. The vertex count alone must not
  // produce end positions.
  other.setVertices(vertices(2));
  LoadData none;
  krv::elem::loadPluginToLoadData(other, none);
  EXPECT_FALSE(none.geometryParameters);
  EXPECT_TRUE(none.name.empty());
  EXPECT_FALSE(none.distribution) << "other loads take no distribution";

  krv::elem::FreeAreaLoad area;
  area.setVertices(vertices(1));
  area.setAreaLoadDistribution(krv::elem::ALD_PLANAR);
  LoadData planar;
  // Set beforehand so that leaving the curve alone can be told from clearing it.
  planar.distributionCurve = 3;
  krv::elem::loadPluginToLoadData(area, planar);
  EXPECT_EQ(planar.distribution, boost::optional<int>(krv::elem::ALD_PLANAR));
  EXPECT_EQ(planar.distributionCurve, boost::optional<int>(3)) << "an area load leaves the curve as it was";

  AnyLoad empty;
  // Converting in this direction needs a first vertex as well, because the first value of the
  // record is taken from it.
  EXPECT_THROW(krv::elem::loadPluginToLoadData(empty, none), std::out_of_range);
}
