#pragma once
// Status checks of host calls that report a mismatch as an assertion and
// leave it to the caller whether to go on.
#include "acadstrc.h"

namespace krv {
namespace arx {

// True when es equals es2. Otherwise raises the debug assertion "es == es2"
// with the caller's expression text, the host's texts of both statuses and
// the caller's file and line, and answers false.
bool checkErrorStatusEqual(Acad::ErrorStatus es, Acad::ErrorStatus es2, const char* expression, const char* file,
                           int line);

}  // namespace arx
}  // namespace krv
