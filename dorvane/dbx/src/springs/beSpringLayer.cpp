// The spring layer of a draw call: springs of one group share a layer.
#include "beLayers.h"
#include "beSpringTypes.h"

#include "doc.h"
#include "krv_draw.h"

#include "gi/gitraits.h"

namespace krv {
namespace be {

void setSpringDrawLayer(int group, const std::wstring& suffix, const krv::System& system, krv::AcadCommonDraw& draw)
{
  std::wstring name;
  createLayerNameForSpring(group, suffix, name);
  const AcDbObjectId layer =
      CreateOrUpdateLayer::layer(name, system.visSettings().getColour(107), CreateOrUpdateLayer::UM_DRAWING);
  if (!layer.isNull())
    draw.subEntityTraits().setLayer(layer);
}

}  // namespace be
}  // namespace krv
