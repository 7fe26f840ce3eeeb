// The binary format's versions 2 and 3, whose object records stand in
// compressed blocks: the same drawing as version 1, and damage reported at
// its place, never read as other data.
#include "IoTestSupport.h"

#include "io/drawingfile.h"

#include "db/dbline.h"
#include "win/codepage.h"

#include <zstd.h>

#include <fstream>
#include <functional>
#include <iterator>

namespace {

std::uint32_t load32(const std::vector<std::uint8_t>& b, std::size_t at)
{
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

void store32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v)
{
  for (int i = 0; i < 4; ++i)
    b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Where the object records start: after the prefix, the header and class
// records and the object count (the same in versions 1 and 2; version 3
// has the count of table records after the object count).
std::size_t recordsAt(const std::vector<std::uint8_t>& b)
{
  std::size_t at = 12;
  at += 4 + load32(b, at);
  at += 4 + load32(b, at);
  return at + 4;
}

// Version 2 made by hand from a version 1 file: its records, changed by
// `change`, in one block.
std::vector<std::uint8_t> compactOf(const std::vector<std::uint8_t>& v1,
                                    const std::function<void(std::vector<std::uint8_t>&)>& change)
{
  const std::size_t at = recordsAt(v1);
  std::vector<std::uint8_t> records(v1.begin() + static_cast<std::ptrdiff_t>(at), v1.end());
  change(records);
  std::vector<std::uint8_t> packed(ZSTD_compressBound(records.size()));
  ZSTD_CCtx* context = ZSTD_createCCtx();
  ZSTD_CCtx_setParameter(context, ZSTD_c_checksumFlag, 1);
  packed.resize(ZSTD_compress2(context, packed.data(), packed.size(), records.data(), records.size()));
  ZSTD_freeCCtx(context);
  std::vector<std::uint8_t> out(v1.begin(), v1.begin() + static_cast<std::ptrdiff_t>(at));
  store32(out, 8, 2);
  out.resize(at + 8);
  store32(out, at, static_cast<std::uint32_t>(packed.size()));
  store32(out, at + 4, static_cast<std::uint32_t>(records.size()));
  out.insert(out.end(), packed.begin(), packed.end());
  return out;
}

}  // namespace

TEST_F(IoTest, EveryBinaryVersionHoldsTheSameDrawingAndFilesAreWrittenCompact)
{
  buildSampleDrawing();
  std::vector<std::uint8_t> v1, v2, v3;
  ASSERT_EQ(plat::writeBinaryDrawing(db, v1), Acad::eOk);
  ASSERT_EQ(plat::writeBinaryDrawing(db, v2, 2), Acad::eOk);
  ASSERT_EQ(plat::writeBinaryDrawing(db, v3, 3), Acad::eOk);
  EXPECT_EQ(load32(v1, 8), 1u);
  EXPECT_EQ(load32(v2, 8), 2u);
  EXPECT_EQ(load32(v3, 8), 3u);
  EXPECT_LT(v2.size(), v1.size() / 2);
  EXPECT_LT(v3.size(), v1.size() / 2);
  // Version 3 counts the symbol tables and their records, which come first.
  const std::size_t counts = recordsAt(v3) - 4;
  EXPECT_EQ(load32(v3, counts), load32(v1, recordsAt(v1) - 4));
  EXPECT_GT(load32(v3, counts + 4), 10u);
  EXPECT_LT(load32(v3, counts + 4), load32(v3, counts));
  // Read in any version, the drawing writes the same bytes.
  for (const auto* bytes : {&v1, &v2, &v3}) {
    AcDbDatabase read(false);
    ASSERT_EQ(plat::readBinaryDrawing(&read, *bytes, L"drawing.krvdwg"), Acad::eOk) << errorText();
    std::vector<std::uint8_t> again1, again2, again3;
    ASSERT_EQ(plat::writeBinaryDrawing(&read, again1), Acad::eOk);
    ASSERT_EQ(plat::writeBinaryDrawing(&read, again2, 2), Acad::eOk);
    ASSERT_EQ(plat::writeBinaryDrawing(&read, again3, 3), Acad::eOk);
    EXPECT_EQ(again1, v1);
    EXPECT_EQ(again2, v2);
    EXPECT_EQ(again3, v3);
  }
  const std::string path = tempPath("drawing.krvdwg");
  ASSERT_EQ(db->saveAs(plat::fromUtf8(path).c_str()), Acad::eOk) << errorText();
  std::ifstream in(path, std::ios::binary);
  EXPECT_EQ(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), v3);
  std::vector<std::uint8_t> v4;
  EXPECT_EQ(plat::writeBinaryDrawing(db, v4, 4), Acad::eInvalidInput);
}

// Many records make several blocks, each read in turn.
TEST_F(IoTest, ACompactFileOfSeveralBlocksReadsWhole)
{
  for (int i = 0; i < 20000; ++i)
    addToModelSpace(new AcDbLine(AcGePoint3d(i * 0.37, i % 13, 0), AcGePoint3d(i, 1.0 / (i + 1), 0)));
  std::vector<std::uint8_t> v1, v2;
  ASSERT_EQ(plat::writeBinaryDrawing(db, v1), Acad::eOk);
  ASSERT_EQ(plat::writeBinaryDrawing(db, v2, 2), Acad::eOk);
  const std::size_t first = recordsAt(v2);
  ASSERT_LT(first + 8 + load32(v2, first), v2.size());  // a second block follows
  AcDbDatabase read(false);
  ASSERT_EQ(plat::readBinaryDrawing(&read, v2, L"lines.krvdwg"), Acad::eOk) << errorText();
  std::vector<std::uint8_t> again;
  ASSERT_EQ(plat::writeBinaryDrawing(&read, again), Acad::eOk);
  EXPECT_EQ(again, v1);
}

// Model space of 40,000 entities is a record larger than a block, after the
// records of the tables: in either version its block ends with it, and the
// blocks hold the records of version 1 unchanged, each block of records cut
// where it first reaches 256 KiB.
TEST_F(IoTest, ARecordLargerThanABlockEndsTheBlockTheRecordsBeforeItStarted)
{
  for (int i = 0; i < 40000; ++i)
    addToModelSpace(new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i, 1, 0)));
  std::vector<std::uint8_t> v1, v2, v3;
  ASSERT_EQ(plat::writeBinaryDrawing(db, v1), Acad::eOk);
  ASSERT_EQ(plat::writeBinaryDrawing(db, v2, 2), Acad::eOk);
  ASSERT_EQ(plat::writeBinaryDrawing(db, v3, 3), Acad::eOk);
  const std::size_t recordCount = load32(v1, recordsAt(v1) - 4);
  for (const auto* compact : {&v2, &v3}) {
    std::size_t at = recordsAt(*compact) + (compact == &v3 ? 4 : 0);
    std::vector<std::uint8_t> records;
    std::size_t largeAfterOthers = 0, recordsRead = 0;
    while (at < compact->size()) {
      const std::uint32_t packed = load32(*compact, at), size = load32(*compact, at + 4);
      std::vector<std::uint8_t> block(size);
      ASSERT_EQ(ZSTD_decompress(block.data(), size, compact->data() + at + 8, packed), size);
      at += 8 + packed;
      std::size_t last = 0;
      for (std::size_t r = 0; r < block.size(); r += 4 + load32(block, r), ++recordsRead)
        last = r;
      // The records before the last are short of a block.
      EXPECT_LT(last, 256u * 1024);
      if (at < compact->size()) {
        EXPECT_GE(block.size(), 256u * 1024);
      }
      if (block.size() - last - 4 > 256u * 1024 && last > 0)
        ++largeAfterOthers;
      records.insert(records.end(), block.begin(), block.end());
    }
    EXPECT_EQ(at, compact->size());
    EXPECT_EQ(recordsRead, recordCount);
    EXPECT_EQ(largeAfterOthers, 1u);
    if (compact == &v2) {
      EXPECT_EQ(records, std::vector<std::uint8_t>(v1.begin() + static_cast<std::ptrdiff_t>(recordsAt(v1)), v1.end()));
    }
    AcDbDatabase read(false);
    ASSERT_EQ(plat::readBinaryDrawing(&read, *compact, L"lines.krvdwg"), Acad::eOk) << errorText();
    std::vector<std::uint8_t> again;
    ASSERT_EQ(plat::writeBinaryDrawing(&read, again, compact == &v2 ? 2 : 3), Acad::eOk);
    EXPECT_EQ(again, *compact);
  }
}

TEST_F(IoTest, DamagedCompactFilesGiveOneErrorNamingTheFileAndThePlace)
{
  buildSampleDrawing();
  std::vector<std::uint8_t> v1, good, v3;
  ASSERT_EQ(plat::writeBinaryDrawing(db, v1), Acad::eOk);
  ASSERT_EQ(plat::writeBinaryDrawing(db, good, 2), Acad::eOk);
  ASSERT_EQ(plat::writeBinaryDrawing(db, v3, 3), Acad::eOk);
  const std::size_t block = recordsAt(good);
  const std::string atBlock = "byte " + std::to_string(block) + ": record block: ";
  const std::uint32_t packed = load32(good, block), size = load32(good, block + 4);
  ASSERT_EQ(block + 8 + packed, good.size());  // one block

  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::string expected;  // part of the error text
  };
  const auto damaged = [&good](const std::function<void(std::vector<std::uint8_t>&)>& damage) {
    std::vector<std::uint8_t> b = good;
    damage(b);
    return b;
  };
  const std::vector<Case> cases = {
      {"block past the end", damaged([&](auto& b) { store32(b, block, packed + 1); }),
       atBlock + "its " + std::to_string(packed + 1) + " bytes run past the end of the file"},
      {"size counted wrong", damaged([&](auto& b) { store32(b, block + 4, size + 1); }),
       atBlock + "its compressed data does not hold the " + std::to_string(size + 1) + " bytes it counts"},
      {"no records", damaged([&](auto& b) { store32(b, block + 4, 0); }), atBlock + "it holds no records"},
      {"compressed data changed", damaged([&](auto& b) { b[block + 8 + packed / 2] ^= 0x10; }),
       atBlock + "damaged compressed data"},
      {"cut in its data", damaged([&](auto& b) { b.resize(b.size() - 3); store32(b, block, packed - 3); }),
       atBlock},
      {"a block missing", damaged([&](auto& b) { store32(b, block - 4, load32(b, block - 4) + 1); }),
       "byte " + std::to_string(good.size()) + ": the file ends where a record block should be"},
      {"trailing data", damaged([](auto& b) { b.push_back(0); }), "data after the last object"},
      // Damage inside the records is named by its place in the block.
      {"a record past its block", compactOf(v1, [](auto& r) { store32(r, 0, 0x7FFFFFFFu); }),
       "byte 0 of the record block at byte " + std::to_string(block) +
           ": an object record of 2147483647 bytes runs past the end of its record block"},
      {"class not in the table", compactOf(v1, [](auto& r) { store32(r, 23, 999); }),
       "byte 0 of the record block at byte " + std::to_string(block) + ": object 1: class 999 is not in the class table"},
      {"records after the last object", compactOf(v1, [](auto& r) { r.insert(r.end(), {0, 0, 0, 0}); }),
       "data after the last object"},
      {"more table records than objects",
       [&] {
         std::vector<std::uint8_t> b = v3;
         store32(b, block, load32(b, block - 4) + 1);
         return b;
       }(),
       "byte " + std::to_string(block) + ": count of table records " + std::to_string(load32(v3, block - 4) + 1) +
           " exceeds the object count " + std::to_string(load32(v3, block - 4))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AcDbDatabase read(false);
    EXPECT_EQ(plat::readBinaryDrawing(&read, c.bytes, L"bad.krvdwg"), Acad::eDwgObjectImproperlyRead);
    EXPECT_NE(errorText().find(c.expected), std::string::npos) << errorText();
    EXPECT_EQ(errorText().rfind("bad.krvdwg: ", 0), 0u) << errorText();
  }
  // Sound records of a block made by hand read as the writer's.
  AcDbDatabase read(false);
  EXPECT_EQ(plat::readBinaryDrawing(&read, compactOf(v1, [](auto&) {}), L"good.krvdwg"), Acad::eOk) << errorText();
}

// Every cut fails with a place; every byte changed in the record blocks is
// found (the blocks' checksum), never read as other values.
TEST_F(IoTest, NoTruncationOrChangedByteOfACompactFileIsMisread)
{
  buildSampleDrawing();
  for (std::uint32_t version : {2u, 3u}) {
    SCOPED_TRACE(version);
    std::vector<std::uint8_t> good;
    ASSERT_EQ(plat::writeBinaryDrawing(db, good, version), Acad::eOk);
    for (std::size_t n = 0; n < good.size(); n += 7) {
      std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
      AcDbDatabase read(false);
      ASSERT_EQ(plat::readBinaryDrawing(&read, cut, L"cut.krvdwg"), Acad::eDwgObjectImproperlyRead) << n;
      ASSERT_FALSE(plat::lastIoError().place.empty()) << n;
    }
    // (Version 3's count of table records, before the blocks, only says
    // where the reader sets the tables.)
    for (std::size_t i = recordsAt(good) + (version == 3 ? 4 : 0); i < good.size(); i += 3) {
      std::vector<std::uint8_t> changed = good;
      changed[i] ^= 0xA5;
      AcDbDatabase read(false);
      EXPECT_EQ(plat::readBinaryDrawing(&read, changed, L"changed.krvdwg"), Acad::eDwgObjectImproperlyRead) << i;
    }
  }
}

// A record whose object breaks the drawing's structure (a block record
// named as another block's is) is reported at its own record, in the file
// or in its block.
TEST_F(IoTest, AStructureFaultIsReportedAtTheRecordOfItsObject)
{
  const AcDbObjectId first = addBlock(L"BLK1", AcGePoint3d::kOrigin);
  const AcDbObjectId second = addBlock(L"BLK2", AcGePoint3d::kOrigin);
  std::vector<std::uint8_t> v1;
  ASSERT_EQ(plat::writeBinaryDrawing(db, v1), Acad::eOk);
  // The second block's record, and its name's String item in it.
  const std::uint64_t handle = second.handle().value();
  std::size_t record = 0;
  for (std::size_t at = recordsAt(v1); at + 13 <= v1.size(); at += 4 + load32(v1, at))
    if (load32(v1, at + 5) == handle && load32(v1, at + 9) == 0)
      record = at;
  ASSERT_NE(record, 0u);
  const std::vector<std::uint8_t> name = {17, 4, 0, 0, 0, 'B', 0, 'L', 0, 'K', 0, '2', 0};
  const auto found = std::search(v1.begin() + static_cast<std::ptrdiff_t>(record), v1.end(), name.begin(), name.end());
  ASSERT_NE(found, v1.end());
  const std::size_t digit = static_cast<std::size_t>(found - v1.begin()) + name.size() - 2;
  const std::size_t inRecords = record - recordsAt(v1);
  std::vector<std::uint8_t> bad = v1;
  bad[digit] = '1';
  const std::vector<std::uint8_t> compact =
      compactOf(v1, [&](std::vector<std::uint8_t>& r) { r[digit - recordsAt(v1)] = '1'; });
  const std::string message = "object " + hexHandle(second) + " (AcDbBlockTableRecord): its name is that of " +
                              hexHandle(first) + " (AcDbBlockTableRecord)";
  struct Case {
    const std::vector<std::uint8_t>& bytes;
    std::string place;
  };
  const Case cases[] = {
      {bad, "byte " + std::to_string(record)},
      {compact, "byte " + std::to_string(inRecords) + " of the record block at byte " + std::to_string(recordsAt(v1))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    AcDbDatabase read(false);
    EXPECT_EQ(plat::readBinaryDrawing(&read, c.bytes, L"bad.krvdwg"), Acad::eDwgObjectImproperlyRead);
    EXPECT_EQ(plat::toUtf8(plat::lastIoError().place), c.place) << errorText();
    EXPECT_NE(errorText().find(message), std::string::npos) << errorText();
  }
}
