#include "binarywritereopens.h"

#include "ioimpl.h"

#include "db/dbdatabase.h"
#include "db/dbopen.h"
#include "db/dbplat.h"
#include "db/dbproxy.h"
#include "filer/readroom.h"
#include "rx/rxevent.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <string>
#include <unistd.h>
#include <vector>

// A save never writes a binary file that its own reader refuses: the
// records' bytes are held to the file's size by the reader's rule at once;
// the memory the objects take is the reader's to measure, so where it could
// come near the room, the file is read again before it replaces the old one.

namespace plat::io {

namespace {

const wchar_t kNotSaved[] = L"not saved, as its reading would refuse it: ";

// The file's bytes, read back from where it was written.
bool readBack(int fd, std::uint64_t size, std::vector<std::uint8_t>& bytes)
{
  try {
    bytes.resize(size);
  } catch (const std::bad_alloc&) {
    fail(Acad::eOutOfMemory, L"", L"not enough memory to read the file written back");
    return false;
  }
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = ::pread(fd, bytes.data() + got, size - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0) {
      fail(Acad::eInvalidInput, L"",
           L"the file written cannot be read back: " +
               widen(n < 0 ? std::strerror(errno) : "it is shorter than what was written"));
      return false;
    }
    got += static_cast<std::size_t>(n);
  }
  return true;
}

// Whether the object of handle in db is one its module read (no proxy).
bool heldAsRead(AcDbDatabase* db, const AcDbHandle& handle)
{
  AcDbObjectId id;
  AcDbObject* object = nullptr;
  if (db->getAcDbObjectId(id, false, handle) != Acad::eOk || acdbOpenObject(object, id, AcDb::kForRead, true) != Acad::eOk)
    return false;
  const bool read = !object->isAProxy();
  object->close();
  return read;
}

// Why the reader kept a record of `reopened` as read that db holds as its
// module read it, with its place; false where it kept none so.
bool recordKeptAsRead(AcDbDatabase* db, AcDbDatabase* reopened, std::wstring& place, std::wstring& message)
{
  const IoError& reading = lastIoError();
  if (reading.kept.empty())
    return false;
  for (const AcDbObjectId& id : plat::objectIds(reopened)) {
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, id, AcDb::kForRead, true) != Acad::eOk)
      continue;
    const plat::db::ProxyData* data = nullptr;
    if (const auto* proxy = AcDbProxyObject::cast(object))
      data = &proxy->proxyData();
    else if (const auto* proxy = AcDbProxyEntity::cast(object))
      data = &proxy->proxyData();
    const std::wstring refused = data != nullptr ? data->refused : std::wstring();
    const std::wstring className = data != nullptr ? data->className : std::wstring();
    object->close();
    if (refused.empty() || !heldAsRead(db, id.handle()))
      continue;
    // The reader tells each record it kept as "object H (class) ...".
    const std::wstring what = L"object " + hexOf(id.handle().value()) + L" (";
    for (const IoError::KeptRecord& kept : reading.kept)
      if (kept.message.compare(0, what.size(), what) == 0) {
        place = kept.place;
        message = kept.message;
        return true;
      }
    message = what + className + L") was not read: " + refused;
    return true;
  }
  return false;
}

}  // namespace

bool savedFileOpens(AcDbDatabase* db, int fd, std::uint64_t fileBytes, std::uint64_t recordBytes)
{
  if (!recordBytesFit(recordBytes, fileBytes)) {
    fail(Acad::eInvalidInput, L"",
         kNotSaved + std::to_wstring(recordBytes) + L" bytes of records are more than " +
             std::to_wstring(kMostRecordBytesPerFileByte) + L" times the file's " + std::to_wstring(fileBytes) +
             L" bytes");
    return false;
  }
  // A reading makes again the objects the process holds now, and holds the
  // records it unpacks: where twice the memory in use and the records'
  // bytes are within the room, the file opens within it.
  const std::uint64_t room = readRoomBytes(DrawingFormat::Binary, fileBytes, recordBytes);
  if (2 * plat::ReadRoom::inUse() + recordBytes <= room)
    return true;
  std::vector<std::uint8_t> bytes;
  if (!readBack(fd, fileBytes, bytes))
    return false;
  const std::wstring file = lastIoError().file;
  std::wstring place, message;
  bool opens = true;
  {
    const CallAside aside;
    beginCall(file);
    AcDbDatabase reopened(false);
    plat::setReadingFile(&reopened, true);
    ByteSource source(ByteSpan{bytes.data(), bytes.size()});
    if (readBinary(&reopened, source) != Acad::eOk) {
      opens = false;
      place = lastIoError().place;
      message = lastIoError().message;
    } else {
      opens = !recordKeptAsRead(db, &reopened, place, message);
    }
    plat::setReadingFile(&reopened, false);
    // What the modules keep for the drawing goes with it, as with any
    // drawing closed.
    plat::fireDatabaseToBeDestroyed(&reopened);
  }
  if (!opens)
    fail(Acad::eInvalidInput, place, kNotSaved + message);
  return opens;
}

}  // namespace plat::io
