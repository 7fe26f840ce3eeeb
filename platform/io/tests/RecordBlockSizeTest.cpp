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

