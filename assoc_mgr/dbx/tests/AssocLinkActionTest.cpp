// Link actions of the older graph: their base record in both versions, the
// refused records, display values and the registry of creators.
#include "AssocTestSupport.h"
#include "krv_assoc_link_action.h"

#include "acstring.h"
#include "filer/memorydwgfiler.h"

using krv::AssocAction;
using krv::AssocActionRegistry;

namespace {

// Sets a flag in its constructor, so that a read can show whether the stored flags or the
// constructor's own win. The static id lets the registry be filled without an instance.
struct Follow : AssocAction {
  Follow() { setFlags(flags() | 2); }
  std::string isA() const override { return s_id(); }
  static std::string s_id() { return "Follow"; }
  void evaluate(const AcDbObjectId&, const AcDbObjectId&) override {}
};

// Leaves its flags alone, which keeps it at the version that is written without them.
struct Plain : AssocAction {
  std::string isA() const override { return "Plain"; }
  void evaluate(const AcDbObjectId&, const AcDbObjectId&) override {}
};

// Version, priority, name when given, flags when given, magic.
void writeRecord(plat::MemoryDwgFiler& f, Adesk::UInt32 version, int priority, const char* name, const Adesk::UInt32* flags,
                 Adesk::UInt32 magic)
{
  // Sequence and field types have to match what dwgInFields() reads. The priority travels through
  // the Boolean call, as it does in the action's own record.
  f.writeUInt32(version);
  f.writeBoolean(priority);
  if (name) f.writeString(AcString(name, false));
  if (flags) f.writeUInt32(*flags);
  f.writeUInt32(magic);
  // Back to the first field, so the caller can read at once.
  f.rewind();
}

}  // namespace

TEST(AssocLinkAction, NewActionWritesVersionTwoAndFlagsOnceSet)
{
  Plain a;
  EXPECT_EQ(a.getPriority(), 5);
  EXPECT_EQ(a.getName(), "");
  EXPECT_EQ(a.version(), 2u);
  EXPECT_EQ(a.flags(), 0u);
  // A negative number shows that the Boolean field carries the full value and does not reduce it
  // to true or false.
  a.setPriority(-7);
  a.setName("name");
  plat::MemoryDwgFiler f;
  ASSERT_EQ(a.dwgOutFields(&f), Acad::eOk);
  f.rewind();
  Adesk::UInt32 version = 0, magic = 0;
  Adesk::Boolean priority = 0;
  AcString name;
  // Read field by field instead of through dwgInFields(), so that the layout itself is tested and
  // not just the agreement of writer and reader.
  f.readUInt32(&version);
  f.readBoolean(&priority);
  f.readString(name);
  f.readUInt32(&magic);
  EXPECT_EQ(version, 2u);
  EXPECT_EQ(priority, -7);
  EXPECT_STREQ(name.ansiPtr(), "name");
  EXPECT_EQ(magic, 0x12340001u);
  // Nothing follows the magic number, so a version 2 record holds no flags.
  EXPECT_EQ(f.tell(), static_cast<Adesk::Int64>(f.stream().itemCount()));

  // The call raises the version, not the value: setting 0 over 0 still makes it version 3, which
  // stores the flags.
  a.setFlags(0);
  EXPECT_EQ(a.version(), 3u);
  plat::MemoryDwgFiler g;
  ASSERT_EQ(a.dwgOutFields(&g), Acad::eOk);
  g.rewind();
  Plain back;
  ASSERT_EQ(back.dwgInFields(&g), Acad::eOk);
  EXPECT_EQ(back.version(), 3u);
  EXPECT_EQ(back.getPriority(), -7);
  EXPECT_EQ(back.getName(), "name");
  // The reader has consumed exactly what was written. A field left over would put whatever is read
  // next out of step.
  EXPECT_EQ(g.tell(), static_cast<Adesk::Int64>(g.stream().itemCount()));

  // The entry already present shows that the values are appended and the caller's list is kept.
  std::deque<std::pair<std::string, std::string>> values{{"before", "x"}};
  Plain().getDisplayPropertyValues(values);
  EXPECT_EQ(values, (std::deque<std::pair<std::string, std::string>>{{"before", "x"}, {"priority", "5"}, {"name", ""}}));
}

TEST(AssocLinkAction, OlderNewerAndDamagedRecords)
{
  AssertionRecorder asserts;
  // The table takes flags by pointer, where null means that the field is not written. The value 0
  // differs from the 2 set by Follow, so a read that took place can be told from one that did not.
  const Adesk::UInt32 zeroFlags = 0;
  struct Case {
    const char* what;
    Adesk::UInt32 version;
    const char* name;
    const Adesk::UInt32* flags;
    Adesk::UInt32 magic;
    Acad::ErrorStatus status;
    std::uint32_t versionAfter, flagsAfter;
    std::wstring assertion;
  };
  const Case cases[] = {
      {"version 1: no name, no flags", 1, nullptr, nullptr, AssocAction::kMagic, Acad::eOk, 2, 2, L""},
      {"version 2 keeps the constructor's flags", 2, "n", nullptr, AssocAction::kMagic, Acad::eOk, 2, 2, L""},
      {"version 3 reads the flags", 3, "n", &zeroFlags, AssocAction::kMagic, Acad::eOk, 3, 0, L""},
      {"version 4 is refused", 4, "n", nullptr, AssocAction::kMagic, Acad::eMakeMeProxy, 4, 2, L"version <= kVersion"},
      {"wrong magic", 2, "n", nullptr, 0x12340002, Acad::eMakeMeProxy, 2, 2, L"magic == kMagic"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    asserts.raised().clear();
    plat::MemoryDwgFiler f;
    writeRecord(f, c.version, 9, c.name, c.flags, c.magic);
    Follow a;
    // For version 1, which has no name, the result must be empty; a leftover "old" would show that
    // the read had not reset it.
    a.setName("old");
    // Follow starts at version 3 with flag 2 from its constructor.
    EXPECT_EQ(a.dwgInFields(&f), c.status);
    // Version 1 comes back as 2, so the object is saved in the newer form, while a refused version
    // 4 stays visible as 4.
    EXPECT_EQ(a.version(), c.versionAfter);
    EXPECT_EQ(a.flags(), c.flagsAfter);
    // An empty text marks a record that must be accepted. Name and priority are checked for those
    // alone; after a refusal the test makes no claim about them.
    if (c.assertion.empty()) {
      EXPECT_TRUE(asserts.raised().empty());
      EXPECT_EQ(a.getName(), c.name ? c.name : "");
      EXPECT_EQ(a.getPriority(), 9);
    } else {
      ASSERT_EQ(asserts.raised().size(), 1u);
      EXPECT_EQ(asserts.raised()[0].expression, c.assertion);
    }
  }
}

TEST(AssocLinkAction, RegistryCreatesReplacesAndReportsUnknownIds)
{
  AssertionRecorder asserts;
  auto& reg = AssocActionRegistry::instance();
  // Registers the wrong class under this id on purpose: isA() below then tells which of the two
  // creators is in force.
  reg.add(Follow::s_id(), [] { return static_cast<AssocAction*>(new Plain()); });
  reg.add(Follow::s_id(), [] { return static_cast<AssocAction*>(new Follow()); });
  // A repeated id is reported, yet the later creator still replaces the earlier one.
  ASSERT_EQ(asserts.raised().size(), 1u);
  EXPECT_EQ(asserts.raised()[0].expression, L"!map_contains(m_actions,id)");
  auto made = reg.create("Follow");
  ASSERT_TRUE(made);
  EXPECT_EQ(made->isA(), "Follow");
  EXPECT_EQ(made->flags(), 2u);

  EXPECT_FALSE(reg.create(""));
  // One report from the repeated id plus two from the empty one, which is reported first as empty
  // and then as not found. The result is a null pointer, not an exception.
  ASSERT_EQ(asserts.raised().size(), 3u);
  EXPECT_EQ(asserts.raised()[1].expression, L"!id.empty()");
  EXPECT_EQ(asserts.raised()[2].expression, L"it != m_actions.end()");
  EXPECT_EQ(asserts.raised()[2].values.at(L"id"), L"");

  // The first call removes the entry silently and the second reports the missing id, which brings
  // the count from 3 to 4. The registry is shared, so the entry must not stay behind.
  reg.remove("Follow");
  reg.remove("Follow");
  EXPECT_EQ(asserts.raised().size(), 4u);
  EXPECT_FALSE(reg.create("Follow"));
}
