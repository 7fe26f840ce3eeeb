// The cross-section main frame: system matrix, type and editability, its
// record, snaps, extents and erase notification.
#include "KRV_YqxCommon.h"
#include "KRV_YqxmainFrame.h"

#include "krv_basecheck.h"

#include "dbextents.h"
#include "filer/dwgfiler.h"
#include "rx/rxregsvc.h"
#include "krv_versionrule.h"


ACRX_DXF_DEFINE_MEMBERS(KRV_YqxmainFrame, AcDbEntity, 31, 81, 0, KRV_YQX_MAIN_FRAME, KRV_OE_LOADER_201)

KRV_YqxmainFrame_2ARX* KRV_YqxmainFrame::ms_pProtExt = nullptr;

namespace {

constexpr Adesk::UInt32 kFrameEndMarker = 0xFAED01A3u;

struct TypeText {
  KRVYQX_CSEC_TYPE type;
  const wchar_t* text;
};

// Serves both directions, type to text and text to type. The texts are written into the DWG
// record, so changing a spelling here would stop existing drawings from finding their type again.
const TypeText kTypeTexts[] = {
    {kKRVYQX_standart, L"kKRVYQX_standart"},
    {kKRVYQX_thin, L"kKRVYQX_thin"},
    {kKRVYQX_thick, L"kKRVYQX_thick"},
    {kKRVYQX_interpolated, L"kKRVYQX_interpolated"},
};

const wchar_t* textOfType(KRVYQX_CSEC_TYPE type)
{
  for (const TypeText& row : kTypeTexts)
    if (row.type == type) return row.text;
  return L"";
}

// Each guarded operation hands guardCritical its own flag, so that one operation's state does not
// affect another's. The flags belong to the module, not to a frame, and are shared by all frames.
bool g_osnapEndReported = false;
bool g_osnapCenReported = false;
bool g_osnapReported = false;
bool g_eraseReported = false;
bool g_transformReported = false;

}  // namespace

KRV_YqxmainFrame::KRV_YqxmainFrame() = default;

KRV_YqxmainFrame::~KRV_YqxmainFrame() = default;

void KRV_YqxmainFrame::getSystemMatrix(AcGeMatrix3d& matrix, bool inverse) const
{
  assertReadEnabled();
  // Without a stored matrix the result scales by s, turns x and y around and moves to m_origin.
  // With s = 2 and m_origin (10, 5, 0), the point (1, 1, 1) goes to (10 - 2, 5 - 2, 0 + 2) = (8,
  // 3, 2).
  if (!m_systemMatrix) {
    const double s = m_scaleFactor;
    matrix = AcGeMatrix3d::alignCoordSys(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                                         AcGeVector3d::kZAxis, m_origin, -s * AcGeVector3d::kXAxis,
                                         -s * AcGeVector3d::kYAxis, s * AcGeVector3d::kZAxis);
  } else {
    // Here the stored matrix describes the source system, so the result undoes m and then moves to
    // m_origin; the scale factor plays no part. If m is a plain move by (3, 0, 0) and m_origin is
    // (10, 0, 0), the point (3, 0, 0) goes to (10, 0, 0).
    const AcGeMatrix3d& m = *m_systemMatrix;
    matrix = AcGeMatrix3d::alignCoordSys(AcGePoint3d::kOrigin + m.translation(), m * AcGeVector3d::kXAxis,
                                         m * AcGeVector3d::kYAxis, m * AcGeVector3d::kZAxis, m_origin,
                                         AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis);
  }
  if (inverse) matrix.invert();
}

// From here on getSystemMatrix uses this matrix in place of the scale factor. dwgOutFields does
// not file it, so it has to be supplied again for a frame loaded from a drawing.
void KRV_YqxmainFrame::setSystemMatrix(const AcGeMatrix3d& matrix)
{
  m_systemMatrix = matrix;
}

double KRV_YqxmainFrame::getMaMiDistance() const
{
  return m_maximum.distanceTo(m_minimum);
}

void KRV_YqxmainFrame::getPointMaMi(AcGePoint3d& maximum, AcGePoint3d& minimum) const
{
  maximum = m_maximum;
  minimum = m_minimum;
}

// These two points feed getMaMiDistance and the geometric extents. They are separate from the
// filed corners m_leftBottom and m_rightUpper and are not part of the DWG record. Note the order:
// the maximum comes first.
void KRV_YqxmainFrame::setPointMaMi(const AcGePoint3d& maximum, const AcGePoint3d& minimum)
{
  m_maximum = maximum;
  m_minimum = minimum;
}

CString KRV_YqxmainFrame::getCsecTypeAsCString()
{
  return CString(textOfType(m_csecType));
}

// The comparison is case-sensitive, and a text without a row leaves the present type as it is.
// dwgInFields relies on this too, so an unknown type text in a record does not change the type.
void KRV_YqxmainFrame::setCsecTypeAsCString(const CString& text)
{
  for (const TypeText& row : kTypeTexts)
    if (text.Compare(row.text) == 0) m_csecType = row.type;
}

// An override set by overrideEditable wins over the type. Without one, a kKRVYQX_thin or
// kKRVYQX_thick frame is editable, and a kKRVYQX_standart or kKRVYQX_interpolated one is not.
bool KRV_YqxmainFrame::isEditable() const
{
  assertReadEnabled();
  if (m_editableOverride) return *m_editableOverride;
  return m_csecType != kKRVYQX_standart && m_csecType != kKRVYQX_interpolated;
}

void KRV_YqxmainFrame::overrideEditable(bool editable)
{
  assertWriteEnabled();
  m_editableOverride = editable;
}

// The false answer tells the graphics system that the drawing depends on the viewport, so it goes
// on to subViewportDraw.
Adesk::Boolean KRV_YqxmainFrame::subWorldDraw(AcGiWorldDraw*)
{
  return Adesk::kFalse;
}

void KRV_YqxmainFrame::subViewportDraw(AcGiViewportDraw* viewportDraw)
{
  AcDbObject::subViewportDraw(viewportDraw);
}

Acad::ErrorStatus KRV_YqxmainFrame::subErase(Adesk::Boolean erasing)
{
  return krv::base::guardCritical(g_eraseReported, [&] {
    assertWriteEnabled();
    const Acad::ErrorStatus es = AcDbObject::subErase(erasing);
    if (es != Acad::eOk) return es;
    // Notified only once the base class has accepted the change. The call also comes when an erase
    // is undone, so the receiver has to look at `erasing` to tell the two apart.
    if (KRV_YqxmainFrame_2ARX* pe = getProtExt()) pe->onErase(this, erasing);
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_YqxmainFrame::dwgInFields(AcDbDwgFiler* filer)
{
  assertWriteEnabled();
  KRV_YQX_REPORT(AcDbEntity::dwgInFields(filer));
  Adesk::Int32 version = 0;
  KRV_YQX_REPORT(filer->readInt32(&version));
  if (krv::isNewerVersion(version, krv::yqx::kRecordVersion)) return Acad::eMakeMeProxy;
  krv::yqx::warnOnVersion(version);

  // Starts from the present number, so a read that fails without touching the variable leaves the
  // frame's number unchanged.
  Adesk::Int32 number = m_csecNumber;
  KRV_YQX_REPORT(filer->readInt32(&number));
  m_csecNumber = number;
  KRV_YQX_REPORT(filer->readPoint3d(&m_leftBottom));
  KRV_YQX_REPORT(filer->readPoint3d(&m_rightUpper));
  KRV_YQX_REPORT(filer->readPoint3d(&m_origin));
  AcString typeText;
  KRV_YQX_REPORT(filer->readString(typeText));
  setCsecTypeAsCString(CString(typeText.kwszPtr()));

  const Acad::ErrorStatus stopped = krv::yqx::fileRecord([&] {
    // The version decides which fields are present. A record of version 106, for example, has the
    // face flag, the scale factor and the modus but no override; one of version 104 has none of
    // these, and the frame keeps the values it held for the first three.
    if (version >= 105) {
      KRV_YQX_STOP(filer->readBool(&m_steuFace));
      KRV_YQX_STOP(filer->readDouble(&m_scaleFactor));
      Adesk::Boolean modus = m_laufModus;
      KRV_YQX_STOP(filer->readBoolean(&modus));
      m_laufModus = modus;
    }
    // Cleared before the version check, because the object may already hold an override when it is
    // read again. A record without one then falls back to the editability given by its type.
    m_editableOverride.reset();
    if (version >= 107) {
      bool present = false;
      KRV_YQX_STOP(filer->readBool(&present));
      if (present) {
        bool value = false;
        KRV_YQX_STOP(filer->readBool(&value));
        m_editableOverride = value;
      }
    }
    return Acad::eOk;
  });
  if (stopped != Acad::eOk) return stopped;

  Adesk::UInt32 marker = 0;
  KRV_YQX_REPORT(filer->readUInt32(&marker));
  // A failure that did not stop the reading still fails it.
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_YqxmainFrame::dwgOutFields(AcDbDwgFiler* filer) const
{
  assertReadEnabled();
  KRV_YQX_REPORT(AcDbEntity::dwgOutFields(filer));
  // The current version is written with the full set of fields below, so kRecordVersion must be at
  // least 107 for dwgInFields to pick all of them up. A new field needs a higher version and its
  // own version check in the reader.
  KRV_YQX_REPORT(filer->writeInt32(krv::yqx::kRecordVersion));
  KRV_YQX_REPORT(filer->writeInt32(m_csecNumber));
  KRV_YQX_REPORT(filer->writePoint3d(m_leftBottom));
  KRV_YQX_REPORT(filer->writePoint3d(m_rightUpper));
  KRV_YQX_REPORT(filer->writePoint3d(m_origin));
  KRV_YQX_REPORT(filer->writeString(textOfType(m_csecType)));
  KRV_YQX_REPORT(filer->writeBool(m_steuFace));
  KRV_YQX_REPORT(filer->writeDouble(m_scaleFactor));
  KRV_YQX_REPORT(filer->writeBoolean(m_laufModus));
  KRV_YQX_REPORT(filer->writeBool(m_editableOverride.has_value()));
  // The value follows only when the flag before it is true. The reader uses that flag to decide
  // whether another bool is to be read; writing the value without regard to it would shift
  // everything behind it.
  if (m_editableOverride) KRV_YQX_REPORT(filer->writeBool(*m_editableOverride));
  KRV_YQX_REPORT(filer->writeUInt32(kFrameEndMarker));
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_YqxmainFrame::osnapEnd(const AcGePoint3d&, AcGePoint3dArray& snapPoints) const
{
  return krv::base::guardCritical(g_osnapEndReported, [&] {
    snapPoints.append(m_leftBottom);
    snapPoints.append(m_rightUpper);
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_YqxmainFrame::osnapCen(const AcGePoint3d&, AcGePoint3dArray& snapPoints) const
{
  return krv::base::guardCritical(g_osnapCenReported, [&] {
    snapPoints.append(m_origin);
    return Acad::eOk;
  });
}

// The snap mode alone chooses the points, and the pick position has no influence. End mode offers
// the two filed corners; middle, centre and nearest all offer the origin. Points are appended, so
// those already in the array stay.
Acad::ErrorStatus KRV_YqxmainFrame::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker,
                                                      const AcGePoint3d& pickPoint, const AcGePoint3d&,
                                                      const AcGeMatrix3d&, AcGePoint3dArray& snapPoints,
                                                      AcDbIntArray&) const
{
  return krv::base::guardCritical(g_osnapReported, [&] {
    assertReadEnabled();
    switch (osnapMode) {
    case AcDb::kOsModeEnd:
      return osnapEnd(pickPoint, snapPoints);
    case AcDb::kOsModeMid:
    case AcDb::kOsModeCen:
    case AcDb::kOsModeNear:
      return osnapCen(pickPoint, snapPoints);
    default:
      return Acad::eInvalidInput;
    }
  });
}

// Accepts any transformation and changes nothing: the origin, the corners and the system matrix
// keep their values when the frame is moved or rotated along with other entities.
Acad::ErrorStatus KRV_YqxmainFrame::subTransformBy(const AcGeMatrix3d&)
{
  return krv::base::guardCritical(g_transformReported, [] { return Acad::eOk; });
}

Acad::ErrorStatus KRV_YqxmainFrame::subGetGeomExtents(AcDbExtents& extents) const
{
  assertReadEnabled();
  extents.set(m_minimum, m_maximum);
  return Acad::eOk;
}
