// The section panel: construction, the rectangle of its thickness, label
// and arrow, reversing, erasing, cloning and its DWG record.
#include "KRV_YqxsectionPanel.h"

#include "KRV_YqxCommon.h"
#include "KRV_YqxDrawContext.h"
#include "segments/yqxSegmentParts.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_draw.h"
#include "system.h"

#include "db/dbplat.h"
#include "filer/dwgfiler.h"
#include "rx/acutmem.h"
#include "krv_versionrule.h"

#include <cstring>
#include <string>

ACRX_DXF_DEFINE_MEMBERS(KRV_YqxsectionPanel, KRV_SegmentedCurve, 31, 81, 0, KRV_YQX_SECTION_PANEL, KRV_OE_LOADER_201)

KRV_YqxsectionPanel_2ARX* KRV_YqxsectionPanel::s_protExt = nullptr;
std::unique_ptr<GUID> KRV_YqxsectionPanel::s_clsid;

namespace {

// The source the reports of this file name.
constexpr const char* kSrc = "brisvane/dbx/BrisvaneSectionPanelDbx";

// Field offsets of the plate record.
constexpr std::size_t kNumberAt = 4;
constexpr std::size_t kFlagsAt = 8;
constexpr std::size_t kThicknessAt = 32;

template <class T>
bool readField(const krv::Blob& record, std::size_t at, T& value)
{
  if (!record.data || record.len < at + sizeof(T)) return false;
  std::memcpy(&value, record.data + at, sizeof(T));
  return true;
}

template <class T>
void swapFields(krv::Blob& record, std::size_t a, std::size_t b)
{
  T first, second;
  if (!readField(record, a, first) || !readField(record, b, second)) return;
  std::memcpy(record.data + a, &second, sizeof(T));
  std::memcpy(record.data + b, &first, sizeof(T));
}

Adesk::UInt32 swapBits(Adesk::UInt32 word, unsigned a, unsigned b)
{
  const Adesk::UInt32 bitA = (word >> a) & 1u;
  const Adesk::UInt32 bitB = (word >> b) & 1u;
  word &= ~((1u << a) | (1u << b));
  return word | (bitA << b) | (bitB << a);
}

}  // namespace

KRV_YqxsectionPanel::KRV_YqxsectionPanel() : ElementBase(static_cast<AcDbObject&>(*this)), m_vertexNames(2) {}

KRV_YqxsectionPanel::KRV_YqxsectionPanel(const krv::Blob& record, const AcGePoint3d& start, const AcGePoint3d& end,
                                         double thickness)
    : KRV_YqxsectionPanel(record, start, end, thickness, 0, 0)
{
}

KRV_YqxsectionPanel::KRV_YqxsectionPanel(const krv::Blob& record, const AcGePoint3d& start, const AcGePoint3d& end,
                                         double, const int& birth, const int& death)
    : KRV_YqxsectionPanel()
{
  setBlob(record);
  m_stageBirth = birth;
  m_stageDeath = death;
  krv::yqx::appendLine(*this, start, end);
}

KRV_YqxsectionPanel::KRV_YqxsectionPanel(const AcGePoint3d& start, const AcGePoint3d& end, double thickness)
    : KRV_YqxsectionPanel(krv::Blob(), start, end, thickness)
{
}

KRV_YqxsectionPanel::KRV_YqxsectionPanel(AcDbObjectId curveId) : KRV_YqxsectionPanel()
{
  try {
    krv::yqx::appendCurveOf(*this, curveId);
  } catch (...) {
    static bool reported = false;
    krv::yqx::reportCriticalError(reported);
  }
}

KRV_YqxsectionPanel::~KRV_YqxsectionPanel() = default;

krv::Blob KRV_YqxsectionPanel::getBlob() const
{
  assertReadEnabled();
  return m_record;
}

void KRV_YqxsectionPanel::setBlob(const krv::Blob& record)
{
  assertWriteEnabled();
  if (&record != &m_record) m_record = record;
}

void KRV_YqxsectionPanel::setSubElemIndex(const int& index)
{
  assertWriteEnabled();
  m_subElemIndex = index;
}

long KRV_YqxsectionPanel::getConstructionStageBirth() const
{
  assertReadEnabled();
  return m_stageBirth;
}

void KRV_YqxsectionPanel::setConstructionStageBirth(int stage)
{
  assertWriteEnabled();
  m_stageBirth = stage;
}

long KRV_YqxsectionPanel::getConstructionStageDeath() const
{
  assertReadEnabled();
  return m_stageDeath;
}

void KRV_YqxsectionPanel::setConstructionStageDeath(int stage)
{
  assertWriteEnabled();
  m_stageDeath = stage;
}

void KRV_YqxsectionPanel::getVariableThickness(CString& text) const
{
  assertReadEnabled();
  text = m_variableThickness;
}

void KRV_YqxsectionPanel::setVariableThickness(const CString& text)
{
  assertWriteEnabled();
  m_variableThickness = text;
}

void KRV_YqxsectionPanel::getSectionPanelTitle(CString& title) const
{
  krv::yqx::recordTitle(m_record, title);
}

int KRV_YqxsectionPanel::getVertexIndexByExternalName(const CString& name) const
{
  return krv::yqx::vertexIndexByName(m_vertexNames, name);
}

bool KRV_YqxsectionPanel::getVertexPositionByExternalName(const CString& name, AcGePoint3d& position) const
{
  return krv::yqx::vertexPositionByName(*this, m_vertexNames, name, position);
}

void KRV_YqxsectionPanel::setClsid(const GUID* clsid)
{
  s_clsid.reset(clsid ? new GUID(*clsid) : nullptr);
}

Acad::ErrorStatus KRV_YqxsectionPanel::subGetClassID(CLSID*) const
{
  return Acad::eNotImplementedYet;
}

void KRV_YqxsectionPanel::markAsCloned(AcDbDatabase* db)
{
  krv::yqx::markCloned(*this, *this, db);
}

void KRV_YqxsectionPanel::onPostClone()
{
  assertWriteEnabled();
  if (KRV_YqxDbxArxProtExt* ext = KRV_YqxDbxArxProtExt::getProtExt()) ext->postClonePanel(this);
}

// The pairs of start and end values change places; a record too short for
// a pair leaves it as it is.
void KRV_YqxsectionPanel::onReversed()
{
  if (!m_record.data) return;
  krv::Blob reversed(m_record);
  Adesk::UInt32 flags = 0;
  if (readField(reversed, kFlagsAt, flags)) {
    flags = swapBits(swapBits(swapBits(flags, 1, 2), 3, 4), 8, 9);
    std::memcpy(reversed.data + kFlagsAt, &flags, sizeof(flags));
  }
  swapFields<float>(reversed, 36, 40);
  swapFields<float>(reversed, 76, 80);
  assertWriteEnabled();
  m_record = std::move(reversed);
}

Acad::ErrorStatus KRV_YqxsectionPanel::subErase(Adesk::Boolean erasing)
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

Acad::ErrorStatus KRV_YqxsectionPanel::subHighlight(const AcDbFullSubentPath& path,
                                                    const Adesk::Boolean highlightAll) const
{
  m_highlighted = true;
  krv::yqx::queueRegen(*this);
  return AcDbEntity::subHighlight(path, highlightAll);
}

Acad::ErrorStatus KRV_YqxsectionPanel::subUnhighlight(const AcDbFullSubentPath& path,
                                                      const Adesk::Boolean highlightAll) const
{
  m_highlighted = false;
  krv::yqx::queueRegen(*this);
  return AcDbEntity::subUnhighlight(path, highlightAll);
}

// A record too short to hold the thickness draws no rectangle.
Adesk::Boolean KRV_YqxsectionPanel::subWorldDraw(AcGiWorldDraw* draw)
{
  KRV_YqxDbxArxProtExt* ext = KRV_YqxDbxArxProtExt::getProtExt();
  if (ext) ext->worldDraw(this, draw);
  // A line without segments (a DXF copy keeps none) spans no rectangle.
  if (empty()) return Adesk::kFalse;
  const AcGePoint3d start = startPoint();
  const AcGePoint3d end = endPoint();
  double t = kDefaultThickness;
  if (m_record.data) {
    float thickness = 0.0f;
    if (!readField(m_record, kThicknessAt, thickness)) return Adesk::kFalse;
    t = thickness;
  }
  if (ext) {
    t /= ext->getLengthFactor();
    ext->worldDraw(this, draw);
  }
  AcGePoint3d corners[5];
  krv::yqx::stripCorners(start, end, t, corners);
  krv::yqx::drawArea(draw, corners, L"Korvalis_StructuralArea");
  return Adesk::kFalse;
}

void KRV_YqxsectionPanel::subViewportDraw(AcGiViewportDraw* draw)
{
  // An exception ends the drawing and is reported once.
  static bool reported = false;
  try {
    boost::shared_ptr<krv::System> system = krv::SystemManager::instance().getSystemByName(database(), L"VAVAZ");
    if (!system) return;
    KRV_YqxDbxArxProtExt* ext = KRV_YqxDbxArxProtExt::getProtExt();
    if (ext) ext->viewportDraw(this, draw);
    const double s = KRV_YqxDrawContext(this).scale;
    krv::AcadViewportDraw facade(*draw, *this);
    const bool labelOn = system->visSettings().isOn(204);
    const bool arrowOn = system->visSettings().isOn(210);
    if (!ext || ext->getCurrentMainFrameId().isNull() || !m_record.data || empty()) return;

    const AcGePoint3d start = startPoint();
    const AcGePoint3d end = endPoint();
    const double f = krv::yqx::arrowSize(s, start.distanceTo(end));
    facade.textSize(f * 0.5);
    const AcGePoint3d middle = krv::yqx::middleInPlane(start, end);
    CString name;
    Adesk::Int32 number = 0;
    if (labelOn && readField(m_record, kNumberAt, number) && krv::yqx::companionTitle(m_record, name)) {
      CString label;
      label.Format(L"%s (%d)", static_cast<const wchar_t*>(name), number);
      facade.text(middle, std::wstring(static_cast<const wchar_t*>(label)));
    }
    if (arrowOn || m_highlighted) {
      const AcGeVector3d d = (end - start).normal(AcGeContext::gTol);
      facade.line(krv::yqx::middleInPlane(middle, start), middle);
      krv::drawArrowHead(facade, middle, d, d.perpVector(), f);
    }
  } catch (...) {
    krv::yqx::reportCriticalError(reported);
  }
}

Acad::ErrorStatus KRV_YqxsectionPanel::dwgOutFields(AcDbDwgFiler* filer) const
{
  assertReadEnabled();
  return krv::yqx::fileRecord([&] {
    KRV_YQX_REPORT_AT(filer->writeInt32(krv::yqx::kRecordVersion), kSrc);
    KRV_YQX_STOP_AT(KRV_SegmentedCurve::dwgOutFields(filer), kSrc);
    krv::yqx::writeBlockOrStop(m_record, filer, kSrc, __LINE__);
    KRV_YQX_STOP_AT(filer->writeInt32(m_subElemIndex), kSrc);
    KRV_YQX_STOP_AT(filer->writeInt32(m_stageBirth), kSrc);
    KRV_YQX_STOP_AT(filer->writeInt32(m_stageDeath), kSrc);
    krv::yqx::writeVertexNames(filer, m_vertexNames);
    KRV_YQX_STOP_AT(filer->writeString(static_cast<const wchar_t*>(m_variableThickness)), kSrc);
    KRV_YQX_STOP_AT(filer->writeInt32(krv::yqx::kEndMarker), kSrc);
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_YqxsectionPanel::dwgInFields(AcDbDwgFiler* filer)
{
  assertWriteEnabled();
  Adesk::Int32 version = 0;
  filer->readInt32(&version);
  if (krv::isNewerVersion(version, krv::yqx::kRecordVersion)) return Acad::eMakeMeProxy;
  krv::yqx::warnOnVersion(version);
  const Acad::ErrorStatus es = KRV_SegmentedCurve::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  return krv::yqx::fileRecord([&] {
    krv::yqx::readBlockOrStop(m_record, filer, kSrc, __LINE__);
    KRV_YQX_STOP_AT(filer->readInt32(&m_subElemIndex), kSrc);
    KRV_YQX_STOP_AT(filer->readInt32(&m_stageBirth), kSrc);
    KRV_YQX_STOP_AT(filer->readInt32(&m_stageDeath), kSrc);
    krv::yqx::readVertexNames(filer, m_vertexNames);
    ACHAR* text = nullptr;
    const Acad::ErrorStatus textStatus = filer->readString(&text);
    m_variableThickness = text ? text : L"";
    acutDelBuffer(text);
    KRV_YQX_STOP_AT(textStatus, kSrc);
    Adesk::Int32 marker = 0;
    KRV_YQX_STOP_AT(filer->readInt32(&marker), kSrc);
    return Acad::eOk;
  });
}
