// Looking at the byte block ahead of a filer's reader.
#include "filer/filerpeek.h"

#include "filer/memorydwgfiler.h"

namespace plat {

bool peekBytesLength(AcDbDwgFiler* filer, std::size_t& count)
{
  auto* memory = dynamic_cast<MemoryDwgFiler*>(filer);
  if (!memory)
    return false;
  count = 0;
  ItemTag tag;
  if (memory->stream().peekTag(tag) && (tag == ItemTag::Bytes || tag == ItemTag::BChunk) &&
      !memory->stream().peekCount(count))
    count = 0;
  return true;
}

bool peekBytesLeft(AcDbDwgFiler* filer, std::size_t& count)
{
  auto* memory = dynamic_cast<MemoryDwgFiler*>(filer);
  if (!memory)
    return false;
  const ItemStream& stream = memory->stream();
  count = stream.size() - stream.byteOffset(stream.position());
  return true;
}

}  // namespace plat
