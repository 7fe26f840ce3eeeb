#pragma once
// The processor time of the process in milliseconds, from the C clock unless
// a program (a test) puts its own clock in.
#include "krvexport.h"

#include <cstdint>
#include <functional>

namespace plat {

using ProcessorClock = std::function<std::int64_t()>;

// Milliseconds of processor time used so far.
KRV_EXPORT std::int64_t processorClockMs();
// Replaces the clock; an empty function puts the C clock back.
KRV_EXPORT void setProcessorClock(ProcessorClock clock);

}  // namespace plat
