#pragma once
// The labels and the older-graph link of the building-axes sample.
#include "db/dbid.h"
#include "ge/gemat3d.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"

#include <string>

class AcDbDatabase;

// Where a point stands on its axis and how it is labelled.
struct PlacedLabel {
  std::wstring name;
  // The station and the transformation of the point's placement.
  double s = 0.0;
  AcGeMatrix3d xform;
  AcGeVector3d labelOffset;
  // The end of the label's leader.
  AcGePoint3d target;
};

// Labels the placed point with its name and a leader to the target, records
// the global graph on it, and links the primary axis to the point in that
// graph through the position of the point's placement.
bool addLabelsAndLink(AcDbDatabase* db, const AcDbObjectId& pointId, const AcDbObjectId& axisId,
                      const PlacedLabel& placed);
