// The structural segmented curve: registration, record and drawing.
#include "beSegmentedCurve.h"

#include "base/endMarkerCheck.h"
#include "frame/dorvane_resources.h"

#include "krv_versionwarn.h"

#include "gi/gidraw.h"
#include "rx/rxregsvc.h"
#include "krv_versionrule.h"

namespace krv {
namespace be {

ACRX_DXF_DEFINE_MEMBERS(KRV_BESegmentedCurve, KRV_SegmentedCurve, 31, 81, 0, KRV_BESEGMENTEDCURVE,
                        KRV_OE_LOADER_201)

KRV_BESegmentedCurve::KRV_BESegmentedCurve() = default;

KRV_BESegmentedCurve::~KRV_BESegmentedCurve() = default;

Acad::ErrorStatus KRV_BESegmentedCurve::dwgOutFields(AcDbDwgFiler* filer) const
{
  if (!filer) {
    ::krv::smartassert::createSmartAssert("filer").setFileContext(__FILE__, __LINE__);
    return Acad::eNullObjectPointer;
  }
  assertReadEnabled();
  if (const Acad::ErrorStatus es = KRV_SegmentedCurve::dwgOutFields(filer); es != Acad::eOk)
    return es;
  KRV_BE_FILE(filer->writeInt32(kVersion));
  KRV_BE_FILE(m_reservedChunk.dwgOutFields(filer));
  KRV_BE_FILE(filer->writeInt32(kMagic));
  return Acad::eOk;
}

Acad::ErrorStatus KRV_BESegmentedCurve::dwgInFields(AcDbDwgFiler* filer)
{
  if (!filer) {
    ::krv::smartassert::createSmartAssert("filer").setFileContext(__FILE__, __LINE__);
    return Acad::eNullObjectPointer;
  }
  assertWriteEnabled();
  if (const Acad::ErrorStatus es = KRV_SegmentedCurve::dwgInFields(filer); es != Acad::eOk)
    return es;
  Adesk::Int32 version = 0;
  KRV_BE_FILE(filer->readInt32(&version));
  if (krv::isNewerVersion(version, kVersion))
    return Acad::eMakeMeProxy;
  krv_warnOnNewVersion(version, kVersion, kCompanionAppName);
  KRV_BE_FILE(m_reservedChunk.dwgInFields(filer));
  Adesk::Int32 magicNo = 0;
  KRV_BE_FILE(filer->readInt32(&magicNo));
  checkEndMarker(kVersion, version, kMagic, magicNo, __FILE__, __LINE__);
  return Acad::eOk;
}

Adesk::Boolean KRV_BESegmentedCurve::subWorldDraw(AcGiWorldDraw* wd)
{
  if (!wd) {
    ::krv::smartassert::createSmartAssert("mode").setFileContext(__FILE__, __LINE__);
    return false;
  }
  return KRV_SegmentedCurve::subWorldDraw(wd);
}

}  // namespace be
}  // namespace krv
