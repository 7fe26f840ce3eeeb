#pragma once
// What a reader may learn of the value ahead before it reads it, so that a
// count read from a record is checked against the record before it sizes
// anything.
#include "krvexport.h"

#include "acadstrc.h"
#include "adesk.h"
#include "win/cstring.h"

#include <cstddef>
#include <cstdint>
#include <string>

class AcDbDwgFiler;
class AcGePoint3d;

namespace plat {

class MemoryDwgFiler;

// The filer as one that keeps its items in memory, else null. Readers hand
// one filer over for object after object: the cast is looked up once for
// each kind of filer in turn.
KRV_EXPORT MemoryDwgFiler* memoryFilerOf(AcDbDwgFiler* filer);

// The byte count of the byte block (writeBytes or writeBChunk) that the
// next read of the filer meets; 0 when the next value is no byte block or
// there is none. False when the filer cannot tell (it keeps no record of
// items).
KRV_EXPORT bool peekBytesLength(AcDbDwgFiler* filer, std::size_t& count);

// The byte count of the record's items after the filer's position, told
// without walking them: every item takes at least two bytes, so that a count
// of entries is bounded by it at once. False when the filer cannot tell.
KRV_EXPORT bool peekBytesLeft(AcDbDwgFiler* filer, std::size_t& count);

// The items of the record after the filer's position (its position kept),
// or -1 where the filer cannot tell (it keeps no items in memory).
KRV_EXPORT Adesk::Int64 itemsLeft(AcDbDwgFiler* filer);

// Whether `count` entries of at least `itemsEach` items each can still
// follow in the record: the check every reader makes of a count it has
// read before the count makes or sizes anything. A negative count never
// fits; a filer that cannot tell what is left takes any other count, its
// reader stopping at the first item that is not there. The filer's status
// is left as it is.
KRV_EXPORT bool countFits(AcDbDwgFiler* filer, Adesk::Int64 count, Adesk::Int64 itemsEach = 1);

// Reads the next value as readBChunk does, leaving its bytes where the
// filer keeps them (valid until the filer reads another record or writes):
// `bytes` and `count` (null and 0 where the read fails), `status` the
// read's status (the filer's set as readBChunk sets it). False, reading
// nothing, when the filer keeps no items: read the chunk with readBChunk.
KRV_EXPORT bool readChunkInPlace(AcDbDwgFiler* filer, const std::uint8_t*& bytes, std::size_t& count,
                                 Acad::ErrorStatus& status);

// Reads the next value as readBytes reads `size` bytes, leaving them where
// the filer keeps them (valid until the filer reads another record or
// writes): `bytes` (null where the read fails), `status` the read's status
// (the filer's set as readBytes sets it). False, reading nothing, when the
// filer keeps no items: read the bytes with readBytes.
KRV_EXPORT bool readBytesInPlace(AcDbDwgFiler* filer, std::size_t size, const std::uint8_t*& bytes,
                                 Acad::ErrorStatus& status);

// Reads the next value as readString does where it is a sound text of
// ASCII characters only, into `text` (keeping its room). False, reading
// nothing, when the filer keeps no items, the next value is no such text
// or the text holds other characters: read it with readString, which also
// fails where the value is none.
KRV_EXPORT bool readAsciiString(AcDbDwgFiler* filer, std::string& text);

// Reads the next value as readPoint3d does, but a point whose coordinates
// are not all finite is read as it stands where a file's filer would refuse
// it: for a reader whose drawing mends such a point once read.
KRV_EXPORT Acad::ErrorStatus readPointAsFiled(AcDbDwgFiler* filer, AcGePoint3d* point);

// Reads the next value as readString does, into `text`: the text up to its
// first null character, empty where the read fails (the filer's status set
// as readString sets it); answers the read's status. A text a filer keeps
// in memory goes from the record straight into the text's own room.
KRV_EXPORT Acad::ErrorStatus readText(AcDbDwgFiler* filer, CString& text);
KRV_EXPORT Acad::ErrorStatus readText(AcDbDwgFiler* filer, std::wstring& text);

}  // namespace plat
