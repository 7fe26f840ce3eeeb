#pragma once

#include "ioimpl.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// The record blocks of a binary drawing (format version 2 and later),
// unpacked one after the other from a place in the file on. A thread of its
// own unpacks the next blocks while the reader reads the objects of the one
// at hand; the blocks and their faults come in file order, as unpacking
// them in turn gives them.

namespace plat::io {

// A little-endian unsigned of width bytes (at most 8).
inline std::uint64_t littleEndian(const std::uint8_t* p, int width)
{
  std::uint64_t v = 0;
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  // One load where the width is known where it is called.
  std::memcpy(&v, p, static_cast<std::size_t>(width));
#else
  for (int i = 0; i < width; ++i)
    v |= static_cast<std::uint64_t>(p[i]) << (8 * i);
#endif
  return v;
}

// A place in a binary drawing file, for a message.
inline std::wstring atByte(std::size_t offset)
{
  return L"byte " + std::to_wstring(offset);
}

// A record block unpacked, or the fault that ends the blocks.
struct UnpackedBlock {
  std::size_t start = 0;  // its place in the file
  std::size_t next = 0;   // where the next one starts
  std::unique_ptr<std::uint8_t[]> bytes;  // its records
  std::size_t room = 0;  // the room there
  std::size_t size = 0;  // and the records' bytes
  bool sound = true;
  std::wstring place, fault;  // where it is at fault, and what
};

class BlockUnpacker {
public:
  // The blocks from offset `from` of `bytes` on, holding `records` records
  // at most; within the room of a read (readRoomBytes) whose memory in use
  // at its start is `inUseAtStart`, where one is given. The source is the
  // unpacker's until it is gone.
  BlockUnpacker(ByteSource& bytes, std::size_t from, std::uint64_t records,
                std::optional<std::uint64_t> inUseAtStart = std::nullopt);
  ~BlockUnpacker();
  BlockUnpacker(const BlockUnpacker&) = delete;
  BlockUnpacker& operator=(const BlockUnpacker&) = delete;

  // The next block into `block` (its room given back for a later one); a
  // block at fault is the last, and is given again.
  void next(UnpackedBlock& block);

private:
  // Unpacks the block at `at` into `block` (in its room, made larger where
  // it is too small).
  void unpack(std::size_t at, UnpackedBlock& block);
  void ahead();

  // Blocks unpacked before they are asked for: while their records take
  // less than kAheadBytes (one block, whatever its size, at least), then
  // again once no more than kResumeBytes are left. The unpacker runs far
  // enough ahead that the reader seldom waits for it, and is woken once
  // for many blocks (some six of the usual size).
  static constexpr std::size_t kAheadBytes = std::size_t(2) << 20;
  static constexpr std::size_t kResumeBytes = kAheadBytes / 4;

  ByteSource& m_bytes;
  std::size_t m_at;  // the next block to unpack
  std::uint64_t m_records;  // the most records the blocks hold
  std::uint64_t m_unpacked = 0;  // the records' bytes of the blocks before it
  std::optional<std::uint64_t> m_inUseAtStart;  // of the read whose room holds the blocks
  struct Context;
  std::unique_ptr<Context> m_context;
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::deque<UnpackedBlock> m_ready;  // unpacked, in file order
  std::size_t m_readyBytes = 0;  // the room they take
  std::vector<UnpackedBlock> m_spare;  // rooms given back
  bool m_stop = false;
  std::thread m_thread;  // none where no thread could be started
};

}  // namespace plat::io
