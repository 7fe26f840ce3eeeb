// The DWG and DXF records of the free volume load, after the free-load base
// part. Failing filer calls are asserted and filing goes on; an exception is
// reported once per filing function and answered with 2. A count of
// referenced numbers below zero, or more numbers than the record holds,
// fails the read.
#include "KRV_CWzqFreeVolumeLoad.h"

#include "krv_basecheck.h"
#include "krv_versionwarn.h"
#include "marvexon_name.h"
#include "krvdxfitems.h"
#include "freeload/loadpoints.h"

#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "krv_versionrule.h"

namespace {

constexpr const char* kSrc = "KRV_CWzqFreeVolumeLoadFiling";
using krv::preproc::kModuleName;

bool g_reportedDwgIn = false;
bool g_reportedDwgOut = false;
bool g_reportedDxfIn = false;
bool g_reportedDxfOut = false;

void st(Acad::ErrorStatus status, int line)
{
  krv::base::statusCheck(status, kSrc, line);
}

}  // namespace

Acad::ErrorStatus KRV_CWzqFreeVolumeLoad::dwgOutFields(AcDbDwgFiler* filer) const
{
  return krv::base::guardCritical(g_reportedDwgOut, Acad::eNotApplicable, [&]() -> Acad::ErrorStatus {
    st(KRV_CFreeLoad::dwgOutFields(filer), __LINE__);
    st(filer->writeInt32(kFILER_VERSION_NUMBER), __LINE__);
    st(filer->writeInt32(static_cast<Adesk::Int32>(getLoadType())), __LINE__);
    st(filer->writeDouble(m_dLoadValueAtReferencePoint), __LINE__);
    st(filer->writeDouble(m_dIncrementValue), __LINE__);
    st(filer->writePoint3d(m_referencePoint), __LINE__);
    st(filer->writeInt32(m_incrementDirection), __LINE__);
    st(filer->writeInt32(getRefType()), __LINE__);
    st(filer->writeInt32(static_cast<Adesk::Int32>(m_refList.size())), __LINE__);
    for (Adesk::Int32 number : m_refList) st(filer->writeInt32(number), __LINE__);
    st(m_reservedVolumeChunk.dwgOutFields(filer), __LINE__);
    st(filer->writeInt32(dUzurOvede), __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CWzqFreeVolumeLoad::dwgInFields(AcDbDwgFiler* filer)
{
  return krv::base::guardCritical(g_reportedDwgIn, Acad::eNotApplicable, [&]() -> Acad::ErrorStatus {
    if (KRV_CFreeLoad::dwgInFields(filer) == Acad::eMakeMeProxy) return Acad::eMakeMeProxy;
    Adesk::Int32 version = 0;
    st(filer->readInt32(&version), __LINE__);
    if (krv::isNewerVersion(version, kFILER_VERSION_NUMBER)) return Acad::eMakeMeProxy;
    krv_warnOnNewVersion(version, kFILER_VERSION_NUMBER, kModuleName);
    reset();

    Adesk::Int32 loadType = 0;
    st(filer->readInt32(&loadType), __LINE__);
    setLoadType(loadType);
    st(filer->readDouble(&m_dLoadValueAtReferencePoint), __LINE__);
    st(filer->readDouble(&m_dIncrementValue), __LINE__);
    st(filer->readPoint3d(&m_referencePoint), __LINE__);
    Adesk::Int32 direction = m_incrementDirection;
    st(filer->readInt32(&direction), __LINE__);
    m_incrementDirection = static_cast<IncrementDirection>(direction);
    Adesk::Int32 refType = 0;
    st(filer->readInt32(&refType), __LINE__);
    KRV_CFreeLoad::setRefType(refType);
    Adesk::Int32 count = 0;
    st(filer->readInt32(&count), __LINE__);
    if (count < 0) {
      filer->setFilerStatus(Acad::eDwgObjectImproperlyRead);
      return Acad::eDwgObjectImproperlyRead;
    }
    for (Adesk::Int32 i = 0; i < count; ++i) {
      Adesk::Int32 number = 0;
      if (filer->readInt32(&number) != Acad::eOk) {
        filer->setFilerStatus(Acad::eDwgObjectImproperlyRead);
        return Acad::eDwgObjectImproperlyRead;
      }
      m_refList.push_back(number);
    }
    st(m_reservedVolumeChunk.dwgInFields(filer), __LINE__);
    Adesk::Int32 marker = 0;
    st(filer->readInt32(&marker), __LINE__);
    onPostReadIn(false);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CWzqFreeVolumeLoad::dxfOutFields(AcDbDxfFiler* filer) const
{
  return krv::base::guardCritical(g_reportedDxfOut, Acad::eNotApplicable, [&]() -> Acad::ErrorStatus {
    st(KRV_CFreeLoad::dxfOutFields(filer), __LINE__);
    st(filer->writeItem(AcDb::kDxfSubclass, kDXFNAME), __LINE__);
    st(filer->writeInt32(AcDb::kDxfInt32, kFILER_VERSION_NUMBER), __LINE__);
    st(filer->writeInt32(AcDb::kDxfInt32, static_cast<Adesk::Int32>(getLoadType())), __LINE__);
    st(filer->writeDouble(AcDb::kDxfReal, m_dLoadValueAtReferencePoint), __LINE__);
    st(filer->writeDouble(AcDb::kDxfReal, m_dIncrementValue), __LINE__);
    st(filer->writePoint3d(AcDb::kDxfXCoord, m_referencePoint), __LINE__);
    st(filer->writeInt32(AcDb::kDxfInt32, m_incrementDirection), __LINE__);
    st(filer->writeInt32(AcDb::kDxfInt32, getRefType()), __LINE__);
    st(filer->writeInt32(AcDb::kDxfInt32, static_cast<Adesk::Int32>(m_refList.size())), __LINE__);
    for (Adesk::Int32 number : m_refList) st(filer->writeInt32(AcDb::kDxfInt32, number), __LINE__);
    st(m_reservedVolumeChunk.dxfOutFields(filer), __LINE__);
    st(filer->writeInt32(AcDb::kDxfInt32, dUzurOvede), __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CWzqFreeVolumeLoad::dxfInFields(AcDbDxfFiler* filer)
{
  return krv::base::guardCritical(g_reportedDxfIn, Acad::eNotApplicable, [&]() -> Acad::ErrorStatus {
    if (KRV_CFreeLoad::dxfInFields(filer) == Acad::eMakeMeProxy) return Acad::eMakeMeProxy;
    if (!filer->atSubclassData(kDXFNAME)) return Acad::eBadDxfSequence;

    krv::base::DxfItemReader in(filer, kSrc);
    Adesk::Int32 version = 0;
    const Acad::ErrorStatus head = in.version(version, kFILER_VERSION_NUMBER, AcDb::kDxfInt32, __LINE__);
    if (head != Acad::eOk) return head;
    krv_warnOnNewVersion(version, kFILER_VERSION_NUMBER, kModuleName);
    reset();

    Adesk::Int32 loadType = 0;
    if (in.int32(loadType, AcDb::kDxfInt32, __LINE__)) setLoadType(loadType);
    in.real(m_dLoadValueAtReferencePoint, AcDb::kDxfReal, __LINE__);
    in.real(m_dIncrementValue, AcDb::kDxfReal, __LINE__);
    in.point(m_referencePoint, AcDb::kDxfXCoord, __LINE__);
    Adesk::Int32 direction = m_incrementDirection;
    if (in.int32(direction, AcDb::kDxfInt32, __LINE__))
      m_incrementDirection = static_cast<IncrementDirection>(direction);
    Adesk::Int32 refType = 0;
    if (in.int32(refType, AcDb::kDxfInt32, __LINE__)) KRV_CFreeLoad::setRefType(refType);
    Adesk::Int32 count = 0;
    in.int32(count, AcDb::kDxfInt32, __LINE__);
    if (in.failed()) return filer->filerStatus();
    if (count < 0) {
      in.refuse(L"a negative count of referenced numbers");
      return filer->filerStatus();
    }
    if (!in.entries(count, AcDb::kDxfInt32, __LINE__, [&](Adesk::Int64) {
          Adesk::Int32 number = 0;
          if (in.int32(number, AcDb::kDxfInt32, __LINE__)) m_refList.push_back(number);
        }))
      return filer->filerStatus();
    krv::preproc::readChunk(in, m_reservedVolumeChunk, __LINE__);
    in.skip(AcDb::kDxfInt32, __LINE__);  // the end marker
    if (in.failed()) return filer->filerStatus();
    onPostReadIn(false);
    return filer->filerStatus();
  });
}
