#include "db/dbopen.h"

#include "db/dbentity.h"
#include "db/dbplat.h"
#include "db/dbsymtb.h"
#include "dbimpl.h"
#include "objectstate.h"

#include <cstdint>
#include <limits>

namespace plat::db {

namespace {
constexpr int kMaxReaders = 256;
// Notify opens nest as reactors tell each other; their count does not wrap.
constexpr int kMaxNotifiers = std::numeric_limits<std::uint16_t>::max();

// Why an object of stub is not opened whatever its mode: eOk where it can be.
Acad::ErrorStatus refusal(const AcDbStub* stub, bool openErased)
{
  if (stub->gone() || stub->object == nullptr)
    return Acad::ePermanentlyErased;
  if (stub->erased() && !openErased)
    return Acad::eWasErased;
  if (stub->database() != nullptr && implOf(stub->database()).destroying)
    return Acad::ePermanentlyErased;
  return Acad::eOk;
}

// Why an open for read is refused before the object itself is asked.
Acad::ErrorStatus readRefusal(const AcDbObject::State& st)
{
  if (st.writer)
    return Acad::eWasOpenForWrite;
  if (st.readers >= kMaxReaders)
    return Acad::eAtMaxReaders;
  return Acad::eOk;
}
}  // namespace

bool onLockedLayer(const AcDbObject* object)
{
  const auto* entity = AcDbEntity::cast(object);
  if (entity == nullptr)
    return false;
  // A lock guards a drawing's entities from edits; a file being read in is
  // made, and the reading mends what its structure needs whatever layer the
  // file gave an entity.
  const AcDbDatabase* database = object->database();
  if (database != nullptr && implOf(database).readingFile)
    return false;
  const auto* layer = AcDbLayerTableRecord::cast(peek(entity->layerId()));
  return layer != nullptr && layer->isLocked();
}

AcDbObject* peek(AcDbObjectId id)
{
  AcDbStub* stub = id;
  if (stub == nullptr || stub->gone())
    return nullptr;
  return stub->object;
}

Acad::ErrorStatus openForMode(AcDbObject* object, AcDb::OpenMode mode)
{
  AcDbObject::State& st = stateOf(object);
  switch (mode) {
  case AcDb::kForRead: {
    if (const Acad::ErrorStatus refused = readRefusal(st); refused != Acad::eOk)
      return refused;
    Acad::ErrorStatus es = object->subOpen(AcDb::kForRead);
    if (es != Acad::eOk)
      return es;
    ++st.readers;
    return Acad::eOk;
  }
  case AcDb::kForWrite: {
    if (st.writer)
      return Acad::eWasOpenForWrite;
    if (st.readers > 0)
      return Acad::eWasOpenForRead;
    if (st.notifying)
      return Acad::eWasNotifying;
    if (onLockedLayer(object))
      return Acad::eOnLockedLayer;
    Acad::ErrorStatus es = object->subOpen(AcDb::kForWrite);
    if (es != Acad::eOk)
      return es;
    st.writer = true;
    st.writeNoticed = false;
    st.modified = false;
    st.modifiedGraphics = false;
    st.modifiedXData = false;
    st.eraseToggled = false;
    dropCancelState(st);
    return Acad::eOk;
  }
  case AcDb::kForNotify: {
    if (st.notifiers >= kMaxNotifiers)
      return Acad::eAtMaxReaders;
    Acad::ErrorStatus es = object->subOpen(AcDb::kForNotify);
    if (es != Acad::eOk)
      return es;
    ++st.notifiers;
    return Acad::eOk;
  }
  }
  return Acad::eInvalidInput;
}

Acad::ErrorStatus openObject(AcDbObject*& object, AcDbObjectId id, AcDb::OpenMode mode, bool openErased)
{
  object = nullptr;
  if (id.isNull())
    return Acad::eNullObjectId;
  AcDbStub* stub = id;
  if (const Acad::ErrorStatus refused = refusal(stub, openErased); refused != Acad::eOk)
    return refused;
  Acad::ErrorStatus es = openForMode(stub->object, mode);
  if (es == Acad::eOk)
    object = stub->object;
  return es;
}

Acad::ErrorStatus closeWrite(AcDbObject* object)
{
  AcDbObject::State& st = stateOf(object);
  if (!st.writer)
    return Acad::eNotOpenForWrite;
  st.closing = true;
  object->subClose();
  const bool wasNew = st.isNew;
  const bool modified = st.modified;
  const bool graphics = st.modifiedGraphics;
  const bool xdata = st.modifiedXData;
  st.writer = false;
  st.txWrite = false;
  st.writeNoticed = false;
  st.isNew = false;
  st.idsInFlux = false;
  dropCancelState(st);
  st.modified = false;
  st.modifiedGraphics = false;
  st.modifiedXData = false;
  st.eraseToggled = false;
  st.closing = false;
  const AcDbObjectId id = object->objectId();
  if (!wasNew && modified && st.stub != nullptr && !st.stub->gone()) {
    if (xdata)
      notify(object, Event::ModifiedXData);
    if (graphics)
      notify(object, Event::ModifiedGraphics);
    notify(object, Event::Modified);
    notifyDatabase(object->database(), DbEvent::Modified, object);
  }
  if (st.stub != nullptr && !st.stub->gone())
    notify(object, Event::Closed);
  (void)id;
  return Acad::eOk;
}

Acad::ErrorStatus closeRead(AcDbObject* object)
{
  AcDbObject::State& st = stateOf(object);
  if (st.readers <= 0)
    return Acad::eNotOpenForRead;
  st.closing = true;
  object->subClose();
  st.closing = false;
  --st.readers;
  notify(object, Event::Closed);
  return Acad::eOk;
}

Acad::ErrorStatus closeNotify(AcDbObject* object)
{
  AcDbObject::State& st = stateOf(object);
  if (st.notifiers <= 0)
    return Acad::eNotOpenForRead;
  object->subClose();
  --st.notifiers;
  return Acad::eOk;
}

Acad::ErrorStatus openForPlatformWrite(AcDbObjectId id, AcDbObject*& object, bool& opened)
{
  opened = false;
  object = peek(id);
  if (object == nullptr)
    return id.isNull() ? Acad::eNullObjectId : Acad::ePermanentlyErased;
  // Readers (the caller's own or a transaction's) do not stop the platform
  // from completing an operation the caller asked for.
  AcDbObject::State& st = stateOf(object);
  if (st.writer)
    return Acad::eOk;
  st.writer = true;
  st.writeNoticed = false;
  st.modified = false;
  dropCancelState(st);
  opened = true;
  return Acad::eOk;
}

}  // namespace plat::db

bool plat::ownerWithoutOpening(AcDbObjectId id, AcDbObjectId& owner)
{
  // An open for read that would be allowed, of an object that has no
  // reactors to tell of the close.
  const AcDbStub* stub = id;
  if (stub == nullptr || db::refusal(stub, true) != Acad::eOk)
    return false;
  const AcDbObject::State& st = db::stateOf(stub->object);
  if (st.hasRare || db::readRefusal(st) != Acad::eOk)
    return false;
  owner = st.owner;
  return true;
}

Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErasedObject)
{
  return plat::db::openObject(obj, id, mode, openErasedObject);
}

Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErasedObject,
                                     const AcRxClass* cls)
{
  return acdbOpenObject(obj, id, mode, openErasedObject, cls);
}

Acad::ErrorStatus acdbOpenAcDbEntity(AcDbEntity*& ent, AcDbObjectId id, AcDb::OpenMode mode, bool openErasedEntity)
{
  AcDbObject* obj = nullptr;
  const Acad::ErrorStatus es = acdbOpenObject(obj, id, mode, openErasedEntity, AcDbEntity::desc());
  ent = es == Acad::eOk ? static_cast<AcDbEntity*>(obj) : nullptr;
  return es;
}

Acad::ErrorStatus acdbOpenObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased,
                                 const AcRxClass* cls)
{
  obj = nullptr;
  if (cls != nullptr && !id.isNull()) {
    AcRxClass* actual = id.objectClass();
    if (actual != nullptr && !actual->isDerivedFrom(cls))
      return Acad::eWrongObjectType;
  }
  Acad::ErrorStatus es = plat::db::openObject(obj, id, mode, openErased);
  if (es == Acad::eOk && cls != nullptr && !obj->isKindOf(cls)) {
    obj->close();
    obj = nullptr;
    return Acad::eWrongObjectType;
  }
  return es;
}
