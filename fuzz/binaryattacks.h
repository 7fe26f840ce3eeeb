#pragma once
// The attacks of attackmutator.h in a binary drawing of version 1 (the
// mutations hand later versions over laid out so, see binaryrecords.h):
// links, owners, counts, items and reals of the object records. Each is
// false, the drawing unchanged, where the drawing holds nothing it changes.
#include <cstdint>
#include <vector>

namespace krvfuzz {

// An entity's owner names an object that is no block record: a dictionary,
// a layout, a table or table record, another object, or a polyline.
bool foreignOwnerBinary(std::vector<std::uint8_t>& file, std::uint32_t seed);
// A dictionary's owner names one of its own entries.
bool ownershipBothWaysBinary(std::vector<std::uint8_t>& file, std::uint32_t seed);
// A link of a host record (an entity's layer, linetype or material, a
// text's style, a block reference's block, a layer's linetype, a dimension
// style's text style, a layout's or block record's link) names a block
// record, a linetype record, an entity or a handle the drawing lacks.
bool wrongKindLinkBinary(std::vector<std::uint8_t>& file, std::uint32_t seed);
// The owner of an object that is no entity names another object, a block
// record, an entity or a handle the drawing lacks; or (a third of the time)
// a hard-owner link of a module's record names an object another holds.
bool foreignObjectOwnerBinary(std::vector<std::uint8_t>& file, std::uint32_t seed);
// An entry of a host record's list (a table's records, a block record's
// entities, a polyline's or mesh's vertices, a block reference's
// attributes) names the list itself, a handle the drawing lacks, or
// another object: another list's member, one of its own, an object of
// another kind.
bool listEntryBinary(std::vector<std::uint8_t>& file, std::uint32_t seed);
// A count (a small integer of a module's record) raised past the items
// that follow it.
bool countPastItemsBinary(std::vector<std::uint8_t>& file, std::uint32_t seed);
// An item of a module's record after what every object files written
// twice, or left out.
bool duplicatedItemBinary(std::vector<std::uint8_t>& file, std::uint32_t seed);
bool missingItemBinary(std::vector<std::uint8_t>& file, std::uint32_t seed);
// A real (one coordinate of a point or vector) of any object record becomes
// finite and huge: 1e17 or 1e308, either sign.
bool hugeFiniteRealBinary(std::vector<std::uint8_t>& file, std::uint32_t seed);
// A real of any object record, a module's half of the time, becomes not a
// number, infinite, -1e308, 1e17 or the largest finite one.
bool edgeRealBinary(std::vector<std::uint8_t>& file, std::uint32_t seed);
// An integer item of any record, a module's half of the time, becomes one
// at the edge of its width, or, for a 32-bit one, one beyond 16 bits.
bool wideIntegerBinary(std::vector<std::uint8_t>& file, std::uint32_t seed);
// A class of the class table made of the other kind: its
// records entities where they were objects, or the reverse.
bool classKindBinary(std::vector<std::uint8_t>& file, std::uint32_t seed);

}  // namespace krvfuzz
