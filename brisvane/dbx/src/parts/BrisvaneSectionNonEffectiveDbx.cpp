// The non-effective area: thickness, titles, the strip or rectangle it
// draws, erasing, cloning and its DWG record.
#include "KRV_YqxsectionNonEffective.h"

#include "KRV_YqxCommon.h"
#include "KRV_YqxDrawContext.h"
#include "segments/yqxSegmentParts.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krv_draw.h"
#include "system.h"

#include "filer/dwgfiler.h"
#include "gi/gidraw.h"

#include <cmath>
#include <cstring>
#include <string>

ACRX_DXF_DEFINE_MEMBERS(KRV_YqxsectionNonEffective, KRV_SegmentedCurve, 31, 81, 0, KRV_YQX_SECTION_NON_EFFECTIVE,
                        KRV_OE_LOADER_201)

namespace {

// The source the module's reports name for this class.
constexpr const char* kSrc = "brisvane/dbx/BrisvaneSectionNonEffectiveDbx";

}  // namespace

KRV_YqxsectionNonEffective_2ARX* KRV_YqxsectionNonEffective::s_protExt = nullptr;
// One value for the whole class, shared by all areas and owned here.
std::unique_ptr<GUID> KRV_YqxsectionNonEffective::s_clsid;

// The two name slots belong to the two ends of the line that spans the area.
KRV_YqxsectionNonEffective::KRV_YqxsectionNonEffective()
    : ElementBase(static_cast<AcDbObject&>(*this)), m_vertexNames(2)
{
}

KRV_YqxsectionNonEffective::KRV_YqxsectionNonEffective(krv::Blob& record, const AcGePoint3d& first,
                                                       const AcGePoint3d& second, const int& birth, const int& death,
                                                       bool thicknessFlag)
    : KRV_YqxsectionNonEffective()
{
  krv::yqx::appendLine(*this, first, second);
  m_stageBirth = birth;
  m_stageDeath = death;
  // The flag matters only while the record has no data: once setBlob has supplied some,
  // getThickness goes by the record.
  m_thicknessFlag = thicknessFlag;
  setBlob(record);
}

KRV_YqxsectionNonEffective::~KRV_YqxsectionNonEffective() = default;

// Raises an assert for a short record and leaves the consequence to the caller: getThickness
// answers 0, while subViewportDraw goes on to the title. An empty record would also count as
// short, so both callers test the data pointer first.
bool KRV_YqxsectionNonEffective::checkRecordSize() const
{
  if (m_yqxBlob.len >= kRecordSize) return true;
  krv::base::raiseAssert("m_yqxBlob.size() >= sizeof(typeZTB_SECT_NER)", kSrc, __LINE__);
  return false;
}

// A record too short for its thickness field has none.
double KRV_YqxsectionNonEffective::getThickness()
{
  // Without a record the flag stands in for the thickness: 0.1 when set, otherwise 0, which makes
  // subWorldDraw draw a rectangle instead of a strip.
  if (!m_yqxBlob.data) return m_thicknessFlag ? 0.1 : 0.0;
  if (!checkRecordSize()) return 0.0;
  float thickness = 0.0f;
  // The thickness is a 4-byte float in bytes 32 to 35 of the raw record, so kRecordSize has to be
  // at least 36 for the check above to cover this read. Copying the bytes avoids reading a float
  // through a pointer that may not be aligned for it.
  std::memcpy(&thickness, m_yqxBlob.data + 32, sizeof(thickness));
  return thickness;
}

void KRV_YqxsectionNonEffective::getNonEffectiveTitle(CString& title) const
{
  krv::yqx::recordTitle(m_yqxBlob, title);
}

bool KRV_YqxsectionNonEffective::getVertexPositionByExternalName(const CString& name, AcGePoint3d& position)
{
  return krv::yqx::vertexPositionByName(*this, m_vertexNames, name, position);
}

int KRV_YqxsectionNonEffective::getVertexIndexByExternalName(const CString& name) const
{
  return krv::yqx::vertexIndexByName(m_vertexNames, name);
}

krv::Blob KRV_YqxsectionNonEffective::getBlob() const
{
  assertReadEnabled();
  return m_yqxBlob;
}

void KRV_YqxsectionNonEffective::setBlob(krv::Blob& record)
{
  assertWriteEnabled();
  if (&record != &m_yqxBlob) m_yqxBlob = record;
}

void KRV_YqxsectionNonEffective::setSubElemIndex(const int& index)
{
  assertWriteEnabled();
  m_subElemIndex = index;
}

long KRV_YqxsectionNonEffective::getConstructionStageBirth() const
{
  assertReadEnabled();
  return m_stageBirth;
}

void KRV_YqxsectionNonEffective::setConstructionStageBirth(const int& stage)
{
  assertWriteEnabled();
  m_stageBirth = stage;
}

long KRV_YqxsectionNonEffective::getConstructionStageDeath() const
{
  assertReadEnabled();
  return m_stageDeath;
}

void KRV_YqxsectionNonEffective::setConstructionStageDeath(const int& stage)
{
  assertWriteEnabled();
  m_stageDeath = stage;
}

void KRV_YqxsectionNonEffective::setBThickness(bool flag)
{
  assertWriteEnabled();
  m_thicknessFlag = flag;
}

void KRV_YqxsectionNonEffective::setClsid(const GUID* clsid)
{
  // Keeps a copy of its own, so the caller's GUID need not outlive the call. A null pointer clears
  // the stored value.
  s_clsid.reset(clsid ? new GUID(*clsid) : nullptr);
}

Acad::ErrorStatus KRV_YqxsectionNonEffective::subGetClassID(CLSID*) const
{
  return Acad::eNotImplementedYet;
}

void KRV_YqxsectionNonEffective::markAsCloned(AcDbDatabase* db)
{
  krv::yqx::markCloned(*this, *this, db);
}

void KRV_YqxsectionNonEffective::onPostClone()
{
  assertWriteEnabled();
  if (KRV_YqxDbxArxProtExt* ext = KRV_YqxDbxArxProtExt::getProtExt()) ext->postCloneNonEffective(this);
}

Acad::ErrorStatus KRV_YqxsectionNonEffective::subErase(Adesk::Boolean erasing)
{
  static bool reported = false;
  // The erase and the notification are handed over as separate steps, so that the helper has the
  // erase's status in hand apart from the notification. Both receive the same `erasing`, which is
  // false when an erase is undone.
  return krv::yqx::eraseAndNotify(
      [&] {
        assertWriteEnabled();
        return AcDbObject::subErase(erasing);
      },
      reported,
      [&] {
        if (s_protExt) s_protExt->onErase(this, erasing);
      });
}

Adesk::Boolean KRV_YqxsectionNonEffective::subWorldDraw(AcGiWorldDraw* draw)
{
  KRV_SegmentedCurve::subWorldDraw(draw);
  // A line without segments (a DXF copy keeps none) spans no area.
  if (empty()) return Adesk::kFalse;
  const AcGePoint3d start = startPoint();
  const AcGePoint3d end = endPoint();
  KRV_YqxDbxArxProtExt* ext = KRV_YqxDbxArxProtExt::getProtExt();
  // The factor converts the record's thickness into drawing lengths: 0.2 with a factor of 0.001 is
  // drawn as 200. Without the companion the thickness is used as it stands.
  const double factor = ext ? ext->getLengthFactor() : 1.0;
  const double d = getThickness() / factor;
  if (ext) ext->worldDraw(this, draw);
  AcGePoint3d corners[5];
  // With no thickness the two points are taken as opposite corners of an upright rectangle. Start
  // (0, 0) and end (4, 3) give (0, 0), (0, 3), (4, 3), (4, 0) and (0, 0) again; the fifth corner
  // closes the outline. The test uses the absolute value, so a negative thickness still gives a
  // strip.
  if (std::fabs(d) <= krv::yqx::kZeroTolerance) {
    corners[0].set(start.x, start.y, 0.0);
    corners[1].set(start.x, end.y, 0.0);
    corners[2].set(end.x, end.y, 0.0);
    corners[3].set(end.x, start.y, 0.0);
    corners[4] = corners[0];
  } else {
    krv::yqx::stripCorners(start, end, d, corners);
  }
  krv::yqx::drawArea(draw, corners, L"Korvalis_StructuralArea");
  // False asks for the viewport-dependent drawing as well, which is where the title is drawn.
  return Adesk::kFalse;
}

void KRV_YqxsectionNonEffective::subViewportDraw(AcGiViewportDraw* draw)
{
  // An exception ends the drawing and is reported once.
  static bool reported = false;
  try {
    boost::shared_ptr<krv::System> system = krv::SystemManager::instance().getSystemByName(database(), L"VAVAZ");
    if (!system) return;
    KRV_YqxDbxArxProtExt* ext = KRV_YqxDbxArxProtExt::getProtExt();
    // Comes before the test of switch 206, so the companion's drawing does not depend on whether
    // titles are switched on.
    if (ext) ext->viewportDraw(this, draw);
    KRV_VUVTransactionManager scope(database());
    const double s = KRV_YqxDrawContext(this).scale;
    krv::AcadViewportDraw facade(*draw, *this);
    if (!system->visSettings().isOn(206) || !ext) return;
    const AcDbObjectId frameId = ext->getCurrentMainFrameId();
    if (frameId.isNull()) return;
    AcDbObject* frame = nullptr;
    KRV_YQX_REPORT_AT(scope.getObject(frame, frameId, AcDb::kForRead, false, false), kSrc);
    if (!m_yqxBlob.data) return;
    checkRecordSize();
    CString title;
    // The test for segments has to come before startPoint and endPoint, since an area without
    // segments has no ends between which to place the title.
    if (!krv::yqx::companionTitle(m_yqxBlob, title) || empty()) return;
    const AcGePoint3d start = startPoint();
    const AcGePoint3d end = endPoint();
    facade.textSize(krv::yqx::arrowSize(s, start.distanceTo(end)) * 0.5);
    facade.text(krv::yqx::middleInPlane(start, end), std::wstring(static_cast<const wchar_t*>(title)));
  } catch (...) {
    krv::yqx::reportCriticalError(reported);
  }
}

Acad::ErrorStatus KRV_YqxsectionNonEffective::dwgOutFields(AcDbDwgFiler* filer) const
{
  assertReadEnabled();
  // This class files no version number of its own, so the reader cannot tell one layout from
  // another. Changing the order or the number of these fields would make existing records
  // unreadable.
  return krv::yqx::fileRecord([&] {
    KRV_YQX_STOP_AT(KRV_SegmentedCurve::dwgOutFields(filer), kSrc);
    krv::yqx::writeBlockOrStop(m_yqxBlob, filer, kSrc, __LINE__);
    KRV_YQX_STOP_AT(filer->writeInt32(m_subElemIndex), kSrc);
    KRV_YQX_STOP_AT(filer->writeInt32(m_stageBirth), kSrc);
    KRV_YQX_STOP_AT(filer->writeInt32(m_stageDeath), kSrc);
    krv::yqx::writeVertexNames(filer, m_vertexNames);
    KRV_YQX_STOP_AT(filer->writeInt32(krv::yqx::kEndMarker), kSrc);
    return Acad::eOk;
  });
}

// The thickness flag is not filed: an area read (from a file, a copy or an
// undo) has it false, whatever the object held before.
Acad::ErrorStatus KRV_YqxsectionNonEffective::dwgInFields(AcDbDwgFiler* filer)
{
  assertWriteEnabled();
  // This shows in areas without a record: one created with the flag set has thickness 0.1, but
  // after being read back it has 0 and is drawn as a rectangle between its two points.
  m_thicknessFlag = false;
  return krv::yqx::fileRecord([&] {
    KRV_YQX_STOP_AT(KRV_SegmentedCurve::dwgInFields(filer), kSrc);
    krv::yqx::readBlockOrStop(m_yqxBlob, filer, kSrc, __LINE__);
    KRV_YQX_STOP_AT(filer->readInt32(&m_subElemIndex), kSrc);
    KRV_YQX_STOP_AT(filer->readInt32(&m_stageBirth), kSrc);
    KRV_YQX_STOP_AT(filer->readInt32(&m_stageDeath), kSrc);
    krv::yqx::readVertexNames(filer, m_vertexNames);
    // Consumes the closing value so that the filer stands behind the record; the value is not used
    // further.
    Adesk::Int32 marker = 0;
    KRV_YQX_STOP_AT(filer->readInt32(&marker), kSrc);
    return Acad::eOk;
  });
}
