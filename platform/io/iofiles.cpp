#include "ioimpl.h"

#include "win/codepage.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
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

Pages::Pages(std::size_t bytes)
{
  void* pages = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (pages == MAP_FAILED)
    throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
  ::madvise(pages, bytes, MADV_HUGEPAGE);  // a hint: refused where there are none
#endif
  m_data = static_cast<std::uint8_t*>(pages);
  m_size = bytes;
}

Pages::Pages(std::size_t bytes, std::size_t alignment, std::size_t lead)
{
  // Room for the bytes and the alignment, cut to the place wanted.
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  const std::size_t length = (bytes + page - 1) / page * page;
  if (length < bytes || alignment < page || alignment % page != 0 || lead % page != 0 || lead >= alignment ||
      length + alignment < length)
    throw std::bad_alloc();
  void* pages = ::mmap(nullptr, length + alignment, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (pages == MAP_FAILED)
    throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(pages);
  const std::uintptr_t placed = (start + lead + alignment - 1) / alignment * alignment - lead;  // within alignment of start
  if (placed > start)
    ::munmap(pages, placed - start);
  ::munmap(reinterpret_cast<void*>(placed + length), alignment - (placed - start));
#ifdef MADV_HUGEPAGE
  ::madvise(reinterpret_cast<void*>(placed), length, MADV_HUGEPAGE);  // a hint: refused where there are none
#endif
  m_data = reinterpret_cast<std::uint8_t*>(placed);
  m_size = bytes;
}

Pages::Pages(Pages&& other) noexcept : m_data(other.m_data), m_size(other.m_size)
{
  other.m_data = nullptr;
  other.m_size = 0;
}

Pages& Pages::operator=(Pages&& other) noexcept
{
  std::swap(m_data, other.m_data);
  std::swap(m_size, other.m_size);
  return *this;
}

void Pages::giveBack(std::size_t from, std::size_t to)
{
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  to = std::min(to, m_size);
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

void* growPages(void* room, std::size_t bytes, std::size_t grown)
{
  void* pages = room == nullptr ? ::mmap(nullptr, grown, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                                : ::mremap(room, bytes, grown, MREMAP_MAYMOVE);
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
  return std::max(from, to);
}

bool FileBytes::reserve(std::size_t capacity)
{
  if (capacity <= m_pages.size())
    return true;
  try {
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
  const std::string name = toUtf8(path);
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    why = systemError("cannot open the file");
    return -1;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    why = L"not a regular file";
    ::close(fd);
    return -1;
  }
  size = static_cast<std::size_t>(info.st_size);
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
  const int fd = openRegularFile(path, size, why);
  if (fd < 0)
    return false;
  if (m_fd >= 0)
    ::close(m_fd);
  m_fd = fd;
  m_size = size;
  m_base = nullptr;
  m_start = m_filled = 0;
  return true;
}

const std::uint8_t* ByteSource::fetch(std::size_t offset, std::size_t length)
{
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
  if (!room(size + 1))
    return false;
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
  if (fd < 0)
    return false;
  try {
    // The second block starts a large page.
    static_assert(Pages::kLargePage == 2 * kBlock, "a large page holds two blocks");
    m_pages = Pages(std::max<std::size_t>(size, 1), Pages::kLargePage, kBlock);
    // The large pages that lie whole within the room's pages.
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::size_t length = (size + page - 1) / page * page;
    m_pairedBlocks = length > kBlock ? (length - kBlock) / Pages::kLargePage * 2 : 0;
    m_blocks.assign((size + kBlock - 1) / kBlock, Block::Read);
    m_smallPages = false;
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

bool FileText::fillTo(std::size_t offset)
{
  if (m_filled >= m_size || m_fd < 0)
    return false;
  const std::size_t to = std::min(m_size, std::max(offset, m_filled + kBlock));
  const std::size_t n = readAt(m_filled, to);
  m_filled += n;
  if (m_filled < to) {
    if (m_why.empty())
      m_size = m_filled;  // it ends sooner than it did: read as far as it goes
    else
      return false;
  }
  return n != 0;
}

void FileText::letGo(std::size_t from, std::size_t to)
{
  to = std::min(to, m_filled);
  for (std::size_t block = (from + kBlock - 1) / kBlock; (block + 1) * kBlock <= to; ++block) {
    if (m_blocks[block] == Block::Given)
      continue;
    std::size_t first = block, last = block + 1;
    if (inLargePage(block) && m_blocks[block] == Block::Read) {
      // A large page as first read: given back whole or not at all.
      first = block - (block - 1) % 2;
      last = first + 2;
      if (first * kBlock < from || last * kBlock > to)
        continue;
    }
    m_pages.giveBack(first * kBlock, last * kBlock);
    for (std::size_t b = first; b < last; ++b)
      m_blocks[b] = Block::Given;
    block = last - 1;
  }
}

bool FileText::bringBack(std::size_t from, std::size_t to)
{
  to = std::min(to, m_filled);
  for (std::size_t block = from / kBlock; block * kBlock < to; ++block)
    if (m_blocks[block] == Block::Given) {
#ifdef MADV_NOHUGEPAGE
      if (!m_smallPages)
        ::madvise(m_pages.data(), m_pages.size(), MADV_NOHUGEPAGE);
#endif
      m_smallPages = true;
      const std::size_t begin = block * kBlock, end = std::min(m_filled, begin + kBlock);
#ifdef MADV_POPULATE_WRITE
      // Faulted in at once, not page by page as it is read (a hint).
      const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
      ::madvise(m_pages.data() + begin, (end - begin + page - 1) / page * page, MADV_POPULATE_WRITE);
#endif
      if (readAt(begin, end) != end - begin) {
        if (m_why.empty())
          m_why = L"the file ends before its size: it changed while it was read";
        return false;
      }
      m_blocks[block] = Block::Back;
    }
  return true;
}

}  // namespace plat::io
