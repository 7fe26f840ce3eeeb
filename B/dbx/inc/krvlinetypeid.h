#pragma once
// The linetype id for a linetype name of the reinforcement styles.
#include "tekoralb_export.h"

#include "db/dbid.h"
#include "win/cstring.h"

class AcDbEntity;

// "_bylayer": the linetype of the entity's layer; "_byblock": the entity's
// own linetype; any other name: the linetype table entry of the working
// drawing. When none of these gives a valid id, the current linetype of the
// entity's drawing (of the working drawing without one).
TEKORALB_EXPORT AcDbObjectId krvGetLinetypeId(const AcDbEntity* entity, const CString& name);
