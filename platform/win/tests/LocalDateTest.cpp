// The local date: the system's by default, a test's own when put in.
#include "win/localdate.h"

#include <gtest/gtest.h>

#include <ctime>

TEST(LocalDate, IsTheSystemsUnlessReplaced)
{
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  const plat::LocalDate today = plat::localDate();
  // Midnight may pass between the two readings.
  EXPECT_TRUE(today.year == parts.tm_year + 1900 || today.year == parts.tm_year + 1901);
  EXPECT_GE(today.month, 1);
  EXPECT_LE(today.month, 12);
  EXPECT_GE(today.day, 1);
  EXPECT_LE(today.day, 31);

  plat::setLocalDateSource([] { return plat::LocalDate{2024, 2, 29}; });
  const plat::LocalDate fixed = plat::localDate();
  EXPECT_EQ(fixed.year, 2024);
  EXPECT_EQ(fixed.month, 2);
  EXPECT_EQ(fixed.day, 29);
  plat::setLocalDateSource({});
  EXPECT_EQ(plat::localDate().year, today.year);
}
