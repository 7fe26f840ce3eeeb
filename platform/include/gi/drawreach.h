#pragma once
// How far from the origin a drawing reaches: a place, a size or a shown
// number beyond it (a point at 1e17, one at 1e308) has no place in a
// picture, as one that is not finite. Beyond it a real no longer holds the
// tenths of its unit, so that it is no place or length a drawing means;
// every number a picture or a label writes is finite, written whole and
// within it.

namespace plat::gi {

constexpr double kReach = 1e15;

}  // namespace plat::gi
