#pragma once
#include <cstddef>
#include <functional>
#include <string>

// Saving a file without harming what was there.
namespace plat {

// Writes `size` bytes as the file at path; true when they are all on disk.
//
// They go to a new file beside the one they replace, "<name>.tmp-XXXXXX",
// which is flushed and renamed over it only when all were written: a save
// that fails leaves the old file as it was and removes its temporary file.
// A temporary file that a killed save left behind (no save holds it any
// more) is removed by the next save of the same file.
//
// Only a regular file is replaced; a symbolic link saves to the file it
// leads to and stays a link. The new file keeps the old one's mode, owner
// and group, and a save that cannot keep them is refused. A file the caller
// may not write is refused too: for the superuser, who may write anything,
// one without any write permission bit; for others, by the system's access
// rules for the file. A file that did not exist gets the mode a new file
// gets (0666 less the umask).
//
// False otherwise, with the reason in `why`.
bool writeFileReplacing(const std::wstring& path, const void* data, std::size_t size, std::wstring& why);

// The same for contents that `write` writes to the temporary file, open for
// writing as fd, as they are made: it answers false, with the reason in its
// `why`, where they cannot be written, and the save fails as above.
bool writeFileReplacing(const std::wstring& path, const std::function<bool(int fd, std::wstring& why)>& write,
                        std::wstring& why);

}  // namespace plat
