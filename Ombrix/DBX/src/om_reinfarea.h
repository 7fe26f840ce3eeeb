#pragma once
// What the drawing and the explode of the reinforcement-area object share:
// the scale of the viewport they work for.
#include "db/dbid.h"

namespace krv {
namespace ombrix {

// The scale without a viewport entity to ask.
constexpr double kReinfAreaDefaultScale = 20.0;

// The custom scale of the viewport entity; the default scale for an invalid
// id or a viewport that cannot be opened.
double reinfAreaViewportScale(const AcDbObjectId& viewportId);

}  // namespace ombrix
}  // namespace krv
