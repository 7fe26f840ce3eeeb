// The carrier of a drawing's carpet properties in its named-object
// dictionary; reading and writing it files the working drawing's
// properties.
#include "KRV_COMBRIX_PropDictProxy.h"
#include "KRV_COMBRIX_Properties.h"
#include "om_filing.h"

#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"

ACRX_DXF_DEFINE_MEMBERS(KRV_COMBRIX_PropDictProxy, AcDbObject, 31, 81, 0, KRV_COMBRIX_PROPDICTPROXY, KRV_OMBRIX_DBX)

using krv::ombrix::check;

namespace {
constexpr const char* kSrc = "Ombrix/DBX/src/PropDictProxy";
bool g_reportedDwgIn = false, g_reportedDwgOut = false, g_reportedDxfIn = false, g_reportedDxfOut = false;
}  // namespace

Acad::ErrorStatus KRV_COMBRIX_PropDictProxy::dwgInFields(AcDbDwgFiler* filer)
{
  return krv::base::guardCritical(g_reportedDwgIn, Acad::eDwgObjectImproperlyRead, [&]() {
    assertReadEnabled();
    check(AcDbObject::dwgInFields(filer), kSrc, __LINE__);
    if (isErased()) {
      // An erased carrier stands for no properties of the drawing (a DXF
      // copy holds none): its record is read through, the drawing's left
      // as they are.
      KRV_COMBRIX_Properties().dwgInFields(filer);
      return filer->filerStatus();
    }
    KRV_COMBRIX_Properties::instance(database()).dwgInFields(filer);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_COMBRIX_PropDictProxy::dwgOutFields(AcDbDwgFiler* filer) const
{
  return krv::base::guardCritical(g_reportedDwgOut, [&]() {
    check(AcDbObject::dwgOutFields(filer), kSrc, __LINE__);
    KRV_COMBRIX_Properties::instance().dwgOutFields(filer);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_COMBRIX_PropDictProxy::dxfInFields(AcDbDxfFiler* filer)
{
  return krv::base::guardCritical(g_reportedDxfIn, [&]() {
    const Acad::ErrorStatus status = AcDbObject::dxfInFields(filer);
    check(status, kSrc, __LINE__);
    if (status != Acad::eOk) return filer->filerStatus();
    if (!filer->atSubclassData(L"KRV_COMBRIX_PROPDICTPROXY")) return krv::ombrix::passOverRecord(filer);
    KRV_COMBRIX_Properties::instance().dxfInFields(filer);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_COMBRIX_PropDictProxy::dxfOutFields(AcDbDxfFiler* filer) const
{
  return krv::base::guardCritical(g_reportedDxfOut, [&]() {
    check(AcDbObject::dxfOutFields(filer), kSrc, __LINE__);
    check(filer->writeItem(AcDb::kDxfSubclass, L"KRV_COMBRIX_PROPDICTPROXY"), kSrc, __LINE__);
    KRV_COMBRIX_Properties::instance().dxfOutFields(filer);
    return filer->filerStatus();
  });
}
