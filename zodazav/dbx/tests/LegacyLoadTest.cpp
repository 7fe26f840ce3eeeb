// The older load data and its entity: the data block of every version, the
// key/value form, the entity record through both filers, refused records,
// the vertex edits by grip, stretch and transform, and the project-database
// link of a drawing read.
#include "ElementTestSupport.h"
#include "LinkFieldTable.h"
#include "LoadTestSupport.h"

#include "KRV_Load.h"
#include "KRV_VUVTransactionManager.h"
#include "geomSegmentedCurve.h"

#include "ap/messagesink.h"
#include "db/dbdict.h"
#include "db/dbgrip.h"
#include "db/dbidmap.h"
#include "db/dbline.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "rx/rxregsvc.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace loadtest;
using krv::elem::LoadBase;
using krv::elem::legacy::KRV_Load;
using krv::serialization::BinaryOutArchive;

// The entity with its data block reachable.
struct OpenLoad : KRV_Load {
  using LoadBase::onLoad;
  using LoadBase::onSave;
};

LoadBase::Vertex legacyVertex(const AcGePoint3d& pt, double value, int posSource = LoadBase::PS_POINT)
{
  LoadBase::Vertex v;
  v.pt = pt;
  v.value = value;
  v.posSource = posSource;
  return v;
}

// The vertex part of a block: n vertices without texts.
void writeVertices(BinaryOutArchive& out, unsigned int n)
{
  out & n;
  for (unsigned int i = 0; i < n; ++i)
    out & static_cast<unsigned char>(1) & 0u & AcGePoint3d(i, 0, 0) & 10.0 & 0u & static_cast<unsigned char>(0) & 0.0;
}

// A plugin the reader makes by its id, telling what happens to it.
std::vector<std::string>& watchedCalls()
{
  static std::vector<std::string> calls;
  return calls;
}

boost::shared_ptr<krv::elem::ElementBase::IPlugin> createWatched()
{
  auto plugin = boost::make_shared<TestPlugin>("krv.test.watched");
  plugin->calls = &watchedCalls();
  return plugin;
}

const bool watchedRegistered =
    (krv::elem::ElementPluginRegistry::registerCreator("krv.test.watched", &createWatched), true);

class LegacyLoadTest : public BaseDbTest {
protected:
  static void SetUpTestSuite()
  {
    krv::geom::KRV_GeomCurve::rxInit();
    krv::geom::KRV_SegmentedCurve::rxInit();
    KRV_Load::rxInit();
    acrxBuildClassHierarchy();
  }
  void SetUp() override
  {
    BaseDbTest::SetUp();
    plat::messageSink().clear();
  }
  static bool readBlock(OpenLoad& load, const BinaryOutArchive& out)
  {
    Reader r(out);
    const bool ok = load.onLoad(r.in, 6);
    EXPECT_EQ(r.in.remaining(), 0u);
    return ok;
  }
  static std::vector<std::uint8_t> written(const KRV_Load& load, Acad::ErrorStatus expected = Acad::eOk)
  {
    plat::MemoryDwgFiler filer;
    EXPECT_EQ(load.dwgOutFields(&filer), expected);
    return filer.stream().bytes();
  }
  static Acad::ErrorStatus read(KRV_Load& load, const std::vector<std::uint8_t>& bytes)
  {
    plat::MemoryDwgFiler filer;
    filer.stream() = plat::ItemStream(bytes);
    filer.rewind();
    return load.dwgInFields(&filer);
  }
};

TEST_F(LegacyLoadTest, ANewLoadsBlockReadsBackTheSame)
{
  OpenLoad source;
  BinaryOutArchive out;
  ASSERT_TRUE(source.onSave(out));
  const std::vector<unsigned char> bytes = bytesOf(out);
  // 8; type 10, class 1, category 0, distribution 0; UDL; no vertices; one load case 1; no unit; not polygonal.
  const std::vector<unsigned char> expected = {8, 0, 0, 0, 10, 0, 1, 0, 0, 0, 0, 0, 0,    0,    0,    0,    0,    1,
                                               0, 0, 0, 1, 0,  0, 0, 0, 0, 0, 0, 0, 0x4d, 0x6a, 0x7e, 0xfd};
  EXPECT_EQ(bytes, expected);
  OpenLoad target;
  target.setLoadCases({});
  target.setPolygonal(true);
  ASSERT_TRUE(readBlock(target, out));
  EXPECT_EQ(target.getLoadCases(), (std::set<unsigned int>{1}));
  EXPECT_FALSE(target.isPolygonal());
  EXPECT_EQ(target.getType(), 10);
}

TEST_F(LegacyLoadTest, OlderBlocks)
{
  {  // Version 1: no texts, no load cases; polygonal unless four vertices.
    for (unsigned int n : {4u, 3u}) {
      BinaryOutArchive out;
      out & 1u & static_cast<unsigned short>(12) & static_cast<unsigned short>(2);
      writeVertices(out, n);
      out & LoadBase::kMagic;
      OpenLoad load;
      load.setUnitText(L"kN");
      load.setUDL(true);
      ASSERT_TRUE(readBlock(load, out));
      EXPECT_EQ(load.getType(), 12);
      EXPECT_TRUE(load.getLoadCases().empty());
      EXPECT_EQ(load.getUnitText(), L"");
      EXPECT_FALSE(load.isUDL());
      EXPECT_EQ(load.isPolygonal(), n != 4);
      EXPECT_EQ(load.numVertices(), n);
    }
  }
  {  // Version 3: start and end texts behind the vertices; with one vertex the end text wins.
    for (unsigned int n : {2u, 1u}) {
      BinaryOutArchive out;
      out & 3u & static_cast<unsigned short>(10) & static_cast<unsigned short>(1) & static_cast<unsigned short>(4) &
          static_cast<unsigned short>(1);
      writeVertices(out, n);
      out & std::wstring(L"start") & std::wstring(L"end") & LoadBase::kMagic;
      OpenLoad load;
      ASSERT_TRUE(readBlock(load, out));
      EXPECT_EQ(load.getCategory(), 4);
      EXPECT_EQ(load.getDistribution(), krv::elem::LD_LINE);
      EXPECT_EQ(load.getTextAtStart(), n == 2 ? L"start" : L"end");
      EXPECT_EQ(load.getTextAtEnd(), L"end");
    }
  }
  {  // Version 6: load cases, a counted text list, the unit text.
    BinaryOutArchive out;
    out & 6u & static_cast<unsigned short>(10) & static_cast<unsigned short>(1) & static_cast<unsigned short>(0) &
        static_cast<unsigned short>(1) & true;
    writeVertices(out, 2);
    out & 2u & 5u & 3u & 3u & std::wstring(L"a") & std::wstring(L"b") & std::wstring(L"c") & std::wstring(L"kN/m") &
        LoadBase::kMagic;
    OpenLoad load;
    ASSERT_TRUE(readBlock(load, out));
    EXPECT_EQ(countRaised(L"i <= 1"), 1);
    EXPECT_EQ(load.getTextAtStart(), L"a");
    EXPECT_EQ(load.getTextAtEnd(), L"c");
    EXPECT_EQ(load.getLoadCases(), (std::set<unsigned int>{3, 5}));
    EXPECT_EQ(load.getUnitText(), L"kN/m");
    EXPECT_TRUE(load.isUDL());
    EXPECT_TRUE(load.isPolygonal());
  }
  {  // Version 9: refused, nothing changed.
    BinaryOutArchive out;
    out & 9u;
    OpenLoad load;
    load.setType(33);
    ASSERT_FALSE(readBlock(load, out));
    EXPECT_EQ(load.getType(), 33);
    EXPECT_EQ(countRaised(L"version <= kVersion"), 1);
  }
}

TEST_F(LegacyLoadTest, VerticesTextsAndKeyValueForm)
{
  KRV_Load load;
  load.setUDL(true);
  load.setVertices({legacyVertex({0, 0, 0}, 5), legacyVertex({1, 0, 0}, 7), legacyVertex({2, 0, 0}, 9)});
  EXPECT_EQ(load.getVertices()[2].value, 5.0);
  load.appendVertex(legacyVertex({3, 0, 0}, 11));
  EXPECT_EQ(load.getVertices()[3].value, 11.0);
  load.setUDL(false);
  load.setVertices({legacyVertex({0, 0, 0}, 5), legacyVertex({1, 0, 0}, 7)});
  EXPECT_EQ(load.getVertices()[1].value, 7.0);

  KRV_Load empty;
  EXPECT_EQ(empty.getTextAtEnd(), L"");
  EXPECT_EQ(countRaised(L"indexInBounds"), 1);

  std::string path;
  LoadBase::createSaveString(krv::elem::LD_VOLUME, false, path);
  EXPECT_EQ(path, "load/volume/element_based/");
  LoadBase::createSaveString(static_cast<krv::elem::LoadDistribution>(7), true, path);
  EXPECT_EQ(path, "load/unknown/free/");
  EXPECT_EQ(countRaised(L"0"), 1);

  load.setLoadCases({});
  load.setProperties().addValue<std::wstring>(30001, L"Wind");
  krv::KeyValueStorage kv;
  ASSERT_TRUE(load.save(kv));
  const std::string p = "load/point/element_based/";
  EXPECT_EQ(kv.getValue<std::wstring>(p + "name", L""), L"Wind");
  EXPECT_TRUE(kv.get(p + "loadcase").empty());
  EXPECT_EQ(kv.getValue<bool>(p + "uniform_distribution_checked", true), false);
  EXPECT_EQ(kv.getValue<double>(p + "values/1", 0), 7.0);

  // With a free-load plugin the path ends in "free/" and the plugin adds its keys.
  load.setLoadCases({3, 7});
  load.addPlugin(new PointLoad);
  krv::KeyValueStorage free;
  ASSERT_TRUE(load.save(free));
  EXPECT_EQ(free.getValue<int>("load/point/free/loadcase", 0), 3);
  EXPECT_EQ(free.getValue<int>("load/point/free/reference_type", 0), 108);
}

TEST_F(LegacyLoadTest, EntityRecordThroughBothFilers)
{
  KRV_Load source;
  source.setNodDatabaseId(AcDbObjectId::kNull, L"VAVAZ");
  source.setType(13);
  source.setVertices({legacyVertex({0, 0, 0}, 2), legacyVertex({4, 0, 0}, 3), legacyVertex({4, 4, 0}, 3)});
  const AcDbObjectId element = addPoint();
  source.setElement(element);
  auto* area = new AreaLoad;
  area->setVertices({vertex({0, 0, 0}, 2), vertex({4, 0, 0}, 3), vertex({4, 4, 0}, 3)});
  // A curve of one segment, unlike the polygon the load would make itself.
  auto curve = boost::make_shared<krv::geom::KRV_SegmentedCurve>();
  curve->appendSegment(krv::geom::KRV_SegmentedCurve::createSegment(
                           boost::shared_ptr<AcDbCurve>(new AcDbLine({0, 0, 0}, {9, 0, 0}))),
                       0);
  area->setVisCurve(curve);
  source.addPlugin(area);
  source.addPlugin(new PointLoad);  // no curve: its flag only

  const std::vector<std::uint8_t> bytes = written(source);
  {  // The host's fields, then the version 3.
    plat::MemoryDwgFiler probe;
    probe.stream() = plat::ItemStream(bytes);
    probe.rewind();
    KRV_Load host;
    ASSERT_EQ(host.AcDbEntity::dwgInFields(&probe), Acad::eOk);
    Adesk::UInt32 version = 0;
    ASSERT_EQ(probe.readUInt32(&version), Acad::eOk);
    EXPECT_EQ(version, 3u);
  }
  KRV_Load target;
  ASSERT_EQ(read(target, bytes), Acad::eOk);
  EXPECT_EQ(target.getType(), 13);
  EXPECT_EQ(target.getElement(), element);
  EXPECT_EQ(target.numVertices(), 3u);
  const auto* back = target.getPlugin<krvtest::TestAreaLoad>();
  ASSERT_NE(back, nullptr);
  ASSERT_TRUE(back->visCurve());
  EXPECT_EQ(back->visCurve()->getSegmentCount(), 1u);
  EXPECT_FALSE(target.getPlugin<krvtest::TestPointLoad>()->visCurve());
  EXPECT_EQ(written(target), bytes);
  for (const auto& a : AssertionRecorder::raised())
    ADD_FAILURE() << std::string(a.expression.begin(), a.expression.end()) << " " << a.file << ":" << a.line;

  // DXF holds the host's part only.
  plat::MemoryDxfFiler dxf;
  ASSERT_EQ(source.dxfOutFields(&dxf), Acad::eOk);
  dxf.rewindFiler();
  KRV_Load fromDxf;
  ASSERT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk);
  EXPECT_EQ(fromDxf.numVertices(), 0u);
  EXPECT_TRUE(fromDxf.getElement().isNull());
}

TEST_F(LegacyLoadTest, OlderNewerAndRefusedEntityRecords)
{
  KRV_Load source;
  source.setVertices({legacyVertex({1, 0, 0}, 2)});
  {  // Version 1: the element record and the end marker.
    plat::MemoryDwgFiler filer;
    source.AcDbEntity::dwgOutFields(&filer);
    filer.writeUInt32(1);
    source.ElementBase::dwgOutFields(filer);
    filer.writeUInt32(KRV_Load::kMagic);
    filer.rewind();
    KRV_Load load;
    ASSERT_EQ(load.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(load.numVertices(), 1u);
    EXPECT_TRUE(load.getElement().isNull());
    // Saved again it is a record of the current version.
    KRV_Load again;
    EXPECT_EQ(read(again, written(load)), Acad::eOk);
    EXPECT_EQ(written(again), written(load));
  }
  plat::messageSink().clear();
  {  // Version 4: refused before any warning.
    plat::MemoryDwgFiler filer;
    source.AcDbEntity::dwgOutFields(&filer);
    filer.writeUInt32(4);
    filer.rewind();
    KRV_Load load;
    EXPECT_EQ(load.dwgInFields(&filer), Acad::eMakeMeProxy);
    EXPECT_TRUE(plat::messageSink().messages().empty());
  }
  // A curve block naming a class nobody registered, or one that is no segmented curve.
  for (const wchar_t* name : {L"KRV_NoSuchCurve", L"AcDbLine"}) {
    KRV_Load withArea;
    withArea.addPlugin(new AreaLoad);
    plat::MemoryDwgFiler filer;
    withArea.AcDbEntity::dwgOutFields(&filer);
    filer.writeUInt32(3);
    withArea.ElementBase::dwgOutFields(filer);
    filer.writeSoftPointerId(AcDbObjectId::kNull);
    filer.writeBool(true);
    filer.writeString(AcString(name));
    filer.rewind();
    KRV_Load load;
    EXPECT_EQ(load.dwgInFields(&filer), Acad::eMakeMeProxy) << name;
  }
  EXPECT_EQ(countRaised(L"rx"), 1);
  EXPECT_EQ(countRaised(L"load.m_visCurve.get()"), 1);
}

// A load that turns proxy after its element part, for a plugin whose
// module is missing or a curve block it cannot read: every plugin that part
// made is told it leaves the load while the load is whole, and the load
// keeps none of them.
TEST_F(LegacyLoadTest, ALoadTurningProxyAfterItsPluginsLeavesThemDetached)
{
  ASSERT_TRUE(watchedRegistered);
  auto withWatched = [](krv::elem::ElementBase::IPlugin* other) {
    auto load = std::make_unique<KRV_Load>();
    load->addPlugin(new TestPlugin("krv.test.watched"));
    load->addPlugin(other);
    return load;
  };
  auto unregistered = [&] { return written(*withWatched(new TestPlugin("krv.test.unknown"))); };
  auto unreadableCurve = [&] {
    const std::unique_ptr<KRV_Load> load = withWatched(new AreaLoad);
    plat::MemoryDwgFiler filer;
    load->AcDbEntity::dwgOutFields(&filer);
    filer.writeUInt32(3);
    load->ElementBase::dwgOutFields(filer);
    filer.writeSoftPointerId(AcDbObjectId::kNull);
    filer.writeBool(true);
    filer.writeString(AcString(L"KRV_NoSuchCurve"));
    return filer.stream().bytes();
  };
  const std::pair<const char*, std::vector<std::uint8_t>> cases[] = {
      {"a plugin of a missing module", unregistered()},
      {"a curve block of an unknown class", unreadableCurve()},
  };
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    watchedCalls().clear();
    plat::MemoryDwgFiler filer(AcDb::kFileFiler);
    filer.stream() = plat::ItemStream(bytes);
    filer.rewind();
    KRV_Load load;
    EXPECT_EQ(load.dwgInFields(&filer), Acad::eMakeMeProxy);
    EXPECT_EQ(watchedCalls(), (std::vector<std::string>{"krv.test.watched:detached", "krv.test.watched:attached",
                                                        "krv.test.watched:detached"}));
    EXPECT_EQ(load.getFirstPlugin("krv.test.watched"), nullptr);
  }
}

TEST_F(LegacyLoadTest, StretchGripAndTransformEdits)
{
  auto* ent = new KRV_Load;
  ent->setVertices({legacyVertex({0, 0, 0}, 1), legacyVertex({1, 0, 0}, 2, LoadBase::PS_PARAM)});
  const AcDbObjectId id = addToModelSpace(db, ent);
  {  // Without a free-load plugin: no points, no stretch; transforms move PS_POINT vertices.
    Opened<KRV_Load> load(id, AcDb::kForWrite);
    AcGePoint3dArray points;
    EXPECT_EQ(load->getStretchPoints(points), Acad::eNotImplementedYet);
    AcDbGripDataPtrArray grips;
    EXPECT_EQ(load->getGripPoints(grips, 1.0, 1, AcGeVector3d::kZAxis, 0), Acad::eNotImplementedYet);
    EXPECT_TRUE(grips.isEmpty());
    AcDbIntArray indices;
    indices.append(0);
    EXPECT_EQ(load->moveStretchPointsAt(indices, AcGeVector3d(1, 0, 0)), Acad::eNotImplementedYet);
    EXPECT_EQ(load->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 5, 0))), Acad::eOk);
    EXPECT_EQ(load->getVertices()[0].pt, AcGePoint3d(0, 5, 0));
    EXPECT_EQ(load->getVertices()[1].pt, AcGePoint3d(1, 0, 0));
    EXPECT_EQ(load->audit(nullptr), Acad::eOk);
  }
  {  // A load bound to an element stays where it is.
    Opened<KRV_Load> load(id, AcDb::kForWrite);
    load->setElement(addPoint());
    EXPECT_EQ(load->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 5, 0))), Acad::eOk);
    EXPECT_EQ(load->getVertices()[0].pt, AcGePoint3d(0, 5, 0));
    load->setElement(AcDbObjectId::kNull);
    load->addPlugin(new PointLoad);
  }
  {  // Stretch: an index listed twice moves twice; indices past the vertices are ignored.
    Opened<KRV_Load> load(id, AcDb::kForWrite);
    AcGePoint3dArray points;
    ASSERT_EQ(load->getStretchPoints(points), Acad::eOk);
    EXPECT_EQ(points.length(), 2);
    AcDbIntArray indices;
    for (int i : {0, 0, 2, -1})
      indices.append(i);
    ASSERT_EQ(load->moveStretchPointsAt(indices, AcGeVector3d(1, 0, 0)), Acad::eOk);
    EXPECT_EQ(load->getVertices()[0].pt, AcGePoint3d(2, 5, 0));
    EXPECT_EQ(load->getVertices()[1].pt, AcGePoint3d(1, 0, 0));
  }
  {  // Grips: one per vertex; moving the PS_PARAM one reports and moves it; UDL keeps the values.
    Opened<KRV_Load> load(id, AcDb::kForWrite);
    load->setUDL(true);
    AcDbGripDataPtrArray grips;
    ASSERT_EQ(load->getGripPoints(grips, 1.0, 1, AcGeVector3d::kZAxis, 0), Acad::eOk);
    ASSERT_EQ(grips.length(), 2);
    AcDbVoidPtrArray moved;
    moved.append(grips[1]->appData());
    ASSERT_EQ(load->moveGripPointsAt(moved, AcGeVector3d(0, 1, 0), 0), Acad::eOk);
    EXPECT_EQ(load->getVertices()[1].pt, AcGePoint3d(1, 1, 0));
    EXPECT_EQ(load->getVertices()[1].value, 1.0);
    EXPECT_EQ(countRaised(L"vertices[i].posSource == KRV_Load::PS_POINT"), 1);
    // A grip of a vertex the load no longer has moves nothing.
    load->setVertices({legacyVertex({0, 0, 0}, 1)});
    ASSERT_EQ(load->moveGripPointsAt(moved, AcGeVector3d(0, 1, 0), 0), Acad::eOk);
    EXPECT_EQ(load->numVertices(), 1u);
    EXPECT_EQ(load->getVertices()[0].pt, AcGePoint3d(0, 0, 0));
    for (AcDbGripData* grip : grips)
      delete grip;
  }
}

TEST_F(LegacyLoadTest, CloneAndEraseDuringUndo)
{
  KRV_Load load;
  AcDbIdMapping map;
  AcDbObject* clone = nullptr;
  load.addPlugin(new LineLoad);
  EXPECT_EQ(load.deepClone(nullptr, clone, map), Acad::eNotApplicable);
  EXPECT_EQ(load.wblockClone(nullptr, clone, map), Acad::eNotApplicable);
  EXPECT_EQ(clone, nullptr);

  // Erasing during undo still reaches the plugins.
  std::vector<std::string> calls;
  auto* ent = new KRV_Load;
  auto* plugin = new TestPlugin;
  plugin->calls = &calls;
  ent->addPlugin(plugin);
  const AcDbObjectId id = addToModelSpace(db, ent);
  calls.clear();
  KRV_VUVTransactionManager::setUndoRedoActiveFlag(L"UNDO");
  {
    Opened<KRV_Load> open(id, AcDb::kForWrite);
    EXPECT_EQ(open->erase(true), Acad::eOk);
  }
  KRV_VUVTransactionManager::setUndoRedoActiveFlag(nullptr);
  EXPECT_TRUE(id.isErased());
  EXPECT_EQ(calls, (std::vector<std::string>{"krv.test.plugin:erase"}));
}

// A load's link to its project database takes a dictionary of the drawing
// read, its element an entity: one naming anything else keeps no id. The
// load is filed in its binary record only, and the named-object dictionary
// is a dictionary too: the project database is only made to name an erased
// one.
TEST_F(LegacyLoadTest, TheProjectDatabaseAndElementLinksTakeTheClassTheyName)
{
  const auto linkedLoad = [this](AcDbDatabase&) {
    const AcDbObjectId database = linkfields::addNamedDictionary(*db, L"LINKED_DATABASE");
    auto* load = new KRV_Load();
    load->setNodDatabaseId(database, L"VAVAZ");
    load->setDatabaseDefaults(db);
    return addToModelSpace(db, load);
  };
  const linkfields::Field fields[] = {
      {"a load's project database", linkedLoad,
       [](AcDbObject& o) {
         const auto* load = KRV_Load::cast(&o);
         return load ? load->getNodDatabaseId() : AcDbObjectId();
       },
       [](AcDbDatabase&) { return AcDbObjectId(); }, true, true},
      {"a load's element",
       [this](AcDbDatabase&) {
         auto* load = new KRV_Load();
         load->setElement(addToModelSpace(db, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))));
         load->setDatabaseDefaults(db);
         return addToModelSpace(db, load);
       },
       [](AcDbObject& o) {
         const auto* load = KRV_Load::cast(&o);
         return load ? load->getElement() : AcDbObjectId();
       },
       [](AcDbDatabase&) { return AcDbObjectId(); }, true},
  };
  linkfields::expectEveryField(fields, db, [] {
    auto* drawing = new AcDbDatabase(true, true);
    acdbHostApplicationServices()->setWorkingDatabase(drawing);
    return drawing;
  });
}

}  // namespace
