#pragma once
// The editing overrides detail frames and their layings share: each goes to
// the class's companion interface (T::getProtExt) and keeps a fixed answer
// while none is registered. An exception is reported once per operation
// (the caller's flag) and answered with eNotApplicable.
#include "KRV_CViewObject.h"

#include "KRV_CGripAppData.h"
#include "krv_basecheck.h"

#include "db/dbgrip.h"
#include "ge/gevec3d.h"
#include "win/guid.h"

namespace krv {
namespace reinf {
namespace cprm {

template <class T>
Acad::ErrorStatus erase(T* entity, Adesk::Boolean erasing, bool& reported)
{
  return krv::base::guardCritical(reported, [&]() {
    auto* ext = T::getProtExt();
    return ext ? ext->erase(entity, erasing) : Acad::eCannotBeErasedByCaller;
  });
}

template <class T>
Acad::ErrorStatus explode(const T* entity, AcDbVoidPtrArray& entitySet, bool& reported)
{
  return krv::base::guardCritical(reported, [&]() {
    auto* ext = T::getProtExt();
    return ext ? ext->explode(entity, entitySet) : Acad::eCannotExplodeEntity;
  });
}

template <class T>
Acad::ErrorStatus transformBy(T* entity, const AcGeMatrix3d& xform, bool& reported)
{
  return krv::base::guardCritical(reported, [&]() {
    auto* ext = T::getProtExt();
    return ext ? ext->transformBy(entity, xform) : Acad::eOk;
  });
}

template <class T>
Acad::ErrorStatus getGripPoints(const T* entity, AcDbGripDataPtrArray& grips, double curViewUnitSize, int gripSize,
                                const AcGeVector3d& curViewDir, int bitflags, bool& reported)
{
  return krv::base::guardCritical(reported, [&]() {
    auto* ext = T::getProtExt();
    return ext ? ext->getGripPoints(entity, grips, curViewUnitSize, gripSize, curViewDir, bitflags) : Acad::eOk;
  });
}

// A move by the zero vector reaches nobody.
template <class T>
Acad::ErrorStatus moveGripPointsAt(T* entity, const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                   int bitflags, bool& reported)
{
  return krv::base::guardCritical(reported, [&]() {
    auto* ext = T::getProtExt();
    if (!ext || offset.isZeroLength()) return Acad::eOk;
    AcArray<int> indices;
    krvCopyAppData2IntArray(gripAppData, indices);
    return ext->moveGripPointsAt(entity, indices, offset, bitflags);
  });
}

// The points of the entity's own grips.
template <class T>
Acad::ErrorStatus getStretchPoints(const T* entity, AcGePoint3dArray& stretchPoints, bool& reported)
{
  return krv::base::guardCritical(reported, [&]() {
    AcDbGripDataPtrArray grips;
    const Acad::ErrorStatus es = entity->getGripPoints(grips, 0.0, 0, AcGeVector3d(), 0);
    krvCopyGripData2PtArray(grips, stretchPoints);
    for (AcDbGripData* grip : grips) delete grip;
    return es;
  });
}

// A stretch is a grip move of the same indices.
template <class T>
Acad::ErrorStatus moveStretchPointsAt(T* entity, const AcDbIntArray& indices, const AcGeVector3d& offset,
                                      bool& reported)
{
  return krv::base::guardCritical(reported, [&]() {
    KRV_CGripAppDataHull appData;
    krvCopyIntArray2AppData(indices, appData);
    return entity->moveGripPointsAt(appData, offset, 0);
  });
}

template <class T>
Acad::ErrorStatus decomposeForSave(T* entity, AcDb::AcDbDwgVersion version, AcDbObject*& replaceObj,
                                   AcDbObjectId& replaceId, Adesk::Boolean& exchangeXData, bool& reported)
{
  return krv::base::guardCritical(reported, [&]() {
    auto* ext = T::getProtExt();
    return ext ? ext->decomposeForSave(entity, version, replaceObj, replaceId, exchangeXData) : Acad::eOk;
  });
}

// Copies only while the view-object interface is registered; otherwise the
// clone is null.
template <class HostClone>
Acad::ErrorStatus clone(AcDbObject*& clone, bool& reported, HostClone&& hostClone)
{
  return krv::base::guardCritical(reported, [&]() {
    if (KRV_CViewObject::getProtExt()) return hostClone();
    clone = nullptr;
    return Acad::eOk;
  });
}

// The class's automation id while its interface is registered, else the
// host entity's answer; eOk either way.
template <class T, class HostClassId>
Acad::ErrorStatus classId(CLSID* pClsid, const GUID& own, HostClassId&& hostClassId)
{
  if (T::getProtExt()) {
    if (pClsid) *pClsid = own;
  } else {
    hostClassId();
  }
  return Acad::eOk;
}

}  // namespace cprm
}  // namespace reinf
}  // namespace krv
