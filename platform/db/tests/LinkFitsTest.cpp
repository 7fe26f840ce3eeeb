// Which objects a link to a class takes: a record kept as a proxy is still
// of its class, and one of a class no module here registers may be of any
// class its kind (entity or object) allows, since nothing here knows it.
#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbline.h"
#include "db/dblinks.h"
#include "db/dbopen.h"
#include "db/dbproxy.h"
#include "db/dbplat.h"
#include "db/dbsymtb.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

AcDbObjectId addToModelSpace(AcDbDatabase& db, AcDbEntity* entity)
{
  AcDbBlockTableRecord* space = nullptr;
  EXPECT_EQ(acdbOpenObject(space, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  entity->setLayer(db.layerZero());
  EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
  entity->close();
  space->close();
  return id;
}

AcDbObjectId addToDictionary(AcDbDatabase& db, const wchar_t* key, AcDbObject* object)
{
  AcDbDictionary* nod = nullptr;
  EXPECT_EQ(db.getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  EXPECT_EQ(nod->setAt(key, object, id), Acad::eOk);
  object->close();
  nod->close();
  return id;
}

}  // namespace

TEST(LinkFits, AProxyIsOfItsClassAndOneOfAClassNotKnownHereMayBeOfAnyClassOfItsKind)
{
  AcDbDatabase db(true);
  auto* lineProxy = new AcDbProxyEntity;
  lineProxy->proxyData().className = L"AcDbLine";
  auto* unknownEntity = new AcDbProxyEntity;
  unknownEntity->proxyData().className = L"NoModuleHereSketch";
  auto* unknownObject = new AcDbProxyObject;
  unknownObject->proxyData().className = L"NoModuleHereStore";
  auto* dictionaryProxy = new AcDbProxyObject;
  dictionaryProxy->proxyData().className = L"AcDbDictionary";
  const AcDbObjectId line = addToModelSpace(db, lineProxy);
  const AcDbObjectId sketch = addToModelSpace(db, unknownEntity);
  const AcDbObjectId store = addToDictionary(db, L"STORE", unknownObject);
  const AcDbObjectId dictionary = addToDictionary(db, L"DICT", dictionaryProxy);

  struct Case {
    AcDbObjectId id;
    const AcRxClass* wanted;
    bool fits;
  } cases[] = {
      {line, AcDbLine::desc(), true},           {line, AcDbEntity::desc(), true},
      {line, AcDbDictionary::desc(), false},    {sketch, AcDbLine::desc(), true},
      {sketch, AcDbEntity::desc(), true},       {sketch, AcDbObject::desc(), true},
      {sketch, AcDbDictionary::desc(), false},  {store, AcDbDictionary::desc(), true},
      {store, AcDbObject::desc(), true},        {store, AcDbLine::desc(), false},
      {dictionary, AcDbDictionary::desc(), true}, {dictionary, AcDbLine::desc(), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(plat::linkFits(c.id, c.wanted), c.fits)
        << c.id.handle().value() << " as " << static_cast<const void*>(c.wanted);
}

// A set of links taken while a file is read loses, once every object is
// read, the links that name no live object of the class, each told; the
// others stay, and outside a reading nothing is looked at.
TEST(LinkFits, ASetOfLinksTakenWhileReadingLosesThoseNamingWhatItDoesNotTake)
{
  AcDbDatabase db(true);
  const AcDbObjectId lineA = addToModelSpace(db, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  const AcDbObjectId lineB = addToModelSpace(db, new AcDbLine(AcGePoint3d(0, 1, 0), AcGePoint3d(1, 1, 0)));
  const AcDbObjectId erased = addToModelSpace(db, new AcDbLine(AcGePoint3d(0, 2, 0), AcGePoint3d(1, 2, 0)));
  AcDbObject* object = nullptr;
  ASSERT_EQ(acdbOpenObject(object, erased, AcDb::kForWrite), Acad::eOk);
  object->erase();
  object->close();
  const AcDbObjectId nod = db.namedObjectsDictionaryId();
  auto* holder = new AcDbLine(AcGePoint3d(5, 5, 0), AcGePoint3d(6, 6, 0));
  addToModelSpace(db, holder);

  std::set<AcDbObjectId> links{lineA, nod, lineB, erased};
  plat::takeLinks(holder, links, AcDbLine::desc());  // not reading: kept
  ASSERT_EQ(plat::setReadingFile(&db, true), Acad::eOk);
  plat::takeLinks(holder, links, AcDbLine::desc());
  const std::vector<plat::MendedLink> mended = plat::mendReadLinks(&db);
  ASSERT_EQ(plat::setReadingFile(&db, false), Acad::eOk);
  EXPECT_EQ(links, (std::set<AcDbObjectId>{lineA, lineB}));
  ASSERT_EQ(mended.size(), 2u);
  std::set<AcDbObjectId> told;
  for (const plat::MendedLink& link : mended) {
    EXPECT_EQ(link.holder, holder->objectId());
    told.insert(link.named);
  }
  EXPECT_EQ(told, (std::set<AcDbObjectId>{nod, erased}));
}

namespace {

void push(AcDbObjectIdArray& list, AcDbObjectId id) { list.append(id); }
void push(std::vector<AcDbObjectId>& list, AcDbObjectId id) { list.push_back(id); }
int countOf(const AcDbObjectIdArray& list) { return list.length(); }
int countOf(const std::vector<AcDbObjectId>& list) { return static_cast<int>(list.size()); }

template <class List>
void checkListThatGrowsWhileReading()
{
  AcDbDatabase db(true);
  const AcDbObjectId line = addToModelSpace(db, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  const AcDbObjectId nod = db.namedObjectsDictionaryId();
  auto* holder = new AcDbLine(AcGePoint3d(5, 5, 0), AcGePoint3d(6, 6, 0));
  addToModelSpace(db, holder);

  List links;
  push(links, nod);
  push(links, line);
  ASSERT_EQ(plat::setReadingFile(&db, true), Acad::eOk);
  plat::takeLinks(holder, links, AcDbLine::desc());
  for (int i = 0; i < 1000; ++i)
    push(links, nod);  // the list's storage moves
  const std::vector<plat::MendedLink> mended = plat::mendReadLinks(&db);
  ASSERT_EQ(plat::setReadingFile(&db, false), Acad::eOk);
  ASSERT_EQ(countOf(links), 1002);
  EXPECT_TRUE(links[0].isNull());
  EXPECT_EQ(links[1], line);
  EXPECT_EQ(links[2], nod);
  ASSERT_EQ(mended.size(), 1u);
  EXPECT_EQ(mended[0].named, nod);
}

}  // namespace

// A list of links taken while a file is read may grow before every object
// is read (a later record appending to it): once read, the links that name
// no live object of the class are made null where they stand, and what was
// appended is left as it is; a list of ids and a vector of them alike.
TEST(LinkFits, AListOfLinksThatGrowsWhileReadingLosesThoseNamingWhatItDoesNotTake)
{
  checkListThatGrowsWhileReading<AcDbObjectIdArray>();
  checkListThatGrowsWhileReading<std::vector<AcDbObjectId>>();
}
