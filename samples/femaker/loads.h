#pragma once
// The loads of krv_make_fe.
#include "db/dbid.h"

class AcDbDatabase;
class KRV_CQuilmarLoad;

namespace femaker {

// A node load across the node, eccentric by half a unit, and a load on the
// quad with four values of its own, each attached to its element as the
// companion module attaches loads.
bool addLoads(AcDbDatabase* db, const AcDbObjectId& node, const AcDbObjectId& quad);

// Appends the load to model space and attaches it to its owner; a load
// without owner is deleted.
bool addLoad(AcDbDatabase* db, KRV_CQuilmarLoad* load, const AcDbObjectId& owner);

}  // namespace femaker
