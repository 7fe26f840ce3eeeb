// Grip colours, colour presets and grip icons.
#include "GripColors.h"

namespace krv {

namespace {

// Draws grip icons from colour tables keyed by draw type. The presets are built once on first use
// and shared by reference; an icon function picks the colour first and then draws, since the
// colour is state of the drawer. A draw type without an entry leaves the drawer's current colour
// in force, so the shape still appears, in whatever colour was set before.
void setColour(const std::map<AcDbGripOperations::DrawType, Adesk::UInt16>& colours, VectorIconDraw& iconDraw,
               AcDbGripOperations::DrawType drawType)
{
  const auto it = colours.find(drawType);
  if (it != colours.end())
    iconDraw.colourIndex(it->second);
}

// The corners run round the unit square, so neighbours in the array share an edge; the outline
// loop below relies on that order.
const AcGePoint2d kSquare[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

}  // namespace

void GripColors::setFillColor(VectorIconDraw& iconDraw, AcDbGripOperations::DrawType drawType) const
{
  setColour(fill, iconDraw, drawType);
}

void GripColors::setBorderColor(VectorIconDraw& iconDraw, AcDbGripOperations::DrawType drawType) const
{
  setColour(border, iconDraw, drawType);
}

const GripColors& getCustomGripPointColors()
{
  // Built on the first call only; later calls return the same object, so the reference stays valid
  // until static destruction.
  static const GripColors colours = [] {
    GripColors c;
    // Only the warm state gets entries; for other draw types the setters change nothing.
    c.fill[AcDbGripOperations::kWarmGrip] = 4;
    c.border[AcDbGripOperations::kWarmGrip] = 8;
    return c;
  }();
  return colours;
}

const GripColors& getReferenceGeometryGripPointColors()
{
  static const GripColors colours = [] {
    GripColors c;
    c.fill[AcDbGripOperations::kWarmGrip] = 150;
    c.fill[AcDbGripOperations::kHotGrip] = 1;
    c.border[AcDbGripOperations::kWarmGrip] = 254;
    c.border[AcDbGripOperations::kHotGrip] = 254;
    return c;
  }();
  return colours;
}

void drawGripPointIcon_GripButton(VectorIconDraw& iconDraw, AcDbGripOperations::DrawType drawType,
                                  const GripColors& colours)
{
  colours.setFillColor(iconDraw, drawType);
  iconDraw.quad2d(kSquare[0], kSquare[1], kSquare[2], kSquare[3]);
  iconDraw.iconBackground(drawType);
}

void drawGripPointIcon_Menu(VectorIconDraw& iconDraw, AcDbGripOperations::DrawType)
{
  iconDraw.colour(Colours::Gray);
  iconDraw.quad2d({-0.3, 0.0}, {-0.18, 0.24}, {1.18, 0.24}, {1.3, 0.0});
  // The apex is passed twice, which collapses the quad to a triangle with its base at y 0.56 and
  // its tip at (0.5, 1.6).
  iconDraw.quad2d({-0.02, 0.56}, {0.5, 1.6}, {0.5, 1.6}, {1.02, 0.56});
}

void drawGripPointIcon_Default(VectorIconDraw& iconDraw, AcDbGripOperations::DrawType drawType)
{
  const GripColors& colours = getReferenceGeometryGripPointColors();
  colours.setFillColor(iconDraw, drawType);
  iconDraw.quad2d(kSquare[0], kSquare[1], kSquare[2], kSquare[3]);
  // The border follows the fill so that the outline is drawn over the square's edge.
  colours.setBorderColor(iconDraw, drawType);
  // The modulo closes the outline: i = 3 joins (0, 1) back to (0, 0).
  for (int i = 0; i < 4; ++i)
    iconDraw.line2d(kSquare[i], kSquare[(i + 1) % 4]);
}

}  // namespace krv
