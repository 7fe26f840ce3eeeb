#pragma once
// Helpers shared by the load bases.
#include "db/dbid.h"

namespace krv {
namespace preproc {

// Operations kept only for their interface report their call: the debug
// assertion "false" with the message "DEACTIVATED".
void raiseDeactivated(const char* file, int line);

// The text style "Standard" of the working drawing; null when it has none.
// Failing table statuses go to the status assertion.
AcDbObjectId standardTextStyle(const char* file);

}  // namespace preproc
}  // namespace krv
