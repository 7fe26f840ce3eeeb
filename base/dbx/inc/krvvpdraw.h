#pragma once
// The viewport a draw call belongs to, its scale, and paper sizes in
// drawing units. Texts and symbols are sized in paper millimetres; in a
// layout viewport they are divided by the viewport's scale.
#include "krvibase_export.h"

#include "db/dbid.h"

class AcGiCommonDraw;

// The current viewport told by the companion application's bridge; null without one.
KRVIBASE_EXPORT AcDbObjectId krvGetCurViewportObjectIdDBX();

// The custom scale of the viewport times the draw scale factor. A null id
// gives the factor itself, an object that is no viewport the negated factor,
// an id that cannot be opened exactly 1.0. While a viewport stays maximised
// the scale measured at the first call after maximising is kept.
KRVIBASE_EXPORT double krvGetViewportScale(const AcDbObjectId& viewportId);
// The same for the viewport the draw call belongs to (or the last one used
// in the working drawing when the call tells none).
KRVIBASE_EXPORT double krvGetViewportScale(const AcGiCommonDraw* draw);

// 1000 / (viewport scale * drawing scale) in a layout viewport; 1.0 in model
// space or without a viewport.
KRVIBASE_EXPORT double krv_GetViewPortTBCorrection(AcGiCommonDraw* draw);

// The drawn size of a text of `size` paper millimetres times `factor`;
// 0.00001 when the scale gives no finite size.
KRVIBASE_EXPORT double krvGetTextSize(AcGiCommonDraw* draw, double factor, double size);
