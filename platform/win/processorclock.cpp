// The process's processor clock and its replacement.
#include "win/processorclock.h"

#include <ctime>

namespace plat {

namespace {

ProcessorClock& installed()
{
  static ProcessorClock clock;
  return clock;
}

}  // namespace

std::int64_t processorClockMs()
{
  if (installed()) return installed()();
  return static_cast<std::int64_t>(std::clock()) * 1000 / CLOCKS_PER_SEC;
}

void setProcessorClock(ProcessorClock clock)
{
  installed() = std::move(clock);
}

}  // namespace plat
