// The cross section of an alignment: its DWG record by version, its DXF
// record with what it leaves out, bounded counts, the import of project
// points, the upright and the flat drawing, and the edits without the
// companion application's interface.
#include "AlignmentTestSupport.h"
#include "KRV_CV164CrSect.h"

#include "db/dbline.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "gi/girecorder.h"

#include <cmath>
#include <memory>

namespace {

using Section = KRV_CV164CrSect;

// A section with two polylines (one empty), its copy view and level marks.
std::unique_ptr<Section> sampleSection(AcDbObjectId a, AcDbObjectId b)
{
  auto s = std::make_unique<Section>(AcGePoint3d(10, 20, 3), AcGeVector3d(1, 0, 0), 0.025, -0.04, a, b, 0.3);
  s->setPolylines({{AcGePoint2d(-3, 0), AcGePoint2d(0, 0.1), AcGePoint2d(3, 0)}, {}});
  s->setNmRelationView(2.5);
  s->setBoolCopy(1);
  s->setPointCopy(AcGePoint3d(100, 50, 7));
  s->setLevelMarks({a}, {b, a});
  return s;
}

void expectSameRecordData(Section& read, Section& written)
{
  EXPECT_EQ(read.getPointInsert(), written.getPointInsert());
  EXPECT_EQ(read.getCrossFallLeft(), written.getCrossFallLeft());
  EXPECT_EQ(read.getCrossFallRight(), written.getCrossFallRight());
  EXPECT_EQ(read.getRegionId(), written.getRegionId());
  EXPECT_EQ(read.getAssAxisId(), written.getAssAxisId());
  ASSERT_EQ(read.getNumberOfPolylines(), written.getNumberOfPolylines());
  for (size_t i = 0; i < read.getNumberOfPolylines(); ++i) {
    ASSERT_EQ(read.getCrSectVectorLength(i), written.getCrSectVectorLength(i));
    for (size_t v = 0; v < read.getCrSectVectorLength(i); ++v)
      EXPECT_EQ(read.getVertexByIndex(i, v), written.getVertexByIndex(i, v));
  }
  EXPECT_EQ(read.levelMarksGround(), written.levelMarksGround());
  EXPECT_EQ(read.levelMarksSide(), written.levelMarksSide());
}

// The segments drawn, as pairs of points.
std::vector<std::pair<AcGePoint3d, AcGePoint3d>> segments(Section& s)
{
  plat::gi::Recorder recorder;
  recorder.draw(&s);
  std::vector<std::pair<AcGePoint3d, AcGePoint3d>> out;
  for (const auto& entry : recorder.displayList())
    if (const auto* pl = std::get_if<plat::gi::Polyline>(&entry.primitive)) {
      EXPECT_EQ(pl->points.size(), 2u);
      EXPECT_EQ(entry.traits.marker, 2);
      out.emplace_back(pl->points.front(), pl->points.back());
    }
  return out;
}

void expectNear(const AcGePoint3d& a, const AcGePoint3d& b)
{
  EXPECT_NEAR(a.x, b.x, 1e-9);
  EXPECT_NEAR(a.y, b.y, 1e-9);
  EXPECT_NEAR(a.z, b.z, 1e-9);
}

}  // namespace

class CrossSectionTest : public AlignmentTest {
protected:
  void SetUp() override
  {
    AlignmentTest::SetUp();
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    for (AcDbObjectId* id : {&idA, &idB}) {
      auto* line = new AcDbLine(AcGePoint3d(), AcGePoint3d(1, 1, 0));
      ASSERT_EQ(ms->appendAcDbEntity(*id, line), Acad::eOk);
      line->close();
    }
    ms->close();
  }
  AcDbObjectId idA, idB;
};

TEST_F(CrossSectionTest, TheCurrentDwgRecordComesBackWhole)
{
  auto written = sampleSection(idA, idB);
  plat::MemoryDwgFiler filer(AcDb::kCopyFiler, db);
  ASSERT_EQ(written->dwgOutFields(&filer), Acad::eOk);
  filer.rewind();
  Section read;
  read.setPolylines({{AcGePoint2d(9, 9)}, {}, {}});
  ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
  EXPECT_EQ(filer.tell(), static_cast<Adesk::Int64>(filer.stream().itemCount()));
  expectSameRecordData(read, *written);
  EXPECT_EQ(read.getCsecNormal(), AcGeVector3d(1, 0, 0));
  EXPECT_EQ(read.getAngle2Axis(), 0.3);
  EXPECT_EQ(read.getNmRelationView(), 2.5);
  EXPECT_EQ(read.getBoolCopy(), 1);
  EXPECT_EQ(read.getPointCopy(), AcGePoint3d(100, 50, 7));
  EXPECT_EQ(read.getCrSectVectorLength(1), 0u);
  EXPECT_EQ(read.getNumberOfLevelMarksSide(), 2u);
}

TEST_F(CrossSectionTest, OlderDwgRecordsSkipTheirMissingFieldsAndDropEarlyAngles)
{
  // version, insert, [normal], falls, [angle], ids, polylines, [view], marker, [marks]
  auto record = [&](int version, double angle) {
    auto filer = std::make_unique<plat::MemoryDwgFiler>(AcDb::kCopyFiler, db);
    Section blank;
    blank.AcDbEntity::dwgOutFields(filer.get());
    filer->writeInt32(version);
    filer->writePoint3d(AcGePoint3d(1, 2, 3));
    if (version >= 1) filer->writeVector3d(AcGeVector3d(0, -1, 0));
    filer->writeDouble(0.5);
    filer->writeDouble(0.25);
    if (version >= 2) filer->writeDouble(angle);
    filer->writeSoftPointerId(AcDbSoftPointerId(idA));
    filer->writeSoftPointerId(AcDbSoftPointerId(idB));
    filer->writeInt32(1);
    filer->writeInt32(2);
    filer->writePoint2d(AcGePoint2d(0, 0));
    filer->writePoint2d(AcGePoint2d(1, 1));
    if (version >= 1) {
      filer->writeDouble(4.0);
      filer->writeBoolean(1);
      filer->writePoint3d(AcGePoint3d(5, 5, 5));
    }
    filer->writeInt32(-7);  // any marker
    if (version >= 3) {
      filer->writeInt32(1);
      filer->writeSoftPointerId(AcDbSoftPointerId(idB));
      filer->writeInt32(0);
    }
    filer->rewind();
    return filer;
  };
  struct Case {
    int version;
    double angle;
  };
  for (const Case c : {Case{0, 0.0}, Case{2, 0.0}, Case{101, 0.0}, Case{102, 0.7}, Case{105, 0.7}}) {
    SCOPED_TRACE(c.version);
    auto filer = record(c.version, 0.7);
    Section read(AcGePoint3d(), AcGeVector3d(0, 0, 1), 0, 0, AcDbObjectId(), AcDbObjectId(), 0.9);
    read.setLevelMarks({idA, idA}, {idA});
    ASSERT_EQ(read.dwgInFields(filer.get()), Acad::eOk);
    EXPECT_EQ(filer->tell(), static_cast<Adesk::Int64>(filer->stream().itemCount()));
    EXPECT_EQ(read.getAngle2Axis(), c.angle);
    EXPECT_EQ(read.getCrossFallRight(), 0.25);
    EXPECT_EQ(read.getCrSectVectorLength(0), 2u);
    EXPECT_EQ(read.getCsecNormal(), c.version >= 1 ? AcGeVector3d(0, -1, 0) : AcGeVector3d(0, 0, 1));
    EXPECT_EQ(read.getNmRelationView(), c.version >= 1 ? 4.0 : 1.0);
    EXPECT_EQ(read.getBoolCopy(), c.version >= 1 ? 1 : 0);
    EXPECT_EQ(read.getNumberOfLevelMarksGround(), c.version >= 3 ? 1u : 0u);
    EXPECT_EQ(read.getNumberOfLevelMarksSide(), 0u);
  }
}

TEST_F(CrossSectionTest, NewerRecordsAreRefusedBeforeAnythingChanges)
{
  Section read(AcGePoint3d(4, 4, 4), AcGeVector3d(0, 0, 1), 0.1, 0.2, idA, idB, 0.0);
  Section blank;
  plat::MemoryDwgFiler dwg(AcDb::kCopyFiler, db);
  blank.AcDbEntity::dwgOutFields(&dwg);
  dwg.writeInt32(106);
  dwg.writePoint3d(AcGePoint3d(9, 9, 9));
  dwg.rewind();
  EXPECT_EQ(read.dwgInFields(&dwg), Acad::eMakeMeProxy);
  plat::MemoryDxfFiler dxf(AcDb::kBagFiler, db);
  blank.AcDbEntity::dxfOutFields(&dxf);
  dxf.writeString(AcDb::kDxfSubclass, L"KRV_CV164CrSect");
  dxf.writeInt32(AcDb::kDxfInt16, 106);
  dxf.writePoint3d(AcDb::kDxfXCoord, AcGePoint3d(9, 9, 9));
  dxf.rewindFiler();
  EXPECT_EQ(read.dxfInFields(&dxf), Acad::eMakeMeProxy);
  EXPECT_EQ(read.getPointInsert(), AcGePoint3d(4, 4, 4));
  EXPECT_EQ(read.getRegionId(), idA);

  plat::MemoryDxfFiler other(AcDb::kBagFiler, db);
  blank.AcDbEntity::dxfOutFields(&other);
  other.writeString(AcDb::kDxfSubclass, L"Something");
  other.rewindFiler();
  EXPECT_EQ(read.dxfInFields(&other), Acad::eBadDxfSequence);
}

TEST_F(CrossSectionTest, TheDxfRecordKeepsGeometryIdsAndMarksButNotTheView)
{
  auto written = sampleSection(idA, idB);
  plat::MemoryDxfFiler filer(AcDb::kBagFiler, db);
  ASSERT_EQ(written->dxfOutFields(&filer), Acad::eOk);
  filer.rewindFiler();
  Section read;
  ASSERT_EQ(read.dxfInFields(&filer), Acad::eOk);
  EXPECT_TRUE(filer.atEOF());
  expectSameRecordData(read, *written);
  EXPECT_EQ(read.getCsecNormal(), AcGeVector3d(0, 0, 1));
  EXPECT_EQ(read.getAngle2Axis(), 0.0);
  EXPECT_EQ(read.getNmRelationView(), 1.0);
  EXPECT_EQ(read.getBoolCopy(), 0);
  EXPECT_EQ(read.getPointCopy(), AcGePoint3d());
  alvtest::expectEachFieldFromItsOwnGroup(*written, L"KRV_CV164CrSect", db, [] { return std::make_unique<Section>(); });
}

TEST_F(CrossSectionTest, BadCountsFailTheReadInBothFormats)
{
  for (Adesk::Int32 bad : {-1, 1 << 30}) {
    SCOPED_TRACE(bad);
    Section blank;
    plat::MemoryDwgFiler dwg(AcDb::kCopyFiler, db);
    blank.AcDbEntity::dwgOutFields(&dwg);
    dwg.writeInt32(105);
    dwg.writePoint3d(AcGePoint3d());
    dwg.writeVector3d(AcGeVector3d::kZAxis);
    for (int i = 0; i < 3; ++i) dwg.writeDouble(0);
    dwg.writeSoftPointerId(AcDbSoftPointerId());
    dwg.writeSoftPointerId(AcDbSoftPointerId());
    dwg.writeInt32(1);
    dwg.writeInt32(bad);
    dwg.writePoint2d(AcGePoint2d());
    dwg.rewind();
    Section read;
    EXPECT_NE(read.dwgInFields(&dwg), Acad::eOk);

    plat::MemoryDxfFiler dxf(AcDb::kBagFiler, db);
    blank.AcDbEntity::dxfOutFields(&dxf);
    dxf.writeString(AcDb::kDxfSubclass, L"KRV_CV164CrSect");
    dxf.writeInt32(AcDb::kDxfInt16, 105);
    dxf.writePoint3d(AcDb::kDxfXCoord, AcGePoint3d());
    dxf.writeDouble(AcDb::kDxfReal, 0);
    dxf.writeDouble(AcDb::kDxfReal, 0);
    dxf.writeObjectId(AcDb::kDxfSoftPointerId, AcDbObjectId());
    dxf.writeObjectId(AcDb::kDxfSoftPointerId, AcDbObjectId());
    dxf.writeInt32(AcDb::kDxfInt32, bad);
    dxf.rewindFiler();
    EXPECT_NE(read.dxfInFields(&dxf), Acad::eOk);
    EXPECT_LE(read.getNumberOfPolylines(), 1u);
  }
}

TEST_F(CrossSectionTest, ImportedProjectPointsTakeTheReplacementAfterAJumpOf128)
{
  Section s;
  Section::Polyline vertices;
  int last = 5;
  ZTB_SECT_PPT record;
  record.number = 133;
  record.y = 1.5f;
  record.z = 2.0f;
  EXPECT_EQ(s.importSTCSElem_101(record, vertices, last, AcGePoint2d(7, 8)), 0);
  EXPECT_EQ(last, 133);
  record.number = 134;
  EXPECT_EQ(s.importSTCSElem_101(record, vertices, last, AcGePoint2d(7, 8)), 1);
  EXPECT_EQ(vertices, (Section::Polyline{AcGePoint2d(7, 8), AcGePoint2d(1.5, -2.0)}));
}

TEST_F(CrossSectionTest, TheSectionStandsUprightTurnedToItsNormal)
{
  Section facing(AcGePoint3d(), AcGeVector3d(0, -1, 0), 0, 0, AcDbObjectId(), AcDbObjectId(), 0.0);
  facing.setPolylines({{AcGePoint2d(0, 0), AcGePoint2d(2, 1), AcGePoint2d(4, 0)}, {AcGePoint2d(9, 9)}});
  auto drawn = segments(facing);
  ASSERT_EQ(drawn.size(), 2u);  // no closing segment, nothing for a single vertex
  expectNear(drawn[0].second, AcGePoint3d(2, 0, 1));
  expectNear(drawn[1].first, AcGePoint3d(2, 0, 1));

  Section side(AcGePoint3d(), AcGeVector3d(1, 0, 0), 0, 0, AcDbObjectId(), AcDbObjectId(), 0.0);
  side.setPolylines({{AcGePoint2d(0, 0), AcGePoint2d(2, 1)}});
  drawn = segments(side);
  ASSERT_EQ(drawn.size(), 1u);
  expectNear(drawn[0].second, AcGePoint3d(0, 2, 1));

  Section empty;
  EXPECT_TRUE(segments(empty).empty());
}

TEST_F(CrossSectionTest, TheFlatCopyIsDrawnOnlyForACopyFlagOfOne)
{
  Section s(AcGePoint3d(), AcGeVector3d(0, -1, 0), 0, 0, AcDbObjectId(), AcDbObjectId(), 0.0);
  s.setPolylines({{AcGePoint2d(0, 0), AcGePoint2d(2, 1)}});
  s.setPointCopy(AcGePoint3d(100, 50, 7));
  s.setBoolCopy(1);
  auto drawn = segments(s);
  ASSERT_EQ(drawn.size(), 2u);
  expectNear(drawn[1].first, AcGePoint3d(100, 50, 0));
  expectNear(drawn[1].second, AcGePoint3d(102, 51, 0));
  EXPECT_EQ(s.getNmForPoint(AcGePoint3d(100, 50, 7)), 1.0);
  s.setBoolCopy(2);
  EXPECT_EQ(segments(s).size(), 1u);

  plat::gi::RecorderOptions dragging;
  dragging.dragging = true;
  plat::gi::Recorder recorder(dragging);
  recorder.draw(&s);
  EXPECT_TRUE(recorder.displayList().empty());
}

namespace {

// The companion application's interface as a double that counts its calls.
class Extension : public KRV_CV164CrSect_PE_Impl {
public:
  Acad::ErrorStatus explode(const KRV_CV164CrSect*, AcDbVoidPtrArray&) override { return hit(Acad::eInvalidInput); }
  Acad::ErrorStatus getGripPoints(const KRV_CV164CrSect*, AcGePoint3dArray& grips, AcDbIntArray&,
                                  AcDbIntArray&) override
  {
    grips.append(AcGePoint3d(1, 2, 3));
    return hit(Acad::eOk);
  }
  Acad::ErrorStatus moveGripPointsAt(KRV_CV164CrSect*, const AcDbIntArray&, const AcGeVector3d&) override
  {
    return hit(Acad::eOk);
  }
  Acad::ErrorStatus transformBy(KRV_CV164CrSect*, const AcGeMatrix3d&) override { return hit(Acad::eOk); }
  Acad::ErrorStatus erase(KRV_CV164CrSect*, int) override { return hit(Acad::eOk); }
  void list(const KRV_CV164CrSect*) override { hit(Acad::eOk); }
  int calls = 0;

private:
  Acad::ErrorStatus hit(Acad::ErrorStatus es)
  {
    ++calls;
    return es;
  }
};

}  // namespace

TEST_F(CrossSectionTest, EditsGoToTheInstalledInterfaceAndWithoutOneChangeNothingAndRefuseErasing)
{
  auto* s = new Section(AcGePoint3d(1, 1, 1), AcGeVector3d(0, -1, 0), 0, 0, AcDbObjectId(), AcDbObjectId(), 0.0);
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  ASSERT_EQ(ms->appendAcDbEntity(id, s), Acad::eOk);
  ms->close();

  AcGePoint3dArray grips;
  AcDbIntArray modes, ids;
  EXPECT_EQ(s->getGripPoints(grips, modes, ids), Acad::eOk);
  EXPECT_EQ(grips.length(), 0);
  EXPECT_EQ(s->transformBy(AcGeMatrix3d::translation(AcGeVector3d(5, 0, 0))), Acad::eOk);
  EXPECT_EQ(s->getPointInsert(), AcGePoint3d(1, 1, 1));
  AcDbVoidPtrArray parts;
  EXPECT_EQ(s->explode(parts), Acad::eOk);
  EXPECT_EQ(parts.length(), 0);
  EXPECT_EQ(s->erase(), Acad::eCannotBeErasedByCaller);
  EXPECT_FALSE(s->isErased());

  Extension ext;
  KRV_CV164CrSect::setProtExt(&ext);
  EXPECT_EQ(s->getGripPoints(grips, modes, ids), Acad::eOk);
  EXPECT_EQ(grips.length(), 1);
  EXPECT_EQ(s->explode(parts), Acad::eInvalidInput);
  s->list();
  EXPECT_EQ(ext.calls, 3);
  KRV_CV164CrSect::setProtExt(nullptr);
  s->close();
}
