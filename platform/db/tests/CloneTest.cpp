#include "DbTestClasses.h"

#include "db/dbdict.h"
#include "db/dbidmap.h"
#include "rx/rxdict.h"
#include "rx/rxevent.h"
#include "rx/rxregsvc.h"

#include <memory>
#include <string>

namespace {

struct CloneEvents : AcRxEventReactor {
  std::vector<std::string> events;
  void beginDeepClone(AcDbDatabase*, AcDbIdMapping&) override { events.push_back("begin"); }
  void beginDeepCloneXlation(AcDbIdMapping&, Acad::ErrorStatus*) override { events.push_back("xlation"); }
  void endDeepClone(AcDbIdMapping&) override { events.push_back("end"); }
};

AcDbObjectId valueOfPair(const AcDbIdMapping& map, AcDbObjectId key, bool* cloned = nullptr, bool* primary = nullptr)
{
  AcDbIdPair pair(key, AcDbObjectId::kNull, false);
  if (!map.compute(pair))
    return AcDbObjectId::kNull;
  if (cloned != nullptr)
    *cloned = pair.isCloned();
  if (primary != nullptr)
    *primary = pair.isPrimary();
  return pair.value();
}

}  // namespace

class CloneTest : public DbTest {
protected:
  // S points hard at H and soft at P and owns C; W is S's persistent reactor.
  void SetUp() override
  {
    DbTest::SetUp();
    h = addToNod(new TestObject(), L"H");
    p = addToNod(new TestObject(), L"P");
    w = addToNod(new TestObject(), L"W");
    auto* source = new TestObject();
    source->setValue(11);
    source->setHard(h);
    source->setSoft(p);
    s = addToNod(source, L"S");
    auto* child = new TestObject();
    child->setValue(12);
    ASSERT_EQ(db->addAcDbObject(c, child), Acad::eOk);
    child->setOwnerId(s);
    child->close();
    TestObject* opened = nullptr;
    ASSERT_EQ(acdbOpenObject(opened, s, AcDb::kForWrite), Acad::eOk);
    opened->setChild(c);
    opened->close();
    ASSERT_EQ(acdbOpenObject(opened, s, AcDb::kForWrite), Acad::eOk);
    opened->addPersistentReactor(w);
    opened->close();
  }

  TestObject* openTest(AcDbObjectId id)
  {
    TestObject* obj = nullptr;
    EXPECT_EQ(acdbOpenObject(obj, id, AcDb::kForRead), Acad::eOk);
    return obj;
  }

  AcDbObjectId h, p, w, s, c;
};

TEST_F(CloneTest, DeepCloneTranslatesPointersAmongTheClonedAndClonesOwnedObjects)
{
  CloneEvents events;
  acrxEvent->addReactor(&events);
  AcArray<AcDbObjectId> ids;
  ids.append(s);
  ids.append(h);
  AcDbIdMapping map;
  ASSERT_EQ(db->deepCloneObjects(ids, db->namedObjectsDictionaryId(), map), Acad::eOk);
  acrxEvent->removeReactor(&events);
  EXPECT_EQ(events.events, (std::vector<std::string>{"begin", "xlation", "end"}));

  bool cloned = false, primary = false;
  const AcDbObjectId s2 = valueOfPair(map, s, &cloned, &primary);
  ASSERT_FALSE(s2.isNull());
  EXPECT_TRUE(cloned);
  EXPECT_TRUE(primary);
  const AcDbObjectId h2 = valueOfPair(map, h);
  const AcDbObjectId c2 = valueOfPair(map, c, &cloned, &primary);
  ASSERT_FALSE(c2.isNull());
  EXPECT_FALSE(primary);
  AcDbDatabase* orig = nullptr;
  map.origDb(orig);
  EXPECT_EQ(orig, db);

  TestObject* clone = openTest(s2);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->value(), 11);
  EXPECT_EQ(clone->hard, h2);  // pointed-at object cloned too: the clone
  EXPECT_EQ(clone->soft, p);   // not cloned: the same object
  EXPECT_EQ(clone->child, c2);
  EXPECT_EQ(clone->ownerId(), db->namedObjectsDictionaryId());
  clone->close();
  TestObject* childClone = openTest(c2);
  EXPECT_EQ(childClone->ownerId(), s2);
  EXPECT_EQ(childClone->value(), 12);
  childClone->close();

  // The reactor object heard of the copy.
  TestObject* reactor = openTest(w);
  EXPECT_EQ(reactor->heard, std::vector<std::string>{"copied"});
  reactor->close();

  // Iteration runs over every pair.
  std::unique_ptr<AcDbIdMappingIter> it(map.newIterator());
  int pairs = 0;
  for (; !it->done(); it->next())
    ++pairs;
  EXPECT_EQ(pairs, 3);
}

TEST_F(CloneTest, DeepCloneOfEntityAppendsToTheOwnerBlock)
{
  auto* ent = new TestEntity();
  ent->setPosition(AcGePoint3d(4, 5, 6));
  const AcDbObjectId e = addToModelSpace(ent);
  AcArray<AcDbObjectId> ids;
  ids.append(e);
  AcDbIdMapping map;
  ASSERT_EQ(db->deepCloneObjects(ids, db->modelSpaceId(), map), Acad::eOk);
  const AcDbObjectId e2 = valueOfPair(map, e);
  ASSERT_FALSE(e2.isNull());
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(ms->entityIds(), (std::vector<AcDbObjectId>{e, e2}));
  ms->close();
  TestEntity* clone = nullptr;
  ASSERT_EQ(acdbOpenObject(clone, e2, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(clone->position(), AcGePoint3d(4, 5, 6));
  EXPECT_EQ(clone->layerId(), db->layerZero());
  clone->close();
}

TEST_F(CloneTest, WblockCloneBringsHardReferencesAndDropsSoftOnes)
{
  // An entity on a layer the destination does not have.
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(db->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
  auto* walls = new AcDbLayerTableRecord();
  walls->setName(L"Walls");
  AcDbObjectId wallsId;
  ASSERT_EQ(layers->add(wallsId, walls), Acad::eOk);
  walls->close();
  layers->close();
  auto* ent = new TestEntity();
  ent->setLayer(L"walls");
  const AcDbObjectId e = addToModelSpace(ent);

  AcDbDatabase dest;
  AcDbIdMapping map;
  AcArray<AcDbObjectId> entities;
  entities.append(e);
  ASSERT_EQ(db->wblockCloneObjects(entities, dest.modelSpaceId(), map, AcDb::kDrcIgnore, true), Acad::eOk);
  AcArray<AcDbObjectId> objects;
  objects.append(s);
  ASSERT_EQ(db->wblockCloneObjects(objects, dest.namedObjectsDictionaryId(), map, AcDb::kDrcIgnore), Acad::eOk);
  EXPECT_EQ(map.deepCloneContext(), AcDb::kDcWblkObjects);
  AcDbDatabase* destDb = nullptr;
  map.destDb(destDb);
  EXPECT_EQ(destDb, &dest);

  // The entity sits in the destination's model space on the destination's
  // own "Walls" layer.
  const AcDbObjectId e2 = valueOfPair(map, e);
  ASSERT_EQ(e2.database(), &dest);
  AcDbEntity* clone = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(clone, e2, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(clone->blockId(), dest.modelSpaceId());
  EXPECT_EQ(clone->layerId().database(), &dest);
  AcDbLayerTable* destLayers = nullptr;
  ASSERT_EQ(dest.getLayerTable(destLayers), Acad::eOk);
  AcDbObjectId destWalls;
  ASSERT_EQ(destLayers->getAt(L"WALLS", destWalls), Acad::eOk);
  destLayers->close();
  EXPECT_EQ(clone->layerId(), destWalls);
  EXPECT_EQ(clone->linetypeId(), dest.byLayerLinetype());  // mapped to the existing record
  clone->close();

  // The object: in the destination's dictionary under its name, its hard
  // pointer brought over, its soft pointer gone, its child owned.
  AcDbDictionary* nod = nullptr;
  ASSERT_EQ(dest.getNamedObjectsDictionary(nod), Acad::eOk);
  AcDbObjectId s2, h2;
  EXPECT_EQ(nod->getAt(L"S", s2), Acad::eOk);
  EXPECT_EQ(nod->getAt(L"H", h2), Acad::eOk);
  EXPECT_FALSE(nod->has(L"P"));
  nod->close();
  EXPECT_EQ(s2, valueOfPair(map, s));
  TestObject* obj = openTest(s2);
  ASSERT_NE(obj, nullptr);
  EXPECT_EQ(obj->value(), 11);
  EXPECT_EQ(obj->hard, h2);
  EXPECT_TRUE(obj->soft.isNull());
  ASSERT_FALSE(obj->child.isNull());
  EXPECT_EQ(obj->child.database(), &dest);
  EXPECT_FALSE(obj->hasPersistentReactor(w));  // the reactor stayed behind
  obj->close();
}

TEST_F(CloneTest, WblockCloneWithADatabaseOwnerGoesIntoItsNamedObjectDictionary)
{
  // As during a wblock: the containers are mapped, then the source's
  // dictionary entry is cloned with the database as owner.
  AcDbDatabase dest;
  AcDbIdMapping map;
  ASSERT_EQ(db->wblockCloneObjects(AcArray<AcDbObjectId>(), dest.modelSpaceId(), map, AcDb::kDrcIgnore, true),
            Acad::eOk);
  map.setDeepCloneContext(AcDb::kDcWblock);
  TestObject* source = openTest(s);
  ASSERT_NE(source, nullptr);
  AcDbObject* clone = nullptr;
  ASSERT_EQ(source->wblockClone(&dest, clone, map, Adesk::kFalse), Acad::eOk);
  source->close();
  ASSERT_NE(clone, nullptr);
  const AcDbObjectId s2 = clone->objectId();
  EXPECT_EQ(clone->ownerId(), dest.namedObjectsDictionaryId());
  clone->close();
  EXPECT_EQ(valueOfPair(map, s), s2);

  // Only entries of the named-object dictionary have a place there.
  TestObject* child = openTest(c);
  ASSERT_NE(child, nullptr);
  AcDbIdMapping other;
  EXPECT_EQ(child->wblockClone(&dest, clone, other, Adesk::kFalse), Acad::eInvalidOwnerObject);
  EXPECT_EQ(clone, nullptr);
  child->close();

  // Finishing the clone translates its pointers into the destination.
  ASSERT_EQ(db->wblockCloneObjects(AcArray<AcDbObjectId>(), dest.namedObjectsDictionaryId(), map, AcDb::kDrcIgnore),
            Acad::eOk);
  AcDbDictionary* nod = nullptr;
  ASSERT_EQ(dest.getNamedObjectsDictionary(nod), Acad::eOk);
  AcDbObjectId named, h2;
  EXPECT_EQ(nod->getAt(L"S", named), Acad::eOk);
  EXPECT_EQ(nod->getAt(L"H", h2), Acad::eOk);
  nod->close();
  EXPECT_EQ(named, s2);
  TestObject* obj = openTest(s2);
  ASSERT_NE(obj, nullptr);
  EXPECT_EQ(obj->value(), 11);
  EXPECT_EQ(obj->hard, h2);
  EXPECT_EQ(obj->child.database(), &dest);
  obj->close();

  // A destination that has the name already keeps its own entry.
  AcDbDatabase again;
  AcDbDictionary* againNod = nullptr;
  ASSERT_EQ(again.getNamedObjectsDictionary(againNod, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId existing;
  auto* present = new TestObject();
  ASSERT_EQ(againNod->setAt(L"S", present, existing), Acad::eOk);
  present->close();
  againNod->close();
  AcDbIdMapping toAgain;
  source = openTest(s);
  ASSERT_EQ(source->wblockClone(&again, clone, toAgain, Adesk::kFalse), Acad::eOk);
  source->close();
  EXPECT_EQ(clone, nullptr);
  EXPECT_EQ(valueOfPair(toAgain, s), existing);
}
