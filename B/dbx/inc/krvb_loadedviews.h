#pragma once
// What the views of a drawing just loaded keep of their first draw.
#include "tekoralb_export.h"

namespace krv {
namespace reinf {

// Draws the views of the working drawing's model space and layouts once,
// into a draw that shows nothing, in the order model space and layouts
// draw them. A view keeps from its draw what it files: which texts of its
// label block were placed, the plane of the block, the arrows and cut
// marks of a set of bars, the offsets of its lap texts. A drawing saved
// with proxy graphics was drawn when it was saved; one saved without them
// gets those values here, so that what it files does not depend on
// whether, where or how often it was drawn before it is saved. Run once a
// drawing is loaded, after its positions are entered.
TEKORALB_EXPORT void drawLoadedViews();

}  // namespace reinf
}  // namespace krv
