// The level mark's DWG and DXF records: round trips through both filers,
// older versions with their defaults, newer ones refused, the scale names
// by filer type and drawing version, counts the record cannot hold and a
// secondary-scale factor that is no ratio of scales.
#include "LevelMarkTestSupport.h"

#include "db/dbobjcontext.h"
#include "filer/memorydxffiler.h"

#include "DrawingCopies.h"
#include "DxfRecordDamage.h"

#include <algorithm>
#include <cfloat>
#include <functional>
#include <limits>
#include <map>

namespace {

// A mark with every filed field away from its start value.
void fill(KRV_CHoehenKote& m, AcDbObjectId chainId, AcDbObjectId dim)
{
  m.setKotenKette(chainId);
  m.normal(AcGeVector3d(0, 0, 2));
  m.symbolBasePoint(AcGePoint3d(1, 2, 0));
  m.refPoint(AcGePoint3d(3, 4, 0));
  m.textBasePoint(AcGePoint3d(5, 6, 0));
  m.prefixText(L"OK ");
  m.suffixText(L" m");
  m.showHeight(false);
  m.direction(KRV_CHoehenKote::kOben);
  m.userDefinedBlock(L"MyBlock");
  m.dimStyle(dim);
  m.zeichneStrich(false);
  m.showFirstExtensionSegment(false);
  m.hoeheAbsolut(true, 12.5);
  m.viewportScale(2.0);
  m.annotative(true);
  m.turnText(true);
}

void expectFilled(const KRV_CHoehenKote& m, AcDbObjectId chainId, AcDbObjectId dim)
{
  EXPECT_EQ(m.getKotenKettenId(), chainId);
  EXPECT_TRUE(m.normal().isEqualTo(AcGeVector3d::kZAxis));
  EXPECT_TRUE(m.symbolBasePoint().isEqualTo(AcGePoint3d(1, 2, 0)));
  EXPECT_TRUE(m.refPoint().isEqualTo(AcGePoint3d(3, 4, 0)));
  EXPECT_TRUE(m.textBasePoint().isEqualTo(AcGePoint3d(5, 6, 0)));
  EXPECT_TRUE(m.userTextPosition());
  EXPECT_EQ(m.prefixText(), CString(L"OK "));
  EXPECT_EQ(m.suffixText(), CString(L" m"));
  EXPECT_FALSE(m.showHeight());
  EXPECT_EQ(m.direction(), KRV_CHoehenKote::kOben);
  EXPECT_EQ(m.userDefinedBlock(), CString(L"MyBlock"));
  EXPECT_EQ(m.dimStyle(), dim);
  EXPECT_FALSE(m.zeichneStrich());
  EXPECT_FALSE(m.showFirstExtensionSegment());
  EXPECT_TRUE(m.hoeheAbsolut());
  EXPECT_DOUBLE_EQ(m.absoluteHeight(), 12.5);
  EXPECT_DOUBLE_EQ(m.viewportScale(), 2.0);
  EXPECT_TRUE(m.annotative());
  EXPECT_TRUE(m.turnText());
}

std::int64_t scaleId(AcDbDatabase* db, const wchar_t* name)
{
  AcDbObjectContextCollection* scales =
      db->objectContextManager()->contextCollection(AcString(ACDB_ANNOTATIONSCALES_COLLECTION));
  AcDbObjectContext* context = scales->getContext(AcString(name));
  const std::int64_t id = context ? context->uniqueIdentifier() : 0;
  delete context;
  return id;
}

// A DWG record of an older version, written item by item as that version
// held them, after the entity base part of `base`.
plat::ItemStream olderRecord(const KRV_CHoehenKote& base, int version, AcDbObjectId chainId, double factor = 3.0)
{
  plat::MemoryDwgFiler f(AcDb::kCopyFiler);
  base.AcDbEntity::dwgOutFields(&f);
  f.writeInt32(version);
  f.writeVector3d(AcGeVector3d::kZAxis);
  f.writePoint3d(AcGePoint3d(1, 1, 0));
  f.writePoint3d(AcGePoint3d(2, 2, 0));
  f.writePoint3d(AcGePoint3d(3, 3, 0));
  f.writeBoolean(Adesk::kFalse);
  f.writeInt16(1);
  f.writeInt16(2);
  f.writeString(L"");
  if (version >= 4) f.writeHardPointerId(AcDbHardPointerId());
  f.writeHardPointerId(chainId);
  f.writeDouble(50.0);
  if (version >= 2) f.writeDouble(factor);
  f.writeHardPointerId(AcDbHardPointerId());
  f.writeString(L"P");
  f.writeString(L"S");
  f.writeBoolean(Adesk::kTrue);
  f.writeBoolean(Adesk::kTrue);
  f.writeBoolean(Adesk::kFalse);
  f.writeDouble(4.25);
  if (version >= 3) f.writeDouble(9.0);
  Adesk::Int32 turn = 1;
  KRV_CBinaryChunk<Adesk::Int32> chunk(&turn);
  chunk.dwgOutFields(&f);
  f.writeInt32(static_cast<Adesk::Int32>(0xE5A914EC));
  return f.stream();
}

}  // namespace

TEST_F(LevelMarkTest, MarkRecordGoesThroughBothFilers)
{
  const AcDbObjectId c = chain();
  const AcDbObjectId dim = dimStyle(L"LM");
  const AcDbObjectId m = mark(c, AcGePoint3d::kOrigin, dim);
  Open<KRV_CHoehenKote> mk(m, AcDb::kForWrite);
  fill(*mk.p, c, dim);
  mk->setAnnoScales({scaleId(db, L"1:50")});

  plat::MemoryDwgFiler dwg(AcDb::kCopyFiler, db);
  ASSERT_EQ(mk->dwgOutFields(&dwg), Acad::eOk);
  dwg.rewind();
  KRV_CHoehenKote back;
  ASSERT_EQ(back.dwgInFields(&dwg), Acad::eOk);
  expectFilled(back, c, dim);
  EXPECT_EQ(back.getAnnoScales(), std::set<std::int64_t>({scaleId(db, L"1:50")}));

  plat::MemoryDxfFiler dxf(AcDb::kBagFiler, db);
  ASSERT_EQ(mk->dxfOutFields(&dxf), Acad::eOk);
  dxf.rewindFiler();
  KRV_CHoehenKote fromDxf;
  ASSERT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk);
  expectFilled(fromDxf, c, dim);
  // DXF carries the scales by name, resolved at the next drawing load.
  EXPECT_TRUE(fromDxf.getAnnoScales().empty());
  EXPECT_EQ(fromDxf.recordedScaleNames(), std::set<AcString>({AcString(L"1:50")}));
}

TEST_F(LevelMarkTest, MarkRecordsOfOlderVersionsReadWithTheirDefaultsAndNewerAreRefused)
{
  const AcDbObjectId c = chain();
  for (int version : {1, 4}) {
    KRV_CHoehenKote m;
    m.viewportScale(5.0);
    m.annotative(true);
    m.showFirstExtensionSegment(false);
    plat::MemoryDwgFiler f(AcDb::kCopyFiler, db);
    f.stream() = olderRecord(m, version, c);
    f.rewind();
    ASSERT_EQ(m.dwgInFields(&f), Acad::eOk) << version;
    EXPECT_EQ(m.getKotenKettenId(), c);
    EXPECT_EQ(m.direction(), KRV_CHoehenKote::kOben);
    EXPECT_EQ(m.prefixText(), CString(L"P"));
    EXPECT_DOUBLE_EQ(m.absoluteHeight(), 4.25);
    EXPECT_TRUE(m.showFirstExtensionSegment()) << version;
    EXPECT_DOUBLE_EQ(m.viewportScale(), 1.0) << version;
    EXPECT_FALSE(m.annotative()) << version;
    EXPECT_TRUE(m.turnText()) << version;  // the chunk right after the cached height
    EXPECT_DOUBLE_EQ(m.secondaryScale(), version == 1 ? 0.0 : 3.0);
    EXPECT_DOUBLE_EQ(m.cachedHeight(), version == 1 ? 0.0 : 9.0);
  }
  KRV_CHoehenKote newer;
  plat::MemoryDwgFiler f(AcDb::kCopyFiler, db);
  const plat::ItemStream record = olderRecord(newer, 4, c);
  const std::size_t versionItem = gmtest::entityItems(newer);
  f.stream() = gmtest::spliceDwg(record, versionItem, versionItem + 1, gmtest::int32Item(10));
  f.rewind();
  EXPECT_EQ(newer.dwgInFields(&f), Acad::eMakeMeProxy);

  plat::MemoryDxfFiler dxf(AcDb::kBagFiler, db);
  KRV_CHoehenKote written;
  written.dxfOutFields(&dxf);
  std::vector<plat::DxfItem> items = dxf.takeItems();
  for (plat::DxfItem& item : items)
    if (item.code == 90) {
      item.value = plat::DxfValue::ofInteger(plat::DxfValueType::Int32, 10);
      break;
    }
  dxf.setItems(items);
  EXPECT_EQ(newer.dxfInFields(&dxf), Acad::eMakeMeProxy);
  // Without the subclass marker nothing is read.
  plat::MemoryDxfFiler bare(AcDb::kBagFiler, db);
  written.AcDbEntity::dxfOutFields(&bare);
  bare.rewindFiler();
  EXPECT_EQ(newer.dxfInFields(&bare), Acad::eBadDxfSequence);
}

// A group left out or written twice, or a version below zero, refuses the
// mark's record where the fields would otherwise take their neighbours'
// values.
TEST_F(LevelMarkTest, MarkFieldsAreTakenOnlyFromTheirOwnGroups)
{
  const AcDbObjectId c = chain();
  const AcDbObjectId dim = dimStyle(L"LM");
  const AcDbObjectId m = mark(c, AcGePoint3d::kOrigin, dim);
  Open<KRV_CHoehenKote> mk(m, AcDb::kForWrite);
  fill(*mk.p, c, dim);
  plat::MemoryDxfFiler written(AcDb::kBagFiler, db);
  ASSERT_EQ(mk->dxfOutFields(&written), Acad::eOk);
  const std::vector<plat::DxfItem> record = written.takeItems();
  // The first item of the mark's own part with that code.
  const auto at = [&](int code) {
    std::size_t i = 0;
    while (i < record.size() && !(record[i].code == 100 && record[i].value.string == L"KRV_CHoehenKote")) ++i;
    while (i < record.size() && record[i].code != code) ++i;
    return i;
  };
  using Mutate = std::function<void(std::vector<plat::DxfItem>&)>;
  struct Case {
    const char* what;
    Mutate mutate;
    Acad::ErrorStatus answer;
  };
  const std::vector<Case> cases = {
      {"the direction left out", [&](std::vector<plat::DxfItem>& r) { r.erase(r.begin() + at(71)); },
       Acad::eDxfReadFailed},
      {"the symbol point written twice", [&](std::vector<plat::DxfItem>& r) { r.insert(r.begin() + at(10), r[at(10)]); },
       Acad::eDxfReadFailed},
      {"the prefix left out", [&](std::vector<plat::DxfItem>& r) { r.erase(r.begin() + at(300)); },
       Acad::eDxfReadFailed},
      {"the turned-text chunk left out", [&](std::vector<plat::DxfItem>& r) { r.erase(r.begin() + at(310)); },
       Acad::eDxfReadFailed},
      {"a version below zero",
       [&](std::vector<plat::DxfItem>& r) { r[at(90)].value = plat::DxfValue::ofInteger(plat::DxfValueType::Int32, -1); },
       Acad::eMakeMeProxy},
  };
  for (const Case& k : cases) {
    std::vector<plat::DxfItem> items = record;
    k.mutate(items);
    plat::MemoryDxfFiler dxf(AcDb::kBagFiler, db);
    dxf.setItems(items);
    KRV_CHoehenKote back;
    EXPECT_EQ(back.dxfInFields(&dxf), k.answer) << k.what;
  }
  plat::MemoryDxfFiler whole(AcDb::kBagFiler, db);
  whole.setItems(record);
  KRV_CHoehenKote back;
  ASSERT_EQ(back.dxfInFields(&whole), Acad::eOk);
  expectFilled(back, c, dim);
}

// The chain's list of marks: a mark's group left out or written twice, the
// count set to 0, below zero or one past its marks, a mark filed under
// another code, the version below zero: each refuses the chain's record.
TEST_F(LevelMarkTest, ChainMarksAreTakenOnlyFromTheirOwnGroups)
{
  const AcDbObjectId c = chain();
  mark(c, AcGePoint3d::kOrigin);
  mark(c, AcGePoint3d(0, 2, 0));
  Open<KRV_CHoehenKotenKette> ch(c, AcDb::kForRead);
  const dxfdamage::Items items = dxfdamage::written(*ch.p, db);
  std::size_t marker = 0;
  while (marker < items.size() && !(items[marker].code == 100 && items[marker].value.string == L"KRV_CHoehenKotenKette"))
    ++marker;
  std::size_t count = marker;
  while (count < items.size() && items[count].code != 91) ++count;
  ASSERT_LT(count + 2, items.size());
  ASSERT_EQ(items[count + 1].code, 330);
  std::vector<dxfdamage::Damaged> cases = dxfdamage::groupsOutOfPlace(
      items, count + 1, count + 3, [](std::size_t) { return true; });
  for (dxfdamage::Damaged& k : dxfdamage::countsPastTheirLists(items, count)) cases.push_back(std::move(k));
  cases.push_back(dxfdamage::withValue(items, marker + 1, -1, "version"));
  plat::DxfItem other = items[count + 2];
  other.code = 340;
  cases.push_back(dxfdamage::withItem(items, count + 2, other));
  const dxfdamage::Filed record{"chain", nullptr, [] { return new KRV_CHoehenKotenKette; }};
  ASSERT_EQ(dxfdamage::readAsDrawing(record, items, db), Acad::eOk);
  for (const dxfdamage::Damaged& k : cases)
    EXPECT_NE(dxfdamage::readAsDrawing(record, k.items, db), Acad::eOk) << k.how << " in " << dxfdamage::codes(k.items, marker);
}

TEST_F(LevelMarkTest, MarkScaleNamesDependOnTheFilerAndTheDxfVersion)
{
  KRV_CHoehenKote m;
  m.setAnnoScales({scaleId(db, L"1:50"), scaleId(db, L"1:10")});
  // An id-translation filer carries no names; reading with one keeps the set.
  plat::MemoryDwgFiler xlate(AcDb::kIdXlateFiler, db);
  ASSERT_EQ(m.dwgOutFields(&xlate), Acad::eOk);
  plat::MemoryDwgFiler copy(AcDb::kCopyFiler, db);
  ASSERT_EQ(m.dwgOutFields(&copy), Acad::eOk);
  EXPECT_EQ(copy.stream().itemCount(), xlate.stream().itemCount() + 2);
  xlate.rewind();
  KRV_CHoehenKote kept;
  kept.setAnnoScales({42});
  ASSERT_EQ(kept.dwgInFields(&xlate), Acad::eOk);
  EXPECT_EQ(kept.getAnnoScales(), std::set<std::int64_t>({42}));

  // A name the drawing does not know is recorded, the known one resolved.
  KRV_CHoehenKote unknown;
  unknown.setAnnoScales({scaleId(db, L"1:50"), 987654});
  plat::MemoryDwgFiler named(AcDb::kCopyFiler, db);
  unknown.dwgOutFields(&named);
  named.rewind();
  KRV_CHoehenKote mixed;
  ASSERT_EQ(mixed.dwgInFields(&named), Acad::eOk);
  EXPECT_EQ(mixed.getAnnoScales(), std::set<std::int64_t>({scaleId(db, L"1:50")}));
  EXPECT_EQ(mixed.recordedScaleNames(), std::set<AcString>({AcString(L"")}));

  // DXF: booleans under the old codes for drawing versions up to 22.
  for (int version : {22, 31}) {
    plat::MemoryDxfFiler dxf(AcDb::kBagFiler, db);
    dxf.setDwgVersion(static_cast<AcDb::AcDbDwgVersion>(version), AcDb::kMReleaseCurrent);
    ASSERT_EQ(m.dxfOutFields(&dxf), Acad::eOk);
    std::vector<int> codes;
    bool inRecord = false;
    for (const plat::DxfItem& item : dxf.items()) {
      if (item.code == 100 && item.value.string == L"KRV_CHoehenKote") inRecord = true;
      if (inRecord) codes.push_back(item.code);
    }
    const std::vector<int> oldCodes = {100, 90, 210, 10, 11, 12, 70, 71, 72, 2, 330, 40, 3, 300, 301, 73, 74,
                                       75, 41, 42, 310, 76, 77, 77, 13, 77, 13, 43, 295, 90, 300, 300};
    std::vector<int> expected = oldCodes;
    if (version > 22) {
      const std::map<int, int> renamed = {{70, 290}, {73, 291}, {74, 292}, {75, 293}, {77, 294}};
      for (int& code : expected)
        if (renamed.count(code)) code = renamed.at(code);
    }
    EXPECT_EQ(codes, expected) << version;
  }

  // A DXF record of version 8 reads no scale names.
  plat::MemoryDxfFiler dxf(AcDb::kBagFiler, db);
  m.dxfOutFields(&dxf);
  std::vector<plat::DxfItem> items = dxf.takeItems();
  for (plat::DxfItem& item : items)
    if (item.code == 76) item.value = plat::DxfValue::ofInteger(plat::DxfValueType::Int16, 8);
  dxf.setItems(items);
  KRV_CHoehenKote eight;
  ASSERT_EQ(eight.dxfInFields(&dxf), Acad::eOk);
  EXPECT_TRUE(eight.recordedScaleNames().empty());
  EXPECT_TRUE(eight.getAnnoScales().empty());
}

TEST_F(LevelMarkTest, MarkReadsRefuseScaleCountsTheRecordCannotHold)
{
  KRV_CHoehenKote m;
  m.setAnnoScales({scaleId(db, L"1:50")});
  plat::MemoryDwgFiler dwg(AcDb::kCopyFiler, db);
  ASSERT_EQ(m.dwgOutFields(&dwg), Acad::eOk);

  // The end of the record: n, one name, m, the turn-text chunk, the marker.
  const std::size_t nItem = dwg.stream().itemCount() - 5;
  plat::ItemStream huge;
  huge.putUInt32(0x7fffffff);
  plat::MemoryDwgFiler bad(AcDb::kCopyFiler, db);
  bad.stream() = gmtest::spliceDwg(dwg.stream(), nItem, nItem + 1, huge);
  bad.rewind();
  KRV_CHoehenKote back;
  EXPECT_EQ(back.dwgInFields(&bad), Acad::eDwgObjectImproperlyRead);
  EXPECT_TRUE(back.getAnnoScales().empty());

  plat::MemoryDxfFiler dxf(AcDb::kBagFiler, db);
  m.dxfOutFields(&dxf);
  std::vector<plat::DxfItem> items = dxf.takeItems();
  // The last count: the second item of code 90.
  int seen = 0;
  for (plat::DxfItem& item : items)
    if (item.code == 90 && ++seen == 2) item.value = plat::DxfValue::ofInteger(plat::DxfValueType::Int32, 5000000);
  dxf.setItems(items);
  KRV_CHoehenKote fromDxf;
  EXPECT_NE(fromDxf.dxfInFields(&dxf), Acad::eOk);
}

// The secondary-scale factor is filed in the binary record alone. One that
// is no positive normal number is no ratio of two scales: the binary reader
// takes a new mark's, so that the copies of the drawing in both formats show
// the mark's height alike. Any other factor is kept.
TEST_F(LevelMarkTest, MarkBinaryRecordTakesAFactorThatIsNoRatioOfScalesAsANewMarks)
{
  const AcDbObjectId c = chain(AcGePoint3d::kOrigin, 10.0);
  const AcDbObjectId m = mark(c, AcGePoint3d(0, 2, 0), dimStyle(L"LM"));
  const double marked = 2.71828;  // the factor the drawing is written with, to be found in its bytes
  {
    Open<KRV_CHoehenKote> mk(m, AcDb::kForWrite);
    plat::MemoryDwgFiler f(AcDb::kCopyFiler, db);
    ASSERT_EQ(mk->dwgOutFields(&f), Acad::eOk);
    // The factor follows the drawing scale, the twelfth item after the version.
    const std::size_t factorItem = gmtest::entityItems(*mk.p) + 12;
    plat::ItemStream factor;
    factor.putDouble(marked);
    f.stream() = gmtest::spliceDwg(f.stream(), factorItem, factorItem + 1, factor);
    f.rewind();
    ASSERT_EQ(mk->dwgInFields(&f), Acad::eOk);
    ASSERT_EQ(mk->secondaryScale(), marked);
  }
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double filed;
    bool kept;
  } cases[] = {
      {nan, false},   {inf, false},     {-inf, false},         {-DBL_MAX, false}, {-2.0, false}, {0.0, false},
      {-0.0, false},  {4.9e-324, false}, {DBL_MIN / 2, false}, {2.5, true},       {DBL_MIN, true}, {1e17, true},
  };
  // The bytes of a double item, as a file of version 1 holds them.
  const auto item = [](double value) {
    plat::ItemStream one;
    one.putDouble(value);
    return one.bytes();
  };
  std::vector<std::uint8_t> drawing;
  ASSERT_EQ(plat::writeBinaryDrawing(db, drawing, 1), Acad::eOk);
  const std::vector<std::uint8_t> markedItem = item(marked);
  ASSERT_NE(std::search(drawing.begin(), drawing.end(), markedItem.begin(), markedItem.end()), drawing.end());
  // The factor and the height the mark of a copy shows with it.
  const auto shown = [m](AcDbDatabase& copy) {
    AcDbDatabase* working = acdbHostApplicationServices()->workingDatabase();
    acdbHostApplicationServices()->setWorkingDatabase(&copy);
    AcDbObjectId id;
    EXPECT_EQ(copy.getAcDbObjectId(id, false, m.handle()), Acad::eOk);
    std::pair<double, double> factorAndHeight(0.0, 0.0);
    {
      Open<KRV_CHoehenKote> mk(id);
      if (mk.p) {
        double f = mk->secondaryScale();
        factorAndHeight = {mk->secondaryScale(), mk->getHoehe(f)};
      }
    }
    acdbHostApplicationServices()->setWorkingDatabase(working);
    return factorAndHeight;
  };
  for (const auto& one : cases) {
    SCOPED_TRACE(one.filed);
    std::vector<std::uint8_t> bytes = drawing;
    drawingcopies::replaceAll(bytes, markedItem, item(one.filed));
    TestDatabase binary(false);
    acdbHostApplicationServices()->setWorkingDatabase(&binary);
    ASSERT_EQ(plat::readBinaryDrawing(&binary, bytes, L"factor.krvdwg"), Acad::eOk);
    acdbHostApplicationServices()->setWorkingDatabase(db);
    const std::pair<double, double> fromBinary = shown(binary);
    if (one.kept) {
      EXPECT_EQ(fromBinary.first, one.filed);
      continue;
    }
    EXPECT_EQ(fromBinary.first, KRV_CHoehenKote().secondaryScale());
    std::string text;
    ASSERT_EQ(plat::writeDxf(&binary, text), Acad::eOk);
    TestDatabase dxf(false);
    acdbHostApplicationServices()->setWorkingDatabase(&dxf);
    ASSERT_EQ(plat::readDxf(&dxf, text, L"factor.dxf"), Acad::eOk);
    acdbHostApplicationServices()->setWorkingDatabase(db);
    EXPECT_EQ(shown(dxf), fromBinary);
    EXPECT_DOUBLE_EQ(fromBinary.second, 12.0);
  }
}
