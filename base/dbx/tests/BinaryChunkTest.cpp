/*
 * Checks how KRV_CBinaryChunk carries a fixed-size value to and from a binary chunk in a DWG
 * filer, a DXF filer and a result buffer. The chunk object holds a pointer to the caller's
 * variable, so a read shows its effect there and in clen. storeChunk files raw bytes through both
 * filers and rewinds them, and the tests read them back into values of four bytes and of one.
 */
#include "krvrxuti_dbx.h"

#include "AssertionRecorder.h"

#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Writes a raw chunk of the given bytes through both filers.
void storeChunk(plat::MemoryDwgFiler& dwg, plat::MemoryDxfFiler& dxf, std::vector<char> bytes)
{
  // The struct only borrows the vector's bytes, which are gone once this function returns, so the
  // filers need a copy of their own for the later reads.
  const ads_binary b{static_cast<short>(bytes.size()), bytes.empty() ? nullptr : bytes.data()};
  dwg.writeBChunk(b);
  dxf.writeBChunk(AcDb::kDxfBinaryChunk, b);
  dwg.rewind();
  dxf.rewindFiler();
}

}  // namespace

TEST(BinaryChunk, CopyRuleTable)
{
  struct Case {
    std::vector<char> stored;
    std::uint32_t expected;  // starting from 0x44444444
  };
  const Case cases[] = {
      {{}, 0x44444444u},
      {{0x11}, 0x44444444u},                                   // one byte is not taken
      {{0x11, 0x22, 0x33}, 0x44332211u},                       // three bytes, the fourth stays
      {{0x11, 0x22, 0x33, 0x55, 0x66, 0x77, 0x01, 0x02}, 0x55332211u},  // the first four of eight
  };
  for (const Case& c : cases) {
    for (int medium = 0; medium < 3; ++medium) {
      plat::MemoryDwgFiler dwg;
      plat::MemoryDxfFiler dxf;
      storeChunk(dwg, dxf, c.stored);
      // Each byte starts as 0x44, so a byte the read did not write can be told from one it did.
      std::uint32_t value = 0x44444444u;
      KRV_CBinaryChunk<std::uint32_t> chunk(&value);
      // A length no case stores, so the 4 checked below has to come from the read, even for an
      // empty chunk.
      chunk.clen = 99;
      if (medium == 0) {
        EXPECT_EQ(chunk.dwgInFields(&dwg), Acad::eOk);
      } else if (medium == 1) {
        EXPECT_EQ(chunk.dxfInFields(&dxf), Acad::eOk);
      } else {
        resbuf rb{};
        dxf.readResBuf(&rb);
        EXPECT_EQ(chunk.dxfInFields(&rb), Acad::eOk);
      }
      EXPECT_EQ(value, c.expected) << c.stored.size() << " " << medium;
      EXPECT_EQ(chunk.clen, 4);
    }
  }
}

TEST(BinaryChunk, AOneByteValueIsNotTakenFromAnyChunk)
{
  const std::vector<char> chunks[] = {{0x11}, {0x11, 0x22}, {0x11, 0x22, 0x33, 0x44}};
  for (const std::vector<char>& stored : chunks) {
    for (int medium = 0; medium < 2; ++medium) {
      plat::MemoryDwgFiler dwg;
      plat::MemoryDxfFiler dxf;
      storeChunk(dwg, dxf, stored);
      unsigned char value = 0;
      KRV_CBinaryChunk<unsigned char> chunk(&value);
      // Even the four-byte chunk, enough to fill a 32-bit value, leaves this one at 0, and the
      // read still answers eOk.
      EXPECT_EQ(medium == 0 ? chunk.dwgInFields(&dwg) : chunk.dxfInFields(&dxf), Acad::eOk);
      EXPECT_EQ(value, 0) << stored.size() << " " << medium;
      EXPECT_EQ(chunk.clen, 1);
    }
  }
}

TEST(BinaryChunk, OneByteRoundTripKeepsTheValueInMemory)
{
  unsigned char value = 0x5A;
  KRV_CBinaryChunk<unsigned char> chunk(&value);
  plat::MemoryDwgFiler dwg;
  plat::MemoryDxfFiler dxf;
  EXPECT_EQ(chunk.dwgOutFields(&dwg), Acad::eOk);
  EXPECT_EQ(chunk.dxfOutFields(&dxf), Acad::eOk);
  ASSERT_EQ(dxf.items().size(), 1u);
  EXPECT_EQ(dxf.items()[0].code, 310);
  // Differs from the 0x5A just filed: finding 0x33 after both reads shows that neither put the
  // stored byte back.
  value = 0x33;
  dwg.rewind();
  dxf.rewindFiler();
  chunk.dwgInFields(&dwg);
  chunk.dxfInFields(&dxf);
  EXPECT_EQ(value, 0x33);
}

TEST(BinaryChunk, AGroupWithoutBytesIsNotTaken)
{
  plat::MemoryDxfFiler dxf;
  dxf.writeString(AcDb::kDxfXTextString, L"no chunk here");
  dxf.rewindFiler();
  std::uint32_t value = 7;
  KRV_CBinaryChunk<std::uint32_t> chunk(&value);
  // The next item is a text, so the value stays 7, yet clen is still set to the value's size.
  chunk.dxfInFields(&dxf);
  EXPECT_EQ(value, 7u);
  EXPECT_EQ(chunk.clen, 4);

  plat::MemoryDwgFiler dwg;  // nothing stored: the read fails with a named status
  AssertionRecorder asserts;
  EXPECT_NE(chunk.dwgInFields(&dwg), Acad::eOk);
  EXPECT_EQ(value, 7u);
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}
