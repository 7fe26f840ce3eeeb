#ifndef KRV_WIN_HANDLES_H
#define KRV_WIN_HANDLES_H
// Opaque Windows handle types for module instances and windows.
#include "win/windef.h"
struct HWND__;
typedef HWND__* HWND;
#endif
