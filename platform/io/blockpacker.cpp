#include "blockpacker.h"

#include "ioimpl.h"
#include "outbuffer.h"

#include <zstd.h>

#include <new>
#include <system_error>

namespace plat::io {

namespace {

constexpr int kCompressionLevel = 1;

}  // namespace

struct BlockPacker::Context {
  struct Free {
    void operator()(ZSTD_CCtx* c) const { ZSTD_freeCCtx(c); }
  };
  std::unique_ptr<ZSTD_CCtx, Free> zstd;
  // The status of the last block that failed.
  Acad::ErrorStatus status = Acad::eOk;
};

BlockPacker::BlockPacker(OutBuffer& out) : m_out(out), m_context(std::make_unique<Context>())
{
  m_context->zstd.reset(ZSTD_createCCtx());
  if (ZSTD_CCtx* c = m_context->zstd.get()) {
    ZSTD_CCtx_setParameter(c, ZSTD_c_compressionLevel, kCompressionLevel);
    ZSTD_CCtx_setParameter(c, ZSTD_c_checksumFlag, 1);
    ZSTD_CCtx_setParameter(c, ZSTD_c_contentSizeFlag, 1);
  }
}

BlockPacker::~BlockPacker()
{
  {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_stop = true;
  }
  m_changed.notify_all();
  if (m_thread.joinable())
    m_thread.join();
}

bool BlockPacker::pack(std::vector<std::uint8_t>& block)
{
  if (!m_started) {
    // The first block is full: more are to come, and the thread has work.
    m_started = true;
    try {
      m_thread = std::thread(&BlockPacker::packing, this);
    } catch (const std::system_error&) {
      // No thread: each block is packed as it fills.
    }
  }
  if (!m_thread.joinable()) {
    std::wstring why;
    if (!compress(block, why)) {
      fail(m_context->status, L"", why);
      return false;
    }
    block.clear();
    return true;
  }
  std::unique_lock<std::mutex> lock(m_mutex);
  if (!holdsFewer(lock, kAhead))
    return false;
  m_waiting.push_back(std::move(block));
  block.clear();
  if (!m_spare.empty()) {
    block.swap(m_spare.back());
    m_spare.pop_back();
  }
  lock.unlock();
  m_changed.notify_all();
  return true;
}

bool BlockPacker::finish(std::vector<std::uint8_t>& block)
{
  if (m_thread.joinable()) {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!holdsFewer(lock, 1))
      return false;
  }
  // The thread rests: the last block is packed here.
  std::wstring why;
  if (!block.empty() && !compress(block, why)) {
    fail(m_context->status, L"", why);
    return false;
  }
  block.clear();
  return true;
}

bool BlockPacker::holdsFewer(std::unique_lock<std::mutex>& lock, std::size_t blocks)
{
  m_changed.wait(lock, [&] { return !m_fault.empty() || m_waiting.size() + (m_busy ? 1 : 0) < blocks; });
  if (m_fault.empty())
    return true;
  fail(m_context->status, L"", m_fault);
  return false;
}

void BlockPacker::packing()
{
  std::unique_lock<std::mutex> lock(m_mutex);
  for (;;) {
    m_changed.wait(lock, [this] { return m_stop || !m_waiting.empty(); });
    if (m_stop)
      return;
    std::vector<std::uint8_t> block = std::move(m_waiting.front());
    m_waiting.pop_front();
    m_busy = true;
    // The buffer and the compressor are this thread's until it is done
    // with the block; after a failure the blocks are dropped.
    const bool dropped = !m_fault.empty();
    lock.unlock();
    std::wstring why;
    bool packed = dropped;
    if (!dropped) {
      try {
        packed = compress(block, why);
      } catch (const std::bad_alloc&) {
        m_context->status = Acad::eOutOfMemory;
        why = L"the records cannot be compressed: no memory";
      }
    }
    block.clear();
    lock.lock();
    if (!packed)
      m_fault = why.empty() ? L"the records cannot be compressed" : why;
    m_spare.push_back(std::move(block));
    m_busy = false;
    m_changed.notify_all();
  }
}

// A block: its compressed size and the size of its records, then its
// compressed records (a frame with its checksum).
bool BlockPacker::compress(const std::vector<std::uint8_t>& block, std::wstring& why)
{
  if (!m_context->zstd) {
    m_context->status = Acad::eOutOfMemory;
    why = L"the records cannot be compressed: no memory";
    return false;
  }
  const std::size_t size = block.size();
  const std::size_t bound = ZSTD_compressBound(size);
  if (bound > m_packedRoom) {
    // Not cleared: the compressor touches only the bytes it writes.
    m_packed.reset(new char[bound]);
    m_packedRoom = bound;
  }
  const std::size_t packed = ZSTD_compress2(m_context->zstd.get(), m_packed.get(), bound, block.data(), size);
  if (ZSTD_isError(packed) || packed > 0xFFFFFFFFu || size > 0xFFFFFFFFu) {
    m_context->status = Acad::eInvalidInput;
    why = L"the records cannot be compressed: " +
          widen(ZSTD_isError(packed) ? ZSTD_getErrorName(packed) : "a block too large");
    return false;
  }
  putUInt32(m_out, static_cast<std::uint32_t>(packed));
  putUInt32(m_out, static_cast<std::uint32_t>(size));
  m_out.put(m_packed.get(), packed);
  return true;
}

}  // namespace plat::io
