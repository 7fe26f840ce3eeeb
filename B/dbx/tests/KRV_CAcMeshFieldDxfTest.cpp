#include "KRV_CAcMeshField.h"
#include "KRV_CAcMeshFieldFileTestSupport.h"
#include "CountedListTestSupport.h"

#include "KRV_CDblStr.h"
#include "KRV_CMesh.h"
#include "KRV_CMeshStyle.h"
#include "KRV_CRcBase.h"
#include "KRV_CRcParam.h"
#include "KRV_CSoCList.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "rx/rxevent.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <stdexcept>
#include <cwchar>

namespace {

using Access = KRV_CAcMeshFieldFileTestAccess;
constexpr Adesk::Int32 kNext = 4711;

using MeshFieldDxf = MeshFieldStyleDbTest;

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

// A version 700 record after its head: the style by name, two label
// distances after it, the outline data right after the label dimensions,
// no radius, total-length switch, mesh lines or viewport map; then kNext.
void writeVersion700Body(plat::MemoryDxfFiler& dxf)
{
  dxf.writePoint3d(AcDb::kDxfXCoord, AcGePoint3d(1.0, 1.0, 0.0));
  dxf.writeDouble(AcDb::kDxfAngle, 0.0);
  dxf.writeDouble(AcDb::kDxfReal, 4.0);
  dxf.writeDouble(AcDb::kDxfReal, 5.0);
  KRV_CMesh().dxfOutFields(&dxf);
  dxf.writeDouble(AcDb::kDxfReal, 0.5);
  dxf.writeDouble(AcDb::kDxfReal, 0.5);
  for (Adesk::Int32 value : {2, 2, 1, 0, 1, 1}) dxf.writeInt32(AcDb::kDxfInt32, value);
  dxf.writeInt16(AcDb::kDxfInt16, 9);
  dxf.writeDouble(AcDb::kDxfReal, 1.0);
  dxf.writeInt16(AcDb::kDxfInt16, -1);
  dxf.writeInt16(AcDb::kDxfInt16, 0);
  dxf.writeDouble(AcDb::kDxfReal, -3.4028234663852e38);  // the unset marker as text carries it
  for (int list = 0; list < 3; ++list) dxf.writeInt32(AcDb::kDxfInt32, 0);
  dxf.writeString(AcDb::kDxfText, L"KRVI35");
  dxf.writeDouble(AcDb::kDxfReal, 0.11);
  dxf.writeDouble(AcDb::kDxfReal, 0.22);
  dxf.writeDouble(AcDb::kDxfReal, 0.35);
  dxf.writeInt16(AcDb::kDxfInt16, 1);
  dxf.writeDouble(AcDb::kDxfReal, 0.3);
  dxf.writeDouble(AcDb::kDxfReal, 0.2);
  dxf.writeInt32(AcDb::kDxfInt32, 0);  // rows
  dxf.writeInt32(AcDb::kDxfInt32, 0);  // no stirrup field
  dxf.writeString(AcDb::kDxfText, L"");
  dxf.writeInt16(AcDb::kDxfInt16, 0);  // no drawing mesh
  dxf.writeBool(AcDb::kDxfBool, true);
  dxf.writeBool(AcDb::kDxfBool, false);
  dxf.writeInt16(AcDb::kDxfInt16, 0);  // dimensions
  // The outline data of its time: holes counted before the minimal size.
  dxf.writeBool(AcDb::kDxfBool, true);
  dxf.writeInt32(AcDb::kDxfInt32, 0);
  dxf.writePoint3d(AcDb::kDxfXCoord, AcGePoint3d(0.5, 0.6, 0.0));
  dxf.writeInt16(AcDb::kDxfInt16, 0);
  char byte = 0;
  dxf.writeBinaryChunk(AcDb::kDxfBinaryChunk, ads_binary{1, &byte});
  dxf.writeInt32(AcDb::kDxfInt32, 12345663);
  // The field's chunk and end marker.
  unsigned char chunk[16] = {0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 1, 0, 0, 0, 0, 0, 0, 0};
  dxf.writeBinaryChunk(AcDb::kDxfBinaryChunk, ads_binary{16, reinterpret_cast<char*>(chunk)});
  dxf.writeInt32(AcDb::kDxfInt32, 12345663);
  dxf.writeInt32(AcDb::kDxfInt32, kNext);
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

TEST_F(MeshFieldDxf, Version700RecordTakesItsOldForms)
{
  plat::MemoryDxfFiler dxf(AcDb::kFileFiler, db);
  AcDbPolyline outline;
  outline.addVertexAt(0, AcGePoint2d(0.0, 0.0));
  outline.addVertexAt(1, AcGePoint2d(4.0, 0.0));
  ASSERT_EQ(outline.dxfOutFields(&dxf), Acad::eOk);
  dxf.writeString(AcDb::kDxfSubclass, L"KRV_CAcMeshField");
  dxf.writeInt32(AcDb::kDxfInt32, 700);
  writeVersion700Body(dxf);
  dxf.rewindFiler();
  KRV_CAcMeshField read;
  ASSERT_EQ(read.dxfInFields(&dxf), Acad::eOk);
  EXPECT_EQ(nextGroup(dxf).resval.rlong, kNext);
  // The name is kept for drawing to resolve; no style is looked up.
  EXPECT_EQ(Access::styleName(read), CString(L"KRVI35"));
  EXPECT_TRUE(Access::styleId(read).isNull());
  EXPECT_EQ(Access::sharedData(read).m_DistLabelMem[0], 0.11);
  EXPECT_EQ(Access::sharedData(read).m_DistLabelMem[1], 0.22);
  EXPECT_EQ(Access::distBothSides(read), 0.35);
  EXPECT_EQ(read.getRadius(), 0.0);
  EXPECT_EQ(Access::bsdbr(read), -FLT_MAX);
  EXPECT_TRUE(read.getPolyMeshData().getDrawExcess());
  EXPECT_EQ(read.getPolyMeshData().getMinimalSize(), AcGePoint2d(0.5, 0.6));
  EXPECT_EQ(read.isLocked(), 1);
  EXPECT_EQ(read.getLayout(1), 2);
  EXPECT_EQ(Access::sideView(read), 1);
}

// A field outside the working drawing keeps only its first viewport entry
// in DWG, but all of them in DXF.
TEST_F(MeshFieldDxf, AFieldOfAnotherDrawingWritesEveryViewportEntry)
{
  const AcDbObjectId viewport = standardStyle();  // any valid id stands for a viewport here
  KRV_CAcMeshField written;
  ASSERT_EQ(written.database(), nullptr);
  Access::sharedData(written).m_DistLabelMem[0] = 0.5;
  Access::viewportData(written, viewport).m_DistLabelMem[0] = 0.75;
  plat::MemoryDxfFiler dxf(AcDb::kFileFiler, db);
  ASSERT_EQ(written.dxfOutFields(&dxf), Acad::eOk);
  dxf.writeInt32(AcDb::kDxfInt32, kNext);
  dxf.rewindFiler();
  KRV_CAcMeshField read;
  ASSERT_EQ(read.dxfInFields(&dxf), Acad::eOk);
  EXPECT_EQ(nextGroup(dxf).resval.rlong, kNext);
  EXPECT_EQ(Access::sharedData(read).m_DistLabelMem[0], 0.5);
  EXPECT_EQ(Access::viewportData(read, viewport).m_DistLabelMem[0], 0.75);
}

// Counts are written as 32-bit groups and read back whole, so a list of
// more than 32767 entries keeps its entries and the groups after it.
TEST_F(MeshFieldDxf, AListLongerThan32767EntriesReadsBackWhole)
{
  KRV_CAcMeshField written;
  Access::lapLengthVecs(written).assign(40000, AcGeVector3d(0.1, 0.2, 0.0));
  plat::MemoryDxfFiler dxf(AcDb::kFileFiler, db);
  ASSERT_EQ(written.dxfOutFields(&dxf), Acad::eOk);
  dxf.writeInt32(AcDb::kDxfInt32, kNext);
  dxf.rewindFiler();
  KRV_CAcMeshField read;
  ASSERT_EQ(read.dxfInFields(&dxf), Acad::eOk);
  EXPECT_EQ(nextGroup(dxf).resval.rlong, kNext);
  ASSERT_EQ(Access::lapLengthVecs(read).size(), 40000u);
  EXPECT_EQ(Access::lapLengthVecs(read).back(), AcGeVector3d(0.1, 0.2, 0.0));
}

// A count above the entries of the lap-length or the row list: DXF took the
// style link and the fields after the rows for entries; both readers refuse
// the record.
TEST_F(MeshFieldDxf, ACountAboveItsListIsRefusedByBothReaders)
{
  KRV_CAcMeshField written;
  Access::fill(written, standardStyle(), -1);
  struct Case {
    const char* list;
    int dxfFromStyle, dwgFromStyle;  // where the count lies from the style link
  };
  const Case cases[] = {{"lap lengths", -2, -2}, {"rows", 5, 4}};
  for (const Case& c : cases)
    for (const int more : {1, 3}) {
      SCOPED_TRACE(std::string(c.list) + " +" + std::to_string(more));
      plat::MemoryDxfFiler dxf(AcDb::kFileFiler, db);
      ASSERT_EQ(written.dxfOutFields(&dxf), Acad::eOk);
      const std::size_t marker = countedlists::nthDxf(dxf.items(), AcDb::kDxfInt32, 1200);
      const std::size_t style = countedlists::nextDxf(dxf.items(), AcDb::kDxfHardPointerId, marker);
      countedlists::raiseDxf(dxf, style + c.dxfFromStyle, more);
      KRV_CAcMeshField read;
      EXPECT_TRUE(countedlists::refusedForItsCount(read.dxfInFields(&dxf), dxf)) << dxf.errorMessage();

      plat::MemoryDwgFiler dwg(AcDb::kFileFiler, db);
      ASSERT_EQ(written.dwgOutFields(&dwg), Acad::eOk);
      const std::size_t dwgStyle =
          countedlists::nextDwg(dwg.stream(), plat::ItemTag::HardPointerId, countedlists::nthDwg(dwg.stream(), 1200));
      countedlists::raiseDwg(dwg, dwgStyle + c.dwgFromStyle, more);
      KRV_CAcMeshField back;
      EXPECT_NE(back.dwgInFields(&dwg), Acad::eOk);
    }
}

namespace {

// Throws when the field's version is written or its angle group is read.
struct ThrowingDxfFiler : plat::MemoryDxfFiler {
  using plat::MemoryDxfFiler::MemoryDxfFiler;
  bool armed = false;
  Acad::ErrorStatus writeInt32(AcDb::DxfCode code, Adesk::Int32 value) override
  {
    if (armed && value == 1200) throw std::runtime_error("write");
    return plat::MemoryDxfFiler::writeInt32(code, value);
  }
  Acad::ErrorStatus readResBuf(resbuf* rb) override
  {
    const Acad::ErrorStatus status = plat::MemoryDxfFiler::readResBuf(rb);
    if (armed && rb->restype == AcDb::kDxfAngle) throw std::runtime_error("read");
    return status;
  }
};

}  // namespace

TEST_F(MeshFieldDxf, AnExceptionWhileFilingFailsTheReadOrTheWrite)
{
  KRV_CAcMeshField field;
  ThrowingDxfFiler writing(AcDb::kFileFiler, db);
  writing.armed = true;
  EXPECT_EQ(field.dxfOutFields(&writing), Acad::eAmbiguousOutput);

  ThrowingDxfFiler reading(AcDb::kFileFiler, db);
  ASSERT_EQ(field.dxfOutFields(&reading), Acad::eOk);
  reading.rewindFiler();
  reading.armed = true;
  KRV_CAcMeshField read;
  EXPECT_EQ(read.dxfInFields(&reading), Acad::eAmbiguousInput);
}
