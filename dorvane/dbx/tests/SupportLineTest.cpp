// The support-line plugin: its record in every version with the legacy
// beddings, its key/value form, the bedding list and what it draws along
// its structural line.
#include "DataPluginFileSupport.h"
#include "ReportSource.h"
#include "PluginDrawSupport.h"
#include "beCurve.h"
#include "beLayers.h"
#include "beSupportLine.h"

#include "keyvalue_storage.h"
#include "serarchives.h"

#include "ap/messagesink.h"
#include "db/dbline.h"
#include "filer/memorydwgfiler.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cstring>
#include <functional>
#include <stdexcept>

namespace {

using krv::be::BEDataPlugin_Base;
using krv::be::BEPlugin_SupportLine;
using krv::be::KRV_BECurve;
using krv::elem::ElementBase;
using krv::serialization::BinaryInArchive;
using krv::serialization::BinaryOutArchive;
namespace bed = krv::be::SEBedding;
namespace gi = plat::gi;

using dataplugintest::framed;
using dataplugintest::reports;

bed::Value bedding(bed::Type type, bed::Direction direction, int group = 0, double value = 0.0,
                   unsigned material = 0, double width = 0.0)
{
  bed::Value v;
  v.type = type;
  v.direction = direction;
  v.group = group;
  v.value = value;
  v.material = material;
  v.support_width = width;
  return v;
}

bool same(const bed::Value& a, const bed::Value& b)
{
  return a.type == b.type && a.direction == b.direction && a.group == b.group && a.value == b.value &&
         a.material == b.material && a.support_width == b.support_width;
}

bool same(const krv::SLN::Wall& a, const krv::SLN::Wall& b)
{
  return a.material == b.material && a.height == b.height && a.thickness == b.thickness &&
         a.endFixity == b.endFixity && a.rotational == b.rotational && a.vertical == b.vertical;
}

// Version notices go to the test's own drawing.
class SupportLineTest : public dataplugintest::DataPluginFileTest {};


bool loadFrom(BEPlugin_SupportLine& plugin, const BinaryOutArchive& out)
{
  BinaryInArchive in(out.data(), out.marker());
  const bool ok = plugin.load(in, 6);
  EXPECT_TRUE(!ok || in.remaining() == 0);
  return ok;
}

krv::SLN::Wall sampleWall(double seed)
{
  krv::SLN::Wall w;
  w.material = 4;
  w.height = seed;
  w.thickness = seed + 1;
  w.endFixity = seed + 2;
  w.rotational = true;
  return w;
}

}  // namespace

TEST_F(SupportLineTest, TheRecordIsWrittenInOrderAndReadBack)
{
  BEPlugin_SupportLine written;
  written.setSupports(0x1234);
  written.add(bedding(bed::TYPE_AXIAL, 5, 3, 2.5, 6, 0.75));
  written.add(bedding(bed::TYPE_LATERAL, -4, 1, 1.0));
  written.setBeddingValuesEnabled(false);
  written.setLowerWall(sampleWall(1));
  written.setUpperWall(sampleWall(5));
  written.setWallVerticalGroup(7);
  written.setWallRotationalGroup(8);
  BinaryOutArchive out;
  ASSERT_TRUE(written.save(out));

  BinaryOutArchive expected;
  framed(expected, [](BinaryOutArchive& o) {
    o & 7u & 0x1234u & 2u;
    o & static_cast<unsigned short>(5) & static_cast<unsigned short>(2) & 6u & 2.5 & 0.75 & 3;
    o & static_cast<unsigned short>(0xfffc) & static_cast<unsigned short>(0) & 0u & 1.0 & 0.0 & 1;
    o & false;
    for (double seed : {1.0, 5.0}) o & 4u & false & true & (seed + 2) & seed & (seed + 1);
    o & 7 & 8 & 0xd7d6a5a4u;
  });
  ASSERT_EQ(out.marker(), expected.marker());
  EXPECT_EQ(std::memcmp(out.data(), expected.data(), out.marker()), 0);

  BEPlugin_SupportLine read;
  ASSERT_TRUE(loadFrom(read, out));
  EXPECT_EQ(read.getSupports(), 0x1234u);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_TRUE(same(read.at(0), written.at(0)));
  // 16 bits widened without sign.
  EXPECT_EQ(read.at(1).direction, 0xfffc);
  EXPECT_FALSE(read.getBeddingValuesEnabled());
  EXPECT_TRUE(same(read.getLowerWall(), sampleWall(1)));
  EXPECT_TRUE(same(read.getUpperWall(), sampleWall(5)));
  EXPECT_EQ(read.getWallVerticalGroup(), 7);
  EXPECT_EQ(read.getWallRotationalGroup(), 8);
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

TEST_F(SupportLineTest, OlderRecordsReadWhatTheyHold)
{
  // Versions 4 to 6 lack the newer bedding fields, walls and groups.
  for (unsigned version : {1u, 4u, 5u, 6u}) {
    SCOPED_TRACE(version);
    BinaryOutArchive out;
    framed(out, [&](BinaryOutArchive& o) {
      o & version & 3u;
      if (version >= 4) {
        o & 1u & static_cast<unsigned short>(2) & static_cast<unsigned short>(1) & 9u & 4.0;
        if (version >= 5) o & 0.5;
      }
      if (version >= 3) o & false;
      if (version >= 6)
        for (double seed : {1.0, 5.0}) o & 4u & false & true & (seed + 2) & seed & (seed + 1);
      o & 0xd7d6a5a4u;
    });
    BEPlugin_SupportLine read;
    read.add(bedding(bed::TYPE_LATERAL, 1));
    ASSERT_TRUE(loadFrom(read, out));
    EXPECT_EQ(read.getSupports(), 3u);
    ASSERT_EQ(read.size(), version >= 4 ? 1u : 0u);
    if (version >= 4) {
      EXPECT_TRUE(same(read.at(0), bedding(bed::TYPE_ROTATIONAL, 2, 0, 4.0, 9, version >= 5 ? 0.5 : 0.0)));
    }
    EXPECT_EQ(read.getBeddingValuesEnabled(), version < 3);
    EXPECT_TRUE(same(read.getLowerWall(), version >= 6 ? sampleWall(1) : krv::SLN::Wall()));
    EXPECT_EQ(read.getLowerWall().material, version >= 6 ? 4u : 1u);
    EXPECT_EQ(read.getUpperWall().thickness, version >= 6 ? 6.0 : 0.2);
    EXPECT_EQ(read.getWallRotationalGroup(), 0);
  }
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

TEST_F(SupportLineTest, LegacyBeddingEntriesArePrunedInSwapOrder)
{
  struct Case {
    unsigned version;
    std::vector<std::pair<unsigned, double>> entries;  // material, value
    std::vector<int> survivors;                        // positions in list order
  };
  const double tiny = 0.0011920928955078125;
  const Case cases[] = {
      {3, {{0, 0}, {0, tiny}, {0, -tiny}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}, {}},
      {3, {{0, 0.0012}, {5, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}, {0, 1}},
      {2, {{1, 0}, {1, 1}, {0, 0}, {1, 3}, {1, 4}, {0, 0}, {1, 6}, {1, 7}, {1, 8}}, {0, 1, 8, 3, 4, 7, 6}},
  };
  // The fixed (type, direction) of each position.
  const std::pair<int, int> fixed[9] = {{1, 1}, {2, 1}, {0, 1}, {0, 4}, {0, 4}, {0, 4}, {1, 4}, {1, 4}, {1, 4}};
  for (const Case& c : cases) {
    BinaryOutArchive out;
    framed(out, [&](BinaryOutArchive& o) {
      o & c.version & 0u;
      for (const auto& e : c.entries) o & e.first & e.second;
      if (c.version >= 3) o & false;
      o & 0xd7d6a5a4u;
    });
    BEPlugin_SupportLine read;
    ASSERT_TRUE(loadFrom(read, out));
    EXPECT_EQ(read.getBeddingValuesEnabled(), c.version < 3);
    ASSERT_EQ(read.size(), c.survivors.size());
    for (std::size_t i = 0; i < c.survivors.size(); ++i) {
      const int position = c.survivors[i];
      EXPECT_EQ(read.at(i).type, fixed[position].first) << i;
      EXPECT_EQ(read.at(i).direction, fixed[position].second) << i;
      EXPECT_EQ(read.at(i).value, c.entries[position].second) << i;
    }
  }
}

TEST_F(SupportLineTest, NewerDamagedAndMismarkedRecords)
{
  // A newer record: reported, read in the current layout.
  BEPlugin_SupportLine source;
  source.add(bedding(bed::TYPE_AXIAL, 3, 2));
  BinaryOutArchive current;
  source.save(current);
  std::vector<unsigned char> bytes(current.data(), current.data() + current.marker());
  const unsigned newer = 8;
  std::memcpy(bytes.data() + 4 + 4 + 1 + 4, &newer, 4);  // after frame version and block
  {
    BEPlugin_SupportLine read;
    BinaryInArchive in(bytes.data(), bytes.size());
    EXPECT_TRUE(read.load(in, 6));
    EXPECT_EQ(read.size(), 1u);
    ASSERT_EQ(reports(L"version <= kVersion"), 1u);
    EXPECT_NE(AssertionRecorder::raised().back().messages.front().find(L"version mismatch"), std::wstring::npos);
  }

  // A count beyond the record fails the read before anything is sized.
  BinaryOutArchive damaged;
  framed(damaged, [](BinaryOutArchive& o) { o & 7u & 0u & 0xffffffffu & 0xd7d6a5a4u; });
  BEPlugin_SupportLine read;
  BinaryInArchive in(damaged.data(), damaged.marker());
  EXPECT_FALSE(read.load(in, 6));
  EXPECT_EQ(read.size(), 0u);

  BinaryOutArchive mismarked;
  framed(mismarked, [](BinaryOutArchive& o) { o & 1u & 5u & 0x1234u; });
  EXPECT_FALSE(loadFrom(read, mismarked));
  EXPECT_EQ(read.getSupports(), 5u);
  EXPECT_EQ(reports(L"magic == kMagic"), 1u);
}

TEST_F(SupportLineTest, TheBeddingListAndTheWallGroups)
{
  const bed::Value a = bedding(bed::TYPE_LATERAL, 1, 1), b = bedding(bed::TYPE_LATERAL, 2, 2),
                   c = bedding(bed::TYPE_LATERAL, 3, 3);
  BEPlugin_SupportLine plugin;
  for (const bed::Value& v : {a, b, c}) plugin.add(v);
  plugin.removeAt(0);
  ASSERT_EQ(plugin.size(), 2u);
  EXPECT_TRUE(same(plugin.at(0), c));
  EXPECT_TRUE(same(plugin.at(1), b));
  plugin.setAt(1, a);
  EXPECT_TRUE(same(plugin.at(1), a));
  EXPECT_TRUE(AssertionRecorder::raised().empty());

  EXPECT_THROW(plugin.at(2), std::out_of_range);
  EXPECT_THROW(plugin.setAt(5, a), std::out_of_range);
  EXPECT_THROW(plugin.removeAt(2), std::out_of_range);
  EXPECT_EQ(reports(L"idx < m_bedding.size()"), 3u);
  EXPECT_EQ(lastSourceFile(L"idx < m_bedding.size()"), "dorvane/dbx/plugins/SupportLine");
  EXPECT_NE(AssertionRecorder::raised().back().messages.front().find(L"out of range"), std::wstring::npos);
  plugin.clear();
  EXPECT_NO_THROW(plugin.removeAt(0));
  EXPECT_EQ(reports(L"idx < m_bedding.size()"), 4u);

  plugin.setWallVerticalGroup(-3);
  EXPECT_EQ(plugin.getWallVerticalGroup(), -3);
  EXPECT_EQ(reports(L"grp >= 0"), 1u);
}

TEST_F(SupportLineTest, TheKeyValueFormRoundTripsWithTheLinesWidthAndGroup)
{
  KRV_BECurve line(boost::make_shared<AcDbLine>(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0)));
  auto plugin = boost::make_shared<BEPlugin_SupportLine>();
  line.addPlugin(plugin);
  plugin->setSupports(0x1 | 0x40 | 0x100);
  plugin->add(bedding(bed::TYPE_AXIAL, 5, 3, 2.5));
  plugin->setLowerWall(sampleWall(1));
  plugin->setWallRotationalGroup(4);
  line.setProperties().setValue<double>(BEPlugin_SupportLine::kSupportWidthProperty, 0.3);
  plugin->properties(AcDb::kForWrite).put(BEPlugin_SupportLine::kGroupProp, boost::any(12));

  krv::KeyValueStorage kv;
  ASSERT_TRUE(plugin->save(kv));
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(kv.getValue<bool>("sln/support/global/" + std::to_string(i), true), i == 0) << i;
    EXPECT_EQ(kv.getValue<bool>("sln/support/local/" + std::to_string(i), true), i == 1) << i;
  }
  EXPECT_TRUE(kv.getValue<bool>("sln/support/local/6", false));
  EXPECT_EQ(kv.getValue<double>("sln/support/width", 0), 0.3);
  EXPECT_EQ(kv.getValue<int>("sln/support/group", 0), 12);
  EXPECT_EQ(kv.getValue<int>("sln/bedding/size", 0), 1);
  EXPECT_EQ(kv.getValue<int>("sln/support/lower_wall/material", 0), 4);

  KRV_BECurve other(boost::make_shared<AcDbLine>(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0)));
  auto read = boost::make_shared<BEPlugin_SupportLine>();
  other.addPlugin(read);
  ASSERT_TRUE(read->load(kv));
  EXPECT_EQ(read->getSupports(), 0x141u);
  ASSERT_EQ(read->size(), 1u);
  EXPECT_TRUE(same(read->at(0), plugin->at(0)));
  EXPECT_TRUE(same(read->getLowerWall(), sampleWall(1)));
  EXPECT_EQ(read->getWallRotationalGroup(), 4);
  EXPECT_EQ(other.getProperties().getValueNotThrow<double>(BEPlugin_SupportLine::kSupportWidthProperty),
            boost::optional<double>(0.3));
  const auto group = read->properties().get_child_optional(BEPlugin_SupportLine::kGroupProp);
  ASSERT_TRUE(group);
  EXPECT_EQ(boost::any_cast<int>(group->data()), 12);

  // Absent keys: enabled, a wall material of 0 and no beddings.
  ASSERT_TRUE(read->load(krv::KeyValueStorage()));
  EXPECT_TRUE(read->getBeddingValuesEnabled());
  EXPECT_EQ(read->getLowerWall().material, 0u);
  EXPECT_EQ(read->getLowerWall().thickness, 0.0);
  EXPECT_EQ(read->size(), 0u);
  EXPECT_EQ(read->getSupports(), 0u);

  // A bedding count larger than the form fails the read.
  krv::KeyValueStorage damaged;
  damaged.put("sln/bedding/size", 2000000000);
  EXPECT_FALSE(read->load(damaged));
  EXPECT_EQ(read->size(), 0u);
}

namespace {

// A structural line along x with a support-line plugin, drawn in a spatial
// system (unit 1) with the support, spring and hinge symbols on.
class SupportLineDrawTest : public SupportLineTest {
protected:
  void SetUp() override
  {
    SupportLineTest::SetUp();
    plugindraw::setSystemKind(system, 0);
    for (unsigned sw : {2u, 3u, 4u}) system.visSettings().setSwitch(sw, 1);
    system.visSettings().setSize(5, 0.5);
    system.visSettings().setSize(8, 0.5);
    AssertionRecorder::raised().clear();
  }
  gi::DisplayList draw(double length)
  {
    line = std::make_unique<KRV_BECurve>(
        boost::make_shared<AcDbLine>(AcGePoint3d(0, 0, 0), AcGePoint3d(length, 0, 0)));
    line->setNodDatabaseId(AcDbObjectId::kNull, L"VAVAZ");
    line->setNormal(AcGeVector3d(0, 0, 1));
    line->addPlugin(plugin);
    for (const auto& p : properties) line->setProperties().setValue<unsigned int>(p.first, p.second);
    return plugindraw::drawPlugins(*line, system);
  }
  std::size_t polylines(double length) { return plugindraw::primitives<gi::Polyline>(draw(length)).size(); }

  krv::System system;
  boost::shared_ptr<BEPlugin_SupportLine> plugin = boost::make_shared<BEPlugin_SupportLine>();
  std::unique_ptr<KRV_BECurve> line;
  std::map<unsigned int, unsigned int> properties;
};

}  // namespace

TEST_F(SupportLineDrawTest, StationsFollowTheLengthInDatabaseUnits)
{
  plugin->setSupports(0x7);
  const std::size_t three = polylines(1.4);
  ASSERT_GT(three, 0u);
  EXPECT_EQ(three % 3, 0u);
  EXPECT_EQ(polylines(25) * 3, three * 10);
  EXPECT_EQ(polylines(5) * 3, three * 5);
  // In a drawing of centimetres the same lengths in database units.
  plugindraw::setSystemKind(system, 0, -3, 0.01f);
  system.visSettings().setSize(5, 0.5);
  EXPECT_EQ(polylines(140), three);
  EXPECT_EQ(polylines(500) * 3, three * 5);
  plugindraw::setSystemKind(system, 0);
  system.visSettings().setSize(5, 0.5);
  // The supports sit at the stations, the first and last within the margin.
  const auto lines = plugindraw::primitives<gi::Polyline>(draw(5));
  double minX = 1e9, maxX = -1e9;
  for (const auto& l : lines)
    for (const AcGePoint3d& p : l.points) {
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
    }
  EXPECT_LT(minX, 0.5);
  EXPECT_GT(maxX, 4.5);

  EXPECT_TRUE(draw(1e-10).empty());
  properties[BEPlugin_SupportLine::kStartHingeProperty] = 2;
  EXPECT_TRUE(draw(1e-10).empty());

  for (unsigned sw : {2u, 3u, 4u}) system.visSettings().setSwitch(sw, 0);
  EXPECT_TRUE(draw(5).empty());
  plugin->setEnabled(false);
  for (unsigned sw : {2u, 3u, 4u}) system.visSettings().setSwitch(sw, 1);
  EXPECT_TRUE(draw(5).empty());
}

TEST_F(SupportLineDrawTest, HingesAloneAreDrawnInTheirColour)
{
  system.visSettings().setColour(2, krv::ColourRGBA(1, 0, 0));
  EXPECT_TRUE(draw(5).empty());
  properties[BEPlugin_SupportLine::kStartHingeProperty] = 0;
  EXPECT_TRUE(draw(5).empty());  // present but zero
  properties[BEPlugin_SupportLine::kEndHingeProperty] = 3;
  const gi::DisplayList hinges = draw(5);
  ASSERT_FALSE(hinges.empty());
  EXPECT_EQ(hinges.front().traits.color, krv::ColourRGBA(1, 0, 0).toEntityColor());
  system.visSettings().setSwitch(2, 0);
  EXPECT_TRUE(draw(5).empty());
}

TEST_F(SupportLineDrawTest, BeddingAndWallSpringsOnTheLayersOfTheirGroups)
{
  std::vector<std::wstring> layers;
  krv::CreateOrUpdateLayer::Fn fn = [&](const std::wstring& name, const krv::ColourRGBA&,
                                        krv::CreateOrUpdateLayer::UpdateMode) {
    layers.push_back(name);
    const AcDbObjectId existing = krv::be::getLayerIdFromName(db, name);
    return existing.isNull() ? addLayer(name.c_str(), false) : existing;
  };
  krv::CreateOrUpdateLayer::setCallback(fn);

  // Only the upper wall vertical: no spring is wanted, nothing drawn.
  krv::SLN::Wall wall;
  wall.vertical = true;
  plugin->setUpperWall(wall);
  EXPECT_TRUE(draw(5).empty());
  EXPECT_TRUE(layers.empty());

  // The upper wall rotational: the rotational wall spring on its group's layer.
  wall.vertical = false;
  wall.rotational = true;
  plugin->setUpperWall(wall);
  plugin->setWallRotationalGroup(9);
  const gi::DisplayList rotational = draw(5);
  ASSERT_FALSE(rotational.empty());
  ASSERT_EQ(layers.size(), 1u);
  EXPECT_EQ(layers[0], L"X009ISPR_VAVAZ");
  EXPECT_EQ(rotational.back().traits.layer, krv::be::getLayerIdFromName(db, L"X009ISPR_VAVAZ"));
  plugin->setUpperWall(krv::SLN::Wall());

  // A lateral bedding draws two coils a station, an axial one.
  plugin->add(bedding(bed::TYPE_AXIAL, 3, 4));
  const std::size_t axial = polylines(5);
  EXPECT_EQ(layers.back(), L"X004ISPR_VAVAZ");
  plugin->setAt(0, bedding(bed::TYPE_LATERAL, 3, 4));
  const std::size_t lateral = polylines(5);
  ASSERT_GT(axial, 0u);
  EXPECT_EQ(lateral, 2 * axial);
  // Both coils of a lateral bedding lie across its direction (local z):
  // along z only their half coil diameter, across the symbol length.
  double across = 0;
  for (const auto& l : plugindraw::primitives<gi::Polyline>(draw(5)))
    for (const AcGePoint3d& p : l.points) {
      EXPECT_LE(std::fabs(p.z), 0.125 + 1e-6);
      across = std::max(across, std::fabs(p.y));
    }
  EXPECT_NEAR(across, 0.5, 0.05);
}

// The line's own record carries the support plugin, created again by its id.
TEST_F(SupportLineTest, ALineRecordCarriesTheSupportByItsId)
{
  KRV_BECurve::rxInit();
  const boost::shared_ptr<ElementBase::IPlugin> created =
      krv::elem::ElementPluginRegistry::create(BEPlugin_SupportLine::static_pluginId());
  ASSERT_TRUE(created);
  EXPECT_EQ(created->pluginId(), "krv.se.line.support");

  KRV_BECurve line(boost::make_shared<AcDbLine>(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0)));
  line.setNodDatabaseId(AcDbObjectId::kNull, L"VAVAZ");
  auto support = boost::make_shared<BEPlugin_SupportLine>();
  line.addPlugin(support);
  support->setSupports(0x7);
  support->add(bedding(bed::TYPE_AXIAL, 3, 2, 5000.0));
  plat::MemoryDwgFiler filer(AcDb::kFileFiler, db);
  ASSERT_EQ(line.dwgOutFields(&filer), Acad::eOk);
  filer.rewind();
  KRV_BECurve read;
  ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
  EXPECT_TRUE(read.proxyPlugins().empty());
  const auto* readSupport = read.getPlugin<BEPlugin_SupportLine>();
  ASSERT_NE(readSupport, nullptr);
  EXPECT_EQ(readSupport->getSupports(), 0x7u);
  ASSERT_EQ(readSupport->size(), 1u);
  EXPECT_TRUE(same(readSupport->at(0), bedding(bed::TYPE_AXIAL, 3, 2, 5000.0)));
}
