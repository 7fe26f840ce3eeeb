// The element base of the structural elements: its defaults, the
// base-geometry switch, the guarded setter, the clone question and the
// block it files inside the element record, in every version.
#include "BaseTestSupport.h"
#include "bePoint.h"

#include "KRV_VUVTransactionManager.h"
#include "serarchives.h"

#include "ap/messagesink.h"
#include "db/dbidmap.h"
#include "filer/memorydwgfiler.h"
#include "win/messagebox.h"

#include <gtest/gtest.h>

#include <boost/optional/optional_io.hpp>

#include <vector>

namespace {

using krv::be::BEBase;
using krv::elem::ElementBase;
using krv::serialization::BinaryInArchive;
using krv::serialization::BinaryOutArchive;

// Reaches the element's own filing, which only the element record calls.
struct OwnFiling : ElementBase {
  using Load = bool (ElementBase::*)(krv::serialization::IInArchive&, unsigned int);
  using Save = bool (ElementBase::*)(krv::serialization::IOutArchive&) const;
  // Naming onLoad and onSave through OwnFiling gives access to them, while the pointer types still
  // name ElementBase as the class. The pointers can therefore be applied to any element, such as a
  // KRV_BEPoint, and not only to an OwnFiling.
  static Load load() { return &OwnFiling::onLoad; }
  static Save save() { return &OwnFiling::onSave; }
};

// Reads the block back with the bytes and the marker the writing archive ended with. recordVersion
// is the version of the surrounding element record and is handed over separately, because the
// block's own version is the first value inside the block.
bool loadOwnData(ElementBase& element, const BinaryOutArchive& block, unsigned int recordVersion)
{
  BinaryInArchive in(block.data(), block.marker());
  return (element.*OwnFiling::load())(in, recordVersion);
}

// An empty result means the property was never stored. The tests need this to tell "absent" from
// "false", since drawBaseGeometry() answers true for an absent property and so hides the
// difference.
boost::optional<bool> property1012(const BEBase& element)
{
  return element.getProperties().getValueNotThrow<bool>(BEBase::kDrawBaseGeometryProperty);
}

// Refuses to be cloned, to show that the element asks its plugins.
class RefusingPlugin : public ElementBase::IPlugin {
public:
  const std::string& pluginId() const override
  {
    static const std::string id = "krv.test.refusing";
    return id;
  }

protected:
  bool canElementBeCloned(const krv::elem::ElementCloneContext& context) const override
  {
    seen = context.idMap;
    return false;
  }

public:
  mutable AcDbIdMapping* seen = nullptr;
};

// Lets the tests call the clone question and the guarded setter.
class TestPoint : public krv::be::KRV_BEPoint {
public:
  using BEBase::canBeClonedImpl;
  void assign(int& member, int value) { guardedAssign(member, value); }
};

class ElementBaseTest : public BaseDbTest {
protected:
  void SetUp() override
  {
    BaseDbTest::SetUp();
    plat::messageSink().clear();
  }
  // Posting a dialog uses up a queued answer, so the loop drains what a test left over and the
  // next test's dialogs cannot pick it up. The sink is cleared after the loop because these posts
  // are messages too.
  void TearDown() override
  {
    while (plat::messageSink().pendingAnswers() > 0) plat::messageSink().post(plat::MessageKind::Dialog, L"");
    plat::messageSink().clear();
    BaseDbTest::TearDown();
  }
  static std::size_t shown(plat::MessageKind kind)
  {
    std::size_t n = 0;
    for (const auto& m : plat::messageSink().messages())
      if (m.kind == kind) ++n;
    return n;
  }
};

}  // namespace

TEST_F(ElementBaseTest, ANewElementIsEnabledAndDrawsItsBaseGeometry)
{
  krv::be::KRV_BEPoint point;
  EXPECT_TRUE(point.isEnabled());
  EXPECT_TRUE(point.drawBaseGeometry());
  // The true above is a default and not a stored value: a new element has no entry in its property
  // map.
  EXPECT_FALSE(property1012(point));

  point.drawBaseGeometry(false);
  EXPECT_EQ(property1012(point), boost::optional<bool>(false));
  EXPECT_FALSE(point.drawBaseGeometry());
  point.drawBaseGeometry(true);
  EXPECT_TRUE(point.drawBaseGeometry());
}

TEST_F(ElementBaseTest, TheBlockIsVersionFlagAndMarkerAndTheElementRecordCarriesIt)
{
  krv::be::KRV_BEPoint point;
  point.setEnabled(false);
  BinaryOutArchive block;
  ASSERT_TRUE((point.*OwnFiling::save())(block));
  // Reading in the order version, enabled, marker and then finding nothing left shows that the
  // block holds exactly these three values.
  BinaryInArchive in(block.data(), block.marker());
  unsigned int version = 0, magic = 0;
  bool enabled = true;
  in & version & enabled & magic;
  EXPECT_EQ(version, 3u);
  EXPECT_FALSE(enabled);
  EXPECT_EQ(magic, 0x736456afu);
  EXPECT_EQ(in.remaining(), 0u);

  plat::MemoryDwgFiler filer;
  // The qualified call bypasses virtual dispatch, so only the element record is written, without
  // the fields of the point class. The read below has to be qualified in the same way to match.
  ASSERT_EQ(point.ElementBase::dwgOutFields(filer), Acad::eOk);
  filer.rewind();
  krv::be::KRV_BEPoint read;
  ASSERT_EQ(read.ElementBase::dwgInFields(filer), Acad::eOk);
  EXPECT_FALSE(read.isEnabled());
  EXPECT_EQ(shown(plat::MessageKind::MessageBox) + shown(plat::MessageKind::Dialog), 0u);
}

TEST_F(ElementBaseTest, BlocksOfEveryVersionAndOlderRecords)
{
  struct Case {
    const char* name;
    unsigned int recordVersion;
    std::vector<unsigned int> head;  // version, then the bools as 0 or 1
    unsigned int magic;
    boost::optional<bool> propertyBefore;
    bool enabled;
    boost::optional<bool> propertyAfter;
  };
  // Enabled comes first, then the legacy flag in versions 1 and 2. {2, 0, 0} disables the element
  // and stores the property as false. A legacy true stores nothing, so an absent property stays
  // absent and an earlier false stays false. Record version 4 loads successfully from an empty
  // archive, and a different end marker does not make the load fail.
  const Case cases[] = {
      {"record 4 carries no block", 4, {}, 0, boost::none, true, boost::none},
      {"record 4 keeps its property map", 4, {}, 0, false, true, false},
      {"legacy flag false", 5, {2, 0, 0}, 0x736456af, boost::none, false, false},
      {"legacy flag true keeps the map", 5, {2, 1, 1}, 0x736456af, boost::none, true, boost::none},
      {"legacy flag true keeps false", 6, {1, 1, 1}, 0x736456af, false, true, false},
      {"current block", 6, {3, 0}, 0x736456af, boost::none, false, boost::none},
      {"another end marker", 6, {3, 0}, 0x12345678, boost::none, false, boost::none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    krv::be::KRV_BEPoint point;
    // Set before loading, so that the case shows whether the block overwrites a value already in
    // the map.
    if (c.propertyBefore) point.drawBaseGeometry(*c.propertyBefore);
    BinaryOutArchive block;
    if (!c.head.empty()) {
      block & c.head[0];
      // The comparison turns the number into a bool, so the archive files a bool and not an
      // unsigned int.
      for (std::size_t i = 1; i < c.head.size(); ++i) block & (c.head[i] != 0);
      block & c.magic;
    }
    EXPECT_TRUE(loadOwnData(point, block, c.recordVersion));
    EXPECT_EQ(point.isEnabled(), c.enabled);
    EXPECT_EQ(property1012(point), c.propertyAfter);
  }
  EXPECT_EQ(shown(plat::MessageKind::MessageBox), 0u);
}

TEST_F(ElementBaseTest, ANewerBlockIsReadAsTheCurrentOneWithOneNoticePerDrawing)
{
  for (int i = 0; i < 2; ++i) {
    krv::be::KRV_BEPoint point;
    BinaryOutArchive block;
    block & 4u & false & false & 0x736456afu;
    EXPECT_TRUE(loadOwnData(point, block, 6));
    EXPECT_FALSE(point.isEnabled());
    // Read as version 3: the extra flag is not taken as the legacy switch.
    EXPECT_FALSE(property1012(point));
  }
  // Two elements were loaded in the same drawing, but only the first load shows a message box.
  EXPECT_EQ(shown(plat::MessageKind::MessageBox), 1u);
  for (const auto& m : plat::messageSink().messages())
    if (m.kind == plat::MessageKind::MessageBox) {
      // The mask keeps only the icon bits, so the button flags do not affect the comparison.
      EXPECT_EQ(m.flags & MB_ICONMASK, MB_ICONERROR);
    }
}

TEST_F(ElementBaseTest, SettersChangeNothingWhileUndoRuns)
{
  TestPoint point;
  int member = 1;
  KRV_VUVTransactionManager::setUndoRedoActiveFlag(L"UNDO");
  point.setEnabled(false);
  point.assign(member, 2);
  // The flag is static and would otherwise stay set for the second half of this test and for later
  // tests.
  KRV_VUVTransactionManager::setUndoRedoActiveFlag(nullptr);
  EXPECT_TRUE(point.isEnabled());
  EXPECT_EQ(member, 1);
  // One assertion comes from setEnabled and one from assign: a refused call reports itself once
  // and leaves the value as it was.
  ASSERT_EQ(AssertionRecorder::raised().size(), 2u);
  for (const auto& raised : AssertionRecorder::raised())
    EXPECT_EQ(raised.expression, L"!KRV_VUVTransactionManager::getUndoRedoActive()");

  point.setEnabled(false);
  point.assign(member, 2);
  EXPECT_FALSE(point.isEnabled());
  EXPECT_EQ(member, 2);
  EXPECT_EQ(AssertionRecorder::raised().size(), 2u);
}

TEST_F(ElementBaseTest, TheCloneQuestionGoesToThePluginsWithTheMapping)
{
  TestPoint point;
  EXPECT_TRUE(point.canBeClonedImpl(nullptr));
  // The pointer is kept to read seen after the question, so the plugin must stay attached to the
  // point until the last check.
  auto* plugin = new RefusingPlugin;
  point.addPlugin(plugin);
  AcDbIdMapping mapping;
  EXPECT_FALSE(point.canBeClonedImpl(&mapping));
  // Compares addresses: the plugin must receive the caller's own mapping, not a copy.
  EXPECT_EQ(plugin->seen, &mapping);
}
