/*
 * Keeps a drawing's objects in a table of stubs ordered by handle, with the ids of its tables,
 * dictionaries and current settings beside it. A new object takes a stub at the hand seed, or a
 * free handle once the seed has reached the limit, and attach then ties the two together, gives an
 * entity the current properties and tells the reactors. Header setters check their value, where
 * they check at all, and store it between two notices. The destructor says goodbye to the
 * database's reactors, drops undo, transactions and contexts, and only then deletes the objects,
 * since the stubs must answer lookups until the end.
 */
#include "db/dbdatabase.h"

#include "db/dbaudit.h"
#include "db/dbdict.h"
#include "db/dbentity.h"
#include "db/dbhostapp.h"
#include "db/dbopen.h"
#include "db/dbplat.h"
#include "db/dbreactor.h"
#include "db/dbsymtb.h"
#include "auditstructure.h"
#include "dbimpl.h"
#include "entityhelp.h"
#include "objectstate.h"
#include "rx/rxexception.h"
#include "win/codepage.h"

#include <algorithm>
#include <atomic>

using plat::db::implOf;
using plat::db::stateOf;

ACRX_NO_CONS_DEFINE_PLATFORM_MEMBERS(AcDbDatabase)

namespace {
// Atomic, so databases made on different threads still get different serials; the first gets 1.
std::atomic<Adesk::UInt64> gNextSerial{1};

// The databases in memory, in the order they were made.
std::vector<AcDbDatabase*>& liveDatabases()
{
  // Built at first use, so it is ready even for a database made while static objects are being
  // constructed.
  static std::vector<AcDbDatabase*> databases;
  return databases;
}

template <typename T>
Acad::ErrorStatus openAs(AcDbObjectId id, T*& object, AcDb::OpenMode mode)
{
  // Cleared first, so a caller never keeps a stale pointer after a failed open.
  object = nullptr;
  return acdbOpenObject(object, id, mode);
}
}  // namespace

// Stubs.

AcDbStub* AcDbDatabase::Impl::stubFor(const AcDbHandle& handle, bool create)
{
  // The key is copied at once because handle may be the hand seed itself, passed by reference from
  // freshStub and changed further down.
  const Adesk::UInt64 key = handle.value();
  // Each handle has one possible slot, by remainder, and a later handle with the same remainder
  // takes it over. That is why the slot's handle is compared before its stub is used.
  StubCacheSlot& slot = stubCache[key % stubCache.size()];
  if (slot.stub != nullptr && slot.handle == key)
    return slot.stub;
  // A null handle is only looked up, never given a stub. A miss is not cached, so a stub added
  // later is found.
  if (!create || handle.isNull()) {
    AcDbStub* found = stubs.find(key);
    if (found != nullptr)
      slot = StubCacheSlot{key, found};
    return found;
  }
  bool added = false;
  AcDbStub* stub = stubs.findOrAdd(key, added);
  slot = StubCacheSlot{key, stub};
  if (added) {
    // The seed stays above each handle added here: with the seed at 0x50, a stub for 0x80 moves it
    // to 0x81. A stub that was there already needs no move.
    if (handseed <= handle)
      handseed = AcDbHandle(handle.value() + 1);
  }
  return stub;
}

// Nothing advances the seed here: stubFor does so when it adds a stub at the seed's own value. A
// null result means no handle is left, which addAcDbObject reports as eOutOfMemory.
AcDbStub* AcDbDatabase::Impl::freshStub()
{
  ++objectsMade;
  // A reading's own objects stay above every handle of the file, some of
  // whose records may still be to come: where that passes the limit, the
  // reading refuses the drawing.
  if (handseed.value() < plat::kHandleLimit || readingFile)
    return stubFor(handseed, true);
  // Past the limit, handles come from the gaps instead of the seed.
  const AcDbHandle free = takeFreeHandle();
  return free.isNull() ? nullptr : stubFor(free, true);
}

AcDbHandle AcDbDatabase::Impl::takeFreeHandle()
{
  // The finder is made on first need, since few drawings come near the limit, and is kept for
  // later calls.
  if (freeHandles == nullptr)
    freeHandles = std::make_unique<plat::FreeHandles>(self);
  return freeHandles->next();
}

// Changes are recorded for undo or for an open transaction on this database, but not while a file
// is read. The pointer is tested because the destructor drops the transaction manager before the
// objects. The cast is there only to call a non-const counter.
bool AcDbDatabase::Impl::recordingChanges() const
{
  if (readingFile)
    return false;
  return undoRecording || (transactions && transactions->database() == self &&
                           const_cast<AcDbTransactionManager*>(transactions.get())->numActiveTransactions() > 0);
}

namespace plat::db {

// Ties object and stub to each other. The stub may have been made earlier for a handle without an
// object, so its class and its erased and gone marks are all set anew.
Acad::ErrorStatus attach(AcDbDatabase* db, AcDbObject* object, AcDbStub* stub)
{
  AcDbObject::State& st = stateOf(object);
  st.stub = stub;
  // Now that the object has a real database, the intended one no longer counts.
  if (st.hasRare)
    st.more().intendedDb = nullptr;
  stub->object = object;
  stub->setObjectClass(object->isA());
  stub->setErased(false);
  stub->setGone(false);
  // Properties never set take the database's current ones; an object being
  // read has its own, and takes the current ones for those it lacks once read.
  if (!st.reading)
    if (auto* entity = AcDbEntity::cast(object))
      takeCurrentProperties(entity, db);
  // Recording and notice come last, so reactors meet an object that already has its id and its
  // properties. An object being read gets neither.
  if (!st.reading) {
    recordAppend(object);
    notifyDatabase(db, DbEvent::Appended, object);
  }
  return Acad::eOk;
}

}  // namespace plat::db

// Construction.

AcDbDatabase::AcDbDatabase(bool buildDefaultDrawing, bool /*noDocument*/) : mImpl(std::make_unique<Impl>())
{
  // The back pointers come first, since stubs and managers refer to the database through them.
  mImpl->self = this;
  mImpl->stubs.setDatabase(this);
  mImpl->serial = gNextSerial++;
  liveDatabases().push_back(this);
  mImpl->transactions = std::make_unique<AcDbTransactionManager>(this);
  mImpl->contexts = std::make_unique<AcDbObjectContextManager>(this);
  // Default contents are built last, on a database whose serial, stubs and managers are in place.
  if (buildDefaultDrawing)
    mImpl->buildDefaults();
}

AcDbDatabase::~AcDbDatabase()
{
  Impl& d = *mImpl;
  // Set before anything is torn down, so code reached from here can tell that the database is
  // going.
  d.destroying = true;
  std::vector<AcDbDatabase*>& live = liveDatabases();
  // Out of the list first, so that countObjectsOfCode cannot walk stubs that are being emptied.
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  // A goodbye may remove reactors, so the loop runs over a copy and looks each one up in the live
  // list before the call; one removed meanwhile, perhaps deleted, is passed over.
  const std::vector<AcDbDatabaseReactor*> reactors = d.reactors;
  for (AcDbDatabaseReactor* reactor : reactors)
    if (std::find(d.reactors.begin(), d.reactors.end(), reactor) != d.reactors.end())
      reactor->goodbye(this);
  // The host must not be left with a pointer to a database that is gone.
  if (acdbHostApplicationServices()->workingDatabase() == this)
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  // These go while the objects they may refer to are still alive.
  d.undo.clear();
  d.transactions.reset();
  d.contexts.reset();
  // Stepping by handle: a reactor told goodbye may still look ids up.
  for (AcDbStub* stub = d.stubs.last(); stub != nullptr; stub = d.stubs.before(stub->handle.value())) {
    // Objects go from the highest handle down. Stubs without an object are passed over but stay in
    // the table until the end.
    AcDbObject* object = stub->object;
    if (object == nullptr)
      continue;
    // Copied for the same reason as the database's list: a goodbye may change the original.
    const std::vector<AcDbObjectReactor*> transient = stateOf(object).seen().reactors;
    for (AcDbObjectReactor* reactor : transient)
      reactor->goodbye(object);
    // The stub is emptied and marked gone before the delete, so a lookup from the object's
    // destructor finds no object instead of one half destroyed. The delete shows who owns the
    // objects: once added, they are the database's.
    stub->object = nullptr;
    stub->setGone(true);
    delete object;
  }
  // The cache points at stubs, so it is emptied before the table that holds them.
  d.stubCache = {};
  d.stubs.clear();
}

// Objects and ids.

Acad::ErrorStatus AcDbDatabase::addAcDbObject(AcDbObject* object)
{
  // For callers with no use for the id, which is dropped.
  AcDbObjectId id;
  return addAcDbObject(id, object);
}

// The id is null unless the call succeeds. Both checks on the object come before freshStub, so a
// refused object uses up no handle.
Acad::ErrorStatus AcDbDatabase::addAcDbObject(AcDbObjectId& id, AcDbObject* object)
{
  id.setNull();
  if (object == nullptr)
    return Acad::eNullObjectPointer;
  if (object->database() != nullptr)
    return Acad::eAlreadyInDb;
  AcDbStub* entry = mImpl->freshStub();
  if (entry == nullptr)
    return Acad::eOutOfMemory;
  Acad::ErrorStatus es = plat::db::attach(this, object, entry);
  if (es == Acad::eOk) {
    id = AcDbObjectId(entry);
    // Notes the handles of objects made in the course of a reading, apart from those the file
    // brings. An entry already there is kept, as emplace does not overwrite.
    if (mImpl->readingFile)
      mImpl->madeWhileReading.emplace(entry->handle.value(), nullptr);
  }
  return es;
}

// With createIfNotFound an unknown handle gets a stub of its own, so a non-null id may have no
// object behind it yet. Without it, an unknown handle gives eUnknownHandle.
Acad::ErrorStatus AcDbDatabase::getAcDbObjectId(AcDbObjectId& retId, bool createIfNotFound, const AcDbHandle& objHandle,
                                                Adesk::UInt32 /*xRefId*/)
{
  retId.setNull();
  if (objHandle.isNull())
    return Acad::eInvalidInput;
  AcDbStub* stub = mImpl->stubFor(objHandle, createIfNotFound);
  if (stub == nullptr)
    return Acad::eUnknownHandle;
  retId = AcDbObjectId(stub);
  return Acad::eOk;
}

AcDbHandle AcDbDatabase::handseed() const
{
  return mImpl->handseed;
}

Acad::ErrorStatus AcDbDatabase::setHandseed(const AcDbHandle& handle)
{
  // The seed must lie above the highest handle in the table: with 0x40 the last, 0x40 is refused
  // and 0x41 taken. Otherwise the next new object could land on a stub in use.
  if (!mImpl->stubs.empty() && handle.value() <= mImpl->stubs.lastHandle())
    return Acad::eInvalidInput;
  // An empty table skips the test above, so null has to be refused on its own.
  if (handle.isNull())
    return Acad::eInvalidInput;
  mImpl->handseed = handle;
  return Acad::eOk;
}

Adesk::UInt64 AcDbDatabase::serialNumber() const
{
  return mImpl->serial;
}

// Audits each live object by itself, then the relations between objects. Since the walk asks for
// the stub after the current handle each time, objects added with higher handles during the audit
// are visited too.
Acad::ErrorStatus AcDbDatabase::audit(AcDbAuditInfo* info)
{
  if (info == nullptr)
    return Acad::eNullObjectPointer;
  // Stepping by handle: fixing errors may add objects on the way.
  for (AcDbStub* stub = mImpl->stubs.first(); stub != nullptr; stub = mImpl->stubs.after(stub->handle.value())) {
    // The objects a few handles on, with the parts the modules' audits read.
    plat::db::fetchAhead(mImpl->stubs.ahead(8), 8);
    // Stubs may stand for handles without an object, and erased objects are not audited.
    if (stub->object == nullptr || stub->gone() || stub->erased())
      continue;
    AcDbObject* object = nullptr;
    // Repairs need the object open for write; a mere check asks for read only, which disturbs
    // less.
    const AcDb::OpenMode mode = info->fixErrors() ? AcDb::kForWrite : AcDb::kForRead;
    // An object that can't be opened is left out, and the audit goes on.
    if (acdbOpenAcDbObject(object, AcDbObjectId(stub), mode) != Acad::eOk)
      continue;
    if (AcDbEntity::cast(object) != nullptr)
      info->incNumEntities();
    try {
      object->audit(info);
    } catch (...) {
      // A module's audit threw: the object is closed and named.
      ACHAR handle[32] = {};
      // Handle, class name and exception text are gathered while the object is still open and the
      // exception still current.
      object->objectId().handle().getIntoAsciiBuffer(handle);
      const AcRxClass* cls = object->isA();
      const std::string name = "object " + plat::toUtf8(handle) + " (" +
                               (cls != nullptr ? plat::toUtf8(cls->name()) : std::string("?")) + ")";
      const std::string text = plat::toUtf8(plat::currentExceptionText());
      // Closed before the throw, or the object would stay open for good. The fault ends the audit:
      // later objects and the checks on owners and nesting are not reached.
      object->close();
      throw plat::db::AuditFault(name, text);
    }
    object->close();
  }
  // These look across objects, so they run once the loop has closed each object it opened.
  plat::db::auditOwners(this, info);
  plat::db::auditExtensionDictionaries(this, info);
  plat::db::auditObjectOwners(this, info);
  plat::db::auditBlockNesting(this, info);
  return Acad::eOk;
}

// Tables and dictionaries.

Acad::ErrorStatus AcDbDatabase::getBlockTable(AcDbBlockTable*& table, AcDb::OpenMode mode)
{
  // This and the getters below open by an id the database keeps, not by searching. The caller
  // closes what it gets.
  return openAs(mImpl->blockTable, table, mode);
}

Acad::ErrorStatus AcDbDatabase::getLayerTable(AcDbLayerTable*& table, AcDb::OpenMode mode)
{
  return openAs(mImpl->layerTable, table, mode);
}

Acad::ErrorStatus AcDbDatabase::getLinetypeTable(AcDbLinetypeTable*& table, AcDb::OpenMode mode)
{
  return openAs(mImpl->linetypeTable, table, mode);
}

Acad::ErrorStatus AcDbDatabase::getTextStyleTable(AcDbTextStyleTable*& table, AcDb::OpenMode mode)
{
  return openAs(mImpl->textStyleTable, table, mode);
}

Acad::ErrorStatus AcDbDatabase::getUCSTable(AcDbUCSTable*& table, AcDb::OpenMode mode)
{
  return openAs(mImpl->ucsTable, table, mode);
}

Acad::ErrorStatus AcDbDatabase::getDimStyleTable(AcDbDimStyleTable*& table, AcDb::OpenMode mode)
{
  return openAs(mImpl->dimStyleTable, table, mode);
}

Acad::ErrorStatus AcDbDatabase::getViewportTable(AcDbViewportTable*& table, AcDb::OpenMode mode)
{
  return openAs(mImpl->viewportTable, table, mode);
}

Acad::ErrorStatus AcDbDatabase::getRegAppTable(AcDbRegAppTable*& table, AcDb::OpenMode mode)
{
  return openAs(mImpl->regAppTable, table, mode);
}

Acad::ErrorStatus AcDbDatabase::getViewTable(AcDbViewTable*& table, AcDb::OpenMode mode)
{
  return openAs(mImpl->viewTable, table, mode);
}

Acad::ErrorStatus AcDbDatabase::getNamedObjectsDictionary(AcDbDictionary*& dict, AcDb::OpenMode mode)
{
  return openAs(mImpl->nod, dict, mode);
}

Acad::ErrorStatus AcDbDatabase::getLayoutDictionary(AcDbDictionary*& dict, AcDb::OpenMode mode)
{
  return openAs(mImpl->layoutDict, dict, mode);
}

Acad::ErrorStatus AcDbDatabase::getMaterialDictionary(AcDbDictionary*& dict, AcDb::OpenMode mode)
{
  return openAs(mImpl->materialDict, dict, mode);
}

Acad::ErrorStatus AcDbDatabase::getScaleListDictionary(AcDbDictionary*& dict, AcDb::OpenMode mode)
{
  return openAs(mImpl->scaleListDict, dict, mode);
}

// These hand out the stored ids without opening anything, so they work whatever the objects' open
// state.
AcDbObjectId AcDbDatabase::blockTableId() const { return mImpl->blockTable; }
AcDbObjectId AcDbDatabase::layerTableId() const { return mImpl->layerTable; }
AcDbObjectId AcDbDatabase::linetypeTableId() const { return mImpl->linetypeTable; }
AcDbObjectId AcDbDatabase::textStyleTableId() const { return mImpl->textStyleTable; }
AcDbObjectId AcDbDatabase::UCSTableId() const { return mImpl->ucsTable; }
AcDbObjectId AcDbDatabase::dimStyleTableId() const { return mImpl->dimStyleTable; }
AcDbObjectId AcDbDatabase::viewportTableId() const { return mImpl->viewportTable; }
AcDbObjectId AcDbDatabase::regAppTableId() const { return mImpl->regAppTable; }
AcDbObjectId AcDbDatabase::viewTableId() const { return mImpl->viewTable; }
AcDbObjectId AcDbDatabase::namedObjectsDictionaryId() const { return mImpl->nod; }
AcDbObjectId AcDbDatabase::layoutDictionaryId() const { return mImpl->layoutDict; }
AcDbObjectId AcDbDatabase::materialDictionaryId() const { return mImpl->materialDict; }
AcDbObjectId AcDbDatabase::scaleListDictionaryId() const { return mImpl->scaleListDict; }
AcDbObjectId AcDbDatabase::modelSpaceId() const { return mImpl->modelSpace; }
AcDbObjectId AcDbDatabase::paperSpaceId() const { return mImpl->paperSpace; }
AcDbObjectId AcDbDatabase::layerZero() const { return mImpl->layerZero; }
AcDbObjectId AcDbDatabase::byLayerLinetype() const { return mImpl->ltByLayer; }
AcDbObjectId AcDbDatabase::byBlockLinetype() const { return mImpl->ltByBlock; }
AcDbObjectId AcDbDatabase::continuousLinetype() const { return mImpl->ltContinuous; }
AcDbObjectId AcDbDatabase::byLayerMaterial() const { return mImpl->matByLayer; }
AcDbObjectId AcDbDatabase::byBlockMaterial() const { return mImpl->matByBlock; }
AcDbObjectId AcDbDatabase::globalMaterial() const { return mImpl->matGlobal; }
AcDbObjectId AcDbDatabase::activeViewportId() const { return mImpl->activeViewport; }

// Header variables. Every change is announced to the database reactors.

namespace {
// Reactors are called on both sides of the change: at the first notice the getter still gives the
// old value, at the second the new one. The notices go out even when the value stays the same.
// Checks belong to the callers, before this, so a refused value is never announced.
template <typename T>
Acad::ErrorStatus setHeader(const AcDbDatabase* db, const ACHAR* name, T& slot, const T& value)
{
  plat::db::notifyHeader(db, name, true);
  slot = value;
  plat::db::notifyHeader(db, name, false);
  return Acad::eOk;
}

// Tests an id without opening its object. An id from another drawing fails, and so does one whose
// stub has no class yet, as for a handle that was only reserved.
bool isRecordOf(AcDbObjectId id, const AcDbDatabase* db, AcRxClass* cls)
{
  return !id.isNull() && id.database() == db && id.objectClass() != nullptr && id.objectClass()->isDerivedFrom(cls);
}
}  // namespace

bool AcDbDatabase::tilemode() const { return mImpl->tilemode; }
Acad::ErrorStatus AcDbDatabase::setTilemode(bool tilemode) { return setHeader(this, L"TILEMODE", mImpl->tilemode, tilemode); }
AcDb::UnitsValue AcDbDatabase::insunits() const { return mImpl->insunits; }

Acad::ErrorStatus AcDbDatabase::setInsunits(const AcDb::UnitsValue units)
{
  // Both bounds are valid values themselves.
  if (units < AcDb::kUnitsUndefined || units > AcDb::kUnitsMax)
    return Acad::eInvalidInput;
  return setHeader(this, L"INSUNITS", mImpl->insunits, units);
}

Adesk::Int16 AcDbDatabase::luprec() const { return mImpl->luprec; }

Acad::ErrorStatus AcDbDatabase::setLuprec(Adesk::Int16 precision)
{
  // Zero to eight decimal places, both ends included; setAuprec keeps the same range.
  if (precision < 0 || precision > 8)
    return Acad::eInvalidInput;
  return setHeader(this, L"LUPREC", mImpl->luprec, precision);
}

Adesk::Int16 AcDbDatabase::lunits() const { return mImpl->lunits; }

Acad::ErrorStatus AcDbDatabase::setLunits(Adesk::Int16 units)
{
  // Linear units count from 1, angular units in setAunits from 0, so the two ranges are not
  // interchangeable.
  if (units < 1 || units > 5)
    return Acad::eInvalidInput;
  return setHeader(this, L"LUNITS", mImpl->lunits, units);
}

Adesk::Int16 AcDbDatabase::aunits() const { return mImpl->aunits; }

Acad::ErrorStatus AcDbDatabase::setAunits(Adesk::Int16 units)
{
  if (units < 0 || units > 4)
    return Acad::eInvalidInput;
  return setHeader(this, L"AUNITS", mImpl->aunits, units);
}

Adesk::Int16 AcDbDatabase::auprec() const { return mImpl->auprec; }

Acad::ErrorStatus AcDbDatabase::setAuprec(Adesk::Int16 precision)
{
  if (precision < 0 || precision > 8)
    return Acad::eInvalidInput;
  return setHeader(this, L"AUPREC", mImpl->auprec, precision);
}

AcDb::MeasurementValue AcDbDatabase::measurement() const { return mImpl->measurement; }

Acad::ErrorStatus AcDbDatabase::setMeasurement(AcDb::MeasurementValue value)
{
  return setHeader(this, L"MEASUREMENT", mImpl->measurement, value);
}

AcDbObjectId AcDbDatabase::clayer() const { return mImpl->clayer; }

Acad::ErrorStatus AcDbDatabase::setClayer(AcDbObjectId layerId)
{
  // An erased layer keeps its id and class, so isRecordOf would let it pass; it is asked about
  // separately.
  if (!isRecordOf(layerId, this, AcDbLayerTableRecord::desc()) || layerId.isErased())
    return Acad::eInvalidInput;
  return setHeader(this, L"CLAYER", mImpl->clayer, layerId);
}

AcCmColor AcDbDatabase::cecolor() const { return mImpl->cecolor; }

Acad::ErrorStatus AcDbDatabase::setCecolor(const AcCmColor& color)
{
  return setHeader(this, L"CECOLOR", mImpl->cecolor, color);
}

AcDbObjectId AcDbDatabase::celtype() const { return mImpl->celtype; }

Acad::ErrorStatus AcDbDatabase::setCeltype(AcDbObjectId linetypeId)
{
  // ByLayer and ByBlock are linetype records too, so they are accepted like any other.
  if (!isRecordOf(linetypeId, this, AcDbLinetypeTableRecord::desc()))
    return Acad::eInvalidInput;
  return setHeader(this, L"CELTYPE", mImpl->celtype, linetypeId);
}

double AcDbDatabase::celtscale() const { return mImpl->celtscale; }

Acad::ErrorStatus AcDbDatabase::setCeltscale(double scale)
{
  // The negation refuses NaN together with zero and negative scales; setLtscale tests the same
  // way.
  if (!(scale > 0.0))
    return Acad::eInvalidInput;
  return setHeader(this, L"CELTSCALE", mImpl->celtscale, scale);
}

double AcDbDatabase::ltscale() const { return mImpl->ltscale; }

Acad::ErrorStatus AcDbDatabase::setLtscale(double scale)
{
  if (!(scale > 0.0))
    return Acad::eInvalidInput;
  return setHeader(this, L"LTSCALE", mImpl->ltscale, scale);
}

AcDb::LineWeight AcDbDatabase::celweight() const { return mImpl->celweight; }

Acad::ErrorStatus AcDbDatabase::setCelweight(AcDb::LineWeight weight)
{
  return setHeader(this, L"CELWEIGHT", mImpl->celweight, weight);
}

AcDbObjectId AcDbDatabase::cmaterial() const { return mImpl->cmaterial; }

Acad::ErrorStatus AcDbDatabase::setCmaterial(AcDbObjectId materialId)
{
  // Materials sit in a dictionary, not in a symbol table, so this doesn't go through isRecordOf;
  // it asks only that the id belongs to this drawing.
  if (materialId.isNull() || materialId.database() != this)
    return Acad::eInvalidInput;
  return setHeader(this, L"CMATERIAL", mImpl->cmaterial, materialId);
}

AcDbObjectId AcDbDatabase::textstyle() const { return mImpl->textstyle; }

Acad::ErrorStatus AcDbDatabase::setTextstyle(AcDbObjectId styleId)
{
  if (!isRecordOf(styleId, this, AcDbTextStyleTableRecord::desc()))
    return Acad::eInvalidInput;
  return setHeader(this, L"TEXTSTYLE", mImpl->textstyle, styleId);
}

AcDbObjectId AcDbDatabase::dimstyle() const { return mImpl->dimstyle; }

Acad::ErrorStatus AcDbDatabase::setDimstyle(AcDbObjectId styleId)
{
  if (!isRecordOf(styleId, this, AcDbDimStyleTableRecord::desc()))
    return Acad::eInvalidInput;
  return setHeader(this, L"DIMSTYLE", mImpl->dimstyle, styleId);
}

AcGePoint3d AcDbDatabase::ucsorg() const { return mImpl->ucsorg; }
AcGeVector3d AcDbDatabase::ucsxdir() const { return mImpl->ucsxdir; }
AcGeVector3d AcDbDatabase::ucsydir() const { return mImpl->ucsydir; }

Acad::ErrorStatus AcDbDatabase::setUcs(const AcGePoint3d& origin, const AcGeVector3d& xAxis, const AcGeVector3d& yAxis)
{
  // The axes may have any length but zero, which would leave no direction, and must stand at right
  // angles, so that a third axis follows from them.
  if (xAxis.isZeroLength() || yAxis.isZeroLength() || !xAxis.isPerpendicularTo(yAxis))
    return Acad::eInvalidInput;
  // Origin and both axes change between one pair of notices, so no reactor is called while they
  // are half set. Reactors hear of the change under the origin's name alone.
  plat::db::notifyHeader(this, L"UCSORG", true);
  mImpl->ucsorg = origin;
  mImpl->ucsxdir = plat::db::ent::unitAlong(xAxis);
  mImpl->ucsydir = plat::db::ent::unitAlong(yAxis);
  plat::db::notifyHeader(this, L"UCSORG", false);
  return Acad::eOk;
}

Adesk::Int16 AcDbDatabase::saveproxygraphics() const { return mImpl->saveproxygraphics; }

Acad::ErrorStatus AcDbDatabase::setSaveproxygraphics(Adesk::Int16 saveIt)
{
  if (saveIt < 0 || saveIt > 1)
    return Acad::eInvalidInput;
  return setHeader(this, L"PROXYGRAPHICS", mImpl->saveproxygraphics, saveIt);
}

AcDbObjectId AcDbDatabase::xrefBlockId() const { return mImpl->xrefBlock; }

// Files.

Acad::ErrorStatus AcDbDatabase::getFilename(const ACHAR*& filename) const
{
  // Points into the database's own string: it holds until the name is set again or the database is
  // deleted.
  filename = mImpl->filename.c_str();
  return Acad::eOk;
}

const ACHAR* AcDbDatabase::originalFileName() const
{
  return mImpl->originalFileName.c_str();
}

void AcDbDatabase::setFilename(const ACHAR* filename)
{
  // Null is taken as an empty name, since a string can't be assigned from a null pointer.
  mImpl->filename = filename != nullptr ? filename : L"";
}

void AcDbDatabase::setOriginalFileName(const ACHAR* filename)
{
  mImpl->originalFileName = filename != nullptr ? filename : L"";
}

bool AcDbDatabase::thumbnailBitmapInProgress() const
{
  return mImpl->thumbnail;
}

void AcDbDatabase::setThumbnailBitmapInProgress(bool inProgress)
{
  mImpl->thumbnail = inProgress;
}

// Undo, transactions, reactors.

bool AcDbDatabase::undoRecording() const
{
  return mImpl->undoRecording;
}

void AcDbDatabase::disableUndoRecording(bool disable)
{
  // The stored flag has the opposite sense of the argument. Turning recording off doesn't stop it
  // during a transaction, as recordingChanges shows.
  mImpl->undoRecording = !disable;
}

AcDbTransactionManager* AcDbDatabase::transactionManager() const
{
  return mImpl->transactions.get();
}

void AcDbDatabase::addReactor(AcDbDatabaseReactor* reactor) const
{
  // A reactor is listed once however often it is added, so it hears each event once. The list
  // doesn't own its reactors.
  if (reactor != nullptr && std::find(mImpl->reactors.begin(), mImpl->reactors.end(), reactor) == mImpl->reactors.end())
    mImpl->reactors.push_back(reactor);
}

void AcDbDatabase::removeReactor(AcDbDatabaseReactor* reactor) const
{
  // Removing a reactor that isn't listed does nothing. A reactor may call this from its own
  // goodbye, as the destructor allows for it.
  auto& list = mImpl->reactors;
  list.erase(std::remove(list.begin(), list.end(), reactor), list.end());
}

AcDbObjectContextManager* AcDbDatabase::objectContextManager() const
{
  return mImpl->contexts.get();
}

// Counts the objects, over all live databases, whose virtual table lies at an address that holds
// accepts. The first pointer in the object is read directly, so none of its code runs. Erased
// objects count as well, since they are still in memory and need their code.
std::size_t plat::countObjectsOfCode(const std::function<bool(const void* code)>& holds)
{
  std::size_t count = 0;
  for (const AcDbDatabase* db : liveDatabases())
    implOf(db).stubs.forEach([&](const AcDbStub& stub) {
      // An object's code is where its virtual table lies.
      if (stub.object != nullptr && holds(*reinterpret_cast<void* const*>(stub.object)))
        ++count;
    });
  return count;
}
