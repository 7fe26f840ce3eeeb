#pragma once
// The sheet of the sample: a layout with two detail viewports onto the
// plan at other scales than the plan's, in which the bending-shape views
// place their labels differently.
#include "db/dbdatabase.h"

namespace sample {

// Viewports on an A3 sheet in millimetres onto the first bay's detail frame
// at 1:20 and its coupler bar at 1:10; every bending-shape view gets a
// label placement of its own in each.
void addDetailLayout(AcDbDatabase* db);

}  // namespace sample
