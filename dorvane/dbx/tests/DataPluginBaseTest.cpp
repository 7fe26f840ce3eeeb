// The data plugins' common block: the enabled flag filed between version 1
// and its marker, in front of the derived plugin's own fields.
#include "DataPluginFileSupport.h"
#include "ReportSource.h"
#include "beDataPlugin.h"

#include "serarchives.h"

#include "ap/messagesink.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using krv::serialization::BinaryInArchive;
using krv::serialization::BinaryOutArchive;

// A derived plugin with one field of its own after the block.
class SampleDataPlugin : public krv::be::BEDataPlugin_Base {
public:
  const std::string& pluginId() const override
  {
    static const std::string id = "krv.test.dataplugin";
    return id;
  }
  // Starts at 0, so a value that was not read shows up against the 42 and 7 used in the tests.
  int value = 0;

protected:
  bool onSave(krv::serialization::IOutArchive& ar) const override
  {
    // The common block has to be filed first, and a failure there stops the save before any own
    // field is written.
    if (!BEDataPlugin_Base::onSave(ar))
      return false;
    ar & value;
    return true;
  }
  bool onLoad(krv::serialization::IInArchive& ar, unsigned int version) override
  {
    // The reading order must mirror onSave. When the block is refused, `value` is not read.
    if (!BEDataPlugin_Base::onLoad(ar, version))
      return false;
    ar & value;
    return true;
  }
};

// The plugin frame around a block written by hand.
void framedBlock(BinaryOutArchive& out, unsigned int version, bool enabled, unsigned int magic, int value)
{
  // From outside to inside: the frame's version 1, the block's version, flag and marker, the
  // plugin's own value, and the frame's end marker.
  out & 1u & version & enabled & magic & value & krv::elem::ElementBase::IPlugin::kMagic;
}

// Counts only message boxes and dialogs; messages of any other kind in the sink are ignored.
std::size_t notices()
{
  std::size_t n = 0;
  for (const auto& m : plat::messageSink().messages())
    if (m.kind == plat::MessageKind::MessageBox || m.kind == plat::MessageKind::Dialog) ++n;
  return n;
}

using dataplugintest::reports;

// Version notices go to the test's own drawing.
class DataPluginBaseTest : public dataplugintest::DataPluginFileTest {};

TEST_F(DataPluginBaseTest, TheBlockComesFirstAndRoundTrips)
{
  SampleDataPlugin written;
  EXPECT_TRUE(written.isEnabled());
  // A new plugin is enabled, so false is the value that shows the flag was really read back.
  written.setEnabled(false);
  written.value = 42;
  BinaryOutArchive out;
  ASSERT_TRUE(written.save(out));
  BinaryOutArchive expected;
  framedBlock(expected, 1, false, krv::be::BEDataPlugin_Base::kMagic, 42);
  // The lengths must agree first, as memcmp would otherwise read past the end of the shorter
  // record.
  ASSERT_EQ(out.marker(), expected.marker());
  EXPECT_EQ(std::memcmp(out.data(), expected.data(), out.marker()), 0);

  SampleDataPlugin read;
  BinaryInArchive in(out.data(), out.marker());
  ASSERT_TRUE(read.load(in, 1));
  EXPECT_FALSE(read.isEnabled());
  EXPECT_EQ(read.value, 42);
  EXPECT_TRUE(AssertionRecorder::raised().empty());
  EXPECT_EQ(notices(), 0u);
}

TEST_F(DataPluginBaseTest, AnotherVersionIsReportedAndReadInTheSameLayout)
{
  BinaryOutArchive out;
  // Only the version differs from a good record. The load must still succeed, with one assertion
  // and one notice to the user.
  framedBlock(out, 2, false, krv::be::BEDataPlugin_Base::kMagic, 7);
  SampleDataPlugin read;
  BinaryInArchive in(out.data(), out.marker());
  EXPECT_TRUE(read.load(in, 1));
  EXPECT_FALSE(read.isEnabled());
  EXPECT_EQ(read.value, 7);
  EXPECT_EQ(reports(L"version == kVersion"), 1u);
  EXPECT_EQ(lastSourceFile(L"version == kVersion"), "dorvane/dbx/bePoint");
  EXPECT_EQ(notices(), 1u);
}

TEST_F(DataPluginBaseTest, AWrongMarkerFailsTheLoadWithAFilingReport)
{
  BinaryOutArchive out;
  // The version is right here, so the marker alone causes the failure.
  framedBlock(out, 1, true, 0x12345678u, 7);
  SampleDataPlugin read;
  BinaryInArchive in(out.data(), out.marker());
  EXPECT_FALSE(read.load(in, 1));
  // Fatal on purpose: back() on an empty list would be undefined. The message count below guards
  // front() in the same way.
  ASSERT_EQ(reports(L"magic == kMagic"), 1u);
  const RecordedAssertion& raised = AssertionRecorder::raised().back();
  ASSERT_EQ(raised.messages.size(), 1u);
  EXPECT_NE(raised.messages.front().find(L"filing error"), std::wstring::npos);
  // The marker is recorded as decimal text, so 0x12345678 appears as 305419896.
  EXPECT_EQ(raised.values.at(L"magic"), std::to_wstring(0x12345678u));
  EXPECT_EQ(raised.level, krv::smartassert::AL_DEBUG);
}

}  // namespace
