#pragma once
// The scale and the axes of a position plan: drawing units per millimetre on
// paper, in a drawing or a layout viewport, and the coordinate system in
// which the position symbols lay out their texts.
#include "tekoral_export.h"

#include "db/dbid.h"
#include "ge/gemat3d.h"
#include "ge/gevec3d.h"

class AcDbDatabase;

TEKORAL_EXPORT double getmmScale(AcDbDatabase* db, const AcDbObjectId& viewportId);
// With a viewport while a layout is current, result is the viewport's UCS
// (unchanged when the id names no viewport).
TEKORAL_EXPORT void getMatSetup(const AcDbObjectId& viewportId, const AcGeVector3d& normal, AcGeMatrix3d& result);
