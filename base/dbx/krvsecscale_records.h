#pragma once
// Lookup records of the listed multiplier areas and secondary-scale regions,
// kept from one query to the next while their region does not change.
#include "KRV_CSScale.h"

#include "db/dbid.h"

namespace krv::base {

// The lookup record of the listed object, as KRV_CSScale(id) makes it. The
// record of a region is kept until the region changes; other objects (a
// viewport, a block reference: their box and scale follow objects beside
// them) and objects that cannot be opened are read again on every call.
KRV_CSScale scaleRecordOf(const AcDbObjectId& id);

// Drops the kept record of the region: it was closed after a change, read,
// restored by an undo or its change was cancelled.
void forgetScaleRecord(const AcDbObjectId& id);

}  // namespace krv::base
