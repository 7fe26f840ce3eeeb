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
// one after the other): one item of the fields of such an object's record
// becomes an item of another kind, and the record's length follows. False,
// the bytes unchanged, for another version or a file with no such record.
bool swapBinaryItemKind(std::vector<std::uint8_t>& file, std::uint32_t seed);

// One handle of the fields of such a record (DXF text or a binary drawing
// of version 1) names the record's own object, or an object of another
// class than the one it named: what a program that mixes up its objects
// writes. False, the drawing unchanged, when no such record holds a handle.
bool swapDxfHandle(std::string& dxf, std::uint32_t seed);
bool swapBinaryHandle(std::vector<std::uint8_t>& file, std::uint32_t seed);

}  // namespace krvfuzz
