// The support-point plugin: its record from version 2 to 10 with the older
// spring records converted, the refusal of a newer one, its key/value form,
// the connection list and what it draws at its structural point.
#include "DataPluginFileSupport.h"
#include "ReportSource.h"
#include "PluginDrawSupport.h"
#include "beLayers.h"
#include "bePoint.h"
#include "bePointData.h"
#include "beSupportPoint.h"

#include "dbelement.h"
#include "keyvalue_storage.h"
#include "serarchives.h"

#include "ap/messagesink.h"
#include "filer/memorydwgfiler.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <boost/optional/optional_io.hpp>

#include <cstring>
#include <functional>
#include <sstream>
#include <stdexcept>

namespace {

using krv::SPT::SpringConnection;
using krv::be::BEDataPlugin_Base;
using krv::be::BEPlugin_SupportPoint;
using krv::be::KRV_BEPoint;
using krv::elem::ElementBase;
using krv::serialization::BinaryInArchive;
using krv::serialization::BinaryOutArchive;
namespace gi = plat::gi;

using dataplugintest::framed;
using dataplugintest::reports;

// Version notices go to the test's own drawing.
class SupportPointTest : public dataplugintest::DataPluginFileTest {};

// Loads the plugin from the bytes a save or a hand-built record left in `out`. A load that
// succeeds must have read the record to its last byte. One that fails may stop anywhere, so the
// rest is not looked at then.
bool loadFrom(BEPlugin_SupportPoint& plugin, const BinaryOutArchive& out)
{
  BinaryInArchive in(out.data(), out.marker());
  // Soft pointers travel beside the bytes, not in them, so they are handed over too. The legacy
  // springs from version 6 on hold one.
  in.softPointers_ = out.softPointers();
  const bool ok = plugin.load(in, 6);
  EXPECT_TRUE(!ok || in.remaining() == 0);
  return ok;
}

SpringConnection connection(int group, int direction)
{
  SpringConnection c;
  c.setGroup(group);
  c.setDirection(direction);
  // 1.5 is exact as a float, so the key/value test can compare it with the double 1.5.
  c.set_cp(1.5f);
  return c;
}

}  // namespace

TEST_F(SupportPointTest, TheRecordHoldsTheConnectionRecordsAndReadsBack)
{
  BEPlugin_SupportPoint written;
  written.setSupports(0x87);
  written.add(connection(1, 3));
  SpringConnection full = connection(2, 7);
  full.setDirectionVector(AcGeVector3d(0, 1, 0));
  full.set_riss(0.5f);
  written.add(full);
  BinaryOutArchive out;
  ASSERT_TRUE(written.save(out));
  // The same record built by hand pins the layout: version 10, the supports, the count, each
  // connection's own record, then the closing mark.
  BinaryOutArchive expected;
  framed(expected, [&](BinaryOutArchive& o) {
    o & 10u & 0x87u & 2u;
    written.at(0).save(o);
    written.at(1).save(o);
    o & 0x4b57aa23u;
  });
  // The lengths must agree before the bytes are compared, or memcmp could read past the shorter
  // record.
  ASSERT_EQ(out.marker(), expected.marker());
  EXPECT_EQ(std::memcmp(out.data(), expected.data(), out.marker()), 0);

  BEPlugin_SupportPoint read;
  // A load replaces the list: with this connection kept, the size below would be 3, not 2.
  read.add(connection(9, 1));
  ASSERT_TRUE(loadFrom(read, out));
  EXPECT_EQ(read.getSupports(), 0x87u);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_TRUE(read.at(0) == written.at(0));
  EXPECT_TRUE(read.at(1) == full);
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

namespace {

// One legacy spring of a record of the given version, all values 1 to 10,
// the limits 1e-12 and 0.
void writeLegacySpring(BinaryOutArchive& o, unsigned version, int iri)
{
  // These two values tell the limit encodings apart: below version 7 they read back as riss 0 and
  // no flie, from version 7 on as no riss and flie 0.
  const float riss = 1e-12f, flie = 0.0f;
  // From version 8 on a spring is a record of its own, with a version word here and the closing
  // mark at its end.
  if (version >= 8) o & (version == 9 ? 9u : 8u);
  // The spring code, then ten floats in filed order: the first reads back as cp (1), the last as
  // dil (10).
  o & iri & 1.0f & 2.0f & 3.0f & 4.0f & 0.0f & riss & flie & 8.0f & 9.0f & 10.0f;
  // Only version 9 files this value, which reads back as the work law; the other versions give 0.
  if (version == 9) o & 6;
  if (version >= 6) o & AcDbSoftPointerId();
  if (version >= 8) o & 0x4b57aa23u;
}

}  // namespace

TEST_F(SupportPointTest, OlderRecordsConvertTheirSpringRecords)
{
  struct Case {
    unsigned version;
    // The old code packs group and direction as group * 100 + direction, with the direction
    // signed: 205 is group 2, direction 5, and 97 is group 1, direction -3 (100 - 3).
    int iri;
    int group;
    int direction;
    // Limits as the connection holds them.
    boost::optional<float> riss;
    boost::optional<float> flie;
    int worklaw;
  };
  // Version 4 raises a code of 0 or more by one (23 becomes 24, reported
  // by the code fixing); versions below 7 turn the limits into the
  // project database's encoding, so that 1e-12 is a limit of 0 and 0 none.
  const Case cases[] = {
      {4, 23, 0, 24, 0.0f, boost::none, 0}, {4, -1, 0, -1, 0.0f, boost::none, 0},
      {5, 97, 1, -3, 0.0f, boost::none, 0}, {6, 205, 2, 5, 0.0f, boost::none, 0},
      {7, 97, 1, -3, boost::none, 0.0f, 0}, {8, 97, 1, -3, boost::none, 0.0f, 0},
      {9, 97, 1, -3, boost::none, 0.0f, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    BinaryOutArchive out;
    framed(out, [&](BinaryOutArchive& o) {
      o & c.version & 0x3u;
      // Versions 4 to 8 file a flag between the supports and the count. Versions 2 and 3, written
      // further down, have none, so this condition holds for the versions of this table only.
      if (c.version <= 8) o & true;
      o & 1u;
      writeLegacySpring(o, c.version, c.iri);
      o & 0x4b57aa23u;
    });
    BEPlugin_SupportPoint read;
    ASSERT_TRUE(loadFrom(read, out));
    ASSERT_EQ(read.size(), 1u);
    const SpringConnection& s = read.at(0);
    EXPECT_EQ(s.getGroup(), c.group);
    // A code out of range is kept as converted, not clamped: the first case still holds 24.
    EXPECT_EQ(s.getDirection(), c.direction);
    // An empty optional equals only another empty one, so "no limit" and a limit of 0 cannot be
    // mistaken for each other.
    EXPECT_EQ(s.get_riss(), c.riss);
    EXPECT_EQ(s.get_flie(), c.flie);
    EXPECT_EQ(s.getWorklaw(), c.worklaw);
    EXPECT_EQ(s.get_cp(), 1.0f);
    EXPECT_EQ(s.get_dil(), 10.0f);
    EXPECT_TRUE(s.isNonlinear());  // friction and the rest
  }
  EXPECT_EQ(reports(L"dir >= -6 && dir <= 6"), 2u);  // 24, in the code and its use

  // Versions 2 and 3 hold connection records, version 2 a dropped word first.
  for (unsigned version : {2u, 3u}) {
    BinaryOutArchive out;
    framed(out, [&](BinaryOutArchive& o) {
      o & version & 0x5u;
      // This word is two bytes wide and stands between the supports and the count. A reader that
      // did not skip it would take it for the start of the count.
      if (version == 2) o & static_cast<unsigned short>(0xbeef);
      o & 1u;
      connection(4, 2).save(o);
      o & 0x4b57aa23u;
    });
    BEPlugin_SupportPoint read;
    ASSERT_TRUE(loadFrom(read, out)) << version;
    EXPECT_EQ(read.getSupports(), 0x5u);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_TRUE(read.at(0) == connection(4, 2));
  }
}

TEST_F(SupportPointTest, NewerDamagedAndMismarkedRecordsFail)
{
  BEPlugin_SupportPoint read;
  read.setSupports(0x1);
  read.add(connection(1, 3));

  BinaryOutArchive newer;
  // Apart from its version this record is well formed. The supports stay 0x1 instead of becoming
  // 0x7, so the refusal comes before anything is stored.
  framed(newer, [](BinaryOutArchive& o) { o & 11u & 0x7u & 0u & 0x4b57aa23u; });
  EXPECT_FALSE(loadFrom(read, newer));
  EXPECT_EQ(read.getSupports(), 0x1u);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(reports(L"magic == kMagic"), 0u);

  for (unsigned version : {10u, 9u, 5u}) {
    BinaryOutArchive damaged;
    framed(damaged, [&](BinaryOutArchive& o) {
      o & version & 0u;
      if (version <= 8) o & true;
      // The count promises 0x7fffffff connections and none follow, so it has to be held against
      // the bytes left before it is used.
      o & 0x7fffffffu & 0x4b57aa23u;
    });
    EXPECT_FALSE(loadFrom(read, damaged)) << version;
    // Unlike the refusal of a newer version, a failure at the count leaves the list empty: the
    // connection added at the start is gone after the first round.
    EXPECT_EQ(read.size(), 0u);
  }
  EXPECT_EQ(reports(L"count fits the record"), 3u);

  BinaryOutArchive mismarked;
  // Everything up to the closing mark reads well here, so the mark alone makes the load fail.
  framed(mismarked, [](BinaryOutArchive& o) { o & 10u & 0u & 0u & 0x12u; });
  EXPECT_FALSE(loadFrom(read, mismarked));
  EXPECT_EQ(reports(L"magic == kMagic"), 1u);
  EXPECT_EQ(lastSourceFile(L"magic == kMagic"), "dorvane/dbx/plugins/SupportPoint");
}

TEST_F(SupportPointTest, TheConnectionListAndTheKeyValueForm)
{
  BEPlugin_SupportPoint plugin;
  for (int g : {1, 2, 3}) plugin.add(connection(g, 3));
  plugin.removeAt(1);
  ASSERT_EQ(plugin.size(), 2u);
  EXPECT_EQ(plugin.at(0).getGroup(), 1);
  EXPECT_EQ(plugin.at(1).getGroup(), 3);
  plugin.add(connection(2, 3));
  // Removing moves the last connection into the gap: groups 1, 3, 2 become 2, 3, where shifting
  // would give 3, 2. Indices and order therefore do not survive a removal.
  plugin.removeAt(0);
  EXPECT_EQ(plugin.at(0).getGroup(), 2);
  EXPECT_EQ(plugin.at(1).getGroup(), 3);
  plugin.setAt(0, connection(5, 1));
  EXPECT_EQ(plugin.at(0).getGroup(), 5);
  // An index equal to the size is both reported and thrown.
  EXPECT_THROW(plugin.at(2), std::out_of_range);
  EXPECT_EQ(reports(L"idx < m_springs.size()"), 1u);

  plugin.setSupports(0x1 | 0x40 | 0x100);
  krv::KeyValueStorage kv;
  ASSERT_TRUE(plugin.save(kv));
  EXPECT_EQ(kv.getValue<int>("spt/support/springs/size", 0), 2);
  EXPECT_EQ(kv.getValue<int>("spt/support/springs/0/group", 0), 5);
  EXPECT_EQ(kv.getValue<int>("spt/support/springs/1/group", 0), 3);
  EXPECT_EQ(kv.getValue<double>("spt/support/springs/1/explicit_cp", 0), 1.5);
  for (int i = 0; i < 6; ++i) {
    // The default of true makes a missing key fail wherever false is expected. Three bits were
    // set, and three flags are true: global/0, local/1 and local/6.
    EXPECT_EQ(kv.getValue<bool>("spt/support/global/" + std::to_string(i), true), i == 0) << i;
    EXPECT_EQ(kv.getValue<bool>("spt/support/local/" + std::to_string(i), true), i == 1) << i;
  }
  EXPECT_TRUE(kv.getValue<bool>("spt/support/local/6", false));

  // Nothing reads the form back.
  ASSERT_TRUE(plugin.load(kv));
  // The load returns true even so; with the list cleared first, it stays empty although the
  // storage holds two connections.
  plugin.clear();
  ASSERT_TRUE(plugin.load(kv));
  EXPECT_EQ(plugin.size(), 0u);
}

namespace {

// Puts the plugin on a point at (2, 3, 4) with the switches for the support symbol (3) and the
// springs (4) on and a spring size of 0.6. It also records each layer name a draw asks for, so
// that tests can tell which layers were wanted.
class SupportPointDrawTest : public SupportPointTest {
protected:
  void SetUp() override
  {
    SupportPointTest::SetUp();
    plugindraw::setSystemKind(system, 0);
    system.visSettings().setSwitch(3, 1);
    system.visSettings().setSwitch(4, 1);
    system.visSettings().setSize(5, 0.6);
    // This name ends up in the spring layers' names, as in X007ISPR_VAVAZ.
    point.setNodDatabaseId(AcDbObjectId::kNull, L"VAVAZ");
    point.addPlugin(plugin);
    krv::CreateOrUpdateLayer::Fn fn = [this](const std::wstring& name, const krv::ColourRGBA&,
                                             krv::CreateOrUpdateLayer::UpdateMode) {
      // Recorded before the lookup, so a layer that exists already is noted again and
      // `layers.back()` is the one asked for last.
      layers.push_back(name);
      const AcDbObjectId existing = krv::be::getLayerIdFromName(db, name);
      return existing.isNull() ? addLayer(name.c_str(), false) : existing;
    };
    krv::CreateOrUpdateLayer::setCallback(fn);
    // Whatever the set-up raised is dropped, so that the tests count only their own reports.
    AssertionRecorder::raised().clear();
  }
  gi::DisplayList draw() { return plugindraw::drawPlugins(point, system); }

  krv::System system;
  KRV_BEPoint point{AcGePoint3d(2, 3, 4)};
  boost::shared_ptr<BEPlugin_SupportPoint> plugin = boost::make_shared<BEPlugin_SupportPoint>();
  std::vector<std::wstring> layers;
};

// The farthest point of the drawing from p along v.
double reach(const gi::DisplayList& list, const AcGePoint3d& p, const AcGeVector3d& v)
{
  // Without any polyline this start value comes back. A nearness check then fails, but an upper
  // bound passes, so callers need the nearness check as well.
  double best = -1e9;
  for (const auto& l : plugindraw::primitives<gi::Polyline>(list))
    for (const AcGePoint3d& q : l.points) best = std::max(best, (q - p).dotProduct(v));
  return best;
}

}  // namespace

TEST_F(SupportPointDrawTest, FixitiesDrawTheSupportSymbolOnlyWithItsSwitch)
{
  EXPECT_TRUE(draw().empty());
  plugin->setSupports(0x7);
  system.visSettings().setColour(1, krv::ColourRGBA(0, 0, 1));
  const gi::DisplayList support = draw();
  ASSERT_FALSE(support.empty());
  EXPECT_EQ(support.front().traits.color, krv::ColourRGBA(0, 0, 1).toEntityColor());
  // The support symbol asks for no layer, unlike the springs.
  EXPECT_TRUE(layers.empty());
  system.visSettings().setSwitch(3, 0);
  EXPECT_TRUE(draw().empty());
  system.visSettings().setSwitch(3, 1);
  plugin->setEnabled(false);
  EXPECT_TRUE(draw().empty());
}

TEST_F(SupportPointDrawTest, ASpringPerConnectionAlongItsDirectionOnItsGroupsLayer)
{
  // The point's local axes: x (1, 0, 0), y (0, -1, 0), z (0, 0, -1).
  const AcGePoint3d p(2, 3, 4);
  struct Case {
    int direction;
    AcGeVector3d along;
  };
  // Code 2 follows the local y axis, while 6 and -4 follow the drawing's own axes (z, and x
  // reversed). A minus sign turns the axis round: -3 runs against local z (0, 0, -1), which gives
  // (0, 0, 1), the same way as 6.
  const Case cases[] = {{2, {0, -1, 0}}, {-3, {0, 0, 1}}, {6, {0, 0, 1}}, {-4, {-1, 0, 0}}};
  for (const Case& c : cases) {
    plugin->clear();
    plugin->add(connection(7, c.direction));
    const gi::DisplayList coil = draw();
    ASSERT_FALSE(coil.empty()) << c.direction;
    EXPECT_NEAR(reach(coil, p, c.along), 0.6, 0.05) << c.direction;
    // The coil starts at the point and runs to one side only, so hardly anything may lie behind
    // it.
    EXPECT_LT(reach(coil, p, -c.along), 0.05) << c.direction;
    EXPECT_EQ(coil.front().traits.layer, krv::be::getLayerIdFromName(db, L"X007ISPR_VAVAZ"));
  }
  EXPECT_TRUE(AssertionRecorder::raised().empty());

  // Codes without an axis: reported and not drawn, the others still are.
  plugin->clear();
  for (int code : {0, 7, 8}) plugin->add(connection(1, code));
  EXPECT_TRUE(draw().empty());
  // Counted before the next draw, which meets the same three codes again.
  EXPECT_EQ(reports(L"0"), 3u);
  const std::size_t one = [&] {
    plugin->add(connection(2, 1));
    return plugindraw::primitives<gi::Polyline>(draw()).size();
  }();
  EXPECT_GT(one, 0u);
  // The valid connection is of group 2, and its layer is the last one asked for; the group is
  // padded to three digits.
  EXPECT_EQ(layers.back(), L"X002ISPR_VAVAZ");

  system.visSettings().setSwitch(4, 0);
  EXPECT_TRUE(draw().empty());
}

// The point's own record carries its data plugins: each created again by
// its registered id and read back whole.
TEST_F(SupportPointTest, APointRecordCarriesItsDataPluginsByTheirIds)
{
  KRV_BEPoint::rxInit();
  for (const std::string& id : {BEPlugin_SupportPoint::static_pluginId(),
                                krv::be::BEPlugin_PointData::static_pluginId(),
                                krv::be::BEPlugin_ColumnHead::static_pluginId()}) {
    const boost::shared_ptr<ElementBase::IPlugin> created = krv::elem::ElementPluginRegistry::create(id);
    ASSERT_TRUE(created) << id;
    EXPECT_EQ(created->pluginId(), id);
  }

  KRV_BEPoint point(AcGePoint3d(1, 2, 3));
  point.setNodDatabaseId(AcDbObjectId::kNull, L"VAVAZ");
  auto support = boost::make_shared<BEPlugin_SupportPoint>();
  point.addPlugin(support);
  support->setSupports(0x3f);
  support->add(connection(5, 3));
  auto data = boost::make_shared<krv::be::BEPlugin_PointData>();
  point.addPlugin(data);
  data->setThickness(0.25);
  auto head = boost::make_shared<krv::be::BEPlugin_ColumnHead>();
  point.addPlugin(head);
  head->setPlateThickness(0.3);

  plat::MemoryDwgFiler filer(AcDb::kFileFiler, db);
  ASSERT_EQ(point.dwgOutFields(&filer), Acad::eOk);
  filer.rewind();
  KRV_BEPoint read;
  ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
  // No plugin was left as a proxy, so each id in the record was known when it was read.
  EXPECT_TRUE(read.proxyPlugins().empty());
  const auto* readSupport = read.getPlugin<BEPlugin_SupportPoint>();
  ASSERT_NE(readSupport, nullptr);
  EXPECT_EQ(readSupport->getSupports(), 0x3fu);
  ASSERT_EQ(readSupport->size(), 1u);
  EXPECT_TRUE(readSupport->at(0) == connection(5, 3));
  ASSERT_NE(read.getPlugin<krv::be::BEPlugin_PointData>(), nullptr);
  EXPECT_EQ(read.getPlugin<krv::be::BEPlugin_PointData>()->getThickness(), 0.25);
  ASSERT_NE(read.getPlugin<krv::be::BEPlugin_ColumnHead>(), nullptr);
  // The plate thickness passes through a float in the record and 0.3 is not exact there, so the
  // value expected is 0.3f widened. The 0.25 above is exact and needs no such care.
  EXPECT_EQ(read.getPlugin<krv::be::BEPlugin_ColumnHead>()->getPlateThickness(), double(0.3f));
}

// The point's element information names its support conditions and its
// column head, or that they are disabled.
TEST_F(SupportPointTest, ThePointsElementInfoNamesSupportAndColumnHead)
{
  KRV_BEPoint point(AcGePoint3d(1, 2, 3));
  // A new stream for each call, so each result is the whole text and not an addition to the one
  // before.
  auto info = [&] {
    std::wostringstream stream;
    krv::ElementInfoContext ctx(stream);
    point.appendElementInfo(ctx);
    return stream.str();
  };
  EXPECT_EQ(info(), L"Structural Point \n");

  auto support = boost::make_shared<BEPlugin_SupportPoint>();
  support->setSupports(0x87);
  point.addPlugin(support);
  auto head = boost::make_shared<krv::be::BEPlugin_ColumnHead>();
  head->setHeadDimensions(AcGeVector2d(1.5, 2));
  head->setPlateThickness(0.25);
  point.addPlugin(head);
  EXPECT_EQ(info(), L"Structural Point \n  Support: PX, PXX, PYY, PZZ\n  Column Head:  W=1.5 H=2 Thickness=0.25\n");

  krv::tagZTB_GPT_HAU haunch = head->getHaunchData();
  haunch.thickness = 0.5f;
  head->setHaunchData(haunch);
  // With this type the information gives the haunch's thickness, 0.5, in place of the plate's
  // 0.25.
  head->setType(krv::be::BEPlugin_ColumnHead::HAUNCH_ONLY);
  EXPECT_NE(info().find(L"Thickness=0.5\n"), std::wstring::npos);

  // A disabled plugin draws nothing but keeps its line here, which then says so.
  support->setEnabled(false);
  head->setEnabled(false);
  EXPECT_EQ(info(), L"Structural Point \n  Support: disabled\n  Column Head: disabled\n");
}
