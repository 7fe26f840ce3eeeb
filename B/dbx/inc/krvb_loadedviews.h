#pragma once
// What the views of a drawing just loaded keep of their first draw.
#include "tekoralb_export.h"

class AcDbDatabase;

namespace krv {
namespace reinf {

// Draws the views of the working drawing's model space and layouts once,
// into a draw that shows nothing, in the order model space and layouts
// draw them. A view keeps from its draw what it files: which texts of its
// label block were placed, the plane of the block, the arrows and cut
// marks of a set of bars, the offsets of its lap texts. A drawing saved
// with proxy graphics was drawn when it was saved; one saved without them
// gets those values here, so that what it files does not depend on
// whether, where or how often it was drawn before it is saved.
TEKORALB_EXPORT void drawLoadedViews();

// Notes that the working drawing, just loaded (after its positions are
// entered), still owes its views that draw. Opening a drawing draws
// nothing: the draw is made when the drawing is first drawn, saved or
// cloned from.
TEKORALB_EXPORT void noteLoadedViewsDue();

// Makes the draw of drawLoadedViews for db, with db the working drawing
// meanwhile, when db still owes it; afterwards it owes it no more. Run
// before a view of db draws and before db is saved or cloned from.
TEKORALB_EXPORT void drawLoadedViewsIfDue(AcDbDatabase* db);

// Whether db still owes its views the draw of drawLoadedViews.
TEKORALB_EXPORT bool loadedViewsDue(AcDbDatabase* db);

}  // namespace reinf
}  // namespace krv
