#pragma once
#include <cstdint>

class AcDbDatabase;

namespace plat::io {

// Whether the binary file just written from db, open as fd, `fileBytes`
// long and holding `recordBytes` of object records unpacked, is one its
// reader opens as it is: its records within the bytes a file of its size
// may unpack to, and, where its reading could come near the memory room
// of a file of its size, read again from fd with the same room (into a
// drawing of its own, thrown away after), every record the drawing holds
// read by its module again. False, with the reader's reason recorded as
// the call's failure (its place in the file, "not saved, as its reading
// would refuse it: ..."), otherwise.
bool savedFileOpens(AcDbDatabase* db, int fd, std::uint64_t fileBytes, std::uint64_t recordBytes);

}  // namespace plat::io
