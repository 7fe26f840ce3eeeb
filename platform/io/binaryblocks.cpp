#include "binaryblocks.h"

#include "filer/readroom.h"

#include <zstd.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <system_error>

namespace plat::io {

namespace {

// The room a record block is given at once whatever its compressed size:
// more than a block of records takes (about 256 KiB).
constexpr std::size_t kWholeBlockRoom = std::size_t(4) << 20;

// Room for size bytes of a block, the first kept of them kept (not
// cleared: every byte read is first unpacked).
bool makeRoom(UnpackedBlock& block, std::size_t size, std::size_t kept)
{
  if (size <= block.room)
    return true;
  std::unique_ptr<std::uint8_t[]> room(new (std::nothrow) std::uint8_t[size]);
  if (!room)
    return false;
  if (kept != 0)
    std::memcpy(room.get(), block.bytes.get(), kept);
  block.bytes = std::move(room);
  block.room = size;
  return true;
}

}  // namespace

struct BlockUnpacker::Context {
  struct Free {
    void operator()(ZSTD_DCtx* c) const { ZSTD_freeDCtx(c); }
  };
  std::unique_ptr<ZSTD_DCtx, Free> zstd;
};

BlockUnpacker::BlockUnpacker(ByteSource& bytes, std::size_t from, std::uint64_t records,
                             std::optional<std::uint64_t> inUseAtStart)
    : m_bytes(bytes), m_at(from), m_records(records), m_inUseAtStart(inUseAtStart),
      m_context(std::make_unique<Context>())
{
  try {
    m_thread = std::thread(&BlockUnpacker::ahead, this);
  } catch (const std::system_error&) {
    // No thread: each block is unpacked when it is asked for.
  }
}

BlockUnpacker::~BlockUnpacker()
{
  {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_stop = true;
  }
  m_changed.notify_all();
  if (m_thread.joinable())
    m_thread.join();
}

void BlockUnpacker::next(UnpackedBlock& block)
{
  if (!block.sound)
    return;
  if (!m_thread.joinable()) {
    unpack(m_at, block);
    m_at = block.next;
    return;
  }
  std::unique_lock<std::mutex> lock(m_mutex);
  if (block.room != 0)
    m_spare.push_back(std::move(block));
  if (m_ready.empty()) {
    m_changed.notify_all();
    m_changed.wait(lock, [this] { return !m_ready.empty(); });
  }
  block = std::move(m_ready.front());
  m_ready.pop_front();
  m_readyBytes -= block.room;
  // The unpacker rests until few blocks are left: waking it is a call to
  // the system, made once for many blocks.
  const bool wake = m_readyBytes <= kResumeBytes;
  lock.unlock();
  if (wake)
    m_changed.notify_all();
}

void BlockUnpacker::ahead()
{
  for (;;) {
    UnpackedBlock block;
    {
      std::unique_lock<std::mutex> lock(m_mutex);
      if (m_readyBytes >= kAheadBytes)
        m_changed.wait(lock, [this] { return m_stop || m_readyBytes <= kResumeBytes; });
      if (m_stop)
        return;
      if (!m_spare.empty()) {
        block = std::move(m_spare.back());
        m_spare.pop_back();
      }
    }
    try {
      unpack(m_at, block);
    } catch (const std::bad_alloc&) {
      block.sound = false;
      block.place = atByte(m_at);
      block.fault = L"record block: not enough memory to unpack it";
    }
    m_at = block.next;
    const bool sound = block.sound;
    {
      const std::lock_guard<std::mutex> lock(m_mutex);
      m_readyBytes += block.room;
      m_ready.push_back(std::move(block));
    }
    m_changed.notify_all();
    if (!sound)
      return;
  }
}

// A block: its compressed size and the size of its records, then its
// compressed records (a frame with its checksum).
void BlockUnpacker::unpack(std::size_t start, UnpackedBlock& block)
{
  block.start = start;
  block.next = start;
  block.size = 0;
  block.sound = false;
  block.place = atByte(start);
  block.fault.clear();
  const auto cannot = [&block](std::size_t at, std::wstring why) {
    block.place = atByte(at);
    block.fault = std::move(why);
  };
  const auto damaged = [&block](const std::wstring& what) { block.fault = L"record block: " + what; };
  std::uint32_t field[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    const std::size_t at = start + 4 * static_cast<std::size_t>(i);
    if (m_bytes.size() < at || m_bytes.size() - at < 4)
      return cannot(at, L"the file ends where a record block should be");
    const std::uint8_t* p = m_bytes.at(at, 4);
    if (p == nullptr)
      return cannot(at, m_bytes.why());
    field[i] = static_cast<std::uint32_t>(littleEndian(p, 4));
  }
  const std::uint32_t packed = field[0], size = field[1];
  const std::size_t from = start + 8, left = m_bytes.size() - from;
  if (packed > left)
    return damaged(L"its " + std::to_wstring(packed) + L" bytes run past the end of the file (" +
                   std::to_wstring(left) + L" bytes left)");
  if (size == 0)
    return damaged(L"it holds no records");
  if (!recordBytesFit(m_unpacked + size, m_bytes.size()))
    return damaged(L"its " + std::to_wstring(size) + L" bytes of records make the file's records more than " +
                   std::to_wstring(kMostRecordBytesPerFileByte) + L" times its " + std::to_wstring(m_bytes.size()) +
                   L" bytes");
  // A block larger than the room a block is given at once (a large record
  // of its own) takes its room beside what the read holds already: it is
  // unpacked only where the read's room, widened by its records, still has
  // that much left, and refused before anything is unpacked otherwise.
  // (The room is looked at for such blocks alone: a look at the allocator
  // is not free, and the reads look often enough to find blocks of the
  // usual size beyond it.)
  if (m_inUseAtStart && size > kWholeBlockRoom) {
    const std::uint64_t room = readRoomBytes(DrawingFormat::Binary, m_bytes.size(), m_unpacked + size);
    const std::uint64_t now = plat::ReadRoom::inUse();
    const std::uint64_t taken = now > *m_inUseAtStart ? now - *m_inUseAtStart : 0;
    if (taken + size > room)
      return damaged(L"its " + std::to_wstring(size) + L" bytes of records take more than the " +
                     std::to_wstring(room >> 20) + L" MB of memory a file of its size may make");
  }
  const std::uint8_t* data = m_bytes.at(from, packed);
  if (data == nullptr)
    return cannot(start, m_bytes.why());
  if (ZSTD_getFrameContentSize(data, packed) != size)
    return damaged(L"its compressed data does not hold the " + std::to_wstring(size) + L" bytes it counts");
  if (!m_context->zstd)
    m_context->zstd.reset(ZSTD_createDCtx());
  ZSTD_DCtx* context = m_context->zstd.get();
  if (context == nullptr)
    return damaged(L"not enough memory to unpack it");
  ZSTD_DCtx_reset(context, ZSTD_reset_session_only);
  // The room grows with what the data gives, up to the size counted: a
  // damaged count makes no room the data does not fill. Blocks of the
  // usual size, and most of a single large record, get their room at once
  // and are unpacked in one go.
  std::size_t room = std::min<std::size_t>(size, std::max<std::size_t>(std::size_t(packed) * 8, kWholeBlockRoom));
  if (!makeRoom(block, room, 0))
    return damaged(L"not enough memory to unpack it");
  const auto done = [&] {
    m_unpacked += size;
    block.next = from + packed;
    block.size = size;
    block.sound = true;
  };
  if (room == size) {
    // Room for all of it: unpacked in one go, straight into the room.
    const std::size_t got = ZSTD_decompressDCtx(context, block.bytes.get(), size, data, packed);
    if (ZSTD_isError(got))
      return damaged(L"damaged compressed data (" + widen(ZSTD_getErrorName(got)) + L")");
    if (got != size)
      return damaged(L"its compressed data holds " + std::to_wstring(got) + L" bytes, not the " +
                     std::to_wstring(size) + L" it counts");
    return done();
  }
  // A block holds whole records, no more of them than the file has: one
  // whose bytes unpacked so far already hold more is refused before more
  // room is made for it.
  std::size_t walked = 0;
  std::uint64_t records = 0;
  const auto tooManyRecords = [&](std::size_t unpacked) {
    for (; walked + 4 <= unpacked; ++records) {
      if (records == m_records)
        return true;
      walked += 4 + static_cast<std::size_t>(littleEndian(block.bytes.get() + walked, 4));
    }
    return false;
  };
  ZSTD_inBuffer in{data, packed, 0};
  ZSTD_outBuffer out{block.bytes.get(), room, 0};
  for (;;) {
    const std::size_t before = in.pos + out.pos;
    const std::size_t rest = ZSTD_decompressStream(context, &out, &in);
    if (ZSTD_isError(rest))
      return damaged(L"damaged compressed data (" + widen(ZSTD_getErrorName(rest)) + L")");
    if (rest == 0)
      break;
    if (out.pos == out.size) {
      if (out.size == size)
        return damaged(L"its compressed data holds more than the " + std::to_wstring(size) + L" bytes it counts");
      if (tooManyRecords(out.pos))
        return damaged(L"its first " + std::to_wstring(out.pos) + L" bytes hold more records than the file's " +
                       std::to_wstring(m_records));
      room = std::min<std::size_t>(size, room * 2);
      if (!makeRoom(block, room, out.pos))
        return damaged(L"not enough memory to unpack it");
      out.dst = block.bytes.get();
      out.size = room;
    } else if (in.pos == in.size || in.pos + out.pos == before) {
      return damaged(L"its compressed data is cut short");
    }
  }
  if (out.pos != size)
    return damaged(L"its compressed data holds " + std::to_wstring(out.pos) + L" bytes, not the " +
                   std::to_wstring(size) + L" it counts");
  if (in.pos != in.size)
    return damaged(L"bytes follow its compressed data");
  done();
}

}  // namespace plat::io
