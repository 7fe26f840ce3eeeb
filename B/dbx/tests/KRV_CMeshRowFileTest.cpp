#include "KRV_CMeshRow.h"

#include "KRV_CMeshPlaced.h"
#include "KRV_CMeshRowTestSupport.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "rx/rxevent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using meshrowtest::makeMesh;
using meshrowtest::writeMeshRecord;

namespace {

constexpr Adesk::Int32 kNext = 4711;

class MeshRowFile : public ::testing::Test {
protected:
  void SetUp() override
  {
    db = new AcDbDatabase(true, true);
    acdbHostApplicationServices()->setWorkingDatabase(db);
  }
  void TearDown() override
  {
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    plat::fireDatabaseToBeDestroyed(db);
    delete db;
  }
  AcDbDatabase* db = nullptr;
};

std::vector<std::wstring> labels(const KRV_CMeshRow& row)
{
  std::vector<std::wstring> result;
  for (const KRV_CMeshPlaced* mesh : row.getMeshPlacedArray()) result.push_back(mesh->getLabel().GetString());
  return result;
}

// A current row record as the writer lays it out, two placed meshes, a
// shared label record and a shared text-block record; then kNext.
void writeCurrentDwg(plat::MemoryDwgFiler& dwg)
{
  dwg.writeVector3d(AcGeVector3d(120.0, -35.5, 2.0));
  dwg.writeInt32(2);
  writeMeshRecord(dwg, L"M1", 4800.0, 2150.0);
  writeMeshRecord(dwg, L"M2", 3000.0, 2150.0);
  dwg.writeInt32(1);
  dwg.writeSoftPointerId(AcDbSoftPointerId());
  KRV_CMeshRwPlData label;
  label.setMBView(KRV_CNBEnums::kPosType);
  label.setLocationMB(0.25);
  label.setLocationDist(12.0);
  label.setLocationAngle(1.0);
  label.setDistLabel(40.0);
  label.dwgOutFields(&dwg);
  dwg.writeInt32(1);
  dwg.writeSoftPointerId(AcDbSoftPointerId());
  KRV_CTextBlockVecs vecs;
  vecs.setNeeded(3, 1);
  vecs.setVector(3, AcGeVector3d(5.0, 6.0, 0.0));
  vecs.dwgOutFields(&dwg);
  unsigned char byte = 0;
  dwg.writeBChunk(ads_binary{1, reinterpret_cast<char*>(&byte)});
  dwg.writeInt32(KRV_CMeshRow::kEndMarker);
  dwg.writeInt32(kNext);
  dwg.rewind();
}

void expectCurrentValues(KRV_CMeshRow& row, const char* form)
{
  EXPECT_EQ(row.getDisplacement(), AcGeVector3d(120.0, -35.5, 2.0)) << form;
  EXPECT_EQ(labels(row), (std::vector<std::wstring>{L"M1", L"M2"})) << form;
  for (const KRV_CMeshPlaced* mesh : row.getMeshPlacedArray()) EXPECT_EQ(mesh->getMeshRow(), &row) << form;
  EXPECT_EQ(row[0].getRealLength(), 4800.0) << form;
  EXPECT_EQ(row[1].getRealLength(), 3000.0) << form;
  const KRV_CMeshRwPlData& label = row.getRwDataId();
  EXPECT_EQ(label.getMBView(), KRV_CNBEnums::kPosType) << form;
  EXPECT_EQ(label.getLocationMB(), 0.25) << form;
  EXPECT_EQ(label.getLocationDist(), 12.0) << form;
  EXPECT_EQ(label.getLocationAngle(), 1.0) << form;
  EXPECT_EQ(label.getDistLabel(), 40.0) << form;
  EXPECT_EQ(row.getTextBlockVecs(nullptr).getNeeded(3), 1) << form;
  EXPECT_EQ(row.getTextBlockVecs(nullptr).getVector(3), AcGeVector3d(5.0, 6.0, 0.0)) << form;
}

Adesk::Int32 nextDwg(plat::MemoryDwgFiler& dwg)
{
  Adesk::Int32 next = 0;
  EXPECT_EQ(dwg.readInt32(&next), Acad::eOk);
  return next;
}

Adesk::Int32 nextDxf(plat::MemoryDxfFiler& dxf)
{
  resbuf rb{};
  EXPECT_EQ(dxf.readResBuf(&rb), Acad::eOk);
  return rb.resval.rlong;
}

}  // namespace

TEST_F(MeshRowFile, CurrentRecordRoundTripsThroughDwgAndDxf)
{
  plat::MemoryDwgFiler source(AcDb::kFileFiler);
  writeCurrentDwg(source);
  KRV_CMeshRow written;
  long version = 1200;
  ASSERT_EQ(written.dwgInFields(&source, nullptr, version), Acad::eOk);
  EXPECT_EQ(nextDwg(source), kNext);
  expectCurrentValues(written, "hand-written");

  plat::MemoryDwgFiler dwg(AcDb::kFileFiler);
  ASSERT_EQ(written.dwgOutFields(&dwg), Acad::eOk);
  dwg.writeInt32(kNext);
  plat::MemoryDxfFiler dxf;
  ASSERT_EQ(written.dxfOutFields(&dxf), Acad::eOk);
  dxf.writeInt32(AcDb::kDxfInt32, kNext);

  const auto& items = dxf.items();
  ASSERT_GE(items.size(), 5u);
  EXPECT_EQ(items[0].code, 210);
  EXPECT_EQ(items[1].code, 90);
  EXPECT_EQ(items[1].value.integer, 2);
  EXPECT_EQ(items[items.size() - 3].code, 310);
  EXPECT_EQ(items[items.size() - 2].code, 90);
  EXPECT_EQ(items[items.size() - 2].value.integer, 12345663);

  for (int form = 0; form < 2; ++form) {
    dwg.rewind();
    dxf.rewindFiler();
    KRV_CMeshRow read;
    ASSERT_EQ(form == 0 ? read.dwgInFields(&dwg, nullptr, version) : read.dxfInFields(&dxf, nullptr, version),
              Acad::eOk);
    expectCurrentValues(read, form == 0 ? "dwg" : "dxf");
    EXPECT_EQ(form == 0 ? nextDwg(dwg) : nextDxf(dxf), kNext) << form;
  }
}

TEST_F(MeshRowFile, OlderRecordsTakeTheOldLabelIntoTheSharedEntry)
{
  struct Case {
    long version;
    bool offsetAndAngle;  // the old label record holds offset and angle
    bool textBlock;       // one text-block record follows the meshes
    bool chunk;           // reserved byte (and in DXF the end marker)
  };
  const Case cases[] = {{500, true, true, true}, {200, true, false, true}, {100, false, false, true},
                        {90, false, false, false}};
  for (const Case& c : cases) {
    plat::MemoryDwgFiler dwg(AcDb::kFileFiler);
    plat::MemoryDxfFiler dxf;
    dwg.writeVector3d(AcGeVector3d(1.0, 2.0, 3.0));
    dxf.writeVector3d(AcDb::kDxfNormalX, AcGeVector3d(1.0, 2.0, 3.0));
    dwg.writeInt32(KRV_CNBEnums::kOnlyPos);
    dxf.writeInt32(AcDb::kDxfInt32, KRV_CNBEnums::kOnlyPos);
    std::vector<double> reals = {0.3};
    if (c.offsetAndAngle) reals.insert(reals.end(), {5.0, 0.5});
    reals.push_back(17.0);
    for (double d : reals) {
      dwg.writeDouble(d);
      dxf.writeDouble(AcDb::kDxfReal, d);
    }
    dwg.writeInt32(0);
    dxf.writeInt32(AcDb::kDxfInt32, 0);
    if (c.textBlock) {
      // A text-block record of its time: six texts, an offset only for a
      // placed one, no normal.
      for (int i = 0; i < 6; ++i) {
        dwg.writeBoolean(i == 2 ? 1 : 0);
        if (i == 2) dwg.writeVector3d(AcGeVector3d(1.0, 2.0, 0.0));
        dxf.writeBoolean(AcDb::kDxfInt32, i == 2 ? 1 : 0);
        dxf.writeVector3d(AcDb::kDxfNormalX, i == 2 ? AcGeVector3d(1.0, 2.0, 0.0) : AcGeVector3d());
      }
    }
    if (c.chunk) {
      unsigned char byte = 0;
      dwg.writeBChunk(ads_binary{1, reinterpret_cast<char*>(&byte)});
      dxf.writeBChunk(AcDb::kDxfBinaryChunk, ads_binary{1, reinterpret_cast<char*>(&byte)});
      dxf.writeInt32(AcDb::kDxfInt32, KRV_CMeshRow::kEndMarker);
    }
    dwg.writeInt32(KRV_CMeshRow::kEndMarker);
    dwg.writeInt32(kNext);
    dxf.writeInt32(AcDb::kDxfInt32, kNext);
    dwg.rewind();
    dxf.rewindFiler();
    for (int form = 0; form < 2; ++form) {
      KRV_CMeshRow row;
      long version = c.version;
      ASSERT_EQ(form == 0 ? row.dwgInFields(&dwg, nullptr, version) : row.dxfInFields(&dxf, nullptr, version),
                Acad::eOk)
          << c.version << " " << form;
      EXPECT_EQ(form == 0 ? nextDwg(dwg) : nextDxf(dxf), kNext) << c.version << " " << form;
      EXPECT_EQ(row.getDisplacement(), AcGeVector3d(1.0, 2.0, 3.0)) << c.version << " " << form;
      // The meshes the row held before are gone.
      EXPECT_EQ(row.getSize(), 0u) << c.version << " " << form;
      const KRV_CMeshRwPlData& label = row.getRwDataId();
      EXPECT_EQ(label.getMBView(), KRV_CNBEnums::kOnlyPos) << c.version << " " << form;
      EXPECT_EQ(label.getLocationMB(), 0.3) << c.version << " " << form;
      EXPECT_EQ(label.getLocationDist(), c.offsetAndAngle ? 5.0 : 0.0) << c.version << " " << form;
      EXPECT_EQ(label.getLocationAngle(), c.offsetAndAngle ? 0.5 : 0.0) << c.version << " " << form;
      EXPECT_EQ(label.getDistLabel(), 17.0) << c.version << " " << form;
      EXPECT_EQ(row.getTextBlockVecs(nullptr).getNeeded(2), c.textBlock ? 1 : 0) << c.version << " " << form;
    }
  }
}

TEST_F(MeshRowFile, DwgDropsTooSmallMeshesWhileDxfKeepsThem)
{
  KRV_CMeshRow row;
  const std::unique_ptr<KRV_CMeshPlaced> a = makeMesh(L"A", 1000.0, 500.0);
  const std::unique_ptr<KRV_CMeshPlaced> narrow = makeMesh(L"B", 1000.0, 0.001);
  const std::unique_ptr<KRV_CMeshPlaced> c = makeMesh(L"C", 3000.0, 500.0);
  const std::unique_ptr<KRV_CMeshPlaced> tiny = makeMesh(L"D", 0.0011920928955078125, 500.0);
  const std::unique_ptr<KRV_CMeshPlaced> unsized = makeMesh(L"E", -3.4028234663852886e38, 500.0);
  row.deletePlacedArray();
  row.copyPlacedArray({a.get(), narrow.get(), c.get(), tiny.get(), unsized.get()});

  plat::MemoryDwgFiler dwg(AcDb::kFileFiler);
  ASSERT_EQ(row.dwgOutFields(&dwg), Acad::eOk);
  dwg.writeInt32(kNext);
  plat::MemoryDxfFiler dxf;
  ASSERT_EQ(row.dxfOutFields(&dxf), Acad::eOk);
  dxf.writeInt32(AcDb::kDxfInt32, kNext);
  dwg.rewind();
  dxf.rewindFiler();

  long version = 1200;
  KRV_CMeshRow fromDwg, fromDxf;
  ASSERT_EQ(fromDwg.dwgInFields(&dwg, nullptr, version), Acad::eOk);
  ASSERT_EQ(fromDxf.dxfInFields(&dxf, nullptr, version), Acad::eOk);
  // Every record is read; a size at the tolerance is kept.
  EXPECT_EQ(nextDwg(dwg), kNext);
  EXPECT_EQ(nextDxf(dxf), kNext);
  EXPECT_EQ(labels(fromDwg), (std::vector<std::wstring>{L"A", L"C", L"D"}));
  EXPECT_EQ(labels(fromDxf), (std::vector<std::wstring>{L"A", L"B", L"C", L"D", L"E"}));
}

TEST_F(MeshRowFile, ACountThatCannotBeRightEndsWithTheRecord)
{
  const meshrowtest::AssertRecorder recorder;
  for (const Adesk::Int32 count : {Adesk::Int32(-5), Adesk::Int32(0x7FFFFFFF)}) {
    plat::MemoryDwgFiler dwg(AcDb::kFileFiler);
    plat::MemoryDxfFiler dxf;
    dwg.writeVector3d(AcGeVector3d(1.0, 0.0, 0.0));
    dxf.writeVector3d(AcDb::kDxfNormalX, AcGeVector3d(1.0, 0.0, 0.0));
    dwg.writeInt32(count);
    dxf.writeInt32(AcDb::kDxfInt32, count);
    writeMeshRecord(dwg, L"only", 1000.0, 500.0);
    dwg.rewind();
    dxf.rewindFiler();
    long version = 1200;
    KRV_CMeshRow fromDwg, fromDxf;
    const Acad::ErrorStatus dwgStatus = fromDwg.dwgInFields(&dwg, nullptr, version);
    const Acad::ErrorStatus dxfStatus = fromDxf.dxfInFields(&dxf, nullptr, version);
    if (count < 0) {
      // No meshes, and the record goes on with what follows the count.
      EXPECT_EQ(fromDwg.getSize(), 0u);
      EXPECT_EQ(fromDxf.getSize(), 0u);
    } else {
      // The records that are there are read, and reading ends with the
      // filer: the DWG mesh begun after the last record is too small to
      // keep; the DXF reader begins none where no mesh follows.
      EXPECT_NE(dwgStatus, Acad::eOk);
      EXPECT_NE(dxfStatus, Acad::eOk);
      EXPECT_EQ(labels(fromDwg), (std::vector<std::wstring>{L"only"}));
      EXPECT_EQ(fromDxf.getSize(), 0u);
    }
  }
}
