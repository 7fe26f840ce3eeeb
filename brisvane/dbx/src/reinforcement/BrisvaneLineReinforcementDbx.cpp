// The line reinforcement: construction, titles, drawing, erasing, cloning
// and its DWG record.
#include "KRV_YqxlineReinforcement.h"

#include "KRV_YqxCommon.h"
#include "KRV_YqxDrawContext.h"
#include "KRV_YqxsectionPolygon.h"
#include "segments/yqxSegmentParts.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krv_draw.h"
#include "system.h"

#include "db/dblinks.h"
#include "filer/dwgfiler.h"
#include "gi/gigeometry.h"

#include <string>

ACRX_DXF_DEFINE_MEMBERS(KRV_YqxlineReinforcement, KRV_SegmentedCurve, 31, 81, 0,
                        KRV_YQX_LINE_REINFORCEMENT, KRV_OE_LOADER_201)

namespace {

// The source the module's reports name for this class.
constexpr const char* kSrc = "brisvane/dbx/BrisvaneLineReinforcementDbx";

}  // namespace

KRV_YqxlineReinforcement_2ARX* KRV_YqxlineReinforcement::s_protExt = nullptr;
std::unique_ptr<GUID> KRV_YqxlineReinforcement::s_clsid;

KRV_YqxlineReinforcement::KRV_YqxlineReinforcement()
    : ElementBase(static_cast<AcDbObject&>(*this)), m_vertexNames(2)
{
}

KRV_YqxlineReinforcement::KRV_YqxlineReinforcement(krv::Blob& record, const AcGePoint3d& first,
                                                   const AcGePoint3d& second, const int& birth, const int& death,
                                                   Adesk::Int32 subElemIndex)
    : KRV_YqxlineReinforcement(first, second, subElemIndex)
{
  m_stageBirth = birth;
  m_stageDeath = death;
  setBlob(record);
}

KRV_YqxlineReinforcement::KRV_YqxlineReinforcement(const AcGePoint3d& first, const AcGePoint3d& second,
                                                   Adesk::Int32 subElemIndex)
    : KRV_YqxlineReinforcement()
{
  m_subElemIndex = subElemIndex;
  krv::yqx::appendLine(*this, first, second);
}

KRV_YqxlineReinforcement::KRV_YqxlineReinforcement(AcDbObjectId curveId, Adesk::Int32 subElemIndex)
    : KRV_YqxlineReinforcement()
{
  m_subElemIndex = subElemIndex;
  try {
    krv::yqx::appendCurveOf(*this, curveId);
  } catch (...) {
    static bool reported = false;
    krv::yqx::reportCriticalError(reported);
  }
}

KRV_YqxlineReinforcement::~KRV_YqxlineReinforcement() = default;

void KRV_YqxlineReinforcement::getLineReinforcementTitle(CString& title) const
{
  krv::yqx::recordTitle(m_record, title);
}

bool KRV_YqxlineReinforcement::getVertexPositionByExternalName(const CString& name, AcGePoint3d& position)
{
  return krv::yqx::vertexPositionByName(*this, m_vertexNames, name, position);
}

int KRV_YqxlineReinforcement::getVertexIndexByExternalName(const CString& name) const
{
  return krv::yqx::vertexIndexByName(m_vertexNames, name);
}

krv::Blob KRV_YqxlineReinforcement::getBlob() const
{
  assertReadEnabled();
  return m_record;
}

void KRV_YqxlineReinforcement::setBlob(krv::Blob& record)
{
  assertWriteEnabled();
  if (&record != &m_record) m_record = record;
}

void KRV_YqxlineReinforcement::setSubElemIndex(const int& index)
{
  assertWriteEnabled();
  m_subElemIndex = index;
}

long KRV_YqxlineReinforcement::getConstructionStageBirth() const
{
  assertReadEnabled();
  return m_stageBirth;
}

void KRV_YqxlineReinforcement::setConstructionStageBirth(const int& stage)
{
  assertWriteEnabled();
  m_stageBirth = stage;
}

long KRV_YqxlineReinforcement::getConstructionStageDeath() const
{
  assertReadEnabled();
  return m_stageDeath;
}

void KRV_YqxlineReinforcement::setConstructionStageDeath(const int& stage)
{
  assertWriteEnabled();
  m_stageDeath = stage;
}

AcDbObjectId KRV_YqxlineReinforcement::getIdSectionPolygon() const
{
  assertReadEnabled();
  return m_sectionPolygon;
}

void KRV_YqxlineReinforcement::setIdSectionPolygon(AcDbObjectId id)
{
  assertWriteEnabled();
  m_sectionPolygon = id;
}

bool KRV_YqxlineReinforcement::getIsItGeneratedReinforcement() const
{
  assertReadEnabled();
  return m_generated;
}

void KRV_YqxlineReinforcement::setIsItGeneratedReinforcement(bool generated)
{
  assertWriteEnabled();
  m_generated = generated;
}

void KRV_YqxlineReinforcement::setClsid(const GUID* clsid)
{
  s_clsid.reset(clsid ? new GUID(*clsid) : nullptr);
}

Acad::ErrorStatus KRV_YqxlineReinforcement::subGetClassID(CLSID*) const
{
  return Acad::eNotImplementedYet;
}

void KRV_YqxlineReinforcement::markAsCloned(AcDbDatabase* db)
{
  krv::yqx::markCloned(*this, *this, db);
}

void KRV_YqxlineReinforcement::onPostClone()
{
  assertWriteEnabled();
  if (KRV_YqxDbxArxProtExt* ext = KRV_YqxDbxArxProtExt::getProtExt()) ext->postCloneLineReinforcement(this);
}

Acad::ErrorStatus KRV_YqxlineReinforcement::subErase(Adesk::Boolean erasing)
{
  static bool reported = false;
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

Acad::ErrorStatus KRV_YqxlineReinforcement::subHighlight(const AcDbFullSubentPath& path,
                                                         const Adesk::Boolean highlightAll) const
{
  m_highlighted = true;
  krv::yqx::queueRegen(*this);
  return AcDbEntity::subHighlight(path, highlightAll);
}

Acad::ErrorStatus KRV_YqxlineReinforcement::subUnhighlight(const AcDbFullSubentPath& path,
                                                           const Adesk::Boolean highlightAll) const
{
  m_highlighted = false;
  krv::yqx::queueRegen(*this);
  return AcDbEntity::subUnhighlight(path, highlightAll);
}

Adesk::Boolean KRV_YqxlineReinforcement::subWorldDraw(AcGiWorldDraw* draw)
{
  if (KRV_YqxDbxArxProtExt* ext = KRV_YqxDbxArxProtExt::getProtExt()) ext->worldDraw(this, draw);
  KRV_SegmentedCurve::subWorldDraw(draw);
  return Adesk::kFalse;
}

void KRV_YqxlineReinforcement::subViewportDraw(AcGiViewportDraw* draw)
{
  // An exception ends the drawing and is reported once.
  static bool reported = false;
  try {
    boost::shared_ptr<krv::System> system = krv::SystemManager::instance().getSystemByName(database(), L"VAVAZ");
    if (!system) return;
    KRV_VUVTransactionManager scope(database());
    const double s = KRV_YqxDrawContext(this).scale;
    krv::AcadViewportDraw facade(*draw, *this);
    const bool titleOn = system->visSettings().isOn(208);
    const bool arrowOn = system->visSettings().isOn(210);
    KRV_YqxDbxArxProtExt* ext = KRV_YqxDbxArxProtExt::getProtExt();
    if (!ext) return;
    const AcDbObjectId frameId = ext->getCurrentMainFrameId();
    if (frameId.isNull()) return;
    AcDbObject* frame = nullptr;
    KRV_YQX_REPORT_AT(scope.getObject(frame, frameId, AcDb::kForRead, false, false), kSrc);
    if (!m_record.data) return;
    ext->viewportDraw(this, draw);

    const AcGePoint3d start = startPoint();
    const AcGePoint3d end = endPoint();
    const double a = krv::yqx::arrowSize(s, start.distanceTo(end));
    facade.textSize(a * 0.5);
    const AcGePoint3d anchor = krv::yqx::middleInPlane(start, end);
    CString title;
    if (titleOn && krv::yqx::companionTitle(m_record, title))
      facade.text(anchor, std::wstring(static_cast<const wchar_t*>(title)));
    if (arrowOn || m_highlighted) {
      const AcGeVector3d d = (end - start).normal(AcGeContext::gTol);
      krv::drawArrowHead(facade, anchor, d, d.perpVector(), a);
    }
  } catch (...) {
    krv::yqx::reportCriticalError(reported);
  }
}

Acad::ErrorStatus KRV_YqxlineReinforcement::dwgOutFields(AcDbDwgFiler* filer) const
{
  assertReadEnabled();
  return krv::yqx::fileRecord([&] {
    KRV_YQX_STOP_AT(KRV_SegmentedCurve::dwgOutFields(filer), kSrc);
    krv::yqx::writeBlockOrStop(m_record, filer, kSrc, __LINE__);
    KRV_YQX_STOP_AT(filer->writeInt32(m_subElemIndex), kSrc);
    KRV_YQX_STOP_AT(filer->writeInt32(m_stageBirth), kSrc);
    KRV_YQX_STOP_AT(filer->writeInt32(m_stageDeath), kSrc);
    krv::yqx::writeVertexNames(filer, m_vertexNames);
    KRV_YQX_STOP_AT(filer->writeBool(m_generated), kSrc);
    KRV_YQX_STOP_AT(filer->writeInt32(kVersionedMarker), kSrc);
    KRV_YQX_STOP_AT(filer->writeInt32(krv::yqx::kRecordVersion), kSrc);
    KRV_YQX_STOP_AT(filer->writeSoftPointerId(m_sectionPolygon), kSrc);
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_YqxlineReinforcement::dwgInFields(AcDbDwgFiler* filer)
{
  assertWriteEnabled();
  return krv::yqx::fileRecord([&] {
    KRV_YQX_STOP_AT(KRV_SegmentedCurve::dwgInFields(filer), kSrc);
    krv::yqx::readBlockOrStop(m_record, filer, kSrc, __LINE__);
    KRV_YQX_STOP_AT(filer->readInt32(&m_subElemIndex), kSrc);
    KRV_YQX_STOP_AT(filer->readInt32(&m_stageBirth), kSrc);
    KRV_YQX_STOP_AT(filer->readInt32(&m_stageDeath), kSrc);
    krv::yqx::readVertexNames(filer, m_vertexNames);
    KRV_YQX_STOP_AT(filer->readBool(&m_generated), kSrc);
    Adesk::Int32 marker = 0;
    KRV_YQX_STOP_AT(filer->readInt32(&marker), kSrc);
    if (marker == krv::yqx::kEndMarker) return Acad::eOk;
    if (marker != kVersionedMarker) {
      krv::base::raiseAssert("0", kSrc, __LINE__);
      return Acad::eOk;
    }
    Adesk::Int32 version = 0;
    KRV_YQX_STOP_AT(filer->readInt32(&version), kSrc);
    if (version <= 103) krv::base::raiseAssert("ver > 103", kSrc, __LINE__);
    krv::yqx::warnOnVersion(version);
    AcDbSoftPointerId polygon;
    KRV_YQX_STOP_AT(filer->readSoftPointerId(&polygon), kSrc);
    m_sectionPolygon = polygon;
    plat::takeLink(this, m_sectionPolygon, KRV_YqxsectionPolygon::desc());
    return Acad::eOk;
  });
}
