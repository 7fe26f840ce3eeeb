#include "linear/rod_record.h"

#include "krv_basecheck.h"
#include "krv_versionwarn.h"

#include "filer/dwgfiler.h"

namespace krv {
namespace fe {

Acad::ErrorStatus writeRodRecord(AcDbDwgFiler* filer, Adesk::UInt16 version, Adesk::UInt32 crossSectionIndex,
                                 double prestressForce, const KRV_CBinaryChunk<char>& reservedChunk, const char* src)
{
  krv::base::statusCheck(filer->writeUInt16(version), src, __LINE__);
  krv::base::statusCheck(filer->writeUInt32(crossSectionIndex), src, __LINE__);
  krv::base::statusCheck(filer->writeDouble(prestressForce), src, __LINE__);
  krv::base::statusCheck(reservedChunk.dwgOutFields(filer), src, __LINE__);
  return filer->filerStatus();
}

Acad::ErrorStatus readRodRecord(AcDbDwgFiler* filer, Adesk::UInt16 version, const RodFields& fields,
                                const char* src)
{
  Adesk::UInt16 stored = 0;
  krv::base::statusCheck(filer->readUInt16(&stored), src, __LINE__);
  if (stored > version) return Acad::eMakeMeProxy;
  krv_warnOnNewVersion(stored, version, L"KRVQUILMAR.ARX");
  if (stored >= 1) {
    krv::base::statusCheck(filer->readUInt32(&fields.crossSectionIndex), src, __LINE__);
    krv::base::statusCheck(filer->readDouble(&fields.prestressForce), src, __LINE__);
  }
  krv::base::statusCheck(fields.reservedChunk.dwgInFields(filer), src, __LINE__);
  return filer->filerStatus();
}

}  // namespace fe
}  // namespace krv
