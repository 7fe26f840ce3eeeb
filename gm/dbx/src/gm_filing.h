#pragma once
// Filing helpers of the level-mark records: counts read from a record are
// checked against what the record can still hold before they drive a loop,
// and DXF items are read for their value by position.
#include "krvdxfitems.h"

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

// The items of the general CAD records: an item of another kind gives the
// field's zero value (0, origin, empty text, null id); a real read for an
// integer is truncated, an integer read for a real taken as it is.
constexpr krv::base::DxfItemRules kDxfRules{krv::base::WrongKind::Zero, krv::base::WrongKind::Zero,
                                            krv::base::RealAsInteger::Clamped, true, nullptr};

// Values of a DXF item read by position by those rules.
long dxfInt(const resbuf& rb);
// A flag item filed under `group` read into an integer field: 1 for a
// non-zero value, 0 for zero or an item of another kind; without an item
// the field is left.
inline void readFlag(krv::base::DxfItemReader& items, Adesk::Int32& flag, krv::base::DxfGroup group, int line)
{
  bool on = false;
  items.boolean(on, group, line);
  if (items.atItem()) flag = on ? 1 : 0;
}
double dxfReal(const resbuf& rb);
AcGePoint3d dxfPoint(const resbuf& rb);
CString dxfString(const resbuf& rb);

}  // namespace gm
}  // namespace krv
