#pragma once
// The loads the structural sample adds to its elements.
#include "db/dbid.h"
#include "ge/gepnt3d.h"

class AcDbDatabase;

namespace structuralsample {

// After the points: an older point load on the point at (10, 0, 0).
bool addElementLoads(AcDbDatabase* db);

// An older point load of 5 kN (type 11, load case 1) at `at` on the point,
// which lists it in its element-load plugin.
bool addLegacyPointLoad(AcDbDatabase* db, const AcDbObjectId& pointId, const AcGePoint3d& at);

}  // namespace structuralsample
