#pragma once
// Whether views must test their visibility in the viewport being drawn,
// and the test of points against that viewport.
#include "tekoralb_export.h"

#include "ge/gepnt3d.h"

#include <vector>

class AcGiCommonDraw;

// 1 only for a standard, not dragged draw of the host's own viewport
// implementation with a viewport id, while the barmarks ask for incomplete
// viewport drawing and the document-lock bridge reports no maximised
// viewport; 0 without the bridge.
TEKORALB_EXPORT int isVisibleInVPNeeded(AcGiCommonDraw* draw);
// 1 when the box of the points (in model units, scaled for the drawing)
// meets the viewport drawn, when there is no point or when no test is
// needed.
TEKORALB_EXPORT int ptsVisibleInVP(const std::vector<AcGePoint3d>& points, AcGiCommonDraw* draw);
