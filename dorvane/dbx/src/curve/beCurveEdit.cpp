// The structural line edited: grips and the reference grips of an area line,
// stretch points, the end-marker sub-entities, highlighting, transforms,
// identity hand-over and erasing.
#include "beArea.h"
#include "base/assertSources.h"
#include "beCurve.h"
#include "beElementLoads.h"
#include "beElementProperties.h"
#include "bePluginLinkElement.h"

#include "GripColors.h"
#include "GripManager.h"
#include "KRV_VUVTransactionManager.h"
#include "MovedElements.h"
#include "SmartAssert.h"
#include "krv_checkstatus.h"

#include "db/dbhostapp.h"
#include "db/dbsimple.h"

namespace {
constexpr const char* kSource = krv::be::source::kCurve;
}  // namespace

namespace krv {
namespace be {

namespace {

const char kElasticLinkId[] = "krv.se.element_to_element.1";
const char kConstraintLinkId[] = "krv.se.constraint_element.1";

// The coordinate system's marker is not among these two, so picking it yields no end-point
// sub-entity.
bool isEndMarker(Adesk::GsMarker marker)
{
  return marker == KRV_BECurve::s_startPointGsMarker || marker == KRV_BECurve::s_endPointGsMarker;
}

void drawReferenceGripIcon(krv::VectorIconDraw& iconDraw, AcDbGripOperations::DrawType drawType)
{
  krv::drawGripPointIcon_GripButton(iconDraw, drawType, krv::getReferenceGeometryGripPointColors());
}

}  // namespace

// The first link found decides: an elastic link of another type gives false without looking at a
// constraint link. A line link makes the line refuse grips and stretch points.
bool KRV_BECurve::hasLineToLineLink() const
{
  // An elastic link first, else a constraint link; both are element links.
  for (const char* id : {kElasticLinkId, kConstraintLinkId})
    if (const auto* link = dynamic_cast<const BEPlugin_ElementToElementLink*>(getFirstPlugin(id)))
      return link->getType() == BEPlugin_ElementToElementLink::kLineLink;
  return false;
}

Acad::ErrorStatus KRV_BECurve::subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize,
                                                const int gripSize, const AcGeVector3d& curViewDir,
                                                const int bitflags) const
{
  assertReadEnabled();
  if (!ms_protExt || hasLineToLineLink())
    return Acad::eNotApplicable;
  // The filter sits in a shared manager and captures this line. It has to be cleared before the
  // method returns, or later grip requests would run through a line that may be gone.
  krv::GripManager::instance().setFilter([this](const AcGePoint3d& p) { return filterGrip(p); });
  Acad::ErrorStatus es = Acad::eOk;
  // A line on an axis shows no grips, since its shape comes from the axis. The status stays eOk
  // and the filter is still cleared.
  if (m_refMode != REF_AXIS) {
    es = KRV_BESegmentedCurve::subGetGripPoints(grips, curViewUnitSize, gripSize, curViewDir, bitflags);
    krv::GripManager::ScopedCreator scope(objectId(), grips);
    triggerOnGetGrips(scope);
  }
  krv::GripManager::instance().clearFilter();
  return es;
}

// Adds the two end grips of an area line. They move the stored reference positions, not the
// segments themselves.
void KRV_BECurve::onGetGripPoints(krv::GripManager::ScopedCreator& creator) const
{
  if (!ms_protExt || m_refMode != REF_AREA)
    return;
  creator.createPointGrip(
      startPoint(),
      [](AcDbEntity* e, const AcDbObjectId& id, void* data, const AcGeVector3d& offset) {
        moveReferenceGrip(true, e, id, data, offset);
      },
      &drawReferenceGripIcon, L"Move start parameter/point");
  creator.createPointGrip(
      endPoint(),
      [](AcDbEntity* e, const AcDbObjectId& id, void* data, const AcGeVector3d& offset) {
        moveReferenceGrip(false, e, id, data, offset);
      },
      &drawReferenceGripIcon, L"Move end parameter/point");
}

// The dragged end is projected onto the area, converted to a contour position and stored. The
// setter then rebuilds the segments, so the end lands on the contour and not at the cursor.
void KRV_BECurve::moveReferenceGrip(bool start, AcDbEntity* entity, const AcDbObjectId&, void*,
                                    const AcGeVector3d& offset)
{
  KRV_BECurve* line = KRV_BECurve::cast(entity);
  if (!line) {
    KRV_REPORT_AT("elem", kSource, __LINE__).error("");
    return;
  }
  line->assertWriteEnabled();
  // The remembered-ends bit is cleared before the setter runs. Left set, the rebuild would
  // recompute both parameters from the old end points and lose the drag.
  line->m_refData.flags &= ~1u;
  KRV_VUVTransactionManager tm(acdbHostApplicationServices()->workingDatabase());
  const KRV_BEArea* area = line->acquireArea(tm);
  if (!area) {
    KRV_REPORT_AT("area", kSource, __LINE__).error("");
    return;
  }
  const AcGePoint3d target = (start ? line->startPoint() : line->endPoint()) + offset;
  AcGePoint3d closest;
  // Without a closest point the parameters and segments stay as they were.
  if (area->getClosestPointTo(target, closest, false) != Acad::eOk)
    return;
  double value = 0.0;
  // A position that cannot be determined becomes 0.0, where the second piece of a wrapped line
  // also begins.
  if (line->areaPositionAt(*area, closest, value) != Acad::eOk)
    value = 0.0;
  if (start)
    line->setRefParameter1(value);
  else
    line->setRefParameter2(value);
}

// The parent moves the grips. The line is then registered as moved whatever status comes back, and
// that status is returned.
Acad::ErrorStatus KRV_BECurve::subMoveGripPointsAt(const AcDbVoidPtrArray& appData, const AcGeVector3d& offset,
                                                   const int bitflags)
{
  assertWriteEnabled();
  const Acad::ErrorStatus es = KRV_BESegmentedCurve::subMoveGripPointsAt(appData, offset, bitflags);
  registerMoved();
  return es;
}

// Refuses on the same conditions as the grips, so a line-linked line cannot be stretched by a
// route its grips deny.
Acad::ErrorStatus KRV_BECurve::subGetStretchPoints(AcGePoint3dArray& points) const
{
  assertReadEnabled();
  if (!ms_protExt || hasLineToLineLink())
    return Acad::eNotApplicable;
  return KRV_BESegmentedCurve::subGetStretchPoints(points);
}

Acad::ErrorStatus KRV_BECurve::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  assertWriteEnabled();
  const Acad::ErrorStatus es = KRV_BESegmentedCurve::subMoveStretchPointsAt(indices, offset);
  registerMoved();
  return es;
}

Acad::ErrorStatus KRV_BECurve::subGetSubentPathsAtGsMarker(AcDb::SubentType type, Adesk::GsMarker gsMark,
                                                           const AcGePoint3d&, const AcGeMatrix3d&, int& numPaths,
                                                           AcDbFullSubentPath*& subentPaths, int numInserts,
                                                           AcDbObjectId* entAndInsertStack) const
{
  // Both outputs are emptied before the checks, so a caller sees no paths on an error return.
  numPaths = 0;
  subentPaths = nullptr;
  if (!hasGeneral())
    return Acad::eNotApplicable;
  if (type != AcDb::kVertexSubentType)
    return Acad::eWrongSubentityType;
  if (!isEndMarker(gsMark))
    return Acad::eInvalidInput;
  AcArray<AcDbObjectId> ids;
  // Inside block references the path takes the ids of the insert stack in the given order;
  // otherwise it holds only the line's own id.
  if (entAndInsertStack && numInserts > 0)
    for (int i = 0; i < numInserts; ++i)
      ids.append(entAndInsertStack[i]);
  else
    ids.append(objectId());
  // The host's convention makes the caller the owner of this array, which it frees with delete[].
  subentPaths = new AcDbFullSubentPath[1];
  // The marker itself serves as the sub-entity index, which lets subGetGsMarkersAtSubentPath
  // return the index directly and subSubentPtr compare it with the marker constants.
  subentPaths[0] = AcDbFullSubentPath(ids, AcDbSubentId(AcDb::kVertexSubentType, gsMark));
  numPaths = 1;
  return Acad::eOk;
}

Acad::ErrorStatus KRV_BECurve::subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                           AcGsMarkerArray& gsMarkers) const
{
  assertReadEnabled();
  if (!hasGeneral())
    return Acad::eNotApplicable;
  if (subPath.subentId().type() != AcDb::kVertexSubentType)
    return Acad::eWrongSubentityType;
  const Adesk::GsMarker index = subPath.subentId().index();
  if (isEndMarker(index)) {
    gsMarkers.append(index);
    return Acad::eOk;
  }
  KRV_ASSERT_AT(0, kSource, __LINE__).error("");
  return Acad::eInvalidIndex;
}

// Each call creates a new point outside the database, and the caller must delete it. Both the
// extension and general data are required.
AcDbEntity* KRV_BECurve::subSubentPtr(const AcDbFullSubentPath& path) const
{
  if (!ms_protExt || !hasGeneral())
    return nullptr;
  if (path.subentId().type() == AcDb::kVertexSubentType) {
    if (path.subentId().index() == s_startPointGsMarker)
      return new AcDbPoint(startPoint());
    if (path.subentId().index() == s_endPointGsMarker)
      return new AcDbPoint(endPoint());
  }
  KRV_ASSERT_AT(0, kSource, __LINE__).error("");
  return nullptr;
}

Acad::ErrorStatus KRV_BECurve::subHighlight(const AcDbFullSubentPath& path, const Adesk::Boolean highlightAll) const
{
  // Highlighting does not open the line for write; the property is kept only if the line is
  // already open that way. isDisplayCS reads it to show the local system of a highlighted line.
  if (isWriteEnabled())
    const_cast<KRV_BECurve*>(this)->setProperties().setValue<bool>(PropId_Highlighted, true);
  return KRV_BESegmentedCurve::subHighlight(path, highlightAll);
}

Acad::ErrorStatus KRV_BECurve::subUnhighlight(const AcDbFullSubentPath& path, const Adesk::Boolean highlightAll) const
{
  // The property is removed, not set to false, because readers take its absence as false.
  if (isWriteEnabled())
    const_cast<KRV_BECurve*>(this)->setProperties().remove(PropId_Highlighted);
  return KRV_BESegmentedCurve::subUnhighlight(path, highlightAll);
}

Acad::ErrorStatus KRV_BECurve::subTransformBy(const AcGeMatrix3d& xform)
{
  if (!ms_protExt)
    return Acad::eNotImplementedYet;
  assertWriteEnabled();
  // The hook receives the matrix by reference and may change it. Segments, normal and remembered
  // ends all use the adjusted matrix so they stay consistent, while the post hook gets the one
  // passed in.
  AcGeMatrix3d adjusted = xform;
  triggerOnPreTransform(adjusted);
  const Acad::ErrorStatus es = KRV_BESegmentedCurve::subTransformBy(adjusted);
  // A vector ignores the translation but takes on scaling: a scale of 2 would leave a length of 2,
  // so the normal is brought back to 1.
  m_normal.transformBy(adjusted).normalize();
  // The remembered ends must travel with the line, because the next area rebuild turns them into
  // contour positions.
  m_refData.startPoint.transformBy(adjusted);
  m_refData.endPoint.transformBy(adjusted);
  triggerOnPostTransform(xform);
  registerMoved();
  return es;
}

Acad::ErrorStatus KRV_BECurve::subHandOverTo(AcDbObject* newObject)
{
  if (!newObject)
    KRV_REPORT_AT("newObject", kSource, __LINE__).error("");
  const Acad::ErrorStatus es = KRV_BESegmentedCurve::subHandOverTo(newObject);
  if (!krv::arx::checkErrorStatusEqual(es, Acad::eOk, "es", kSource, __LINE__))
    return es;
  // The new object takes over this id, so the id is registered together with the new object's
  // class.
  if (AcDbDatabase* db = database(); db && !objectId().isNull() && newObject)
    krv::MovedElements::instance(db).add(objectId(), newObject->isA());
  // The cast gives null for a replacement of another class, which then gets neither the redraw
  // request nor the load notification.
  if (KRV_BECurve* line = KRV_BECurve::cast(newObject)) {
    line->recordGraphicsModified(true);
    BEPlugin_ElementLoads2::notifyOwnerChanged(*line);
  }
  // The cloned mark set by markAsCloned is dropped from this object once the hand-over has
  // succeeded.
  if (getProperties().getValueNotThrow<bool>(PropId_Cloned).value_or(false))
    setProperties().remove(PropId_Cloned);
  return Acad::eOk;
}

Acad::ErrorStatus KRV_BECurve::subErase(Adesk::Boolean erasing)
{
  if (!ms_protExt)
    return Acad::eNotImplementedYet;
  assertWriteEnabled();
  // The plugins are told before the parent changes the erased state. False means the line is being
  // restored, as in an undo.
  triggerOnErase(erasing != 0);
  return KRV_BESegmentedCurve::subErase(erasing);
}

Acad::ErrorStatus KRV_BECurve::subGetClassID(CLSID* clsid) const
{
  return ms_protExt ? ms_protExt->getClassID(clsid) : Acad::eNotApplicable;
}

}  // namespace be
}  // namespace krv
