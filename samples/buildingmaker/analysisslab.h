#pragma once
// The slab model of the storey in the analysis region, beside the
// finite-element mesh (analysismodel.cpp).
#include "building.h"

namespace building {

// The slab between axes 3 and 5 over the storey's depth: a structural area
// bounded by four structural edges joined at the four structural points of
// its corners (columns above and below), a hole between axes 4 and 5 bounded
// by four edges on four points, and a NURBS structural edge arching over the
// slab between axes C and D. Each edge is carried by a plain polyline, the
// part the slab model shows. Numbers run from 100 times the bay's index up.
// False after a message on stderr when an object could not be made.
bool addSlabModel(Drawing& drawing, const Bay& bay);

}  // namespace building
