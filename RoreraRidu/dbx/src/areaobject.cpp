// The area object: its runtime class and its record.
#include "KRV_CAreaObject.h"

#include "krv_basecheck.h"

// Sends the four filing methods to the polyline base's record functions with one shared kRecord,
// so a single description serves both the drawing and the DXF form. Each call runs inside
// guardCritical with a static flag of its own, which the class's objects share.
ACRX_DXF_DEFINE_MEMBERS(KRV_CAreaObject, AcDbCurve, 31, 81, 0, KRV_AREA_OBJECT, KRV_SLAB_ELEMENTS_DBX)

const Adesk::Int32 KRV_CAreaObject::ms_dUzurOvede = static_cast<Adesk::Int32>(0xDE61CC89u);

namespace {
// Repeats the number of ms_dUzurOvede as a literal; to stay equal, both have to be changed
// together.
const KRV_CPolyCurve::Record kRecord{L"KRV_CAreaObject", static_cast<Adesk::Int32>(0xDE61CC89u), "AreaObject", true};
}  // namespace

KRV_CAreaObject::KRV_CAreaObject(const AcDbPolyline& polyline) : KRV_CPolyCurve(polyline) {}

// Builds from the outline alone; a derived class overrides this to carry its own values along, as
// the hole does with its offset.
KRV_CAreaObject* KRV_CAreaObject::makeNewObj(const AcDbPolyline& polyline) const
{
  return new KRV_CAreaObject(polyline);
}


Acad::ErrorStatus KRV_CAreaObject::dwgInFields(AcDbDwgFiler* filer)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() { return dwgInRecord(filer, kRecord); });
}

Acad::ErrorStatus KRV_CAreaObject::dwgOutFields(AcDbDwgFiler* filer) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() { return dwgOutRecord(filer, kRecord); });
}

Acad::ErrorStatus KRV_CAreaObject::dxfInFields(AcDbDxfFiler* filer)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() { return dxfInRecord(filer, kRecord); });
}

Acad::ErrorStatus KRV_CAreaObject::dxfOutFields(AcDbDxfFiler* filer) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() { return dxfOutRecord(filer, kRecord); });
}
