// The persistent object reactor and the global graph: finding or creating
// it, its record, modifications running the flagged actions afterwards,
// erasures dropping links, replacing local reactors and look-ups by name.
#include "AssocLinkTestSupport.h"
#include "krv_assoc_global_graph.h"

#include "MovedElements.h"
#include "ap/messagesink.h"
#include "db/dbdict.h"
#include "db/dbproxy.h"
#include "dictionary.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "nod.h"

using krv::AssocGraph;
using krv::KRV_AssocObjectReactor;

namespace {

std::vector<AcDbObjectId> persistentReactors(AcDbObjectId id)
{
  std::vector<AcDbObjectId> ids;
  AcDbObject* obj = nullptr;
  if (acdbOpenAcDbObject(obj, id, AcDb::kForRead) != Acad::eOk) return ids;
  if (const AcDbVoidPtrArray* reactors = obj->reactors())
    for (int i = 0; i < reactors->length(); ++i)
      if (acdbIsPersistentReactor(reactors->at(i))) ids.push_back(acdbPersistentReactorObjectId(reactors->at(i)));
  obj->close();
  return ids;
}

std::size_t linkCount(const AssocGraph& g)
{
  std::size_t n = 0;
  g.visit_edges([&](const AcDbObjectId&, const AcDbObjectId&, const AssocGraph::edge_data&) { ++n; });
  return n;
}

}  // namespace

class AssocObjectReactorTest : public AssocLinkTest {
protected:
  void SetUp() override
  {
    AssocLinkTest::SetUp();
    plat::messageSink().clear();
    registerByHand<KRV_AssocObjectReactor>(L"KRV_AssocObjectReactor");
  }

  // The global reactor, with the links added by fill.
  AcDbObjectId globalGraph(const std::function<void(AssocGraph&)>& fill = {})
  {
    KRV_VUVTransactionManager tm(db, false);
    auto g = krv::openGlobalAssocGraphAndObjectId(db, krv::kGlobalAssocGraph, AcDb::kForWrite, true);
    EXPECT_TRUE(g.first);
    if (g.first && fill) fill(*g.first);
    return g.second;
  }
  void attach(AcDbObjectId object, AcDbObjectId reactor)
  {
    EXPECT_EQ(krv::acad::addPersistentReactorIfNotExists(object, reactor), Acad::eOk);
  }
  void movePoint(AcDbObjectId id)
  {
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForWrite), Acad::eOk);
    auto* point = AcDbPoint::cast(obj);
    point->setPosition(point->position() + AcGeVector3d(1, 0, 0));
    point->close();
  }
  void setErased(AcDbObjectId id, bool erasing)
  {
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForWrite, true), Acad::eOk);
    obj->erase(erasing);
    obj->close();
  }
  // What the outside application does with the queued handlers.
  void runQueued()
  {
    auto& moved = krv::MovedElements::instance(db);
    const auto handlers = moved.getHandlers();
    moved.clear();
    for (const auto& h : handlers) h.second();
  }
  // A reactor object of its own in the named object dictionary.
  AcDbObjectId addLocalReactor(const wchar_t* name)
  {
    AcDbDictionary* nod = nullptr;
    EXPECT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
    auto* r = new KRV_AssocObjectReactor();
    AcDbObjectId id;
    EXPECT_EQ(nod->setAt(name, r, id), Acad::eOk);
    r->close();
    nod->close();
    return id;
  }
};

TEST_F(AssocObjectReactorTest, GlobalGraphIsFoundOnlyWhereItIsAndMadeForWrite)
{
  EXPECT_TRUE(krv::getGlobalAssocGraphObjectId(db, krv::kGlobalAssocGraph, AcDb::kForRead, false).isNull());
  EXPECT_TRUE(krv::dictionary::getMarvexonDATA(db).isNull());
  {
    KRV_VUVTransactionManager tm(db, false);
    EXPECT_FALSE(krv::openGlobalAssocGraph(db, krv::kGlobalAssocGraph, AcDb::kForRead, false));
  }

  const AcDbObjectId id = krv::getGlobalAssocGraphObjectId(db, krv::kGlobalAssocGraph, AcDb::kForWrite, true);
  ASSERT_FALSE(id.isNull());
  EXPECT_EQ(krv::getGlobalAssocGraphObjectId(db, static_cast<krv::GlobalAssocGraphId>(7), AcDb::kForWrite, true), id);
  const AcDbObjectId graphs = krv::acad::get_subDict_id(krv::dictionary::getMarvexonDATA(db), L"AssocGraphs", false, db);
  AcDbObject* obj = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(obj, graphs, AcDb::kForRead), Acad::eOk);
  AcDbObjectId entry;
  EXPECT_EQ(AcDbDictionary::cast(obj)->getAt(L"Global1", entry), Acad::eOk);
  obj->close();
  EXPECT_EQ(entry, id);
  {
    KRV_VUVTransactionManager tm(db, false);
    auto g = krv::openGlobalAssocGraphAndObjectId(db, krv::kGlobalAssocGraph, AcDb::kForRead, false);
    ASSERT_TRUE(g.first);
    EXPECT_EQ(g.second, id);
    EXPECT_EQ(linkCount(*g.first), 0u);
  }
  EXPECT_TRUE(asserts.raised().empty());

  // Creation asked for in read mode is reported and done all the same.
  destroyDatabase(db);
  db = new AcDbDatabase(true, true);
  acdbHostApplicationServices()->setWorkingDatabase(db);
  EXPECT_FALSE(krv::getGlobalAssocGraphObjectId(db, krv::kGlobalAssocGraph, AcDb::kForRead, true).isNull());
  ASSERT_EQ(asserts.raised().size(), 1u);
  EXPECT_EQ(asserts.raised()[0].expression, L"createIfNotExists ? (openMode==AcDb::kForWrite) : true");
  EXPECT_EQ(asserts.raised()[0].level, krv::smartassert::AL_ERROR);
}

TEST_F(AssocObjectReactorTest, RecordKeepsTheGraphAndRefusesNewerOrDamagedOnes)
{
  const AcDbObjectId a = addPoint(), b = addPoint();
  for (AcDb::FilerType type : {AcDb::kCopyFiler, AcDb::kWblockCloneFiler}) {
    SCOPED_TRACE(type);
    KRV_AssocObjectReactor written;
    addLink(written.refGraph(), a, b, linkAction(4, "kept"));
    plat::MemoryDwgFiler filer(type);
    ASSERT_EQ(written.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    Adesk::UInt32 version = 0;
    filer.readUInt32(&version);
    EXPECT_EQ(version, 2u);
    filer.seek(static_cast<Adesk::Int64>(filer.stream().itemCount()) - 1, 0);
    Adesk::UInt32 magic = 0;
    filer.readUInt32(&magic);
    EXPECT_EQ(magic, 0x1fe8a321u);
    filer.rewind();
    KRV_AssocObjectReactor read;
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(filer.tell(), static_cast<Adesk::Int64>(filer.stream().itemCount()));
    ASSERT_TRUE(read.refGraph().get_link_action(a, b, "kept"));
    EXPECT_EQ(read.refGraph().get_link_action(a, b, "kept")->getPriority(), 4);
  }
  EXPECT_TRUE(asserts.raised().empty());

  struct Case {
    const char* what;
    Adesk::UInt32 version, magic;
    Acad::ErrorStatus status;
    Adesk::Int64 fieldsRead;  // -1: all
    std::wstring assertion;
    bool told;  // the older version once per drawing, a newer one always
  };
  const Case cases[] = {
      {"version 1 has no graph", 1, KRV_AssocObjectReactor::kMagic, Acad::eOk, -1, L"", true},
      {"version 3 is refused", 3, KRV_AssocObjectReactor::kMagic, Acad::eMakeMeProxy, 1, L"", true},
      {"wrong end marker", 1, 0x1fe8a322, Acad::eMakeMeProxy, -1, L"magic == kMagic", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    asserts.raised().clear();
    plat::messageSink().clear();
    plat::MemoryDwgFiler f;
    f.writeUInt32(c.version);
    KRV_AssocObjectReactor().AcDbObject::dwgOutFields(&f);
    f.writeUInt32(c.magic);
    f.rewind();
    KRV_AssocObjectReactor read;
    addLink(read.refGraph(), a, b, linkAction(4, "before"));
    EXPECT_EQ(read.dwgInFields(&f), c.status);
    EXPECT_EQ(f.tell(), c.fieldsRead < 0 ? static_cast<Adesk::Int64>(f.stream().itemCount()) : c.fieldsRead);
    EXPECT_EQ(!plat::messageSink().messages().empty(), c.told);
    if (c.fieldsRead < 0) {
      EXPECT_EQ(linkCount(read.refGraph()), 0u);
    }
    if (c.assertion.empty()) {
      EXPECT_TRUE(asserts.raised().empty());
    } else {
      ASSERT_EQ(asserts.raised().size(), 1u);
      EXPECT_EQ(asserts.raised()[0].expression, c.assertion);
    }
  }

  // An action type no loaded module makes leaves the reactor to a proxy.
  asserts.raised().clear();
  KRV_AssocObjectReactor written;
  addLink(written.refGraph(), a, b, linkAction(4));
  plat::MemoryDwgFiler f;
  ASSERT_EQ(written.dwgOutFields(&f), Acad::eOk);
  f.rewind();
  krv::AssocActionRegistry::instance().remove(TestLink::s_id());
  KRV_AssocObjectReactor read;
  EXPECT_EQ(read.dwgInFields(&f), Acad::eMakeMeProxy);
  krv::AssocActionRegistry::instance().add(TestLink::s_id(), [] { return new TestLink(); });
}

TEST_F(AssocObjectReactorTest, DxfCarriesTheHostPartOnly)
{
  KRV_AssocObjectReactor written;
  addLink(written.refGraph(), addPoint(), addPoint(), linkAction(4));
  plat::MemoryDxfFiler filer, basePart;
  ASSERT_EQ(written.dxfOutFields(&filer), Acad::eOk);
  written.AcDbObject::dxfOutFields(&basePart);
  EXPECT_EQ(filer.items().size(), basePart.items().size());
}

TEST_F(AssocObjectReactorTest, ModificationRunsTheFlaggedActionsOnceAfterwards)
{
  const AcDbObjectId p = addPoint(), q = addPoint(), r = addPoint();
  const AcDbObjectId gId = globalGraph([&](AssocGraph& g) {
    auto follow = linkAction(5, "follow");
    follow->setFlags(2);
    auto other = linkAction(3, "other");
    other->setFlags(0);
    addLink(g, p, q, follow);
    addLink(g, p, q, other);
    auto back = linkAction(5, "back");
    back->setFlags(2);
    addLink(g, q, p, back);
    addLink(g, r, p, back);
  });
  attach(p, gId);
  attach(p, gId);
  EXPECT_EQ(persistentReactors(p), (std::vector<AcDbObjectId>{gId}));

  movePoint(p);
  movePoint(p);
  EXPECT_TRUE(TestLink::log().empty());
  EXPECT_EQ(krv::MovedElements::instance(db).getHandlers().size(), 1u);
  runQueued();
  EXPECT_EQ(TestLink::log(), (std::vector<std::string>{"evaluate follow"}));
  EXPECT_TRUE(asserts.raised().empty());

  // An object that is gone ends the handler with the report.
  TestLink::log().clear();
  KRV_AssocObjectReactor::runLinkActions(gId, AcDbObjectId::kNull, 2);
  EXPECT_TRUE(TestLink::log().empty());
  ASSERT_EQ(asserts.raised().size(), 1u);
  EXPECT_EQ(asserts.raised()[0].expression, L"assocGraphId.isValid() && objId.isValid()");
}

TEST_F(AssocObjectReactorTest, ErasureDropsTheObjectsLinksAndUnerasureBringsNoneBack)
{
  const AcDbObjectId p = addPoint(), q = addPoint(), r = addPoint();
  const AcDbObjectId gId = globalGraph([&](AssocGraph& g) {
    for (auto l : std::vector<std::pair<AcDbObjectId, AcDbObjectId>>{{p, q}, {r, p}, {q, r}}) {
      auto a = linkAction(5, "l");
      a->setFlags(2);
      addLink(g, l.first, l.second, a);
    }
  });
  attach(p, gId);
  krv::MovedElements::instance(db).clear();
  setErased(p, true);
  setErased(p, false);
  runQueued();
  EXPECT_EQ(TestLink::log(), (std::vector<std::string>{"unlink l", "unlink l"}));
  KRV_VUVTransactionManager tm(db, false);
  AssocGraph* g = krv::openGlobalAssocGraph(db, krv::kGlobalAssocGraph, AcDb::kForRead, false);
  ASSERT_TRUE(g);
  EXPECT_EQ(linkCount(*g), 1u);
  EXPECT_FALSE(g->has_vertex(p));
}

TEST_F(AssocObjectReactorTest, LocalReactorsAreReplacedOneAtATimeAndTheGlobalOneDetached)
{
  const AcDbObjectId e = addPoint(), plain = addPoint();
  const AcDbObjectId local1 = addLocalReactor(L"L1"), local2 = addLocalReactor(L"L2");
  attach(e, local1);
  attach(e, local2);
  krv::replaceLocalAssocObjectReactorsWithGlobalObjectReactors(e, krv::kGlobalAssocGraph);
  const AcDbObjectId gId = krv::getGlobalAssocGraphObjectId(db, krv::kGlobalAssocGraph, AcDb::kForRead, false);
  ASSERT_FALSE(gId.isNull());
  EXPECT_EQ(persistentReactors(e), (std::vector<AcDbObjectId>{local2, gId}));
  EXPECT_TRUE(local1.isErased());
  EXPECT_FALSE(local2.isErased());

  krv::replaceLocalAssocObjectReactorsWithGlobalObjectReactors(plain, krv::kGlobalAssocGraph);
  EXPECT_TRUE(persistentReactors(plain).empty());

  krv::removeGlobalAssocObjectReactor(e);
  EXPECT_EQ(persistentReactors(e), (std::vector<AcDbObjectId>{local2}));
  EXPECT_TRUE(asserts.raised().empty());

  krv::removeGlobalAssocObjectReactor(db->layerTableId());
  ASSERT_EQ(asserts.raised().size(), 1u);
  EXPECT_EQ(asserts.raised()[0].expression, L"ent");
}

// Attaching by id refuses every proxy, an entity as an object: the reactors
// it holds stay as they were.
TEST_F(AssocObjectReactorTest, AttachingByIdRefusesProxiesAndKeepsTheirReactors)
{
  const AcDbObjectId reactor = addLocalReactor(L"R"), kept = addLocalReactor(L"K");
  AcDbObjectId proxyEntity, proxyObject;
  {
    auto* entity = new AcDbProxyEntity();
    entity->proxyData().className = L"KRV_Unloaded";
    entity->setDatabaseDefaults(db);
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(space->appendAcDbEntity(proxyEntity, entity), Acad::eOk);
    entity->addPersistentReactor(kept);
    entity->close();
    space->close();
    AcDbDictionary* nod = nullptr;
    ASSERT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
    auto* object = new AcDbProxyObject();
    ASSERT_EQ(nod->setAt(L"P", object, proxyObject), Acad::eOk);
    object->addPersistentReactor(kept);
    object->close();
    nod->close();
  }
  const struct {
    const char* what;
    AcDbObjectId id;
  } refused[] = {{"proxy entity", proxyEntity}, {"proxy object", proxyObject}};
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    asserts.raised().clear();
    EXPECT_EQ(krv::acad::addPersistentReactorIfNotExists(c.id, reactor), Acad::eInvalidInput);
    ASSERT_EQ(asserts.raised().size(), 1u);
    EXPECT_EQ(asserts.raised()[0].expression, L"obj");
    EXPECT_EQ(persistentReactors(c.id), (std::vector<AcDbObjectId>{kept}));
  }
}

TEST_F(AssocObjectReactorTest, LookupsByNameKeepToTheirLinks)
{
  const AcDbObjectId a = addPoint(), b = addPoint(), c = addPoint(), d = addPoint();
  AssocGraph g;
  addLink(g, a, b, linkAction(5, "here"));
  auto onAc = linkAction(5, "x");
  addLink(g, a, c, onAc);
  auto far = linkAction(5, "far");
  addLink(g, c, d, far);

  EXPECT_FALSE(krv::get_link_action_by_name(g, a, b, "x"));
  EXPECT_EQ(krv::get_link_action_by_name(g, a, c, "x"), onAc);
  EXPECT_EQ(krv::get_link_and_action_by_name(g, a, "far"), std::make_tuple(c, d, krv::AssocActionPtr(far)));
  EXPECT_EQ(krv::get_link_action_by_name(g, a, "far"), far);
  EXPECT_EQ(krv::get_link_and_action_by_name(g, b, "far"),
            std::make_tuple(AcDbObjectId::kNull, AcDbObjectId::kNull, krv::AssocActionPtr()));
}
