// The processor clock: the C clock by default, a test's own when put in.
#include "win/processorclock.h"

#include <gtest/gtest.h>

TEST(ProcessorClock, RunsForwardAndCanBeReplaced)
{
  const auto before = plat::processorClockMs();
  volatile double sink = 0;
  while (plat::processorClockMs() - before < 5)
    for (int i = 0; i < 100000; ++i) sink = sink + i;
  EXPECT_GE(plat::processorClockMs(), before + 5);

  std::int64_t now = 1000;
  plat::setProcessorClock([&] { return now; });
  EXPECT_EQ(plat::processorClockMs(), 1000);
  now = 2500;
  EXPECT_EQ(plat::processorClockMs(), 2500);
  plat::setProcessorClock({});
  EXPECT_LT(plat::processorClockMs(), 1000 * 1000);
}
