// The placement plugin: its defaults and setters, the record with its older
// versions, the work plane through the axis's extension, the symbol and
// what it refuses to the element framework.
#include "CompanionDouble.h"
#include "PlacementSupport.h"

#include "system.h"
#include "serarchives.h"
#include "structuralsystem.h"

#include "gi/displaylist.h"
#include "gi/girecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <variant>
#include <vector>

namespace {

using krv::Plugin_Axis_Placement;
using krv::serialization::BinaryInArchive;
using krv::serialization::BinaryOutArchive;

// A 188-byte legacy placement record.
krv::Blob legacyRecord(float station, float gravity, float rx, float ry, float rz, std::int32_t type)
{
  // All bytes start as zero and only the six arguments are filled in, at fixed offsets: the type
  // at 8, the station at 64, the gravity rotation at 76 and the three local rotations from 80 on.
  // Station and rotations are four-byte floats. memcpy is used because a byte array has no
  // alignment promised for them.
  unsigned char bytes[188] = {};
  std::memcpy(bytes + 8, &type, 4);
  std::memcpy(bytes + 64, &station, 4);
  std::memcpy(bytes + 76, &gravity, 4);
  std::memcpy(bytes + 80, &rx, 4);
  std::memcpy(bytes + 84, &ry, 4);
  std::memcpy(bytes + 88, &rz, 4);
  return krv::Blob(bytes, sizeof(bytes));
}

// The plugin frame around a placement record of the given version; fields
// writes what follows the legacy block.
template <class Fields>
bool loadRecord(Plugin_Axis_Placement& plugin, unsigned int version, const krv::Blob& legacy, Fields fields,
                unsigned int marker = Plugin_Axis_Placement::kMagic)
{
  // The order is the frame number, the placement version, the legacy block, the fields of that
  // version, the placement marker and the frame marker. The marker is a parameter so that a test
  // can file a wrong one.
  BinaryOutArchive out;
  out & 1u & version & legacy;
  fields(out);
  out & marker & Plugin_Axis_Placement::IPlugin::kMagic;
  BinaryInArchive in(out.data(), out.marker());
  // The soft pointers are kept beside the bytes, not in them, so they have to be handed to the
  // reader separately. Without this line an axis id filed by the fields could not be read back.
  in.softPointers_ = out.softPointers();
  return plugin.load(in, 6);
}

// For records in which the marker follows directly on the legacy block.
const auto kNothing = [](BinaryOutArchive&) {};

// Writes the system VAVAZ into the test database, as drawing needs one. The tests that change its
// switches or properties fetch it from the manager by name.
class PlacementPluginTest : public vurntest::AxisDbTest {
protected:
  void SetUp() override
  {
    AxisDbTest::SetUp();
    const AcDbObjectId nameDict = docsample::makeDatabase(db, L"VAVAZ");
    ASSERT_TRUE(docsample::addSystemParameters(db, nameDict));
    ASSERT_TRUE(docsample::addRecords(db));
    krv::SystemManager::instance().initFromDatabase(db);
  }

  // The viewport draw of the point's plugins, as the point hands it on.
  plat::gi::DisplayList draw(krv::be::KRV_BEPoint& point, const plat::gi::ViewportSpec& view = {})
  {
    plat::gi::RecorderOptions options;
    options.database = db;
    plat::gi::Recorder recorder(options, {view});
    auto system = krv::SystemManager::instance().getSystemByName(db, L"VAVAZ");
    // An ASSERT macro can't be used in a function that returns a value, so a missing system is
    // reported here and the next line returns an empty list.
    EXPECT_TRUE(system);
    if (!system) return {};
    krv::AcadViewportDraw vd(recorder.viewportDraw(0));
    point.triggerOnViewportDraw(vd, *system);
    return recorder.displayList();
  }
};

TEST_F(PlacementPluginTest, NewPluginAndItsSetters)
{
  // The plugin belongs to no point here, so the defaults and setters are checked without an
  // element around it. The gravity rotation is optional and starts as none, while the rotation
  // about local x starts as 0.
  Plugin_Axis_Placement plugin;
  EXPECT_EQ(plugin.pluginId(), "krv.axis_placement.1");
  EXPECT_EQ(plugin.getS(), 0.0);
  EXPECT_EQ(plugin.getWorkPlane(), AcGeMatrix3d::kIdentity);
  EXPECT_TRUE(plugin.getAxis().isNull());
  EXPECT_EQ(plugin.rotationAroundLocalX(), 0.0);
  EXPECT_FALSE(plugin.rotationAroundGravityDirection());
  plugin.setRotationAroundGravityDirection(true, 0.5);
  EXPECT_EQ(plugin.rotationAroundGravityDirection(), 0.5);
  // With false the rotation is removed, whatever angle is passed along with it.
  plugin.setRotationAroundGravityDirection(false, 0.5);
  EXPECT_FALSE(plugin.rotationAroundGravityDirection());
  plugin.setRotationAroundLocalY(0.25);
  EXPECT_EQ(plugin.rotationAroundLocalY(), 0.25);
  // A text stored under the rotation's key is not treated as "no rotation": the getter throws when
  // the value can't be converted.
  plugin.properties(AcDb::kForWrite).put("rot_gravdir_z", boost::any(std::string("x")));
  EXPECT_THROW(plugin.rotationAroundGravityDirection(), boost::property_tree::ptree_bad_data);
}

TEST_F(PlacementPluginTest, OlderRecordsConvertIntoTheProperties)
{
  // Version 1: everything from the legacy block; a gravity rotation at
  // the threshold is none.
  for (const float gravity : {0.001f, 0.002f}) {
    Plugin_Axis_Placement plugin;
    // 12.5 and 0.5 have exact float values and can be compared directly. 0.002 has none, so the
    // expected value further down is the float widened to double and not the literal 0.002.
    ASSERT_TRUE(loadRecord(plugin, 1, legacyRecord(12.5f, gravity, 0.0f, 0.5f, 0.0f, 3), kNothing));
    EXPECT_EQ(plugin.getS(), 12.5);
    EXPECT_EQ(plugin.rotationAroundLocalY(), 0.5);
    // Version 1 stores the local rotation about x as a property although it is 0. The version 4
    // record below leaves none.
    EXPECT_TRUE(plugin.properties().get_child_optional("rot_local_x"));
    EXPECT_EQ(plugin.legacyTypeCode(), 3);
    // 0.0015 only separates the two loop values: 0.001 must load as no rotation, and 0.002 must be
    // kept.
    if (gravity < 0.0015f)
      EXPECT_FALSE(plugin.rotationAroundGravityDirection());
    else
      EXPECT_EQ(plugin.rotationAroundGravityDirection(), static_cast<double>(0.002f));
  }
  // The id belongs to a point and not to an axis; loading keeps it as filed.
  const AcDbObjectId axisId = addPoint();
  {
    Plugin_Axis_Placement plugin;
    // Version 2 adds the axis id after the legacy block, and the station still comes from the
    // block.
    ASSERT_TRUE(loadRecord(plugin, 2, legacyRecord(4.0f, 0, 0, 0, 0, 0),
                           [&](BinaryOutArchive& out) { out & AcDbSoftPointerId(axisId); }));
    EXPECT_EQ(plugin.getAxis(), axisId);
    EXPECT_EQ(plugin.getS(), 4.0);
  }
  {
    Plugin_Axis_Placement plugin;
    const AcGeMatrix3d plane = AcGeMatrix3d::translation(AcGeVector3d(1, 2, 3));
    // The version 4 record has its own station, plane and rotations. The legacy block disagrees on
    // purpose: it holds station 4 and 1.0 for each rotation, so a value taken from it would show.
    // The station must be 7.5, and rotations of 0 leave no property behind, though the getter
    // still returns 0.
    ASSERT_TRUE(loadRecord(plugin, 4, legacyRecord(4.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0), [&](BinaryOutArchive& out) {
      out & AcDbSoftPointerId(axisId) & 7.5 & plane & false & 0.0 & 0.0 & 0.0;
    }));
    EXPECT_EQ(plugin.getS(), 7.5);
    EXPECT_EQ(plugin.getWorkPlane(), plane);
    EXPECT_FALSE(plugin.rotationAroundGravityDirection());
    for (const char* key : {"rot_local_x", "rot_local_y", "rot_local_z"})
      EXPECT_FALSE(plugin.properties().get_child_optional(key)) << key;
    EXPECT_EQ(plugin.rotationAroundLocalZ(), 0.0);
  }
  // A short legacy block: station 0 after the assertion.
  Plugin_Axis_Placement shortBlock;
  // Twenty bytes end well before the station at offset 64, so the station can't be taken from the
  // block. The load still succeeds.
  unsigned char bytes[20] = {};
  ASSERT_TRUE(loadRecord(shortBlock, 0, krv::Blob(bytes, sizeof(bytes)), kNothing));
  EXPECT_EQ(shortBlock.getS(), 0.0);
  EXPECT_EQ(raised(L"m_legacy.data.size() >= sizeof(typeZTB_AXIS_PLC)"), 1);
}

TEST_F(PlacementPluginTest, EveryVersionSavesAsTheCurrentOneWithTheLegacyBlockUnchanged)
{
  const krv::Blob legacy = legacyRecord(3.0f, 0, 0, 0, 0, 1);
  Plugin_Axis_Placement plugin;
  // Loaded as version 1 and saved again. The old version number must not survive, but the legacy
  // block must come back byte for byte.
  ASSERT_TRUE(loadRecord(plugin, 1, legacy, kNothing));
  BinaryOutArchive out;
  ASSERT_TRUE(plugin.save(out));
  BinaryInArchive in(out.data(), out.marker());
  // In the current version the placement marker follows directly on the legacy block; with nothing
  // remaining at the end, these five items are the whole record.
  unsigned int frame = 0, version = 0, marker = 0, frameMarker = 0;
  krv::Blob block;
  in & frame & version & block & marker & frameMarker;
  EXPECT_EQ(version, 5u);
  ASSERT_EQ(block.len, legacy.len);
  EXPECT_EQ(std::memcmp(block.data, legacy.data, legacy.len), 0);
  EXPECT_EQ(marker, 0xaffe0071u);
  EXPECT_EQ(in.remaining(), 0u);

  Plugin_Axis_Placement newer;
  // 6 is one past the current version 5. This load is refused without the marker assertion, so the
  // one counted below comes from the wrong marker alone.
  EXPECT_FALSE(loadRecord(newer, 6, legacy, kNothing));
  Plugin_Axis_Placement wrongMarker;
  EXPECT_FALSE(loadRecord(wrongMarker, 5, legacy, kNothing, 0xaffe0072u));
  EXPECT_EQ(raised(L"magic == kMagic"), 1);
}

TEST_F(PlacementPluginTest, WorkPlaneComesFromTheAxisExtensionAndMovesThePoint)
{
  const AcDbObjectId axisId = append(new krv::KRV_VURN_Axis);
  // The helper writes the station straight into the properties and does not go through setS(), so
  // no plane has been worked out yet.
  const AcDbObjectId pointId = append(vurntest::newPlacedPoint(axisId, 2.0, L"P"));
  AcDbObject* object = nullptr;
  ASSERT_EQ(acdbOpenObject(object, pointId, AcDb::kForWrite), Acad::eOk);
  auto* point = krv::be::KRV_BEPoint::cast(object);
  Plugin_Axis_Placement* plugin = point->getPlugin<Plugin_Axis_Placement>();
  ASSERT_TRUE(plugin);
  // Without the extension the stored plane stays.
  plugin->setS(6.0);
  EXPECT_EQ(plugin->getWorkPlane(), AcGeMatrix3d::kIdentity);
  EXPECT_EQ(raised(L"KRV_VURN_Axis::s_pe"), 1);
  {
    vurntest::AxisExtension axes;
    // The station stored earlier is now turned into a plane: a shift of 6 along x. The point that
    // owns the plugin is moved to the same place, so plane and position stay together.
    EXPECT_EQ(plugin->recalcWorkPlane(), AcGeMatrix3d::translation(AcGeVector3d(6, 0, 0)));
    EXPECT_EQ(point->getPosition(), AcGePoint3d(6, 0, 0));
    // Without an axis the new station 9 can't be turned into a plane. The plane for 6 stays, and
    // the missing axis is asserted once.
    plugin->setAxis(AcDbObjectId::kNull);
    plugin->setS(9.0);
    EXPECT_EQ(plugin->getWorkPlane(), AcGeMatrix3d::translation(AcGeVector3d(6, 0, 0)));
    EXPECT_EQ(raised(L"axis"), 1);
  }
  EXPECT_FALSE(plugin->canElementBeCloned(krv::elem::ElementCloneContext()));
  EXPECT_FALSE(plugin->canElementBeTransformed());
  object->close();
}

TEST_F(PlacementPluginTest, SymbolSizeAndColourFollowTheTypeCode)
{
  auto system = krv::SystemManager::instance().getSystemByName(db, L"VAVAZ");
  ASSERT_TRUE(system);
  // The symbol is drawn with both switches on; the end of the test turns 272 off and expects no
  // shell.
  system->visSettings().setSwitch(0, 1);
  system->visSettings().setSwitch(272, 1);
  const AcDbObjectId axisId = append(new krv::KRV_VURN_Axis);
  struct Drawn {
    double width;
    AcCmEntityColor colour;
  };
  std::vector<Drawn> drawn;
  for (const std::int32_t type : {2, 3}) {
    // This point is not appended to the database, so the test owns it and deletes it after
    // drawing.
    auto* point = vurntest::newPlacedPoint(axisId, 0.0, L"P");
    // The path is built with an explicit '.' separator, so that it names typ as a child of
    // typeZTB_AXIS_PLC.
    point->getPlugin<Plugin_Axis_Placement>()->properties(AcDb::kForWrite).put(
        krv::elem::PropertyTree::path_type("typeZTB_AXIS_PLC.typ", '.'), boost::any(int(type)));
    const plat::gi::DisplayList list = draw(*point);
    delete point;
    for (const auto& entry : list) {
      if (const auto* shell = std::get_if<plat::gi::Shell>(&entry.primitive)) {
        ASSERT_EQ(shell->vertices.size(), 4u);
        // The side of the square is measured between its first two corners. The entries follow the
        // loop, so drawn[0] is type 2 and drawn[1] is type 3.
        drawn.push_back({shell->vertices[0].distanceTo(shell->vertices[1]), entry.traits.color});
        EXPECT_EQ(entry.traits.fill, kAcGiFillAlways);
        EXPECT_EQ(entry.traits.transparency.alpha(), 216);
      }
    }
  }
  ASSERT_EQ(drawn.size(), 2u);
  // Comparing the two widths as a ratio keeps the check free of the system's unit conversion: type
  // 3 is half as wide again as type 2.
  EXPECT_NEAR(drawn[1].width / drawn[0].width, 1.5, 1e-9);
  const krv::ColourRGBA c252 = system->visSettings().getColour(252), c253 = system->visSettings().getColour(253);
  // Type 2 takes colour 252 and type 3 takes 253. The system's components are scaled by 255 and
  // cut off, not rounded: 0.5 gives 127.5 and so 127.
  EXPECT_EQ(drawn[0].colour.red(), static_cast<Adesk::UInt8>(c252.red * 255));
  EXPECT_EQ(drawn[1].colour.red(), static_cast<Adesk::UInt8>(c253.red * 255));
  EXPECT_EQ(drawn[1].colour.blue(), static_cast<Adesk::UInt8>(c253.blue * 255));

  // Switch 272 off: no symbol.
  system->visSettings().setSwitch(272, 0);
  bool any = false;
  std::unique_ptr<krv::be::KRV_BEPoint> hidden(vurntest::newPlacedPoint(axisId, 0.0, L"Q"));
  for (const auto& entry : draw(*hidden)) any = any || std::holds_alternative<plat::gi::Shell>(entry.primitive);
  EXPECT_FALSE(any);
}

TEST_F(PlacementPluginTest, EdgeOnTheSymbolIsALineAlongLocalXAndAnActiveModelDrawsNone)
{
  auto system = krv::SystemManager::instance().getSystemByName(db, L"VAVAZ");
  ASSERT_TRUE(system);
  system->visSettings().setSwitch(0, 1);
  system->visSettings().setSwitch(272, 1);
  const AcDbObjectId axisId = append(new krv::KRV_VURN_Axis);
  std::unique_ptr<krv::be::KRV_BEPoint> point(vurntest::newPlacedPoint(axisId, 4.0, L"P"));
  // The half side is converted to the drawing's units, so the expected end points follow the
  // system's converter.
  const double half = system->converter().fromZtb(1.0);  // type 0: a square of side 2

  // Looking along y, the work plane (normal z) is seen edge-on.
  plat::gi::ViewportSpec side;
  // The camera stands at y = -10 and looks at the point on the axis, so its line of sight lies in
  // the work plane. The square then has no visible area and is drawn as one line from 4 - half to
  // 4 + half.
  side.camera = AcGePoint3d(4, -10, 0);
  side.target = AcGePoint3d(4, 0, 0);
  side.up = AcGeVector3d::kZAxis;
  const plat::gi::DisplayList edgeOn = draw(*point, side);
  std::vector<plat::gi::Polyline> lines;
  for (const auto& entry : edgeOn) {
    EXPECT_FALSE(std::holds_alternative<plat::gi::Shell>(entry.primitive));
    if (const auto* line = std::get_if<plat::gi::Polyline>(&entry.primitive)) lines.push_back(*line);
  }
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_EQ(lines[0].points.size(), 2u);
  EXPECT_TRUE(lines[0].points[0].isEqualTo(AcGePoint3d(4 - half, 0, 0)));
  EXPECT_TRUE(lines[0].points[1].isEqualTo(AcGePoint3d(4 + half, 0, 0)));

  // While the model is active in the companion, placements draw nothing.
  for (const bool active : {true, false}) {
    SCOPED_TRACE(active);
    // Active is tried first and inactive second, so the same point must start drawing again as
    // soon as the property changes. These draws use the default view, in which the symbol is a
    // shell and not a line.
    system->properties().setValue<bool>("cme_is_active", active);
    bool shell = false;
    for (const auto& entry : draw(*point)) shell = shell || std::holds_alternative<plat::gi::Shell>(entry.primitive);
    EXPECT_EQ(shell, !active);
  }
  // The property is taken out again and not just set to false, so the system is left without it.
  system->properties().remove("cme_is_active");
}

TEST_F(PlacementPluginTest, ErasingAPointWithoutItsAxisReportsItAndUnerasingDoesNothing)
{
  // Has to live through both the erase and the un-erase below, so it is declared for the whole
  // test.
  vurntest::PointExtension points;
  // Its axis link names the model space: no axis.
  const AcDbObjectId pointId = append(vurntest::newPlacedPoint(db->modelSpaceId(), 2.0, L"P"));
  AcDbObject* object = nullptr;
  ASSERT_EQ(acdbOpenObject(object, pointId, AcDb::kForWrite), Acad::eOk);
  // The missing axis is reported by an assertion only; the erase itself succeeds.
  EXPECT_EQ(object->erase(), Acad::eOk);
  object->close();
  EXPECT_EQ(raised(L"axis"), 1);
  const auto reported = std::find_if(AssertionRecorder::raised().begin(), AssertionRecorder::raised().end(),
                                     [](const RecordedAssertion& a) { return a.expression == L"axis"; });
  ASSERT_NE(reported, AssertionRecorder::raised().end());
  EXPECT_EQ(reported->file, "base/src/vurn/dbx/src/plugins/placement");
  EXPECT_EQ(reported->line, 283);

  // The last argument allows erased objects to be opened; without it the point could not be
  // reached to un-erase it.
  ASSERT_EQ(acdbOpenObject(object, pointId, AcDb::kForWrite, true), Acad::eOk);
  EXPECT_EQ(object->erase(false), Acad::eOk);
  object->close();
  // The count is still the 1 from erasing, since the recorded assertions were not cleared in
  // between.
  EXPECT_EQ(raised(L"axis"), 1) << "un-erasing asks nothing of the axis";
}

}  // namespace
