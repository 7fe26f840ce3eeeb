// The inserted steel section: construction, accessors, transformation,
// grips and its DWG record.
#include "KRV_YqxinsertedSteelSection.h"

#include "KRV_YqxCommon.h"
#include "segments/yqxSegmentParts.h"

#include "krvnumeric.h"

#include "db/dbpline.h"
#include "filer/dwgfiler.h"
#include "filer/gedwgio.h"
#include "rx/acutmem.h"

#include <cmath>

ACRX_DXF_DEFINE_MEMBERS(KRV_YqxinsertedSteelSection, KRV_SegmentedCurve, 31, 81, 0, KRV_YQX_INSERTED_STEELSECTION,
                        KRV_OE_LOADER_201)

KRV_YqxinsertedSteelSection_2ARX* KRV_YqxinsertedSteelSection::s_protExt = nullptr;

namespace {

// The source the reports of this file name.
constexpr const char* kSrc = "brisvane/dbx/BrisvaneInsertedSteelSectionDbx";

// A string read under the module's older convention: a failed read is
// reported and reading goes on with what the filer gave.
CString readText(AcDbDwgFiler* filer)
{
  // The filer allocates the text and the caller owns it, so it is copied into the result before
  // acutDelBuffer releases it. A null pointer, as after a failed read, becomes an empty string.
  ACHAR* text = nullptr;
  KRV_YQX_REPORT_AT(filer->readString(&text), kSrc);
  CString result(text ? text : L"");
  acutDelBuffer(text);
  return result;
}

}  // namespace

KRV_YqxinsertedSteelSection::KRV_YqxinsertedSteelSection() : ElementBase(static_cast<AcDbObject&>(*this)) {}

// Builds a temporary closed polyline from the outline and takes the section's segments from it.
// The delegated default constructor runs first, so the members set in the body overwrite its
// defaults.
KRV_YqxinsertedSteelSection::KRV_YqxinsertedSteelSection(AcArray<AcGePoint2d>& outline, AcArray<AcGePoint3d>& bulges,
                                                         const int& birth, const int& death,
                                                         Adesk::Int32 subElemIndex)
    : KRV_YqxinsertedSteelSection()
{
  m_stageBirth = birth;
  m_stageDeath = death;
  m_subElemIndex = subElemIndex;
  AcDbPolyline polyline;
  for (int i = 0; i < outline.length(); ++i) {
    const unsigned int index = static_cast<unsigned int>(i);
    KRV_YQX_REPORT_AT(polyline.addVertexAt(index, outline[i], 0.0, -1.0, -1.0), kSrc);
    // Only z of a bulge entry is used: it is the tangent of a quarter of the arc's angle, so 0 is
    // a straight segment and 1 a half circle. Values up to 1e-5 count as straight, as do vertices
    // beyond the end of a shorter bulge array.
    if (i < bulges.length() && std::fabs(bulges[i].z) > 1e-5)
      KRV_YQX_REPORT_AT(polyline.setBulgeAt(index, bulges[i].z), kSrc);
  }
  // Closing adds the segment from the last vertex back to the first, so four points give four
  // segments and the last vertex's bulge shapes the closing one. It has to happen before the
  // curves are taken over.
  polyline.setClosed(Adesk::kTrue);
  krv::yqx::appendCurves(*this, polyline);
}

KRV_YqxinsertedSteelSection::~KRV_YqxinsertedSteelSection() = default;

krv::Blob KRV_YqxinsertedSteelSection::getBlob() const
{
  assertReadEnabled();
  return m_record;
}

void KRV_YqxinsertedSteelSection::setBlob(krv::Blob& record)
{
  assertWriteEnabled();
  // A caller may pass the section's own record; the address check keeps the block from being
  // assigned to itself.
  if (&record != &m_record) m_record = record;
}

void KRV_YqxinsertedSteelSection::setTransformation(const AcGeMatrix3d& transformation)
{
  assertWriteEnabled();
  m_transformation = transformation;
}

void KRV_YqxinsertedSteelSection::setSubElemIndex(long index)
{
  assertWriteEnabled();
  // On Windows long has 32 bits like Adesk::Int32, so the cast loses nothing.
  m_subElemIndex = static_cast<Adesk::Int32>(index);
}

long KRV_YqxinsertedSteelSection::getConstructionStageBirth() const
{
  assertReadEnabled();
  return m_stageBirth;
}

void KRV_YqxinsertedSteelSection::setConstructionStageBirth(const int& stage)
{
  assertWriteEnabled();
  m_stageBirth = stage;
}

long KRV_YqxinsertedSteelSection::getConstructionStageDeath() const
{
  assertReadEnabled();
  return m_stageDeath;
}

void KRV_YqxinsertedSteelSection::setConstructionStageDeath(const int& stage)
{
  assertWriteEnabled();
  m_stageDeath = stage;
}

void KRV_YqxinsertedSteelSection::setSteelSectionType(const CString& type)
{
  assertWriteEnabled();
  m_type = type;
}

void KRV_YqxinsertedSteelSection::setSteelSectionTitle(const CString& title)
{
  assertWriteEnabled();
  m_title = title;
}

void KRV_YqxinsertedSteelSection::setRotation(double rotation)
{
  assertWriteEnabled();
  m_rotation = rotation;
}

void KRV_YqxinsertedSteelSection::setInsertionPoint(AcGePoint3d point)
{
  assertWriteEnabled();
  m_insertionPoint = point;
}

// The outline stays in record coordinates; the placement takes the
// transform. The rotation follows the applied transform alone: the angle
// about z of its image of the x axis.
Acad::ErrorStatus KRV_YqxinsertedSteelSection::subTransformBy(const AcGeMatrix3d& xform)
{
  static bool reported = false;
  try {
    assertWriteEnabled();
    // The new transform stands on the left and so acts after the present placement. If the section
    // was moved by 5 along x and is now turned by 90 degrees about the origin, its point (0, 0)
    // goes to (5, 0) and then to (0, 5); the reverse order would leave it at (5, 0).
    m_transformation = xform * m_transformation;
    m_insertionPoint.transformBy(xform);
    const AcGeVector3d x = xform * AcGeVector3d::kXAxis;
    // A turn by 90 degrees maps the x axis to (0, 1), and atan2 adds pi/2. An axis collapsed to
    // zero length has no direction, so the rotation is then kept.
    if (!x.isZeroLength()) m_rotation = krv_wmod(m_rotation + std::atan2(x.y, x.x));
    return Acad::eOk;
  } catch (...) {
    krv::yqx::reportCriticalError(reported);
    return Acad::eNotApplicable;
  }
}

Acad::ErrorStatus KRV_YqxinsertedSteelSection::subGetGripPoints(AcDbGripDataPtrArray& grips,
                                                                const double curViewUnitSize, const int gripSize,
                                                                const AcGeVector3d& curViewDir,
                                                                const int bitflags) const
{
  static bool reported = false;
  try {
    // Grips are supplied wholly by the protocol extension. While none is set, the section reports
    // success without adding grips, and subMoveGripPointsAt likewise succeeds without moving
    // anything.
    if (!s_protExt) return Acad::eOk;
    return s_protExt->getGripPoints(this, grips, curViewUnitSize, gripSize, curViewDir, bitflags);
  } catch (...) {
    krv::yqx::reportCriticalError(reported);
    return Acad::eNotApplicable;
  }
}

Acad::ErrorStatus KRV_YqxinsertedSteelSection::subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData,
                                                                   const AcGeVector3d& offset, const int bitflags)
{
  static bool reported = false;
  try {
    if (!s_protExt) return Acad::eOk;
    return s_protExt->moveGripPointsAt(this, gripAppData, offset, bitflags);
  } catch (...) {
    krv::yqx::reportCriticalError(reported);
    return Acad::eNotApplicable;
  }
}

Acad::ErrorStatus KRV_YqxinsertedSteelSection::dwgOutFields(AcDbDwgFiler* filer) const
{
  assertReadEnabled();
  return krv::yqx::fileRecord([&] {
    KRV_YQX_STOP_AT(KRV_SegmentedCurve::dwgOutFields(filer), kSrc);
    krv::yqx::writeBlockOrStop(m_record, filer, kSrc, __LINE__);
    KRV_YQX_STOP_AT(AcGeDwgIO::outFields(filer, m_transformation), kSrc);
    KRV_YQX_STOP_AT(filer->writeInt32(m_subElemIndex), kSrc);
    KRV_YQX_STOP_AT(filer->writeInt32(m_stageBirth), kSrc);
    KRV_YQX_STOP_AT(filer->writeInt32(m_stageDeath), kSrc);
    KRV_YQX_STOP_AT(filer->writeString(static_cast<const wchar_t*>(m_type)), kSrc);
    KRV_YQX_STOP_AT(filer->writeString(static_cast<const wchar_t*>(m_title)), kSrc);
    // The marker tells the reader that a version, the rotation and the insertion point follow.
    // These three have to stay behind it, because dwgInFields reads on only when it finds this
    // value.
    KRV_YQX_STOP_AT(filer->writeInt32(kVersionedMarker), kSrc);
    KRV_YQX_STOP_AT(filer->writeInt32(krv::yqx::kRecordVersion), kSrc);
    KRV_YQX_STOP_AT(filer->writeDouble(m_rotation), kSrc);
    KRV_YQX_STOP_AT(filer->writePoint3d(m_insertionPoint), kSrc);
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_YqxinsertedSteelSection::dwgInFields(AcDbDwgFiler* filer)
{
  assertWriteEnabled();
  return krv::yqx::fileRecord([&] {
    KRV_YQX_STOP_AT(KRV_SegmentedCurve::dwgInFields(filer), kSrc);
    // This part of the record carries no version ahead of it, so the sequence from the block to
    // the title is fixed. Each read must match its write in dwgOutFields in both type and
    // position.
    krv::yqx::readBlockOrStop(m_record, filer, kSrc, __LINE__);
    KRV_YQX_STOP_AT(AcGeDwgIO::inFields(filer, m_transformation), kSrc);
    KRV_YQX_STOP_AT(filer->readInt32(&m_subElemIndex), kSrc);
    KRV_YQX_STOP_AT(filer->readInt32(&m_stageBirth), kSrc);
    KRV_YQX_STOP_AT(filer->readInt32(&m_stageDeath), kSrc);
    m_type = readText(filer);
    m_title = readText(filer);
    Adesk::Int32 marker = 0;
    KRV_YQX_STOP_AT(filer->readInt32(&marker), kSrc);
    // A record with any other value here ends at this point and is complete. The rotation and the
    // insertion point then keep what the object held before the read.
    if (marker != kVersionedMarker) return Acad::eOk;
    Adesk::Int32 version = 0;
    KRV_YQX_STOP_AT(filer->readInt32(&version), kSrc);
    krv::yqx::warnOnVersion(version);
    KRV_YQX_STOP_AT(filer->readDouble(&m_rotation), kSrc);
    KRV_YQX_STOP_AT(filer->readPoint3d(&m_insertionPoint), kSrc);
    return Acad::eOk;
  });
}
