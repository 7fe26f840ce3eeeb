#pragma once
// Status checks of host calls that report a mismatch as an assertion and
// leave it to the caller whether to go on.
#include "acadstrc.h"

namespace krv {
namespace arx {

// Raises the debug assertion "es == es2" for statuses that differ, with the
// caller's expression text, the host's texts of both statuses and the
// caller's file and line; answers false.
bool reportErrorStatusMismatch(Acad::ErrorStatus es, Acad::ErrorStatus es2, const char* expression, const char* file,
                               int line);

// True when es equals es2; otherwise reports the mismatch and answers false.
// Readers check every field they read: the check that holds costs a compare.
inline bool checkErrorStatusEqual(Acad::ErrorStatus es, Acad::ErrorStatus es2, const char* expression, const char* file,
                                  int line)
{
  return es == es2 || reportErrorStatusMismatch(es, es2, expression, file, line);
}

}  // namespace arx
}  // namespace krv
