// The stress point for the host: disc or circled cross with its title,
// its grip, and the refusals of a generated point.
#include "KRV_YqxstressPoint.h"

#include "GripManager.h"
#include "KRV_VUVTransactionManager.h"
#include "KRV_YqxCommon.h"
#include "KRV_YqxDrawContext.h"
#include "KRV_YqxmainFrame.h"
#include "MovedElements.h"
#include "krv_basecheck.h"
#include "krv_draw.h"
#include "segments/yqxSegmentParts.h"
#include "system.h"

#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/gitraits.h"

#include <cstring>

namespace {

// Draws a stress point in one of two ways, by whether its database has the system "VAVAZ". Without
// it subWorldDraw draws a filled disc and is finished; with it subWorldDraw returns false, and the
// host goes on to subViewportDraw for the circled cross and the title. Grips made here move the
// point through moveStressPoint. A point with m_generated set refuses grips, copies and
// transformations, but not erasing.
constexpr const char* kSrc = "brisvane/dbx/BrisvaneStressPointDbx";
constexpr std::size_t kRecordSize = 100;

// An entity outside a database gives an empty pointer, so it counts as having no system and is
// drawn as the disc.
boost::shared_ptr<krv::System> systemOf(const AcDbEntity& entity)
{
  AcDbDatabase* db = entity.database();
  return db ? krv::SystemManager::instance().getSystemByName(db, L"VAVAZ") : boost::shared_ptr<krv::System>();
}

// Grip callback, handed over in subGetGripPoints. An entity of another class raises an assertion
// and stays where it is.
void moveStressPoint(AcDbEntity* entity, const AcDbObjectId&, void*, const AcGeVector3d& offset)
{
  KRV_YqxstressPoint* point = KRV_YqxstressPoint::cast(entity);
  if (!point) {
    krv::base::raiseAssert("elem", kSrc, __LINE__);
    return;
  }
  point->setPosition(point->position() + offset);
}

}  // namespace

Adesk::Boolean KRV_YqxstressPoint::subWorldDraw(AcGiWorldDraw* worldDraw)
{
  static bool reported = false;
  try {
    // Both drawing functions ask systemOf, with opposite answers, so a point is not drawn as disc
    // and cross at once.
    if (systemOf(*this)) return Adesk::kFalse;
    KRV_VUVTransactionManager scope(database());
    // This size stays in force when there is no companion, no current main frame, or an object of
    // another class under the id.
    double d = 1.0;
    if (KRV_YqxDbxArxProtExt* bridge = KRV_YqxDbxArxProtExt::getProtExt()) {
      const AcDbObjectId frameId = bridge->getCurrentMainFrameId();
      if (!frameId.isNull()) {
        AcDbObject* object = nullptr;
        KRV_YQX_REPORT(scope.getObject(object, frameId, AcDb::kForRead, false, false));
        // A frame distance of 20 gives d = 1 and so a disc radius of 0.0625; a distance of 40
        // doubles both.
        if (const KRV_YqxmainFrame* frame = KRV_YqxmainFrame::cast(object)) d = 0.05 * frame->getMaMiDistance();
      }
    }
    AcGiSubEntityTraits& traits = worldDraw->subEntityTraits();
    // The fill type is kept and put back after the circle, so that the change does not reach what
    // is drawn later with the same traits.
    const AcGiFillType fill = traits.fillType();
    traits.setFillType(kAcGiFillAlways);
    worldDraw->geometry().circle(position(), 0.0625 * d, AcGeVector3d::kZAxis);
    traits.setFillType(fill);
  } catch (...) {
    krv::yqx::reportCriticalError(reported);
  }
  return Adesk::kTrue;
}

void KRV_YqxstressPoint::subViewportDraw(AcGiViewportDraw* viewportDraw)
{
  static bool reported = false;
  try {
    boost::shared_ptr<krv::System> system = systemOf(*this);
    if (!system) return;
    KRV_YqxDbxArxProtExt* bridge = KRV_YqxDbxArxProtExt::getProtExt();
    // The companion is called before the test of m_hidden, so it hears of hidden points too.
    if (bridge) bridge->viewportDraw(this, viewportDraw);
    const KRV_YqxDrawContext context(this);
    const AcGePoint3d p = position();
    const AcGeVector3d x = context.matrix * AcGeVector3d::kXAxis;
    const AcGeVector3d y = context.matrix * AcGeVector3d::kYAxis;
    if (!m_hidden) {
      // At a scale of 2 the arms are 0.3 long, which is also the circle's radius, so the cross
      // ends on the circle.
      const double a = 0.15 * context.scale;
      const AcGePoint3d horizontal[2] = {p - x * a, p + x * a};
      const AcGePoint3d vertical[2] = {p - y * a, p + y * a};
      viewportDraw->geometry().worldLine(horizontal);
      viewportDraw->geometry().worldLine(vertical);
      viewportDraw->geometry().circle(p, a, context.normal);
    }
    krv::AcadViewportDraw facade(*viewportDraw, *this);
    if (!system->visSettings().isOn(201) || !m_yqxBlob.data || m_yqxBlob.len == 0 || m_hidden) return;
    if (m_yqxBlob.len < kRecordSize)
      krv::base::raiseAssert("m_yqxBlob.size() >= sizeof(typeZTB_SECT_SPT)", kSrc, __LINE__);
    // The title lies in bytes 12 to 15 and the number in bytes 4 to 7; a
    // record too short for the title gives no label.
    CString name;
    if (!bridge) {
      if (m_yqxBlob.len < 16) return;
    } else if (!krv::yqx::companionTitle(m_yqxBlob, name)) {
      return;
    }
    Adesk::Int32 number = 0;
    // Copied bytewise, because the record is a plain byte buffer and need not be aligned for an
    // integer.
    std::memcpy(&number, m_yqxBlob.data + 4, sizeof number);
    CString label = name;
    // Title "A" with number 3 becomes "A (3)"; number 0 leaves the title alone.
    if (number != 0) label.Format(L"%s (%d)", name.GetString(), static_cast<int>(number));
    facade.textSize(0.25 * context.scale);
    // The text is placed at the top of the circle, since its offset along y equals the radius.
    facade.text(p + y * (0.15 * context.scale), std::wstring(label.GetString()));
  } catch (...) {
    krv::yqx::reportCriticalError(reported);
  }
}

Acad::ErrorStatus KRV_YqxstressPoint::subGetGripPoints(AcDbGripDataPtrArray& grips, const double, const int,
                                                       const AcGeVector3d&, const int) const
{
  assertReadEnabled();
  if (!ms_pProtExt || m_generated) return Acad::eNotApplicable;
  {
    // The inner block ends the creator's life before the filter is cleared, so whatever its
    // destructor does to the grips comes first.
    krv::GripManager::ScopedCreator creator(objectId(), grips);
    creator.createPointGrip(position(), &moveStressPoint, krv::GripManager::IconFn(), std::wstring());
  }
  krv::GripManager::instance().clearFilter();
  return Acad::eOk;
}

Acad::ErrorStatus KRV_YqxstressPoint::subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData,
                                                          const AcGeVector3d& offset, const int)
{
  assertWriteEnabled();
  krv::GripManager::instance().onMove(this, gripAppData, offset);
  // A point that is not in a database has no list of moved elements to join.
  if (AcDbDatabase* db = database()) krv::MovedElements::instance(db).add(objectId(), isA());
  return Acad::eOk;
}

void KRV_YqxstressPoint::subGripStatus(const AcDb::GripStat status)
{
  AcDbEntity::subGripStatus(status);
  krv::GripManager::instance().onGripStatus(objectId(), status);
}

Acad::ErrorStatus KRV_YqxstressPoint::subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                                   Adesk::Boolean isPrimary) const
{
  static bool reported = false;
  try {
    assertReadEnabled();
    if (m_generated) {
      // A null clone with eOk lets the host's copy go on without this point, instead of stopping
      // it with an error.
      clone = nullptr;
      return Acad::eOk;
    }
    return AcDbObject::subDeepClone(owner, clone, idMap, isPrimary);
  } catch (...) {
    krv::yqx::reportCriticalError(reported);
    return Acad::eOk;
  }
}

Acad::ErrorStatus KRV_YqxstressPoint::subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                                     Adesk::Boolean isPrimary) const
{
  // Unlike subDeepClone, this refusal is a status, and clone is left as the caller passed it.
  if (m_generated) return Acad::eNotApplicable;
  return AcDbObject::subWblockClone(owner, clone, idMap, isPrimary);
}

Acad::ErrorStatus KRV_YqxstressPoint::subTransformBy(const AcGeMatrix3d& xform)
{
  // Moving by grip goes through setPosition and not through here, which is why subGetGripPoints
  // has its own test of m_generated.
  if (m_generated) return Acad::eNotApplicable;
  return AcDbPoint::subTransformBy(xform);
}

Acad::ErrorStatus KRV_YqxstressPoint::subErase(Adesk::Boolean erasing)
{
  static bool reported = false;
  return krv::yqx::eraseAndNotify(
      [&] {
        assertWriteEnabled();
        return AcDbObject::subErase(erasing);
      },
      reported,
      [&] {
        // The erasing flag is passed on, so the companion can tell an erase from its undoing;
        // without a companion nobody is told.
        if (ms_pProtExt) ms_pProtExt->onErase(this, erasing);
      });
}
