/*
 * Supports code that fills a drawing database from a file: it makes objects under given handles,
 * sets their owner and erased state while they are marked as reading, and closes them at the end.
 * Links may arrive before their targets, so an id can be made from a handle first and the object
 * attached to the same stub later. Queues kept in the database hold ownership claims, work put off
 * until a record or the whole reading ends, and ids to regenerate. setReadingFile brackets a
 * reading.
 */
#include "db/dbdatabase.h"
#include "db/dbblkref.h"
#include "db/dbdict.h"
#include "db/dbentity.h"
#include "db/dbmesh.h"
#include "db/dbpoly2d.h"
#include "db/dbpoly3d.h"
#include "db/dbpolyface.h"
#include "db/dbsymtb.h"
#include "db/dbplat.h"
#include "filer/dxfitem.h"
#include "dbimpl.h"
#include "objectstate.h"


namespace plat {

std::vector<AcDbObjectId> objectIds(const AcDbDatabase* db)
{
  std::vector<AcDbObjectId> ids;
  if (db == nullptr)
    return ids;
  // Room for every object of the drawing: a large drawing's list is not grown by doubling.
  ids.reserve(db::implOf(db).stubs.size());
  // A stub can exist for a handle that was only linked to, so those without an object are left
  // out, as are those that are gone.
  db::implOf(db).stubs.forEach([&ids](AcDbStub& stub) {
    if (stub.object != nullptr && !stub.gone())
      ids.emplace_back(&stub);
  });
  return ids;
}

AcDbObjectId ownerOf(AcDbObjectId id)
{
  const AcDbObject* object = db::peek(id);
  return object != nullptr ? db::stateOf(object).owner : AcDbObjectId();
}

void prefetchObject(AcDbObjectId id)
{
  db::fetchAhead(id, 1);
}

AcDbHandle takeFreeHandle(AcDbDatabase* db)
{
  return db != nullptr ? db::implOf(db).takeFreeHandle() : AcDbHandle();
}

Adesk::UInt64 objectsMade(const AcDbDatabase* db)
{
  return db != nullptr ? db::implOf(db).objectsMade : 0;
}

bool hasObjects(const AcDbDatabase* db)
{
  if (db == nullptr)
    return false;
  const db::StubStore& stubs = db::implOf(db).stubs;
  for (const AcDbStub* stub = stubs.first(); stub != nullptr; stub = stubs.after(stub->handle.value()))
    if (stub->object != nullptr && !stub->gone())
      return true;
  return false;
}

// Attaches the object to the stub of its handle, which an earlier link may have made already: if a
// record named handle 2A before its object was read, the ids given out then lead to the object
// added here. A handle whose stub has an object or is gone is refused. On these refusals the
// object is still the caller's to delete.
Acad::ErrorStatus addObjectWithHandle(AcDbDatabase* database, AcDbObject* object, const AcDbHandle& handle)
{
  if (database == nullptr)
    return Acad::eNoDatabase;
  if (object == nullptr)
    return Acad::eNullObjectPointer;
  if (handle.isNull())
    return Acad::eInvalidInput;
  if (object->database() != nullptr)
    return Acad::eAlreadyInDb;
  AcDbStub* stub = db::implOf(database).stubFor(handle, true);
  if (stub->object != nullptr || stub->gone())
    return Acad::eHandleInUse;
  return db::attach(database, object, stub);
}

// Sets object only on success; on failure it is null and the instance made here has been deleted.
// A null database is caught by addObjectWithHandle.
Acad::ErrorStatus createObjectForReading(AcDbDatabase* database, AcRxClass* cls, const AcDbHandle& handle,
                                         AcDbObject*& object)
{
  object = nullptr;
  if (cls == nullptr)
    return Acad::eNullObjectPointer;
  AcRxObject* created = cls->create();
  auto* dbObject = AcDbObject::cast(created);
  if (dbObject == nullptr) {
    delete created;
    return Acad::eNotThatKindOfClass;
  }
  // Marked before attaching, so the object is already in its reading state when attach sees it.
  db::stateOf(dbObject).reading = true;
  Acad::ErrorStatus es = addObjectWithHandle(database, dbObject, handle);
  if (es != Acad::eOk) {
    delete dbObject;
    return es;
  }
  object = dbObject;
  db::implOf(database).recordMade = db::stateOf(dbObject).stub;
  return Acad::eOk;
}

Acad::ErrorStatus beginReading(AcDbObject* object)
{
  if (object == nullptr)
    return Acad::eNullObjectPointer;
  auto& st = db::stateOf(object);
  if (!st.writer)
    return Acad::eNotOpenForWrite;
  st.reading = true;
  return Acad::eOk;
}

Acad::ErrorStatus setOwnerWhileReading(AcDbObject* object, AcDbObjectId owner)
{
  if (object == nullptr)
    return Acad::eNullObjectPointer;
  auto& st = db::stateOf(object);
  if (!st.reading)
    return Acad::eNotApplicable;
  st.owner = owner;
  return Acad::eOk;
}

Acad::ErrorStatus setErasedWhileReading(AcDbObject* object, bool erased)
{
  if (object == nullptr)
    return Acad::eNullObjectPointer;
  auto& st = db::stateOf(object);
  if (!st.reading || st.stub == nullptr)
    return Acad::eNotApplicable;
  st.stub->setErased(erased);
  return Acad::eOk;
}

Acad::ErrorStatus endReading(AcDbObject* object)
{
  if (object == nullptr)
    return Acad::eNullObjectPointer;
  auto& st = db::stateOf(object);
  if (st.reading && st.stub != nullptr)
    if (auto* entity = AcDbEntity::cast(object))
      db::takeCurrentProperties(entity, st.stub->database());  // those the record lacked
  st.reading = false;
  st.modified = false;
  st.isNew = false;
  // The flags are cleared first so that closeWrite finds an object that is neither new nor
  // modified. Without a stub or an open writer nothing is closed, and that is still success.
  if (st.stub == nullptr || !st.writer)
    return Acad::eOk;
  return db::closeWrite(object);
}

Acad::ErrorStatus finishReading(AcDbDatabase* database, bool entitiesRead)
{
  if (database == nullptr)
    return Acad::eNoDatabase;
  auto& impl = db::implOf(database);
  impl.bindRoots(true, entitiesRead);
  impl.buildDefaults();
  return Acad::eOk;
}

// Turns a handle read from the file into an id, even when its object has not been read yet.
// Handles listed in madeWhileReading are redirected: the first link to one takes a fresh stub and
// stores it, and later links to the same handle share it. Handle 0 gives a null id.
AcDbObjectId linkedIdWhileReading(AcDbDatabase* database, Adesk::UInt64 handle)
{
  AcDbObjectId id;
  if (database == nullptr || handle == 0)
    return id;
  auto& impl = db::implOf(database);
  if (!impl.madeWhileReading.empty()) {
    const auto made = impl.madeWhileReading.find(handle);
    if (made != impl.madeWhileReading.end()) {
      if (made->second == nullptr)
        made->second = impl.freshStub();
      return AcDbObjectId(made->second);
    }
  }
  database->getAcDbObjectId(id, true, AcDbHandle(handle));
  return id;
}

Acad::ErrorStatus completeNameTablesWhileReading(AcDbDatabase* database, bool rootsBound)
{
  if (database == nullptr)
    return Acad::eNoDatabase;
  auto& impl = db::implOf(database);
  if (!rootsBound)
    impl.bindRoots();
  impl.buildNameTables();
  return Acad::eOk;
}

AcDbObjectId tableWhileReading(AcDbDatabase* database, const AcRxClass* recordClass)
{
  return database != nullptr ? db::implOf(database).ensureTableOf(recordClass) : AcDbObjectId();
}

Acad::ErrorStatus bindRootsWhileReading(AcDbDatabase* database)
{
  if (database == nullptr)
    return Acad::eNoDatabase;
  db::implOf(database).bindRoots();
  return Acad::eOk;
}

// Subclasses are excluded with their base, so a layer table gives false and a line gives true. A
// null class gives false.
bool gathersClaims(const AcRxClass* cls)
{
  // Those whose lists the check walks: tables, block records, dictionaries
  // and the entities keeping a list of entities.
  return cls != nullptr && !cls->isDerivedFrom(AcDbSymbolTable::desc()) &&
         !cls->isDerivedFrom(AcDbBlockTableRecord::desc()) && !cls->isDerivedFrom(AcDbDictionary::desc()) &&
         !cls->isDerivedFrom(AcDb2dPolyline::desc()) && !cls->isDerivedFrom(AcDb3dPolyline::desc()) &&
         !cls->isDerivedFrom(AcDbPolygonMesh::desc()) && !cls->isDerivedFrom(AcDbPolyFaceMesh::desc()) &&
         !cls->isDerivedFrom(AcDbBlockReference::desc());
}

void noteClaimWhileReading(AcDbObjectId holder, AcDbObjectId member)
{
  AcDbDatabase* database = holder.database();
  if (database == nullptr || member.isNull())
    return;
  auto& impl = db::implOf(database);
  if (impl.readingFile)
    impl.claimsRead.emplace_back(static_cast<AcDbStub*>(holder), static_cast<AcDbStub*>(member));
}

// Picks the ownership links, group codes 350 to 369, out of a run of items: a 360 holding an id is
// noted, a 330 is passed over. Once the class turns out not to gather claims, gathered is 0 and
// the loop ends.
void noteGroupClaims(AcDbObjectId holder, const AcRxClass* cls, const DxfItem* from, const DxfItem* to)
{
  int gathered = -1;  // asked of the class at the first link (most records have none)
  for (const DxfItem* item = from; item != to && gathered != 0; ++item) {
    if (item->code < 350 || item->code > 369 || item->value.type != DxfValueType::ObjectId)
      continue;
    if (gathered < 0)
      gathered = gathersClaims(cls) ? 1 : 0;
    if (gathered == 1)
      noteClaimWhileReading(holder, item->value.id);
  }
}

std::vector<std::pair<AcDbObjectId, AcDbObjectId>> takeClaimsRead(AcDbDatabase* database)
{
  std::vector<std::pair<AcDbObjectId, AcDbObjectId>> claims;
  if (database == nullptr)
    return claims;
  auto& impl = db::implOf(database);
  claims.reserve(impl.claimsRead.size());
  for (const auto& [holder, member] : impl.claimsRead)
    claims.emplace_back(AcDbObjectId(holder), AcDbObjectId(member));
  // Swapping with an empty vector frees the memory as well, and a second call returns no claims.
  std::vector<std::pair<AcDbStub*, AcDbStub*>>().swap(impl.claimsRead);
  return claims;
}

// Starts or ends a reading. Both directions drop what an earlier reading left, including record
// work that never ran; only a change from true to false runs the work queued by whenReadingEnds.
Acad::ErrorStatus setReadingFile(AcDbDatabase* database, bool reading)
{
  if (database == nullptr)
    return Acad::eNoDatabase;
  auto& impl = db::implOf(database);
  const bool ending = impl.readingFile && !reading;
  impl.readingFile = reading;
  // Links still unchecked belong to a reading that stopped before its end.
  std::vector<db::ReadLink>().swap(impl.readLinks);
  db::forgetEmbeddedRead(database);
  impl.recordMade = nullptr;
  std::vector<std::pair<AcDbStub*, AcDbStub*>>().swap(impl.claimsRead);
  std::vector<AcDbStub*>().swap(impl.extensionDictionariesRead);
  std::vector<std::pair<AcDbStub*, AcDbObjectId>>().swap(impl.embeddedExtensionsCleared);
  impl.fittingLinks.fill(AcDbObjectId());
  std::unordered_map<Adesk::UInt64, AcDbStub*>().swap(impl.madeWhileReading);
  std::vector<std::function<void()>>().swap(impl.afterRecord);
  if (!ending)
    return Acad::eOk;
  // The queue is moved out and the flag is already false, so a step that calls whenReadingEnds
  // gets false instead of adding to the list being walked. A step that throws does not stop the
  // ones after it.
  std::vector<std::function<void()>> work;
  work.swap(impl.afterReading);
  for (const std::function<void()>& step : work) {
    try {
      step();
    } catch (...) {
      // The reader that queued it is gone; the reading call still returns.
    }
  }
  return Acad::eOk;
}

bool readingFile(const AcDbDatabase* database)
{
  return database != nullptr && db::implOf(const_cast<AcDbDatabase*>(database)).readingFile;
}

// False means the work was not queued and will not run from here, so the caller has to deal with
// it.
bool whenReadingEnds(AcDbDatabase* database, std::function<void()> work)
{
  if (database == nullptr || !work)
    return false;
  auto& impl = db::implOf(database);
  if (!impl.readingFile)
    return false;
  impl.afterReading.push_back(std::move(work));
  return true;
}

namespace {

void runDroppingThrows(const std::function<void()>& work)
{
  try {
    work();
  } catch (...) {
    // The reader that queued it is gone; the reading goes on.
  }
}

}  // namespace

// Unlike whenReadingEnds, runs the work at once when the object has no database or no file is
// being read. Otherwise endRecordWork runs or drops it.
void whenRecordIsTaken(AcDbObject* object, std::function<void()> work)
{
  if (object == nullptr || !work)
    return;
  AcDbDatabase* database = object->database();
  if (database == nullptr || !db::implOf(database).readingFile) {
    runDroppingThrows(work);
    return;
  }
  db::implOf(database).afterRecord.push_back(std::move(work));
}

void endRecordWork(AcDbDatabase* database, bool taken)
{
  if (database == nullptr)
    return;
  std::vector<std::function<void()>> work;
  // Emptied even when the record is not taken, so its work cannot run with the next record. A step
  // that queues more work adds to the emptied queue, not to the vector being walked.
  work.swap(db::implOf(database).afterRecord);
  if (taken)
    for (const std::function<void()>& step : work)
      runDroppingThrows(step);
}

// Hands over the queue and leaves it empty. An id queued twice appears twice, since
// acdbQueueForRegen does not look for duplicates.
std::vector<AcDbObjectId> takeRegenQueue(AcDbDatabase* database)
{
  std::vector<AcDbObjectId> ids;
  if (database == nullptr)
    return ids;
  ids.swap(db::implOf(database).regenQueue);
  return ids;
}

bool isReferenced(AcDbObjectId id)
{
  const AcDbStub* stub = id;
  return stub != nullptr && stub->referenced();
}

}  // namespace plat

// Sorts the ids into the queues of their own databases, so one call may mix drawings. Ids that are
// not valid are skipped and the result is still eOk.
Acad::ErrorStatus acdbQueueForRegen(const AcDbObjectId* ids, Adesk::Int32 count)
{
  if (ids == nullptr && count > 0)
    return Acad::eNullObjectPointer;
  for (Adesk::Int32 i = 0; i < count; ++i) {
    AcDbDatabase* database = ids[i].database();
    if (database != nullptr && ids[i].isValid())
      plat::db::implOf(database).regenQueue.push_back(ids[i]);
  }
  return Acad::eOk;
}

Acad::ErrorStatus acdbSetReferenced(AcDbObjectId id)
{
  if (id.isNull())
    return Acad::eNullObjectId;
  if (!id.isValid())
    return Acad::ePermanentlyErased;
  static_cast<AcDbStub*>(id)->setReferenced(true);
  return Acad::eOk;
}
