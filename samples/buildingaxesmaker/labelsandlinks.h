#pragma once
// The labels and the older-graph link of the building-axes sample.
#include "db/dbid.h"

class AcDbDatabase;

// Labels the placed point "P1" with a leader down to (8, -3), records the
// global graph on it, and links the primary axis to the point in that graph
// through the position of the point's placement.
bool addLabelsAndLink(AcDbDatabase* db, const AcDbObjectId& pointId, const AcDbObjectId& axisId);
