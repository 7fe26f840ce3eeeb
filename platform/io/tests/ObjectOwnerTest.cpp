// Every object has the owner that holds it, as entities have: an object
// that a record files as its own (a plugin) gets that record as its owner
// whatever its owner group names; a second record holding it loses that
// link; what an erased record holds goes with it; a dictionary lists no
// erased object, none the drawing lacks, no entity and no table record;
// no object holds a table, a table's record or the named-object
// dictionary but its own owner; a block's framing record whose handle a
// link names gets one of its own.
// Both formats read alike, and the copies of a drawing read reopen alike.
#include "IoTestSupport.h"

#include "io/drawingfile.h"

#include "ap/messagesink.h"
#include "db/dbaudit.h"
#include "db/dbdict.h"
#include "db/dbline.h"
#include "db/dbplat.h"
#include "db/dbsymtb.h"

#include <cstdio>
#include <functional>

namespace {

int auditErrors(AcDbDatabase* db)
{
  AcDbAuditInfo info(false);
  db->audit(&info);
  return info.numErrors();
}

// Two holders in the named-object dictionary, each holding a plugin of
// its own, a line with an extension dictionary, and an object nothing
// holds whose handle stands for one the drawing lacks.
struct Drawing {
  AcDbObjectId a, pluginA, b, pluginB, line, extension, marker, c;
};

// The same by handle, for the drawings read.
struct Handles {
  explicit Handles(const Drawing& d)
      : a(d.a.handle().value()), pluginA(d.pluginA.handle().value()), b(d.b.handle().value()),
        pluginB(d.pluginB.handle().value()), line(d.line.handle().value()), extension(d.extension.handle().value()),
        c(d.c.handle().value())
  {
  }
  std::uint64_t a, pluginA, b, pluginB, line, extension, c;
};

AcDbObjectId addToNamedObjects(AcDbDatabase* db, AcDbObject* object, const ACHAR* key)
{
  AcDbDictionary* nod = nullptr;
  AcDbObjectId id;
  if (db->getNamedObjectsDictionary(nod, AcDb::kForWrite) != Acad::eOk)
    return id;
  nod->setAt(key, object, id);
  object->close();
  nod->close();
  return id;
}

// A plugin of holder: a sample that holder files as its own.
AcDbObjectId addPlugin(AcDbDatabase* db, AcDbObjectId holder)
{
  auto* plugin = new KrvIoSample();
  AcDbObjectId id;
  db->addAcDbObject(id, plugin);
  plugin->setOwnerId(holder);
  plugin->close();
  KrvIoSample* sample = nullptr;
  if (acdbOpenObject(sample, holder, AcDb::kForWrite) == Acad::eOk) {
    sample->owned = id;
    sample->close();
  }
  return id;
}

Drawing build(AcDbDatabase* db)
{
  Drawing d;
  d.a = addToNamedObjects(db, new KrvIoSample(), L"KRV_A");
  d.pluginA = addPlugin(db, d.a);
  d.b = addToNamedObjects(db, new KrvIoSample(), L"KRV_B");
  d.pluginB = addPlugin(db, d.b);
  AcDbBlockTableRecord* model = nullptr;
  acdbOpenObject(model, db->modelSpaceId(), AcDb::kForWrite);
  auto* line = new AcDbLine(AcGePoint3d::kOrigin, AcGePoint3d(1, 0, 0));
  model->appendAcDbEntity(d.line, line);
  model->close();
  line->createExtensionDictionary();
  d.extension = line->extensionDictionary();
  line->close();
  auto* marker = new KrvIoSample();
  db->addAcDbObject(d.marker, marker);
  marker->close();
  // A holder of no plugin: nothing it claims is left without a holder.
  d.c = addToNamedObjects(db, new KrvIoSample(), L"KRV_C");
  return d;
}

void setOwner(AcDbObjectId id, AcDbObjectId owner)
{
  AcDbObject* object = nullptr;
  ASSERT_EQ(acdbOpenObject(object, id, AcDb::kForWrite), Acad::eOk);
  object->setOwnerId(owner);
  object->close();
}

// The extension dictionary lists what: its owner given back to owner.
void listInExtension(const Drawing& d, const ACHAR* key, AcDbObjectId what, AcDbObjectId owner)
{
  AcDbDictionary* dict = nullptr;
  ASSERT_EQ(acdbOpenObject(dict, d.extension, AcDb::kForWrite), Acad::eOk);
  AcDbObject* object = nullptr;
  ASSERT_EQ(acdbOpenObject(object, what, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  ASSERT_EQ(dict->setAt(key, object, id), Acad::eOk);
  object->setOwnerId(owner);
  object->close();
  dict->close();
}

AcDbObjectId ownedBy(AcDbDatabase* db, std::uint64_t holder)
{
  KrvIoSample* sample = nullptr;
  AcDbObjectId owned;
  if (acdbOpenObject(sample, idOf(db, holder), AcDb::kForRead, true) == Acad::eOk) {
    owned = sample->owned;
    sample->close();
  }
  return owned;
}

bool lists(AcDbDatabase* db, std::uint64_t dictionary, std::uint64_t member)
{
  AcDbDictionary* dict = nullptr;
  if (acdbOpenObject(dict, idOf(db, dictionary), AcDb::kForRead) != Acad::eOk)
    return false;
  bool listed = false;
  for (const auto& entry : dict->entries())
    listed = listed || entry.second.id.handle().value() == member;
  dict->close();
  return listed;
}

constexpr std::uint64_t kAbsent = 0x7777;

struct Case {
  const char* what;
  std::function<void(AcDbDatabase*, const Drawing&)> damage;
  // What the drawing read holds (handles of the drawing made).
  std::function<void(AcDbDatabase*, const Handles&)> check;
  int told;         // reading lines
  int auditErrors;  // of the drawing read
  bool inDxf = true;  // a DXF file can hold the damage (it holds no erased object)
};

std::uint64_t h(AcDbObjectId id) { return id.handle().value(); }
std::uint64_t h(std::uint64_t handle) { return handle; }

// Holder a files what as its own in place of its plugin, which then names
// a holder that does not hold it.
void holdInPlaceOfPlugin(const Drawing& d, AcDbObjectId what)
{
  KrvIoSample* a = nullptr;
  ASSERT_EQ(acdbOpenObject(a, d.a, AcDb::kForWrite), Acad::eOk);
  a->owned = what;
  a->close();
}

// Holder c, which holds no plugin, files what as its own.
void holdByPluginless(const Drawing& d, AcDbObjectId what)
{
  KrvIoSample* c = nullptr;
  ASSERT_EQ(acdbOpenObject(c, d.c, AcDb::kForWrite), Acad::eOk);
  c->owned = what;
  c->close();
}

AcDbObjectId paperLayout(AcDbDatabase* db)
{
  AcDbBlockTableRecord* paper = nullptr;
  AcDbObjectId layout;
  if (acdbOpenObject(paper, db->paperSpaceId(), AcDb::kForRead) != Acad::eOk)
    return layout;
  layout = paper->getLayoutId();
  paper->close();
  return layout;
}

// A holder keeping no object of its own: no table, record or the
// named-object dictionary is held by it, and the plugin it let go is held
// by nothing (the audit's to report).
void expectHoldsNothing(AcDbDatabase* read, const Handles& d)
{
  EXPECT_TRUE(ownedBy(read, d.a).isNull());
  EXPECT_TRUE(plat::ownerOf(read->namedObjectsDictionaryId()).isNull());
  EXPECT_TRUE(plat::ownerOf(read->layerTableId()).isNull());
  EXPECT_EQ(plat::ownerOf(read->modelSpaceId()), read->blockTableId());
  EXPECT_EQ(plat::ownerOf(read->paperSpaceId()), read->blockTableId());
}

const Case kCases[] = {
    {"a plugin naming an absent owner", [](AcDbDatabase*, const Drawing& d) { setOwner(d.pluginA, d.marker); },
     [](AcDbDatabase* read, const Handles& d) {
       EXPECT_EQ(h(plat::ownerOf(idOf(read, h(d.pluginA)))), h(d.a));
     },
     1, 0},
    {"a plugin naming the named-object dictionary",
     [](AcDbDatabase* db, const Drawing& d) { setOwner(d.pluginA, db->namedObjectsDictionaryId()); },
     [](AcDbDatabase* read, const Handles& d) {
       EXPECT_EQ(h(plat::ownerOf(idOf(read, h(d.pluginA)))), h(d.a));
     },
     1, 0},
    {"a plugin naming model space", [](AcDbDatabase* db, const Drawing& d) { setOwner(d.pluginA, db->modelSpaceId()); },
     [](AcDbDatabase* read, const Handles& d) {
       EXPECT_EQ(h(plat::ownerOf(idOf(read, h(d.pluginA)))), h(d.a));
     },
     1, 0},
    {"a plugin naming another entity", [](AcDbDatabase*, const Drawing& d) { setOwner(d.pluginA, d.line); },
     [](AcDbDatabase* read, const Handles& d) {
       EXPECT_EQ(h(plat::ownerOf(idOf(read, h(d.pluginA)))), h(d.a));
     },
     1, 0},
    // A record without its owner group: the record that holds it is its
    // owner, whether it is read or kept as a proxy.
    {"a plugin naming no owner", [](AcDbDatabase*, const Drawing& d) { setOwner(d.pluginA, AcDbObjectId()); },
     [](AcDbDatabase* read, const Handles& d) {
       EXPECT_EQ(h(plat::ownerOf(idOf(read, h(d.pluginA)))), h(d.a));
     },
     1, 0},
    {"a plugin kept as a proxy naming no owner",
     [](AcDbDatabase*, const Drawing& d) {
       setOwner(d.pluginA, AcDbObjectId());
       KrvIoSample* plugin = nullptr;
       ASSERT_EQ(acdbOpenObject(plugin, d.pluginA, AcDb::kForWrite), Acad::eOk);
       plugin->version = KrvIoSample::kVersion + 1;
       plugin->close();
     },
     [](AcDbDatabase* read, const Handles& d) {
       EXPECT_EQ(h(plat::ownerOf(idOf(read, h(d.pluginA)))), h(d.a));
       EXPECT_EQ(h(ownedBy(read, h(d.a))), h(d.pluginA));
     },
     1, 0},
    {"two holders of one plugin, the second's own held by nothing",
     [](AcDbDatabase*, const Drawing& d) {
       KrvIoSample* b = nullptr;
       ASSERT_EQ(acdbOpenObject(b, d.b, AcDb::kForWrite), Acad::eOk);
       b->owned = d.pluginA;
       b->close();
     },
     [](AcDbDatabase* read, const Handles& d) {
       EXPECT_EQ(h(plat::ownerOf(idOf(read, h(d.pluginA)))), h(d.a));
       EXPECT_EQ(h(ownedBy(read, h(d.a))), h(d.pluginA));
       EXPECT_TRUE(ownedBy(read, h(d.b)).isNull());
       EXPECT_EQ(h(plat::ownerOf(idOf(read, h(d.pluginB)))), h(d.b));
     },
     1, 1},
    {"the plugin of an erased holder",
     [](AcDbDatabase*, const Drawing& d) {
       AcDbObject* a = nullptr;
       ASSERT_EQ(acdbOpenObject(a, d.a, AcDb::kForWrite), Acad::eOk);
       a->erase();
       a->close();
     },
     [](AcDbDatabase* read, const Handles& d) {
       EXPECT_TRUE(idOf(read, h(d.pluginA)).isNull() || idOf(read, h(d.pluginA)).isErased());
       EXPECT_FALSE(lists(read, h(read->namedObjectsDictionaryId()), h(d.a)));
     },
     2, 0, false},
    {"an extension dictionary listing its own entity",
     [](AcDbDatabase* db, const Drawing& d) { listInExtension(d, L"SELF", d.line, db->modelSpaceId()); },
     [](AcDbDatabase* read, const Handles& d) {
       EXPECT_FALSE(lists(read, h(d.extension), h(d.line)));
       EXPECT_EQ(plat::ownerOf(idOf(read, h(d.line))), read->modelSpaceId());
       EXPECT_EQ(h(plat::ownerOf(idOf(read, h(d.extension)))), h(d.line));
     },
     1, 0},
    {"an extension dictionary listing the named-object dictionary",
     [](AcDbDatabase* db, const Drawing& d) {
       listInExtension(d, L"NOD", db->namedObjectsDictionaryId(), AcDbObjectId());
     },
     [](AcDbDatabase* read, const Handles& d) {
       EXPECT_FALSE(lists(read, h(d.extension), h(read->namedObjectsDictionaryId())));
       EXPECT_TRUE(plat::ownerOf(read->namedObjectsDictionaryId()).isNull());
     },
     1, 0},
    {"an extension dictionary listing model space's block record",
     [](AcDbDatabase* db, const Drawing& d) { listInExtension(d, L"MS", db->modelSpaceId(), db->blockTableId()); },
     [](AcDbDatabase* read, const Handles& d) {
       EXPECT_FALSE(lists(read, h(d.extension), h(read->modelSpaceId())));
       EXPECT_EQ(plat::ownerOf(read->modelSpaceId()), read->blockTableId());
     },
     1, 0},
    {"a named-object dictionary entry naming a model-space entity",
     [](AcDbDatabase* db, const Drawing& d) {
       AcDbDictionary* nod = nullptr;
       ASSERT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
       AcDbObject* line = nullptr;
       ASSERT_EQ(acdbOpenObject(line, d.line, AcDb::kForWrite), Acad::eOk);
       AcDbObjectId id;
       ASSERT_EQ(nod->setAt(L"KRV_A", line, id), Acad::eOk);
       line->setOwnerId(db->modelSpaceId());
       line->close();
       nod->close();
       // The object the entry named stays, owned by a dictionary that no
       // longer lists it.
       AcDbObject* a = nullptr;
       ASSERT_EQ(acdbOpenObject(a, d.a, AcDb::kForWrite, true), Acad::eOk);
       a->erase(false);
       a->close();
     },
     [](AcDbDatabase* read, const Handles& d) {
       EXPECT_FALSE(lists(read, h(read->namedObjectsDictionaryId()), h(d.line)));
       EXPECT_EQ(plat::ownerOf(idOf(read, h(d.line))), read->modelSpaceId());
       EXPECT_FALSE(idOf(read, h(d.a)).isErased());
     },
     1, 1},
    {"an erased layout listed by the layout dictionary and named by paper space",
     [](AcDbDatabase* db, const Drawing&) {
       AcDbBlockTableRecord* paper = nullptr;
       ASSERT_EQ(acdbOpenObject(paper, db->paperSpaceId(), AcDb::kForRead), Acad::eOk);
       const AcDbObjectId layout = paper->getLayoutId();
       paper->close();
       AcDbObject* object = nullptr;
       ASSERT_EQ(acdbOpenObject(object, layout, AcDb::kForWrite), Acad::eOk);
       ASSERT_EQ(object->erase(), Acad::eOk);
       object->close();
     },
     [](AcDbDatabase* read, const Handles&) {
       // Paper space has a live layout of its own, which the layout
       // dictionary lists.
       AcDbBlockTableRecord* paper = nullptr;
       ASSERT_EQ(acdbOpenObject(paper, read->paperSpaceId(), AcDb::kForRead), Acad::eOk);
       const AcDbObjectId layout = paper->getLayoutId();
       paper->close();
       ASSERT_TRUE(layout.isValid());
       EXPECT_FALSE(layout.isErased());
       EXPECT_TRUE(lists(read, h(plat::ownerOf(layout)), h(layout)));
     },
     2, 0, false},
    {"a plugin link naming the named-object dictionary",
     [](AcDbDatabase* db, const Drawing& d) { holdInPlaceOfPlugin(d, db->namedObjectsDictionaryId()); },
     expectHoldsNothing, 1, 1},
    {"a plugin link naming model space's block record",
     [](AcDbDatabase* db, const Drawing& d) { holdInPlaceOfPlugin(d, db->modelSpaceId()); }, expectHoldsNothing, 1,
     1},
    {"a plugin link naming paper space's block record",
     [](AcDbDatabase* db, const Drawing& d) { holdInPlaceOfPlugin(d, db->paperSpaceId()); }, expectHoldsNothing, 1,
     1},
    {"a plugin link naming the layer table",
     [](AcDbDatabase* db, const Drawing& d) { holdInPlaceOfPlugin(d, db->layerTableId()); }, expectHoldsNothing, 1,
     1},
    // A plugin link claiming what a dictionary or a block holds: the
    // claimant loses the link, the holder keeps it.
    {"a plugin link naming a material the material dictionary holds",
     [](AcDbDatabase* db, const Drawing& d) { holdInPlaceOfPlugin(d, db->globalMaterial()); },
     [](AcDbDatabase* read, const Handles& d) {
       expectHoldsNothing(read, d);
       EXPECT_TRUE(dictionaryLists(plat::ownerOf(read->globalMaterial()), read->globalMaterial()));
     },
     1, 1},
    {"a plugin link naming a model-space line",
     [](AcDbDatabase*, const Drawing& d) { holdInPlaceOfPlugin(d, d.line); },
     [](AcDbDatabase* read, const Handles& d) {
       expectHoldsNothing(read, d);
       EXPECT_EQ(plat::ownerOf(idOf(read, d.line)), read->modelSpaceId());
     },
     1, 1},
    {"a plugin link naming the object another dictionary entry holds",
     [](AcDbDatabase*, const Drawing& d) { holdInPlaceOfPlugin(d, d.b); },
     [](AcDbDatabase* read, const Handles& d) {
       expectHoldsNothing(read, d);
       EXPECT_EQ(plat::ownerOf(idOf(read, d.b)), read->namedObjectsDictionaryId());
     },
     1, 1},
    {"a plugin link naming a layout the layout dictionary holds",
     [](AcDbDatabase* db, const Drawing& d) {
       AcDbBlockTableRecord* paper = nullptr;
       ASSERT_EQ(acdbOpenObject(paper, db->paperSpaceId(), AcDb::kForRead), Acad::eOk);
       const AcDbObjectId layout = paper->getLayoutId();
       paper->close();
       holdInPlaceOfPlugin(d, layout);
     },
     [](AcDbDatabase* read, const Handles& d) {
       expectHoldsNothing(read, d);
       EXPECT_EQ(plat::ownerOf(paperLayout(read)), read->layoutDictionaryId());
     },
     1, 1},
    // The same claims by a holder whose claim leaves nothing without a
    // holder: the claimant loses the link all the same.
    {"a pluginless holder's link naming a model-space line",
     [](AcDbDatabase*, const Drawing& d) { holdByPluginless(d, d.line); },
     [](AcDbDatabase* read, const Handles& d) {
       EXPECT_TRUE(ownedBy(read, d.c).isNull());
       EXPECT_EQ(plat::ownerOf(idOf(read, d.line)), read->modelSpaceId());
     },
     1, 0},
    {"a pluginless holder's link naming a material the material dictionary holds",
     [](AcDbDatabase* db, const Drawing& d) { holdByPluginless(d, db->globalMaterial()); },
     [](AcDbDatabase* read, const Handles& d) {
       EXPECT_TRUE(ownedBy(read, d.c).isNull());
       EXPECT_TRUE(dictionaryLists(plat::ownerOf(read->globalMaterial()), read->globalMaterial()));
     },
     1, 0},
    {"a pluginless holder's link naming a layout the layout dictionary holds",
     [](AcDbDatabase* db, const Drawing& d) { holdByPluginless(d, paperLayout(db)); },
     [](AcDbDatabase* read, const Handles& d) {
       EXPECT_TRUE(ownedBy(read, d.c).isNull());
       EXPECT_EQ(plat::ownerOf(paperLayout(read)), read->layoutDictionaryId());
     },
     1, 0},
    {"a pluginless holder's link naming another holder's plugin",
     [](AcDbDatabase*, const Drawing& d) { holdByPluginless(d, d.pluginB); },
     [](AcDbDatabase* read, const Handles& d) {
       EXPECT_TRUE(ownedBy(read, d.c).isNull());
       EXPECT_EQ(h(ownedBy(read, d.b)), h(d.pluginB));
       EXPECT_EQ(h(plat::ownerOf(idOf(read, h(d.pluginB)))), h(d.b));
     },
     1, 0},
    {"a pluginless holder's link naming the named-object dictionary",
     [](AcDbDatabase* db, const Drawing& d) { holdByPluginless(d, db->namedObjectsDictionaryId()); },
     [](AcDbDatabase* read, const Handles& d) {
       EXPECT_TRUE(ownedBy(read, d.c).isNull());
       EXPECT_TRUE(plat::ownerOf(read->namedObjectsDictionaryId()).isNull());
     },
     1, 0},
    // A dictionary entry naming what a record holds as its own, that names
    // the record its owner: the entry goes.
    {"an extension dictionary listing a plugin its holder holds",
     [](AcDbDatabase*, const Drawing& d) { listInExtension(d, L"P", d.pluginA, d.a); },
     [](AcDbDatabase* read, const Handles& d) {
       EXPECT_FALSE(lists(read, h(d.extension), h(d.pluginA)));
       EXPECT_EQ(h(ownedBy(read, d.a)), h(d.pluginA));
       EXPECT_EQ(h(plat::ownerOf(idOf(read, h(d.pluginA)))), h(d.a));
     },
     1, 0},
    // A record kept as a proxy never outranks a live one: the plugin that
    // names it as its owner goes to the live record that holds it.
    {"a plugin naming as its owner a record kept as a proxy",
     [](AcDbDatabase*, const Drawing& d) {
       KrvIoSample* b = nullptr;
       ASSERT_EQ(acdbOpenObject(b, d.b, AcDb::kForWrite), Acad::eOk);
       b->version = KrvIoSample::kVersion + 1;
       b->close();
       setOwner(d.pluginA, d.b);
     },
     [](AcDbDatabase* read, const Handles& d) {
       EXPECT_EQ(h(plat::ownerOf(idOf(read, h(d.pluginA)))), h(d.a));
       EXPECT_EQ(h(ownedBy(read, h(d.a))), h(d.pluginA));
     },
     1, 0},
    // A dictionary listing what another dictionary holds loses that entry.
    {"an extension dictionary listing what the named-object dictionary holds",
     [](AcDbDatabase* db, const Drawing& d) {
       listInExtension(d, L"A", d.a, db->namedObjectsDictionaryId());
     },
     [](AcDbDatabase* read, const Handles& d) {
       EXPECT_FALSE(lists(read, h(d.extension), h(d.a)));
       EXPECT_TRUE(lists(read, h(read->namedObjectsDictionaryId()), h(d.a)));
       EXPECT_EQ(plat::ownerOf(idOf(read, h(d.a))), read->namedObjectsDictionaryId());
     },
     1, 0},
    // A link to no object whose handle is that of a block's framing record
    // (its end, in DXF the ENDBLK): the framing record gets a handle of its
    // own, above every other.
    {"a link naming the handle of a block's framing record",
     [](AcDbDatabase* db, const Drawing& d) {
       AcDbHandle begin, end;
       plat::blockFramingHandles(db->paperSpaceId(), begin, end);
       plat::setBlockFramingHandles(db->paperSpaceId(), begin, AcDbHandle(kAbsent));
       KrvIoSample* b = nullptr;
       ASSERT_EQ(acdbOpenObject(b, d.b, AcDb::kForWrite), Acad::eOk);
       b->soft = d.marker;
       b->close();
     },
     [](AcDbDatabase* read, const Handles&) {
       AcDbHandle begin, end;
       plat::blockFramingHandles(read->paperSpaceId(), begin, end);
       EXPECT_FALSE(end.isNull());
       EXPECT_NE(end.value(), kAbsent);
       EXPECT_LT(end.value(), read->handseed().value());
       AcDbObjectId other;
       EXPECT_NE(read->getAcDbObjectId(other, false, end), Acad::eOk);
     },
     1, 0},
};

}  // namespace

TEST_F(IoTest, EveryObjectHasTheOwnerThatHoldsItInBothFormats)
{
  for (const Case& c : kCases) {
    for (const bool dxf : {false, true}) {
      if (dxf && !c.inDxf)
        continue;
      SCOPED_TRACE(std::string(c.what) + (dxf ? " (DXF)" : " (binary)"));
      auto* made = new AcDbDatabase();
      acdbHostApplicationServices()->setWorkingDatabase(made);
      const Drawing built = build(made);
      c.damage(made, built);
      const Handles d(built);
      std::string text;
      std::vector<std::uint8_t> bytes;
      if (dxf) {
        ASSERT_EQ(plat::writeDxf(made, text), Acad::eOk);
        if (text.find("\n330\n" + hexHandle(built.marker) + "\n") != std::string::npos)
          text = replaced(text, "\n330\n" + hexHandle(built.marker) + "\n", "\n330\n7777\n");
      } else {
        ASSERT_EQ(plat::writeBinaryDrawing(made, bytes), Acad::eOk);
        renameInBinary(bytes, h(built.marker), kAbsent);
      }
      delete made;
      acdbHostApplicationServices()->setWorkingDatabase(db);

      AcDbDatabase read(false);
      readingTold();
      ASSERT_EQ(dxf ? plat::readDxf(&read, text, L"owners.dxf") : plat::readBinaryDrawing(&read, bytes, L"owners.krvdwg"),
                Acad::eOk)
          << errorText();
      const std::string told = readingTold();
      EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), c.told) << told;
      c.check(&read, d);
      EXPECT_EQ(auditErrors(&read), c.auditErrors);

      // Both copies reopen to the same objects, telling nothing more.
      expectCopiesReadAlike(&read, [&](AcDbDatabase* copy) { c.check(copy, d); });
    }
  }
}

// An object left live under a dictionary erased without it (an erase its
// class refuses) is left without an owner by the audit; the binary copy
// keeps the erased dictionary, whose entry gives it no owner again, so
// every copy audits clean.
TEST_F(IoTest, AnErasedDictionarysEntryGivesNoOwnerToWhatTheAuditLeftWithoutOne)
{
  auto* made = new AcDbDatabase();
  acdbHostApplicationServices()->setWorkingDatabase(made);
  const AcDbObjectId gone = addToNamedObjects(made, new AcDbDictionary(), L"KRV_GONE");
  AcDbDictionary* dict = nullptr;
  ASSERT_EQ(acdbOpenObject(dict, gone, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId kept;
  auto* sample = new KrvIoSample();
  ASSERT_EQ(dict->setAt(L"KEPT", sample, kept), Acad::eOk);
  sample->close();
  dict->close();
  AcDbDictionary* nod = nullptr;
  ASSERT_EQ(made->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(nod->remove(L"KRV_GONE"), Acad::eOk);
  nod->close();
  ASSERT_EQ(acdbOpenObject(dict, gone, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(dict->erase(), Acad::eOk);
  dict->close();
  AcDbObject* object = nullptr;
  ASSERT_EQ(acdbOpenObject(object, kept, AcDb::kForWrite, true), Acad::eOk);
  ASSERT_EQ(object->erase(false), Acad::eOk);
  object->close();
  AcDbAuditInfo fixing(true);
  made->audit(&fixing);
  EXPECT_EQ(fixing.numErrors(), 1);
  EXPECT_EQ(plat::ownerOf(kept), AcDbObjectId::kNull);
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeBinaryDrawing(made, bytes), Acad::eOk);
  const std::uint64_t handle = kept.handle().value();
  delete made;
  acdbHostApplicationServices()->setWorkingDatabase(db);

  readingTold();
  AcDbDatabase read(false);
  ASSERT_EQ(plat::readBinaryDrawing(&read, bytes, L"kept.krvdwg"), Acad::eOk) << errorText();
  EXPECT_EQ(readingTold(), "");
  const AcDbObjectId id = idOf(&read, handle);
  ASSERT_TRUE(id.isValid());
  EXPECT_FALSE(id.isErased());
  EXPECT_EQ(plat::ownerOf(id), AcDbObjectId::kNull);
  EXPECT_EQ(auditErrors(&read), 0);

  std::string text;
  std::vector<std::uint8_t> again;
  ASSERT_EQ(plat::writeDxf(&read, text), Acad::eOk);
  ASSERT_EQ(plat::writeBinaryDrawing(&read, again), Acad::eOk);
  AcDbDatabase fromDxf(false), fromBinary(false);
  ASSERT_EQ(plat::readDxf(&fromDxf, text, L"kept.dxf"), Acad::eOk) << errorText();
  ASSERT_EQ(plat::readBinaryDrawing(&fromBinary, again, L"kept-again.krvdwg"), Acad::eOk) << errorText();
  EXPECT_EQ(readingTold(), "");
  EXPECT_EQ(auditErrors(&fromDxf), 0);
  EXPECT_EQ(auditErrors(&fromBinary), 0);
  EXPECT_EQ(dumpOfLiveObjects(&fromDxf), dumpOfLiveObjects(&fromBinary));
}

// The objects the reading itself makes (here the layer an entity names and
// the LAYER table lacks) take handles no record of the file names: a link
// to a handle the file lacks names no object, never the one made there.
TEST_F(IoTest, AHandleTheFileLacksNamesNoObjectTheReadingMakes)
{
  buildSampleDrawing();
  std::string text;
  ASSERT_EQ(plat::writeDxf(db, text), Acad::eOk);
  const std::size_t record = text.find("  0\nKRV_IOMARK\n  5\n");
  ASSERT_NE(record, std::string::npos);
  const std::size_t handleAt = record + 19;
  const std::uint64_t mark = std::stoull(text.substr(handleAt, text.find('\n', handleAt) - handleAt), nullptr, 16);
  const std::size_t layerAt = text.find("\n  8\n", record) + 5;
  text.replace(layerAt, text.find('\n', layerAt) - layerAt, "KRV_MADE");
  const auto madeLayer = [](AcDbDatabase* read) {
    AcDbLayerTable* layers = nullptr;
    AcDbObjectId layer;
    if (read->getLayerTable(layers, AcDb::kForRead) != Acad::eOk)
      return layer;
    layers->getAt(L"KRV_MADE", layer);
    layers->close();
    return layer;
  };
  // Where the reading makes the layer; the mark's material then names it.
  std::uint64_t made = 0;
  {
    AcDbDatabase read(false);
    ASSERT_EQ(plat::readDxf(&read, text, L"made.dxf"), Acad::eOk) << errorText();
    made = madeLayer(&read).handle().value();
    ASSERT_NE(made, 0u);
  }
  char digits[24];
  std::snprintf(digits, sizeof digits, "\n347\n%llX", static_cast<unsigned long long>(made));
  text.insert(text.find('\n', layerAt), digits);

  AcDbDatabase read(false);
  readingTold();
  ASSERT_EQ(plat::readDxf(&read, text, L"made.dxf"), Acad::eOk) << errorText();
  const std::string told = readingTold();
  const AcDbObjectId layer = madeLayer(&read);
  EXPECT_EQ(layer.handle().value(), made);
  EXPECT_EQ(plat::ownerOf(layer), read.layerTableId());
  AcDbEntity* entity = nullptr;
  ASSERT_EQ(acdbOpenObject(entity, idOf(&read, mark), AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(entity->materialId(), read.byLayerMaterial());
  EXPECT_EQ(entity->layerId(), layer);
  entity->close();
  EXPECT_NE(told.find("whose material named "), std::string::npos) << told;
  EXPECT_NE(told.find(", which the drawing lacks)"), std::string::npos) << told;
}

// A dictionary listing itself loses that entry at reading, told in one line.
TEST_F(IoTest, ADictionaryListingItselfLosesThatEntry)
{
  const Drawing d = build(db);
  std::string text;
  ASSERT_EQ(plat::writeDxf(db, text), Acad::eOk);
  const std::string record = "  0\nDICTIONARY\n  5\n" + hexHandle(d.extension) + "\n";
  const std::size_t at = text.find(record);
  ASSERT_NE(at, std::string::npos);
  const std::string marker = "100\nAcDbDictionary\n";
  const std::size_t groups = text.find(marker, at);
  ASSERT_NE(groups, std::string::npos);
  text.insert(groups + marker.size(), "  3\nSELF\n350\n" + hexHandle(d.extension) + "\n");
  AcDbDatabase read(false);
  readingTold();
  ASSERT_EQ(plat::readDxf(&read, text, L"self.dxf"), Acad::eOk) << errorText();
  const std::string told = readingTold();
  EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
  const std::uint64_t extension = d.extension.handle().value();
  EXPECT_FALSE(lists(&read, extension, extension));
  EXPECT_EQ(h(plat::ownerOf(idOf(&read, extension))), h(d.line));
  EXPECT_EQ(auditErrors(&read), 0);
}

// A block record's extension dictionary link naming what the named-object
// dictionary holds (its material dictionary) is cleared in the block
// record, told in one line; the dictionary stays where it is held (the
// block record's own, which the link named before, is left without a
// holder). Both formats alike, and their copies reopen alike.
TEST_F(IoTest, AnExtensionDictionaryLinkClaimingWhatAnotherHoldsIsCleared)
{
  const AcDbObjectId extension = makeExtensionDictionary(db->modelSpaceId());
  ASSERT_FALSE(extension.isNull());
  const std::uint64_t materials = db->materialDictionaryId().handle().value();
  std::string text;
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeDxf(db, text), Acad::eOk);
  ASSERT_EQ(plat::writeBinaryDrawing(db, bytes), Acad::eOk);
  const std::string record = "  0\nBLOCK_RECORD\n  5\n" + hexHandle(db->modelSpaceId()) + "\n";
  text = replaced(text, record + "102\n{ACAD_XDICTIONARY\n360\n" + hexHandle(extension) + "\n",
                  record + "102\n{ACAD_XDICTIONARY\n360\n" + hexHandle(db->materialDictionaryId()) + "\n");
  renameInBinary(bytes, extension.handle().value(), materials);
  for (const bool dxf : {false, true}) {
    SCOPED_TRACE(dxf ? "DXF" : "binary");
    AcDbDatabase read(false);
    readingTold();
    ASSERT_EQ(readEither(&read, dxf, text, bytes), Acad::eOk) << errorText();
    const std::string told = readingTold();
    EXPECT_NE(told.find("whose extension dictionary named " + hexHandle(db->materialDictionaryId())),
              std::string::npos)
        << told;
    const auto expectHeld = [&](AcDbDatabase* copy) {
      AcDbBlockTableRecord* space = nullptr;
      ASSERT_EQ(acdbOpenObject(space, copy->modelSpaceId(), AcDb::kForRead), Acad::eOk);
      EXPECT_TRUE(space->extensionDictionary().isNull());
      space->close();
      const std::vector<AcDbObjectId> owned = plat::idsOwnedBy(copy->modelSpaceId());
      EXPECT_EQ(std::count(owned.begin(), owned.end(), copy->materialDictionaryId()), 0);
      EXPECT_EQ(copy->materialDictionaryId().handle().value(), materials);
      EXPECT_EQ(plat::ownerOf(copy->materialDictionaryId()), copy->namedObjectsDictionaryId());
    };
    expectHeld(&read);
    expectCopiesReadAlike(&read, expectHeld);
  }
}
