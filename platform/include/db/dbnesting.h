#pragma once

namespace plat {

// How deep the walks over what a drawing nests (blocks inserted in blocks)
// go: far deeper than any real drawing nests, and shallow enough that a
// walk stays well within a thread's stack, sanitizers included. A walk
// that reaches it says so and leaves out what lies deeper.
constexpr int kMaxNestingDepth = 256;

}  // namespace plat
