// Editing the structural area: its grips (text attachment and surface
// points), the sub-entities behind its graphics markers, highlighting,
// transformation, cloning and erasing. Without the companion application an
// area offers no grips or sub-entities and refuses to be transformed,
// cloned or erased.
#include "beArea.h"
#include "beCurve.h"

#include "GripColors.h"
#include "GripManager.h"
#include "KRV_VUVTransactionManager.h"
#include "MovedElements.h"
#include "SmartAssert.h"
#include "doc.h"
#include "plugin_general.h"
#include "usesystem.h"

#include "dbextents.h"
#include "db/dbplat.h"
#include "db/dbsubeid.h"
#include "ge/genurbsf.h"

#include <boost/bind/bind.hpp>

#include <memory>

namespace krv {
namespace be {

namespace {

// Connects the area to the host's editing commands. Grips are created with callbacks that find the
// area again and change its text offset or one surface point. Graphics markers double as
// sub-entity indices, so a picked marker leads straight to a segment or to a structural curve made
// from an edge. Highlighting leaves a mark that the drawing reads after a regeneration.
// Transforming moves the local system, the outline and the surface data together, with plugin
// hooks before and after. Many of these operations first require that ms_protExt is set.
constexpr unsigned int kPropHighlighted = 1011;
constexpr unsigned int kPropModifiable = 30004;
const char* const kHighlightedKey = "is_highlighted";
// Plugins a structural curve taken out of an edge carries, in this order.
const char* const kEdgeCurvePluginIds[] = {"krv.se.general", "krv.se.line.beam", "krv.se.line.support"};

void raiseDebug(const char* expression, int line)
{
  KRV_REPORT_AT(expression, __FILE__, line).debug("");
}

void gripIcon(VectorIconDraw& draw, AcDbGripOperations::DrawType type)
{
  krv::drawGripPointIcon_GripButton(draw, type, krv::getReferenceGeometryGripPointColors());
}

void moveTextAttachment(AcDbEntity* entity, const AcDbObjectId&, void*, const AcGeVector3d& offset)
{
  KRV_BEArea* area = KRV_BEArea::cast(entity);
  if (!area) {
    raiseDebug("elem", __LINE__);
    return;
  }
  auto* general = area->getPlugin<krv::elem::Plugin_General>();
  if (!general) {
    raiseDebug("gen", __LINE__);
    return;
  }
  // The offset is added to the stored one, so successive moves accumulate. getCSOrigin includes
  // it, which lets the axes and this grip follow.
  general->setTextAttachmentOffset(general->getTextAttachmentOffset() + offset);
  area->recordGraphicsModified(true);
}

}  // namespace

void KRV_BEArea::moveSurfacePoint(std::size_t index, const AcGeVector3d& offset)
{
  krv::UseSystem sys(this);
  if (!sys)
    raiseDebug("sys", __LINE__);
  else if (sys->converter().toZtb(offset.length()) < 0.1 * sys->pointSize())
    return;
  assertWriteEnabled();
  // The index was fixed when the grip was made, and the array may be shorter by now.
  if (index >= static_cast<std::size_t>(m_curvedSurface.points.length()))
    return;
  m_curvedSurface.points[static_cast<int>(index)] += offset;
  // The outline is derived from the surface points and would otherwise stay at the old position.
  rebuildOutlineFromMesh();
  recordGraphicsModified(true);
}

Acad::ErrorStatus KRV_BEArea::subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize,
                                               const int gripSize, const AcGeVector3d& curViewDir,
                                               const int bitflags) const
{
  assertReadEnabled();
  if (!ms_protExt)
    return Acad::eNotImplementedYet;
  return KRV_BESegmentedCurve::subGetGripPoints(grips, curViewUnitSize, gripSize, curViewDir, bitflags);
}

void KRV_BEArea::onGetGripPoints(GripManager::ScopedCreator& scope) const
{
  if (!ms_protExt)
    return;
  if (getPlugin<krv::elem::Plugin_General>())
    if (const boost::optional<AcGePoint3d> origin = getCSOrigin())
      scope.createPointGrip(*origin, &moveTextAttachment, &gripIcon, L"Move text attachment vector");

  const std::size_t rows = completeMeshRows(), columns = m_curvedSurface.nSize;
  if (!m_curvedSurface.points.isEmpty())
    for (std::size_t i = 0; i < rows; ++i)
      for (std::size_t j = 0; j < columns; ++j) {
        // Points are stored row by row: with four columns, row 2 and column 1 give 2 * 4 + 1 = 9.
        const std::size_t index = i * columns + j;
        // The callback runs after this loop has ended, so it holds a copy of the index and takes
        // the area from its argument.
        const auto move = [index](AcDbEntity* entity, const AcDbObjectId&, void*, const AcGeVector3d& offset) {
          KRV_BEArea* area = KRV_BEArea::cast(entity);
          if (!area) {
            raiseDebug("elem", __LINE__);
            return;
          }
          area->moveSurfacePoint(index, offset);
        };
        scope.createPointGrip(m_curvedSurface.points[static_cast<int>(index)], move, &gripIcon,
                              L"Move surface grip point");
      }
  ms_protExt->appendGrips(this, scope);
}

Acad::ErrorStatus KRV_BEArea::subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                                  const int bitflags)
{
  assertWriteEnabled();
  // The mesh belongs to the shape before the move and is dropped, so that it is not drawn over the
  // new one.
  m_zendrixMesh.reset();
  return KRV_BESegmentedCurve::subMoveGripPointsAt(gripAppData, offset, bitflags);
}

void KRV_BEArea::subGripStatus(const AcDb::GripStat status)
{
  assertReadEnabled();
  KRV_BESegmentedCurve::subGripStatus(status);
}

// Always returns one path, whatever sub-entity type is asked for, with the marker itself as index.
// The array is allocated here and passes to the caller, who has to delete it.
Acad::ErrorStatus KRV_BEArea::subGetSubentPathsAtGsMarker(AcDb::SubentType, Adesk::GsMarker gsMark,
                                                          const AcGePoint3d&, const AcGeMatrix3d&, int& numPaths,
                                                          AcDbFullSubentPath*& subentPaths, int,
                                                          AcDbObjectId*) const
{
  assertReadEnabled();
  numPaths = 1;
  subentPaths = new AcDbFullSubentPath[1];
  subentPaths[0] = AcDbFullSubentPath(objectId(), AcDbSubentId(KRV_BEArea::desc(), gsMark));
  return Acad::eOk;
}

Acad::ErrorStatus KRV_BEArea::subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                          AcGsMarkerArray& gsMarkers) const
{
  assertReadEnabled();
  // The reverse of the path lookup above; since the index is the marker, no table is needed.
  gsMarkers.append(subPath.subentId().index());
  return Acad::eOk;
}

// Returns a new object that the caller owns, or null for a marker that is neither segment nor
// edge.
AcDbEntity* KRV_BEArea::subSubentPtr(const AcDbFullSubentPath& id) const
{
  if (!ms_protExt)
    return nullptr;
  assertReadEnabled();
  const Adesk::GsMarker k = id.subentId().index();
  const auto n = static_cast<Adesk::GsMarker>(getSegmentCount());
  // Segments take markers 2 to n + 1 and edges the next n. With four segments these are 2 to 5 and
  // 6 to 9, so marker 7 is edge 7 - 4 - 2 = 1. The body's marker 1 matches neither range.
  const bool segment = k >= 2 && k < n + 2;
  const bool edge = k >= n + 2 && k < 2 * n + 2;
  if (!segment && !edge)
    return nullptr;
  const auto index = static_cast<std::size_t>(segment ? k - 2 : k - n - 2);
  auto* seg = const_cast<KRV_BEArea*>(this)->getSegmentAtForWrite(index);
  if (!seg) {
    raiseDebug("seg", __LINE__);
    return nullptr;
  }
  // Set on the segment before it is cloned, so that the clone carries the area's layer.
  seg->setLayer(layerId(), true, false);
  if (segment)
    return seg->makeClone();

  auto curve = std::make_unique<KRV_BECurve>();
  // The curve receives a clone, because the segment itself stays with the area.
  curve->appendSegment(seg->makeClone(), KRV_SegmentedCurve::AF_SNAP_ENDPOINT | KRV_SegmentedCurve::AF_NOTIFY_CHANGE);
  for (const char* pluginId : kEdgeCurvePluginIds)
    if (!curve->getFirstPlugin(pluginId))
      if (boost::shared_ptr<IPlugin> plugin = krv::elem::ElementPluginRegistry::create(pluginId))
        curve->addPlugin(plugin);
  curve->setLayer(layerId());
  return curve.release();
}

Acad::ErrorStatus KRV_BEArea::subGetSubentClassId(const AcDbFullSubentPath& path, CLSID* clsId) const
{
  if (!ms_protExt)
    return Acad::eNotApplicable;
  return ms_protExt->getSubentClassId(this, path, clsId);
}

Acad::ErrorStatus KRV_BEArea::subGetSubentPathGeomExtents(const AcDbFullSubentPath& path, AcDbExtents& extents) const
{
  assertReadEnabled();
  // subentPtr hands over a new object that belongs to no database, so it must be freed here on
  // each way out.
  const std::unique_ptr<AcDbEntity> sub(subentPtr(path));
  if (!sub)
    return Acad::eInvalidInput;
  return sub->getGeomExtents(extents);
}

Acad::ErrorStatus KRV_BEArea::subGetGripPointsAtSubentPath(const AcDbFullSubentPath& subPath,
                                                           AcDbGripDataPtrArray& grips, const double curViewUnitSize,
                                                           const int gripSize, const AcGeVector3d& curViewDir,
                                                           const int bitflags) const
{
  if (!ms_protExt)
    return Acad::eNotImplementedYet;
  assertReadEnabled();
  const std::unique_ptr<AcDbEntity> sub(subentPtr(subPath));
  if (!sub)
    return Acad::eInvalidInput;
  GripManager::ScopedCreator scope(objectId(), grips);
  return sub->getGripPoints(grips, curViewUnitSize, gripSize, curViewDir, bitflags);
}

Acad::ErrorStatus KRV_BEArea::subMoveGripPointsAtSubentPaths(const AcDbFullSubentPathArray& subPaths,
                                                             const AcDbVoidPtrArray& gripAppData,
                                                             const AcGeVector3d& offset, const int bitflags)
{
  assertWriteEnabled();
  const auto n = static_cast<Adesk::GsMarker>(getSegmentCount());
  for (const AcDbFullSubentPath& path : subPaths) {
    const Adesk::GsMarker k = path.subentId().index();
    // Only segment markers can be moved; paths to the body or to an edge are passed over.
    if (k < 2 || k >= n + 2)
      continue;
    krv::geom::KRV_GeomCurve* seg = getSegmentAtForWrite(static_cast<std::size_t>(k - 2));
    if (!seg) {
      raiseDebug("seg", __LINE__);
      continue;
    }
    seg->moveGripPointsAt(gripAppData, offset, bitflags);
  }
  // One check after the loop covers all moved segments and brings the log and the validity up to
  // date.
  checkGeometry();
  return Acad::eInvalidInput;
}

Acad::ErrorStatus KRV_BEArea::subHighlight(const AcDbFullSubentPath& subId, const Adesk::Boolean highlightAll) const
{
  const AcArray<AcDbObjectId>& ids = subId.objectIds();
  // An empty path, or one holding just this object, means the area itself; a longer path leads
  // through other objects and sets no mark here.
  const bool itself = ids.isEmpty() || (ids.length() == 1 && ids[0] == objectId());
  if (itself) {
    auto* self = const_cast<KRV_BEArea*>(this);
    // The mark in the property tree needs no write access and is therefore set in either mode. The
    // stored property follows only when the area is open for write.
    self->properties(AcDb::kForRead).put(kHighlightedKey, boost::any(true));
    const AcDbObjectId id = objectId();
    // The drawing depends on the mark, so the area has to be regenerated for the highlight to
    // show.
    acdbQueueForRegen(&id, 1);
    if (isWriteEnabled())
      self->setProperties().setValue<bool>(kPropHighlighted, true);
  }
  return AcDbEntity::subHighlight(subId, highlightAll);
}

// Unlike highlighting, this does not look at the path, so a call for a sub-entity removes the
// area's mark too.
Acad::ErrorStatus KRV_BEArea::subUnhighlight(const AcDbFullSubentPath& subId, const Adesk::Boolean highlightAll) const
{
  auto* self = const_cast<KRV_BEArea*>(this);
  self->properties(AcDb::kForRead).erase(kHighlightedKey);
  const AcDbObjectId id = objectId();
  acdbQueueForRegen(&id, 1);
  if (isWriteEnabled())
    self->setProperties().remove(kPropHighlighted);
  return AcDbEntity::subUnhighlight(subId, highlightAll);
}

Acad::ErrorStatus KRV_BEArea::subTransformBy(const AcGeMatrix3d& xform)
{
  assertWriteEnabled();
  if (!ms_protExt)
    return Acad::eNotImplementedYet;
  AcGeMatrix3d m = xform;
  triggerOnPreTransform(m);
  // The new transformation stands on the left because it acts in world space, after the local
  // system. A translation by (5, 0, 0) shifts the origin by 5 and leaves the axes as they are.
  m_localXform = m * m_localXform;
  // The status is kept and returned at the end; the surface data and the hooks below are handled
  // even if it reports an error.
  const Acad::ErrorStatus es = KRV_BESegmentedCurve::subTransformBy(xform);
  const SurfaceType kind = getSurfaceType();
  if (kind == ST_POLYMESH && !m_curvedSurface.points.isEmpty()) {
    for (int i = 0; i < m_curvedSurface.points.length(); ++i)
      m_curvedSurface.points[i].transformBy(xform);
    // The outline is taken from the moved points, so that both match exactly.
    rebuildOutlineFromMesh();
  } else if (kind == ST_LOOP_ON_NURB_SURFACE && m_curvedSurface.nurbSurface) {
    m_curvedSurface.nurbSurface->transformBy(xform);
  }
  triggerOnPostTransform(m);
  // An area that is not in a database has no list of moved elements to join.
  if (AcDbDatabase* db = database())
    krv::MovedElements::instance(db).add(objectId(), isA());
  return es;
}

void KRV_BEArea::onPreTransform(AcGeMatrix3d&) {}

Acad::ErrorStatus KRV_BEArea::subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                           Adesk::Boolean isPrimary) const
{
  // Success with a null clone leaves the area out of the copy without failing the whole operation.
  // This is tested before ms_protExt, so such kinds give the same answer whether it is set or not.
  if (!canBeCloned(nullptr)) {
    clone = nullptr;
    return Acad::eOk;
  }
  if (!ms_protExt)
    return Acad::eNotImplementedYet;
  return KRV_BESegmentedCurve::subDeepClone(owner, clone, idMap, isPrimary);
}

Acad::ErrorStatus KRV_BEArea::subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                             Adesk::Boolean isPrimary) const
{
  if (!canBeCloned(nullptr)) {
    clone = nullptr;
    return Acad::eOk;
  }
  if (!ms_protExt)
    return Acad::eNotImplementedYet;
  return KRV_BESegmentedCurve::subWblockClone(owner, clone, idMap, isPrimary);
}

Acad::ErrorStatus KRV_BEArea::subErase(Adesk::Boolean erasing)
{
  // During undo and redo the write assertion is skipped; at other times the area must be open for
  // write.
  if (!KRV_VUVTransactionManager::getUndoRedoActive())
    acdb_assertWriteEnabled();
  if (!ms_protExt)
    return Acad::eNotImplementedYet;
  // The plugins are told before the base class changes the erased state. The flag is passed on
  // because the same call also restores an erased area.
  triggerOnErase(erasing);
  return KRV_BESegmentedCurve::subErase(erasing);
}

void KRV_BEArea::modified(const AcDbObject*) {}

// An area is modifiable unless its property says otherwise, except that an external surface is
// refused whatever the property holds.
bool KRV_BEArea::canBeModified() const
{
  if (!ms_protExt)
    return false;
  if (!getProperties().getValueNotThrow<bool>(kPropModifiable).value_or(true))
    return false;
  return getSurfaceType() != ST_EXTERNAL_SURFACE;
}

}  // namespace be
}  // namespace krv
