// Mesh fields: object snaps (through the companion's mesh-field extension,
// else from what the field draws), the field's own end and perpendicular
// points, and the extents and intersections of what it draws.
#include "KRV_CAcMeshField.h"

#include "krvb_companion.h"
#include "krvb_perpfoot.h"

#include "KRV_CSimpleDocLockDBX.h"
#include "krv_basecheck.h"
#include "krvgeomqueries.h"

#include <cmath>
#include <vector>

using krv::base::guardCritical;

namespace {

// Goes to statusCheck together with a fixed number; the pair marks the place of a failed check, so
// keep each number unique when checks are added.
constexpr const char* kSrcMeshFieldFile = "meshflvrdbx";

// Each guarded override hands guardCritical its own flag, so what is recorded for one operation
// leaves the other three untouched.
bool g_osnapReported = false;
bool g_extentsReported = false;
bool g_intersectReported = false;
bool g_intersectPlaneReported = false;

}  // namespace

Acad::ErrorStatus KRV_CAcMeshField::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                                      const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                      const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                      AcDbIntArray& geomIds) const
{
  return guardCritical(g_osnapReported, [&]() {
    // Narrowed once here because both paths below are given the marker as an Int32; only its low
    // 32 bits go on.
    const Adesk::Int32 marker = static_cast<Adesk::Int32>(gsSelectionMark);
    // With an extension present its status is returned as it stands, and the field's own snap code
    // does not run.
    if (KRV_CMeshField2ARX* const ext = getProtExt())
      return ext->subGetOsnapPoints(this, osnapMode, marker, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
    assertReadEnabled();
    // A failing status goes to statusCheck and not to the caller; once the check returns, the
    // result is eOk with whatever points were appended.
    krv::base::statusCheck(krv_getOsnapPoints(this, osnapMode, marker, pickPoint, lastPoint, viewXform, snapPoints,
                                              geomIds, nullptr),
                           kSrcMeshFieldFile, 1753);
    return Acad::eOk;
  });
}

// Appends the far end first and the start second. A rectangular field takes them from its
// corrected corners: corner 1, at the end of the width, when m_SideView is not 0, otherwise corner
// 3, at the end of the length. Other fields use the first two polyline vertices.
Acad::ErrorStatus KRV_CAcMeshField::osnapEnd(AcGePoint3dArray& points) const
{
  if (m_Rectangular) {
    std::vector<AcGePoint3d> corners(4);
    getCornerPts(corners, 1, nullptr, 0);
    points.append(m_SideView != 0 ? corners[1] : corners[3]);
    points.append(corners[0]);
  } else {
    AcGePoint3d first, second;
    krv::base::statusCheck(getPointAt(0, first), kSrcMeshFieldFile, 1992);
    krv::base::statusCheck(getPointAt(1, second), kSrcMeshFieldFile, 1993);
    points.append(second);
    points.append(first);
  }
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CAcMeshField::osnapNode(AcGePoint3dArray& points) const
{
  // Views outside 0 to 2 add no node points, and that counts as success.
  if (m_MeshView < 0 || m_MeshView > 2) return Acad::eOk;
  for (const KRV_CMeshRow& row : m_MeshRowArray)
    krv::base::statusCheck(row.osnapNode(points), kSrcMeshFieldFile, 2024);
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CAcMeshField::osnapPerp(const AcGePoint3d& point, AcGePoint3dArray& points) const
{
  if (m_MeshView >= 0 && m_MeshView <= 2) {
    std::vector<AcGePoint3d> corners(4);
    getCornerPts(corners, 1, nullptr, 0);
    // The modulo closes the outline: for i = 3 the edge runs from corner 3 back to corner 0. In
    // the side view corners coincide, so krv_LotRX also receives edges of no length and the same
    // foot can be appended twice.
    for (int i = 0; i < 4; ++i) {
      AcGePoint3d foot;
      krv_LotRX(point, corners[i], corners[(i + 1) % 4], foot);
      points.append(foot);
    }
    if (m_MeshView == 2 && std::fabs(m_DistBothSides) > krv::reinf::GL_EPS) {
      // Shifts corners 0 and 1 in place to the second line of the side view, so it has to follow
      // the loop over the unshifted outline.
      bothSidesPts(corners);
      AcGePoint3d foot;
      krv_LotRX(point, corners[0], corners[1], foot);
      points.append(foot);
    }
  } else if (m_MeshView == KRV_CNBEnums::kMPOS) {
    points.append(m_PtInsert);
  }
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CAcMeshField::subGetGeomExtents(AcDbExtents& extents) const
{
  return guardCritical(g_extentsReported, [&]() {
    assertReadEnabled();
    // Held until the lambda returns, so the lock covers the whole extents query.
    const KRV_CSimpleDocLockDBX lock;
    return krv_getGeomExtents(this, extents, nullptr);
  });
}

Acad::ErrorStatus KRV_CAcMeshField::subIntersectWith(const AcDbEntity* other, AcDb::Intersect intType,
                                                     AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                                     Adesk::GsMarker otherGsMarker) const
{
  return guardCritical(g_intersectReported, [&]() {
    assertReadEnabled();
    // Taken after the read check and kept for the whole intersection call.
    const KRV_CSimpleDocLockDBX lock;
    return krv_intersectWith(this, other, intType, points, thisGsMarker, otherGsMarker, nullptr);
  });
}

Acad::ErrorStatus KRV_CAcMeshField::subIntersectWith(const AcDbEntity* other, AcDb::Intersect intType,
                                                     const AcGePlane& projPlane, AcGePoint3dArray& points,
                                                     Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const
{
  return guardCritical(g_intersectPlaneReported, [&]() {
    assertReadEnabled();
    const KRV_CSimpleDocLockDBX lock;
    // Calls the AcDbEntity version by name, passing over the one of AcDbPolyline, from which the
    // field also inherits.
    return AcDbEntity::subIntersectWith(other, intType, projPlane, points, thisGsMarker, otherGsMarker);
  });
}
