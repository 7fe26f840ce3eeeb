// The shared behaviour of the module's circles.
#include "circles/yqxCircleParts.h"

#include "KRV_YqxCommon.h"
#include "segments/yqxSegmentParts.h"

#include "db/dbcircle.h"
#include "filer/dwgfiler.h"
#include "gi/gidraw.h"

#include <cstdint>
#include <cstring>

namespace krv {
namespace yqx {

boost::shared_ptr<AcDbCurve> newCircle(const AcGePoint3d& centre, const AcGeVector3d& normal, double radius)
{
  return boost::shared_ptr<AcDbCurve>(new AcDbCircle(centre, normal, radius));
}

const AcDbCircle* wrappedCircle(const geom::KRV_GeomCurve& curve)
{
  const AcDbCurve* wrapped = curve.getCurve();
  return wrapped && wrapped->isKindOf(AcDbCircle::desc()) ? static_cast<const AcDbCircle*>(wrapped) : nullptr;
}

Blob sectionCircleRecord(const AcGePoint3d& centre, double radius, const CString& kind)
{
  const bool solid = kind == L"KreisQuerschnitt";
  unsigned char bytes[36] = {};
  auto word = [&](std::size_t at, std::int32_t v) { std::memcpy(bytes + at, &v, 4); };
  auto real = [&](std::size_t at, double v) {
    const float f = static_cast<float>(v);
    std::memcpy(bytes + at, &f, 4);
  };
  word(0, 102);
  word(4, 1);
  word(8, solid ? 1 : 0);
  real(16, -centre.x);
  real(20, -centre.y);
  real(24, solid ? radius : -radius);
  return Blob(bytes, sizeof(bytes));
}

Acad::ErrorStatus writeCircleFields(AcDbDwgFiler* filer, const Blob& record, Adesk::Int32 birth, Adesk::Int32 death,
                                    const char* source)
{
  return fileRecord([&] {
    writeBlockOrStop(record, filer, source, __LINE__);
    KRV_YQX_STOP_AT(filer->writeInt32(birth), source);
    KRV_YQX_STOP_AT(filer->writeInt32(death), source);
    KRV_YQX_STOP_AT(filer->writeInt32(kEndMarker), source);
    return Acad::eOk;
  });
}

Acad::ErrorStatus readCircleFields(AcDbDwgFiler* filer, Blob& record, Adesk::Int32& birth, Adesk::Int32& death,
                                   const char* source)
{
  return fileRecord([&] {
    readBlockOrStop(record, filer, source, __LINE__);
    KRV_YQX_STOP_AT(filer->readInt32(&birth), source);
    KRV_YQX_STOP_AT(filer->readInt32(&death), source);
    Adesk::Int32 marker = 0;
    KRV_YQX_STOP_AT(filer->readInt32(&marker), source);
    return Acad::eOk;
  });
}

bool drawShadedDisc(AcGiWorldDraw* draw, const AcDbEntity& entity, const wchar_t* material)
{
  const AcGiRegenType regen = draw->regenType();
  if (regen != kAcGiHideOrShadeCommand && regen != kAcGiShadedDisplay) return false;
  return drawRegion(draw, entity, material);
}

}  // namespace yqx
}  // namespace krv
