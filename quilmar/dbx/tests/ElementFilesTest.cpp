// Quads and bricks saved to binary and DXF drawing files and read back: both
// keep their own records in both formats.
#include "QuadTestSupport.h"

#include "KRV_CWzqBric.h"

#include <boost/filesystem.hpp>

#include <string>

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
  brick->setCpn(6, 70000);  // beyond what the DXF record holds
  brick->setElnr(12);
  append(brick);

  const boost::filesystem::path dir =
      boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("krv-fe-%%%%%%%%");
  boost::filesystem::create_directories(dir);
  const std::wstring dwg = (dir / "fe.dwg").wstring(), dxf = (dir / "fe.dxf").wstring();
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
        EXPECT_EQ(b->cornerPointNumber(6), binary ? 70000 : static_cast<Adesk::Int16>(70000));
        EXPECT_EQ(b->elnr(), 12);
      }
      found->close();
    }
    EXPECT_EQ(quads, 1);
    EXPECT_EQ(bricks, 1);
    delete it;
    space->close();
  }
  boost::filesystem::remove_all(dir);
}
