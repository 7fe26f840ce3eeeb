// The carpet area entity: its record in both formats and older versions,
// and the notice a carpet made from a finite-element area gives when it is
// moved without that area.
#include "CarpetTestSupport.h"
#include "OldRecords.h"

#include "KRV_COMBRIX_AreaSpec.h"

#include "db/dbline.h"
#include "dbextents.h"
#include "filer/gedwgio.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "gi/girecorder.h"
#include "win/codepage.h"

#include <memory>

namespace {

// The tests build areas either on the stack, for the filers, or in the drawing through addSpec,
// where handles, saving and database membership matter.
class AreaSpecTest : public CarpetTest {
protected:
  // The record of an area without outline, reinforcement areas or holes,
  // as the given version wrote it.
  static void writeEmptyArea(AcDbDwgFiler& f, int version)
  {
    // The order and type of these writes are the format itself, since the filer is a plain
    // sequence of items. The caller checks that reading ends exactly at the last item, so one
    // write too many or too few here fails the test.
    AcGeDwgIO::outFields(&f, AcGeLine2d());
    for (int k = 0; k < 3; ++k) f.writeHardPointerId(AcDbHardPointerId());
    f.writeUInt32(0);
    for (int k = 0; k < 4; ++k) f.writeDouble(0);
    f.writeUInt32(0);
    f.writeUInt32(0);
    f.writeHardPointerId(AcDbHardPointerId());
    f.writeString(L"C30/37");
    for (int k = 0; k < 8; ++k) f.writeDouble(0);
    // Of the versions tried, 9 and 11 get neither of these two items, 20 gets only the boolean and
    // 51 gets both.
    if (version >= 13) f.writeBoolean(0);
    if (version >= 24) f.writeHardPointerId(AcDbHardPointerId());
  }

  // An area entity in the drawing, linked to a finite-element object (a
  // line stands in for it) when fe is set.
  AcDbObjectId addSpec(bool fe)
  {
    // The line is added even when fe is false, so that feObject names a real object which a test
    // can link by itself later.
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    feObject = addToModelSpace(line);
    // Adding the entity gives it to the database but leaves it open, so it is closed here and not
    // deleted.
    line->close();
    auto* spec = new KRV_COMBRIX_AreaSpec(L"C30/37", false);
    if (fe) spec->setFEObject(feObject);
    const AcDbObjectId id = addToModelSpace(spec);
    spec->close();
    return id;
  }
  // Each call of addSpec overwrites this, so it names the line of the latest call only.
  AcDbObjectId feObject;
};

TEST_F(AreaSpecTest, RecordReadsBackInBothFormats)
{
  KRV_COMBRIX_AreaSpec spec(AcGeMatrix3d::translation(AcGeVector3d(1, 2, 0)), L"C30/37", true);
  spec.show(false, true, true, false);
  spec.setFEFactor(70000);
  spec.setFESelPoint(AcGePoint3d(3, 4, 0));
  spec.area() = carpettest::rectangle(2, 3);
  // The numbers are spelled out rather than compared with spec, so a setter that lost its value
  // would show up too. Of the four switches given to show(), only the first and the last are
  // checked, both false.
  auto expectSame = [&spec](const KRV_COMBRIX_AreaSpec& back) {
    EXPECT_EQ(back.coordSystem(), spec.coordSystem());
    EXPECT_EQ(back.area().getBoundaryPts(), spec.area().getBoundaryPts());
    EXPECT_FALSE(back.showsLowerXsi());
    EXPECT_FALSE(back.showsUpperEta());
    EXPECT_EQ(back.getFEFactor(), 70000u);
    EXPECT_EQ(back.feSelPoint(), AcGePoint3d(3, 4, 0));
    EXPECT_TRUE(back.usesOldAreas());
  };
  {
    plat::MemoryDwgFiler filer;
    ASSERT_EQ(spec.dwgOutFields(&filer), Acad::eOk);
    // The record closes with this number as a signed item. The literal is above the range of a
    // signed 32-bit integer, hence the cast before comparing.
    EXPECT_EQ(carpettest::lastInt32(filer.stream()), static_cast<std::int32_t>(0xFEA32890u));
    filer.rewind();
    KRV_COMBRIX_AreaSpec back;
    ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
    // Equal values alone would not show items left unread, which in a drawing would put whatever
    // follows out of step. The position has to be at the very end.
    EXPECT_EQ(filer.stream().position(), filer.stream().itemCount());
    expectSame(back);
  }
  {
    plat::MemoryDxfFiler filer;
    ASSERT_EQ(spec.dxfOutFields(&filer), Acad::eOk);
    filer.rewindFiler();
    KRV_COMBRIX_AreaSpec back;
    ASSERT_EQ(back.dxfInFields(&filer), Acad::eOk) << filer.errorMessage();
    EXPECT_TRUE(filer.atEOF());
    expectSame(back);
  }
  EXPECT_TRUE(carpettest::asserts().empty());
}

TEST_F(AreaSpecTest, OlderAndNewerVersions)
{
  addSpec(false);  // a finite-element object for the records that link one
  // A record of each version as that version wrote it.
  for (int version : {9, 11, 20, 51}) {
    SCOPED_TRACE(version);
    plat::MemoryDwgFiler old;
    const KRV_COMBRIX_AreaSpec blank;
    // The part of the base class comes first, as in any entity record. A blank area supplies it,
    // so only the area's own part is written by hand here.
    blank.AcDbEntity::dwgOutFields(&old);
    old.writeInt32(version);
    // Remembered for version 51: the reader has to give up right after the version number, without
    // touching the items behind it.
    const std::size_t afterVersion = old.stream().itemCount();
    AcGeDwgIO::outFields(&old, AcGeMatrix3d::kIdentity);
    writeEmptyArea(old, version);
    // Only the first switch is stored as 2, the other three as 1.
    for (int k = 0; k < 4; ++k) old.writeBoolean(k == 0 ? 2 : 1);
    if (version >= 10) {
      old.writeSoftPointerId(feObject);
      AcGeDwgIO::outFields(&old, AcGePoint3d(1, 1, 0));
    }
    // Versions 9 and 11 have no factor in their record, version 20 stores 9.
    if (version >= 12) old.writeUInt32(9);
    if (version >= 21) old.writeBoolean(0);
    unsigned char byte = 0;
    ads_binary chunk{1, reinterpret_cast<char*>(&byte)};
    old.writeBChunk(chunk);
    old.writeInt32(0);
    old.rewind();
    KRV_COMBRIX_AreaSpec back;
    // A value other than the default, so that the reading has to reset it: for versions 9 and 11
    // the factor must come out as 0, and a reader that merely skipped the missing item would leave
    // 5.
    back.setFEFactor(5);
    const Acad::ErrorStatus status = back.dwgInFields(&old);
    if (version == 51) {
      EXPECT_EQ(status, Acad::eMakeMeProxy);
      EXPECT_EQ(old.stream().position(), afterVersion);
      continue;
    }
    ASSERT_EQ(status, Acad::eOk);
    EXPECT_EQ(old.stream().position(), old.stream().itemCount());
    EXPECT_FALSE(back.showsLowerXsi());  // a switch stored as 2 is false
    EXPECT_EQ(back.getFEFactor(), version >= 12 ? 9u : 0u);
    EXPECT_TRUE(back.usesOldAreas());
    EXPECT_EQ(back.feSelPoint(), version >= 10 ? AcGePoint3d(1, 1, 0) : AcGePoint3d::kOrigin);
    // Version 9 ends before the link, so its id stays null and isFromFE() is false. Versions 11
    // and 20 bring the line's id and with it a true answer.
    EXPECT_EQ(back.getFEObject(), version >= 10 ? feObject : AcDbObjectId());
    EXPECT_EQ(back.isFromFE(), version >= 10);
  }
}

TEST_F(AreaSpecTest, DxfWithoutSubclassMarkerOrOfANewerVersionIsRefused)
{
  for (bool newer : {false, true}) {
    SCOPED_TRACE(newer);
    KRV_COMBRIX_AreaSpec spec;
    plat::MemoryDxfFiler filer;
    spec.dxfOutFields(&filer);
    std::vector<plat::DxfItem> items = filer.items();
    for (auto it = items.begin(); it != items.end(); ++it)
      if (it->code == 100 && it->value.string == L"KRV_COMBRIX_AreaSpec") {
        // The item behind the marker is the version number. Raising it to 51 gives the newer
        // record, and erasing the marker itself gives the one without a subclass.
        if (newer)
          (it + 1)->value.integer = 51;
        else
          items.erase(it);
        // The search must stop here, because erasing from the vector has made the iterator
        // invalid.
        break;
      }
    filer.setItems(items);
    KRV_COMBRIX_AreaSpec back;
    // The two refusals differ: a newer version asks the host to keep the object as a proxy, while
    // a missing marker is reported as a bad sequence.
    EXPECT_EQ(back.dxfInFields(&filer), newer ? Acad::eMakeMeProxy : Acad::eBadDxfSequence);
  }
}

TEST_F(AreaSpecTest, TheFiniteElementLinkSurvivesTheDrawingFiles)
{
  const AcDbObjectId id = addSpec(true);
  KRV_COMBRIX_AreaSpec* spec = nullptr;
  ASSERT_EQ(acdbOpenObject(spec, id, AcDb::kForWrite), Acad::eOk);
  spec->setFEFactor(70000);
  spec->setFESelPoint(AcGePoint3d(0.5, 0, 0));
  spec->show(true, false, false, true);
  spec->close();
  AcDbLine* line = nullptr;
  ASSERT_EQ(acdbOpenObject(line, feObject, AcDb::kForRead), Acad::eOk);
  // Object ids hold only within one open database, whereas handles are written to the file. The
  // link is therefore compared by handle after reading.
  const AcDbHandle lineHandle = line->objectId().handle();
  line->close();
  const std::string dir = ::testing::TempDir();
  const std::wstring dxf = plat::fromUtf8(dir + "areaspec.dxf"), dwg = plat::fromUtf8(dir + "areaspec.dwg");
  ASSERT_EQ(db->dxfOut(dxf.c_str()), Acad::eOk);
  ASSERT_EQ(db->saveAs(dwg.c_str()), Acad::eOk);
  for (bool binary : {false, true}) {
    SCOPED_TRACE(binary);
    // The database is made without its default contents, as readDwgFile needs, and without a
    // document. The first round reads the DXF file, the second the DWG file.
    AcDbDatabase read(false, true);
    ASSERT_EQ(binary ? read.readDwgFile(dwg.c_str()) : read.dxfIn(dxf.c_str()), Acad::eOk);
    AcDbObjectId readId;
    // The false keeps the lookup from creating an entry for an unknown handle, so an entity lost
    // on the way is reported as an error.
    ASSERT_EQ(read.getAcDbObjectId(readId, false, id.handle()), Acad::eOk);
    KRV_COMBRIX_AreaSpec* back = nullptr;
    ASSERT_EQ(acdbOpenObject(back, readId, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(back->getFEFactor(), 70000u);
    EXPECT_EQ(back->feSelPoint(), AcGePoint3d(0.5, 0, 0));
    EXPECT_EQ(back->getFEObject().handle(), lineHandle);
    EXPECT_TRUE(back->isFromFE());
    EXPECT_TRUE(back->showsLowerXsi());
    EXPECT_TRUE(back->showsUpperEta());
    // Closed before the round ends, because the database that owns it is destroyed there.
    back->close();
  }
}

TEST_F(AreaSpecTest, AssignmentTakesEveryValueAndKeepsItsOwnReservedByte)
{
  KRV_COMBRIX_AreaSpec source(AcGeMatrix3d::translation(AcGeVector3d(1, 2, 0)), L"C20/25", true);
  source.show(false, true, true, false);
  source.setFEFactor(12);
  source.setFESelPoint(AcGePoint3d(3, 4, 0));
  // The link is given the id of another area entity instead of a line. Only the id is compared
  // below, so the kind of object does not matter.
  source.setFEObject(addSpec(false));
  source.area() = carpettest::rectangle(2, 3);
  KRV_COMBRIX_AreaSpec copy;
  copy = source;
  source.setFEFactor(13);  // the copy keeps what it took
  EXPECT_EQ(copy.coordSystem(), AcGeMatrix3d::translation(AcGeVector3d(1, 2, 0)));
  EXPECT_EQ(copy.area().getBoundaryPts(), source.area().getBoundaryPts());
  EXPECT_FALSE(copy.showsLowerXsi());
  EXPECT_FALSE(copy.showsUpperEta());
  EXPECT_EQ(copy.getFEFactor(), 12u);
  EXPECT_EQ(copy.feSelPoint(), AcGePoint3d(3, 4, 0));
  EXPECT_EQ(copy.getFEObject(), source.getFEObject());
  EXPECT_TRUE(copy.usesOldAreas());
  // The copy files its own byte: its record reads back whole.
  plat::MemoryDwgFiler filer;
  ASSERT_EQ(copy.dwgOutFields(&filer), Acad::eOk);
  filer.rewind();
  KRV_COMBRIX_AreaSpec back;
  ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
  EXPECT_EQ(back.getFEFactor(), 12u);
}

TEST_F(AreaSpecTest, MovingACarpetOfAFiniteElementAreaAsksTheBridgeOrWarns)
{
  // A notice is due only if the area is linked, the carpet is in the database and no bridge agrees
  // to move the object. The first three cases vary the bridge (none, refusing, agreeing); the last
  // two take away the database and then the link.
  const struct {
    bool fe, inDatabase, bridge, bridgeAgrees, notice;
  } cases[] = {
      {true, true, false, false, true}, {true, true, true, false, true}, {true, true, true, true, false},
      {true, false, false, false, false}, {false, true, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.fe << c.inDatabase << c.bridge << c.bridgeAgrees);
    plat::messageSink().clear();
    const AcDbObjectId spec = addSpec(c.fe);
    // The bridge lives for one round only, so a case without one does not meet the bridge of the
    // case before.
    std::unique_ptr<carpettest::Bridge> bridge(c.bridge ? new carpettest::Bridge() : nullptr);
    if (bridge) bridge->transformAnswer = c.bridgeAgrees;
    auto* carpet = carpettest::makeCarpet();
    // The carpet's area knows only the id of the area entity. The bridge is nevertheless expected
    // to receive the line's id below, so the link has to be followed through that entity.
    KRV_COMBRIX_Area area(L"C30/37", spec);
    area.setBoundary({{AcGePoint2d(0, 0), 0.0, 0.0}, {AcGePoint2d(4, 0), 0.0, 0.0}, {AcGePoint2d(4, 6), 0.0, 0.0}});
    carpet->getDefinition().getArea() = area;
    const AcGeMatrix3d move = AcGeMatrix3d::translation(AcGeVector3d(5, 0, 0));
    if (c.inDatabase) {
      const AcDbObjectId id = addToModelSpace(carpet);
      carpet->close();
      ASSERT_EQ(acdbOpenObject(carpet, id, AcDb::kForWrite), Acad::eOk);
      EXPECT_EQ(carpet->transformBy(move), Acad::eOk);
      carpet->close();
    } else {
      EXPECT_EQ(carpet->transformBy(move), Acad::eOk);
      // Comparing with the move alone works because the carpet starts at the identity.
      EXPECT_EQ(carpet->getCoordSystem(), move);
      // This carpet never went into a database, so the test still owns it. In the other branch the
      // database does, and closing is enough.
      delete carpet;
    }
    const std::vector<std::wstring> shown = boxes();
    EXPECT_EQ(shown.size(), c.notice ? 1u : 0u);
    // The size check above does not end the test when it fails, so an empty list must be kept away
    // from shown[0].
    if (c.notice && !shown.empty()) {
      EXPECT_EQ(shown[0], std::wstring(c.bridge ? L"text 1193"
                                                : L"Connection to Vistrel may fail, if Vistrel is not moved too."));
    }
    if (bridge && c.fe && c.inDatabase) {
      EXPECT_EQ(bridge->transformed, std::vector<AcDbObjectId>{feObject});
    }
  }
}

TEST_F(AreaSpecTest, TheEntityCarriesDataOnlyAndKeepsItsPlaceThroughEdits)
{
  const AcDbObjectId id = addSpec(false);
  KRV_COMBRIX_AreaSpec* spec = nullptr;
  ASSERT_EQ(acdbOpenObject(spec, id, AcDb::kForWrite), Acad::eOk);
  EXPECT_FALSE(spec->isFromFE());
  spec->setFEObject(feObject);
  EXPECT_TRUE(spec->isFromFE());
  spec->area() = carpettest::rectangle(2, 3);

  // The matrix would both shift and double the area. The call reports success, yet the coordinate
  // system and the outline must stay as they were.
  EXPECT_EQ(spec->transformBy(AcGeMatrix3d::scaling(2.0) * AcGeMatrix3d::translation(AcGeVector3d(4, 0, 0))),
            Acad::eOk);
  EXPECT_EQ(spec->coordSystem(), AcGeMatrix3d::kIdentity);
  EXPECT_EQ(spec->area().getBoundaryPts(), carpettest::rectangle(2, 3).getBoundaryPts());
  AcGePoint3dArray points;
  AcDbIntArray modes, ids;
  EXPECT_EQ(spec->getGripPoints(points, modes, ids), Acad::eOk);
  EXPECT_EQ(spec->getStretchPoints(points), Acad::eOk);
  EXPECT_EQ(spec->getOsnapPoints(AcDb::kOsModeEnd, 0, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(), points, ids),
            Acad::eOk);
  // All three queries were given the same array, so a single point from grips, stretch points or
  // object snaps would be seen here.
  EXPECT_EQ(points.length(), 0);
  AcDbIntArray indices;
  indices.append(0);
  EXPECT_EQ(spec->moveGripPointsAt(indices, AcGeVector3d(1, 0, 0)), Acad::eOk);
  EXPECT_EQ(spec->moveStretchPointsAt(indices, AcGeVector3d(1, 0, 0)), Acad::eOk);
  EXPECT_EQ(spec->area().getBoundaryPts(), carpettest::rectangle(2, 3).getBoundaryPts());
  AcDbVoidPtrArray pieces;
  EXPECT_EQ(spec->explode(pieces), Acad::eOk);
  EXPECT_EQ(pieces.length(), 0);
  auto* line = new AcDbLine(AcGePoint3d(-1, -1, 0), AcGePoint3d(5, 5, 0));
  // Unlike the calls above, this one does not answer eOk: in ObjectARX the status 1 is
  // eNotImplementedYet.
  EXPECT_EQ(static_cast<int>(spec->intersectWith(line, AcDb::kOnBothOperands, points)), 1);
  delete line;
  AcDbExtents extents;
  spec->getGeomExtents(extents);
  // Fresh extents are inside out, with the minimum above the maximum, and the first point added
  // would turn them round.
  EXPECT_GT(extents.minPoint().x, extents.maxPoint().x);  // nothing added
  const KRV_CRightClick& menu = *spec;
  // The three answers are summed, so one enabled entry is enough to fail.
  EXPECT_EQ(menu.infoEditEnabled() + menu.krviMachEnabled() + menu.krviExplodeEnabled(), 0);

  // Nothing is drawn, in model space or in a viewport, whatever it shows.
  spec->show(true, true, true, true);
  spec->showInModelSpace(true);
  plat::gi::Recorder recorder(plat::gi::RecorderOptions(), {plat::gi::ViewportSpec()});
  recorder.draw(spec);
  EXPECT_TRUE(recorder.displayList().empty());

  // The listing is the host's common one and nothing more.
  plat::messageSink().clear();
  spec->list();
  ASSERT_EQ(plat::messageSink().messages().size(), 1u);
  const std::wstring listed = plat::messageSink().messages()[0].text;
  EXPECT_NE(listed.find(L"KRV_COMBRIX_AreaSpec"), std::wstring::npos);
  EXPECT_NE(listed.find(L"Handle = "), std::wstring::npos);
  EXPECT_EQ(listed.find(L"C30/37"), std::wstring::npos);
  spec->close();
  EXPECT_TRUE(carpettest::asserts().empty());
}

TEST_F(AreaSpecTest, DeletingReinforcementAreasAndHolesByMarkerOrByEquality)
{
  using RA = KRV_COMBRIX_Area::ReinforcementArea;
  // Makes a triangle with legs of 1 whose first corner lies at x. As each area below gets its own
  // x, that number tells later which areas are left.
  auto area = [](int kind, double as, double x) {
    RA a;
    a.kind = kind;
    a.requiredAs[0] = as;
    a.polygon = {{AcGePoint2d(x, 0), 0.0, 0.0}, {AcGePoint2d(x + 1, 0), 0.0, 0.0}, {AcGePoint2d(x, 1), 0.0, 0.0}};
    return a;
  };
  auto starts = [](const KRV_COMBRIX_AreaSpec& s) {
    std::vector<double> xs;
    for (const RA& a : s.area().reinforcementAreas()) xs.push_back(a.polygon.front().point.x);
    return xs;
  };
  KRV_COMBRIX_AreaSpec spec(L"C30/37", false);
  spec.area().setReinforcementAreas({area(0, 5, 0), area(1, 5, 1), area(2, 5, 2), area(0, 5, 3)});
  spec.area().setHoles({{{AcGePoint2d(0, 0), 0.0, 0.0}}, {{AcGePoint2d(5, 5), 0.0, 0.0}}});

  // Markers of reinforcement areas count from 30000, so four areas own 30000 to 30003. The values
  // tried lie just below, just past the end and below zero, and none may delete anything.
  for (int unknown : {29999, 30004, -1}) spec.deleteArea(unknown);
  EXPECT_EQ(starts(spec), (std::vector<double>{0, 1, 2, 3}));
  // 30002 - 30000 = 2, which removes the third area, the one starting at x = 2.
  spec.deleteArea(30002);
  EXPECT_EQ(starts(spec), (std::vector<double>{0, 1, 3}));
  // By equality: a finite-element area stays, a close enough one goes, one
  // with another steel area does not match.
  spec.deleteArea(area(1, 5, 1));
  // Differs from the stored area at x = 3 by 1e-11 in the steel area and in one corner, which
  // still has to count as equal.
  RA close = area(0, 5 + 1e-11, 3);
  close.polygon[1].point.y = 1e-11;
  spec.deleteArea(area(0, 6, 0));
  EXPECT_EQ(starts(spec), (std::vector<double>{0, 1, 3}));
  spec.deleteArea(close);
  EXPECT_EQ(starts(spec), (std::vector<double>{0, 1}));

  // Holes count from 29000. With two of them 29002 is one past the end and does nothing, while
  // 29000 removes the first and leaves the one at (5, 5).
  spec.deleteHole(29002);
  EXPECT_EQ(spec.area().holes().size(), 2u);
  spec.deleteHole(29000);
  ASSERT_EQ(spec.area().holes().size(), 1u);
  EXPECT_EQ(spec.area().holes().front().front().point, AcGePoint2d(5, 5));
}

}  // namespace
