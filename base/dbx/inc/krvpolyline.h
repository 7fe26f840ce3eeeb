#pragma once
// Geometry helpers of the entities: the arbitrary x axis of a normal, a
// point at a fraction of an arc, area, perimeter and centroid of a polygon
// with arc segments, and the accessors of geometry element records.
#include "krvelem.h"
#include "krvibase_export.h"

#include "acarray.h"
#include "acadstrc.h"
#include "ge/gearc3d.h"
#include "ge/gemat3d.h"
#include "ge/geplane.h"
#include "ge/gepnt2d.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"

class AcDbPolyline;

// A polyline's vertices in space, where its segments start: the plane's
// matrix made once for the polyline.
class KRVIBASE_EXPORT krvSpaceVertices {
public:
  explicit krvSpaceVertices(const AcDbPolyline& pline);
  // Vertex index in space; the status of reading it (the plane's origin
  // where it cannot be read).
  Acad::ErrorStatus at(unsigned int index, AcGePoint3d& point) const;

private:
  const AcDbPolyline& m_pline;
  AcGeMatrix3d m_toWorld;  // made outside the world plane
  double m_elevation;
  bool m_world;  // the normal is the world's Z axis, the elevation finite
};

// The plane vertices of 3D points as krvAddVertexAt places them in a
// polyline that has vertices: in the plane through its start point, made
// once for the points placed while the start vertex stays.
class KRVIBASE_EXPORT krvStartPlane {
public:
  // The polyline has at least one vertex.
  explicit krvStartPlane(const AcDbPolyline& pline);
  AcGePoint2d vertex(const AcGePoint3d& point) const;

private:
  AcGePlane m_plane;
  AcGePoint2d m_origin;
};

// Adds a vertex given as a 3D point (projected into the polyline's plane);
// the first vertex also sets the elevation so that the plane passes through
// the point. The status of the host's vertex call.
KRVIBASE_EXPORT Acad::ErrorStatus krvAddVertexAt(AcDbPolyline& pline, unsigned int index, const AcGePoint3d& point,
                                                 double bulge, double startWidth, double endWidth);
// Moves a vertex to a 3D point projected into the polyline's plane.
KRVIBASE_EXPORT Acad::ErrorStatus krvSetPointAt(AcDbPolyline& pline, unsigned int index, const AcGePoint3d& point);
// 1 for a closed polyline of four straight edges with right angles.
KRVIBASE_EXPORT int krvIsItaRectangle(const AcDbPolyline& pline);
// Copies the source segment by segment (without per-vertex widths).
KRVIBASE_EXPORT Acad::ErrorStatus krv_copyPoly(const AcDbPolyline& source, AcDbPolyline& target);
// Makes target what krv_copyPoly(source, target) makes, its vertices taken
// as they stand from earlier, a copy krv_copyPoly made of source as source
// still is, instead of placed in space again. Where earlier does not hold
// a vertex for each of source's (or source has one vertex), target is
// copied from source.
KRVIBASE_EXPORT Acad::ErrorStatus krv_copyPolyAgain(const AcDbPolyline& source, const AcDbPolyline& earlier,
                                                    AcDbPolyline& target);
// A copy of source moved into the plane of reference, its first vertex on
// the reference's first vertex and its first edge along the reference's.
KRVIBASE_EXPORT Acad::ErrorStatus krv_moveIntoPoly(const AcDbPolyline& source, const AcDbPolyline& reference,
                                                   AcDbPolyline& target);
// 1 when the polylines have the same shape, optionally also reversed or
// mirrored. Segment tolerances beyond the given array keep the last one
// that applied.
KRVIBASE_EXPORT int krv_comparePoly(const AcDbPolyline& first, const AcDbPolyline& second, const double* tolerance,
                                    const AcArray<double>* segmentTolerances, const bool* tryReversed,
                                    const bool* tryMirrored);
// After vertex n of target was moved, turns the part on one side of it
// rigidly so that the angle at n stays as in reference.
KRVIBASE_EXPORT void krv_keepPolyAngles(const AcDbPolyline& reference, AcDbPolyline& target, int vertex,
                                        int towardsStart);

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
