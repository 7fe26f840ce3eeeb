// The DWG and DXF records of the load-distribution area after the host's
// face part. Failing filer calls are asserted and filing goes on; an
// exception is reported once per filing function and answered with 2. A
// count of affected groups below zero, or more groups than the record
// holds, fails the read.
#include "KRV_CWzqLoadDistributionArea.h"

#include "krv_basecheck.h"
#include "krv_versionwarn.h"
#include "marvexon_name.h"
#include "krvdxfitems.h"
#include "freeload/loadpoints.h"

#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "krv_versionrule.h"

namespace {

constexpr const char* kSrc = "KRV_CWzqLoadDistributionAreaFiling";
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

Acad::ErrorStatus KRV_CWzqLoadDistributionArea::dwgOutFields(AcDbDwgFiler* filer) const
{
  return krv::base::guardCritical(g_reportedDwgOut, Acad::eNotApplicable, [&]() -> Acad::ErrorStatus {
    assertReadEnabled();
    st(KRV_CEntity<AcDbFace>::dwgOutFields(filer), __LINE__);
    st(filer->writeUInt16(kVersion), __LINE__);
    st(filer->writeInt32(m_iGroup), __LINE__);
    st(filer->writeInt32(m_iNumber), __LINE__);
    st(filer->writeDouble(m_dThickness), __LINE__);
    st(filer->writeInt32(static_cast<Adesk::Int32>(m_affectedGroups.size())), __LINE__);
    for (Adesk::Int32 group : m_affectedGroups) st(filer->writeInt32(group), __LINE__);
    st(m_reservedChunk.dwgOutFields(filer), __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CWzqLoadDistributionArea::dwgInFields(AcDbDwgFiler* filer)
{
  return krv::base::guardCritical(g_reportedDwgIn, Acad::eNotApplicable, [&]() -> Acad::ErrorStatus {
    assertWriteEnabled();
    st(KRV_CEntity<AcDbFace>::dwgInFields(filer), __LINE__);
    Adesk::UInt16 version = 0;
    st(filer->readUInt16(&version), __LINE__);
    if (krv::isNewerVersion(version, kVersion)) return Acad::eMakeMeProxy;
    krv_warnOnNewVersion(version, kVersion, kModuleName);

    Adesk::Int32 number = 0;
    if (version == 1) {
      st(filer->readInt32(&m_iGroup), __LINE__);
      st(filer->readInt32(&number), __LINE__);
      st(filer->readDouble(&m_dThickness), __LINE__);
      Adesk::Int32 count = 0;
      st(filer->readInt32(&count), __LINE__);
      if (count < 0) {
        filer->setFilerStatus(Acad::eDwgObjectImproperlyRead);
        return Acad::eDwgObjectImproperlyRead;
      }
      m_affectedGroups.clear();
      for (Adesk::Int32 i = 0; i < count; ++i) {
        Adesk::Int32 group = 0;
        if (filer->readInt32(&group) != Acad::eOk) {
          padAffectedGroups();
          filer->setFilerStatus(Acad::eDwgObjectImproperlyRead);
          return Acad::eDwgObjectImproperlyRead;
        }
        m_affectedGroups.push_back(group);
      }
      padAffectedGroups();
    }
    // The extension numbers areas that are in a drawing already.
    if (!ms_pProtocolExtension || objectId().isNull() || isNewObject())
      m_iNumber = number;
    else
      setNumber(number);
    st(m_reservedChunk.dwgInFields(filer), __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CWzqLoadDistributionArea::dxfOutFields(AcDbDxfFiler* filer) const
{
  return krv::base::guardCritical(g_reportedDxfOut, Acad::eNotApplicable, [&]() -> Acad::ErrorStatus {
    assertReadEnabled();
    st(KRV_CEntity<AcDbFace>::dxfOutFields(filer), __LINE__);
    st(filer->writeItem(AcDb::kDxfSubclass, kDxfSubclass), __LINE__);
    st(filer->writeInt32(AcDb::kDxfInt32, kVersion), __LINE__);
    st(filer->writeInt32(AcDb::kDxfInt32, m_iGroup), __LINE__);
    st(filer->writeInt32(AcDb::kDxfInt32, m_iNumber), __LINE__);
    st(filer->writeDouble(AcDb::kDxfReal, m_dThickness), __LINE__);
    st(filer->writeInt32(AcDb::kDxfInt32, static_cast<Adesk::Int32>(m_affectedGroups.size())), __LINE__);
    for (Adesk::Int32 group : m_affectedGroups) st(filer->writeInt32(AcDb::kDxfInt32, group), __LINE__);
    st(m_reservedChunk.dxfOutFields(filer), __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CWzqLoadDistributionArea::dxfInFields(AcDbDxfFiler* filer)
{
  return krv::base::guardCritical(g_reportedDxfIn, Acad::eNotApplicable, [&]() -> Acad::ErrorStatus {
    assertWriteEnabled();
    st(KRV_CEntity<AcDbFace>::dxfInFields(filer), __LINE__);
    if (!filer->atSubclassData(kDxfSubclass)) return Acad::eBadDxfSequence;

    krv::base::DxfItemReader in(filer, kSrc);
    Adesk::UInt32 version = 0;
    const Acad::ErrorStatus head = in.version(version, static_cast<Adesk::UInt32>(kVersion), AcDb::kDxfInt32, __LINE__);
    if (head != Acad::eOk) return head;
    krv_warnOnNewVersion(static_cast<int>(version), kVersion, kModuleName);

    if (version == 1) {
      in.int32(m_iGroup, AcDb::kDxfInt32, __LINE__);
      in.int32(m_iNumber, AcDb::kDxfInt32, __LINE__);
      in.real(m_dThickness, AcDb::kDxfReal, __LINE__);
      Adesk::Int32 count = 0;
      in.int32(count, AcDb::kDxfInt32, __LINE__);
      if (in.failed()) return filer->filerStatus();
      if (count < 0) {
        in.refuse(L"a negative count of affected groups");
        return filer->filerStatus();
      }
      m_affectedGroups.clear();
      const bool groupsRead = in.entries(count, AcDb::kDxfInt32, __LINE__, [&](Adesk::Int64) {
        Adesk::Int32 group = 0;
        if (in.int32(group, AcDb::kDxfInt32, __LINE__)) m_affectedGroups.push_back(group);
      });
      padAffectedGroups();
      if (!groupsRead) return filer->filerStatus();
    }
    krv::preproc::readChunk(in, m_reservedChunk, __LINE__);
    return filer->filerStatus();
  });
}
