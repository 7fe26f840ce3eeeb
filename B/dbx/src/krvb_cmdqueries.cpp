/*
 * Hands the host's geometric queries on an entity to the krv_ routines while a local lock object
 * lives, so the lock lasts until the caller's results are filled.
 */
#include "krvb_cmdqueries.h"

#include "krvb_resources.h"

#include "krv_dbhelpers.h"
#include "krvostream.h"

bool krv::reinf::currentCommandIs(const wchar_t* command) { return krvGetCurrentCmd().Compare(command) == 0; }

void krv::reinf::tellBreakRefused(bool& toggle)
{
  // The flag is read before it is flipped: starting from false, the first call tells and leaves
  // true, the second stays silent and leaves false.
  const bool tell = !toggle;
  toggle = !toggle;
  if (tell)
    krvBeep << krv_loadResString(kIdsNoBreak,
                                 L"Mit dem BRUCH Kommando k\u00f6nnen keine Bewehrungsobjekte bearbeitet werden")
            << kKrvWarning;
}

Acad::ErrorStatus krv::reinf::drawnExtents(const AcDbEntity* entity, AcDbExtents& extents)
{
  // Tested before the lock is made, so during the orbit no lock is taken and nothing is computed.
  if (currentCommandIs(L"3DORBIT")) return Acad::eOk;
  KRV_CSimpleDocLockDBX lock;
  return krv_getGeomExtents(entity, extents, nullptr);
}

Acad::ErrorStatus krv::reinf::drawnOsnapPoints(const AcDbEntity* entity, AcDb::OsnapMode mode,
                                               Adesk::GsMarker gsMarker, const AcGePoint3d& pickPoint,
                                               const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewXform,
                                               AcGePoint3dArray& snapPoints, AcDbIntArray& geomIds)
{
  KRV_CSimpleDocLockDBX lock;
  // The marker is narrowed to int for the routine, so it has to fit one.
  return krv_getOsnapPoints(entity, mode, static_cast<int>(gsMarker), pickPoint, lastPoint, viewXform, snapPoints,
                            geomIds, nullptr);
}

Acad::ErrorStatus krv::reinf::drawnIntersections(const AcDbEntity* entity, const AcDbEntity* other,
                                                 AcDb::Intersect type, AcGePoint3dArray& points,
                                                 Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker)
{
  KRV_CSimpleDocLockDBX lock;
  return krv_intersectWith(entity, other, type, points, thisGsMarker, otherGsMarker, nullptr);
}
