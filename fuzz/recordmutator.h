#pragma once
// Mutations that hand a module's reader an item of the wrong kind, or a
// handle of the wrong object, where a field of its record stands: what a
// careless program writing a drawing would do, and what random byte changes
// seldom reach, since they break the file's framing first.
#include <cstdint>
#include <string>
#include <vector>

namespace krvfuzz {

// In DXF text: one group of a record of a module's class (a class the
// CLASSES section lists under a class name that is not the host's "AcDb…")
// becomes a group of another kind, a string, a real, a 16- or 32-bit
// integer, a flag or an object's handle, with a value that hurts (the
// limits of the kind, a tiny, huge or denormal real, the handle of some
// other object of the drawing). False, the text unchanged, when the text
// holds no such record.
bool swapDxfGroupKind(std::string& dxf, std::uint32_t seed);

// The same in a binary drawing of version 1 (the one whose records stand
// one after the other; mutations.h hands later versions over laid out so):
// one item of the fields of such an object's record becomes an item of
// another kind, and the record's length follows. False, the bytes
// unchanged, for another version or a file with no such record.
bool swapBinaryItemKind(std::vector<std::uint8_t>& file, std::uint32_t seed);

// One handle of the fields of such a record (DXF text or a binary drawing
// of version 1) names the record's own object, or an object of another
// class than the one it named: what a program that mixes up its objects
// writes. False, the drawing unchanged, when no such record holds a handle.
bool swapDxfHandle(std::string& dxf, std::uint32_t seed);
bool swapBinaryHandle(std::vector<std::uint8_t>& file, std::uint32_t seed);
// The same handle names an object the drawing does not hold: a handle the
// file lacks (the next one a reading gives out, or one far beyond) or, in
// the binary format half of the time, an erased object (one the file holds
// erased, else another module record erased for it).
bool absentHandleDxf(std::string& dxf, std::uint32_t seed);
bool absentHandleBinary(std::vector<std::uint8_t>& file, std::uint32_t seed);

}  // namespace krvfuzz

namespace krvfuzz {

// Values a record can hold but its readers must bound, where a module's
// record (DXF text, the binary record a DXF record carries, or a binary
// drawing of version 1) has them; each false, the drawing unchanged, when
// no such record holds such a value.
//
// A key of a property tree (a child record: Int8 'C', the key's UInt32
// length and its bytes) becomes a key of many dots, each dot a level more
// of the tree read.
bool dottedTreeKeyDxf(std::string& dxf, std::uint32_t seed);
bool dottedTreeKeyBinary(std::vector<std::uint8_t>& file, std::uint32_t seed);
// An integer (any of them may be a count) becomes the largest of its width:
// 2^31 - 1 for 32 bits, 32767 for 16.
bool hugeCountDxf(std::string& dxf, std::uint32_t seed);
bool hugeCountBinary(std::vector<std::uint8_t>& file, std::uint32_t seed);
// A real, or one coordinate of a point or vector, becomes infinite, not a
// number, subnormal or the largest finite one.
bool hostileRealDxf(std::string& dxf, std::uint32_t seed);
bool hostileRealBinary(std::vector<std::uint8_t>& file, std::uint32_t seed);

// Links that close a circle: two or three of those records, each naming the
// next (the last the first) in a handle group of one code (one item kind).
bool linkLoopDxf(std::string& dxf, std::uint32_t seed);
bool linkLoopBinary(std::vector<std::uint8_t>& file, std::uint32_t seed);
// One of those records names as its extension dictionary an object it does
// not own: a table, the named-object dictionary or another of the host's
// objects (a block, a layer, a layout).
bool foreignExtensionDictionaryDxf(std::string& dxf, std::uint32_t seed);
bool foreignExtensionDictionaryBinary(std::vector<std::uint8_t>& file, std::uint32_t seed);

}  // namespace krvfuzz
