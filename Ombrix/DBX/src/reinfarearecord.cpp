// The reinforcement-area object's record in DWG and DXF, behind that of the
// area object, with the records of its two directions.
#include "KRV_CReinfAreaObject.h"
#include "om_filing.h"

#include "krv_basecheck.h"
#include "krv_versionwarn.h"

#include "filer/gedwgio.h"
#include "filer/gedxfio.h"

using krv::ombrix::check;
using krv::ombrix::kRecordVersion;

namespace {
constexpr const char* kSrc = "Ombrix/DBX/src/ReinfAreaObject";
constexpr const wchar_t* kSubclass = L"KRV_CReinfAreaObject";
// Display point and direction are filed from this version on.
constexpr int kDisplayVersion = 2;
// Handed to guardCritical, one for each of the four filing methods of the object, and shared by
// all objects because they are file-wide.
bool g_reportedDwgIn = false, g_reportedDwgOut = false, g_reportedDxfIn = false, g_reportedDxfOut = false;

// Only the known kinds are filed and read; anything else counts as a
// required steel area.
KRV_CReinfAreaObject::ReinfTypes knownType(Adesk::Int32 value)
{
  // kReqAs itself also comes through default. Since writers and readers both pass the kind through
  // here, an unknown number in memory is already filed as kReqAs.
  switch (value) {
  case KRV_CReinfAreaObject::kDiamDist: return KRV_CReinfAreaObject::kDiamDist;
  case KRV_CReinfAreaObject::kDiamCount: return KRV_CReinfAreaObject::kDiamCount;
  default: return KRV_CReinfAreaObject::kReqAs;
  }
}
}  // namespace

// ---- one direction

Acad::ErrorStatus KRV_CReinfAreaObject::Direction::dwgOutFields(AcDbDwgFiler* filer) const
{
  // DWG data carries no names or codes, so dwgInFields must read the same types in the same order.
  // All values are filed, including those the kind does not use, so they survive saving.
  check(filer->writeInt32(knownType(m_type)), kSrc, __LINE__);
  check(filer->writeDouble(m_reqAs), kSrc, __LINE__);
  check(filer->writeDouble(m_diameter), kSrc, __LINE__);
  check(filer->writeDouble(m_distance), kSrc, __LINE__);
  check(filer->writeInt32(m_count), kSrc, __LINE__);
  check(filer->writeBoolean(m_active ? 1 : 0), kSrc, __LINE__);
  check(filer->writeBoolean(m_includesAnchorage ? 1 : 0), kSrc, __LINE__);
  check(filer->writeBoolean(m_exclusive ? 1 : 0), kSrc, __LINE__);
  // Written without a version test, so kRecordVersion must not fall below kDisplayVersion;
  // otherwise the reader would take these numbers for the fields that follow.
  check(AcGeDwgIO::outFields(filer, m_displayPoint), kSrc, __LINE__);
  check(AcGeDwgIO::outFields(filer, m_displayDirection), kSrc, __LINE__);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CReinfAreaObject::Direction::dwgInFields(AcDbDwgFiler* filer, int version)
{
  krv::ombrix::DwgReader in(filer, kSrc);
  m_type = knownType(in.int32(__LINE__));
  m_reqAs = in.real(__LINE__);
  m_diameter = in.real(__LINE__);
  m_distance = in.real(__LINE__);
  m_count = in.int32(__LINE__);
  m_active = in.boolean(__LINE__);
  m_includesAnchorage = in.boolean(__LINE__);
  m_exclusive = in.boolean(__LINE__);
  // Version 1 ends after the exclusive flag. Reading on would consume the start of the next
  // direction and shift everything after it.
  if (version >= kDisplayVersion) {
    check(AcGeDwgIO::inFields(filer, m_displayPoint), kSrc, __LINE__);
    check(AcGeDwgIO::inFields(filer, m_displayDirection), kSrc, __LINE__);
  }
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CReinfAreaObject::Direction::dxfOutFields(AcDbDxfFiler* filer) const
{
  // The group codes repeat, as with the three kDxfReal values in a row, so a reader tells the
  // values apart by their order alone.
  check(filer->writeInt32(AcDb::kDxfInt32, knownType(m_type)), kSrc, __LINE__);
  check(filer->writeDouble(AcDb::kDxfReal, m_reqAs), kSrc, __LINE__);
  check(filer->writeDouble(AcDb::kDxfReal, m_diameter), kSrc, __LINE__);
  check(filer->writeDouble(AcDb::kDxfReal, m_distance), kSrc, __LINE__);
  check(filer->writeInt32(AcDb::kDxfInt32, m_count), kSrc, __LINE__);
  check(filer->writeBoolean(AcDb::kDxfBool, m_active ? 1 : 0), kSrc, __LINE__);
  check(filer->writeBoolean(AcDb::kDxfBool, m_includesAnchorage ? 1 : 0), kSrc, __LINE__);
  check(filer->writeBoolean(AcDb::kDxfBool, m_exclusive ? 1 : 0), kSrc, __LINE__);
  check(AcGeDxfIO::outFields(filer, m_displayPoint), kSrc, __LINE__);
  check(AcGeDxfIO::outFields(filer, m_displayDirection), kSrc, __LINE__);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CReinfAreaObject::Direction::dxfInFields(AcDbDxfFiler* filer, int version)
{
  krv::ombrix::DxfItems in(filer, kSrc);
  // The order of the calls must match dxfOutFields, each with the same group code.
  m_type = knownType(in.int32(AcDb::kDxfInt32, __LINE__));
  m_reqAs = in.real(AcDb::kDxfReal, __LINE__);
  m_diameter = in.real(AcDb::kDxfReal, __LINE__);
  m_distance = in.real(AcDb::kDxfReal, __LINE__);
  m_count = in.int32(AcDb::kDxfInt32, __LINE__);
  m_active = in.boolean(AcDb::kDxfBool, __LINE__);
  m_includesAnchorage = in.boolean(AcDb::kDxfBool, __LINE__);
  m_exclusive = in.boolean(AcDb::kDxfBool, __LINE__);
  if (version >= kDisplayVersion) {
    check(AcGeDxfIO::inFields(filer, m_displayPoint), kSrc, __LINE__);
    check(AcGeDxfIO::inFields(filer, m_displayDirection), kSrc, __LINE__);
  } else {
    // A version 1 record has no display direction, so it becomes the zero vector, whatever the
    // member held before reading.
    m_displayDirection = AcGeVector3d(0.0, 0.0, 0.0);
  }
  return filer->filerStatus();
}

// ---- the object

Acad::ErrorStatus KRV_CReinfAreaObject::dwgOutFields(AcDbDwgFiler* filer) const
{
  return krv::base::guardCritical(g_reportedDwgOut, [&]() {
    assertReadEnabled();
    // The base class files its part first and the reader takes it first; if that fails, nothing of
    // this class is written.
    const Acad::ErrorStatus base = KRV_CAreaObject::dwgOutFields(filer);
    check(base, kSrc, __LINE__);
    if (base != Acad::eOk) return base;
    // The version stands ahead of all other values of this class, because the reader needs it to
    // know how long the two direction records are.
    check(filer->writeInt32(kRecordVersion), kSrc, __LINE__);
    check(filer->writeBoolean(m_upperLayer ? 1 : 0), kSrc, __LINE__);
    // The returned status is not tested here; the filer keeps its own status, which the last
    // statement returns.
    m_xsiDirection.dwgOutFields(filer);
    m_etaDirection.dwgOutFields(filer);
    check(filer->writeInt32(ms_dUzurOvede), kSrc, __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CReinfAreaObject::dwgInFields(AcDbDwgFiler* filer)
{
  return krv::base::guardCritical(g_reportedDwgIn, [&]() {
    assertWriteEnabled();
    const Acad::ErrorStatus base = KRV_CAreaObject::dwgInFields(filer);
    check(base, kSrc, __LINE__);
    if (base != Acad::eOk) return base;
    krv::ombrix::DwgReader in(filer, kSrc);
    const int version = in.int32(__LINE__);
    // eMakeMeProxy has AutoCAD keep the record as a proxy object instead of dropping it. No member
    // of this class has been changed by then, but the base class has already read its part.
    if (!krv::ombrix::acceptVersion(version)) return Acad::eMakeMeProxy;
    m_upperLayer = in.boolean(__LINE__);
    // Both directions get the version of the object's record; they have none of their own.
    m_xsiDirection.dwgInFields(filer, version);
    m_etaDirection.dwgInFields(filer, version);
    // Has to be read all the same, so that the filer stands behind the record for whatever is read
    // next.
    in.int32(__LINE__);  // the test value, not compared
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CReinfAreaObject::dxfOutFields(AcDbDxfFiler* filer) const
{
  return krv::base::guardCritical(g_reportedDxfOut, [&]() {
    assertReadEnabled();
    const Acad::ErrorStatus base = KRV_CAreaObject::dxfOutFields(filer);
    check(base, kSrc, __LINE__);
    if (base != Acad::eOk) return base;
    // The marker separates these values from those of the base class, which may use the same group
    // codes; dxfInFields looks for the same text. Unlike the DWG record, this one ends after the
    // eta direction, with no test value.
    check(filer->writeItem(AcDb::kDxfSubclass, kSubclass), kSrc, __LINE__);
    check(filer->writeInt32(AcDb::kDxfInt32, kRecordVersion), kSrc, __LINE__);
    check(filer->writeBoolean(AcDb::kDxfBool, m_upperLayer ? 1 : 0), kSrc, __LINE__);
    m_xsiDirection.dxfOutFields(filer);
    m_etaDirection.dxfOutFields(filer);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CReinfAreaObject::dxfInFields(AcDbDxfFiler* filer)
{
  return krv::base::guardCritical(g_reportedDxfIn, [&]() {
    assertWriteEnabled();
    const Acad::ErrorStatus base = KRV_CAreaObject::dxfInFields(filer);
    check(base, kSrc, __LINE__);
    if (base != Acad::eOk) return base;
    // Without the marker the next items belong to something else, so reading stops before the
    // version or any member is touched.
    if (!filer->atSubclassData(kSubclass)) return Acad::eBadDxfSequence;
    krv::ombrix::DxfItems in(filer, kSrc);
    int version = 0;
    const Acad::ErrorStatus versionRead = in.recordVersion(version, __LINE__);
    // Without a version the layout of the directions is unknown, so the members of this class keep
    // their values.
    if (versionRead != Acad::eOk) return versionRead;
    m_upperLayer = in.boolean(AcDb::kDxfBool, __LINE__);
    m_xsiDirection.dxfInFields(filer, version);
    m_etaDirection.dxfInFields(filer, version);
    return filer->filerStatus();
  });
}
