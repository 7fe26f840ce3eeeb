#include "KRV_CMeshRow.h"

#include "KRV_CAcMeshField.h"
#include "KRV_CExtractAdds.h"
#include "KRV_CMeshPlaced.h"
#include "KRV_CMeshRowTestSupport.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "db/dbviewport.h"
#include "filer/memorydwgfiler.h"
#include "gi/girecorder.h"
#include "rx/rxevent.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

using meshrowtest::asserts;

namespace {

class MeshRowField : public ::testing::Test {
protected:
  void SetUp() override
  {
    KRV_CAcMeshField::rxInit();
    db = new AcDbDatabase(true, true);
    acdbHostApplicationServices()->setWorkingDatabase(db);
  }
  void TearDown() override
  {
    krv::reinf::textBlocksPerViewportSwitch() = nullptr;
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    for (AcDbDatabase* database : {other, db})
      if (database) plat::fireDatabaseToBeDestroyed(database);
    delete other;
    delete db;
  }

  static AcDbObjectId append(AcDbDatabase* database, AcDbEntity* entity, const wchar_t* space)
  {
    AcDbBlockTable* table = nullptr;
    EXPECT_EQ(database->getBlockTable(table, AcDb::kForRead), Acad::eOk);
    AcDbObjectId spaceId;
    table->getAt(space, spaceId);
    table->close();
    AcDbObject* owner = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(owner, spaceId, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(AcDbBlockTableRecord::cast(owner)->appendAcDbEntity(id, entity), Acad::eOk);
    owner->close();
    return id;
  }

  AcDbDatabase* db = nullptr;
  AcDbDatabase* other = nullptr;
};

// The number of entries of the label map in a row's DWG record.
Adesk::Int32 labelEntriesWritten(const KRV_CMeshRow& row)
{
  plat::MemoryDwgFiler dwg(AcDb::kFileFiler);
  EXPECT_EQ(row.dwgOutFields(&dwg), Acad::eOk);
  dwg.rewind();
  AcGeVector3d displacement;
  dwg.readVector3d(&displacement);
  Adesk::Int32 count = 0;
  dwg.readInt32(&count);
  for (Adesk::Int32 i = 0; i < count; ++i) {
    KRV_CMeshPlaced mesh;
    long version = 1200;
    EXPECT_EQ(mesh.dwgInFields(&dwg, nullptr, version), Acad::eOk);
  }
  Adesk::Int32 entries = -1;
  dwg.readInt32(&entries);
  return entries;
}

}  // namespace

TEST_F(MeshRowField, TheRowAnswersWithItsFieldsValues)
{
  const CString type(L"Q188A-B");
  KRV_CAcMeshField* field = new KRV_CAcMeshField(&type);
  KRV_CExtractAdds extract;
  field->setExtractAdds(&extract);
  const AcDbObjectId id = append(db, field, ACDB_MODEL_SPACE);
  KRV_CMeshRow row(field);
  EXPECT_EQ(row.getMeshField(), field);
  EXPECT_EQ(row.getMeshFieldNc(), field);
  EXPECT_EQ(row.objectId(), id);
  EXPECT_EQ(&row.getMesh(), &field->getMesh());
  EXPECT_TRUE(row.isAStirrup());
  EXPECT_EQ(row.getExtractAdds(), &extract);
  EXPECT_EQ(row.getMeshView(), field->getMeshView());
  EXPECT_EQ(row.getSideView(), field->getSideView());
  EXPECT_EQ(row.getNmCorrect(), field->getNmCorrect());
  EXPECT_EQ(row.getMinLapLength(0), field->getMinLapLength(0));
  EXPECT_EQ(row.getMinLapLength(1), field->getMinLapLength(1));
  EXPECT_THROW(row.getMinLapLength(2), std::out_of_range);
  EXPECT_EQ(row.kindOfBlock(), field->kindOfBlock(0));
  EXPECT_EQ(row.getMS(), field->getMS());
  field->setExtractAdds(nullptr);
  field->close();
}

TEST_F(MeshRowField, APlacedMeshAnswersWithItsRowsField)
{
  const CString type(L"Q188A-BT");
  KRV_CAcMeshField* field = new KRV_CAcMeshField(&type);
  KRV_CExtractAdds extract;
  field->setExtractAdds(&extract);
  const AcDbObjectId id = append(db, field, ACDB_MODEL_SPACE);
  KRV_CMeshRow row(field);
  const std::unique_ptr<KRV_CMeshPlaced> mesh = meshrowtest::makeMesh(L"S1", 2.0, 1.0);
  EXPECT_EQ(mesh->getMeshField(), nullptr);
  EXPECT_FALSE(mesh->isAStirrup());
  EXPECT_EQ(mesh->getMesh(), nullptr);
  mesh->setMeshRow(&row);
  EXPECT_EQ(mesh->getMeshField(), field);
  EXPECT_EQ(mesh->getMeshFieldNc(), field);
  EXPECT_EQ(mesh->getObjectId(), id);
  EXPECT_TRUE(mesh->isAStirrup());
  EXPECT_EQ(mesh->getExtractAdds(), &extract);
  EXPECT_EQ(mesh->getMesh(), &field->getMesh());
  EXPECT_EQ(mesh->getMeshType(), field->getMesh().getType());
  EXPECT_EQ(mesh->getNakedType(), field->getNakedType());
  EXPECT_EQ(mesh->getMeshView(), field->getMeshView());
  EXPECT_EQ(mesh->getSideView(), field->getSideView());
  EXPECT_EQ(mesh->getNmCorrect(), field->getNmCorrect());
  EXPECT_EQ(mesh->getMS(), field->getMS());
  mesh->setMeshRow(nullptr);
  field->setExtractAdds(nullptr);
  field->close();
}

// Placed meshes too small to be laid are dropped when a row is read from
// DWG, except in a stirrup field, whose meshes may be bent to any size.
TEST_F(MeshRowField, TheDwgReaderKeepsTheSmallMeshesOfAStirrupField)
{
  KRV_CMeshRow written;
  const std::unique_ptr<KRV_CMeshPlaced> a = meshrowtest::makeMesh(L"A", 1000.0, 500.0);
  const std::unique_ptr<KRV_CMeshPlaced> narrow = meshrowtest::makeMesh(L"B", 1000.0, 0.001);
  const std::unique_ptr<KRV_CMeshPlaced> unsized = meshrowtest::makeMesh(L"C", -3.4028234663852886e38, 500.0);
  written.deletePlacedArray();
  written.copyPlacedArray({a.get(), narrow.get(), unsized.get()});
  plat::MemoryDwgFiler dwg(AcDb::kFileFiler);
  ASSERT_EQ(written.dwgOutFields(&dwg), Acad::eOk);

  KRV_CExtractAdds extract;
  for (const bool stirrup : {false, true}) {
    dwg.rewind();
    KRV_CAcMeshField field;
    if (stirrup) field.setExtractAdds(&extract);
    KRV_CMeshRow row(&field);
    long version = 1200;
    ASSERT_EQ(row.dwgInFields(&dwg, &field, version), Acad::eOk) << stirrup;
    EXPECT_EQ(row.getSize(), stirrup ? 3u : 1u) << stirrup;
    for (const KRV_CMeshPlaced* mesh : row.getMeshPlacedArray()) {
      EXPECT_EQ(mesh->getMeshRow(), &row);
      EXPECT_EQ(mesh->isAStirrup(), stirrup);
    }
    field.setExtractAdds(nullptr);
  }
}

TEST_F(MeshRowField, WithoutAFieldTheRowHasNoValuesToGive)
{
  const meshrowtest::AssertRecorder recorder;
  KRV_CMeshRow row;
  EXPECT_THROW(row.objectId(), std::logic_error);
  EXPECT_THROW(row.getMesh(), std::logic_error);
  EXPECT_THROW(row.getMeshView(), std::logic_error);
  EXPECT_THROW(row.isAStirrup(), std::logic_error);
  EXPECT_THROW(row.kindOfBlock(), std::logic_error);
  ASSERT_EQ(asserts().size(), 5u);
  EXPECT_EQ(asserts()[0].first, "m_pAcMeshField");
}

TEST_F(MeshRowField, AFieldOfAnotherDrawingWritesOnlyTheFirstLabelRecord)
{
  krv::reinf::textBlocksPerViewportSwitch() = [] { return 1; };
  AcDbViewport* vp = new AcDbViewport();
  std::vector<plat::gi::ViewportSpec> specs(1);
  specs[0].objectId = append(db, vp, ACDB_PAPER_SPACE);
  vp->close();
  plat::gi::RecorderOptions options;
  options.database = db;
  plat::gi::Recorder rec(options, specs);

  other = new AcDbDatabase(true, true);
  KRV_CAcMeshField* here = new KRV_CAcMeshField();
  KRV_CAcMeshField* there = new KRV_CAcMeshField();
  append(db, here, ACDB_MODEL_SPACE);
  append(other, there, ACDB_MODEL_SPACE);
  struct Case {
    KRV_CAcMeshField* field;
    Adesk::Int32 entries;
  };
  for (const Case& c : {Case{here, 2}, Case{there, 1}, Case{nullptr, 2}}) {
    KRV_CMeshRow row(c.field);
    row.getRWDataIdNc().setLocationMB(0.1);
    row.getRwDataNc(&rec.viewportDraw(0)).setLocationMB(0.2);
    EXPECT_EQ(labelEntriesWritten(row), c.entries) << c.entries;
  }
  here->close();
  there->close();
}
