#pragma once
// The colour the area plugins give their area before it draws.
class AcDbEntity;
class AcGiWorldDraw;

namespace krv {
namespace be {

// With display switch `colourSwitch` of the entity's structural system on,
// the sub-entity colour becomes display colour `colourIndex` (an RGB true
// colour), otherwise the entity's own colour. Without a system: a report,
// and nothing changes.
void colourAreaBeforeDraw(const AcDbEntity& entity, AcGiWorldDraw& draw, unsigned int colourSwitch,
                          unsigned int colourIndex);

}  // namespace be
}  // namespace krv
