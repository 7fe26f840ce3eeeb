/*
 * Builds the two recording contexts that hand out their own geometry member; each passes itself to
 * that member as owner, which later asks it for the regen type.
 */
#include "krvb_throwawaydraw.h"

namespace krv {
namespace reinf {

ThrowawayWorldDraw::ThrowawayWorldDraw(AcGiRegenType regenType, int collect, Adesk::LongPtr markerToDraw)
    : KRV_CGiWorldDraw(regenType, collect, markerToDraw), m_letGo(this, collect)
{
}

ThrowawayViewportDraw::ThrowawayViewportDraw(AcDbObjectId viewportId, AcGiRegenType regenType, int collect,
                                             Adesk::LongPtr markerToDraw)
    : KRV_CGiViewportDraw(viewportId, regenType, collect, markerToDraw), m_letGo(this, collect)
{
}

}  // namespace reinf
}  // namespace krv
