#include "db/dbentity.h"
#include "db/dbreactor.h"
#include "dbimpl.h"
#include "objectstate.h"

#include <algorithm>

namespace plat::db {

namespace {

// Graphics changes reach entity reactors among the transient ones and every
// persistent reactor.
void tellGraphics(AcDbObjectReactor* reactor, const AcDbEntity* entity)
{
  if (auto* entityReactor = AcDbEntityReactor::cast(reactor))
    entityReactor->modifiedGraphics(entity);
}

void tellGraphics(AcDbObject* receiver, const AcDbEntity* entity) { receiver->modifiedGraphics(entity); }

template <typename Receiver>
void dispatch(Receiver* r, const AcDbObject* object, Event event, const AcDbObject* other)
{
  switch (event) {
  case Event::Cancelled: r->cancelled(object); break;
  case Event::Copied: r->copied(object, other); break;
  case Event::Erased: r->erased(object, Adesk::kTrue); break;
  case Event::Unerased: r->erased(object, Adesk::kFalse); break;
  case Event::Goodbye: r->goodbye(object); break;
  case Event::OpenedForModify: r->openedForModify(object); break;
  case Event::Modified: r->modified(object); break;
  case Event::ModifyUndone: r->modifyUndone(object); break;
  case Event::ModifiedXData: r->modifiedXData(object); break;
  case Event::Unappended: r->unappended(object); break;
  case Event::Reappended: r->reappended(object); break;
  case Event::Closed: r->objectClosed(object->objectId()); break;
  case Event::ModifiedGraphics:
    if (const auto* entity = AcDbEntity::cast(object))
      tellGraphics(r, entity);
    break;
  }
}

}  // namespace

void notify(const AcDbObject* object, Event event, const AcDbObject* other)
{
  AcDbObject::State& st = stateOf(object);
  if (!st.hasRare)
    return;  // no reactors: nobody to tell
  const bool wasNotifying = st.notifying;
  st.notifying = true;

  // Transient reactors may detach themselves (or others) while being told.
  const std::vector<AcDbObjectReactor*> reactors = st.seen().reactors;
  for (AcDbObjectReactor* reactor : reactors) {
    const std::vector<AcDbObjectReactor*>& now = st.seen().reactors;
    if (std::find(now.begin(), now.end(), reactor) == now.end())
      continue;
    dispatch(reactor, object, event, other);
  }

  const std::vector<AcDbObjectId> persistent = st.seen().persistentReactors;
  for (const AcDbObjectId& id : persistent) {
    AcDbObject* receiver = peek(id);
    if (receiver == nullptr || receiver == object || id.isErased())
      continue;
    if (openForMode(receiver, AcDb::kForNotify) != Acad::eOk)
      continue;
    dispatch(receiver, object, event, other);
    closeNotify(receiver);
  }
  st.notifying = wasNotifying;
}

void notifyDatabase(const AcDbDatabase* db, DbEvent event, const AcDbObject* object)
{
  if (db == nullptr)
    return;
  auto& list = implOf(db).reactors;
  const std::vector<AcDbDatabaseReactor*> reactors = list;
  for (AcDbDatabaseReactor* reactor : reactors) {
    if (std::find(list.begin(), list.end(), reactor) == list.end())
      continue;
    switch (event) {
    case DbEvent::Appended: reactor->objectAppended(db, object); break;
    case DbEvent::UnAppended: reactor->objectUnAppended(db, object); break;
    case DbEvent::ReAppended: reactor->objectReAppended(db, object); break;
    case DbEvent::OpenedForModify: reactor->objectOpenedForModify(db, object); break;
    case DbEvent::Modified: reactor->objectModified(db, object); break;
    case DbEvent::Erased: reactor->objectErased(db, object, Adesk::kTrue); break;
    case DbEvent::Unerased: reactor->objectErased(db, object, Adesk::kFalse); break;
    }
  }
}

void notifyHeader(const AcDbDatabase* db, const ACHAR* name, bool before)
{
  auto& list = implOf(db).reactors;
  const std::vector<AcDbDatabaseReactor*> reactors = list;
  for (AcDbDatabaseReactor* reactor : reactors) {
    if (std::find(list.begin(), list.end(), reactor) == list.end())
      continue;
    if (before)
      reactor->headerSysVarWillChange(db, name);
    else
      reactor->headerSysVarChanged(db, name, Adesk::kTrue);
  }
}

}  // namespace plat::db
