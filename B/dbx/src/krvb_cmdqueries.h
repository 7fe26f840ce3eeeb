#pragma once
// How the module's entities answer the host's geometric queries from what
// they draw, and how some host commands change the answers: no extents
// during "3DORBIT", no intersections with a projection plane during "TRIM",
// and the closest-point query refused during "BREAK".
#include "KRV_CSimpleDocLockDBX.h"
#include "krvgeomqueries.h"

#include "db/dbentity.h"
#include "win/cstring.h"

namespace krv {
namespace reinf {

// Whether the host command in progress is `command` (case-sensitive).
bool currentCommandIs(const wchar_t* command);

// Tells the user that "BREAK" cannot work on reinforcement objects, on the
// first, third, fifth ... call for the same flag; the caller keeps one flag
// per class (or one for the module) and answers the query itself.
void tellBreakRefused(bool& toggle);

// The extents of what `entity` draws, under the document lock; while
// "3DORBIT" runs eOk with `extents` left as they are.
Acad::ErrorStatus drawnExtents(const AcDbEntity* entity, AcDbExtents& extents);

// The snap points of what `entity` draws, under the document lock.
Acad::ErrorStatus drawnOsnapPoints(const AcDbEntity* entity, AcDb::OsnapMode mode, Adesk::GsMarker gsMarker,
                                   const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                   const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                   AcDbIntArray& geomIds);

// The intersections of what `entity` draws with `other`, under the
// document lock.
Acad::ErrorStatus drawnIntersections(const AcDbEntity* entity, const AcDbEntity* other, AcDb::Intersect type,
                                     AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                     Adesk::GsMarker otherGsMarker);

// The projection-plane intersection: `generic()` (the host entity's own
// answer) under the document lock, except while "TRIM" runs: then
// eNotApplicable and no points, so the object is never a cutting edge.
template <class Generic>
Acad::ErrorStatus intersectUnlessTrim(Generic&& generic)
{
  KRV_CSimpleDocLockDBX lock;
  if (currentCommandIs(L"TRIM")) return Acad::eNotApplicable;
  return generic();
}

// The closest-point query: the point on what `entity` draws, except while
// "BREAK" runs: then the user is told (see tellBreakRefused with
// `breakToggle`), `startPoint(pointOnCurve)` sets the answer and the status
// is eNotApplicable.
template <class StartPoint>
Acad::ErrorStatus closestPointUnlessBreak(const AcDbEntity* entity, const AcGePoint3d& givenPoint,
                                          AcGePoint3d& pointOnCurve, Adesk::Boolean extend, bool& breakToggle,
                                          StartPoint&& startPoint)
{
  if (!currentCommandIs(L"BREAK")) return krv_getClosestPointTo(entity, givenPoint, pointOnCurve, extend, nullptr);
  tellBreakRefused(breakToggle);
  startPoint(pointOnCurve);
  return Acad::eNotApplicable;
}

}  // namespace reinf
}  // namespace krv
