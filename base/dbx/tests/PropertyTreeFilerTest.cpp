/*
 * Checks how a property tree is filed and read back, and how its values compare. The stream is a
 * version, then for each child a 'C', its key, a tagged value and its own children up to an 'E',
 * and after the root's 'E' a magic number. Round trips cover what writer and reader agree on,
 * while streams written by hand show what the reader tolerates or refuses. Both sides keep to the
 * same depth bound of 1000, in which dots in keys count as levels.
 */
#include "property_tree_filer.h"

#include "AssertionRecorder.h"
#include "filer/memorydwgfiler.h"
#include "ge/gemat3d.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pt = krv::property_tree;

namespace {

class PropertyTreeFilerTest : public ::testing::Test {
protected:
  AssertionRecorder recorder;
  std::vector<RecordedAssertion>& g_raised = AssertionRecorder::raised();

  // Uses EXPECT because the ASSERT macros return without a value, which a function returning a
  // tree cannot do. After a failed step the caller still gets whatever was read.
  pt::tree roundTrip(const pt::tree& t)
  {
    plat::MemoryDwgFiler filer;
    EXPECT_EQ(pt::dwgOut(filer, t), Acad::eOk);
    filer.rewind();
    pt::tree back;
    EXPECT_EQ(pt::dwgIn(filer, back), Acad::eOk);
    return back;
  }
};

AcDbObjectId fakeId(Adesk::IntPtr value)
{
  // No database object stands behind the id; tests only compare the number.
  AcDbObjectId id;
  return id.setFromOldId(value);  // the memory filer files ids as they are
}

}  // namespace

TEST_F(PropertyTreeFilerTest, EmptyTreeIsVersionEndAndMagic)
{
  plat::MemoryDwgFiler filer;
  ASSERT_EQ(pt::dwgOut(filer, pt::tree()), Acad::eOk);
  filer.rewind();
  Adesk::Int32 version = 0, magic = 0;
  Adesk::Int8 end = 0;
  filer.readInt32(&version);
  // The root has no value tag of its own, so its end marker comes straight after the version.
  filer.readInt8(&end);
  filer.readInt32(&magic);
  EXPECT_EQ(version, 1);
  EXPECT_EQ(end, 'E');
  // The signed reading of 0xcafeefac: 3405705132 - 4294967296 = -889262164.
  EXPECT_EQ(magic, -889262164);
  EXPECT_EQ(filer.filerStatus(), Acad::eOk);
  EXPECT_TRUE(roundTrip(pt::tree()).empty());
}

TEST_F(PropertyTreeFilerTest, ValuesKeysOrderAndNestingComeBack)
{
  AcGeMatrix3d m;
  // Neither entry has an equal at its mirrored position, so a transposed matrix would be noticed.
  m.entry[0][3] = 5.0;
  m.entry[2][1] = -1.5;
  pt::tree t;
  t.push_back({"k", pt::tree(boost::any(1))});
  // The same key twice is allowed in a tree, and both children have to survive in order.
  t.push_back({"k", pt::tree(boost::any(2.5))});
  t.push_back({"flag", pt::tree(boost::any(true))});
  t.push_back({"text", pt::tree(boost::any(std::string("abc")))});
  t.push_back({"none", pt::tree()});
  t.push_back({"id", pt::tree(boost::any(fakeId(0x40)))});
  t.push_back({"soft", pt::tree(boost::any(AcDbSoftPointerId(fakeId(0x50))))});
  // push_back stores a copy of the pair, so the child is filled through the returned iterator.
  pt::tree& geometry = t.push_back({"geometry", pt::tree()})->second;
  geometry.push_back({"p", pt::tree(boost::any(AcGePoint3d(1, 2, 3)))});
  geometry.push_back({"v", pt::tree(boost::any(AcGeVector3d(0, 0, 1)))});
  geometry.push_back({"m", pt::tree(boost::any(m))});
  // push_back takes the key literally, so in memory this is one child whose key contains a dot.
  t.push_back({"a.b", pt::tree(boost::any(7))});
  t.push_back({"a.c.d", pt::tree(boost::any(8))});

  const pt::tree back = roundTrip(t);
  std::vector<std::string> keys;
  for (const auto& child : back) keys.push_back(child.first);
  // Ten children went in and nine come back, as "a.b" and "a.c.d" now share the child "a".
  EXPECT_EQ(keys, (std::vector<std::string>{"k", "k", "flag", "text", "none", "id", "soft", "geometry", "a"}));

  // Walks by position, since "k" occurs twice. any_cast throws on another type, so each step
  // checks the stored type as well as the value.
  auto it = back.begin();
  EXPECT_EQ(boost::any_cast<int>(it->second.data()), 1);
  EXPECT_EQ(boost::any_cast<double>((++it)->second.data()), 2.5);
  EXPECT_EQ(boost::any_cast<bool>((++it)->second.data()), true);
  EXPECT_EQ(boost::any_cast<std::string>((++it)->second.data()), "abc");
  EXPECT_TRUE((++it)->second.data().empty());
  EXPECT_EQ(boost::any_cast<AcDbObjectId>((++it)->second.data()), fakeId(0x40));
  EXPECT_EQ(AcDbObjectId(boost::any_cast<AcDbSoftPointerId>((++it)->second.data())), fakeId(0x50));
  const pt::tree& g = (++it)->second;
  EXPECT_EQ(boost::any_cast<AcGePoint3d>(g.get_child("p").data()), AcGePoint3d(1, 2, 3));
  EXPECT_EQ(boost::any_cast<AcGeVector3d>(g.get_child("v").data()), AcGeVector3d(0, 0, 1));
  EXPECT_TRUE(boost::any_cast<AcGeMatrix3d>(g.get_child("m").data()) == m);
  // A dotted key comes back as a path: b below a, and c made below the
  // same a with d below it.
  EXPECT_EQ(boost::any_cast<int>(back.get_child("a").get_child("b").data()), 7);
  EXPECT_EQ(boost::any_cast<int>(back.get_child("a").get_child("c").get_child("d").data()), 8);
  EXPECT_EQ(back.get_child("a").size(), 2u);
  EXPECT_TRUE(g_raised.empty());
}

TEST_F(PropertyTreeFilerTest, UnfiledTypesAndRootValuesStopWriting)
{
  pt::tree t;
  t.push_back({"first", pt::tree(boost::any(1))});
  // A wide string has no filed form, so the writer stops with a status and one error assertion.
  t.push_back({"wide", pt::tree(boost::any(std::wstring(L"x")))});
  plat::MemoryDwgFiler filer;
  EXPECT_EQ(pt::dwgOut(filer, t), Acad::eKeyNotFound);
  ASSERT_EQ(g_raised.size(), 1u);
  EXPECT_EQ(g_raised[0].expression, L"false");
  EXPECT_EQ(g_raised[0].level, krv::smartassert::AL_ERROR);
  EXPECT_EQ(g_raised[0].file, "property_tree/arx/property_tree_filer");

  // The list keeps growing until it is cleared, and the count below is meant for the second write
  // alone.
  g_raised.clear();
  plat::MemoryDwgFiler rootFiler;
  EXPECT_EQ(pt::dwgOut(rootFiler, pt::tree(boost::any(3))), Acad::eInvalidInput);
  ASSERT_EQ(g_raised.size(), 1u);
  EXPECT_EQ(g_raised[0].expression, L"t.data().empty()");
  EXPECT_EQ(rootFiler.tell(), 1);  // only the version went out
}

TEST_F(PropertyTreeFilerTest, ReaderToleratesVersionAndMagicButNotBadMarkers)
{
  struct Case {
    Adesk::Int32 version;
    Adesk::Int8 marker;
    Adesk::Int32 magic;
    Acad::ErrorStatus expected;
    // Null when no assertion may be raised.
    const wchar_t* assertion;
  };
  // A wrong version or magic raises a debug assertion and the read still succeeds. The unknown
  // marker 'X' ends the read at once: the magic 0 after it raises nothing.
  const Case cases[] = {
      {2, 'E', -889262164, Acad::eOk, L"version == 1"},
      {1, 'E', 12345, Acad::eOk, L"magic == 0xcafeefac"},
      {1, 'X', 0, Acad::eInvalidType, nullptr},
  };
  for (const Case& c : cases) {
    g_raised.clear();
    plat::MemoryDwgFiler filer;
    filer.writeInt32(c.version);
    filer.writeInt8(c.marker);
    filer.writeInt32(c.magic);
    filer.rewind();
    pt::tree back;
    EXPECT_EQ(pt::dwgIn(filer, back), c.expected);
    if (c.assertion) {
      ASSERT_EQ(g_raised.size(), 1u);
      EXPECT_EQ(g_raised[0].expression, c.assertion);
      EXPECT_EQ(g_raised[0].level, krv::smartassert::AL_DEBUG);
    } else {
      EXPECT_TRUE(g_raised.empty());
    }
  }
}

TEST_F(PropertyTreeFilerTest, UnknownTagHugeLengthAndDeepNestingFail)
{
  plat::MemoryDwgFiler tag;
  tag.writeInt8('q');
  tag.rewind();
  // Set beforehand to show that an unknown tag leaves the caller's value as it was.
  boost::any value = 4;
  EXPECT_EQ(pt::dwgInValue(tag, value), Acad::eKeyNotFound);
  EXPECT_EQ(boost::any_cast<int>(value), 4);

  plat::MemoryDwgFiler huge;
  huge.writeInt32(1);
  huge.writeInt8('C');
  // The key length claims almost 4 GB with no bytes behind it; the reader has to answer with a
  // status.
  huge.writeUInt32(0xFFFFFF00u);
  huge.rewind();
  pt::tree back;
  EXPECT_EQ(pt::dwgIn(huge, back), Acad::eDwgObjectImproperlyRead);

  plat::MemoryDwgFiler deep;
  deep.writeInt32(1);
  // No 'E' closes a record, so each one opens inside the one before and the nesting heads for 5000
  // levels, far past the bound.
  for (int i = 0; i < 5000; ++i) {
    deep.writeInt8('C');
    deep.writeUInt32(0);
    deep.writeInt8('N');
  }
  deep.rewind();
  EXPECT_EQ(pt::dwgIn(deep, back), Acad::eDwgObjectImproperlyRead);
}

// A file's child record: marker, key, empty value.
void writeChild(plat::MemoryDwgFiler& filer, const std::string& key)
{
  // Leaves the record open, so the next child written lands inside this one. The caller owes one
  // 'E' for each call.
  filer.writeInt8('C');
  filer.writeUInt32(static_cast<Adesk::UInt32>(key.size()));
  if (!key.empty()) filer.writeBytes(key.data(), key.size());
  filer.writeInt8('N');
}

TEST_F(PropertyTreeFilerTest, DottedKeysCountTowardsTheDepthBound)
{
  // A tree `nested` records deep whose innermost key has `dots` dots: read
  // only when its depth as a tree, dots included, stays within 1000.
  struct Case {
    int nested;
    std::size_t dots;
    bool read;
  };
  // Depth is nested + dots + 1, as a key of n dots splits into n + 1 empty parts. So 500 + 499 + 1
  // = 1000 is read, and 500 + 500 + 1 = 1001 is refused.
  const Case cases[] = {{0, 999, true}, {0, 1000, false}, {0, 1000000, false}, {500, 499, true}, {500, 500, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nested << " records, " << c.dots << " dots");
    plat::MemoryDwgFiler filer;
    filer.writeInt32(1);
    for (int i = 0; i < c.nested; ++i) writeChild(filer, "n");
    writeChild(filer, std::string(c.dots, '.'));
    // Writes nested + 2 markers: one for each plain record, one for the dotted child and one for
    // the root.
    for (int i = 0; i <= c.nested + 1; ++i) filer.writeInt8('E');
    filer.writeInt32(-889262164);
    filer.rewind();
    pt::tree back;
    EXPECT_EQ(pt::dwgIn(filer, back), c.read ? Acad::eOk : Acad::eDwgObjectImproperlyRead);
  }
}

TEST_F(PropertyTreeFilerTest, WriterRefusesTreesItsReaderRefuses)
{
  // One key of `dots` dots below `nested` plain levels; its tree reads back
  // 1 + dots + nested deep.
  struct Case {
    int nested;
    std::size_t dots;
    bool written;
  };
  // The last case has only three levels in memory, but 1 + 998 + 2 = 1001 once the dots are split,
  // so the writer has to count dots too.
  const Case cases[] = {{0, 999, true}, {0, 1000, false}, {999, 0, true}, {1000, 0, false}, {2, 998, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nested << " levels, " << c.dots << " dots");
    g_raised.clear();
    pt::tree t;
    pt::tree* node = &t;
    // Moves node down to the child just added, so the levels form a single chain owned by t.
    for (int i = 0; i < c.nested; ++i) node = &node->push_back({"n", pt::tree()})->second;
    node->push_back({std::string(c.dots, '.'), pt::tree(boost::any(1))});
    plat::MemoryDwgFiler filer;
    if (c.written) {
      EXPECT_EQ(pt::dwgOut(filer, t), Acad::eOk);
      filer.rewind();
      pt::tree back;
      EXPECT_EQ(pt::dwgIn(filer, back), Acad::eOk);
      EXPECT_TRUE(g_raised.empty());
    } else {
      // The depth of the whole tree is checked before any child is filed: with 1000 plain levels
      // only the innermost child is too deep, yet no record goes out.
      EXPECT_EQ(pt::dwgOut(filer, t), Acad::eInvalidInput);
      EXPECT_EQ(filer.tell(), 1);  // only the version went out
      ASSERT_EQ(g_raised.size(), 1u);
      EXPECT_EQ(g_raised[0].expression, L"depth <= 1000");
      EXPECT_EQ(g_raised[0].level, krv::smartassert::AL_ERROR);
    }
  }
}

TEST_F(PropertyTreeFilerTest, EqualityAndOrderOfValues)
{
  // Doubles compare exactly, while points compare within a tolerance, so the same difference of
  // 1e-12 counts for one and not for the other.
  EXPECT_FALSE(pt::is_equal(1.0, 1.0 + 1e-12));
  EXPECT_TRUE(pt::is_equal(AcGePoint3d(1, 1, 1), AcGePoint3d(1, 1, 1 + 1e-12)));
  EXPECT_FALSE(pt::is_equal(1, 1.0));
  EXPECT_TRUE(pt::is_equal(fakeId(8), fakeId(8)));
  // Values of different types are not equal, and neither is less than the other; this raises no
  // assertion.
  EXPECT_FALSE(pt::is_less(1, 2.0));
  EXPECT_FALSE(pt::is_less(2.0, 1));
  EXPECT_TRUE(pt::is_less(false, true));
  EXPECT_TRUE(pt::is_less(1, 2));
  EXPECT_TRUE(g_raised.empty());

  // Comparing strings for equality, or points for order, is not supported: each call answers false
  // and raises an assertion, even for two equal strings.
  EXPECT_FALSE(pt::is_equal(std::string("a"), std::string("a")));
  EXPECT_FALSE(pt::is_less(AcGePoint3d(), AcGePoint3d(1, 0, 0)));
  ASSERT_EQ(g_raised.size(), 2u);
  EXPECT_EQ(g_raised[0].level, krv::smartassert::AL_ERROR);
}
