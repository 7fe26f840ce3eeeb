// Looking at the byte block ahead of a filer's reader.
#include "filer/filerpeek.h"

#include "filer/memorydwgfiler.h"

#include "acstring.h"
#include "filer/dwgfiler.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <cwchar>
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

Acad::ErrorStatus readPointAsFiled(AcDbDwgFiler* filer, AcGePoint3d* point)
{
  // The item stream's own read, which takes the coordinates as they are.
  if (auto* memory = memoryFilerOf(filer))
    return memory->MemoryDwgFiler::readPoint3d(point);
  return filer->readPoint3d(point);
}

Adesk::Int64 itemsLeft(AcDbDwgFiler* filer)
{
  // Only a filer over an item stream knows its record's end; another is
  // not asked to seek (a module's buffer filer keeps no positions).
  auto* memory = memoryFilerOf(filer);
  if (memory == nullptr)
    return -1;
  const ItemStream& stream = memory->stream();
  const std::size_t count = stream.itemCount();
  return static_cast<Adesk::Int64>(count > stream.position() ? count - stream.position() : 0);
}

bool countFits(AcDbDwgFiler* filer, Adesk::Int64 count, Adesk::Int64 itemsEach)
{
  if (count < 0)
    return false;
  // Most counts a record files are 0: nothing to walk for them.
  if (count == 0 || itemsEach <= 0)
    return true;
  const Adesk::Int64 left = itemsLeft(filer);
  if (left < 0)
    return true;
  // Compared by division: no product of two counts from a file can overflow.
  return count <= left / itemsEach;
}

namespace {

// A read of the filer's items that leaves what it reads in place: false
// where the filer keeps none; else `status` the read's, the filer's status
// set as its own reads set it, and `failed` called where the read failed.
template <class Read, class Failed>
bool readInPlace(AcDbDwgFiler* filer, Acad::ErrorStatus& status, Read read, Failed failed)
{
  auto* memory = memoryFilerOf(filer);
  if (!memory)
    return false;
  status = Acad::eOk;
  if (read(memory->stream()) != ItemError::None) {
    failed();
    memory->setFilerStatus(Acad::eDwgObjectImproperlyRead);
    status = Acad::eDwgObjectImproperlyRead;
  }
  return true;
}

}  // namespace

bool readChunkInPlace(AcDbDwgFiler* filer, const std::uint8_t*& bytes, std::size_t& count, Acad::ErrorStatus& status)
{
  return readInPlace(
      filer, status, [&](ItemStream& stream) { return stream.getChunk(bytes, count); },
      [&] {
        bytes = nullptr;
        count = 0;
      });
}

namespace {

// The code units of the sound String item at the stream's position, with
// the item and its byte offset; false at any other item.
struct TextUnits {
  const std::uint8_t* units = nullptr;
  std::size_t count = 0, item = 0, at = 0;

  // On behind the item, where reading it leaves a reader.
  void pass(ItemStream& stream) const { stream.resume(item + 1, at + 1 + 4 + 2 * count); }
};

bool textUnitsAhead(ItemStream& stream, TextUnits& text)
{
  ItemTag tag;
  if (!stream.peekTag(tag) || tag != ItemTag::String || !stream.peekCount(text.count))
    return false;
  text.item = stream.position();
  text.at = stream.byteOffset(text.item);
  text.units = stream.data() + text.at + 1 + 4;
  return true;
}

}  // namespace

bool readAsciiString(AcDbDwgFiler* filer, std::string& text)
{
  auto* memory = memoryFilerOf(filer);
  if (!memory)
    return false;
  ItemStream& stream = memory->stream();
  TextUnits units;
  if (!textUnitsAhead(stream, units))
    return false;
  // ASCII: every unit's low byte under 0x80 and its high byte 0. Both loops
  // run over the whole text without a test per unit.
  const std::uint8_t* const in = units.units;
  const std::size_t count = units.count;
  std::uint8_t low = 0, high = 0;
  for (std::size_t i = 0; i < count; ++i) {
    low |= in[2 * i];
    high |= in[2 * i + 1];
  }
  if (low >= 0x80 || high != 0)
    return false;
  text.resize(count);
  char* const out = text.data();
  for (std::size_t i = 0; i < count; ++i)
    out[i] = static_cast<char>(in[2 * i]);
  // The text up to its first null.
  text.resize(std::strlen(text.c_str()));
  units.pass(stream);
  return true;
}

bool readBytesInPlace(AcDbDwgFiler* filer, std::size_t size, const std::uint8_t*& bytes, Acad::ErrorStatus& status)
{
  return readInPlace(
      filer, status, [&](ItemStream& stream) { return stream.getBytesInPlace(bytes, size); }, [&] { bytes = nullptr; });
}

namespace {

// A text without surrogates ahead in a memory filer's stream: its units
// given to `fill` (a pointer to their little-endian bytes and their count),
// the stream moved past it. False, reading nothing, for any other item, a
// text with surrogates or a filer that keeps no items.
template <typename Fill>
bool takeWideText(AcDbDwgFiler* filer, Fill&& fill)
{
  auto* memory = memoryFilerOf(filer);
  if (!memory)
    return false;
  ItemStream& stream = memory->stream();
  TextUnits units;
  if (!textUnitsAhead(stream, units) || unitsHoldSurrogate(units.units, units.count))
    return false;
  fill(units.units, units.count);
  units.pass(stream);
  return true;
}

// The units widened into `room`, which holds `count` characters.
void widen(const std::uint8_t* in, std::size_t count, wchar_t* room)
{
  for (std::size_t i = 0; i < count; ++i)
    room[i] = static_cast<wchar_t>(in[2 * i] | (in[2 * i + 1] << 8));
}

// The rest (and every failure) is read as readString reads it.
template <typename Text>
Acad::ErrorStatus readTextAsString(AcDbDwgFiler* filer, Text& text)
{
  if (filer == nullptr)
    return Acad::eNullPtr;
  AcString read;
  const Acad::ErrorStatus es = filer->readString(read);
  text = read.kwszPtr();
  return es;
}

}  // namespace

// A text is widened into the text's own room and ends at its first null.
Acad::ErrorStatus readText(AcDbDwgFiler* filer, CString& text)
{
  if (takeWideText(filer, [&](const std::uint8_t* in, std::size_t count) {
        wchar_t* const room = text.GetBufferSetLength(static_cast<int>(count));
        widen(in, count, room);
        text.ReleaseBuffer(static_cast<int>(std::wcslen(room)));
      }))
    return Acad::eOk;
  return readTextAsString(filer, text);
}

Acad::ErrorStatus readText(AcDbDwgFiler* filer, std::wstring& text)
{
  if (takeWideText(filer, [&](const std::uint8_t* in, std::size_t count) {
        text.resize(count);
        widen(in, count, text.data());
        text.resize(std::wcslen(text.c_str()));
      }))
    return Acad::eOk;
  return readTextAsString(filer, text);
}

}  // namespace plat
