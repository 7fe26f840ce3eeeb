// The region of an alignment: its bracket marks and name, end-point snaps,
// its records by version in both formats, and the edits without the
// companion application's interface.
#include "AlignmentTestSupport.h"
#include "KRV_CVRegion.h"

#include "db/dbline.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "gi/girecorder.h"

#include <memory>

namespace {

// The tolerance fits expected values written with four decimals, such as 3.5355 for 5 divided by
// the square root of 2.
void expectNear(const AcGePoint3d& a, const AcGePoint3d& b)
{
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}

// Builds a region whose fields mostly differ from one another, so that a swapped pair shows up in
// the record tests. The tangent is +X at the start and +Y at the end, which gives the two brackets
// different directions. The region belongs to the caller and is not yet in any database.
std::unique_ptr<KRV_CVRegion> sampleRegion(AcDbObjectId axis, AcDbObjectId stcs)
{
  auto r = std::make_unique<KRV_CVRegion>(AcDbSoftPointerId(axis), stcs);
  r->setRegionName(L"Bereich 1");
  r->setStCrSectName(L"0001");
  r->setStartPoint(AcGePoint3d(10, 20, 0));
  r->setPtRiwiTangenteStart(AcGePoint3d(1, 0, 0));
  r->setEndPoint(AcGePoint3d(110, 20, 0));
  r->setPtRiwiTangenteEnd(AcGePoint3d(0, 1, 0));
  r->set3dSolidIdVec({axis, stcs});
  r->horAxes()[L"H1"] = AcDbSoftPointerId(axis);
  r->vertAxes()[L"V1"] = AcDbSoftPointerId(stcs);
  r->setTextSize(2.5);
  return r;
}

}  // namespace

// Adds two lines to model space so that idA and idB are valid and different ids in db. The tests
// hand them to regions as axis, cross section and solid ids; the record checks compare only the
// ids, so the class of the objects behind them does not matter there.
class RegionTest : public AlignmentTest {
protected:
  void SetUp() override
  {
    AlignmentTest::SetUp();
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    for (AcDbObjectId* id : {&idA, &idB}) {
      auto* line = new AcDbLine(AcGePoint3d(), AcGePoint3d(1, 1, 0));
      // The append writes the new id through the pointer into the fixture's member. The line stays
      // open afterwards and has to be closed by hand.
      ASSERT_EQ(ms->appendAcDbEntity(*id, line), Acad::eOk);
      line->close();
    }
    ms->close();
  }
  AcDbObjectId idA, idB;
};

TEST_F(RegionTest, TheBracketsStandAcrossTheAxisWithTheNameAtTheUpperTick)
{
  auto region = sampleRegion(idA, idB);
  // A name point that drawing cannot produce here, so the last check of this test proves that
  // drawing the region sets it.
  region->setNamePoint(AcGePoint3d(-1, -1, -1));
  plat::gi::Recorder recorder;
  recorder.draw(region.get());
  std::vector<std::vector<AcGePoint3d>> polylines;
  std::vector<AcGePoint3d> texts;
  // The display list mixes kinds of primitives. Sorting them by kind keeps their drawing order, so
  // the start bracket is polylines[0] and the end bracket polylines[1].
  for (const auto& entry : recorder.displayList()) {
    if (const auto* pl = std::get_if<plat::gi::Polyline>(&entry.primitive)) polylines.push_back(pl->points);
    if (const auto* t = std::get_if<plat::gi::Text>(&entry.primitive)) texts.push_back(t->position);
  }
  ASSERT_EQ(polylines.size(), 2u);
  ASSERT_EQ(polylines[0].size(), 4u);
  const AcGePoint3d s(10, 20, 0);
  // Each bracket runs from tick tip to upper corner, lower corner and lower tick tip. At the start
  // the corners lie 5 to either side of the axis, and a tick of length 5 at 45 degrees adds 3.5355
  // in both directions: (0, 5) becomes (3.5355, 8.5355).
  expectNear(polylines[0][0], s + AcGeVector3d(3.5355, 8.5355, 0));
  expectNear(polylines[0][1], s + AcGeVector3d(0, 5, 0));
  expectNear(polylines[0][2], s + AcGeVector3d(0, -5, 0));
  expectNear(polylines[0][3], s + AcGeVector3d(3.5355, -8.5355, 0));
  // The end bracket (tangent +Y) turns its ticks backwards.
  const AcGePoint3d e(110, 20, 0);
  // Left of a +Y tangent is -X, so the first corner lies at (-5, 0). Its tick adds (-3.5355,
  // -3.5355), which runs against the tangent, and ends at (-8.5355, -3.5355).
  expectNear(polylines[1][1], e + AcGeVector3d(-5, 0, 0));
  expectNear(polylines[1][0], e + AcGeVector3d(-8.5355, -3.5355, 0));
  ASSERT_EQ(texts.size(), 2u);
  expectNear(texts[0], s + AcGeVector3d(3.5355, 8.5355, 0));
  // The name stands at the tip of the start bracket's upper tick, and that same point is stored as
  // the name point.
  expectNear(region->getNamePoint(), s + AcGeVector3d(3.5355, 8.5355, 0));
}

TEST_F(RegionTest, OnlyEndSnapsAreOfferedAndWithoutTheInterfaceNothingMovesOrErases)
{
  // Ownership is released here because the append below hands the region to the database, which
  // then deletes it. A unique_ptr kept beside it would delete it a second time.
  auto* region = sampleRegion(idA, idB).release();
  AcGePoint3dArray snaps;
  AcDbIntArray ids;
  EXPECT_EQ(region->getOsnapPoints(AcDb::kOsModeEnd, 0, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(), snaps, ids),
            Acad::eOk);
  ASSERT_EQ(snaps.length(), 2);
  EXPECT_EQ(snaps[0], AcGePoint3d(10, 20, 0));
  EXPECT_EQ(snaps[1], AcGePoint3d(110, 20, 0));
  // A fresh array is needed, since snaps already holds the two end points and could not show that
  // the refused mode adds nothing.
  AcGePoint3dArray mid;
  EXPECT_EQ(region->getOsnapPoints(AcDb::kOsModeMid, 0, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(), mid, ids),
            Acad::eInvalidInput);
  EXPECT_EQ(mid.length(), 0);

  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  ASSERT_EQ(ms->appendAcDbEntity(id, region), Acad::eOk);
  ms->close();
  // The transform reports eOk although the start point stays where it was, so a caller cannot tell
  // from the status whether the region moved.
  EXPECT_EQ(region->transformBy(AcGeMatrix3d::translation(AcGeVector3d(5, 5, 0))), Acad::eOk);
  EXPECT_EQ(region->getStartPoint(), AcGePoint3d(10, 20, 0));
  EXPECT_EQ(region->erase(), Acad::eCannotBeErasedByCaller);
  EXPECT_FALSE(region->isErased());
  // The refused erase leaves the region open for write, so it still has to be closed.
  region->close();
}

// A new region takes the host's default text style; 3.5 is only the size
// of a record that carries none.
TEST_F(RegionTest, NewRegionsTakeTheHostsDefaultTextStyle)
{
  const double host = AcGiTextStyle().textSize();
  // If the host's size happened to be 3.5, the checks below could not tell the two sources of the
  // value apart.
  ASSERT_NE(host, 3.5);
  EXPECT_EQ(KRV_CVRegion().getTextSize(), host);
  EXPECT_EQ(KRV_CVRegion(AcDbSoftPointerId(idA), idB).getTextSize(), host);
  EXPECT_EQ(KRV_CVRegion(L"n", AcDbSoftPointerId(idA)).getTextSize(), host);
}

TEST_F(RegionTest, BothRecordsBringTheRegionBackAndOlderVersionsLackTheirFields)
{
  auto written = sampleRegion(idA, idB);
  alvtest::expectEachFieldFromItsOwnGroup(*written, L"KRV_CVRegion", db, [] { return std::make_unique<KRV_CVRegion>(); },
                                          {AcDb::kDxfNormalX});
  for (bool dxf : {false, true}) {
    SCOPED_TRACE(dxf ? "DXF" : "DWG");
    KRV_CVRegion read;
    // An entry that is not in the record. The map size of 1 checked below shows that reading
    // replaces the map and does not merge into it.
    read.horAxes()[L"old"] = AcDbSoftPointerId();
    if (dxf) {
      plat::MemoryDxfFiler filer(AcDb::kBagFiler, db);
      filer.setIncludesDefaultValues(false);
      ASSERT_EQ(written->dxfOutFields(&filer), Acad::eOk);
      filer.rewindFiler();
      ASSERT_EQ(read.dxfInFields(&filer), Acad::eOk);
      EXPECT_TRUE(filer.atEOF());
    } else {
      plat::MemoryDwgFiler filer(AcDb::kCopyFiler, db);
      ASSERT_EQ(written->dwgOutFields(&filer), Acad::eOk);
      filer.rewind();
      ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
      // The read must end exactly at the last item written; items left over would mean that reader
      // and writer disagree about the layout.
      EXPECT_EQ(filer.tell(), static_cast<Adesk::Int64>(filer.stream().itemCount()));
    }
    EXPECT_EQ(read.getRegionName(), CString(L"Bereich 1"));
    EXPECT_EQ(read.getRegionTyp(), 1);
    EXPECT_EQ(read.getStCrSectName(), CString(L"0001"));
    EXPECT_EQ(read.getStcsId(), idB);
    EXPECT_EQ(read.getAssAxisId(), idA);
    EXPECT_EQ(read.getPtRiwiTangenteEnd(), AcGePoint3d(0, 1, 0));
    EXPECT_EQ(read.get3dSolidIdVec(), (std::vector<AcDbObjectId>{idA, idB}));
    EXPECT_EQ(read.getAssHorAxesMap().size(), 1u);
    EXPECT_EQ(read.getAssHorAxesMap().at(L"H1"), idA);
    EXPECT_EQ(read.getAssVertAxesMap().at(L"V1"), idB);
    EXPECT_EQ(read.getTextSize(), 2.5);
  }

  // The two versions lie on either side of the changes: the tangent points came with version 2 and
  // the text size with version 3. Neither record holds solids or axis maps, so both must be empty
  // after the read.
  for (int version : {1, 4}) {
    SCOPED_TRACE(version);
    KRV_CVRegion blank;
    plat::MemoryDwgFiler filer(AcDb::kCopyFiler, db);
    // The entity's own items come before the version number in the record, so an empty region
    // files them first.
    blank.AcDbEntity::dwgOutFields(&filer);
    filer.writeInt32(version);
    filer.writeString(L"alt");
    filer.writePoint3d(AcGePoint3d());
    filer.writeDouble(1.0);
    filer.writeVector3d(AcGeVector3d::kZAxis);
    filer.writePoint3d(AcGePoint3d(1, 0, 0));
    if (version >= 2) filer.writePoint3d(AcGePoint3d(1, 0, 0));
    filer.writePoint3d(AcGePoint3d(2, 0, 0));
    if (version >= 2) filer.writePoint3d(AcGePoint3d(0, 1, 0));
    filer.writeSoftPointerId(AcDbSoftPointerId(idA));
    filer.writeString(L"0002");
    if (version >= 3) filer.writeDouble(7.0);
    filer.rewind();
    KRV_CVRegion read = KRV_CVRegion(L"x", AcDbSoftPointerId());
    // One solid is put in beforehand, so the empty list after the read shows that old contents are
    // cleared even when the record has no list at all.
    read.set3dSolidIdVec({idA});
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(filer.tell(), static_cast<Adesk::Int64>(filer.stream().itemCount()));
    EXPECT_EQ(read.getPtRiwiTangenteStart(), version >= 2 ? AcGePoint3d(1, 0, 0) : AcGePoint3d());
    // Version 1 carries no size and reads as 3.5, not as the host's default that the constructor
    // had given this region.
    EXPECT_EQ(read.getTextSize(), version >= 3 ? 7.0 : 3.5);
    EXPECT_TRUE(read.get3dSolidIdVec().empty());
    EXPECT_TRUE(read.getAssHorAxesMap().empty());
    EXPECT_EQ(read.getEndPoint(), AcGePoint3d(2, 0, 0));
  }

  KRV_CVRegion blank;
  plat::MemoryDwgFiler newer(AcDb::kCopyFiler, db);
  blank.AcDbEntity::dwgOutFields(&newer);
  newer.writeInt32(106);
  // A name follows the version so that a reader that went on past 106 would overwrite "kept". The
  // refusal must come before any of the region's own fields is changed.
  newer.writeString(L"neu");
  newer.rewind();
  KRV_CVRegion read(L"kept", AcDbSoftPointerId());
  EXPECT_EQ(read.dwgInFields(&newer), Acad::eMakeMeProxy);
  EXPECT_EQ(read.getRegionName(), CString(L"kept"));
}
