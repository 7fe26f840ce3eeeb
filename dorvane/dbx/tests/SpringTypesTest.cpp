// The spring records: the combined code of the older record, the limit
// encodings, the stiffness type, the conversions from and to the project
// database's records, the archive records of every version, the key/value
// form, the registry tree and the spring layer of a draw.
#include "DataPluginFileSupport.h"
#include "ReportSource.h"
#include "beLayers.h"
#include "beSpringTypes.h"

#include "doc.h"
#include "keyvalue_storage.h"
#include "keyvalue_tree.h"
#include "krv_draw.h"
#include "serarchives.h"

#include "ap/messagesink.h"
#include "gi/girecorder.h"
#include "gi/gitraits.h"
#include "win/registry.h"

#include <gtest/gtest.h>

#include <boost/optional/optional_io.hpp>

#include <cstring>

namespace {

using krv::SPT::Spring;
using krv::SPT::SpringConnection;
using krv::serialization::BinaryInArchive;
using krv::serialization::BinaryOutArchive;

// The meaning of this value depends on the side. In a project database record it is an active
// limit of 0, and 0 means no limit; in Spring and SpringConnection it means no limit, and 0 is a
// real limit. Mixing the two turns an absent limit into one of 0.
const float kMarker = 1e-12f;

using dataplugintest::reports;

// Version notices go to the test's own drawing.
class SpringTypesTest : public dataplugintest::DataPluginFileTest {};

// A connection with every field set apart from its default.
SpringConnection fullConnection()
{
  SpringConnection c;
  c.setElementNumber(17);
  c.setGroup(4);
  c.setNonlinear(true);
  c.setWorklaw(3);
  c.set_cp(1.5f);
  c.set_cq(2.5f);
  c.set_cm(3.5f);
  c.set_pre(0.25f);
  c.set_gap(0.125f);
  // An active limit of 0, not an absent one, so this connection carries both limits.
  c.set_riss(0.0f);
  c.set_flie(7.0f);
  c.set_mue(0.3f);
  c.set_coh(0.4f);
  c.set_dil(0.5f);
  c.setDirection(7);
  c.setDirectionVector(AcGeVector3d(0, 0.6, 0.8));
  c.set_aref(0.5f);
  return c;
}

}  // namespace

TEST_F(SpringTypesTest, OldCodesAreFixedIntoGroupAndDirection)
{
  struct Case {
    int old;
    int fixed;
    int group;
    int direction;
  };
  // An old code is group * 100 + direction, so a negative direction pulls the number below its
  // hundred: 97 is 100 - 3, group 1 and direction -3. The fixed form puts the sign in front of the
  // whole, -(1 * 100 + 3) = -103. In the same way 1094 is 1100 - 6 and becomes -1106. Codes such
  // as 205, 3 and -1 read the same in both forms and stay.
  const Case cases[] = {{97, -103, 1, -3}, {205, 205, 2, 5}, {-1, -1, 0, -1}, {3, 3, 0, 3}, {1094, -1106, 11, -6}};
  for (const Case& c : cases) {
    Spring s;
    s.iri = c.old;
    s.fixIRI();
    EXPECT_EQ(s.iri, c.fixed) << c.old;
    EXPECT_EQ(s.group(), c.group) << c.old;
    EXPECT_EQ(s.direction(), c.direction) << c.old;
  }
  EXPECT_TRUE(AssertionRecorder::raised().empty());

  // A direction outside -6..6 is reported and answered all the same.
  Spring s;
  // Group 1 leaves a remainder of 9, which is beyond 6.
  s.iri = 109;
  EXPECT_EQ(s.direction(), 9);
  EXPECT_EQ(reports(L"dir >= -6 && dir <= 6"), 1u);
  EXPECT_EQ(lastSourceFile(L"dir >= -6 && dir <= 6"), "dorvane/dbx/plugins/SpringTypes");
}

TEST_F(SpringTypesTest, LimitEncodingsExchangeZeroAndTheMarker)
{
  EXPECT_FALSE(krv::SPT::rissflie_fromZTBtoUI(0.0f));
  EXPECT_EQ(krv::SPT::rissflie_fromZTBtoUI(kMarker), boost::optional<float>(0.0f));
  EXPECT_EQ(krv::SPT::rissflie_fromZTBtoUI(2.5f), boost::optional<float>(2.5f));
  // The way back swaps the same pair, so 0 and the marker change places and other limits pass
  // unchanged.
  EXPECT_EQ(krv::SPT::rissflie_fromUItoZTB(0.0), 1e-12);
  EXPECT_EQ(krv::SPT::rissflie_fromUItoZTB(1e-12), 0.0);
  EXPECT_EQ(krv::SPT::rissflie_fromUItoZTB(2.5), 2.5);

  Spring s;
  EXPECT_FALSE(s.hasRISS());
  EXPECT_FALSE(s.hasFLIE());
  s.setRISS(0.0);
  // Half a percent off the marker still counts as the marker, and the stored float is then exactly
  // kMarker, so later comparisons with it hold.
  s.setFLIE(1e-12 + 5e-15);
  EXPECT_TRUE(s.hasRISS());
  EXPECT_FALSE(s.hasFLIE());
  EXPECT_EQ(s.flie, kMarker);

  SpringConnection c;
  // The setter takes a plain float, so the marker is one way to say "no limit"; NoValue below is
  // the other.
  c.set_riss(kMarker);
  EXPECT_FALSE(c.get_riss());
  c.set_riss(0.0f);
  EXPECT_EQ(c.get_riss(), boost::optional<float>(0.0f));
  c.set_flie(SpringConnection::NoValue);
  EXPECT_FALSE(c.get_flie());
}

TEST_F(SpringTypesTest, StiffnessTypeAndNonlinearFlagFollowTheValues)
{
  struct Case {
    int worklaw;
    float aref;
    int type;
  };
  // A work law that is not positive gives 0 whatever aref is. Otherwise the size of aref decides,
  // without its sign: up to about 0.001 it counts as none and gives 2, while 0.002 and -0.5 give
  // 1.
  const Case cases[] = {{5, 0.001f, 2}, {5, 0.002f, 1}, {5, 0.0f, 2}, {5, -0.5f, 1}, {0, 0.5f, 0}, {-2, 0.5f, 0}};
  for (const Case& c : cases) {
    SpringConnection s;
    s.setWorklaw(c.worklaw);
    s.set_aref(c.aref);
    EXPECT_EQ(krv::SPT::getStiffnessTypeFromSpring(s), c.type) << c.worklaw << " " << c.aref;
  }

  SpringConnection s;
  s.setNonlinear(true);
  // An active riss of 0 does not make a spring nonlinear, so the flag set just before is cleared
  // again: it is derived from the values, not merely raised.
  s.set_riss(0.0f);
  s.setNonlinearFromValues();
  EXPECT_FALSE(s.isNonlinear());
  // There is no tolerance here; even 1e-9 is enough to set the flag.
  s.set_coh(1e-9f);
  s.setNonlinearFromValues();
  EXPECT_TRUE(s.isNonlinear());
  s.set_coh(0.0f);
  s.set_flie(2.0f);
  s.setNonlinearFromValues();
  EXPECT_TRUE(s.isNonlinear());
}

TEST_F(SpringTypesTest, DefaultsCopiesAndEquality)
{
  SpringConnection d;
  EXPECT_EQ(d.getDirection(), 8);
  EXPECT_FALSE(d.getDirectionVector());
  EXPECT_FALSE(d.get_riss());
  EXPECT_FALSE(d.get_flie());
  EXPECT_FALSE(d.isNonlinear());
  EXPECT_EQ(krv::SPT::getStiffnessTypeFromSpring(d), 0);

  const SpringConnection full = fullConnection();
  SpringConnection copy(full);
  EXPECT_TRUE(copy == full);
  SpringConnection assigned;
  assigned = full;
  EXPECT_TRUE(assigned == full);
  // Vectors are compared with a tolerance, so a shift of 1e-12 is no difference, but a vector
  // against none is.
  assigned.setDirectionVector(AcGeVector3d(0, 0.6, 0.8 + 1e-12));
  EXPECT_TRUE(assigned == full);
  assigned.setDirectionVector(SpringConnection::NoVector);
  EXPECT_FALSE(assigned == full);
  // A float that differs by 0.0001 already makes two connections unequal.
  copy.set_flie(7.0001f);
  EXPECT_FALSE(copy == full);

  Spring a, b;
  EXPECT_TRUE(a == b);
  EXPECT_EQ(a.leadingWord, 12);
  b.ipc = 1;
  EXPECT_FALSE(a == b);
}

TEST_F(SpringTypesTest, ProjectDatabaseRecordsInAndOut)
{
  krv::Converter converter;
  AcGeMatrix3d swap;
  // Swapping X and Y alone would mirror the axes; turning Z round as well keeps the system
  // right-handed.
  swap.setCoordSystem(AcGePoint3d::kOrigin, AcGeVector3d::kYAxis, AcGeVector3d::kXAxis, -AcGeVector3d::kZAxis);
  converter.prepare(swap, 2.0);

  krv::tagZTB_GPT_SPR record;
  std::memset(&record, 0, sizeof record);
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&record);
  // The record is filled by byte offset rather than by field name, so the test pins the layout
  // itself.
  auto putInt = [&](int offset, std::int32_t v) { std::memcpy(const_cast<unsigned char*>(bytes) + offset, &v, 4); };
  auto putFloat = [&](int offset, float v) { std::memcpy(const_cast<unsigned char*>(bytes) + offset, &v, 4); };
  // These four offsets hold the direction, the element number, the group and the work law.
  putInt(4, 7);
  putInt(8, 21);
  putInt(12, 3);
  putInt(20, 9);
  // The floats from offset 36 on are 1, 2, 3 and so on, so each one names its slot: aref is 1 at
  // 36, cp is 2 at 40 and gap is 6 at 56.
  for (int i = 0; i < 12; ++i) putFloat(36 + 4 * i, 1.0f + i);
  putFloat(60, kMarker);  // riss: a limit of 0
  putFloat(64, 0.0f);     // flie: not active
  // The loop left 9, 10 and 11 in these three slots; cleared, they cannot account for the
  // nonlinear flag checked below.
  putFloat(68, 0.0f);
  putFloat(72, 0.0f);
  putFloat(76, 0.0f);

  SpringConnection fresh;
  fresh.setFromZtbData(record, converter);
  EXPECT_EQ(fresh.getDirection(), 7);
  EXPECT_EQ(fresh.getElementNumber(), 21);
  EXPECT_EQ(fresh.getGroup(), 3);
  EXPECT_EQ(fresh.getWorklaw(), 9);
  // The three floats from offset 24 are all 0, which reads as no vector rather than as one of
  // length 0.
  EXPECT_FALSE(fresh.getDirectionVector());
  EXPECT_EQ(fresh.get_aref(), 1.0f);
  EXPECT_EQ(fresh.get_cp(), 2.0f);
  EXPECT_EQ(fresh.get_gap(), 6.0f);
  EXPECT_EQ(fresh.get_riss(), boost::optional<float>(0.0f));
  EXPECT_FALSE(fresh.get_flie());
  EXPECT_TRUE(fresh.isNonlinear());  // the gap

  // The vector comes into drawing axes and units.
  putFloat(24, 4.0f);
  SpringConnection turned;
  turned.setFromZtbData(record, converter);
  ASSERT_TRUE(turned.getDirectionVector());
  EXPECT_TRUE(turned.getDirectionVector()->isEqualTo(converter.fromZtb(AcGeVector3d(4, 0, 0))));
  // The converter was prepared with a factor of 2, so a length of 4 in the record is 2 in the
  // drawing.
  EXPECT_NEAR(turned.getDirectionVector()->length(), 2.0, 1e-12);

  auto slot = [](const krv::tagZTB_SLN_SUPP& r, int offset) {
    std::uint32_t v;
    std::memcpy(&v, reinterpret_cast<const unsigned char*>(&r) + offset, 4);
    return v;
  };
  auto asFloat = [](std::uint32_t v) {
    float f;
    std::memcpy(&f, &v, 4);
    return f;
  };
  // With a work law and an aref of 0.5 the stiffness type is 1. Only the group, the work law and
  // aref go into the record; the element number and cp are set here to show that they are left
  // out.
  SpringConnection material;
  material.setElementNumber(5);
  material.setGroup(6);
  material.setWorklaw(3);
  material.set_aref(0.5f);
  material.set_cp(10.0f);
  const krv::tagZTB_SLN_SUPP m = material.getAsSLNSuppData();
  // Every four-byte slot is visited, so a value written to a wrong place fails in the default
  // case.
  for (int offset = 0; offset < 92; offset += 4) {
    switch (offset) {
    case 12: EXPECT_EQ(slot(m, offset), 6u); break;
    case 16: EXPECT_EQ(slot(m, offset), 3u); break;
    case 28: EXPECT_EQ(asFloat(slot(m, offset)), 0.5f); break;
    default: EXPECT_EQ(slot(m, offset), 0u) << offset;
    }
  }
  // Without a work law the type is 0: the three stiffnesses are written instead, and aref is left
  // out although it is set.
  SpringConnection values;
  values.setGroup(2);
  values.set_cp(1.0f);
  values.set_cq(2.0f);
  values.set_cm(3.0f);
  values.set_aref(0.5f);
  const krv::tagZTB_SLN_SUPP v = values.getAsSLNSuppData();
  for (int offset = 0; offset < 92; offset += 4) {
    switch (offset) {
    case 12: EXPECT_EQ(slot(v, offset), 2u); break;
    case 32: EXPECT_EQ(asFloat(slot(v, offset)), 1.0f); break;
    case 36: EXPECT_EQ(asFloat(slot(v, offset)), 2.0f); break;
    case 40: EXPECT_EQ(asFloat(slot(v, offset)), 3.0f); break;
    default: EXPECT_EQ(slot(v, offset), 0u) << offset;
    }
  }
}

TEST_F(SpringTypesTest, AnOlderSpringBecomesAConnection)
{
  Spring s;
  s.iri = -103;
  s.nwl = 4;
  s.cp = 1.0f;
  s.gap = 0.0f;
  s.setRISS(2.0);
  SpringConnection c;
  // The older record has nothing to offer for the element number, aref and the vector, so these
  // must survive the conversion. The limit flie does have a counterpart there, still at its
  // default, and is overwritten with "no limit".
  c.setElementNumber(9);
  c.set_aref(0.7f);
  c.setDirectionVector(AcGeVector3d(1, 0, 0));
  c.set_flie(3.0f);
  c.setFromSPTSpring(s);
  EXPECT_EQ(c.getGroup(), 1);
  EXPECT_EQ(c.getDirection(), -3);
  EXPECT_EQ(c.getWorklaw(), 4);
  EXPECT_EQ(c.get_cp(), 1.0f);
  EXPECT_EQ(c.get_riss(), boost::optional<float>(2.0f));
  EXPECT_FALSE(c.get_flie());  // the marker
  EXPECT_TRUE(c.isNonlinear());
  EXPECT_EQ(c.getElementNumber(), 9);
  EXPECT_EQ(c.get_aref(), 0.7f);
  EXPECT_TRUE(c.getDirectionVector());
}

namespace {

// A connection record of the given version written field by field.
void writeConnection(BinaryOutArchive& out, unsigned version, const SpringConnection& c, unsigned magic)
{
  // Version 1 has neither work law nor aref. The work law is present from version 2, right after
  // the nonlinear flag, and aref from version 3, right before the marker. A reader that misjudges
  // either one shifts everything behind it.
  out & version & static_cast<unsigned>(c.getElementNumber()) & static_cast<unsigned>(c.getGroup()) &
      c.isNonlinear();
  if (version >= 2) out & c.getWorklaw();
  out & c.get_cp() & c.get_cq() & c.get_cm() & c.get_pre() & c.get_gap();
  // A limit is a bool that says whether a value follows; an absent limit takes up no further
  // bytes. The vector below is filed the same way.
  for (const boost::optional<float>& limit : {c.get_riss(), c.get_flie()}) {
    out & limit.has_value();
    if (limit) out & *limit;
  }
  out & c.get_mue() & c.get_coh() & c.get_dil() & c.getDirection();
  out & c.getDirectionVector().has_value();
  if (c.getDirectionVector()) out & *c.getDirectionVector();
  if (version >= 3) out & c.get_aref();
  out & magic;
}

}  // namespace

TEST_F(SpringTypesTest, ConnectionRecordsOfEveryVersion)
{
  const SpringConnection full = fullConnection();
  BinaryOutArchive out;
  full.save(out);
  BinaryOutArchive expected;
  writeConnection(expected, 3, full, 0x4b57aa23u);
  // The sizes must agree before memcmp runs, or it could read past the shorter buffer.
  ASSERT_EQ(out.marker(), expected.marker());
  EXPECT_EQ(std::memcmp(out.data(), expected.data(), out.marker()), 0);
  {
    BinaryInArchive in(out.data(), out.marker());
    SpringConnection read;
    read.load(in);
    EXPECT_TRUE(read == full);
    EXPECT_EQ(in.remaining(), 0u);
  }

  for (unsigned version : {1u, 2u}) {
    SCOPED_TRACE(version);
    BinaryOutArchive old;
    writeConnection(old, version, full, 0x4b57aa23u);
    BinaryInArchive in(old.data(), old.marker());
    SpringConnection read;
    // Both presets differ from the record's owner. Records of versions 1 and 2 hold no aref, so
    // 0.9 must stay, while the vector is in every version and must be replaced.
    read.set_aref(0.9f);
    read.setDirectionVector(AcGeVector3d(1, 0, 0));
    read.load(in);
    EXPECT_EQ(in.remaining(), 0u);
    EXPECT_EQ(read.getWorklaw(), version >= 2 ? 3 : 0);
    EXPECT_EQ(read.get_aref(), 0.9f);  // kept
    EXPECT_EQ(read.get_flie(), full.get_flie());
    EXPECT_TRUE(read.getDirectionVector()->isEqualTo(*full.getDirectionVector()));
  }
  EXPECT_TRUE(AssertionRecorder::raised().empty());

  // Absent limits and vector read as absent; a wrong marker is only
  // reported; a newer record is read in this layout.
  SpringConnection plain;
  BinaryOutArchive damaged;
  writeConnection(damaged, 4, plain, 0x1234u);
  BinaryInArchive in(damaged.data(), damaged.marker());
  // Starting from a full connection shows that the absent flags clear the limits and the vector
  // instead of leaving the old ones.
  SpringConnection read = full;
  read.load(in);
  EXPECT_FALSE(read.get_riss());
  EXPECT_FALSE(read.get_flie());
  EXPECT_FALSE(read.getDirectionVector());
  EXPECT_EQ(read.getDirection(), 8);
  ASSERT_EQ(reports(L"magic == SpringConnection::kMagic"), 1u);
  EXPECT_EQ(lastSourceFile(L"magic == SpringConnection::kMagic"), "dorvane/dbx/plugins/SpringTypes");
  EXPECT_NE(AssertionRecorder::raised().back().messages.front().find(L"filing error"), std::wstring::npos);
  EXPECT_EQ(AssertionRecorder::raised().back().values.at(L"magic"), std::to_wstring(0x1234u));
}

TEST_F(SpringTypesTest, OlderSpringRecordsFromAnArchive)
{
  struct Case {
    unsigned version;
    int iri;
    int iriRead;
    int nwl;
  };
  // Up to version 9 the code is in the old form and load fixes it, 97 to -103. From version 10 on
  // it is taken as it stands, so 97 remains 97. The work law is in the record from version 9.
  const Case cases[] = {{8, 97, -103, 0}, {9, 97, -103, 6}, {10, -103, -103, 6}, {10, 97, 97, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    BinaryOutArchive out;
    out & c.version & c.iri;
    // The ten floats are numbered 1 to 10, so cp is the first, riss the sixth and dil the last.
    for (int i = 0; i < 10; ++i) out & static_cast<float>(i + 1);
    if (c.version >= 9) out & 6;
    out & AcDbSoftPointerId() & 0x4b57aa23u;
    BinaryInArchive in(out.data(), out.marker());
    in.softPointers_ = out.softPointers();
    Spring s;
    // For version 8 this must turn into 0: load resets a work law the record lacks, whereas a
    // connection keeps its aref in the like case.
    s.nwl = 99;
    krv::SPT::load(in, s);
    EXPECT_EQ(in.remaining(), 0u);
    EXPECT_EQ(s.iri, c.iriRead);
    EXPECT_EQ(s.nwl, c.nwl);
    EXPECT_EQ(s.cp, 1.0f);
    EXPECT_EQ(s.riss, 6.0f);
    EXPECT_EQ(s.dil, 10.0f);
  }
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

TEST_F(SpringTypesTest, KeyValueFormOfADefaultAndAFullConnection)
{
  krv::KeyValueStorage kv;
  EXPECT_TRUE(SpringConnection().save(kv, "p/"));
  // Parts that do not apply write no key at all: there is no vector, and a stiffness type of 0
  // needs neither material, working law nor reference area.
  for (const char* absent : {"p/custom_direction/x", "p/material", "p/reference_area", "p/working_law"})
    EXPECT_TRUE(kv.get(absent).empty()) << absent;
  EXPECT_EQ(kv.getValue<int>("p/direction", -1), 8);
  EXPECT_EQ(kv.getValue<int>("p/stiffness_type", -1), 0);
  // An absent limit still writes both its keys, a value of 0 and enabled as false, so only the
  // flag tells it from an active limit of 0.
  EXPECT_EQ(kv.getValue<double>("p/riss/value", -1.0), 0.0);
  EXPECT_EQ(kv.getValue<bool>("p/riss/enabled", true), false);
  EXPECT_EQ(kv.getValue<double>("p/flie/value", -1.0), 0.0);
  EXPECT_EQ(kv.getValue<bool>("p/flie/enabled", true), false);
  // The total catches a key written in addition to the expected ones.
  EXPECT_EQ(kv.m_values->size(), 17u);

  // Both references keep their work law through the form.
  for (float aref : {0.5f, 0.0f}) {
    SpringConnection written = fullConnection();
    // An aref of 0.5 gives stiffness type 1 and files the work law under "material"; 0 gives type
    // 2 and files it under "working_law".
    written.set_aref(aref);
    krv::KeyValueStorage form;
    written.save(form, "spt/support/springs/0/");
    EXPECT_EQ(form.getValue<int>(aref > 0 ? "spt/support/springs/0/material" : "spt/support/springs/0/working_law", 0),
              3);
    // The key for the gap is "slip".
    EXPECT_EQ(form.getValue<double>("spt/support/springs/0/slip", 0.0), 0.125);
    SpringConnection read;
    EXPECT_TRUE(read.load(form, "spt/support/springs/0/"));
    EXPECT_TRUE(read == written) << aref;
  }
}

TEST_F(SpringTypesTest, KeyValueReadingTakesDefaultsAndEnabledLimitsOnly)
{
  krv::KeyValueStorage kv;
  kv.put("flie/enabled", true);
  // An enabled value is taken over as it is, so the marker arrives as a limit of 1e-12. Given to
  // set_riss it would have meant no limit.
  kv.put("flie/value", 1e-12);
  kv.put("riss/value", 4.0);
  kv.put("group", 2.0);  // another type reads as the default
  kv.put("custom_direction/z", 0.0);
  SpringConnection read;
  read.set_riss(3.0f);
  read.setDirectionVector(AcGeVector3d(1, 0, 0));
  EXPECT_TRUE(read.load(kv, ""));
  EXPECT_EQ(read.get_flie(), boost::optional<float>(kMarker));  // no marker test
  EXPECT_EQ(read.get_riss(), boost::optional<float>(3.0f));     // not enabled: stays
  EXPECT_EQ(read.getGroup(), 0);
  // A missing direction reads as 0, not as the 8 a new connection starts with.
  EXPECT_EQ(read.getDirection(), 0);
  EXPECT_TRUE(read.getDirectionVector());
}

namespace {

class SpringTreeTest : public SpringTypesTest {
protected:
  void SetUp() override
  {
    SpringTypesTest::SetUp();
    ::unsetenv("KRV_REGISTRY_FILE");
    // Values left by a run that broke off would otherwise show up in the node that has to be
    // empty.
    RegDeleteTreeW(HKEY_CURRENT_USER, L"KrvTest");
  }
  void TearDown() override
  {
    RegDeleteTreeW(HKEY_CURRENT_USER, L"KrvTest");
    SpringTypesTest::TearDown();
  }
};

}  // namespace

TEST_F(SpringTreeTest, ASpringRoundTripsAsTextValues)
{
  Spring written;
  written.iri = -103;
  written.ipc = 5;
  written.nwl = 2;
  // 0.1 has no exact float. The text carries nine significant digits, 0.100000001, which is enough
  // to get the same float back.
  written.cp = 0.1f;
  written.dil = 1234.5678f;
  written.objectId = AcDbObjectId::kNull;
  {
    // The writer's scope ends before the second tree opens the same path, so the values are read
    // from the registry and not from the object that wrote them.
    krv::KeyValueTreeReaderWriter tree("KrvTest\\Spring");
    krv::SPT::write(tree, written);
  }
  krv::KeyValueTreeReaderWriter tree("KrvTest\\Spring");
  EXPECT_EQ(tree.get_keyvalue("iri", ""), "-103");
  EXPECT_EQ(tree.get_keyvalue("cp", ""), "0.100000001");
  EXPECT_EQ(tree.get_keyvalue("riss", ""), "9.99999996e-13");
  Spring read;
  // Equality includes ipc, so this 77 has to be replaced by the stored 5.
  read.ipc = 77;
  krv::SPT::read(tree, read);
  EXPECT_TRUE(read == written);

  // An empty node: every value 0, so both limits are active limits of 0.
  krv::KeyValueTreeReaderWriter empty("KrvTest\\Empty");
  krv::SPT::read(empty, read);
  EXPECT_EQ(read.iri, 0);
  // The leading word keeps its 12 although the values read from the empty node are 0.
  EXPECT_EQ(read.leadingWord, 12);
  EXPECT_EQ(read.riss, 0.0f);
  EXPECT_TRUE(read.hasRISS());
  EXPECT_TRUE(read.hasFLIE());
}

namespace {

class SpringLayerTest : public BaseDbTest {
protected:
  void TearDown() override
  {
    // The callback is shared by the whole process, and the test's lambda holds references to its
    // local variables. Left in place, it would be called after those are gone.
    krv::CreateOrUpdateLayer::Fn none;
    krv::CreateOrUpdateLayer::setCallback(none);
    BaseDbTest::TearDown();
  }
};

}  // namespace

TEST_F(SpringLayerTest, SpringsGoOnTheLayerOfTheirGroupWhenTheCallbackGivesOne)
{
  krv::System system;
  // The green of 0.25 is what the callback must receive for a spring, which ties springs to entry
  // 107.
  system.visSettings().setColour(107, krv::ColourRGBA(0.5, 0.25, 1.0));
  plat::gi::Recorder recorder;
  krv::AcadWorldDraw draw(recorder.worldDraw());
  const AcDbObjectId before = draw.subEntityTraits().layerId();

  // Without a callback nothing changes.
  krv::be::setSpringDrawLayer(5, L"VAVAZ", system, draw);
  EXPECT_EQ(draw.subEntityTraits().layerId(), before);

  std::vector<std::wstring> names;
  std::vector<krv::ColourRGBA> colours;
  krv::CreateOrUpdateLayer::Fn fn = [&](const std::wstring& name, const krv::ColourRGBA& colour,
                                        krv::CreateOrUpdateLayer::UpdateMode mode) {
    EXPECT_EQ(mode, krv::CreateOrUpdateLayer::UM_DRAWING);
    names.push_back(name);
    colours.push_back(colour);
    // Only the layer of group 5 is granted. The name has the group in three digits, so 5 becomes
    // X005ISPR_ followed by the given ending.
    return name == L"X005ISPR_VAVAZ" ? addLayer(name.c_str(), false) : AcDbObjectId::kNull;
  };
  krv::CreateOrUpdateLayer::setCallback(fn);
  krv::be::setSpringDrawLayer(5, L"VAVAZ", system, draw);
  const AcDbObjectId layer = draw.subEntityTraits().layerId();
  EXPECT_FALSE(layer.isNull());
  EXPECT_NE(layer, before);
  // For group 6 the callback answers with a null id, and the draw stays on the layer set before
  // instead of losing it.
  krv::be::setSpringDrawLayer(6, L"VAVAZ", system, draw);
  EXPECT_EQ(draw.subEntityTraits().layerId(), layer);
  // Two names for three calls: the first call came before the callback was set.
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[1], L"X006ISPR_VAVAZ");
  EXPECT_EQ(colours[0].green, 0.25);
}
