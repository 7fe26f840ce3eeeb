#pragma once
// How far from the origin a drawing reaches: a place or a shown number
// beyond it (a point at 1e308) has no place in a picture, as one that is
// not finite, so that every number a picture or a label writes is finite
// and written whole.

namespace plat::gi {

constexpr double kReach = 1e20;

}  // namespace plat::gi
