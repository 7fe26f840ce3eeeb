// The hatch-curve object: its records through both filers (older and newer
// versions, broken and unresolved symbol ids, a missing group), its
// dictionary, the lookup of a curve's or a hatch's object, and the curve's
// notices reaching the companion extension.
#include "LevelMarkTestSupport.h"

#include "DxfRecordDamage.h"

#include "KRVIhatchCurveReactor.h"

#include "KRV_CRightClickRx.h"

#include "db/dbdict.h"
#include "db/dbhatch.h"
#include "db/dbpline.h"
#include "filer/memorydxffiler.h"
#include "rx/rxclass.h"

namespace {

class RightClickDouble : public KRV_CRightClickRx {
public:
  void modified(const AcDbObject* object) override { modifiedBy.push_back(object->objectId()); }
  void erased(const AcDbObject* object, int erasing) override { erasedBy.push_back({object->objectId(), erasing}); }
  std::vector<AcDbObjectId> modifiedBy;
  std::vector<std::pair<AcDbObjectId, int>> erasedBy;
};

void fill(KRVIhatchCurveReactor& r, AcDbObjectId curve, AcDbObjectId block)
{
  r.setCurveId(AcDbSoftPointerId(curve));
  r.setBlkRecId(AcDbSoftPointerId(block));
  r.setHatchType(2);
  r.setFlag(5);
  r.setBoDirNormal(0);
  r.setBoFromStartCurve(0);
  r.setDInsDist(0.25);
  r.setDScalefact(2.0);
  r.setDStartWidth(0.1);
  r.setDEndWidth(0.3);
  r.setInsFlag(4);
  r.setOffvec(AcGeVector3d(1, 2, 3));
  r.setStartParam(0.5);
  r.setEndParam(3.5);
  r.setDAng(0.7);
  r.setBoFixAnz(1);
  r.setBoFixDist(0);
  r.setBoNumbering(1);
  r.setStrNumberingPraefix(L"P");
  r.setStrNumberingPosition(L"7");
}

void expectFilled(KRVIhatchCurveReactor& r, AcDbObjectId curve, AcDbObjectId block)
{
  EXPECT_EQ(r.curveId(), curve);
  EXPECT_EQ(r.blkRecId(), block);
  EXPECT_EQ(r.hatchType(), 2);
  EXPECT_EQ(r.flag(), 5);
  EXPECT_EQ(r.boDirNormal(), 0);
  EXPECT_EQ(r.boFromStartCurve(), 0);
  EXPECT_DOUBLE_EQ(r.dInsDist(), 0.25);
  EXPECT_DOUBLE_EQ(r.dScalefact(), 2.0);
  EXPECT_DOUBLE_EQ(r.dStartWidth(), 0.1);
  EXPECT_DOUBLE_EQ(r.dEndWidth(), 0.3);
  EXPECT_EQ(r.insFlag(), 4);
  EXPECT_TRUE(r.offvec().isEqualTo(AcGeVector3d(1, 2, 3)));
  EXPECT_DOUBLE_EQ(r.startParam(), 0.5);
  EXPECT_DOUBLE_EQ(r.endParam(), 3.5);
  EXPECT_DOUBLE_EQ(r.dAng(), 0.7);
  EXPECT_EQ(r.boFixAnz(), 1);
  EXPECT_EQ(r.boFixDist(), 0);
  EXPECT_EQ(r.boNumbering(), 1);
  EXPECT_EQ(r.strNumberingPraefix(), CString(L"P"));
  EXPECT_EQ(r.strNumberingPosition(), CString(L"7"));
}

// Items of the DWG record from the count of symbols on.
std::size_t countItem(const KRVIhatchCurveReactor& r)
{
  plat::MemoryDwgFiler f;
  r.AcDbObject::dwgOutFields(&f);
  return f.stream().itemCount() + 15;  // version and 14 fields before the count
}

}  // namespace

class HatchCurveTest : public LevelMarkTest {
protected:
  AcDbObjectId polyline()
  {
    auto* pl = new AcDbPolyline();
    pl->addVertexAt(0, AcGePoint2d(0, 0));
    pl->addVertexAt(1, AcGePoint2d(10, 0));
    return append(pl);
  }
  AcDbObjectId inDict(KRVIhatchCurveReactor* r, const wchar_t* key)
  {
    Open<AcDbDictionary> dict(krv_getHatchCurveDict(db), AcDb::kForWrite);
    AcDbObjectId id;
    EXPECT_EQ(dict->setAt(key, r, id), Acad::eOk);
    r->close();
    return id;
  }
};

TEST_F(HatchCurveTest, RecordGoesThroughBothFilersAndKeepsItsDefaults)
{
  KRVIhatchCurveReactor fresh;
  plat::MemoryDwgFiler dwg(AcDb::kCopyFiler, db);
  ASSERT_EQ(fresh.dwgOutFields(&dwg), Acad::eOk);
  dwg.rewind();
  KRVIhatchCurveReactor back;
  ASSERT_EQ(back.dwgInFields(&dwg), Acad::eOk);
  EXPECT_DOUBLE_EQ(back.dScalefact(), 1.0);
  EXPECT_EQ(back.boFromStartCurve(), 1);
  EXPECT_EQ(back.boDirNormal(), 1);
  EXPECT_EQ(back.boFixDist(), 1);
  EXPECT_EQ(back.iAnzSymb(), 0);
  EXPECT_EQ(back.strNumberingPraefix(), CString());
  EXPECT_EQ(back.strNumberingPosition(), CString(L"1"));

  const AcDbObjectId curve = polyline(), block = db->modelSpaceId();
  const AcDbObjectId sym1 = polyline(), sym2 = polyline();
  KRVIhatchCurveReactor r;
  fill(r, curve, block);
  AcDbObjectIdArray ids;
  ids.append(sym1);
  ids.append(AcDbObjectId::kNull);
  ids.append(sym2);
  r.setSymbIds(ids);
  EXPECT_EQ(r.iAnzSymb(), 3);
  r.setIAnzSymb(2);  // the count alone
  EXPECT_EQ(r.iAnzSymb(), 2);

  plat::MemoryDwgFiler dwg2(AcDb::kCopyFiler, db);
  ASSERT_EQ(r.dwgOutFields(&dwg2), Acad::eOk);
  dwg2.rewind();
  KRVIhatchCurveReactor fromDwg;
  ASSERT_EQ(fromDwg.dwgInFields(&dwg2), Acad::eOk);
  expectFilled(fromDwg, curve, block);
  AcDbObjectIdArray got;
  fromDwg.symbIds(got);
  EXPECT_EQ(fromDwg.iAnzSymb(), 3);  // the stored count; the null id is not kept
  ASSERT_EQ(got.length(), 2);
  EXPECT_EQ(got[0], sym1);
  EXPECT_EQ(got[1], sym2);

  plat::MemoryDxfFiler dxf(AcDb::kBagFiler, db);
  ASSERT_EQ(r.dxfOutFields(&dxf), Acad::eOk);
  std::vector<plat::DxfItem> items = dxf.takeItems();
  int count = -1, ids330 = 0;
  for (const plat::DxfItem& item : items) {
    if (item.code == 90) count = static_cast<int>(item.value.integer);
    if (item.code == 330 && count >= 0) ++ids330;
  }
  EXPECT_EQ(count, 2);  // only the written ids
  dxf.setItems(items);
  KRVIhatchCurveReactor fromDxf;
  ASSERT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk);
  expectFilled(fromDxf, curve, block);
  EXPECT_EQ(fromDxf.iAnzSymb(), 2);
  fromDxf.symbIds(got);
  EXPECT_EQ(got.length(), 2);
}

// A record whose marker is left out leaves the object as it was, and the
// drawing reader passes over its groups and reads on.
TEST_F(HatchCurveTest, ARecordWithoutItsMarkerLeavesTheObjectAndReadsOn)
{
  KRVIhatchCurveReactor r;
  fill(r, polyline(), db->modelSpaceId());
  KRVIhatchCurveReactor back;
  const dxfdamage::Items before = dxfdamage::written(back, db);
  bool toEnd = false;
  EXPECT_EQ(dxfdamage::readWithoutMarker(back, dxfdamage::written(r, db), L"KRVIhatchCurveReactor", toEnd, db), Acad::eOk);
  EXPECT_TRUE(toEnd);
  EXPECT_TRUE(dxfdamage::sameGroups(dxfdamage::written(back, db), before));
}

TEST_F(HatchCurveTest, OlderVersionsKeepTheirDefaultsNewerAndBrokenRecordsAreRefused)
{
  KRVIhatchCurveReactor r;
  fill(r, polyline(), db->modelSpaceId());
  plat::MemoryDwgFiler full(AcDb::kCopyFiler, db);
  r.dwgOutFields(&full);
  const std::size_t versionItem = countItem(r) - 15;
  for (std::uint16_t version : {1, 2}) {
    plat::ItemStream v;
    v.putUInt16(version);
    plat::ItemStream rec = gmtest::spliceDwg(full.stream(), versionItem, versionItem + 1, v);
    // Drop the fields the older version lacks: the last 6 (version 1) or 3 items.
    const std::size_t keep = rec.itemCount() - (version == 1 ? 6 : 3);
    rec = gmtest::spliceDwg(rec, keep, rec.itemCount());
    plat::MemoryDwgFiler f(AcDb::kCopyFiler, db);
    f.stream() = rec;
    f.rewind();
    KRVIhatchCurveReactor older;
    ASSERT_EQ(older.dwgInFields(&f), Acad::eOk) << version;
    EXPECT_DOUBLE_EQ(older.dAng(), version == 1 ? 0.0 : 0.7);
    EXPECT_EQ(older.boFixAnz(), version == 1 ? 0 : 1);
    EXPECT_EQ(older.boFixDist(), version == 1 ? 1 : 0);
    EXPECT_EQ(older.boNumbering(), 0);
    EXPECT_EQ(older.strNumberingPraefix(), CString());
    EXPECT_EQ(older.strNumberingPosition(), CString(L"1"));
  }
  plat::ItemStream four;
  four.putUInt16(4);
  plat::MemoryDwgFiler f(AcDb::kCopyFiler, db);
  f.stream() = gmtest::spliceDwg(full.stream(), versionItem, versionItem + 1, four);
  f.rewind();
  KRVIhatchCurveReactor newer;
  EXPECT_EQ(newer.dwgInFields(&f), Acad::eMakeMeProxy);
  EXPECT_TRUE(newer.curveId().isNull());

  plat::MemoryDxfFiler dxf(AcDb::kBagFiler, db);
  r.dxfOutFields(&dxf);
  std::vector<plat::DxfItem> items = dxf.takeItems();
  for (plat::DxfItem& item : items)
    if (item.code == 70) {
      item.value = plat::DxfValue::ofInteger(plat::DxfValueType::Int16, 4);
      break;
    }
  dxf.setItems(items);
  EXPECT_EQ(newer.dxfInFields(&dxf), Acad::eMakeMeProxy);

  // A version below zero is newer, as the binary record's unsigned bits
  // say, never an old record without its later fields.
  for (plat::DxfItem& item : items)
    if (item.code == 70) {
      item.value = plat::DxfValue::ofInteger(plat::DxfValueType::Int16, -1);
      break;
    }
  dxf.setItems(items);
  EXPECT_EQ(newer.dxfInFields(&dxf), Acad::eMakeMeProxy);

  // A record without group 71.
  plat::MemoryDxfFiler gap(AcDb::kBagFiler, db);
  r.dxfOutFields(&gap);
  items = gap.takeItems();
  for (auto it = items.begin(); it != items.end(); ++it)
    if (it->code == 71) {
      items.erase(it);
      break;
    }
  gap.setItems(items);
  EXPECT_EQ(newer.dxfInFields(&gap), Acad::eInvalidDxfCode);
  EXPECT_EQ(std::wstring(gap.errorMessage()), L"nError: expected group code 71");

  // A symbol count the record cannot hold drives no loop.
  plat::ItemStream huge;
  huge.putInt32(1 << 30);
  const std::size_t at = countItem(r);
  plat::MemoryDwgFiler h(AcDb::kCopyFiler, db);
  h.stream() = gmtest::spliceDwg(full.stream(), at, at + 1, huge);
  h.rewind();
  KRVIhatchCurveReactor counted;
  EXPECT_NE(counted.dwgInFields(&h), Acad::eOk);
}

TEST_F(HatchCurveTest, StoredIdsOfObjectsGoneAreDroppedAndTheCountKept)
{
  // Both readers alike: a binary save of what the DXF reader kept must read
  // back to the same symbols.
  KRVIhatchCurveReactor r;
  const AcDbObjectId a = polyline(), gone = polyline(), b = polyline();
  AcDbObjectIdArray ids;
  ids.append(a);
  ids.append(gone);
  ids.append(b);
  r.setSymbIds(ids);
  plat::MemoryDwgFiler f(AcDb::kCopyFiler, db);
  r.dwgOutFields(&f);
  plat::MemoryDxfFiler dxf(AcDb::kBagFiler, db);
  r.dxfOutFields(&dxf);
  const std::vector<plat::DxfItem> items = dxf.takeItems();
  {
    // The object goes from memory while the drawing still knows its id.
    AcDbPolyline* pl = nullptr;
    ASSERT_EQ(acdbOpenObject(pl, gone, AcDb::kForWrite), Acad::eOk);
    pl->erase();
    pl->close();
    delete pl;
  }
  ASSERT_FALSE(gone.isValid());
  for (const bool fromDxf : {false, true}) {
    KRVIhatchCurveReactor back;
    if (fromDxf) {
      dxf.setItems(items);
      ASSERT_EQ(back.dxfInFields(&dxf), Acad::eOk);
    } else {
      f.rewind();
      ASSERT_EQ(back.dwgInFields(&f), Acad::eOk);
    }
    EXPECT_EQ(back.iAnzSymb(), 3) << fromDxf;
    AcDbObjectIdArray got;
    back.symbIds(got);
    ASSERT_EQ(got.length(), 2) << fromDxf;
    EXPECT_EQ(got[0], a);
    EXPECT_EQ(got[1], b);
  }
}

TEST_F(HatchCurveTest, DictionaryIsMadeOnceAndCurvesAndHatchesFindTheirObject)
{
  const AcDbObjectId dict = krv_getHatchCurveDict(db);
  ASSERT_FALSE(dict.isNull());
  EXPECT_EQ(krv_getHatchCurveDict(db), dict);
  AcDbObjectId nodEntry;
  {
    AcDbDictionary* nod = nullptr;
    db->getNamedObjectsDictionary(nod, AcDb::kForRead);
    nod->getAt(L"KRVI_HATCHCURVE", nodEntry);
    nod->close();
  }
  EXPECT_EQ(nodEntry, dict);

  const AcDbObjectId curve = polyline(), bare = polyline(), sym = polyline();
  auto* hatch = new AcDbHatch();
  const AcDbObjectId hatchId = append(hatch);
  auto* withBlock = new KRVIhatchCurveReactor();
  withBlock->setBlkRecId(AcDbSoftPointerId(sym));
  const AcDbObjectId reactor = inDict(withBlock, L"A");
  auto* forHatch = new KRVIhatchCurveReactor();
  forHatch->setBlkRecId(AcDbSoftPointerId(hatchId));
  const AcDbObjectId hatchReactor = inDict(forHatch, L"B");
  {
    Open<AcDbPolyline> pl(curve, AcDb::kForWrite);
    pl->addPersistentReactor(reactor);
  }
  AcDbObjectId out = db->modelSpaceId();
  EXPECT_EQ(isHatchCurve(AcDbObjectId::kNull, out, true), 0);
  EXPECT_EQ(isHatchCurve(bare, out, true), 0);
  EXPECT_EQ(isHatchCurve(hatchId, out, false), 0);
  EXPECT_EQ(out, db->modelSpaceId());
  EXPECT_EQ(isHatchCurve(curve, out, false), 1);
  EXPECT_EQ(out, reactor);
  EXPECT_EQ(isHatchCurve(hatchId, out, true), 1);
  EXPECT_EQ(out, hatchReactor);
  // A row whose symbol block is gone is no hatch curve.
  {
    Open<AcDbPolyline> pl(sym, AcDb::kForWrite);
    pl->erase();
  }
  EXPECT_EQ(isHatchCurve(curve, out, false), 0);
}

TEST_F(HatchCurveTest, CurveChangesReachTheRegisteredExtension)
{
  KRV_CRightClickRx::rxInit();
  RightClickDouble rx;
  KRVIhatchCurveReactor::desc()->addX(KRV_CRightClickRx::desc(), &rx);
  const AcDbObjectId curve = polyline();
  auto* r = new KRVIhatchCurveReactor();
  r->setCurveId(AcDbSoftPointerId(curve));
  const AcDbObjectId reactor = inDict(r, L"A");
  {
    Open<AcDbPolyline> pl(curve, AcDb::kForWrite);
    pl->addPersistentReactor(reactor);
  }
  {
    Open<AcDbPolyline> pl(curve, AcDb::kForWrite);
    pl->setPointAt(1, AcGePoint2d(12, 0));
    pl->recordGraphicsModified();
  }
  {
    Open<AcDbPolyline> pl(curve, AcDb::kForWrite);
    pl->erase();
  }
  KRVIhatchCurveReactor::desc()->delX(KRV_CRightClickRx::desc());
  ASSERT_FALSE(rx.modifiedBy.empty());
  EXPECT_EQ(rx.modifiedBy[0], reactor);
  ASSERT_EQ(rx.erasedBy.size(), 1u);
  EXPECT_EQ(rx.erasedBy[0], std::make_pair(reactor, 1));
}

// The handles of the symbols of the hatch-curve object at `reactor` in the
// drawing read from the binary bytes, or from the DXF text where there are
// none.
std::vector<std::uint64_t> symbolsRead(const std::string& dxf, const std::vector<std::uint8_t>& bytes,
                                       const AcDbHandle& reactor)
{
  std::vector<std::uint64_t> handles;
  AcDbDatabase copy(false);
  const Acad::ErrorStatus es = bytes.empty() ? plat::readDxf(&copy, dxf, L"hatchcurve.dxf")
                                             : plat::readBinaryDrawing(&copy, bytes, L"hatchcurve.krvdwg");
  EXPECT_EQ(es, Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
  AcDbObjectId read;
  if (es != Acad::eOk || copy.getAcDbObjectId(read, false, reactor) != Acad::eOk)
    return handles;
  Open<KRVIhatchCurveReactor> back(read, AcDb::kForRead);
  EXPECT_NE(back.p, nullptr);
  if (back.p == nullptr)
    return handles;
  AcDbObjectIdArray got;
  back->symbIds(got);
  for (int i = 0; i < got.length(); ++i)
    handles.push_back(got[i].handle().value());
  return handles;
}

TEST_F(HatchCurveTest, SymbolsNamedInAFileKeepTheirIdsInBothFormats)
{
  // DXF reads the objects before the entities: the symbols a hatch-curve
  // object names are read after it, the binary reader reads them in handle
  // order, and a symbol made after the object comes after it there too.
  const AcDbObjectId curve = polyline();
  auto* r = new KRVIhatchCurveReactor;
  fill(*r, curve, db->modelSpaceId());
  const AcDbObjectId reactor = inDict(r, L"H1");
  const AcDbObjectId a = polyline(), b = polyline();
  {
    Open<KRVIhatchCurveReactor> open(reactor, AcDb::kForWrite);
    AcDbObjectIdArray ids;
    ids.append(a);
    ids.append(b);
    open->setSymbIds(ids);
  }
  std::string dxf;
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeDxf(db, dxf), Acad::eOk);
  ASSERT_EQ(plat::writeBinaryDrawing(db, bytes), Acad::eOk);
  const std::vector<std::uint64_t> both = {a.handle().value(), b.handle().value()};
  EXPECT_EQ(symbolsRead(dxf, {}, reactor.handle()), both);
  EXPECT_EQ(symbolsRead(dxf, bytes, reactor.handle()), both);
}

// A symbol whose link the reading mends to none once the drawing is read,
// every other symbol read before the object, so that none was missing when
// the object was read: the symbol is dropped by that reading, not at the
// next one, in both formats and every binary version. It names an erased
// entity (of which DXF has no record, and drops it so too) or an object
// that is no entity.
TEST_F(HatchCurveTest, ASymbolWhoseLinkIsMendedIsDroppedByThatReading)
{
  for (const bool erased : {true, false}) {
    SCOPED_TRACE(erased ? "an erased entity" : "no entity");
    const AcDbObjectId curve = polyline(), gone = polyline(), a = polyline();
    auto* r = new KRVIhatchCurveReactor;
    fill(*r, curve, db->modelSpaceId());
    AcDbObjectIdArray ids;
    ids.append(erased ? gone : db->namedObjectsDictionaryId());
    ids.append(a);
    r->setSymbIds(ids);
    const AcDbObjectId reactor = inDict(r, erased ? L"H1" : L"H2");
    if (erased) {
      Open<AcDbPolyline> entity(gone, AcDb::kForWrite);
      ASSERT_EQ(entity->erase(), Acad::eOk);
    }
    std::string dxf;
    ASSERT_EQ(plat::writeDxf(db, dxf), Acad::eOk);
    for (const std::uint32_t format : {0u, 1u, 2u, 3u}) {
      SCOPED_TRACE(format);
      std::vector<std::uint8_t> bytes;
      if (format != 0) {
        ASSERT_EQ(plat::writeBinaryDrawing(db, bytes, format), Acad::eOk);
      }
      EXPECT_EQ(symbolsRead(dxf, bytes, reactor.handle()), std::vector<std::uint64_t>{a.handle().value()});
    }
  }
}
