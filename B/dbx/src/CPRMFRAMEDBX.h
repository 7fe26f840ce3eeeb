#pragma once
// Shared by the sources of detail frames and their layings: the source names
// their checks report and the in-a-block rule.
#include "KRV_CSimpleDocLockDBX.h"
#include "krv_basecheck.h"
#include "krv_dbhelpers.h"
#include "krvgeomqueries.h"

#include "db/dbentity.h"

#include "win/casefold.h"

class AcDbEntity;

namespace krv {
namespace reinf {

constexpr const char* kSrcCPRMFrame = "B/dbx/src/CPRMFRAMEDBX";
constexpr const char* kSrcCPRMLaying = "B/dbx/src/CPRMLAYINGDBX";

// 0 when the entity's owning block is "*Model_Space" or "*Paper_Space" in
// any letter case, 1 for any other block, `current` without an owner.
inline int cprmInABlock(const AcDbEntity* entity, int current)
{
  const wchar_t* name = krv_BlockTable(entity);
  if (!name) return current;
  return plat::compareNoCase(name, L"*Model_Space") == 0 || plat::compareNoCase(name, L"*Paper_Space") == 0 ? 0 : 1;
}

// The queries frames and layings answer from what they draw. While
// "3DORBIT" runs no extents are reported; while "TRIM" runs intersections
// with a projection plane give no points (the object is never a cutting
// edge).
inline Acad::ErrorStatus cprmGeomExtents(const AcDbEntity* entity, AcDbExtents& extents)
{
  if (krvGetCurrentCmd() == CString(L"3DORBIT")) return Acad::eOk;
  KRV_CSimpleDocLockDBX lock;
  return krv_getGeomExtents(entity, extents, nullptr);
}

inline Acad::ErrorStatus cprmOsnapPoints(const AcDbEntity* entity, AcDb::OsnapMode mode, Adesk::GsMarker gsMarker,
                                         const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                         const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                         AcDbIntArray& geomIds)
{
  KRV_CSimpleDocLockDBX lock;
  return krv_getOsnapPoints(entity, mode, static_cast<int>(gsMarker), pickPoint, lastPoint, viewXform, snapPoints,
                            geomIds, nullptr);
}

inline Acad::ErrorStatus cprmIntersectWith(const AcDbEntity* entity, const AcDbEntity* other, AcDb::Intersect type,
                                           AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                           Adesk::GsMarker otherGsMarker)
{
  KRV_CSimpleDocLockDBX lock;
  return krv_intersectWith(entity, other, type, points, thisGsMarker, otherGsMarker, nullptr);
}

// The projection-plane form: the host entity's own answer except while
// "TRIM" runs.
template <class Generic>
Acad::ErrorStatus cprmIntersectWithPlane(Generic&& generic)
{
  KRV_CSimpleDocLockDBX lock;
  if (krvGetCurrentCmd() == CString(L"TRIM")) return Acad::eNotApplicable;
  return generic();
}

}  // namespace reinf
}  // namespace krv

#define KRV_FRAME_CHECK(expr) ::krv::base::statusCheck((expr), ::krv::reinf::kSrcCPRMFrame, __LINE__)
#define KRV_LAYING_CHECK(expr) ::krv::base::statusCheck((expr), ::krv::reinf::kSrcCPRMLaying, __LINE__)
