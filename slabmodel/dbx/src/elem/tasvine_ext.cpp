// The context-menu extension of the slab-model entities and their audit.
#include "elem/tasvine_ext.h"

#include "KRV_CRightClickRx.h"

#include "db/dbobject.h"

KRV_CRightClickRx* krv::tasvine::rightClickRx(const AcDbObject* object)
{
  AcRxClass* cls = KRV_CRightClickRx::desc();
  return cls && object ? KRV_CRightClickRx::cast(object->x(cls)) : nullptr;
}

Acad::ErrorStatus krv::tasvine::sharedAudit(AcDbObject* object, AcDbAuditInfo* info)
{
  if (KRV_CRightClickRx* rx = rightClickRx(object)) rx->audit(object, info);
  return Acad::eAuditFailed;
}
