#pragma once
// Counts read from a record, checked against what the record still holds
// before they size anything: a damaged count must not decide alone how much
// is allocated.
#include "acadstrc.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"

namespace krv {
namespace base {

// The items left in a DWG record after the filer's position; -1 when the
// filer cannot tell. The position is kept.
inline Adesk::Int64 dwgItemsLeft(AcDbDwgFiler* filer)
{
  const Adesk::Int64 here = filer->tell();
  if (filer->seek(0, AcDb::kSeekFromEnd) != Acad::eOk) return -1;
  const Adesk::Int64 end = filer->tell();
  filer->seek(here, AcDb::kSeekFromStart);
  return end - here;
}

// Whether the rest of the record can hold `count` entries of at least
// `itemsPerEntry` items each. A negative count holds nothing; a filer that
// cannot tell what is left holds any other.
inline bool dwgRecordHolds(AcDbDwgFiler* filer, Adesk::Int64 count, Adesk::Int64 itemsPerEntry = 1)
{
  if (count < 0) return false;
  const Adesk::Int64 left = dwgItemsLeft(filer);
  return left < 0 || count <= left / (itemsPerEntry > 0 ? itemsPerEntry : 1);
}

// A DXF record tells nothing of its length in advance: its entries are read
// one after the other, and the record holds the next one while it has a
// group left.
inline bool dxfRecordHoldsMore(AcDbDxfFiler* filer) { return !filer->atEndOfObject(); }

}  // namespace base
}  // namespace krv
