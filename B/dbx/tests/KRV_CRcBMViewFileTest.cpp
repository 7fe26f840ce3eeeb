/*
 * Checks how a view is filed: the order of its fields in DWG and DXF, the round trip through both,
 * and the handling of older, newer and damaged records. filledView() moves the view's own members
 * away from their defaults and expectFilled() checks them after a read, so a field lost or read
 * out of order shows up. The layout tests read or index the record item by item, and any change to
 * the order of fields must be followed there. Memory filers hold the records; whole drawings are
 * written only for the newer-version test.
 */
#include "KRV_CRcBMViewTestSupport.h"
#include "RcParamTestSupport.h"

#include "KRV_CEndMarker.h"
#include "KRV_CRcParam.h"
#include "KRV_CSoCList.h"
#include "KRV_CTextBlockVecs.h"

#include "acadserialization.h"
#include "krvostream.h"

#include "filer/gedwgio.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "ap/language.h"
#include "ap/messagesink.h"
#include "io/drawingfile.h"
#include "rx/acutmem.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using VO = KRV_CViewObject;
using bmviewtest::kLabel;
using bmviewtest::writeOldBlock;
using bmviewtest::writeOldOwn;

class BMViewFileTest : public BMViewDbTest {
protected:
  void SetUp() override
  {
    BMViewDbTest::SetUp();
    barMarkId = addBarMark(L"7");
    // Plain points can serve as targets of the style and set-of-bars links here, because the tests
    // compare ids and do not open what they name.
    styleId = addPoint();
    setOfBarsId = addPoint();
    // The parameters' list gives the stage a number. The view holds that number, while the record
    // carries the stage's name.
    stage = KRV_CRcParam::instanceNc(db)->getSoCListNc()->add(L"EG", 2);
  }

  // A view with every own member away from its default.
  KRV_CRcBMView* filledView()
  {
    KRV_CRcBMView* view = newView({{0, 0}, {0, 3}, {5, 3}}, VO::kSoC_BM);
    view->setBarMarkId(barMarkId);
    view->getBMViewDataIdNc(AcDbObjectId::kNull).setVecToBlock(kLabel);
    view->getBMViewDataIdNc(AcDbObjectId::kNull).setAngle4Block(0.75);
    view->getVecDimValuesNc().resize(3);
    view->getVecDimValuesNc()[0].m_DimOffset = AcGeVector3d(1, 0, 0);
    view->getVecDimValuesNc()[1].m_DimVisible = 0;
    view->getVecDimValuesNc()[2].m_DimOffset = AcGeVector3d(0, 2, 0);
    view->setMirrorFlag(1);
    view->setRcStyleId(styleId);
    view->setSetOfBarId(setOfBarsId);
    view->setScaleFactor(2.5);
    view->setBendingSymbol(VO::kDownBending, 0);
    view->setBendingSymbol(VO::kFilledCircle, 1);
    view->setCapped(0, 0.25);
    view->setCapped(1, 0.5);
    view->setE1ViewToggled(1);
    view->setSMMBView(2);
    AcGePoint3dArray pts;
    pts.append(AcGePoint3d(0, 0, 0));
    pts.append(AcGePoint3d(1, 0, 0));
    pts.append(AcGePoint3d(1, 1, 1));
    view->get3DBarDataNc() = AcGePolyline3d(pts);
    view->setShowAddition(1);
    view->setSoCId(stage, 0);
    view->setSoCAddNumber(4);
    view->barEndDimSpec().dimSpecEnd().show(false);
    view->barEndDimSpec().dimSpecEnd().move(AcGeVector2d(0.5, 0.25));
    view->barEndDimSpec().dimSpecStart().rotationAngle(0.5);
    // The flag is set while the view is a formwork one. The type is then put back and the stage
    // entered once more, after the last change of type.
    view->setViewType(VO::kFormwork_BM);
    view->setExInFwReestablish(0);
    view->setViewType(VO::kSoC_BM);
    view->setSoCId(stage, 0);
    return view;
  }

  // A read folds the one shared record's block angle into the view's angle.
  void expectFilled(const KRV_CRcBMView& view)
  {
    EXPECT_EQ(view.getBMViewDataId(AcDbObjectId::kNull).getVecToBlock(), kLabel);
    EXPECT_EQ(view.getBMViewDataId(AcDbObjectId::kNull).getAngle4Block(), 0.0);
    // The view was made with an angle of 0, so the folded sum is just the block's 0.75.
    EXPECT_EQ(view.getAngle(), 0.75);
    ASSERT_EQ(view.getVecDimValues().size(), 3u);
    EXPECT_EQ(view.getVecDimValues()[0].m_DimOffset, AcGeVector3d(1, 0, 0));
    EXPECT_EQ(view.getVecDimValues()[0].m_DimVisible, 1);
    EXPECT_EQ(view.getVecDimValues()[1].m_DimVisible, 0);
    EXPECT_EQ(view.getVecDimValues()[2].m_DimOffset, AcGeVector3d(0, 2, 0));
    EXPECT_EQ(view.getMirrorFlag(), 1);
    EXPECT_EQ(view.getBarMarkId(), barMarkId);
    EXPECT_EQ(view.getRcStyleId(), styleId);
    EXPECT_EQ(view.getSetOfBarId(), setOfBarsId);
    EXPECT_EQ(view.getScaleFactorRaw(), 2.5);
    EXPECT_EQ(view.getBendingSymbol(0), VO::kDownBending);
    EXPECT_EQ(view.getBendingSymbol(1), VO::kFilledCircle);
    EXPECT_EQ(view.getCapped(0), 0.25);
    EXPECT_EQ(view.getCapped(1), 0.5);
    EXPECT_EQ(view.getE1ViewToggledRaw(), 1);
    EXPECT_EQ(view.getSMMBView(), 2);
    ASSERT_EQ(view.get3DBarData().numControlPoints(), 3);
    EXPECT_EQ(view.get3DBarData().controlPointAt(2), AcGePoint3d(1, 1, 1));
    EXPECT_EQ(view.getShowAddition(), 1);
    // The name EG from the record must lead back to the same number in the list of this database.
    EXPECT_EQ(view.getSoCIdRaw(), stage);
    EXPECT_EQ(view.getSoCAddNumber(), 4);
    EXPECT_EQ(view.getCreateVersion(), 1200);
    EXPECT_FALSE(view.barEndDimSpec().showEnd());
    EXPECT_EQ(view.barEndDimSpec().dimSpecEnd().offset(), AcGeVector2d(0.5, 0.25));
    EXPECT_EQ(view.barEndDimSpec().dimSpecStart().rotationAngle(), 0.5);
    EXPECT_EQ(view.getExInFwReestablish(), 0);
  }

  AcDbObjectId barMarkId, styleId, setOfBarsId;
  int stage = -1;
};

}  // namespace

// Reads the record by hand in the order it is written. One field added, dropped or moved shifts
// all later reads, so the closing value at the end is a check on the whole sequence.
TEST_F(BMViewFileTest, DwgRecordLayoutAndRoundTrip)
{
  KRV_CRcBMView* view = filledView();
  const AcDbObjectId id = append(view);
  view = openObj(id);
  plat::MemoryDwgFiler f(AcDb::kFileFiler);
  ASSERT_EQ(view->dwgOutFields(&f), Acad::eOk);

  // The own fields follow the view-object block in the table's order.
  plat::MemoryDwgFiler block(AcDb::kFileFiler);
  // The inherited part is written alone into a second filer, whose end position tells where the
  // view's own fields begin in the first.
  view->dwgOutFieldsVO(&block);
  f.seek(block.tell(), AcDb::kSeekFromStart);
  KRV_CVpDepData<KRV_CBMViewData> map;
  map.dwgInFields(&f, 1200);
  // The record itself still holds the block angle apart; it is folded into the view's angle only
  // when a view reads it.
  EXPECT_EQ(map.get(AcDbObjectId::kNull).getAngle4Block(), 0.75);
  Adesk::Int32 count = 0, smmb = 0, create = 0, closing = 0;
  f.readInt32(&count);
  // The loops below are fixed to three entries, so a different count has to stop the test here.
  ASSERT_EQ(count, 3);
  AcGeVector3d vec;
  for (int i = 0; i < 3; ++i) f.readVector3d(&vec);
  Adesk::Boolean shown[3] = {}, mirror = 0, e1 = 0, adds = 0;
  // All offsets come first and then all visibility flags, not an offset and a flag in turn.
  for (Adesk::Boolean& s : shown) f.readBoolean(&s);
  f.readBoolean(&mirror);
  AcDbSoftPointerId bm, sob;
  AcDbHardPointerId style, startBlock, endBlock;
  f.readSoftPointerId(&bm);
  f.readHardPointerId(&style);
  f.readSoftPointerId(&sob);
  double scale = 0, capStart = 0, capEnd = 0;
  Adesk::Int16 symStart = 0, symEnd = 0, addNr = 0;
  f.readDouble(&scale);
  f.readInt16(&symStart);
  f.readInt16(&symEnd);
  f.readDouble(&capStart);
  f.readDouble(&capEnd);
  f.readBoolean(&e1);
  f.readInt32(&smmb);
  AcGePolyline3d bar;
  AcGeDwgIO::inFields(&f, bar);
  f.readBoolean(&adds);
  ACHAR* name = nullptr;
  f.readString(&name);
  const std::wstring stageName = name ? name : L"";
  // readString() allocated the name, so it is copied into a wstring first and then freed.
  acutDelBuffer(name);
  f.readInt16(&addNr);
  f.readInt32(&create);
  KRV_CBarEndDefAcad pair;
  pair.dwgInFields(&f, 1200);
  KRV_CDimSpecStartEnd specs;
  {
    // The archive works on the same filer and goes on from its present position, so the reads
    // after this block continue behind the specs.
    krv::serialization::AcadDWGIInArchive archive(f);
    specs.readData(archive, 1200);
  }
  f.readHardPointerId(&startBlock);
  f.readHardPointerId(&endBlock);
  ads_binary chunk{0, nullptr};
  f.readBChunk(&chunk);
  // The chunk must be exactly one 32-bit integer before its bytes are copied into follow.
  ASSERT_EQ(chunk.clen, 4);
  Adesk::Int32 follow = -1;
  std::memcpy(&follow, chunk.buf, 4);
  // The filer allocated the chunk's buffer and leaves it to the caller to free.
  acdbFree(chunk.buf);
  f.readInt32(&closing);
  // The single reads are not checked, so a failure in one of them is caught here through the
  // filer's status.
  EXPECT_EQ(f.filerStatus(), Acad::eOk);
  EXPECT_EQ(shown[1], 0);
  EXPECT_EQ(mirror, 1);
  EXPECT_EQ(AcDbObjectId(bm), barMarkId);
  EXPECT_EQ(AcDbObjectId(style), styleId);
  EXPECT_EQ(AcDbObjectId(sob), setOfBarsId);
  EXPECT_EQ(scale, 2.5);
  // The bending symbols are filed as their numbers: kDownBending as 2 and kFilledCircle as 5.
  EXPECT_EQ(symStart, 2);
  EXPECT_EQ(symEnd, 5);
  EXPECT_EQ(capEnd, 0.5);
  EXPECT_EQ(smmb, 2);
  EXPECT_EQ(bar.numControlPoints(), 3);
  EXPECT_EQ(stageName, L"EG");
  EXPECT_EQ(addNr, 4);
  EXPECT_EQ(create, 1200);
  EXPECT_FALSE(specs.showEnd());
  EXPECT_EQ(follow, 0);
  EXPECT_EQ(closing, 48664173);
  // Nothing may stand behind the closing value.
  EXPECT_EQ(f.tell(), f.stream().itemCount());

  KRV_CRcBMView copy(nullptr, VO::kUndefined, AcGePoint3d::kOrigin, 0.0, AcGeVector3d(), 0);
  f.rewind();
  ASSERT_EQ(copy.dwgInFields(&f), Acad::eOk);
  expectFilled(copy);
  // A stage that is gone was written as an empty name and reads as none.
  view->setSoCId(-1, 0);
  plat::MemoryDwgFiler none(AcDb::kFileFiler);
  view->dwgOutFields(&none);
  none.rewind();
  copy.dwgInFields(&none);
  // The copy still held the stage EG from the first read, so -1 shows that an empty name resets
  // the stage and does not merely leave it alone.
  EXPECT_EQ(copy.getSoCIdRaw(), -1);
  view->close();
  (void)id;
}

// The flags for the next draw are passed on when an object is copied but are not stored in a file.
// The no-dimension flag is carried by neither kind of filer.
TEST_F(BMViewFileTest, CopyFilersCarryTheNextDrawFlagsAndPurgeFilersThePurgeData)
{
  KRV_CRcBMView* view = filledView();
  view = openObj(append(view));
  view->nextWdNoBlock();
  view->nextWdOutLine();
  view->nextWdNoOutLine();
  view->nextWdNoDim();
  view->setWasOnceABMOrig(1);

  for (AcDb::FilerType type : {AcDb::kCopyFiler, AcDb::kFileFiler}) {
    plat::MemoryDwgFiler f(type);
    ASSERT_EQ(view->dwgOutFields(&f), Acad::eOk);
    KRV_CRcBMView copy(nullptr, VO::kUndefined, AcGePoint3d::kOrigin, 0.0, AcGeVector3d(), 0);
    f.rewind();
    ASSERT_EQ(copy.dwgInFields(&f), Acad::eOk);
    // A copy record is longer than a file record. Reading to the exact end shows that reader and
    // writer take the same branch for the filer's type.
    EXPECT_EQ(f.tell(), f.stream().itemCount());
    const int carried = type == AcDb::kCopyFiler ? 1 : 0;
    EXPECT_EQ(copy.getWdNoBlock(), carried) << type;
    EXPECT_EQ(copy.getWdOutLine(), carried);
    EXPECT_EQ(copy.getWdNoOutLine(), carried);
    EXPECT_EQ(copy.getWasOnceABMOrig(), carried);
    EXPECT_EQ(copy.getWdNoDim(), 0);
  }

  struct Purge : ViewCompanion {
    int purges = 0;
    void dwgOutFieldsPurge(const KRV_CViewObject*, AcDbDwgFiler* filer) override
    {
      ++purges;
      filer->writeInt32(99);
    }
  } companion;
  KRV_CViewObject::setProtExt(&companion);
  plat::MemoryDwgFiler purge(AcDb::kPurgeFiler);
  view->dwgOutFields(&purge);
  EXPECT_EQ(companion.purges, 1);
  // The last two items are the closing value and the integer written by the companion, so purge
  // data comes after the complete record.
  purge.seek(purge.stream().itemCount() - 2, AcDb::kSeekFromStart);
  Adesk::Int32 closing = 0, data = 0;
  purge.readInt32(&closing);
  purge.readInt32(&data);
  EXPECT_EQ(closing, 48664173);
  EXPECT_EQ(data, 99);
  view->close();
}

// The DXF groups are compared by position. In the view's own part, groups 0 to 3 are the viewport
// record, 4 to 10 the dimension count, offsets and flags, 11 the mirror flag, 12 to 14 the links,
// 15 the scale, 16 to 19 the symbols and caps, 20 the E1 flag and 21 the SMMB value.
TEST_F(BMViewFileTest, DxfRecordLayoutAndRoundTrip)
{
  KRV_CRcBMView* view = filledView();
  view = openObj(append(view));
  plat::MemoryDxfFiler f(AcDb::kFileFiler);
  ASSERT_EQ(view->dxfOutFields(&f), Acad::eOk);
  plat::MemoryDxfFiler block(AcDb::kFileFiler);
  view->dxfOutFieldsVO(&block, L"KRV_CRcBMView");
  // The inherited part ends with a closing value of its own, the same number that ends the whole
  // record.
  EXPECT_EQ(block.items()[block.items().size() - 1].value.integer, 48664173);

  // The per-viewport block (90, 330, 210, 40), the dimensions, then the
  // own groups up to the 3D bar.
  const std::vector<plat::DxfItem> items(f.items().begin() + static_cast<long>(block.items().size()),
                                         f.items().end());
  const std::vector<int> head{90, 330, 210, 40, 90, 210, 210, 210, 70, 70, 70, 90, 330, 340, 330,
                              40, 70, 70, 40, 40, 70, 90};
  ASSERT_GT(items.size(), head.size());
  for (std::size_t i = 0; i < head.size(); ++i) EXPECT_EQ(items[i].code, head[i]) << i;
  // This is the flag of the second dimension, which filledView() made invisible.
  EXPECT_EQ(items[9].value.integer, 0);
  EXPECT_EQ(items[15].value.coords[0], 2.5);
  EXPECT_EQ(items[17].value.integer, 5);
  // The tail: binary chunk of the extract link and the closing value.
  const std::size_t n = items.size();
  EXPECT_EQ(items[n - 2].code, 310);
  EXPECT_EQ(items[n - 1].code, 90);
  EXPECT_EQ(items[n - 1].value.integer, 48664173);
  bool stageText = false;
  // The name stands behind the 3D bar, whose number of groups depends on its points, so it is
  // searched for and not indexed.
  for (const plat::DxfItem& item : items)
    if (item.code == 1 && item.value.string == L"EG") stageText = true;
  EXPECT_TRUE(stageText);

  // The insertion point becomes the polyline's first point (the 3D bar's
  // here).
  KRV_CRcBMView copy(nullptr, VO::kUndefined, AcGePoint3d(7, 7, 7), 0.0, AcGeVector3d(), 0);
  f.rewindFiler();
  ASSERT_EQ(copy.dxfInFields(&f), Acad::eOk);
  expectFilled(copy);
  EXPECT_EQ(copy.getPtInsert(), AcGePoint3d::kOrigin);
  EXPECT_EQ(f.position(), f.items().size());
  view->close();
}

// The mirror and E1 flags stand as a record holds them, 0 or 1 or not:
// both readers keep them so, and an E1 flag beyond its 16-bit group goes
// whole under its 32-bit twin.
TEST_F(BMViewFileTest, FlagsOtherThanZeroOrOneReadAlikeFromBothFormats)
{
  // Both flags are replaced in the DXF items, read into a view, sent on through DWG, and written
  // as DXF again. All three stages must show the same numbers.
  KRV_CRcBMView* view = filledView();
  // The view-object part's block kind, beyond 16 bits, stands under 90 too.
  view->setKindOfBlock(static_cast<KRV_CNBEnums::KindOfBlock>(70000));
  view = openObj(append(view));
  plat::MemoryDxfFiler f(AcDb::kFileFiler);
  ASSERT_EQ(view->dxfOutFields(&f), Acad::eOk);
  // The two flags' places behind a view's view-object groups.
  const auto ownStart = [](const KRV_CRcBMView& v) {
    plat::MemoryDxfFiler block(AcDb::kFileFiler);
    v.dxfOutFieldsVO(&block, L"KRV_CRcBMView");
    return block.items().size();
  };
  // Before the mirror flag come 4 viewport groups, the count, 3 offsets and 3 visibility flags,
  // which makes 11. The mirror flag, 3 links, the scale, 2 symbols and 2 caps bring the E1 flag to
  // 20.
  const std::size_t mirror = ownStart(*view) + 11, e1 = ownStart(*view) + 20;
  view->close();

  // The value 16 fits a 16-bit group and 70000 does not, so the two passes cover both group codes
  // of the E1 flag.
  for (const Adesk::Int32 e1Value : {16, 70000}) {
    // Every pass changes a new copy, so the code and value set for 16 do not remain for 70000.
    std::vector<plat::DxfItem> items = f.items();
    ASSERT_EQ(items[mirror].code, 90);
    ASSERT_EQ(items[e1].code, 70);
    items[mirror].value.integer = 16;
    // Above 32767 the item must change its code together with its value type: 70 carries 16 bits
    // and 90 carries 32.
    items[e1] = plat::makeDxfItem(e1Value > 32767 ? 90 : 70, plat::DxfValue::ofInteger(e1Value > 32767 ? plat::DxfValueType::Int32 : plat::DxfValueType::Int16, e1Value));
    plat::MemoryDxfFiler in(AcDb::kFileFiler);
    in.setItems(items);
    KRV_CRcBMView read(nullptr, VO::kUndefined, AcGePoint3d(), 0.0, AcGeVector3d(), 0);
    ASSERT_EQ(read.dxfInFields(&in), Acad::eOk) << e1Value;
    EXPECT_EQ(read.getMirrorFlag(), 16);
    EXPECT_EQ(read.getE1ViewToggledRaw(), e1Value);
    EXPECT_EQ(read.kindOfBlock(), 70000);

    plat::MemoryDwgFiler dwg(AcDb::kFileFiler);
    ASSERT_EQ(read.dwgOutFields(&dwg), Acad::eOk);
    dwg.rewind();
    KRV_CRcBMView binary(nullptr, VO::kUndefined, AcGePoint3d(), 0.0, AcGeVector3d(), 0);
    ASSERT_EQ(binary.dwgInFields(&dwg), Acad::eOk);
    EXPECT_EQ(binary.getMirrorFlag(), 16);
    EXPECT_EQ(binary.getE1ViewToggledRaw(), e1Value);
    EXPECT_EQ(binary.kindOfBlock(), 70000);

    plat::MemoryDxfFiler again(AcDb::kFileFiler);
    ASSERT_EQ(binary.dxfOutFields(&again), Acad::eOk);
    // The start is worked out again for this view, since the offset depends on how many groups its
    // inherited part writes.
    const std::size_t own = ownStart(binary);
    EXPECT_EQ(again.items()[own + 20].code, e1Value > 32767 ? 90 : 70);
    EXPECT_EQ(again.items()[own + 20].value.integer, e1Value);
    EXPECT_EQ(again.items()[own + 11].value.integer, 16);
  }
}

TEST_F(BMViewFileTest, OldDxfVersionsWriteOnlyThePolyline)
{
  KRV_CRcBMView* view = filledView();
  view = openObj(append(view));
  plat::MemoryDxfFiler f(AcDb::kFileFiler);
  f.setDwgVersion(static_cast<AcDb::AcDbDwgVersion>(19), AcDb::kMReleaseCurrent);
  ASSERT_EQ(view->dxfOutFields(&f), Acad::eOk);
  // The class name marks the start of the view's own data, so its absence shows that only the
  // polyline was written.
  for (const plat::DxfItem& item : f.items()) EXPECT_NE(item.value.string, L"KRV_CRcBMView");
  view->close();
}

// The current record version is 1200, so 1201 is the lowest one to be refused. A refused read asks
// for a proxy and leaves the view's own members as they were; in a whole drawing the object then
// appears as a proxy.
TEST_F(BMViewFileTest, NewerRecordsAreRefusedAndDrawingsKeepThemAsProxies)
{
  KRV_CRcBMView* view = filledView();
  const AcDbObjectId id = append(view);
  view = openObj(id);
  const AcDbHandle handle = id.handle();

  plat::MemoryDwgFiler newer(AcDb::kFileFiler);
  view->AcDbPolyline::dwgOutFields(&newer);
  newer.writeInt32(1201);
  // Something follows the version so that the refusal must come from the number itself and not
  // from reaching the end of the record.
  newer.writePoint3d(AcGePoint3d(9, 9, 9));
  newer.rewind();
  EXPECT_EQ(view->dwgInFields(&newer), Acad::eMakeMeProxy);
  EXPECT_EQ(view->getSMMBView(), 2);
  EXPECT_EQ(view->getVecDimValues().size(), 3u);
  EXPECT_EQ(view->getBMViewDataId(AcDbObjectId::kNull).getAngle4Block(), 0.75);
  // The view is closed before the database is written out.
  view->close();

  std::vector<std::uint8_t> bytes;
  std::string dxf;
  ASSERT_EQ(plat::writeBinaryDrawing(db, bytes), Acad::eOk);
  ASSERT_EQ(plat::writeDxf(db, dxf), Acad::eOk);
  std::string newerDxf = dxf;
  ASSERT_TRUE(makeDxfRecordNewer(newerDxf, "KRV_CRcBMView"));

  // The handle finds the view in each drawing read back, because handles are stored in the file
  // while object ids are not.
  readInEachFormat(db, bytes, dxf, newerDxf, L"view", handle, [&](AcDbObject* obj, AcDbDatabase* read, int format) {
    // Format 2 is the DXF text whose record was made newer; the others must give a real view.
    if (format == 2) {
      EXPECT_TRUE(obj->isAProxy());
    } else {
      const KRV_CRcBMView* copy = KRV_CRcBMView::cast(obj);
      ASSERT_NE(copy, nullptr) << format;
      EXPECT_EQ(copy->getSMMBView(), 2);
      // The stage number is looked up by name in the list of the drawing just read, since the
      // number belongs to that drawing's own list.
      EXPECT_EQ(copy->getSoCIdRaw(), KRV_CRcParam::instance(read)->getSoCList()->getId(L"EG"));
      EXPECT_EQ(copy->getVecDimValues().size(), 3u);
    }
  });
}

// The versions stand on both sides of the changes in layout. The mirror flag arrives at 105, the
// hidden second dimension at 199, and the end marker shows in 799 and 899. From 900 on the stage
// is read by name and added to the list when it is new.
TEST_F(BMViewFileTest, OlderDwgRecords)
{
  KRV_CRcBMView pline(nullptr, VO::kUndefined, AcGePoint3d::kOrigin, 0.0, AcGeVector3d(), 0);
  struct Case {
    Adesk::Int32 version;
    int mirror;         // read mirror flag
    int secondShown;    // shown flag of the second dimension
    int createVersion;  // 0 before 900
    int endMarker;      // end marker read in the view's part
    int stageAdded;     // the stage "NEW" joins the list
  };
  // The cases must stay in rising order: the stage list belongs to the database and keeps NEW once
  // version 900 has added it, so cases that expect it absent have to run first.
  const Case cases[] = {
      {101, 0, 1, 0, 0, 0}, {105, 1, 1, 0, 0, 0}, {118, 1, 1, 0, 0, 0}, {199, 1, 0, 0, 0, 0},
      {799, 1, 0, 0, 1, 0}, {899, 1, 0, 0, 1, 0}, {900, 1, 0, 1000, 0, 1}, {1101, 1, 0, 1000, 0, 1},
  };
  for (const Case& c : cases) {
    plat::MemoryDwgFiler f(AcDb::kFileFiler);
    writeOldBlock(f, pline, c.version, VO::kCopy_BM, barMarkId);
    writeOldOwn(f, c.version, barMarkId);
    KRV_CRcBMView view(nullptr, VO::kUndefined, AcGePoint3d::kOrigin, 0.0, AcGeVector3d(), 0);
    ASSERT_EQ(view.dwgInFields(&f), Acad::eOk) << c.version;
    // An old record must be read to its last item, or the object's data would end out of step with
    // the filer.
    EXPECT_EQ(f.tell(), f.stream().itemCount()) << c.version;
    EXPECT_EQ(view.getBMViewDataId(AcDbObjectId::kNull).getVecToBlock(), kLabel) << c.version;
    ASSERT_EQ(view.getVecDimValues().size(), 2u);
    EXPECT_EQ(view.getVecDimValues()[1].m_DimVisible, c.secondShown) << c.version;
    EXPECT_EQ(view.getMirrorFlag(), c.mirror) << c.version;
    EXPECT_EQ(view.getBarMarkId(), barMarkId) << c.version;
    EXPECT_EQ(view.getCreateVersion(), c.createVersion) << c.version;
    EXPECT_EQ(view.getEndMarker().getEndMarkerExist(1), c.endMarker) << c.version;
    // Records older than 400 leave the scale at its default of 1.
    EXPECT_EQ(view.getScaleFactorRaw(), c.version >= 400 ? 3.0 : 1.0) << c.version;
    EXPECT_EQ(view.getSMMBView(), c.version >= 700 ? 1 : 0) << c.version;
    const int added = KRV_CRcParam::instance(db)->getSoCList()->getId(L"NEW");
    EXPECT_EQ(added >= 0, c.stageAdded == 1) << c.version;
    if (c.stageAdded) {
      EXPECT_EQ(view.getSoCIdRaw(), added) << c.version;
    }
    // Records before 113 wait for their dimensions to be corrected.
    const auto& waiting = KRV_CRcBMView::getStaticBMViewsCorrDim();
    const bool queued = std::find(waiting.begin(), waiting.end(), &view) != waiting.end();
    EXPECT_EQ(queued, c.version < 113) << c.version;
    // The static list holds the address of this local view, so it is emptied before the view goes
    // out of scope.
    KRV_CRcBMView::getStaticBMViewsCorrDim().clear();
  }
}

// While the companion reports this command state, a read returns eOk but takes nothing from the
// record. The view keeps its 3 vertices and its scale of 1, although the record has 2 vertices and
// a scale of 5.
TEST_F(BMViewFileTest, DxfReadsRefusedDuringTheCompanionsCommandsLeaveTheExtract)
{
  const AcDbObjectId barMark = addBarMark(L"9");
  KRV_CRcBMView* other = newView({{0, 0}, {4, 0}});
  KRV_CRcBMView* view = newView({{0, 0}, {1, 0}, {1, 1}});
  view->setBarMarkId(barMark);
  other->setScaleFactor(5.0);
  plat::MemoryDxfFiler f(AcDb::kFileFiler);
  ASSERT_EQ(other->dxfOutFields(&f), Acad::eOk);

  ViewCompanion companion;
  companion.commandState = L"KRVCMDACTIVE";
  KRV_CViewObject::setProtExt(&companion);
  // The refusal is told in the interface language.
  const plat::LanguageId language = plat::interfaceLanguage();
  const struct {
    plat::LanguageId language;
    const wchar_t* text;
  } refusals[] = {{plat::kLanguageEnglish, L"This extract cannot be modified in this way"},
                  {plat::kLanguageGerman, L"Dieser Auszug kann so nicht ver\u00e4ndert werden"}};
  for (const auto& r : refusals) {
    plat::setInterfaceLanguage(r.language);
    // The sink gathers messages, so it is emptied to keep the text of one language out of the
    // check for the next.
    plat::messageSink().clear();
    // The filer is rewound on every pass, so each attempt meets the record from its beginning.
    f.rewindFiler();
    EXPECT_EQ(view->dxfInFields(&f), Acad::eOk);
    EXPECT_EQ(view->numVerts(), 3u);
    EXPECT_EQ(view->getScaleFactorRaw(), 1.0);
    const std::wstring told = plat::messageSink().commandLineText();
    EXPECT_NE(told.find(r.text), std::wstring::npos) << r.language;
    EXPECT_EQ(told.find(L"nicht gefunden"), std::wstring::npos) << r.language;
  }
  plat::setInterfaceLanguage(language);

  // Another command state reads the record.
  companion.commandState = L"";
  // The same view and the same record are used again, so only the command state can explain the
  // different result.
  f.rewindFiler();
  EXPECT_EQ(view->dxfInFields(&f), Acad::eOk);
  EXPECT_EQ(view->getScaleFactorRaw(), 5.0);
  // Neither view was appended to the database, so the test deletes both.
  delete other;
  delete view;
}

// Without records per viewport the block angle is added to the view's own: 0.25 + 0.5 = 0.75, and
// the record's angle becomes 0. With them both values stay as written, because one view angle
// could not stand for several viewports.
TEST_F(BMViewFileTest, BlockAnglesFoldIntoTheViewOnlyWithoutRecordsPerViewport)
{
  for (int perViewport : {0, 1}) {
    // The switch is global and stays set after the loop, which is why it is emptied at the end.
    krv::reinf::textBlocksPerViewportSwitch() = [perViewport] { return perViewport; };
    KRV_CRcBMView view(nullptr, VO::kOrig_BM, AcGePoint3d::kOrigin, 0.25, AcGeVector3d(), 0);
    view.getBMViewDataIdNc(AcDbObjectId::kNull).setAngle4Block(0.5);
    plat::MemoryDwgFiler f(AcDb::kFileFiler);
    ASSERT_EQ(view.dwgOutFields(&f), Acad::eOk);
    KRV_CRcBMView copy(nullptr, VO::kUndefined, AcGePoint3d::kOrigin, 0.0, AcGeVector3d(), 0);
    f.rewind();
    ASSERT_EQ(copy.dwgInFields(&f), Acad::eOk);
    EXPECT_EQ(copy.getAngle(), perViewport ? 0.25 : 0.75) << perViewport;
    EXPECT_EQ(copy.getBMViewDataId(AcDbObjectId::kNull).getAngle4Block(), perViewport ? 0.5 : 0.0);
  }
  krv::reinf::textBlocksPerViewportSwitch() = nullptr;
}

// The record files itself without a database, so this test needs no fixture. Vector and angle take
// one DXF group each, 210 before 40.
TEST(BMViewDataTest, RecordFilingAndCheck)
{
  KRV_CBMViewData data;
  data.setVecToBlock(AcGeVector3d(1, 2, 3));
  data.setAngle4Block(1.5);
  plat::MemoryDwgFiler dwg;
  ASSERT_EQ(data.dwgOutFields(&dwg), Acad::eOk);
  plat::MemoryDxfFiler dxf(AcDb::kFileFiler);
  ASSERT_EQ(data.dxfOutFields(&dxf), Acad::eOk);
  ASSERT_EQ(dxf.items().size(), 2u);
  EXPECT_EQ(dxf.items()[0].code, 210);
  EXPECT_EQ(dxf.items()[1].code, 40);
  KRV_CBMViewData fromDwg, fromDxf;
  dwg.rewind();
  dxf.rewindFiler();
  ASSERT_EQ(fromDwg.dwgInFields(&dwg, 1200), Acad::eOk);
  ASSERT_EQ(fromDxf.dxfInFields(&dxf, 1200), Acad::eOk);
  for (const KRV_CBMViewData* read : {&fromDwg, &fromDxf}) {
    EXPECT_EQ(read->getVecToBlock(), AcGeVector3d(1, 2, 3));
    EXPECT_EQ(read->getAngle4Block(), 1.5);
  }
}

// check() goes on after a broken condition, so a record with two faults raises two reports, in the
// order in which the conditions are tested.
TEST_F(BMViewFileTest, RecordCheckNamesEachBrokenCondition)
{
  KRV_CBMViewData bad;
  // A length of 1e8 is above the limit of 1e7, and the angle 6.3 is just above a full turn of
  // about 6.2832.
  bad.setVecToBlock(AcGeVector3d(1e8, 0, 0));
  bad.setAngle4Block(6.3);
  raised().clear();
  bad.check();
  ASSERT_EQ(raised().size(), 2u);
  EXPECT_EQ(raised()[0].expression, L"m_VecToBlock.length() < 10000000");
  EXPECT_EQ(raised()[1].expression, L"m_Angle4Block >= 0. && m_Angle4Block <= M_2PI+GL_EPS");
  KRV_CBMViewData edge;
  // This is a full turn plus about 2e-10, which the tolerance still accepts, so the number of
  // reports stays at 2.
  edge.setAngle4Block(6.283185307401631);
  edge.check();
  EXPECT_EQ(raised().size(), 2u);
  // With the switch at 0 the record that failed before is not reported at all.
  DebugCheckActive = 0;
  bad.check();
  EXPECT_EQ(raised().size(), 2u);
}

// The count in a record cannot be relied on for its size. Here it claims 0x7fffffff dimensions
// while two vectors follow: the read must fail at the end of the data, keep the two it found and
// not make room for the number claimed.
TEST_F(BMViewFileTest, ADamagedDimensionCountEndsWithTheRecord)
{
  KRV_CRcBMView pline(nullptr, VO::kUndefined, AcGePoint3d::kOrigin, 0.0, AcGeVector3d(), 0);
  plat::MemoryDwgFiler f(AcDb::kFileFiler);
  // The record is built by hand up to the dimension count, as a view would not write a false one.
  writeOldBlock(f, pline, 1200, VO::kCopy_BM);
  KRV_CVpDepData<KRV_CBMViewData> map;
  map.get(AcDbObjectId::kNull);
  map.dwgOutFields(&f, nullptr);
  f.writeInt32(0x7fffffff);
  f.writeVector3d(AcGeVector3d(1, 0, 0));
  f.writeVector3d(AcGeVector3d(2, 0, 0));
  f.rewind();
  KRV_CRcBMView view(nullptr, VO::kUndefined, AcGePoint3d::kOrigin, 0.0, AcGeVector3d(), 0);
  EXPECT_NE(view.dwgInFields(&f), Acad::eOk);
  ASSERT_EQ(view.getVecDimValues().size(), 2u);
  EXPECT_EQ(view.getVecDimValues()[1].m_DimOffset, AcGeVector3d(2, 0, 0));
}

namespace {

// The class name of the start bar end in a DXF record of a view with two
// butt ends.
plat::DxfItem& startEndName(std::vector<plat::DxfItem>& items)
{
  // Both ends carry the same class name and the start end is written first, so the first match is
  // the start. It is returned by reference so that the caller can change it in place.
  auto it = std::find_if(items.begin(), items.end(), [](const plat::DxfItem& item) {
    return item.code == 300 && item.value.string == L"KRV_CButtBarEnd";
  });
  EXPECT_NE(it, items.end());
  return *it;
}

}  // namespace

// A damaged record whose start end names no class (or an unknown one) reads
// on with that end missing; the view then files it as a missing end.
TEST_F(BMViewFileTest, AMissingBarEndIsFiledAsMissing)
{
  KRV_CRcBMView* view = filledView();
  view = openObj(append(view));
  plat::MemoryDxfFiler dxf(AcDb::kFileFiler);
  ASSERT_EQ(view->dxfOutFields(&dxf), Acad::eOk);
  view->close();
  for (const wchar_t* name : {L"", L"KRV_CButtBarEnX"}) {
    // The items are copied for every name, so the second pass starts from the undamaged record.
    std::vector<plat::DxfItem> items = dxf.items();
    startEndName(items).value.string = name;
    plat::MemoryDxfFiler in(AcDb::kFileFiler);
    in.setItems(items);
    KRV_CRcBMView read(nullptr, VO::kUndefined, AcGePoint3d::kOrigin, 0.0, AcGeVector3d(), 0);
    ASSERT_EQ(read.dxfInFields(&in), Acad::eOk) << name;
    ASSERT_EQ(read.barEndDefConst().endAt(true), nullptr) << name;
    // With the end missing, questions about it must answer no and not reach through the null
    // pointer.
    EXPECT_FALSE(read.hasHook(true));
    EXPECT_FALSE(read.hasCoupler(true));

    // Written, the missing end has no block and reads back missing.
    plat::MemoryDwgFiler out(AcDb::kFileFiler);
    ASSERT_EQ(read.dwgOutFields(&out), Acad::eOk) << name;
    out.rewind();
    KRV_CRcBMView again(nullptr, VO::kUndefined, AcGePoint3d::kOrigin, 0.0, AcGeVector3d(), 0);
    ASSERT_EQ(again.dwgInFields(&out), Acad::eOk) << name;
    // Writer and reader must agree that a missing end has no data; otherwise the items after it
    // would be read out of step.
    EXPECT_EQ(out.tell(), out.stream().itemCount()) << name;
    EXPECT_EQ(again.barEndDefConst().endAt(true), nullptr) << name;
    // The second end is still a free one, so it has not moved into the place of the missing start.
    ASSERT_NE(again.barEndDefConst().endAt(false), nullptr) << name;
    EXPECT_TRUE(again.barEndDefConst().endAt(false)->isFree()) << name;
  }
  raised().clear();
}
