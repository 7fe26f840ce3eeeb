/*
 * Runs parseHandle over a table of texts, checking both its verdict and the number left in the
 * output argument.
 */
#include "../dxfreader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

TEST(DxfHandleText, HexadecimalDigitsOnlyAndAtMostSixteen)
{
  struct Case {
    std::string text;
    bool ok;
    // Compared only when ok is true; refused rows carry 0 as a filler.
    std::uint64_t value;
  };
  // The limit counts digits, not magnitude: seventeen are refused though their value is just 1.
  const Case cases[] = {
      {"1F", true, 0x1F},
      {"a0b", true, 0xA0B},
      {"  2C\t", true, 0x2C},
      {"FFFFFFFFFFFFFFFF", true, 0xFFFFFFFFFFFFFFFFull},
      {"00000000000000001", false, 0},  // seventeen characters
      {"", false, 0},
      {"   ", false, 0},
      {"1G", false, 0},
      {"+1", false, 0},
      {"-1", false, 0},
      {"0x1", false, 0},
      {"1 2", false, 0},
      // Either case; the bytes beside the digits and letters are no digits.
      {"aF09Bc", true, 0xAF09BC},
      {"fedcba9876543210", true, 0xFEDCBA9876543210ull},
      {"/", false, 0},
      {":", false, 0},
      {"@", false, 0},
      {"`", false, 0},
      {"g", false, 0},
      {"G", false, 0},
      {"\xC1", false, 0},
      {"A\xE6", false, 0},
  };
  for (const Case& c : cases) {
    // A refused text must leave this 7 alone; storing 0, or the 1 that starts "1G", would fail the
    // check below.
    std::uint64_t value = 7;
    EXPECT_EQ(plat::io::dxf::parseHandle(c.text, value), c.ok) << c.text;
    EXPECT_EQ(value, c.ok ? c.value : 7u) << c.text;
  }
}
