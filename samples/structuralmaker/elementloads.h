#pragma once
// The loads the structural sample adds to its elements.
class AcDbDatabase;

namespace structuralsample {

// After the points: an older point load on the point at (10, 0, 0).
bool addElementLoads(AcDbDatabase* db);

}  // namespace structuralsample
