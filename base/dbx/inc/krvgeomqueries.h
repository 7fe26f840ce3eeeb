#pragma once
// Geometric answers of an entity taken from what it draws: the entity draws
// itself into a recording draw context, and the straight segments, circular
// arcs and points it drew answer as host lines and arcs. Entities call these
// from their getGeomExtents, getClosestPointTo, getOsnapPoints,
// intersectWith and getSubentPathsAtGsMarker.
#include "krvibase_export.h"

#include "acadstrc.h"
#include "db/dbdefs.h"
#include "db/dbentity.h"
#include "ge/gemat3d.h"
#include "ge/gepnt3d.h"
#include "gi/gidefs.h"

class AcDbExtents;
class AcDbFullSubentPath;
class AcDbPolyline;
class AcGiCommonDraw;
class KRV_CGiViewportDraw;
class KRV_CGiWorldDraw;

// Extends the extents by those of every segment, arc and point drawn.
KRVIBASE_EXPORT Acad::ErrorStatus krv_getGeomExtents(const AcDbEntity* pEnt, AcDbExtents& extents,
                                                     AcGiCommonDraw* pDraw);
// The nearest point on the segments and arcs drawn; left as it is when
// nothing was drawn.
KRVIBASE_EXPORT Acad::ErrorStatus krv_getClosestPointTo(const AcDbEntity* pEnt, const AcGePoint3d& givenPoint,
                                                        AcGePoint3d& pointOnCurve, int extend, AcGiCommonDraw* pDraw);
// The snap points of the segments and arcs drawn with that selection marker.
KRVIBASE_EXPORT Acad::ErrorStatus krv_getOsnapPoints(const AcDbEntity* pEnt, AcDb::OsnapMode osnapMode,
                                                     int gsSelectionMark, const AcGePoint3d& pickPoint,
                                                     const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewXform,
                                                     AcGePoint3dArray& snapPoints, AcDbIntArray& geomIds,
                                                     AcGiCommonDraw* pDraw);
// Intersections of the segments and arcs drawn with the other entity; a
// custom other entity is taken by what it draws as well.
KRVIBASE_EXPORT Acad::ErrorStatus krv_intersectWith(const AcDbEntity* pEnt, const AcDbEntity* pOther,
                                                    AcDb::Intersect intType, AcGePoint3dArray& points,
                                                    Adesk::Int64 thisGsMarker, Adesk::Int64 otherGsMarker,
                                                    AcGiCommonDraw* pDraw);
// The edge under the marker as a new two-vertex polyline (or a copy of a
// polyline entity) that the caller owns from then on; its sub-entity paths.
// Other sub-entity types answer eOk and leave everything as it is.
KRVIBASE_EXPORT Acad::ErrorStatus krv_GetSubentPathsAtGsMarker(const AcDbEntity* pEnt, AcDbPolyline*& pPline,
                                                               unsigned long type, int gsMark,
                                                               const AcGePoint3d& pickPoint,
                                                               const AcGeMatrix3d& viewXform, int& numPaths,
                                                               AcDbFullSubentPath*& subentPaths, int numInserts,
                                                               AcDbObjectId* entAndInsertStack, AcGiCommonDraw* pDraw);
// Lets the entity draw itself into the world recorder; when its world draw
// leaves the rest to viewports, into a viewport recorder as well (of the
// viewport pDraw draws, or without one of the current viewport), whose
// primitives join the world recorder's lists.
KRVIBASE_EXPORT void krv_recordDraw(const AcDbEntity* entity, KRV_CGiWorldDraw& world, AcGiRegenType regenType,
                                    Adesk::LongPtr marker, AcGiCommonDraw* pDraw);
// Appends what the viewport draw recorded to the world draw's lists.
KRVIBASE_EXPORT void krv_CopyLinesAndArcs(KRV_CGiWorldDraw& worldDraw, KRV_CGiViewportDraw& viewportDraw);
