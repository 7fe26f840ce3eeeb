// The peripheral reinforcement: its pieces filed inline, by the type text
// of the record, and the group never deep-cloned.
#include "KRV_YqxlineReinforcement.h"
#include "KRV_YqxpointReinforcement.h"
#include "KRV_YqxsectionPeriphericReinforcement.h"
#include "RefTestSupport.h"

#include "db/dbidmap.h"
#include "krv_blob.h"

#include <memory>

namespace {

class PeriphericReinforcement : public CsecDbTest {
protected:
  static void SetUpTestSuite()
  {
    CsecDbTest::SetUpTestSuite();
    krv::geom::KRV_GeomCurve::rxInit();
    krv::geom::KRV_SegmentedCurve::rxInit();
    KRV_YqxlineReinforcement::rxInit();
    KRV_YqxpointReinforcement::rxInit();
    KRV_YqxsectionPeriphericReinforcement::rxInit();
    acrxBuildClassHierarchy();
  }

  static KRV_YqxlineReinforcement* line(unsigned char tag)
  {
    auto* piece = new KRV_YqxlineReinforcement();
    const unsigned char bytes[] = {tag, 0, 0, 0, 'L', 'N', ' ', ' '};
    krv::Blob blob(bytes, sizeof bytes);
    piece->setBlob(blob);
    return piece;
  }

  // A record whose type text is `text`, holding the pieces of `group`.
  static void writeRecord(plat::MemoryDwgFiler& filer, const KRV_YqxsectionPeriphericReinforcement& group,
                          Adesk::Int32 version, const wchar_t* text)
  {
    group.AcDbEntity::dwgOutFields(&filer);
    filer.writeInt32(version);
    filer.writeString(text);
    filer.writeInt32(group.elements().length());
    for (int i = 0; i < group.elements().length(); ++i) group.elements()[i]->dwgOutFields(&filer);
    filer.writeSoftPointerId(AcDbObjectId());
    filer.writeInt32(123456789);
  }
};

}  // namespace

TEST_F(PeriphericReinforcement, ThreeLinePiecesRoundTrip)
{
  const AcDbObjectId polygonId = addMainFrame(1.0);
  AcArray<AcDbEntity*> pieces;
  for (unsigned char tag : {1, 2, 3}) pieces.append(line(tag));
  KRV_YqxsectionPeriphericReinforcement group(pieces, kKRVYQX_SectionPeriphericLineReinf, polygonId);

  KRV_YqxsectionPeriphericReinforcement read;
  read.appendElem(new KRV_YqxpointReinforcement());
  ASSERT_EQ(roundTrip(group, read), Acad::eOk);
  EXPECT_EQ(read.getReinfType(), kKRVYQX_SectionPeriphericLineReinf);
  EXPECT_EQ(read.getIdSectionPolygon(), polygonId);
  ASSERT_EQ(read.elements().length(), 3);
  for (int i = 0; i < 3; ++i) {
    const KRV_YqxlineReinforcement* piece = KRV_YqxlineReinforcement::cast(read.elements()[i]);
    ASSERT_TRUE(piece);
    const krv::Blob blob = piece->getBlob();
    ASSERT_EQ(blob.len, 8u);
    EXPECT_EQ(blob.data[0], i + 1);
  }
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

TEST_F(PeriphericReinforcement, TypeTextsAndNewerRecords)
{
  AcArray<AcDbEntity*> pieces;
  pieces.append(new KRV_YqxpointReinforcement());
  pieces.append(new KRV_YqxpointReinforcement());
  KRV_YqxsectionPeriphericReinforcement group(pieces, kKRVYQX_SectionPeriphericPointReinf, AcDbObjectId());
  // Read into groups that hold line pieces of their own: those go, the
  // record's pieces take their place; another text keeps the group's type.
  const struct {
    Adesk::Int32 version;
    const wchar_t* text;
    KRVYQX_SECTION_PERIPHERIC_REINF_TYPE before, after;
  } cases[] = {{111, L"kKRVYQX_SectionPeriphericPointReinf", kKRVYQX_SectionPeriphericLineReinf,
                kKRVYQX_SectionPeriphericPointReinf},
               {110, L"another", kKRVYQX_SectionPeriphericLineReinf, kKRVYQX_SectionPeriphericLineReinf},
               {110, L"another", kKRVYQX_SectionPeriphericPointReinf, kKRVYQX_SectionPeriphericPointReinf}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    SCOPED_TRACE(c.before);
    plat::MemoryDwgFiler filer;
    writeRecord(filer, group, c.version, c.text);
    filer.rewind();
    KRV_YqxsectionPeriphericReinforcement read;
    read.setReinfType(c.before);
    for (unsigned char tag : {7, 8, 9}) read.appendElem(line(tag));
    EXPECT_EQ(read.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(read.getReinfType(), c.after);
    ASSERT_EQ(read.elements().length(), 2);
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(KRV_YqxpointReinforcement::cast(read.elements()[i]));
  }

  KRV_YqxsectionPeriphericReinforcement other;
  other.setReinfType(static_cast<KRVYQX_SECTION_PERIPHERIC_REINF_TYPE>(2));
  EXPECT_TRUE(other.getTypeAsCString().IsEmpty());
  plat::MemoryDwgFiler filer;
  ASSERT_EQ(other.dwgOutFields(&filer), Acad::eOk);
  filer.rewind();
  other.AcDbEntity::dwgInFields(&filer);
  Adesk::Int32 version = 0;
  filer.readInt32(&version);
  AcString text(L"x");
  filer.readString(text);
  EXPECT_EQ(version, 110);
  EXPECT_TRUE(text.isEmpty());
}

TEST_F(PeriphericReinforcement, BadPieceCountsFailTheRead)
{
  KRV_YqxsectionPeriphericReinforcement group;
  for (Adesk::Int32 count : {-1, 3}) {
    plat::MemoryDwgFiler filer;
    group.AcDbEntity::dwgOutFields(&filer);
    filer.writeInt32(110);
    filer.writeString(L"kKRVYQX_SectionPeriphericLineReinf");
    filer.writeInt32(count);
    std::unique_ptr<KRV_YqxlineReinforcement> piece(line(1));
    piece->dwgOutFields(&filer);
    filer.rewind();
    KRV_YqxsectionPeriphericReinforcement read;
    EXPECT_NE(read.dwgInFields(&filer), Acad::eOk) << count;
    EXPECT_LE(read.elements().length(), 2) << count;
  }
}

TEST_F(PeriphericReinforcement, GroupIsNotDeepCloned)
{
  auto* group = new KRV_YqxsectionPeriphericReinforcement();
  group->appendElem(line(4));
  const AcDbObjectId id = append(group);
  AcDbObject* obj = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForRead), Acad::eOk);
  AcDbObject* clone = reinterpret_cast<AcDbObject*>(1);
  AcDbIdMapping map;
  EXPECT_EQ(obj->deepClone(obj, clone, map), Acad::eOk);
  EXPECT_EQ(clone, nullptr);
  obj->close();
}
