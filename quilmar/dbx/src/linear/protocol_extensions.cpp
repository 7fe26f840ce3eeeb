// The protocol-extension interfaces the module declares for the companion
// application: only their destructors live here.
#include "KRV_CQuilmarLinearARX.h"
#include "KRV_CQuilmarSupportPE.h"

KRV_CQuilmarLinearARX::~KRV_CQuilmarLinearARX() = default;
KRV_CQuilmarTrussARX::~KRV_CQuilmarTrussARX() = default;
KRV_CQuilmarCableARX::~KRV_CQuilmarCableARX() = default;
KRV_CBeamARX::~KRV_CBeamARX() = default;
KRV_CQuilmarSpringPE::~KRV_CQuilmarSpringPE() = default;
KRV_CQuilmarBoundaryPE::~KRV_CQuilmarBoundaryPE() = default;
KRV_CQuilmarKinematicConstraintPE::~KRV_CQuilmarKinematicConstraintPE() = default;
