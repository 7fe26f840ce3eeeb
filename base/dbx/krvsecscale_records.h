#pragma once
// Lookup records of the listed multiplier areas and secondary-scale regions,
// kept from one query to the next while their region does not change.
#include "KRV_CSScale.h"

#include "acarray.h"
#include "db/dbid.h"

#include <functional>
#include <vector>

namespace krv::base {

// The lists of the working drawing whose records are kept.
enum class ScaleList { kMultipliers, kSecondaryScales };

// The lookup records of the list's ids in list order, each as
// KRV_CSScale(id) makes it now. The record of a region is kept until the
// region changes; other objects (a viewport, a block reference: their box
// and scale follow objects beside them) and regions that cannot be opened
// are read again on every call. The answer holds until the next call.
const std::vector<KRV_CSScale>& scaleRecordsOf(const AcArray<AcDbObjectId>& ids, ScaleList which);

// Calls visit with those of the list's records (scaleRecordsOf's answer)
// whose box may hold the point, in list order, until visit answers false:
// the kept records whose box holds it, found in a tree of their boxes, and
// every record made again on each call. Each call costs about the records
// about the point, not the whole list.
void visitScaleRecordsAt(const AcArray<AcDbObjectId>& ids, ScaleList which, const AcGePoint3d& point,
                         const std::function<bool(const KRV_CSScale&)>& visit);

// Drops the kept record of the region: it was closed after a change, read,
// restored by an undo or its change was cancelled.
void forgetScaleRecord(const AcDbObjectId& id);

}  // namespace krv::base
