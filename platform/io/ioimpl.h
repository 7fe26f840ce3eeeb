#pragma once
#include "db/dbhandle.h"
#include "db/dbid.h"
#include "filer/dxfitem.h"
#include "io/drawingfile.h"
#include "rx/rxexception.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

class AcDbObject;
class AcRxClass;
struct resbuf;

// What the DXF and binary readers and writers share.
namespace plat::io {

class ScratchRoom;

// The calling thread's error: begin clears it for a file; fail records the
// first fault only, later ones are dropped.
void beginCall(const std::wstring& file);
void fail(Acad::ErrorStatus status, const std::wstring& place, const std::wstring& message);
bool failed();
// Tells a record kept as read because its reader refused it
// (IoError::kept); the call still succeeds.
void keep(const std::wstring& place, const std::wstring& message);
// Keeps proxy, which holds a record its module's reader refused, with the
// reason given, and tells it (keep): "<what> was not read: <reason>".
void keepRefused(AcDbObject* proxy, const std::wstring& place, const std::wstring& what, const std::wstring& reason);
// Adds a record block's bytes, as it is unpacked, to lastUnpackedBytes.
void countUnpacked(std::uint64_t bytes);
// Clears the error, keeping the file named.
void restartCall();
// Records what the call says beside a result that holds (IoError::warning).
void warn(const std::wstring& warning);
// Sets the calling thread's error and count of bytes unpacked aside while
// it lives, and puts them back after: a call made within a call (a save
// reading what it wrote) leaves the outer call's error as it was.
class CallAside {
public:
  CallAside();
  ~CallAside();
  CallAside(const CallAside&) = delete;
  CallAside& operator=(const CallAside&) = delete;

private:
  IoError m_error;
  std::uint64_t m_unpacked;
};
// eOk, or the status of the recorded fault.
Acad::ErrorStatus callStatus();

// A writer of an object may add objects to the drawing as it is saved (a
// setting made on first use): the file would lack them and its handle seed
// be short. noObjectsAdded fails the save where objects were made since
// `start` (the seed moved, or handles below it were given);
// saveOverIfAdded starts a save that failed so over, with the objects now
// there written as the others, and fails with the last error where the
// drawing still grows after three tries.
struct SaveStart {
  AcDbHandle seed;
  std::uint64_t made = 0;  // plat::objectsMade
  bool operator==(const SaveStart& o) const { return seed == o.seed && made == o.made; }
};
SaveStart saveStartOf(AcDbDatabase* db);
bool noObjectsAdded(AcDbDatabase* db, const SaveStart& start);
template <typename Save>
Acad::ErrorStatus saveOverIfAdded(AcDbDatabase* db, Save&& save)
{
  for (int attempt = 0;; ++attempt) {
    const SaveStart start = saveStartOf(db);
    const Acad::ErrorStatus es = save();
    if (es == Acad::eOk || saveStartOf(db) == start || attempt == 2)
      return es;
    restartCall();
  }
}

// Calls an object's filing function (call answers its status). An
// exception it throws stops here: the answer is then eInvalidInput, and
// `thrown` says what was thrown ("exception: <its text>"), so that the
// reader or writer reports it for the object and goes on as after a
// failure.
template <class Call>
Acad::ErrorStatus callFiling(Call&& call, std::wstring& thrown)
{
  try {
    return call();
  } catch (...) {
    thrown = L"exception: " + currentExceptionText();
  }
  return Acad::eInvalidInput;
}

std::wstring hexOf(std::uint64_t value);
std::wstring widen(const std::string& ascii);

// Bytes held where they are, not owned.
struct ByteSpan {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
};

// Zeroed memory in whole pages of its own from the system, given back when
// it goes, so that large buffers held for a short while do not stay in the
// heap. Large pages are asked for where the system offers them (a big
// buffer is then not faulted in page by page), unless small ones are asked
// for.
class Pages {
public:
  enum class Kind : std::uint8_t { Large, Small };
  Pages() = default;
  // Throws std::bad_alloc where the system has no room.
  explicit Pages(std::size_t bytes, Kind kind = Kind::Large);
  Pages(Pages&& other) noexcept;
  Pages& operator=(Pages&& other) noexcept;
  Pages(const Pages&) = delete;
  Pages& operator=(const Pages&) = delete;
  ~Pages();
  std::uint8_t* data() const { return m_data; }
  std::size_t size() const { return m_size; }
  // Gives the whole pages within [from, to) back to the system: they read
  // as zeros afterwards.
  void giveBack(std::size_t from, std::size_t to);

private:
  std::uint8_t* m_data = nullptr;
  std::size_t m_size = 0;
};

// Moves the pages of the `bytes` at from (whole pages, within room of
// their own) to `to` (the same), in place of what stood there: from then
// reads as zeros, to holds what from held. Nothing is copied or faulted in.
// False where the system cannot (nothing moved then).
bool movePages(void* from, void* to, std::size_t bytes);

// Moves room of `bytes` (null for none) to `grown` bytes, its bytes kept:
// the system moves the pages, nothing is copied or faulted in again.
// Throws std::bad_alloc where it has no room.
void* growPages(void* room, std::size_t bytes, std::size_t grown);
void freePages(void* room, std::size_t bytes);
// Gives back the pages of room taken by growPages from `from` (a page's
// start) to the last page's start up to `to`, which it gives: they read as
// zeros from then on.
std::size_t givePagesBack(void* room, std::size_t from, std::size_t to);

// A long array of plain values that grows in pages of its own, moved, not
// copied, as it grows: a reader's lists of all the records of a file.
template <typename T>
class PagedArray {
  static_assert(std::is_trivially_copyable_v<T>, "values are moved as bytes");

public:
  PagedArray() = default;
  PagedArray(const PagedArray&) = delete;
  PagedArray& operator=(const PagedArray&) = delete;
  ~PagedArray() { release(); }
  void push_back(const T& value)
  {
    if (m_size == m_capacity)
      grow();
    m_data[m_size++] = value;
  }
  // Values written in place, past the end: room for one at least from
  // end() up to roomEnd(), taken with setEnd (what stands in the rest of
  // the room is undefined).
  T* makeRoom()
  {
    if (m_size == m_capacity)
      grow();
    return end();
  }
  T* roomEnd() { return m_data + m_capacity; }
  void setEnd(T* end) { m_size = static_cast<std::size_t>(end - m_data); }
  std::size_t size() const { return m_size; }
  bool empty() const { return m_size == 0; }
  T& operator[](std::size_t i) { return m_data[i]; }
  const T& operator[](std::size_t i) const { return m_data[i]; }
  T* begin() { return m_data; }
  T* end() { return m_data + m_size; }
  const T* begin() const { return m_data; }
  const T* end() const { return m_data + m_size; }
  // Drops the values from `from` to the end.
  void truncate(T* from) { m_size = static_cast<std::size_t>(from - m_data); }
  // Gives back the room of the values before `i`, which are not looked at
  // again, where that frees much: they read as zeros then.
  void giveBackBefore(std::size_t i)
  {
    const std::size_t bytes = std::min(i, m_size) * sizeof(T);
    if (bytes >= m_givenBack + kFirstBytes)
      m_givenBack = givePagesBack(m_data, m_givenBack, bytes);
  }
  // Gives its room back.
  void release()
  {
    freePages(m_data, m_capacity * sizeof(T));
    m_data = nullptr;
    m_size = m_capacity = m_givenBack = 0;
  }

private:
  void grow()
  {
    const std::size_t grown = std::max<std::size_t>(kFirstBytes, 2 * m_capacity * sizeof(T));
    m_data = static_cast<T*>(growPages(m_data, m_capacity * sizeof(T), grown));
    m_capacity = grown / sizeof(T);
  }
  static constexpr std::size_t kFirstBytes = 64 * 1024;
  T* m_data = nullptr;
  std::size_t m_size = 0;
  std::size_t m_capacity = 0;
  std::size_t m_givenBack = 0;  // bytes, whole pages
};

// The bytes of a file read whole, in pages of their own.
class FileBytes {
public:
  const std::uint8_t* data() const { return m_pages.data(); }
  std::size_t size() const { return m_size; }
  ByteSpan span() const { return ByteSpan{data(), m_size}; }

private:
  friend bool readWholeFile(const std::wstring& path, FileBytes& bytes, std::wstring& why);
  // Room for capacity bytes, those held kept; false where the system has
  // no room.
  bool reserve(std::size_t capacity);
  Pages m_pages;
  std::size_t m_size = 0;
};

class ByteSource;

// A file's text read a block (a megabyte) at a time into room made for the
// whole file, so that a large file is never held whole: its reader reads on
// as it goes (fillTo), gives back the blocks it is done with for a while
// (letGo) and has them read again where it comes back to them (bringBack).
// The pages of a block let go are kept aside, a few blocks' worth, and
// moved to the next whole block read, as first read or brought back, so
// that the text takes no more pages than the reader looks at once and
// those are not faulted in and cleared again for every block. The bytes
// stay where they are; a block given back reads as zeros until it is
// brought back. A file that changes meanwhile is read as far as it goes,
// up to its size when opened.
class FileText {
public:
  FileText() = default;
  FileText(const FileText&) = delete;
  FileText& operator=(const FileText&) = delete;
  ~FileText();
  // The file at path, when it is a regular file; false (and why) otherwise.
  bool open(const std::wstring& path, std::wstring& why);
  // The file a source has open, as it is (not opened again by its name).
  bool open(const ByteSource& file, std::wstring& why);
  const char* data() const { return reinterpret_cast<const char*>(m_pages.data()); }
  // The bytes read on so far, from the start.
  std::size_t filled() const { return m_filled; }
  // Reads on a block at least and to offset at least, or to the file's
  // end; false (and why()) where the file cannot be read. False also at
  // the end: nothing more.
  bool fillTo(std::size_t offset);
  bool atEnd() const { return m_filled == m_size; }
  // The file's size when opened.
  std::size_t size() const { return m_size; }
  // Gives back the whole blocks within [from, to), of those filled.
  void letGo(std::size_t from, std::size_t to);
  // Reads again the blocks given back that [from, to) touches; false (and
  // why()) where the file cannot give them.
  bool bringBack(std::size_t from, std::size_t to);
  const std::wstring& why() const { return m_why; }

  static constexpr std::size_t kBlock = std::size_t(1) << 20;
  // The blocks' worth of pages kept aside.
  static constexpr std::size_t kSpareBlocks = 1;

private:
  // Takes over the descriptor fd of a file of size bytes.
  bool take(int fd, std::size_t size, std::wstring& why);
  // Reads [from, to) of the file into its place; the count read.
  std::size_t readAt(std::size_t from, std::size_t to);
  // Gives the pages of a block filled whole to the spare ones, or back to
  // the system where there is no room among them.
  void setAside(std::size_t block);
  // Moves spare pages to a block about to be read whole; false for none.
  bool takeSpare(std::size_t block);
  int m_fd = -1;
  Pages m_pages;
  std::size_t m_size = 0;
  std::size_t m_filled = 0;
  Pages m_spare;  // kSpareBlocks blocks, the first m_spareHeld holding pages
  std::size_t m_spareHeld = 0;
  // The whole blocks still to be read, as first read or brought back (those
  // Given): the pages of a block let go are set aside only for one of them.
  std::size_t m_wholeToRead = 0;
  bool whole(std::size_t block) const { return (block + 1) * kBlock <= m_size; }
  // As first read, given back after it (to be brought back), brought back,
  // given back after that (the reader is done with it).
  enum class Block : std::uint8_t { Read, Given, Back, Done };
  std::vector<Block> m_blocks;
  std::wstring m_why;
};

// The bytes a reader takes, a piece at a time: bytes in memory, or a file
// read through a window of its own (a large file is not held whole, and
// the window is used again and again).
class ByteSource {
public:
  ByteSource() = default;
  explicit ByteSource(ByteSpan bytes) : m_size(bytes.size), m_base(bytes.data), m_filled(bytes.size) {}
  ByteSource(const ByteSource&) = delete;
  ByteSource& operator=(const ByteSource&) = delete;
  ~ByteSource();
  // The file at path, when it is a regular file; false (and why) otherwise.
  bool open(const std::wstring& path, std::wstring& why);

  // Its size (a file's when it was opened).
  std::size_t size() const { return m_size; }
  // The `length` bytes at offset (offset + length within size()), valid up
  // to the next call; null (and why()) where the file cannot give them.
  const std::uint8_t* at(std::size_t offset, std::size_t length)
  {
    if (offset >= m_start && length <= m_filled && offset - m_start <= m_filled - length)
      return m_base + (offset - m_start);
    return fetch(offset, length);
  }
  const std::wstring& why() const { return m_why; }

private:
  friend class FileText;
  static constexpr std::size_t kWindow = 256 * 1024;
  // Bytes not in the window: the window moves there.
  const std::uint8_t* fetch(std::size_t offset, std::size_t length);

  int m_fd = -1;
  std::size_t m_size = 0;
  // The bytes at hand: all of them in memory, or the file's window.
  const std::uint8_t* m_base = nullptr;
  std::size_t m_start = 0;   // their offset
  std::size_t m_filled = 0;  // and count
  std::vector<std::uint8_t> m_window;
  std::wstring m_why;
};

// Reads a binary drawing from its bytes (docs/binary-drawing-format.md).
Acad::ErrorStatus readBinary(AcDbDatabase* db, ByteSource& bytes);

// A whole file (writing: plat::writeFileReplacing, win/filereplace.h).
bool readWholeFile(const std::wstring& path, FileBytes& bytes, std::wstring& why);

// The class a record names, as a class table (binary) or CLASSES (DXF)
// holds it.
using ClassEntry = plat::DrawingClass;

// The entry of an object's class; a proxy gives its original class.
ClassEntry classEntryOf(const AcDbObject* object);
// The DXF name a loaded class files its objects under: its own, else its
// name in capitals.
std::wstring dxfNameOf(const AcRxClass* cls);
// Every object to be saved has a class to file it by: an object whose
// class was never registered (its module's classes not initialised) fails
// the save, named, before anything is written. False then.
bool everyClassRegistered(const std::vector<AcDbObjectId>& ids);
// The loaded class of a record that can make objects, or null.
AcRxClass* loadedClass(const std::wstring& className);
// A record of a loaded class kept as a proxy because it stands among the
// records of the other kind (an entity's among the objects, or the
// reverse; entity: whether it stands among the entities) is refused as
// keepRefused tells it; nothing for any other.
void keepOtherKind(AcDbObject* proxy, const ClassEntry& entry, bool entity, const std::wstring& place,
                   const std::wstring& what);
// Why keepOtherKind keeps such a record, or empty where it is of its kind
// or of no loaded class.
std::wstring otherKindFault(const ClassEntry& entry, bool entity);
// That reason for a record of the other kind, which stands among the
// entities (entity) or among the objects.
std::wstring otherKindText(bool entity);
// Whether a proxy entity stands for an object's record of a loaded class.
bool ofObjectClass(AcDbObject* proxy);
// For a class a file lists that is not loaded although its DXF name is
// that of one of the host's own classes (which are always loaded): what is
// wrong, as a message; empty for any other class. The objects of such a
// class would be proxies of standard records, which no file can hold
// beside the records a drawing must have.
std::wstring unloadedStandardClass(const ClassEntry& entry);
// The one loaded class of that DXF name and kind, else the one of the
// other kind, as a DXF reading takes a record of that type that no CLASS
// names; null where none or several are.
AcRxClass* loadedClassOfDxfName(const std::wstring& dxfName, bool entity);

// A new object for a record, open in its reading state: of cls when given,
// else a proxy (entity or object after entry.entity) carrying entry's names.
Acad::ErrorStatus createForReading(AcDbDatabase* db, AcRxClass* cls, const ClassEntry& entry,
                                   const AcDbHandle& handle, AcDbObject*& object);
// Replaces object, still in its reading state, by a proxy of the same
// handle, owner and erase state, itself in its reading state.
Acad::ErrorStatus replaceByProxy(AcDbObject*& object, const ClassEntry& entry);

// Sorts a list that stands mostly in a few ascending runs, as lists in a
// file's order do (a run a section), by merging the runs; many runs are
// sorted afresh. The order is std::sort's for lists whose equal elements
// are alike. buffer: room for half as many values (rounded up), which each
// merge takes the shorter of its two runs into (null: the merges take room
// of their own).
template <typename T, typename Less = std::less<>>
void sortRuns(T* first, T* last, T* buffer = nullptr, Less less = Less())
{
  constexpr std::size_t kMostRuns = 16;
  const auto size = static_cast<std::size_t>(last - first);
  std::array<std::size_t, kMostRuns + 1> ends{};  // of each run
  std::size_t runs = 0;
  for (std::size_t i = 1; i < size; ++i)
    if (less(first[i], first[i - 1])) {
      if (runs == kMostRuns) {
        std::sort(first, last, less);
        return;
      }
      ends[runs++] = i;
    }
  ends[runs++] = size;
  for (std::size_t r = 1; r < runs; ++r) {
    T* const middle = first + ends[r - 1];
    T* const end = first + ends[r];
    if (buffer == nullptr) {
      std::inplace_merge(first, middle, end, less);
    } else if (middle - first <= end - middle) {
      // Forwards: what is written never passes what is still to be read.
      T* const kept = std::copy(first, middle, buffer);
      std::merge(buffer, kept, middle, end, first, less);
    } else {
      // Backwards, the later run in the buffer: on a tie the earlier run's
      // value stays first.
      T* const kept = std::copy(middle, end, buffer);
      using Back = std::reverse_iterator<T*>;
      std::merge(Back(kept), Back(buffer), Back(middle), Back(first), Back(end),
                 [&less](const T& a, const T& b) { return less(b, a); });
    }
  }
}
template <typename T>
void sortRuns(std::vector<T>& list)
{
  sortRuns(list.data(), list.data() + list.size());
}

// Owners that lead around in a circle: for each such circle, the owner link
// of one member is cut (set to 0). owners holds pairs (handle, owner
// handle); answers the handles whose links were cut.
// Its lists are taken from room (as they were: the top is gone back to),
// ownershipCycleRoom(count) bytes past its top at most: room made for them
// before keeps owners where they are, when they stand in the room too.
std::size_t ownershipCycleRoom(std::size_t count);
std::vector<std::uint64_t> cutOwnershipCycles(std::pair<std::uint64_t, std::uint64_t>* owners, std::size_t count,
                                              ScratchRoom& room);
std::vector<std::uint64_t> cutOwnershipCycles(std::vector<std::pair<std::uint64_t, std::uint64_t>>& owners);
// A record may hold the common part again (an entity part filed twice):
// its owner group names the owner the first one gives (firstOwner), which
// is the one checked for loops, or none. Where the first names what holds
// no entity (none, or a read object of another kind), the reading gives an
// entity the block of its section (sectionBlock), and a second group may
// name that block. Why object, read from a record's DXF groups, is refused
// for one naming another; empty where it is not.
std::wstring secondOwnerFault(const AcDbObject* object, std::uint64_t firstOwner,
                              AcDbObjectId sectionBlock = AcDbObjectId());
// Tells, once the objects are read, of those whose owners led round to
// themselves and lost the owner they named, each as a pair (handle, owner
// handle named): the check of the drawing then gives each what holds it.
void tellOwnersCut(AcDbDatabase* db, const std::vector<std::pair<std::uint64_t, std::uint64_t>>& cut);
// Once the tables and their records are read, before the drawing gets the
// records it must have: each record of those handles that names the table
// of its kind as its owner but that the table does not list joins it (not
// one whose name the table has). Answers those that joined, for
// tellRecordsJoined once the objects are read.
std::vector<AcDbObjectId> joinUnlistedRecords(AcDbDatabase* db, const std::vector<std::uint64_t>& handles);
void tellRecordsJoined(const std::vector<AcDbObjectId>& joined);
// The roots (symbol tables, the named-object dictionary) a binary file
// marked erased and the reading took as live, by their handles.
void tellRootsRevived(AcDbDatabase* db, const std::vector<std::uint64_t>& revived);
// Tells of blocks whose records their readers refused and that got new
// ones, each as a pair (record made, record kept as read).
void tellBlocksRemade(const std::vector<std::pair<AcDbObjectId, AcDbObjectId>>& remade);
// Tells of blocks whose records the file lacks and that got one each.
void tellBlocksGivenRecords(const std::vector<AcDbObjectId>& given);

// An integer of a code of `bits` bits (below 64): from the lowest signed
// value up to the highest unsigned one, kept as the signed value of its
// width (values above the signed range wrap, two's complement, as unsigned
// values are written).
template <int bits, class Signed, class Unsigned>
bool wrapped(std::int64_t v, std::int64_t& kept)
{
  if (v < -(std::int64_t(1) << (bits - 1)) || v >= (std::int64_t(1) << bits))
    return false;
  kept = static_cast<Signed>(static_cast<Unsigned>(static_cast<std::uint64_t>(v)));
  return true;
}

// The value of an integer group in its code's width; false out of range.
inline bool inWidth(DxfValueType type, std::int64_t v, std::int64_t& kept)
{
  switch (type) {
  case DxfValueType::Int8: return wrapped<8, std::int8_t, std::uint8_t>(v, kept);
  case DxfValueType::Int16:
    // A 16-bit group holds its signed range: a larger value is no value the
    // group's field can take, and wrapped it would read as another one (the
    // record holding it is kept as read).
    if (v < std::numeric_limits<std::int16_t>::min() || v > std::numeric_limits<std::int16_t>::max()) return false;
    kept = v;
    return true;
  case DxfValueType::Int64: kept = v; return true;
  default: return wrapped<32, std::int32_t, std::uint32_t>(v, kept);  // Int32, Bool
  }
}

// Group codes a file may hold: those whose value kind the DXF item and the
// result-buffer tables agree on (a text under a code whose result buffer
// holds no text could not be handed on, nor freed, safely).
bool knownCode(int code);
// Why a record holding a value kept as its text under a code of another
// kind (a DXF value not of its code's kind, beyond its code's width or a
// coordinate that is not finite) is read by no module: the group and what
// it holds.
std::wstring keptTextFault(int code, std::string_view text);
// Whether a text kept under a code of numbers or bytes is a value of its
// code's kind after all (a number within its width, hexadecimal bytes): one
// kept beside the texts that are not, to save them in their places. A
// point's coordinate and a handle never are (a coordinate stands with its
// others, a handle names an object).
bool keptTextReadsAsItsKind(int code, std::string_view text);

// The DXF groups a proxy keeps (null for other objects).
std::vector<DxfItem>* proxyGroups(AcDbObject* object);
// The groups of what every object (and entity) files that a proxy keeps as
// the texts a DXF file held (null for other objects).
std::vector<DxfItem>* proxyCommonTexts(AcDbObject* object);
// The mark of such a group among a binary record's DXF groups: its code
// with this bit set, its value a text item.
constexpr int kCommonTextCode = 0x4000;

// Whether a proxy keeps binary items besides what every object (and
// entity) files, before or after it, or keeps no such part: a proxy read
// from DXF keeps its own fields as groups alone, so that its record in the
// binary format holds that common part and nothing more.
bool proxyHoldsOwnItems(AcDbObject* object);
// Whether a proxy keeps a DXF record whole, its groups all it holds.
bool keptWhole(AcDbObject* object);
// Whether a proxy's record holds its DXF groups alone, if any: neither what
// every object files nor items.
bool filesGroupsAlone(AcDbObject* object);
// Gives the extended data groups of a record that files its groups alone
// to its object, by the DXF reader's own rule; false where no object could
// hold them (a reader then keeps them among the record's groups, as read).
bool takeExtendedData(AcDbObject* object, const std::vector<DxfItem>& xdata, AcDbDatabase* db);

// A proxy read from the binary format keeps its record as binary items,
// which no DXF groups describe. In DXF it carries them in a section of its
// own after its base fields: the marker, the class name (1), the byte count
// (90) and the bytes of its dwgOutFields item stream (310, up to 127 bytes
// a group). A reader that finds the section reads the object from those
// items, as an object of the class named where that class is loaded. A
// proxy read from DXF whose DXF name the drawing gives another class too
// names its class there as well: with the marker and the class name alone
// where its groups hold its fields (it is read from them).
constexpr const wchar_t* kBinaryRecordMarker = L"KrvBinaryRecord";
// The bytes of such a section's chunks, from the group after its marker
// (at) to the record's last (last): the class it names (group 1), where it
// names one, and whether the section is whole: false where it has no
// count (90) or its chunks (310) do not hold the bytes it counts. A record
// whose section is not whole is kept as read, its groups as they stand, by
// both readers.
bool binarySectionBytes(const DxfItem* at, const DxfItem* last, std::optional<std::wstring>& className,
                        std::vector<std::uint8_t>& bytes);
// The items of such a proxy's record in record; false for any other
// object. A record without the common part may hold no item at all. With
// `naming`, also the record of a proxy that holds only the common part (no
// DXF groups, no items of its own): one whose DXF name the drawing gives
// another class too carries its class so.
bool binaryRecordOf(AcDbObject* object, AcDbDatabase* db, std::vector<std::uint8_t>& record, bool naming);

// A fault of a drawing read: objects that are each sound but do not fit
// together (a table naming an owner, a list naming what is not its own, the
// handle of a framing record taken twice). handle names the object whose
// record is at fault.
struct StructureFault {
  std::uint64_t handle = 0;
  std::wstring message;
};
// The blocks a DXF file gives the entities that name another owner than a
// block, by handle.
using BlocksGiven = std::unordered_map<std::uint64_t, AcDbObjectId>;
// The faults of db once every object is read, in handle order; also keeps
// the handles of the framing records taken (the handle seed above them).
// Owners are mended as the audit mends them, and that is told once on the
// command line: an entity whose owner (any object but a block, or an
// entity keeping a list that does not list it) does not hold it goes back
// to the block or entity that lists it, else to the block the file gave it
// (given), else to model space; an object a dictionary lists takes that
// dictionary as its owner (the named-object dictionary first); a block
// record's layout link naming what is not a layout, or a layout's block
// link naming what is not a block record, goes to the one naming it back,
// as does one naming a layout or a block record that names another back
// which names it in turn; an ownership link a record read names (noted as
// the readers read it, plat::noteClaimWhileReading) to what another holds
// is cleared in that record, and a dictionary's entry naming what a live
// record holds and names as its owner is dropped.
// Its lists are taken from room where given (as they were: the top is gone
// back to).
std::vector<StructureFault> structureFaults(AcDbDatabase* db, const BlocksGiven* given = nullptr,
                                            ScratchRoom* room = nullptr);

// Before the drawing read is finished: the named-object dictionary's
// layout and material entries name the dictionaries that hold the layouts
// and the materials. One naming what is no other live dictionary (the
// named-object dictionary itself, an object of another kind, an erased one
// or one the drawing lacks) is dropped, told in one line, and the key
// given to the dictionary that holds the block records' layouts, or the
// layers' materials, where one does; else the finished drawing makes the
// dictionary anew.
void settleRootEntries(AcDbDatabase* db);

// The class lists alone (inspectDrawingFile).
bool readBinaryClasses(ByteSpan bytes, std::vector<ClassEntry>& classes);
bool readDxfClasses(const std::string& text, std::vector<ClassEntry>& classes);

}  // namespace plat::io
