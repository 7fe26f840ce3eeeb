#pragma once
// Drawing units per metre of a drawing, conversion of lengths between metres
// and drawing units, and the user-level defaults of a new drawing kept in the
// registry. A null database means the working database.
#include "krvibase_export.h"

class AcDbDatabase;

// Drawing units per metre: from the insertion units; for a drawing without
// units from the companion application (which then sets the units) or the
// registry default.
KRVIBASE_EXPORT double krv_getScaleFacFromSetup(AcDbDatabase* db = nullptr);
// Metres to drawing units.
KRVIBASE_EXPORT double krv_scaleFacFromMeter(double value, AcDbDatabase* db = nullptr);
// Drawing units to metres.
KRVIBASE_EXPORT double krv_scaleFacToMeter(double value, AcDbDatabase* db = nullptr);

// "ModelMstb" (50.0 when missing) and "ScaleFacToMeter" (1.0 when missing).
KRVIBASE_EXPORT double krv_getDefaultModelScale();
KRVIBASE_EXPORT double krv_getDefaultScaleFacToMeter();
KRVIBASE_EXPORT void krv_setDefaultModelScale(double value);
KRVIBASE_EXPORT void krv_setDefaultScaleFacToMeter(double value);
