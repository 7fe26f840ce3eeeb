#pragma once
// Points and vectors narrowed to the single-precision points of the symbol
// records.
#include "KrvBaseDraw.h"

#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"

namespace krv {
namespace fe {

inline KRV_Point3d toFloat(const AcGePoint3d& p)
{
  return KRV_Point3d{static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
}

inline KRV_Point3d toFloat(const AcGeVector3d& v)
{
  return KRV_Point3d{static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}

}  // namespace fe
}  // namespace krv
