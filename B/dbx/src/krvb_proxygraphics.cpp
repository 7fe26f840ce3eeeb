/*
 * Decides whether proxy graphics are written on saving and, through a scope object, draws them
 * under the drawing's scale matrix.
 */
#include "krvb_proxygraphics.h"

#include "KRV_CDrawScaler.h"
#include "KRV_CViewObject.h"
#include "krvb_companion.h"

#include "KRV_CSaveProxyDbx.h"

#include "gi/gidraw.h"
#include "gi/gigeometry.h"

bool krv::reinf::writeProxyGraphics()
{
  if (!krv_getSaveProxy()) return false;
  if (KRV_CViewObject2ARX* ext = KRV_CViewObject::getProtExt()) {
    const int mode = ext->getSaveMode();
    if (mode == 1 || mode == 5) return false;
  }
  return true;
}

krv::reinf::ProxyGraphicsScale::ProxyGraphicsScale(AcGiWorldDraw* draw) : m_draw(draw)
{
  // A scaler without a context only brings the factor to the drawing's units.
  { const KRV_CDrawScaler refresh(nullptr); }
  m_draw->geometry().pushModelTransform(KRV_CDrawScaler::getScaleMatrix());
}

// Pops the one transform the constructor pushed, so the draw must outlive this object and scopes
// must end in reverse order.
krv::reinf::ProxyGraphicsScale::~ProxyGraphicsScale() { m_draw->geometry().popModelTransform(); }
