#include "KRV_CAcMeshField.h"
#include "KRV_CAcMeshFieldFileTestSupport.h"

#include "KRV_CDrawingMesh.h"
#include "KRV_CMeshPlaced.h"
#include "KRV_CMeshRowTestSupport.h"
#include "KRV_CMeshStyle.h"
#include "KRV_CRcBase.h"
#include "KRV_CDblStr.h"
#include "KRV_CRcParam.h"
#include "KRV_CSoCList.h"

#include "db/dbdatabase.h"
#include "ap/messagesink.h"
#include "db/dbhostapp.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "filer/memorydwgfiler.h"
#include "rx/rxevent.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>


namespace {

using Access = KRV_CAcMeshFieldFileTestAccess;
constexpr Adesk::Int32 kNext = 4711;

class MeshFieldFile : public MeshFieldStyleDbTest {
protected:
  void SetUp() override
  {
    MeshFieldStyleDbTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_FALSE(get_MeshStyleObj(L"KRVI35", db, nullptr).isNull());
  }
};

// A version 22 record with one row of one placed mesh; then kNext.
void writeVersion22(plat::MemoryDwgFiler& dwg, const wchar_t* styleName, Adesk::Int32 arrows = 0)
{
  meshfieldfiletest::OldRecord record;
  record.styleName = styleName;
  record.arrows = arrows;
  meshfieldfiletest::writeOldRecord(dwg, record, kNext);
}

}  // namespace

TEST_F(MeshFieldFile, CurrentRecordRoundTripsWithEveryMember)
{
  const int stage = stages().add(L"Decke EG", 1);
  ASSERT_GE(stage, 0);
  KRV_CAcMeshField written;
  Access::fill(written, standardStyle(), stage);
  for (AcDb::FilerType type : {AcDb::kFileFiler, AcDb::kCopyFiler, AcDb::kUndoFiler}) {
    plat::MemoryDwgFiler dwg(type, db);
    ASSERT_EQ(written.dwgOutFields(&dwg), Acad::eOk) << type;
    dwg.writeInt32(kNext);
    dwg.rewind();
    KRV_CAcMeshField read;
    ASSERT_EQ(read.dwgInFields(&dwg), Acad::eOk) << type;
    Adesk::Int32 next = 0;
    ASSERT_EQ(dwg.readInt32(&next), Acad::eOk);
    EXPECT_EQ(next, kNext) << type;
    Access::expectFilled(read, standardStyle(), stage);
  }
  // The stage is known by name: reading again adds none.
  EXPECT_EQ(stages().getId(L"Decke EG"), stage);
}

TEST_F(MeshFieldFile, UndoFilingLeavesOutTheVertices)
{
  KRV_CAcMeshField field;
  field.addVertexAt(2, AcGePoint2d(9.0, 9.0));
  ASSERT_EQ(field.numVerts(), 3u);
  for (AcDb::FilerType type : {AcDb::kUndoFiler, AcDb::kCopyFiler}) {
    plat::MemoryDwgFiler dwg(type, db);
    ASSERT_EQ(field.dwgOutFields(&dwg), Acad::eOk);
    dwg.rewind();
    KRV_CAcMeshField read;
    ASSERT_EQ(read.dwgInFields(&dwg), Acad::eOk);
    EXPECT_EQ(read.numVerts(), type == AcDb::kUndoFiler ? 2u : 3u) << type;
  }
}

TEST_F(MeshFieldFile, APurgeKeepsTheStylesLinetypesAndTextStyles)
{
  KRV_CAcMeshField* const added = new KRV_CAcMeshField();
  KRV_CAcMeshField& field = *added;
  Access::fill(field, standardStyle(), 0);
  AcDbBlockTable* table = nullptr;
  ASSERT_EQ(db->getBlockTable(table, AcDb::kForRead), Acad::eOk);
  AcDbObjectId modelSpace;
  table->getAt(ACDB_MODEL_SPACE, modelSpace);
  table->close();
  AcDbObject* owner = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(owner, modelSpace, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  ASSERT_EQ(AcDbBlockTableRecord::cast(owner)->appendAcDbEntity(id, added), Acad::eOk);
  owner->close();
  // The entity part's pointers come first, then the field's style; after
  // the end marker the style's linetypes and text styles.
  AcDbObjectIdArray expected(0, 8);
  expected.append(standardStyle());
  const KRV_CMeshStyle* const style = field.getMS();
  ASSERT_NE(style, nullptr);
  style->getAllLinetypes(expected);
  style->getAllTextstyles(expected);
  ASSERT_GT(expected.length(), 1);
  plat::PurgeDwgFiler purge(db);
  ASSERT_EQ(field.dwgOutFields(&purge), Acad::eOk);
  const std::vector<AcDbObjectId>& kept = purge.hardPointerIds();
  const std::size_t n = static_cast<std::size_t>(expected.length());
  ASSERT_GE(kept.size(), n);
  for (std::size_t i = 0; i < n; ++i)
    EXPECT_EQ(kept[kept.size() - n + i], expected[static_cast<int>(i)]) << i;
  // Other filers write no such pointers.
  plat::MemoryDwgFiler copy(AcDb::kCopyFiler, db);
  ASSERT_EQ(field.dwgOutFields(&copy), Acad::eOk);
  AcDbHardPointerId extra;
  copy.rewind();
  KRV_CAcMeshField read;
  ASSERT_EQ(read.dwgInFields(&copy), Acad::eOk);
  EXPECT_NE(copy.readHardPointerId(&extra), Acad::eOk);
  added->close();
}

TEST_F(MeshFieldFile, VersionsOutsideTheReadRangeLeaveAProxy)
{
  for (Adesk::Int32 version : {21, 1201}) {
    plat::MemoryDwgFiler dwg(AcDb::kFileFiler, db);
    AcDbPolyline().dwgOutFields(&dwg);
    dwg.writeInt32(version);
    dwg.writeInt32(kNext);
    dwg.rewind();
    KRV_CAcMeshField read;
    EXPECT_EQ(read.dwgInFields(&dwg), Acad::eMakeMeProxy) << version;
    // Nothing after the version is read.
    Adesk::Int32 next = 0;
    ASSERT_EQ(dwg.readInt32(&next), Acad::eOk);
    EXPECT_EQ(next, kNext) << version;
  }
}

TEST_F(MeshFieldFile, Version22RecordTakesItsOldForms)
{
  struct Case {
    const wchar_t* style;
    const wchar_t* kept;  // the name kept when it does not resolve
    const wchar_t* styleTaken;
  };
  for (const Case& c : {Case{L"KRVI35", L"", L"KRVI35"}, Case{L"ALT", L"ALT", L"STANDARD"}}) {
    plat::MemoryDwgFiler dwg(AcDb::kFileFiler, db);
    writeVersion22(dwg, c.style);
    KRV_CAcMeshField read;
    const int stage = Access::socId(read);
    ASSERT_EQ(read.dwgInFields(&dwg), Acad::eOk) << c.style;
    Adesk::Int32 next = 0;
    ASSERT_EQ(dwg.readInt32(&next), Acad::eOk);
    EXPECT_EQ(next, kNext) << c.style;
    EXPECT_EQ(read.numVerts(), 2u);
    EXPECT_EQ(read.getWidth(), 4.0);
    EXPECT_EQ(read.getMesh().getType(), CString(L"Q257A"));
    EXPECT_EQ(Access::displace2nd(read), 0);  // TRUE: displaced in x
    EXPECT_EQ(Access::sideView(read), 0);
    EXPECT_EQ(Access::bsdbr(read), -3.4028234663852886e38);
    EXPECT_EQ(Access::distBothSides(read), 0.0);
    EXPECT_EQ(Access::socId(read), stage);
    EXPECT_EQ(Access::styleId(read), get_MeshStyleObj(c.styleTaken, db, nullptr)) << c.style;
    EXPECT_EQ(Access::styleName(read), CString(c.kept)) << c.style;
    EXPECT_EQ(Access::sharedData(read).m_DistLabelMem[0], 0.11);
    EXPECT_EQ(Access::sharedData(read).m_DistLabelMem[1], 0.22);
    ASSERT_EQ(Access::rows(read).size(), 1u);
    const KRV_CMeshRow& row = read[0];
    EXPECT_EQ(row.getMeshField(), &read);
    ASSERT_EQ(row.getSize(), 1u);
    EXPECT_EQ(row[0].getLabel(), CString(L"M1"));
    EXPECT_EQ(row.getRwDataId().getMBView(), KRV_CNBEnums::kPosType);
    EXPECT_EQ(row.getRwDataId().getDistLabel(), 1.0);
  }
}

namespace {

// A record of version v (99 to 1200) in the form of its time: no rows, no
// drawing mesh; each item that some version added or changed holds a value
// a fresh field does not have. Then kNext, and the filer is rewound.
void writeRecordOfVersion(plat::MemoryDwgFiler& dwg, Adesk::Int32 v, const AcDbObjectId& styleId)
{
  unsigned char reserved = 0;
  const auto byteChunk = [&] { dwg.writeBChunk(ads_binary{1, reinterpret_cast<char*>(&reserved)}); };
  AcDbPolyline outline;
  outline.addVertexAt(0, AcGePoint2d(0.0, 0.0));
  outline.addVertexAt(1, AcGePoint2d(4.0, 0.0));
  outline.dwgOutFields(&dwg);
  dwg.writeInt32(v);
  dwg.writePoint3d(AcGePoint3d(1.0, 1.0, 0.0));
  for (double d : {0.0, 4.0, 5.0}) dwg.writeDouble(d);
  if (v >= 1000) dwg.writeDouble(0.25);  // radius
  // The mesh type: its kind a list-mesh flag before 600.
  dwg.writeString(L"Q257A");
  for (double d : {6.0, 2.3, 4.1, 2.57, 2.57, 0.5, 0.5}) dwg.writeDouble(d);
  dwg.writeBoolean(0);
  if (v >= 600)
    dwg.writeInt16(0);
  else
    dwg.writeBoolean(0);
  dwg.writeInt16(0);
  for (double d : {0.007, 0.007}) dwg.writeDouble(d);
  dwg.writeBoolean(0);
  for (double d : {0.15, 0.15}) dwg.writeDouble(d);
  dwg.writeInt16(0);
  dwg.writeInt16(0);
  for (double d : {0.0, 0.0, 0.0}) dwg.writeDouble(d);
  dwg.writeString(L"B500A");
  if (v >= 100) byteChunk();
  dwg.writeInt32(12345663);
  // Laps, layouts, displacement, view, side view.
  dwg.writeDouble(0.5);
  dwg.writeDouble(0.5);
  dwg.writeInt32(2);
  dwg.writeInt32(2);
  if (v >= 600)
    dwg.writeInt32(2);
  else
    dwg.writeBoolean(0);
  dwg.writeInt32(0);
  if (v >= 800)
    dwg.writeInt16(0);
  else
    dwg.writeBoolean(1);
  dwg.writeBoolean(1);
  dwg.writeInt16(9);
  dwg.writeDouble(1.0);
  dwg.writeInt16(-1);
  dwg.writeInt16(0);
  if (v >= 111) dwg.writeDouble(0.012);
  dwg.writeInt32(0);  // arrows
  if (v >= 700) {     // one list of one cut mark
    dwg.writeInt32(1);
    dwg.writeInt32(1);
    dwg.writeBoolean(1);
    dwg.writePoint3d(AcGePoint3d(7.0, 8.0, 0.0));
  }
  if (v >= 100) {  // one lap vector
    dwg.writeInt32(1);
    dwg.writeVector3d(AcGeVector3d(0.1, 0.0, 0.0));
  }
  if (v >= 900)
    dwg.writeHardPointerId(AcDbHardPointerId(styleId));
  else
    dwg.writeString(L"ALT");
  if (v < 800) {  // the label distances of all viewports
    dwg.writeDouble(0.11);
    dwg.writeDouble(0.22);
  }
  dwg.writeDouble(0.35);  // distance of both sides
  dwg.writeInt16(1);
  dwg.writePoint2d(AcGePoint2d(0.3, 0.2));
  dwg.writeInt32(0);  // rows
  dwg.writeBoolean(0);
  if (v >= 300) dwg.writeString(L"Stufe 7");
  if (v >= 1104) dwg.writeBool(true);
  if (v >= 600) {
    dwg.writeBoolean(0);  // no drawing mesh
    dwg.writeBoolean(0);  // no frame
    dwg.writeBoolean(1);  // drawing-mesh dimensions
    dwg.writeInt16(0);
  }
  if (v >= 700) {  // outline data that leaves out its excess parts
    dwg.writeBoolean(0);
    dwg.writeInt32(0);
    dwg.writePoint2d(AcGePoint2d(0.0, 0.0));
    dwg.writeInt16(0);
    byteChunk();
    dwg.writeInt32(12345663);
  }
  if (v >= 806) {
    dwg.writeInt32(1);
    dwg.writeSoftPointerId(AcDbSoftPointerId(styleId));
  }
  if (v >= 800) dwg.writeInt32(0);  // per-viewport label distances
  if (v >= 100) {
    unsigned char chunk[16] = {};
    const double oldDistBothSides = 0.125;
    const Adesk::Int32 locked = 1;
    std::memcpy(chunk, &oldDistBothSides, 8);
    std::memcpy(chunk + 8, &locked, 4);
    dwg.writeBChunk(ads_binary{16, reinterpret_cast<char*>(chunk)});
    dwg.writeInt32(12345663);
  }
  dwg.writeInt32(kNext);
  dwg.rewind();
}

}  // namespace

TEST_F(MeshFieldFile, EachVersionThresholdChangesWhatIsRead)
{
  const KRV_CAcMeshField fresh;
  KRV_CAcMeshField freshCopy;
  const double unsetDistance = Access::sharedData(freshCopy).m_DistLabelMem[0];
  ASSERT_NE(unsetDistance, 0.11);
  for (const Adesk::Int32 v : {99, 100, 110, 111, 299, 300, 599, 600, 699, 700, 799, 800, 805, 806, 899, 900, 999,
                               1000, 1103, 1104, 1200}) {
    SCOPED_TRACE(v);
    plat::MemoryDwgFiler dwg(AcDb::kFileFiler, db);
    writeRecordOfVersion(dwg, v, standardStyle());
    KRV_CAcMeshField read;
    ASSERT_EQ(read.dwgInFields(&dwg), Acad::eOk);
    Adesk::Int32 next = 0;
    ASSERT_EQ(dwg.readInt32(&next), Acad::eOk);
    EXPECT_EQ(next, kNext);

    EXPECT_EQ(read.getRadius(), v >= 1000 ? 0.25 : 0.0);
    EXPECT_EQ(Access::displace2nd(read), v >= 600 ? 2 : 1);
    EXPECT_EQ(Access::sideView(read), v >= 800 ? 0 : 1);
    EXPECT_EQ(read.getBSdbr(), v >= 111 ? 0.012 : fresh.getBSdbr());
    EXPECT_EQ(read.getCutMarks().size(), v >= 700 ? 1u : 0u);
    EXPECT_EQ(Access::lapLengthVecs(read).size(), v >= 100 ? 1u : 0u);
    EXPECT_EQ(Access::styleId(read), standardStyle());
    EXPECT_EQ(Access::styleName(read), CString(v >= 900 ? L"" : L"ALT"));
    EXPECT_EQ(Access::sharedData(read).m_DistLabelMem[0], v >= 800 ? unsetDistance : 0.11);
    EXPECT_EQ(Access::distBothSides(read), 0.35);
    EXPECT_EQ(Access::socId(read), v >= 300 ? stages().getId(L"Stufe 7") : Access::socId(fresh));
    EXPECT_EQ(read.getUseTotalLength(), v >= 1104);
    EXPECT_EQ(read.getDrawFrame(), v >= 600 ? Adesk::kFalse : Adesk::kTrue);
    EXPECT_EQ(read.getDrawZMDim(), v >= 600 ? Adesk::kTrue : Adesk::kFalse);
    ASSERT_EQ(fresh.getPolyMeshData().getDrawExcess(), 1);
    EXPECT_EQ(read.getPolyMeshData().getDrawExcess(), v >= 700 ? 0 : 1);
    EXPECT_EQ(read.getMPOSMeshlinesNc().size(), v >= 806 ? 1u : 0u);
    EXPECT_EQ(read.isLocked(), v >= 100 ? 1 : fresh.isLocked());
    EXPECT_EQ(read.getOldDistBothSides(), v >= 100 ? 0.125 : fresh.getOldDistBothSides());
  }
}

namespace {

struct Companion : KRV_CMeshField2ARX {
  void createProjectData(KRV_CAllLima*) override {}
  void releaseProjectData(void**) override {}
  int diameterToPopup(KRV_CListenMatte_DCL*, double) override { return 0; }
  void reportUnlistedDiameter(double, double) override {}
  double popupToDiameter(KRV_CListenMatte_DCL*, int) override { return 0.0; }
  void fillStliTab(KRV_CStliTab*) override {}
  int getWipeOutMode() override { return 0; }
  void initMesh(KRV_CMesh*, const CString*, const CString*, const double*, const double*) override {}

  Acad::ErrorStatus audit(KRV_CAcMeshField* field, AcDbAuditInfo*) override
  {
    if (fail) throw std::runtime_error("audit");
    audited = field;
    return Acad::eInvalidInput;
  }
  Acad::ErrorStatus decomposeForSave(KRV_CAcMeshField* field, AcDb::AcDbDwgVersion, AcDbObject*& replaceObj,
                                     AcDbObjectId&, Adesk::Boolean& exchangeXData) override
  {
    if (fail) throw std::runtime_error("decompose");
    replaceObj = field;
    exchangeXData = Adesk::kTrue;
    return Acad::eInvalidInput;
  }

  bool fail = false;
  KRV_CAcMeshField* audited = nullptr;
};

// Throws where the field's own data begin.
struct BrokenFiler : plat::MemoryDwgFiler {
  using plat::MemoryDwgFiler::MemoryDwgFiler;
  Acad::ErrorStatus readPoint3d(AcGePoint3d*) override { throw std::runtime_error("read"); }
  Acad::ErrorStatus writePoint3d(const AcGePoint3d&) override { throw std::runtime_error("write"); }
};

int criticalMessages()
{
  int count = 0;
  for (const plat::Message& m : plat::messageSink().messages())
    count += m.text.find(L"Kritischer Fehler in Tekoral") != std::wstring::npos;
  return count;
}

}  // namespace

TEST_F(MeshFieldFile, AuditAndSavingToOlderFormatsAreTheCompanions)
{
  KRV_CAcMeshField field;
  AcDbObject* replaceObj = nullptr;
  AcDbObjectId replaceId;
  Adesk::Boolean exchange = Adesk::kFalse;
  EXPECT_EQ(field.audit(nullptr), Acad::eOk);
  EXPECT_EQ(field.decomposeForSave(AcDb::kDHL_1015, replaceObj, replaceId, exchange), Acad::eOk);
  EXPECT_EQ(replaceObj, nullptr);
  EXPECT_EQ(exchange, Adesk::kFalse);

  Companion companion;
  KRV_CAcMeshField::setProtExt(&companion);
  EXPECT_EQ(field.audit(nullptr), Acad::eInvalidInput);
  EXPECT_EQ(companion.audited, &field);
  EXPECT_EQ(field.decomposeForSave(AcDb::kDHL_1015, replaceObj, replaceId, exchange), Acad::eInvalidInput);
  EXPECT_EQ(replaceObj, &field);
  EXPECT_EQ(exchange, Adesk::kTrue);

  // An exception ends in the critical-error message, at most once each.
  plat::messageSink().clear();
  companion.fail = true;
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(field.audit(nullptr), Acad::eNotApplicable);
    EXPECT_EQ(field.decomposeForSave(AcDb::kDHL_1015, replaceObj, replaceId, exchange), Acad::eNotApplicable);
  }
  KRV_CAcMeshField::setProtExt(nullptr);
  EXPECT_LE(criticalMessages(), 2);
}

TEST_F(MeshFieldFile, AnExceptionWhileFilingLeavesAProxyOrFailsTheWrite)
{
  KRV_CAcMeshField field;
  plat::MemoryDwgFiler good(AcDb::kFileFiler, db);
  ASSERT_EQ(field.dwgOutFields(&good), Acad::eOk);
  BrokenFiler broken(AcDb::kFileFiler, db);
  plat::messageSink().clear();
  EXPECT_EQ(field.dwgOutFields(&broken), Acad::eAmbiguousOutput);
  // The same bytes read through a filer that throws on the insertion point.
  BrokenFiler reading(AcDb::kFileFiler, db);
  field.AcDbPolyline::dwgOutFields(&reading);
  reading.writeInt32(1200);
  reading.rewind();
  KRV_CAcMeshField read;
  EXPECT_EQ(read.dwgInFields(&reading), Acad::eMakeMeProxy);
  EXPECT_LE(criticalMessages(), 2);
}

// The reader of the bar-extract view takes an extract record after the
// stirrup flag: the writer puts the field's own there, or an empty one.
TEST_F(MeshFieldFile, AFieldOfTheBarExtractViewReadsItsExtractRecord)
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
    plat::MemoryDwgFiler dwg(AcDb::kFileFiler, db);
    ASSERT_EQ(written.dwgOutFields(&dwg), Acad::eOk);
    dwg.writeInt32(kNext);
    dwg.rewind();
    KRV_CRcBase::getMissingDBR().clear();
    KRV_CAcMeshField read;
    ASSERT_EQ(read.dwgInFields(&dwg), Acad::eOk) << withExtract;
    Adesk::Int32 next = 0;
    ASSERT_EQ(dwg.readInt32(&next), Acad::eOk);
    EXPECT_EQ(next, kNext) << withExtract;
    ASSERT_NE(read.getExtractAdds(), nullptr);
    EXPECT_EQ(read.getExtractAdds()->getShape(), withExtract ? KRV_CNBEnums::kB1 : KRV_CExtractAdds().getShape());
    EXPECT_EQ(KRV_CRcBase::getMissingDBR().count(KRV_CDblStr(read.getExtractAdds()->getStDiam(), L"B500X")), 1u);
    // Stage 0 names no stage: the empty name is refused by the stage list.
    EXPECT_EQ(Access::socId(read), -1);
    EXPECT_TRUE(Access::rows(read).empty());
    written.setExtractAdds(nullptr);
  }
}

TEST_F(MeshFieldFile, ACountBeyondTheRecordEndsWithTheFiler)
{
  const meshrowtest::AssertRecorder recorder;
  for (const Adesk::Int32 arrows : {Adesk::Int32(-3), Adesk::Int32(0x7FFFFFFF)}) {
    plat::MemoryDwgFiler dwg(AcDb::kFileFiler, db);
    writeVersion22(dwg, L"STANDARD", arrows);
    KRV_CAcMeshField read;
    const Acad::ErrorStatus status = read.dwgInFields(&dwg);
    EXPECT_EQ(Access::arrowCount(read), 0u) << arrows;
    if (arrows < 0) {
      // Counted as none: the rest of the record is read as it is.
      EXPECT_EQ(status, Acad::eOk);
      EXPECT_EQ(Access::rows(read).size(), 1u);
    } else {
      EXPECT_NE(status, Acad::eOk);
    }
  }
}

TEST_F(MeshFieldFile, AStageUnknownToTheDrawingIsAddedOnce)
{
  const int stage = stages().add(L"Wand OG", 1);
  KRV_CAcMeshField written;
  Access::fill(written, standardStyle(), stage);
  plat::MemoryDwgFiler dwg(AcDb::kCopyFiler, db);
  ASSERT_EQ(written.dwgOutFields(&dwg), Acad::eOk);

  AcDbDatabase* other = new AcDbDatabase(true, true);
  acdbHostApplicationServices()->setWorkingDatabase(other);
  EXPECT_FALSE(stages().doesNameExist(L"Wand OG"));
  int ids[2] = {-2, -2};
  for (int& id : ids) {
    dwg.rewind();
    KRV_CAcMeshField read;
    ASSERT_EQ(read.dwgInFields(&dwg), Acad::eOk);
    id = Access::socId(read);
  }
  EXPECT_TRUE(stages().doesNameExist(L"Wand OG"));
  EXPECT_EQ(ids[0], stages().getId(L"Wand OG"));
  EXPECT_EQ(ids[1], ids[0]);
  acdbHostApplicationServices()->setWorkingDatabase(db);
  plat::fireDatabaseToBeDestroyed(other);
  delete other;
}
