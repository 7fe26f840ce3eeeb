// Filing of the load plugins: the archive records of the three bases with
// their older and newer versions, the narrow fields, the key/value form and
// the registry form of LoadData.
#include "LoadTestSupport.h"

#include "keyvalue_storage.h"
#include "keyvalue_tree.h"

#include "geomSegmentedCurve.h"

#include "win/registry.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cstdlib>

namespace {

using namespace loadtest;
using krv::serialization::BinaryOutArchive;
using krv::elem::LoadData;

// The database is needed because loads refer to their elements by object id.
class LoadFilingTest : public BaseDbTest {};

// A generic load that keeps what its record gave it.
struct BareLoad : krv::elem::GenericLoad {
  const std::string& pluginId() const override
  {
    static const std::string id("krv.test.load.bare");
    return id;
  }
  // Succeeds without building a curve, so a test can see what onLoad itself left behind.
  bool onUpdateVisualisationGeometry() override { return true; }
  bool configureLoadInterpolation(const krv::System&, krv::elem::detail::LoadVisualizationData&) const override
  {
    return false;
  }
  using GenericLoad::onLoad;
};

// The 32-bit word at the byte offset.
unsigned int wordAt(const std::vector<unsigned char>& bytes, std::size_t at)
{
  // The lowest byte comes first: C1 D8 C5 57 reads as 0x57C5D8C1. The top byte is cast to unsigned
  // before the shift, because a value of 128 or more would not fit a signed int when moved up by
  // 24 bits.
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<unsigned int>(bytes[at + 3]) << 24;
}

// The end of the record is checked backwards from its last byte: magic at -4, the three load cases
// at -16, -12 and -8, and their count at -20. That way the test does not depend on the length of
// the vertices before them.
TEST_F(LoadFilingTest, GenericRecordRoundTripWithItsNarrowFields)
{
  AreaLoad source;
  const AcDbObjectId element = addPoint();
  source.setElement(element);
  // The type is filed in 16 bits, so 70000 comes back as 70000 - 65536 = 4464.
  source.setType(70000);
  source.setClass(static_cast<krv::elem::LOAD_KIND>(3));
  source.setCategory(static_cast<krv::elem::LoadTypeCategory>(2));
  source.setLoadCases({7, 3, 12});
  auto v = vertex({1, 2, 3}, -4.5, L"T");
  // The position source is filed in one byte, so 300 comes back as 300 - 256 = 44.
  v.posSource = 300;
  v.number = 77;
  v.param = {1, 0.5, 9};
  source.setVertices({v, vertex({4, 0, 0}, 1), vertex({4, 4, 0}, 1)});

  BinaryOutArchive out;
  source.onSave(out);
  const std::vector<unsigned char> bytes = bytesOf(out);
  EXPECT_EQ(wordAt(bytes, 0), 3u);
  EXPECT_EQ(wordAt(bytes, bytes.size() - 4), 0x57c5d8c1u);
  // The load cases in ascending order before the magic.
  EXPECT_EQ(wordAt(bytes, bytes.size() - 20), 3u);
  EXPECT_EQ(wordAt(bytes, bytes.size() - 16), 3u);
  EXPECT_EQ(wordAt(bytes, bytes.size() - 12), 7u);
  EXPECT_EQ(wordAt(bytes, bytes.size() - 8), 12u);
  // The element goes into the archive's queue of soft pointers, which is kept beside the bytes.
  EXPECT_EQ(out.softPointers(), (krv::serialization::IdQueue{element}));

  AreaLoad target;
  ASSERT_TRUE(roundTrip(source, target));
  EXPECT_EQ(target.getType(), 4464);
  EXPECT_EQ(target.getClass(), 3);
  EXPECT_EQ(target.getCategory(), 2);
  EXPECT_EQ(target.getDistribution(), krv::elem::LD_AREA);
  EXPECT_EQ(target.getElement(), element);
  EXPECT_EQ(target.getLoadCases(), (std::set<unsigned int>{3, 7, 12}));
  ASSERT_EQ(target.numVertices(), 3u);
  const auto& back = target.getVertices()[0];
  EXPECT_EQ(back.posSource, 44);
  EXPECT_EQ(back.number, 77u);
  EXPECT_EQ(back.param.kind, 1);
  EXPECT_EQ(back.param.s, 0.5);
  EXPECT_EQ(back.param.number, 9u);
  EXPECT_EQ(back.pt, AcGePoint3d(1, 2, 3));
  EXPECT_EQ(back.value, -4.5);
  EXPECT_EQ(back.text, L"T");
  // A load that was just read asks for its drawing data to be rebuilt.
  EXPECT_TRUE(target.refreshGraphics());
}

TEST_F(LoadFilingTest, OlderAndNewerGenericRecords)
{
  const AcDbObjectId element = addPoint();
  // Gives the load a state that differs from a new one, so each case can tell what a record resets
  // from what it leaves alone.
  auto filled = [&](AreaLoad& load) {
    load.setElement(element);
    load.setType(13);
    load.setLoadCases({1, 2});
    load.setVertices({vertex({0, 0, 0}, 1), vertex({1, 0, 0}, 1), vertex({1, 1, 0}, 1)});
  };
  {  // Version 1: version and magic; vertices and load cases go, the rest stays.
    BinaryOutArchive out;
    out & 1u & krv::elem::GenericLoad::kMagic;
    AreaLoad load;
    filled(load);
    Reader r(out);
    // The 1 passed here is not the version of the record. It stays the same in all cases, while
    // the version that decides is read from the archive.
    EXPECT_TRUE(load.onLoad(r.in, 1));
    EXPECT_EQ(load.numVertices(), 0u);
    EXPECT_TRUE(load.getLoadCases().empty());
    EXPECT_EQ(load.getType(), 13);
    EXPECT_EQ(load.getElement(), element);
  }
  {  // Version 2: no element; the curve is emptied before the concrete load rebuilds it.
    BinaryOutArchive out;
    // After the version come four 16-bit fields, of which the first is the type 12, then two zero
    // words and the magic. The casts matter: the archive writes each value in the width of its
    // type, and a plain int would shift all that follows.
    out & 2u & static_cast<unsigned short>(12) & static_cast<unsigned short>(1) & static_cast<unsigned short>(0) &
        static_cast<unsigned short>(2) & 0u & 0u & krv::elem::GenericLoad::kMagic;
    BareLoad load;
    load.setElement(element);
    // A curve is set beforehand so that its removal can be seen. BareLoad builds no new one, so
    // the pointer stays empty.
    load.setVisCurve(boost::make_shared<krv::geom::KRV_SegmentedCurve>());
    Reader r(out);
    EXPECT_TRUE(load.onLoad(r.in, 1));
    EXPECT_TRUE(load.getElement().isNull());
    EXPECT_FALSE(load.visCurve());
    EXPECT_EQ(load.getType(), 12);
  }
  {  // Version 4: refused, nothing read past the version.
    BinaryOutArchive out;
    out & 4u & 99u;
    AreaLoad load;
    filled(load);
    Reader r(out);
    EXPECT_FALSE(load.onLoad(r.in, 1));
    // The four bytes left are the word 99 behind the version. The load keeps its three vertices
    // and its type, since the version is checked before anything is changed.
    EXPECT_EQ(r.in.remaining(), 4u);
    EXPECT_EQ(load.numVertices(), 3u);
    EXPECT_EQ(load.getType(), 13);
    EXPECT_EQ(countRaised(L"version <= kVersion"), 1);
  }
  {  // A wrong magic keeps what was read and answers false.
    BinaryOutArchive out;
    out & 1u & 0x12345678u;
    AreaLoad load;
    Reader r(out);
    EXPECT_FALSE(load.onLoad(r.in, 1));
    EXPECT_EQ(countRaised(L"magic == kMagic"), 1);
  }
}

TEST_F(LoadFilingTest, ElementLoadRecordAfterTheGenericOne)
{
  LineLoad source;
  const AcDbObjectId bound = addPoint();
  // ElementLoad keeps an element of its own beside the generic one, so the qualified call is
  // needed to reach it. After the round trip this one is bound while plain getElement() is still
  // null.
  source.krv::elem::ElementLoad::setElement(bound);
  source.setVertices({vertex({0, 0, 0}, 1), vertex({5, 0, 0}, 2)});
  BinaryOutArchive out;
  source.onSave(out);
  const std::vector<unsigned char> bytes = bytesOf(out);
  // The own part ends with its version 2 directly followed by the magic. The element takes no
  // bytes between them.
  EXPECT_EQ(wordAt(bytes, bytes.size() - 8), 2u);
  EXPECT_EQ(wordAt(bytes, bytes.size() - 4), 0x81a7a7c1u);
  LineLoad target;
  ASSERT_TRUE(roundTrip(source, target));
  EXPECT_EQ(target.krv::elem::ElementLoad::getElement(), bound);
  EXPECT_TRUE(target.getElement().isNull());
  EXPECT_EQ(target.numVertices(), 2u);

  // The own part of version 1 has no element; version 3 is refused.
  for (unsigned int version : {1u, 3u}) {
    BinaryOutArchive older;
    // The area load serves to write a plain generic record, which a line load's record begins
    // with. The own part is then added by hand with the version under test.
    AreaLoad generic;
    generic.setVertices(source.getVertices());
    generic.onSave(older);
    older & version & krv::elem::ElementLoad::kMagic;
    LineLoad load;
    load.krv::elem::ElementLoad::setElement(bound);
    Reader r(older);
    EXPECT_EQ(load.onLoad(r.in, 1), version == 1u);
    // Version 1 clears the element bound above. Version 3 is refused before that, so the binding
    // survives although the load as a whole answers false.
    EXPECT_EQ(load.krv::elem::ElementLoad::getElement().isNull(), version == 1u);
    EXPECT_EQ(load.numVertices(), 2u);  // the generic part was read in both
  }
}

TEST_F(LoadFilingTest, FreeLoadRecordAndItsOlderVersions)
{
  PointLoad source;
  source.setFreeLoadType(krv::elem::LN_AREA);
  source.setProjectionType(static_cast<krv::elem::FreeLoadProjection::Type>(2));
  source.setDepth(0.75);
  source.setReferenceType(static_cast<krv::elem::FreeLoadReference::Type>(104));
  // The numbers are held in a set, so the order given here is not kept and they come back as 4, 9.
  source.setAffectedNos({9, 4});
  source.setVertices({vertex({1, 1, 1}, 3)});
  BinaryOutArchive out;
  source.onSave(out);
  const std::vector<unsigned char> bytes = bytesOf(out);
  EXPECT_EQ(wordAt(bytes, 0), 4u);
  EXPECT_EQ(wordAt(bytes, 4), 3u);  // the generic record follows
  // This closing word has the same value as the one of the element-load record, so it does not
  // tell the two kinds apart.
  EXPECT_EQ(wordAt(bytes, bytes.size() - 4), 0x81a7a7c1u);
  PointLoad target;
  ASSERT_TRUE(roundTrip(source, target));
  EXPECT_EQ(target.getFreeLoadType(), krv::elem::LN_AREA);
  EXPECT_EQ(target.getProjectionType(), 2);
  EXPECT_EQ(target.getDepth(), 0.75);
  EXPECT_EQ(target.getReferenceType(), 104);
  EXPECT_EQ(target.getAffectedNos(), (std::set<unsigned int>{4, 9}));
  EXPECT_EQ(target.numVertices(), 1u);

  {  // Version 1: defaults for projection, depth and reference; the generic part untouched.
    BinaryOutArchive v1;
    // Version 1, then the free load type 2 (LN_AREA), a count of one, the affected number 5 and
    // the magic.
    v1 & 1u & 2u & 1u & 5u & krv::elem::FreeLoadBase::kMagic;
    PointLoad load;
    load.setVertices({vertex({0, 0, 0}, 8)});
    // Depth and reference are set to other values first, to show that reading the old record puts
    // them back to 0 and 108 and does not merely leave them as they were.
    load.setDepth(3);
    load.setReferenceType(static_cast<krv::elem::FreeLoadReference::Type>(101));
    Reader r(v1);
    EXPECT_TRUE(load.onLoad(r.in, 1));
    EXPECT_EQ(load.getFreeLoadType(), krv::elem::LN_AREA);
    EXPECT_EQ(load.getReferenceType(), 108);
    EXPECT_EQ(load.getProjectionType(), 0);
    EXPECT_EQ(load.getDepth(), 0.0);
    EXPECT_EQ(load.getAffectedNos(), (std::set<unsigned int>{5}));
    EXPECT_EQ(load.getVertices()[0].value, 8.0);
  }
  {  // Version 3: projection, depth and reference, no generic part.
    BinaryOutArchive v3;
    // Version 3, type 1, projection 6, depth 2.5, reference 102, no affected numbers, then the
    // magic. The vertex set below must survive, as the record has no generic part.
    v3 & 3u & 1u & 6u & 2.5 & 102u & 0u & krv::elem::FreeLoadBase::kMagic;
    PointLoad load;
    load.setVertices({vertex({0, 0, 0}, 8)});
    Reader r(v3);
    EXPECT_TRUE(load.onLoad(r.in, 1));
    EXPECT_EQ(load.getProjectionType(), 6);
    EXPECT_EQ(load.getDepth(), 2.5);
    EXPECT_EQ(load.getReferenceType(), 102);
    EXPECT_EQ(load.numVertices(), 1u);
  }
  {  // Version 5 is refused.
    BinaryOutArchive v5;
    v5 & 5u;
    PointLoad load;
    Reader r(v5);
    EXPECT_FALSE(load.onLoad(r.in, 1));
  }
}

TEST_F(LoadFilingTest, KeyValueForm)
{
  AreaLoad area;
  area.setLoadCases({7, 3, 12});
  area.setVertices({vertex({0, 0, 0}, 1.5), vertex({1, 0, 0}, 2.5), vertex({1, 1, 0}, 3.5)});
  // The positions become three shares of the length: a is the piece before the load, 0.25, b the
  // loaded piece, 0.75 - 0.25 = 0.5, and c the rest, 1 - 0.75 = 0.25.
  area.getVerticesForWrite()[0].param.s = 0.25;
  area.getVerticesForWrite()[2].param.s = 0.75;
  krv::KeyValueStorage kv;
  ASSERT_TRUE(area.onSave(kv));
  const std::string p = "load/area/free/";
  EXPECT_EQ(kv.getValue<std::wstring>(p + "name", L"-"), L"");
  // Of several load cases the lowest is written, here 3 out of 3, 7 and 12.
  EXPECT_EQ(kv.getValue<int>(p + "loadcase", 0), 3);
  EXPECT_EQ(kv.getValue<int>(p + "kind", 0), 1);
  EXPECT_EQ(kv.getValue<int>(p + "type", 0), 10);
  EXPECT_EQ(kv.getValue<double>(p + "values/2", 0), 3.5);
  EXPECT_TRUE(kv.getValue<bool>(p + "relative", false));
  EXPECT_DOUBLE_EQ(kv.getValue<double>(p + "a", 0), 0.25);
  EXPECT_DOUBLE_EQ(kv.getValue<double>(p + "b", 0), 0.5);
  EXPECT_DOUBLE_EQ(kv.getValue<double>(p + "c", 0), 0.25);

  // One vertex: one value and no position keys. A free load bound to an
  // element puts its generic keys below "element_based/", its own below "free/".
  PointLoad point;
  point.setVertices({vertex({0, 0, 0}, 4)});
  point.setElement(addPoint());
  point.setAffectedNos({5, 2});
  krv::KeyValueStorage free;
  ASSERT_TRUE(point.save(free));
  const std::string e = "load/point/element_based/";
  const std::string f = "load/point/free/";
  EXPECT_EQ(free.getValue<double>(e + "values/0", 0), 4.0);
  EXPECT_TRUE(free.get(e + "relative").empty());
  // No load case was set, so the key is left out instead of being written as 0.
  EXPECT_TRUE(free.get(e + "loadcase").empty());
  EXPECT_EQ(free.getValue<int>(f + "reference_type", 0), 108);
  EXPECT_EQ(free.getValue<int>(f + "referenced_numbers/size", 0), 2);
  EXPECT_EQ(free.getValue<int>(f + "referenced_numbers/0", 0), 2);
  EXPECT_EQ(free.getValue<int>(f + "referenced_numbers/1", 0), 5);
  // The fallback -1 differs from the expected 0, so a missing key would fail the test.
  EXPECT_EQ(free.getValue<int>(f + "projection_direction", -1), 0);
  EXPECT_EQ(free.getValue<double>(f + "depth", -1), 0.0);
  // The total catches stray keys: six belong to "free/" (reference type, size, two numbers,
  // direction, depth), which leaves four below "element_based/".
  EXPECT_EQ(free.m_values->size(), 10u);
}

TEST(LoadDataRegistry, SavedAndReadBack)
{
  ::unsetenv("KRV_REGISTRY_FILE");
  AssertionRecorder recorder;
  LoadData data;
  data.name = L"Snow";
  data.loadCases = {4, 2};
  data.kind = 2;
  data.type = 13;
  data.distribution = 1;
  data.value1 = 0.1;
  data.value3 = -2.5;
  krv::elem::EditTwoVerticesData g;
  g.first.s = 0.25;
  g.second.s = 0.75;
  data.geometryParameters = g;
  {
    // The writer lives in its own block, so it is gone before the second one opens the same key.
    // What is read back must then come from the registry.
    krv::KeyValueTreeReaderWriter rw("Loads\\Saved");
    LoadData::save(rw, data);
    // Load cases are stored in ascending order: {4, 2} puts 2 at index 0 and 4 at index 1.
    EXPECT_EQ(rw.get_keyvalue("loadCases/1"), std::string("4"));
    // An optional value has a presence key. When it is empty the key holds 0 and no value is
    // written.
    EXPECT_EQ(rw.get_keyvalue("has_value2"), std::string("0"));
    EXPECT_FALSE(rw.get_keyvalue("value2"));
    // Seventeen significant digits are written, enough for any double to be read back exactly. The
    // comparison of back with data below relies on it.
    EXPECT_EQ(rw.get_keyvalue("value1"), std::string("0.10000000000000001"));
  }
  krv::KeyValueTreeReaderWriter rw("Loads\\Saved");
  LoadData back;
  // An old value is planted here to show that loading clears what the stored data lacks.
  back.value2 = 9.0;
  LoadData::load(rw, back);
  EXPECT_TRUE(back == data);
  EXPECT_EQ(back.name, L"Snow");
  EXPECT_EQ(back.loadCases, (std::set<unsigned int>{2, 4}));
  EXPECT_FALSE(back.value2);
  EXPECT_FALSE(back.distributionCurve);

  // Only the two distances of the positions are kept.
  g.first.kind = 1;
  // The kind takes part in the comparison but is not stored, so data with a kind of 1 no longer
  // equals what was read back.
  data.geometryParameters = g;
  EXPECT_FALSE(back == data);
  // Without its presence key a value is not read.
  rw.keyvalue("distributionCurve", "4");
  LoadData::load(rw, back);
  EXPECT_FALSE(back.distributionCurve);
  // Removes the keys again, so that a later run does not find values from this one.
  RegDeleteTreeW(HKEY_CURRENT_USER, L"Loads");
}

}  // namespace
