#pragma once
// The beam element of the finite-element sample: its values and its
// cross-section stations.
#include "db/dbid.h"

class KRV_CBeam;

namespace femaker {

// Links the beam, open for write and in model space on the structural
// system's layer, from start to end and gives it cross sections 2 and 2,
// hinges and a work law at its start, an eccentric axis, stations at its
// ends and halfway (cross section 3 and a hinge there), no generated
// stations and its stations shown.
bool fillBeamElement(KRV_CBeam& beam, const AcDbObjectId& start, const AcDbObjectId& end);

}  // namespace femaker
