#pragma once
// The structural areas of the structural-element sample.
class AcDbDatabase;

namespace structuralsample {

// A plane slab, a patch, a polygon mesh and a loop on a NURBS surface.
bool addAreas(AcDbDatabase* db);

}  // namespace structuralsample
