// The segmented-curve entity's DWG record. DXF filing is the host entity's.
#include "SegmentedCurveEntity.h"

#include "seg/segment_filing.h"

#include "krv_versionwarn.h"
#include "marvexon_name.h"
#include "krv_versionrule.h"

namespace krv {

Acad::ErrorStatus SegmentedCurveEntity::dwgOutFields(AcDbDwgFiler* filer) const
{
  KRV_ASSERT(filer);
  if (!filer) return Acad::eInvalidInput;
  assertReadEnabled();
  KRV_SEG_FILE(filer->writeInt32(kVersion));
  KRV_SEG_FILE(AcDbEntity::dwgOutFields(filer));
  KRV_SEG_FILE(seg::dwgOutSegmentedCurve(*filer, curve_));
  KRV_SEG_FILE(filer->writeBool(usePlane_));
  AcGePoint3d origin;
  AcGeVector3d uAxis, vAxis;
  plane_.get(origin, uAxis, vAxis);
  KRV_SEG_FILE(filer->writePoint3d(origin));
  KRV_SEG_FILE(filer->writeVector3d(uAxis));
  KRV_SEG_FILE(filer->writeVector3d(vAxis));
  KRV_SEG_FILE(reservedChunk_.dwgOutFields(filer));
  KRV_SEG_FILE(filer->writeInt32(static_cast<Adesk::Int32>(kMagic)));
  return Acad::eOk;
}

Acad::ErrorStatus SegmentedCurveEntity::dwgInFields(AcDbDwgFiler* filer)
{
  KRV_ASSERT(filer);
  if (!filer) return Acad::eInvalidInput;
  assertWriteEnabled();
  Adesk::Int32 version = 0;
  KRV_SEG_FILE(filer->readInt32(&version));
  if (krv::isNewerVersion(version, kVersion)) return Acad::eMakeMeProxy;
  krv_warnOnNewVersion(version, kVersion, krv::preproc::kModuleName);

  KRV_SEG_FILE(AcDbEntity::dwgInFields(filer));
  KRV_SEG_FILE(seg::dwgInSegmentedCurve(*filer, curve_));

  bool flag = false;
  AcGePoint3d origin;
  AcGeVector3d uAxis, vAxis;
  KRV_SEG_FILE(filer->readBool(&flag));
  KRV_SEG_FILE(filer->readPoint3d(&origin));
  KRV_SEG_FILE(filer->readVector3d(&uAxis));
  KRV_SEG_FILE(filer->readVector3d(&vAxis));
  usePlane_ = flag;
  plane_.set(origin, uAxis, vAxis);
  KRV_SEG_FILE(reservedChunk_.dwgInFields(filer));

  Adesk::Int32 stored = 0;
  KRV_SEG_FILE(filer->readInt32(&stored));
  const Adesk::UInt32 magicNo = static_cast<Adesk::UInt32>(stored);
  if (magicNo == kMagic) return Acad::eOk;
  KRV_ASSERT(magicNo == kMagic)(magicNo)(kMagic);
  return Acad::eMakeMeProxy;
}

}  // namespace krv
