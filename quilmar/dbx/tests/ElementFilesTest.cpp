// Quads and bricks saved to binary and DXF drawing files and read back: both
// keep their own records in both formats, and a quad read back takes its
// corners from its nodes.
#include "DrawingFileTestSupport.h"
#include "QuadTestSupport.h"

#include "KRV_CWzqBric.h"

#include "filer/memorydxffiler.h"

#include <string>
#include <vector>

namespace {

class ElementFiles : public QuadDbTest {
protected:
  static void SetUpTestSuite()
  {
    QuadDbTest::SetUpTestSuite();
    KRV_CWzqBric::rxInit();
    acrxBuildClassHierarchy();
  }
};

}  // namespace

TEST_F(ElementFiles, QuadAndBrickKeepTheirRecordsInBothFormats)
{
  QuadRecord record;
  record.nodes[1] = addNode(AcGePoint3d(1, 0, 0));
  record.thickness[2] = 0.35;
  record.number = 70000;
  record.normal = AcGeVector3d(0, 0.6, 0.8);
  record.localXAxis = AcGeVector3d(1, 0, 0);
  auto* quad = new KRV_CWzqQuad;
  ASSERT_EQ(record.load(*quad), Acad::eOk);
  append(quad);
  auto* brick = new KRV_CWzqBric;
  brick->setCp(6, AcGePoint3d(1, 2, 3));
  brick->setCpn(6, 32767);  // the most its DXF group holds
  brick->setElnr(12);
  append(brick);

  TempFolder dir;
  const std::wstring dwg = dir.file("fe.dwg"), dxf = dir.file("fe.dxf");
  ASSERT_EQ(db->saveAs(dwg.c_str()), Acad::eOk);
  ASSERT_EQ(db->dxfOut(dxf.c_str()), Acad::eOk);
  for (bool binary : {true, false}) {
    SCOPED_TRACE(binary);
    AcDbDatabase read(false);
    ASSERT_EQ(binary ? read.readDwgFile(dwg.c_str()) : read.dxfIn(dxf.c_str()), Acad::eOk);
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, read.modelSpaceId(), AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    int quads = 0, bricks = 0;
    for (; !it->done(); it->step()) {
      AcDbEntity* found = nullptr;
      ASSERT_EQ(it->getEntity(found, AcDb::kForRead), Acad::eOk);
      if (auto* q = KRV_CWzqQuad::cast(found)) {
        ++quads;
        EXPECT_EQ(q->getNumber(), 70000u);
        EXPECT_FALSE(q->getNodeIdAt(1).isNull());
        EXPECT_DOUBLE_EQ(q->getThicknessAt(2), 0.35);
        EXPECT_TRUE(q->getNormal().isEqualTo(AcGeVector3d(0, 0.6, 0.8)));
        EXPECT_TRUE(q->getLocalXAxis().isEqualTo(AcGeVector3d(1, 0, 0)));
      } else if (auto* b = KRV_CWzqBric::cast(found)) {
        ++bricks;
        AcGePoint3d p;
        b->cornerPoint(6, p);
        EXPECT_EQ(p, AcGePoint3d(1, 2, 3));
        EXPECT_EQ(b->cornerPointNumber(6), 32767);
        EXPECT_EQ(b->elnr(), 12);
      }
      found->close();
    }
    EXPECT_EQ(quads, 1);
    EXPECT_EQ(bricks, 1);
    delete it;
    space->close();
  }
}

// The face vertices are not in the quad's record: a quad read from a file
// takes them from its corner nodes when it is first opened, in both
// formats (in a DXF file the nodes themselves come back at the origin, so
// the DXF record is read as the file reader hands it over). Copies keep
// the vertices they have.
TEST_F(ElementFiles, QuadReadFromAFileTakesItsCornersFromItsNodes)
{
  const AcGePoint3d corners[4] = {AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0), AcGePoint3d(4, 3, 1),
                                  AcGePoint3d(0, 3, 1)};
  QuadRecord record;
  AcDbObjectId nodes[4];
  for (int k = 0; k < 4; ++k) record.nodes[k] = nodes[k] = addNode(corners[k]);
  auto* quad = new KRV_CWzqQuad;
  ASSERT_EQ(record.load(*quad), Acad::eOk);
  setVertices(*quad, corners[0], corners[1], corners[2], corners[3]);
  const AcDbObjectId quadId = append(quad);
  const auto expectCorners = [&corners](const AcDbObjectId& id, const AcDbObjectId (&nodeIds)[4]) {
    Opened<KRV_CWzqQuad> back(id, AcDb::kForRead);
    ASSERT_TRUE(back);
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(back->getNodeIdAt(k), nodeIds[k]);
      EXPECT_EQ(vertexOf(*back, k), corners[k]) << k;
    }
  };

  {
    SCOPED_TRACE("binary file");
    TempFolder dir;
    const std::wstring dwg = dir.file("quad.dwg");
    ASSERT_EQ(db->saveAs(dwg.c_str()), Acad::eOk);
    AcDbDatabase read(false);
    ASSERT_EQ(read.readDwgFile(dwg.c_str()), Acad::eOk);
    const std::vector<AcDbObjectId> ids = modelSpaceEntities(read);
    ASSERT_EQ(ids.size(), 5u);
    expectCorners(ids[4], {ids[0], ids[1], ids[2], ids[3]});
  }
  {
    SCOPED_TRACE("DXF record of a file");
    plat::MemoryDxfFiler filer(AcDb::kFileFiler, db);
    ASSERT_EQ(Opened<KRV_CWzqQuad>(quadId, AcDb::kForRead)->dxfOutFields(&filer), Acad::eOk);
    filer.rewindFiler();
    auto* copy = new KRV_CWzqQuad;
    ASSERT_EQ(copy->dxfInFields(&filer), Acad::eOk);
    const AcDbObjectId copyId = append(copy);
    expectCorners(copyId, nodes);
    // Taken once: a node moved later leaves the corners to the companion
    // module.
    Opened<KRV_CWzqNode>(nodes[2], AcDb::kForWrite)->setKnotPoint(AcGePoint3d(9, 9, 9));
    expectCorners(copyId, nodes);
  }
  {
    SCOPED_TRACE("copy");
    auto* copy = new KRV_CWzqQuad;
    ASSERT_EQ(record.load(*copy), Acad::eOk);
    Opened<KRV_CWzqQuad> back(append(copy), AcDb::kForRead);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(vertexOf(*back, k), AcGePoint3d::kOrigin) << k;
  }
}
