// Looking at the byte block ahead of a filer's reader.
#include "filer/filerpeek.h"

#include "filer/memorydwgfiler.h"

#include <cstddef>
#include <typeinfo>

namespace plat {

MemoryDwgFiler* memoryFilerOf(AcDbDwgFiler* filer)
{
  if (filer == nullptr)
    return nullptr;
  // The last kind of filer met and where its memory filer lies from it (a
  // kind's own: the same for every filer of it). A kind seen under another
  // type_info is cast again.
  thread_local const std::type_info* lastKind = nullptr;
  thread_local bool lastIsMemory = false;
  thread_local std::ptrdiff_t lastOffset = 0;
  const std::type_info& kind = typeid(*filer);
  if (&kind != lastKind) {
    auto* memory = dynamic_cast<MemoryDwgFiler*>(filer);
    lastKind = &kind;
    lastIsMemory = memory != nullptr;
    lastOffset = memory != nullptr ? reinterpret_cast<char*>(memory) - reinterpret_cast<char*>(filer) : 0;
    return memory;
  }
  return lastIsMemory ? reinterpret_cast<MemoryDwgFiler*>(reinterpret_cast<char*>(filer) + lastOffset) : nullptr;
}

bool peekBytesLength(AcDbDwgFiler* filer, std::size_t& count)
{
  auto* memory = memoryFilerOf(filer);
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
  auto* memory = memoryFilerOf(filer);
  if (!memory)
    return false;
  const ItemStream& stream = memory->stream();
  count = stream.size() - stream.byteOffset(stream.position());
  return true;
}

bool readChunkInPlace(AcDbDwgFiler* filer, const std::uint8_t*& bytes, std::size_t& count, Acad::ErrorStatus& status)
{
  auto* memory = memoryFilerOf(filer);
  if (!memory)
    return false;
  status = Acad::eOk;
  if (memory->stream().getChunk(bytes, count) != ItemError::None) {
    bytes = nullptr;
    count = 0;
    memory->setFilerStatus(Acad::eDwgObjectImproperlyRead);
    status = Acad::eDwgObjectImproperlyRead;
  }
  return true;
}

}  // namespace plat
