#pragma once
// Counts read from a record, checked against what the record still holds
// before they size anything: a damaged count must not decide alone how much
// is allocated.
#include "acadstrc.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "filer/filerpeek.h"
#include "filer/memorydwgfiler.h"

#include <cstddef>

namespace krv {
namespace base {

// The fewest bytes an item of a DWG record takes: its tag and one byte.
constexpr Adesk::Int64 kLeastItemBytes = 2;

// Whether the rest of the record can hold `count` entries of at least
// `itemsPerEntry` items each, told from the bytes left without walking the
// items. A negative count holds nothing; a filer that cannot tell what is
// left holds any other.
inline bool dwgRecordHolds(AcDbDwgFiler* filer, Adesk::Int64 count, Adesk::Int64 itemsPerEntry = 1)
{
  if (count < 0) return false;
  std::size_t left = 0;
  if (!plat::peekBytesLeft(filer, left)) return true;
  const Adesk::Int64 entryBytes = kLeastItemBytes * (itemsPerEntry > 0 ? itemsPerEntry : 1);
  return count <= static_cast<Adesk::Int64>(left) / entryBytes;
}

// Whether the next item of a DWG record is a 32-bit integer: one more
// count where the record may hold it or a later field of another kind.
// False at the record's end and where the filer cannot tell.
inline bool dwgInt32Follows(AcDbDwgFiler* filer)
{
  const plat::MemoryDwgFiler* memory = plat::memoryFilerOf(filer);
  plat::ItemTag tag{};
  return memory != nullptr && memory->stream().peekTag(tag) &&
         (tag == plat::ItemTag::Int32 || tag == plat::ItemTag::UInt32);
}

// Room for `count` entries made at once in `list` where the rest of the
// DWG record can hold them, at least `itemsPerEntry` items each, as the
// filer tells from its bytes left; nothing where it cannot tell, so that a
// damaged count sizes no more than some multiple of the record's bytes.
template <class List>
void reserveHeld(AcDbDwgFiler* filer, List& list, Adesk::Int64 count, Adesk::Int64 itemsPerEntry = 1)
{
  std::size_t left = 0;
  if (count > 0 && plat::peekBytesLeft(filer, left) && dwgRecordHolds(filer, count, itemsPerEntry))
    list.reserve(static_cast<std::size_t>(count));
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
