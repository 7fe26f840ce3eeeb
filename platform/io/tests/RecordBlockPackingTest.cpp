// Record blocks packed while the next is gathered: they come out in the
// order they were handed over, each the frame compressing it alone gives;
// a full disk is reported as before, and a save that fails after some
// blocks reports its object, keeps the old file and leaves the next save
// sound.
#include "IoTestSupport.h"

#include "../blockpacker.h"
#include "../outbuffer.h"

#include "io/drawingfile.h"

#include "db/dbline.h"
#include "db/dbsymtb.h"
#include "filer/dwgfiler.h"
#include "rx/rxboiler.h"
#include "win/codepage.h"

#include <zstd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

namespace {

std::uint32_t load32(const std::vector<std::uint8_t>& b, std::size_t at)
{
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// Bytes that compress somewhat, different for each seed.
std::vector<std::uint8_t> blockOf(std::size_t size, unsigned seed)
{
  std::vector<std::uint8_t> block(size);
  std::uint32_t x = seed * 2654435761u + 1;
  for (std::size_t i = 0; i < size; ++i) {
    x = x * 1103515245u + 12345u;
    block[i] = static_cast<std::uint8_t>((x >> 16) % 23 + (i % 7 == 0 ? 100 : 0));
  }
  return block;
}

// The frame of a block compressed alone, as the drawing writer compresses.
std::vector<std::uint8_t> frameOf(const std::vector<std::uint8_t>& block)
{
  ZSTD_CCtx* c = ZSTD_createCCtx();
  ZSTD_CCtx_setParameter(c, ZSTD_c_compressionLevel, 1);
  ZSTD_CCtx_setParameter(c, ZSTD_c_checksumFlag, 1);
  ZSTD_CCtx_setParameter(c, ZSTD_c_contentSizeFlag, 1);
  std::vector<std::uint8_t> frame(ZSTD_compressBound(block.size()));
  frame.resize(ZSTD_compress2(c, frame.data(), frame.size(), block.data(), block.size()));
  ZSTD_freeCCtx(c);
  return frame;
}

}  // namespace

TEST(BlockPacker, BlocksComeOutInTheirOrderEachAsCompressedAlone)
{
  // Small and large blocks, one larger than the rooms handed back, the last
  // packed by finish.
  const std::size_t sizes[] = {1000, 300000, 5 << 20, 17, 262144, 1, 70000};
  std::vector<std::vector<std::uint8_t>> blocks;
  for (std::size_t i = 0; i < std::size(sizes); ++i)
    blocks.push_back(blockOf(sizes[i], static_cast<unsigned>(i)));
  for (const bool finishWithOne : {true, false}) {
    SCOPED_TRACE(finishWithOne ? "the last block by finish" : "finish without a block");
    std::vector<std::uint8_t> bytes;
    {
      plat::io::OutBuffer out(&bytes);
      plat::io::BlockPacker packer(out);
      std::vector<std::uint8_t> room;
      for (std::size_t i = 0; i + 1 < blocks.size(); ++i) {
        room.assign(blocks[i].begin(), blocks[i].end());
        ASSERT_TRUE(packer.pack(room));
        EXPECT_TRUE(room.empty());
      }
      room = blocks.back();
      if (!finishWithOne) {
        ASSERT_TRUE(packer.pack(room));
      }
      ASSERT_TRUE(packer.finish(room));
      EXPECT_TRUE(room.empty());
      ASSERT_TRUE(out.flush());
    }
    std::size_t at = 0;
    for (const std::vector<std::uint8_t>& block : blocks) {
      ASSERT_LE(at + 8, bytes.size());
      const std::uint32_t packed = load32(bytes, at), size = load32(bytes, at + 4);
      ASSERT_EQ(size, block.size());
      ASSERT_LE(at + 8 + packed, bytes.size());
      const std::vector<std::uint8_t> frame(bytes.begin() + static_cast<std::ptrdiff_t>(at + 8),
                                            bytes.begin() + static_cast<std::ptrdiff_t>(at + 8 + packed));
      EXPECT_EQ(frame, frameOf(block)) << "block of " << block.size();
      at += 8 + packed;
    }
    EXPECT_EQ(at, bytes.size());
  }
}

// Blocks handed on to a file that cannot take them (a full disk): the
// file's buffer says why once the blocks are packed, as it did when they
// were written in turn.
TEST(BlockPacker, AFullDiskIsReportedByTheFilesBuffer)
{
  const int fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  if (fd < 0)
    GTEST_SKIP() << "no /dev/full";
  {
    plat::io::OutBuffer out(fd, 16 * 1024);
    plat::io::BlockPacker packer(out);
    std::vector<std::uint8_t> room;
    for (unsigned i = 0; i < 6; ++i) {
      room = blockOf(300000, i);
      ASSERT_TRUE(packer.pack(room));
    }
    ASSERT_TRUE(packer.finish(room));
    EXPECT_FALSE(out.flush());
    EXPECT_NE(plat::toUtf8(out.why()).find("No space left"), std::string::npos) << plat::toUtf8(out.why());
  }
  ::close(fd);
}

// Throws while it is filed into a file, when told to.
class KrvIoThrowsWhenFiled : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(KrvIoThrowsWhenFiled);
  bool throws = false;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override
  {
    if (throws && filer->filerType() == AcDb::kFileFiler)
      throw std::runtime_error("filing failed");
    return AcDbObject::dwgOutFields(filer);
  }
};

ACRX_DXF_DEFINE_MEMBERS(KrvIoThrowsWhenFiled, AcDbObject, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        KRV_IOTHROWSWHENFILED, KrvIoTests)

TEST_F(IoTest, ASaveFailingAfterSeveralRecordBlocksReportsItsObjectAndTheNextSaveIsSound)
{
  KrvIoThrowsWhenFiled::rxInit();
  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  // Some megabytes of records: several blocks before the object that throws.
  for (int i = 0; i < 30000; ++i) {
    auto* line = new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i, 1.0 / (i + 1), 0));
    ASSERT_EQ(space->appendAcDbEntity(line), Acad::eOk);
    line->close();
  }
  space->close();
  auto* thrower = new KrvIoThrowsWhenFiled();
  thrower->throws = true;
  const AcDbObjectId id = addToNod(thrower, L"KRV_THROWS");
  thrower->close();

  const std::string path = tempPath("drawing.krvdwg");
  { std::ofstream(path) << "the old file"; }
  std::vector<std::uint8_t> bytes;
  EXPECT_NE(plat::writeBinaryDrawing(db, bytes, plat::kBinaryDrawingFormatVersion), Acad::eOk);
  EXPECT_NE(errorText().find("(KrvIoThrowsWhenFiled) could not be written: exception: filing failed"), std::string::npos)
      << errorText();
  EXPECT_NE(plat::writeDrawingFile(db, plat::fromUtf8(path).c_str(), plat::DrawingFormat::Binary), Acad::eOk);
  EXPECT_NE(errorText().find("(KrvIoThrowsWhenFiled)"), std::string::npos) << errorText();
  {
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "the old file");
  }

  KrvIoThrowsWhenFiled* object = nullptr;
  ASSERT_EQ(acdbOpenObject(object, id, AcDb::kForWrite), Acad::eOk);
  object->throws = false;
  object->close();
  ASSERT_EQ(plat::writeBinaryDrawing(db, bytes, plat::kBinaryDrawingFormatVersion), Acad::eOk) << errorText();
  ASSERT_EQ(plat::writeDrawingFile(db, plat::fromUtf8(path).c_str(), plat::DrawingFormat::Binary), Acad::eOk)
      << errorText();
  std::ifstream in(path, std::ios::binary);
  EXPECT_EQ(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), bytes);
  AcDbDatabase read(false);
  ASSERT_EQ(plat::readBinaryDrawing(&read, bytes, L"sound.krvdwg"), Acad::eOk) << errorText();
  EXPECT_EQ(dumpDatabase(&read, DumpKind::Binary), dumpDatabase(db, DumpKind::Binary));
}
