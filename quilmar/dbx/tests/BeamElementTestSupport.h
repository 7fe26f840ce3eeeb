#pragma once
// Beams for the beam element's tests: a beam with its protected parts
// reachable, stations, a record written field by field in any version, and
// the fixture that clears the messages of older records.
#include "BeamTestSupport.h"

#include "ElementBaseTestSupport.h"

#include "ap/messagesink.h"

namespace beamtest {

// A beam whose number a record gave it, its line record and split reachable.
struct TestBeam : KRV_CBeam {
  TestBeam() = default;
  explicit TestBeam(Adesk::UInt32 number) { takeFiledNumber(number, false); }
  using KRV_CBeam::onHasBeenSplit;
  using KRV_CQuilmarLinear::linearDwgOut;
};

class NumberedNode : public KRV_CWzqNode {
public:
  explicit NumberedNode(Adesk::UInt32 number) { m_number = number; }
};

inline KRV_CBeamSection station(double ratio, Adesk::Int32 hinge = 0, Adesk::Int32 profile = 0, Adesk::Int32 index = 0)
{
  KRV_CBeamSection s;
  s.setRatio(ratio);
  s.setItp2(hinge);
  s.setProfileIndex(profile);
  s.setIndex(index);
  return s;
}

inline std::vector<double> ratios(const KRV_CBeam::Sections& sections)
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

inline void writeRecord(const BeamRecord& r, plat::MemoryDwgFiler& filer)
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

}  // namespace beamtest
