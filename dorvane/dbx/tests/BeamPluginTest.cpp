// The beam plugin: its record in every version, the key/value form with the
// hinge codes, and what it does at the two drawing moments.
#include "AssertionRecorder.h"
#include "ReportSource.h"
#include "CurveTestSupport.h"
#include "beCurve.h"
#include "bePluginBeam.h"

#include "doc/doc.h"
#include "krv_draw.h"
#include "serarchives.h"

#include "ap/messagesink.h"
#include "gi/girecorder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using krv::be::BEPlugin_Beam;
using krv::be::KRV_BECurve;
using krv::elem::ElementBase;
using krv::serialization::BinaryInArchive;
using krv::serialization::BinaryOutArchive;

// Matches the stringized condition exactly, so the text a test passes must equal the asserted
// expression character for character; rewording a condition in the plugin turns the count to 0
// here.
size_t reports(const wchar_t* expression)
{
  size_t n = 0;
  for (const RecordedAssertion& a : AssertionRecorder::raised())
    if (a.expression == expression) ++n;
  return n;
}

// The values differ from one another, so a reader that swaps two fields or skips one word shows up
// in the tests that load these defaults.
struct OldFields {
  unsigned int material = 3, csStart = 5, csEnd = 7, bore = 9, type = 4;
};

// A beam record of the given version in its frame, laid out as that version
// stored it: dropped word 0xdead in versions 2 and 3.
void writeBeamRecord(BinaryOutArchive& out, unsigned int version, const OldFields& f,
                     unsigned int magic = BEPlugin_Beam::kMagic)
{
  // This prefix is the same for every version; the beam's own version word comes after it, and the
  // layout starts to differ only behind the cross sections.
  out & 1u & 1u & true & krv::be::BEDataPlugin_Base::kMagic;
  out & version & f.material & f.csStart & f.csEnd;
  // The order of these conditions is the layout. Version 3 stores 3, 5, 7, 0xdead, 4; version 4
  // stores 3, 5, 7, 4; version 5 stores 3, 5, 7, 9, 4. Version 0 ends after the end cross section.
  if (version >= 5) out & f.bore;
  if (version == 2 || version == 3) out & 0xdeadu;
  if (version >= 3) out & f.type;
  // The beam's end marker can be replaced by the caller while the frame's marker behind it stays
  // right, so a test can damage exactly one of them.
  out & magic & ElementBase::IPlugin::kMagic;
}

// A drawing of its own per test: version notices are counted per drawing.
class BeamPluginTest : public BaseDbTest {
protected:
  // The line's runtime class is known to the host only after the start-up.
  static void SetUpTestSuite() { curvetest::startModule(); }
  void SetUp() override
  {
    BaseDbTest::SetUp();
    // Cleared after the base set-up, so that a test starts with an empty sink whatever the set-up
    // has posted.
    plat::messageSink().clear();
  }
  void TearDown() override
  {
    // The hooks are static and the tests fill them with lambdas that capture locals by reference.
    // One left set would be called in a later test with references to variables that no longer
    // exist.
    BEPlugin_Beam::s_fnCreateSolid.clear();
    BEPlugin_Beam::s_fnWorldDraw.clear();
    while (plat::messageSink().pendingAnswers() > 0) plat::messageSink().post(plat::MessageKind::Dialog, L"");
    // Must come after the loop that uses up queued answers, because that loop posts messages of
    // its own.
    plat::messageSink().clear();
    BaseDbTest::TearDown();
  }

  // A line with a beam of type 4 and cross sections 1 and 2.
  BEPlugin_Beam* beamOn(KRV_BECurve& line)
  {
    // Created by id through the registry, so the tests that use this helper depend on the beam
    // being registered under that name. The pointer returned is not an owning one: it is good as
    // long as the line keeps the plugin.
    auto plugin = krv::elem::ElementPluginRegistry::create("krv.se.line.beam");
    auto* beam = dynamic_cast<BEPlugin_Beam*>(plugin.get());
    EXPECT_TRUE(beam);
    line.addPlugin(plugin);
    beam->setType(4);
    beam->setCrossSections(1, 2);
    return beam;
  }

};

// Compares the saved bytes with a record built by hand, then loads the same bytes again. A change
// that is made alike in save and load would pass the second half but not the first.
TEST_F(BeamPluginTest, RecordIsTheBlockThenTheFieldsAndTypeMinusOneSurvives)
{
  BEPlugin_Beam written;
  EXPECT_EQ(written.getType(), -1);
  EXPECT_EQ(written.pluginId(), "krv.se.line.beam");
  written.setMaterial(3);
  written.setCrossSections(5, 7);
  written.setBoreProfile(9);
  BinaryOutArchive out;
  ASSERT_TRUE(written.save(out));
  BinaryOutArchive expected;
  OldFields f;
  // The type is an int filed as an unsigned word: -1 goes out as 0xffffffff and has to come back
  // as -1, not as a large number or as the default 0 of older records.
  f.type = 0xffffffffu;
  writeBeamRecord(expected, 5, f);
  // The sizes have to agree before the bytes are compared, or memcmp could run past the end of the
  // shorter buffer.
  ASSERT_EQ(out.marker(), expected.marker());
  EXPECT_EQ(std::memcmp(out.data(), expected.data(), out.marker()), 0);

  BEPlugin_Beam read;
  BinaryInArchive in(out.data(), out.marker());
  ASSERT_TRUE(read.load(in, 1));
  EXPECT_EQ(read.getType(), -1);
  EXPECT_EQ(read.getMaterial(), 3u);
  EXPECT_EQ(read.getStartCrossSection(), 5u);
  EXPECT_EQ(read.getEndCrossSection(), 7u);
  EXPECT_EQ(read.getBoreProfile(), 9u);
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

TEST_F(BeamPluginTest, OlderVersionsReadTheirOwnLayout)
{
  // Each row holds what must come out when type 4 and bore 9 are offered. Versions 0 and 2 have no
  // type word, so the type reads as 0; versions 3 and 4 have the type but no bore; version 5 has
  // both.
  struct Case {
    unsigned int version;
    int type;
    unsigned int bore;
  } cases[] = {{0, 0, 0}, {2, 0, 0}, {3, 4, 0}, {4, 4, 0}, {5, 4, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    BinaryOutArchive out;
    writeBeamRecord(out, c.version, OldFields());
    BEPlugin_Beam read;
    BinaryInArchive in(out.data(), out.marker());
    ASSERT_TRUE(read.load(in, 1));
    // Nothing may be left over: this shows that the 0xdead word of versions 2 and 3 was consumed
    // and that both end markers were reached at the right place.
    EXPECT_EQ(in.remaining(), 0u);
    EXPECT_EQ(read.getType(), c.type);
    EXPECT_EQ(read.getBoreProfile(), c.bore);
    EXPECT_EQ(read.getMaterial(), 3u);
    EXPECT_EQ(read.getEndCrossSection(), 7u);
  }
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

TEST_F(BeamPluginTest, NewerVersionAndWrongMarkerFail)
{
  {
    BinaryOutArchive out;
    // Version 6 is one above the version the plugin writes. The load has to stop at the version
    // word, so the material 3 that follows in the record must not arrive.
    writeBeamRecord(out, 6, OldFields());
    BEPlugin_Beam read;
    BinaryInArchive in(out.data(), out.marker());
    EXPECT_FALSE(read.load(in, 1));
    EXPECT_EQ(read.getMaterial(), 0u) << "nothing read past the version";
    EXPECT_EQ(reports(L"version <= kVersion"), 1u);
  }
  {
    BinaryOutArchive out;
    // The end marker is checked after the fields have been read, so a load that returns false here
    // has already changed the plugin: its type is 4. A caller can't take a failed load to mean an
    // untouched object.
    writeBeamRecord(out, 5, OldFields(), 0x12345678u);
    BEPlugin_Beam read;
    BinaryInArchive in(out.data(), out.marker());
    EXPECT_FALSE(read.load(in, 1));
    EXPECT_EQ(read.getType(), 4);
    EXPECT_EQ(reports(L"magic == kMagic"), 1u);
  }
}

// A hinge code packs two things into one unsigned value: bits 0 to 6 are the seven hinge flags,
// and the upper 16 bits are the working law. The key/value form spreads them over separate keys
// and the load packs them again.
TEST_F(BeamPluginTest, HingeCodesTravelAsFlagsAndWorkingLaw)
{
  KRV_BECurve line;
  BEPlugin_Beam* beam = beamOn(line);
  // The low part 5 is binary 101, which sets flags 0 and 2; the high part 2 is the working law,
  // which also makes it enabled. The hinge codes are properties of the line, whereas the meshing
  // options belong to the plugin.
  line.setProperties().setValue<unsigned int>(BEPlugin_Beam::kPropStartHinges, 2 * 65536 + 5);
  // 0x45 is binary 1000101, flags 0, 2 and 6, with nothing in the upper half: the law is then
  // written as disabled with value 0.
  line.setProperties().setValue<unsigned int>(BEPlugin_Beam::kPropEndHinges, 0x45);
  beam->setProperties().setValue<int>(BEPlugin_Beam::kPropMeshingOptions, 3);
  krv::KeyValueStorage kv;
  ASSERT_TRUE(beam->save(kv));
  const std::string start = "sln/beam/hinges/start/";
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(kv.getValue<bool>(start + "hinges/" + std::to_string(i), true), i == 0 || i == 2) << i;
  // From here on the fallback passed to getValue differs from the expected value, so a key that
  // was not written fails the check.
  EXPECT_TRUE(kv.getValue<bool>(start + "working_law/enabled", false));
  EXPECT_EQ(kv.getValue<int>(start + "working_law/value", -1), 2);
  EXPECT_FALSE(kv.getValue<bool>("sln/beam/hinges/end/working_law/enabled", true));
  EXPECT_EQ(kv.getValue<int>("sln/beam/hinges/end/working_law/value", -1), 0);
  EXPECT_TRUE(kv.getValue<bool>("sln/beam/hinges/end/hinges/6", false));
  EXPECT_EQ(kv.getValue<int>("sln/beam/type", 0), 4);
  EXPECT_EQ(kv.getValue<int>("sln/beam/cs_end", 0), 2);
  EXPECT_EQ(kv.getValue<int>("sln/beam/meshing_options", 0), 3);
  // This value and the two after it were never set by the test; save writes their defaults 0.0,
  // true and false all the same.
  EXPECT_EQ(kv.getValue<double>("sln/beam/max_edge_length", -1.0), 0.0);
  EXPECT_TRUE(kv.getValue<bool>("sln/beam/do_intersect", false));
  EXPECT_FALSE(kv.getValue<bool>("sln/beam/hinges/hinges_on_each_element", true));

  KRV_BECurve other;
  BEPlugin_Beam* copy = beamOn(other);
  // A property of another type is replaced, not a reason to fail.
  other.setProperties().setValue<int>(BEPlugin_Beam::kPropStartHinges, -1);
  // The flags and the law have to be joined again to 2 * 65536 + 5 = 131077, stored as unsigned
  // int although the property held an int before.
  ASSERT_TRUE(copy->load(kv));
  EXPECT_EQ(other.getProperties().getValueNotThrow<unsigned int>(BEPlugin_Beam::kPropStartHinges),
            boost::optional<unsigned int>(2 * 65536 + 5));
  EXPECT_EQ(other.getProperties().getValueNotThrow<unsigned int>(BEPlugin_Beam::kPropEndHinges),
            boost::optional<unsigned int>(0x45));
  EXPECT_EQ(copy->getProperties().getValueNotThrow<int>(BEPlugin_Beam::kPropMeshingOptions),
            boost::optional<int>(3));
  EXPECT_EQ(copy->getType(), 4);
  EXPECT_EQ(copy->getEndCrossSection(), 2u);
}

TEST_F(BeamPluginTest, AnEmptyKeyValueFormGivesTheDefaults)
{
  KRV_BECurve line;
  BEPlugin_Beam* beam = beamOn(line);
  line.setProperties().setValue<unsigned int>(BEPlugin_Beam::kPropEndHinges, 7u);
  // Loading from an empty storage succeeds and overwrites what was there: type 4 and start cross
  // section 1 become 0, and the end hinges 7 become 0. The type falls to 0 here, not to the -1 of
  // a newly built plugin.
  ASSERT_TRUE(beam->load(krv::KeyValueStorage()));
  EXPECT_EQ(beam->getType(), 0);
  EXPECT_EQ(beam->getStartCrossSection(), 0u);
  const krv::AcadObjectProperties& props = line.getProperties();
  // The start hinges were never set on this line, so the load also creates properties that were
  // absent.
  EXPECT_EQ(props.getValueNotThrow<unsigned int>(BEPlugin_Beam::kPropStartHinges), boost::optional<unsigned int>(0u));
  EXPECT_EQ(props.getValueNotThrow<unsigned int>(BEPlugin_Beam::kPropEndHinges), boost::optional<unsigned int>(0u));
  EXPECT_EQ(props.getValueNotThrow<bool>(BEPlugin_Beam::kPropHingesOnEachElement), boost::optional<bool>(false));
  EXPECT_EQ(beam->getProperties().getValueNotThrow<bool>(BEPlugin_Beam::kPropDoIntersect), boost::optional<bool>(true));
  EXPECT_EQ(beam->getProperties().getValueNotThrow<double>(BEPlugin_Beam::kPropMaxEdgeLength),
            boost::optional<double>(0.0));
}

TEST_F(BeamPluginTest, WireframeDrawsTheLineWideOnlyWithBothCrossSections)
{
  struct Case {
    unsigned int csEnd;
    AcGiRegenType regen;
    bool wide;
  } cases[] = {{2, kAcGiStandardDisplay, true},
               {0, kAcGiStandardDisplay, false},
               {2, kAcGiHideOrShadeCommand, false},
               {2, kAcGiRenderCommand, false}};
  for (const Case& c : cases) {
    // Combines both inputs in one number, so that the three rows with cross section 2 can be told
    // apart in a failure message.
    SCOPED_TRACE(c.csEnd * 10 + c.regen);
    KRV_BECurve line;
    BEPlugin_Beam* beam = beamOn(line);
    beam->setEndCrossSection(c.csEnd);
    plat::gi::RecorderOptions options;
    options.regenType = c.regen;
    plat::gi::Recorder rec(options);
    // A known weight is set first: a beam that leaves the traits alone must leave this one, and a
    // widened line must show kLnWt030. The start cross section is 1 in every row, from beamOn.
    rec.worldDraw().subEntityTraits().setLineWeight(AcDb::kLnWt013);
    line.triggerOnPreWorldDraw(rec.worldDraw());
    EXPECT_EQ(rec.worldDraw().subEntityTraits().lineWeight(), c.wide ? AcDb::kLnWt030 : AcDb::kLnWt013);
  }
}

TEST_F(BeamPluginTest, SolidAndShadedDrawingGoToTheHooksWhenSet)
{
  KRV_BECurve line;
  BEPlugin_Beam* beam = beamOn(line);
  krv::System system;
  // The hook for drawing is reached only with this switch on, a shaded or rendered display and an
  // enabled beam; the test sets all three up first and then takes them away one at a time.
  system.visSettings().setSwitch(251, 1);
  plat::gi::RecorderOptions shaded;
  shaded.regenType = kAcGiRenderCommand;
  plat::gi::Recorder rec(shaded);
  krv::AcadWorldDraw draw(rec.worldDraw());

  // Without hooks nothing happens and nothing is drawn.
  beam->createSolid(system);
  line.triggerOnWorldDraw(draw, system);
  EXPECT_TRUE(rec.displayList().empty());

  int solids = 0, draws = 0;
  BEPlugin_Beam::s_fnCreateSolid = [&](const ElementBase& owner, const BEPlugin_Beam& b, krv::System& s) {
    // Converted to the base type before the comparison, since a base class part may lie at another
    // address than the whole line.
    EXPECT_EQ(&owner, static_cast<ElementBase*>(&line));
    EXPECT_EQ(&b, beam);
    EXPECT_EQ(&s, &system);
    ++solids;
  };
  BEPlugin_Beam::s_fnWorldDraw = [&](const ElementBase&, const BEPlugin_Beam&, krv::AcadWorldDraw& d, krv::System&) {
    EXPECT_EQ(&d, &draw);
    ++draws;
  };
  beam->createSolid(system);
  line.triggerOnWorldDraw(draw, system);
  EXPECT_EQ(solids, 1);
  EXPECT_EQ(draws, 1);

  // Switch 251 off, wireframe display, or a disabled beam: no call.
  system.visSettings().setSwitch(251, 0);
  line.triggerOnWorldDraw(draw, system);
  system.visSettings().setSwitch(251, 1);
  beam->setEnabled(false);
  line.triggerOnWorldDraw(draw, system);
  beam->setEnabled(true);
  // Default options give a recorder for wireframe display, the last of the three conditions to be
  // tried.
  plat::gi::Recorder wire;
  krv::AcadWorldDraw wireDraw(wire.worldDraw());
  line.triggerOnWorldDraw(wireDraw, system);
  EXPECT_EQ(draws, 1);

  // A beam without owner reports that and calls no hook.
  BEPlugin_Beam loose;
  // The hook is still set at this point, so an unchanged count shows that the missing owner stops
  // the call before the hook is reached.
  loose.createSolid(system);
  EXPECT_EQ(solids, 1);
  EXPECT_EQ(reports(L"owner()"), 1u);
  EXPECT_EQ(lastSourceFile(L"owner()"), "dorvane/dbx/plugins/Beam");
}

}  // namespace
