#pragma once
// Grip colours by draw type, the two shared presets, and the push-button,
// menu and default grip icons, drawn in icon coordinates.
#include "geomExport.h"
#include "vector_icon_draw.h"

#include "db/dbgrip.h"

#include <map>

namespace krv {

struct KRVGEOM_EXPORT GripColors {
  std::map<AcDbGripOperations::DrawType, Adesk::UInt16> fill;
  std::map<AcDbGripOperations::DrawType, Adesk::UInt16> border;

  // Set the drawer's colour index for the draw type; nothing without an
  // entry.
  void setFillColor(VectorIconDraw& iconDraw, AcDbGripOperations::DrawType drawType) const;
  void setBorderColor(VectorIconDraw& iconDraw, AcDbGripOperations::DrawType drawType) const;
};

KRVGEOM_EXPORT const GripColors& getCustomGripPointColors();
KRVGEOM_EXPORT const GripColors& getReferenceGeometryGripPointColors();

KRVGEOM_EXPORT void drawGripPointIcon_GripButton(VectorIconDraw& iconDraw, AcDbGripOperations::DrawType drawType,
                                                 const GripColors& colours);
KRVGEOM_EXPORT void drawGripPointIcon_Menu(VectorIconDraw& iconDraw, AcDbGripOperations::DrawType drawType);
// The icon of grips without an icon function of their own.
void drawGripPointIcon_Default(VectorIconDraw& iconDraw, AcDbGripOperations::DrawType drawType);

}  // namespace krv
