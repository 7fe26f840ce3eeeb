#pragma once
#include "acadstrc.h"

class AcDbDxfFiler;

namespace plat {

// A DXF record that does not stand at its subclass marker leaves its object
// as it was: its groups are passed over to the end of the record (its
// extended data stays for the drawing reader), so that the drawing reads on
// without them. Answers the filer's status.
Acad::ErrorStatus passOverRecord(AcDbDxfFiler* filer);

}  // namespace plat
