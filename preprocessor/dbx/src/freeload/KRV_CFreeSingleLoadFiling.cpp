// The DWG and DXF records of the free single load, after the free-load
// base part: its point, its value, the reserved byte and the end marker.
#include "KRV_CFreeSingleLoad.h"

#include "loadpoints.h"

#include "krv_basecheck.h"
#include "krv_versionwarn.h"
#include "krvdxfitems.h"

#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "krv_versionrule.h"

namespace {

constexpr const char* kSrc = "KRV_CFreeSingleLoadFiling";

bool g_reportedDwgIn = false;
bool g_reportedDwgOut = false;
bool g_reportedDxfIn = false;
bool g_reportedDxfOut = false;

void st(Acad::ErrorStatus status, int line) { krv::preproc::filed(status, kSrc, line); }

}  // namespace

Acad::ErrorStatus KRV_CFreeSingleLoad::dwgOutFields(AcDbDwgFiler* filer) const
{
  return krv::base::guardCritical(g_reportedDwgOut, [&]() {
    KRV_CFreeLoad::dwgOutFields(filer);
    st(filer->writeInt32(kVersion), __LINE__);
    st(filer->writePoint3d(m_LoadPnt.point), __LINE__);
    st(filer->writeDouble(m_LoadPnt.m_dLoadValue), __LINE__);
    st(m_reservedChunk.dwgOutFields(filer), __LINE__);
    st(filer->writeInt32(kEndMarker), __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CFreeSingleLoad::dwgInFields(AcDbDwgFiler* filer)
{
  return krv::base::guardCritical(g_reportedDwgIn, [&]() {
    if (KRV_CFreeLoad::dwgInFields(filer) == Acad::eMakeMeProxy) return Acad::eMakeMeProxy;
    Adesk::Int32 version = 0;
    st(filer->readInt32(&version), __LINE__);
    if (krv::isNewerVersion(version, kVersion)) return Acad::eMakeMeProxy;
    krv_warnOnNewVersion(version, kVersion, krv::preproc::kModuleName);
    st(filer->readPoint3d(&m_LoadPnt.point), __LINE__);
    st(filer->readDouble(&m_LoadPnt.m_dLoadValue), __LINE__);
    st(m_reservedChunk.dwgInFields(filer), __LINE__);
    Adesk::Int32 marker = 0;
    st(filer->readInt32(&marker), __LINE__);
    onPostReadIn(version == 1);
    // Before version 3 the reference type 100 stood for what is 104 now.
    if (version < 3 && getRefType() == 100) setRefType(104);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CFreeSingleLoad::dxfOutFields(AcDbDxfFiler* filer) const
{
  return krv::base::guardCritical(g_reportedDxfOut, [&]() {
    KRV_CFreeLoad::dxfOutFields(filer);
    st(filer->writeItem(AcDb::kDxfSubclass, kDxfSubclass), __LINE__);
    st(filer->writeInt32(AcDb::kDxfInt32, kVersion), __LINE__);
    st(filer->writePoint3d(AcDb::kDxfXCoord, m_LoadPnt.point), __LINE__);
    st(filer->writeDouble(AcDb::kDxfReal, m_LoadPnt.m_dLoadValue), __LINE__);
    st(m_reservedChunk.dxfOutFields(filer), __LINE__);
    st(filer->writeInt32(AcDb::kDxfInt32, kEndMarker), __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CFreeSingleLoad::dxfInFields(AcDbDxfFiler* filer)
{
  return krv::base::guardCritical(g_reportedDxfIn, [&]() {
    if (KRV_CFreeLoad::dxfInFields(filer) == Acad::eMakeMeProxy) return Acad::eMakeMeProxy;
    if (!filer->atSubclassData(kDxfSubclass)) return Acad::eBadDxfSequence;
    krv::base::DxfItemReader in(filer, kSrc);
    Adesk::Int32 version = 0;
    const Acad::ErrorStatus head = in.version(version, kVersion, AcDb::kDxfInt32, __LINE__);
    if (head != Acad::eOk) return head;
    krv_warnOnNewVersion(version, kVersion, krv::preproc::kModuleName);
    in.point(m_LoadPnt.point, AcDb::kDxfXCoord, __LINE__);
    in.real(m_LoadPnt.m_dLoadValue, AcDb::kDxfReal, __LINE__);
    krv::preproc::readChunk(in, m_reservedChunk, __LINE__);
    in.skip(AcDb::kDxfInt32, __LINE__);  // the end marker
    if (in.failed()) return filer->filerStatus();
    onPostReadIn(version == 1);
    return filer->filerStatus();
  });
}
