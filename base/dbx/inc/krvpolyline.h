#pragma once
// Geometry helpers of the entities: the arbitrary x axis of a normal, a
// point at a fraction of an arc, area, perimeter and centroid of a polygon
// with arc segments, and the accessors of geometry element records.
#include "krvelem.h"
#include "krvibase_export.h"

#include "ge/gearc3d.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"

// The arbitrary x axis of a normal, normalised.
KRVIBASE_EXPORT AcGeVector3d krv_GetArbitraryXAxis(const AcGeVector3d& vecNormal);
// The start point turned about the normal through the centre by the given
// fraction of the arc's sweep; a sweep of pi or more is taken the short way.
KRVIBASE_EXPORT AcGePoint3d krv_PointOnArc(const AcGeCircArc3d& arc, double fraction);
// Area (positive counter-clockwise), perimeter and centroid of a polygon
// given as count + 1 triples (x, y, included angle of the segment to the
// next vertex); entry 0 is not read. 5100, or -5001 for fewer than two
// vertices.
KRVIBASE_EXPORT int krv_gl_area2(const double (*polygon)[3], int count, double* area, double* perimeter,
                                 double centroid[3]);

KRVIBASE_EXPORT void krv_el_apt(const ELEM* p_el, double point[3]);
KRVIBASE_EXPORT void krv_el_ept(const ELEM* p_el, double point[3]);
// Writes the centre of an arc or circle and answers 1; 0 for a line.
KRVIBASE_EXPORT int krv_el_mpt(const ELEM* p_el, double point[3]);
KRVIBASE_EXPORT double krv_el_bulge(const ELEM* p_el);
KRVIBASE_EXPORT double krv_el_radius(const ELEM* p_el);
KRVIBASE_EXPORT double krv_el_winkel(const ELEM* p_el);
KRVIBASE_EXPORT int krv_gl_gerade(const ELEM* p_el);
KRVIBASE_EXPORT int krv_gl_bogen(const ELEM* p_el);
KRVIBASE_EXPORT int krv_gl_kreis(const ELEM* p_el);
