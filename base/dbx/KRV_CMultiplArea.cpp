// The multiplier area and the per-drawing list of the areas read.
#include "KRV_CMultiplArea.h"

#include "KRV_CMDIDataManager.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krvdxfitems.h"
#include "krv_versionwarn.h"

#include "ap/commandline.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "krv_versionrule.h"

#include <memory>
#include <stdexcept>

// The DXF record name is KRV_MULTIPLAREALWPOLYLINE, not the class name; the subclass marker inside
// the record is the class name.
ACRX_DXF_DEFINE_MEMBERS(KRV_CMultiplArea, KRV_CRegion, 31, 81, 0, KRV_MULTIPLAREALWPOLYLINE, KRV_OE_LOADER_201)

using krv::base::guardCritical;
using krv::base::reportCriticalError;

// Null until setProtExt is called. The setter stores the bare pointer and does not delete the one
// it replaces.
KRV_CMultiplArea2ARX* KRV_CMultiplArea::ms_pProtExt = nullptr;

KRV_CMultiplArea2ARX* KRV_CMultiplArea::getProtExt() { return ms_pProtExt; }
void KRV_CMultiplArea::setProtExt(KRV_CMultiplArea2ARX* bridge) { ms_pProtExt = bridge; }

AcArray<AcDbObjectId>& get_MultiplList()
{
  // The holder is made on the first call, not while the module loads. The reference returned
  // belongs to one drawing's data, so fetch it again for each use.
  static std::unique_ptr<KRV_CDocData<AcArray<AcDbObjectId>>> slot;
  if (!slot) slot = std::make_unique<KRV_CDocData<AcArray<AcDbObjectId>>>(AcArray<AcDbObjectId>(0, 8));
  return slot->get();
}

KRV_CMultiplArea::KRV_CMultiplArea() : m_multiplier(0) {}

KRV_CMultiplArea::KRV_CMultiplArea(const AcArray<AcGePoint2d>& points, int multiplier, int ucs) : m_multiplier(0)
{
  // setDefault writes a label from the multiplier, which is still 0 here, giving "0 X". The real
  // label must therefore be set after it: a multiplier of 3 ends as "3 X".
  setDefault();
  setPoly(points, ucs);
  setMultiplier(multiplier);
  CString label;
  label.Format(L"%d X", multiplier);
  setText(label);
}

KRV_CMultiplArea::KRV_CMultiplArea(const AcGePoint2d& first, const AcGePoint2d& second, int multiplier, int ucs)
    : m_multiplier(0)
{
  // Runs before setRect because it resets the rectangle flag to 0.
  setDefault();
  setRect(first, second, ucs);
  setMultiplier(multiplier);
  CString label;
  label.Format(L"%d X", multiplier);
  setText(label);
}

KRV_CMultiplArea::KRV_CMultiplArea(AcDbObjectId polylineId, int multiplier) : m_multiplier(0)
{
  setDefault();
  setMultiplier(multiplier);
  CString label;
  label.Format(L"%d X", multiplier);
  setText(label);
  // Multiplier and label are already set, so each way out of this block leaves a labelled area. If
  // the id cannot be opened or is not a polyline, no vertices are copied.
  try {
    KRV_VUVTransactionManager manager(acdbHostApplicationServices()->workingDatabase());
    AcDbObject* object = nullptr;
    if (manager.getObject(object, polylineId, AcDb::kForWrite, false, false) != Acad::eOk || !object) return;
    if (const AcDbPolyline* source = AcDbPolyline::cast(object)) copyPolyline(source);
  } catch (const std::runtime_error&) {
    // No drawing to open the polyline in: the area keeps no vertices.
  }
}

KRV_CMultiplArea::~KRV_CMultiplArea() = default;

void KRV_CMultiplArea::setDefault()
{
  // Leaves m_multiplier alone and only derives the label from it.
  setRectFlag(0);
  CString label;
  label.Format(L"%d X", static_cast<int>(m_multiplier));
  setText(label);
  setTextWidth(0.8);
}

// ---- filing

Acad::ErrorStatus KRV_CMultiplArea::dwgOutFields(AcDbDwgFiler* filer) const
{
  // One flag for this method, kept between calls and shared by all areas.
  static bool reported = false;
  return guardCritical(reported, [&] {
    const Acad::ErrorStatus es = KRV_CRegion::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    // readDwg takes the values back in this order: base class data, version, multiplier.
    filer->writeUInt16(kCurrentVersion);
    filer->writeUInt16(m_multiplier);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CMultiplArea::readDwg(AcDbDwgFiler* filer)
{
  const Acad::ErrorStatus es = KRV_CRegion::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  Adesk::UInt16 version = 0;
  filer->readUInt16(&version);
  // Checked before more is read, since the layout of a newer record is unknown. eMakeMeProxy has
  // the host keep the object as a proxy.
  if (krv::isNewerVersion(version, kCurrentVersion)) return Acad::eMakeMeProxy;
  krv_warnOnNewVersion(version, kCurrentVersion, L"KRViBASE.ARX");
  // Any other accepted version leaves the multiplier as it was, 0 in a new object.
  if (version == 1) filer->readUInt16(&m_multiplier);
  // Only an area whose record was read without error reaches the drawing's list.
  if (filer->filerStatus() == Acad::eOk) enterInto(get_MultiplList(), m_multiplier != 0);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CMultiplArea::dwgInFields(AcDbDwgFiler* filer)
{
  static bool reported = false;
  return guardCritical(reported, [&] { return readDwg(filer); });
}

Acad::ErrorStatus KRV_CMultiplArea::dxfOutFields(AcDbDxfFiler* filer) const
{
  static bool reported = false;
  return guardCritical(reported, [&] {
    const Acad::ErrorStatus es = KRV_CRegion::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeString(AcDb::kDxfSubclass, L"KRV_CMultiplArea");
    filer->writeUInt16(AcDb::kDxfInt16, kCurrentVersion);
    // The version goes under 70 and the multiplier under 71; readDxf asks for them in that order.
    filer->writeUInt16(static_cast<AcDb::DxfCode>(71), m_multiplier);
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CMultiplArea::readDxf(AcDbDxfFiler* filer)
{
  using krv::base::readDxfGroup;
  if (KRV_CRegion::dxfInFields(filer) != Acad::eOk) return filer->filerStatus();
  if (!filer->atSubclassData(L"KRV_CMultiplArea")) return krv::base::passOverRecord(filer);
  resbuf group{};
  if (!readDxfGroup(filer, AcDb::kDxfInt16, group)) return filer->filerStatus();
  // rint is a signed short, so a stored -1 becomes 65535 here and is compared as a very high
  // version.
  const Adesk::UInt16 version = static_cast<Adesk::UInt16>(group.resval.rint);
  if (krv::isNewerVersion(version, kCurrentVersion)) return Acad::eMakeMeProxy;
  krv_warnOnNewVersion(version, kCurrentVersion, L"KRViBASE.ARX");
  if (!readDxfGroup(filer, 71, group)) return filer->filerStatus();
  // The cast restores values above 32767: 40000 arrives in rint as -25536 and becomes 40000 again.
  m_multiplier = static_cast<unsigned short>(group.resval.rint);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CMultiplArea::dxfInFields(AcDbDxfFiler* filer)
{
  static bool reported = false;
  return guardCritical(reported, [&] { return readDxf(filer); });
}

// ---- proxy graphics and listing

void KRV_CMultiplArea::saveAs(AcGiWorldDraw* worldDraw, AcDb::SaveType saveType)
{
  static bool reported = false;
  // Exceptions are caught here so that they do not travel on into the host that called.
  try {
    KRV_CRegion::saveAs(worldDraw, saveType);
  } catch (...) {
    reportCriticalError(reported);
  }
}

void KRV_CMultiplArea::subList() const
{
  static bool reported = false;
  try {
    KRV_CRegion::subList();
    acutPrintf(L"\n\t");
    CString format;
    // Both texts come from the module's string table, so they follow its resources and not this
    // code.
    format.LoadString(283);
    acutPrintf(format.GetString());
    acutPrintf(L"\n\t");
    CString name;
    name.LoadString(3530);
    acutPrintf(L"%s: %d", name.GetString(), static_cast<int>(m_multiplier));
  } catch (...) {
    reportCriticalError(reported);
  }
}
