// The point-data and column-head plugins: their records after the data
// block in every version, their key/value forms, their accessors and what
// they draw at the structural point.
#include "DataPluginFileSupport.h"
#include "ReportSource.h"
#include "PluginDrawSupport.h"
#include "beLayers.h"
#include "bePoint.h"
#include "bePointData.h"

#include "keyvalue_storage.h"
#include "serarchives.h"

#include "ap/messagesink.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cmath>
#include <cstring>

namespace {

using krv::be::BEDataPlugin_Base;
using krv::be::BEPlugin_ColumnHead;
using krv::be::BEPlugin_PointData;
using krv::be::KRV_BEPoint;
using krv::elem::ElementBase;
using krv::serialization::BinaryInArchive;
using krv::serialization::BinaryOutArchive;
namespace gi = plat::gi;

using dataplugintest::framed;
using dataplugintest::reports;

// Version notices go to the test's own drawing.
class PointDataTest : public dataplugintest::DataPluginFileTest {};


// Writes a column in the field order of the point-data record, which differs from the order
// sampleColumn fills it in. The expected byte streams below are built with it, so a change to the
// record's column layout has to be repeated here.
void writeColumn(BinaryOutArchive& out, const krv::SPT::Column& c)
{
  // The type of each operand decides how many bytes go out, so the geometry type is cast to
  // unsigned to fix its width in the stream.
  out & static_cast<unsigned>(c.geometryType) & c.w & c.h & c.r & c.vertical & c.rotational & c.endFixity &
      c.length & c.material;
}

// Compares with plain == on the doubles. That holds here because a binary round trip gives back
// the same bits, without rounding.
bool sameColumn(const krv::SPT::Column& a, const krv::SPT::Column& b)
{
  return a.material == b.material && a.length == b.length && a.endFixity == b.endFixity &&
         a.rotational == b.rotational && a.vertical == b.vertical && a.geometryType == b.geometryType &&
         a.w == b.w && a.h == b.h && a.r == b.r;
}

// Derives the numbers from the seed so that no two of them are equal: seed 1 gives length 1,
// endFixity 2, w 3, h 4 and r 5. Two fields swapped on the way through a record therefore show up
// as a difference.
krv::SPT::Column sampleColumn(double seed)
{
  krv::SPT::Column c;
  // Differs from the material of a default column, which is 1, so a column that was not read can
  // be told from one that was.
  c.material = 7;
  c.length = seed;
  c.endFixity = seed + 1;
  c.rotational = true;
  c.geometryType = 0;
  c.w = seed + 2;
  c.h = seed + 3;
  c.r = seed + 4;
  return c;
}

}  // namespace

// Pins the current record twice: a default plugin is compared byte for byte with a stream built by
// hand, then a plugin with changed values goes through save and load. The first half fixes the
// layout, the second shows that load reads what save writes.
TEST_F(PointDataTest, APointDataRecordIsWrittenAfterTheBlockAndReadBack)
{
  BEPlugin_PointData plain;
  BinaryOutArchive out;
  ASSERT_TRUE(plain.save(out));
  BinaryOutArchive expected;
  // The lambda lists only the plugin's own part: version 4, geometry type 2 as a short, thickness
  // 0, lower and upper column, the two column groups and the closing magic number.
  framed(expected, [](BinaryOutArchive& o) {
    o & 4u & static_cast<unsigned short>(2) & 0.0;
    writeColumn(o, krv::SPT::Column());
    writeColumn(o, krv::SPT::Column());
    o & 0 & 0 & 0x4b57aa23u;
  });
  // Has to be an ASSERT: the memcmp below reads out.marker() bytes from both buffers and would run
  // past the end of a shorter expected stream.
  ASSERT_EQ(out.marker(), expected.marker());
  EXPECT_EQ(std::memcmp(out.data(), expected.data(), out.marker()), 0);

  BEPlugin_PointData full;
  // The values set from here on differ from what the default plugin wrote above, such as type 1
  // against 2 and groups 3 and 4 against 0, so a field that load skips is noticed.
  full.setEnabled(false);
  full.setGeometryType(1);
  full.setThickness(0.25);
  full.setLowerColumn(sampleColumn(1));
  full.setUpperColumn(sampleColumn(10));
  full.setColumnVerticalGroup(3);
  full.setColumnRotationalGroup(4);
  BinaryOutArchive again;
  ASSERT_TRUE(full.save(again));
  BEPlugin_PointData read;
  BinaryInArchive in(again.data(), again.marker());
  ASSERT_TRUE(read.load(in, 6));
  // Nothing left over means that load consumed the record up to and including its magic number.
  EXPECT_EQ(in.remaining(), 0u);
  EXPECT_FALSE(read.isEnabled());
  EXPECT_EQ(read.getGeometryType(), 1);
  EXPECT_EQ(read.getThickness(), 0.25);
  EXPECT_TRUE(sameColumn(read.getLowerColumn(), sampleColumn(1)));
  EXPECT_TRUE(sameColumn(read.getUpperColumn(), sampleColumn(10)));
  EXPECT_EQ(read.getColumnVerticalGroup(), 3);
  EXPECT_EQ(read.getColumnRotationalGroup(), 4);
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

// Each version adds to the end of the one before: version 2 the thickness, version 3 the two
// columns, version 4 the groups. Load must stop at what the version holds and still find the magic
// number behind it.
TEST_F(PointDataTest, OlderPointDataRecordsKeepWhatTheyLackAndNewerOnesAreRefused)
{
  // Version 4 is left to the round trip above; 5 stands for a record newer than the code.
  for (unsigned version : {1u, 2u, 3u, 5u}) {
    SCOPED_TRACE(version);
    BinaryOutArchive out;
    framed(out, [&](BinaryOutArchive& o) {
      // Geometry type 0 is written because a new plugin has 2, so the value found after load tells
      // whether the field was read.
      o & version & static_cast<unsigned short>(0);
      if (version >= 2) o & 0.5;
      if (version >= 3) {
        writeColumn(o, sampleColumn(1));
        writeColumn(o, sampleColumn(2));
      }
      o & 0x4b57aa23u;
    });
    BEPlugin_PointData read;
    // Both are set before loading to show that missing fields are treated differently: for version
    // 1 the thickness 9.0 is reset to 0.0, while the vertical group keeps its 6.
    read.setThickness(9.0);
    read.setColumnVerticalGroup(6);
    BinaryInArchive in(out.data(), out.marker());
    EXPECT_EQ(read.load(in, 6), version <= 4);
    if (version > 4) {
      EXPECT_EQ(read.getGeometryType(), 2);  // nothing more was read
      continue;
    }
    EXPECT_EQ(read.getGeometryType(), 0);
    EXPECT_EQ(read.getThickness(), version >= 2 ? 0.5 : 0.0);
    EXPECT_TRUE(sameColumn(read.getLowerColumn(), version >= 3 ? sampleColumn(1) : krv::SPT::Column()));
    // Also pins the default material to 1, which the comparison with a default column alone would
    // not do.
    EXPECT_EQ(read.getLowerColumn().material, version >= 3 ? 7u : 1u);
    EXPECT_EQ(read.getColumnVerticalGroup(), 6);
  }
  // Refusing version 5 is silent: load returns false without raising an assertion, unlike the
  // damaged record that follows.
  EXPECT_TRUE(AssertionRecorder::raised().empty());

  // A version 1 record whose last word is not the magic number. Load returns false and raises one
  // assertion that carries a filing error text.
  BinaryOutArchive damaged;
  framed(damaged, [](BinaryOutArchive& o) { o & 1u & static_cast<unsigned short>(2) & 0x1234u; });
  BEPlugin_PointData read;
  BinaryInArchive in(damaged.data(), damaged.marker());
  EXPECT_FALSE(read.load(in, 6));
  ASSERT_EQ(reports(L"magic == kMagic"), 1u);
  EXPECT_NE(AssertionRecorder::raised().back().messages.front().find(L"filing error"), std::wstring::npos);

  // A negative group is reported by the setter but stored all the same, so callers can read back
  // -1 and -2. Each of the two setters adds one report.
  read.setColumnVerticalGroup(-1);
  EXPECT_EQ(read.getColumnVerticalGroup(), -1);
  read.setColumnRotationalGroup(-2);
  EXPECT_EQ(read.getColumnRotationalGroup(), -2);
  EXPECT_EQ(reports(L"grp >= 0"), 2u);
  EXPECT_EQ(lastSourceFile(L"grp >= 0"), "dorvane/dbx/bePoint");
}

// The form has two kinds of keys. Fields, columns and groups are written in any case; most
// property keys appear only once the property is set, but the pile's crosssection and
// geometrysource are there with 0 from the start.
TEST_F(PointDataTest, ThePointDataFormHoldsFieldsColumnsAndThePropertiesThatAreThere)
{
  BEPlugin_PointData data;
  data.setThickness(0.3);
  data.setLowerColumn(sampleColumn(1));
  data.setColumnRotationalGroup(5);
  krv::KeyValueStorage kv;
  ASSERT_TRUE(data.save(kv));
  // Each fallback in this block differs from the expected value, so a missing key cannot pass for
  // a stored one.
  EXPECT_EQ(kv.getValue<int>("spt/geometry/type", -1), 2);
  EXPECT_EQ(kv.getValue<double>("general/thickness", 0), 0.3);
  EXPECT_EQ(kv.getValue<int>("spt/data/lower_column/geometry/type", -1), 0);
  // sampleColumn(1) has r = 1 + 4.
  EXPECT_EQ(kv.getValue<double>("spt/data/lower_column/geometry/r", 0), 5.0);
  EXPECT_EQ(kv.getValue<bool>("spt/data/lower_column/rotational", false), true);
  EXPECT_EQ(kv.getValue<double>("spt/data/lower_column/endfixity", 0), 2.0);
  EXPECT_EQ(kv.getValue<int>("spt/data/lower_column/material", 0), 7);
  EXPECT_EQ(kv.getValue<int>("spt/data/upper_column/material", 0), 1);
  EXPECT_EQ(kv.getValue<int>("spt/data/column_group/rotational", 0), 5);
  EXPECT_EQ(kv.getValue<int>("spt/halfspacepile/crosssection", -1), 0);
  EXPECT_EQ(kv.getValue<int>("spt/halfspacepile/geometrysource", -1), 0);
  for (const char* absent : {"spt/geometry/w", "spt/createcolumnmacro", "spt/halfspacepile/length", "enabled"})
    EXPECT_TRUE(kv.get(absent).empty()) << absent;
  // The count catches keys that nobody asked for. The 24 add up as type and thickness, nine fields
  // for each of the two columns, two groups and the two pile keys that are written without a
  // property.
  EXPECT_EQ(kv.m_values->size(), 24u + 1);  // and the frame's version

  // The same plugin is saved again into a fresh storage, so the differences from the first form
  // come from these properties alone.
  data.setProperties().setValue<double>(BEPlugin_PointData::PropId_SptGeometryW, 0.4);
  data.setProperties().setValue<bool>(BEPlugin_PointData::PropId_HalfSpacePileEnabled, true);
  data.setProperties().setValue<double>(BEPlugin_PointData::PropId_HalfSpacePileMaxLoad, 12.0);
  data.setProperties().setValue<unsigned int>(BEPlugin_PointData::PropId_HalfSpacePileCrossSection, 8u);
  // Save expects a double under this id. With an int it leaves the key out and raises one
  // assertion, yet still returns true.
  data.setProperties().setValue<int>(BEPlugin_PointData::PropId_SptGeometryH, 3);  // not a double
  krv::KeyValueStorage withProperties;
  ASSERT_TRUE(data.save(withProperties));
  EXPECT_EQ(withProperties.getValue<double>("spt/geometry/w", 0), 0.4);
  EXPECT_EQ(withProperties.getValue<bool>("spt/halfspacepile/enabled", false), true);
  EXPECT_EQ(withProperties.getValue<double>("spt/halfspacepile/maxload", 0), 12.0);
  EXPECT_EQ(withProperties.getValue<int>("spt/halfspacepile/crosssection", 0), 8);
  // No property is set for this key in the test; its change from 0 to 1 follows from the pile
  // properties set above.
  EXPECT_EQ(withProperties.getValue<int>("spt/halfspacepile/geometrysource", 0), 1);
  EXPECT_TRUE(withProperties.get("spt/geometry/h").empty());
  EXPECT_EQ(reports(L"false"), 1u);  // the property of another type
}

// Covers the current layout byte for byte, the shorter version 1, a version newer than the code
// and a damaged record. Unlike point data, the column head accepts the newer version after
// reporting it.
TEST_F(PointDataTest, ColumnHeadRecordsOfEveryVersion)
{
  BEPlugin_ColumnHead head;
  head.setHeadDimensions(AcGeVector2d(1.5, 2.5));
  head.setHaunchDimensions(AcGeVector2d(3.5, 4.5));
  head.setPlateThickness(0.25);
  // The record is fetched after the dimensions and the thickness were set, so handing it back
  // below changes m_ns and value4 and keeps the rest.
  krv::tagZTB_GPT_COH record = head.getHeadData();
  record.m_ns = 11;
  record.value4 = 6.0f;
  head.setHeadData(record);
  head.setType(BEPlugin_ColumnHead::HEAD_AND_HAUNCH);
  BinaryOutArchive out;
  ASSERT_TRUE(head.save(out));
  BinaryOutArchive expected;
  framed(expected, [](BinaryOutArchive& o) {
    // Version 2, then the head as thickness, two dimensions, m_ns and value4, then the haunch in
    // the same order, the type and the magic number. The 0.25 occurs twice because
    // setPlateThickness reached both records.
    o & 2u & 0.25f & 1.5f & 2.5f & 11 & 6.0f & 0.25f & 3.5f & 4.5f & 0 & 0.0f & 2u & 0x647a7efcu;
  });
  ASSERT_EQ(out.marker(), expected.marker());
  EXPECT_EQ(std::memcmp(out.data(), expected.data(), out.marker()), 0);
  BEPlugin_ColumnHead read;
  BinaryInArchive in(out.data(), out.marker());
  ASSERT_TRUE(read.load(in, 6));
  EXPECT_EQ(read.getHeadData().m_ns, 11);
  // The kind is not part of the stream above; the plugin itself marks its head record with 1 and
  // its haunch record with 2.
  EXPECT_EQ(read.getHeadData().kind, 1);
  EXPECT_EQ(read.getHaunchData().kind, 2);
  EXPECT_EQ(read.getHaunchDimensions(), AcGeVector2d(3.5, 4.5));
  EXPECT_EQ(read.getType(), BEPlugin_ColumnHead::HEAD_AND_HAUNCH);

  // Version 1 has the head only; a newer one is reported and read as 2.
  for (unsigned version : {1u, 3u}) {
    SCOPED_TRACE(version);
    BinaryOutArchive old;
    framed(old, [&](BinaryOutArchive& o) {
      o & version & 0.5f & 1.0f & 2.0f & 3 & 0.0f;
      // The version 3 record uses the version 2 layout, since that is how load goes on reading it.
      if (version >= 2) o & 0.5f & 7.0f & 8.0f & 4 & 0.0f & 1u;
      o & 0x647a7efcu;
    });
    BEPlugin_ColumnHead r;
    // Haunch and type start with values that no record here contains, so the checks below show
    // that version 1 leaves them alone: the haunch stays (9, 9), where version 3 brings (7, 8).
    r.setHaunchDimensions(AcGeVector2d(9, 9));
    r.setType(BEPlugin_ColumnHead::HEAD_AND_HAUNCH);
    BinaryInArchive oldIn(old.data(), old.marker());
    EXPECT_TRUE(r.load(oldIn, 6));
    EXPECT_EQ(r.getHeadDimensions(), AcGeVector2d(1, 2));
    EXPECT_EQ(r.getHaunchDimensions(), version == 1 ? AcGeVector2d(9, 9) : AcGeVector2d(7, 8));
    EXPECT_EQ(r.getType(), version == 1 ? BEPlugin_ColumnHead::HEAD_AND_HAUNCH : BEPlugin_ColumnHead::HAUNCH_ONLY);
  }
  // Of the two versions only 3 raises this report.
  ASSERT_EQ(reports(L"version <= kVersion"), 1u);
  EXPECT_EQ(lastSourceFile(L"version <= kVersion"), "dorvane/dbx/bePoint");
  EXPECT_NE(AssertionRecorder::raised().front().messages.front().find(L"This program is not uptodate."),
            std::wstring::npos);

  BinaryOutArchive damaged;
  framed(damaged, [](BinaryOutArchive& o) { o & 1u & 0.5f & 1.0f & 2.0f & 3 & 0.0f & 0x99u; });
  BinaryInArchive damagedIn(damaged.data(), damaged.marker());
  EXPECT_FALSE(read.load(damagedIn, 6));
  EXPECT_EQ(reports(L"magic == kMagic"), 1u);
}

// Covers the key/value form, what an empty form resets and what it leaves, the plate thickness for
// each type, and the cross-section accessors that still work but report their use.
TEST_F(PointDataTest, ColumnHeadFormThicknessAndObsoleteCrossSection)
{
  BEPlugin_ColumnHead head;
  head.setHeadDimensions(AcGeVector2d(1.5, 2.5));
  head.setType(BEPlugin_ColumnHead::HAUNCH_ONLY);
  krv::tagZTB_GPT_HAU haunch = head.getHaunchData();
  // m_ns and the haunch thickness get values of their own so that the empty form loaded below can
  // be seen to leave them in place.
  haunch.m_ns = 4;
  haunch.thickness = 0.7f;
  head.setHaunchData(haunch);
  krv::KeyValueStorage kv;
  ASSERT_TRUE(head.save(kv));
  EXPECT_EQ(kv.getValue<bool>("spt/column_head/enabled", false), true);
  EXPECT_EQ(kv.getValue<double>("spt/column_head/dimensions/head/y", 0), 2.5);
  EXPECT_EQ(kv.getValue<int>("spt/column_head/geometry_type", 0), 1);
  EXPECT_EQ(kv.m_values->size(), 7u + 1);

  // An empty form: disabled, zero, head only; numbers and haunch thickness stay.
  ASSERT_TRUE(head.load(krv::KeyValueStorage()));
  EXPECT_FALSE(head.isEnabled());
  EXPECT_EQ(head.getHeadDimensions(), AcGeVector2d(0, 0));
  EXPECT_EQ(head.getType(), BEPlugin_ColumnHead::HEAD_ONLY);
  EXPECT_EQ(head.getHaunchData().m_ns, 4);
  EXPECT_EQ(head.getHaunchData().thickness, 0.7f);
  EXPECT_EQ(head.getHeadData().thickness, 0.0f);

  for (auto type : {BEPlugin_ColumnHead::HEAD_ONLY, BEPlugin_ColumnHead::HAUNCH_ONLY,
                    BEPlugin_ColumnHead::HEAD_AND_HAUNCH}) {
    head.setType(type);
    head.setPlateThickness(0.3);
    // The thickness is held as a float, so 0.3 comes back as about 0.30000001 and a comparison
    // with the double 0.3 would fail.
    EXPECT_EQ(head.getPlateThickness(), double(0.3f)) << type;
  }
  head.setCrossSection(12);
  EXPECT_EQ(head.getCrossSection(), 12u);
  EXPECT_EQ(head.getHeadData().m_ns, 12);
  // One report from setCrossSection and one from getCrossSection; both still act on the m_ns of
  // the head record.
  EXPECT_EQ(reports(L"0"), 2u);
}

namespace {

// A structural point at (1, 2, 0) with its local axes and a point-data plugin.
class PointDataDrawTest : public PointDataTest {
protected:
  void SetUp() override
  {
    PointDataTest::SetUp();
    plugindraw::setSystemKind(system, 0);
    // Switch 122 must be on for the point data to draw its column. With 116 off the section takes
    // the entity's own colour, with 116 on it takes colour 101.
    system.visSettings().setSwitch(122, 1);
    system.visSettings().setSwitch(116, 0);
    system.visSettings().setSize(5, 2.0);
    // The name given here returns as the ending of the spring layers, as in X012ISPR_VAVAZ.
    point.setNodDatabaseId(AcDbObjectId::kNull, L"VAVAZ");
    point.setColorIndex(3);
    data = boost::make_shared<BEPlugin_PointData>();
    point.addPlugin(data);
    // Done last, so that the report counts in the tests start at zero whatever the preparation
    // raised.
    AssertionRecorder::raised().clear();
  }
  // Each call draws into a new recorder, so a list holds one draw and not the sum of earlier ones.
  gi::DisplayList draw() { return plugindraw::drawPlugins(point, system); }

  krv::System system;
  KRV_BEPoint point{AcGePoint3d(1, 2, 0)};
  // Shared with the point: a change made through this pointer takes effect at the next draw.
  boost::shared_ptr<BEPlugin_PointData> data;
};

}  // namespace

// Type 1 is a rectangle from properties w and h, type 0 a circle from r. A missing dimension is
// reported and leaves the drawing empty.
TEST_F(PointDataDrawTest, TheColumnSectionFollowsTheGeometryType)
{
  data->setGeometryType(1);
  EXPECT_TRUE(draw().empty());
  EXPECT_EQ(reports(L"w && h"), 1u);

  data->setProperties().setValue<double>(BEPlugin_PointData::PropId_SptGeometryW, 0.4);
  data->setProperties().setValue<double>(BEPlugin_PointData::PropId_SptGeometryH, 0.2);
  const gi::DisplayList rectangle = draw();
  const auto lines = plugindraw::primitives<gi::Polyline>(rectangle);
  // The rectangle arrives as four separate sides, not as one closed polyline.
  ASSERT_EQ(lines.size(), 4u);
  // Local x (1, 0, 0), local y (0, -1, 0).
  EXPECT_TRUE(lines[0].points.front().isEqualTo(AcGePoint3d(0.8, 2.1, 0)));
  EXPECT_TRUE(lines[0].points.back().isEqualTo(AcGePoint3d(1.2, 2.1, 0)));
  // The last side ends where the first began. That corner is the point (1, 2) less half of w along
  // local x, 0.2, and less half of h along local y, 0.1; as local y points to -Y, this gives (0.8,
  // 2.1).
  EXPECT_TRUE(lines[3].points.back().isEqualTo(AcGePoint3d(0.8, 2.1, 0)));
  EXPECT_EQ(rectangle.front().traits.color, point.entityColor());

  data->setGeometryType(0);
  // The w and h set before do not help a circle, which needs r.
  EXPECT_TRUE(draw().empty());
  EXPECT_EQ(reports(L"r"), 1u);
  data->setProperties().setValue<double>(BEPlugin_PointData::PropId_SptGeometryR, 0.5);
  system.visSettings().setSwitch(116, 1);
  system.visSettings().setColour(101, krv::ColourRGBA(1, 0, 0));
  const gi::DisplayList circle = draw();
  const auto arcs = plugindraw::primitives<gi::Arc>(circle);
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_NEAR(arcs[0].major.length(), 0.5, 1e-12);
  EXPECT_TRUE(arcs[0].center.isEqualTo(AcGePoint3d(1, 2, 0)));
  EXPECT_EQ(circle.front().traits.color, krv::ColourRGBA(1, 0, 0).toEntityColor());
  EXPECT_EQ(circle.front().traits.fill, kAcGiFillNever);

  // The radius is still set, so the empty list is due to the switch alone.
  system.visSettings().setSwitch(122, 0);
  EXPECT_TRUE(draw().empty());
}

TEST_F(PointDataDrawTest, ColumnSpringsPerSystemKindOnTheirGroupLayers)
{
  std::vector<std::wstring> layers;
  // Stands in for the creation of layers: it notes each requested name and returns the layer's id
  // in the test database. An existing layer is looked up first, so that drawing again does not add
  // it twice.
  krv::CreateOrUpdateLayer::Fn fn = [&](const std::wstring& name, const krv::ColourRGBA&,
                                        krv::CreateOrUpdateLayer::UpdateMode) {
    layers.push_back(name);
    const AcDbObjectId existing = krv::be::getLayerIdFromName(db, name);
    return existing.isNull() ? addLayer(name.c_str(), false) : existing;
  };
  krv::CreateOrUpdateLayer::setCallback(fn);

  // Only the upper column vertical: reported, nothing drawn.
  krv::SPT::Column column;
  column.vertical = true;
  data->setUpperColumn(column);
  EXPECT_TRUE(draw().empty());
  EXPECT_EQ(reports(L"!m_upperColumn.vertical"), 1u);

  // A rotational lower column: one spiral about Z in a system of type 1,
  // two about X and Y in the others.
  data->setUpperColumn(krv::SPT::Column());
  column.vertical = false;
  column.rotational = true;
  data->setLowerColumn(column);
  data->setColumnRotationalGroup(12);
  // Comparing the number of polylines keeps the test independent of how many pieces one spiral is
  // made of.
  const std::size_t spatial = plugindraw::primitives<gi::Polyline>(draw()).size();
  plugindraw::setSystemKind(system, 10);
  const std::size_t planar = plugindraw::primitives<gi::Polyline>(draw()).size();
  ASSERT_GT(planar, 0u);
  EXPECT_EQ(spatial, 2 * planar);
  // The group number is padded to three digits: 12 gives X012, and 3 gives X003 further down.
  EXPECT_EQ(layers.back(), L"X012ISPR_VAVAZ");

  // A vertical lower column: a coil along gravity on the vertical group's layer.
  column.rotational = false;
  column.vertical = true;
  data->setLowerColumn(column);
  data->setColumnVerticalGroup(3);
  plugindraw::setSystemKind(system, 0);
  system.visSettings().setColour(1, krv::ColourRGBA(0, 1, 0));
  const gi::DisplayList coil = draw();
  ASSERT_FALSE(coil.empty());
  EXPECT_EQ(layers.back(), L"X003ISPR_VAVAZ");
  EXPECT_EQ(coil.front().traits.layer, krv::be::getLayerIdFromName(db, L"X003ISPR_VAVAZ"));
  EXPECT_EQ(coil.front().traits.color, krv::ColourRGBA(0, 1, 0).toEntityColor());
  // Starts at 0, the height of the point itself, so only graphics below the point can lower it.
  double lowest = 0;
  for (const auto& line : plugindraw::primitives<gi::Polyline>(coil))
    for (const AcGePoint3d& p : line.points) lowest = std::min(lowest, p.z);
  EXPECT_LT(lowest, -1.0);  // down along gravity, about the symbol length
}

// The head is outlined in the shape of the column, circles for type 0 and rectangles for type 1,
// and depends on the point data of the same element for that shape.
TEST_F(PointDataDrawTest, TheColumnHeadOutlinesAroundTheColumn)
{
  auto head = boost::make_shared<BEPlugin_ColumnHead>();
  head->setHeadDimensions(AcGeVector2d(2.0, 1.0));
  head->setHaunchDimensions(AcGeVector2d(3.0, 1.5));
  head->setType(BEPlugin_ColumnHead::HAUNCH_ONLY);
  point.addPlugin(head);
  data->setProperties().setValue<double>(BEPlugin_PointData::PropId_SptGeometryR, 0.5);
  data->setGeometryType(0);

  // Draws anew at each call and returns the radii in drawing order. The point data was added
  // before the head, so the column's circle comes first.
  auto headArcs = [&]() {
    std::vector<double> radii;
    for (const auto& arc : plugindraw::primitives<gi::Arc>(draw())) radii.push_back(arc.major.length());
    return radii;
  };
  std::vector<double> radii = headArcs();
  ASSERT_EQ(radii.size(), 2u);  // the column's, then the haunch's
  EXPECT_NEAR(radii[1], 1.5, 1e-6);
  head->setType(BEPlugin_ColumnHead::HEAD_AND_HAUNCH);
  EXPECT_EQ(headArcs().size(), 3u);

  data->setGeometryType(1);
  data->setProperties().setValue<double>(BEPlugin_PointData::PropId_SptGeometryW, 0.4);
  data->setProperties().setValue<double>(BEPlugin_PointData::PropId_SptGeometryH, 0.2);
  head->setType(BEPlugin_ColumnHead::HEAD_ONLY);
  const auto lines = plugindraw::primitives<gi::Polyline>(draw());
  // Four sides of the column, then four of the head, which is why index 4 is the head's first
  // side.
  ASSERT_EQ(lines.size(), 8u);
  // Half of the head's 2.0 by 1.0 taken from the point (1, 2): 1 - 1 = 0 in x and, as local y
  // points to -Y, 2 + 0.5 = 2.5 in y.
  EXPECT_TRUE(lines[4].points.front().isEqualTo(AcGePoint3d(0, 2.5, 0)));

  head->setEnabled(false);
  EXPECT_EQ(plugindraw::primitives<gi::Polyline>(draw()).size(), 4u);
  head->setEnabled(true);
  // With type 2 there is no column section, and the enabled head draws nothing either.
  data->setGeometryType(2);
  EXPECT_TRUE(draw().empty());

  // Without point data the head reports and draws nothing.
  point.detachPlugin(data.get());
  EXPECT_TRUE(draw().empty());
  EXPECT_EQ(reports(L"data"), 1u);
}
