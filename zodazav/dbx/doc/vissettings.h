#pragma once
// The display settings of a structural system: their defaults, the upgrade
// of a stored table by version, and record 10/100 that stores them.
#include "zodazav_export.h"

#include "visualization_settings.h"

namespace krv {
namespace serialization {
class BinaryInArchive;
class BinaryOutArchive;
}  // namespace serialization

namespace doc {

// Defaults of a new table (fresh) or the steps a table stored at `version`
// misses, then the sizes scaled by size 1.
ZODAZAV_EXPORT void initVisSettings(settings::Settings& table, Adesk::UInt32 version, bool fresh);
// The version read; 0 for a record of another format. A table stored at a
// newer version is left as it was.
ZODAZAV_EXPORT int loadVisSettings(settings::Settings& table, serialization::BinaryInArchive& in);
ZODAZAV_EXPORT void saveVisSettings(const settings::Settings& table, serialization::BinaryOutArchive& out);

}  // namespace doc
}  // namespace krv
