#pragma once
// The annotation scales of a drawing as the level marks use them: by name
// and by unique identifier.
#include "acstring.h"

#include <cstdint>
#include <map>
#include <set>

class AcDbDatabase;

namespace krv {
namespace gm {

// Name -> identifier over the drawing's scales (a later scale of the same
// name wins).
std::map<AcString, std::int64_t> annoScaleIdsByName(AcDbDatabase* db);
// Identifier -> name.
std::map<std::int64_t, AcString> annoScaleNamesById(AcDbDatabase* db);
// Whether a scale of the drawing has an identifier of the set.
bool anyAnnoScaleIn(AcDbDatabase* db, const std::set<std::int64_t>& ids);

}  // namespace gm
}  // namespace krv
