#pragma once
// Numbers of the SVG writer.
#include <cstddef>

namespace plat::gi::detail {

// The longest number writeNumber writes, and the room it needs.
constexpr std::size_t kNumberRoom = 64;

// Writes v with `decimals` digits after the point (clamped to 0..17) as
// printf's "%.*f" does, trailing zeros and a bare point dropped, a zero
// with a sign written "0", cut at 63 characters. `out` holds kNumberRoom
// characters; answers how many were written (no terminating zero).
std::size_t writeNumber(char* out, double v, int decimals);

// What writeNumber does for one number of decimals (clamped as there).
using NumberWriter = std::size_t (*)(char* out, double v);
NumberWriter numberWriter(int decimals);

}  // namespace plat::gi::detail
