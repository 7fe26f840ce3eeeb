// Level-mark audit: a sound mark, an erased chain replaced by an emergency
// chain, bad enumerations, links to objects of another class, scales of no
// scale of the drawing, the layer of damaged marks; chains whose marks are
// crossed, read from a file, repaired by one audit of the drawing.
#include "LevelMarkTestSupport.h"

#include "db/dbaudit.h"
#include "win/codepage.h"
#include "win/messagebox.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {
const wchar_t* const kDamaged = L"Besch\u00e4digte H\u00f6henkote entdeckt und auf Layer 'KRV_DAMAGED_LM' verschoben.";

AcDbObjectId damagedLayer(AcDbDatabase* db)
{
  AcDbLayerTable* layers = nullptr;
  db->getLayerTable(layers, AcDb::kForRead);
  AcDbObjectId id;
  layers->getAt(L"KRV_DAMAGED_LM", id);
  layers->close();
  return id;
}
}  // namespace

class AuditTest : public LevelMarkTest {
protected:
  void SetUp() override
  {
    LevelMarkTest::SetUp();
    block(L"KRV_LevelMark_Raw");
    dim = dimStyle(L"LM");
    chainId = chain();
    markId = mark(chainId, AcGePoint3d(0, 1, 0), dim);
  }
  AcDbObjectId dim, chainId, markId;
};

TEST_F(AuditTest, SoundMarkHasNoError)
{
  Open<KRV_CHoehenKote> m(markId, AcDb::kForWrite);
  AcDbAuditInfo info(true);
  EXPECT_EQ(m->audit(&info), Acad::eOk);
  EXPECT_EQ(info.numErrors(), 0);
  EXPECT_TRUE(damagedLayer(db).isNull());
}

TEST_F(AuditTest, MarkOfAnErasedChainGetsANewChainAndTheDamagedLayer)
{
  {
    Open<KRV_CHoehenKotenKette> c(chainId, AcDb::kForWrite);
    ASSERT_EQ(c->erase(), Acad::eOk);
  }
  plat::messageSink().scriptAnswer(IDOK);
  Open<KRV_CHoehenKote> m(markId, AcDb::kForWrite);
  AcDbAuditInfo look(false);
  EXPECT_EQ(m->audit(&look), static_cast<Acad::ErrorStatus>(122));
  EXPECT_EQ(look.numErrors(), 1);
  EXPECT_EQ(m->getKotenKettenId(), chainId);

  AcDbAuditInfo fix(true);
  EXPECT_EQ(m->audit(&fix), static_cast<Acad::ErrorStatus>(120));
  // One repair: the new chain lists the mark.
  EXPECT_EQ(fix.numErrors(), 1);
  EXPECT_EQ(fix.numFixes(), 1);
  EXPECT_NE(m->getKotenKettenId(), chainId);
  EXPECT_TRUE(chainId.isErased());
  EXPECT_EQ(markIds(m->getKotenKettenId()), std::vector<AcDbObjectId>({markId}));
  const AcDbObjectId layer = damagedLayer(db);
  ASSERT_FALSE(layer.isNull());
  EXPECT_EQ(m->layerId(), layer);
  EXPECT_NE(plat::messageSink().commandLineText().find(kDamaged), std::wstring::npos);
  bool boxShown = false;
  for (const plat::Message& message : plat::messageSink().messages())
    if (message.kind == plat::MessageKind::MessageBox && message.text == kDamaged) boxShown = true;
  EXPECT_TRUE(boxShown);
}

TEST_F(AuditTest, BadDirectionAndKindAreAnErrorEachRepairedOnceWithItsLine)
{
  // A kind out of range is repaired to the first kind, whose symbol block
  // the drawing holds: two errors, two repairs, nothing left for the next
  // audit; a check alone finds the same two.
  for (const int kind : {7, -1}) {
    SCOPED_TRACE(kind);
    {
      Open<KRV_CHoehenKote> m(markId, AcDb::kForWrite);
      m->direction(static_cast<KRV_CHoehenKote::Richtung>(kind == 7 ? 2 : -1));
      m->kind(static_cast<KRV_CHoehenKote::KotenArt>(kind));
    }
    Open<KRV_CHoehenKote> m(markId, AcDb::kForWrite);
    plat::messageSink().clear();
    AcDbAuditInfo look(false);
    EXPECT_EQ(m->audit(&look), static_cast<Acad::ErrorStatus>(122));
    EXPECT_EQ(look.numErrors(), 2) << plat::toUtf8(plat::messageSink().commandLineText());
    EXPECT_EQ(look.numFixes(), 0);
    plat::messageSink().clear();
    AcDbAuditInfo fix(true);
    EXPECT_EQ(m->audit(&fix), static_cast<Acad::ErrorStatus>(120));
    EXPECT_EQ(fix.numErrors(), 2);
    EXPECT_EQ(fix.numFixes(), 2);
    EXPECT_EQ(fix.numNotRepairable(), 0);
    const std::wstring lines = plat::messageSink().commandLineText();
    const std::wstring kindLine = L"Kind " + std::to_wstring(kind) + L"  Not a kind of level mark  Set to 0";
    EXPECT_NE(lines.find(kindLine), std::wstring::npos) << plat::toUtf8(lines);
    EXPECT_NE(lines.find(L"  Neither 0 nor 1  Set to 0"), std::wstring::npos) << plat::toUtf8(lines);
    EXPECT_EQ(m->direction(), KRV_CHoehenKote::kUnten);
    EXPECT_EQ(m->kind(), KRV_CHoehenKote::kRoh);
    EXPECT_EQ(m->layerId(), damagedLayer(db));
    AcDbAuditInfo again(true);
    EXPECT_EQ(m->audit(&again), Acad::eOk);
    EXPECT_EQ(again.numErrors(), 0);
  }
}

// A record may hold any 16-bit kind (a copy of a damaged mark, read again
// through the undo or copy filer, passes it to the setter): the mark keeps
// it, and the audit resets one outside the kinds, below them as above.
TEST_F(AuditTest, AKindOfAnySixteenBitValueIsKeptAndOneOutsideTheKindsIsReset)
{
  for (const int value : {5, 32767, -32768, -1}) {
    SCOPED_TRACE(value);
    Open<KRV_CHoehenKote> m(markId, AcDb::kForWrite);
    m->kind(static_cast<KRV_CHoehenKote::KotenArt>(value));
    EXPECT_EQ(static_cast<int>(m->kind()), value);
    AcDbAuditInfo fix(true);
    m->audit(&fix);
    EXPECT_EQ(static_cast<int>(m->kind()), 0);
    // The direction too: kept as set, read back whole.
    m->direction(static_cast<KRV_CHoehenKote::Richtung>(value));
    EXPECT_EQ(m->direction(), static_cast<KRV_CHoehenKote::Richtung>(value));
    m->direction(KRV_CHoehenKote::kUnten);
  }
}

// A mark whose kind's symbol block the drawing lacks: without an editing
// interface that brings the block no audit repairs it, and every audit
// reports it as that defect, nothing else; an interface that inserts the
// block repairs it.
TEST_F(AuditTest, AMissingSymbolBlockIsReportedAsNotRepairableUntilTheInterfaceBringsIt)
{
  using Listed = std::map<plat::db::Unrepairable, int>;
  const Listed missingBlock{{plat::db::Unrepairable::LevelMarkSymbolBlock, 1}};
  {
    Open<KRV_CHoehenKote> m(markId, AcDb::kForWrite);
    m->kind(KRV_CHoehenKote::kFertig);
  }
  for (int run = 1; run <= 2; ++run) {
    AcDbAuditInfo fix(true);
    ASSERT_EQ(db->audit(&fix), Acad::eOk);
    EXPECT_EQ(fix.numErrors(), 1) << run;
    EXPECT_EQ(fix.numFixes(), 0) << run;
    EXPECT_EQ(fix.notRepairable(), missingBlock) << run;
  }
  AcDbAuditInfo look(false);
  ASSERT_EQ(db->audit(&look), Acad::eOk);
  EXPECT_EQ(look.numErrors(), 1);
  EXPECT_EQ(look.numNotRepairable(), 0);
  EXPECT_TRUE(damagedLayer(db).isNull());

  struct BlockMaker : gmtest::InfoDouble {
    std::function<void()> make;
    void beforeSymbolBlockCheck() override
    {
      InfoDouble::beforeSymbolBlockCheck();
      make();
    }
  } maker;
  maker.make = [&] { block(L"KRV_LevelMark_Finished"); };
  AcDbAuditInfo repaired(true);
  ASSERT_EQ(db->audit(&repaired), Acad::eOk);
  EXPECT_EQ(repaired.numErrors(), 1);
  EXPECT_EQ(repaired.numFixes(), 1);
  EXPECT_EQ(repaired.numNotRepairable(), 0);
  EXPECT_EQ(maker.blockChecks, 1);
  AcDbAuditInfo again(true);
  ASSERT_EQ(db->audit(&again), Acad::eOk);
  EXPECT_EQ(again.numErrors(), 0);
}

// Links read from a file may name objects of another class: a chain link to
// a line, a dimension style link to a layer. Each is an error; the fix gives
// the mark a chain of its own and the drawing's dimension style.
TEST_F(AuditTest, LinksToObjectsOfAnotherClassAreErrorsAndRelinked)
{
  const AcDbObjectId line = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  {
    Open<KRV_CHoehenKote> m(markId, AcDb::kForWrite);
    m->setKotenKette(line);
    m->dimStyle(db->layerZero());
  }
  plat::messageSink().scriptAnswer(IDOK);
  Open<KRV_CHoehenKote> m(markId, AcDb::kForWrite);
  AcDbAuditInfo fix(true);
  EXPECT_EQ(m->audit(&fix), static_cast<Acad::ErrorStatus>(120));
  EXPECT_EQ(fix.numErrors(), 2);
  EXPECT_EQ(m->dimStyle(), db->dimstyle());
  KRV_CHoehenKotenKette* own = nullptr;
  ASSERT_EQ(acdbOpenObject(own, m->getKotenKettenId(), AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(own->getMarkIds().contains(AcDbSoftPointerId(markId)));
  own->close();
  AcDbAuditInfo again(true);
  EXPECT_EQ(m->audit(&again), Acad::eOk);
  EXPECT_EQ(again.numErrors(), 0);
}

TEST_F(AuditTest, AnnotativeMarkWithoutScalesOfItsDrawingLosesTheFlagOnly)
{
  Open<KRV_CHoehenKote> m(markId, AcDb::kForWrite);
  m->annotative(true);
  m->setAnnoScales({123456789});
  const AcDbObjectId layer = m->layerId();
  AcDbAuditInfo fix(true);
  EXPECT_EQ(m->audit(&fix), static_cast<Acad::ErrorStatus>(120));
  // The repair is counted; the mark stays where it is, without a message.
  EXPECT_EQ(fix.numErrors(), 1);
  EXPECT_EQ(fix.numFixes(), 1);
  EXPECT_FALSE(m->annotative());
  EXPECT_EQ(m->layerId(), layer);
  EXPECT_EQ(plat::messageSink().commandLineText().find(kDamaged), std::wstring::npos);
}

// Chains read from a file whose marks are crossed: each chain lists another
// chain's mark first (chain i lists the mark of chain i + 1), and maybe its
// own mark after it. One repairing audit of the drawing leaves each chain
// with its own mark first; a second audit finds nothing, and the drawing
// saves and reopens the same.
class CrossedChains : public LevelMarkTripTest {};

TEST_F(CrossedChains, OneRepairingAuditLeavesNothingToReport)
{
  struct Case {
    int chains;
    bool ownMarkListed;
  };
  for (const plat::DrawingFormat format : {plat::DrawingFormat::Dxf, plat::DrawingFormat::Binary})
    for (const Case c : {Case{2, false}, Case{2, true}, Case{3, false}, Case{3, true}}) {
      const std::string what = std::string(format == plat::DrawingFormat::Dxf ? "DXF" : "binary") + ", " +
                               std::to_string(c.chains) + " chains" + (c.ownMarkListed ? ", own mark listed" : "");
      const AcDbObjectId dim = freshDrawing();
      std::vector<AcDbObjectId> chains, marks;
      for (int i = 0; i < c.chains; ++i) {
        chains.push_back(chain(AcGePoint3d(0, 0, 0), 10.0 * i));
        marks.push_back(mark(chains.back(), AcGePoint3d(i, 1, 0), dim));
      }
      for (int i = 0; i < c.chains; ++i) {
        Open<KRV_CHoehenKotenKette> ch(chains[i], AcDb::kForWrite);
        ch->getMarkIds().removeAll();
        ch->getMarkIds().append(AcDbSoftPointerId(marks[(i + 1) % c.chains]));
        if (c.ownMarkListed) ch->getMarkIds().append(AcDbSoftPointerId(marks[i]));
      }

      Drawing read;
      reopen(db, format, read);
      AcDbAuditInfo fix(true);
      ASSERT_EQ(read.db->audit(&fix), Acad::eOk) << what;
      EXPECT_GT(fix.numErrors(), 0) << what;
      AcDbAuditInfo again(false);
      ASSERT_EQ(read.db->audit(&again), Acad::eOk) << what;
      EXPECT_EQ(again.numErrors(), 0) << what;
      for (int i = 0; i < c.chains; ++i) {
        EXPECT_EQ(markIds(in(read.db, chains[i])), std::vector<AcDbObjectId>({in(read.db, marks[i])})) << what;
        Open<KRV_CHoehenKote> m(in(read.db, marks[i]));
        EXPECT_EQ(m->getKotenKettenId(), in(read.db, chains[i])) << what;
        Open<KRV_CHoehenKotenKette> ch(in(read.db, chains[i]));
        EXPECT_DOUBLE_EQ(ch->basisHoehe(), 10.0 * i) << what;
      }

      Drawing reread;
      reopen(read.db, format, reread);
      AcDbAuditInfo reopened(false);
      ASSERT_EQ(reread.db->audit(&reopened), Acad::eOk) << what;
      EXPECT_EQ(reopened.numErrors(), 0) << what;
      for (int i = 0; i < c.chains; ++i)
        EXPECT_EQ(markIds(in(reread.db, chains[i])), std::vector<AcDbObjectId>({in(reread.db, marks[i])})) << what;
      acdbHostApplicationServices()->setWorkingDatabase(db);
    }
}
