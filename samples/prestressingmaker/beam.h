#pragma once
// The prestressed beam as the prestressing sample makes it, for the makers
// that draw it: an axis "P1" 20 m along x, a duct on a structural line 2 m
// below it and a tendon on a second structural line 1 m below the duct,
// referenced to it and marked for arrows at both ends. The network relates
// them through the module's kinds: the duct relative to the axis
// ("pt/erase_duct"), the tendon relative to the duct ("pt/erase_pt"), and a
// clone of the duct.
#include "ge/gevec3d.h"

class AcDbDatabase;

namespace prestressingsample {

// The beam with its duct at y = 0 from x = 0 to 20, moved by `offset`
// (metres; the database's lines linked to "VAVAZ").
bool addPrestressing(AcDbDatabase* db, const AcGeVector3d& offset);

}  // namespace prestressingsample
