#pragma once
// Shared by the sources of the set-of-bars and single-bar views: the source
// name of the set-of-bars view's checks and the opening of related views.
#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"

#include "db/dbid.h"
#include "db/dbobject.h"
#include "win/cstring.h"

class KRV_CBarMark;
class KRV_CLayingBase;
class KRV_CRcSLView;
class KRV_CRcSoBView;

namespace krv {
namespace reinf {

constexpr const char* kSrcSoBView = "B/dbx/src/rc_vwsobdbx";

// The object of the id opened through the manager as a T: null for a null
// id, an object that cannot be opened, a proxy or another class.
template <class T>
T* openViewAs(KRV_VUVTransactionManager& trans, const AcDbObjectId& id, AcDb::OpenMode mode, bool openErased,
              bool forceOnLockedLayer)
{
  if (id.isNull()) return nullptr;
  AcDbObject* object = nullptr;
  if (trans.getObject(object, id, mode, openErased, forceOnLockedLayer) != Acad::eOk || !object ||
      object->isAProxy())
    return nullptr;
  return T::cast(object);
}

// Child i of a laying view when it is a set-of-bars view (erased included).
const KRV_CRcSoBView* setOfBarsChild(const KRV_CLayingBase* lineView, int i);

}  // namespace reinf
}  // namespace krv

#define KRV_SOB_CHECK(expr) ::krv::base::statusCheck((expr), ::krv::reinf::kSrcSoBView, __LINE__)
