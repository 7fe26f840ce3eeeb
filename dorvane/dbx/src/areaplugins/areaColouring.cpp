// The area plugins' colour before drawing, from the structural system's
// display settings.
#include "areaplugins/areaColouring.h"

#include "SmartAssert.h"
#include "usesystem.h"

#include "db/dbentity.h"
#include "gi/acgi.h"

namespace krv {
namespace be {

void colourAreaBeforeDraw(const AcDbEntity& entity, AcGiWorldDraw& draw, unsigned int colourSwitch,
                          unsigned int colourIndex)
{
  krv::UseSystem sys(&entity);
  if (!sys) {
    ::krv::smartassert::createSmartAssert("sys").setFileContext(__FILE__, __LINE__);
    return;
  }
  const krv::settings::Settings& settings = sys->visSettings();
  if (settings.isOn(colourSwitch))
    draw.subEntityTraits().setTrueColor(settings.getColour(colourIndex).toEntityColor());
  else
    draw.subEntityTraits().setTrueColor(entity.entityColor());
}

}  // namespace be
}  // namespace krv
