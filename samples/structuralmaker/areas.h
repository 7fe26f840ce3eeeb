#pragma once
// The structural areas of the structural-element sample.
#include "db/dbid.h"

class AcDbDatabase;

namespace structuralsample {

// A plane slab, a patch, a polygon mesh and a loop on a NURBS surface.
bool addAreas(AcDbDatabase* db);
// A plane rectangular slab from (x0, y0) to (x1, y1) with area data and an
// edge-data record per edge; its id in `appended`.
bool addPlanarArea(AcDbDatabase* db, double x0, double y0, double x1, double y1,
                   AcDbObjectId* appended = nullptr);

}  // namespace structuralsample
