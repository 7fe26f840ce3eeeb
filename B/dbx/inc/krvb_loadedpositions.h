#pragma once
// Position numbers and barmark grids of a drawing just loaded.
#include "tekoralb_export.h"

namespace krv {
namespace reinf {

// Enters the barmarks, the set-list views and the placed meshes of the
// working drawing's model space and layouts in their position managers,
// and its barmark grids in the registries of their stages still empty, as
// their first draw would. Run once a drawing is loaded (and by the sample
// makers on the drawings they make, as a host that loaded them would):
// what the objects then draw and file (labels, proxy graphics, the marks of
// set-of-bars views) does not depend on which of them were drawn before.
TEKORALB_EXPORT void enterLoadedPositions();

}  // namespace reinf
}  // namespace krv
