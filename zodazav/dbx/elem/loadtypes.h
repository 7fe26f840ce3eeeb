#pragma once
// Load-type codes and the small enumerations loads carry: whether a code is
// local, a moment or projected, and the project-database reference codes of
// free loads.
#include "zodazav_export.h"

namespace krv {
namespace elem {

// Point, line, area or volume load.
enum LoadDistribution : int { LD_POINT = 0, LD_LINE = 1, LD_AREA = 2, LD_VOLUME = 3 };
// The nature of a free load.
enum LoadNature : int { LN_POINT = 0, LN_LINE = 1, LN_AREA = 2, LN_VOLUME = 3 };
// The load class; the modules that create loads name its values. Class 3
// draws dashed.
enum LOAD_KIND : int { LOAD_KIND_DEFAULT = 1, LOAD_KIND_DASHED = 3 };
// The load-type category; carried and filed unchanged.
enum LoadTypeCategory : int { LTC_DEFAULT = 0 };

namespace FreeLoadProjection {
enum Type : int { NONE = 0 };
}

namespace FreeLoadReference {
// What a free load refers to: 100 to 107, 108 for anything else.
enum Type : int { FIRST = 100, LAST_SPECIFIC = 107, ANY = 108 };

// The type (108 for one outside 100..107) plus 10, 20 or 30 for a line, area
// or volume distribution.
ZODAZAV_EXPORT int toZtbCode(Type type, LoadDistribution distribution);
// The inverse: the code less the distribution's offset, 108 unless 100..107.
ZODAZAV_EXPORT Type fromZtbCode(int code, LoadDistribution distribution);
}  // namespace FreeLoadReference

ZODAZAV_EXPORT bool isLocal(int type);
ZODAZAV_EXPORT bool isMoment(int type);
ZODAZAV_EXPORT bool isProjected(int type);

// Types 51 to 56: the negated local axes, drawn green and scaled by 200.
inline bool isNegatedLocalType(int type) { return type >= 51 && type <= 56; }

}  // namespace elem
}  // namespace krv
