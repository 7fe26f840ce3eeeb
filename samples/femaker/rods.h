#pragma once
// The truss and the cable of krv_make_fe.
#include "db/dbid.h"

#include <functional>

class AcDbEntity;

namespace femaker {

// Puts an entity into model space on the structural system's layer; its id.
using Append = std::function<bool(AcDbEntity* entity, AcDbObjectId* id)>;

// Truss 41 from the first node to the third (cross section 2, prestress
// 10.5) and cable 42 from the second to the fourth (cross section 3), both
// linked to their nodes.
bool addTrussAndCable(const AcDbObjectId (&nodes)[4], const Append& append);

}  // namespace femaker
