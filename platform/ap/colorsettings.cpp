#include "ap/colorsettings.h"

#include "ap/settings.h"

bool acedGetCurrentColors(AcColorSettings* pColorSettings)
{
  if (!pColorSettings) return false;
  *pColorSettings = plat::currentColors();
  return true;
}
