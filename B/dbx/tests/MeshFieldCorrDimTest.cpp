// Mesh fields of the bar-extract view read from old records wait in their
// drawing's queue until meshCorrDim converts the dimension offsets of their
// extract records.
#include "KRV_CAcMeshField.h"
#include "KRV_CAcMeshFieldFileTestSupport.h"

#include "KRV_CExtractAdds.h"

#include "db/dbdatabase.h"
#include "db/dbentity.h"
#include "db/dbhostapp.h"
#include "db/dbopen.h"
#include "db/dbreactor.h"
#include "db/dbsymtb.h"
#include "filer/memorydwgfiler.h"
#include "rx/rxevent.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using Access = KRV_CAcMeshFieldFileTestAccess;
using meshfieldfiletest::OldRecord;

// Counts the graphics changes of the entities it watches.
class GraphicsWatch : public AcDbEntityReactor {
public:
  void modifiedGraphics(const AcDbEntity* entity) override { ++counts[entity->objectId()]; }
  std::map<AcDbObjectId, int> counts;
};

// An old stirrup record of the bar-extract view without placed meshes, so
// that it stays a field: its extract holds one dimension offset (0.1, 0, 0)
// over the outline (0, 0)-(4, 0).
OldRecord oldExtractRecord(Adesk::Int32 version, Adesk::Int32 shape, double nmCorrection)
{
  OldRecord record;
  record.version = version;
  record.stirrup = true;
  record.rows = 0;
  record.meshView = 4;
  record.shape = shape;
  record.nmCorrection = nmCorrection;
  return record;
}

class MeshFieldCorrDimTest : public MeshFieldStyleDbTest {
protected:
  void TearDown() override
  {
    ASSERT_TRUE(KRV_CAcMeshField::ms_MeshCorrDim.get().empty());
    MeshFieldStyleDbTest::TearDown();
  }

  // A new field in the model space of `into` reads the record, as the
  // host reads a drawing's objects; the watch sees its later changes.
  AcDbObjectId readIntoDrawing(AcDbDatabase* into, const OldRecord& record)
  {
    plat::MemoryDwgFiler dwg(AcDb::kFileFiler, into);
    meshfieldfiletest::writeOldRecord(dwg, record, 0);
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(acdbOpenObject(space, into->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    auto* field = new KRV_CAcMeshField;
    AcDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, field), Acad::eOk);
    space->close();
    EXPECT_EQ(field->dwgInFields(&dwg), Acad::eOk);
    field->addReactor(&watch);
    field->close();
    return id;
  }

  // The dimension offsets of the field's extract record.
  static std::vector<AcGeVector3d> offsets(const AcDbObjectId& id)
  {
    std::vector<AcGeVector3d> result;
    KRV_CAcMeshField* field = nullptr;
    EXPECT_EQ(acdbOpenObject(field, id, AcDb::kForRead, true), Acad::eOk);
    if (!field) return result;
    if (field->getExtractAdds())
      for (const KRV_CDimValues& dim : field->getExtractAdds()->getVecDimValues()) result.push_back(dim.m_DimOffset);
    field->close();
    return result;
  }

  static void expectOffsets(const std::vector<AcGeVector3d>& actual, const AcGeVector3d& expected, const char* what)
  {
    ASSERT_EQ(actual.size(), 1u) << what;
    EXPECT_NEAR((actual[0] - expected).length(), 0.0, 1e-12) << what << ": " << actual[0].x << ", " << actual[0].y;
  }

  GraphicsWatch watch;
};

}  // namespace

// Which records queue their field: those of the bar-extract view older than
// version 113, read into a drawing.
TEST_F(MeshFieldCorrDimTest, OnlyOldRecordsOfTheBarExtractViewAreQueued)
{
  struct Case {
    const char* what;
    Adesk::Int32 version;
    Adesk::Int32 meshView;
    std::size_t queued;
  };
  const Case cases[] = {
      {"version 22, bar-extract view", 22, 4, 1},
      {"version 27, bar-extract view", 27, 4, 1},
      {"version 22, plan view", 22, 0, 0},
  };
  for (const Case& c : cases) {
    OldRecord record = oldExtractRecord(c.version, KRV_CNBEnums::kC1, 1.0);
    record.meshView = c.meshView;
    readIntoDrawing(db, record);
    EXPECT_EQ(KRV_CAcMeshField::meshCorrDimLength(), c.queued) << c.what;
    KRV_CAcMeshField::ms_MeshCorrDim.get().clear();
  }

  // A record of the current version keeps its offsets as they are.
  KRV_CExtractAdds extract;
  KRV_CAcMeshField written;
  Access::fill(written, standardStyle(), 0);
  Access::clearRows(written);
  Access::meshView(written) = 4;
  written.setExtractAdds(&extract);
  plat::MemoryDwgFiler dwg(AcDb::kFileFiler, db);
  ASSERT_EQ(written.dwgOutFields(&dwg), Acad::eOk);
  written.setExtractAdds(nullptr);
  dwg.rewind();
  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  auto* field = new KRV_CAcMeshField;
  AcDbObjectId id;
  EXPECT_EQ(space->appendAcDbEntity(id, field), Acad::eOk);
  space->close();
  EXPECT_EQ(field->dwgInFields(&dwg), Acad::eOk);
  field->close();
  EXPECT_EQ(KRV_CAcMeshField::meshCorrDimLength(), 0u);
}

// After loading, the queued field's offsets take the current form: from the
// field's outline and scale correction for the extract's shape, fixed ones
// for stirrups and links. The field is marked modified; the queue is empty.
TEST_F(MeshFieldCorrDimTest, AQueuedFieldIsCorrectedOnceAndTheQueueEmptied)
{
  const AcDbObjectId plain = readIntoDrawing(db, oldExtractRecord(22, KRV_CNBEnums::kX1, 2.0));
  const AcDbObjectId link = readIntoDrawing(db, oldExtractRecord(27, KRV_CNBEnums::kC1, 2.0));
  ASSERT_EQ(KRV_CAcMeshField::meshCorrDimLength(), 2u);
  expectOffsets(offsets(plain), AcGeVector3d(0.1, 0.0, 0.0), "as read");
  EXPECT_EQ(watch.counts[plain], 0);

  KRV_CAcMeshField::redrawObject2Redraw();  // the host's drawing-loaded message
  KRV_CAcMeshField::meshCorrDim();          // then the companion application

  EXPECT_EQ(KRV_CAcMeshField::meshCorrDimLength(), 0u);
  // (0.1, 0, 0) less half the segment (2, 0, 0) over the scale correction 2.
  expectOffsets(offsets(plain), AcGeVector3d(-0.9, 0.0, 0.0), "plain shape");
  expectOffsets(offsets(link), AcGeVector3d(0.0, -0.1225, 0.0), "link");
  EXPECT_EQ(watch.counts[plain], 1);
  EXPECT_EQ(watch.counts[link], 1);

  // A second pass finds nothing left to do.
  KRV_CAcMeshField::meshCorrDim();
  expectOffsets(offsets(plain), AcGeVector3d(-0.9, 0.0, 0.0), "second pass");
  EXPECT_EQ(watch.counts[plain], 1);
}

// Entries that cannot be corrected are passed over, the others corrected,
// and the queue is empty afterwards.
TEST_F(MeshFieldCorrDimTest, NullErasedAndExtractlessEntriesArePassedOver)
{
  const AcDbObjectId erased = readIntoDrawing(db, oldExtractRecord(22, KRV_CNBEnums::kX1, 1.0));
  KRV_CAcMeshField* open = nullptr;
  ASSERT_EQ(acdbOpenObject(open, erased, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(open->erase(Adesk::kTrue), Acad::eOk);
  open->close();
  OldRecord withoutExtract = oldExtractRecord(22, KRV_CNBEnums::kX1, 1.0);
  withoutExtract.stirrup = false;
  const AcDbObjectId bare = readIntoDrawing(db, withoutExtract);
  KRV_CAcMeshField::ms_MeshCorrDim.get().push_back(nullptr);
  const AcDbObjectId good = readIntoDrawing(db, oldExtractRecord(22, KRV_CNBEnums::kX1, 1.0));
  ASSERT_EQ(KRV_CAcMeshField::meshCorrDimLength(), 4u);

  KRV_CAcMeshField::meshCorrDim();

  EXPECT_EQ(KRV_CAcMeshField::meshCorrDimLength(), 0u);
  expectOffsets(offsets(erased), AcGeVector3d(0.1, 0.0, 0.0), "erased field");
  EXPECT_TRUE(offsets(bare).empty());
  EXPECT_EQ(watch.counts[bare], 0);
  expectOffsets(offsets(good), AcGeVector3d(-1.9, 0.0, 0.0), "field after them");
  EXPECT_EQ(watch.counts[good], 1);

  // An empty queue does nothing.
  KRV_CAcMeshField::meshCorrDim();
  EXPECT_EQ(watch.counts[good], 1);
}

// A field waits in the queue of the drawing that holds it, which goes with
// that drawing; a field outside any drawing is not queued.
TEST_F(MeshFieldCorrDimTest, AFieldWaitsInItsOwnDrawingsQueue)
{
  auto* side = new AcDbDatabase(true, true);
  readIntoDrawing(side, oldExtractRecord(22, KRV_CNBEnums::kX1, 1.0));
  EXPECT_EQ(KRV_CAcMeshField::meshCorrDimLength(), 0u);
  EXPECT_EQ(KRV_CAcMeshField::ms_MeshCorrDim.get(side).size(), 1u);
  plat::fireDatabaseToBeDestroyed(side);
  delete side;

  plat::MemoryDwgFiler dwg(AcDb::kFileFiler, db);
  meshfieldfiletest::writeOldRecord(dwg, oldExtractRecord(22, KRV_CNBEnums::kX1, 1.0), 0);
  {
    KRV_CAcMeshField loose;
    EXPECT_EQ(loose.dwgInFields(&dwg), Acad::eOk);
    EXPECT_NE(loose.getExtractAdds(), nullptr);
  }
  EXPECT_EQ(KRV_CAcMeshField::meshCorrDimLength(), 0u);
  KRV_CAcMeshField::meshCorrDim();
}

// The field's own drawing mesh, in both forms; none after a record without.
TEST_F(MeshFieldCorrDimTest, TheDrawingMeshIsTheFieldsOwn)
{
  KRV_CAcMeshField written;
  Access::fill(written, standardStyle(), 0);
  plat::MemoryDwgFiler dwg(AcDb::kFileFiler, db);
  ASSERT_EQ(written.dwgOutFields(&dwg), Acad::eOk);
  dwg.rewind();
  KRV_CAcMeshField read;
  ASSERT_EQ(read.dwgInFields(&dwg), Acad::eOk);
  const KRV_CAcMeshField& constRead = read;
  ASSERT_NE(read.getDrawingMesh(), nullptr);
  EXPECT_EQ(constRead.getDrawingMesh(), read.getDrawingMesh());
  EXPECT_EQ(read.getDrawingMeshNc(), read.getDrawingMesh());

  plat::MemoryDwgFiler old(AcDb::kFileFiler, db);
  meshfieldfiletest::writeOldRecord(old, OldRecord(), 0);
  ASSERT_EQ(read.dwgInFields(&old), Acad::eOk);  // version 22: the mesh stays
  EXPECT_NE(constRead.getDrawingMesh(), nullptr);
  KRV_CAcMeshField bare;
  EXPECT_EQ(static_cast<const KRV_CAcMeshField&>(bare).getDrawingMesh(), nullptr);
  EXPECT_EQ(bare.getDrawingMesh(), nullptr);
}
