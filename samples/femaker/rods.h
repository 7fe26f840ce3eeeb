#pragma once
// The truss and the cable of krv_make_fe.
#include "db/dbid.h"

class AcDbDatabase;

namespace femaker {

// Truss 20 from the first node to the third (cross section 2, prestress
// 10.5) and cable 21 from the second to the fourth (cross section 3), both
// linked to their nodes.
bool addTrussAndCable(AcDbDatabase* db, const AcDbObjectId (&nodes)[4]);

}  // namespace femaker
