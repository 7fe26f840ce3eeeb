#pragma once
// What the slab-and-carpets family shares between its two sources: the
// rectangles of the plan it places objects in, and the parts it adds once
// per drawing.
#include "building.h"

class KRV_COMBRIX_Carpet;

namespace building {

// A rectangle of the plan region, relative to the region's corner.
struct Rect {
  double x0, y0, x1, y1;
};

// The bars of an additional laying over a field of the carpet's plane.
struct AdditionalBars {
  double diameter;
  Rect field;
};

// What a carpet's bars are laid from, in the carpet's plane (the definition
// line along x from 0 to width, rolled out along y over length).
struct CarpetBars {
  double width, length;
  double basicDiameter, basicSpacing;
  const Rect* hole;                  // cut out of the basic bars, or null
  const AdditionalBars* additional;  // or null
};

// Lays the bars into the carpet (not yet in the drawing): its realisation
// with their positions, the labels arranged, and the carpet's weight.
void layCarpetBars(KRV_COMBRIX_Carpet& carpet, const CarpetBars& bars);

// Says on stderr that `what` could not be made; false.
bool slabAndCarpetsFailed(const char* what);

// The drawing's carpet properties and the four addresses of the
// machine-control file, each held by its carrier in the named-object
// dictionary.
bool addCarpetSettings(Drawing& drawing);

// The layout "Lists": a viewport on the bay's plan, one with the production
// plan of the carpet kept under `carpetKey`, that carpet's steel list and
// the information block over it.
bool addListsLayout(Drawing& drawing, const Bay& bay, const wchar_t* carpetKey);

}  // namespace building
