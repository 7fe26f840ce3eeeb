#pragma once
// A linked object as the class a look-up wants: most links name an object
// of exactly that class, which is told by its type alone; any other object
// is cast as before (null for another class).
#include "db/dbobject.h"

#include <type_traits>
#include <typeinfo>

namespace krv {
namespace reinf {

template <class T>
T* linkedAs(AcDbObject* obj)
{
  if (obj && typeid(*obj) == typeid(std::remove_const_t<T>)) return static_cast<T*>(obj);
  return dynamic_cast<T*>(obj);
}

}  // namespace reinf
}  // namespace krv
