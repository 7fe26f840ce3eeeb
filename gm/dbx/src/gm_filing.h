#pragma once
// Filing helpers of the level-mark records: counts read from a record are
// checked against what the record can still hold before they drive a loop,
// and DXF items are read for their value by position.
#include "acadstrc.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "filer/resbuf.h"

#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"
#include "win/cstring.h"

namespace krv {
namespace gm {

// eOk when count items (one filer call each) can still follow in the
// record; otherwise the filer's status becomes eDwgObjectImproperlyRead,
// which is answered.
Acad::ErrorStatus checkDwgCount(AcDbDwgFiler* filer, Adesk::Int64 count);
// A negative count fails the read with eDxfReadFailed; the reader then
// stops at the first item it cannot read.
Acad::ErrorStatus checkDxfCount(AcDbDxfFiler* filer, Adesk::Int64 count);

// Values of a DXF item read by position (0 / origin / empty when the item
// holds another kind of value).
long dxfInt(const resbuf& rb);
double dxfReal(const resbuf& rb);
AcGePoint3d dxfPoint(const resbuf& rb);
CString dxfString(const resbuf& rb);

}  // namespace gm
}  // namespace krv
