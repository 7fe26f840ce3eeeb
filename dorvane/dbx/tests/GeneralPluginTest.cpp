// The general plugin of the structural elements: its block after the base
// record, the labels of points and lines, and the element's coordinate system.
#include "AssertionRecorder.h"
#include "ReportSource.h"
#include "CurveTestSupport.h"
#include "beArea.h"
#include "beCurve.h"
#include "bePluginBeam.h"
#include "bePluginGeneral.h"
#include "bePoint.h"

#include "doc/doc.h"
#include "krv_draw.h"
#include "serarchives.h"

#include "gi/girecorder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <variant>

namespace {

using krv::be::BEPlugin_Beam;
using krv::be::BEPlugin_General;
using krv::be::KRV_BEArea;
using krv::be::KRV_BECurve;
using krv::be::KRV_BEPoint;
using krv::elem::ElementBase;
using krv::serialization::BinaryInArchive;
using krv::serialization::BinaryOutArchive;

// Checks the general plugin of points, lines and areas in three respects: its binary record, the
// label it draws and the coordinate system it takes from its owner. Records are written by hand
// field by field, so that versions and markers can be varied. Labels come from a plugin made by
// the registry, filled from key-value storage and drawn through its element into a fresh recorder.
// The expected label positions depend on the text height set in the fixture.
size_t reports(const wchar_t* expression)
{
  size_t n = 0;
  for (const RecordedAssertion& a : AssertionRecorder::raised())
    if (a.expression == expression) ++n;
  return n;
}

// The base record of version 1 (name, number, an empty GUID block, offset)
// or 4, then, unless absent, this class's block.
void writeGeneralRecord(BinaryOutArchive& out, unsigned int baseVersion, int blockVersion, unsigned int magic)
{
  out & 1u & baseVersion & std::wstring(L"Wall") & 12u;
  unsigned char guid[16] = {};
  if (baseVersion == 1)
    out & krv::serialization::VoidPtrData{guid, sizeof guid};
  else
    out & std::string("bim");
  out & 1.0 & 2.0 & 3.0 & krv::elem::Plugin_General::kMagic;
  // A negative block version leaves the block out altogether, which gives a record that holds only
  // the base fields.
  if (blockVersion >= 0)
    out & static_cast<unsigned int>(blockVersion) & magic;
  // The closing marker follows the block. Without a block it comes directly after the base
  // record's marker.
  out & ElementBase::IPlugin::kMagic;
}

// The plugin is attached before it is loaded. The returned pointer does not own it, so use it only
// while the element lives.
BEPlugin_General* generalOn(ElementBase& element, const std::wstring& name, int number)
{
  auto plugin = krv::elem::ElementPluginRegistry::create("krv.se.general");
  auto* general = dynamic_cast<BEPlugin_General*>(plugin.get());
  EXPECT_TRUE(general);
  element.addPlugin(plugin);
  krv::KeyValueStorage kv;
  kv.put("general/name", name);
  kv.put("general/number", number);
  EXPECT_TRUE(general->load(kv));
  return general;
}

// Returns copies of the texts, so the result stays valid after the recorder is gone.
std::vector<plat::gi::Text> texts(const plat::gi::Recorder& rec)
{
  std::vector<plat::gi::Text> found;
  for (const auto& entry : rec.displayList())
    if (const auto* text = std::get_if<plat::gi::Text>(&entry.primitive))
      found.push_back(*text);
  return found;
}

// The facade hangs a text below the position it is given (top left): that
// position is the base line's start raised by the text height (2).
AcGePoint3d placed(const plat::gi::Text& text)
{
  // The 2.0 must match the text height set in SetUp. The axis is normalised first because its
  // length is not relied on.
  return text.position + text.yAxis.normal() * 2.0;
}

// The outline of a square of side 10 from the origin.
void squareOf10(KRV_BEArea& area)
{
  const AcGePoint3d corners[] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
  // For i = 3 the index wraps to corner 0, and this last side closes the square. A failed
  // assertion leaves only this helper, not the test that called it.
  for (int i = 0; i < 4; ++i)
    ASSERT_TRUE(area.appendSegment(curvetest::lineSegment(corners[i], corners[(i + 1) % 4]),
                                   krv::geom::KRV_SegmentedCurve::AF_ALLOW_CLOSED));
}

// A drawing of its own per test: version notices are counted per drawing.
class GeneralPluginTest : public BaseDbTest {
protected:
  static void SetUpTestSuite() { curvetest::startModule(); }
  void SetUp() override
  {
    BaseDbTest::SetUp();
    plat::messageSink().clear();
    // Switches 101, 102 and 103 turn on the labels of points, lines and areas in that order; the
    // tests turn them off one at a time.
    system.visSettings().setSwitchRange(101, 103, 1);
    // The expected offsets come from this height: 0.3 * 2 = 0.6 beside a line, and 5 + 2 = 7 for
    // the area label.
    system.visSettings().setSize(4, 2.0);
  }
  // Answers still queued are used up by posting empty dialogs before the sink is cleared, so none
  // is left to answer a dialog of the next test.
  void TearDown() override
  {
    while (plat::messageSink().pendingAnswers() > 0) plat::messageSink().post(plat::MessageKind::Dialog, L"");
    plat::messageSink().clear();
    BaseDbTest::TearDown();
  }

  // Each call has its own recorder and runs only the world pass, so the result holds the labels of
  // this one draw.
  std::vector<plat::gi::Text> drawLabel(ElementBase& element)
  {
    plat::gi::Recorder rec;
    krv::AcadWorldDraw draw(rec.worldDraw());
    element.triggerOnWorldDraw(draw, system);
    return texts(rec);
  }

  krv::System system;
};

TEST_F(GeneralPluginTest, RecordsWithAndWithoutTheBlock)
{
  // A base record of version 1 without the block must load as well as version 4 with it. A newer
  // block version and a wrong marker are refused, each with its own assertion.
  struct Case {
    unsigned int baseVersion;
    int blockVersion;
    unsigned int magic;
    bool loads;
    const wchar_t* report;
  } cases[] = {{4, 1, BEPlugin_General::kMagic, true, nullptr},
               {1, -1, 0, true, nullptr},
               {4, 2, BEPlugin_General::kMagic, false, L"version <= kVersion"},
               {4, 1, 0x12345678u, false, L"magic == kMagic"}};
  for (const Case& c : cases) {
    // The trace shows ten times the base version plus the block version: 42 is base 4 with block
    // 2, and 9 is base 1 without a block.
    SCOPED_TRACE(c.baseVersion * 10 + c.blockVersion);
    AssertionRecorder::raised().clear();
    BinaryOutArchive out;
    writeGeneralRecord(out, c.baseVersion, c.blockVersion, c.magic);
    BEPlugin_General read;
    BinaryInArchive in(out.data(), out.marker());
    EXPECT_EQ(read.load(in, 1), c.loads);
    // Name and number are checked for the refused records too, because the base part is read
    // before the block is rejected.
    EXPECT_EQ(read.getName(), L"Wall");
    EXPECT_EQ(read.getNumber(), 12u);
    if (c.report) {
      EXPECT_EQ(reports(c.report), 1u);
      EXPECT_EQ(lastSourceFile(c.report), "dorvane/dbx/plugins/General");
    } else {
      EXPECT_TRUE(AssertionRecorder::raised().empty());
    }
  }

  // Written back: the base at its version, then version 1 and the marker.
  BEPlugin_General general;
  BinaryOutArchive out;
  ASSERT_TRUE(general.save(out));
  BinaryOutArchive base;
  krv::elem::Plugin_General plain;
  ASSERT_TRUE(plain.save(base));
  ASSERT_EQ(out.marker(), base.marker() + 8);
  // The block sits before the closing marker, so it starts 4 bytes before the base record's
  // length. If the base takes 100 bytes, the full record takes 108: version at 96, block marker at
  // 100, closing marker at 104.
  const unsigned int* tail = reinterpret_cast<const unsigned int*>(out.data() + base.marker() - 4);
  EXPECT_EQ(tail[0], 1u);
  EXPECT_EQ(tail[1], BEPlugin_General::kMagic);
}

TEST_F(GeneralPluginTest, PointLabelsJoinNameAndNumber)
{
  // The number 0 counts as no number and prints no brackets. With an empty name as well, no text
  // is drawn at all.
  struct Case {
    const wchar_t* name;
    int number;
    const wchar_t* label;
  } cases[] = {{L"Wall", 12, L"Wall (12)"}, {L"", 12, L"(12)"}, {L"Wall", 0, L"Wall"}, {L"", 0, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label ? c.label : L"none");
    KRV_BEPoint point(AcGePoint3d(1, 2, 3));
    BEPlugin_General* general = generalOn(point, c.name, c.number);
    // The offset lifts the label from the point (1, 2, 3) to (1, 2, 4).
    general->setTextAttachmentOffset(AcGeVector3d(0, 0, 1));
    const std::vector<plat::gi::Text> drawn = drawLabel(point);
    if (!c.label) {
      EXPECT_TRUE(drawn.empty());
      continue;
    }
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].text, c.label);
    EXPECT_TRUE(placed(drawn[0]).isEqualTo(AcGePoint3d(1, 2, 4))) << placed(drawn[0]).z;
    EXPECT_TRUE(drawn[0].normal.normal().isEqualTo(-point.getLocalZ()));
    EXPECT_TRUE(drawn[0].xAxis.normal().isEqualTo(point.getLocalX()));
  }

  KRV_BEPoint point(AcGePoint3d(1, 2, 3));
  generalOn(point, L"Wall", 12);
  // Name and number are both set here, so only the switch can keep the label away.
  system.visSettings().setSwitch(101, 0);
  EXPECT_TRUE(drawLabel(point).empty());
}

TEST_F(GeneralPluginTest, LineLabelsShowTheBeamsCrossSections)
{
  // Equal first and last cross sections print one number, LC 5, and different ones a range, LC 5 -
  // 7. A beam of type -1 adds nothing to the label. Type -2 belongs to this test only and means
  // that no beam is attached.
  struct Case {
    const wchar_t* name;
    int number;
    int beamType;  // no beam below -1
    unsigned int csEnd;
    const wchar_t* label;
  } cases[] = {{L"B1", 3, 2, 5, L"B1 (3) LC 5"},
               {L"B1", 3, 2, 7, L"B1 (3) LC 5 - 7"},
               {L"B1", 3, -1, 7, L"B1 (3)"},
               {L"", 0, -2, 5, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label ? c.label : L"none");
    KRV_BECurve line;
    curvetest::twoLines(line);
    generalOn(line, c.name, c.number);
    if (c.beamType >= -1) {
      auto beam = BEPlugin_Beam::createPlugin();
      line.addPlugin(beam);
      static_cast<BEPlugin_Beam&>(*beam).setType(c.beamType);
      static_cast<BEPlugin_Beam&>(*beam).setCrossSections(5, c.csEnd);
    }
    const std::vector<plat::gi::Text> drawn = drawLabel(line);
    if (!c.label) {
      EXPECT_TRUE(drawn.empty());
      continue;
    }
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].text, c.label);
    // Midway along the first segment's 7.5, moved 0.3 h off the line.
    EXPECT_TRUE(placed(drawn[0]).isEqualTo(AcGePoint3d(7.5, 0.6, 0))) << placed(drawn[0]).y;
    EXPECT_TRUE(drawn[0].xAxis.normal().isEqualTo(AcGeVector3d::kXAxis));
  }

  KRV_BECurve line;
  curvetest::twoLines(line);
  generalOn(line, L"B1", 3);
  system.visSettings().setSwitch(102, 0);
  EXPECT_TRUE(drawLabel(line).empty());
}

TEST_F(GeneralPluginTest, AreaLabelsStandBesideTheCoordinateSystemOrigin)
{
  KRV_BEArea area;
  squareOf10(area);
  // Turning the local x axis to world y separates two effects: the text runs along local x, while
  // its shift from the centre goes along world x.
  area.setLocalX(AcGeVector3d::kYAxis);
  generalOn(area, L"S1", 0)->setTextAttachmentOffset(AcGeVector3d(0, 0, 1));
  const std::vector<plat::gi::Text> drawn = drawLabel(area);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].text, L"S1");
  // The centre (5, 5) raised by the offset, then h along the world x axis.
  EXPECT_TRUE(placed(drawn[0]).isEqualTo(AcGePoint3d(7, 5, 1))) << placed(drawn[0]).x << placed(drawn[0]).y;
  EXPECT_TRUE(drawn[0].xAxis.normal().isEqualTo(AcGeVector3d::kYAxis));
  // Either sign of the normal is accepted here, unlike for the point labels.
  EXPECT_TRUE(drawn[0].normal.normal().isParallelTo(AcGeVector3d::kZAxis));

  system.visSettings().setSwitch(103, 0);
  EXPECT_TRUE(drawLabel(area).empty());
}

TEST_F(GeneralPluginTest, CoordinateSystemFollowsTheOwner)
{
  KRV_BECurve line;
  ASSERT_TRUE(line.appendSegment(curvetest::lineSegment(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)), 0));
  // With the normal pointing down, y follows as z cross x: (0, 0, -1) x (1, 0, 0) = (0, -1, 0),
  // which keeps the system right-handed.
  line.setNormal(AcGeVector3d(0, 0, -1));
  BEPlugin_General* general = generalOn(line, L"", 0);
  const boost::optional<AcGeMatrix3d> cs = general->getCoordinateSystem();
  ASSERT_TRUE(cs);
  AcGePoint3d origin;
  AcGeVector3d x, y, z;
  cs->getCoordSystem(origin, x, y, z);
  EXPECT_TRUE(origin.isEqualTo(AcGePoint3d(0, 0, 0)));
  EXPECT_TRUE(x.isEqualTo(AcGeVector3d(1, 0, 0)));
  EXPECT_TRUE(y.isEqualTo(AcGeVector3d(0, -1, 0)));
  EXPECT_TRUE(z.isEqualTo(AcGeVector3d(0, 0, -1)));

  KRV_BEPoint point;
  // A quarter turn about z, so a plugin that returned the identity instead of the point's own
  // transform would fail.
  point.setCoordSystem(AcGeVector3d(0, 1, 0), AcGeVector3d(-1, 0, 0), AcGeVector3d(0, 0, 1));
  BEPlugin_General* onPoint = generalOn(point, L"", 0);
  ASSERT_TRUE(onPoint->getCoordinateSystem());
  EXPECT_TRUE(onPoint->getCoordinateSystem()->isEqualTo(point.getXform()));

  KRV_BEArea area;
  // Local x becomes world y and local z becomes world x, so the area's system also differs from
  // the world system.
  area.setLocalXZ(AcGeVector3d::kYAxis, AcGeVector3d::kXAxis);
  BEPlugin_General* onArea = generalOn(area, L"", 0);
  ASSERT_TRUE(onArea->getCoordinateSystem());
  EXPECT_TRUE(onArea->getCoordinateSystem()->isEqualTo(area.getXform()));

  // A plugin without an owner has no system to follow and returns an empty optional, so callers
  // must test the result before using it.
  BEPlugin_General loose;
  EXPECT_FALSE(loose.getCoordinateSystem());
}

}  // namespace
