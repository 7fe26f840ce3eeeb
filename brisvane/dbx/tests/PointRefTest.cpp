// The point reference: its record in both forms, snapping, drawing with
// and without a main frame and structural system, and cloning alone.
#include "KRV_YqxcsecPointRef99.h"
#include "RefTestSupport.h"

#include "db/dbidmap.h"
#include "gi/gitraits.h"

#include <memory>

namespace {

class PointRef : public CsecDbTest {
protected:
  static void SetUpTestSuite()
  {
    CsecDbTest::SetUpTestSuite();
    KRV_YqxcsecPointRef99::rxInit();
    acrxBuildClassHierarchy();
  }

  // A record as an older or a newer writer left it: the fields of `ref`,
  // then the marker and, for the current form, the version and the flag.
  static void writeRecord(plat::MemoryDwgFiler& filer, const KRV_YqxcsecPointRef99& ref, Adesk::Int32 marker,
                          Adesk::Int32 version = 110, bool flag = false)
  {
    ref.AcDbEntity::dwgOutFields(&filer);
    filer.writeInt32(ref.getYqxCase());
    ref.getPointNumberObjectConst().dwgOutFields(&filer);
    filer.writePoint3d(ref.getPoint());
    filer.writeString(ref.getPointModusAsCString().GetString());
    filer.writeString(ref.getInclinationModusAsCString().GetString());
    filer.writeInt32(ref.getAssCsecNumber());
    ref.getRefRightPtNrObjConst().dwgOutFields(&filer);
    ref.getRefRightAddInfoConst().dwgOutFields(&filer);
    ref.getRefHeightPtNrObjConst().dwgOutFields(&filer);
    ref.getRefHeightAddInfoConst().dwgOutFields(&filer);
    filer.writeSoftPointerId(ref.getIdMainFrame());
    filer.writeInt32(marker);
    if (marker == 123456788) {
      filer.writeInt32(version);
      filer.writeBool(flag);
    }
  }

  static KRV_YqxcsecPointRef99* filled()
  {
    auto* ref = new KRV_YqxcsecPointRef99();
    ref->setYqxCase(213);
    ref->setPointNumber(KRV_YqxcsecPointNumber(2, 7, L"0207", AcDbObjectId()));
    ref->setPoint(AcGePoint3d(1.5, -2.0, 0.25));
    ref->setPointModus(kKRVYQX_lineModusConstruction);
    ref->setInclinationModus(kKRVYQX_INC_right);
    ref->setAssCsecNumber(42);
    ref->setReferenceRightPointNumber(KRV_YqxcsecPointNumber(2, 1, L"0201", AcDbObjectId()));
    ref->setReferenceHeightPointNumber(KRV_YqxcsecPointNumber(3, 4, L"0304", AcDbObjectId()));
    ref->setAddRefRight(L"RV");
    ref->setAddRefTypeHor(kKRVYQX_normalVariableTyp);
    ref->setRelationTypeHor(kKRVYQX_global);
    ref->setBoolStressPointHor(true);
    ref->setAddRefHeight(L"HV");
    ref->setAddRefTypeVert(kKRVYQX_extendVariableTyp);
    ref->setRelationTypeVert(kKRVYQX_relativ);
    ref->setVersion110Flag(true);
    ref->setInclinationName(L"ALPHA");
    ref->setInclinationValue(3.0f);
    ref->setGripIndex(5);
    return ref;
  }

  static void expectFiledFields(const KRV_YqxcsecPointRef99& read)
  {
    EXPECT_EQ(read.getYqxCase(), 213);
    EXPECT_EQ(read.getPointNumberObjectConst().getTitleOfPoint(), L"0207");
    EXPECT_EQ(read.getPointNumberObjectConst().getNumberOfPL(), 2);
    EXPECT_EQ(read.getPointNumberObjectConst().getNumberOfVertex(), 7);
    EXPECT_TRUE(read.getPoint().isEqualTo(AcGePoint3d(1.5, -2.0, 0.25)));
    EXPECT_EQ(read.getPointModus(), kKRVYQX_lineModusConstruction);
    EXPECT_EQ(read.getInclinationModus(), kKRVYQX_INC_right);
    EXPECT_EQ(read.getAssCsecNumber(), 42);
    EXPECT_EQ(read.getRefRightPtNrObjConst().getTitleOfPoint(), L"0201");
    EXPECT_EQ(read.getRefHeightPtNrObjConst().getNumberOfVertex(), 4);
    const KRV_YqxcsecAddRefInfo& right = read.getRefRightAddInfoConst();
    EXPECT_EQ(right.getAddRef(), L"RV");
    EXPECT_EQ(right.getAddRefType(), kKRVYQX_normalVariableTyp);
    EXPECT_EQ(right.getRelationType(), kKRVYQX_global);
    EXPECT_EQ(right.getBoolStressPoint(), 1);
    const KRV_YqxcsecAddRefInfo& height = read.getRefHeightAddInfoConst();
    EXPECT_EQ(height.getAddRef(), L"HV");
    EXPECT_EQ(height.getAddRefType(), kKRVYQX_extendVariableTyp);
    EXPECT_EQ(height.getRelationType(), kKRVYQX_relativ);
    EXPECT_EQ(height.getBoolStressPoint(), 0);
  }
};

}  // namespace

TEST_F(PointRef, RecordRoundTripsTheFiledFieldsOnly)
{
  std::unique_ptr<KRV_YqxcsecPointRef99> ref(filled());
  KRV_YqxcsecPointRef99 read;
  ASSERT_EQ(roundTrip(*ref, read), Acad::eOk);
  expectFiledFields(read);
  EXPECT_TRUE(read.getVersion110Flag());
  // Kept in memory only.
  EXPECT_TRUE(read.getInclinationName().IsEmpty());
  EXPECT_EQ(read.getInclinationValue(), 0.0f);
  EXPECT_EQ(read.getGripIndex(), 0);
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

TEST_F(PointRef, OlderFormLoadsAndIsWrittenInTheCurrentForm)
{
  std::unique_ptr<KRV_YqxcsecPointRef99> ref(filled());
  plat::MemoryDwgFiler old;
  writeRecord(old, *ref, 123456789);
  old.rewind();
  KRV_YqxcsecPointRef99 read;
  ASSERT_EQ(read.dwgInFields(&old), Acad::eOk);
  expectFiledFields(read);
  EXPECT_FALSE(read.getVersion110Flag());
  EXPECT_TRUE(AssertionRecorder::raised().empty());

  read.setVersion110Flag(true);
  plat::MemoryDwgFiler current;
  ASSERT_EQ(read.dwgOutFields(&current), Acad::eOk);
  current.seek(-3, AcDb::kSeekFromEnd);
  Adesk::Int32 marker = 0, version = 0;
  bool flag = false;
  current.readInt32(&marker);
  current.readInt32(&version);
  current.readBool(&flag);
  EXPECT_EQ(marker, 123456788);
  EXPECT_EQ(version, 110);
  EXPECT_TRUE(flag);
}

TEST_F(PointRef, MarkersAndVersionsOfTheRecord)
{
  std::unique_ptr<KRV_YqxcsecPointRef99> ref(filled());
  const struct {
    Adesk::Int32 marker, version;
    const wchar_t* assertion;
    bool flag;
  } cases[] = {
      {123456788, 108, L"ver > 108", true},  // read on after the report
      {123456788, 111, nullptr, true},       // read like 110
      {123456000, 110, L"0", false},         // the record ends after the main frame
  };
  for (const auto& c : cases) {
    AssertionRecorder::raised().clear();
    plat::MemoryDwgFiler filer;
    writeRecord(filer, *ref, c.marker, c.version, true);
    filer.rewind();
    KRV_YqxcsecPointRef99 read;
    EXPECT_EQ(read.dwgInFields(&filer), Acad::eOk) << c.version;
    expectFiledFields(read);
    EXPECT_EQ(read.getVersion110Flag(), c.flag) << c.marker;
    EXPECT_EQ(raised(L"ver > 108") + raised(L"0"), c.assertion ? 1 : 0) << c.marker;
    if (c.assertion) {
      EXPECT_EQ(raised(c.assertion), 1) << c.marker;
    }
  }
}

TEST_F(PointRef, TextsOutsideTheTablesKeepTheValue)
{
  KRV_YqxcsecPointRef99 ref;
  ref.setInclinationModus(static_cast<KRVYQX_CSEC_INC_MODUS>(4));
  EXPECT_TRUE(ref.getInclinationModusAsCString().IsEmpty());
  KRV_YqxcsecPointRef99 read;
  read.setInclinationModus(kKRVYQX_INC_left);
  ASSERT_EQ(roundTrip(ref, read), Acad::eOk);
  EXPECT_EQ(read.getInclinationModus(), kKRVYQX_INC_left);

  KRV_YqxcsecAddRefInfo info;
  info.setRelationTypeFromCString(L"kKRVYQX_global");
  EXPECT_EQ(info.getRelationType(), kKRVYQX_global);
  EXPECT_EQ(info.getRelationTypeAsCString(), L"kKRVYQX_global");
  info.setRelationTypeFromCString(L"kKRVYQX_GLOBAL");
  EXPECT_EQ(info.getRelationType(), kKRVYQX_global);
  info.setAddRefTypeFromCString(L"kKRVYQX_traceVariableTyp");
  EXPECT_EQ(info.getAddRefType(), kKRVYQX_traceVariableTyp);
}

TEST_F(PointRef, StressFlagsAndReferenceTitles)
{
  KRV_YqxcsecPointRef99 ref;
  EXPECT_TRUE(ref.isRef1EqualRef2());
  ref.setBoolStressPointHor(true);
  EXPECT_EQ(ref.getRefRightAddInfoConst().getBoolStressPoint(), 1);
  EXPECT_EQ(ref.getRefHeightAddInfoConst().getBoolStressPoint(), 0);
  ref.setReferenceRightPointNumber(KRV_YqxcsecPointNumber(1, 1, L"0101", AcDbObjectId()));
  EXPECT_FALSE(ref.isRef1EqualRef2());
}

TEST_F(PointRef, SnapsOnlyToItsEndPoint)
{
  KRV_YqxcsecPointRef99 ref;
  ref.setPoint(AcGePoint3d(3, 4, 0));
  AcGePoint3dArray points;
  AcDbIntArray ids;
  EXPECT_EQ(ref.getOsnapPoints(AcDb::kOsModeEnd, 0, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(), points, ids),
            Acad::eOk);
  ASSERT_EQ(points.length(), 1);
  EXPECT_TRUE(points[0].isEqualTo(AcGePoint3d(3, 4, 0)));
  points.setLogicalLength(0);
  EXPECT_EQ(ref.getOsnapPoints(AcDb::kOsModeMid, 0, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(), points, ids),
            Acad::eInvalidInput);
  EXPECT_EQ(points.length(), 0);
}

TEST_F(PointRef, WorldDiscSizedByTheCurrentMainFrame)
{
  auto* ref = new KRV_YqxcsecPointRef99();
  ref->setPoint(AcGePoint3d(3, 4, 0));
  const AcDbObjectId id = append(ref);
  auto radius = [&] {
    const plat::gi::DisplayList list = draw(id);
    const auto arcs = all<plat::gi::Arc>(list);
    EXPECT_EQ(arcs.size(), 1u);
    EXPECT_EQ(list.at(0).traits.fill, kAcGiFillAlways);
    return arcs.empty() ? 0.0 : arcs[0]->major.length();
  };
  EXPECT_NEAR(radius(), 0.0625, 1e-12);
  BridgeDouble bridge;
  bridge.mainFrame = addMainFrame(100.0);
  EXPECT_NEAR(radius(), 0.3125, 1e-12);
}

TEST_F(PointRef, ViewportCrossAndCircleWithTheSystem)
{
  addSystem();
  auto* ref = new KRV_YqxcsecPointRef99();
  ref->setPoint(AcGePoint3d(3, 4, 0));
  const AcDbObjectId frame = addMainFrame(100.0);
  const AcDbObjectId id = append(ref);
  setSwitch(211);
  // Without its main frame nothing shows, and the world draw leaves the
  // point to the viewports.
  EXPECT_TRUE(draw(id).empty());
  {
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForWrite), Acad::eOk);
    KRV_YqxcsecPointRef99::cast(obj)->setIdMainFrame(frame);
    obj->close();
  }
  const plat::gi::DisplayList list = draw(id);
  const auto lines = all<plat::gi::Polyline>(list);
  const auto arcs = all<plat::gi::Arc>(list);
  ASSERT_EQ(lines.size(), 2u);
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_TRUE(lines[0]->points.at(0).isEqualTo(AcGePoint3d(3 - 0.625, 4 - 0.625, 0)));
  EXPECT_TRUE(lines[0]->points.at(1).isEqualTo(AcGePoint3d(3 + 0.625, 4 + 0.625, 0)));
  EXPECT_TRUE(lines[1]->points.at(0).isEqualTo(AcGePoint3d(3 - 0.625, 4 + 0.625, 0)));
  EXPECT_NEAR(arcs[0]->major.length(), 0.625, 1e-12);
  EXPECT_EQ(list.at(0).viewport, 0);

  setSwitch(211, 0);
  EXPECT_TRUE(draw(id).empty());
}

TEST_F(PointRef, WithoutTheCompanionNoGripsAndNoClone)
{
  const AcDbObjectId id = append(new KRV_YqxcsecPointRef99());
  AcDbObject* obj = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForRead), Acad::eOk);
  AcDbGripDataPtrArray grips;
  EXPECT_EQ(AcDbEntity::cast(obj)->getGripPoints(grips, 1.0, 1, AcGeVector3d::kZAxis, 0), Acad::eOk);
  EXPECT_EQ(grips.length(), 0);
  AcDbObject* clone = nullptr;
  AcDbIdMapping map;
  EXPECT_EQ(obj->deepClone(obj, clone, map), Acad::eOk);
  EXPECT_EQ(clone, nullptr);
  obj->close();
}
