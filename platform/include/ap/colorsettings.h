#pragma once
#include "win/colorref.h"
#include "win/wintypes.h"

// The host's current colours as colour references (0x00BBGGRR), in the order
// the host keeps them: model background first, layout background second.
struct AcColorSettings {
  DWORD dwGfxModelBkColor;
  DWORD dwGfxLayoutBkColor;
  DWORD dwLayoutBkColor;
};

// Fills the settings from the platform's current colours (plat::currentColors);
// false for a null pointer.
bool acedGetCurrentColors(AcColorSettings* pColorSettings);
