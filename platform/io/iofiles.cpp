/*
 * Brings a file's bytes into memory in three ways. readWholeFile reads all of them into one
 * FileBytes; ByteSource hands out pieces through a window that fetch moves along the file;
 * FileText gives every byte a fixed address and lets blocks lose their pages and be read again
 * there. Each opens through openRegularFile and answers a failure with a text saying why. FileText
 * passes the pages of blocks let go through m_spare with movePages, and m_wholeToRead tells
 * whether keeping them is still of use. ScratchRoom grows on the heap or on pages of its own.
 */
#include "ioimpl.h"
#include "scratchroom.h"

#include "win/codepage.h"
#include "win/regularfile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <new>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat::io {

namespace {

std::wstring systemError(const char* what)
{
  return widen(what) + L": " + fromUtf8(std::strerror(errno));
}

}  // namespace

Pages::Pages(std::size_t bytes, Kind kind)
{
  // mmap refuses a length of 0, so an empty request throws as well: callers ask for one byte at
  // least.
  void* pages = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (pages == MAP_FAILED)
    throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
  if (kind == Kind::Large)
    ::madvise(pages, bytes, MADV_HUGEPAGE);  // a hint: refused where there are none
#endif
  m_data = static_cast<std::uint8_t*>(pages);
  m_size = bytes;
}

Pages::Pages(Pages&& other) noexcept : m_data(other.m_data), m_size(other.m_size)
{
  other.m_data = nullptr;
  other.m_size = 0;
}

Pages& Pages::operator=(Pages&& other) noexcept
{
  // The old pages go to other, whose destructor unmaps them.
  std::swap(m_data, other.m_data);
  std::swap(m_size, other.m_size);
  return *this;
}

void Pages::giveBack(std::size_t from, std::size_t to)
{
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  to = std::min(to, m_size);
  // Rounded inwards, so that no byte outside the range is lost: with pages of 4096 bytes, [100,
  // 9000) gives back [4096, 8192) only.
  from = (from + page - 1) / page * page;
  to = to / page * page;
  if (m_data != nullptr && from < to)
    ::madvise(m_data + from, to - from, MADV_DONTNEED);
}

Pages::~Pages()
{
  if (m_data != nullptr)
    ::munmap(m_data, m_size);
}

bool movePages(void* from, void* to, std::size_t bytes)
{
#if defined(MREMAP_DONTUNMAP) && defined(MREMAP_FIXED)
  // The room at from stays, without pages; the pages replace those at to.
  return ::mremap(from, bytes, bytes, MREMAP_MAYMOVE | MREMAP_FIXED | MREMAP_DONTUNMAP, to) != MAP_FAILED;
#else
  (void)from;
  (void)to;
  (void)bytes;
  return false;
#endif
}

void* growPages(void* room, std::size_t bytes, std::size_t grown)
{
  void* pages = room == nullptr ? ::mmap(nullptr, grown, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                                : ::mremap(room, bytes, grown, MREMAP_MAYMOVE);
  // A failed mremap leaves the old room mapped, so the caller still owns it after the throw.
  if (pages == MAP_FAILED)
    throw std::bad_alloc();
  return pages;
}

void freePages(void* room, std::size_t bytes)
{
  if (room != nullptr)
    ::munmap(room, bytes);
}

std::size_t givePagesBack(void* room, std::size_t from, std::size_t to)
{
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  to = to / page * page;
  if (room != nullptr && from < to)
    ::madvise(static_cast<unsigned char*>(room) + from, to - from, MADV_DONTNEED);
  // Rounding down can bring `to` below `from`; the larger one is answered, so that a caller's mark
  // of what is given back never moves backwards.
  return std::max(from, to);
}

void ScratchRoom::makeRoom(std::size_t bytes)
{
  // Counts on m_top never passing m_bytes, as the unsigned difference would wrap. Past this line
  // the room may move, and pointers into it no longer hold.
  if (bytes <= m_bytes - m_top)
    return;
  if (m_source == Source::Heap) {
    // Doubling keeps the copies realloc may make few: with 100 bytes of room, 80 taken and 50
    // wanted, the room becomes 200, not 130.
    const std::size_t grown = std::max(m_top + bytes, 2 * m_bytes);
    void* room = std::realloc(m_data, grown);
    if (room == nullptr)
      throw std::bad_alloc();
    m_data = static_cast<unsigned char*>(room);
    m_bytes = grown;
    return;
  }
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  // Pages are moved, not copied, so rounding up to the next page is enough: 5000 taken and 4000
  // wanted give 12288 bytes with pages of 4096.
  const std::size_t grown = (m_top + bytes + page - 1) / page * page;
  m_data = static_cast<unsigned char*>(growPages(m_data, m_bytes, grown));
  m_bytes = grown;
}

void ScratchRoom::release()
{
  if (m_source == Source::Heap)
    std::free(m_data);
  else
    freePages(m_data, m_bytes);
  m_data = nullptr;
  m_bytes = m_top = 0;
}

bool FileBytes::reserve(std::size_t capacity)
{
  if (capacity <= m_pages.size())
    return true;
  try {
    // Built beside the old pages and swapped in last: where there is no memory, the bytes held so
    // far stay as they were.
    Pages room(capacity);
    if (m_size != 0)
      std::memcpy(room.data(), m_pages.data(), m_size);
    m_pages = std::move(room);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

namespace {

// A regular file opened for reading, and its size; -1 (and why) otherwise.
int openRegularFile(const std::wstring& path, std::size_t& size, std::wstring& why)
{
  RegularFileRead status = RegularFileRead::Read;
  int error = 0;
  const int fd = plat::openRegularFile(toUtf8KeepingBytes(path), size, status, &error);
  if (fd < 0)
    why = status == RegularFileRead::NotRegular ? L"not a regular file"
                                                : L"cannot open the file: " + fromUtf8(std::strerror(error));
  return fd;
}

}  // namespace

ByteSource::~ByteSource()
{
  if (m_fd >= 0)
    ::close(m_fd);
}

bool ByteSource::open(const std::wstring& path, std::wstring& why)
{
  std::size_t size = 0;
  // The new file is opened before the old one is closed, so a failed open leaves the source on the
  // file it had.
  const int fd = openRegularFile(path, size, why);
  if (fd < 0)
    return false;
  if (m_fd >= 0)
    ::close(m_fd);
  m_fd = fd;
  m_size = size;
  m_base = nullptr;
  // An empty window sends the next read to fetch, so no bytes of the former file are handed out.
  m_start = m_filled = 0;
  return true;
}

const std::uint8_t* ByteSource::fetch(std::size_t offset, std::size_t length)
{
  // Compared by subtraction, as offset + length could overflow: in 100 bytes, 20 at offset 90 are
  // refused because 20 > 10. A source over bytes in memory has no descriptor and gets here only
  // for bytes it does not hold.
  if (offset > m_size || length > m_size - offset || m_fd < 0) {
    m_why = L"a read past the end of the file";
    return nullptr;
  }
  // The window moves to offset, as large as it must be for length bytes.
  try {
    if (m_window.size() < std::max(length, kWindow))
      m_window.resize(std::max(length, kWindow));
  } catch (const std::bad_alloc&) {
    m_why = L"not enough memory to read the file";
    return nullptr;
  }
  // Reads ahead as far as the window and the file go, though only `length` bytes are owed: the
  // pieces that follow are then served by at() without a system call.
  const std::size_t want = std::min(m_window.size(), m_size - offset);
  m_base = m_window.data();
  m_start = offset;
  m_filled = 0;
  while (m_filled < want) {
    const ssize_t n = ::pread(m_fd, m_window.data() + m_filled, want - m_filled, static_cast<off_t>(offset + m_filled));
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0) {
      m_why = systemError("cannot read the file");
      return nullptr;
    }
    if (n == 0)
      break;
    m_filled += static_cast<std::size_t>(n);
  }
  // Fewer bytes than wanted are no fault while they cover the piece asked for.
  if (m_filled < length) {
    m_why = L"the file ends before its size: it changed while it was read";
    return nullptr;
  }
  return m_window.data();
}

bool readWholeFile(const std::wstring& path, FileBytes& bytes, std::wstring& why)
{
  std::size_t size = 0;
  const int fd = openRegularFile(path, size, why);
  if (fd < 0)
    return false;
  // Read straight into room made at the file's size; a file that grows
  // meanwhile is read to its end all the same.
  bytes.m_size = 0;
  const auto room = [&](std::size_t capacity) {
    if (bytes.reserve(capacity))
      return true;
    why = L"not enough memory to read the file";
    ::close(fd);
    return false;
  };
  // The byte beyond the size lets the read that finds the end run without growing the room: a file
  // of 100 bytes gets 101, and the second read answers 0. The lambda closes fd on failure, so its
  // callers just return.
  if (!room(size + 1))
    return false;
  // A reference, not a copy: reserve copies m_size bytes when it grows, so the count must be up to
  // date at each call.
  std::size_t& filled = bytes.m_size;
  for (;;) {
    const std::size_t capacity = bytes.m_pages.size();
    if (filled == capacity && !room(capacity + std::max<std::size_t>(65536, capacity / 2)))
      return false;
    const ssize_t n = ::read(fd, bytes.m_pages.data() + filled, bytes.m_pages.size() - filled);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      why = systemError("cannot read the file");
      ::close(fd);
      return false;
    }
    if (n == 0)
      break;
    filled += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return true;
}

FileText::~FileText()
{
  if (m_fd >= 0)
    ::close(m_fd);
}

bool FileText::open(const std::wstring& path, std::wstring& why)
{
  std::size_t size = 0;
  const int fd = openRegularFile(path, size, why);
  return fd >= 0 && take(fd, size, why);
}

bool FileText::open(const ByteSource& file, std::wstring& why)
{
  // The duplicate shares its file position with the source's descriptor, which does no harm as
  // both read with pread at offsets of their own. Each side closes its own descriptor.
  const int fd = file.m_fd >= 0 ? ::fcntl(file.m_fd, F_DUPFD_CLOEXEC, 0) : -1;
  if (fd < 0) {
    why = file.m_fd >= 0 ? systemError("cannot open the file") : L"no file is open";
    return false;
  }
  return take(fd, file.size(), why);
}

// Owns fd from the call on, and closes it on failure too.
bool FileText::take(int fd, std::size_t size, std::wstring& why)
{
  try {
    m_pages = Pages(std::max<std::size_t>(size, 1), Pages::Kind::Small);
    if (m_spare.data() == nullptr)
      m_spare = Pages(kSpareBlocks * kBlock, Pages::Kind::Small);
    // The last block may be a partial one, which m_wholeToRead leaves out: 2.5 MB make 3 blocks, 2
    // of them whole.
    m_blocks.assign((size + kBlock - 1) / kBlock, Block::Read);
    m_spare.giveBack(0, m_spare.size());
    m_spareHeld = 0;
    m_wholeToRead = size / kBlock;
  } catch (const std::bad_alloc&) {
    why = L"not enough memory to read the file";
    ::close(fd);
    return false;
  }
  if (m_fd >= 0)
    ::close(m_fd);
  m_fd = fd;
  m_size = size;
  m_filled = 0;
  return true;
}

// A count short of the range means the end of the file or an error; only the error sets m_why.
std::size_t FileText::readAt(std::size_t from, std::size_t to)
{
  std::size_t done = from;
  while (done < to) {
    const ssize_t n = ::pread(m_fd, m_pages.data() + done, to - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0) {
      m_why = systemError("cannot read the file");
      break;
    }
    if (n == 0)
      break;
    done += static_cast<std::size_t>(n);
  }
  return done - from;
}

void FileText::setAside(std::size_t block)
{
  std::uint8_t* const at = m_pages.data() + block * kBlock;
  // Pages are kept only while some whole block is still to be read into them. Either way the block
  // reads as zeros afterwards.
  if (m_spareHeld < std::min(kSpareBlocks, m_wholeToRead) &&
      movePages(at, m_spare.data() + m_spareHeld * kBlock, kBlock))
    ++m_spareHeld;
  else
    m_pages.giveBack(block * kBlock, (block + 1) * kBlock);
}

bool FileText::takeSpare(std::size_t block)
{
  // Spare pages still hold another block's bytes, so only a block about to be overwritten from end
  // to end may take them.
  if (m_spareHeld == 0 || !whole(block))
    return false;
  if (!movePages(m_spare.data() + (m_spareHeld - 1) * kBlock, m_pages.data() + block * kBlock, kBlock))
    return false;
  --m_spareHeld;
  return true;
}

bool FileText::fillTo(std::size_t offset)
{
  if (m_filled >= m_size || m_fd < 0)
    return false;
  const std::size_t from = m_filled;
  const std::size_t to = std::min(m_size, std::max(offset, from + kBlock));
  // The blocks read whole from their start take spare pages.
  for (std::size_t block = (from + kBlock - 1) / kBlock; (block + 1) * kBlock <= to; ++block)
    takeSpare(block);
  const std::size_t n = readAt(from, to);
  m_filled += n;
  // Counts the block ends passed: from 0.5 MB to 2.2 MB, blocks 0 and 1 became whole.
  m_wholeToRead -= m_filled / kBlock - from / kBlock;  // the blocks filled whole now
  if (m_filled < to) {
    m_pages.giveBack(m_filled, to);  // what spare pages held past the end
    if (!m_why.empty())
      return false;
    // It ends sooner than it did: read as far as it goes, its blocks past
    // the end never read.
    m_wholeToRead -= std::min(m_wholeToRead, m_size / kBlock - m_filled / kBlock);
    // Changed only after the count above, which needs the old size. From here on atEnd() holds.
    m_size = m_filled;
  }
  return n != 0;
}

void FileText::letGo(std::size_t from, std::size_t to)
{
  to = std::min(to, m_filled);
  // Rounded inwards, where bringBack rounds outwards: letting go [0.5 MB, 3 MB) frees blocks 1 and
  // 2 and leaves block 0, which the range only touches.
  for (std::size_t block = (from + kBlock - 1) / kBlock; (block + 1) * kBlock <= to; ++block)
    if (m_blocks[block] == Block::Read || m_blocks[block] == Block::Back) {
      const bool again = m_blocks[block] == Block::Read;  // to be brought back
      m_blocks[block] = again ? Block::Given : Block::Done;
      // Must come before setAside, which keeps the pages only while a block is still to be read:
      // this one counts, as it will be brought back.
      if (again)
        ++m_wholeToRead;
      setAside(block);
    }
}

bool FileText::bringBack(std::size_t from, std::size_t to)
{
  to = std::min(to, m_filled);
  for (std::size_t block = from / kBlock; block * kBlock < to; ++block)
    if (m_blocks[block] == Block::Given || m_blocks[block] == Block::Done) {
      const std::size_t begin = block * kBlock, end = std::min(m_filled, begin + kBlock);
      if (m_blocks[block] == Block::Given && whole(block))
        --m_wholeToRead;
#ifdef MADV_POPULATE_WRITE
      // Faulted in at once, not page by page as it is read (a hint), where
      // no spare pages come.
      if (end - begin != kBlock || !takeSpare(block)) {
        const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        ::madvise(m_pages.data() + begin, (end - begin + page - 1) / page * page, MADV_POPULATE_WRITE);
      }
#else
      if (end - begin == kBlock)
        takeSpare(block);
#endif
      if (readAt(begin, end) != end - begin) {
        if (m_why.empty())
          m_why = L"the file ends before its size: it changed while it was read";
        return false;
      }
      // Marked only after a full read, so a block that failed is tried again at the next call. Let
      // go once more, it becomes Done and is no longer counted as to be read.
      m_blocks[block] = Block::Back;
    }
  return true;
}

}  // namespace plat::io
