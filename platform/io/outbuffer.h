#pragma once
// Bytes written through a buffer of fixed size: appended to a string in
// memory, or written to an open file as the buffer fills, so that a writer
// streams a file without holding it whole.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat::io {

class OutBuffer {
public:
  static constexpr std::size_t kSize = 256 * 1024;

  // Appends to *memory.
  explicit OutBuffer(std::string* memory);
  explicit OutBuffer(std::vector<std::uint8_t>* memory);
  // Writes to the open file fd (not closed here) through a buffer of size
  // bytes.
  explicit OutBuffer(int fd, std::size_t size = kSize);
  OutBuffer(const OutBuffer&) = delete;
  OutBuffer& operator=(const OutBuffer&) = delete;

  void put(char c)
  {
    if (m_at == m_end)
      drain();
    *m_at++ = c;
  }
  void put(const void* data, std::size_t size);
  void put(std::string_view text) { put(text.data(), text.size()); }
  // Room for size bytes (at most the buffer's) to write in place; done() takes
  // what was written up to end.
  char* room(std::size_t size)
  {
    if (static_cast<std::size_t>(m_end - m_at) < size)
      drain();
    return m_at;
  }
  void done(char* end) { m_at = end; }

  // Hands what is in the buffer on; false (and why()) when the file cannot
  // be written, from then on.
  bool flush();
  bool ok() const { return m_why.empty(); }
  const std::wstring& why() const { return m_why; }
  // The bytes put so far.
  std::uint64_t count() const { return m_handedOn + static_cast<std::uint64_t>(m_at - m_buffer.data()); }

private:
  void drain() { flush(); }
  void handOn(const char* data, std::size_t size);

  std::vector<char> m_buffer;
  char* m_at = nullptr;
  char* m_end = nullptr;
  std::string* m_memory = nullptr;
  std::vector<std::uint8_t>* m_bytes = nullptr;
  int m_fd = -1;
  std::uint64_t m_handedOn = 0;
  std::wstring m_why;
};

// A little-endian unsigned of four bytes.
inline void putUInt32(OutBuffer& out, std::uint32_t v)
{
  char* p = out.room(4);
  for (int i = 0; i < 4; ++i)
    *p++ = static_cast<char>(v >> (8 * i));
  out.done(p);
}

// A file for data that goes into another file later, gone once closed: in
// the folder of `beside` (the same file system as the file it goes into),
// else in the system's temporary folder. -1 (and why) where none can be
// made.
int openScratchFile(const std::wstring& beside, std::wstring& why);

// Appends the first size bytes of the file `from` to the file `to`.
bool copyFileBytes(int from, std::uint64_t size, int to, std::wstring& why);

}  // namespace plat::io
