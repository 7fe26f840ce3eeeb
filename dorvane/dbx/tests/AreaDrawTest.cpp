// The structural area's drawing through the recorder: the display switches,
// the body by surface kind and view, the slab and patch shells, the mesh,
// the log markers and the graphics markers.
#include "AreaTestSupport.h"
#include "area/areaSurfaces.h"
#include "beAreaData.h"
#include "beAreaEdges.h"
#include "structuralsystem.h"

#include "doc.h"
#include "krv_labelcases.h"
#include "usesystem.h"
#include "visualization_settings.h"

#include "db/dbmesh.h"
#include "gi/displaylist.h"
#include "gi/girecorder.h"

#include <set>
#include <variant>

using namespace areatest;

namespace {

// Stands in for a plugin that the drawing only looks for.
class PresenceStandIn : public krv::elem::ElementBase::IPlugin {
public:
  explicit PresenceStandIn(std::string id) : m_id(std::move(id)) {}
  const std::string& pluginId() const override { return m_id; }

private:
  std::string m_id;
};

const char* const kAreaData = "krv.se.area.data";
const char* const kAttributeData = "krv.se.attribute_area.data";

// Makes the inherited assertLog public, so that the tests can append log entries to an area
// directly.
class LogArea : public KRV_BEArea {
public:
  using KRV_BEArea::assertLog;
};

class AreaDrawTest : public BaseDbTest {
protected:
  static void SetUpTestSuite() { curvetest::startModule(); }
  // The order counts: the system parameters go into the name dictionary that makeDatabase returns,
  // so the database has to be made first.
  void SetUp() override
  {
    BaseDbTest::SetUp();
    nameDict = docsample::makeDatabase(db, L"VAVAZ");
    ASSERT_TRUE(docsample::addSystemParameters(db, nameDict));
    ASSERT_TRUE(docsample::addRecords(db));
  }
  // The entities belong to the database but are still open. They are closed here, before the base
  // class takes the database down, and are not deleted.
  void TearDown() override
  {
    for (AcDbEntity* entity : open)
      entity->close();
    BaseDbTest::TearDown();
  }

  LogArea* addArea(unsigned kind, bool areaData)
  {
    auto* area = new LogArea;
    area->setNodDatabaseId(nameDict, L"VAVAZ");
    area->setDatabaseDefaults(db);
    area->setSurfaceType(static_cast<KRV_BEArea::SurfaceType>(kind));
    if (areaData)
      area->addPlugin(boost::make_shared<PresenceStandIn>(kAreaData));
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, area), Acad::eOk);
    // Only the block table record is closed here, so that the next addArea can open it for writing
    // again.
    space->close();
    open.push_back(area);
    return area;
  }
  // The settings are those of the area's system, not of the area, so a change also counts for
  // other areas in that system.
  krv::settings::Settings& settings(KRV_BEArea& area)
  {
    krv::UseSystem sys(&area);
    EXPECT_TRUE(sys);
    return sys->visSettings();
  }
  // Switches 0 and 107 on, the others off.
  void standardSwitches(KRV_BEArea& area)
  {
    krv::settings::Settings& s = settings(area);
    // The whole range is cleared first; in the other order the two switches set below would be
    // cleared again.
    s.setSwitchRange(0, krv::settings::Settings::maxSwitchIndex(), 0);
    s.setSwitch(0, 1);
    s.setSwitch(107, 1);
  }

  // Counts the entries whose primitive is a T, whatever their traits.
  template <class T>
  static std::size_t count(const plat::gi::DisplayList& list)
  {
    std::size_t n = 0;
    for (const auto& entry : list)
      n += std::holds_alternative<T>(entry.primitive) ? 1 : 0;
    return n;
  }
  // Collects the distinct markers; a marker carried by several primitives appears once.
  static std::set<Adesk::GsMarker> markers(const plat::gi::DisplayList& list)
  {
    std::set<Adesk::GsMarker> found;
    for (const auto& entry : list)
      found.insert(entry.traits.marker);
    return found;
  }

  std::vector<AcDbEntity*> open;
  AcDbObjectId nameDict;
};

// Options for a recorder in shaded display. A recorder made without them stands for the standard
// display.
plat::gi::RecorderOptions shaded(AcDbDatabase* db)
{
  plat::gi::RecorderOptions options;
  options.regenType = kAcGiShadedDisplay;
  options.database = db;
  return options;
}

}  // namespace

TEST_F(AreaDrawTest, SwitchedOffAreasDrawNothingAndNeedNoViewportDraw)
{
  LogArea* area = addArea(KRV_BEArea::ST_PLANAR, true);
  square(*area, 10);
  standardSwitches(*area);
  struct Case {
    unsigned switchIndex;
    const char* plugin;
  };
  // Switches 113 and 114 matter only to an area that has the plugin named beside them. The plugins
  // are not removed again, so the last case runs with both.
  const Case cases[] = {{0, nullptr}, {107, nullptr}, {113, "krv.se.opening.data"}, {114, kAttributeData}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.switchIndex);
    if (c.plugin)
      area->addPlugin(boost::make_shared<PresenceStandIn>(c.plugin));
    settings(*area).setSwitch(c.switchIndex, 0);
    plat::gi::Recorder rec;
    // A worldDraw that returns true tells the graphics system that no viewportDraw is needed.
    EXPECT_TRUE(area->worldDraw(&rec.worldDraw()));
    EXPECT_TRUE(rec.displayList().empty());
    // Switched on again so that the next case depends on its own switch alone. The 114 case, for
    // instance, still carries the opening plugin and would be empty anyway if 113 were off.
    settings(*area).setSwitch(c.switchIndex, 1);
  }
}

TEST_F(AreaDrawTest, InStandardDisplayTheBodyIsTheBoundaryWithASegmentMarkerEach)
{
  for (unsigned kind : {0u, 1u, 3u}) {
    SCOPED_TRACE(kind);
    LogArea* area = addArea(kind, true);
    square(*area, 10);
    standardSwitches(*area);
    plat::gi::Recorder rec;
    EXPECT_FALSE(area->worldDraw(&rec.worldDraw()));
    EXPECT_EQ(count<plat::gi::Polyline>(rec.displayList()), 4u);
    EXPECT_EQ(count<plat::gi::Shell>(rec.displayList()), 0u);
    // The boundary segments are numbered from 2, so four edges give 2 to 5; marker 1 belongs to
    // the shaded body.
    EXPECT_EQ(markers(rec.displayList()), (std::set<Adesk::GsMarker>{2, 3, 4, 5}));
  }
}

TEST_F(AreaDrawTest, AShadedPatchIsMeshedElevenByElevenAndFollowedByItsBoundary)
{
  LogArea* area = addArea(KRV_BEArea::ST_QUADRILATERAL_PATCH, true);
  square(*area, 10);
  area->checkGeometry();
  standardSwitches(*area);
  plat::gi::Recorder rec(shaded(db));
  EXPECT_FALSE(area->worldDraw(&rec.worldDraw()));
  const plat::gi::DisplayList& list = rec.displayList();
  ASSERT_EQ(count<plat::gi::Shell>(list), 1u);
  const auto& shell = std::get<plat::gi::Shell>(list.front().primitive);
  // Eleven by eleven faces need twelve by twelve corners: 144 vertices and 121 loops.
  EXPECT_EQ(shell.vertices.size(), 144u);
  EXPECT_EQ(shell.loops.size(), 121u);
  EXPECT_EQ(list.front().traits.marker, 1);
  EXPECT_EQ(count<plat::gi::Polyline>(list), 4u);

  // Without area data the shaded view shows the boundary alone.
  LogArea* plain = addArea(KRV_BEArea::ST_QUADRILATERAL_PATCH, false);
  // The same kind of surface and the same display; only the area data is missing, so that alone
  // accounts for the missing shell.
  square(*plain, 10);
  plat::gi::Recorder bare(shaded(db));
  EXPECT_FALSE(plain->worldDraw(&bare.worldDraw()));
  EXPECT_EQ(count<plat::gi::Shell>(bare.displayList()), 0u);
  EXPECT_EQ(count<plat::gi::Polyline>(bare.displayList()), 4u);
}

TEST_F(AreaDrawTest, TheSlabLiesAroundThePlaneAndClosesOverTheEdgesGiven)
{
  KRV_BEArea area;
  square(area, 10);
  krv::be::SlabInput input;
  input.thickness = 0.2;
  input.hasEdgeData = true;
  // One entry for each of the four edges, left at its initial value, so the slab takes the common
  // thickness of 0.2.
  input.edgeThickness.resize(4);
  krv::be::ShellData shell;
  ASSERT_TRUE(krv::be::buildSlab(area, AcGeVector3d::kZAxis, input, 0.01, true, shell));
  ASSERT_EQ(shell.vertices.size(), 8u);
  // The vertices form two rings of four, and entry 4 + i lies opposite entry i. Centred on the
  // plane, a thickness of 0.2 puts them at 0.1 and -0.1.
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(shell.vertices[i].z, 0.1, 1e-12) << i;
    EXPECT_NEAR(shell.vertices[4 + i].z, -0.1, 1e-12) << i;
  }
  // Top, bottom and four sides.
  EXPECT_EQ(shell.faces.size(), 5u + 5u + 4u * 5u);
  // The face list holds a corner count followed by that many indices, so a quadrilateral takes
  // five entries and six of them take 30. The list ends with the last index of the last side.
  EXPECT_EQ(shell.faces.back(), 3);

  // Below or above the plane by the alignment.
  input.alignment = 2;
  // With alignment 2 the first ring lies in the plane and the second 0.2 above it, so the first
  // ring is no longer the upper one.
  ASSERT_TRUE(krv::be::buildSlab(area, AcGeVector3d::kZAxis, input, 0.01, true, shell));
  EXPECT_NEAR(shell.vertices[0].z, 0.0, 1e-12);
  EXPECT_NEAR(shell.vertices[4].z, 0.2, 1e-12);

  // Three edge records on four edges: the polygon closes from the third
  // corner straight back to the first.
  input.alignment = 0;
  input.edgeThickness.resize(3);
  ASSERT_TRUE(krv::be::buildSlab(area, AcGeVector3d::kZAxis, input, 0.01, true, shell));
  // The number of edge records decides the corners, not the number of segments: three records give
  // two rings of three.
  ASSERT_EQ(shell.vertices.size(), 6u);
  EXPECT_TRUE(shell.vertices[2].isEqualTo(AcGePoint3d(10, 10, 0.1)));

  // No solid, or no edge data: the boundary is drawn instead.
  EXPECT_FALSE(krv::be::buildSlab(area, AcGeVector3d::kZAxis, input, 0.01, false, shell));
  // The call before failed only for the missing solid, as the edge data was still there. Now the
  // solid is allowed and the edge data is missing, so each condition is tried alone.
  input.hasEdgeData = false;
  EXPECT_FALSE(krv::be::buildSlab(area, AcGeVector3d::kZAxis, input, 0.01, true, shell));
  // The shell still held the six vertices of the last slab; a refused build leaves it empty rather
  // than stale.
  EXPECT_TRUE(shell.vertices.empty());
}

TEST_F(AreaDrawTest, AShadedSlabTakesItsThicknessFromTheAreaData)
{
  LogArea* area = addArea(KRV_BEArea::ST_PLANAR, false);
  square(*area, 10);
  area->addPlugin(krv::be::BEPlugin_StructuralAreaData::createPlugin());
  auto edges = boost::make_shared<krv::be::BEPlugin_AreaEdgeData>();
  edges->resize(4);
  area->addPlugin(edges);
  area->checkGeometry();
  standardSwitches(*area);
  // standardSwitches leaves 252 off, so it has to be switched on after that call.
  settings(*area).setSwitch(252, 1);
  plat::gi::Recorder rec(shaded(db));
  EXPECT_FALSE(area->worldDraw(&rec.worldDraw()));
  ASSERT_EQ(count<plat::gi::Shell>(rec.displayList()), 1u);
  const auto& shell = std::get<plat::gi::Shell>(rec.displayList().front().primitive);
  ASSERT_EQ(shell.vertices.size(), 8u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(shell.vertices[i].z, 0.1, 1e-12) << i;
    EXPECT_NEAR(shell.vertices[4 + i].z, -0.1, 1e-12) << i;
  }
}

TEST_F(AreaDrawTest, OnlyAMeshOfThreeRowsAndColumnsIsDrawnAndNeverItsBoundary)
{
  struct Case {
    Adesk::UInt32 rows, columns;
    std::size_t meshes;
  };
  for (const Case& c : {Case{2, 5, 0}, Case{3, 3, 1}}) {
    SCOPED_TRACE(c.rows);
    AcGePoint3dArray points;
    // Row by row, with the column as x and the row as y, which is the vertex order AcDbPolygonMesh
    // expects for rows by columns.
    for (Adesk::UInt32 i = 0; i < c.rows; ++i)
      for (Adesk::UInt32 j = 0; j < c.columns; ++j)
        points.append(AcGePoint3d(j, i, 0));
    auto* mesh = new AcDbPolygonMesh(AcDb::kSimpleMesh, static_cast<Adesk::Int16>(c.rows),
                                     static_cast<Adesk::Int16>(c.columns), points, Adesk::kFalse, Adesk::kFalse);
    mesh->setDatabaseDefaults(db);
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    ASSERT_EQ(space->appendAcDbEntity(id, mesh), Acad::eOk);
    space->close();
    // The mesh stays open because setGeometry reads it below; TearDown closes it together with the
    // area.
    open.push_back(mesh);
    LogArea* area = addArea(KRV_BEArea::ST_POLYMESH, false);
    ASSERT_TRUE(area->setGeometry(*mesh));
    standardSwitches(*area);
    plat::gi::Recorder rec;
    EXPECT_FALSE(area->worldDraw(&rec.worldDraw()));
    EXPECT_EQ(count<plat::gi::Mesh>(rec.displayList()), c.meshes);
    // Holds for the 2 by 5 mesh too: an area with too small a mesh shows nothing, not its
    // boundary.
    EXPECT_EQ(count<plat::gi::Polyline>(rec.displayList()), 0u);
  }
}

TEST_F(AreaDrawTest, ALogEntryShowsTheBoundaryInRedWithAMarkedPoint)
{
  LogArea* area = addArea(KRV_BEArea::ST_PLANAR, true);
  square(*area, 10);
  standardSwitches(*area);
  settings(*area).setSize(2, 1.0);
  // The order of the values matters: the point that gets marked, then the number that appears as
  // text, here as D=0.05.
  std::deque<boost::any> values{AcGePoint3d(15, 5, 0), 0.05};
  area->assertLog().append(krv::WARNING, 103, values, 1);
  plat::gi::Recorder rec(shaded(db));
  EXPECT_FALSE(area->worldDraw(&rec.worldDraw()));
  const plat::gi::DisplayList& list = rec.displayList();
  // The boundary first, no slab.
  ASSERT_GE(list.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i)
    EXPECT_TRUE(std::holds_alternative<plat::gi::Polyline>(list[i].primitive)) << i;
  // Colour index 1 is red; the loop below looks for index 6, magenta.
  EXPECT_EQ(list.front().traits.color.colorIndex(), 1);
  bool text = false, magenta = false;
  // Searches the whole list, so the test does not depend on where among the marker's primitives
  // the text and the magenta entry come.
  for (const auto& entry : list) {
    if (const auto* t = std::get_if<plat::gi::Text>(&entry.primitive)) {
      text = true;
      EXPECT_EQ(t->text, L"D=0.05");
    }
    magenta = magenta || entry.traits.color.colorIndex() == 6;
  }
  EXPECT_TRUE(text);
  EXPECT_TRUE(magenta);
}

TEST_F(AreaDrawTest, ALogValueBeyondReachWritesNoText)
{
  for (double v : krvtest::unshowableValues()) {
    // A new area for each value, so that each log holds a single entry and a text can only come
    // from the value under test.
    LogArea* area = addArea(KRV_BEArea::ST_PLANAR, true);
    square(*area, 10);
    standardSwitches(*area);
    std::deque<boost::any> values{AcGePoint3d(15, 5, 0), v};
    area->assertLog().append(krv::WARNING, 103, values, 1);
    plat::gi::Recorder rec(shaded(db));
    EXPECT_FALSE(area->worldDraw(&rec.worldDraw()));
    EXPECT_EQ(count<plat::gi::Text>(rec.displayList()), 0u) << v;
  }
}

TEST_F(AreaDrawTest, TheCoordinateSystemCarriesItsMarkersInTheWorldAndViewportDraws)
{
  LogArea* area = addArea(KRV_BEArea::ST_PLANAR, false);
  square(*area, 10);
  standardSwitches(*area);
  area->addPlugin(boost::make_shared<PresenceStandIn>(kAttributeData));
  // Needed because of the attribute plugin: with 114 off, as standardSwitches leaves it, such an
  // area draws nothing.
  settings(*area).setSwitch(114, 1);
  area->setProperties().setValue<AcDbObjectId>(KRV_BEArea::PropId_LocalXReference, AcDbObjectId());
  plat::gi::ViewportSpec view;
  view.target = AcGePoint3d(5, 5, 0);
  // The camera stands straight above the centre of the square, so the view looks along the area's
  // normal.
  view.camera = AcGePoint3d(5, 5, 10);
  plat::gi::Recorder rec(plat::gi::RecorderOptions(), {view});
  // Unlike the direct worldDraw calls above, this runs the world draw and then the viewport draw
  // for the given view.
  rec.draw(area);
  const std::set<Adesk::GsMarker> found = markers(rec.displayList());
  EXPECT_EQ(found.count(1202), 1u);
  EXPECT_EQ(found.count(1203), 1u);
  EXPECT_EQ(found.count(2), 1u);
  // Holds in both directions: each primitive of the viewport draw carries 1203, and none of the
  // world draw does.
  for (const auto& entry : rec.displayList())
    EXPECT_EQ(entry.viewport >= 0, entry.traits.marker == 1203);
}
