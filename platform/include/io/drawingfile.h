#pragma once
#include "acadstrc.h"
#include "adesk.h"

#include <cstdint>
#include <string>
#include <vector>

class AcDbDatabase;

// Drawing files: ASCII DXF (2013 format, UTF-8) and the platform's own
// binary drawing format (see docs/binary-drawing-format.md).
//
// Reading fills a database made empty (AcDbDatabase(false)); objects whose
// class is not loaded, or whose reader refuses its record with
// eMakeMeProxy, stay proxies holding their data and are written back
// unchanged in the format they were read from. So does a record whose
// reader refuses it otherwise (any other status, an exception, objects
// beyond the memory room of a binary read): the read goes on and succeeds,
// and IoError::kept names each such record. Writing goes to a temporary
// file beside the target, renamed over it only when everything was
// written, so a failed save leaves the previous file as it was; what a
// save replaces, and what it refuses, win/filereplace.h says.
//
// DXF: HEADER ($ACADVER AC1027, $HANDSEED and the header values the
// database keeps), CLASSES, TABLES (VIEW and APPID as the file read had
// them, made for other readers where the database has none; APPID
// registers every application the extended data names), BLOCKS, ENTITIES
// (model and paper space), OBJECTS (the named-object dictionary first).
// Handles (5, 105 for dimension styles), owners (330), reactors and
// extension dictionaries (102 groups) and extended data come from the
// objects' own dxfOutFields. BLOCK, ENDBLK and SEQEND keep the handles a
// file gave them (the block or entity they frame holds them, and they stay
// taken); those without, and the made tables and records, take handles from
// the seed up, which a drawing read keeps, so a drawing read and written
// again gives the same file. Reading also takes
// files of other programs: records without handles or owners, layers named
// but not defined; vertices and attributes join the polyline, mesh or block
// reference they follow. Text is UTF-8 (ANSI before AC1021); control
// characters in text use the caret form (^J, and "^ " for a caret).
//
// Every call sets the error of the calling thread (lastIoError): cleared on
// success, else the status, the file and the place of the first fault. A
// save that went through may leave a warning in it (win/filereplace.h).
namespace plat {

enum class DrawingFormat { Binary, Dxf };

// How many times its own size the records of a binary drawing file unpack
// to at most (docs/binary-drawing-format.md): the writer's most compressed
// files, a polyline of a million coincident vertices, need some 6,600. A
// read takes memory in proportion to those records, so at most a fixed
// multiple of the file's size.
constexpr std::uint64_t kMostRecordBytesPerFileByte = 8192;

// Whether `recordBytes` of records unpacked are within what a binary file
// of `fileBytes` may hold (above): a reader refuses the record block that
// brings them beyond, and a save never writes such a file.
constexpr bool recordBytesFit(std::uint64_t recordBytes, std::uint64_t fileBytes)
{
  return recordBytes <= kMostRecordBytesPerFileByte * fileBytes;
}

// The memory the objects a read makes may take, measured as the memory in
// use, the record blocks unpacked included: this fixed room and
// kReadRoomPerRecordByte times the bytes of the records read (a DXF file's
// own bytes; a binary file's records as unpacked, or as they stand in a
// file of version 1), and for a binary file never more than the fixed room
// and kMostReadRoomPerBinaryByte times the file's size. A record whose
// reader takes more fails at the item its read had come to, and is kept as
// read: a few kilobytes of records compressed as far as they go (millions
// of equal entries) make no more than a file of that size may stand for,
// whatever the objects its items make.
constexpr std::uint64_t kFixedReadRoom = std::uint64_t(96) << 20;
constexpr std::uint64_t kReadRoomPerRecordByte = 1000;
constexpr std::uint64_t kMostReadRoomPerBinaryByte = 256;

// The room of a read (above): the file's size and, for a binary file, the
// bytes its record blocks unpack to (0 for a file of version 1).
std::uint64_t readRoomBytes(DrawingFormat format, std::uint64_t fileBytes, std::uint64_t unpackedBytes);

struct IoError {
  Acad::ErrorStatus status = Acad::eOk;
  std::wstring file;     // the path (or name) given
  std::wstring place;    // "line 12" (DXF), "byte 4096" (binary); empty for the file as a whole
  std::wstring message;  // what is wrong there
  std::wstring warning;  // what a call that went through could not do as it should (one line), or empty
  // The records a read kept as they were read, as proxies, because their
  // modules' readers refused them (a status, an exception, objects beyond
  // the memory room): the drawing is read all the same, and each is told
  // here, in file order. A save writes such a record back as it was read.
  struct KeptRecord {
    std::wstring place;    // as above
    std::wstring message;  // the record and why its reader refused it
  };
  std::vector<KeptRecord> kept;
  bool failed() const { return status != Acad::eOk; }
  // "<file>: <place>: <message>", or empty without an error.
  std::wstring text() const;
  // The same line for kept record i: "<file>: <place>: <message>; kept as
  // read".
  std::wstring keptText(std::size_t i) const;
};

// The error of the last drawing-file call made by this thread.
const IoError& lastIoError();

// The bytes of records the last drawing-file call of this thread unpacked
// from the record blocks of a binary file, counted block by block as they
// are unpacked (0 for a file of version 1, which keeps its records as they
// are, and for other calls). What a binary read makes is bounded by these
// bytes and the file's own.
std::uint64_t lastUnpackedBytes();

// Statuses: eOk; eInvalidInput for a null database, a path that cannot be
// opened or written, or a database that is not empty when reading;
// eDxfReadFailed for a damaged DXF file; eDwgObjectImproperlyRead for a
// damaged binary file; a record kept as read (IoError::kept) is no damage.
// A damaged file still leaves in the database every
// object read soundly before and after the damage. A file whose objects,
// each sound, do not fit together (a table with an owner, a list naming
// what is not its own, a record its table does not list, a framing handle
// taken twice) is damaged too: a drawing read without fault saves in both
// formats and each saved file reads back to the same objects.

// Reads the file into db, choosing the format by its content (the binary
// magic, else DXF).
Acad::ErrorStatus readDrawingFile(AcDbDatabase* db, const ACHAR* path);
Acad::ErrorStatus writeDrawingFile(AcDbDatabase* db, const ACHAR* path, DrawingFormat format);

// A class as a drawing file lists it (the class table of the binary format,
// CLASSES of DXF).
struct DrawingClass {
  std::wstring className;
  std::wstring dxfName;
  std::wstring appName;
  int proxyFlags = 0;
  int instances = 0;
  bool entity = false;
  bool wasProxy = false;  // the objects were proxies when the file was written
};

// What a drawing file is before its objects are read: its format and the
// classes it lists, whose application names tell which modules to load
// first. Reads no object; a file damaged before its class list fails.
struct DrawingFileInfo {
  DrawingFormat format = DrawingFormat::Binary;
  std::vector<DrawingClass> classes;
};
Acad::ErrorStatus inspectDrawingFile(const ACHAR* path, DrawingFileInfo& info);

// The same in memory; name stands for the file in errors.
Acad::ErrorStatus readDxf(AcDbDatabase* db, const std::string& text, const std::wstring& name);
Acad::ErrorStatus writeDxf(AcDbDatabase* db, std::string& text);
Acad::ErrorStatus readBinaryDrawing(AcDbDatabase* db, const std::vector<std::uint8_t>& bytes,
                                   const std::wstring& name);
// In memory the records stand one after the other as version 1 has them,
// where each can be found at its place; files are written in the current
// version, whose record blocks are compressed. Every version is read, and
// read alike: the symbol tables with their records and the header values
// are in the drawing before any other object is read.
Acad::ErrorStatus writeBinaryDrawing(AcDbDatabase* db, std::vector<std::uint8_t>& bytes);
// The same in a version this program writes (1 up to the current one).
Acad::ErrorStatus writeBinaryDrawing(AcDbDatabase* db, std::vector<std::uint8_t>& bytes, std::uint32_t formatVersion);

// The first bytes of every binary drawing file.
constexpr char kBinaryDrawingMagic[8] = {'K', 'R', 'V', 'D', 'R', 'A', 'W', '\x1A'};
constexpr std::uint32_t kBinaryDrawingFormatVersion = 3;

}  // namespace plat
