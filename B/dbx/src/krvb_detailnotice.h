#pragma once
#include "tekoralb_export.h"

// The one-time notice after a drawing is loaded that distribution bars in
// detail frames are computed differently now.

namespace krv {
namespace reinf {

// Shows the notice when the working drawing's parameters have not yet
// switched to the new distribution-bar computation, the drawing holds a
// detail frame and a barmark's main view is a distribution-bar view. True
// when the notice was shown.
TEKORALB_EXPORT bool noticeDetailFrameDistribution();

}  // namespace reinf
}  // namespace krv
