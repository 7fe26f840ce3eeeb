#ifndef KRV_WIN_HANDLES_H
#define KRV_WIN_HANDLES_H
// Opaque Windows handle types for module instances and windows.
#include "win/windef.h"
#include "win/wintypes.h"
#endif
