// The secondary-scale region and the per-drawing list of the regions read.
#include "KRV_CSecondaryScale.h"

#include "KRV_CMDIDataManager.h"
#include "krv_basecheck.h"
#include "krvdxfitems.h"
#include "krv_versionwarn.h"
#include "krvlabeltext.h"

#include "ap/commandline.h"
#include "db/dbopen.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "krv_versionrule.h"

#include <memory>

ACRX_DXF_DEFINE_MEMBERS(KRV_CSecondaryScale, KRV_CRegion, 31, 81, 0, KRV_SSCALELWPOLYLINE, KRV_OE_LOADER_201)

using krv::base::guardCritical;
using krv::base::kSrcSsc;
using krv::base::reportCriticalError;
using krv::base::statusCheck;

// Nothing here deletes the bridge, so whoever sets it keeps ownership. While it is null, infoEdit
// does nothing.
KRV_CSecondaryScale2ARX* KRV_CSecondaryScale::ms_pProtExt = nullptr;

KRV_CSecondaryScale2ARX* KRV_CSecondaryScale::getProtExt() { return ms_pProtExt; }
void KRV_CSecondaryScale::setProtExt(KRV_CSecondaryScale2ARX* bridge) { ms_pProtExt = bridge; }

AcArray<AcDbObjectId>& get_SecScaleList()
{
  static std::unique_ptr<KRV_CDocData<AcArray<AcDbObjectId>>> slot;
  // Created on the first call and not during static initialisation. The array starts empty and
  // grows by 8 elements at a time.
  if (!slot) slot = std::make_unique<KRV_CDocData<AcArray<AcDbObjectId>>>(AcArray<AcDbObjectId>(0, 8));
  return slot->get();
}

namespace {

// Empty for a factor that has no place in a label.
CString scaleLabel(double scaleFactor) { return krv_labelText(L"%6.2f", scaleFactor); }

}  // namespace

KRV_CSecondaryScale::KRV_CSecondaryScale() : m_scaleFactor(0.0) {}

KRV_CSecondaryScale::KRV_CSecondaryScale(const AcArray<AcGePoint2d>& points, double scaleFactor, int ucs)
    : m_scaleFactor(0.0)
{
  // setDefault has to run first: it resets factor, label and rectangle flag, and would wipe out
  // what the next lines set.
  setDefault();
  setPoly(points, ucs);
  m_scaleFactor = scaleFactor;
  setText(scaleLabel(scaleFactor));
}

KRV_CSecondaryScale::KRV_CSecondaryScale(const AcGePoint2d& first, const AcGePoint2d& second, double scaleFactor,
                                         int ucs)
    : m_scaleFactor(0.0)
{
  setDefault();
  setRect(first, second, ucs);
  m_scaleFactor = scaleFactor;
  setText(scaleLabel(scaleFactor));
}

// Turns an existing polyline into a region by copying its geometry and erasing the source. If the
// id does not open or is not a polyline, the region still has its factor and label but takes over
// no geometry.
KRV_CSecondaryScale::KRV_CSecondaryScale(AcDbObjectId polylineId, double scaleFactor) : m_scaleFactor(0.0)
{
  setDefault();
  m_scaleFactor = scaleFactor;
  setText(scaleLabel(scaleFactor));
  AcDbEntity* source = nullptr;
  if (acdbOpenAcDbEntity(source, polylineId, AcDb::kForRead, false) != Acad::eOk || !source) return;
  if (const AcDbPolyline* polyline = AcDbPolyline::cast(source)) {
    copyPolyline(polyline);
    // Write access is requested only for the erase. If it is refused, the source polyline stays in
    // the drawing beside the new region.
    if (source->upgradeOpen() == Acad::eOk) source->erase();
    statusCheck(source->close(), kSrcSsc, 1384);
  } else {
    statusCheck(source->close(), kSrcSsc, 1388);
  }
}

KRV_CSecondaryScale::~KRV_CSecondaryScale() = default;

void KRV_CSecondaryScale::setDefault()
{
  m_scaleFactor = 0.0;
  setRectFlag(0);
  setText(scaleLabel(0.0));
  setTextWidth(0.8);
}

void KRV_CSecondaryScale::infoEdit(AcDbEntity* entity)
{
  try {
    if (KRV_CSecondaryScale2ARX* bridge = getProtExt()) bridge->infoEdit(entity);
  } catch (...) {
  }
}

// ---- filing

Acad::ErrorStatus KRV_CSecondaryScale::dwgOutFields(AcDbDwgFiler* filer) const
{
  static bool reported = false;
  return guardCritical(reported, [&] {
    // The base class data comes first, then version and factor, the order in which readDwg takes
    // them back.
    const Acad::ErrorStatus es = KRV_CRegion::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeUInt16(kCurrentVersion);
    filer->writeDouble(m_scaleFactor);
    return filer->filerStatus();
  });
}

// Returns eMakeMeProxy for a version that is too new before reading the factor, so that the host
// keeps the record as a proxy.
Acad::ErrorStatus KRV_CSecondaryScale::readDwg(AcDbDwgFiler* filer)
{
  const Acad::ErrorStatus es = KRV_CRegion::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  Adesk::UInt16 version = 0;
  filer->readUInt16(&version);
  if (krv::isNewerVersion(version, kCurrentVersion)) return Acad::eMakeMeProxy;
  krv_warnOnNewVersion(version, kCurrentVersion, L"KRViBASE.ARX");
  // Only a version 1 record supplies a factor; otherwise the member keeps its value.
  if (version == 1) filer->readDouble(&m_scaleFactor);
  // The region is entered only after a complete read, and the flag passed along tells whether its
  // factor is non-zero.
  if (filer->filerStatus() == Acad::eOk) enterInto(get_SecScaleList(), m_scaleFactor != 0.0);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CSecondaryScale::dwgInFields(AcDbDwgFiler* filer)
{
  static bool reported = false;
  return guardCritical(reported, [&] { return readDwg(filer); });
}

Acad::ErrorStatus KRV_CSecondaryScale::dxfOutFields(AcDbDxfFiler* filer) const
{
  static bool reported = false;
  return guardCritical(reported, [&] {
    const Acad::ErrorStatus es = KRV_CRegion::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    // readDxf looks for exactly this marker text, so the two strings must stay the same.
    filer->writeString(AcDb::kDxfSubclass, L"KRV_CSecondaryScale");
    filer->writeUInt16(AcDb::kDxfInt16, kCurrentVersion);
    filer->writeDouble(AcDb::kDxfReal, m_scaleFactor);
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CSecondaryScale::readDxf(AcDbDxfFiler* filer)
{
  using krv::base::readDxfGroup;
  if (KRV_CRegion::dxfInFields(filer) != Acad::eOk) return filer->filerStatus();
  if (!filer->atSubclassData(L"KRV_CSecondaryScale")) return krv::base::passOverRecord(filer);
  resbuf group{};
  if (!readDxfGroup(filer, AcDb::kDxfInt16, group)) return filer->filerStatus();
  // The cast turns a negative number into a high one, -1 into 65535, before the version test.
  const Adesk::UInt16 version = static_cast<Adesk::UInt16>(group.resval.rint);
  if (krv::isNewerVersion(version, kCurrentVersion)) return Acad::eMakeMeProxy;
  krv_warnOnNewVersion(version, kCurrentVersion, L"KRViBASE.ARX");
  if (!readDxfGroup(filer, AcDb::kDxfReal, group)) return filer->filerStatus();
  // Set only once both groups have been read, so a record that breaks off earlier leaves the
  // factor as it was.
  m_scaleFactor = group.resval.rreal;
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CSecondaryScale::dxfInFields(AcDbDxfFiler* filer)
{
  static bool reported = false;
  return guardCritical(reported, [&] { return readDxf(filer); });
}

// ---- proxy graphics and listing

void KRV_CSecondaryScale::saveAs(AcGiWorldDraw* worldDraw, AcDb::SaveType saveType)
{
  static bool reported = false;
  // The method returns nothing, so an exception cannot be passed on as a status and is reported
  // here.
  try {
    KRV_CRegion::saveAs(worldDraw, saveType);
  } catch (...) {
    reportCriticalError(reported);
  }
}

void KRV_CSecondaryScale::subList() const
{
  static bool reported = false;
  try {
    assertReadEnabled();
    KRV_CRegion::subList();
    acutPrintf(L"\n\t");
    CString format;
    format.LoadString(335);
    // The factor is cut to a whole number, 12.75 being listed as 12, so the format loaded from the
    // resources must take one int.
    acutPrintf(format.GetString(), static_cast<int>(m_scaleFactor));
  } catch (...) {
    reportCriticalError(reported);
  }
}
