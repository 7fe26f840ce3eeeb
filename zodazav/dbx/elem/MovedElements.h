#pragma once
// krv::MovedElements: per drawing, the elements moved or changed during the
// current operation, their deferred actions and the pending post-clone
// processing. Elements record here; an application module processes and
// clears the lists later.
#include "zodazav_export.h"

#include "SmartAssert.h"

#include "db/dbid.h"

#include <boost/function.hpp>

#include <map>
#include <set>

class AcDbDatabase;
class AcRxClass;

namespace krv {

struct ZODAZAV_EXPORT MovedElements {
  std::map<AcRxClass*, std::set<AcDbObjectId>> m_movedByClass;
  std::set<AcDbObjectId> m_allMoved;
  std::map<AcDbObjectId, boost::function<void()>> m_handlers;
  bool m_postCloneQueued = false;

  // The object of db (the working database when null), made on first use
  // and dropped with the database.
  static MovedElements& instance(AcDbDatabase* db);

  void add(const AcDbObjectId& id, AcRxClass* cls);
  // Records id under its own class; the first handler of an id stays.
  void add(const AcDbObjectId& id, boost::function<void()> handler);
  template <class T>
  void add(const AcDbObjectId& id)
  {
    if (id.isNull()) {
      ::krv::smartassert::createSmartAssert("!id.isNull()")
          .setFileContext("base\\src\\zodazav/dbx/elem/MovedElements", __LINE__);
      return;
    }
    add(id, T::desc());
  }
  void clear();

  const std::set<AcDbObjectId>& getAllMovedElements() const { return m_allMoved; }
  const std::map<AcRxClass*, std::set<AcDbObjectId>>& getAllMovedElementsByClass() const { return m_movedByClass; }
  const std::map<AcDbObjectId, boost::function<void()>>& getHandlers() const { return m_handlers; }
  void queuePostCloneProcessing() { m_postCloneQueued = true; }
  bool isPostCloneProcessingQueued() const { return m_postCloneQueued; }
};

}  // namespace krv
