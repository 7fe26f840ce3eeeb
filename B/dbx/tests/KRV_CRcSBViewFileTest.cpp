/*
 * Exercises how KRV_CRcSBView is filed: its DWG and DXF records, hand-written records of older
 * versions, and whole drawings. A view gets known values from fill, is written, read into another
 * view and compared, mostly by expectFilled. writeOld instead builds a record field by field, so
 * that fields can be left out according to the version. Reading can also enter a view in the
 * static register behind getOldSpirals, which outlives a single test and so has to be emptied
 * between them.
 */
#include "KRV_CRcSoBViewTestSupport.h"

#include "io/drawingfile.h"

#include <string>
#include <vector>

namespace {

using layingtest::SBProbe;
using VO = KRV_CViewObject;

class SBViewFileTest : public LayingViewDbTest {
protected:
  void TearDown() override
  {
    // The register is static, so an entry made by one test would still be there when the next one
    // expects it to be empty.
    KRV_CRcSBView::getOldSpirals().clear();
    LayingViewDbTest::TearDown();
  }

  // A view with every own field away from its default.
  static void fill(KRV_CRcSBView& view, AcDbObjectId parent)
  {
    // The first vertex (2, 3, 0) differs from the insertion point (5, 5, 0) used by the two record
    // tests, which lets them tell a kept point from a moved one.
    setVertices(view, {AcGePoint3d(2, 3, 0), AcGePoint3d(8, 3, 0)});
    view.setParentIdDBX(parent);
    view.setDrawS1Line(0);
    view.setSym4UpBendingRaw(0, AcGeVector3d(1, 2, 3));
    view.setSym4UpBendingRaw(1, AcGeVector3d(-4, 5, 0));
    view.setNr4BarBundles(3);
  }
  static void expectFilled(const KRV_CRcSBView& view, AcDbObjectId parent)
  {
    EXPECT_EQ(view.getParentId(), parent);
    EXPECT_EQ(view.getDrawS1Line(), 0);
    // fill does not set this flag, so 1 is the value a new view starts with.
    EXPECT_EQ(view.getReestablish(), 1);
    EXPECT_EQ(view.getSym4UpBendingRaw(0), AcGeVector3d(1, 2, 3));
    EXPECT_EQ(view.getSym4UpBendingRaw(1), AcGeVector3d(-4, 5, 0));
    EXPECT_EQ(view.getNrOfBarBundle(), 3);
  }

  // A record of the version with the own fields that version holds.
  static void writeOld(plat::MemoryDwgFiler& f, const AcDbPolyline& pline, Adesk::Int32 version,
                       Adesk::Int32 reestablish = 0)
  {
    layingtest::writeOldHead(f, pline, version, VO::kOrig_SB, true);
    f.writeBoolean(0);
    // An 804 record goes straight from the S1 line to the vectors, and a 199 record has no bundle
    // count either. Writing a field that the version lacks would shift every read after it.
    if (version >= 805) f.writeBoolean(reestablish);
    f.writeVector3d(AcGeVector3d(7, 0, 0));
    f.writeVector3d(AcGeVector3d(0, 7, 0));
    if (version >= 200) f.writeInt16(2);
    // The current layout holds 0 in this byte; a 5 here makes sure that reading accepts another
    // value.
    char reserved = 5;
    f.writeBChunk(ads_binary{1, &reserved});
    f.writeInt32(48664173);
    f.rewind();
  }
};

}  // namespace

TEST_F(SBViewFileTest, DwgRecordLayoutAndRoundTrip)
{
  const AcDbObjectId parent = addPoint();
  SBProbe view(VO::kOrig_SB, AcGePoint3d(5, 5, 0), 0.5);
  fill(view, parent);
  plat::MemoryDwgFiler f(AcDb::kFileFiler);
  ASSERT_EQ(view.dwgOutFields(&f), Acad::eOk);

  // The own fields follow the laying-base part in the table's order.
  f.seek(static_cast<Adesk::Int64>(layingtest::dwgHeadSize(view)), AcDb::kSeekFromStart);
  // The two flags start at -1, which neither check accepts, so a read that stores nothing is
  // noticed.
  Adesk::Boolean s1Line = -1, reestablish = -1;
  AcGeVector3d up0, up1;
  Adesk::Int16 bundles = 0;
  Adesk::Int32 closing = 0;
  ads_binary chunk{0, nullptr};
  f.readBoolean(&s1Line);
  f.readBoolean(&reestablish);
  // up0 is read here only to reach the next field; its value is checked after the round trip by
  // expectFilled.
  f.readVector3d(&up0);
  f.readVector3d(&up1);
  f.readInt16(&bundles);
  f.readBChunk(&chunk);
  f.readInt32(&closing);
  EXPECT_EQ(f.filerStatus(), Acad::eOk);
  EXPECT_EQ(s1Line, 0);
  EXPECT_EQ(reestablish, 1);
  EXPECT_EQ(up1, AcGeVector3d(-4, 5, 0));
  EXPECT_EQ(bundles, 3);
  ASSERT_EQ(chunk.clen, 1);
  EXPECT_EQ(chunk.buf[0], 0);
  // The filer allocated the chunk's buffer, and the caller has to free it.
  acdbFree(chunk.buf);
  EXPECT_EQ(closing, 48664173);

  f.rewind();
  KRV_CRcSBView back;
  ASSERT_EQ(back.dwgInFields(&f), Acad::eOk);
  expectFilled(back, parent);
  // DWG keeps the stored insertion point.
  EXPECT_EQ(back.getPtInsert(), AcGePoint3d(5, 5, 0));
  EXPECT_EQ(back.getAngle(), 0.5);
  EXPECT_TRUE(KRV_CRcSBView::getOldSpirals().empty());
}

TEST_F(SBViewFileTest, DxfRecordTakesItemsInOrderAndMovesTheInsertionPoint)
{
  const AcDbObjectId parent = addPoint();
  SBProbe view(VO::kOrig_SB, AcGePoint3d(5, 5, 0), 0.5);
  fill(view, parent);
  plat::MemoryDxfFiler f(AcDb::kFileFiler);
  ASSERT_EQ(view.dxfOutFields(&f), Acad::eOk);
  std::vector<plat::DxfItem> items = f.items();
  const std::size_t own = layingtest::dxfHeadItems(view, L"KRV_CRcSBView");
  const std::vector<int> codes = {90, 90, 210, 210, 70, 310, 90};
  // This has to be fatal, because the loop below indexes as far as own + 6.
  ASSERT_EQ(items.size(), own + codes.size());
  for (std::size_t i = 0; i < codes.size(); ++i) EXPECT_EQ(items[own + i].code, codes[i]) << i;

  // The first 90 is the S1 line, the second the re-establish flag.
  items[own].value.integer = 1;
  // The view wrote 0 and 1 for these two items and they now hold 1 and 0. Both have code 90, so
  // only their order tells them apart, and a reader that swapped them would fail the checks.
  items[own + 1].value.integer = 0;
  f.setItems(items);
  KRV_CRcSBView back;
  ASSERT_EQ(back.dxfInFields(&f), Acad::eOk);
  EXPECT_EQ(back.getDrawS1Line(), 1);
  EXPECT_EQ(back.getReestablish(), 0);
  EXPECT_EQ(back.getSym4UpBendingRaw(0), AcGeVector3d(1, 2, 3));
  EXPECT_EQ(back.getNrOfBarBundle(), 3);
  EXPECT_EQ(back.getParentId(), parent);
  EXPECT_EQ(back.getPtInsert(), AcGePoint3d(2, 3, 0));

  // A release before R2000 gets no group of the view.
  plat::MemoryDxfFiler old(AcDb::kFileFiler);
  old.setDwgVersion(static_cast<AcDb::AcDbDwgVersion>(19), AcDb::kMReleaseCurrent);
  ASSERT_EQ(view.dxfOutFields(&old), Acad::eOk);
  for (const plat::DxfItem& item : old.items())
    EXPECT_FALSE(item.code == 100 && item.value.string == L"KRV_CRcSBView");
}

TEST_F(SBViewFileTest, OlderRecordsKeepWhatTheyLackAndOldSpiralsAreRegistered)
{
  struct Case {
    Adesk::Int32 version;
    int vertices;
    int reestablish;  // expected
    int bundles;      // expected
    bool registered;
  };
  // Registration needs both an old record and more than two vertices: three vertices at 805 or 804
  // are not enough, nor is version 199 with two. A bundle count of 2 comes from the record, 1 is
  // what stays when the record has none.
  const Case cases[] = {
      {805, 3, 0, 2, false},  // every field, re-establish stored as 0
      {804, 3, 1, 2, false},  // no re-establish flag: TRUE stays
      {200, 2, 1, 2, false},
      {199, 2, 1, 1, false},  // no tree, no bundle count; two vertices are no spiral
      {199, 3, 1, 1, true},   // an old spiral
  };
  for (const Case& c : cases) {
    AcDbPolyline pline;
    setVertices(pline, {AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0), AcGePoint3d(4, 4, 0)});
    if (c.vertices == 2) pline.removeVertexAt(2);
    plat::MemoryDwgFiler f(AcDb::kFileFiler);
    writeOld(f, pline, c.version);
    auto* view = new KRV_CRcSBView();
    ASSERT_EQ(view->dwgInFields(&f), Acad::eOk) << c.version;
    EXPECT_EQ(view->getReestablish(), c.reestablish) << c.version;
    EXPECT_EQ(view->getSym4UpBendingRaw(0), AcGeVector3d(7, 0, 0)) << c.version;
    EXPECT_EQ(view->getSym4UpBendingRaw(1), AcGeVector3d(0, 7, 0)) << c.version;
    EXPECT_EQ(view->getNrOfBarBundle(), c.bundles) << c.version;
    EXPECT_EQ(KRV_CRcSBView::getOldSpirals().count(view), c.registered ? 1u : 0u) << c.version;
    delete view;
    // A later view may be allocated at the same address, so an entry left behind could make its
    // count come out as 1.
    KRV_CRcSBView::getOldSpirals().clear();
  }
}

TEST_F(SBViewFileTest, TheDrawingKeepsTheViewInEachFormatAndANewerRecordAsAProxy)
{
  const AcDbObjectId parent = addPoint();
  auto* view = new KRV_CRcSBView(VO::kOrig_SB, AcGePoint3d(2, 3, 0), 0.25);
  fill(*view, parent);
  const AcDbObjectId id = append(view);
  const AcDbHandle handle = id.handle();
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeBinaryDrawing(db, bytes), Acad::eOk);
  std::string dxf;
  ASSERT_EQ(plat::writeDxf(db, dxf), Acad::eOk);
  std::string newer = dxf;
  ASSERT_TRUE(makeDxfRecordNewer(newer, "KRV_CRcSBView"));

  readInEachFormat(db, bytes, dxf, newer, L"sbview", handle, [&](AcDbObject* obj, AcDbDatabase* read, int format) {
    // Format 2 is the text whose record was made newer; the class cannot read it, so there are no
    // fields to compare.
    if (format == 2) {
      EXPECT_TRUE(obj->isAProxy());
      return;
    }
    const KRV_CRcSBView* back = KRV_CRcSBView::cast(obj);
    ASSERT_NE(back, nullptr) << format;
    AcDbObjectId readParent;
    // An object id is valid only in its own database. The handle survives filing, so it is used to
    // find the parent's id in the drawing that was read.
    ASSERT_EQ(read->getAcDbObjectId(readParent, false, parent.handle()), Acad::eOk);
    expectFilled(*back, readParent);
  });
}
