#pragma once
// The owner element of a finite-element load as the load sees it: opened
// through a transaction scope, its class, and its local system.
#include "KRV_CQuilmarBase.h"

#include "db/dbdefs.h"
#include "db/dbid.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"

class AcRxClass;
class KRV_VUVTransactionManager;

namespace krv {
namespace fe {

// The element of the id, open through the scope; null for an id that opens
// nothing, a proxy or an object that is no finite-element element.
KRV_CQuilmarBase* openOwnerElement(KRV_VUVTransactionManager& tm, const AcDbObjectId& id, AcDb::OpenMode mode,
                                   bool openErased);

// Whether the object is of the registered class of that name or of a class
// derived from it; false while no such class is registered.
bool isOfClass(const AcRxObject* object, const wchar_t* className);

// The local system of the element (erased elements not opened): a line
// element's own, the start of a boundary with nodes or a node's point with
// the global axes, a quad's middle with its axes. The outputs stay as they
// are for any other owner.
void ownerLocalSystem(KRV_VUVTransactionManager& tm, const AcDbObjectId& id, AcGePoint3d& origin, AcGeVector3d& x,
                      AcGeVector3d& y, AcGeVector3d& z);

}  // namespace fe
}  // namespace krv
