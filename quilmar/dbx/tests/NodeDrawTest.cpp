// Drawing the node on the sample drawings' structural system: the circled
// cross, the support symbol and the number as the display switches say, and
// the node in binary and DXF drawings.
#include "NodeTestSupport.h"

#include "KRV_CCSysPar.h"
#include "structuralsystem.h"
#include "system.h"
#include "usesystem.h"
#include "ztbrec.h"
#include "ztbrec_old.h"

#include "db/dbsymtb.h"
#include "gi/girecorder.h"
#include "rx/acutmem.h"

#include <boost/filesystem.hpp>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Draws nodes against a sample structural system and reads back the recorded primitives. SetUp
// fills the database with that system, node() appends a node on the system's layer, and show()
// changes the switches of the system found through an entity. draw() then records the entity into
// a display list, from which all() picks one kind of primitive. Since the switches belong to the
// system, a change made through one node also holds for the other nodes of that system.
class NodeDrawing : public NodeDbTest {
protected:
  static void SetUpTestSuite()
  {
    // The base suite is set up first, then the record classes are registered once for the suite.
    // This has to precede SetUp, which fills a database with such records.
    NodeDbTest::SetUpTestSuite();
    KRV_CObjZtbRecord::rxInit();
    krv::KRV_ZtbRecord::rxInit();
    KRV_CCSysPar::rxInit();
  }

  void SetUp() override
  {
    NodeDbTest::SetUp();
    const AcDbObjectId nameDict = docsample::makeDatabase(db, L"VAVAZ");
    // A fatal failure here keeps the test body from running against a database with no usable
    // system.
    ASSERT_TRUE(docsample::addSystemParameters(db, nameDict));
    ASSERT_TRUE(docsample::addRecords(db));
    addLayer(kLayer, false);
  }

  AcDbObjectId node(int fix, const AcGePoint3d& at = AcGePoint3d(1, 2, 0))
  {
    auto* n = new KRV_CWzqNode;
    n->setKnotPoint(at);
    n->setKnotFix(fix);
    n->setDatabaseDefaults(db);
    n->setLayer(kLayer);
    return append(n);
  }

  // Sets switches of the drawing's system.
  void show(std::initializer_list<unsigned> switches, const AcDbObjectId& id, Adesk::UInt8 value = 1)
  {
    // The entity serves only to find the system. Its own data is not changed, so opening it for
    // read is enough.
    Opened<AcDbEntity> entity(id, AcDb::kForRead);
    krv::UseSystem system(&*entity);
    ASSERT_TRUE(system);
    for (unsigned s : switches) system->visSettings().setSwitch(s, value);
  }

  // Half the system's point size, put through the same converter the system holds, so the expected
  // radius follows the sample's units instead of being a fixed number.
  double radius(const AcDbObjectId& id)
  {
    Opened<AcDbEntity> entity(id, AcDb::kForRead);
    krv::UseSystem system(&*entity);
    return system->converter().fromZtb(system->pointSize() * 0.5);
  }

  plat::gi::DisplayList draw(const AcDbObjectId& id)
  {
    plat::gi::RecorderOptions options;
    options.database = db;
    plat::gi::Recorder recorder(options, {plat::gi::ViewportSpec()});
    Opened<AcDbEntity> entity(id, AcDb::kForRead);
    recorder.draw(&*entity);
    return recorder.displayList();
  }

  // The result points into the entries of the list, so the list must outlive it. Callers that look
  // at the primitives keep the list in a variable; a temporary list is used only to ask whether
  // anything was found.
  template <class T>
  static std::vector<const T*> all(const plat::gi::DisplayList& list)
  {
    std::vector<const T*> found;
    for (const auto& entry : list)
      if (const T* p = std::get_if<T>(&entry.primitive)) found.push_back(p);
    return found;
  }

  static constexpr const wchar_t* kLayer = L"X___0001_VAVAZ";
};

}  // namespace

TEST_F(NodeDrawing, NodesAreDrawnOnlyWhenTheirSwitchesAreOn)
{
  const AcDbObjectId id = node(127);
  // Switches 0, 21 and 41 start off and are turned on one at a time. With 21 alone nothing is
  // drawn, and adding 0 brings the symbol, so both are needed. Switch 41 stays off, which is why
  // no text is expected.
  show({0, 21, 41}, id, 0);
  EXPECT_TRUE(draw(id).empty());
  show({21}, id);
  EXPECT_TRUE(draw(id).empty());
  show({0}, id);
  const plat::gi::DisplayList list = draw(id);
  const auto lines = all<plat::gi::Polyline>(list);
  const auto arcs = all<plat::gi::Arc>(list);
  ASSERT_EQ(lines.size(), 2u);
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_TRUE(all<plat::gi::Text>(list).empty());
  // The half side a is r divided by the square root of 2, which puts the ends of the cross on the
  // circle. With r = 1, a is about 0.7071 and the first line runs from (0.2929, 1.2929) to
  // (1.7071, 2.7071).
  const double r = radius(id), a = std::sqrt(r * r * 0.5);
  EXPECT_GT(r, 0.0);
  EXPECT_TRUE(lines[0]->points.at(0).isEqualTo(AcGePoint3d(1 - a, 2 - a, 0)));
  EXPECT_TRUE(lines[0]->points.at(1).isEqualTo(AcGePoint3d(1 + a, 2 + a, 0)));
  EXPECT_TRUE(lines[1]->points.at(0).isEqualTo(AcGePoint3d(1 - a, 2 + a, 0)));
  EXPECT_TRUE(arcs[0]->center.isEqualTo(AcGePoint3d(1, 2, 0)));
  EXPECT_NEAR(arcs[0]->major.length(), r, 1e-12);
}

TEST_F(NodeDrawing, SupportSymbolAndNumber)
{
  // Neither 127 nor -1 yields a support symbol. 126 differs from 127 only in its lowest bit, and
  // that is enough to bring one.
  const AcDbObjectId free = node(127), supported = node(126), unsupported = node(-1);
  // Set through the first node, these switches also govern the supported node drawn further down.
  show({0, 21, 3, 41}, free);
  EXPECT_TRUE(all<plat::gi::Shell>(draw(free)).empty());
  EXPECT_TRUE(all<plat::gi::Shell>(draw(unsupported)).empty());

  // One fixed translation: a filled pyramid with its apex at the node.
  const plat::gi::DisplayList list = draw(supported);
  const auto shells = all<plat::gi::Shell>(list);
  ASSERT_EQ(shells.size(), 1u);
  // Four vertices form the base and the apex comes last, at index 4.
  ASSERT_EQ(shells[0]->vertices.size(), 5u);
  EXPECT_LT(shells[0]->vertices[4].distanceTo(AcGePoint3d(1, 2, 0)), 1e-5);
  const auto texts = all<plat::gi::Text>(list);
  ASSERT_EQ(texts.size(), 1u);
  // No number was given to the node, so the text shows the default of 0.
  EXPECT_EQ(texts[0]->text, L"0");
}

TEST_F(NodeDrawing, BinaryDrawingsKeepTheNodeAndDxfOnlyItsHostPart)
{
  const AcDbObjectId member = addPoint();
  const AcDbObjectId id = node(126, AcGePoint3d(3, 4, 5));
  {
    // These values differ from those of a new node, so the checks after reading can tell a stored
    // value from a default. The block closes the node before the database is saved.
    Opened<KRV_CWzqNode> n(id, AcDb::kForWrite);
    n->setColorIndex(3);
    n->setKnotInr(9);
    n->addConMember(member);
  }
  // Each percent sign becomes a random hexadecimal digit, so runs at the same time do not write
  // into one another's folder.
  const boost::filesystem::path dir =
      boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("krv-node-%%%%%%%%");
  boost::filesystem::create_directories(dir);
  const std::wstring dwg = (dir / "node.dwg").wstring(), dxf = (dir / "node.dxf").wstring();
  ASSERT_EQ(db->saveAs(dwg.c_str()), Acad::eOk);
  ASSERT_EQ(db->dxfOut(dxf.c_str()), Acad::eOk);
  // Both formats must return layer and colour. Fixity 126, the value 9, the position and the one
  // member come back from the binary drawing only; after DXF the node has the values of a new one:
  // 127, 0, the origin and no members.
  for (bool binary : {true, false}) {
    SCOPED_TRACE(binary);
    // A database that is to be filled from a file is created without the default drawing. Each
    // pass gets a fresh one.
    AcDbDatabase read(false);
    ASSERT_EQ(binary ? read.readDwgFile(dwg.c_str()) : read.dxfIn(dxf.c_str()), Acad::eOk);
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, read.modelSpaceId(), AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    int seen = 0;
    for (; !it->done(); it->step()) {
      AcDbEntity* found = nullptr;
      ASSERT_EQ(it->getEntity(found, AcDb::kForRead), Acad::eOk);
      // The model space also holds the point added as a member; the cast gives null for it and it
      // is skipped.
      if (auto* n = KRV_CWzqNode::cast(found)) {
        ++seen;
        // layer() hands over a buffer that the caller must free. acutDelBuffer takes its pointer
        // by reference to reset it, so the lambda passes it its own copy.
        std::unique_ptr<wchar_t, void (*)(wchar_t*)> layer(n->layer(), [](wchar_t* p) { acutDelBuffer(p); });
        EXPECT_EQ(std::wstring(layer.get()), kLayer);
        EXPECT_EQ(n->colorIndex(), 3);
        EXPECT_EQ(n->getKnotFix(), binary ? 126 : 127);
        EXPECT_EQ(n->getKnotInr(), binary ? 9 : 0);
        EXPECT_EQ(n->getKnotPoint(), binary ? AcGePoint3d(3, 4, 5) : AcGePoint3d::kOrigin);
        EXPECT_EQ(n->getConMembersCopy().size(), binary ? 1u : 0u);
      }
      // getEntity leaves each entity open, so nodes and other entities alike are closed before the
      // next step.
      found->close();
    }
    EXPECT_EQ(seen, 1);
    // The iterator belongs to the caller and is deleted before the block it walks is closed.
    delete it;
    space->close();
  }
  boost::filesystem::remove_all(dir);
}
