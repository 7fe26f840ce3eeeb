// The table of named references: its records, replacing entries, and its
// archive record in key order, with duplicates and older contents.
#include "AreaPluginTestSupport.h"
#include "referenceToAxis.h"

#include <boost/make_shared.hpp>

namespace {

using namespace areatest;
using krv::Plugin_ReferenceToAxis;
using Reference = Plugin_ReferenceToAxis::ReferenceData;

// The number drives three fields at once: reference(id, 1.0, "ab") gives a value of 1, a
// translation of (1, 2, 3) and an intValue of 10, and text2 becomes "ab2". Every field differs
// from a fresh record, flag included, so a field lost on the way shows up.
Reference reference(const AcDbObjectId& id, double value, const std::string& text)
{
  Reference r;
  r.objectId = id;
  r.value = value;
  r.text = text;
  r.xform = AcGeMatrix3d::translation(AcGeVector3d(value, 2, 3));
  r.intValue = static_cast<int>(value) * 10;
  r.text2 = text + "2";
  r.flag = false;
  // The archive record has no place for properties; this one is set so that a test can see it
  // missing after a load.
  r.properties["p"] = 42;
  return r;
}

// The order and the types must match what save writes, since the result is compared byte for byte.
void writeEntry(BinaryOutArchive& out, const std::string& key, const Reference& r)
{
  out & key & AcDbSoftPointerId(r.objectId) & r.value & r.text & r.xform & r.intValue & r.text2 & r.flag;
}

class ReferenceToAxisTest : public AreaPluginTest {};

}  // namespace

TEST_F(ReferenceToAxisTest, ANewRecordAndReplacingAnEntryWhole)
{
  const Reference fresh;
  EXPECT_TRUE(fresh.objectId.isNull());
  EXPECT_EQ(fresh.value, 0.0);
  EXPECT_TRUE(fresh.text.empty() && fresh.text2.empty());
  EXPECT_EQ(fresh.xform, AcGeMatrix3d::kIdentity);
  EXPECT_EQ(fresh.intValue, 0);
  EXPECT_TRUE(fresh.flag);

  Plugin_ReferenceToAxis plugin;
  EXPECT_EQ(plugin.pluginId(), "referencetoaxis.1");
  EXPECT_TRUE(plugin.empty());
  plugin.set("axis", reference(db->layerTableId(), 1.0, "one"));
  Reference second;
  // Apart from the text this record holds defaults, so a set that merged fields would leave the
  // first entry's id or its property behind.
  second.text = "two";
  plugin.set("axis", second);
  const boost::optional<Reference> got = plugin.get("axis");
  ASSERT_TRUE(got);
  EXPECT_EQ(got->text, "two");
  EXPECT_TRUE(got->objectId.isNull());
  EXPECT_TRUE(got->properties.empty());
  EXPECT_FALSE(plugin.get("other"));
  EXPECT_EQ(plugin.get().size(), 1u);
}

TEST_F(ReferenceToAxisTest, AnEmptyTableIsVersionCountAndMarkerAndEmptiesTheReader)
{
  Plugin_ReferenceToAxis empty;
  BinaryOutArchive out;
  ASSERT_TRUE(empty.save(out));
  BinaryOutArchive expected;
  expected & 1u & 1u & 0u & Plugin_ReferenceToAxis::kMagic & krv::elem::ElementBase::IPlugin::kMagic;
  EXPECT_TRUE(sameBytes(out, expected));

  Plugin_ReferenceToAxis read;
  // An entry from before the load must not survive it: load replaces the table even when the count
  // is 0.
  read.set("old", Reference());
  BinaryInArchive in(out.data(), out.marker());
  ASSERT_TRUE(read.load(in, 1));
  EXPECT_TRUE(read.empty());
}

TEST_F(ReferenceToAxisTest, EntriesAreFiledInByteOrderOfTheirKeysAndComeBackWithoutProperties)
{
  Plugin_ReferenceToAxis written;
  // The keys are given in neither byte order nor its reverse. 'B' (0x42) sorts before 'a' (0x61),
  // and "a" before the longer "ab"; an order that ignored case would put "B" last.
  const std::string keys[] = {"ab", "B", "a"};
  for (int i = 0; i < 3; ++i) written.set(keys[i], reference(db->layerTableId(), i + 1.0, keys[i]));
  BinaryOutArchive out;
  ASSERT_TRUE(written.save(out));
  BinaryOutArchive expected;
  expected & 1u & 1u & 3u;
  for (const char* key : {"B", "a", "ab"}) writeEntry(expected, key, *written.get(key));
  expected & Plugin_ReferenceToAxis::kMagic & krv::elem::ElementBase::IPlugin::kMagic;
  EXPECT_TRUE(sameBytes(out, expected));

  Plugin_ReferenceToAxis read;
  BinaryInArchive in(out.data(), out.marker());
  // The ids travel as a list beside the bytes, so the reader needs both to restore objectId.
  in.softPointers_ = out.softPointers();
  ASSERT_TRUE(read.load(in, 1));
  ASSERT_EQ(read.get().size(), 3u);
  const Reference r = *read.get("ab");
  EXPECT_EQ(r.objectId, db->layerTableId());
  EXPECT_EQ(r.value, 1.0);
  EXPECT_EQ(r.text, "ab");
  EXPECT_EQ(r.xform, AcGeMatrix3d::translation(AcGeVector3d(1, 2, 3)));
  EXPECT_EQ(r.intValue, 10);
  EXPECT_EQ(r.text2, "ab2");
  EXPECT_FALSE(r.flag);
  EXPECT_TRUE(r.properties.empty());
}

TEST_F(ReferenceToAxisTest, ARepeatedKeyKeepsTheLaterEntryAndAnyVersionOrMarkerIsAccepted)
{
  BinaryOutArchive record;
  // 7 stands where save writes 1, and the 0 further down replaces the table's own marker. The base
  // marker after it stays correct.
  record & 1u & 7u & 2u;
  writeEntry(record, "k", reference(AcDbObjectId(), 1.0, "first"));
  writeEntry(record, "k", reference(AcDbObjectId(), 2.0, "second"));
  record & 0u & krv::elem::ElementBase::IPlugin::kMagic;
  BinaryInArchive in(record.data(), record.marker());
  in.softPointers_ = {AcDbObjectId(), AcDbObjectId()};
  Plugin_ReferenceToAxis read;
  ASSERT_TRUE(read.load(in, 1));
  ASSERT_EQ(read.get().size(), 1u);
  EXPECT_EQ(read.get("k")->text, "second");
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}
