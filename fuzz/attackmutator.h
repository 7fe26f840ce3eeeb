#pragma once
// Mutations of the links, counts, reals and blocks of any record, host or
// module: what the attacks on the readers try. Each is false, the drawing
// unchanged, where the drawing holds nothing it changes. The DXF ones
// change DXF text (binaryattacks.h holds their binary forms); the block one
// a binary drawing of the current version.
#include <cstdint>
#include <string>
#include <vector>

namespace krvfuzz {

// An entity's owner group (330) names an object that is no block: a
// dictionary, a layout, a table or table record, another non-entity
// record, or a polyline.
bool foreignOwnerDxf(std::string& dxf, std::uint32_t seed);
// A block record's layout link (340) names a viewport or an entity of the
// block.
bool layoutLinkToEntityDxf(std::string& dxf, std::uint32_t seed);
// A link to a record of one class (a layer's or an entity's material, a
// dimension or multileader style's text style, a block record's layout, a
// dictionary's default or entry) names model space's block record, a
// linetype record, an entity or a handle the drawing lacks.
bool wrongKindLinkDxf(std::string& dxf, std::uint32_t seed);
// The owner group of an object of the OBJECTS section names another
// object, a block record, an entity or a handle the drawing lacks; or (a
// third of the time) an object a dictionary lists is listed by another
// dictionary too, half of the time naming that one its owner.
bool foreignObjectOwnerDxf(std::string& dxf, std::uint32_t seed);
// A table record's name (not a block record's) becomes that of another
// record of its table, in its letter case or the other, or (a third of the
// time, or where the table has no other) empty.
bool recordNameDxf(std::string& dxf, std::uint32_t seed);
// A table record (not a block record) moved among another table's records
// or first among the objects; its owner group kept, made to name another
// table, or dropped.
bool recordTableDxf(std::string& dxf, std::uint32_t seed);
// A record's frame damaged: a TABLE's count made no number or its subclass
// marker wrong, or (for any record) the "}" closing a section before its
// first subclass marker made to open another.
bool recordFrameDxf(std::string& dxf, std::uint32_t seed);
// An object's record moved among the entities, or an entity's (of the
// ENTITIES section) among the objects, half of the time each.
bool recordSectionDxf(std::string& dxf, std::uint32_t seed);
// A dictionary's owner group names one of its own entries, so that each
// claims the other.
bool ownershipBothWaysDxf(std::string& dxf, std::uint32_t seed);
// A count (a small integer of a module's record) raised past the items
// that follow it.
bool countPastItemsDxf(std::string& dxf, std::uint32_t seed);
// A group of a module's record after its subclass marker written twice, or
// left out.
bool duplicatedGroupDxf(std::string& dxf, std::uint32_t seed);
bool missingGroupDxf(std::string& dxf, std::uint32_t seed);
// A real of any record becomes finite and huge: 1e17 or 1e308, either sign.
bool hugeFiniteRealDxf(std::string& dxf, std::uint32_t seed);
// A real of any record but the header's, a module's half of the time,
// becomes not a number, infinite, -1e308, 1e17 or the largest finite one.
bool edgeRealDxf(std::string& dxf, std::uint32_t seed);
// An integer of any record but the header's, a module's half of the time,
// becomes one at the edge of its group's width or beyond it, or, for a
// 32-bit group, one beyond 16 bits.
bool wideIntegerDxf(std::string& dxf, std::uint32_t seed);
// A record block whose records are followed by a long run of zeros, its
// header stating the much larger unpacked size; a file of version 1 is
// made again in version 2 with its records in one block first.
bool largeUnpackBinary(std::vector<std::uint8_t>& file, std::uint32_t seed);

}  // namespace krvfuzz
