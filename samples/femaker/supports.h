#pragma once
// The spring, the kinematic constraint and the boundary of the
// finite-element sample, linked to its nodes.
#include "db/dbid.h"

class KRV_CQuilmarBoundary;
class KRV_CQuilmarKinematicConstraint;
class KRV_CQuilmarSpring;

namespace femaker {

// Each element open for write and in model space on the structural system's
// layer. The spring runs from first to second with a stiffness of 2500;
// the constraint holds its node alone with factors 1; the boundary lies
// along the nodes in their order with a bedding of 100 at its start and 200
// at its end and the name "edge".
bool fillSpring(KRV_CQuilmarSpring& spring, const AcDbObjectId& first, const AcDbObjectId& second);
bool fillConstraint(KRV_CQuilmarKinematicConstraint& constraint, const AcDbObjectId& node);
bool fillBoundary(KRV_CQuilmarBoundary& boundary, const AcDbObjectId& first, const AcDbObjectId& second,
                  const AcDbObjectId& third);

}  // namespace femaker
