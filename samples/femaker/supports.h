#pragma once
// The spring, the kinematic constraint and the boundary of the
// finite-element sample, linked to its nodes.
#include "db/dbid.h"

#include <functional>

class AcDbEntity;

namespace femaker {

// Puts an entity into model space on the structural system's layer; its id.
using Append = std::function<bool(AcDbEntity* entity, AcDbObjectId* id)>;

// Spring 31 from node 1 to node 3 with a stiffness of 2500, the kinematic
// constraint 32 at node 2 alone, and boundary 33 along nodes 4, 3 and 2
// with a bedding of 100 at its start and 200 at its end, named "edge".
bool addSupports(const AcDbObjectId (&nodes)[4], const Append& append);

}  // namespace femaker
