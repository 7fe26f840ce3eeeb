#pragma once
// The value of the fixed corner of a four-cornered area load: the value
// that puts its load ordinate in the plane of the other three ordinates.
#include "KRV_CFreeLoad.h"

#include <optional>

namespace krv {
namespace preproc {

// As the corners are set: the normal of the three other corners, in index
// order, carries the ordinates.
std::optional<double> fixedCornerValue(const KRV_CLoadPntVec& corners, int fixed);
// After a grip move: the normal of corners 0, 1 and 2 carries them.
std::optional<double> fixedCornerValueAfterMove(const KRV_CLoadPntVec& corners, int fixed);

}  // namespace preproc
}  // namespace krv
