#pragma once
// Numbers of the SVG writer.
#include <cstddef>
#include <cstdint>
#include <cstring>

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

// Writes numbers as the writer it is given does, keeping the texts of the
// numbers written by their bits: a drawing writes the same coordinates
// again and again (a line's end the next one's start, the axes of its
// texts). A number whose bits are those kept in its slot is copied from
// there; any other is written and takes the slot when its text fits.
class KeptNumbers {
public:
  explicit KeptNumbers(NumberWriter write) : mWrite(write) {}

  // As the writer: `out` holds kNumberRoom characters.
  std::size_t write(char* out, double v)
  {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    Slot& slot = mSlots[(bits * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits)];
    if (slot.bits == bits && slot.size != 0) {
      std::memcpy(out, slot.text, sizeof slot.text);
      return slot.size;
    }
    const std::size_t n = mWrite(out, v);
    if (n <= sizeof slot.text) {
      slot.bits = bits;
      std::memcpy(slot.text, out, sizeof slot.text);
      slot.size = static_cast<unsigned char>(n);
    }
    return n;
  }

private:
  static constexpr int kSlotBits = 10;
  struct Slot {
    std::uint64_t bits = 0;
    char text[23] = {};
    unsigned char size = 0;  // none kept: 0
  };
  static_assert(kNumberRoom >= sizeof(Slot::text), "a kept text fits the room of a number");

  NumberWriter mWrite;
  Slot mSlots[std::size_t(1) << kSlotBits];
};

}  // namespace plat::gi::detail
