#include "KRV_CAcMeshField.h"
#include "KRV_CAcMeshFieldFileTestSupport.h"

#include "KRV_CDblStr.h"
#include "KRV_CMeshStyle.h"
#include "KRV_CRcBase.h"
#include "KRV_CRcParam.h"
#include "KRV_CSoCList.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "filer/memorydxffiler.h"
#include "rx/rxevent.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cwchar>

namespace {

using Access = KRV_CAcMeshFieldFileTestAccess;
constexpr Adesk::Int32 kNext = 4711;

class MeshFieldDxf : public ::testing::Test {
protected:
  void SetUp() override
  {
    KRV_CAcMeshField::rxInit();
    KRV_CMeshStyle::rxInit();
    db = new AcDbDatabase(true, true);
    acdbHostApplicationServices()->setWorkingDatabase(db);
    init_MeshStyle(db);
    ASSERT_FALSE(standardStyle().isNull());
  }
  void TearDown() override
  {
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    plat::fireDatabaseToBeDestroyed(db);
    delete db;
  }

  AcDbObjectId standardStyle() { return get_MeshStyleObj(L"STANDARD", db, nullptr); }
  KRV_CSoCList& stages() { return *KRV_CRcParam::instanceNc(nullptr)->getSoCListNc(); }

  AcDbDatabase* db = nullptr;
};

resbuf nextGroup(plat::MemoryDxfFiler& dxf)
{
  resbuf rb{};
  EXPECT_EQ(dxf.readResBuf(&rb), Acad::eOk);
  return rb;
}

bool continuous(const KRV_CAcMeshField& field, const AcDbDatabase* db)
{
  return field.linetypeId() == db->continuousLinetype();
}

// The polyline groups and the head of a field's record with the given
// marker and version.
void writeHead(plat::MemoryDxfFiler& dxf, const wchar_t* marker, Adesk::Int32 version)
{
  AcDbPolyline outline;
  outline.addVertexAt(0, AcGePoint2d(0.0, 0.0));
  outline.addVertexAt(1, AcGePoint2d(4.0, 0.0));
  EXPECT_EQ(outline.dxfOutFields(&dxf), Acad::eOk);
  dxf.writeString(AcDb::kDxfSubclass, marker);
  dxf.writeInt32(AcDb::kDxfInt32, version);
  dxf.rewindFiler();
}

}  // namespace

TEST_F(MeshFieldDxf, CurrentRecordRoundTripsThroughFileAndBagFilers)
{
  const int stage = stages().add(L"Decke EG", 1);
  ASSERT_GE(stage, 0);
  KRV_CAcMeshField written;
  Access::fill(written, standardStyle(), stage);
  ASSERT_EQ(written.addVertexAt(2, AcGePoint2d(9.0, 9.0)), Acad::eOk);
  for (AcDb::FilerType type : {AcDb::kFileFiler, AcDb::kBagFiler}) {
    plat::MemoryDxfFiler dxf(type, db);
    ASSERT_EQ(written.dxfOutFields(&dxf), Acad::eOk) << type;
    dxf.writeInt32(AcDb::kDxfInt32, kNext);
    dxf.rewindFiler();
    if (type == AcDb::kBagFiler) {
      // A bag starts with the insertion point.
      const resbuf first = nextGroup(dxf);
      EXPECT_EQ(first.restype, AcDb::kDxfXCoord);
      EXPECT_EQ(AcGePoint3d(first.resval.rpoint[0], first.resval.rpoint[1], first.resval.rpoint[2]),
                AcGePoint3d(1.0, 2.0, 3.0));
      dxf.rewindFiler();
    }
    KRV_CAcMeshField read;
    ASSERT_EQ(read.setLinetype(L"BYBLOCK"), Acad::eOk);
    ASSERT_EQ(read.dxfInFields(&dxf), Acad::eOk) << type;
    EXPECT_EQ(nextGroup(dxf).resval.rlong, kNext) << type;
    Access::expectFilled(read, standardStyle(), stage);
    EXPECT_EQ(read.numVerts(), 3u) << type;
    EXPECT_TRUE(continuous(read, db)) << type;
  }
  EXPECT_EQ(stages().getId(L"Decke EG"), stage);
}

TEST_F(MeshFieldDxf, TheRecordCarriesItsMarkerVersionAndEndMarker)
{
  KRV_CAcMeshField field;
  plat::MemoryDxfFiler dxf(AcDb::kFileFiler, db);
  ASSERT_EQ(field.dxfOutFields(&dxf), Acad::eOk);
  dxf.rewindFiler();
  bool marker = false;
  bool version = false;
  bool endMarker = false;
  resbuf rb{};
  while (dxf.readResBuf(&rb) == Acad::eOk) {
    if (rb.restype == AcDb::kDxfSubclass && rb.resval.rstring && std::wcscmp(rb.resval.rstring, L"KRV_CAcMeshField") == 0) {
      marker = true;
      version = nextGroup(dxf).resval.rlong == 1200;
    }
    if (rb.restype == AcDb::kDxfInt32 && rb.resval.rlong == 12345663 && marker) endMarker = true;
    rb = resbuf{};
  }
  EXPECT_TRUE(marker);
  EXPECT_TRUE(version);
  EXPECT_TRUE(endMarker);
}

TEST_F(MeshFieldDxf, AnUnsetBendingRollComesBackExactly)
{
  KRV_CAcMeshField written;
  ASSERT_EQ(Access::bsdbr(written), -FLT_MAX);
  plat::MemoryDxfFiler dxf(AcDb::kFileFiler, db);
  ASSERT_EQ(written.dxfOutFields(&dxf), Acad::eOk);
  dxf.rewindFiler();
  KRV_CAcMeshField read;
  ASSERT_EQ(read.dxfInFields(&dxf), Acad::eOk);
  EXPECT_EQ(Access::bsdbr(read), -FLT_MAX);
}

TEST_F(MeshFieldDxf, ForeignVersionsAndAMissingMarkerAreRefused)
{
  struct Case {
    const wchar_t* marker;
    Adesk::Int32 version;
    Acad::ErrorStatus expected;
  };
  for (const Case& c : {Case{L"KRV_CAcMeshField", 699, Acad::eMakeMeProxy},
                        Case{L"KRV_CAcMeshField", 1201, Acad::eMakeMeProxy},
                        Case{L"KRV_CAcMeshFieldX", 1200, Acad::eBadDxfSequence}}) {
    plat::MemoryDxfFiler dxf(AcDb::kFileFiler, db);
    writeHead(dxf, c.marker, c.version);
    KRV_CAcMeshField read;
    ASSERT_EQ(read.setLinetype(L"BYBLOCK"), Acad::eOk);
    EXPECT_EQ(read.dxfInFields(&dxf), c.expected) << c.version;
    // The polyline has been read and the linetype set.
    EXPECT_EQ(read.numVerts(), 2u);
    AcGePoint2d second;
    EXPECT_EQ(read.getPointAt(1, second), Acad::eOk);
    EXPECT_EQ(second, AcGePoint2d(4.0, 0.0)) << c.version;
    EXPECT_TRUE(continuous(read, db)) << c.version;
  }
}

TEST_F(MeshFieldDxf, NothingOfTheFieldGoesToDxfOlderThanR2000)
{
  KRV_CAcMeshField field;
  plat::MemoryDxfFiler dxf(AcDb::kFileFiler, db);
  dxf.setDwgVersion(static_cast<AcDb::AcDbDwgVersion>(16), AcDb::kMReleaseCurrent);
  ASSERT_EQ(field.dxfOutFields(&dxf), Acad::eOk);
  dxf.rewindFiler();
  resbuf rb{};
  while (dxf.readResBuf(&rb) == Acad::eOk) {
    EXPECT_NE(rb.restype, AcDb::kDxfSubclass) << "no subclass data of the polyline or the field";
    rb = resbuf{};
  }
}

// The bar-extract view reads an extract record after the stirrup flag:
// the writer puts the field's own there, or an empty one.
TEST_F(MeshFieldDxf, AFieldOfTheBarExtractViewKeepsItsExtractRecordAndStaysAField)
{
  KRV_CExtractAdds extract;
  extract.setShape(KRV_CNBEnums::kB1);
  for (const bool withExtract : {true, false}) {
    KRV_CAcMeshField written;
    Access::fill(written, standardStyle(), 0);
    Access::clearRows(written);
    Access::meshView(written) = 4;
    Access::material(written) = L"B500X";
    if (withExtract) written.setExtractAdds(&extract);
    plat::MemoryDxfFiler dxf(AcDb::kFileFiler, db);
    ASSERT_EQ(written.dxfOutFields(&dxf), Acad::eOk);
    dxf.writeInt32(AcDb::kDxfInt32, kNext);
    dxf.rewindFiler();
    KRV_CRcBase::getMissingDBR().clear();
    KRV_CAcMeshField read;
    ASSERT_EQ(read.dxfInFields(&dxf), Acad::eOk) << withExtract;
    EXPECT_EQ(nextGroup(dxf).resval.rlong, kNext) << withExtract;
    EXPECT_EQ(read.getMeshView(), 4);
    ASSERT_NE(read.getExtractAdds(), nullptr);
    EXPECT_EQ(read.getExtractAdds()->getShape(), withExtract ? KRV_CNBEnums::kB1 : KRV_CExtractAdds().getShape());
    EXPECT_EQ(KRV_CRcBase::getMissingDBR().count(KRV_CDblStr(read.getExtractAdds()->getStDiam(), L"B500X")), 1u);
    EXPECT_EQ(read.getSoCId(), Access::socId(read));
    written.setExtractAdds(nullptr);
  }
}
