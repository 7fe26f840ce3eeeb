// The structural area data: defaults and checked accessors, the archive
// record in its versions, the key-value form with the owner's mesh
// settings, and the colour it gives its area before drawing.
#include "AreaPluginTestSupport.h"
#include "beAreaData.h"
#include "beElementProperties.h"

#include "usesystem.h"

#include "gi/acgi.h"
#include "gi/girecorder.h"

#include <boost/make_shared.hpp>

#include <stdexcept>

namespace {

using namespace areatest;
using krv::BeddingValue;
using krv::be::BEPlugin_StructuralAreaData;
using Data = BEPlugin_StructuralAreaData;

// Property id under which the tests store an object id on the area; the key-value form carries
// that id as the x axis reference.
constexpr unsigned int kLocalXReference = 20110;

// A payload as files hold it, framed as the element's filer frames it.
struct Record {
  unsigned int version = 6;
  double thickness = 0.35;
  unsigned char alignment = 2;
  // Bits 0, 2 and 7. The set high bit shows whether a path keeps the whole byte, as the archive
  // does, or only the low bits, as the key-value form does.
  unsigned char stiffness = 0x85;
  bool orthoEnabled = true;
  double tx = 1.5, txy = 2.5, ty = 3.5, td = 4.5;
  unsigned int crossX = 11, crossY = 12;
  unsigned int material0 = 7, material1 = 8;
  unsigned int supports = 0x1fff;
  bool regularMesh = true;
  std::vector<std::pair<unsigned int, double>> beddings{{0, 0.75}, {1, 1250.0}};
  unsigned int magic = Data::kMagic;

  // Writes the payload by hand, independently of the plugin's own save, so that a field moved or
  // dropped there shows up as a byte difference. The order of the lines is the file layout and
  // must not change.
  void write(BinaryOutArchive& out) const
  {
    out & 1u & version & thickness;
    // Versions below 5 carry one more word here. Its value is arbitrary, since the reader drops
    // it.
    if (version < 5) out & 0xdeadu;
    out & alignment & stiffness & orthoEnabled & tx & txy & ty & td & crossX & crossY;
    out & material0 & material1 & supports & regularMesh;
    // The beddings came with version 6: a count, then mode and value of each pair. Version 7
    // passes this test too and so gets the same layout.
    if (version >= 6) {
      out & static_cast<unsigned int>(beddings.size());
      for (const auto& b : beddings) out & b.first & b.second;
    }
    // The plugin's own marker comes first and the frame's marker closes the record, mirroring the
    // frame version and payload version at the start.
    out & magic & krv::elem::ElementBase::IPlugin::kMagic;
  }
};

bool load(Data& plugin, const Record& record)
{
  BinaryOutArchive out;
  record.write(out);
  // The reader works on the bytes of `out` up to its marker, so `out` has to stay alive until the
  // load is done.
  BinaryInArchive in(out.data(), out.marker());
  return plugin.load(in, 1);
}

class AreaDataPluginTest : public AreaPluginTest {};

}  // namespace

TEST_F(AreaDataPluginTest, ANewPluginHasTheDefaultsAndItsAccessorsCheckTheirArguments)
{
  Data plugin;
  EXPECT_EQ(plugin.pluginId(), "krv.se.area.data");
  EXPECT_EQ(plugin.getThickness(), 0.2);
  EXPECT_EQ(plugin.getMaterial(Data::MATID_AREA), 1u);
  EXPECT_EQ(plugin.getMaterial(Data::MATID_REINFORCEMENT), 2u);
  EXPECT_EQ(plugin.getExcentricity(), Data::EX_CENTERED);
  EXPECT_EQ(plugin.getStiffnessFlags(), 0);
  EXPECT_FALSE(plugin.getOrthotropicElement().enabled);
  EXPECT_EQ(plugin.getBoundaryConditions(), 0u);
  EXPECT_FALSE(plugin.isRegularMeshEnabled());
  for (const BeddingValue& b : {plugin.getVerticalBedding(), plugin.getTangentialBedding()}) {
    EXPECT_EQ(b.mode, 1);
    EXPECT_EQ(b.value, 0.0);
  }

  // MATID_LAST is the bound, not a usable id. Reading it gives 0 and writing it changes neither
  // material, and each of the two calls leaves one report.
  EXPECT_EQ(plugin.getMaterial(Data::MATID_LAST), 0u);
  plugin.setMaterial(Data::MATID_LAST, 7);
  EXPECT_EQ(plugin.getMaterial(Data::MATID_AREA), 1u);
  EXPECT_EQ(plugin.getMaterial(Data::MATID_REINFORCEMENT), 2u);
  ASSERT_EQ(reports(L"id < MATID_LAST"), 2u);
  // The last report is the setter's: it names the refused number 7.
  EXPECT_EQ(lastReport(L"id < MATID_LAST")->values.at(L"no"), L"7");
  EXPECT_EQ(lastReport(L"id < MATID_LAST")->messages.front().find(L"out of bounds") != std::wstring::npos, true);

  // A negative bedding value is reported but not refused: the mode is taken and the value is
  // stored without its sign, -3.5 as 3.5.
  plugin.setVerticalBedding(BeddingValue{0, -3.5});
  EXPECT_EQ(reports(L"val.value >= 0.0"), 1u);
  EXPECT_EQ(plugin.getVerticalBedding().mode, 0);
  EXPECT_EQ(plugin.getVerticalBedding().value, 3.5);

  // The element setters touch only their own bit. From 0xf0, the frame element adds 0x02, and the
  // rotational element is set and cleared again, which leaves 0xf2 with the upper four bits
  // intact.
  plugin.setStiffnessFlags(0xf0);
  plugin.setFrameElement(true);
  plugin.setRotationalElement(true);
  plugin.setRotationalElement(false);
  EXPECT_EQ(plugin.getStiffnessFlags(), 0xf2);
  EXPECT_TRUE(plugin.isFrameElement());
  EXPECT_FALSE(plugin.isPlateElement());
  EXPECT_FALSE(plugin.isRotationalElement());
}

TEST_F(AreaDataPluginTest, TheArchiveRecordHoldsEveryFieldInOrderAndReadsBack)
{
  const Record record;
  Data written;
  // Loading the handmade record fills each field with a value other than its default, so the save
  // below cannot match by way of defaults.
  ASSERT_TRUE(load(written, record));
  BinaryOutArchive out;
  ASSERT_TRUE(written.save(out));
  BinaryOutArchive expected;
  record.write(expected);
  EXPECT_TRUE(sameBytes(out, expected));

  Data read;
  BinaryInArchive in(out.data(), out.marker());
  ASSERT_TRUE(read.load(in, 1));
  EXPECT_EQ(read.getThickness(), 0.35);
  EXPECT_EQ(read.getExcentricity(), Data::EX_ABOVE);
  EXPECT_EQ(read.getStiffnessFlags(), 0x85);
  EXPECT_EQ(read.getOrthotropicElement().txy, 2.5);
  EXPECT_EQ(read.getOrthotropicElement().ty_cross_section, 12);
  EXPECT_EQ(read.getMaterial(Data::MATID_REINFORCEMENT), 8u);
  EXPECT_EQ(read.getBoundaryConditions(), 0x1fffu);
  // The beddings go by position: the first pair is the vertical one, the second the tangential
  // one.
  EXPECT_EQ(read.getVerticalBedding().mode, 0);
  EXPECT_EQ(read.getTangentialBedding().value, 1250.0);
  EXPECT_TRUE(AssertionRecorder::raised().empty());
  EXPECT_EQ(notices(), 0u);
}

TEST_F(AreaDataPluginTest, OlderAndNewerRecordsAndAWrongMarker)
{
  {
    SCOPED_TRACE("version 4: a dropped word after the thickness, no beddings");
    Record old;
    old.version = 4;
    Data plugin;
    // Set before the load to show that a record without beddings leaves the plugin's beddings as
    // they are, rather than resetting them.
    plugin.setTangentialBedding(BeddingValue{0, 9.0});
    EXPECT_TRUE(load(plugin, old));
    // These two fields lie behind the dropped word. Had the reader not skipped it, the alignment
    // would come from the bytes of 0xdead.
    EXPECT_EQ(plugin.getExcentricity(), Data::EX_ABOVE);
    EXPECT_EQ(plugin.getMaterial(Data::MATID_AREA), 7u);
    EXPECT_EQ(plugin.getTangentialBedding().value, 9.0);
    EXPECT_EQ(plugin.getVerticalBedding().mode, 1);
    EXPECT_EQ(reports(L"version <= kVersion"), 0u);
  }
  {
    SCOPED_TRACE("version 7: reported, then read as version 6");
    // Emptied so that the notice counted below belongs to this load.
    plat::messageSink().clear();
    Record newer;
    newer.version = 7;
    Data plugin;
    EXPECT_TRUE(load(plugin, newer));
    EXPECT_EQ(plugin.getVerticalBedding().value, 0.75);
    ASSERT_EQ(reports(L"version <= kVersion"), 1u);
    EXPECT_EQ(lastReport(L"version <= kVersion")->values.at(L"version"), L"7");
    EXPECT_EQ(notices(), 1u);
  }
  {
    SCOPED_TRACE("a wrong marker");
    Record wrong;
    // Only the plugin's marker is spoilt, the frame's stays right, so the refusal comes from the
    // plugin's own check.
    wrong.magic = 0;
    Data plugin;
    EXPECT_FALSE(load(plugin, wrong));
    EXPECT_EQ(reports(L"magic == kMagic"), 1u);
  }
}

TEST_F(AreaDataPluginTest, ABeddingCountOfThreeLeavesWithTheRangeError)
{
  Record record;
  record.beddings.push_back({1, 5.0});
  Data plugin;
  // The exception leaves load uncaught, and the text is compared as well as the type, which is why
  // this is not a plain EXPECT_THROW. The failure line is reached only if load returns.
  try {
    load(plugin, record);
    ADD_FAILURE() << "no range error";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "array<>: index out of range");
  }
}

TEST_F(AreaDataPluginTest, TheKeyValueFormCarriesTheSettingsAndTheOwnersMeshSettingsToAnotherArea)
{
  krv::be::KRV_BEArea source, target;
  auto from = boost::make_shared<Data>();
  auto to = boost::make_shared<Data>();
  source.addPlugin(from);
  target.addPlugin(to);
  ASSERT_TRUE(load(*from, Record()));
  // Sets all 32 bits so that the ones lost on the way become visible at the target.
  from->setBoundaryConditions(0xffffffffu);
  to->setStiffnessFlags(0x70);
  // The global density is set on the source alone and the corner density on the target alone, so
  // the load has to write one property and reset the other.
  source.setProperties().setValue<double>(krv::be::PropId_MeshDensityGlobal, 0.5);
  source.setProperties().setValue<AcDbObjectId>(kLocalXReference, db->layerTableId());
  target.setProperties().setValue<double>(krv::be::PropId_MeshDensityCornerPoints, 3.0);

  krv::KeyValueStorage kv;
  ASSERT_TRUE(from->save(kv));
  // Each default passed here is the opposite of the expected value, so a missing key fails the
  // test instead of passing by its default.
  EXPECT_TRUE(kv.getValue<bool>("sar/meshing/density/global/enabled", false));
  EXPECT_FALSE(kv.getValue<bool>("sar/meshing/density/corner_points/enabled", true));
  EXPECT_TRUE(kv.getValue<bool>("sar/meshing/orientation/x_axis_to_spt/enabled", false));
  // Vertical bedding mode 0: its value goes under the factor key.
  EXPECT_EQ(kv.getValue<double>("sar/support/bedding/vertical/factor", -1.0), 0.75);
  // The value key is written as well, with zero; a missing key would give -1.0.
  EXPECT_EQ(kv.getValue<double>("sar/support/bedding/vertical/value", -1.0), 0.0);
  EXPECT_EQ(kv.getValue<int>("sar/meshing/orientation/x_axis_to_spt/element_handle/low", 0),
            static_cast<int>(db->layerTableId().handle().low()));

  ASSERT_TRUE(to->load(kv));
  EXPECT_EQ(to->getThickness(), 0.35);
  EXPECT_EQ(to->getMaterial(Data::MATID_AREA), 7u);
  EXPECT_EQ(to->getExcentricity(), Data::EX_ABOVE);
  // Bit 6 and the bits above 12 end cleared, stiffness bits above 2 stay.
  EXPECT_EQ(to->getBoundaryConditions(), 0x1fbfu);
  // The low three bits come from the source, 0x85 & 7 = 5, and the rest from the target's 0x70,
  // giving 0x75. The source's bit 7 does not travel.
  EXPECT_EQ(to->getStiffnessFlags(), 0x75);
  EXPECT_EQ(to->getOrthotropicElement().td, 4.5);
  EXPECT_EQ(to->getOrthotropicElement().tx_cross_section, 11);
  EXPECT_TRUE(to->isRegularMeshEnabled());
  EXPECT_EQ(to->getVerticalBedding().mode, 0);
  EXPECT_EQ(to->getVerticalBedding().value, 0.75);
  EXPECT_EQ(to->getTangentialBedding().value, 1250.0);
  const krv::AcadObjectProperties& props = target.getProperties();
  EXPECT_EQ(props.getValue<double>(krv::be::PropId_MeshDensityGlobal, -1.0), 0.5);
  // The source had no corner density, so its entry is stored as disabled, and loading that
  // replaces the target's 3.0 by 0.0.
  EXPECT_EQ(props.getValue<double>(krv::be::PropId_MeshDensityCornerPoints, -1.0), 0.0);
  EXPECT_EQ(props.getValue<AcDbObjectId>(kLocalXReference, AcDbObjectId()), db->layerTableId());
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

TEST_F(AreaDataPluginTest, AnEmptyStorageGivesZerosAndAPluginWithoutOwnerFilesNothing)
{
  krv::be::KRV_BEArea area;
  auto plugin = boost::make_shared<Data>();
  area.addPlugin(plugin);
  area.setProperties().setValue<double>(krv::be::PropId_MeshDensityGlobal, 0.5);
  // Loading an empty storage succeeds, but missing keys read as zero, not as the defaults of a new
  // plugin: the thickness becomes 0.0 instead of 0.2 and the bedding modes 0 instead of 1.
  ASSERT_TRUE(plugin->load(krv::KeyValueStorage()));
  EXPECT_EQ(plugin->getThickness(), 0.0);
  EXPECT_EQ(plugin->getMaterial(Data::MATID_AREA), 0u);
  EXPECT_EQ(plugin->getMaterial(Data::MATID_REINFORCEMENT), 0u);
  EXPECT_EQ(plugin->getVerticalBedding().mode, 0);
  EXPECT_EQ(plugin->getTangentialBedding().mode, 0);
  EXPECT_EQ(plugin->getBoundaryConditions(), 0u);
  // The owner's properties are treated differently from the plugin's fields: with no entry in the
  // storage the density stays, and no x axis reference is created.
  EXPECT_EQ(area.getProperties().getValue<double>(krv::be::PropId_MeshDensityGlobal, -1.0), 0.5);
  EXPECT_FALSE(area.getProperties().find(kLocalXReference));

  Data alone;
  krv::KeyValueStorage kv;
  EXPECT_FALSE(alone.save(kv));
  EXPECT_TRUE(kv.m_values->size() == 1u);  // the frame's version only
  EXPECT_FALSE(alone.load(kv));
  // Without an owner the load gives up before it touches a field; otherwise the almost empty
  // storage would have set the thickness to 0.0. Saving and loading report the missing owner once
  // each.
  EXPECT_EQ(alone.getThickness(), 0.2);
  EXPECT_EQ(reports(L"owner"), 2u);
}

TEST_F(AreaDataPluginTest, BeforeDrawingTheAreaTakesTheDisplayColourWhileItsSwitchIsOn)
{
  addStructuralSystem();
  krv::be::KRV_BEArea* area = addArea();
  area->setColorIndex(3);
  area->addPlugin(boost::make_shared<Data>());
  krv::UseSystem system(area);
  ASSERT_TRUE(system);
  // Components outside 0 to 1 are clamped and the rest is cut, not rounded: 1.5 gives 255, 0.5
  // gives 127 (from 127.5) and -0.2 gives 0.
  system->visSettings().setColour(103, krv::ColourRGBA(1.5, 0.5, -0.2));

  system->visSettings().setSwitch(118, 1);
  plat::gi::Recorder on;
  area->triggerOnPreWorldDraw(on.worldDraw());
  const AcCmEntityColor coloured = on.worldDraw().subEntityTraits().trueColor();
  EXPECT_TRUE(coloured.isByColor());
  EXPECT_EQ(coloured.red(), 255);
  EXPECT_EQ(coloured.green(), 127);
  EXPECT_EQ(coloured.blue(), 0);

  // With the switch off the traits keep the area's own colour, index 3 from above.
  system->visSettings().setSwitch(118, 0);
  plat::gi::Recorder off;
  area->triggerOnPreWorldDraw(off.worldDraw());
  EXPECT_EQ(off.worldDraw().subEntityTraits().trueColor(), area->entityColor());
  EXPECT_EQ(reports(L"sys"), 0u);
}
