// The per-drawing lists of moved elements.
#include "MovedElements.h"

#include "KRV_CMDIDataManager.h"

#include "db/dbhostapp.h"

#include <boost/shared_ptr.hpp>

namespace krv {

namespace {
const char* const kSource = "base\\src\\zodazav\\dbx\\elem\\MovedElements";
}

MovedElements& MovedElements::instance(AcDbDatabase* db)
{
  if (!db)
    ::krv::smartassert::createSmartAssert("db != 0").setFileContext(kSource, __LINE__);
  // One static serves all drawings, with a slot for each database. A slot starts as a null pointer
  // and is filled through the reference on first use, so later calls for that drawing return the
  // same object.
  static KRV_CDocData<boost::shared_ptr<MovedElements>> perDocument{boost::shared_ptr<MovedElements>()};
  boost::shared_ptr<MovedElements>& slot = perDocument.get(db);
  if (!slot)
    slot.reset(new MovedElements);
  return *slot;
}

void MovedElements::add(const AcDbObjectId& id, AcRxClass* cls)
{
  KRV_ASSERT(id.database() == acdbHostApplicationServices()->workingDatabase());
  KRV_ASSERT(!id.isNull() && id.isValid());
  if (id.isNull() || !id.isValid())
    return;
  // Both containers are sets, so recording an id again changes nothing. An id added under two
  // classes is listed under each, but once in m_allMoved.
  m_movedByClass[cls].insert(id);
  m_allMoved.insert(id);
}

void MovedElements::add(const AcDbObjectId& id, boost::function<void()> handler)
{
  add(id, id.objectClass());
  m_handlers.emplace(id, handler);
}

void MovedElements::clear()
{
  m_movedByClass.clear();
  m_allMoved.clear();
  m_handlers.clear();
  m_postCloneQueued = false;
}

}  // namespace krv
