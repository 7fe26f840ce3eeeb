#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The record blocks of a binary drawing (format version 2 and later) as
// they are written: each compressed on its own and handed on, after its
// two sizes, to the file's buffer. Once a second block is on its way, a
// thread of its own compresses a block and hands it on while the writer
// gathers the next; the blocks go out in the order they came, and a block
// is compressed with the same calls and parameters on either thread, so
// the bytes are those of compressing them in turn.

namespace plat::io {

class OutBuffer;

class BlockPacker {
public:
  // The blocks go to `out`, which the packer alone writes from the first
  // block until finish.
  explicit BlockPacker(OutBuffer& out);
  // Stops the thread (a block it holds is dropped: the save failed).
  ~BlockPacker();
  BlockPacker(const BlockPacker&) = delete;
  BlockPacker& operator=(const BlockPacker&) = delete;

  // Packs the records in `block` (not empty), after the blocks before it;
  // `block` gets back empty room for the next one (the storage of a block
  // packed before, or none). False, and a failure recorded (io fail), where
  // a block could not be packed.
  bool pack(std::vector<std::uint8_t>& block);
  // Packs the last block (none where it is empty) and waits until every
  // block is handed on; false, and a failure recorded, as pack.
  bool finish(std::vector<std::uint8_t>& block);

private:
  // Compresses the block and hands it on; false (and why) where it cannot.
  bool compress(const std::vector<std::uint8_t>& block, std::wstring& why);
  // Waits until the thread holds fewer than `blocks` blocks; false (the
  // failure recorded) where one it packed failed.
  bool holdsFewer(std::unique_lock<std::mutex>& lock, std::size_t blocks);
  void packing();

  // Blocks handed over at most before the writer waits for the thread: one,
  // compressed while the next is gathered. More in hand cost memory at the
  // save's peak and, out of the cache by the time they are compressed,
  // time as well.
  static constexpr std::size_t kAhead = 1;

  OutBuffer& m_out;
  struct Context;
  std::unique_ptr<Context> m_context;
  std::unique_ptr<char[]> m_packed;  // a block compressed
  std::size_t m_packedRoom = 0;

  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::deque<std::vector<std::uint8_t>> m_waiting;  // handed over, in order
  bool m_busy = false;  // the thread packs one it took from them
  std::vector<std::vector<std::uint8_t>> m_spare;  // the storage of those it packed
  std::wstring m_fault;  // why one it packed failed
  bool m_stop = false;
  bool m_started = false;  // a thread was tried
  std::thread m_thread;  // none until the second block, or where none could be started
};

}  // namespace plat::io
