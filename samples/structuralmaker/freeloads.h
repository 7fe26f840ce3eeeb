#pragma once
// The free loads of krv_make_structural.
class AcDbDatabase;

namespace structuralsample {

// A free point load of 5 kN in load case 1 on the structural point at
// (10,0,0), and a volume load of 2 kN/m3 from the point at (0,6,0) along -X.
bool addFreeLoads(AcDbDatabase* db);

}  // namespace structuralsample
