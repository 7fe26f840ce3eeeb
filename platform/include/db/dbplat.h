#pragma once
#include "acadstrc.h"
#include "db/dbhandle.h"
#include "db/dbid.h"

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

class AcDbDatabase;
class AcDbDxfFiler;
class AcDbObject;
class AcRxClass;
namespace plat {
struct DxfItem;
}

// Platform services of the database that the SDK has no names for: undo
// marks for the host, and what a drawing reader and writer need.
namespace plat {

// Undo. Changes are recorded while the database records undo (or a
// transaction is active): the state of every object before its first change
// in an open, and every object added. Going back to a mark restores the
// recorded states through dwgInFields with the undo filer and removes the
// objects added since.
std::size_t undoMark(AcDbDatabase* db);
Acad::ErrorStatus undoToMark(AcDbDatabase* db, std::size_t mark);
void clearUndo(AcDbDatabase* db);

// Whether value is one of the line weights (the AcDb::LineWeight values).
bool isLineWeight(int value);

// Every object id of the database in handle order, erased ones included.
std::vector<AcDbObjectId> objectIds(const AcDbDatabase* db);
// Whether db holds any object (objectIds would not be empty).
bool hasObjects(const AcDbDatabase* db);

// How many objects db has given handles to so far: a save that sees it
// change made objects while it ran.
Adesk::UInt64 objectsMade(const AcDbDatabase* db);

// Handles at or above this no file reader takes: counting on from any
// handle below it stays in 64 bits, and the handle seed that follows the
// highest, which may be the limit itself, is one a reader takes.
constexpr Adesk::UInt64 kHandleLimit = (Adesk::UInt64(1) << 62) - 1;

// The handles of db that nothing has, for what is made once the handles
// above the seed reach kHandleLimit: lowest first, each above the last one
// given, none that an object, a link or a framing record a block record or
// an entity keeps (BLOCK, ENDBLK, SEQEND) has. The framing handles are
// gathered at the first call.
class FreeHandles {
public:
  explicit FreeHandles(const AcDbDatabase* db) : mDb(db) {}
  // The next free handle below the seed; null when none is left.
  AcDbHandle next();

private:
  const AcDbDatabase* mDb;
  Adesk::UInt64 mLast = 0;
  std::vector<Adesk::UInt64> mFraming;  // sorted
  bool mGathered = false;
};

// A free handle of db below its seed that no object made and no handle
// taken so before has (of the FreeHandles the database makes its objects'
// handles from once its seed reaches kHandleLimit): for a framing record a
// reading gives a handle of its own. Null when none is left.
AcDbHandle takeFreeHandle(AcDbDatabase* db);

// Reading. An object made for reading gets its handle, is open for write
// and is in its reading state: no undo, no notifications, owner and erase
// state settable. endReading closes it.
Acad::ErrorStatus createObjectForReading(AcDbDatabase* db, AcRxClass* cls, const AcDbHandle& handle,
                                         AcDbObject*& object);
Acad::ErrorStatus addObjectWithHandle(AcDbDatabase* db, AcDbObject* object, const AcDbHandle& handle);
Acad::ErrorStatus beginReading(AcDbObject* object);
Acad::ErrorStatus setOwnerWhileReading(AcDbObject* object, AcDbObjectId owner);
// The owner of the object at id without opening it; null where there is no
// object (for the checks after reading, which keep no list of owners).
AcDbObjectId ownerOf(AcDbObjectId id);
// Asks for the object at id to be brought into the cache, for a walk over
// many objects that will look at it shortly; nothing where there is none.
void prefetchObject(AcDbObjectId id);
// The owner of the object at id, for a check that would open it for read
// only to ask: true where nothing can tell an open from none (it can be
// opened for read and has no reactors, whom its closing would reach),
// false where it must be opened.
bool ownerWithoutOpening(AcDbObjectId id, AcDbObjectId& owner);
// The ids an object's record names as its own (hard or soft ownership),
// as the audit asks whether an entity's owner holds it; an erased object's
// too.
std::vector<AcDbObjectId> idsOwnedBy(AcDbObjectId owner);
Acad::ErrorStatus setErasedWhileReading(AcDbObject* object, bool erased);
// After reading: drops the entries of the dictionary at id that name
// member, erased ones too; answers how many were dropped.
std::size_t dropDictionaryEntries(AcDbObjectId dictionary, AcDbObjectId member);
// After reading: files holder's record again with each ownership link to
// member cleared, through its own filing; false where that could not be
// done.
bool clearLinkInRecord(AcDbObjectId holder, AcDbObjectId member);
// The same for every member given, in one filing of the record.
bool clearLinksInRecord(AcDbObjectId holder, const std::vector<AcDbObjectId>& members);
// The same, but for the first ownership link to each member, which stays.
bool clearRepeatedLinksInRecord(AcDbObjectId holder, const std::vector<AcDbObjectId>& members);
Acad::ErrorStatus endReading(AcDbObject* object);
// Reads the extended data that filer holds from where it stands (its first
// group 1001) to the end of the object into object, as a DXF record's
// extended data is read.
Acad::ErrorStatus readExtendedDataGroups(AcDbObject* object, AcDbDxfFiler* filer);
// While a file is read: whether the ownership links a record of cls names
// are noted as claims (not those of the lists the check after reading
// walks itself: tables, block records, dictionaries, the entities keeping a
// list of entities); holder's record names member as its own. The check
// after reading takes them once.
bool gathersClaims(const AcRxClass* cls);
void noteClaimWhileReading(AcDbObjectId holder, AcDbObjectId member);
// The same for the DXF groups [from, to) of holder's record, of class cls
// (the class it was read as, a proxy kept in the place of a record refused
// taking the class refused): its ownership groups (soft 350-359, hard
// 360-369) are its claims, whichever reader hands them over (a DXF record,
// or the groups a binary record carries for a proxy read from DXF).
void noteGroupClaims(AcDbObjectId holder, const AcRxClass* cls, const DxfItem* from, const DxfItem* to);
std::vector<std::pair<AcDbObjectId, AcDbObjectId>> takeClaimsRead(AcDbDatabase* db);
// After reading every object: finds the symbol tables, the named-object
// dictionary and the standard records among them and adds whatever a
// drawing must have but the file lacked. entitiesRead: the entities are
// read too (a DXF reader reads them after), and an owner no object of the
// drawing answers is one the file lacks.
Acad::ErrorStatus finishReading(AcDbDatabase* db, bool entitiesRead = true);
// The id a link read from a file into db names by its handle (0 for none).
// The objects the reading itself adds (what the drawing lacked) are no
// object of the file: a link naming one of their handles names an object
// the file lacks, and gets an id of its own that names none.
AcDbObjectId linkedIdWhileReading(AcDbDatabase* db, Adesk::UInt64 handle);
// Finds the symbol tables and the named-object dictionary among the objects
// read so far, as finishReading does, but adds nothing: a DXF reader needs
// the tables before it reads the records that name each other.
Acad::ErrorStatus bindRootsWhileReading(AcDbDatabase* db);
// With the symbol tables read: adds the linetype and text style tables and
// their standard records where the file lacks them, and the current
// linetype and text style where it names none, as finishReading will, so
// that the objects read next find the names they resolve against. Only for
// a reader that has set the handle seed above every handle of the file.
// rootsBound: the reader has found the tables since they were read
// (bindRootsWhileReading), and they are not looked for again.
Acad::ErrorStatus completeNameTablesWhileReading(AcDbDatabase* db, bool rootsBound = false);
// With the symbol tables read and found: the table whose records are of
// recordClass, made where the file holds no live one (its record refused)
// as finishReading would make it, so that the records read can join it
// before the standard records a drawing must have are made. Only for a
// reader that has set the handle seed above every handle of the file.
AcDbObjectId tableWhileReading(AcDbDatabase* db, const AcRxClass* recordClass);
// The class of the symbol table whose records are of recordClass; null for
// a class of no table's records.
const AcRxClass* tableClassOf(const AcRxClass* recordClass);
// While a file is being read into db, nothing is recorded for undo or for a
// transaction's abort: what the file holds is where the drawing starts.
// Ending the reading runs the work queued by whenReadingEnds.
Acad::ErrorStatus setReadingFile(AcDbDatabase* db, bool reading);
// Work an object's reader leaves until the whole file is read, such as
// adding objects, which would take the handles of objects still to come:
// queued while a file is being read into db and run, in the order queued,
// as the reading ends and before the reading call returns. False, and
// nothing queued, when no file is being read into db. The work must not
// throw; what it throws is dropped.
bool whenReadingEnds(AcDbDatabase* db, std::function<void()> work);
// Whether a file is being read into db.
bool readingFile(const AcDbDatabase* db);
// Work a record's reader has for other objects of the drawing, such as an
// older record turned into the objects that replace it: while a file is
// read into the object's database, it is queued and runs once the reading
// takes the record whole (endRecordWork), right after the record's read;
// for a record the reading refuses and keeps as read, an item left after
// its last field among the causes (found only once its reader returned),
// it never runs, so that a refused record changes nothing beside itself.
// Where no file is read, it runs now. What it throws is dropped.
void whenRecordIsTaken(AcDbObject* object, std::function<void()> work);
// The end of a record's read into db by a drawing reader: the work its
// readers queued with whenRecordIsTaken runs, in order, where `taken`
// (the record read as its object, the object still open), else is dropped.
void endRecordWork(AcDbDatabase* db, bool taken);

// Ids of db queued with acdbQueueForRegen, oldest first; taking empties
// the queue.
std::vector<AcDbObjectId> takeRegenQueue(AcDbDatabase* db);
// Whether acdbSetReferenced marked the object.
bool isReferenced(AcDbObjectId id);

// The number of objects (erased ones included) of every database in memory
// whose code `holds` answers true for: a module's objects keep it loaded.
std::size_t countObjectsOfCode(const std::function<bool(const void* code)>& holds);

}  // namespace plat

// Asks for the objects to be drawn again.
Acad::ErrorStatus acdbQueueForRegen(const AcDbObjectId* ids, Adesk::Int32 count);
// Marks an object as referenced, so that purging keeps it.
Acad::ErrorStatus acdbSetReferenced(AcDbObjectId id);
