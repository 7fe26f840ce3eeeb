/*
 * Files laying views through in-memory DWG and DXF filers and through whole drawings, reads them
 * back and compares the fields. One helper fills a view with values away from their defaults and
 * another checks what came back, so the round trips share one set of expectations. Other tests
 * build or patch records by hand: older versions whose fields must be converted or derived, values
 * too wide for their usual group, and a version newer than the reader knows. The order of items in
 * a record is part of what is checked, and several tests find a field by counting from the
 * record's end.
 */
#include "KRV_CRcSLViewTestSupport.h"
#include "RcParamTestSupport.h"

#include "KRV_CRcParam.h"
#include "KRV_CSoCList.h"

#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "io/drawingfile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

using VO = KRV_CViewObject;

class SLViewFileTest : public SLViewDbTest {
protected:
  void SetUp() override
  {
    // The base set-up has to come first: the points and the stage list below need its drawing.
    SLViewDbTest::SetUp();
    styleId = addPoint();
    frameId = addPoint();
    childId = addPoint();
    // The id belongs to this drawing's stage list. Records carry the name EG, and a reader turns
    // it back into an id of its own drawing.
    stage = KRV_CRcParam::instanceNc(db)->getSoCListNc()->add(L"EG", 2);
  }

  // A view with every filed member away from its default.
  KRV_CRcSLView* filledView()
  {
    // Returns a view that is in no drawing yet; the caller appends it and works on through
    // openObj.
    KRV_CRcSLView* view = newSL({{0, 0}, {10, 0}}, L"4", KRV_CRcEnums::kLT_Harp);
    view->getChildIdListNc().append(childId);
    view->setRcStyleId(styleId);
    // The block angle is kept per id in a map; the null id is the key that old records with a
    // single angle also end up under.
    view->getSLSoBDataIdNc(AcDbObjectId::kNull).setAngle4Block(0.75);
    KRV_CRcEnums::LayingType type = KRV_CRcEnums::kLT_Harp;
    int drawTextBlock = 0, drawAsExtract = 1, single = 1, harpLong = 1, doubleShear = 1;
    short lenFromVertex = 2;
    AcGeVector3d dir(0, 1, 0);
    KRV_CRcEnums::DrawAsExtractType extract = KRV_CRcEnums::kETOpenedInverse;
    const double diameter = 14.0;
    const int multiplier = 5;
    const CString material(L"B500A"), text(L"note");
    // Takes addresses of locals that are gone when the helper returns, while expectFilled still
    // finds the values in the view.
    view->initNonGeoSL(&diameter, &multiplier, &material, &text, &type, &drawTextBlock, &drawAsExtract, &dir,
                       &single, &harpLong, &doubleShear, &lenFromVertex, &extract);
    view->setBendingSymbol(VO::kDownBending, 0);
    view->setBendingSymbol(VO::kFilledCircle, 1);
    view->setDrawPartLenDim(0);
    view->setDrawGroupLine(0);
    view->setDrawNrOfBars(0);
    view->setDrawLenOfBM(0);
    view->setStVarAlign(KRV_CRcSLView::kFw_Down);
    view->setTurnStVarDir(1);
    view->setSoCId(stage, 0);
    return view;
  }

  // What every form carries of filledView; flags written under group 70
  // with the Boolean writer come back as written here.
  void expectFilled(const KRV_CRcSLView& view)
  {
    EXPECT_EQ(view.getChildIdList().length(), 1);
    EXPECT_EQ(view.getRcStyleId(), styleId);
    EXPECT_EQ(view.getSLSoBDataId(AcDbObjectId::kNull).getAngle4Block(), 0.75);
    EXPECT_EQ(view.getDiameterNV(), 14.0);
    EXPECT_EQ(view.getMultiplier(), 5);
    EXPECT_EQ(view.getMaterialNV(), CString(L"B500A"));
    EXPECT_EQ(view.getLabel(), CString(L"4"));
    EXPECT_EQ(view.getText(), CString(L"note"));
    EXPECT_EQ(view.getLayingType(), KRV_CRcEnums::kLT_Harp);
    EXPECT_EQ(view.getDrawTextBlock(), 0);
    EXPECT_EQ(view.getDrawAsExtract(), 1);
    EXPECT_EQ(view.getDrawAsExtractType(), KRV_CRcEnums::kETOpenedInverse);
    EXPECT_EQ(view.getExInFwViewDir(), AcGeVector3d(0, 1, 0));
    EXPECT_EQ(view.getAsSingleBarLay(), 1);
    EXPECT_EQ(view.getHarpLong(), 1);
    EXPECT_EQ(view.getBendingSymbol(0), VO::kDownBending);
    EXPECT_EQ(view.getBendingSymbol(1), VO::kFilledCircle);
    EXPECT_EQ(view.getDrawPartLenDim(), 0);
    EXPECT_EQ(view.getDrawGroupLine(), 0);
    EXPECT_EQ(view.getDrawNrOfBars(), 0);
    EXPECT_EQ(view.getDrawLenOfBM(), 0);
    EXPECT_EQ(view.getLenFromVertex(), 2);
    EXPECT_EQ(view.getLenFromVertexType(), 0);
    // 1200 is the version the writer stamps today. It moves with the record version, unlike the
    // other values, which filledView sets.
    EXPECT_EQ(view.getCreateVersion(), 1200);
    EXPECT_EQ(view.getStVarAlign(), KRV_CRcSLView::kFw_Down);
    EXPECT_EQ(view.getStVarMidFw(), 1);
    EXPECT_EQ(view.getSoCId(), stage);
    EXPECT_EQ(view.getDistTo1stBar(), KRV_CRcSLView::kDistUnset);
    EXPECT_EQ(view.getAlignment(), 1);
  }

  AcDbObjectId styleId, frameId, childId;
  int stage = -1;
};

}  // namespace

TEST_F(SLViewFileTest, DwgRecordRoundTripsAndCopiesCarryTheCopyPoints)
{
  KRV_CRcSLView* view = filledView();
  view = openObj<KRV_CRcSLView>(append(view));
  plat::MemoryDwgFiler f(AcDb::kFileFiler);
  ASSERT_EQ(view->dwgOutFields(&f), Acad::eOk);
  // The record ends with the 32-byte chunk and the closing value.
  const std::size_t n = f.stream().itemCount();
  // The filer seeks by item, not by byte: with n items the chunk is item n - 2 and the closing
  // value item n - 1.
  f.seek(static_cast<Adesk::Int64>(n - 2), AcDb::kSeekFromStart);
  // readBChunk allocates the buffer itself, so it is given back with acdbFree after the flag has
  // been copied out.
  ads_binary chunk{0, nullptr};
  ASSERT_EQ(f.readBChunk(&chunk), Acad::eOk);
  EXPECT_EQ(chunk.clen, 32);
  Adesk::Int32 turn = 0;
  // The direction flag set by setTurnStVarDir(1) sits in the four bytes from offset 8 of the
  // chunk. Moving it inside the chunk would break records already written.
  std::memcpy(&turn, chunk.buf + 8, 4);
  EXPECT_EQ(turn, 1);
  acdbFree(chunk.buf);
  Adesk::Int32 closing = 0;
  f.readInt32(&closing);
  EXPECT_EQ(closing, 48664173);

  f.rewind();
  KRV_CRcSLView copy;
  ASSERT_EQ(copy.dwgInFields(&f), Acad::eOk);
  // The reader must stop exactly behind the last item. One field read too few or too many would
  // shift whatever follows in a real drawing.
  EXPECT_EQ(f.tell(), static_cast<Adesk::Int64>(n));
  expectFilled(copy);
  EXPECT_TRUE(copy.getCopyPts().empty());

  // A copy filer adds the points before the closing value: a record with
  // two points reads them back.
  plat::MemoryDwgFiler c(AcDb::kCopyFiler);
  ASSERT_EQ(view->dwgOutFields(&c), Acad::eOk);
  const std::size_t m = c.stream().itemCount();
  c.seek(static_cast<Adesk::Int64>(m - 1), AcDb::kSeekFromStart);
  Adesk::Int32 zero = -1;
  c.seek(static_cast<Adesk::Int64>(m - 2), AcDb::kSeekFromStart);
  c.readInt32(&zero);
  // With a copy filer the item before the closing value is the number of copy points. This view
  // has none, so the number is 0.
  EXPECT_EQ(zero, 0);
  // Keeps the bytes up to that number and drops the number and the closing value. Both are then
  // written anew as 2, two points and the closing value, which gives a record with points without
  // needing a view that holds them.
  std::vector<std::uint8_t> bytes(c.stream().data(), c.stream().data() + c.stream().byteOffset(m - 2));
  plat::MemoryDwgFiler withPts(AcDb::kCopyFiler);
  withPts.stream() = plat::ItemStream(bytes);
  // Rebuilding the stream does not place the filer at its end; the seek makes the following writes
  // continue the record rather than overwrite its start.
  withPts.seek(static_cast<Adesk::Int64>(m - 2), AcDb::kSeekFromStart);
  withPts.writeInt32(2);
  withPts.writePoint3d(AcGePoint3d(1, 2, 3));
  withPts.writePoint3d(AcGePoint3d(4, 5, 6));
  withPts.writeInt32(48664173);
  withPts.rewind();
  KRV_CRcSLView carried;
  ASSERT_EQ(carried.dwgInFields(&withPts), Acad::eOk);
  ASSERT_EQ(carried.getCopyPts().size(), 2u);
  EXPECT_EQ(carried.getCopyPts()[1], AcGePoint3d(4, 5, 6));
  expectFilled(carried);
  view->close();
}

TEST_F(SLViewFileTest, DxfRecordLayoutAndRoundTrip)
{
  KRV_CRcSLView* view = filledView();
  view = openObj<KRV_CRcSLView>(append(view));
  // The offsets are written as a count and a list, so they are dropped to give the record a fixed
  // number of items.
  view->clearLLOffset();
  plat::MemoryDxfFiler f(AcDb::kFileFiler);
  ASSERT_EQ(view->dxfOutFields(&f), Acad::eOk);

  // The own groups follow the tree block, whose last group is its closing
  // value: no offsets, one block angle, then the table's groups.
  std::size_t start = 0;
  // There is no break, so the last matching marker wins.
  for (std::size_t i = 0; i < f.items().size(); ++i)
    if (f.items()[i].code == 100 && f.items()[i].value.string == L"KRV_CRcSLView") start = i;
  int closings = 0;
  // Walks on until two closing values have gone by. The index is raised within the test, so start
  // ends on the item right after the second one, the first of the groups listed below.
  while (closings < 2 && start < f.items().size())
    if (f.items()[start++].value.integer == 48664173 && f.items()[start - 1].code == 90) ++closings;
  const std::vector<plat::DxfItem> items(f.items().begin() + static_cast<long>(start), f.items().end());
  const std::vector<int> codes{90, 90, 330, 40, 40, 90, 1,   1,   1,   1,   90,  70,  70, 70, 10, 70, 330, 340, 330,
                               40, 70, 1,   40, 70, 70, 70, 70, 290, 290, 290, 290, 70, 70, 90, 70, 310, 90};
  // Must stop the test on a mismatch, because the loop below indexes both vectors by the same
  // number.
  ASSERT_EQ(items.size(), codes.size());
  for (std::size_t i = 0; i < codes.size(); ++i) EXPECT_EQ(items[i].code, codes[i]) << i;
  EXPECT_EQ(items[0].value.integer, 0);
  // The value 2 survives although the writer is the one for Booleans; reducing it to 0 or 1 would
  // lose kETOpenedInverse.
  EXPECT_EQ(items[13].value.integer, 2);  // extract kind through the Boolean writer
  EXPECT_EQ(items[21].value.string, L"EG");
  EXPECT_EQ(items[36].value.integer, 48664173);

  KRV_CRcSLView copy;
  f.rewindFiler();
  ASSERT_EQ(copy.dxfInFields(&f), Acad::eOk);
  EXPECT_EQ(f.position(), f.items().size());
  expectFilled(copy);
  view->close();
}

// The vertex type, the alignment and the flags a binary record holds beyond
// 16 bits: DXF files them whole under 90 and both readers keep them.
TEST_F(SLViewFileTest, FieldsBeyondSixteenBitsStandWholeUnder90)
{
  KRV_CRcSLView* view = openObj<KRV_CRcSLView>(append(filledView()));
  plat::MemoryDxfFiler f(AcDb::kFileFiler);
  ASSERT_EQ(view->dxfOutFields(&f), Acad::eOk);
  view->close();
  // The two stand before and after the creating version, ahead of the
  // chunk and the closing value.
  // The harp flag and the double-shear flag stand 14 and 11 items before
  // the record's end.
  // Places counted from the record's end.
  const std::pair<std::size_t, Adesk::Int32> wide[] = {{5, 70000}, {3, -40000}, {14, 65536}, {11, 70001}};
  std::vector<plat::DxfItem> items = f.items();
  for (const auto& [back, value] : wide) {
    // Confirms that the count from the end hits the intended item, and that ordinary small values
    // are still written under 70.
    ASSERT_EQ(items[items.size() - back].code, 70) << back;
    items[items.size() - back] = plat::makeDxfItem(90, plat::DxfValue::ofInteger(plat::DxfValueType::Int32, value));
  }
  plat::MemoryDxfFiler in(AcDb::kFileFiler);
  in.setItems(items);
  KRV_CRcSLView fromDxf;
  ASSERT_EQ(fromDxf.dxfInFields(&in), Acad::eOk);
  EXPECT_EQ(fromDxf.getLenFromVertexType(), 70000);
  EXPECT_EQ(static_cast<int>(fromDxf.getStVarAlign()), -40000);

  plat::MemoryDwgFiler dwg(AcDb::kFileFiler);
  // The values read from DXF now go through the binary form and out to DXF again, so a loss in
  // either reader or writer shows up in the last comparison.
  ASSERT_EQ(fromDxf.dwgOutFields(&dwg), Acad::eOk);
  dwg.rewind();
  KRV_CRcSLView fromDwg;
  ASSERT_EQ(fromDwg.dwgInFields(&dwg), Acad::eOk);
  EXPECT_EQ(fromDwg.getLenFromVertexType(), 70000);
  plat::MemoryDxfFiler again(AcDb::kFileFiler);
  ASSERT_EQ(fromDwg.dxfOutFields(&again), Acad::eOk);
  for (const auto& [back, value] : wide) {
    EXPECT_EQ(again.items()[again.items().size() - back].code, 90) << back;
    EXPECT_EQ(again.items()[again.items().size() - back].value.integer, value) << back;
  }
}

TEST_F(SLViewFileTest, OldDxfVersionsWriteOnlyThePolyline)
{
  KRV_CRcSLView* view = openObj<KRV_CRcSLView>(append(filledView()));
  plat::MemoryDxfFiler f(AcDb::kFileFiler);
  // For this drawing version the call still succeeds but leaves out the class marker.
  f.setDwgVersion(static_cast<AcDb::AcDbDwgVersion>(19), AcDb::kMReleaseCurrent);
  ASSERT_EQ(view->dxfOutFields(&f), Acad::eOk);
  for (const plat::DxfItem& item : f.items()) EXPECT_NE(item.value.string, L"KRV_CRcSLView");
  view->close();
}

TEST_F(SLViewFileTest, OlderDwgRecords)
{
  // Supplies the polyline part that stands at the head of the hand-made old records.
  KRV_CRcSLView pline;
  pline.addVertexAt(0, AcGePoint2d(0, 0));
  pline.addVertexAt(1, AcGePoint2d(5, 0));
  struct Case {
    Adesk::Int32 version;
    Adesk::Int32 storedType;
    Adesk::Int16 lenFromVertex;
    KRV_CRcEnums::LayingType type;  // as read
    int doubleShearUndefined;
    bool queuedForS2;
    const wchar_t* addLabel;
    int vertexType;
    int createVersion;
    KRV_CRcSLView::STVARALIGN align;
  };
  using E = KRV_CRcEnums;
  using S = KRV_CRcSLView;
  // Below version 400 the stored type is a different numbering: 6 becomes S1 and 8 becomes S1S,
  // both queued for style conversion, 4 becomes BV1 with the double shear left open, and at 150
  // the 6 gives kUndefined. From 400 the number is taken as it is. The vertex kind is derived in
  // the rows from 700 to 1103, where 3 gives 2 and -1 gives 0; at 1104 it is read as 5. The
  // creating version is the record's own up to 400 and the filed 777 after that.
  const Case cases[] = {
      {150, 6, 3, E::kUndefined, 0, false, L"", 0, 150, S::kFw_Down},
      {300, 6, 3, E::kLT_S1, 0, true, L"", 0, 300, S::kFw_Down},
      {399, 4, 3, E::kLT_BV1, 1, false, L"", 0, 399, S::kFw_Down},
      {399, 8, 3, E::kLT_S1S, 0, true, L"", 0, 399, S::kFw_Down},
      {400, 6, 3, static_cast<E::LayingType>(6), 0, false, L"", 0, 400, S::kFw_Down},
      {700, 2, 3, E::kLT_BV3, 0, false, L"add", 2, 777, S::kFw_Down},
      {850, 2, -1, E::kLT_BV3, 0, false, L"add", 0, 777, S::kFw_Down},
      {1100, 0, -1, E::kLT_BV1, 0, false, L"", 0, 777, S::kFw_Up},
      {1103, 0, 3, E::kLT_BV1, 0, false, L"", 2, 777, S::kFw_Up},
      {1104, 0, 3, E::kLT_BV1, 0, false, L"add", 5, 777, S::kFw_Up},
  };
  for (const Case& c : cases) {
    plat::MemoryDwgFiler f(AcDb::kFileFiler);
    sltest::writeOldHead(f, pline, c.version);
    sltest::OldFields fields;
    fields.layingType = c.storedType;
    fields.lenFromVertex = c.lenFromVertex;
    sltest::writeOldOwn(f, c.version, fields);
    f.rewind();
    // A view of the working drawing, as the readers' lists take only those.
    KRV_CRcSLView* view = openObj<KRV_CRcSLView>(append(new KRV_CRcSLView()));
    ASSERT_EQ(view->dwgInFields(&f), Acad::eOk) << c.version;
    EXPECT_EQ(f.tell(), static_cast<Adesk::Int64>(f.stream().itemCount())) << c.version;
    EXPECT_EQ(view->getLLOffset().size(), 1u) << c.version;
    EXPECT_EQ(view->getSLSoBDataId(AcDbObjectId::kNull).getAngle4Block(), 0.5) << c.version;
    EXPECT_EQ(view->getLayingType(), c.type) << c.version;
    EXPECT_EQ(view->getDoubleShearStillDefined(), c.doubleShearUndefined) << c.version;
    EXPECT_EQ(KRV_CRcSLView::getConvertS2ToS1().count(view) == 1, c.queuedForS2) << c.version;
    EXPECT_EQ(view->getAddLabelText(), CString(c.addLabel)) << c.version;
    // The text came in with version 200, so the record of version 150 has none to read.
    EXPECT_EQ(view->getText(), CString(c.version >= 200 ? L"txt" : L"")) << c.version;
    EXPECT_EQ(view->getLenFromVertexType(), c.vertexType) << c.version;
    EXPECT_EQ(view->getCreateVersion(), c.createVersion) << c.version;
    EXPECT_EQ(view->getStVarAlign(), c.align) << c.version;
    EXPECT_EQ(view->getAngle4LayingOld(), 0.25) << c.version;
    EXPECT_EQ(view->getTBAlignment(), KRV_CRcEnums::kTBAlignLeader) << c.version;
    EXPECT_EQ(view->getDrawAsExtractType(), KRV_CRcEnums::kETNone) << c.version;
    // At 300 the distance is still unset; the records from 301 on bring 40.0.
    EXPECT_EQ(view->getDistTo1stBar(), c.version >= 301 ? 40.0 : KRV_CRcSLView::kDistUnset) << c.version;
    if (c.version >= 300) {
      // The drawing has no stage NEW at first. Reading the name adds it to the list, and the view
      // gets the id of the new entry.
      const int added = KRV_CRcParam::instance(db)->getSoCList()->getId(L"NEW");
      EXPECT_GE(added, 0);
      EXPECT_EQ(view->getSoCId(), added) << c.version;
    }
    // The set holds bare pointers across cases; it is emptied before the view is closed and the
    // next record is read.
    KRV_CRcSLView::clearConvertS2ToS1();
    view->close();
  }
  // Two views naming the same unknown stage share the stage made for it.
  const KRV_CSoCList* stages = KRV_CRcParam::instance(db)->getSoCList();
  int named = 0;
  // Scans the ids 0 to 99 and counts the name. Seeing it once means that the later records found
  // the stage instead of adding it again.
  for (int id = 0; id < 100; ++id) named += stages->getName(id) == CString(L"NEW") ? 1 : 0;
  EXPECT_EQ(named, 1);
}

TEST_F(SLViewFileTest, DxfRecordsOfVersions1100To1103KeepTheAdditionalText)
{
  KRV_CRcSLView* view = openObj<KRV_CRcSLView>(append(filledView()));
  view->clearLLOffset();
  plat::MemoryDxfFiler f(AcDb::kFileFiler);
  ASSERT_EQ(view->dxfOutFields(&f), Acad::eOk);
  view->close();
  std::vector<plat::DxfItem> items = f.items();
  // Make it a record of version 1100: no extract kind, no vertex kind.
  std::size_t marker = 0;
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].code == 100 && items[i].value.string == L"KRV_CRcSLView") marker = i;
  ASSERT_EQ(items[marker + 1].value.integer, 1200);
  // Only the number changes here; the fields that a record of version 1100 does not have are taken
  // out by hand below.
  items[marker + 1].value.integer = 1100;
  const std::size_t n = items.size();
  // This item lies behind the others to be changed, so taking it out first does not move them.
  items.erase(items.begin() + static_cast<long>(n - 5));  // vertex kind
  std::size_t addText = 0;
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].code == 1 && items[i].value.string == L"4") addText = i + 1;
  ASSERT_GT(addText, 0u);
  items[addText].value.string = L"plus";
  // From the additional text the offsets are: 1 the text, 2 the type, 3 and 4 the two flags, 5 the
  // extract kind.
  items.erase(items.begin() + static_cast<long>(addText + 5));  // extract kind after text, type, two flags
  f.setItems(items);
  f.rewindFiler();
  KRV_CRcSLView copy;
  ASSERT_EQ(copy.dxfInFields(&f), Acad::eOk);
  EXPECT_EQ(f.position(), items.size());
  // The binary record of version 1100 gives an empty additional text, but the DXF reader keeps it.
  // The two readers differ here, and the difference is expected.
  EXPECT_EQ(copy.getAddLabelText(), CString(L"plus"));
  EXPECT_EQ(copy.getText(), CString(L"note"));
  EXPECT_EQ(copy.getDrawAsExtractType(), KRV_CRcEnums::kETNone);
  // With no vertex kind in the record it is derived from the vertex length: 2 is not negative, so
  // the kind is 2.
  EXPECT_EQ(copy.getLenFromVertexType(), 2);
  EXPECT_EQ(copy.getStVarAlign(), KRV_CRcSLView::kFw_Down);
}

TEST_F(SLViewFileTest, OldRecordsKeepTheirOneBlockAngleUnderTheViewportKey)
{
  KRV_CRcSLView pline;
  pline.addVertexAt(0, AcGePoint2d(0, 0));
  plat::MemoryDwgFiler f(AcDb::kFileFiler);
  sltest::writeOldHead(f, pline, 700);
  sltest::writeOldOwn(f, 700);
  f.rewind();
  KRV_CRcSLView view;
  ASSERT_EQ(view.dwgInFields(&f), Acad::eOk);
  EXPECT_EQ(view.getSLSoBDataMap().size(), 1u);
  // An old record names no viewport for its angle. The null id is the agreed key, and a lookup
  // with it must find the entry.
  EXPECT_TRUE(view.getSLSoBDataMap().has(AcDbObjectId::kNull));
}

TEST_F(SLViewFileTest, NewerRecordsAreRefusedAndDrawingsKeepThemAsProxies)
{
  KRV_CRcSLView* view = filledView();
  const AcDbObjectId id = append(view);
  view = openObj<KRV_CRcSLView>(id);
  const AcDbHandle handle = id.handle();

  plat::MemoryDwgFiler newer(AcDb::kFileFiler);
  view->AcDbPolyline::dwgOutFields(&newer);
  // One above the current 1200. The point after it stands for content of an unknown layout.
  newer.writeInt32(1201);
  newer.writePoint3d(AcGePoint3d(9, 9, 9));
  newer.rewind();
  EXPECT_EQ(view->dwgInFields(&newer), Acad::eMakeMeProxy);
  // The refusal comes before any of the own fields is touched, so the multiplier is still 5.
  EXPECT_EQ(view->getMultiplier(), 5);
  view->close();

  std::vector<std::uint8_t> bytes;
  std::string dxf;
  ASSERT_EQ(plat::writeBinaryDrawing(db, bytes), Acad::eOk);
  ASSERT_EQ(plat::writeDxf(db, dxf), Acad::eOk);
  std::string newerDxf = dxf;
  // Works on a copy of the text, so the unchanged DXF is still there for the second kind of read.
  ASSERT_TRUE(makeDxfRecordNewer(newerDxf, "KRV_CRcSLView"));

  readInEachFormat(db, bytes, dxf, newerDxf, L"slview", handle, [&](AcDbObject* obj, AcDbDatabase* read, int format) {
    // Format 2 is the DXF text with the raised version. Its object must come back as a proxy, and
    // none of the checks below apply to it.
    if (format == 2) {
      EXPECT_TRUE(obj->isAProxy());
      return;
    }
    const KRV_CRcSLView* copy = KRV_CRcSLView::cast(obj);
    ASSERT_NE(copy, nullptr) << format;
    EXPECT_EQ(copy->getMultiplier(), 5);
    // Looks the name up in the drawing just read, since its ids need not match those of the source
    // drawing.
    EXPECT_EQ(copy->getSoCId(), KRV_CRcParam::instance(read)->getSoCList()->getId(L"EG"));
    // A harp laying read from a file waits for its distance to the first
    // bar, and its diameter and grade join the missing-DBR set.
    EXPECT_EQ(KRV_CRcSLView::getCalcDistTo1stBar().count(const_cast<KRV_CRcSLView*>(copy)), 1u) << format;
    EXPECT_EQ(KRV_CLayingBase::getMissingDBR().count(KRV_CDblStr(14.0, L"B500A")), 1u) << format;
  });
}

TEST_F(SLViewFileTest, WithTheCompanionDwgReadsEraseViewsWithoutAFirstChild)
{
  SLCompanion companion;
  const AcDbObjectId lonely = append(newSL({{0, 0}, {1, 0}}, L"1"));
  KRV_CRcSLView* nullFirst = newSL({{0, 0}, {1, 0}}, L"2");
  // The first slot is null though the second holds a real child; the first slot alone decides, so
  // this view is erased as well.
  nullFirst->getChildIdListNc().append(AcDbObjectId::kNull);
  nullFirst->getChildIdListNc().append(childId);
  const AcDbObjectId nullFirstId = append(nullFirst);
  KRV_CRcSLView* kept = newSL({{0, 0}, {1, 0}}, L"3");
  kept->getChildIdListNc().append(childId);
  const AcDbObjectId keptId = append(kept);

  std::vector<std::uint8_t> bytes;
  std::string dxf;
  ASSERT_EQ(plat::writeBinaryDrawing(db, bytes), Acad::eOk);
  ASSERT_EQ(plat::writeDxf(db, dxf), Acad::eOk);
  struct Case {
    bool withCompanion;
    bool binary;
  };
  for (const Case c : {Case{true, true}, Case{true, false}, Case{false, true}}) {
    // Set directly for each case, so the same bytes are read with and without the companion.
    krv::reinf::CompanionExtensions::viewObject = c.withCompanion ? &companion : nullptr;
    AcDbDatabase* read = new AcDbDatabase(false, true);
    // The lists take only views of the working drawing, so the drawing being read is made the
    // working one and the old one is put back before the read one is deleted.
    acdbHostApplicationServices()->setWorkingDatabase(read);
    ASSERT_EQ(c.binary ? plat::readBinaryDrawing(read, bytes, L"sl.bin") : plat::readDxf(read, dxf, L"sl.dxf"),
              Acad::eOk);
    for (const AcDbObjectId& id : {lonely, nullFirstId, keptId}) {
      AcDbObjectId readId;
      ASSERT_EQ(read->getAcDbObjectId(readId, false, id.handle()), Acad::eOk);
      // Erasing needs both the companion and the binary reader; through DXF, or without the
      // companion, all three views survive.
      const bool gone = c.withCompanion && c.binary && id != keptId;
      EXPECT_EQ(readId.isErased(), gone) << c.withCompanion << c.binary;
    }
    acdbHostApplicationServices()->setWorkingDatabase(db);
    // Announces the end of the drawing while it still exists, so that whoever keeps something for
    // it can let go before the delete.
    plat::fireDatabaseToBeDestroyed(read);
    delete read;
  }
  // The companion is a local object; the global pointer must not outlive it.
  krv::reinf::CompanionExtensions::viewObject = nullptr;
}

TEST(SLSoBDataTest, FilingAndCheck)
{
  KRV_CSLSoBData data;
  data.setAngle4Block(7.0);
  plat::MemoryDwgFiler f(AcDb::kFileFiler);
  ASSERT_EQ(data.dwgOutFields(&f), Acad::eOk);
  f.rewind();
  KRV_CSLSoBData dwg;
  ASSERT_EQ(dwg.dwgInFields(&f, 1200), Acad::eOk);
  // 7.0 lies above a full turn, so the binary reader gives 7.0 - 2π, about 0.717. The DXF reader
  // below keeps 7.0 as it is.
  EXPECT_NEAR(dwg.getAngle4Block(), 7.0 - 2.0 * M_PI, 1e-12);

  plat::MemoryDxfFiler x(AcDb::kFileFiler);
  ASSERT_EQ(data.dxfOutFields(&x), Acad::eOk);
  ASSERT_EQ(x.items().size(), 1u);
  EXPECT_EQ(x.items()[0].code, 40);
  x.rewindFiler();
  KRV_CSLSoBData dxf;
  ASSERT_EQ(dxf.dxfInFields(&x, 1200), Acad::eOk);
  EXPECT_EQ(dxf.getAngle4Block(), 7.0);
}

// The binary reader wraps the block angle; what it gives, written and read
// again, stays as it is.
TEST(SLSoBDataTest, AWrappedBlockAngleIsKeptByASecondTrip)
{
  // Wrapped values lie from 0 up to but not including a full turn. Whole negative turns give 0,
  // not 2π; -0.5 gives about 5.783; the smallest positive double is kept; and ±1e308, where a turn
  // is far below the spacing of doubles, gives 0.
  const struct {
    double stored;
    double wrapped;
  } cases[] = {{7.0, 7.0 - 2.0 * M_PI}, {-2.0 * M_PI, 0.0}, {-4.0 * M_PI, 0.0}, {2.0 * M_PI, 0.0},
               {1e308, 0.0}, {-1e308, 0.0}, {4.9e-324, 4.9e-324}, {-0.5, 2.0 * M_PI - 0.5}};
  const auto trip = [](double angle) {
    KRV_CSLSoBData data;
    data.setAngle4Block(angle);
    plat::MemoryDwgFiler f(AcDb::kFileFiler);
    EXPECT_EQ(data.dwgOutFields(&f), Acad::eOk);
    f.rewind();
    KRV_CSLSoBData read;
    EXPECT_EQ(read.dwgInFields(&f, 1200), Acad::eOk);
    return read.getAngle4Block();
  };
  for (const auto& c : cases) {
    const double once = trip(c.stored);
    EXPECT_NEAR(once, c.wrapped, 1e-12) << c.stored;
    // Compared exactly, without tolerance: a drift of even one bit per trip would alter a drawing
    // each time it is saved and opened.
    EXPECT_EQ(trip(once), once) << c.stored;
  }
}
