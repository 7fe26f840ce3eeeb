#include "db/dbcurve.h"

// Exact spline forms of the standard curves.
Acad::ErrorStatus AcDbCurve::getSpline(AcDbSpline*&) const { return Acad::eNotImplementedYet; }
