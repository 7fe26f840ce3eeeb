#pragma once
// Shared by the sources of the bar-object base: the source name its checks
// report, and opening a listed object through a transaction manager.
#include "KRV_VUVTransactionManager.h"

#include "db/dbid.h"
#include "db/dbobject.h"

namespace krv {
namespace reinf {

constexpr const char* kSrcRcBase = "B/dbx/src/rc_basedbx";

// The listed object opened through the manager (unlocking a locked layer);
// null for a null id, an object that cannot be opened and a proxy.
inline AcDbObject* openListed(KRV_VUVTransactionManager& trans, const AcDbObjectId& id, AcDb::OpenMode mode,
                              bool openErased)
{
  if (id.isNull()) return nullptr;
  AcDbObject* object = nullptr;
  if (trans.getObject(object, id, mode, openErased, true) != Acad::eOk || !object) return nullptr;
  return object->isAProxy() ? nullptr : object;
}

}  // namespace reinf
}  // namespace krv
