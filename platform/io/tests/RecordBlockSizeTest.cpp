// A record block is unpacked only to a size the file can stand for: one
// counting far more bytes of records than a drawing of its file's size
// holds is refused at its offset, before any room is made for it, and the
// writer's most compressed blocks still open.
#include "IoTestSupport.h"

#include "io/drawingfile.h"

#include "db/dbline.h"
#include "db/dbpline.h"
#include "db/dbsymtb.h"
#include "win/codepage.h"

#include <zstd.h>

#include <functional>

namespace {

std::uint32_t load32(const std::vector<std::uint8_t>& b, std::size_t at)
{
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

void put(std::vector<std::uint8_t>& b, std::uint64_t v, int width)
{
  for (int i = 0; i < width; ++i)
    b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Where the record blocks of a version 3 file start.
std::size_t blocksAt(const std::vector<std::uint8_t>& b)
{
  std::size_t at = 12;
  at += 4 + load32(b, at);
  at += 4 + load32(b, at);
  return at + 8;
}

// A Zstandard frame of `size` equal bytes, made of its largest blocks of
// one repeated byte (4 bytes each): about 10,000 times smaller than its
// content, as no drawing's records compress.
std::vector<std::uint8_t> runOfBytes(std::uint32_t size)
{
  constexpr std::uint32_t kLargestBlock = 128 * 1024;
  std::vector<std::uint8_t> frame;
  put(frame, 0xFD2FB528u, 4);
  frame.push_back(0x80);  // a content size of 4 bytes
  frame.push_back(0x38);  // in a window of 128 KiB
  put(frame, size, 4);
  for (std::uint32_t left = size; left > 0;) {
    const std::uint32_t n = std::min(left, kLargestBlock);
    left -= n;
    put(frame, (n << 3) | (1u << 1) | (left == 0 ? 1u : 0u), 3);  // a block of one byte repeated
    frame.push_back(0x05);
  }
  return frame;
}

}  // namespace

TEST_F(IoTest, ARecordBlockUnpackingFarBeyondTheFilesSizeIsRefusedAtItsOffset)
{
  buildSampleDrawing();
  std::vector<std::uint8_t> sound;
  ASSERT_EQ(plat::writeBinaryDrawing(db, sound, 3), Acad::eOk);
  const std::size_t at = blocksAt(sound);
  // A file of some 20 KB whose one block unpacks to 200 MB, and one of
  // some 60 KB unpacking to 1.5 GB.
  for (const std::uint32_t unpacked : {200u << 20, 1500u << 20}) {
    std::vector<std::uint8_t> bytes(sound.begin(), sound.begin() + static_cast<std::ptrdiff_t>(at));
    const std::vector<std::uint8_t> frame = runOfBytes(unpacked);
    put(bytes, frame.size(), 4);
    put(bytes, unpacked, 4);
    bytes.insert(bytes.end(), frame.begin(), frame.end());
    AcDbDatabase read(false);
    EXPECT_EQ(plat::readBinaryDrawing(&read, bytes, L"large.krvdwg"), Acad::eDwgObjectImproperlyRead) << unpacked;
    EXPECT_EQ(plat::toUtf8(plat::lastIoError().place), "byte " + std::to_string(at)) << errorText();
    EXPECT_NE(errorText().find("record block: its " + std::to_string(unpacked) + " bytes of records make the file's records more than"),
              std::string::npos)
        << errorText();
  }
}

// The records of a block followed by zero bytes, half of what a file of
// its size may unpack to: refused at the block's offset once the
// bytes unpacked hold more records than the file counts, before room is
// made for the rest.
TEST_F(IoTest, ARecordBlockHoldingMoreRecordsThanTheFileIsRefusedAtItsOffset)
{
  buildSampleDrawing();
  std::vector<std::uint8_t> sound;
  ASSERT_EQ(plat::writeBinaryDrawing(db, sound, 3), Acad::eOk);
  const std::size_t at = blocksAt(sound);
  const std::uint32_t packed = load32(sound, at), size = load32(sound, at + 4);
  std::vector<std::uint8_t> records(size + sound.size() * plat::kMostRecordBytesPerFileByte / 2, 0);
  ASSERT_EQ(ZSTD_decompress(records.data(), size, sound.data() + at + 8, packed), size);
  std::vector<std::uint8_t> frame(ZSTD_compressBound(records.size()));
  frame.resize(ZSTD_compress(frame.data(), frame.size(), records.data(), records.size(), 1));
  ASSERT_LT(frame.size() * std::size_t(8), records.size());
  std::vector<std::uint8_t> bytes(sound.begin(), sound.begin() + static_cast<std::ptrdiff_t>(at));
  put(bytes, frame.size(), 4);
  put(bytes, records.size(), 4);
  bytes.insert(bytes.end(), frame.begin(), frame.end());
  bytes.insert(bytes.end(), sound.begin() + static_cast<std::ptrdiff_t>(at + 8 + packed), sound.end());
  ASSERT_LT(records.size(), bytes.size() * plat::kMostRecordBytesPerFileByte);
  AcDbDatabase read(false);
  EXPECT_EQ(plat::readBinaryDrawing(&read, bytes, L"padded.krvdwg"), Acad::eDwgObjectImproperlyRead);
  EXPECT_EQ(plat::toUtf8(plat::lastIoError().place), "byte " + std::to_string(at)) << errorText();
  EXPECT_NE(errorText().find(" bytes hold more records than the file's "),
            std::string::npos)
      << errorText();
}

// Records alike compress the most: a drawing of many equal lines in one
// block and in several, and one record of many equal values, a polyline of
// a million coincident vertices (some 6,600 times smaller than its block).
TEST_F(IoTest, TheWritersMostCompressedRecordBlocksOpen)
{
  const auto lines = [](int n) {
    return [n](AcDbBlockTableRecord* space) {
      for (int i = 0; i < n; ++i) {
        auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
        ASSERT_EQ(space->appendAcDbEntity(line), Acad::eOk);
        line->close();
      }
    };
  };
  const auto coincident = [](AcDbBlockTableRecord* space) {
    auto* polyline = new AcDbPolyline();
    for (unsigned i = 0; i < 1000000; ++i)
      polyline->addVertexAt(i, AcGePoint2d(0, 0));
    ASSERT_EQ(space->appendAcDbEntity(polyline), Acad::eOk);
    polyline->close();
  };
  const std::function<void(AcDbBlockTableRecord*)> fills[] = {lines(1000), lines(20000), coincident};
  for (const auto& fill : fills) {
    AcDbDatabase drawing;
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, drawing.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    fill(space);
    space->close();
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(plat::writeBinaryDrawing(&drawing, bytes, 3), Acad::eOk);
    AcDbDatabase read(false);
    ASSERT_EQ(plat::readBinaryDrawing(&read, bytes, L"equal.krvdwg"), Acad::eOk) << errorText();
    std::vector<std::uint8_t> again;
    ASSERT_EQ(plat::writeBinaryDrawing(&read, again, 3), Acad::eOk);
    EXPECT_EQ(again, bytes);
  }
}


namespace {

// A file of the given version whose one block holds the drawing's records
// and one record more of `padding` zero bytes (counted among the objects,
// so that the block holds no more records than the file): a block of some
// kilobytes stating many megabytes, which it truly holds. Compressed as it
// goes, without the block ever held whole.
std::vector<std::uint8_t> withPaddingRecord(const std::vector<std::uint8_t>& sound, int version, std::uint32_t padding)
{
  const std::size_t at = blocksAt(sound) - (version >= 3 ? 0 : 4);
  const std::uint32_t packed = load32(sound, at), size = load32(sound, at + 4);
  EXPECT_EQ(at + 8 + packed, sound.size());  // one block
  std::vector<std::uint8_t> records(size);
  EXPECT_EQ(ZSTD_decompress(records.data(), size, sound.data() + at + 8, packed), size);
  put(records, padding, 4);
  const std::uint64_t total = records.size() + std::uint64_t(padding);
  ZSTD_CCtx* context = ZSTD_createCCtx();
  ZSTD_CCtx_setPledgedSrcSize(context, total);
  std::vector<std::uint8_t> frame(1 << 20);
  std::size_t made = 0;
  const std::vector<std::uint8_t> zeros(1 << 20, 0);
  const auto feed = [&](const std::uint8_t* data, std::size_t n, ZSTD_EndDirective how) {
    ZSTD_inBuffer in{data, n, 0};
    for (;;) {
      if (frame.size() - made < (64 << 10))
        frame.resize(frame.size() * 2);
      ZSTD_outBuffer out{frame.data(), frame.size(), made};
      const std::size_t rest = ZSTD_compressStream2(context, &out, &in, how);
      made = out.pos;
      if (ZSTD_isError(rest) || (how == ZSTD_e_end ? rest == 0 : in.pos == in.size))
        return;
    }
  };
  feed(records.data(), records.size(), ZSTD_e_continue);
  for (std::uint32_t left = padding; left > 0;) {
    const std::uint32_t n = std::min<std::uint32_t>(left, static_cast<std::uint32_t>(zeros.size()));
    left -= n;
    feed(zeros.data(), n, ZSTD_e_continue);
  }
  feed(nullptr, 0, ZSTD_e_end);
  ZSTD_freeCCtx(context);
  std::vector<std::uint8_t> bytes(sound.begin(), sound.begin() + static_cast<std::ptrdiff_t>(at));
  const std::size_t countAt = at - (version >= 3 ? 8 : 4);
  const std::uint32_t count = load32(bytes, countAt) + 1;
  for (int i = 0; i < 4; ++i)
    bytes[countAt + i] = static_cast<std::uint8_t>(count >> (8 * i));
  put(bytes, made, 4);
  put(bytes, total, 4);
  bytes.insert(bytes.end(), frame.begin(), frame.begin() + static_cast<std::ptrdiff_t>(made));
  return bytes;
}

}  // namespace

// A block is unpacked once, whatever the version: one of records in handle
// order (version 2), whose tables are read before the other objects, is
// not unpacked again for them. And a block that states more records than
// the read's room can take beside what it holds is refused at its offset
// before anything of it is unpacked, though the file's size could stand
// for them.
TEST_F(IoTest, ARecordBlockIsUnpackedOnceAndOneBeyondTheRoomNotAtAll)
{
  buildSampleDrawing();
  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  for (int i = 0; i < 400; ++i) {
    auto* line = new AcDbLine(AcGePoint3d(i * 1.37, i * 0.19, 0), AcGePoint3d(i * 0.53, 7.0 / (i + 1), 0));
    ASSERT_EQ(space->appendAcDbEntity(line), Acad::eOk);
    line->close();
  }
  space->close();
  for (const int version : {2, 3}) {
    std::vector<std::uint8_t> sound;
    ASSERT_EQ(plat::writeBinaryDrawing(db, sound, version), Acad::eOk);
    ASSERT_GT(sound.size(), 14000u);
    const std::size_t at = blocksAt(sound) - (version >= 3 ? 0 : 4);
    // Within the room (its fixed part alone) and far beyond it, both
    // within what a file of this size may unpack to.
    const std::uint32_t within = 24u << 20, beyond = static_cast<std::uint32_t>(sound.size() * 8000);
    for (const std::uint32_t padding : {within, beyond}) {
      SCOPED_TRACE("version " + std::to_string(version) + ", " + std::to_string(padding) + " bytes");
      const std::vector<std::uint8_t> bytes = withPaddingRecord(sound, version, padding);
      const std::uint64_t block = load32(bytes, at + 4);
      ASSERT_TRUE(plat::recordBytesFit(block, bytes.size()));
      ASSERT_EQ(block > plat::readRoomBytes(plat::DrawingFormat::Binary, bytes.size(), block), padding == beyond);
      AcDbDatabase read(false);
      EXPECT_EQ(plat::readBinaryDrawing(&read, bytes, L"padded.krvdwg"), Acad::eDwgObjectImproperlyRead);
      if (padding == within) {
        // The padding is no object: refused at its record, the block
        // unpacked once.
        EXPECT_EQ(plat::lastUnpackedBytes(), block);
        EXPECT_NE(errorText().find("byte " + std::to_string(load32(sound, at + 4) + 4) + " of the record block at byte " +
                                   std::to_string(at)),
                  std::string::npos)
            << errorText();
      } else {
        EXPECT_EQ(plat::lastUnpackedBytes(), 0u);
        EXPECT_EQ(plat::toUtf8(plat::lastIoError().place), "byte " + std::to_string(at)) << errorText();
        EXPECT_NE(errorText().find("record block: its " + std::to_string(block) + " bytes of records take more than the "),
                  std::string::npos)
            << errorText();
      }
    }
  }
}
