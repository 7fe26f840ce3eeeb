#include "krvb_proxygraphics.h"

#include "KRV_CViewObject.h"
#include "krvb_companion.h"

#include "KRV_CSaveProxyDbx.h"

bool krv::reinf::writeProxyGraphics()
{
  if (!krv_getSaveProxy()) return false;
  if (KRV_CViewObject2ARX* ext = KRV_CViewObject::getProtExt()) {
    const int mode = ext->getSaveMode();
    if (mode == 1 || mode == 5) return false;
  }
  return true;
}
