/*
 * Reads and rewrites the layout of binary drawings at the level of records and items. Files of
 * versions 2 and 3 keep their records in zstd blocks; changeBinaryRecords unpacks these into the
 * flat version 1 layout, lets a callback edit it and packs the result again. On the flat layout,
 * scanBinary notes where classes and records lie, recordItems, ownFieldsOf and forEachItem look
 * inside a record, and replaceRecordItems writes a new one. Offsets from a scan hold only until
 * the file's bytes move.
 */
#include "binaryrecords.h"

#include "mutatorparts.h"

#include "io/drawingfile.h"

#include <zstd.h>

#include <cstring>
#include <memory>

namespace krvfuzz {

namespace {

// The magic followed by the 4-byte version number.
constexpr std::size_t kPrefix = sizeof plat::kBinaryDrawingMagic + 4;

void append(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& in, std::size_t from, std::size_t to)
{
  out.insert(out.end(), in.begin() + static_cast<std::ptrdiff_t>(from), in.begin() + static_cast<std::ptrdiff_t>(to));
}

// The part of a binary drawing before its records: the prefix, the header
// and class records and the object count (and, from version 3 on, the
// count of table records); its end, or 0 where the file is shorter.
std::size_t recordsStart(const std::vector<std::uint8_t>& file, std::uint32_t version)
{
  std::size_t at = kPrefix;
  for (int record = 0; record < 2; ++record) {
    // Only the length field is checked here; a length that runs past the end is caught by the next
    // pass or by the last line. With a header of 100 bytes and classes of 40, version 2 records
    // begin at kPrefix + 104 + 44 + 4.
    if (at + 4 > file.size()) return 0;
    at += 4 + std::size_t{u32At(file, at)};
  }
  at += version >= 3 ? 8 : 4;
  return at <= file.size() ? at : 0;
}

// The records of a block unpacked: how many whole ones it holds; 0 where
// one runs past its end.
std::size_t recordsIn(const std::vector<std::uint8_t>& records)
{
  std::size_t count = 0;
  for (std::size_t at = 0; at < records.size(); ++count) {
    // Comparing with what is left, not adding to `at`, lets the second test rely on the first: the
    // subtraction cannot go below zero.
    if (at + 4 > records.size() || std::size_t{u32At(records, at)} > records.size() - at - 4) return 0;
    at += 4 + std::size_t{u32At(records, at)};
  }
  return count;
}

// A record block as the file holds it.
struct Block {
  std::size_t from = 0, to = 0;  // its bytes in the file, sizes included
  // The unpacked bytes, each record still led by its 4-byte length.
  std::vector<std::uint8_t> records;
  std::size_t count = 0;
};

// A block is its packed size, its unpacked size (4 bytes each) and a zstd frame. Succeeds only if
// the blocks hold exactly `records` records and the last one ends where the file does.
bool unpackBlocks(const std::vector<std::uint8_t>& file, std::size_t at, std::uint32_t records,
                  std::vector<Block>& blocks)
{
  std::size_t found = 0, unpacked = 0;
  while (found < records) {
    if (at + 8 > file.size()) return false;
    const std::uint32_t packed = u32At(file, at), size = u32At(file, at + 4);
    // Checked before any memory is taken for the block: the stated size must match the frame's
    // own, and the sum over all blocks is bounded by the file's size. zstd's answers for an
    // unknown size or an error are too large to equal a 32-bit size, so they fail here as well.
    if (size == 0 || packed > file.size() - at - 8 ||
        ZSTD_getFrameContentSize(file.data() + at + 8, packed) != size ||
        unpacked + size > plat::kMostRecordBytesPerFileByte * file.size())
      return false;
    unpacked += size;
    Block block;
    block.from = at;
    block.to = at + 8 + packed;
    block.records.resize(size);
    // An error code from zstd is also a size_t unequal to `size`, so this one comparison covers
    // failure and short output.
    if (ZSTD_decompress(block.records.data(), size, file.data() + at + 8, packed) != size) return false;
    block.count = recordsIn(block.records);
    // A block that holds no whole record, or a broken one, makes the file unreadable; it also
    // means each pass brings `found` nearer to its end.
    if (block.count == 0) return false;
    found += block.count;
    at = block.to;
    blocks.push_back(std::move(block));
  }
  return found == records && at == file.size();
}

// A block of `records`, compressed as the writer does it: its content size
// and checksum in the frame.
bool packBlock(const std::uint8_t* records, std::size_t size, std::vector<std::uint8_t>& out)
{
  struct Free {
    void operator()(ZSTD_CCtx* c) const { ZSTD_freeCCtx(c); }
  };
  const std::unique_ptr<ZSTD_CCtx, Free> context(ZSTD_createCCtx());
  if (!context) return false;
  ZSTD_CCtx_setParameter(context.get(), ZSTD_c_compressionLevel, 1);
  ZSTD_CCtx_setParameter(context.get(), ZSTD_c_checksumFlag, 1);
  ZSTD_CCtx_setParameter(context.get(), ZSTD_c_contentSizeFlag, 1);
  // With a buffer of the bound's size, a single call is enough to compress everything.
  std::vector<std::uint8_t> frame(ZSTD_compressBound(size));
  const std::size_t made = ZSTD_compress2(context.get(), frame.data(), frame.size(), records, size);
  if (ZSTD_isError(made)) return false;
  // The sizes go out only once compression has succeeded, so a failure adds nothing to `out`.
  // Packed before unpacked is the order unpackBlocks reads.
  putU32(out, static_cast<std::uint32_t>(made));
  putU32(out, static_cast<std::uint32_t>(size));
  out.insert(out.end(), frame.begin(), frame.begin() + static_cast<std::ptrdiff_t>(made));
  return true;
}

}  // namespace

// `change` sees the version 1 layout whatever the file's version. For version 1 it edits the file
// itself; otherwise it edits a copy, and the file is replaced only after everything has been
// packed again.
bool changeBinaryRecords(std::vector<std::uint8_t>& file,
                         const std::function<bool(std::vector<std::uint8_t>& records)>& change)
{
  if (file.size() < kPrefix || std::memcmp(file.data(), plat::kBinaryDrawingMagic, sizeof plat::kBinaryDrawingMagic) != 0)
    return false;
  const std::uint32_t version = u32At(file, sizeof plat::kBinaryDrawingMagic);
  if (version == 1) return change(file);
  const std::size_t start = recordsStart(file, version);
  if (version > 3 || start == 0) return false;
  // The object count is the first of the two counts in version 3, the only one before that.
  const std::size_t countAt = start - (version >= 3 ? 8 : 4);
  const std::uint32_t count = u32At(file, countAt);
  std::vector<Block> blocks;
  if (!unpackBlocks(file, start, count, blocks)) return false;
  // Version 1's layout: the prefix of version 1, the header, classes and
  // count, and the records.
  std::vector<std::uint8_t> flat(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(countAt + 4));
  const std::uint32_t one = 1;
  std::memcpy(flat.data() + sizeof plat::kBinaryDrawingMagic, &one, 4);
  for (const Block& block : blocks) flat.insert(flat.end(), block.records.begin(), block.records.end());
  if (!change(flat)) return false;
  // The same part before the records, the records back into their blocks.
  const std::size_t changedStart = recordsStart(flat, 1);
  if (changedStart == 0 || u32At(flat, changedStart - 4) != count) return false;
  std::vector<std::uint8_t> out(flat.begin(), flat.begin() + static_cast<std::ptrdiff_t>(changedStart));
  std::memcpy(out.data() + sizeof plat::kBinaryDrawingMagic, &version, 4);
  // Puts back version 3's count of table records, which the flat layout left out; in version 2 the
  // range is empty.
  append(out, file, countAt + 4, start);
  std::size_t at = changedStart;
  for (const Block& block : blocks) {
    const std::size_t from = at;
    for (std::size_t i = 0; i < block.count; ++i) {
      if (at + 4 > flat.size() || std::size_t{u32At(flat, at)} > flat.size() - at - 4) return false;
      at += 4 + std::size_t{u32At(flat, at)};
    }
    // A block whose records did not change keeps its packed bytes exactly. With blocks of 3 and 2
    // records and the fourth record changed, the first block is copied and only the second is
    // compressed again.
    if (at - from == block.records.size() && std::memcmp(flat.data() + from, block.records.data(), at - from) == 0)
      append(out, file, block.from, block.to);
    else if (!packBlock(flat.data() + from, at - from, out))
      return false;
  }
  // Bytes left after the last block belong to no record, so the result is refused.
  if (at != flat.size()) return false;
  file = std::move(out);
  return true;
}

// Turns version 1 into version 2 by compressing all records as a single block; the part before
// them has the same layout in both. False where there are no records, as an empty block could not
// be read back.
bool packedInBlocks(std::vector<std::uint8_t>& file)
{
  if (file.size() < kPrefix || std::memcmp(file.data(), plat::kBinaryDrawingMagic, sizeof plat::kBinaryDrawingMagic) != 0 ||
      u32At(file, sizeof plat::kBinaryDrawingMagic) != 1)
    return false;
  const std::size_t start = recordsStart(file, 1);
  if (start == 0 || start == file.size()) return false;
  std::vector<std::uint8_t> out(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(start));
  const std::uint32_t two = 2;
  std::memcpy(out.data() + sizeof plat::kBinaryDrawingMagic, &two, 4);
  if (!packBlock(file.data() + start, file.size() - start, out)) return false;
  file = std::move(out);
  return true;
}

bool flatBinary(const std::vector<std::uint8_t>& file, std::vector<std::uint8_t>& flat)
{
  std::vector<std::uint8_t> copy = file;
  // The callback takes its copy and returns false, which stops changeBinaryRecords before it packs
  // anything. Success therefore shows in `flat` being filled, so it must be empty on entry.
  return changeBinaryRecords(copy, [&](std::vector<std::uint8_t>& records) {
    flat = records;
    return false;
  }) || !flat.empty();
}

// Adds to `scan`, so it needs a fresh one. A file cut short among its object records still gives
// true with the records before the cut, while a damaged class table gives false.
bool scanBinary(const std::vector<std::uint8_t>& file, BinaryScan& scan)
{
  if (file.size() < kPrefix + 4 || std::memcmp(file.data(), plat::kBinaryDrawingMagic, sizeof plat::kBinaryDrawingMagic) != 0 ||
      u32At(file, sizeof plat::kBinaryDrawingMagic) != 1)
    return false;
  std::size_t at = kPrefix;
  at += 4 + std::size_t{u32At(file, at)};  // header record
  if (at + 4 > file.size()) return false;
  {
    const std::uint32_t length = u32At(file, at);
    if (at + 4 + length > file.size()) return false;
    plat::ItemStream classes = plat::ItemStream::view(file.data() + at + 4, length);
    std::int32_t count = 0;
    if (classes.getInt32(count) != plat::ItemError::None) return false;
    for (std::int32_t i = 0; i < count; ++i) {
      BinaryClass entry;
      std::wstring dxfName, appName;
      std::int32_t flags = 0, instances = 0;
      bool wasProxy = false;
      if (classes.getString(entry.name) != plat::ItemError::None || classes.getString(dxfName) != plat::ItemError::None ||
          classes.getString(appName) != plat::ItemError::None || classes.getInt32(flags) != plat::ItemError::None ||
          classes.getInt32(instances) != plat::ItemError::None)
        return false;
      // The flag's value follows its tag.
      entry.entityAt = at + 4 + classes.byteOffsetOfPosition() + 1;
      if (classes.getBool(entry.entity) != plat::ItemError::None || classes.getBool(wasProxy) != plat::ItemError::None)
        return false;
      // A class counts as the host's when its name begins with "AcDb"; rfind with position 0 tests
      // just the beginning.
      entry.module = entry.name.rfind(L"AcDb", 0) != 0;
      entry.app = appName;
      scan.classes.push_back(std::move(entry));
    }
    at += 4 + length;
  }
  const std::uint32_t count = u32At(file, at);
  at += 4;
  // Each object record begins with its handle, its owner's handle, its
  // class index, its erase flag and its count of DXF groups (each a code
  // and a value).
  for (std::uint32_t i = 0; i < count && at + 4 <= file.size(); ++i) {
    const std::uint32_t length = u32At(file, at);
    if (at + 4 + length > file.size()) break;
    plat::ItemStream items = plat::ItemStream::view(file.data() + at + 4, length);
    BinaryRecord record;
    bool erased = false;
    std::int32_t groupCount = 0;
    if (items.getWord(plat::ItemTag::Handle, record.handle) == plat::ItemError::None &&
        items.getWord(plat::ItemTag::Handle, record.owner) == plat::ItemError::None &&
        items.getUInt32(record.classIndex) == plat::ItemError::None && items.getBool(erased) == plat::ItemError::None &&
        items.getInt32(groupCount) == plat::ItemError::None && groupCount >= 0) {
      record.at = at;
      record.erased = erased;
      // The five framing items, then two for each group: with 3 groups the fields begin at item
      // 11.
      record.fields = 5 + 2 * static_cast<std::size_t>(groupCount);
      record.items = items.itemCount();
      scan.records.push_back(record);
    }
    // Goes by the stated length even if the framing could not be read, so one bad record is left
    // out and the next is still found.
    at += 4 + length;
  }
  return true;
}

int realsOf(plat::ItemTag tag)
{
  using plat::ItemTag;
  switch (tag) {
  case ItemTag::Double: return 1;
  case ItemTag::Point2d:
  case ItemTag::Vector2d: return 2;
  case ItemTag::Point3d:
  case ItemTag::Vector3d:
  case ItemTag::Scale3d: return 3;
  default: return 0;
  }
}

bool isIntegerTag(plat::ItemTag tag)
{
  using plat::ItemTag;
  return tag == ItemTag::Int16 || tag == ItemTag::UInt16 || tag == ItemTag::Int32 || tag == ItemTag::UInt32;
}

// A view into `file`, not a copy: it must not be used once the file has been changed.
plat::ItemStream recordItems(const std::vector<std::uint8_t>& file, const BinaryRecord& record)
{
  return plat::ItemStream::view(file.data() + record.at + 4, u32At(file, record.at));
}

std::size_t ownFieldsOf(const std::vector<std::uint8_t>& file, const BinaryRecord& record)
{
  plat::ItemStream items = recordItems(file, record);
  std::int32_t reactors = 0;
  if (!items.seek(record.fields) || items.getInt32(reactors) != plat::ItemError::None || reactors < 0) return 0;
  // Skips the reactor count, the reactors and one further item: fields at 11 with 2 reactors gives
  // 15. The result 0 can stand for failure because the framing alone takes five items.
  const std::size_t own = record.fields + 2 + static_cast<std::size_t>(reactors);
  return own <= record.items ? own : 0;
}

void forEachItem(const std::vector<std::uint8_t>& file, const BinaryRecord& record, std::size_t from,
                 const std::function<void(std::size_t item, plat::ItemTag tag, plat::ItemStream& items)>& visit)
{
  plat::ItemStream items = recordItems(file, record);
  std::size_t byte = items.byteOffset(from);
  for (std::size_t i = from; i < record.items; ++i) {
    // Resuming at a known byte spares counting from the start for each item and undoes whatever
    // the visitor read.
    items.resume(i, byte);
    plat::ItemTag tag{};
    if (!items.peekTag(tag)) return;
    const int fixed = plat::itemFixedSize(tag);
    std::size_t counted = 0;
    if (fixed < 0 || (fixed == 0 && !items.peekCount(counted))) return;
    visit(i, tag, items);
    // One byte of tag, then the fixed size or a 4-byte count and its content. A string of 5
    // characters takes 1 + 4 + 10 = 15 bytes, as each character is two.
    byte += 1 + (fixed > 0 ? static_cast<std::size_t>(fixed) : 4 + counted * (tag == plat::ItemTag::String ? 2 : 1));
  }
}

// Replaces items `first` up to but not including `last`. The record itself stays at record.at, but
// its item count and the offsets of all later records may no longer match the scan.
void replaceRecordItems(std::vector<std::uint8_t>& file, const BinaryRecord& record, std::size_t first,
                        std::size_t last, const plat::ItemStream& replacement)
{
  const std::uint32_t length = u32At(file, record.at);
  const plat::ItemStream items = recordItems(file, record);
  const std::size_t from = items.byteOffset(first);
  const std::size_t to = items.byteOffset(last);
  const std::vector<std::uint8_t>& bytes = replacement.bytes();
  const std::size_t body = record.at + 4;
  std::vector<std::uint8_t> out(file.begin(), file.begin() + static_cast<long>(record.at));
  // A record of 100 bytes that gives up 9 and takes 18 is now 109 long; the reader finds the next
  // record by this number.
  const std::uint32_t newLength = static_cast<std::uint32_t>(length - (to - from) + bytes.size());
  out.insert(out.end(), reinterpret_cast<const std::uint8_t*>(&newLength),
             reinterpret_cast<const std::uint8_t*>(&newLength) + 4);
  out.insert(out.end(), file.begin() + static_cast<long>(body), file.begin() + static_cast<long>(body + from));
  out.insert(out.end(), bytes.begin(), bytes.end());
  out.insert(out.end(), file.begin() + static_cast<long>(body + to), file.end());
  file = std::move(out);
}

}  // namespace krvfuzz
