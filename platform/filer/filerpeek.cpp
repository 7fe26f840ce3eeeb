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

bool readAsciiString(AcDbDwgFiler* filer, std::string& text)
{
  auto* memory = memoryFilerOf(filer);
  if (!memory)
    return false;
  ItemStream& stream = memory->stream();
  ItemTag tag;
  std::size_t count = 0;
  // A sound String item: its units lie behind its tag and its count.
  if (!stream.peekTag(tag) || tag != ItemTag::String || !stream.peekCount(count))
    return false;
  const std::size_t item = stream.position();
  const std::size_t at = stream.byteOffset(item);
  const std::uint8_t* units = stream.data() + at + 1 + 4;
  std::uint32_t bits = 0;
  for (std::size_t i = 0; i < count; ++i)
    bits |= static_cast<std::uint32_t>(units[2 * i]) | (static_cast<std::uint32_t>(units[2 * i + 1]) << 8);
  if (bits >= 0x80)
    return false;
  // A text ends at its first null character, as the strings readString
  // gives do.
  std::size_t length = 0;
  while (length < count && units[2 * length] != 0)
    ++length;
  text.resize(length);
  for (std::size_t i = 0; i < length; ++i)
    text[i] = static_cast<char>(units[2 * i]);
  // On behind the item, where reading it leaves a reader.
  stream.resume(item + 1, at + 1 + 4 + 2 * count);
  return true;
}

}  // namespace plat
