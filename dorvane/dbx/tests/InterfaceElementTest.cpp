// Interface elements: the record's checks and equality, the plugin's list,
// its archive record and key/value form, and the offset edges it draws.
#include "CurveTestSupport.h"
#include "ReportSource.h"
#include "beCurve.h"
#include "bePluginInterfaceElement.h"
#include "bePoint.h"

#include "doc/doc.h"
#include "krv_draw.h"
#include "serarchives.h"

#include "gi/girecorder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <variant>

namespace {

using krv::be::BEPlugin_InterfaceElement;
using krv::be::InterfaceElement;
using krv::be::KRV_BECurve;
using krv::serialization::BinaryInArchive;
using krv::serialization::BinaryOutArchive;
using curvetest::assertionsNamed;

// Everything but the group number keeps its default, so the number serves to tell the records in a
// list apart.
InterfaceElement withGroup(int group)
{
  InterfaceElement e;
  e.setGroupNumber(group);
  return e;
}

// The plugin's record in its frame: the data block, version, count, the
// records, and the end word.
void writeRecord(BinaryOutArchive& out, unsigned int version, unsigned int count,
                 const std::vector<InterfaceElement>& records, unsigned int magic = BEPlugin_InterfaceElement::kMagic)
{
  // The count is written as given and need not match the records that follow, which lets a test
  // claim more than the record holds.
  out & 1u & 1u & true & krv::be::BEDataPlugin_Base::kMagic & version & count;
  // Nine fields per record, with the group first and the support width, 4.5, last. A reader that
  // skips or swaps a field would not end up with 4.5 there.
  for (const InterfaceElement& r : records) out & r.getGroupNumber() & 5 & 1 & 4u & 3 & 1.5 & 2.5 & 3.5 & 4.5;
  out & magic & krv::elem::ElementBase::IPlugin::kMagic;
}

class InterfaceElementTest : public BaseDbTest {
protected:
  static void SetUpTestSuite() { curvetest::startModule(); }
  void SetUp() override
  {
    BaseDbTest::SetUp();
    plat::messageSink().clear();
  }
  void TearDown() override
  {
    while (plat::messageSink().pendingAnswers() > 0) plat::messageSink().post(plat::MessageKind::Dialog, L"");
    // The loop above uses up answers a test has queued but not consumed by posting dialogs;
    // clearing afterwards removes those dialogs as well.
    plat::messageSink().clear();
    BaseDbTest::TearDown();
  }
};

TEST_F(InterfaceElementTest, DefaultsAndSetterChecks)
{
  InterfaceElement e;
  EXPECT_EQ(e.getGroupNumber(), 0);
  EXPECT_EQ(e.getInterfaceSide(), 7);
  EXPECT_EQ(e.getBeddingType(), 2);
  EXPECT_EQ(e.getKinematicConstraint(), 0u);
  EXPECT_EQ(e.getBedingMaterialNumber(), 0);
  EXPECT_EQ(e.getAxialBeddingValue(), 10000.0);
  EXPECT_EQ(e.getLateralBeddingValue(), 0.0);
  EXPECT_EQ(e.getDistance(), 0.0);
  EXPECT_EQ(e.getSupportWidth(), 1.0);

  // Group numbers are forced into 0 to 999: 1200 becomes 999 and -5 becomes 0, with a report for
  // each.
  e.setGroupNumber(1200);
  EXPECT_EQ(e.getGroupNumber(), 999);
  e.setGroupNumber(-5);
  EXPECT_EQ(e.getGroupNumber(), 0);
  EXPECT_EQ(assertionsNamed(L"0 <= nr && nr <= MAX_GROUP_NR"), 2u);
  EXPECT_EQ(lastSourceFile(L"0 <= nr && nr <= MAX_GROUP_NR"), "dorvane/dbx/plugins/InterfaceElement");
  // A negative value within the tolerance of zero passes without a report, so rounding noise is
  // accepted.
  e.setAxialBeddingValue(-1e-11);
  EXPECT_EQ(assertionsNamed(L"EQUAL(val, 0.0, GL_EPS) || val > 0.0"), 0u);
  // Unlike the group number, a bad bedding value is reported but stored unchanged. The material
  // number below is treated the same way.
  e.setAxialBeddingValue(-0.1);
  EXPECT_EQ(e.getAxialBeddingValue(), -0.1);
  EXPECT_EQ(assertionsNamed(L"EQUAL(val, 0.0, GL_EPS) || val > 0.0"), 1u);
  e.setSupportWidth(-1.0);
  EXPECT_EQ(assertionsNamed(L"EQUAL(width, 0.0, GL_EPS) || width > 0.0"), 1u);
  e.setBeddingMaterialNumber(-2);
  EXPECT_EQ(e.getBedingMaterialNumber(), -2);
  EXPECT_EQ(assertionsNamed(L"nr > 0 || nr == kMaterialFromSAR"), 1u);
}

TEST_F(InterfaceElementTest, EqualityTakesTheDoublesWithinTheTolerance)
{
  // The tolerance grows with the size of the values: around 10000 a difference of 1e-8 still
  // counts as equal, while next to 0 even 1e-9 does not and only 1e-10 does.
  struct Case {
    double a, b;
    bool equal;
  } cases[] = {{10000.0, 10000.00000001, true}, {10000.0, 10000.0000001, false}, {0.0, 1e-9, false},
               {0.0, 1e-10, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.b);
    InterfaceElement a, b;
    a.setLateralBeddingValue(c.a);
    b.setLateralBeddingValue(c.b);
    EXPECT_EQ(a == b, c.equal);
  }
  InterfaceElement a, b;
  b.setKinematicConstraint(1);
  EXPECT_FALSE(a == b);
}

TEST_F(InterfaceElementTest, ListOperationsAndTheirRange)
{
  BEPlugin_InterfaceElement plugin;
  for (int g : {1, 2, 3}) plugin.add(withGroup(g));
  // The last record moves into the gap, so {1, 2, 3} becomes {3, 2} and not {2, 3}. An index noted
  // before a removal may name another record afterwards.
  plugin.removeAt(0);
  ASSERT_EQ(plugin.size(), 2u);
  EXPECT_EQ(plugin.at(0).getGroupNumber(), 3);
  EXPECT_EQ(plugin.at(1).getGroupNumber(), 2);

  plugin.setAt(1, withGroup(9));
  EXPECT_EQ(plugin.at(1).getGroupNumber(), 9);
  // Index 2 equals the size and is already out of range. setAt and removeAt report and change
  // nothing, whereas at reports and throws, which makes three reports in all.
  plugin.setAt(2, withGroup(8));
  plugin.removeAt(5);
  EXPECT_EQ(plugin.size(), 2u);
  EXPECT_THROW(plugin.at(2), std::out_of_range);
  EXPECT_EQ(assertionsNamed(L"ok"), 3u);
  plugin.clear();
  EXPECT_EQ(plugin.size(), 0u);
}

TEST_F(InterfaceElementTest, RecordRoundTripsAndReadsNewerVersionsAllTheSame)
{
  BEPlugin_InterfaceElement empty;
  BinaryOutArchive out;
  ASSERT_TRUE(empty.save(out));
  BinaryOutArchive expected;
  writeRecord(expected, 1, 0, {});
  ASSERT_EQ(out.marker(), expected.marker());
  // Compares with bytes put together by hand, so a change to the layout shows even if save and
  // load still agree with each other.
  EXPECT_EQ(std::memcmp(out.data(), expected.data(), out.marker()), 0);

  BEPlugin_InterfaceElement written;
  InterfaceElement e;
  e.setGroupNumber(4);
  // Values away from the defaults in several fields, so a field lost on the way would break the
  // equality below.
  e.setInterfaceSide(6);
  e.setDistance(0.25);
  written.add(e);
  written.add(withGroup(5));
  BinaryOutArchive full;
  ASSERT_TRUE(written.save(full));
  BEPlugin_InterfaceElement read;
  BinaryInArchive in(full.data(), full.marker());
  ASSERT_TRUE(read.load(in, 1));
  ASSERT_EQ(read.size(), 2u);
  EXPECT_TRUE(read.at(0) == e);
  EXPECT_TRUE(read.at(1) == withGroup(5));

  BinaryOutArchive newer;
  writeRecord(newer, 2, 1, {withGroup(7)});
  BEPlugin_InterfaceElement fromNewer;
  BinaryInArchive newerIn(newer.data(), newer.marker());
  // Version 2 is read like version 1, with one report and one message to the user; every field
  // still arrives.
  EXPECT_TRUE(fromNewer.load(newerIn, 1));
  ASSERT_EQ(fromNewer.size(), 1u);
  EXPECT_EQ(fromNewer.at(0).getGroupNumber(), 7);
  EXPECT_EQ(fromNewer.at(0).getSupportWidth(), 4.5);
  EXPECT_EQ(assertionsNamed(L"version <= kVersion"), 1u);
  EXPECT_EQ(curvetest::messagesShown(), 1u);
}

TEST_F(InterfaceElementTest, DamagedRecordsFailTheRead)
{
  // A wrong end word: the records read stay.
  BinaryOutArchive wrongEnd;
  writeRecord(wrongEnd, 1, 1, {withGroup(7)}, 0x12345678u);
  BEPlugin_InterfaceElement kept;
  BinaryInArchive in(wrongEnd.data(), wrongEnd.marker());
  // The end word is checked after the records, so load returns false although one record has
  // already been taken in. Callers must go by the result, not by the size.
  EXPECT_FALSE(kept.load(in, 1));
  EXPECT_EQ(kept.size(), 1u);
  EXPECT_EQ(assertionsNamed(L"magic == kMagic"), 1u);

  // A count beyond what the record holds sizes nothing.
  BinaryOutArchive huge;
  writeRecord(huge, 1, 0xffffffffu, {withGroup(7)});
  BEPlugin_InterfaceElement none;
  BinaryInArchive hugeIn(huge.data(), huge.marker());
  // The count is measured against the data left before any record is read. Trusting it would mean
  // making room for over four billion records.
  EXPECT_FALSE(none.load(hugeIn, 1));
  EXPECT_EQ(none.size(), 0u);
  EXPECT_EQ(assertionsNamed(L"count fits the record"), 1u);
}

TEST_F(InterfaceElementTest, KeyValueFormIsWrittenButNotTakenBack)
{
  BEPlugin_InterfaceElement plugin;
  krv::KeyValueStorage emptyForm;
  ASSERT_TRUE(plugin.save(emptyForm));
  // Beside the frame's own version entry.
  EXPECT_EQ(emptyForm.m_values->size(), 2u);
  EXPECT_EQ(emptyForm.m_values->count("iplugin/version"), 1u);
  EXPECT_EQ(emptyForm.getValue<int>("sln/interface_element/size", -1), 0);

  InterfaceElement e;
  e.setGroupNumber(12);
  e.setKinematicConstraint(3);
  plugin.add(withGroup(1));
  plugin.add(e);
  krv::KeyValueStorage kv;
  ASSERT_TRUE(plugin.save(kv));
  EXPECT_EQ(kv.getValue<int>("sln/interface_element/size", -1), 2);
  // Records are numbered from 0 in the keys, so the second one added is found under 1.
  EXPECT_EQ(kv.getValue<int>("sln/interface_element/1/group", -1), 12);
  EXPECT_EQ(kv.getValue<int>("sln/interface_element/1/constraint", -1), 3);
  EXPECT_EQ(kv.getValue<double>("sln/interface_element/1/support_width", -1.0), 1.0);

  InterfaceElement back;
  // The prefix carries its closing slash, since onLoad puts the field names straight after it.
  ASSERT_TRUE(back.onLoad(kv, "sln/interface_element/1/"));
  EXPECT_TRUE(back == e);
  kv.m_values->erase("sln/interface_element/1/support_width");
  kv.m_values->erase("sln/interface_element/1/axial_bedding_value");
  ASSERT_TRUE(back.onLoad(kv, "sln/interface_element/1/"));
  // A missing key gives 0.0, not the default of a new record, which would be 1.0 here and 10000.0
  // for the axial value.
  EXPECT_EQ(back.getSupportWidth(), 0.0);
  EXPECT_EQ(back.getAxialBeddingValue(), 0.0);

  BEPlugin_InterfaceElement other;
  // kv still names a size of 2, yet the plugin stays empty and load returns true. Success here
  // does not mean that records were read.
  EXPECT_TRUE(other.load(kv));
  EXPECT_EQ(other.size(), 0u);
}

// The y of every polyline drawn for a line along x with normal +y.
std::vector<double> edgesDrawn(krv::System& system, int side, int beddingType)
{
  KRV_BECurve line;
  line.appendSegment(curvetest::lineSegment(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)), 0);
  // The line runs along y = 0, so the sign of a drawn y tells the side: positive lies on the side
  // the normal points to.
  line.setNormal(AcGeVector3d(0, 1, 0));
  auto plugin = BEPlugin_InterfaceElement::createPlugin();
  line.addPlugin(plugin);
  InterfaceElement e;
  e.setInterfaceSide(side);
  e.setBeddingType(beddingType);
  // The record is added after the plugin went to the line; both refer to the same object, so the
  // line draws it.
  static_cast<BEPlugin_InterfaceElement&>(*plugin).add(e);
  plat::gi::Recorder rec;
  krv::AcadWorldDraw draw(rec.worldDraw());
  line.triggerOnWorldDraw(draw, system);
  std::vector<double> ys;
  for (const auto& entry : rec.displayList()) {
    if (const auto* poly = std::get_if<plat::gi::Polyline>(&entry.primitive)) {
      // Each edge runs parallel to the line, so its first point is enough to give the offset.
      ys.push_back(poly->points.front().y);
      // Bedding type 1 takes the red of colour 108, whose component 2 comes out as 255; the other
      // types take colour 107, which has no red.
      EXPECT_EQ(entry.traits.color.red(), beddingType == 1 ? 255 : 0);
    }
  }
  return ys;
}

TEST_F(InterfaceElementTest, EdgesAreDrawnOnTheChosenSides)
{
  krv::System system;
  system.visSettings().setSize(101, 0.5);
  system.visSettings().setColour(107, krv::ColourRGBA(0, 0, 1));
  system.visSettings().setColour(108, krv::ColourRGBA(2, 0, 0));
  system.visSettings().setSwitch(120, 1);
  system.visSettings().setSwitch(6, 1);
  // Side 5 draws the edge towards the normal, 6 the opposite one, 7 both with the normal side
  // first, and 0 none. The order counts, as the values are compared by index.
  struct Case {
    int side;
    int beddingType;
    std::vector<double> ys;
  } cases[] = {{5, 2, {0.5}}, {6, 0, {-0.5}}, {7, 2, {0.5, -0.5}}, {0, 2, {}}, {7, 1, {0.5, -0.5}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side * 10 + c.beddingType);
    const std::vector<double> ys = edgesDrawn(system, c.side, c.beddingType);
    ASSERT_EQ(ys.size(), c.ys.size());
    for (size_t i = 0; i < ys.size(); ++i) EXPECT_NEAR(ys[i], c.ys[i], 1e-9);
  }
  // Bedding type 1 follows switch 6 only, the others switch 120.
  system.visSettings().setSwitch(6, 0);
  // Switch 120 is still on at this point, so the empty result shows that type 1 does not fall back
  // on it.
  EXPECT_TRUE(edgesDrawn(system, 7, 1).empty());
  EXPECT_EQ(edgesDrawn(system, 7, 2).size(), 2u);
  system.visSettings().setSwitch(120, 0);
  system.visSettings().setSwitch(6, 1);
  EXPECT_EQ(edgesDrawn(system, 7, 1).size(), 2u);
  EXPECT_TRUE(edgesDrawn(system, 7, 0).empty());

  // On an element that is no line nothing is drawn.
  krv::be::KRV_BEPoint point;
  auto plugin = BEPlugin_InterfaceElement::createPlugin();
  point.addPlugin(plugin);
  // A record is added so that the empty drawing is due to the kind of element and not to an empty
  // list.
  static_cast<BEPlugin_InterfaceElement&>(*plugin).add(InterfaceElement());
  plat::gi::Recorder rec;
  krv::AcadWorldDraw draw(rec.worldDraw());
  point.triggerOnWorldDraw(draw, system);
  EXPECT_TRUE(rec.displayList().empty());
  EXPECT_EQ(assertionsNamed(L"false"), 1u);
}

}  // namespace
