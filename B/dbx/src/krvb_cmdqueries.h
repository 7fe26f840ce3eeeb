#pragma once
// How the module's entities answer the host's geometric queries while some
// host commands run: no extents during "3DORBIT", no intersections during
// "TRIM", and the closest-point query refused during "BREAK".
#include "win/cstring.h"

namespace krv {
namespace reinf {

// Whether the host command in progress is `command` (case-sensitive).
bool currentCommandIs(const wchar_t* command);

// Tells the user that "BREAK" cannot work on reinforcement objects, on the
// first, third, fifth ... call for the same flag; the caller keeps one flag
// per class and answers the query itself.
void tellBreakRefused(bool& toggle);

}  // namespace reinf
}  // namespace krv
