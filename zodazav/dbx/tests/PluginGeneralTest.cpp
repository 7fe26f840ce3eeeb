// The general plugin: its archive record of every version, its key/value
// entries, the hooks without extension, and the BIM id helpers.
#include "AssertionRecorder.h"
#include "BaseTestSupport.h"
#include "ElementTestSupport.h"

#include "plugin_general.h"
#include "serarchives.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using krv::elem::Plugin_General;
using krv::serialization::BinaryInArchive;
using krv::serialization::BinaryOutArchive;

// Opens the protected hooks for the tests.
struct General : Plugin_General {
  using Plugin_General::lastLoadVersion;
  using Plugin_General::onErase;
  using Plugin_General::onLoad;
  using Plugin_General::onSave;
};

// Loads a plugin from the bytes and the marker of an output archive. The 6 is not the record's
// version: that is the first value in the record, which lastLoadVersion() reports as 4 or 5 in the
// tests below.
bool loadFrom(General& plugin, const BinaryOutArchive& out)
{
  BinaryInArchive in(out.data(), out.marker());
  return plugin.onLoad(in, 6);
}

class PluginGeneralTest : public BaseDbTest {};

TEST_F(PluginGeneralTest, TheCurrentRecordRoundTrips)
{
  General plugin;
  BinaryOutArchive out;
  ASSERT_TRUE(plugin.onSave(out));
  General back;
  // A name set beforehand shows that loading an empty name overwrites the old one instead of
  // leaving it.
  back.setName(L"old");
  ASSERT_TRUE(loadFrom(back, out));
  EXPECT_EQ(back.getName(), L"");
  EXPECT_EQ(back.getNumber(), 0u);
  EXPECT_EQ(back.getBIMID(), "");
  EXPECT_EQ(back.getTextAttachmentOffset(), AcGeVector3d());
  EXPECT_EQ(back.lastLoadVersion(), 4u);

  plugin.setName(L"N");
  plugin.createBIMID();
  plugin.setTextAttachmentOffset(AcGeVector3d(1, 2, 3));
  const std::string id = plugin.getBIMID();
  // The prefix "guid:128:" has 9 characters and a UUID's text 36, which makes 45.
  ASSERT_EQ(id.size(), 45u);
  // With a start position of 0, rfind can match only at the beginning, so this is a prefix test.
  EXPECT_EQ(id.rfind("guid:128:", 0), 0u);
  for (char c : id.substr(9))
    EXPECT_TRUE(c == '-' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) << id;
  BinaryOutArchive full;
  plugin.onSave(full);
  ASSERT_TRUE(loadFrom(back, full));
  EXPECT_EQ(back.getName(), L"N");
  EXPECT_EQ(back.getBIMID(), id);
  EXPECT_EQ(back.getTextAttachmentOffset(), AcGeVector3d(1, 2, 3));
  EXPECT_FALSE(back.getCoordinateSystem());
  EXPECT_TRUE(krv::elem::ElementPluginRegistry::create("krv.base.general"));
}

TEST_F(PluginGeneralTest, OlderNewerAndDamagedRecords)
{
  // Version 2: a 16-byte GUID block of zeros is the nil UUID's text.
  BinaryOutArchive v2;
  unsigned char zeros[16] = {};
  // Field order: version, name, number, id, the three offset values and the closing magic.
  // Versions 2 and 3 carry the id as binary data, version 4 as a string.
  v2 & 2u & std::wstring(L"a") & 9u & krv::serialization::VoidPtrData{zeros, 16} & 0.0 & 0.0 & 0.0 & 0xc67aafe7u;
  General plugin;
  ASSERT_TRUE(loadFrom(plugin, v2));
  EXPECT_EQ(plugin.getBIMID(), "guid:128:00000000-0000-0000-0000-000000000000");
  EXPECT_EQ(plugin.getNumber(), 9u);

  // Version 3: an empty blob, a 16-byte one and a 12-byte one.
  const struct {
    std::size_t size;
    // Set for a size that is neither 0 nor 16. Such a blob raises one assertion, but the load
    // still succeeds and the plugin ends up with an id of 45 characters.
    bool fresh;
  } blobs[] = {{0, false}, {16, false}, {12, true}};
  for (const auto& b : blobs) {
    AssertionRecorder::raised().clear();
    krv::Blob blob;
    // The bytes are not filled in here, so the nil UUID expected for 16 bytes depends on
    // allocate() giving zeroed storage.
    blob.allocate(b.size);
    BinaryOutArchive v3;
    v3 & 3u & std::wstring(L"b") & 1u & blob & 0.0 & 0.0 & 0.0 & 0xc67aafe7u;
    ASSERT_TRUE(loadFrom(plugin, v3));
    EXPECT_EQ(AssertionRecorder::raised().size(), b.fresh ? 1u : 0u);
    if (b.size == 0)
      EXPECT_EQ(plugin.getBIMID(), "");
    else if (!b.fresh)
      EXPECT_EQ(plugin.getBIMID(), "guid:128:00000000-0000-0000-0000-000000000000");
    else
      EXPECT_EQ(plugin.getBIMID().size(), 45u);
  }

  // Version 5: refused, only the version kept.
  AssertionRecorder::raised().clear();
  BinaryOutArchive v5;
  // The record ends after the name. The name stays L"b" from the version 3 rounds, which shows
  // that loading stops at the version and touches no other field.
  v5 & 5u & std::wstring(L"new");
  EXPECT_FALSE(loadFrom(plugin, v5));
  EXPECT_EQ(plugin.lastLoadVersion(), 5u);
  EXPECT_EQ(plugin.getName(), L"b");
  EXPECT_EQ(AssertionRecorder::raised().size(), 1u);

  // A wrong marker: false, the values read stay.
  BinaryOutArchive bad;
  // The final 0u stands where the magic belongs. The magic is compared last, when the fields have
  // already been assigned, so a caller that gets false must expect a changed plugin.
  bad & 4u & std::wstring(L"c") & 3u & std::string("x") & 1.0 & 2.0 & 3.0 & 0u;
  EXPECT_FALSE(loadFrom(plugin, bad));
  EXPECT_EQ(plugin.getName(), L"c");
  EXPECT_EQ(plugin.getNumber(), 3u);
  EXPECT_EQ(plugin.getBIMID(), "x");
  EXPECT_EQ(AssertionRecorder::raised().back().expression, L"magic == kMagic");
}

TEST_F(PluginGeneralTest, KeyValueEntriesAndTheOwnersGroup)
{
  TestElement source, target;
  auto* general = new General;
  source.addPlugin(general);
  general->setName(L"n");
  krv::KeyValueStorage noGroup;
  ASSERT_TRUE(general->onSave(noGroup));
  // Property 30003 of the owning element holds the group. It is not set on source yet, so the
  // entry stays empty.
  EXPECT_TRUE(noGroup.get("general/group").empty());
  // The fallback -5 differs from the stored 0, so the entry must really exist.
  EXPECT_EQ(noGroup.getValue<int>("general/number", -5), 0);
  EXPECT_EQ(noGroup.getValue<std::wstring>("general/name", L""), L"n");

  auto* copy = new General;
  target.addPlugin(copy);
  ASSERT_TRUE(copy->onLoad(noGroup));
  // Loading without a group entry still sets the owner's property, to 0xFFFFFFFF; the fallback 0
  // would mean that nothing was written.
  EXPECT_EQ(target.getProperties().getValue<unsigned int>(30003, 0), 0xFFFFFFFFu);

  source.setProperties().addValue<unsigned int>(30003, 7);
  krv::KeyValueStorage kv;
  // Saving and loading whole elements reaches their plugins too: the group 7 replaces the
  // 0xFFFFFFFF in target.
  source.save(kv);
  target.load(kv);
  EXPECT_EQ(target.getProperties().getValue<unsigned int>(30003, 0), 7u);
  EXPECT_EQ(copy->getName(), L"n");
}

TEST_F(PluginGeneralTest, HooksWithoutExtensionOnlyReport)
{
  General plugin;
  // A number other than 0 makes the reset by onErase visible. The reset takes place although the
  // plugin belongs to no element and two assertions are raised.
  plugin.setNumber(5);
  plugin.onErase(true);
  EXPECT_EQ(plugin.getNumber(), 0u);
  ASSERT_EQ(AssertionRecorder::raised().size(), 2u);
  EXPECT_EQ(AssertionRecorder::raised()[0].expression, L"getProtExt()");
}

TEST_F(PluginGeneralTest, ProjectDatabaseFormOfABimId)
{
  const std::string id = "guid:128:0123456789abcdef0123456789abcdef0123";
  ASSERT_EQ(id.size(), 45u);
  const krv::Blob data = krv::bimid::toZTB(id);
  // Four leading bytes plus the 45 characters padded with blanks to 48 make 52. The last four
  // bytes are therefore the final "3" and three blanks.
  ASSERT_EQ(data.len, 52u);
  std::int32_t first = 0;
  std::memcpy(&first, data.data, 4);
  EXPECT_EQ(first, 999);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(data.data) + 48, 4), "3   ");
  EXPECT_EQ(krv::bimid::fromZTB(data), id);
  EXPECT_TRUE(AssertionRecorder::raised().empty());

  const struct {
    std::size_t size;
    // An empty result does not imply an assertion: all three sizes give "", but 7 bytes raise
    // none.
    std::size_t assertions;
  } shortOnes[] = {{4, 2}, {3, 1}, {7, 0}};
  for (const auto& c : shortOnes) {
    AssertionRecorder::raised().clear();
    krv::Blob blob;
    blob.allocate(c.size);
    EXPECT_EQ(krv::bimid::fromZTB(blob), "");
    EXPECT_EQ(AssertionRecorder::raised().size(), c.assertions) << c.size;
  }
  // An empty id has no text to pad, so only the four leading bytes remain.
  EXPECT_EQ(krv::bimid::toZTB("").len, 4u);
}

}  // namespace
