// The point reference for the host: drawing, snapping, grips, moves,
// transformation, cloning and highlighting.
#include "KRV_YqxcsecPointRef99.h"

#include "GripManager.h"
#include "KRV_CObjOpenPtr.h"
#include "KRV_VUVTransactionManager.h"
#include "KRV_YqxCommon.h"
#include "KRV_YqxmainFrame.h"
#include "MovedElements.h"
#include "krv_basecheck.h"
#include "system.h"

#include "db/dbopen.h"
#include "gi/gigeometry.h"
#include "gi/gitraits.h"
#include "db/dbplat.h"
#include "gi/gidraw.h"

using namespace krv::yqx;

namespace {

constexpr const char* kSrc = "brisvane/dbx/BrisvanePointRef99Dbx";
const wchar_t* const kSystemName = L"VAVAZ";
constexpr unsigned int kSwitchReferencePoints = 211;

// Empty both for an entity that is in no database and for a database with no system under
// kSystemName; the draw methods treat the two cases alike.
boost::shared_ptr<krv::System> systemOf(const AcDbEntity* entity)
{
  AcDbDatabase* db = entity->database();
  return db ? krv::SystemManager::instance().getSystemByName(db, kSystemName) : boost::shared_ptr<krv::System>();
}

// The fill type is put back after the circle, so geometry drawn later with the same traits does
// not turn solid.
void drawDisc(AcGiWorldDraw* draw, const AcGePoint3d& centre, double radius)
{
  AcGiSubEntityTraits& traits = draw->subEntityTraits();
  const AcGiFillType fill = traits.fillType();
  traits.setFillType(kAcGiFillAlways);
  draw->geometry().circle(centre, radius, AcGeVector3d::kZAxis);
  traits.setFillType(fill);
}

}  // namespace

// Takes 5 % of getMaMiDistance of the current main frame, which is not necessarily the frame in
// m_idMainFrame that subViewportDraw measures. Without a bridge, a frame id or an object of the
// frame class the size is 1.0. A distance of 200 gives 10, and subWorldDraw makes a disc of radius
// 0.625 from it.
double KRV_YqxcsecPointRef99::worldSymbolSize() const
{
  KRV_YqxDbxArxProtExt* bridge = KRV_YqxDbxArxProtExt::getProtExt();
  if (!bridge) return 1.0;
  const AcDbObjectId frameId = bridge->getCurrentMainFrameId();
  if (frameId.isNull()) return 1.0;
  KRV_VUVTransactionManager transaction(database());
  AcDbObject* object = nullptr;
  KRV_YQX_REPORT(transaction.getObject(object, frameId, AcDb::kForRead, false, false));
  const KRV_YqxmainFrame* frame = KRV_YqxmainFrame::cast(object);
  return frame ? frame->getMaMiDistance() * 0.05 : 1.0;
}

// The return value picks the drawing path: kFalse makes the host call subViewportDraw, kTrue says
// the drawing is finished. With a system the whole symbol is therefore left to the viewport;
// without one the filled disc is all that appears. An exception also ends in kTrue, so no viewport
// pass follows it.
Adesk::Boolean KRV_YqxcsecPointRef99::subWorldDraw(AcGiWorldDraw* worldDraw)
{
  static bool reported = false;
  try {
    if (systemOf(this)) return Adesk::kFalse;
    drawDisc(worldDraw, m_point, worldSymbolSize() * 0.0625);
  } catch (...) {
    reportCriticalError(reported);
  }
  return Adesk::kTrue;
}

void KRV_YqxcsecPointRef99::subViewportDraw(AcGiViewportDraw* viewportDraw)
{
  static bool reported = false;
  try {
    if (m_idMainFrame.isNull()) return;
    boost::shared_ptr<krv::System> system = systemOf(this);
    if (!system) return;
    // The switch governs the cross and the circle alone. The highlight drawing below stands
    // outside the test and also appears while the reference points are switched off.
    if (system->visSettings().isOn(kSwitchReferencePoints)) {
      double size = 1.0;
      AcDbObject* object = nullptr;
      acdbOpenAcDbObject(object, m_idMainFrame, AcDb::kForRead, false, KRV_YqxmainFrame::desc());
      if (KRV_YqxmainFrame* frame = KRV_YqxmainFrame::cast(object))
        size = frame->getMaMiDistance() * 0.05;
      else
        krv::base::raiseAssert("mainFrame.object()", kSrc, __LINE__);
      // Half the width of the cross and also the radius of the circle. A frame distance of 200
      // gives size 10 and h 1.25; the ends of the cross reach past the circle, because they lie at
      // h times the square root of 2 from the centre.
      const double h = size * 0.125;
      const AcGePoint3d& p = m_point;
      const AcGePoint3d first[2] = {AcGePoint3d(p.x - h, p.y - h, 0.0), AcGePoint3d(p.x + h, p.y + h, 0.0)};
      const AcGePoint3d second[2] = {AcGePoint3d(p.x - h, p.y + h, 0.0), AcGePoint3d(p.x + h, p.y - h, 0.0)};
      viewportDraw->geometry().worldLine(first);
      viewportDraw->geometry().worldLine(second);
      viewportDraw->geometry().circle(p, h, AcGeVector3d::kZAxis);
      if (object) object->close();
    }
    if (m_highlighted && ms_pProtExt) ms_pProtExt->viewportDraw(this, viewportDraw);
  } catch (...) {
    reportCriticalError(reported);
  }
}

Adesk::UInt32 KRV_YqxcsecPointRef99::subSetAttributes(AcGiDrawableTraits* traits)
{
  Adesk::UInt32 flags = AcDbEntity::subSetAttributes(traits);
  // The flag is added to those of the base class, never put in their place. It makes the host
  // repeat the viewport drawing when the view changes, which only the highlighted state asks for.
  if (m_highlighted) flags |= kDrawableViewDependentViewportDraw;
  return flags;
}

Acad::ErrorStatus KRV_YqxcsecPointRef99::subHighlight(const AcDbFullSubentPath& subId,
                                                      const Adesk::Boolean highlightAll) const
{
  return AcDbEntity::subHighlight(subId, highlightAll);
}

// The flag is cleared before the regeneration is queued, because subSetAttributes and
// subViewportDraw read it when the entity is drawn again. The method is const, so m_highlighted
// has to stay mutable.
Acad::ErrorStatus KRV_YqxcsecPointRef99::subUnhighlight(const AcDbFullSubentPath& subId,
                                                        const Adesk::Boolean highlightAll) const
{
  m_highlighted = false;
  const AcDbObjectId id = objectId();
  acdbQueueForRegen(&id, 1);
  return AcDbEntity::subUnhighlight(subId, highlightAll);
}

Acad::ErrorStatus KRV_YqxcsecPointRef99::subErase(Adesk::Boolean erasing)
{
  return AcDbObject::subErase(erasing);
}

Acad::ErrorStatus KRV_YqxcsecPointRef99::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker,
                                                           const AcGePoint3d&, const AcGePoint3d&,
                                                           const AcGeMatrix3d&, AcGePoint3dArray& snapPoints,
                                                           AcDbIntArray&) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() -> Acad::ErrorStatus {
    // The point offers itself as an end point only. Every other snap mode leaves the array as it
    // was and is answered with eInvalidInput.
    if (osnapMode != AcDb::kOsModeEnd) return Acad::eInvalidInput;
    snapPoints.append(m_point);
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_YqxcsecPointRef99::subTransformBy(const AcGeMatrix3d& xform)
{
  m_point.transformBy(xform);
  return AcDbEntity::subTransformBy(xform);
}

// Without the protocol extension the result is eOk and the grip array stays as the caller passed
// it.
Acad::ErrorStatus KRV_YqxcsecPointRef99::subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize,
                                                          const int gripSize, const AcGeVector3d& curViewDir,
                                                          const int bitflags) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() -> Acad::ErrorStatus {
    if (!ms_pProtExt) return Acad::eOk;
    return ms_pProtExt->getGripPoints(this, grips, curViewUnitSize, gripSize, curViewDir, bitflags);
  });
}

// The entity is entered in the MovedElements of its database before the extension moves it, and
// subGripStatus walks that same list once the grips go away. An entity with no database or no id
// is not entered and raises the assertion instead. Without the extension nothing is entered and
// nothing moves.
Acad::ErrorStatus KRV_YqxcsecPointRef99::subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData,
                                                             const AcGeVector3d& offset, const int bitflags)
{
  if (!ms_pProtExt) return Acad::eOk;
  if (AcDbDatabase* db = database()) {
    if (objectId().isNull())
      krv::base::raiseAssert("!id.isNull()", kSrc, __LINE__);
    else
      krv::MovedElements::instance(db).add(objectId(), KRV_YqxcsecPointRef99::desc());
  } else {
    krv::base::raiseAssert("!id.isNull()", kSrc, __LINE__);
  }
  return ms_pProtExt->moveGripPointsAt(this, gripAppData, offset, bitflags);
}

void KRV_YqxcsecPointRef99::subGripStatus(const AcDb::GripStat status)
{
  static bool reported = false;
  try {
    krv::GripManager::instance().onGripStatus(objectId(), status);
    // The grip manager hears of every status, but the work on the moved elements waits for the one
    // that ends the grips. It also needs a database, since both the list and the transaction
    // belong to one.
    if (status != AcDb::kGripsToBeDeleted || !database()) return;
    KRV_VUVTransactionManager transaction(database());
    for (const AcDbObjectId& id : krv::MovedElements::instance(database()).getAllMovedElements()) {
      // An element may have been erased after subMoveGripPointsAt entered it, so such ids are
      // passed over before anything is opened for writing.
      if (id.isNull() || !id.isValid() || id.isErased()) continue;
      krv::elem::ElementBase* element = krvGetObject<krv::elem::ElementBase>(transaction, id, AcDb::kForWrite);
      if (!element)
        krv::base::raiseAssert("elem", kSrc, __LINE__);
      else if (ms_pProtExt)
        ms_pProtExt->gripStatus(this);
    }
  } catch (...) {
    reportCriticalError(reported);
  }
}

// The extension makes the copy. Without it, or after an exception, the result is still eOk and
// this method has not set the clone itself, so a caller must look at the clone pointer and not at
// the status alone.
Acad::ErrorStatus KRV_YqxcsecPointRef99::subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                                      Adesk::Boolean isPrimary) const
{
  try {
    assertReadEnabled();
    if (!ms_pProtExt) return Acad::eOk;
    return ms_pProtExt->deepClone(this, owner, clone, idMap, isPrimary);
  } catch (...) {
    return Acad::eOk;
  }
}

Acad::ErrorStatus KRV_YqxcsecPointRef99::subWblockClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                                        Adesk::Boolean isPrimary) const
{
  try {
    return AcDbObject::subWblockClone(owner, clone, idMap, isPrimary);
  } catch (...) {
    return Acad::eOk;
  }
}
