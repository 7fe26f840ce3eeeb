#pragma once
// The object records of a binary drawing as the mutators see them: one
// after the other, each with its framing read, whatever the file's format
// version. A file of a later version than 1 is laid out as version 1 has
// it (its record blocks unpacked), changed there, and made again in its
// own version and blocks.
#include "filer/itemstream.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace krvfuzz {

// The file changed by `change`, which is handed the file laid out as
// version 1 has it (the file itself for version 1): the same header,
// classes and records, the records one after the other. The records
// changed go back into the file's version (a version 3 file keeps its
// count of table records) and into the blocks they came from, each block
// whose records changed packed again; the others keep their bytes. False,
// the file unchanged, where the file does not unpack, `change` is false or
// the records it leaves no longer fill the blocks they came from.
bool changeBinaryRecords(std::vector<std::uint8_t>& file,
                         const std::function<bool(std::vector<std::uint8_t>& records)>& change);

struct BinaryClass {
  std::wstring name;
  std::wstring app;  // the application that registers it
  bool entity = false;
  bool module = false;  // its C++ name is not the host's "AcDb…"
  std::size_t entityAt = 0;  // the byte of its entity flag in the file
};

// An object record of a binary drawing of version 1: its place, the items
// of its framing and where its fields start.
struct BinaryRecord {
  std::size_t at = 0;      // its length word
  std::size_t fields = 0;  // its first item after the framing and the DXF groups
  std::size_t items = 0;
  std::uint64_t handle = 0, owner = 0;
  std::uint32_t classIndex = 0;
  bool erased = false;
};

struct BinaryScan {
  std::vector<BinaryClass> classes;
  // Every record whose framing reads, in file order.
  std::vector<BinaryRecord> records;

  const BinaryClass* classOf(const BinaryRecord& record) const
  {
    return record.classIndex < classes.size() ? &classes[record.classIndex] : nullptr;
  }
  bool isModule(const BinaryRecord& record) const { return classOf(record) && classOf(record)->module; }
  bool isEntity(const BinaryRecord& record) const { return classOf(record) && classOf(record)->entity; }
  bool isClass(const BinaryRecord& record, const wchar_t* name) const
  {
    return classOf(record) && classOf(record)->name == name;
  }
};

// The classes and records of a binary drawing of version 1; false for
// another version, or where the class record does not read.
bool scanBinary(const std::vector<std::uint8_t>& file, BinaryScan& scan);

// A file of version 1 made again in version 2, its records in one record
// block; false for another version or a file that does not read so far.
bool packedInBlocks(std::vector<std::uint8_t>& file);

// The file laid out as version 1 has it, as changeBinaryRecords hands it
// over; false where it does not unpack.
bool flatBinary(const std::vector<std::uint8_t>& file, std::vector<std::uint8_t>& flat);

// How many reals an item of `tag` holds (a Double, a point, vector or
// scale); 0 for other items.
int realsOf(plat::ItemTag tag);
// Whether an item of `tag` is an integer of 16 or 32 bits, either sign.
bool isIntegerTag(plat::ItemTag tag);

// The items of `record`.
plat::ItemStream recordItems(const std::vector<std::uint8_t>& file, const BinaryRecord& record);

// Where the fields of a record's own classes start, after what every
// object files first (its reactors and its extension dictionary); 0 where
// that part does not read.
std::size_t ownFieldsOf(const std::vector<std::uint8_t>& file, const BinaryRecord& record);

// Each item of `record` from `from` on, in turn, with its place and tag,
// `items` standing at it; until one's size cannot be told.
void forEachItem(const std::vector<std::uint8_t>& file, const BinaryRecord& record, std::size_t from,
                 const std::function<void(std::size_t item, plat::ItemTag tag, plat::ItemStream& items)>& visit);

// The file with the items `first` up to `last` (not included) of a record
// replaced by the items `replacement` holds, the record's length following.
void replaceRecordItems(std::vector<std::uint8_t>& file, const BinaryRecord& record, std::size_t first,
                        std::size_t last, const plat::ItemStream& replacement);

}  // namespace krvfuzz
