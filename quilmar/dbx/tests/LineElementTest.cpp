// The line elements the continuous beam cuts: truss and cable (twins), the
// beam with its stations, and their DWG records.
#include "BeamTestSupport.h"

#include "ElementBaseTestSupport.h"

#include "win/codepage.h"

namespace {

class LineElement : public BeamDbTest {};

// Writes a line element's own record part, for hand-made records.
template <class T>
struct LinearFiler : T {
  using KRV_CQuilmarLinear::linearDwgOut;
};

template <class T>
void roundTrip(const T& source, T& target)
{
  plat::MemoryDwgFiler filer;
  ASSERT_EQ(source.dwgOutFields(&filer), Acad::eOk);
  filer.rewind();
  ASSERT_EQ(target.dwgInFields(&filer), Acad::eOk);
  EXPECT_EQ(filer.stream().position(), filer.stream().itemCount());
}

template <class T>
void checkRodElement()
{
  SCOPED_TRACE(plat::toUtf8(T::desc()->name()));
  T fresh;
  EXPECT_EQ(fresh.getCrossSectionIndex(), 1u);
  EXPECT_EQ(fresh.getPrestressForce(), 0.0);

  T source;
  source.setCrossSectionIndex(70000);
  source.setPrestressForce(2.5);
  source.setGroupNumber(4);
  T read;
  roundTrip(source, read);
  EXPECT_EQ(read.getCrossSectionIndex(), 70000u);
  EXPECT_EQ(read.getPrestressForce(), 2.5);
  EXPECT_EQ(read.getGroupNumber(), 4);

  // A version-0 record keeps both values; version 2 is refused at once.
  for (Adesk::UInt16 version : {0, 2}) {
    SCOPED_TRACE(version);
    LinearFiler<T> probe;
    plat::MemoryDwgFiler filer;
    ASSERT_EQ(probe.linearDwgOut(&filer), Acad::eOk);
    filer.writeUInt16(version);
    if (version == 2) {
      filer.writeUInt32(9);
      filer.writeDouble(9.0);
    }
    char byte = 0;
    KRV_CBinaryChunk<char> chunk(&byte);
    chunk.dwgOutFields(&filer);
    filer.rewind();
    T target;
    target.setCrossSectionIndex(5);
    target.setPrestressForce(1.5);
    const std::size_t versionItem = filer.stream().itemCount() - (version == 2 ? 4 : 2);
    EXPECT_EQ(target.dwgInFields(&filer), version == 2 ? Acad::eMakeMeProxy : Acad::eOk);
    EXPECT_EQ(filer.stream().position(), version == 2 ? versionItem + 1 : filer.stream().itemCount());
    EXPECT_EQ(target.getCrossSectionIndex(), 5u);
    EXPECT_EQ(target.getPrestressForce(), 1.5);
  }

  UndoRunning undo;
  source.setCrossSectionIndex(3);
  source.setPrestressForce(7.0);
  EXPECT_EQ(source.getCrossSectionIndex(), 70000u);
  EXPECT_EQ(source.getPrestressForce(), 2.5);
}

TEST_F(LineElement, TrussAndCableFileTheirSectionAndPrestress)
{
  checkRodElement<KRV_CQuilmarTruss>();
  checkRodElement<KRV_CQuilmarCable>();
}

// A beam record field by field, with one station.
struct BeamRecord {
  Adesk::UInt16 version = 4;
  Adesk::Int32 packedHinge = 3 * 65536 + 69;
};

void writeBeam(const BeamRecord& r, plat::MemoryDwgFiler& filer)
{
  LinearFiler<KRV_CBeam> probe;
  probe.AcDbEntity::dwgOutFields(&filer);
  filer.writeUInt16(r.version);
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
    filer.writeUInt32(1);
    filer.writeInt32(5);
    filer.writeInt32(r.packedHinge);
    filer.writeInt32(3);
    filer.writeInt32(-4);
    filer.writeDouble(0.25);
  }
  char byte = 0;
  KRV_CBinaryChunk<char> chunk(&byte);
  chunk.dwgOutFields(&filer);
  filer.writeInt32(KRV_CBeam::kMagic);
  filer.rewind();
}

TEST_F(LineElement, BeamRecordKeepsItsValuesAndStations)
{
  KRV_CBeam fresh;
  EXPECT_EQ(fresh.getStartCrossSection(), 1u);
  EXPECT_EQ(fresh.getEndCrossSection(), 1u);
  EXPECT_TRUE(fresh.getAutoGenerateSections());
  EXPECT_FALSE(fresh.showSections());
  EXPECT_EQ(fresh.getAxisMode(), KRV_CBeam::kCentred);

  struct Case {
    const char* name;
    BeamRecord record;
    Adesk::Int32 law;
    Adesk::Int32 hinge;
  };
  const std::vector<Case> cases = {
      {"hinge 69, law 3", {4, 3 * 65536 + 69}, 3, 69},
      {"negative word", {4, -2 * 65536 + 5}, -1, -65536 + 5},
      {"version 3", {3, 69}, 0, 69},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    plat::MemoryDwgFiler filer;
    writeBeam(c.record, filer);
    KRV_CBeam beam;
    ASSERT_EQ(beam.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(filer.stream().position(), filer.stream().itemCount());
    EXPECT_EQ(beam.getBeddingProfileIndex(), 2);
    EXPECT_EQ(beam.numberStructEdge(), 6);
    EXPECT_EQ(beam.getStartHinge(), 33);
    EXPECT_EQ(beam.getEndHinge(), 44);
    EXPECT_EQ(beam.getStartCrossSection(), 7u);
    EXPECT_EQ(beam.getEndCrossSection(), 8u);
    EXPECT_EQ(beam.getAxisMode(), KRV_CBeam::kExcentric);
    EXPECT_EQ(beam.showSections(), c.record.version >= 4);
    EXPECT_FALSE(beam.getAutoGenerateSections());
    ASSERT_EQ(beam.getUserDefinedSections().size(), 1u);
    const KRV_CBeamSection& s = beam.getUserDefinedSections()[0];
    EXPECT_EQ(s.index(), 5);
    EXPECT_EQ(s.springWorkLaw(), c.law);
    EXPECT_EQ(s.itp2(), c.hinge);
    EXPECT_EQ(s.ityp(), 3);
    EXPECT_EQ(s.profileIndex(), -4);
    EXPECT_EQ(s.ratio(), 0.25);

    // Written again, the record reads back the same.
    KRV_CBeam again;
    roundTrip(beam, again);
    ASSERT_EQ(again.getUserDefinedSections().size(), 1u);
    EXPECT_EQ(again.getUserDefinedSections()[0].springWorkLaw(), c.law);
    EXPECT_EQ(again.getUserDefinedSections()[0].itp2(), c.hinge);
    EXPECT_EQ(again.getEndHinge(), 44);
  }

  plat::MemoryDwgFiler filer;
  writeBeam({5, 0}, filer);
  KRV_CBeam newer;
  EXPECT_EQ(newer.dwgInFields(&filer), Acad::eMakeMeProxy);
}

}  // namespace
