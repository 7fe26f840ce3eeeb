// The level-mark chain: rounding of heights, the coordinate increase, the
// controlling mark, its DWG and DXF records with their versions and refusals,
// the superscript flag it writes, and its audit.
#include "LevelMarkTestSupport.h"

#include "db/dbaudit.h"
#include "db/dbdict.h"
#include "filer/memorydwgfiler.h"
#include "ge/geplane.h"
#include "filer/memorydxffiler.h"
#include "win/codepage.h"

#include "KRV_VUVTransactionManager.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {
constexpr double kPi = 3.141592653589793;
}

TEST_F(LevelMarkTest, ChainRoundsHeightsAndKeepsTheCoordinateIncreaseInOneTurn)
{
  KRV_CHoehenKotenKette chain(AcGeVector3d::kXAxis, AcGePoint3d::kOrigin, kPi / 2, 0.0);
  KRV_CHoehenKote m;
  m.normal(AcGeVector3d::kZAxis);
  double scale = 1.0;
  const AcGeMatrix3d identity;
  EXPECT_NEAR(chain.hoehe(AcGePoint3d(3, 12.3449, 0), 0.005, identity, scale, 1.0, &m), 12.345, 1e-12);
  EXPECT_NEAR(chain.hoehe(AcGePoint3d(3, -12.3449, 0), 0.005, identity, scale, 1.0, &m), -12.345, 1e-12);
  EXPECT_NEAR(chain.hoehe(AcGePoint3d(3, 12.3449, 0), 2.220446049250313e-10, identity, scale, 1.0, &m), 12.3449,
              1e-12);
  // A negative scale without an interface is taken as its value; the caller keeps it.
  scale = -2.0;
  EXPECT_NEAR(chain.hoehe(AcGePoint3d(0, 1, 0), 2.220446049250313e-10, identity, scale, 1.0, &m), 2.0, 1e-12);
  EXPECT_DOUBLE_EQ(scale, -2.0);
  // With the normal as direction the coordinate increase does not count.
  chain.useNormalAsDir(true);
  chain.koordinatenZuwachs(0.3);
  EXPECT_NEAR(chain.hoehe(AcGePoint3d(4, 4, 2), 2.220446049250313e-10, identity, scale, 1.0, &m), 4.0, 1e-12);

  // A base height no count of steps reaches is not rounded.
  for (double base : {1e300, -1e300, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    KRV_CHoehenKotenKette far(AcGeVector3d::kXAxis, AcGePoint3d::kOrigin, kPi / 2, base);
    scale = 1.0;
    const double h = far.hoehe(AcGePoint3d(3, 1, 0), 0.005, identity, scale, 1.0, &m);
    EXPECT_TRUE(h == base + 1.0 || (std::isnan(h) && std::isnan(base))) << base << " " << h;
  }

  chain.koordinatenZuwachs(-kPi / 2);
  EXPECT_NEAR(chain.koordinatenZuwachs(), 3 * kPi / 2, 1e-12);
  EXPECT_DOUBLE_EQ(chain.hoehe(AcGePoint3d(1, 1, 1), 0.005, scale, 1.0), 0.0);  // no marks
}

TEST_F(LevelMarkTest, ChainMembershipKeepsOneEntryPerMarkAndTheFirstControls)
{
  const AcDbObjectId c = chain();
  const AcDbObjectId a = mark(c, AcGePoint3d(0, 1, 0));
  const AcDbObjectId b = mark(c, AcGePoint3d(0, 2, 0));
  Open<KRV_CHoehenKotenKette> ch(c, AcDb::kForWrite);
  Open<KRV_CHoehenKote> ma(a), mb(b);
  ch->add(*ma.p);
  EXPECT_EQ(ch->getMarkIds().length(), 2);
  EXPECT_TRUE(ch->isControllingKote(*ma.p));
  EXPECT_FALSE(ch->isControllingKote(*mb.p));
  EXPECT_FALSE(ch->allKotenSelected());  // no interface: nothing is selected
  AcArray<AcDbObjectId> both;
  both.append(a);
  both.append(b);
  EXPECT_TRUE(ch->allKotenSelected(both));
  ch->getMarkIds().append(AcDbSoftPointerId(b));
  ch->remove(*mb.p);
  EXPECT_EQ(ch->getMarkIds().length(), 1);
}

// Whether the chain lists a mark is answered from the list whatever the
// order of the asks: in the list's order, out of it, after a removal that
// moved the entries behind it and after a change through the list itself.
TEST_F(LevelMarkTest, ChainListsItsMarksWhateverTheOrderTheyAreAskedIn)
{
  const AcDbObjectId c = chain();
  std::vector<AcDbObjectId> marks;
  for (int i = 0; i < 4; ++i) marks.push_back(mark(c, AcGePoint3d(0, i, 0)));
  const AcDbObjectId other = mark(chain(), AcGePoint3d(5, 0, 0));
  Open<KRV_CHoehenKotenKette> ch(c, AcDb::kForWrite);
  EXPECT_TRUE(ch->lists(marks[3]));
  for (const AcDbObjectId& id : marks) EXPECT_TRUE(ch->lists(id));
  EXPECT_FALSE(ch->lists(other));
  EXPECT_TRUE(ch->lists(marks[0]));
  {
    Open<KRV_CHoehenKote> second(marks[1]);
    ch->remove(*second.p);
  }
  EXPECT_FALSE(ch->lists(marks[1]));
  for (const int i : {3, 2, 0, 2, 3}) EXPECT_TRUE(ch->lists(marks[i])) << i;
  EXPECT_FALSE(ch->lists(marks[1]));
  ch->getMarkIds().append(AcDbSoftPointerId(other));
  EXPECT_TRUE(ch->lists(other));
  ch->getMarkIds().removeAt(0);
  EXPECT_FALSE(ch->lists(marks[0]));
  EXPECT_TRUE(ch->lists(marks[2]));
  EXPECT_TRUE(ch->lists(other));
}

TEST_F(LevelMarkTest, ChainRecordsGoThroughBothFilersAndRefuseNewerVersions)
{
  const AcDbObjectId c = chain(AcGePoint3d(1, 2, 3), 4.5);
  const AcDbObjectId a = mark(c, AcGePoint3d(0, 1, 0));
  const AcDbObjectId b = mark(c, AcGePoint3d(0, 2, 0));
  Open<KRV_CHoehenKotenKette> ch(c, AcDb::kForWrite);
  ch->koordinatenZuwachs(1.0);
  ch->plusPrefix(false);
  ch->useNormalAsDir(true);

  plat::MemoryDwgFiler dwg(AcDb::kCopyFiler, db);
  ASSERT_EQ(ch->dwgOutFields(&dwg), Acad::eOk);
  KRV_CHoehenKotenKette back;
  dwg.rewind();
  ASSERT_EQ(back.dwgInFields(&dwg), Acad::eOk);
  EXPECT_TRUE(back.referenzPunkt().isEqualTo(AcGePoint3d(1, 2, 3)));
  EXPECT_DOUBLE_EQ(back.basisHoehe(), 4.5);
  EXPECT_DOUBLE_EQ(back.koordinatenZuwachs(), 1.0);
  EXPECT_FALSE(back.plusPrefix());
  EXPECT_TRUE(back.useNormalAsDir());
  EXPECT_TRUE(back.superscript());  // small millimetres off in the setup
  ASSERT_EQ(back.getMarkIds().length(), 2);
  EXPECT_EQ(back.getMarkIds()[0], a);
  EXPECT_EQ(back.getMarkIds()[1], b);

  plat::MemoryDxfFiler dxf(AcDb::kBagFiler, db);
  ASSERT_EQ(ch->dxfOutFields(&dxf), Acad::eOk);
  KRV_CHoehenKotenKette fromDxf;
  dxf.rewindFiler();
  ASSERT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk);
  EXPECT_DOUBLE_EQ(fromDxf.basisHoehe(), 4.5);
  EXPECT_TRUE(fromDxf.referenzPunkt().isEqualTo(AcGePoint3d(1, 2, 3)));
  EXPECT_TRUE(fromDxf.useNormalAsDir());
  ASSERT_EQ(fromDxf.getMarkIds().length(), 2);
  EXPECT_EQ(fromDxf.getMarkIds()[1], b);

  // Group 40 is stored as read, the getter reduces it.
  std::vector<plat::DxfItem> items = dxf.takeItems();
  for (plat::DxfItem& item : items)
    if (item.code == 40) item.value = plat::DxfValue::ofReal(7.0);
  dxf.setItems(items);
  KRV_CHoehenKotenKette seven;
  ASSERT_EQ(seven.dxfInFields(&dxf), Acad::eOk);
  EXPECT_NEAR(seven.koordinatenZuwachs(), 7.0 - 2 * kPi, 1e-12);

  // Version 3 is refused in both, and so is one below zero, the same bits
  // as a newer one unsigned.
  const std::size_t versionItem = gmtest::entityItems(*ch.p);
  for (const Adesk::Int32 version : {3, -1}) {
    plat::MemoryDwgFiler newer(AcDb::kCopyFiler, db);
    newer.stream() = gmtest::spliceDwg(dwg.stream(), versionItem, versionItem + 1, gmtest::int32Item(version));
    newer.rewind();
    KRV_CHoehenKotenKette refused;
    EXPECT_EQ(refused.dwgInFields(&newer), Acad::eMakeMeProxy) << version;
    for (plat::DxfItem& item : items)
      if (item.code == 90) item.value = plat::DxfValue::ofInteger(plat::DxfValueType::Int32, version);
    dxf.setItems(items);
    EXPECT_EQ(refused.dxfInFields(&dxf), Acad::eMakeMeProxy) << version;
  }
}

TEST_F(LevelMarkTest, ChainReadsRefuseACountTheRecordCannotHold)
{
  const AcDbObjectId c = chain();
  mark(c, AcGePoint3d(0, 1, 0));
  Open<KRV_CHoehenKotenKette> ch(c);
  plat::MemoryDwgFiler dwg(AcDb::kCopyFiler, db);
  ASSERT_EQ(ch->dwgOutFields(&dwg), Acad::eOk);
  // Items after the base: version, direction, angle, height, point, plus, count.
  const std::size_t countItem = gmtest::entityItems(*ch.p) + 6;
  plat::MemoryDwgFiler bad(AcDb::kCopyFiler, db);
  bad.stream() = gmtest::spliceDwg(dwg.stream(), countItem, countItem + 1, gmtest::int32Item(1 << 30));
  bad.rewind();
  KRV_CHoehenKotenKette back;
  EXPECT_EQ(back.dwgInFields(&bad), Acad::eDwgObjectImproperlyRead);
  EXPECT_EQ(back.getMarkIds().length(), 0);

  plat::MemoryDxfFiler dxf(AcDb::kBagFiler, db);
  ASSERT_EQ(ch->dxfOutFields(&dxf), Acad::eOk);
  std::vector<plat::DxfItem> items = dxf.takeItems();
  for (plat::DxfItem& item : items)
    if (item.code == 91) item.value = plat::DxfValue::ofInteger(plat::DxfValueType::Int32, 1000000);
  dxf.setItems(items);
  KRV_CHoehenKotenKette fromDxf;
  EXPECT_NE(fromDxf.dxfInFields(&dxf), Acad::eOk);
}

TEST_F(LevelMarkTest, ChainMarkListOfAnItemOfAnotherKindIsRefused)
{
  const AcDbObjectId c = chain();
  for (const double y : {1.0, 2.0, 3.0}) mark(c, AcGePoint3d(0, y, 0));
  Open<KRV_CHoehenKotenKette> ch(c);
  plat::MemoryDxfFiler dxf(AcDb::kBagFiler, db);
  ASSERT_EQ(ch->dxfOutFields(&dxf), Acad::eOk);
  const std::vector<plat::DxfItem> written = dxf.takeItems();
  std::size_t second = 0;
  while (second < written.size() && written[second].code != 91) ++second;
  second += 2;
  ASSERT_LT(second, written.size());
  ASSERT_EQ(written[second].code, 330);
  // The second mark id replaced by an item of each other kind: the list
  // takes no item of another kind for an id, so its count runs past the
  // ids it holds and the record is refused.
  for (const plat::DxfItem& other :
       {plat::DxfItem{40, plat::DxfValue::ofReal(2.5)}, plat::DxfItem{1, plat::DxfValue::ofString(L"4C")},
        plat::DxfItem{90, plat::DxfValue::ofInteger(plat::DxfValueType::Int32, 76)},
        plat::DxfItem{10, plat::DxfValue::ofPoint(1, 2, 3, 3)}}) {
    std::vector<plat::DxfItem> items = written;
    items[second] = other;
    dxf.setItems(items);
    KRV_CHoehenKotenKette back;
    EXPECT_NE(back.dxfInFields(&dxf), Acad::eOk) << other.code;
    EXPECT_NE(std::wstring(dxf.errorMessage()).find(L"a count of 3 runs past its list of 1 entries"),
              std::wstring::npos)
        << other.code;
  }
}

TEST_F(LevelMarkTest, ChainWritesTheSuperscriptOfTheSetupAndAsksTheInterfaceOnlyForFiles)
{
  const AcDbObjectId c = chain();
  Open<KRV_CHoehenKotenKette> ch(c);
  gmtest::InfoDouble info;
  info.flipSuperscript = true;
  for (AcDb::FilerType type : {AcDb::kFileFiler, AcDb::kCopyFiler}) {
    plat::MemoryDwgFiler filer(type, db);
    ASSERT_EQ(ch->dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    KRV_CHoehenKotenKette back;
    ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(back.superscript(), type != AcDb::kFileFiler) << type;
  }
  EXPECT_EQ(info.adjusted, 1);
  ASSERT_EQ(info.notified.size(), 1u);
  EXPECT_FALSE(info.notified[0]);
}

// The DXF writer files the display options the binary writer files, not
// those it read: a chain read with superscript off in a drawing whose setup
// asks for it writes it on in both formats.
TEST_F(LevelMarkTest, ChainFilesTheSameDisplayOptionsInBothFormats)
{
  const AcDbObjectId c = chain();
  Open<KRV_CHoehenKotenKette> ch(c, AcDb::kForWrite);
  plat::MemoryDxfFiler read(AcDb::kBagFiler, db);
  ASSERT_EQ(ch->dxfOutFields(&read), Acad::eOk);
  std::vector<plat::DxfItem> items = read.takeItems();
  ASSERT_EQ(items.back().code, 310);
  items.back().value = plat::DxfValue::ofBinary({0, 0, 0, 0, 0, 0, 0, 0});
  read.setItems(items);
  ASSERT_EQ(ch->dxfInFields(&read), Acad::eOk);
  ASSERT_FALSE(ch->superscript());

  const std::vector<std::uint8_t> on = {0, 0, 0, 0, 1, 0, 0, 0}, off(8, 0);
  gmtest::InfoDouble info;
  for (bool flip : {false, true}) {
    info.flipSuperscript = flip;
    for (AcDb::FilerType type : {AcDb::kFileFiler, AcDb::kBagFiler}) {
      SCOPED_TRACE(std::to_string(type) + (flip ? " flipped" : ""));
      const bool expected = !(flip && type == AcDb::kFileFiler);
      plat::MemoryDxfFiler dxf(type, db);
      ASSERT_EQ(ch->dxfOutFields(&dxf), Acad::eOk);
      EXPECT_EQ(dxf.items().back().value.binary, expected ? on : off);
      plat::MemoryDwgFiler dwg(type == AcDb::kBagFiler ? AcDb::kCopyFiler : type, db);
      ASSERT_EQ(ch->dwgOutFields(&dwg), Acad::eOk);
      dwg.rewind();
      KRV_CHoehenKotenKette back;
      ASSERT_EQ(back.dwgInFields(&dwg), Acad::eOk);
      EXPECT_EQ(back.superscript(), expected);
    }
  }
}

TEST_F(LevelMarkTest, ChainAuditDropsMarksOfAnotherChainAndUnreadableEntriesFirstOrNot)
{
  const AcDbObjectId c = chain();
  const AcDbObjectId other = chain();
  const AcDbObjectId own = mark(c, AcGePoint3d(0, 1, 0));
  const AcDbObjectId stranger = mark(other, AcGePoint3d(0, 2, 0));
  {
    Open<KRV_CHoehenKotenKette> ch(c, AcDb::kForWrite);
    ch->getMarkIds().append(AcDbSoftPointerId(stranger));
  }
  {
    Open<KRV_CHoehenKotenKette> ch(c, AcDb::kForWrite);
    AcDbAuditInfo look(false);
    EXPECT_EQ(ch->audit(&look), static_cast<Acad::ErrorStatus>(122));
    EXPECT_EQ(look.numErrors(), 1);
    EXPECT_EQ(ch->getMarkIds().length(), 2);
    plat::messageSink().clear();
    AcDbAuditInfo fix(true);
    EXPECT_EQ(ch->audit(&fix), static_cast<Acad::ErrorStatus>(120));
    EXPECT_EQ(fix.numErrors(), 1);
    EXPECT_EQ(fix.numFixes(), 1);
    EXPECT_EQ(ch->getMarkIds().length(), 1);
    // The error's line names the entry and what was done.
    const std::wstring line = L"Mark " + plat::db::auditHandle(stranger) + L"  Of another chain  Removed";
    EXPECT_NE(plat::messageSink().commandLineText().find(line), std::wstring::npos)
        << plat::toUtf8(plat::messageSink().commandLineText());
  }
  // Listed first, another chain's mark is dropped as well, and so is an
  // entry that does not open.
  const AcDbObjectId gone = mark(other, AcGePoint3d(0, 3, 0));
  {
    Open<KRV_CHoehenKote> m(gone, AcDb::kForWrite);
    ASSERT_EQ(m->erase(), Acad::eOk);
  }
  for (const AcDbObjectId& first : {stranger, gone}) {
    Open<KRV_CHoehenKotenKette> ch(c, AcDb::kForWrite);
    ch->getMarkIds().insertAt(0, AcDbSoftPointerId(first));
    AcDbAuditInfo fix(true);
    EXPECT_EQ(ch->audit(&fix), static_cast<Acad::ErrorStatus>(120));
    EXPECT_EQ(fix.numErrors(), 1);
    EXPECT_EQ(fix.numFixes(), 1);
    EXPECT_EQ(ch->getMarkIds().length(), 1);
    ch->getMarkIds().removeAll();
    ch->getMarkIds().append(AcDbSoftPointerId(own));
  }
  // An empty chain is erased by a repairing audit, with its line.
  const AcDbObjectId empty = chain();
  Open<KRV_CHoehenKotenKette> e(empty, AcDb::kForWrite);
  plat::messageSink().clear();
  AcDbAuditInfo fix(true);
  EXPECT_EQ(e->audit(&fix), static_cast<Acad::ErrorStatus>(120));
  EXPECT_TRUE(e->isErased());
  EXPECT_EQ(fix.numErrors(), 1);
  EXPECT_EQ(fix.numFixes(), 1);
  EXPECT_NE(plat::messageSink().commandLineText().find(L"Marks: none  A chain lists at least one mark  Erased"),
            std::wstring::npos);
}

TEST_F(LevelMarkTest, SavingAChainAddsNoSetupObjectToTheDrawing)
{
  const AcDbObjectId c = chain();
  Open<KRV_CHoehenKotenKette> ch(c);
  plat::MemoryDwgFiler file(AcDb::kFileFiler, db);
  ASSERT_EQ(ch->dwgOutFields(&file), Acad::eOk);
  AcDbDictionary* nod = nullptr;
  ASSERT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForRead), Acad::eOk);
  EXPECT_FALSE(nod->has(L"TEKORAL"));
  nod->close();
}

TEST_F(LevelMarkTest, ChainFollowsATurnOfItsMarksAndTakesTheOppositeOfAMirror)
{
  const AcDbObjectId c = chain();
  mark(c, AcGePoint3d(0, 1, 0));
  Open<KRV_CHoehenKotenKette> ch(c, AcDb::kForWrite);
  ASSERT_EQ(ch->transformBy2(AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis)), Acad::eOk);
  EXPECT_TRUE(ch->zeroDirection().isEqualTo(AcGeVector3d::kYAxis));
  // A mirror at the x axis maps y onto -y: the chain takes +y again.
  AcGeMatrix3d mirror;
  mirror.setToMirroring(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kYAxis));
  ASSERT_EQ(ch->transformBy2(mirror), Acad::eOk);
  EXPECT_TRUE(ch->zeroDirection().isEqualTo(AcGeVector3d::kYAxis));
  // Without every mark selected the reference point stays.
  ASSERT_EQ(ch->transformBy2(AcGeMatrix3d::translation(AcGeVector3d(5, 0, 0))), Acad::eOk);
  EXPECT_TRUE(ch->referenzPunkt().isEqualTo(AcGePoint3d::kOrigin));
}

TEST_F(LevelMarkTest, FetchingTheErasedChainOfALiveMarkUnerasesIt)
{
  const AcDbObjectId chainId = chain();
  const AcDbObjectId live = mark(chainId, AcGePoint3d(1, 0, 0));
  const AcDbObjectId gone = mark(chainId, AcGePoint3d(2, 0, 0));
  {
    Open<KRV_CHoehenKotenKette> c(chainId, AcDb::kForWrite);
    ASSERT_EQ(c->erase(), Acad::eOk);
  }
  {
    // An erased mark leaves the chain erased.
    Open<KRV_CHoehenKote> m(gone, AcDb::kForWrite);
    ASSERT_EQ(m->erase(), Acad::eOk);
    KRV_VUVTransactionManager scope(db);
    EXPECT_EQ(m->getKotenKette(), nullptr);
  }
  {
    Open<KRV_CHoehenKotenKette> c(chainId, AcDb::kForRead, true);
    EXPECT_TRUE(c->isErased());
  }
  {
    Open<KRV_CHoehenKote> m(live);
    KRV_VUVTransactionManager scope(db);
    KRV_CHoehenKotenKette* c = m->getKotenKette();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->objectId(), chainId);
    EXPECT_FALSE(c->isErased());
  }
  Open<KRV_CHoehenKotenKette> c(chainId);
  EXPECT_FALSE(c->isErased());
}

TEST_F(LevelMarkTest, UserDefinedBlocksAreListedOnceByTheirExactName)
{
  KRV_CHoehenKote::userDefinedBlocks().clear();
  EXPECT_FALSE(KRV_CHoehenKote::addUserDefinedBlock(L""));
  EXPECT_TRUE(KRV_CHoehenKote::addUserDefinedBlock(L"Symbol"));
  EXPECT_FALSE(KRV_CHoehenKote::addUserDefinedBlock(L"Symbol"));
  EXPECT_TRUE(KRV_CHoehenKote::addUserDefinedBlock(L"SYMBOL"));
  EXPECT_EQ(KRV_CHoehenKote::userDefinedBlocks(), (std::list<CString>{L"Symbol", L"SYMBOL"}));
  // Each drawing has its own list.
  AcDbDatabase* other = new AcDbDatabase(true, true);
  acdbHostApplicationServices()->setWorkingDatabase(other);
  EXPECT_TRUE(KRV_CHoehenKote::userDefinedBlocks().empty());
  EXPECT_TRUE(KRV_CHoehenKote::addUserDefinedBlock(L"Symbol"));
  acdbHostApplicationServices()->setWorkingDatabase(db);
  plat::fireDatabaseToBeDestroyed(other);
  delete other;
  EXPECT_EQ(KRV_CHoehenKote::userDefinedBlocks().size(), 2u);
}
