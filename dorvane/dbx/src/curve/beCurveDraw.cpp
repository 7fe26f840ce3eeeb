// The structural line in a viewport: its plugins draw after the line.
#include "beCurve.h"

#include "krv_draw.h"
#include "usesystem.h"

#include "gi/gidraw.h"

namespace krv {
namespace be {

void KRV_BECurve::subViewportDraw(AcGiViewportDraw* vd)
{
  if (!vd || getSegmentCount() == 0)
    return;
  const UseSystem system(this);
  if (!system || !system->visSettings().isOn(0))
    return;
  krv::AcadViewportDraw facade(*vd, *this);
  triggerOnPreViewportDraw(*vd);
  triggerOnViewportDraw(facade, *system);
}

}  // namespace be
}  // namespace krv
