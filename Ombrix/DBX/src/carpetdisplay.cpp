// The carpet on screen and under the host's edits: visibility per viewport
// record, drawing in two passes, extents, grips and stretch points,
// transformation, listing, explode, erase, deep clone and the class id.
#include "KRV_COMBRIX_ARX_Interface.h"
#include "KRV_COMBRIX_AreaSpec.h"
#include "KRV_COMBRIX_Carpet.h"
#include "KRV_COMBRIX_Properties.h"
#include "KRV_COMBRIX_SteelList.h"
#include "om_filing.h"
#include "om_module.h"
#include "ombrix_com.h"

#include "KRV_CDrawScaler.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krvvpdraw.h"

#include "db/dbopen.h"
#include "db/dbviewport.h"
#include "dbextents.h"
#include "gi/gicontext.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/gitraits.h"
#include "win/messagebox.h"
#include "win/resources.h"

#include <cmath>

namespace {
constexpr const char* kSrc = "Carpet";
// One flag for each kind of host callback, handed to the error helpers below. They are file-level,
// so all carpets share them: an error in one carpet's drawing and one in another's use the same
// flag.
bool g_reportedDraw = false, g_reportedList = false, g_reportedGrips = false, g_reportedMoveGrips = false,
     g_reportedStretch = false, g_reportedMoveStretch = false, g_reportedExplode = false, g_reportedClone = false;

// Gives the null id when no interface object is registered. The callers carry on with it: showMe
// looks up the definition for that id, and viewportScaleOf uses its fixed scale.
AcDbObjectId currentViewport()
{
  KRV_COMBRIX_ARX_Interface* bridge = KRV_COMBRIX_ARX_Interface::instance();
  return bridge ? bridge->currentViewport() : AcDbObjectId();
}

// A reported scale of 20 becomes 20 / 1000 = 0.02, which is also the value used without a valid
// viewport. Extents, grips and stretch points all take their scale from here and so agree with one
// another.
double viewportScaleOf(AcDbObjectId viewport)
{
  return viewport.isValid() ? krvGetViewportScale(viewport) / 1000.0 : 0.02;
}
}  // namespace

// Decides whether the carpet is visible under a plan record, and may rewrite that record. Callers
// have to go on with the record they passed in, since isProductionPlanOnly and the part drawings
// read it afterwards.
bool KRV_COMBRIX_Carpet::showMe(Def& record) const
{
  // An automatically laid carpet is shown whatever the filters say, and the record is switched to
  // the check plan alone. The parts then draw it as a check plan even in a viewport set up for
  // production or laying.
  if (m_automaticLaying) {
    record.m_checkPlan = 1;
    record.m_productionPlan = 0;
    record.m_layingPlan = 0;
    return true;
  }
  const KRV_COMBRIX_CarpetName* name = m_definition.getCarpetName();
  bool shown = name ? name->showThisCarpet(record) : true;
  // Layer and direction are filtered independently. With m_upperLayer off, a carpet on the upper
  // layer is hidden, whichever direction it runs in.
  if (!record.m_lowerLayer && m_onLowerLayer) shown = false;
  if (!record.m_upperLayer && !m_onLowerLayer) shown = false;
  if (!record.m_etaDirection && !m_inXsiDirection) shown = false;
  if (!record.m_xsiDirection && m_inXsiDirection) shown = false;
  // With m_allCarpets off and ids listed, the list alone decides and the result of the filters
  // above is not used. An empty list counts as no restriction by id.
  if (record.m_allCarpets || record.m_carpetIds.empty()) return shown;
  // A carpet outside the database, such as a copy being dragged, has no id of its own. It is
  // looked up under m_originalId, so that it shows wherever its original does.
  const AcDbObjectId id = objectId().isNull() ? m_originalId : objectId();
  return record.m_carpetIds.count(id) != 0;
}

// Fills record with the definition of the viewport before asking the other overload. The
// transaction manager has to exist before the lookup and lives until the return.
bool KRV_COMBRIX_Carpet::showMe(AcDbObjectId viewport, Def& record) const
{
  KRV_VUVTransactionManager transactions(acdbHostApplicationServices()->workingDatabase(), false);
  record = KRV_COMBRIX_PaperSpaceDefinition::instance().getDefForId(viewport);
  return showMe(record);
}

// The matrix for production plans. It ignores where the carpet lies and how it is turned, and
// takes from m_coordSystem only whether its z axis points down.
AcGeMatrix3d KRV_COMBRIX_Carpet::planMatrix(bool forDrawing) const
{
  AcGeMatrix3d s = AcGeMatrix3d::scaling(KRV_COMBRIX_Properties::instance().scale());
  AcGePoint3d origin;
  AcGeVector3d x, y, z;
  m_coordSystem.getCoordSystem(origin, x, y, z);
  if (z.dotProduct(AcGeVector3d::kZAxis) < 0) {
    // With z pointing down, x is negated so that the plan shows the carpet from its own side.
    // Drawing negates z as well, which makes this a half turn about y and not a reflection. At
    // scale 1 the point (2, 3, 1) goes to (-2, 3, -1) for drawing and to (-2, 3, 1) for extents
    // and grips.
    AcGeMatrix3d mirror;
    mirror.setCoordSystem(AcGePoint3d::kOrigin, -AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                          forDrawing ? -AcGeVector3d::kZAxis : AcGeVector3d::kZAxis);
    s = s * mirror;
  }
  return s;
}

// Returning false makes the host call subViewportDraw for each viewport. That is needed because
// visibility, scale and twist differ from one viewport to the next.
Adesk::Boolean KRV_COMBRIX_Carpet::subWorldDraw(AcGiWorldDraw*) { return Adesk::kFalse; }

// Nothing may be thrown into the host's drawing loop, so errors end in the report below.
void KRV_COMBRIX_Carpet::subViewportDraw(AcGiViewportDraw* draw)
{
  try {
    { KRV_CDrawScaler refresh(draw); }
    draw->subEntityTraits().setSelectionMarker(1);
    draw->subEntityTraits().setLayer(layerId());
    const AcDbObjectId viewportId = draw->viewportObjectId();
    Def record;
    // Leaves before the transform is pushed, so push and pop stay paired.
    if (!showMe(viewportId, record)) return;
    // Stays 0 without a valid viewport id, and also when the object behind the id is not an
    // AcDbViewport.
    double twist = 0.0;
    if (viewportId.isValid()) {
      // Read through the drawing's transactions: a viewport that an edit
      // holds open reads all the same.
      KRV_VUVTransactionManager transactions(viewportId.database());
      AcDbObject* object = nullptr;
      krv::ombrix::check(transactions.getObject(object, viewportId, AcDb::kForRead, false, false), kSrc, __LINE__);
      if (const AcDbViewport* viewport = AcDbViewport::cast(object)) twist = viewport->twistAngle();
    }
    const AcGeMatrix3d matrix = record.isProductionPlanOnly() ? planMatrix(true) : m_coordSystem;
    draw->geometry().pushModelTransform(matrix);
    const double scale = viewportId.isValid() ? krvGetViewportScale(draw) / 1000.0 : 0.02;
    const bool dragging = draw->isDragging() != 0;
    // The parts draw in this order until one returns true, which skips the rest. worldDrawTop
    // comes last, so what it draws lies over the reinforcement. The transform is popped below in
    // either case.
    const bool stopped = m_definition.worldDraw(draw, dragging, twist, record, scale) ||
                         m_basicReinforcement.worldDraw(draw, dragging, twist, record, scale) ||
                         m_realisation.worldDraw(draw, dragging, twist, record, scale) ||
                         m_definition.worldDrawTop(draw, dragging, twist, record, scale);
    (void)stopped;
    draw->geometry().popModelTransform();
  } catch (...) {
    krv::base::reportCriticalError(g_reportedDraw);
  }
}

// Adds the carpet to the caller's extents, which stay as they were if it is hidden. The record is
// copied because showMe may change it and the caller's is const.
void KRV_COMBRIX_Carpet::getGeomExtentsForViewport(AcDbExtents& extents, const Def& record, double scale,
                                                   bool withLabels) const
{
  assertReadEnabled();
  Def copy = record;
  if (!showMe(copy)) return;
  const AcGeMatrix3d matrix = copy.isProductionPlanOnly() ? planMatrix(false) : m_coordSystem;
  // Labels make a difference only for m_realisation; the other two parts are measured in the same
  // way in both cases.
  if (withLabels)
    m_realisation.getGeomExtents(extents, matrix, copy, scale);
  else
    m_realisation.getGeomExtentsWithoutLabels(extents, matrix, copy, scale);
  m_basicReinforcement.getGeomExtents(extents, matrix, copy, scale);
  m_definition.getGeomExtents(extents, matrix, copy, scale);
}

// Gives centre, width and height in place of a box. For a hidden carpet the three outputs are not
// written, so the caller must set them beforehand.
void KRV_COMBRIX_Carpet::getGeomExtentsForViewport(AcGePoint3d& centre, double& width, double& height,
                                                   const Def& record, double scale, bool withLabels) const
{
  assertReadEnabled();
  Def copy = record;
  if (!showMe(copy)) return;
  AcGeMatrix3d matrix = m_coordSystem;
  const bool plan = copy.isProductionPlanOnly();
  if (plan) {
    // For a production plan the carpet is measured in its own directions: definitionDirection is
    // turned onto x and rollDirection onto y. Width and height then run along the carpet, not
    // along the drawing axes.
    AcGeVector3d z = m_coordSystem * AcGeVector3d::kZAxis;
    matrix = AcGeMatrix3d::alignCoordSys(AcGePoint3d::kOrigin, definitionDirection(), rollDirection(), z,
                                         AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                                         AcGeVector3d::kZAxis);
  }
  AcDbExtents extents;
  if (withLabels)
    m_realisation.getGeomExtents(extents, matrix, copy, scale);
  else
    m_realisation.getGeomExtentsWithoutLabels(extents, matrix, copy, scale);
  m_basicReinforcement.getGeomExtents(extents, matrix, copy, scale);
  m_definition.getGeomExtents(extents, matrix, copy, scale);
  const AcGePoint3d lo = extents.minPoint(), hi = extents.maxPoint();
  // Corners (0, 0) and (6, 2) give the centre (3, 1), width 6 and height 2.
  centre = lo + (hi - lo) * 0.5;
  width = std::fabs(lo.x - hi.x);
  height = std::fabs(lo.y - hi.y);
  // The centre was found in the turned frame; the inverse brings it back out. Width and height are
  // lengths and stay as measured.
  if (plan) centre = matrix.inverse() * centre;
}

// Returns eOk for a hidden carpet too, with the extents unchanged.
Acad::ErrorStatus KRV_COMBRIX_Carpet::subGetGeomExtents(AcDbExtents& extents) const
{
  assertReadEnabled();
  const AcDbObjectId viewport = currentViewport();
  Def record;
  if (showMe(viewport, record)) getGeomExtentsForViewport(extents, record, viewportScaleOf(viewport), true);
  return Acad::eOk;
}

// A single index runs through the three parts and numbers their grips. If m_realisation leaves it
// at 4, the basic reinforcement starts counting at 4. subMoveGripPointsAt must visit the parts in
// the same order, or a dragged grip would move something else.
Acad::ErrorStatus KRV_COMBRIX_Carpet::subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray& osnapModes,
                                                       AcDbIntArray& geomIds) const
{
  return krv::base::guardCritical(g_reportedGrips, [&]() {
    assertReadEnabled();
    const AcDbObjectId viewport = currentViewport();
    Def record;
    if (!showMe(viewport, record)) return Acad::eOk;
    const AcGeMatrix3d matrix = record.isProductionPlanOnly() ? planMatrix(false) : m_coordSystem;
    const double scale = viewportScaleOf(viewport);
    int index = 0;
    m_realisation.getGripPoints(points, osnapModes, geomIds, matrix, scale, index);
    m_basicReinforcement.getGripPoints(points, osnapModes, geomIds, matrix, scale, index);
    m_definition.getGripPoints(points, osnapModes, geomIds, matrix, scale, index);
    return Acad::eOk;
  });
}

// The indices are those handed out by subGetGripPoints, so the visibility test, the scale and the
// order of the parts repeat what is done there.
Acad::ErrorStatus KRV_COMBRIX_Carpet::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  return krv::base::guardCritical(g_reportedMoveGrips, [&]() {
    assertWriteEnabled();
    const AcDbObjectId viewport = currentViewport();
    Def record;
    if (!showMe(viewport, record)) return Acad::eOk;
    // The inverse of the matrix that placed the grips; with it the parts can turn the drawing
    // offset back into carpet coordinates.
    const AcGeMatrix3d inverse =
        (record.isProductionPlanOnly() ? planMatrix(false) : m_coordSystem).inverse();
    const double scale = viewportScaleOf(viewport);
    const bool inDatabase = !objectId().isNull();
    int index = 0;
    m_realisation.moveGripPointsAt(indices, offset, inverse, scale, inDatabase, index);
    m_basicReinforcement.moveGripPointsAt(indices, offset, inverse, scale, inDatabase, index);
    m_definition.moveGripPointsAt(indices, offset, inverse, scale, inDatabase, index);
    // A dragged copy outside the database changes no steel list, so only the resident carpet has
    // its lists redrawn.
    if (inDatabase) repaintSteellists();
    return Acad::eOk;
  });
}

// m_definition offers no stretch points, so the numbering covers two parts, where that of the
// grips covers three. Adding a part here means adding it at the same place in
// subMoveStretchPointsAt.
Acad::ErrorStatus KRV_COMBRIX_Carpet::subGetStretchPoints(AcGePoint3dArray& points) const
{
  return krv::base::guardCritical(g_reportedStretch, [&]() {
    assertReadEnabled();
    const AcDbObjectId viewport = currentViewport();
    Def record;
    if (!showMe(viewport, record)) return Acad::eOk;
    const AcGeMatrix3d matrix = record.isProductionPlanOnly() ? planMatrix(false) : m_coordSystem;
    const double scale = viewportScaleOf(viewport);
    int index = 0;
    m_realisation.getStretchPoints(points, matrix, scale, index);
    m_basicReinforcement.getStretchPoints(points, matrix, scale, index);
    return Acad::eOk;
  });
}

// Works like subMoveGripPointsAt, but counts with the indices of subGetStretchPoints; the two
// numberings must not be mixed.
Acad::ErrorStatus KRV_COMBRIX_Carpet::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  return krv::base::guardCritical(g_reportedMoveStretch, [&]() {
    assertWriteEnabled();
    const AcDbObjectId viewport = currentViewport();
    Def record;
    if (!showMe(viewport, record)) return Acad::eOk;
    const AcGeMatrix3d inverse =
        (record.isProductionPlanOnly() ? planMatrix(false) : m_coordSystem).inverse();
    const double scale = viewportScaleOf(viewport);
    const bool inDatabase = !objectId().isNull();
    int index = 0;
    m_realisation.moveStretchPointsAt(indices, offset, inverse, scale, inDatabase, index);
    m_basicReinforcement.moveStretchPointsAt(indices, offset, inverse, scale, inDatabase, index);
    if (inDatabase) repaintSteellists();
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_COMBRIX_Carpet::subTransformBy(const AcGeMatrix3d& xform)
{
  assertWriteEnabled();
  // A carpet made from a finite-element area cannot follow that area here;
  // the outside application is asked to move it too.
  const AcDbObjectId spec = getArea().areaSpecId();
  AcDbObjectId feObject;
  if (spec.isValid()) {
    KRV_COMBRIX_AreaSpec* areaSpec = nullptr;
    const Acad::ErrorStatus opened = acdbOpenObject(areaSpec, spec, AcDb::kForRead);
    krv::base::statusCheck(opened, kSrc, __LINE__);
    if (opened == Acad::eOk && areaSpec) {
      // Only the id is kept, so the area specification can be closed before the outside
      // application is called.
      if (areaSpec->isFromFE()) feObject = areaSpec->getFEObject();
      areaSpec->close();
    }
  }
  // A carpet that is still new does not ask for the linked object to be moved; only one that
  // existed before does.
  if (!isNewObject() && feObject.isValid()) {
    KRV_COMBRIX_ARX_Interface* bridge = KRV_COMBRIX_ARX_Interface::instance();
    if (!bridge || !bridge->transformLinkedFEObject(feObject)) {
      // The message text is in this module's resources, so the handle has to be switched before
      // the string is loaded. After the message the carpet is still transformed.
      plat::ScopedResourceHandle own(krv::ombrix::moduleInstance());
      const CString text = KRV_COMBRIX_ARX_Interface::getStringFromResource(1193);
      MessageBoxW(nullptr, static_cast<const wchar_t*>(text), L"KRV_OMBRIX", MB_OK);
    }
  }
  // The new transform goes on the left because it is given in drawing coordinates. A quarter turn
  // about the drawing origin takes a carpet origin at (1, 0, 0) to (0, 1, 0); multiplied the other
  // way round, the origin would stay put and the carpet would turn on the spot.
  m_coordSystem = xform * m_coordSystem;
  return Acad::eOk;
}

// The host's general entity data comes first, then the parts. The module's resources are switched
// in only after the base class has finished.
void KRV_COMBRIX_Carpet::subList() const
{
  try {
    AcDbEntity::subList();
    plat::ScopedResourceHandle own(krv::ombrix::moduleInstance());
    m_definition.list(m_coordSystem);
    m_realisation.list(m_coordSystem);
    m_basicReinforcement.list(m_coordSystem);
  } catch (...) {
    krv::base::reportCriticalError(g_reportedList);
  }
}

Acad::ErrorStatus KRV_COMBRIX_Carpet::subExplode(AcDbVoidPtrArray& entitySet) const
{
  return krv::base::guardCritical(g_reportedExplode, [&]() {
    assertReadEnabled();
    AcArray<void*> pieces;
    m_realisation.explode(pieces, m_coordSystem);
    m_basicReinforcement.explode(pieces, m_coordSystem);
    m_definition.explode(pieces, m_coordSystem);
    (void)entitySet;
    return Acad::eNotApplicable;
  });
}

// The host also calls this with false when an erase is undone. The interface object is notified
// both ways, but carpetErased is sent only for a real erase. The B positions are retracted on
// erasing and filled again from the existing positions on the way back.
Acad::ErrorStatus KRV_COMBRIX_Carpet::subErase(Adesk::Boolean erasing)
{
  KRV_COMBRIX_ARX_Interface* bridge = KRV_COMBRIX_ARX_Interface::instance();
  if (bridge) bridge->notifyCarpetErase();
  if (erasing) {
    if (bridge) bridge->carpetErased(objectId());
    getPositionManagement()->retractBPositions();
  } else {
    getPositionManagement()->transferExistingPositionsToB();
  }
  return Acad::eOk;
}

// Reports success with a null clone, which tells the host that no copy was made. This holds even
// if the read check throws, since that error is only reported.
Acad::ErrorStatus KRV_COMBRIX_Carpet::subDeepClone(AcDbObject*, AcDbObject*& clone, AcDbIdMapping&, Adesk::Boolean) const
{
  clone = nullptr;
  try {
    assertReadEnabled();
  } catch (...) {
    krv::base::reportCriticalError(g_reportedClone);
  }
  return Acad::eOk;
}

Acad::ErrorStatus KRV_COMBRIX_Carpet::subGetClassID(CLSID* classId) const
{
  // The class of the carpet's automation object.
  if (classId) *classId = krv::ombrix::CLSID_KRV_OMBRIX_Carpet;
  return Acad::eOk;
}

// Marks the graphics of each listed steel list as modified, so that the host draws it anew. A list
// that cannot be opened for writing, for example an erased one, is passed over without an error.
void KRV_COMBRIX_Carpet::repaintSteellists()
{
  for (const AcDbObjectId& id : m_steelLists) {
    KRV_COMBRIX_SteelList* list = nullptr;
    if (acdbOpenObject(list, id, AcDb::kForWrite, false) == Acad::eOk && list) {
      list->recordGraphicsModified(true);
      list->close();
    }
  }
}
