#pragma once
// Room made at once in the item stream a filer writes (filer/memorydwgfiler.h).
#include <cstddef>

class AcDbDwgFiler;

namespace plat {

// Room made at once for `bytes` more bytes of items, and an eighth more,
// where the filer is one over an item stream (nothing for another filer, or
// for fewer than 64 KiB): an object filing a long list (the entities of
// model space, a hatch's vertices) spares the stream growing through every
// doubling, each step leaving the storage it outgrew. The eighth is for what
// is filed after the list, and for the records a drawing writer puts in
// front of a large one (io/binarywrite.cpp).
void reserveItems(AcDbDwgFiler* filer, std::size_t bytes);

}  // namespace plat
