#pragma once
// The free loads of krv_make_structural.
class AcDbDatabase;

namespace krv::be {
class KRV_BEPoint;
}

namespace structuralsample {

// A free point load of 5 kN in load case 1 on the structural point at
// (10,0,0), and a volume load of 2 kN/m3 from the point at (0,6,0) along -X.
bool addFreeLoads(AcDbDatabase* db);

// A free point load of 5 kN in load case 1 at the point's position.
bool attachPointLoad(krv::be::KRV_BEPoint& point);

}  // namespace structuralsample
