#pragma once
#include "win/windef.h"

// What GetObjectW writes for a brush: its style, its colour (0x00BBGGRR)
// and its hatch.
struct LOGBRUSH {
  UINT lbStyle;
  DWORD lbColor;
  ULONG_PTR lbHatch;
};
