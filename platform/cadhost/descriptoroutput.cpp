/*
 * Bytes put on the stream gather in a fixed buffer, which overflow, sync and the destructor all
 * empty through drain. The first failed write sets m_error, and from then on drain writes nothing
 * and reports failure.
 */
#include "descriptoroutput.h"

#include <cerrno>
#include <cstring>
#include <ostream>

#include <unistd.h>

namespace cadhost {

DescriptorOutput::DescriptorOutput(int fd) : m_fd(fd) { setp(m_buffer, m_buffer + sizeof m_buffer); }

DescriptorOutput::~DescriptorOutput() { drain(); }

DescriptorOutput::int_type DescriptorOutput::overflow(int_type c)
{
  if (!drain())
    return traits_type::eof();
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

int DescriptorOutput::sync() { return drain() ? 0 : -1; }

bool DescriptorOutput::drain()
{
  const char* data = pbase();
  std::size_t size = static_cast<std::size_t>(pptr() - pbase());
  while (m_error == 0 && size > 0) {
    const ssize_t n = ::write(m_fd, data, size);
    // An interrupted call wrote nothing, so the same bytes are tried again.
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0) {
      m_error = n < 0 ? errno : EIO;
      break;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  // The buffer is reset even after a failure: unwritten bytes are dropped, not kept for another
  // try.
  setp(m_buffer, m_buffer + sizeof m_buffer);
  return m_error == 0;
}

std::string outputFailure(const std::ostream& out)
{
  const auto* output = dynamic_cast<const DescriptorOutput*>(out.rdbuf());
  return output != nullptr && output->error() != 0 ? std::strerror(output->error()) : "the output failed";
}

}  // namespace cadhost
