#pragma once
// What the slab-and-carpets family shares between its two sources: the
// rectangles of the plan it places objects in, and the parts it adds once
// per drawing.
#include "building.h"

namespace building {

// A rectangle of the plan region, relative to the region's corner.
struct Rect {
  double x0, y0, x1, y1;
};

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
