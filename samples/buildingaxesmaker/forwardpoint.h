#pragma once
// The network of the building-axes sample.
#include "db/dbid.h"
#include "ge/gemat3d.h"

class AcDbDatabase;

// In the drawing's network: a forward-point action that hands the work
// plane of the placement of `placed` (cached as last seen) to the start of
// `follower`, as the point "start" and the transform "start_plane".
bool addForwardPoint(AcDbDatabase* db, const AcDbObjectId& placed, const AcDbObjectId& follower,
                     const AcGeMatrix3d& workPlane);
