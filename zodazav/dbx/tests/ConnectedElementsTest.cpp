// The connected-elements plugin: its record and older ones, the hooks of
// adding and removing, the older id list, the erase cascade, the redraw of
// connected loads and entities, and the links of an element's plugins read
// from a drawing.
#include "LinkFieldTable.h"
#include "LoadTestSupport.h"

#include "plugin_connected_elements.h"

#include "KRV_VUVTransactionManager.h"

#include "db/dbline.h"
#include "db/dbreactor.h"
#include "filer/memorydwgfiler.h"
#include "gi/girecorder.h"
#include "rx/rxregsvc.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace loadtest;
using krv::elem::Plugin_ConnectedElements;
using krv::serialization::BinaryOutArchive;

// Records the hook calls with the set's size at the time.
struct Connected : Plugin_ConnectedElements {
  explicit Connected(Ownership o = kOwning) : Plugin_ConnectedElements(o) {}
  using Plugin_ConnectedElements::onLoad;
  using Plugin_ConnectedElements::insertConnected;
  using Plugin_ConnectedElements::onSave;
  std::vector<std::string> calls;

protected:
  void onOwnerChanged(krv::elem::ElementBase&, unsigned int value) override
  {
    calls.push_back("owner " + std::to_string(value));
  }
  void onConnectedElementAdded(const AcDbObjectId&) override { calls.push_back("added " + std::to_string(size())); }
  void onConnectedElementRemoved(const AcDbObjectId&) override
  {
    calls.push_back("removed " + std::to_string(size()));
  }
};

struct GraphicsCounter : AcDbEntityReactor {
  int count = 0;
  void modifiedGraphics(const AcDbEntity*) override { ++count; }
};

class ConnectedElementsTest : public BaseDbTest {
protected:
  static void SetUpTestSuite()
  {
    KRV_TestLoadElement::rxInit();
    acrxBuildClassHierarchy();
  }
  // A load element in model space; with a load bound to the given element.
  AcDbObjectId addLoadElement(const AcDbObjectId& boundTo = AcDbObjectId::kNull)
  {
    auto* ent = new KRV_TestLoadElement;
    ent->m_end = AcGePoint3d(5, 0, 0);
    ent->setNodDatabaseId(AcDbObjectId::kNull, L"VAVAZ");
    auto* load = new LineLoad;
    ent->addPlugin(load);
    load->setVertices({vertex({0, 0, 0}, 1), vertex({5, 0, 0}, 1)});
    load->onUpdateVisualisationGeometry();
    load->setElement(boundTo);
    return addToModelSpace(db, ent);
  }
  // An owner element carrying the plugin with the given behaviour and ids.
  AcDbObjectId addOwner(unsigned int behaviour, const std::vector<AcDbObjectId>& ids)
  {
    auto* owner = new KRV_TestLoadElement;
    auto* plugin = new Plugin_ConnectedElements(Plugin_ConnectedElements::kNonOwning);
    owner->addPlugin(plugin);
    plugin->setBehaviour(behaviour);
    for (const AcDbObjectId& id : ids)
      plugin->add(id);
    return addToModelSpace(db, owner);
  }
  static unsigned long long connectedCount(const AcDbObjectId& owner)
  {
    Opened<KRV_TestLoadElement> open(owner, AcDb::kForRead);
    return open->getPlugin<Plugin_ConnectedElements>()->size();
  }
};

TEST_F(ConnectedElementsTest, RecordsOfEveryVersion)
{
  const AcDbObjectId a = addPoint(), b = addPoint();
  Connected source(Plugin_ConnectedElements::kNonOwning);
  source.setBehaviour(2);
  source.add(a);
  source.add(b);
  BinaryOutArchive out;
  source.onSave(out);
  EXPECT_EQ(out.softPointers().size(), 2u);
  EXPECT_TRUE(out.hardPointers().empty());
  EXPECT_EQ(bytesOf(out), (std::vector<unsigned char>{4, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 0x7a, 0xa7,
                                                       0x5c, 0xbd}));
  // Read into a plugin made by its creator (owning): reported, then taken over.
  auto created = krv::elem::ElementPluginRegistry::create("krv.se.connectedelements.1");
  auto* made = dynamic_cast<Plugin_ConnectedElements*>(created.get());
  ASSERT_TRUE(made);
  Plugin_ConnectedElements& target = *made;
  BinaryOutArchive framed;
  ASSERT_TRUE(source.save(framed));
  Reader reader(framed);
  ASSERT_TRUE(target.load(reader.in, 1));
  EXPECT_EQ(countRaised(L"m_ownership == tmpOwnership"), 1);
  EXPECT_EQ(target.ownership(), Plugin_ConnectedElements::kNonOwning);
  EXPECT_EQ(target.behaviour(), 2u);
  EXPECT_TRUE(target.contains(a) && target.contains(b));

  // Version 1: behaviour 3, ownership 0, the set as it was.
  BinaryOutArchive v1;
  v1 & 1u & Plugin_ConnectedElements::kMagic;
  Connected older(Plugin_ConnectedElements::kNonOwning);
  older.add(a);
  Reader r1(v1);
  EXPECT_TRUE(older.onLoad(r1.in, 1));
  EXPECT_EQ(older.behaviour(), 3u);
  EXPECT_EQ(older.ownership(), Plugin_ConnectedElements::kOwning);
  EXPECT_EQ(older.size(), 1u);

  // Version 5: reported and read as version 4.
  BinaryOutArchive v5;
  v5 & 5u & 1u & 0u & 1u & AcDbHardPointerId(b) & Plugin_ConnectedElements::kMagic;
  Connected newer;
  Reader r5(v5);
  EXPECT_TRUE(newer.onLoad(r5.in, 1));
  EXPECT_EQ(countRaised(L"version <= kVersion"), 1);
  EXPECT_TRUE(newer.contains(b));

  BinaryOutArchive bad;
  bad & 2u & 0u & 7u;
  Reader rb(bad);
  EXPECT_FALSE(newer.onLoad(rb.in, 1));
  EXPECT_EQ(countRaised(L"magic == kMagic"), 1);

  // A count beyond the ids the record holds fails before any is read.
  BinaryOutArchive damaged;
  damaged & 4u & 0u & 0u & 0x7fffffffu & AcDbHardPointerId(b) & Plugin_ConnectedElements::kMagic;
  Connected hurt;
  Reader rd(damaged);
  EXPECT_FALSE(hurt.onLoad(rd.in, 1));
  EXPECT_EQ(countRaised(L"count <= ids"), 1);
  EXPECT_EQ(hurt.size(), 0u);
}

TEST_F(ConnectedElementsTest, HooksAndTheOlderList)
{
  const AcDbObjectId a = addPoint(), b = addPoint(), c = addPoint();
  Connected plugin;
  EXPECT_EQ(plugin.add(a), a);
  plugin.add(a);
  plugin.remove(b);
  EXPECT_EQ(plugin.size(), 1u);
  EXPECT_EQ(plugin.getReference(b), AcDbObjectId::kNull);
  plugin.add(b);
  plugin.add(c);
  plugin.calls.clear();
  plugin.removeAll();
  EXPECT_EQ(plugin.calls, (std::vector<std::string>{"removed 0", "removed 0", "removed 0"}));
  // Taken in as it is: into the set, without the hook.
  plugin.calls.clear();
  plugin.insertConnected(a);
  EXPECT_TRUE(plugin.contains(a));
  EXPECT_TRUE(plugin.calls.empty());
  plugin.removeAll();

  plat::MemoryDwgFiler filer;
  filer.writeUInt32(3);
  filer.writeHardPointerId(a);
  filer.writeHardPointerId(AcDbObjectId::kNull);
  filer.writeHardPointerId(c);
  filer.rewind();
  plugin.calls.clear();
  ASSERT_EQ(plugin._read(&filer), Acad::eOk);
  EXPECT_EQ(plugin.size(), 2u);
  EXPECT_TRUE(plugin.contains(a) && plugin.contains(c));
  EXPECT_TRUE(plugin.calls.empty());

  // The owner's change reaches each connected-elements plugin in plugin order.
  KRV_TestLoadElement element;
  auto* first = new Connected;
  auto* second = new Connected;
  element.addPlugin(first);
  element.addPlugin(new LineLoad);
  element.addPlugin(second);
  Plugin_ConnectedElements::triggerOwnerChanged(element, 7);
  EXPECT_EQ(first->calls, (std::vector<std::string>{"owner 7"}));
  EXPECT_EQ(second->calls, (std::vector<std::string>{"owner 7"}));
}

TEST_F(ConnectedElementsTest, TheEraseCascade)
{
  const AcDbObjectId gone = addLoadElement();
  {
    Opened<AcDbEntity> open(gone, AcDb::kForWrite);
    open->erase(true);
  }
  const AcDbObjectId a = addLoadElement(), b = addLoadElement();
  const AcDbObjectId notAnEntity = db->namedObjectsDictionaryId();

  // With behaviour 1 during undo nothing is erased; the set is emptied.
  const AcDbObjectId undone = addOwner(1, {a, b});
  KRV_VUVTransactionManager::setUndoRedoActiveFlag(L"UNDO");
  {
    Opened<AcDbEntity> open(undone, AcDb::kForWrite);
    open->erase(true);
  }
  KRV_VUVTransactionManager::setUndoRedoActiveFlag(nullptr);
  EXPECT_FALSE(a.isErased() || b.isErased());
  AcDbObject* erased = nullptr;
  ASSERT_EQ(acdbOpenObject(erased, undone, AcDb::kForWrite, true), Acad::eOk);
  erased->erase(false);  // unerasing refills nothing
  erased->close();
  EXPECT_EQ(connectedCount(undone), 0u);

  // Behaviour 0 erases nothing either.
  const AcDbObjectId idle = addOwner(0, {a});
  {
    Opened<AcDbEntity> open(idle, AcDb::kForWrite);
    open->erase(true);
  }
  EXPECT_FALSE(a.isErased());

  // Behaviour 1 outside undo erases the connected entities, skipping the rest.
  const AcDbObjectId owner = addOwner(1, {gone, a, b, notAnEntity, AcDbObjectId::kNull});
  {
    Opened<AcDbEntity> open(owner, AcDb::kForWrite);
    EXPECT_EQ(open->erase(true), Acad::eOk);
  }
  EXPECT_TRUE(a.isErased());
  EXPECT_TRUE(b.isErased());
  EXPECT_FALSE(notAnEntity.isErased());
  EXPECT_EQ(countRaised(L"es == es2"), 0);
}

TEST_F(ConnectedElementsTest, AnErasedLoadLeavesItsElement)
{
  const AcDbObjectId owner = addOwner(0, {});
  const AcDbObjectId load = addLoadElement(owner);
  {
    Opened<KRV_TestLoadElement> open(owner, AcDb::kForWrite);
    open->getPlugin<Plugin_ConnectedElements>()->add(load);
  }
  {
    Opened<AcDbEntity> open(load, AcDb::kForWrite);
    open->erase(true);
  }
  EXPECT_EQ(connectedCount(owner), 0u);
}

TEST_F(ConnectedElementsTest, TransformRefreshesTheOwnersLoadsAndMarksEveryEntity)
{
  const AcDbObjectId other = addPoint();
  // The load of another element comes first in set order.
  const AcDbObjectId foreign = addLoadElement(other);
  const AcDbObjectId ownerId = addOwner(2, {});
  const AcDbObjectId own = addLoadElement(ownerId);
  const AcDbObjectId plain = addPoint();
  {
    Opened<KRV_TestLoadElement> open(ownerId, AcDb::kForWrite);
    auto* plugin = open->getPlugin<Plugin_ConnectedElements>();
    plugin->add(foreign);
    plugin->add(own);
    plugin->add(plain);
  }
  // A world draw rebuilds the loads' drawing data and clears their flags.
  plat::gi::Recorder rec;
  for (const AcDbObjectId& id : {foreign, own}) {
    Opened<KRV_TestLoadElement> open(id, AcDb::kForRead);
    rec.draw(open.object);
    EXPECT_FALSE(open->getPlugin<krv::elem::GenericLoad>()->refreshGraphics());
  }
  GraphicsCounter counter;
  for (const AcDbObjectId& id : {foreign, own, plain}) {
    Opened<AcDbEntity> open(id, AcDb::kForRead);
    open->addReactor(&counter);
  }
  auto transform = [](const AcDbObjectId& id) {
    Opened<KRV_TestLoadElement> open(id, AcDb::kForWrite);
    return open->transformBy(AcGeMatrix3d::translation(AcGeVector3d(1, 0, 0)));
  };
  auto flagOf = [](const AcDbObjectId& id) {
    Opened<KRV_TestLoadElement> open(id, AcDb::kForRead);
    return open->getPlugin<krv::elem::GenericLoad>()->refreshGraphics();
  };
  // Erasing its connected elements is all that behaviour 1 asks for.
  const AcDbObjectId eraseOnly = addOwner(1, {foreign, own, plain});
  ASSERT_EQ(transform(eraseOnly), Acad::eOk);
  EXPECT_EQ(counter.count, 0);
  EXPECT_FALSE(flagOf(own));

  ASSERT_EQ(transform(ownerId), Acad::eOk);
  EXPECT_EQ(counter.count, 3);
  EXPECT_FALSE(flagOf(foreign));
  EXPECT_TRUE(flagOf(own));
  for (const AcDbObjectId& id : {foreign, own, plain}) {
    Opened<AcDbEntity> open(id, AcDb::kForRead);
    open->removeReactor(&counter);
  }
}

// The links an element's plugins file take an entity, as links of the
// element: a connected element, the element a load refers to and the element
// of an element load. The test element files its plugins in its binary
// record only.
TEST_F(ConnectedElementsTest, EveryLinkOfAnElementsPluginsTakesAnEntity)
{
  const auto line = [this] { return addToModelSpace(db, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))); };
  const auto owner = [this, line](AcDbDatabase&) { return addOwner(0, {line()}); };
  const auto loaded = [this, line](AcDbDatabase&) {
    const AcDbObjectId referred = line(), bound = line();
    auto* ent = new KRV_TestLoadElement;
    ent->m_end = AcGePoint3d(5, 0, 0);
    auto* load = new LineLoad;
    ent->addPlugin(load);
    load->GenericLoad::setElement(referred);
    load->setElement(bound);
    return addToModelSpace(db, ent);
  };
  const auto plugin = [](AcDbObject& o) -> const krvtest::TestLineLoad* {
    auto* element = KRV_TestLoadElement::cast(&o);
    return element ? element->getPlugin<krvtest::TestLineLoad>() : nullptr;
  };
  const auto none = [](AcDbDatabase&) { return AcDbObjectId(); };
  const linkfields::Field fields[] = {
      {"a connected element", owner,
       [](AcDbObject& o) {
         auto* element = KRV_TestLoadElement::cast(&o);
         const auto* connected = element ? element->getPlugin<Plugin_ConnectedElements>() : nullptr;
         return connected && connected->begin() != connected->end() ? *connected->begin() : AcDbObjectId();
       },
       none, true},
      {"a load's element", loaded,
       [plugin](AcDbObject& o) { return plugin(o) ? plugin(o)->GenericLoad::getElement() : AcDbObjectId(); }, none,
       true},
      {"an element load's element", loaded,
       [plugin](AcDbObject& o) { return plugin(o) ? plugin(o)->getElement() : AcDbObjectId(); }, none, true},
  };
  linkfields::expectEveryField(fields, db, [] {
    auto* drawing = new AcDbDatabase(true, true);
    acdbHostApplicationServices()->setWorkingDatabase(drawing);
    return drawing;
  });
}

}  // namespace
