/*
 * Checks whether the heap has grown past a byte budget since a ReadRoom was made: the constructor
 * records the baseline that holds() measures against.
 */
#include "filer/readroom.h"

#if defined(__SANITIZE_ADDRESS__)
#include <cstddef>
// The address sanitizer's runtime tells the bytes its allocator holds.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace plat {

ReadRoom::ReadRoom(std::uint64_t bytes) : m_start(inUse()), m_bytes(bytes) {}

bool ReadRoom::holds()
{
  const std::uint64_t now = inUse();
  // Use below the baseline counts as no growth; testing that first keeps the unsigned subtraction
  // from wrapping to a huge number.
  m_exceeded = now > m_start && now - m_start > m_bytes;
  return !m_exceeded;
}

std::wstring ReadRoom::refusal() const
{
  return L"its objects take more than the " + std::to_wstring(m_bytes >> 20) +
         L" MB of memory a file of its size may make";
}

std::uint64_t ReadRoom::inUse()
{
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 info = mallinfo2();
  return static_cast<std::uint64_t>(info.uordblks) + info.hblkhd;
#endif
}

void ReadRoom::giveBack()
{
#if !defined(__SANITIZE_ADDRESS__)
  malloc_trim(0);
#endif
}

}  // namespace plat
