// The beam element's DWG record: a new beam's record, every older version,
// the refused newer ones and counts beyond the record.
#include "BeamElementTestSupport.h"

namespace {

using namespace beamtest;

// Reads the record of an untouched beam item by item, so any change to the order or width of a
// filed value shows here, and then reads it back as a beam.
TEST_F(BeamElement, NewBeamFilesVersionFourAndReadsBack)
{
  TestBeam fresh;
  plat::MemoryDwgFiler filer;
  ASSERT_EQ(fresh.dwgOutFields(&filer), Acad::eOk);
  filer.rewind();
  TestBeam probe;
  // The qualified call moves past the host's entity part without starting the beam's own reader.
  probe.AcDbEntity::dwgInFields(&filer);
  Adesk::UInt16 version = 0;
  filer.readUInt16(&version);
  EXPECT_EQ(version, 4);
  // The line element's record, then the beam's values.
  probe.AcDbEntity::dwgInFields(&filer);
  // Most of these start with values that the record must not give, such as -1, 9 or false, so a
  // read that fails to store anything cannot pass for a correct one.
  Adesk::UInt32 lineVersion = 0, number = 0;
  Adesk::Int16 group = 0, bedding = -1, edge = -1;
  AcDbHardPointerId start, end;
  Adesk::Int32 loads = -1, startHinge = -1, endHinge = -1, show = -1, magic = 0;
  Adesk::UInt32 startCs = 0, endCs = 0, count = 9;
  Adesk::UInt8 axis = 9;
  bool autoGenerate = false;
  Adesk::UInt16 autoCount = 0;
  ads_binary chunk{0, nullptr};
  filer.readUInt32(&lineVersion);
  filer.readUInt32(&number);
  filer.readInt16(&group);
  filer.readHardPointerId(&start);
  filer.readHardPointerId(&end);
  filer.readInt32(&loads);
  filer.readBChunk(&chunk);
  // The filer allocates the buffer of each chunk and the caller frees it, which has to happen
  // before the same variable is used for the next chunk.
  acdbFree(chunk.buf);
  filer.readInt16(&bedding);
  filer.readInt16(&edge);
  filer.readInt32(&startHinge);
  filer.readInt32(&endHinge);
  filer.readUInt32(&startCs);
  filer.readUInt32(&endCs);
  filer.readUInt8(&axis);
  filer.readInt32(&show);
  filer.readBool(&autoGenerate);
  filer.readUInt16(&autoCount);
  filer.readUInt32(&count);
  filer.readBChunk(&chunk);
  EXPECT_EQ(chunk.clen, 1);
  acdbFree(chunk.buf);
  filer.readInt32(&magic);
  EXPECT_EQ(filer.filerStatus(), Acad::eOk);
  // Nothing may be left behind the end marker, so a newly added field would be noticed even if all
  // the earlier ones still matched.
  EXPECT_EQ(filer.stream().position(), filer.stream().itemCount());
  EXPECT_EQ(std::vector<Adesk::Int32>({bedding, edge, startHinge, endHinge, show, loads}),
            std::vector<Adesk::Int32>({0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(startCs, 1u);
  EXPECT_EQ(endCs, 1u);
  EXPECT_EQ(axis, 0);
  EXPECT_TRUE(autoGenerate);
  EXPECT_EQ(autoCount, 5);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(magic, 40130877);

  filer.rewind();
  // This beam starts with stations at 0.1 and 0.9. An empty list after reading proves that the
  // record's count of zero replaced them.
  BeamWithStations read;
  ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
  EXPECT_TRUE(read.getUserDefinedSections().empty());
  EXPECT_EQ(read.getStartCrossSection(), 1u);
  EXPECT_TRUE(read.getAutoGenerateSections());
  EXPECT_FALSE(read.showSections());
}

// Each version reads what it holds; the stations of the beam give way to
// those of the record.
TEST_F(BeamElement, OlderRecordsReadWhatTheyHold)
{
  // Version 1 has a layout of its own and is tested further down.
  for (Adesk::UInt16 version : {0, 2, 3, 4}) {
    SCOPED_TRACE(version);
    BeamRecord r;
    r.version = version;
    r.stations = {station(0.25, 69, 7, 5), station(0.5)};
    plat::MemoryDwgFiler filer;
    writeRecord(r, filer);
    BeamWithStations beam;
    ASSERT_EQ(beam.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(filer.stream().position(), filer.stream().itemCount());
    // The beam's values are filed from version 2, its stations and the generation switch from
    // version 3, and the display of sections from version 4. A record without an item leaves the
    // default, for example cross section 1 instead of 7.
    const bool values = version >= 2;
    EXPECT_EQ(beam.getBeddingProfileIndex(), values ? 2 : 0);
    EXPECT_EQ(beam.getEndHinge(), values ? 44 : 0);
    EXPECT_EQ(beam.getStartCrossSection(), values ? 7u : 1u);
    EXPECT_EQ(beam.getAxisMode(), values ? KRV_CBeam::kExcentric : KRV_CBeam::kCentred);
    EXPECT_EQ(beam.showSections(), version >= 4);
    EXPECT_EQ(beam.getAutoGenerateSections(), version < 3);
    // Below version 3 the list ends up empty: the beam's own stations at 0.1 and 0.9 go even when
    // the record has none to offer.
    EXPECT_EQ(ratios(beam.getUserDefinedSections()),
              version >= 3 ? std::vector<double>({0.25, 0.5}) : std::vector<double>());
  }
}

TEST_F(BeamElement, NewerRecordIsRefusedWithoutNotice)
{
  BeamRecord r;
  r.version = 5;
  plat::MemoryDwgFiler filer;
  writeRecord(r, filer);
  BeamWithStations beam;
  EXPECT_EQ(beam.dwgInFields(&filer), Acad::eMakeMeProxy);
  EXPECT_TRUE(plat::messageSink().messages().empty());
  // A refused record must not have touched the beam, so its own two stations are still there.
  EXPECT_EQ(ratios(beam.getUserDefinedSections()), std::vector<double>({0.1, 0.9}));

  // A newer line-element part inside a current record is refused too,
  // before anything behind its version is read.
  plat::MemoryDwgFiler newerLine;
  TestBeam probe;
  // Built by hand: entity part, beam version 4, the entity part again, then line version 2.
  probe.AcDbEntity::dwgOutFields(&newerLine);
  newerLine.writeUInt16(4);
  probe.AcDbEntity::dwgOutFields(&newerLine);
  newerLine.writeUInt32(2);
  const std::size_t afterVersion = newerLine.stream().itemCount();
  // One more item behind the version gives the reader something to run into. The position compared
  // below would be higher if it read on after the refusal.
  newerLine.writeInt16(2);
  newerLine.rewind();
  EXPECT_EQ(beam.dwgInFields(&newerLine), Acad::eMakeMeProxy);
  EXPECT_EQ(newerLine.stream().position(), afterVersion);
  EXPECT_EQ(beam.getBeddingProfileIndex(), 0);
  EXPECT_EQ(beam.getUserDefinedSections().size(), 2u);

  r.version = 3;
  plat::MemoryDwgFiler older;
  writeRecord(r, older);
  EXPECT_EQ(beam.dwgInFields(&older), Acad::eOk);
  // An older record does give notice, which shows that the empty message list above was not due to
  // a silent sink.
  EXPECT_FALSE(plat::messageSink().messages().empty());
}

// The oldest layout: the end values come from the first and last station,
// the axis mode and bedding from one code, the loads are attached.
TEST_F(BeamElement, VersionOneRecordIsCompletedFromItsStationsAndCode)
{
  // One signed code stands for two values: -3 means an eccentric axis and no bedding, 7 a pile
  // with bedding profile 7, and 0 a centred axis without bedding.
  struct Case {
    Adesk::Int16 code;
    KRV_CBeam::AxisMode axis;
    Adesk::Int16 bedding;
  };
  for (const Case& c : {Case{-3, KRV_CBeam::kExcentric, 0}, Case{7, KRV_CBeam::kPile, 7},
                        Case{0, KRV_CBeam::kCentred, 0}}) {
    SCOPED_TRACE(c.code);
    BeamRecord r;
    r.version = 1;
    r.beddingAndAxis = c.code;
    r.stations = {};
    plat::MemoryDwgFiler filer;
    writeRecord(r, filer);
    BeamWithStations beam;
    // Set beforehand so that the codes -3 and 0 have to reset the bedding to 0; a value merely
    // left alone would show as 4.
    beam.setBeddingProfileIndex(4);
    ASSERT_EQ(beam.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(filer.stream().position(), filer.stream().itemCount());
    EXPECT_EQ(beam.getAxisMode(), c.axis);
    EXPECT_EQ(beam.getBeddingProfileIndex(), c.bedding);
    EXPECT_EQ(beam.getNumber(), 12u);
    EXPECT_EQ(beam.getGroupNumber(), 3);
    EXPECT_EQ(beam.numberStructEdge(), 6);
    EXPECT_FALSE(beam.getAutoGenerateSections());
    EXPECT_TRUE(beam.getUserDefinedSections().empty());
    EXPECT_EQ(beam.getStartCrossSection(), 1u);
  }

  const AcDbObjectId load = addPoint();
  for (std::size_t n : {1, 3}) {
    SCOPED_TRACE(n);
    BeamRecord r;
    r.version = 1;
    // The hinge is the low 16 bits of the filed number: 3 * 65536 + 69 gives 69, and 9 * 65536 +
    // 66 gives 66.
    r.stations = {station(0.0, 3 * 65536 + 69, 4), station(0.5, 2, 5), station(1.0, 9 * 65536 + 66, 6)};
    // With one station left there is a start but no separate end, so the end hinge 11 and end
    // cross section 2 set below must survive. With three, the last station supplies 66 and 6.
    r.stations.resize(n);
    r.loads = {load};
    plat::MemoryDwgFiler filer;
    writeRecord(r, filer);
    TestBeam beam;
    beam.setEndHinge(11);
    beam.setEndCrossSection(2);
    ASSERT_EQ(beam.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(beam.getStartHinge(), 69);
    EXPECT_EQ(beam.getStartCrossSection(), 4u);
    EXPECT_EQ(beam.getEndHinge(), n == 1 ? 11 : 66);
    EXPECT_EQ(beam.getEndCrossSection(), n == 1 ? 2u : 6u);
    EXPECT_EQ(beam.getUserDefinedSections().size(), n);
    // The load listed in the record has to be attached to the beam itself.
    EXPECT_EQ(beam.getElementLoadsRef().count(load), 1u);
  }
}

// A count the record does not hold reads the stations it has and no more;
// a negative count of the oldest layout reads none.
TEST_F(BeamElement, StationCountBeyondTheRecordStopsAtItsEnd)
{
  for (Adesk::UInt16 version : {1, 4}) {
    // The counts run from the largest 32-bit value down to 2, just above what is held. For version
    // 1, 0xffff is -1 when taken as a signed 16-bit number.
    for (long long count : {0xffffffffLL, 0x7fffLL, version == 1 ? 0xffffLL : 2LL}) {
      SCOPED_TRACE(count);
      BeamRecord r;
      r.version = version;
      r.count = count;
      plat::MemoryDwgFiler filer;
      writeRecord(r, filer);
      TestBeam beam;
      // The status is left open here; what matters is that the call returns and that the list
      // holds no more stations than the record does.
      beam.dwgInFields(&filer);
      EXPECT_LE(beam.getUserDefinedSections().size(), 1u);
    }
  }
}

}  // namespace
