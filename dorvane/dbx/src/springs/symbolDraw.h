#pragma once
// Small helpers of the plugins that draw support and spring symbols: points
// and vectors of the symbol records in single precision, and a settings
// colour as the sub-entity's true colour.
#include "KrvBaseDraw.h"
#include "krv_draw.h"
#include "visualization_settings.h"

#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"
#include "gi/gitraits.h"

namespace krv {
namespace be {

inline KRV_Point3d symbolPoint(double x, double y, double z)
{
  KRV_Point3d p;
  p.x = static_cast<float>(x);
  p.y = static_cast<float>(y);
  p.z = static_cast<float>(z);
  return p;
}

inline KRV_Point3d symbolPoint(const AcGePoint3d& p) { return symbolPoint(p.x, p.y, p.z); }

inline KRV_Point3d symbolPoint(const AcGeVector3d& v) { return symbolPoint(v.x, v.y, v.z); }

inline void setTrueColour(krv::AcadCommonDraw& draw, const krv::ColourRGBA& colour)
{
  draw.subEntityTraits().setTrueColor(colour.toEntityColor());
}

}  // namespace be
}  // namespace krv
