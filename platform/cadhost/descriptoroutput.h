#pragma once
#include <iosfwd>
#include <streambuf>
#include <string>

namespace cadhost {

// A stream buffer writing to a file descriptor (the program's standard
// output), which keeps the error of the first write that failed, such as
// EPIPE for a pipe whose reader has gone. Nothing more is written after it.
class DescriptorOutput : public std::streambuf {
public:
  explicit DescriptorOutput(int fd);
  DescriptorOutput(const DescriptorOutput&) = delete;
  DescriptorOutput& operator=(const DescriptorOutput&) = delete;
  ~DescriptorOutput() override;

  // errno of the write that failed; 0 while none did.
  int error() const { return m_error; }

protected:
  int_type overflow(int_type c) override;
  int sync() override;

private:
  // Writes what the buffer holds; false once a write failed.
  bool drain();

  int m_fd;
  int m_error = 0;
  char m_buffer[8192];
};

// Why writing to `out` failed: the error of its DescriptorOutput, else a
// general text.
std::string outputFailure(const std::ostream& out);

}  // namespace cadhost
