#pragma once
// The moving load of krv_make_structural.
class AcDbDatabase;

namespace structuralsample {

// The structural line along x moves the free point load of the point at
// (10,0,0): the line carries the moving load (ten stations, load case step
// 1), the point its source. The copies exist only once recalculated.
bool addMovingLoad(AcDbDatabase* db);

}  // namespace structuralsample
