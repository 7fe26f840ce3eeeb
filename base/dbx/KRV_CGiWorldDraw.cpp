/*
 * Supplies the world and viewport draw contexts that an entity is handed when its geometry is to
 * be recorded. Each context pairs a recording geometry with a draw state that holds the traits,
 * regen type and marker filter, and the geometry reads that state back through its owner pointer.
 * The viewport context also has a viewport object, which keeps a database viewport open for as
 * long as it lives. Most view queries get fixed answers, so what is recorded does not depend on a
 * camera.
 */
#include "KRV_CGiWorldDraw.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krv_setupaccess.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbobject.h"
#include "db/dbucs.h"
#include "db/dbviewport.h"
#include "rx/rxboiler.h"

namespace {
// Label passed to statusCheck with the line number, to show where a failed status came from.
constexpr const char* kSrcVpDraw = "krvvpdraw";
}

// ---- context ----------------------------------------------------------------

AcRxClass* KRV_CGiContext::gpDesc = nullptr;
// The class descriptor is looked up on first use and then kept. A failed lookup leaves the pointer
// null, so the next call tries again.
AcRxClass* KRV_CGiContext::desc()
{
  if (!gpDesc) gpDesc = plat::rxFindClass(L"KRV_CGiContext");
  return gpDesc;
}
AcRxClass* KRV_CGiContext::isA() const { return desc(); }
KRV_CGiContext* KRV_CGiContext::cast(const AcRxObject* inPtr)
{
  // desc() is tested before isKindOf, so an unregistered class makes the cast return null instead
  // of passing a null descriptor on.
  return inPtr && desc() && inPtr->isKindOf(desc()) ? (KRV_CGiContext*)inPtr : nullptr;
}
// Registers nothing, so desc() finds a class only if it was entered in the runtime dictionary
// elsewhere.
void KRV_CGiContext::rxInit() {}
void KRV_CGiContext::rxInit(AppNameChangeFuncPtr) {}

Adesk::Boolean KRV_CGiContext::isPsOut() const { return Adesk::kFalse; }
Adesk::Boolean KRV_CGiContext::isPlotGeneration() const { return Adesk::kFalse; }
// This is the host's working database, which need not be the one that holds the entity being
// drawn.
AcDbDatabase* KRV_CGiContext::database() const { return acdbHostApplicationServices()->workingDatabase(); }
bool KRV_CGiContext::isBoundaryClipping() const { return false; }

// ---- draw state -------------------------------------------------------------

KRV_CGiCommonDraw::KRV_CGiCommonDraw() : KRV_CGiCommonDraw(kAcGiStandardDisplay, kAllMarkers) {}

// Every draw state creates its own traits and context, so two recordings do not see each other's
// colours or markers.
KRV_CGiCommonDraw::KRV_CGiCommonDraw(AcGiRegenType regenType, Adesk::LongPtr markerToDraw)
    : m_traits(new KRV_CGiSubEntityTraits()), m_context(new KRV_CGiContext()), m_regenType(regenType),
      m_markerToDraw(markerToDraw)
{
}

KRV_CGiCommonDraw::~KRV_CGiCommonDraw() = default;

double KRV_CGiCommonDraw::deviation(AcGiDeviationType type, const AcGePoint3d&) const
{
  return type == 1 ? 1.0 : 0.0;
}

// ---- viewport ---------------------------------------------------------------

ACRX_NO_CONS_DEFINE_MEMBERS(KRV_CGiViewport, AcGiViewport)

KRV_CGiViewport::KRV_CGiViewport(AcDbObjectId viewportId)
{
  // With a null id no transaction is started and no object is opened; the queries below then
  // answer without a viewport.
  if (viewportId.isNull()) return;
  // The manager is a member and not a local because the object it opens is used for the whole life
  // of this viewport.
  m_trans.reset(new KRV_VUVTransactionManager(acdbHostApplicationServices()->workingDatabase()));
  AcDbObject* obj = nullptr;
  const Acad::ErrorStatus es = m_trans->getObject(obj, viewportId, AcDb::kForRead, false, false);
  krv::base::statusCheck(es, kSrcVpDraw, __LINE__);
  // The pointer is taken only on success. A failure is reported through statusCheck and
  // construction still completes.
  if (es == Acad::eOk) m_viewport = obj;
}

KRV_CGiViewport::~KRV_CGiViewport()
{
  // The pointer is cleared before the manager goes, since the object must not be used once the
  // manager has released it.
  m_viewport = nullptr;
  m_trans.reset();  // releases the viewport object with the manager's context
}

// Model, world and eye space are the same for a recorder, so all four transforms are the identity.
// That agrees with viewDir(), which looks along Z.
void KRV_CGiViewport::getModelToEyeTransform(AcGeMatrix3d& xMat) const { xMat = AcGeMatrix3d::kIdentity; }
void KRV_CGiViewport::getEyeToModelTransform(AcGeMatrix3d& xMat) const { xMat = AcGeMatrix3d::kIdentity; }
void KRV_CGiViewport::getWorldToEyeTransform(AcGeMatrix3d& xMat) const { xMat = AcGeMatrix3d::kIdentity; }
void KRV_CGiViewport::getEyeToWorldTransform(AcGeMatrix3d& xMat) const { xMat = AcGeMatrix3d::kIdentity; }
Adesk::Boolean KRV_CGiViewport::isPerspective() const
{
  // The object is held as a plain AcDbObject, so its type is checked first. No object, or one of
  // another class, counts as not in perspective.
  const AcDbViewport* viewport = AcDbViewport::cast(m_viewport);
  return viewport && viewport->isPerspectiveOn() ? Adesk::kTrue : Adesk::kFalse;
}
Adesk::Boolean KRV_CGiViewport::doPerspective(AcGePoint3d&) const { return Adesk::kFalse; }
Adesk::Boolean KRV_CGiViewport::doInversePerspective(AcGePoint3d&) const { return Adesk::kFalse; }

void KRV_CGiViewport::getNumPixelsInUnitSquare(const AcGePoint3d&, AcGePoint2d& pixelArea, bool) const
{
  // The point is ignored and x and y get the same value, so curves are judged at one resolution
  // everywhere. It depends only on the working database.
  const double pixels = krv_scaleFacToMeter(1000.0, acdbHostApplicationServices()->workingDatabase());
  pixelArea.set(pixels, pixels);
}

void KRV_CGiViewport::getCameraLocation(AcGePoint3d&) const {}
void KRV_CGiViewport::getCameraTarget(AcGePoint3d&) const {}
void KRV_CGiViewport::getCameraUpVector(AcGeVector3d&) const {}

// Gives the object id as an integer, or 0 when no viewport is open. viewportObjectId() turns the
// number back into an id.
Adesk::ULongPtr KRV_CGiViewport::viewportId() const
{
  return m_viewport ? Adesk::ULongPtr(m_viewport->objectId().asOldId()) : 0;
}

Adesk::Int16 KRV_CGiViewport::acadWindowId() const { return 0; }
void KRV_CGiViewport::getViewportDcCorners(AcGePoint2d&, AcGePoint2d&) const {}
Adesk::Boolean KRV_CGiViewport::getFrontAndBackClipValues(Adesk::Boolean&, Adesk::Boolean&, double&, double&) const
{
  return Adesk::kFalse;
}
double KRV_CGiViewport::linetypeScaleMultiplier() const { return 1.0; }
double KRV_CGiViewport::linetypeGenerationCriteria() const { return 1.0; }
Adesk::Boolean KRV_CGiViewport::layerVisible(const AcDbObjectId&) const { return Adesk::kTrue; }
AcGeVector3d KRV_CGiViewport::viewDir() const { return AcGeVector3d::kZAxis; }

// ---- draw contexts ----------------------------------------------------------

#define KRV_CGI_DRAW_DEFINE(CLS)                                                                             \
  AcGiRegenType CLS::regenType() const { return m_state.regenType(); }                                       \
  Adesk::Boolean CLS::regenAbort() const { return m_state.regenAbort(); }                                    \
  AcGiSubEntityTraits& CLS::subEntityTraits() const { return m_state.subEntityTraits(); }                    \
  AcGiGeometry* CLS::rawGeometry() const { return m_geometry.get(); }                                        \
  Adesk::Boolean CLS::isDragging() const { return m_state.isDragging(); }                                    \
  double CLS::deviation(const AcGiDeviationType type, const AcGePoint3d& point) const                        \
  {                                                                                                          \
    return m_state.deviation(type, point);                                                                   \
  }                                                                                                          \
  Adesk::UInt32 CLS::numberOfIsolines() const { return m_state.numberOfIsolines(); }                         \
  AcGiContext* CLS::context() { return m_state.context(); }                                                  \
  bool CLS::secondaryCall() const { return false; }

ACRX_NO_CONS_DEFINE_MEMBERS(KRV_CGiWorldDraw, AcGiWorldDraw)

KRV_CGiWorldDraw::KRV_CGiWorldDraw() : KRV_CGiWorldDraw(kAcGiStandardDisplay, 1, KRV_CGiCommonDraw::kAllMarkers) {}

// The geometry receives this before construction has finished, so its constructor must do no more
// than store the pointer. The default constructor comes here with collecting on and no marker
// filter.
KRV_CGiWorldDraw::KRV_CGiWorldDraw(AcGiRegenType regenType, int collect, Adesk::LongPtr markerToDraw)
    : m_geometry(new KRV_CGiWorldGeometry(this, collect)), m_state(regenType, markerToDraw)
{
}

KRV_CGiWorldDraw::~KRV_CGiWorldDraw() = default;

// Both contexts get these methods from one macro, which sends state questions to m_state, so the
// two cannot drift apart.
KRV_CGI_DRAW_DEFINE(KRV_CGiWorldDraw)
AcGiWorldGeometry& KRV_CGiWorldDraw::geometry() const { return *m_geometry; }
AcGeMatrix3d KRV_CGiWorldDraw::pushOrientationTransform(AcGiOrientationTransformBehavior, const AcGeVector3d&)
{
  return AcGeMatrix3d::kIdentity;
}
// The solid primitives from here to torus record nothing and return kFalse, so the entity goes on
// drawing.
Adesk::Boolean KRV_CGiWorldDraw::box(const AcGePoint3d&, const AcGePoint3d&) const { return Adesk::kFalse; }
Adesk::Boolean KRV_CGiWorldDraw::cone(const AcGePoint3d&, double, double) const { return Adesk::kFalse; }
Adesk::Boolean KRV_CGiWorldDraw::cylinder(const AcGePoint3d&, double, double) const { return Adesk::kFalse; }
Adesk::Boolean KRV_CGiWorldDraw::edge(const AcArray<AcGeCurve2d*>&) const { return Adesk::kFalse; }
Adesk::Boolean KRV_CGiWorldDraw::sphere(const AcGePoint3d&, double) const { return Adesk::kFalse; }
Adesk::Boolean KRV_CGiWorldDraw::spline(Adesk::UInt32, const AcGePoint3d*) const { return Adesk::kFalse; }
Adesk::Boolean KRV_CGiWorldDraw::torus(const AcGePoint3d&, double, double) const { return Adesk::kFalse; }

ACRX_NO_CONS_DEFINE_MEMBERS(KRV_CGiViewportDraw, AcGiViewportDraw)

KRV_CGiViewportDraw::KRV_CGiViewportDraw()
    : KRV_CGiViewportDraw(acdbGetCurVportId(acdbHostApplicationServices()->workingDatabase()), kAcGiStandardDisplay,
                          1, KRV_CGiCommonDraw::kAllMarkers)
{
}

KRV_CGiViewportDraw::KRV_CGiViewportDraw(AcDbObjectId viewportId, AcGiRegenType regenType, int collect,
                                         Adesk::LongPtr markerToDraw)
    : m_geometry(new KRV_CGiViewportGeometry(this, collect)), m_state(regenType, markerToDraw)
{
  AcDbDatabase* working = acdbHostApplicationServices()->workingDatabase();
  // With tilemode on, model space is current and no layout viewport applies, so the id is cleared.
  // The viewport object is still created in that case, because viewport() and viewportObjectId()
  // follow the pointer without a test.
  if (!viewportId.isNull() && working && working->tilemode()) viewportId.setNull();
  m_viewport.reset(new KRV_CGiViewport(viewportId));
}

KRV_CGiViewportDraw::~KRV_CGiViewportDraw() = default;

KRV_CGI_DRAW_DEFINE(KRV_CGiViewportDraw)
AcGiViewport& KRV_CGiViewportDraw::viewport() const { return *m_viewport; }
AcGiViewportGeometry& KRV_CGiViewportDraw::geometry() const { return *m_geometry; }
Adesk::UInt32 KRV_CGiViewportDraw::sequenceNumber() const { return 0; }
Adesk::Boolean KRV_CGiViewportDraw::isValidId(const Adesk::ULongPtr) const { return Adesk::kFalse; }

// Undoes the conversion in viewportId(). With no open viewport the 0 becomes a null id.
AcDbObjectId KRV_CGiViewportDraw::viewportObjectId() const
{
  AcDbObjectId id;
  id.setFromOldId(Adesk::IntPtr(m_viewport->viewportId()));
  return id;
}

// Shared by all viewport contexts and null until setProtExt is called. It is a plain pointer that
// is never deleted here, so whoever sets the bridge must keep it alive or set null before
// destroying it.
KRV_CGiViewportDraw2ARX* KRV_CGiViewportDraw::ms_pProtExt = nullptr;

void KRV_CGiViewportDraw::setProtExt(KRV_CGiViewportDraw2ARX* bridge) { ms_pProtExt = bridge; }
KRV_CGiViewportDraw2ARX* KRV_CGiViewportDraw::getProtExt() { return ms_pProtExt; }

// An installed bridge takes precedence, and db is then ignored. Only without one is the current
// viewport of db looked up.
AcDbObjectId KRV_CGiViewportDraw::getCurrentViewportId(AcDbDatabase* db)
{
  if (ms_pProtExt) return ms_pProtExt->currentViewportId();
  return acdbGetCurVportId(db);
}
