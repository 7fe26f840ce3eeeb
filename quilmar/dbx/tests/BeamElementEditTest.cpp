// The beam on its nodes: reversing with its stations, the split piece, its
// DXF record, its drawing colour and its protocol extension.
#include "BeamElementTestSupport.h"
#include "LineExtensionDouble.h"

#include "filer/memorydxffiler.h"
#include "gi/girecorder.h"

namespace {

using namespace beamtest;

// A station with the index and work law given.
KRV_CBeamSection numbered(double ratio, Adesk::Int32 index, Adesk::Int32 law = 0)
{
  // The zeros stand for the hinge code and the profile index, which station takes before the
  // index. The work law has its own setter, since station has no argument for it.
  KRV_CBeamSection s = station(ratio, 0, 0, index);
  s.setSpringWorkLaw(law);
  return s;
}

// Two nodes 10 apart on the x axis serve as the ends of the beams here. The fixture keeps their
// ids and not open objects, so a test can compare them with what a beam reports.
class BeamOnNodes : public BeamDbTest {
protected:
  void SetUp() override
  {
    BeamDbTest::SetUp();
    start = addNode(AcGePoint3d(0, 0, 0));
    end = addNode(AcGePoint3d(10, 0, 0));
  }

  // A beam from start to end on the structural system's layer.
  AcDbObjectId addBeam(KRV_CBeam* beam = new TestBeam())
  {
    // The default argument is evaluated anew on each call, so every call without one adds a fresh
    // TestBeam. The split test depends on that type when it casts the opened beam.
    beam->setDatabaseDefaults(db);
    beam->setLayer(kLayer);
    const AcDbObjectId id = append(beam);
    Opened<KRV_CBeam> open(id, AcDb::kForWrite);
    EXPECT_EQ(open->setStartNode(start, true), Acad::eOk);
    EXPECT_EQ(open->setEndNode(end, true), Acad::eOk);
    return id;
  }

  AcDbObjectId start;
  AcDbObjectId end;
};

// Turning swaps the end nodes and maps each ratio r to 1 - r, with the list reversed to stay
// sorted: 0.0, 0.7, 1.0 becomes 0.0, 0.3, 1.0.
TEST_F(BeamOnNodes, TurnAroundReversesTheStationsWithTheLine)
{
  const AcDbObjectId id = addBeam();
  Opened<KRV_CBeam> beam(id, AcDb::kForWrite);
  beam->setUserDefinedSections({station(0.7), station(0.0), numbered(1.0, 9)});
  beam->setStartCrossSection(3);
  beam->setStartHinge(5);
  {
    // Undo restores the beam through its record: nothing turns.
    UndoRunning undo;
    // The call answers eOk although nothing changes, so a caller cannot tell from the status
    // whether the beam was turned.
    EXPECT_EQ(beam->turnAround(), Acad::eOk);
    EXPECT_EQ(beam->getStartNodeId(), start);
    EXPECT_EQ(ratios(beam->getUserDefinedSections()), std::vector<double>({0.0, 0.7, 1.0}));
  }
  EXPECT_EQ(beam->turnAround(), Acad::eOk);
  EXPECT_EQ(beam->getStartNodeId(), end);
  EXPECT_EQ(beam->getStartPoint(), AcGePoint3d(10, 0, 0));
  const std::vector<double> r = ratios(beam->getUserDefinedSections());
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0], 0.0);
  // 1 - 0.7 is not exactly the double 0.3, hence the tolerance. The end ratios 0 and 1 are exact
  // and are compared as such.
  EXPECT_NEAR(r[1], 0.3, 1e-12);
  EXPECT_EQ(r[2], 1.0);
  // The station with index 9 was at the end and now comes first, so whole stations move and not
  // just their ratios.
  EXPECT_EQ(beam->getUserDefinedSections()[0].index(), 9);
  // The start cross section and start hinge keep their values. They belong to the start of the
  // beam, whichever node that is, and are not exchanged with those of the end.
  EXPECT_EQ(beam->getStartCrossSection(), 3u);
  EXPECT_EQ(beam->getStartHinge(), 5);

  // Without a structural system the line stays and so do the stations.
  TestBeam loose;
  loose.setUserDefinedSections({station(0.25)});
  // The status tells that the line could not be turned. The station must stay at 0.25, since 0.75
  // would no longer match the unturned line.
  EXPECT_EQ(loose.turnAround(), Acad::eInvalidInput);
  EXPECT_EQ(ratios(loose.getUserDefinedSections()), std::vector<double>({0.25}));
}

TEST_F(BeamOnNodes, SplitPieceTakesTheSourceBeamsPropertiesNotItsStations)
{
  const AcDbObjectId sourceId = addBeam();
  {
    Opened<KRV_CBeam> source(sourceId, AcDb::kForWrite);
    // The values set here differ from those of a new beam, so each check on the piece shows
    // whether the value was taken over.
    source->setUserDefinedSections({station(0.5)});
    source->setStartCrossSection(7);
    source->setEndHinge(44);
    source->setAxisMode(KRV_CBeam::kExcentric);
    source->showSections(true);
  }
  const AcDbObjectId pieceId = addBeam();
  {
    Opened<KRV_CBeam> open(pieceId, AcDb::kForWrite);
    // The cast holds because addBeam made a TestBeam, and it is needed because onHasBeenSplit is
    // made reachable there.
    TestBeam* piece = static_cast<TestBeam*>(&*open);
    EXPECT_EQ(piece->onHasBeenSplit(sourceId, AcGePoint3d(5, 0, 0)), Acad::eOk);
    EXPECT_EQ(piece->getStartCrossSection(), 7u);
    EXPECT_EQ(piece->getEndHinge(), 44);
    EXPECT_EQ(piece->getAxisMode(), KRV_CBeam::kExcentric);
    // Neither the show-sections flag nor the stations come over, although the source has both.
    EXPECT_FALSE(piece->showSections());
    EXPECT_TRUE(piece->getUserDefinedSections().empty());
  }
  {
    Opened<KRV_CBeam> source(sourceId, AcDb::kForRead);
    EXPECT_EQ(ratios(source->getUserDefinedSections()), std::vector<double>({0.5}));
  }

  // A source that is no beam.
  auto* truss = new KRV_CQuilmarTruss();
  truss->setDatabaseDefaults(db);
  truss->setLayer(kLayer);
  const AcDbObjectId trussId = append(truss);
  Opened<KRV_CBeam> open(pieceId, AcDb::kForWrite);
  TestBeam* piece = static_cast<TestBeam*>(&*open);
  EXPECT_EQ(piece->onHasBeenSplit(trussId, AcGePoint3d(5, 0, 0)), Acad::eOk);
  // A source of the wrong type raises a message but still gives eOk. The piece keeps the 7 it took
  // from the real beam before.
  EXPECT_EQ(raised(L"origElem"), 1);
  EXPECT_EQ(piece->getStartCrossSection(), 7u);
}

// DXF keeps the stations (without work laws), the generation settings and
// the show-sections flag; the other beam values keep what they had.
TEST_F(BeamOnNodes, DxfRecordKeepsStationsAndGenerationSettings)
{
  TestBeam source;
  source.setUserDefinedSections({numbered(0.0, 1, 3), numbered(0.5, 2, 3)});
  source.setAutoGenerateSections(false);
  source.showSections(true);
  source.setStartCrossSection(7);
  source.setBeddingProfileIndex(2);
  source.setAxisMode(KRV_CBeam::kPile);
  plat::MemoryDxfFiler filer;
  ASSERT_EQ(source.dxfOutFields(&filer), Acad::eOk);
  ASSERT_FALSE(filer.items().empty());
  // The record closes with this integer. The reader has to consume it as well, which the
  // comparison of position and count below proves.
  EXPECT_EQ(filer.items().back().code, 90);
  EXPECT_EQ(filer.items().back().value.integer, 40130877);

  filer.rewindFiler();
  TestBeam read;
  // The station at 0.9 has to disappear: the stations read replace the list and are not added to
  // it.
  read.setUserDefinedSections({station(0.9)});
  ASSERT_EQ(read.dxfInFields(&filer), Acad::eOk);
  EXPECT_EQ(filer.position(), filer.count());
  ASSERT_EQ(ratios(read.getUserDefinedSections()), std::vector<double>({0.0, 0.5}));
  EXPECT_EQ(read.getUserDefinedSections()[1].index(), 2);
  EXPECT_EQ(read.getUserDefinedSections()[1].springWorkLaw(), 0);
  EXPECT_FALSE(read.getAutoGenerateSections());
  EXPECT_TRUE(read.showSections());
  // The source had 7, 2 and kPile here. The reading beam still shows 1, 0 and kCentred, the values
  // of a new beam, because the record does not bring these.
  EXPECT_EQ(read.getStartCrossSection(), 1u);
  EXPECT_EQ(read.getBeddingProfileIndex(), 0);
  EXPECT_EQ(read.getAxisMode(), KRV_CBeam::kCentred);

  // No marker: 52; a newer version: 301 with the stations kept.
  std::vector<plat::DxfItem> items = filer.items();
  // The marker's string alone is changed, so the refusal comes from the missing marker and not
  // from a damaged record.
  for (plat::DxfItem& item : items)
    if (item.code == 100 && item.value.string == L"KRV_CBEAM") item.value = plat::DxfValue::ofString(L"Other");
  plat::MemoryDxfFiler unmarked;
  unmarked.setItems(items);
  EXPECT_EQ(read.dxfInFields(&unmarked), Acad::eBadDxfSequence);
  items = filer.items();
  // The version is the item right after the marker. The bound k + 1 < size keeps items[k + 1]
  // inside the list, also when the list is empty.
  for (std::size_t k = 0; k + 1 < items.size(); ++k)
    if (items[k].code == 100 && items[k].value.string == L"KRV_CBEAM") items[k + 1].value.integer = 5;
  plat::MemoryDxfFiler newer;
  newer.setItems(items);
  EXPECT_EQ(read.dxfInFields(&newer), Acad::eMakeMeProxy);
  // The two stations from the first reading have survived both refused records.
  EXPECT_EQ(read.getUserDefinedSections().size(), 2u);
}

// The oldest DXF layout, completed like the DWG one.
TEST_F(BeamOnNodes, VersionOneDxfRecordIsCompleted)
{
  // Versions 0 and 1 share one layout in DXF, so the same fields and the same expectations serve
  // both.
  for (Adesk::Int32 version : {0, 1}) {
    SCOPED_TRACE(version);
    plat::MemoryDxfFiler filer;
    TestBeam probe;
    // The entity part is written alone and the older fields follow by hand, because the beam's own
    // dxfOutFields would write the current layout.
    probe.AcDbEntity::dxfOutFields(&filer);
    filer.writeItem(AcDb::kDxfSubclass, L"KRV_CBEAM");
    filer.writeInt32(AcDb::kDxfInt32, version);
    // 70000 does not fit into 16 bits, so a reader that narrowed the beam number would be noticed.
    filer.writeUInt32(AcDb::kDxfInt32, 70000);
    filer.writeInt16(AcDb::kDxfInt16, 3);
    // This one value fills two properties: 7 comes back as bedding profile 7 and as axis mode
    // kPile.
    filer.writeInt16(AcDb::kDxfInt16, 7);
    filer.writeObjectId(AcDb::kDxfHardPointerId, start);
    filer.writeObjectId(AcDb::kDxfHardPointerId, end);
    filer.writeInt16(AcDb::kDxfInt16, 6);
    // The count has to agree with the two stations written below, or the fields after them would
    // be read out of step.
    filer.writeInt16(AcDb::kDxfInt16, 2);
    KRV_CBeamSection first = station(0.0), last = station(1.0);
    // This layout has no hinge or cross section fields of its own. The beam takes them from its
    // outer stations: 69 and 4 at the start, 66 and 5 at the end.
    first.setItp2(69);
    first.setProfileIndex(4);
    last.setItp2(66);
    last.setProfileIndex(5);
    first.dxfOutFields(&filer);
    last.dxfOutFields(&filer);
    filer.writeInt16(AcDb::kDxfInt16, 0);
    char byte = 0;
    KRV_CBinaryChunk<char> chunk(&byte);
    chunk.dxfOutFields(&filer);
    filer.writeInt32(AcDb::kDxfInt32, KRV_CBeam::kMagic);
    filer.rewindFiler();

    TestBeam beam;
    ASSERT_EQ(beam.dxfInFields(&filer), Acad::eOk);
    EXPECT_EQ(filer.position(), filer.count());
    EXPECT_EQ(beam.getNumber(), 70000u);
    EXPECT_EQ(beam.getGroupNumber(), 3);
    EXPECT_EQ(beam.getStartNodeId(), start);
    EXPECT_EQ(beam.getEndNodeId(), end);
    EXPECT_EQ(beam.numberStructEdge(), 6);
    EXPECT_EQ(beam.getAxisMode(), KRV_CBeam::kPile);
    EXPECT_EQ(beam.getBeddingProfileIndex(), 7);
    EXPECT_EQ(beam.getStartHinge(), 69);
    EXPECT_EQ(beam.getEndHinge(), 66);
    EXPECT_EQ(beam.getStartCrossSection(), 4u);
    EXPECT_EQ(beam.getEndCrossSection(), 5u);
    // A new beam has generation on. Completing the old record switches it off.
    EXPECT_FALSE(beam.getAutoGenerateSections());
  }
}

// Without an extension the beam draws as a line element in colour 52 of
// its system, each channel clamped; with one, the extension draws.
TEST_F(BeamOnNodes, DrawsInItsColourOrThroughItsExtension)
{
  const AcDbObjectId id = addBeam();
  Opened<KRV_CBeam> beam(id, AcDb::kForRead);
  {
    krv::UseSystem system(&*beam);
    ASSERT_TRUE(system);
    // The channels lie inside, above and below the range 0 to 1. They are drawn as 0.2 * 255 = 51,
    // then 255, then 0.
    system->visSettings().setColour(52, krv::ColourRGBA(0.2, 2.0, -1.0));
  }
  plat::gi::RecorderOptions options;
  options.database = db;
  plat::gi::Recorder recorder(options, {plat::gi::ViewportSpec()});
  // Calling subWorldDraw directly leaves the colour in the traits of the recorder, where it can be
  // read afterwards.
  beam->subWorldDraw(&recorder.worldDraw());
  const AcCmEntityColor colour = recorder.worldDraw().subEntityTraits().trueColor();
  EXPECT_TRUE(colour.isByColor());
  EXPECT_EQ(colour.red(), 51);
  EXPECT_EQ(colour.green(), 255);
  EXPECT_EQ(colour.blue(), 0);
  EXPECT_TRUE(recorder.displayList().empty());
  // The stored 2.0 comes back unchanged: clamping belongs to drawing and not to the settings.
  EXPECT_EQ(beam->getVis_text_color().green, 2.0);

  CLSID classId{};
  // Without an extension the call still gives eOk, and the id, zeroed beforehand, is zero
  // afterwards.
  EXPECT_EQ(beam->subGetClassID(&classId), Acad::eOk);
  EXPECT_EQ(classId.Data1, 0u);

  LineExtensionDouble<KRV_CBeamARX> extension;
  ScopedLineExtension<KRV_CBeam, KRV_CBeamARX> scoped(extension);
  EXPECT_EQ(beam->getProtocolExtension(), &extension);
  EXPECT_TRUE(beam->subWorldDraw(&recorder.worldDraw()));
  beam->subViewportDraw(&recorder.viewportDraw(0));
  EXPECT_EQ(beam->subGetClassID(&classId), Acad::eOk);
  EXPECT_EQ(classId.Data1, 0x1234u);
  // The list proves that each of the three calls reached the extension once and in this order, and
  // that the draw before its installation did not.
  EXPECT_EQ(extension.calls, (std::vector<std::string>{"worldDraw", "viewportDraw", "getClassID"}));
}

TEST_F(BeamOnNodes, LabelSettingsWithoutSystem)
{
  TestBeam loose;
  EXPECT_TRUE(loose.getVis_text_on());
  const krv::ColourRGBA colour = loose.getVis_text_color();
  EXPECT_EQ(colour.blue, 1.0);
  EXPECT_EQ(colour.red, 0.0);
  // Each of the two getters raises its own message about the missing system and then answers with
  // its default: labels on, in blue.
  EXPECT_EQ(raised(L"system"), 2);
}

}  // namespace
