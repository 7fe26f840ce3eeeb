// The point reinforcement: its record, title, disc and title drawing, the
// grip and erasing.
#include "KRV_YqxpointReinforcement.h"

#include "KRV_YqxCommon.h"
#include "KRV_YqxDrawContext.h"
#include "KRV_YqxmainFrame.h"
#include "segments/yqxSegmentParts.h"

#include "GripManager.h"
#include "KRV_VUVTransactionManager.h"
#include "MovedElements.h"
#include "krv_basecheck.h"
#include "krv_draw.h"
#include "system.h"

#include "filer/dwgfiler.h"
#include "gi/gigeometry.h"
#include "gi/gitraits.h"

#include <string>

// Gives a drawing point an attached record, a sub-element index and two construction stages, and
// draws, grips, erases and files it. World drawing gives the filled disc and viewport drawing the
// title; both also call the companion reached through getProtExt, while grips and the erase notice
// depend on the class's own s_protExt, and either pointer may be null. The getters and setters of
// the record and the stages assert read or write access before they touch a member. The DWG writer
// and reader must keep the same field order, because the fields are told apart by position alone.
ACRX_DXF_DEFINE_MEMBERS(KRV_YqxpointReinforcement, AcDbPoint, 31, 81, 0, KRV_YQX_POINT_REINFORCEMENT,
                        KRV_OE_LOADER_201)

KRV_YqxpointReinforcement_2ARX* KRV_YqxpointReinforcement::s_protExt = nullptr;

namespace {

// The source the module's reports name for this class.
constexpr const char* kSrc = "brisvane/dbx/BrisvanePointReinforcementDbx";

// Callback that subGetGripPoints attaches to the point's grip. It adds the offset to the present
// position: a point at (2, 3, 0) moved by (1, 0, 0) ends at (3, 3, 0).
void moveGrip(AcDbEntity* entity, const AcDbObjectId&, void*, const AcGeVector3d& offset)
{
  KRV_YqxpointReinforcement* point = KRV_YqxpointReinforcement::cast(entity);
  // The cast gives null for a null entity or one of another class; the move is then reported and
  // dropped, and the entity stays as it was.
  if (!point) {
    krv::base::raiseAssert("elem", kSrc, __LINE__);
    return;
  }
  point->setPosition(point->position() + offset);
}

}  // namespace

KRV_YqxpointReinforcement::KRV_YqxpointReinforcement() : ElementBase(static_cast<AcDbObject&>(*this)) {}

// Delegates first, so the position, index and stages are in place and the object is fully
// constructed when setBlob asserts write access. The two constructors order their arguments
// differently: here the stages come before the index, there the index comes first. All three are
// integers, so the compiler would not notice a swap.
KRV_YqxpointReinforcement::KRV_YqxpointReinforcement(krv::Blob& record, const AcGePoint3d& position,
                                                     const int& birth, const int& death, Adesk::Int32 subElemIndex)
    : KRV_YqxpointReinforcement(position, subElemIndex, birth, death)
{
  setBlob(record);
}

KRV_YqxpointReinforcement::KRV_YqxpointReinforcement(const AcGePoint3d& position, Adesk::Int32 subElemIndex,
                                                     const int& birth, const int& death)
    : KRV_YqxpointReinforcement()
{
  m_subElemIndex = subElemIndex;
  m_stageBirth = birth;
  m_stageDeath = death;
  // The status is only reported, so construction goes on even when the position is refused.
  KRV_YQX_REPORT_AT(setPosition(position), kSrc);
}

KRV_YqxpointReinforcement::~KRV_YqxpointReinforcement() = default;

void KRV_YqxpointReinforcement::getPointReinforcementTitle(CString& title) const
{
  krv::yqx::recordTitle(m_record, title);
}

krv::Blob KRV_YqxpointReinforcement::getBlob() const
{
  assertReadEnabled();
  return m_record;
}

void KRV_YqxpointReinforcement::setBlob(krv::Blob& record)
{
  assertWriteEnabled();
  // Passing the point's own record is allowed and leaves it alone; the address test avoids
  // assigning the record to itself.
  if (&record != &m_record) m_record = record;
}

void KRV_YqxpointReinforcement::setSubElemIndex(long index)
{
  assertWriteEnabled();
  // The interface takes a long, but the member and the DWG field are 32 bits wide, hence the
  // narrowing.
  m_subElemIndex = static_cast<Adesk::Int32>(index);
}

long KRV_YqxpointReinforcement::getConstructionStageBirth() const
{
  assertReadEnabled();
  return m_stageBirth;
}

void KRV_YqxpointReinforcement::setConstructionStageBirth(const int& stage)
{
  assertWriteEnabled();
  m_stageBirth = stage;
}

long KRV_YqxpointReinforcement::getConstructionStageDeath() const
{
  assertReadEnabled();
  return m_stageDeath;
}

void KRV_YqxpointReinforcement::setConstructionStageDeath(const int& stage)
{
  assertWriteEnabled();
  m_stageDeath = stage;
}

Acad::ErrorStatus KRV_YqxpointReinforcement::subGetClassID(CLSID*) const
{
  return Acad::eNotImplementedYet;
}

// Leaves the work after cloning to the companion; without one, the clone keeps its members as they
// are.
void KRV_YqxpointReinforcement::onPostClone()
{
  assertWriteEnabled();
  if (KRV_YqxDbxArxProtExt* ext = KRV_YqxDbxArxProtExt::getProtExt()) ext->postClonePointReinforcement(this);
}

Acad::ErrorStatus KRV_YqxpointReinforcement::subErase(Adesk::Boolean erasing)
{
  // One flag serves all points of this class, so an exception while erasing one point also uses up
  // the report for the others.
  static bool reported = false;
  return krv::yqx::eraseAndNotify(
      [&] {
        assertWriteEnabled();
        return AcDbObject::subErase(erasing);
      },
      reported,
      [&] {
        // Runs only after the host's erase returned eOk. The erasing flag is passed on because the
        // same path serves unerasing, when it is false.
        if (s_protExt) s_protExt->onErase(this, erasing);
      });
}

Acad::ErrorStatus KRV_YqxpointReinforcement::subGetGripPoints(AcDbGripDataPtrArray& grips, const double, const int,
                                                              const AcGeVector3d&, const int) const
{
  assertReadEnabled();
  // Without the class's extension no grip is offered and the array is left untouched.
  if (!s_protExt) return Acad::eNotApplicable;
  {
    // The creator lives only in this inner block, so its destructor has run before eOk is
    // returned.
    krv::GripManager::ScopedCreator creator(objectId(), grips);
    creator.createPointGrip(position(), &moveGrip, krv::GripManager::IconFn(), std::wstring());
    krv::GripManager::instance().clearFilter();
  }
  return Acad::eOk;
}

Acad::ErrorStatus KRV_YqxpointReinforcement::subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData,
                                                                 const AcGeVector3d& offset, const int)
{
  assertWriteEnabled();
  // The manager gets the grip data and the offset first; the point is entered in its database's
  // list of moved elements afterwards. A point outside a database has no such list and skips that
  // step.
  krv::GripManager::instance().onMove(this, gripAppData, offset);
  if (AcDbDatabase* db = database()) krv::MovedElements::instance(db).add(objectId(), isA());
  return Acad::eOk;
}

void KRV_YqxpointReinforcement::subGripStatus(const AcDb::GripStat status)
{
  // The base class handles the status before the grip manager is told of it.
  AcDbEntity::subGripStatus(status);
  krv::GripManager::instance().onGripStatus(objectId(), status);
}

Adesk::Boolean KRV_YqxpointReinforcement::subWorldDraw(AcGiWorldDraw* draw)
{
  // An exception ends the drawing and is reported once.
  static bool reported = false;
  try {
    KRV_VUVTransactionManager scope;
    // Symbol scale used when there is no companion, no current main frame, or the frame's object
    // is not a main frame. The disc then has the radius 0.0625.
    double s = 1.0;
    if (KRV_YqxDbxArxProtExt* ext = KRV_YqxDbxArxProtExt::getProtExt()) {
      // The frame id is fetched before the companion draws, and the scale is worked out after it,
      // so the scale affects only the disc below.
      const AcDbObjectId frameId = ext->getCurrentMainFrameId();
      ext->worldDraw(this, draw);
      if (!frameId.isNull()) {
        AcDbObject* object = nullptr;
        KRV_YQX_REPORT_AT(scope.getObject(object, frameId, AcDb::kForRead, false, false), kSrc);
        // The scale is a twentieth of the frame's distance. For a distance of 100, s is 5 and the
        // disc radius 5 * 0.0625 = 0.3125. The cast also covers a failed open, since object starts
        // as null.
        if (const KRV_YqxmainFrame* frame = KRV_YqxmainFrame::cast(object)) s = frame->getMaMiDistance() * 0.05;
      }
    }
    if (m_record.data) {
      AcGiSubEntityTraits& traits = draw->subEntityTraits();
      // The fill type is saved and put back around the circle, so that the forced fill does not
      // carry over to whatever is drawn next with these traits.
      const AcGiFillType fill = traits.fillType();
      traits.setFillType(kAcGiFillAlways);
      draw->geometry().circle(position(), s * 0.0625, AcGeVector3d::kZAxis);
      traits.setFillType(fill);
    }
    // kFalse tells the graphics system that the drawing depends on the viewport, so it goes on to
    // call subViewportDraw, where the title is drawn.
    return Adesk::kFalse;
  } catch (...) {
    krv::yqx::reportCriticalError(reported);
    return Adesk::kFalse;
  }
}

void KRV_YqxpointReinforcement::subViewportDraw(AcGiViewportDraw* draw)
{
  // An exception ends the drawing and is reported once.
  static bool reported = false;
  try {
    boost::shared_ptr<krv::System> system = krv::SystemManager::instance().getSystemByName(database(), L"VAVAZ");
    // Without the system there are no visibility settings to ask, so the companion's viewport
    // drawing is left out as well.
    if (!system) return;
    KRV_YqxDbxArxProtExt* ext = KRV_YqxDbxArxProtExt::getProtExt();
    // Comes before the visibility test below, so switching off setting 207 hides the title drawn
    // here but not what the companion draws.
    if (ext) ext->viewportDraw(this, draw);
    KRV_VUVTransactionManager scope(database());
    const double s = KRV_YqxDrawContext(this).scale;
    krv::AcadViewportDraw facade(*draw, *this);
    if (!system->visSettings().isOn(207) || !ext) return;
    const AcDbObjectId frameId = ext->getCurrentMainFrameId();
    // The title needs a current main frame; with a null id nothing more is drawn.
    if (frameId.isNull()) return;
    AcDbObject* frame = nullptr;
    KRV_YQX_REPORT_AT(scope.getObject(frame, frameId, AcDb::kForRead, false, false), kSrc);
    facade.textSize(s * 0.25);
    CString title;
    // Text appears only for a point with a record from which companionTitle can take a name;
    // otherwise the title is skipped without a report.
    if (m_record.data && krv::yqx::companionTitle(m_record, title))
      facade.text(position(), std::wstring(static_cast<const wchar_t*>(title)));
  } catch (...) {
    krv::yqx::reportCriticalError(reported);
  }
}

// The host point's own part carries the position, so that the point
// reopens where it was.
Acad::ErrorStatus KRV_YqxpointReinforcement::dwgOutFields(AcDbDwgFiler* filer) const
{
  assertReadEnabled();
  return krv::yqx::fileRecord([&] {
    // Each stopping check ends the write at the first failure, so no later field is written after
    // a missing one. Any change to this sequence has to be made in dwgInFields too.
    KRV_YQX_STOP_AT(AcDbPoint::dwgOutFields(filer), kSrc);
    krv::yqx::writeBlockOrStop(m_record, filer, kSrc, __LINE__);
    KRV_YQX_STOP_AT(filer->writeInt32(m_subElemIndex), kSrc);
    KRV_YQX_STOP_AT(filer->writeInt32(m_stageBirth), kSrc);
    KRV_YQX_STOP_AT(filer->writeInt32(m_stageDeath), kSrc);
    KRV_YQX_STOP_AT(filer->writeInt32(krv::yqx::kEndMarker), kSrc);
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_YqxpointReinforcement::dwgInFields(AcDbDwgFiler* filer)
{
  assertWriteEnabled();
  return krv::yqx::fileRecord([&] {
    KRV_YQX_STOP_AT(AcDbPoint::dwgInFields(filer), kSrc);
    // Reads in the writer's order: record, index, birth, death, end marker. The members are filled
    // directly, so a failure part way leaves the earlier ones with their new values.
    krv::yqx::readBlockOrStop(m_record, filer, kSrc, __LINE__);
    KRV_YQX_STOP_AT(filer->readInt32(&m_subElemIndex), kSrc);
    KRV_YQX_STOP_AT(filer->readInt32(&m_stageBirth), kSrc);
    KRV_YQX_STOP_AT(filer->readInt32(&m_stageDeath), kSrc);
    Adesk::Int32 marker = 0;
    KRV_YQX_STOP_AT(filer->readInt32(&marker), kSrc);
    return Acad::eOk;
  });
}
