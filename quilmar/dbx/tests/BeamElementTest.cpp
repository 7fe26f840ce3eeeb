// The beam element's values: its stations, hinge codes and work laws, the
// undo test of its setters, property copies and its element info.
#include "BeamElementTestSupport.h"

#include <sstream>

namespace {

using namespace beamtest;

// The setter takes stations in any order, sorts them by ratio and gives each the ityp 3.
TEST_F(BeamElement, StationsAreSortedMarkedAndKeptInStepWithTheEnds)
{
  TestBeam beam;
  beam.setUserDefinedSections({station(0.7), station(0.0), station(1.0)});
  ASSERT_EQ(ratios(beam.getUserDefinedSections()), std::vector<double>({0.0, 0.7, 1.0}));
  for (const KRV_CBeamSection& s : beam.getUserDefinedSections()) EXPECT_EQ(s.ityp(), 3);

  // invertSections works on the list handed to it. With this copy, the station at 1.0 that gets
  // index 9 moves to the front with ratio 0.
  KRV_CBeam::Sections inverted = beam.getUserDefinedSections();
  inverted[2].setIndex(9);
  KRV_CBeam::invertSections(inverted);
  EXPECT_EQ(inverted[0].index(), 9);
  // The expected value is computed as 1.0 - 0.7 and not written as 0.3, because the two doubles
  // differ and the comparison is exact.
  EXPECT_EQ(inverted[1].ratio(), 1.0 - 0.7);

  // Reading the list gives the first station at the start the start cross
  // section; else a last one at the end the end cross section.
  beam.setStartCrossSection(3);
  beam.setEndCrossSection(4);
  // Both stations sit at an end with profile 9. The first takes the 3, and the last keeps its 9
  // although it lies at 1.0, because just one of them is adjusted.
  beam.setUserDefinedSections({station(0.0, 0, 9), station(1.0, 0, 9)});
  EXPECT_EQ(beam.getUserDefinedSections()[0].profileIndex(), 3);
  EXPECT_EQ(beam.getUserDefinedSections()[1].profileIndex(), 9);
  // Now the first station is at 0.5, away from the start, so the last one takes the 4.
  beam.setUserDefinedSections({station(0.5, 0, 9), station(1.0, 0, 9)});
  EXPECT_EQ(beam.getUserDefinedSections()[0].profileIndex(), 9);
  EXPECT_EQ(beam.getUserDefinedSections()[1].profileIndex(), 4);

  // Ratios that are no numbers go last and leave the others in order.
  beam.setUserDefinedSections({station(0.5), station(std::nan("")), station(0.2), station(std::nan("")),
                               station(0.1)});
  // A NaN is not equal even to itself, so the comparison covers the three leading ratios. NaN also
  // breaks the ordering that std::sort requires with a plain less-than, so the sort has to treat
  // it separately.
  const std::vector<double> r = ratios(beam.getUserDefinedSections());
  EXPECT_EQ(std::vector<double>(r.begin(), r.begin() + 3), std::vector<double>({0.1, 0.2, 0.5}));
}

TEST_F(BeamElement, HingeCodesReachTheEndStations)
{
  TestBeam beam;
  // The outer stations are 0.0005 off the exact ends and still count as end stations. The bits
  // above the low seven are set to show that they survive.
  beam.setUserDefinedSections({station(0.0005, 0x180 | 0x7f), station(0.5, 1), station(1.0005, 0x100)});
  // The seven flags become bits from the lowest up: the first, third and seventh give 1 + 4 + 64 =
  // 69.
  beam.setStartHinge(true, false, true, false, false, false, true);
  EXPECT_EQ(beam.getStartHinge(), 69);
  // The low seven bits 0x7f are replaced by 69 while 0x180 stays. At the other end 0x100 becomes
  // 0x102 in the same way, and the middle station keeps its 1.
  EXPECT_EQ(beam.getUserDefinedSections()[0].itp2(), 0x180 | 69);
  beam.setEndHinge(false, true, false, false, false, false, false);
  EXPECT_EQ(beam.getEndHinge(), 2);
  EXPECT_EQ(beam.getUserDefinedSections()[2].itp2(), 0x102);
  EXPECT_EQ(beam.getUserDefinedSections()[1].itp2(), 1);

  // Ratios 0.002 and 0.99 are too far from the ends, so both stations keep their 8 when the hinge
  // codes change to 5.
  beam.setUserDefinedSections({station(0.002, 8), station(0.99, 8)});
  beam.setStartHinge(5);
  beam.setEndHinge(5);
  EXPECT_EQ(beam.getUserDefinedSections()[0].itp2(), 8);
  EXPECT_EQ(beam.getUserDefinedSections()[1].itp2(), 8);

  // While undo runs the code stays, and the station still follows it.
  beam.setUserDefinedSections({station(0.0, 0)});
  UndoRunning undo;
  beam.setStartHinge(1);
  // The code is still the 5 set above and the new 1 is refused. The station had 0 and now carries
  // that 5.
  EXPECT_EQ(beam.getStartHinge(), 5);
  EXPECT_EQ(beam.getUserDefinedSections()[0].itp2(), 5);
}

// A code holds the law times 65536 plus the hinge part. Setting a law takes out a positive one
// first: 5 + 7 * 65536 with law 2 becomes 5 + 2 * 65536, not a sum of both laws.
TEST_F(BeamElement, WorkLawsReplaceAPositiveLaw)
{
  struct Case {
    Adesk::Int32 code;
    Adesk::Int32 law;
    Adesk::Int32 result;
  };
  // INT32_MAX is 65535 + 32767 * 65536, so setting law 32767 leaves it unchanged. The expected
  // value for law 40000 is computed unsigned, because the signed product would overflow, which is
  // undefined.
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
    // The law is read by a division that truncates towards zero. Code -5 with law 3 is stored as
    // 196603, which reads back as 2.
    EXPECT_EQ(beam.getStartWorklaw(), static_cast<Adesk::Int32>(c.result / 65536));
  }
}

TEST_F(BeamElement, SettersChangeNothingWhileUndoRuns)
{
  TestBeam beam;
  // The guard lives to the end of the test, so the setters and the checks below all run under
  // undo. Each value passed differs from that of a new beam, so one that got through would show.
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
  // A truss is refused before anything is copied: the bedding index and the cross section still
  // have the values of a new beam.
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
  // The coordinate system flag is copied while the show-sections flag is not, although the source
  // has both switched on.
  EXPECT_TRUE(target.showCoordinateSystem());
  EXPECT_FALSE(target.showSections());
  EXPECT_TRUE(target.getUserDefinedSections().empty());

  // The count of generated stations goes with the copy: both records are
  // the same.
  plat::MemoryDwgFiler filer;
  BeamRecord r;
  r.version = 3;
  // The stations are left out of the record because copying does not take them over, and they
  // would make the two results differ.
  r.stations = {};
  writeRecord(r, filer);
  TestBeam read;
  ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
  TestBeam again;
  again.copyPropertiesFrom(read, 0);
  plat::MemoryDwgFiler first, second;
  read.dwgOutFields(&first);
  again.dwgOutFields(&second);
  // Comparing the written bytes also covers values that this test does not read through a getter.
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
  // The record is written out field by field below because writeRecord puts null ids for both
  // nodes into a version 1 record.
  BeamRecord r;
  r.version = 1;
  r.beddingAndAxis = -1;
  r.stations = {station(0.0, 0, 1), station(1.0, 0, 2)};
  TestBeam probe;
  probe.AcDbEntity::dwgOutFields(&filer);
  filer.writeUInt16(1);
  filer.writeInt32(12);
  filer.writeInt16(3);
  // The combined bedding and axis value -1 comes out as the excentric axis in the long text.
  filer.writeInt16(-1);
  filer.writeHardPointerId(AcDbHardPointerId(startId));
  filer.writeHardPointerId(AcDbHardPointerId(endId));
  filer.writeInt16(0);
  // The count matches the two stations that follow. Their profile indices 1 and 2 become the cross
  // sections 1-2 in both texts.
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
  // The third argument asks for the short form, which puts the number, nodes and cross sections on
  // one line and leaves out the group and the axis.
  krv::ElementInfoContext briefContext(brief, nullptr, true);
  beam.appendElementInfo(briefContext);
  EXPECT_EQ(brief.str(), L"FE Beam 12 (3-4) CS 1-2\n");

  std::wostringstream full;
  // No drawing facade is passed, and the long text is complete without one.
  krv::ElementInfoContext fullContext(full);
  beam.appendElementInfo(fullContext);
  EXPECT_EQ(full.str(), L"FE Beam 12\n  Group: 3\n  Nodes: 3 - 4\n  Cross Section: 1-2\n  Beam Axis: Excentric\n");

  // Without nodes the numbers are 0; a mode beyond 1 is a pile.
  TestBeam loose(7);
  // The value 9 has no enumerator of its own and is cast in to reach the branch for modes beyond
  // the named ones.
  loose.setAxisMode(static_cast<KRV_CBeam::AxisMode>(9));
  std::wostringstream text;
  krv::ElementInfoContext context(text);
  loose.appendElementInfo(context);
  EXPECT_EQ(text.str(), L"FE Beam 7\n  Group: 0\n  Nodes: 0 - 0\n  Cross Section: 1-1\n  Beam Axis: Pile\n");
}

}  // namespace
