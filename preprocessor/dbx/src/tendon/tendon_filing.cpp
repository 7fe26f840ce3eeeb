// The DWG record of the tendon geometry and of its positions.
#include "KRV_TendonGeometry.h"

#include "SmartAssert.h"
#include "tendon/tendonchecks.h"

#include "filer/dwgfiler.h"
#include "krv_versionwarn.h"
#include "marvexon_name.h"
#include "krvrxuti_dbx.h"
#include "krv_versionrule.h"

namespace krv {

namespace {

using krv::preproc::kModuleName;

}  // namespace

Acad::ErrorStatus KRV_TendonGeometry::dwgOutPosition(AcDbDwgFiler& filer, const PointOnGeometry& pt)
{
  KRV_TENDON_FILE(filer.writeInt32(kPositionVersion));
  KRV_TENDON_FILE(filer.writeDouble(pt.m_param));
  KRV_TENDON_FILE(filer.writeInt32(pt.m_type));
  KRV_TENDON_FILE(filer.writeInt32(pt.m_alignment));
  KRV_TENDON_FILE(filer.writeDouble(pt.m_value));
  KRV_TENDON_FILE(filer.writeInt32(pt.m_flags));
  KRV_TENDON_FILE(filer.writeSoftPointerId(pt.m_sourceId));
  KRV_TENDON_FILE(filer.writeInt32(kPositionMagic));
  return Acad::eOk;
}

Acad::ErrorStatus KRV_TendonGeometry::dwgInPosition(AcDbDwgFiler& filer, PointOnGeometry& pt)
{
  Adesk::Int32 version = 0;
  KRV_TENDON_FILE(filer.readInt32(&version));
  if (krv::isNewerVersion(version, kPositionVersion))
    return Acad::eMakeMeProxy;
  krv_warnOnNewVersion(version, kPositionVersion, kModuleName);
  KRV_TENDON_FILE(filer.readDouble(&pt.m_param));
  Adesk::Int32 type = 0;
  KRV_TENDON_FILE(filer.readInt32(&type));
  KRV_ASSERT(type < PT_LAST)(type)(PT_LAST);
  pt.m_type = type;
  Adesk::Int32 tmp = 0;
  KRV_TENDON_FILE(filer.readInt32(&tmp));
  KRV_ASSERT(tmp < PA_LAST)(tmp);
  pt.m_alignment = tmp;
  KRV_TENDON_FILE(filer.readDouble(&pt.m_value));
  if (version >= 3)
    KRV_TENDON_FILE(filer.readInt32(&pt.m_flags));
  if (version >= 4)
    KRV_TENDON_FILE(filer.readSoftPointerId(&pt.m_sourceId));
  Adesk::Int32 magicNo = 0;
  KRV_TENDON_FILE(filer.readInt32(&magicNo));
  KRV_ASSERT(magicNo == kPositionMagic)(kPositionVersion)(version)(kPositionMagic)(magicNo).debug("filing error");
  return Acad::eOk;
}

Acad::ErrorStatus KRV_TendonGeometry::dwgOutFields(AcDbDwgFiler* filer) const
{
  KRV_ASSERT(filer);
  if (!filer)
    return Acad::eNullObjectPointer;
  assertReadEnabled();
  return writeFields(filer);
}

Acad::ErrorStatus KRV_TendonGeometry::writeFields(AcDbDwgFiler* filer) const
{
  KRV_TENDON_FILE(filer->writeInt32(kVersion));
  KRV_TENDON_NESTED(SegmentedCurveEntity::dwgOutFields(filer));
  KRV_TENDON_FILE(filer->writeInt32(m_number));
  KRV_TENDON_FILE(filer->writeInt32(static_cast<Adesk::Int32>(m_positions.size())));
  for (const PointOnGeometry& pt : m_positions)
    KRV_TENDON_NESTED(dwgOutPosition(*filer, pt));
  KRV_TENDON_NESTED(m_stressingTechnique.dwgOut(filer));
  KRV_TENDON_FILE(filer->writeInt32(m_options));
  unsigned char reserved = m_reserved;
  KRV_TENDON_FILE((KRV_CBinaryChunk<unsigned char>(&reserved).dwgOutFields(filer)));
  KRV_TENDON_FILE(filer->writeInt32(kMagic));
  return Acad::eOk;
}

Acad::ErrorStatus KRV_TendonGeometry::dwgInFields(AcDbDwgFiler* filer)
{
  KRV_ASSERT(filer);
  if (!filer)
    return Acad::eNullObjectPointer;
  assertWriteEnabled();
  m_stressingTechnique.clear();
  return readFields(filer);
}

Acad::ErrorStatus KRV_TendonGeometry::readFields(AcDbDwgFiler* filer)
{
  Adesk::Int32 version = 0;
  KRV_TENDON_FILE(filer->readInt32(&version));
  if (krv::isNewerVersion(version, kVersion))
    return Acad::eMakeMeProxy;
  krv_warnOnNewVersion(version, kVersion, kModuleName);
  KRV_TENDON_NESTED(SegmentedCurveEntity::dwgInFields(filer));
  KRV_TENDON_FILE(filer->readInt32(&m_number));
  Adesk::Int32 count = 0;
  KRV_TENDON_FILE(filer->readInt32(&count));
  // A count below zero is no count of records; the list is built record
  // by record, so a count larger than the record holds ends with the
  // failing read, never with room made for it beforehand.
  if (count < 0) {
    KRV_ASSERT(count >= 0)(count).debug("filing error");
    return Acad::eMakeMeProxy;
  }
  m_positions.clear();
  for (Adesk::Int32 i = 0; i < count; ++i) {
    PointOnGeometry pt;
    KRV_TENDON_NESTED(dwgInPosition(*filer, pt));
    m_positions.push_back(pt);
  }
  KRV_TENDON_NESTED(m_stressingTechnique.dwgIn(filer));
  KRV_TENDON_FILE(filer->readInt32(&m_options));
  unsigned char reserved = 0;
  KRV_TENDON_FILE((KRV_CBinaryChunk<unsigned char>(&reserved).dwgInFields(filer)));
  Adesk::Int32 magicNo = 0;
  KRV_TENDON_FILE(filer->readInt32(&magicNo));
  KRV_ASSERT(magicNo == kMagic)(kVersion)(version)(kMagic)(magicNo).debug("filing error");
  return Acad::eOk;
}

}  // namespace krv
