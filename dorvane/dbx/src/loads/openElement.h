#pragma once
// Opening the element a load acts on through a transaction manager.
#include "KRV_VUVTransactionManager.h"

#include "db/dbobject.h"

namespace krv {
namespace be {

// The object as a T, open in tm; null for a null id, a failed open (an
// erased object included), a proxy or another class.
template <class T>
T* openAs(KRV_VUVTransactionManager& tm, const AcDbObjectId& id, AcDb::OpenMode mode)
{
  AcDbObject* object = nullptr;
  if (id.isNull() || tm->getObject(object, id, mode, false, true) != Acad::eOk || !object || object->isAProxy())
    return nullptr;
  return dynamic_cast<T*>(object);
}

}  // namespace be
}  // namespace krv
