/*
 * Packs three 8-bit channels into one value and extracts them again.
 */
#pragma once
// Colour references as the window system keeps them: 0x00BBGGRR.
#include "win/wintypes.h"

using COLORREF = DWORD;

#ifndef RGB
// The BYTE casts keep a channel out of its neighbours: 256 becomes 0. RGB(255, 128, 0) gives
// 0x000080FF.
#define RGB(r, g, b) \
  (static_cast<COLORREF>(static_cast<BYTE>(r) | (static_cast<DWORD>(static_cast<BYTE>(g)) << 8) | \
                         (static_cast<DWORD>(static_cast<BYTE>(b)) << 16)))
#define GetRValue(c) (static_cast<BYTE>((c) & 0xFF))
#define GetGValue(c) (static_cast<BYTE>(((c) >> 8) & 0xFF))
#define GetBValue(c) (static_cast<BYTE>(((c) >> 16) & 0xFF))
#endif
