#pragma once
// The steps of addAxesAndStructure, one source file each. Each answers
// false after one line on stderr naming what failed. The ids they keep in
// Drawing::named, per bay:
//   "grid"                the axis grid of the plan, "axis 6" its free axis;
//   "grid 1" .. "grid D"  the building-model axes of the model on those lines;
//   "geometry A" .. "geometry D"  the geometry axes under the beams A to D;
//   "column 1A" .. "column 5D"    the structural points at the intersections;
//   "beam 2"              the structural line that follows axis 2;
//   "slab"                the structural area of the storey.
#include "building.h"

namespace building {

// The length the building-model axes run past the grid at both ends.
constexpr double kAxisOverhang = 1.5;

// What exists once per drawing (bay 0): the drawing's units, metres, and
// the layers of the structural elements.
bool addStructureLayers(Drawing& drawing);
// Plan: the axis grid and its free axis.
bool addAxisGrid(Drawing& drawing, const Bay& bay);
// Model: building-model and geometry axes, geometry curves.
bool addModelAxes(Drawing& drawing, const Bay& bay);
// Model: beams, columns with supports, loads, the slab, the grouper, links.
bool addStructuralModel(Drawing& drawing, const Bay& bay);
// Model: the networks and the older link graph on axis 2; then axis 2
// moved by 0.5 m along x and its dependants checked to have followed.
bool addAxisFollowers(Drawing& drawing, const Bay& bay);

}  // namespace building
