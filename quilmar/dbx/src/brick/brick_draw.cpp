// Drawing, listing and editing the brick: its edges (and shell when hidden
// or shaded), corner grips and stretch points, transform, explode into its
// faces, and the geometric queries answered from what it draws.
#include "KRV_CWzqBric.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krvgeomqueries.h"

#include "ap/commandline.h"
#include "db/dbhostapp.h"
#include "db/dbsimple.h"
#include "ge/gemat3d.h"
#include "gi/gigeometry.h"
#include "gi/gitraits.h"
#include "gi/gidraw.h"

namespace {

constexpr const char* kSrc = "quilmar/dbx/src/brick/brick_draw";

}  // namespace

void KRV_CWzqBric::updateNodeOfCorner(int)
{
  krv::base::raiseAssert("pKnot", kSrc, __LINE__);
}

Adesk::Boolean KRV_CWzqBric::subWorldDraw(AcGiWorldDraw* worldDraw)
{
  static bool reported = false;
  try {
    AcDbEntity::subWorldDraw(worldDraw);
    if (worldDraw->regenAbort()) return Adesk::kTrue;
    const AcGiRegenType regen = worldDraw->regenType();
    if (regen == kAcGiHideOrShadeCommand || regen == kAcGiShadedDisplay)
      worldDraw->geometry().shell(NoOfCorners, m_cp.asArrayPtr(), 30, kFaceList, nullptr, nullptr, nullptr, nullptr,
                                  true);
    for (int k = 0; k < 12; ++k) {
      worldDraw->subEntityTraits().setSelectionMarker(k);
      const AcGePoint3d edge[2] = {m_cp[kEdges[k][0]], m_cp[kEdges[k][1]]};
      worldDraw->geometry().polyline(2, edge, nullptr, -1);
    }
  } catch (...) {
    krv::base::reportCriticalError(reported);
  }
  return Adesk::kTrue;
}

void KRV_CWzqBric::subList() const
{
  static bool reported = false;
  try {
    assertReadEnabled();
    AcDbEntity::subList();
    acutPrintf(L"%19sNumber %d; Material-Number %d\n", L"", m_nr, m_mat);
    for (int k = 0; k < NoOfCorners; ++k)
      acutPrintf(L"%19sPoint %d; Node Number %d\n%16sat point, X=%9.16q0 Y=%9.16q0 Z=%9.16q0\n", L"", k + 1,
                 m_cpn[k], L"", m_cp[k].x, m_cp[k].y, m_cp[k].z);
  } catch (...) {
    krv::base::reportCriticalError(reported);
  }
}

Acad::ErrorStatus KRV_CWzqBric::getClosestPointTo(const AcGePoint3d& point, AcGePoint3d& closest, bool extend) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, Acad::eNotApplicable, [&] {
    assertReadEnabled();
    return krv_getClosestPointTo(this, point, closest, extend ? 1 : 0, nullptr);
  });
}

Acad::ErrorStatus KRV_CWzqBric::subGetGeomExtents(AcDbExtents& extents) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, Acad::eNotApplicable, [&] {
    KRV_VUVTransactionManager scope(acdbHostApplicationServices()->workingDatabase());
    return krv_getGeomExtents(this, extents, nullptr);
  });
}

Acad::ErrorStatus KRV_CWzqBric::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                                  const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                  const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                  AcDbIntArray& geomIds) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, Acad::eNotApplicable, [&] {
    KRV_VUVTransactionManager scope(acdbHostApplicationServices()->workingDatabase());
    return krv_getOsnapPoints(this, osnapMode, static_cast<int>(gsSelectionMark), pickPoint, lastPoint, viewXform,
                              snapPoints, geomIds, nullptr);
  });
}

Acad::ErrorStatus KRV_CWzqBric::subIntersectWith(const AcDbEntity* other, AcDb::Intersect intType,
                                                 AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                                 Adesk::GsMarker otherGsMarker) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, Acad::eNotApplicable, [&] {
    KRV_VUVTransactionManager scope(acdbHostApplicationServices()->workingDatabase());
    return krv_intersectWith(this, other, intType, points, thisGsMarker, otherGsMarker, nullptr);
  });
}

Acad::ErrorStatus KRV_CWzqBric::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, Acad::eNotApplicable, [&] {
    for (int k = 0; k < NoOfCorners; ++k) gripPoints.append(m_cp[k]);
    return Acad::eOk;
  });
}

// Each index in turn: the corner moves, then its node would follow. An
// index that is no corner is reported and left out.
Acad::ErrorStatus KRV_CWzqBric::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, Acad::eNotApplicable, [&] {
    assertWriteEnabled();
    for (int i = 0; i < indices.length(); ++i) {
      const int k = indices[i];
      if (!validCorner(k)) continue;
      m_cp[k] += offset;
      updateNodeOfCorner(k);
    }
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CWzqBric::subGetStretchPoints(AcGePoint3dArray& stretchPoints) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, Acad::eNotApplicable, [&] {
    AcDbIntArray osnapModes;
    AcDbIntArray geomIds;
    return getGripPoints(stretchPoints, osnapModes, geomIds);
  });
}

Acad::ErrorStatus KRV_CWzqBric::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, Acad::eNotApplicable, [&] {
    assertWriteEnabled();
    return moveGripPointsAt(indices, offset);
  });
}

Acad::ErrorStatus KRV_CWzqBric::subTransformBy(const AcGeMatrix3d& matrix)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, Acad::eNotApplicable, [&] {
    assertWriteEnabled();
    for (int k = 0; k < NoOfCorners; ++k) {
      m_cp[k].transformBy(matrix);
      updateNodeOfCorner(k);
    }
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CWzqBric::subExplode(AcDbVoidPtrArray& entitySet) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, Acad::eNotApplicable, [&] {
    for (int f = 0; f < 6; ++f) {
      const Adesk::Int32* face = kFaceList + 5 * f + 1;
      entitySet.append(new AcDbFace(m_cp[face[0]], m_cp[face[1]], m_cp[face[2]], m_cp[face[3]]));
    }
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CWzqBric::subOpen(AcDb::OpenMode mode)
{
  return AcDbEntity::subOpen(mode);
}

Acad::ErrorStatus KRV_CWzqBric::subClose()
{
  return AcDbEntity::subClose();
}

Acad::ErrorStatus KRV_CWzqBric::audit(AcDbAuditInfo*)
{
  return Acad::eOk;
}
