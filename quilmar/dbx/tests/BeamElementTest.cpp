// The beam element: its record in every version, its hinge codes, work laws
// and stations, property copies and its element info.
#include "BeamTestSupport.h"

#include "ElementBaseTestSupport.h"

#include "ap/messagesink.h"
#include "filer/memorydxffiler.h"

#include <sstream>

namespace {

// A beam whose number a record gave it, its line record reachable.
struct TestBeam : KRV_CBeam {
  TestBeam() = default;
  explicit TestBeam(Adesk::UInt32 number) { takeFiledNumber(number, false); }
  using KRV_CQuilmarLinear::linearDwgOut;
};

class NumberedNode : public KRV_CWzqNode {
public:
  explicit NumberedNode(Adesk::UInt32 number) { m_number = number; }
};

KRV_CBeamSection station(double ratio, Adesk::Int32 hinge = 0, Adesk::Int32 profile = 0, Adesk::Int32 index = 0)
{
  KRV_CBeamSection s;
  s.setRatio(ratio);
  s.setItp2(hinge);
  s.setProfileIndex(profile);
  s.setIndex(index);
  return s;
}

std::vector<double> ratios(const KRV_CBeam::Sections& sections)
{
  std::vector<double> r;
  for (const KRV_CBeamSection& s : sections) r.push_back(s.ratio());
  return r;
}

// A beam record field by field. Versions 2 and up carry the values below in
// the current layout; version 1 the older one, with the bedding and axis
// code; version 0 no beam fields.
struct BeamRecord {
  Adesk::UInt16 version = 4;
  Adesk::Int16 beddingAndAxis = 0;  // version 1
  std::vector<KRV_CBeamSection> stations = {station(0.25, 69, 7, 5)};
  std::vector<AcDbObjectId> loads;  // version 1
  long long count = -1;             // a station count written in place of theirs
};

void writeRecord(const BeamRecord& r, plat::MemoryDwgFiler& filer)
{
  TestBeam probe;
  probe.AcDbEntity::dwgOutFields(&filer);
  filer.writeUInt16(r.version);
  if (r.version == 1) {
    filer.writeInt32(12);
    filer.writeInt16(3);
    filer.writeInt16(r.beddingAndAxis);
    filer.writeHardPointerId(AcDbHardPointerId());
    filer.writeHardPointerId(AcDbHardPointerId());
    filer.writeInt16(6);
    filer.writeInt16(static_cast<Adesk::Int16>(r.count >= 0 ? r.count : static_cast<long long>(r.stations.size())));
    for (const KRV_CBeamSection& s : r.stations) s.dwgOutFields(&filer);
    filer.writeInt16(static_cast<Adesk::Int16>(r.loads.size()));
    for (const AcDbObjectId& id : r.loads) filer.writeHardPointerId(AcDbHardPointerId(id));
  } else if (r.version >= 2) {
    probe.linearDwgOut(&filer);
    filer.writeInt16(2);   // bedding profile
    filer.writeInt16(6);   // structural edge
    filer.writeInt32(33);  // start hinge
    filer.writeInt32(44);  // end hinge
    filer.writeUInt32(7);  // start cross section
    filer.writeUInt32(8);  // end cross section
    filer.writeUInt8(1);   // excentric
    if (r.version >= 4) filer.writeInt32(1);
    if (r.version >= 3) {
      filer.writeBool(false);
      filer.writeUInt16(9);
      filer.writeUInt32(static_cast<Adesk::UInt32>(r.count >= 0 ? r.count : static_cast<long long>(r.stations.size())));
      for (const KRV_CBeamSection& s : r.stations) s.dwgOutFields(&filer);
    }
  }
  char byte = 0;
  KRV_CBinaryChunk<char> chunk(&byte);
  chunk.dwgOutFields(&filer);
  filer.writeInt32(KRV_CBeam::kMagic);
  filer.rewind();
}

// A beam with two stations of its own, which a record replaces.
struct BeamWithStations : TestBeam {
  BeamWithStations() { setUserDefinedSections({station(0.1), station(0.9)}); }
};

class BeamElement : public BeamDbTest {
protected:
  void SetUp() override
  {
    BeamDbTest::SetUp();
    plat::messageSink().clear();
  }
};

TEST_F(BeamElement, NewBeamFilesVersionFourAndReadsBack)
{
  TestBeam fresh;
  plat::MemoryDwgFiler filer;
  ASSERT_EQ(fresh.dwgOutFields(&filer), Acad::eOk);
  filer.rewind();
  TestBeam probe;
  probe.AcDbEntity::dwgInFields(&filer);
  Adesk::UInt16 version = 0;
  filer.readUInt16(&version);
  EXPECT_EQ(version, 4);
  // The line element's record, then the beam's values.
  probe.AcDbEntity::dwgInFields(&filer);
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
    const bool values = version >= 2;
    EXPECT_EQ(beam.getBeddingProfileIndex(), values ? 2 : 0);
    EXPECT_EQ(beam.getEndHinge(), values ? 44 : 0);
    EXPECT_EQ(beam.getStartCrossSection(), values ? 7u : 1u);
    EXPECT_EQ(beam.getAxisMode(), values ? KRV_CBeam::kExcentric : KRV_CBeam::kCentred);
    EXPECT_EQ(beam.showSections(), version >= 4);
    EXPECT_EQ(beam.getAutoGenerateSections(), version < 3);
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
  EXPECT_EQ(ratios(beam.getUserDefinedSections()), std::vector<double>({0.1, 0.9}));

  // A newer line-element part inside a current record is refused too,
  // before anything behind its version is read.
  plat::MemoryDwgFiler newerLine;
  TestBeam probe;
  probe.AcDbEntity::dwgOutFields(&newerLine);
  newerLine.writeUInt16(4);
  probe.AcDbEntity::dwgOutFields(&newerLine);
  newerLine.writeUInt32(2);
  const std::size_t afterVersion = newerLine.stream().itemCount();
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
  EXPECT_FALSE(plat::messageSink().messages().empty());
}

// The oldest layout: the end values come from the first and last station,
// the axis mode and bedding from one code, the loads are attached.
TEST_F(BeamElement, VersionOneRecordIsCompletedFromItsStationsAndCode)
{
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
    r.stations = {station(0.0, 3 * 65536 + 69, 4), station(0.5, 2, 5), station(1.0, 9 * 65536 + 66, 6)};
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
    EXPECT_EQ(beam.getElementLoadsRef().count(load), 1u);
  }
}

// A count the record does not hold reads the stations it has and no more;
// a negative count of the oldest layout reads none.
TEST_F(BeamElement, StationCountBeyondTheRecordStopsAtItsEnd)
{
  for (Adesk::UInt16 version : {1, 4}) {
    for (long long count : {0xffffffffLL, 0x7fffLL, version == 1 ? 0xffffLL : 2LL}) {
      SCOPED_TRACE(count);
      BeamRecord r;
      r.version = version;
      r.count = count;
      plat::MemoryDwgFiler filer;
      writeRecord(r, filer);
      TestBeam beam;
      beam.dwgInFields(&filer);
      EXPECT_LE(beam.getUserDefinedSections().size(), 1u);
    }
  }
}

TEST_F(BeamElement, StationsAreSortedMarkedAndKeptInStepWithTheEnds)
{
  TestBeam beam;
  beam.setUserDefinedSections({station(0.7), station(0.0), station(1.0)});
  ASSERT_EQ(ratios(beam.getUserDefinedSections()), std::vector<double>({0.0, 0.7, 1.0}));
  for (const KRV_CBeamSection& s : beam.getUserDefinedSections()) EXPECT_EQ(s.ityp(), 3);

  KRV_CBeam::Sections inverted = beam.getUserDefinedSections();
  inverted[2].setIndex(9);
  KRV_CBeam::invertSections(inverted);
  EXPECT_EQ(inverted[0].index(), 9);
  EXPECT_EQ(inverted[1].ratio(), 1.0 - 0.7);

  // Reading the list gives the first station at the start the start cross
  // section; else a last one at the end the end cross section.
  beam.setStartCrossSection(3);
  beam.setEndCrossSection(4);
  beam.setUserDefinedSections({station(0.0, 0, 9), station(1.0, 0, 9)});
  EXPECT_EQ(beam.getUserDefinedSections()[0].profileIndex(), 3);
  EXPECT_EQ(beam.getUserDefinedSections()[1].profileIndex(), 9);
  beam.setUserDefinedSections({station(0.5, 0, 9), station(1.0, 0, 9)});
  EXPECT_EQ(beam.getUserDefinedSections()[0].profileIndex(), 9);
  EXPECT_EQ(beam.getUserDefinedSections()[1].profileIndex(), 4);

  // Ratios that are no numbers go last and leave the others in order.
  beam.setUserDefinedSections({station(0.5), station(std::nan("")), station(0.2), station(std::nan("")),
                               station(0.1)});
  const std::vector<double> r = ratios(beam.getUserDefinedSections());
  EXPECT_EQ(std::vector<double>(r.begin(), r.begin() + 3), std::vector<double>({0.1, 0.2, 0.5}));
}

TEST_F(BeamElement, HingeCodesReachTheEndStations)
{
  TestBeam beam;
  beam.setUserDefinedSections({station(0.0005, 0x180 | 0x7f), station(0.5, 1), station(1.0005, 0x100)});
  beam.setStartHinge(true, false, true, false, false, false, true);
  EXPECT_EQ(beam.getStartHinge(), 69);
  EXPECT_EQ(beam.getUserDefinedSections()[0].itp2(), 0x180 | 69);
  beam.setEndHinge(false, true, false, false, false, false, false);
  EXPECT_EQ(beam.getEndHinge(), 2);
  EXPECT_EQ(beam.getUserDefinedSections()[2].itp2(), 0x102);
  EXPECT_EQ(beam.getUserDefinedSections()[1].itp2(), 1);

  beam.setUserDefinedSections({station(0.002, 8), station(0.99, 8)});
  beam.setStartHinge(5);
  beam.setEndHinge(5);
  EXPECT_EQ(beam.getUserDefinedSections()[0].itp2(), 8);
  EXPECT_EQ(beam.getUserDefinedSections()[1].itp2(), 8);

  // While undo runs the code stays, and the station still follows it.
  beam.setUserDefinedSections({station(0.0, 0)});
  UndoRunning undo;
  beam.setStartHinge(1);
  EXPECT_EQ(beam.getStartHinge(), 5);
  EXPECT_EQ(beam.getUserDefinedSections()[0].itp2(), 5);
}

TEST_F(BeamElement, WorkLawsReplaceAPositiveLaw)
{
  struct Case {
    Adesk::Int32 code;
    Adesk::Int32 law;
    Adesk::Int32 result;
  };
  for (const Case& c : {Case{5, 3, 5 + 3 * 65536}, Case{5 + 3 * 65536, 3, 5 + 3 * 65536},
                        Case{5 + 7 * 65536, 2, 5 + 2 * 65536}, Case{-5, 3, -5 + 3 * 65536},
                        Case{INT32_MAX, 32767, INT32_MAX},
                        // A law beyond 16 bits wraps the code at 32 bits.
                        Case{5, 40000, static_cast<Adesk::Int32>(5u + 40000u * 65536u)}}) {
    SCOPED_TRACE(c.code);
    TestBeam beam;
    beam.setStartHinge(c.code);
    beam.setEndHinge(c.code);
    beam.setStartWorklaw(c.law);
    beam.setEndWorklaw(c.law);
    EXPECT_EQ(beam.getStartHinge(), c.result);
    EXPECT_EQ(beam.getEndHinge(), c.result);
    EXPECT_EQ(beam.getStartWorklaw(), static_cast<Adesk::Int32>(c.result / 65536));
  }
}

TEST_F(BeamElement, SettersChangeNothingWhileUndoRuns)
{
  TestBeam beam;
  UndoRunning undo;
  beam.setBeddingProfileIndex(3);
  beam.setNumberStructEdge(3);
  beam.setAxisMode(KRV_CBeam::kPile);
  beam.setAutoGenerateSections(false);
  beam.showSections(true);
  beam.setStartCrossSection(3);
  beam.setEndCrossSection(3);
  beam.setUserDefinedSections({station(0.5)});
  EXPECT_EQ(beam.getBeddingProfileIndex(), 0);
  EXPECT_EQ(beam.numberStructEdge(), 0);
  EXPECT_EQ(beam.getAxisMode(), KRV_CBeam::kCentred);
  EXPECT_TRUE(beam.getAutoGenerateSections());
  EXPECT_FALSE(beam.showSections());
  EXPECT_EQ(beam.getStartCrossSection(), 1u);
  EXPECT_EQ(beam.getEndCrossSection(), 1u);
  EXPECT_TRUE(beam.getUserDefinedSections().empty());
}

TEST_F(BeamElement, CopiesItsPropertiesFromABeamOnly)
{
  TestBeam source;
  source.setBeddingProfileIndex(2);
  source.setNumberStructEdge(6);
  source.setStartHinge(33);
  source.setEndHinge(44);
  source.setAutoGenerateSections(false);
  source.setAxisMode(KRV_CBeam::kPile);
  source.setStartCrossSection(7);
  source.setEndCrossSection(8);
  source.showSections(true);
  source.showCoordinateSystem(true);
  source.setUserDefinedSections({station(0.5)});

  TestBeam target;
  KRV_CQuilmarTruss truss;
  EXPECT_EQ(target.copyPropertiesFrom(truss, 0), Acad::eInvalidInput);
  EXPECT_EQ(target.getBeddingProfileIndex(), 0);
  EXPECT_EQ(target.getStartCrossSection(), 1u);

  EXPECT_EQ(target.copyPropertiesFrom(source, 0), Acad::eOk);
  EXPECT_EQ(target.getBeddingProfileIndex(), 2);
  EXPECT_EQ(target.numberStructEdge(), 6);
  EXPECT_EQ(target.getStartHinge(), 33);
  EXPECT_EQ(target.getEndHinge(), 44);
  EXPECT_FALSE(target.getAutoGenerateSections());
  EXPECT_EQ(target.getAxisMode(), KRV_CBeam::kPile);
  EXPECT_EQ(target.getStartCrossSection(), 7u);
  EXPECT_EQ(target.getEndCrossSection(), 8u);
  EXPECT_TRUE(target.showCoordinateSystem());
  EXPECT_FALSE(target.showSections());
  EXPECT_TRUE(target.getUserDefinedSections().empty());

  // The count of generated stations goes with the copy: both records are
  // the same.
  plat::MemoryDwgFiler filer;
  BeamRecord r;
  r.version = 3;
  r.stations = {};
  writeRecord(r, filer);
  TestBeam read;
  ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
  TestBeam again;
  again.copyPropertiesFrom(read, 0);
  plat::MemoryDwgFiler first, second;
  read.dwgOutFields(&first);
  again.dwgOutFields(&second);
  EXPECT_EQ(first.stream().bytes(), second.stream().bytes());
}

TEST_F(BeamElement, ElementInfoShortAndLong)
{
  auto* start = new NumberedNode(3);
  start->setDatabaseDefaults(db);
  const AcDbObjectId startId = append(start);
  auto* end = new NumberedNode(4);
  end->setDatabaseDefaults(db);
  const AcDbObjectId endId = append(end);

  // The node links as a version-1 record gives them.
  plat::MemoryDwgFiler filer;
  BeamRecord r;
  r.version = 1;
  r.beddingAndAxis = -1;
  r.stations = {station(0.0, 0, 1), station(1.0, 0, 2)};
  TestBeam probe;
  probe.AcDbEntity::dwgOutFields(&filer);
  filer.writeUInt16(1);
  filer.writeInt32(12);
  filer.writeInt16(3);
  filer.writeInt16(-1);
  filer.writeHardPointerId(AcDbHardPointerId(startId));
  filer.writeHardPointerId(AcDbHardPointerId(endId));
  filer.writeInt16(0);
  filer.writeInt16(2);
  for (const KRV_CBeamSection& s : r.stations) s.dwgOutFields(&filer);
  filer.writeInt16(0);
  char byte = 0;
  KRV_CBinaryChunk<char> chunk(&byte);
  chunk.dwgOutFields(&filer);
  filer.writeInt32(KRV_CBeam::kMagic);
  filer.rewind();
  TestBeam beam;
  ASSERT_EQ(beam.dwgInFields(&filer), Acad::eOk);

  std::wostringstream brief;
  krv::ElementInfoContext briefContext(brief, nullptr, true);
  beam.appendElementInfo(briefContext);
  EXPECT_EQ(brief.str(), L"FE Beam 12 (3-4) CS 1-2\n");

  std::wostringstream full;
  krv::ElementInfoContext fullContext(full);
  beam.appendElementInfo(fullContext);
  EXPECT_EQ(full.str(), L"FE Beam 12\n  Group: 3\n  Nodes: 3 - 4\n  Cross Section: 1-2\n  Beam Axis: Excentric\n");

  // Without nodes the numbers are 0; a mode beyond 1 is a pile.
  TestBeam loose(7);
  loose.setAxisMode(static_cast<KRV_CBeam::AxisMode>(9));
  std::wostringstream text;
  krv::ElementInfoContext context(text);
  loose.appendElementInfo(context);
  EXPECT_EQ(text.str(), L"FE Beam 7\n  Group: 0\n  Nodes: 0 - 0\n  Cross Section: 1-1\n  Beam Axis: Pile\n");
}

}  // namespace
