#pragma once
// Editing overrides that hand the edit to the class's companion interface
// (T::getProtExt, with its sub-named operations) and keep a fixed answer
// while none is registered. An exception is reported once per operation (the caller's
// flag) and answered with eNotApplicable.
#include "KRV_CGripAppData.h"
#include "krv_basecheck.h"

#include "db/dbgrip.h"
#include "db/dbobject.h"
#include "ge/gemat3d.h"
#include "ge/gevec3d.h"

namespace krv {
namespace reinf {
namespace companion {

template <class T>
Acad::ErrorStatus subErase(T* entity, Adesk::Boolean erasing, bool& reported)
{
  return krv::base::guardCritical(reported, [&]() {
    auto* ext = T::getProtExt();
    return ext ? ext->subErase(entity, erasing) : Acad::eCannotBeErasedByCaller;
  });
}

template <class T>
Acad::ErrorStatus audit(T* entity, AcDbAuditInfo* info, bool& reported)
{
  return krv::base::guardCritical(reported, [&]() {
    auto* ext = T::getProtExt();
    return ext ? ext->audit(entity, info) : Acad::eOk;
  });
}

template <class T>
Acad::ErrorStatus subTransformBy(T* entity, const AcGeMatrix3d& xform, bool& reported)
{
  return krv::base::guardCritical(reported, [&]() {
    auto* ext = T::getProtExt();
    return ext ? ext->subTransformBy(entity, xform) : Acad::eOk;
  });
}

template <class T>
Acad::ErrorStatus subGetGripPoints(const T* entity, AcDbGripDataPtrArray& grips, double curViewUnitSize, int gripSize,
                                   const AcGeVector3d& curViewDir, int bitflags, bool& reported)
{
  return krv::base::guardCritical(reported, [&]() {
    auto* ext = T::getProtExt();
    return ext ? ext->subGetGripPoints(entity, grips, curViewUnitSize, gripSize, curViewDir, bitflags) : Acad::eOk;
  });
}

// Moving by nothing changes nothing, except while the entity is built.
template <class T>
Acad::ErrorStatus subMoveGripPointsAt(T* entity, const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                      int bitflags, bool& reported)
{
  return krv::base::guardCritical(reported, [&]() {
    if (!entity->isNewObject() && offset.isZeroLength()) return Acad::eOk;
    auto* ext = T::getProtExt();
    if (!ext) return Acad::eOk;
    AcDbIntArray indices;
    krvCopyAppData2IntArray(gripAppData, indices);
    return ext->subMoveGripPointsAt(entity, indices, offset, bitflags);
  });
}

}  // namespace companion
}  // namespace reinf
}  // namespace krv
