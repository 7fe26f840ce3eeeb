/*
 * Checks how a properties map is written to and read from a drawing filer, and how its lookup by
 * name agrees with its append order. Tests either write a map to an in-memory filer, rewind it and
 * read it back, or write the items by hand to give the reader a stream the writer would not
 * produce. Results come back as a status, a thrown status or a recorded assertion, and what is
 * left in the map is checked as well.
 */
#include "properties_map.h"

#include "AssertionRecorder.h"
#include "filer/memorydwgfiler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using krv::acad::DataValue;
using krv::acad::DataValuesWrapper;
using krv::acad::NamedDataValue;

namespace {

class PropertiesMapTest : public ::testing::Test {
protected:
  AssertionRecorder recorder;
  // A reference to the recorder's list, not a copy, so assertions raised later in a test show up
  // here.
  std::vector<RecordedAssertion>& g_raised = AssertionRecorder::raised();

  static void append(DataValuesWrapper& map, const std::string& name, const DataValue& value)
  {
    map.raw().push_back(NamedDataValue{name, value});
  }

  // Writing and reading share one position, so each test has to rewind between the two. Google
  // Test builds a new fixture per test, so no items carry over.
  plat::MemoryDwgFiler filer;
};

AcGeMatrix3d sampleMatrix()
{
  AcGeMatrix3d m;
  // Gives sixteen different values, 0.5 to 15.5, with [1][2] = 6.5 and [2][1] = 9.5, so swapped
  // rows and columns would not compare equal.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) m.entry[r][c] = r * 4 + c + 0.5;
  return m;
}

}  // namespace

TEST_F(PropertiesMapTest, EmptyMapIsVersionAndZeroCount)
{
  DataValuesWrapper map;
  ASSERT_EQ(krv::acad::dwgout(filer, map), Acad::eOk);
  filer.rewind();
  // The start values differ from the expected ones, so a read that leaves its argument untouched
  // fails the test.
  Adesk::Int32 version = 0, count = -1;
  filer.readInt32(&version);
  filer.readInt32(&count);
  EXPECT_EQ(version, 1);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(filer.tell(), 2);  // nothing follows

  DataValuesWrapper back;
  // Reading replaces the content of the target map; this entry has to be gone afterwards.
  append(back, "stale", 1.0);
  filer.rewind();
  EXPECT_EQ(krv::acad::dwgin(filer, back), Acad::eOk);
  EXPECT_TRUE(back.raw().empty());
}

TEST_F(PropertiesMapTest, EveryKindFilesInAppendOrderWithItsTag)
{
  AcDbObjectId id;
  id.setFromOldId(0x2A);  // a stand-in id; soft pointers file it as they get it
  DataValuesWrapper map;
  append(map, "point", AcGePoint3d(1, 2, 3));
  append(map, "matrix", sampleMatrix());
  append(map, "id", AcDbSoftPointerId(id));
  // The escape stops at r, which is no hex digit, so this is three bytes, the middle one outside
  // ASCII.
  append(map, "text", std::string("B\xE4r"));
  append(map, "", 7.25);
  ASSERT_EQ(krv::acad::dwgout(filer, map), Acad::eOk);

  // Layout: version, count, then per entry length, bytes, tag, value.
  filer.rewind();
  Adesk::Int32 i32 = 0;
  Adesk::UInt32 length = 0;
  filer.readInt32(&i32);
  EXPECT_EQ(i32, 1);
  filer.readInt32(&i32);
  EXPECT_EQ(i32, 5);
  filer.readUInt32(&length);
  EXPECT_EQ(length, 5u);
  // Holds the five letters without a terminator; reading them only moves on to the tag.
  char name[5];
  filer.readBytes(name, 5);
  filer.readInt32(&i32);
  EXPECT_EQ(i32, 4);

  filer.rewind();
  DataValuesWrapper back;
  ASSERT_EQ(krv::acad::dwgin(filer, back), Acad::eOk);
  ASSERT_EQ(back.raw().size(), 5u);
  std::vector<std::string> names;
  std::vector<int> tags;
  for (const NamedDataValue& entry : back.raw()) {
    names.push_back(entry.name);
    tags.push_back(entry.value.which());
    EXPECT_TRUE(back.has(entry.name));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"point", "matrix", "id", "text", ""}));
  // The filed tag equals the index of the type in the variant: 0 double, 1 text, 2 soft pointer, 3
  // matrix, 4 point. Reordering the variant's types would change the meaning of filed data.
  EXPECT_EQ(tags, (std::vector<int>{4, 3, 2, 1, 0}));
  EXPECT_EQ(boost::get<AcGePoint3d>(back.by_name().find("point")->value), AcGePoint3d(1, 2, 3));
  EXPECT_TRUE(boost::get<AcGeMatrix3d>(back.by_name().find("matrix")->value) == sampleMatrix());
  EXPECT_EQ(AcDbObjectId(boost::get<AcDbSoftPointerId>(back.by_name().find("id")->value)), id);
  EXPECT_EQ(boost::get<std::string>(back.by_name().find("text")->value), "B\xE4r");
  EXPECT_EQ(boost::get<double>(back.by_name().find("")->value), 7.25);
}

TEST_F(PropertiesMapTest, EmptyTextWritesLengthZeroAndNoBytes)
{
  DataValuesWrapper map;
  append(map, "", std::string());
  ASSERT_EQ(krv::acad::dwgout(filer, map), Acad::eOk);
  // version, count, name length, tag, text length: five items, no bytes.
  EXPECT_EQ(filer.tell(), 5);
  filer.rewind();
  DataValuesWrapper back;
  ASSERT_EQ(krv::acad::dwgin(filer, back), Acad::eOk);
  ASSERT_EQ(back.raw().size(), 1u);
  EXPECT_EQ(boost::get<std::string>(back.raw().front().value), "");
}

TEST_F(PropertiesMapTest, RepeatedNameKeepsTheFirstValueInPlace)
{
  filer.writeInt32(1);
  filer.writeInt32(3);
  // The first element names std::pair so that the list's type can be deduced; the other two
  // convert to it. Each name is filed as one byte, without its terminator.
  for (auto [name, value] : {std::pair{"a", 1.0}, {"b", 2.0}, {"a", 3.0}}) {
    filer.writeUInt32(1);
    filer.writeBytes(name, 1);
    filer.writeInt32(0);
    filer.writeDouble(value);
  }
  filer.rewind();
  DataValuesWrapper back;
  ASSERT_EQ(krv::acad::dwgin(filer, back), Acad::eOk);
  ASSERT_EQ(back.raw().size(), 2u);
  EXPECT_EQ(back.raw().front().name, "a");
  EXPECT_EQ(boost::get<double>(back.raw().front().value), 1.0);
}

TEST_F(PropertiesMapTest, RemoveTakesTheNameOutOfBothOrders)
{
  DataValuesWrapper map;
  append(map, "x", 1.0);
  append(map, "y", 2.0);
  EXPECT_FALSE(map.remove("z"));
  EXPECT_TRUE(map.remove("x"));
  EXPECT_FALSE(map.has("x"));
  ASSERT_EQ(map.raw().size(), 1u);
  EXPECT_EQ(map.raw().front().name, "y");
  EXPECT_EQ(map.by_name().size(), 1u);
}

TEST_F(PropertiesMapTest, OtherVersionAsksForAProxyAfterTheCheck)
{
  filer.writeInt32(2);
  filer.writeInt32(0);
  filer.rewind();
  DataValuesWrapper back;
  // Shows that the map is emptied even when the version is refused.
  append(back, "stale", 1.0);
  EXPECT_EQ(krv::acad::dwgin(filer, back), Acad::eMakeMeProxy);
  EXPECT_TRUE(back.raw().empty());
  ASSERT_EQ(g_raised.size(), 1u);
  EXPECT_EQ(g_raised[0].expression, L"version == 1");
  EXPECT_EQ(g_raised[0].file, "base/dbx/src/properties_map");
  EXPECT_EQ(g_raised[0].line, 62);
}

TEST_F(PropertiesMapTest, UnknownTypeThrowsAProxyStatusAndKeepsEarlierEntries)
{
  filer.writeInt32(1);
  filer.writeInt32(2);
  filer.writeUInt32(1);
  filer.writeBytes("a", 1);
  filer.writeInt32(0);
  filer.writeDouble(4.0);
  filer.writeUInt32(1);
  filer.writeBytes("b", 1);
  // One past the highest tag, 4. No value follows, because reading ends at the tag.
  filer.writeInt32(5);
  filer.rewind();
  DataValuesWrapper back;
  try {
    krv::acad::dwgin(filer, back);
    FAIL() << "an unknown type must throw";
  } catch (Acad::ErrorStatus es) {
    EXPECT_EQ(es, Acad::eMakeMeProxy);
  }
  // Entries are added as they are read, so the one before the failure stays.
  ASSERT_EQ(back.raw().size(), 1u);
  EXPECT_EQ(back.raw().front().name, "a");
  ASSERT_EQ(g_raised.size(), 1u);
  EXPECT_EQ(g_raised[0].expression, L"0");
  EXPECT_EQ(g_raised[0].line, 120);
}

TEST_F(PropertiesMapTest, FailedReadsStopWithTheFilerStatusAndDropThePartialEntry)
{
  // A matrix cut after five values, then a name length far beyond the data.
  plat::MemoryDwgFiler cut;
  cut.writeInt32(1);
  cut.writeInt32(2);
  cut.writeUInt32(1);
  cut.writeBytes("n", 1);
  cut.writeInt32(0);
  cut.writeDouble(1.0);
  cut.writeUInt32(1);
  cut.writeBytes("m", 1);
  cut.writeInt32(3);
  // A matrix needs sixteen doubles, so the sixth read runs out of data.
  for (int i = 0; i < 5; ++i) cut.writeDouble(i);
  cut.rewind();
  DataValuesWrapper back;
  EXPECT_NE(krv::acad::dwgin(cut, back), Acad::eOk);
  ASSERT_EQ(back.raw().size(), 1u);
  EXPECT_EQ(back.raw().front().name, "n");

  plat::MemoryDwgFiler huge;
  huge.writeInt32(1);
  huge.writeInt32(1);
  huge.writeUInt32(0xFFFFFFF0u);
  huge.rewind();
  // The map still holds "n" from the read before, so the emptiness check below also covers
  // clearing.
  EXPECT_EQ(krv::acad::dwgin(huge, back), Acad::eDwgObjectImproperlyRead);
  EXPECT_TRUE(back.raw().empty());
}
