// The buffer writers stream files through, and the scratch files of a
// writer that puts the file's front together last (io/outbuffer.h).
#include "outbuffer.h"

#include "win/codepage.h"
#include "win/filereplace.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

namespace plat::io {

namespace {

// The default argument reads errno at the call, before the conversions here can change it; a
// caller that does other work after the failure passes the saved value.
std::wstring systemError(const char* what, int error = errno)
{
  return fromUtf8(what) + L": " + fromUtf8(std::strerror(error));
}

}  // namespace

OutBuffer::OutBuffer(std::string* memory) : m_buffer(16 * 1024), m_memory(memory)
{
  m_at = m_buffer.data();
  m_end = m_at + m_buffer.size();
}

OutBuffer::OutBuffer(std::vector<std::uint8_t>* memory) : m_buffer(16 * 1024), m_bytes(memory)
{
  m_at = m_buffer.data();
  m_end = m_at + m_buffer.size();
}

OutBuffer::OutBuffer(int fd, std::size_t size) : m_buffer(size), m_fd(fd)
{
  m_at = m_buffer.data();
  m_end = m_at + m_buffer.size();
}

// Bytes keep their order because pending ones are flushed before new ones are copied or handed on.
// With a 16 KiB buffer holding 10 KiB, a put of 10 KiB flushes and is then buffered, while one of
// 20 KiB flushes and bypasses the buffer.
void OutBuffer::put(const void* data, std::size_t size)
{
  const char* p = static_cast<const char*>(data);
  if (size <= static_cast<std::size_t>(m_end - m_at)) {
    std::memcpy(m_at, p, size);
    m_at += size;
    return;
  }
  flush();
  if (size < m_buffer.size()) {
    std::memcpy(m_at, p, size);
    m_at += size;
    return;
  }
  // Larger than the buffer: handed on straight away.
  handOn(p, size);
}

void OutBuffer::handOn(const char* data, std::size_t size)
{
  // Counted even when the write fails or is skipped after an earlier failure, so count() means
  // bytes put, not bytes stored.
  m_handedOn += size;
  if (m_memory != nullptr)
    m_memory->append(data, size);
  else if (m_bytes != nullptr)
    m_bytes->insert(m_bytes->end(), reinterpret_cast<const std::uint8_t*>(data),
                    reinterpret_cast<const std::uint8_t*>(data) + size);
  else if (ok())
    writeAllTo(m_fd, data, size, m_why);
}

// Must be called after the last put, since destruction does not hand on the tail. The buffer is
// emptied even on failure, so later puts still find room.
bool OutBuffer::flush()
{
  const std::size_t size = static_cast<std::size_t>(m_at - m_buffer.data());
  m_at = m_buffer.data();
  if (size != 0)
    handOn(m_buffer.data(), size);
  return ok();
}

int openScratchFile(const std::wstring& beside, std::wstring& why)
{
  namespace fs = std::filesystem;
  const fs::path target(toUtf8KeepingBytes(beside));
  std::vector<std::string> folders;
  // A bare file name has no parent path and means the current directory.
  folders.push_back(target.has_parent_path() ? target.parent_path().string() : ".");
  std::error_code ec;
  const fs::path temporary = fs::temp_directory_path(ec);
  if (!ec)
    folders.push_back(temporary.string());
  int error = 0;
  for (const std::string& folder : folders) {
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0)
      return fd;
    // Saved because closing steps may change errno; the last folder tried gives the reason.
    error = errno;
  }
  why = systemError("cannot make a scratch file", error);
  return -1;
}

bool copyFileBytes(int from, std::uint64_t size, int to, std::wstring& why)
{
  // An explicit offset leaves the position of `from` alone and lets the second loop resume where
  // the first stopped. `to` advances by its own position.
  loff_t in = 0;
  // In the kernel where it can; else through a buffer.
  while (size > 0) {
    const ssize_t n = ::copy_file_range(from, &in, to, nullptr, static_cast<std::size_t>(std::min<std::uint64_t>(size, 1u << 30)), 0);
    if (n < 0 && errno == EINTR)
      continue;
    // Not yet a failure: the loop below retries the rest and reports a real error or early end.
    if (n <= 0)
      break;
    size -= static_cast<std::uint64_t>(n);
  }
  std::vector<char> buffer(size > 0 ? OutBuffer::kSize : 0);
  while (size > 0) {
    const ssize_t n = ::pread(from, buffer.data(), static_cast<std::size_t>(std::min<std::uint64_t>(size, buffer.size())), in);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0) {
      why = n < 0 ? systemError("cannot read the scratch file") : L"the scratch file ends early";
      return false;
    }
    if (!writeAllTo(to, buffer.data(), static_cast<std::size_t>(n), why))
      return false;
    in += n;
    size -= static_cast<std::uint64_t>(n);
  }
  return true;
}

}  // namespace plat::io
