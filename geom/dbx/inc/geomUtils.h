#pragma once
// Free geometry functions of the geometry module: tangents at the ends of a
// curve, host arcs from geometric arcs, offset arcs.
#include "geomExport.h"

#include "db/dbarc.h"
#include "ge/gearc3d.h"

namespace krv {

// Sets the host arc's centre, normal, radius and angles (measured from the
// arc's own reference direction for that normal) from the geometric arc.
KRVGEOM_EXPORT void to_arc(const AcGeCircArc3d& geArc, AcDbArc& arc);

namespace geom {

// Unit tangents at the start and at the end of the curve; where the
// derivative fails at the end parameter it is taken a step inside.
KRVGEOM_EXPORT AcGeVector3d getStartTangent(const AcDbCurve& crv);
KRVGEOM_EXPORT AcGeVector3d getEndTangent(const AcDbCurve& crv);

// A new arc (owned by the caller) with the arc's normal, centre and angles
// and the radius grown by offset; eInvalidInput for a zero plane normal.
KRVGEOM_EXPORT Acad::ErrorStatus getOffsetArcGivenPlaneNormal(const AcDbArc& arc, const AcGeVector3d& normal,
                                                              double offset, AcDbArc*& result);

}  // namespace geom
}  // namespace krv
