// The truss and cable loads: their defaults, the strain units of their
// oldest records, the element kind every record reads back with, refusals
// of newer and foreign records, and their drawing in their own colours
// behind their own switches.
#include "LoadKindsTestSupport.h"

namespace {

// Puts the truss load and the cable load through the same checks, because they share their
// defaults, their record layout and the element type they report. write builds a DWG record by
// hand, which lets a test choose version and load type; the DXF test instead edits the items of a
// record the load wrote itself. loadOn places a load on a ten-unit element in the drawing for the
// display test. Extension and display switches are set inside the tests that need them.
class RodLoad : public LoadKindsDbTest {
protected:
  // The common part of a load on a beam (category 6), then the version and
  // the reserved byte.
  static void write(plat::MemoryDwgFiler& filer, Adesk::UInt16 version, int loadType)
  {
    // The record files the beam kind on purpose: both classes must report truss after reading it.
    // The values 5000 and 3000 divide by 1000 without rounding trouble, which suits the strain
    // conversion.
    writeCommon(filer, KRV_CQuilmarLoad::kBeam, loadType, 5000.0, 3000.0);
    filer.writeUInt16(version);
    writeReservedChunk(filer);
    filer.rewind();
  }

  // Start and length are fractions of the element. On ten units, 0.5 and 0.2 cover x from 5 to 7.
  template <class Load, class Element>
  AcDbObjectId loadOn(double startParam, double loadLength)
  {
    auto* load = new Load();
    load->setStartParam(startParam);
    load->setLoadLength(loadLength);
    return addLoad(load, addLinear<Element>(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
  }
};

template <class Load>
void expectNewRodLoad()
{
  Load load;
  EXPECT_EQ(load.getElementType(), KRV_CQuilmarLoad::kTruss);
  EXPECT_EQ(load.getLoadTypeCategory(), 3);
  EXPECT_EQ(load.loadType(), 10);
  EXPECT_EQ(load.getDistribution(), KRV_CQuilmarLoad::kLineLoad);
  EXPECT_DOUBLE_EQ(load.startParam(), 0.0);
  EXPECT_DOUBLE_EQ(load.loadLength(), 1.0);
  // The load is in no drawing, so there is no structural system to take a colour from and yellow
  // is the fallback. Both sides go through Settings::from to be compared in the same form.
  krv::UseSystem none(&load);
  EXPECT_EQ(krv::settings::Settings::from(load.get_vis_color(none)),
            krv::settings::Settings::from(krv::Colours::Yellow));
}

TEST_F(RodLoad, NewLoadsAreLineLoadsOnTheWholeElement)
{
  expectNewRodLoad<KRV_CQuilmarTrussLoad>();
  expectNewRodLoad<KRV_CQuilmarCableLoad>();
}

TEST_F(RodLoad, DwgRecordsOfEveryVersion)
{
  // Each row reads the same filed 5000 and 3000. Type 37 is divided by 1000 in versions 1 and 2,
  // giving 5 and 3; type 38 is left alone in version 2, and version 3 files type 37 in the current
  // unit already.
  struct Row {
    Adesk::UInt16 version;
    int loadType;
    double start, end;
  } rows[] = {
      {1, 37, 5, 3},
      {2, 37, 5, 3},
      {2, 38, 5000, 3000},
      {3, 37, 5000, 3000},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.version << " " << row.loadType);
    for (bool truss : {true, false}) {
      // A fresh filer for each load, since reading moves the position in it.
      plat::MemoryDwgFiler filer;
      write(filer, row.version, row.loadType);
      KRV_CQuilmarTrussLoad trussLoad;
      KRV_CQuilmarCableLoad cableLoad;
      // The cast gives both branches the common base type; without it the conditional has two
      // unrelated classes and does not compile.
      KRV_CQuilmarLoad& load = truss ? static_cast<KRV_CQuilmarLoad&>(trussLoad) : cableLoad;
      ASSERT_EQ(load.dwgInFields(&filer), Acad::eOk);
      EXPECT_DOUBLE_EQ(load.startValue(), row.start);
      EXPECT_DOUBLE_EQ(load.endValue(), row.end);
      EXPECT_EQ(load.getElementType(), KRV_CQuilmarLoad::kTruss);
      EXPECT_EQ(load.getLoadTypeCategory(), 3);
      EXPECT_EQ(load.loadCase(), 4);
    }
  }

  plat::MemoryDwgFiler newer;
  // One above the newest version, 3. The refusal has to be silent, so the message count is taken
  // before the read and compared after it.
  write(newer, 4, 37);
  KRV_CQuilmarTrussLoad refused;
  const std::size_t shown = messagesShown();
  EXPECT_EQ(refused.dwgInFields(&newer), Acad::eMakeMeProxy);
  EXPECT_EQ(messagesShown(), shown);
}

TEST_F(RodLoad, RoundTripsAndAForeignDxfRecord)
{
  KRV_CQuilmarTrussLoad load;
  // Type 37 at the current version must come back unscaled, so 2.0 stays 2.0 in both formats.
  load.setLoadType(37);
  load.setStartValue(2.0);
  load.setEndValue(4.0);
  load.setStartParam(0.25);
  load.setLoadLength(0.5);
  load.setUniformDistribution(false);

  plat::MemoryDwgFiler dwg;
  ASSERT_EQ(load.dwgOutFields(&dwg), Acad::eOk);
  dwg.rewind();
  KRV_CQuilmarTrussLoad fromDwg;
  ASSERT_EQ(fromDwg.dwgInFields(&dwg), Acad::eOk);
  EXPECT_TRUE(fromDwg.arePropertiesIdenticalTo(&load));

  plat::MemoryDxfFiler dxf;
  ASSERT_EQ(load.dxfOutFields(&dxf), Acad::eOk);
  const std::vector<plat::DxfItem> items = dxf.items();
  const std::size_t version = itemAfter(items, L"KRV_CQUILMARTRUSSLOAD");
  // After the class marker come just two items, the version and the reserved chunk. The values are
  // filed ahead of the marker, in the common part.
  ASSERT_EQ(items.size(), version + 2);
  EXPECT_EQ(items[version].code, 90);
  EXPECT_EQ(items[version].value.integer, 3);
  EXPECT_EQ(items[version + 1].code, 310);

  dxf.rewindFiler();
  KRV_CQuilmarTrussLoad fromDxf;
  ASSERT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk);
  EXPECT_TRUE(fromDxf.arePropertiesIdenticalTo(&load));

  // The same items offered to the cable load fail at the truss marker.
  dxf.rewindFiler();
  KRV_CQuilmarCableLoad cable;
  EXPECT_EQ(cable.dxfInFields(&dxf), Acad::eBadDxfSequence);

  // A version 2 DXF record converts its strains, a version 4 one is refused.
  for (int stored : {2, 4}) {
    std::vector<plat::DxfItem> changed = items;
    changed[version] = int32Item(90, stored);
    plat::MemoryDxfFiler other;
    other.setItems(changed);
    KRV_CQuilmarTrussLoad read;
    EXPECT_EQ(read.dxfInFields(&other), stored == 2 ? Acad::eOk : Acad::eMakeMeProxy);
    // Version 2 turns 2.0 into 0.002. The refused version 4 still leaves 2.0, because the common
    // part was read before the version was seen.
    EXPECT_DOUBLE_EQ(read.startValue(), stored == 2 ? 0.002 : 2.0);
  }
}

TEST_F(RodLoad, DrawnInTheirColoursBehindTheirSwitches)
{
  settings().setSize(3, 1.0);
  settings().setColour(53, krv::ColourRGBA(1.0, 0.0, 0.0));
  settings().setColour(54, krv::ColourRGBA(0.0, 0.0, 1.0));
  // The truss load covers 5 units and draws six shafts, one at each unit from 0 to 5, plus the
  // line. The cable load covers 2 units: three shafts plus the line make four.
  const AcDbObjectId truss = loadOn<KRV_CQuilmarTrussLoad, KRV_CQuilmarTruss>(0.0, 0.5);
  const AcDbObjectId cable = loadOn<KRV_CQuilmarCableLoad, KRV_CQuilmarCable>(0.5, 0.2);
  const auto trussDrawn = drawn(truss);
  EXPECT_EQ(lines(trussDrawn).size(), 7u) << "six shafts and the line over their tails";
  for (const auto& entry : trussDrawn) EXPECT_EQ(entry.traits.color.red(), 255);
  const auto cableDrawn = drawn(cable);
  EXPECT_EQ(lines(cableDrawn).size(), 4u);
  for (const auto& entry : cableDrawn) EXPECT_EQ(entry.traits.color.blue(), 255);

  settings().setSwitch(24, 0);
  EXPECT_TRUE(drawn(truss).empty());
  EXPECT_FALSE(drawn(cable).empty());
  // Switch 24 goes back on before 25 goes off, so that each switch is seen to hide its own load
  // and not the other.
  settings().setSwitch(24, 1);
  settings().setSwitch(25, 0);
  EXPECT_FALSE(drawn(truss).empty());
  EXPECT_TRUE(drawn(cable).empty());
}

TEST_F(RodLoad, ClassIdsFromTheExtension)
{
  KRV_CQuilmarTrussLoad truss;
  KRV_CQuilmarCableLoad cable;
  GUID id{};
  EXPECT_EQ(truss.subGetClassID(&id), Acad::eOk);
  EXPECT_EQ(cable.subGetClassID(&id), Acad::eOk);
  // From here the extension's status replaces the eOk given without one, and its list shows which
  // class asked.
  AllLoadsExtension extension;
  EXPECT_EQ(truss.subGetClassID(&id), Acad::eInvalidIndex);
  EXPECT_EQ(cable.subGetClassID(&id), Acad::eInvalidIndex);
  EXPECT_EQ(extension.calls, (std::vector<std::wstring>{L"truss", L"cable"}));
}

}  // namespace
