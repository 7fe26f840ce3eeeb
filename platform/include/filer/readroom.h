#pragma once
// The memory the objects of a drawing read may take, told by the memory in
// use: what a file's records make is bounded by the file's own size,
// whatever the items its records hold.
#include "krvexport.h"

#include <cstdint>
#include <string>

namespace plat {

class KRV_EXPORT ReadRoom {
public:
  // Room for `bytes` more bytes of memory in use than now.
  explicit ReadRoom(std::uint64_t bytes);

  // Whether the memory in use is within the room; exceeded() tells the
  // answer of the last look.
  bool holds();
  bool exceeded() const { return m_exceeded; }
  std::uint64_t bytes() const { return m_bytes; }
  // Makes the room `bytes` beyond the memory in use when it was made (a
  // read whose records are unpacked as it goes widens it so).
  void setBytes(std::uint64_t bytes) { m_bytes = bytes; }

  // Why a read beyond the room was refused: "its objects take more than
  // the N MB of memory a file of its size may make".
  std::wstring refusal() const;

  // The bytes of memory the process's allocations hold now.
  static std::uint64_t inUse();
  // Hands the memory freed, which the allocator may keep, back to the
  // system: what a read beyond the room made and gave up does not stay
  // beside what is read next.
  static void giveBack();

private:
  std::uint64_t m_start;
  std::uint64_t m_bytes;
  bool m_exceeded = false;
};

}  // namespace plat
