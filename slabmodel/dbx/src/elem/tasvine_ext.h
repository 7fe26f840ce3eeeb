#pragma once
// What the slab-model entities share towards the companion extensions: the
// context-menu extension attached to an entity's class, and the one audit.
#include "acadstrc.h"

class AcDbAuditInfo;
class AcDbObject;
class KRV_CRightClickRx;

namespace krv {
namespace tasvine {

// The extension attached to the object's class; null without one.
KRV_CRightClickRx* rightClickRx(const AcDbObject* object);
// Calls the extension's audit when there is one; always eAuditFailed (120).
Acad::ErrorStatus sharedAudit(AcDbObject* object, AcDbAuditInfo* info);

}  // namespace tasvine
}  // namespace krv
