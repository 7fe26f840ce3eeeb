#pragma once
// The records of the module's drawing-object classes while a class files
// only its host part. Records in a drawing file carry the class's own
// fields after the host part: such a record is refused, and the host reports
// the refusal and keeps the record as it stands, so nothing of it is lost.
#include "acadstrc.h"
#include "filer/dwgfiler.h"

namespace krv {
namespace be {

// hostPart: what reading the host part answered.
inline Acad::ErrorStatus endHostPartRecord(const AcDbDwgFiler* filer, Acad::ErrorStatus hostPart)
{
  if (hostPart != Acad::eOk)
    return hostPart;
  return filer->filerType() == AcDb::kFileFiler ? Acad::eNotImplementedYet : Acad::eOk;
}

}  // namespace be
}  // namespace krv
