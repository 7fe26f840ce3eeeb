// The beam load: its defaults, its records of every version with the unit
// conversions and the queue of loads read from the oldest, the refusal of
// newer ones, its DXF record with the common part twice, its property copy,
// and its drawing along or at a point of its beam.
#include "ElementBaseTestSupport.h"
#include "LoadKindsTestSupport.h"
#include <limits>
#include <string>

namespace {

// The pieces of a beam-load record.
struct BeamRecord {
  // The defaults describe a record of the newest version that is read. Values of 5000 and 3000
  // make a conversion easy to see, since a division by 1000 gives 5 and 3.
  Adesk::UInt16 version = 6;
  int loadType = 37;
  double start = 5000.0;
  double end = 3000.0;
  KRV_CQuilmarLoad::Distribution distribution = KRV_CQuilmarLoad::kLineLoad;
  int category = 0;  // that of the element type when 0
};

// Writes beam-load records by hand, in any version, so that the reader can be tested on layouts
// which the current writer no longer produces.
class BeamLoad : public LoadKindsDbTest {
protected:
  // The host's entity part, the version, then the common part with
  // eccentricities (1, 2) and (3, 4) from version 5, or the old layout of
  // element 17 (hidden, load case 4 in version 2, stretch 0.5 from 0.25).
  static void write(plat::MemoryDwgFiler& filer, const BeamRecord& r)
  {
    // The qualified call writes the host's entity part alone, without the fields that the load's
    // own override would add.
    TestLoad probe;
    probe.AcDbEntity::dwgOutFields(&filer);
    filer.writeUInt16(r.version);
    if (r.version >= 3) {
      writeCommon(filer, KRV_CQuilmarLoad::kBeam, r.loadType, r.start, r.end, r.distribution, r.category);
      if (r.version >= 5) {
        filer.writeVector2d(AcGeVector2d(1, 2));
        filer.writeVector2d(AcGeVector2d(3, 4));
      }
    } else {
      // The old layout files the end value ahead of the start value, with the length, load type
      // and start parameter between them. The distribution and category of the record are not
      // written at all, so the reader has to derive them.
      filer.writeInt32(17);
      filer.writeDouble(r.end);
      filer.writeDouble(0.5);
      filer.writeInt32(r.loadType);
      filer.writeDouble(0.25);
      filer.writeDouble(r.start);
      filer.writeBoolean(false);
      if (r.version == 2) filer.writeInt32(4);
    }
    // The reserved chunk and the end marker close the record in every version. The filer is then
    // rewound so that a reader starts at the first item.
    writeReservedChunk(filer);
    filer.writeInt32(40140877);
    filer.rewind();
  }

  // The record read into a beam load of the drawing.
  Acad::ErrorStatus readInto(const AcDbObjectId& id, const BeamRecord& r)
  {
    plat::MemoryDwgFiler filer;
    write(filer, r);
    // The load is one that already lives in the drawing, because the oldest records are queued
    // under its object id and a load outside the drawing has none to queue.
    Opened<KRV_CBeamLoad> load(id, AcDb::kForWrite);
    return load->dwgInFields(&filer);
  }

  AcDbObjectId beamLoad(double startParam, double loadLength, KRV_CQuilmarLoad::Distribution distribution)
  {
    // The beam is made on first use and shared by later loads. It runs from 0 to 10 along x, so a
    // start parameter of 0.3 lies at x = 3.
    if (m_beam.isNull()) m_beam = addLinear<KRV_CBeam>(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    auto* load = new KRV_CBeamLoad();
    load->setStartParam(startParam);
    load->setLoadLength(loadLength);
    load->setDistribution(distribution);
    return addLoad(load, m_beam);
  }

  // Null until a test first asks for a load; every test starts with a fresh fixture and so with no
  // beam.
  AcDbObjectId m_beam;
};

TEST_F(BeamLoad, NewLoadIsALineLoadOverTheWholeBeam)
{
  KRV_CBeamLoad load;
  EXPECT_EQ(load.getElementType(), KRV_CQuilmarLoad::kBeam);
  EXPECT_EQ(load.getLoadTypeCategory(), 6);
  EXPECT_EQ(load.loadType(), 10);
  EXPECT_EQ(load.getDistribution(), KRV_CQuilmarLoad::kLineLoad);
  // The length is a fraction of the beam, so 1.0 covers all of it.
  EXPECT_DOUBLE_EQ(load.loadLength(), 1.0);
  EXPECT_TRUE(load.getUniformDistribution());
  EXPECT_TRUE(load.getStartExcentricity().isEqualTo(AcGeVector2d(0, 0)));
  EXPECT_TRUE(load.getEndExcentricity().isEqualTo(AcGeVector2d(0, 0)));
  {
    // While an undo is running the setters must leave the load alone, so both eccentricities are
    // still zero afterwards.
    UndoRunning undo;
    load.setStartExcentricity(AcGeVector2d(1, 1));
    load.setEndExcentricity(AcGeVector2d(1, 1));
  }
  EXPECT_TRUE(load.getStartExcentricity().isZeroLength());
  EXPECT_TRUE(load.getEndExcentricity().isZeroLength());
}

TEST_F(BeamLoad, OldestRecordsConvertAndQueueTheirElementNumber)
{
  // All rows file a stretch of 0.5. A load type below 1000 turns into a single load of length 0,
  // while 1037 stays a line load and keeps 0.5. Type 37 is divided by 1000 (5000 to 5) and type 48
  // by a million (2e6 to 2); types 10 and 1037 keep their values. The load case is the filed 4 in
  // version 2 and 1 in version 1, which has none.
  struct Row {
    Adesk::UInt16 version;
    int loadType;
    double start, end;
    KRV_CQuilmarLoad::Distribution distribution;
    double loadLength, startValue, endValue;
    int loadCase;
  } rows[] = {
      {1, 37, 5000, 3000, KRV_CQuilmarLoad::kSingleLoad, 0.0, 5, 3, 1},
      {2, 10, 4, 4, KRV_CQuilmarLoad::kSingleLoad, 0.0, 4, 4, 4},
      {2, 1037, 5000, 3000, KRV_CQuilmarLoad::kLineLoad, 0.5, 5000, 3000, 4},
      {1, 48, 2e6, 3e6, KRV_CQuilmarLoad::kSingleLoad, 0.0, 2, 3, 1},
  };
  // Collects the expected queue: the filed element number 17 with the id of each load, in the
  // order of reading.
  std::vector<std::pair<int, AcDbObjectId>> queued;
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.version << " " << row.loadType);
    const AcDbObjectId id = add(new KRV_CBeamLoad());
    BeamRecord record;
    record.version = row.version;
    record.loadType = row.loadType;
    record.start = row.start;
    record.end = row.end;
    ASSERT_EQ(readInto(id, record), Acad::eOk);
    queued.emplace_back(17, id);
    Opened<KRV_CBeamLoad> load(id, AcDb::kForRead);
    EXPECT_EQ(load->getDistribution(), row.distribution);
    EXPECT_DOUBLE_EQ(load->loadLength(), row.loadLength);
    EXPECT_DOUBLE_EQ(load->startValue(), row.startValue);
    EXPECT_DOUBLE_EQ(load->endValue(), row.endValue);
    EXPECT_DOUBLE_EQ(load->startParam(), 0.25);
    EXPECT_EQ(load->loadType(), row.loadType);
    EXPECT_EQ(load->loadCase(), row.loadCase);
    // Equal filed values make the distribution uniform, as in the second row with 4 and 4.
    EXPECT_EQ(load->getUniformDistribution(), row.start == row.end);
    EXPECT_TRUE(load->isVisible()) << "the old flag is not applied";
    // The number 17 goes to the queue and not into the load, which stays without an owner until
    // something resolves the entry.
    EXPECT_EQ(load->elementNumber(), 0);
    EXPECT_TRUE(load->getOwnerElementId().isNull());
    EXPECT_EQ(load->getElementType(), KRV_CQuilmarLoad::kBeam);
    EXPECT_EQ(load->getLoadTypeCategory(), 6);
  }
  const KRV_CBeamLoad::PreVer2Loads& queue = KRV_CBeamLoad::internal_getPreVer2Loads();
  const std::vector<std::pair<int, AcDbObjectId>> inQueue(queue.begin(), queue.end());
  EXPECT_EQ(inQueue, queued);
}

TEST_F(BeamLoad, RecordsOfEveryLaterVersion)
{
  // The filed distribution and the expected one are separate columns because version 5 reads a
  // filed single load as a line load; from version 6 the filed one counts. Version 3 still
  // converts units, 5000 to 5 for type 37 and to 0.005 for type 49, and from version 4 the value
  // stays 5000.
  struct Row {
    Adesk::UInt16 version;
    int loadType;
    KRV_CQuilmarLoad::Distribution filed;
    int category;
    double startValue;
    KRV_CQuilmarLoad::Distribution distribution;
    AcGeVector2d startExcentricity, endExcentricity;
  } rows[] = {
      {3, 37, KRV_CQuilmarLoad::kLineLoad, 0, 5, KRV_CQuilmarLoad::kLineLoad, {0, 0}, {0, 0}},
      {3, 49, KRV_CQuilmarLoad::kLineLoad, 0, 0.005, KRV_CQuilmarLoad::kLineLoad, {0, 0}, {0, 0}},
      {4, 37, KRV_CQuilmarLoad::kLineLoad, 0, 5000, KRV_CQuilmarLoad::kLineLoad, {0, 0}, {0, 0}},
      {5, 37, KRV_CQuilmarLoad::kSingleLoad, 7, 5000, KRV_CQuilmarLoad::kLineLoad, {1, 2}, {3, 4}},
      {6, 37, KRV_CQuilmarLoad::kSingleLoad, 7, 5000, KRV_CQuilmarLoad::kSingleLoad, {1, 2}, {3, 4}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.version << " " << row.loadType);
    BeamRecord record;
    record.version = row.version;
    record.loadType = row.loadType;
    record.distribution = row.filed;
    record.category = row.category;
    plat::MemoryDwgFiler filer;
    write(filer, record);
    KRV_CBeamLoad load;
    // The start eccentricity is set to something no row expects. Versions 3 and 4 hold none, so a
    // result of (0, 0) proves that reading resets it instead of leaving the old value.
    load.setStartExcentricity(AcGeVector2d(9, 9));
    ASSERT_EQ(load.dwgInFields(&filer), Acad::eOk);
    EXPECT_DOUBLE_EQ(load.startValue(), row.startValue);
    EXPECT_EQ(load.getDistribution(), row.distribution);
    // A filed category of 7 does not survive either: the reader gives a beam load its own
    // category, 6.
    EXPECT_EQ(load.getLoadTypeCategory(), 6);
    EXPECT_EQ(load.loadCase(), 4);
    EXPECT_TRUE(load.getStartExcentricity().isEqualTo(row.startExcentricity));
    EXPECT_TRUE(load.getEndExcentricity().isEqualTo(row.endExcentricity));
  }
  // From version 3 on, no load is queued by its element number.
  EXPECT_TRUE(KRV_CBeamLoad::internal_getPreVer2Loads().empty());
}

TEST_F(BeamLoad, NewerRecordRefusedBeforeAnyWarning)
{
  BeamRecord record;
  // One above the newest known version, 6. The start value must still be the default 10 and not
  // the filed 5000, which shows that the refusal comes before the load takes over any value.
  record.version = 7;
  plat::MemoryDwgFiler filer;
  write(filer, record);
  KRV_CBeamLoad load;
  EXPECT_EQ(load.dwgInFields(&filer), Acad::eMakeMeProxy);
  EXPECT_EQ(messagesShown(), 0u);
  EXPECT_DOUBLE_EQ(load.startValue(), 10.0);
}

TEST_F(BeamLoad, DwgAndDxfRoundTrips)
{
  KRV_CBeamLoad load;
  load.setStartExcentricity(AcGeVector2d(0.5, -1));
  load.setEndExcentricity(AcGeVector2d(2, 3));
  // Type 1037 with a single load would be contradictory under the rule of the oldest records. A
  // current record has to return both unchanged.
  load.setLoadType(1037);
  load.setStartValue(7.0);
  load.setLoadCase(5);
  load.setDistribution(KRV_CQuilmarLoad::kSingleLoad);
  // Shared by both formats. The eccentricities are compared one by one in addition to the property
  // comparison, so a swapped pair or coordinate is named directly.
  const auto same = [&](KRV_CBeamLoad& copy) {
    EXPECT_TRUE(copy.getStartExcentricity().isEqualTo(AcGeVector2d(0.5, -1)));
    EXPECT_TRUE(copy.getEndExcentricity().isEqualTo(AcGeVector2d(2, 3)));
    EXPECT_TRUE(copy.arePropertiesIdenticalTo(&load));
    EXPECT_EQ(copy.getElementType(), KRV_CQuilmarLoad::kBeam);
  };

  plat::MemoryDwgFiler dwg;
  ASSERT_EQ(load.dwgOutFields(&dwg), Acad::eOk);
  dwg.rewind();
  KRV_CBeamLoad fromDwg;
  ASSERT_EQ(fromDwg.dwgInFields(&dwg), Acad::eOk);
  same(fromDwg);

  plat::MemoryDxfFiler dxf;
  ASSERT_EQ(load.dxfOutFields(&dxf), Acad::eOk);
  const std::vector<plat::DxfItem> items = dxf.items();
  // The common part, marker and version, the common part again, the four
  // eccentricity components, the reserved byte and the end marker.
  const std::size_t version = itemAfter(items, L"KRV_CBEAMLOAD");
  ASSERT_LT(version, items.size());
  EXPECT_EQ(items[version].code, 90);
  EXPECT_EQ(items[version].value.integer, 6);
  // The second occurrence of the common part's marker must lie behind the beam load's version,
  // which fixes the order of the two copies.
  const std::size_t second = itemAfter(items, L"KRV_CQUILMARLOAD", 2);
  ASSERT_LT(second, items.size());
  EXPECT_GT(second, version);
  const int tail[] = {40, 40, 40, 40, 310, 90};
  // Checked first because the subtraction below is unsigned and would wrap on a short record.
  ASSERT_GT(items.size(), std::size(tail));
  const std::size_t first = items.size() - std::size(tail);
  for (std::size_t i = 0; i < std::size(tail); ++i) EXPECT_EQ(items[first + i].code, tail[i]) << i;
  // The coordinates are filed start x, start y, end x, end y, so the fourth is the 3 of (2, 3).
  EXPECT_DOUBLE_EQ(items[first + 3].value.coords[0], 3.0);
  EXPECT_EQ(items.back().value.integer, 40140877);

  dxf.rewindFiler();
  KRV_CBeamLoad fromDxf;
  ASSERT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk);
  same(fromDxf);
}

TEST_F(BeamLoad, DxfRecordsOfOldVersionsAndRefusals)
{
  KRV_CBeamLoad load;
  load.setLoadType(10);
  load.setLoadLength(0.5);
  plat::MemoryDxfFiler filer;
  ASSERT_EQ(load.dxfOutFields(&filer), Acad::eOk);
  const std::vector<plat::DxfItem> items = filer.items();
  const std::size_t version = itemAfter(items, L"KRV_CBEAMLOAD");

  // Version 1: the common part, then the old items of element 17 with
  // code 37.
  std::vector<plat::DxfItem> old(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(version));
  old.push_back(int32Item(90, 1));
  // The order is that of the old binary layout: element number, end value, length, load type,
  // start parameter, start value and visibility. Load type 37 here differs from the 10 in the
  // common part, so the conversion to 5 and 3 shows that the old items decide.
  for (const plat::DxfItem& item :
       {plat::makeDxfItem(70, plat::DxfValue::ofInteger(plat::DxfValueType::Int16, 17)),
        plat::makeDxfItem(40, plat::DxfValue::ofReal(3000)), plat::makeDxfItem(40, plat::DxfValue::ofReal(0.75)),
        plat::makeDxfItem(70, plat::DxfValue::ofInteger(plat::DxfValueType::Int16, 37)),
        plat::makeDxfItem(40, plat::DxfValue::ofReal(0.125)), plat::makeDxfItem(40, plat::DxfValue::ofReal(5000)),
        plat::makeDxfItem(290, plat::DxfValue::ofInteger(plat::DxfValueType::Bool, 0))})
    old.push_back(item);
  // The last two items of the current record, the reserved byte and the end marker, close the old
  // one as well.
  old.push_back(items[items.size() - 2]);
  old.push_back(items.back());
  const AcDbObjectId id = add(new KRV_CBeamLoad());
  {
    plat::MemoryDxfFiler oldFiler;
    oldFiler.setItems(old);
    Opened<KRV_CBeamLoad> read(id, AcDb::kForWrite);
    ASSERT_EQ(read->dxfInFields(&oldFiler), Acad::eOk);
    EXPECT_DOUBLE_EQ(read->startValue(), 5.0);
    EXPECT_DOUBLE_EQ(read->endValue(), 3.0);
    EXPECT_DOUBLE_EQ(read->startParam(), 0.125);
    // The binary reader would turn type 37 into a single load of length 0. The DXF reader keeps
    // the filed 0.75 and a line load.
    EXPECT_DOUBLE_EQ(read->loadLength(), 0.75) << "no thousands-digit rule in DXF";
    EXPECT_EQ(read->getDistribution(), KRV_CQuilmarLoad::kLineLoad);
    EXPECT_EQ(read->loadCase(), 1);
    EXPECT_FALSE(read->getUniformDistribution());
  }
  // Reading the oldest version from DXF queues nothing, even though the record names element 17.
  EXPECT_TRUE(KRV_CBeamLoad::internal_getPreVer2Loads().empty());

  std::vector<plat::DxfItem> newer = items;
  newer[version] = int32Item(90, 7);
  plat::MemoryDxfFiler newerFiler;
  newerFiler.setItems(newer);
  KRV_CBeamLoad refused;
  EXPECT_EQ(refused.dxfInFields(&newerFiler), Acad::eMakeMeProxy);
  // The count includes the message from the version 1 record read above, so a total of one means
  // that the refused record added none.
  EXPECT_EQ(messagesShown(), 1u) << "only the warning of the older record";

  std::vector<plat::DxfItem> unmarked = items;
  // The marker stands just before the version item. Without it the reader cannot find its own part
  // and reports a bad sequence instead of guessing.
  unmarked.erase(unmarked.begin() + static_cast<std::ptrdiff_t>(version) - 1);
  plat::MemoryDxfFiler unmarkedFiler;
  unmarkedFiler.setItems(unmarked);
  KRV_CBeamLoad missing;
  EXPECT_EQ(missing.dxfInFields(&unmarkedFiler), Acad::eBadDxfSequence);

  // An eccentricity coordinate that is not finite refuses the record, as
  // the binary reader refuses such a vector.
  for (std::size_t k = 0; k < 4; ++k) {
    for (const double bad : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
      SCOPED_TRACE(std::to_string(k) + " " + std::to_string(bad));
      std::vector<plat::DxfItem> wrong = items;
      // The four coordinates start six items before the end, ahead of the reserved byte and the
      // end marker. Every coordinate is tried with infinity and with NaN, since a check by
      // comparison alone can let NaN through.
      plat::DxfItem& coordinate = wrong[items.size() - 6 + k];
      ASSERT_EQ(coordinate.code, 40);
      coordinate = plat::makeDxfItem(40, plat::DxfValue::ofReal(bad));
      plat::MemoryDxfFiler wrongFiler;
      wrongFiler.setItems(wrong);
      KRV_CBeamLoad notFinite;
      EXPECT_EQ(notFinite.dxfInFields(&wrongFiler), Acad::eDxfReadFailed);
    }
  }
}

TEST_F(BeamLoad, CopiesTheEccentricitiesOnlyFromBeamLoads)
{
  KRV_CBeamLoad source;
  source.setStartExcentricity(AcGeVector2d(1, 0));
  source.setEndExcentricity(AcGeVector2d(0, 1));
  source.setStartValue(4.0);
  // This load has the element type of a beam load but not its class. Its common values are copied,
  // 6 for the start value, while the target keeps its eccentricity of (5, 5), so the class of the
  // source decides.
  TestLoad other(KRV_CQuilmarLoad::kBeam);
  other.setStartValue(6.0);

  KRV_CBeamLoad target;
  target.setStartExcentricity(AcGeVector2d(5, 5));
  target.copyPropertiesFrom(other);
  EXPECT_DOUBLE_EQ(target.startValue(), 6.0);
  EXPECT_TRUE(target.getStartExcentricity().isEqualTo(AcGeVector2d(5, 5)));
  target.copyPropertiesFrom(source);
  EXPECT_DOUBLE_EQ(target.startValue(), 4.0);
  EXPECT_TRUE(target.getStartExcentricity().isEqualTo(AcGeVector2d(1, 0)));
  EXPECT_TRUE(target.getEndExcentricity().isEqualTo(AcGeVector2d(0, 1)));
}

TEST_F(BeamLoad, DrawnAlongTheBeamOrAtItsStartParameterInColourFiftyTwo)
{
  settings().setSize(3, 1.0);
  settings().setColour(52, krv::ColourRGBA(1.0, 0.5, 0.0));
  // The stretch starts at x = 2 and is 3 long, from the fractions 0.2 and 0.3 of a beam of length
  // 10.
  const auto line = drawn(beamLoad(0.2, 0.3, KRV_CQuilmarLoad::kLineLoad));
  EXPECT_EQ(lines(line).size(), 5u) << "four shafts and the line over their tails";
  for (const auto& entry : line) {
    EXPECT_EQ(entry.traits.color.red(), 255);
    // The green share of 0.5 becomes 127 because 127.5 is cut off, not rounded up.
    EXPECT_EQ(entry.traits.color.green(), 127);
  }

  // A single load ignores its length of 0.5: one arrow is drawn, with its first point at 0.3 of
  // the beam, x = 3.
  const AcDbObjectId single = beamLoad(0.3, 0.5, KRV_CQuilmarLoad::kSingleLoad);
  const auto arrow = lines(drawn(single));
  ASSERT_EQ(arrow.size(), 1u);
  EXPECT_TRUE(arrow[0].points[0].isEqualTo(AcGePoint3d(3, 0, 0)));

  // The same load that was drawn above must vanish when the switch is off, so the setting is read
  // at drawing time.
  settings().setSwitch(23, 0);
  EXPECT_TRUE(drawn(single).empty());

  // A load on no beam has no system to take the colour from, so it falls back to blue instead of
  // colour 52.
  KRV_CBeamLoad free;
  krv::UseSystem none(&free);
  EXPECT_EQ(krv::settings::Settings::from(free.get_vis_color(none)),
            krv::settings::Settings::from(krv::Colours::Blue));
}

TEST_F(BeamLoad, ClassIdFromTheExtension)
{
  KRV_CBeamLoad load;
  GUID id{};
  EXPECT_EQ(load.subGetClassID(&id), Acad::eOk);
  EXPECT_EQ(id.Data1, 0u);
  // The class id is looked up through the extension that exists at the time of the call. Before
  // this line the call succeeds without one; from here on its result is the extension's. The
  // single recorded call shows that it was asked once, with the kind "beam".
  AllLoadsExtension extension;
  EXPECT_EQ(load.subGetClassID(&id), Acad::eInvalidIndex);
  EXPECT_EQ(extension.calls, std::vector<std::wstring>{L"beam"});
}

}  // namespace
