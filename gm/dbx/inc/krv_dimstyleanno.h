#pragma once
// Whether a drawing object (a dimension style) is marked annotative by the
// host's extended data of the application "AcadAnnotative".
#include "tekoral_export.h"

class AcDbObject;

TEKORAL_EXPORT bool krv_isDimStyleAnnotative(AcDbObject* object);
