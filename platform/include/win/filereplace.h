#pragma once
#include <cstddef>
#include <functional>
#include <string>

// Saving a file without harming what was there.
namespace plat {

// Writes `size` bytes as the file at path; true when they are all on disk.
// The path's text is turned into the bytes of the name by toUtf8KeepingBytes
// (win/codepage.h), so a name of any bytes saves under those bytes.
//
// They go to a new file beside the one they replace, "<name>.tmp-XXXXXX",
// made under a name that was free (never one that was there) and cut short
// where the name would be longer than the folder's file system takes. It is
// flushed and renamed over the file only when all were written, and the
// folder is flushed after, so the new name outlasts a crash: a save that
// fails leaves the old file as it was and removes its temporary file. No
// other file is ever removed: a save that is killed leaves its temporary.
// A write past the file-size limit fails ("File too large") where SIGXFSZ
// does not end the process (cadhost catches it).
//
// Only a regular file is replaced; a symbolic link saves to the file it
// leads to and stays a link. The new file keeps the old one's mode, owner
// and group, and its extended attributes: its POSIX ACL, the users' own
// attributes and those of the other kinds the caller may set. Where the
// caller may not give it the old owner or group (the system refuses: the
// file is another user's), it is saved all the same as the caller's, with
// the mode kept (less the set-user-id or set-group-id bit of what was not
// kept); an attribute the system will not set on the new file (one of a kind
// only the superuser sets, a file system that keeps no such attribute) is
// left off. `warning` says what was not kept, in one line; otherwise
// `warning` is empty. A file the caller may not write is refused:
// for the superuser, who may write anything, one without any write
// permission bit; for others, by the system's access rules for the file. A
// file that did not exist gets the mode a new file gets (0666 less the
// umask).
//
// False otherwise, with the reason in `why`.
bool writeFileReplacing(const std::wstring& path, const void* data, std::size_t size, std::wstring& why,
                        std::wstring& warning);

// The same for contents that `write` writes to the temporary file, open for
// writing and reading as fd, as they are made: it answers false, with the reason in its
// `why`, where they cannot be written, and the save fails as above.
bool writeFileReplacing(const std::wstring& path, const std::function<bool(int fd, std::wstring& why)>& write,
                        std::wstring& why, std::wstring& warning);

// The file a save of path writes (as above): path itself, or the file its
// chain of symbolic links leads to, whether that file exists or not. False,
// with the reason in `why`, for a chain that does not end or a link that
// cannot be read.
bool followSavedLinks(std::string& path, std::wstring& why);

// The path with its last name cut short, where a letter of its UTF-8
// begins, so that `bytes` more bytes after it still fit the folder's file
// system (its longest name): the names made beside a file, as its
// temporary file above, fit whatever its own name's length.
std::string nameWithRoomFor(const std::string& path, std::size_t bytes);

// Writes all `size` bytes to fd, on where the system took only part of them
// or was interrupted; false, with the reason in `why`, where it refuses.
bool writeAllTo(int fd, const void* data, std::size_t size, std::wstring& why);

}  // namespace plat
