// The beam's cross-section station: its values, its DWG and DXF records,
// its order and its project-database records.
#include "KRV_CBeamSection.h"

#include "BaseTestSupport.h"

#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class BeamSection : public BaseDbTest {};

// Fills the station through its setters, so a negative profile index passed here would arrive as
// 0; the DWG test therefore writes its -4 to the filer by hand.
KRV_CBeamSection station(Adesk::Int32 index, Adesk::Int32 profile, Adesk::Int32 type, Adesk::Int32 hinge,
                         Adesk::Int32 law, double ratio)
{
  KRV_CBeamSection s;
  s.setIndex(index);
  s.setProfileIndex(profile);
  s.setItyp(type);
  s.setItp2(hinge);
  s.setSpringWorkLaw(law);
  s.setRatio(ratio);
  return s;
}

void expectFields(const KRV_CBeamSection& s, Adesk::Int32 index, Adesk::Int32 profile, Adesk::Int32 type,
                  Adesk::Int32 hinge, Adesk::Int32 law, double ratio)
{
  EXPECT_EQ(s.index(), index);
  EXPECT_EQ(s.profileIndex(), profile);
  EXPECT_EQ(s.ityp(), type);
  EXPECT_EQ(s.itp2(), hinge);
  EXPECT_EQ(s.springWorkLaw(), law);
  EXPECT_DOUBLE_EQ(s.ratio(), ratio);
}

TEST_F(BeamSection, DefaultsAndProfileIndex)
{
  KRV_CBeamSection s;
  expectFields(s, 0, 0, 1, 0, 0, 0.0);
  // The setter turns a negative index into 0 and keeps 0 and above: -4 gives 0, 7 stays 7.
  for (auto c : {std::pair<int, int>{-4, 0}, {0, 0}, {1, 1}, {7, 7}}) {
    s.setProfileIndex(c.first);
    EXPECT_EQ(s.profileIndex(), c.second) << c.first;
  }
}

// The packed word of the DWG record: work law x 65536 + hinge code; the
// profile index goes in and out as it stands.
TEST_F(BeamSection, DwgRecordPacksHingeAndWorkLaw)
{
  struct Case {
    Adesk::Int32 word;
    Adesk::Int32 law;
    Adesk::Int32 hinge;
  };
  // Splitting truncates toward zero, so the remainder takes the word's sign: -2 x 65536 + 5 is
  // -131067, which gives law -1 and hinge -65531, not law -2 and hinge 5. The two INT32 limits
  // show that the split holds at both ends of the range.
  for (const Case& c : {Case{3 * 65536 + 69, 3, 69}, Case{-2 * 65536 + 5, -1, -65536 + 5}, Case{69, 0, 69},
                        Case{INT32_MIN, -32768, 0}, Case{INT32_MAX, 32767, 65535}}) {
    SCOPED_TRACE(c.word);
    plat::MemoryDwgFiler filer;
    // The record's order is index, packed word, type, profile index, ratio.
    filer.writeInt32(5);
    filer.writeInt32(c.word);
    filer.writeInt32(3);
    filer.writeInt32(-4);
    filer.writeDouble(0.25);
    filer.rewind();
    KRV_CBeamSection s;
    EXPECT_EQ(s.dwgInFields(&filer), Acad::eOk);
    expectFields(s, 5, -4, 3, c.hinge, c.law, 0.25);

    plat::MemoryDwgFiler out;
    EXPECT_EQ(s.dwgOutFields(&out), Acad::eOk);
    out.rewind();
    Adesk::Int32 values[4] = {};
    for (Adesk::Int32& v : values) out.readInt32(&v);
    // Packing must return the very word that was read, also a negative one: -1 x 65536 - 65531 is
    // -131067 again.
    EXPECT_EQ(values[1], c.word);
    EXPECT_EQ(values[3], -4);
  }
}

// DXF holds no work law; a value beyond 16 bits stands whole under 90.
TEST_F(BeamSection, DxfRecordDropsWorkLawAndKeepsWideValuesWhole)
{
  const KRV_CBeamSection source = station(5, 7, 3, 69, 3, 0.25);
  plat::MemoryDxfFiler filer;
  EXPECT_EQ(source.dxfOutFields(&filer), Acad::eOk);
  // Index, hinge, type and profile are four integer items, followed by the ratio as a real under
  // 40.
  ASSERT_EQ(filer.items().size(), 5u);
  EXPECT_EQ(filer.items()[1].code, 70);
  EXPECT_EQ(filer.items()[4].code, 40);
  filer.rewindFiler();
  KRV_CBeamSection read;
  EXPECT_EQ(read.dxfInFields(&filer), Acad::eOk);
  expectFields(read, 5, 7, 3, 69, 0, 0.25);

  plat::MemoryDxfFiler wide;
  // The limit is the signed 16-bit range: 32767 still fits under 70, while 32768 needs 90.
  station(40000, 32767, 70000, 32768, 0, 1.0).dxfOutFields(&wide);
  const int codes[] = {90, 90, 90, 70};  // index, hinge, type, profile
  for (int i = 0; i < 4; ++i) EXPECT_EQ(wide.items()[static_cast<std::size_t>(i)].code, codes[i]) << i;
  wide.rewindFiler();
  EXPECT_EQ(read.dxfInFields(&wide), Acad::eOk);
  expectFields(read, 40000, 32767, 70000, 32768, 0, 1.0);

  // A text where the station index belongs is not taken for a number.
  std::vector<plat::DxfItem> items = filer.items();
  items[0] = plat::makeDxfItem(1, plat::DxfValue::ofString(L"5"));
  plat::MemoryDxfFiler damaged;
  damaged.setItems(items);
  KRV_CBeamSection kept = station(9, 9, 9, 9, 9, 0.5);
  // Reading still returns eOk here, so the failure has to be looked for in the filer's status; the
  // index keeps its earlier 9.
  EXPECT_EQ(kept.dxfInFields(&damaged), Acad::eOk);
  EXPECT_NE(damaged.filerStatus(), Acad::eOk);
  EXPECT_EQ(kept.index(), 9);
}

TEST_F(BeamSection, ComparesByRatioOnly)
{
  const KRV_CBeamSection a = station(1, 1, 1, 1, 1, 0.3);
  // The tolerance lies between the two gaps: 0.00005 counts as equal although b's other fields
  // differ, 0.0002 does not.
  const KRV_CBeamSection b = station(2, 2, 2, 2, 2, 0.30005);
  const KRV_CBeamSection c = station(1, 1, 1, 1, 1, 0.3002);
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a != b);
  EXPECT_FALSE(a == c);
  EXPECT_TRUE(a != c);
  EXPECT_TRUE(a < c);
  EXPECT_FALSE(c < a);
  EXPECT_TRUE(c > a);
  EXPECT_FALSE(a > c);
}

TEST_F(BeamSection, ProjectDatabaseRecordsGiveRatiosOfTheLength)
{
  const KRV_CBeamSection s = station(4, 7, 3, 69, 3, 0.25);
  // Position is ratio times beam length, 0.25 x 10 = 2.5, and 2.5 is exact as a float, so plain
  // equality will do.
  const tagZTB_BEAM_SCT record = s.createZTBEntry(10.0);
  EXPECT_EQ(record.index, 4);
  EXPECT_EQ(record.profileIndex, 7);
  EXPECT_EQ(record.type, 3);
  EXPECT_EQ(record.packedHinge, 3 * 65536 + 69);
  EXPECT_EQ(record.position, 2.5f);
  expectFields(KRV_CBeamSection(record, 10.0), 4, 7, 3, 69, 3, 0.25);

  // The older record's fields from byte 40 on.
  unsigned char bytes[sizeof(ABSCHN)] = {};
  const Adesk::Int32 profile = 8, type = 2, word = 3 * 65536 + 69;
  const float position = 4.0f;
  // A nonzero filler stands in the first 40 bytes, so a constructor that took the index from there
  // would not give 0.
  std::memset(bytes, 0x5a, 40);
  std::memcpy(bytes + 40, &profile, 4);
  std::memcpy(bytes + 44, &type, 4);
  std::memcpy(bytes + 48, &word, 4);
  std::memcpy(bytes + 52, &position, 4);
  ABSCHN old;
  std::memcpy(&old, bytes, sizeof old);
  // The older record yields hinge 69 out of 3 x 65536 + 69 but no work law, and 4 / 16 = 0.25 as
  // ratio.
  expectFields(KRV_CBeamSection(old, 16.0), 0, 8, 2, 69, 0, 0.25);

  // A beam of length 0 puts every station at its start.
  EXPECT_EQ(KRV_CBeamSection(record, 0.0).ratio(), 0.0);
  // Dividing 4.0 by this length would give infinity.
  EXPECT_EQ(KRV_CBeamSection(old, 0.0).ratio(), 0.0);
}

}  // namespace
