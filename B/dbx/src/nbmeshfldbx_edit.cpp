// Mesh fields under the host's editing commands: grips, stretches,
// transformations, explode and erase go to the companion application's
// mesh-field extension, cloning depends on its view-object extension; the
// sub-entity paths and markers of the field's edges and vertices, and the
// curve queries the field answers itself.
#include "KRV_CAcMeshField.h"

#include "companion_forward.h"
#include "krvb_cmdqueries.h"
#include "krvb_companion.h"

#include "KRV_CGripAppData.h"
#include "krv_basecheck.h"

#include "db/dbsubeid.h"
#include "ge/geplane.h"

using krv::base::guardCritical;

namespace {

constexpr int kBarExtractView = 4;
// The smallest distance the field answers along its outline.
constexpr double kMinDistAtParam = 0.00001;

// One flag for each guarded operation, so a failure reported for one does not use up the flag of
// another.
bool g_eraseReported = false;
bool g_explodeReported = false;
bool g_transformReported = false;
bool g_gripsReported = false;
bool g_gripMoveReported = false;
bool g_stretchReported = false;
bool g_stretchMoveReported = false;
bool g_deepCloneReported = false;
bool g_wblockCloneReported = false;
bool g_subentPathsReported = false;
bool g_markersReported = false;
bool g_planeReported = false;
bool g_distReported = false;

// Copies are made only while the companion's view-object extension is there.
bool cloningAllowed() { return krv::reinf::CompanionExtensions::viewObject != nullptr; }

}  // namespace

// The companion's extension decides when it is there. Without it, erasing is refused except in the
// bar-extract view. An exception counts as a refusal, so the field stays.
Acad::ErrorStatus KRV_CAcMeshField::subErase(Adesk::Boolean erasing)
{
  try {
    KRV_CMeshField2ARX* const ext = getProtExt();
    if (ext) return ext->subErase(this, erasing);
    // A field in the bar-extract view gives way to the barmark made of it.
    return m_MeshView == kBarExtractView ? Acad::eOk : Acad::eCannotBeErasedByCaller;
  } catch (...) {
    krv::base::reportCriticalError(g_eraseReported);
    return Acad::eCannotBeErasedByCaller;
  }
}

// Without the extension the command gets an error and entitySet is left untouched, so the field is
// not replaced by an empty set of parts.
Acad::ErrorStatus KRV_CAcMeshField::subExplode(AcDbVoidPtrArray& entitySet) const
{
  try {
    KRV_CMeshField2ARX* const ext = getProtExt();
    return ext ? ext->subExplode(this, entitySet) : Acad::eCannotExplodeEntity;
  } catch (...) {
    krv::base::reportCriticalError(g_explodeReported);
    return Acad::eCannotExplodeEntity;
  }
}

Acad::ErrorStatus KRV_CAcMeshField::subTransformBy(const AcGeMatrix3d& xform)
{
  return krv::reinf::companion::subTransformBy(this, xform, g_transformReported);
}

Acad::ErrorStatus KRV_CAcMeshField::subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize,
                                                     const int gripSize, const AcGeVector3d& curViewDir,
                                                     const int bitflags) const
{
  return krv::reinf::companion::subGetGripPoints(this, grips, curViewUnitSize, gripSize, curViewDir, bitflags,
                                                 g_gripsReported);
}

// This older form adds no points and reports success. The field's grips come from the form above
// that fills AcDbGripData.
Acad::ErrorStatus KRV_CAcMeshField::subGetGripPoints(AcGePoint3dArray&, AcDbIntArray&, AcDbIntArray&) const
{
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CAcMeshField::subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData,
                                                        const AcGeVector3d& offset, const int bitflags)
{
  return guardCritical(g_gripMoveReported, [&]() {
    // A zero offset changes nothing on an existing field and ends here. A new object goes on to
    // the extension even with a zero offset.
    if (!isNewObject() && offset.isZeroLength()) return Acad::eOk;
    KRV_CMeshField2ARX* const ext = getProtExt();
    // Without the extension the move is reported as done, but the field stays where it is.
    if (!ext) return Acad::eOk;
    AcDbIntArray indices;
    // The extension gets the grips in both forms, as plain indices taken from the application data
    // and as the data itself.
    krvCopyAppData2IntArray(gripAppData, indices);
    return ext->subMoveGripPointsAt(this, indices, offset, bitflags, gripAppData);
  });
}

// The stretch points are the grip points, so a stretch can reach whatever the grips can. The
// indices the host later passes to subMoveStretchPointsAt count in this same order.
Acad::ErrorStatus KRV_CAcMeshField::subGetStretchPoints(AcGePoint3dArray& stretchPoints) const
{
  return guardCritical(g_stretchReported, [&]() {
    AcDbGripDataPtrArray grips;
    // No view is involved in a stretch, so the view size, grip size and view direction are all
    // passed as zero.
    const Acad::ErrorStatus status = getGripPoints(grips, 0.0, 0, AcGeVector3d(0.0, 0.0, 0.0), 0);
    krvCopyGripData2PtArray(grips, stretchPoints);
    // getGripPoints hands over grip data made on the heap, and this method owns it. The points
    // have to be copied out before the data is deleted.
    for (AcDbGripData* grip : grips) delete grip;
    return status;
  });
}

Acad::ErrorStatus KRV_CAcMeshField::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  return guardCritical(g_stretchMoveReported, [&]() {
    assertWriteEnabled();
    // subMoveGripPointsAt expects application data, not indices, so the hull wraps them and that
    // method unwraps them again. The hull has to live until the call returns. Going that way also
    // gives stretches the same handling of a zero offset and of an absent extension.
    KRV_CGripAppDataHull hull;
    krvCopyIntArray2AppData(indices, hull);
    return subMoveGripPointsAt(hull, offset, 0);
  });
}

Acad::ErrorStatus KRV_CAcMeshField::subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                                 Adesk::Boolean isPrimary) const
{
  return guardCritical(g_deepCloneReported, [&]() {
    if (!cloningAllowed()) {
      assertReadEnabled();
      // Success with a null clone: the field is left out of the copy, and the host's command is
      // not made to fail because of it.
      clone = nullptr;
      return Acad::eOk;
    }
    // A grip stretch would copy the field instead of moving it.
    if (krv::reinf::currentCommandIs(L"GRIP_STRETCH")) return Acad::eNotApplicable;
    // Names AcDbObject directly, so the overrides of the polyline and entity classes in between
    // are passed over. subWblockClone does the same.
    return AcDbObject::subDeepClone(owner, clone, idMap, isPrimary);
  });
}

// Follows subDeepClone in leaving the field out when the extension is absent, but has no exception
// for a grip stretch.
Acad::ErrorStatus KRV_CAcMeshField::subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                                   Adesk::Boolean isPrimary) const
{
  return guardCritical(g_wblockCloneReported, [&]() {
    if (!cloningAllowed()) {
      assertReadEnabled();
      clone = nullptr;
      return Acad::eOk;
    }
    return AcDbObject::subWblockClone(owner, clone, idMap, isPrimary);
  });
}

// ---- sub-entities: edge k carries marker k + 1, vertex k marker k (the
// first vertex marker 1 as well).

Acad::ErrorStatus KRV_CAcMeshField::subGetSubentPathsAtGsMarker(AcDb::SubentType type, Adesk::GsMarker gsMark,
                                                                const AcGePoint3d&, const AcGeMatrix3d&,
                                                                int& numPaths, AcDbFullSubentPath*& subentPaths,
                                                                int, AcDbObjectId*) const
{
  return guardCritical(g_subentPathsReported, [&]() {
    assertReadEnabled();
    numPaths = 0;
    subentPaths = nullptr;
    // Marker 0 belongs to no edge or vertex, and taking 1 from it below would give the index -1.
    if (gsMark == 0) return Acad::eInvalidInput;
    if (type == AcDb::kEdgeSubentType) {
      numPaths = 1;
      subentPaths = new AcDbFullSubentPath[1];
      // Markers start at 1 and edge indices at 0: marker 3 is edge 2. subGetGsMarkersAtSubentPath
      // adds the 1 again, so a change to one side needs the same change to the other.
      subentPaths[0] = AcDbFullSubentPath(objectId(), AcDb::kEdgeSubentType, gsMark - 1);
    } else if (type == AcDb::kVertexSubentType) {
      numPaths = 2;
      subentPaths = new AcDbFullSubentPath[2];
      // A marker stands for a segment, so a vertex query names both its ends: marker 3 gives
      // vertices 2 and 3.
      subentPaths[0] = AcDbFullSubentPath(objectId(), AcDb::kVertexSubentType, gsMark - 1);
      subentPaths[1] = AcDbFullSubentPath(objectId(), AcDb::kVertexSubentType, gsMark);
    }
    return Acad::eNotApplicable;
  });
}

Acad::ErrorStatus KRV_CAcMeshField::subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                                AcGsMarkerArray& gsMarkers) const
{
  return guardCritical(g_markersReported, [&]() {
    const AcDbSubentId& id = subPath.subentId();
    if (id.type() == AcDb::kEdgeSubentType)
      gsMarkers.append(id.index() + 1);
    else if (id.type() == AcDb::kVertexSubentType)
      gsMarkers.append(id.index() == 0 ? 1 : id.index());
    // Sub-entities of other types add no marker and are not treated as an error.
    return Acad::eOk;
  });
}

AcDbEntity* KRV_CAcMeshField::subSubentPtr(const AcDbFullSubentPath& path) const
{
  // A rectangular field offers no sub-entity object; for the others the host's own handling
  // answers.
  if (m_Rectangular) return nullptr;
  return AcDbEntity::subSubentPtr(path);
}

// ---- curve queries

Adesk::Boolean KRV_CAcMeshField::isPlanar() const { return Adesk::kTrue; }

Acad::ErrorStatus KRV_CAcMeshField::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
  return guardCritical(g_planeReported, [&]() {
    // Only a field that is not rectangular takes its plane from the polyline. A rectangular one is
    // placed by its insertion point and normal.
    if (!m_Rectangular) return AcDbPolyline::getPlane(plane, planarity);
    plane.set(m_PtInsert, normal());
    planarity = AcDb::kPlanar;
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CAcMeshField::getDistAtParam(double param, double& dist) const
{
  return guardCritical(g_distReported, [&]() {
    const Acad::ErrorStatus status = AcDbPolyline::getDistAtParam(param, dist);
    // The start of the outline answers 0.00001 instead of 0, so callers do not get a zero or
    // negative distance, while a distance such as 12.5 passes unchanged. The polyline's status is
    // handed on as it is.
    if (dist < kMinDistAtParam) dist = kMinDistAtParam;
    return status;
  });
}

Acad::ErrorStatus KRV_CAcMeshField::getStartParam(double& param) const
{
  param = 0.0;
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CAcMeshField::getSpline(AcDbSpline*& /*spline*/) const { return Acad::eNotApplicable; }

// Both forms of extend report success and leave the outline as it was.
Acad::ErrorStatus KRV_CAcMeshField::extend(Adesk::Boolean /*extendStart*/, const AcGePoint3d& /*toPoint*/)
{
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CAcMeshField::extend(double /*newParam*/) { return Acad::eOk; }
