// The duct plugin: its tree and type, its axis and its tendons through the
// network, and its record inside the plugin frame.
#include "PrestressingTestSupport.h"
#include "krv_pt_actions.h"

#include "serarchives.h"

#include "ap/messagesink.h"

#include <algorithm>

namespace {

using krv::assoc::arx::AccessNetwork;
using krv::pt::Plugin_Duct;

// Record tests below derive from this fixture too, so they also start with no messages shown.
class DuctTest : public pttest::PrestressingDbTest {
protected:
  void SetUp() override
  {
    PrestressingDbTest::SetUp();
    // Messages are kept in a shared sink, so those of an earlier test would otherwise be counted
    // by shown().
    plat::messageSink().clear();
  }

  // Returns the concrete type, which createPlugin does not, so tests can call duct methods without
  // a cast.
  boost::shared_ptr<Plugin_Duct> newDuct() { return boost::shared_ptr<Plugin_Duct>(new Plugin_Duct()); }
};

std::size_t shown(plat::MessageKind kind)
{
  const auto& all = plat::messageSink().messages();
  return std::count_if(all.begin(), all.end(), [kind](const plat::Message& m) { return m.kind == kind; });
}

}  // namespace

TEST_F(DuctTest, ANewDuctHoldsAnEmptyDataNodeAndFindsNothingWithoutANetwork)
{
  const auto duct = newDuct();
  EXPECT_EQ(duct->pluginId(), "pt.duct.1");
  EXPECT_EQ(&duct->pluginId(), &Plugin_Duct::static_pluginId());
  const krv::elem::PropertyTree& tree = duct->properties();
  ASSERT_EQ(tree.size(), 1u);
  EXPECT_EQ(tree.front().first, "data");
  EXPECT_TRUE(tree.front().second.empty());
  EXPECT_TRUE(tree.front().second.data().empty());
  // An unset type reads as 0 for a duct, whereas a tendon answers 1.
  EXPECT_EQ(duct->prestressingElementType(), 0);

  KRV_VUVTransactionManager tm(db);
  AccessNetwork none(tm, AcDb::kForRead);
  // The tests after this one rely on the difference: opened for read in this database there is no
  // network, while opening for write gives a valid one.
  ASSERT_FALSE(none.valid());
  EXPECT_TRUE(duct->axisId(none).isNull());
  EXPECT_TRUE(duct->findTendons(none).empty());

  const auto made = Plugin_Duct::createPlugin();
  ASSERT_TRUE(dynamic_cast<Plugin_Duct*>(made.get()));
  EXPECT_EQ(made->properties().size(), 1u);
}

TEST_F(DuctTest, TheTypeIsOneTopLevelIntReadStrictly)
{
  const auto duct = newDuct();
  duct->setPrestressingElementType(krv::pt::PrestressingElementType(3));
  duct->setPrestressingElementType(krv::pt::PrestressingElementType(5));
  // The second set replaces the first value; a second entry would make the count 2.
  EXPECT_EQ(duct->properties().count("pt_type"), 1u);
  EXPECT_EQ(boost::any_cast<int>(duct->properties().get_child("pt_type").data()), 5);
  EXPECT_EQ(duct->prestressingElementType(), 5);
  EXPECT_TRUE(duct->properties().get_child("data").empty());

  // The value is equal but stored as a double. any_cast does not convert, so the read throws
  // instead of giving 5.
  duct->properties(AcDb::kForWrite).put("pt_type", boost::any(5.0));
  EXPECT_THROW(duct->prestressingElementType(), boost::bad_any_cast);
}

// Five ducts cover the ways to an axis: through the action, through a stored id, through a stored
// null, with a different tag and without a read dependency.
TEST_F(DuctTest, TheAxisIsTheStoredIdOrTheReaderOfTheTaggedAction)
{
  const AcDbObjectId axis = addPoint(), other = addPoint();
  const AcDbObjectId withAction = line({0, 0, 0}, {10, 0, 0}, newDuct());
  const AcDbObjectId stored = line({0, 1, 0}, {10, 1, 0}, newDuct());
  const AcDbObjectId storedNull = line({0, 2, 0}, {10, 2, 0}, newDuct());
  const AcDbObjectId untagged = line({0, 3, 0}, {10, 3, 0}, newDuct());
  const AcDbObjectId noReader = line({0, 4, 0}, {10, 4, 0}, newDuct());
  {
    // The inner block closes both elements again before the network is opened and the ducts are
    // opened for reading.
    pttest::OpenPlugin<Plugin_Duct> s(stored, AcDb::kForWrite), n(storedNull, AcDb::kForWrite);
    ASSERT_TRUE(s.plugin && n.plugin);
    // Stored as AcDbSoftPointerId, the type axisId finds when it reads the id; `other` differs
    // from the action's axis, so the source of the answer is visible.
    s.plugin->properties(AcDb::kForWrite).put("axis_id", boost::any(AcDbSoftPointerId(other)));
    // A stored null still counts as stored: the duct also gets a tagged action below, and the
    // expected axis is null all the same.
    n.plugin->properties(AcDb::kForWrite).put("axis_id", boost::any(AcDbSoftPointerId()));
  }
  KRV_VUVTransactionManager tm(db);
  AccessNetwork network(tm, AcDb::kForWrite);
  ASSERT_TRUE(network.valid());
  for (const AcDbObjectId duct : {withAction, stored, storedNull})
    network.action(pttest::action<krv::pt::Action_DuctRelativeToAxis>("pt/erase_duct", axis, duct));
  // Same kind of action and a valid axis; only the tag differs, and that alone leaves the duct
  // without an axis.
  network.action(pttest::action<krv::pt::Action_DuctRelativeToAxis>("pt/other", axis, untagged));
  network.action(pttest::action<krv::pt::Action_DuctRelativeToAxis>("pt/erase_duct", AcDbObjectId(), noReader));

  const struct {
    AcDbObjectId duct;
    AcDbObjectId expected;
    const char* what;
  } rows[] = {{withAction, axis, "action"},   {stored, other, "stored id first"}, {storedNull, AcDbObjectId(), "stored null"},
              {untagged, AcDbObjectId(), "no tag"}, {noReader, AcDbObjectId(), "no read dependency"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    pttest::OpenPlugin<Plugin_Duct> open(row.duct);
    ASSERT_TRUE(open.plugin);
    EXPECT_EQ(open.plugin->axisId(network), row.expected);
  }
  // A null axis is an ordinary answer in all five rows and raises no assertion.
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

// Only actions of the tendon kind that read the duct count; the clone action and the action
// writing the duct are there to be ignored.
TEST_F(DuctTest, TendonsAreTheWritersOfTendonActionsFromTheDuct)
{
  const AcDbObjectId duct = line({0, 0, 0}, {10, 0, 0}, newDuct());
  const AcDbObjectId t1 = addPoint(), t2 = addPoint(), t3 = addPoint(), t4 = addPoint(), axis = addPoint();
  const AcDbObjectId lone = line({0, 1, 0}, {10, 1, 0}, newDuct());
  const AcDbObjectId twice = line({0, 2, 0}, {10, 2, 0}, newDuct());
  KRV_VUVTransactionManager tm(db);
  AccessNetwork network(tm, AcDb::kForWrite);
  using krv::pt::Action_TendonRelativeToDuct;
  // The tag is empty because tendons are found by the kind of action, unlike the axis.
  network.action(pttest::action<Action_TendonRelativeToDuct>("", duct, t1));
  network.action(pttest::action<Action_TendonRelativeToDuct>("", duct, t2));
  network.action(pttest::action<krv::pt::AssocAction_CloneDuct>("", duct, t3));
  network.action(pttest::action<krv::pt::Action_DuctRelativeToAxis>("pt/erase_duct", axis, duct));
  // Without a written object this action yields no tendon, which gives the count 0 expected below.
  network.action(pttest::action<Action_TendonRelativeToDuct>("", lone, AcDbObjectId()));
  auto two = pttest::action<Action_TendonRelativeToDuct>("", twice, t3);
  // The second write dependency makes the count 2, and t3, written first, is still the one
  // returned.
  two->add_write_dependency(krv::assoc::WriteDependency::create(two, krv::assoc::Node(t4)));
  network.action(two);

  {
    pttest::OpenPlugin<Plugin_Duct> open(duct);
    EXPECT_EQ(open.plugin->findTendons(network), (std::set<AcDbObjectId>{t1, t2}));
  }
  // Two tendons from two actions are fine: the count is taken per action, and each of these writes
  // one.
  EXPECT_EQ(raised(L"num_tendons == 1"), 0);

  const struct {
    AcDbObjectId duct;
    std::set<AcDbObjectId> expected;
    const wchar_t* count;
  } rows[] = {{lone, {}, L"0"}, {twice, {t3}, L"2"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(plat::toUtf8(row.count));
    // Cleared for each row, so the size check below sees the reports of this row alone.
    AssertionRecorder::raised().clear();
    pttest::OpenPlugin<Plugin_Duct> open(row.duct);
    EXPECT_EQ(open.plugin->findTendons(network), row.expected);
    ASSERT_EQ(AssertionRecorder::raised().size(), 1u);
    const RecordedAssertion& a = AssertionRecorder::raised()[0];
    EXPECT_EQ(a.expression, L"num_tendons == 1");
    EXPECT_EQ(a.level, krv::smartassert::AL_DEBUG);
    EXPECT_EQ(a.file, "prestressing/dbx/src/tendon");
    // A fixed number handed to the report, not the place in the current source.
    EXPECT_EQ(a.line, 91);
    EXPECT_EQ(a.values.at(L"num_tendons"), row.count);
  }
}

// Ducts and tendons write the same record: version 7 and the end marker
// inside the frame; a newer version is read on, a wrong marker fails.
class PrestressingRecordTest : public DuctTest, public ::testing::WithParamInterface<const char*> {
protected:
  boost::shared_ptr<krv::elem::ElementBase::IPlugin> make() const
  {
    // Any parameter other than "Duct" makes a tendon, so a further value needs its own case here
    // and in the line checks below.
    return std::string(GetParam()) == "Duct" ? Plugin_Duct::createPlugin() : krv::pt::Plugin_Tendon::createPlugin();
  }
  static bool load(krv::elem::ElementBase::IPlugin& plugin, unsigned int version, unsigned int magic)
  {
    // The record is written by hand, since save() would give only the current version and marker.
    // The values follow the frame's order: frame version, record version, record marker, frame
    // marker.
    krv::serialization::BinaryOutArchive out;
    out & 1u & version & magic & krv::elem::ElementBase::IPlugin::kMagic;
    krv::serialization::BinaryInArchive in(out.data(), out.marker());
    return plugin.load(in, 6);
  }
  std::wstring expression(const char* what) const
  {
    // The first letter picks the ending: "version <= " for "Duct" gives "version <=
    // Plugin_Duct_kVersion", while "magic == " ends in "_kMagic".
    return plat::fromUtf8(std::string(what) + "Plugin_" + GetParam() + "_k" + (what[0] == 'v' ? "Version" : "Magic"));
  }
};

TEST_P(PrestressingRecordTest, WritesVersionSevenAndTheMarkerInsideTheFrame)
{
  krv::serialization::BinaryOutArchive out;
  ASSERT_TRUE(make()->save(out));
  // Four unsigned ints of 4 bytes each; an added field would change this size.
  ASSERT_EQ(out.marker(), 16u);
  krv::serialization::BinaryInArchive in(out.data(), out.marker());
  unsigned int frame = 0, version = 0, magic = 0, end = 0;
  in & frame & version & magic & end;
  EXPECT_EQ(frame, 1u);
  EXPECT_EQ(version, 7u);
  EXPECT_EQ(magic, 0xd7d6a5a4u);
  EXPECT_EQ(end, 0xafdb7de5u);

  // The hand-written record with the current values loads silently, so the failures in the next
  // two tests come from the one value they change.
  EXPECT_TRUE(load(*make(), 7, 0xd7d6a5a4u));
  EXPECT_TRUE(AssertionRecorder::raised().empty());
  EXPECT_EQ(shown(plat::MessageKind::MessageBox), 0u);
}

TEST_P(PrestressingRecordTest, ANewerVersionIsReadOnAfterTheAssertionAndTheWarning)
{
  // Version 8 is one above the current 7, and the marker is right, so the load succeeds in spite
  // of the report.
  EXPECT_TRUE(load(*make(), 8, 0xd7d6a5a4u));
  ASSERT_EQ(AssertionRecorder::raised().size(), 1u);
  const RecordedAssertion& a = AssertionRecorder::raised()[0];
  EXPECT_EQ(a.expression, expression("version <= "));
  EXPECT_EQ(a.level, krv::smartassert::AL_DEBUG);
  EXPECT_EQ(a.file, "prestressing/dbx/src/tendon");
  // The two plugins share the loading code, so the line comes from each plugin's own RecordChecks.
  EXPECT_EQ(a.line, std::string(GetParam()) == "Duct" ? 50 : 157);
  ASSERT_FALSE(a.messages.empty());
  EXPECT_NE(a.messages[0].find(L"version mismatch"), std::wstring::npos);
  EXPECT_EQ(a.values.at(L"version"), L"8");
  EXPECT_EQ(a.values.at(plat::fromUtf8(std::string("Plugin_") + GetParam() + "_kVersion")), L"7");
  // The warning is separate from the assertion: one report and one message box for one load.
  EXPECT_EQ(shown(plat::MessageKind::MessageBox), 1u);
}

TEST_P(PrestressingRecordTest, AWrongMarkerFailsTheLoad)
{
  // Only the last digit of the marker differs, and the version is current, so the marker check
  // alone raises.
  EXPECT_FALSE(load(*make(), 7, 0xd7d6a5a5u));
  ASSERT_EQ(AssertionRecorder::raised().size(), 1u);
  const RecordedAssertion& a = AssertionRecorder::raised()[0];
  EXPECT_EQ(a.expression, expression("magic == "));
  EXPECT_EQ(a.line, std::string(GetParam()) == "Duct" ? 58 : 165);
  ASSERT_FALSE(a.messages.empty());
  EXPECT_NE(a.messages[0].find(L"filing error"), std::wstring::npos);
  // The report prints the marker that was read, in decimal, not the expected one.
  EXPECT_EQ(a.values.at(L"magic"), std::to_wstring(0xd7d6a5a5u));
}

// The strings do double duty: they choose the plugin and are pasted into the expected expressions,
// so they must match the spelling in the constant names.
INSTANTIATE_TEST_SUITE_P(DuctAndTendon, PrestressingRecordTest, ::testing::Values("Duct", "Tendon"));
