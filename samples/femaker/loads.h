#pragma once
// The loads of krv_make_fe.
#include "db/dbid.h"

class AcDbDatabase;

namespace femaker {

// A node load across the third node, eccentric by half a unit, and a load
// on the quad with four values of its own, each attached to its element as
// the companion module attaches loads.
bool addLoads(AcDbDatabase* db, const AcDbObjectId (&nodes)[4]);

}  // namespace femaker
