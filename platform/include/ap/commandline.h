#pragma once
#include "adesk.h"
#include "win/msvcformat.h"

#include <cstdarg>

// Prints on the host's command line: the text, formatted with the host's
// printf rules (win/msvcformat.h, %q0 included), goes to the message sink
// as kind CommandLine. Answers the number of characters printed. String
// classes may be passed directly, as on the host.
int acutPrintf(const ACHAR* format, ...);

namespace plat {
int commandLinePrintV(const ACHAR* format, va_list args);
int commandLinePrint(const ACHAR* format, ...);
}  // namespace plat

template <typename A, typename... More>
int acutPrintf(const ACHAR* format, const A& first, const More&... more)
{
  return plat::commandLinePrint(format, plat::msvc::vararg(first), plat::msvc::vararg(more)...);
}
