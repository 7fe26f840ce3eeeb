#pragma once
// Counts read from a record, checked against what the record still holds
// before they size anything: a damaged count must not decide alone how much
// is allocated.
#include "acadstrc.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"

#include <cstddef>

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

// Reads `n` entries (a count read from the record) into `list` as a resize
// to `n` and a read of each would, but one entry after the other while the
// filer reads: a count beyond what the record holds ends with its items
// (a read past them fails the filer) before it sizes anything. A DXF record
// tells nothing of its length in advance; a DWG reader checks the count
// with dwgRecordHolds first where it sizes something else by it. False when
// the filer failed, the list holding the entries read.
template <class Filer, class List, class Read>
bool readEntries(Filer* filer, List& list, std::size_t n, Read&& read)
{
  for (std::size_t i = 0; i < n; ++i) {
    if (filer->filerStatus() != Acad::eOk) return false;
    if (i == list.size()) list.emplace_back();
    read(list[i]);
  }
  list.resize(n);
  return filer->filerStatus() == Acad::eOk;
}

}  // namespace base
}  // namespace krv
