#pragma once
// The spring, the kinematic constraint and the boundary of the
// finite-element sample, linked to their nodes.
#include "modelspace.h"

#include <vector>

namespace femaker {

// Spring `number` from the first node to the second with a stiffness of
// 2500.
bool addSpring(const Append& append, Adesk::UInt32 number, const AcDbObjectId& first, const AcDbObjectId& second);
// Kinematic constraint `number` at the node alone.
bool addConstraint(const Append& append, Adesk::UInt32 number, const AcDbObjectId& node);
// Boundary `number` along the nodes with a bedding of 100 at its start and
// 200 at its end, named "edge"; its id in boundaryId.
bool addBoundary(const Append& append, Adesk::UInt32 number, const std::vector<AcDbObjectId>& nodes,
                 AcDbObjectId* boundaryId);

}  // namespace femaker
