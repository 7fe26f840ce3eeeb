#pragma once
#include <cstddef>
#include <string>

namespace plat {

// The texts that lost characters to the narrow code page (those it lacks
// become "?") while counted on this thread: a save counts those its records
// file narrow, to tell them. Counting nests not: start begins afresh.
void startCountingNarrowLoss();
// Stops counting; answers the count and the first such text.
std::size_t stopCountingNarrowLoss(std::wstring& first);

}  // namespace plat
