#pragma once
// The mesh field's 16-byte binary chunk, alike in DWG and DXF: the old side
// distance and the lock flag, little-endian, then four reserved bytes.
#include "adesk.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace krv {
namespace reinf {
namespace meshfieldchunk {

constexpr std::size_t kSize = 16;

inline void encode(double oldDistBothSides, Adesk::Int32 isLocked, unsigned char* bytes)
{
  std::uint64_t bits = 0;
  std::memcpy(&bits, &oldDistBothSides, sizeof bits);
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
  const auto locked = static_cast<std::uint32_t>(isLocked);
  for (int i = 0; i < 4; ++i) bytes[8 + i] = static_cast<unsigned char>(locked >> (8 * i));
  for (std::size_t i = 12; i < kSize; ++i) bytes[i] = 0;
}

inline void decode(const unsigned char* bytes, double& oldDistBothSides, int& isLocked)
{
  std::uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
  std::memcpy(&oldDistBothSides, &bits, sizeof bits);
  std::uint32_t locked = 0;
  for (int i = 0; i < 4; ++i) locked |= static_cast<std::uint32_t>(bytes[8 + i]) << (8 * i);
  isLocked = static_cast<Adesk::Int32>(locked);
}

// A stored chunk longer than one byte overwrites the values with its bytes
// (at most sixteen); a shorter one leaves them.
inline void take(const char* stored, short length, double& oldDistBothSides, int& isLocked)
{
  if (length <= 1 || !stored) return;
  unsigned char bytes[kSize];
  encode(oldDistBothSides, isLocked, bytes);
  const std::size_t n = static_cast<std::size_t>(length) < kSize ? static_cast<std::size_t>(length) : kSize;
  std::memcpy(bytes, stored, n);
  decode(bytes, oldDistBothSides, isLocked);
}

}  // namespace meshfieldchunk
}  // namespace reinf
}  // namespace krv
