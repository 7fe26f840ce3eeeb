// The element base: its plugin list, the plugin frame and registry, the
// element record, the key/value copy and the triggers.
#include "AssertionRecorder.h"
#include "BaseTestSupport.h"
#include "ElementTestSupport.h"

#include "serarchives.h"

#include "ap/messagesink.h"
#include "filer/memorydwgfiler.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using krv::elem::ElementBase;
using krv::elem::ElementPluginRegistry;

const bool registered = (ElementPluginRegistry::registerCreator("krv.test.plugin", &TestPlugin::create), true);

boost::shared_ptr<ElementBase::IPlugin> createNothing() { return boost::shared_ptr<ElementBase::IPlugin>(); }

// Files a text in its frame and refuses to load the text "refuse".
class TextPlugin : public ElementBase::IPlugin {
public:
  explicit TextPlugin(std::string text = {}) : text(std::move(text)) {}
  const std::string& pluginId() const override
  {
    static const std::string id = "krv.test.text";
    return id;
  }
  static boost::shared_ptr<ElementBase::IPlugin> create()
  {
    return boost::shared_ptr<ElementBase::IPlugin>(new TextPlugin);
  }
  std::string text;

protected:
  bool onSave(krv::serialization::IOutArchive& ar) const override
  {
    ar & text;
    return true;
  }
  bool onLoad(krv::serialization::IInArchive& ar, unsigned int) override
  {
    ar & text;
    return text != "refuse";
  }
};
const bool textRegistered = (ElementPluginRegistry::registerCreator("krv.test.text", &TextPlugin::create), true);

// A host class that files its element record after the entity's, as the
// element classes do, so that the host's undo and copy filers reach it.
class FiledElement : public TestElement {
public:
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override
  {
    const Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    return es != Acad::eOk ? es : ElementBase::dwgOutFields(*filer);
  }
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override
  {
    const Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    return es != Acad::eOk ? es : ElementBase::dwgInFields(*filer);
  }
};

// Counts the access checks it is asked for instead of making them.
class CheckedElement : public TestElement {
public:
  mutable int reads = 0;
  int writes = 0;
  void acdb_assertWriteEnabled() override { ++writes; }
  void acdb_assertReadEnabled() const override { ++reads; }
};

// Notes the owner it has when it hears that it was attached.
class OwnerNotingPlugin : public TestPlugin {
public:
  std::vector<ElementBase*> attachedTo;

protected:
  void onAttached() override { attachedTo.push_back(owner()); }
};

class ElementTest : public BaseDbTest {
protected:
  void SetUp() override
  {
    BaseDbTest::SetUp();
    plat::messageSink().clear();
  }
  static std::vector<std::uint8_t> written(const ElementBase& element, Acad::ErrorStatus expected = Acad::eOk)
  {
    plat::MemoryDwgFiler filer;
    EXPECT_EQ(element.dwgOutFields(filer), expected);
    return filer.stream().bytes();
  }
  static Acad::ErrorStatus read(ElementBase& element, const std::vector<std::uint8_t>& bytes)
  {
    plat::MemoryDwgFiler filer;
    filer.stream() = plat::ItemStream(bytes);
    filer.rewind();
    return element.dwgInFields(filer);
  }
};

TEST_F(ElementTest, PluginListAttachDetachAndLookup)
{
  std::vector<std::string> calls;
  TestElement a, b;
  auto first = boost::shared_ptr<TestPlugin>(new TestPlugin);
  auto twin = boost::shared_ptr<TestPlugin>(new TestPlugin);
  first->calls = &calls;
  a.addPlugin(first);
  a.addPlugin(twin);
  EXPECT_EQ(a.getFirstPlugin("krv.test.plugin"), first.get());
  EXPECT_EQ(a.getFirstPlugin("KRV.TEST.PLUGIN"), nullptr);
  EXPECT_EQ(a.getPlugin<TestPlugin>(), first.get());
  int seen = 0;
  a.forEachPlugin<TestPlugin>([&](TestPlugin*) { ++seen; });
  EXPECT_EQ(seen, 2);

  // Attached elsewhere: onDetached hears the previous owner; A keeps listing it.
  b.addPlugin(first);
  EXPECT_EQ(calls, (std::vector<std::string>{"krv.test.plugin:detached", "krv.test.plugin:attached",
                                             "krv.test.plugin:detached", "krv.test.plugin:attached"}));
  EXPECT_EQ(first->detachedFrom, (std::vector<ElementBase*>{nullptr, &a}));
  EXPECT_EQ(first->owner(), &b);
  EXPECT_EQ(a.getFirstPlugin("krv.test.plugin"), first.get());

  TestPlugin stranger;
  EXPECT_FALSE(a.detachPlugin(&stranger));
  EXPECT_FALSE(a.detachPlugin(nullptr));
  EXPECT_EQ(a.detachPlugin(first.get()), first);
  EXPECT_EQ(a.getFirstPlugin("krv.test.plugin"), twin.get());
  EXPECT_EQ(calls.size(), 4u);

  a.addPlugin(boost::shared_ptr<ElementBase::IPlugin>());
  ASSERT_EQ(AssertionRecorder::raised().size(), 1u);
  EXPECT_EQ(AssertionRecorder::raised()[0].expression, L"plugin");
}

TEST_F(ElementTest, APluginLeftWithoutOwnerIsReadAndChangedWithoutChecks)
{
  CheckedElement element;
  auto plugin = boost::shared_ptr<OwnerNotingPlugin>(new OwnerNotingPlugin);
  element.addPlugin(plugin);
  const ElementBase::IPlugin& constant = *plugin;
  auto touchAll = [&] {
    plugin->properties(AcDb::kForWrite).put_child("n", krv::elem::PropertyTree(boost::any(1)));
    plugin->properties(AcDb::kForRead);
    constant.properties();
    plugin->setProperties().setValue<int>(7, 1);
    constant.getProperties();
  };
  element.reads = element.writes = 0;
  touchAll();
  EXPECT_EQ(element.writes, 2);
  EXPECT_EQ(element.reads, 3);

  plugin->setOwner(nullptr);
  EXPECT_EQ(plugin->detachedFrom, (std::vector<ElementBase*>{nullptr, &element}));
  EXPECT_EQ(plugin->attachedTo, (std::vector<ElementBase*>{&element, nullptr}));
  EXPECT_EQ(plugin->owner(), nullptr);

  element.reads = element.writes = 0;
  touchAll();
  EXPECT_EQ(element.reads + element.writes, 0);
  EXPECT_EQ(boost::any_cast<int>(constant.properties().get_child("n").data()), 1);
  EXPECT_EQ(constant.getProperties().getValue<int>(7, 0), 1);
}

TEST_F(ElementTest, GripFiltersAndTheLog)
{
  TestElement element;
  EXPECT_TRUE(element.filterGrip(AcGePoint3d()));
  std::vector<int> asked;
  element.addGripFilter(ElementBase::GripFilter());
  int n = 0;
  for (bool answer : {true, false, true}) {
    ++n;
    element.addGripFilter([&asked, answer, n](const AcGePoint3d&) {
      asked.push_back(n);
      return answer;
    });
  }
  EXPECT_FALSE(element.filterGrip(AcGePoint3d()));
  EXPECT_EQ(asked, (std::vector<int>{1, 2}));

  EXPECT_TRUE(element.isLogEmpty());
  EXPECT_THROW(element.getLog(), std::runtime_error);
  element.assertLog();
  EXPECT_TRUE(element.isLogEmpty());
  EXPECT_NO_THROW(element.getLog());
}

TEST_F(ElementTest, RegistryAndPluginFrame)
{
  EXPECT_FALSE(ElementPluginRegistry::create(""));
  EXPECT_FALSE(ElementPluginRegistry::create("krv.test.unknown"));
  EXPECT_TRUE(AssertionRecorder::raised().empty());
  ElementPluginRegistry::registerCreator("krv.test.plugin", &createNothing);
  ASSERT_EQ(AssertionRecorder::raised().size(), 1u);
  EXPECT_EQ(AssertionRecorder::raised()[0].expression, L"it == instance().m_creators.end()");
  EXPECT_TRUE(ElementPluginRegistry::create("krv.test.plugin"));

  TestPlugin failing;
  failing.saveOk = false;
  krv::serialization::BinaryOutArchive out;
  EXPECT_FALSE(failing.save(out));
  ASSERT_EQ(out.marker(), 4u);
  krv::serialization::BinaryInArchive in(out.data(), out.marker());
  unsigned int only = 0;
  in & only;
  EXPECT_EQ(only, 1u);

  // A newer frame is refused as a newer record is, its marker there or
  // not: the fields it holds past those of this version would be lost.
  for (const unsigned int version : {2u, 0xFFFFFFFFu}) {
    krv::serialization::BinaryOutArchive newer;
    newer & version & 5 & 0xafdb7de5u;
    krv::serialization::BinaryInArchive back(newer.data(), newer.marker());
    back.softPointers_.push_back(AcDbObjectId());
    TestPlugin plugin;
    EXPECT_FALSE(plugin.load(back, 6)) << version;
    EXPECT_EQ(plugin.value, 0) << version;
    EXPECT_EQ(AssertionRecorder::raised().back().expression, L"version <= kVersion");
  }
}

TEST_F(ElementTest, AnEmptyElementRecord)
{
  TestElement element;
  plat::MemoryDwgFiler filer;
  ASSERT_EQ(static_cast<ElementBase&>(element).dwgOutFields(filer), Acad::eOk);
  filer.rewind();
  Adesk::Int32 i32 = 0;
  Adesk::UInt32 u32 = 9;
  AcDbHardPointerId id;
  AcString name(L"x");
  bool flag = true;
  Adesk::Int8 tag = 0;
  EXPECT_EQ(filer.readInt32(&i32), Acad::eOk);
  EXPECT_EQ(i32, 6);
  EXPECT_EQ(filer.readUInt32(&u32), Acad::eOk);
  EXPECT_EQ(u32, 0u);
  EXPECT_EQ(filer.readHardPointerId(&id), Acad::eOk);
  EXPECT_TRUE(id.isNull());
  EXPECT_EQ(filer.readString(name), Acad::eOk);
  EXPECT_TRUE(name.isEmpty());
  EXPECT_EQ(filer.readUInt32(&u32), Acad::eOk);  // payload size
  EXPECT_EQ(u32, 0u);
  EXPECT_EQ(filer.readUInt32(&u32), Acad::eOk);  // properties
  EXPECT_EQ(u32, 0u);
  EXPECT_EQ(filer.readInt32(&i32), Acad::eOk);  // the empty tree
  EXPECT_EQ(i32, 1);
  EXPECT_EQ(filer.readInt8(&tag), Acad::eOk);
  EXPECT_EQ(tag, 'E');
  EXPECT_EQ(filer.readInt32(&i32), Acad::eOk);
  EXPECT_EQ(static_cast<Adesk::UInt32>(i32), 0xCAFEEFACu);
  EXPECT_EQ(filer.readBool(&flag), Acad::eOk);
  EXPECT_FALSE(flag);
  EXPECT_EQ(filer.readInt32(&i32), Acad::eOk);
  EXPECT_EQ(i32, 0x736456af);
  EXPECT_EQ(filer.tell(), static_cast<Adesk::Int64>(filer.stream().itemCount()));

  TestElement back;
  EXPECT_EQ(read(back, filer.stream().bytes()), Acad::eOk);
  ASSERT_EQ(AssertionRecorder::raised().size(), 1u);
  EXPECT_EQ(AssertionRecorder::raised()[0].level, krv::smartassert::AL_WARNING);
  EXPECT_EQ(written(back), filer.stream().bytes());
}

TEST_F(ElementTest, FullRecordRoundTrip)
{
  const AcDbObjectId ref = addPoint();
  TestElement element;
  element.payload = 77;
  element.setNodDatabaseId(ref, L"PROJ");
  auto plugin = boost::shared_ptr<TestPlugin>(new TestPlugin);
  plugin->value = 12;
  plugin->ref = ref;
  plugin->setProperties().addValue<double>(3, 1.5);
  plugin->properties(AcDb::kForWrite).put("p", boost::any(4));
  element.addPlugin(plugin);
  element.setProperties().addValue<std::wstring>(30003, L"name");
  element.properties(AcDb::kForWrite).put("e", boost::any(std::string("v")));
  element.assertLog().append(krv::WARNING, 7, boost::any(2), 1u);
  const std::vector<std::uint8_t> bytes = written(element);

  TestElement back;
  back.payload = 1;  // reads its payload
  ASSERT_EQ(read(back, bytes), Acad::eOk);
  EXPECT_EQ(back.payload, 77);
  EXPECT_EQ(back.getNodDatabaseId(), ref);
  EXPECT_EQ(back.getNodDatabaseName(), L"PROJ");
  const TestPlugin* loaded = back.getPlugin<TestPlugin>();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->owner(), &back);
  EXPECT_EQ(loaded->value, 12);
  EXPECT_EQ(loaded->ref, ref);
  EXPECT_EQ(loaded->getProperties().getValue<double>(3, 0), 1.5);
  EXPECT_EQ(boost::any_cast<int>(loaded->properties().get_child("p").data()), 4);
  EXPECT_EQ(back.getProperties().getValue<std::wstring>(30003, L""), L"name");
  EXPECT_EQ(boost::any_cast<std::string>(back.properties().get_child("e").data()), "v");
  EXPECT_EQ(back.getLog().size(), 1u);
  EXPECT_EQ(written(back), bytes);
}

// A read empties the element's tree and fills it again in place: a
// reference taken before the read sees what was read, and a record with an
// empty tree leaves the tree empty.
TEST_F(ElementTest, AReadRefillsTheTreeWhereItIs)
{
  TestElement withTree;
  withTree.properties(AcDb::kForWrite).put("e", boost::any(std::string("v")));
  const std::vector<std::uint8_t> filled = written(withTree);
  const std::vector<std::uint8_t> empty = written(TestElement());

  TestElement back;
  krv::elem::PropertyTree& tree = back.properties(AcDb::kForWrite);
  tree.put("old", boost::any(1));
  ASSERT_EQ(read(back, filled), Acad::eOk);
  EXPECT_EQ(&back.properties(), &tree);
  EXPECT_EQ(tree.size(), 1u);
  EXPECT_EQ(boost::any_cast<std::string>(tree.get_child("e").data()), "v");
  ASSERT_EQ(read(back, empty), Acad::eOk);
  EXPECT_EQ(&back.properties(), &tree);
  EXPECT_TRUE(tree.empty());
  EXPECT_EQ(written(back), empty);

  TestElement fresh;
  ASSERT_EQ(read(fresh, empty), Acad::eOk);
  EXPECT_TRUE(fresh.properties().empty());
  ASSERT_EQ(read(fresh, filled), Acad::eOk);
  EXPECT_EQ(written(fresh), filled);
}

TEST_F(ElementTest, AnUnregisteredPluginIsKeptByteForByteAfterTheAttachedOnes)
{
  TestElement element;
  element.setNodDatabaseId(AcDbObjectId(), L"P");
  auto stranger = boost::shared_ptr<TestPlugin>(new TestPlugin("krv.test.unknown"));
  stranger->value = 99;
  stranger->setProperties().addValue<int>(1, -3);
  element.addPlugin(stranger);
  const std::vector<std::uint8_t> bytes = written(element);

  TestElement back;
  ASSERT_EQ(read(back, bytes), Acad::eOk);
  EXPECT_EQ(plat::messageSink().commandLineText(), L"Warning: Plugin type not registered: krv.test.unknown!\n");
  EXPECT_EQ(back.getFirstPlugin("krv.test.unknown"), nullptr);
  ASSERT_EQ(back.proxyPlugins().size(), 1u);
  EXPECT_EQ(written(back), bytes);

  back.addPlugin(new TestPlugin);
  plat::MemoryDwgFiler filer;
  ASSERT_EQ(static_cast<ElementBase&>(back).dwgOutFields(filer), Acad::eOk);
  filer.rewind();
  Adesk::Int32 version = 0;
  Adesk::UInt32 count = 0;
  AcString firstId;
  filer.readInt32(&version);
  filer.readUInt32(&count);
  filer.readString(firstId);
  EXPECT_EQ(count, 2u);
  EXPECT_STREQ(firstId.kwszPtr(), L"krv.test.plugin");
}

// Ids read in place (ASCII) and through the host's text (any other) find
// their creators alike; an unregistered id of other characters is named as
// it was filed and kept byte for byte.
TEST_F(ElementTest, PluginIdsOfEveryTextAreLookedUpAndKept)
{
  TestElement element;
  element.setNodDatabaseId(AcDbObjectId(), L"P");
  element.addPlugin(new TestPlugin);
  element.addPlugin(boost::shared_ptr<TestPlugin>(new TestPlugin("krv.test.\xE4")));
  const std::vector<std::uint8_t> bytes = written(element);

  TestElement back;
  plat::messageSink().clear();
  ASSERT_EQ(read(back, bytes), Acad::eOk);
  EXPECT_NE(back.getFirstPlugin("krv.test.plugin"), nullptr);
  ASSERT_EQ(back.proxyPlugins().size(), 1u);
  EXPECT_EQ(back.proxyPlugins().front().first, "krv.test.\xE4");
  EXPECT_NE(plat::messageSink().commandLineText().find(L"Warning: Plugin type not registered: krv.test.\u00E4!\n"),
            std::wstring::npos);
  EXPECT_EQ(written(back), bytes);
}

TEST_F(ElementTest, OlderNewerAndDamagedRecords)
{
  // One plugin of 12 bytes and no trees: version 3 holds no id lists, version
  // 4 a count of soft ids (one follows) and no hard ids.
  const unsigned char frame[12] = {1, 0, 0, 0, 8, 0, 0, 0, 0xe5, 0x7d, 0xdb, 0xaf};
  auto onePluginRecord = [&](int version, Adesk::UInt32 softCount) {
    plat::MemoryDwgFiler filer;
    filer.writeInt32(version);
    filer.writeUInt32(1);
    filer.writeString(L"krv.test.plugin");
    filer.writeUInt32(12);
    filer.writeBytes(frame, 12);  // the plugin's soft id is not there: it reads the null id
    if (version >= 4) {
      filer.writeUInt32(softCount);
      filer.writeSoftPointerId(AcDbSoftPointerId());
      filer.writeUInt32(0);
    }
    filer.writeUInt32(0);
    filer.writeHardPointerId(AcDbHardPointerId());
    filer.writeString(L"P");
    filer.writeUInt32(0);
    filer.writeUInt32(0);
    filer.writeBool(false);
    filer.writeInt32(0x736456af);
    return filer.stream().bytes();
  };
  TestElement element;
  ASSERT_EQ(read(element, onePluginRecord(3, 0)), Acad::eOk);
  ASSERT_NE(element.getPlugin<TestPlugin>(), nullptr);
  EXPECT_EQ(element.getPlugin<TestPlugin>()->value, 8);

  // Version 7: refused, nothing changed.
  plat::MemoryDwgFiler v7;
  v7.writeInt32(7);
  ASSERT_EQ(read(element, v7.stream().bytes()), Acad::eMakeMeProxy);
  EXPECT_NE(element.getPlugin<TestPlugin>(), nullptr);
  EXPECT_EQ(element.getNodDatabaseName(), L"P");

  // A plugin whose data ends early, a repeated key, a wrong marker: 301, no exception.
  std::vector<std::uint8_t> good = written(element);
  plat::MemoryDwgFiler shortFrame;
  shortFrame.writeInt32(6);
  shortFrame.writeUInt32(1);
  shortFrame.writeString(L"krv.test.plugin");
  shortFrame.writeUInt32(6);
  shortFrame.writeBytes(frame, 6);
  shortFrame.writeUInt32(0);
  shortFrame.writeUInt32(0);
  TestElement victim;
  EXPECT_EQ(read(victim, shortFrame.stream().bytes()), Acad::eMakeMeProxy);

  // A plugin's id count above the ids its record holds meets the next count
  // (the same items whichever file format carries the record): the read
  // fails there and attaches nothing; the count as written reads.
  TestElement counted;
  EXPECT_NE(read(counted, onePluginRecord(4, 2)), Acad::eOk);
  EXPECT_EQ(counted.getPlugin<TestPlugin>(), nullptr);
  EXPECT_EQ(read(counted, onePluginRecord(4, 1)), Acad::eOk);
  EXPECT_NE(counted.getPlugin<TestPlugin>(), nullptr);

  // A plugin frame's or the element's own data size that its block does
  // not hold fails the read before it sizes anything (a damaged size of
  // four gigabytes was allocated first).
  struct Damage {
    bool inPlugin;
    const wchar_t* check;
  };
  for (const Damage& damage : {Damage{true, L"pluginDataSize == stored"}, Damage{false, L"dataSize == stored"}}) {
    AssertionRecorder::raised().clear();
    plat::MemoryDwgFiler huge;
    huge.writeInt32(6);
    huge.writeUInt32(damage.inPlugin ? 1 : 0);
    if (damage.inPlugin) {
      huge.writeString(L"krv.test.plugin");
      huge.writeUInt32(0xFFFFFFF0u);
      huge.writeBytes(frame, 12);
      huge.writeUInt32(0);
      huge.writeUInt32(0);
    }
    huge.writeHardPointerId(AcDbHardPointerId());
    huge.writeString(L"P");
    huge.writeUInt32(0xFFFFFFF0u);
    huge.writeBytes(frame, 12);
    TestElement damaged;
    EXPECT_EQ(read(damaged, huge.stream().bytes()), Acad::eDwgObjectImproperlyRead) << damage.check;
    EXPECT_EQ(damaged.getPlugin<TestPlugin>(), nullptr);
    int blockChecks = 0, sizeChecks = 0;
    for (const RecordedAssertion& a : AssertionRecorder::raised()) {
      blockChecks += a.expression == damage.check;
      sizeChecks += a.expression.find(L"<= (1024*10)") != std::wstring::npos;
    }
    EXPECT_EQ(blockChecks, 1) << damage.check;
    EXPECT_EQ(sizeChecks, 0) << damage.check;
  }

  plat::MemoryDwgFiler twice;
  twice.writeInt32(6);
  twice.writeUInt32(0);
  twice.writeHardPointerId(AcDbHardPointerId());
  twice.writeString(L"P");
  twice.writeUInt32(0);
  twice.writeUInt32(2);
  for (int i = 0; i < 2; ++i) {
    twice.writeUInt32(5);
    twice.writeUInt32(20);
    twice.writeBool(true);
  }
  EXPECT_EQ(read(victim, twice.stream().bytes()), Acad::eMakeMeProxy);

  good[good.size() - 1] ^= 0x01;
  EXPECT_EQ(read(victim, good), Acad::eMakeMeProxy);
}

// A count of plugins, of a plugin's ids or of the element's properties that
// the rest of its record cannot hold is refused where it is read, reported
// once, before a plugin is made: a record of a few items claiming hundreds
// of thousands of plugins does not make them one by one.
TEST_F(ElementTest, CountsBeyondTheRecordAreRefusedAtTheCount)
{
  const unsigned char frame[12] = {1, 0, 0, 0, 8, 0, 0, 0, 0xe5, 0x7d, 0xdb, 0xaf};
  enum class At { None, Plugins, SoftIds, HardIds, Properties };
  for (const At at : {At::None, At::Plugins, At::SoftIds, At::HardIds, At::Properties}) {
    AssertionRecorder::raised().clear();
    plat::MemoryDwgFiler record;
    record.writeInt32(6);
    record.writeUInt32(at == At::Plugins ? 600004u : 1u);
    record.writeString(L"krv.test.plugin");
    record.writeUInt32(12);
    record.writeBytes(frame, 12);
    record.writeUInt32(at == At::SoftIds ? 3000000u : 1u);
    record.writeSoftPointerId(AcDbSoftPointerId());
    record.writeUInt32(at == At::HardIds ? 3000000u : 0u);
    const auto emptyTree = [&record] {
      record.writeInt32(1);
      record.writeInt8('E');
      record.writeInt32(static_cast<Adesk::Int32>(0xCAFEEFACu));
    };
    record.writeUInt32(0);  // the plugin's properties
    emptyTree();
    record.writeHardPointerId(AcDbHardPointerId());
    record.writeString(L"P");
    record.writeUInt32(0);
    record.writeUInt32(at == At::Properties ? 3000000u : 0u);
    emptyTree();
    record.writeBool(false);
    record.writeInt32(0x736456af);
    TestElement element;
    const bool sound = at == At::None;  // the record as its counts hold it reads
    EXPECT_EQ(read(element, record.stream().bytes()), sound ? Acad::eOk : Acad::eDwgObjectImproperlyRead) << int(at);
    EXPECT_EQ(element.getPlugin<TestPlugin>() != nullptr, sound);
    int countChecks = 0;
    for (const RecordedAssertion& a : AssertionRecorder::raised())
      countChecks += a.expression == L"count fits the record";
    EXPECT_EQ(countChecks, sound ? 0 : 1) << int(at);
  }
}

TEST_F(ElementTest, AFailedPluginSaveFailsTheWriteNamingElementAndPlugin)
{
  TestElement element;
  auto plugin = boost::shared_ptr<TestPlugin>(new TestPlugin);
  plugin->saveOk = false;
  element.addPlugin(plugin);
  plat::MemoryDwgFiler filer;
  EXPECT_NE(static_cast<ElementBase&>(element).dwgOutFields(filer), Acad::eOk);
  EXPECT_EQ(element.activeFiler(), nullptr);
  EXPECT_EQ(plat::messageSink().commandLineText(),
            L"Error: Failed to serialize plugin: krv.test.plugin of element 0!\n");

  // In a drawing: the undo image taken at the first change and a copy.
  auto* stored = new FiledElement;
  auto* failing = new TestPlugin;
  failing->saveOk = false;
  stored->addPlugin(failing);
  AcDbObjectId id;
  ASSERT_EQ(db->addAcDbObject(id, stored), Acad::eOk);
  stored->close();
  ACHAR handle[17] = {};
  id.handle().getIntoAsciiBuffer(handle);
  const std::wstring expected =
      std::wstring(L"Error: Failed to serialize plugin: krv.test.plugin of element ") + handle + L"!\n";
  AcDbObject* obj = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForWrite), Acad::eOk);
  plat::messageSink().clear();
  static_cast<FiledElement*>(obj)->setProperties().addValue<int>(1, 2);
  EXPECT_EQ(plat::messageSink().commandLineText(), expected);
  plat::messageSink().clear();
  FiledElement copy;
  EXPECT_NE(copy.copyFrom(obj), Acad::eOk);
  EXPECT_EQ(plat::messageSink().commandLineText(), expected);
  obj->close();
}

TEST_F(ElementTest, OlderRecordsAndTheLimitsOfTheReader)
{
  // Only version 1 carries a Bool after the plugin records.
  for (const int version : {1, 2}) {
    plat::MemoryDwgFiler old;
    old.writeInt32(version);
    old.writeUInt32(1);
    old.writeString(L"krv.test.plugin");
    old.writeUInt32(12);
    const unsigned char frame[12] = {1, 0, 0, 0, 8, 0, 0, 0, 0xe5, 0x7d, 0xdb, 0xaf};
    old.writeBytes(frame, 12);
    old.writeUInt32(0);
    if (version == 1)
      old.writeBool(true);
    old.writeHardPointerId(AcDbHardPointerId());
    old.writeString(L"P");
    old.writeUInt32(0);
    old.writeBool(false);
    old.writeInt32(0x736456af);
    TestElement element;
    ASSERT_EQ(read(element, old.stream().bytes()), Acad::eOk) << version;
    ASSERT_NE(element.getPlugin<TestPlugin>(), nullptr);
    EXPECT_EQ(element.getPlugin<TestPlugin>()->value, 8);
    EXPECT_EQ(element.getNodDatabaseName(), L"P");
  }

  // A frame of 10241 bytes is reported on writing and reading and still loads.
  krv::serialization::BinaryOutArchive empty;
  TextPlugin().save(empty);
  TestElement big;
  big.setNodDatabaseId(AcDbObjectId(), L"P");
  big.addPlugin(new TextPlugin(std::string(10241 - empty.marker(), 'x')));
  const std::vector<std::uint8_t> bytes = written(big);
  TestElement back;
  ASSERT_EQ(read(back, bytes), Acad::eOk);
  int sizeChecks = 0;
  for (const RecordedAssertion& a : AssertionRecorder::raised())
    sizeChecks += a.expression == L"pluginDataSize <= (1024*10)";
  EXPECT_EQ(sizeChecks, 2);
  ASSERT_NE(back.getPlugin<TextPlugin>(), nullptr);
  EXPECT_EQ(back.getPlugin<TextPlugin>()->text.size(), 10241 - empty.marker());

  // A plugin or an element that refuses its data: the message and 301.
  TestElement refusedPlugin;
  refusedPlugin.addPlugin(new TextPlugin("refuse"));
  TestElement target;
  plat::messageSink().clear();
  EXPECT_EQ(read(target, written(refusedPlugin)), Acad::eMakeMeProxy);
  EXPECT_EQ(plat::messageSink().commandLineText(), L"Warning: Failed to de-serialize plugin: krv.test.text!\n");
  TestElement self;
  self.payload = 3;
  target.loadOk = false;
  plat::messageSink().clear();
  EXPECT_EQ(read(target, written(self)), Acad::eMakeMeProxy);
  EXPECT_EQ(plat::messageSink().commandLineText(), L"Warning: Failed to de-serialize self!\n");
}

// A host record whose own part throws after the element part: the plugins
// that part read leave the element before the exception goes on.
TEST_F(ElementTest, AHostRecordThrowingAfterItsElementPartDropsItsPlugins)
{
  struct Host : TestElement {
    Acad::ErrorStatus readThrowing(AcDbDwgFiler& filer)
    {
      return readHostRecord([&]() -> Acad::ErrorStatus {
        EXPECT_EQ(ElementBase::dwgInFields(filer), Acad::eOk);
        EXPECT_NE(getFirstPlugin("krv.test.plugin"), nullptr);
        throw std::runtime_error("the rest of the record");
      });
    }
  };
  TestElement source;
  source.addPlugin(new TestPlugin);
  plat::MemoryDwgFiler filer;
  filer.stream() = plat::ItemStream(written(source));
  filer.rewind();
  Host host;
  EXPECT_THROW(host.readThrowing(filer), std::runtime_error);
  EXPECT_EQ(host.getFirstPlugin("krv.test.plugin"), nullptr);
}

TEST_F(ElementTest, KeyValueCopyReachesAttachedPluginsOnly)
{
  TestElement source, target;
  source.payload = 5;
  source.addPlugin(new TestPlugin);
  source.getPlugin<TestPlugin>()->value = 3;
  target.addPlugin(new TestPlugin);
  target.addPlugin(new TestPlugin("krv.test.other"));
  krv::KeyValueStorage kv;
  EXPECT_TRUE(source.save(kv));
  EXPECT_EQ(kv.getValue<int>("iplugin/version", 0), 1);
  EXPECT_TRUE(target.load(kv));
  EXPECT_EQ(target.payload, 5);
  EXPECT_EQ(target.getPlugin<TestPlugin>()->value, 3);
  EXPECT_EQ(static_cast<const TestPlugin*>(target.getFirstPlugin("krv.test.other"))->value, -1);
}

TEST_F(ElementTest, TriggersStopAtAThrowingPlugin)
{
  std::vector<std::string> calls;
  TestElement element;
  for (const char* id : {"a", "b", "c"}) {
    auto* plugin = new TestPlugin(id);
    plugin->calls = &calls;
    plugin->throws = std::string(id) == "b";
    element.addPlugin(plugin);
  }
  calls.clear();
  element.triggerOnErase(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:erase", "b:erase"}));
  const std::wstring printed = plat::messageSink().commandLineText();
  EXPECT_EQ(printed.rfind(L"Caught Exception: plugin failed ", 0), 0u);
  EXPECT_EQ(std::count(printed.begin(), printed.end(), L'\n'), 1);

  // A throwing query answers true; a refusing one stops the walk.
  calls.clear();
  EXPECT_TRUE(element.canBeTransformed());
  EXPECT_EQ(calls, (std::vector<std::string>{"a:transform?", "b:transform?"}));
  static_cast<TestPlugin*>(element.getFirstPlugin("b"))->throws = false;
  static_cast<TestPlugin*>(element.getFirstPlugin("b"))->answer = false;
  calls.clear();
  EXPECT_FALSE(element.canBeTransformed());
  EXPECT_EQ(calls, (std::vector<std::string>{"a:transform?", "b:transform?"}));

  AcGeMatrix3d xform;
  TestElement two;
  two.addPlugin(new TestPlugin);
  two.addPlugin(new TestPlugin);
  two.triggerOnPreTransform(xform);
  EXPECT_EQ(xform, AcGeMatrix3d::scaling(4.0));
}

}  // namespace
