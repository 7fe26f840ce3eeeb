#pragma once
// Opening and reading a file that must be a regular file: a drawing, the
// registry file, a configuration file. A named pipe, a device, a socket or
// a folder in its place (or a link to one) is refused before anything is
// read from it: the file is opened without waiting for a writer, and what
// it is is asked of the opened descriptor itself, so a node swapped in
// between cannot slip through.
#include <cstddef>
#include <string>

namespace plat {

enum class RegularFileRead {
  Read,        // text holds the whole file
  CannotOpen,  // error holds errno
  NotRegular,  // a folder, pipe, device or socket
  TooLarge,    // more than maxBytes, by its size or by what was read
  ReadFailed,  // error holds errno
};

// Whether a symbolic link in the file's own place is followed; refused
// (CannotOpen, ELOOP) where it is not.
enum class FinalLink { Follow, Refuse };

// The regular file at `path` (file-system bytes), open for reading: its
// descriptor, which the caller closes, and its size. -1 where it cannot be
// opened (status CannotOpen, error holds errno) or is no regular file
// (NotRegular).
int openRegularFile(const std::string& path, std::size_t& size, RegularFileRead& status, int* error = nullptr,
                    FinalLink link = FinalLink::Follow);

// The whole of the file at `path` into text. The bound holds for what is
// read too, so a file that grows meanwhile stays bounded.
RegularFileRead readRegularFile(const std::string& path, std::size_t maxBytes, std::string& text,
                                int* error = nullptr);

}  // namespace plat
