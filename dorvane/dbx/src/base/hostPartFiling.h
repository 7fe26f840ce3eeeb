#pragma once
// The records of the module's drawing-object classes while a class files
// only its host part. Records in a drawing file carry the class's own
// fields after the host part: such a record is refused and the host keeps it
// whole as a proxy, so nothing of it is lost; the user is told once per
// drawing and class.
#include "acadstrc.h"

class AcDbDwgFiler;
class AcRxClass;

namespace krv {
namespace be {

// hostPart: what reading the host part answered; cls: the runtime class of
// the object read.
Acad::ErrorStatus endHostPartRecord(AcDbDwgFiler* filer, Acad::ErrorStatus hostPart, const AcRxClass* cls);

}  // namespace be
}  // namespace krv
