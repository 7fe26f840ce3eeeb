/*
 * Checks the arguments of calls that read, write or inspect a drawing, picks the binary or DXF
 * code in io for it, and returns a status. A call starts with io::beginCall, so that what io::fail
 * records afterwards belongs to it and io::callStatus can return it. Reads need an empty database
 * and run with the database marked as being read. The database's own members at the end lead into
 * the same readFile and writeDrawingFile.
 */
#include "ioimpl.h"

#include "db/dbdatabase.h"
#include "db/dbplat.h"
#include "win/filereplace.h"

#include <cstring>
#include <string_view>

namespace plat {

namespace io {
// file: the text's own pages, given back as the records are read (null
// for text held elsewhere).
Acad::ErrorStatus readDxfText(AcDbDatabase* db, std::string_view text, FileText* file = nullptr);
Acad::ErrorStatus writeDxfText(AcDbDatabase* db, std::string& text);
Acad::ErrorStatus writeDxfFile(AcDbDatabase* db, const std::wstring& path);
Acad::ErrorStatus readBinary(AcDbDatabase* db, ByteSpan bytes);
Acad::ErrorStatus writeBinary(AcDbDatabase* db, std::vector<std::uint8_t>& bytes, std::uint32_t formatVersion);
Acad::ErrorStatus writeBinaryFile(AcDbDatabase* db, const std::wstring& path);
}  // namespace io

namespace {

// Reading a file records nothing for undo.
class ReadingFile {
public:
  // Made only once readyToRead has passed, as db goes on unchecked.
  explicit ReadingFile(AcDbDatabase* db) : m_db(db) { plat::setReadingFile(m_db, true); }
  ~ReadingFile() { plat::setReadingFile(m_db, false); }
  ReadingFile(const ReadingFile&) = delete;
  ReadingFile& operator=(const ReadingFile&) = delete;

private:
  AcDbDatabase* m_db;
};

// Null is ruled out before the database is asked for its objects. The failure is recorded here, so
// callers only return io::callStatus(); they call io::beginCall first.
bool readyToRead(AcDbDatabase* db)
{
  if (db == nullptr) {
    io::fail(Acad::eInvalidInput, L"", L"no database");
    return false;
  }
  if (plat::hasObjects(db)) {
    io::fail(Acad::eInvalidInput, L"", L"the database to read into is not empty");
    return false;
  }
  return true;
}

bool isBinary(io::ByteSpan bytes)
{
  // The size is tested first, so that memcmp never reads past the end; anything shorter than the
  // magic counts as not binary.
  return bytes.size >= sizeof kBinaryDrawingMagic &&
         std::memcmp(bytes.data, kBinaryDrawingMagic, sizeof kBinaryDrawingMagic) == 0;
}

}  // namespace

Acad::ErrorStatus readDxf(AcDbDatabase* db, const std::string& text, const std::wstring& name)
{
  io::beginCall(name);
  if (!readyToRead(db))
    return io::callStatus();
  ReadingFile reading(db);
  // No FileText is passed: the text is the caller's, and none of its pages are given back.
  return io::readDxfText(db, text);
}

Acad::ErrorStatus writeDxf(AcDbDatabase* db, std::string& text)
{
  io::beginCall(L"<memory>");
  if (db == nullptr) {
    io::fail(Acad::eInvalidInput, L"", L"no database");
    return io::callStatus();
  }
  return io::writeDxfText(db, text);
}

Acad::ErrorStatus readBinaryDrawing(AcDbDatabase* db, const std::vector<std::uint8_t>& bytes, const std::wstring& name)
{
  io::beginCall(name);
  if (!readyToRead(db))
    return io::callStatus();
  ReadingFile reading(db);
  return io::readBinary(db, io::ByteSpan{bytes.data(), bytes.size()});
}

Acad::ErrorStatus writeBinaryDrawing(AcDbDatabase* db, std::vector<std::uint8_t>& bytes)
{
  // A caller that names no version gets format 1, not the highest one the other overload accepts.
  return writeBinaryDrawing(db, bytes, 1);
}

Acad::ErrorStatus writeBinaryDrawing(AcDbDatabase* db, std::vector<std::uint8_t>& bytes, std::uint32_t formatVersion)
{
  io::beginCall(L"<memory>");
  if (db == nullptr) {
    io::fail(Acad::eInvalidInput, L"", L"no database");
    return io::callStatus();
  }
  // Accepted are 1 to kBinaryDrawingFormatVersion; 0 needs its own test, as the number is
  // unsigned.
  if (formatVersion == 0 || formatVersion > kBinaryDrawingFormatVersion) {
    io::fail(Acad::eInvalidInput, L"", L"format version " + std::to_wstring(formatVersion) + L" is not one this program writes");
    return io::callStatus();
  }
  return io::writeBinary(db, bytes, formatVersion);
}

namespace {

// Reads path into db; formats: 0 by content, 1 binary only, 2 DXF only.
Acad::ErrorStatus readFile(AcDbDatabase* db, const ACHAR* path, int format)
{
  // A wstring cannot be made from null, and the call needs a name before the missing path can be
  // reported.
  const std::wstring name = path != nullptr ? path : L"";
  io::beginCall(name);
  if (path == nullptr || *path == 0) {
    io::fail(Acad::eInvalidInput, L"", L"no file name");
    return io::callStatus();
  }
  if (!readyToRead(db))
    return io::callStatus();
  // A drawing is read a piece at a time: a binary one through a window, DXF
  // text as it is cut (the entities' text given back and read again).
  io::ByteSource file;
  std::wstring why;
  if (!file.open(name, why)) {
    io::fail(Acad::eInvalidInput, L"", why);
    return io::callStatus();
  }
  // The bytes are asked for only where the file is long enough. A shorter file leaves magic null:
  // format 0 then takes it for DXF, and format 1 refuses it.
  const std::uint8_t* magic = file.size() >= sizeof kBinaryDrawingMagic ? file.at(0, sizeof kBinaryDrawingMagic) : nullptr;
  const bool binary = magic != nullptr && isBinary(io::ByteSpan{magic, sizeof kBinaryDrawingMagic});
  if (format == 1 && !binary) {
    io::fail(Acad::eDwgObjectImproperlyRead, L"byte 0", L"not a binary drawing file");
    return io::callStatus();
  }
  if (format == 2 && binary) {
    io::fail(Acad::eDxfReadFailed, L"line 1", L"a binary drawing file, not DXF");
    return io::callStatus();
  }
  io::FileText text;
  // For a binary file the first test ends the condition and text stays unopened. A false fillTo is
  // a failure only where it gives a reason. The reason of open lands in why, that of fillTo in
  // text.why(), so the message takes whichever is set.
  if (!binary && (!text.open(file, why) || (!text.fillTo(io::FileText::kBlock) && !text.why().empty()))) {
    io::fail(Acad::eInvalidInput, L"", why.empty() ? text.why() : why);
    return io::callStatus();
  }
  ReadingFile reading(db);
  // The view covers only the text filled so far; the DXF reader fetches the rest through &text as
  // it cuts groups.
  const Acad::ErrorStatus es =
      binary ? io::readBinary(db, file) : io::readDxfText(db, std::string_view(text.data(), text.filled()), &text);
  // Tested by objects, not by es: a read that failed midway but left objects still names the
  // database, so success must be judged by the status returned.
  if (plat::hasObjects(db)) {
    db->setFilename(path);
    db->setOriginalFileName(path);
  }
  return es;
}

}  // namespace

Acad::ErrorStatus inspectDrawingFile(const ACHAR* path, DrawingFileInfo& info)
{
  const std::wstring name = path != nullptr ? path : L"";
  io::beginCall(name);
  // Cleared before any check, so that a failed call does not leave the results of an earlier one.
  info = DrawingFileInfo();
  if (path == nullptr || *path == 0) {
    io::fail(Acad::eInvalidInput, L"", L"no file name");
    return io::callStatus();
  }
  io::FileBytes bytes;
  std::wstring why;
  if (!io::readWholeFile(name, bytes, why)) {
    io::fail(Acad::eInvalidInput, L"", why);
    return io::callStatus();
  }
  if (isBinary(bytes.span())) {
    info.format = DrawingFormat::Binary;
    io::readBinaryClasses(bytes.span(), info.classes);
  } else {
    // Whatever lacks the binary magic is reported as DXF. The format is set before the classes are
    // read, so it stands even if that fails.
    info.format = DrawingFormat::Dxf;
    io::readDxfClasses(std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()), info.classes);
  }
  return io::callStatus();
}

Acad::ErrorStatus readDrawingFile(AcDbDatabase* db, const ACHAR* path)
{
  return readFile(db, path, 0);
}

Acad::ErrorStatus writeDrawingFile(AcDbDatabase* db, const ACHAR* path, DrawingFormat format)
{
  const std::wstring name = path != nullptr ? path : L"";
  io::beginCall(name);
  if (db == nullptr || path == nullptr || *path == 0) {
    io::fail(Acad::eInvalidInput, L"", db == nullptr ? L"no database" : L"no file name");
    return io::callStatus();
  }
  // Any format other than Dxf is written as binary.
  return format == DrawingFormat::Dxf ? io::writeDxfFile(db, name) : io::writeBinaryFile(db, name);
}

}  // namespace plat

// The database's own file members.

Acad::ErrorStatus AcDbDatabase::readDwgFile(const ACHAR* fileName)
{
  return plat::readFile(this, fileName, 1);
}

Acad::ErrorStatus AcDbDatabase::dxfIn(const ACHAR* dxfFilename, const ACHAR* /*logFilename*/)
{
  return plat::readFile(this, dxfFilename, 2);
}

Acad::ErrorStatus AcDbDatabase::saveAs(const ACHAR* fileName)
{
  const Acad::ErrorStatus es = plat::writeDrawingFile(this, fileName, plat::DrawingFormat::Binary);
  // A failed save keeps the old name, and a null fileName never gets here, as writeDrawingFile
  // refuses it.
  if (es == Acad::eOk)
    setFilename(fileName);
  return es;
}

Acad::ErrorStatus AcDbDatabase::dxfOut(const ACHAR* fileName, int /*precision*/)
{
  // Unlike saveAs, this leaves the database's file name as it was.
  return plat::writeDrawingFile(this, fileName, plat::DrawingFormat::Dxf);
}
