#pragma once
// The structural areas of the structural-element sample.
#include "db/dbid.h"

class AcDbDatabase;

namespace structuralsample {

// A plane slab, a patch, a polygon mesh and a loop on a NURBS surface.
bool addAreas(AcDbDatabase* db);
// Below them, areas in the roles the module's plugins give: an attribute
// area (group, thickness and meshing switched on, group 3, 0.25 thick), an
// opening and an area marked to be made planar. Added last, so that the
// objects before them keep their handles.
bool addRoleAreas(AcDbDatabase* db);
// A plane rectangular slab from (x0, y0) to (x1, y1) with area data and an
// edge-data record per edge; its id in `appended`.
bool addPlanarArea(AcDbDatabase* db, double x0, double y0, double x1, double y1,
                   AcDbObjectId* appended = nullptr);

}  // namespace structuralsample
